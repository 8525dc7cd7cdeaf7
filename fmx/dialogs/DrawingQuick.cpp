#include "fmx/dialogs/DrawingQuick.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace kvt {

TDrawingQuick::TDrawingQuick(TVLRBaseLabel& aDocument, QObject* aParent)
    : QObject(aParent), fModel(aDocument) {
    fModel.Load();
    // The scale's range is fixed by the paper shown when the dialog opens.
    fMaxScale = int(std::clamp<int64_t>(fModel.MaxScale(), 1, std::numeric_limits<int>::max()));
    TVLRDrawingValues& v = fModel.Values();
    v.Scale = fModel.ShowsScale() ? std::clamp<int64_t>(v.Scale, 1, fMaxScale) : 1;
    ShowDrawArea();
}

TVLRDrawingValues TDrawingQuick::Values() const {
    TVLRDrawingValues values = fModel.Values();
    if (!fModel.ShowsScale()) values.Scale = 1;
    return values;
}

void TDrawingQuick::SetText(QString& aField, const QString& aValue) {
    if (aField == aValue) return;
    aField = aValue;
    emit changed();
}

void TDrawingQuick::setPaperWidth(double aValue) {
    fModel.Values().PaperWidth = float(std::clamp(aValue, 0.0, MaxPaper));
    emit changed();
}

void TDrawingQuick::setPaperHeight(double aValue) {
    fModel.Values().PaperHeight = float(std::clamp(aValue, 0.0, MaxPaper));
    emit changed();
}

void TDrawingQuick::setVertical(bool aValue) {
    fModel.SetVertical(aValue);
    ShowDrawArea();
    emit changed();
}

void TDrawingQuick::setScale(int aValue) {
    fModel.Values().Scale = std::clamp(aValue, 1, fMaxScale);
    ShowDrawArea();
    emit changed();
}

void TDrawingQuick::ShowDrawArea() {
    if (fModel.ShowsScale()) fAreaText = fModel.AreaText(TFormatSettings::FromLocale(QLocale()));
}

} // namespace kvt
