#include "fmx/dialogs/DrawingQuick.h"

#include "fmx/dialogs/FieldMap.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace kvt {

TDrawingQuick::TDrawingQuick(TVLRBaseLabel& aDocument, QObject* aParent)
    : QObject(aParent), fModel(aDocument) {
    fModel.Load();
    fMaxScale = int(std::clamp<int64_t>(fModel.MaxScale(), 1, std::numeric_limits<int>::max()));
    TVLRDrawingValues& v = fModel.Values();
    if (fModel.ShowsScale())
        fModel.Fields().Set(u"scale", double(v.Scale));
    else
        v.Scale = 1;
    ShowDrawArea();
}

TVLRDrawingValues TDrawingQuick::Values() const {
    TVLRDrawingValues values = fModel.Values();
    if (!fModel.ShowsScale()) values.Scale = 1;
    return values;
}

QVariantMap TDrawingQuick::fields() const {
    return FieldMap(fModel.Fields());
}

void TDrawingQuick::SetText(QString& aField, const QString& aValue) {
    if (aField == aValue) return;
    aField = aValue;
    emit changed();
}

void TDrawingQuick::setValue(const QString& aName, double aValue) {
    if (!fModel.Fields().Set(aName, aValue)) return;
    // The paper boxes leave the read-out as it is.
    if (aName == u"scale") ShowDrawArea();
    emit changed();
}

void TDrawingQuick::setPaperWidth(double aValue) {
    setValue(QStringLiteral("paperWidth"), aValue);
}

void TDrawingQuick::setPaperHeight(double aValue) {
    setValue(QStringLiteral("paperHeight"), aValue);
}

void TDrawingQuick::setVertical(bool aValue) {
    fModel.SetVertical(aValue);
    ShowDrawArea();
    emit changed();
}

void TDrawingQuick::setScale(double aValue) {
    setValue(QStringLiteral("scale"), aValue);
}

void TDrawingQuick::ShowDrawArea() {
    if (fModel.ShowsScale()) fAreaText = fModel.AreaText(TFormatSettings::FromLocale(QLocale()));
}

} // namespace kvt
