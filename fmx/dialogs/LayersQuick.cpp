#include "fmx/dialogs/LayersQuick.h"

#include "core/document/face/Document.h"
#include "core/document/items/Layer.h"
#include "core/foundation/Msg.h"
#include "core/rtl/Exception.h"
#include "draw/document/Shared.h"
#include "draw/dialogs/FontList.h"
#include "fmx/dialogs/FieldMap.h"

#include <algorithm>

namespace kvt {

namespace {

constexpr TKVLayerOp kOptions[] = {lopVisible, lopPrint,     lopSelectable,
                                   lopExport,  lopPrintBack, lopExportBack};

} // namespace

TLayersQuick::TLayersQuick(TVLRShared& aDocument, IVLRDocumentDialogs& aDialogs, QStringList aFonts,
                           QObject* aParent)
    : QObject(aParent), fModel(aDocument), fDocument(aDocument), fDialogs(aDialogs),
      fFonts(std::move(aFonts)) {
    fSelRow = fModel.RowCount() >= 1 ? 1 : 0;
}

void TLayersQuick::ListChanged() {
    // A new list resets the view's current line: the selection is shown again after it.
    emit layersChanged();
    emit layerChanged();
}

template <class TChange> void TLayersQuick::Change(TChange&& aChange) {
    try {
        aChange();
    } catch (const Exception& e) {
        emit message(e.Message());
    }
    emit layerChanged();
}

QStringList TLayersQuick::layerNames() const {
    QStringList names;
    for (int row = 1; row <= fModel.RowCount(); ++row)
        names << fModel.Layer(row).Name();
    return names;
}

QString TLayersQuick::name() const {
    return HasLayer() ? fModel.Layer(fSelRow).Name() : QString();
}

QString TLayersQuick::fontName() const {
    return HasLayer() ? fModel.Layer(fSelRow).FontName() : QString();
}

double TLayersQuick::fontHeight() const {
    return HasLayer() ? fModel.Layer(fSelRow).FontHeight() : 0;
}

double TLayersQuick::penWidth() const {
    return HasLayer() ? fModel.Layer(fSelRow).PenWidth() : 0;
}

QColor TLayersQuick::ColorOf(int aTag) const {
    if (!HasLayer()) return QColor(Qt::transparent);
    const TVLRLayer& layer = fModel.Layer(fSelRow);
    switch (aTag) {
    case ctBackColor: return QColor::fromRgba(layer.BackColor());
    case ctColor: return QColor::fromRgba(layer.Color());
    default: return QColor::fromRgba(layer.FontColor());
    }
}

bool TLayersQuick::active() const {
    return HasLayer() && fModel.CellText(fSelRow, TLayersModel::lcActive) == QLatin1String("1");
}

QVariantList TLayersQuick::options() const {
    QVariantList options;
    for (TKVLayerOp option : kOptions)
        options << fModel.HasOption(fSelRow, option);
    return options;
}

bool TLayersQuick::layerZOrder() const {
    return fModel.Document().LayerZOrder();
}

void TLayersQuick::selectLine(int aLine) {
    if (aLine + 1 == fSelRow) return;
    fSelRow = std::clamp(aLine + 1, 0, fModel.RowCount());
    emit layerChanged();
}

void TLayersQuick::setName(const QString& aName) {
    if (!HasLayer() || aName == name()) return;
    Change([&] { fModel.Rename(fSelRow, aName); });
    ListChanged();
}

void TLayersQuick::setFontName(const QString& aName) {
    // Stored by family: a foundry in brackets names no font a reader knows.
    const QString family = FontFamilyOf(aName);
    if (!HasLayer() || family == fontName()) return;
    Change([&] { fModel.SetFontName(fSelRow, family); });
}

QVariantMap TLayersQuick::fields() const {
    return FieldMap(fModel.Fields(fSelRow));
}

void TLayersQuick::setValue(const QString& aName, double aValue) {
    if (!HasLayer()) return;
    Change([&] { fModel.Fields(fSelRow).Set(aName, aValue); });
}

void TLayersQuick::setFontHeight(double aValue) {
    setValue(TLayersModel::FieldId(TLayersModel::lcHeight), aValue);
}

void TLayersQuick::setPenWidth(double aValue) {
    setValue(TLayersModel::FieldId(TLayersModel::lcPenWidth), aValue);
}

void TLayersQuick::setActive(bool aChecked) {
    if (!HasLayer()) return;
    Change([&] {
        if (aChecked) fModel.Activate(fSelRow);
    });
}

void TLayersQuick::setOption(int aIndex, bool aChecked) {
    if (!HasLayer() || aIndex < 0 || aIndex >= int(std::size(kOptions))) return;
    Change([&] {
        // Each box sets its own option from its own state.
        if (fModel.HasOption(fSelRow, kOptions[aIndex]) != aChecked)
            fModel.ToggleOption(fSelRow, kOptions[aIndex]);
    });
}

void TLayersQuick::setLayerZOrder(bool aChecked) {
    Change([&] { fModel.SetLayerZOrder(aChecked); });
}

void TLayersQuick::pickColor(int aTag) {
    if (!HasLayer() || aTag < ctBackColor || aTag > ctFontColor) return;
    const auto chosen = fDialogs.PickColor(ColorOf(aTag).rgba());
    if (!chosen) return;
    Change([&] {
        TVLRLayer& layer = fModel.Layer(fSelRow);
        switch (aTag) {
        case ctBackColor: fModel.SetColor(fSelRow, TLayersModel::lcBackColor, *chosen); break;
        case ctColor: fModel.SetColor(fSelRow, TLayersModel::lcColor, *chosen); break;
        default: layer.SetFontColor(*chosen); break;
        }
    });
}

void TLayersQuick::add() {
    Change([&] { fSelRow = fModel.Add(); });
    ListChanged();
}

void TLayersQuick::deleteLayer() {
    if (!fModel.CanDelete(fSelRow)) {
        emit message(TVLRMsg::GetErrorValue(QStringLiteral("DelDefLayer")));
        return;
    }
    emit confirmDelete(TVLRMsg::GetDialogsValue(QStringLiteral("DelLayer")));
}

void TLayersQuick::confirmedDelete() {
    if (!fModel.CanDelete(fSelRow)) return;
    Change([&] {
        if (!fModel.Delete(fSelRow)) return;
        fSelRow = std::min(fSelRow, fModel.RowCount());
    });
    ListChanged();
}

void TLayersQuick::up() {
    Change([&] { fSelRow = fModel.Up(fSelRow); });
    ListChanged();
}

void TLayersQuick::down() {
    Change([&] { fSelRow = fModel.Down(fSelRow); });
    ListChanged();
}

void TLayersQuick::backMap() {
    if (!HasLayer()) return;
    Change([&] {
        const int row = fSelRow;
        fModel.PrepareMap(row);
        const QSize size = fModel.MapSize();
        const std::optional<bool> assignScale =
            fDialogs.BackgroundMap(fDocument, size.width(), size.height());
        if (assignScale) fModel.ApplyMap(row, *assignScale);
    });
}

void TLayersQuick::backMargins() {
    if (!HasLayer()) return;
    Change([&] { fDialogs.BackgroundMargins(fDocument, fSelRow); });
}

int TLayersQuick::fontIndex(const QString& aFamily) const {
    return FontFamilyIndex(fFonts, aFamily);
}

} // namespace kvt
