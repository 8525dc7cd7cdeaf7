#include "draw/dialogs/LayersModel.h"

#include "core/document/face/Document.h"
#include "core/document/settings/Mapping.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "core/rtl/Rounding.h"

#include <QLocale>

namespace kvt {

namespace {

// The option of each check column from lcView on.
constexpr TKVLayerOp kCheckOptions[] = {lopVisible, lopPrint, lopSelectable, lopExport};

QString TwoDecimals(float aValue) {
    // The grid shows the user's decimal separator, as the spin edit over it reads it.
    return QLocale().toString(static_cast<double>(aValue), 'f', 2);
}

QString Flag(bool aValue) {
    return aValue ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TLayersModel::TLayersModel(TVLRBaseLabel& aDocument) : fDocument(aDocument) {}

int TLayersModel::RowCount() const {
    return fDocument.GetLayersCount();
}

TVLRLayer& TLayersModel::Layer(int aRow) const {
    return *fDocument.GetLayer(aRow);
}

QString TLayersModel::HeaderText(int aColumn) {
    switch (aColumn) {
    case lcName: return TVLRMsg::GetDialogsValue(QStringLiteral("Layer"));
    case lcFontName: return TVLRMsg::GetPropValue(QStringLiteral("FontName"));
    case lcHeight: return TVLRMsg::GetPropValue(QStringLiteral("Height"));
    case lcPenWidth: return TVLRMsg::GetPropValue(QStringLiteral("PenWidth"));
    case lcBackColor: return TVLRMsg::GetPropValue(QStringLiteral("BackColor"));
    case lcColor: return TVLRMsg::GetPropValue(QStringLiteral("Color"));
    case lcActive: return TVLRMsg::GetPropValue(QStringLiteral("Active"));
    case lcView: return TVLRMsg::GetPropValue(QStringLiteral("View"));
    case lcPrint: return TVLRMsg::GetPropValue(QStringLiteral("Print"));
    case lcSelect: return TVLRMsg::GetPropValue(QStringLiteral("Select"));
    case lcExport: return TVLRMsg::GetDialogsValue(QStringLiteral("Export"));
    default: return {};
    }
}

QString TLayersModel::CellText(int aRow, int aColumn) const {
    if (!IsLayerRow(aRow)) return HeaderText(aColumn);
    const TVLRLayer& layer = Layer(aRow);
    switch (aColumn) {
    case lcName: return layer.Name();
    case lcFontName: return layer.FontName();
    case lcHeight: return TwoDecimals(layer.FontHeight());
    case lcPenWidth: return TwoDecimals(layer.PenWidth());
    case lcBackColor: return QString::number(layer.BackColor());
    case lcColor: return QString::number(layer.Color());
    case lcActive: return Flag(fDocument.LayerIdx(fDocument.GetActiveLayer()) + 1 == aRow);
    case lcView:
    case lcPrint:
    case lcSelect:
    case lcExport: return Flag(layer.Options().Contains(kCheckOptions[aColumn - lcView]));
    default: return {};
    }
}

bool TLayersModel::CanSelect(int aRow, int aColumn) const {
    return IsLayerRow(aRow) && aColumn >= 0 && aColumn < lcBackColor;
}

TLayersModel::TEditor TLayersModel::EditorOf(int aRow, int aColumn) const {
    if (!CanSelect(aRow, aColumn)) return leNone;
    switch (aColumn) {
    case lcName: return leName;
    case lcFontName: return leFont;
    default: return leValue;
    }
}

double TLayersModel::Step(int aColumn) {
    return aColumn == lcHeight ? 0.5 : 0.1;
}

TFieldTable TLayersModel::Fields(int aRow) const {
    TFieldTable table;
    // A zero font height or pen width draws nothing.
    const std::pair<int, double> columns[] = {{lcHeight, 1000}, {lcPenWidth, 100}};
    for (const auto& [column, maximum] : columns) {
        const int c = column;
        table.Add({FieldId(c),
                   c == lcHeight ? QStringLiteral("proFontHeight") : QStringLiteral("proPenWidth"),
                   fuMillimetre, 2, Step(c), FixedRange(0.1, maximum),
                   [this, aRow, c] {
                       if (!IsLayerRow(aRow)) return 0.0;
                       const TVLRLayer& layer = Layer(aRow);
                       return double(c == lcHeight ? layer.FontHeight() : layer.PenWidth());
                   },
                   [this, aRow, c](double aValue) {
                       if (IsLayerRow(aRow)) SetValue(aRow, c, aValue);
                   },
                   [this, aRow] { return IsLayerRow(aRow); }});
    }
    return table;
}

QString TLayersModel::FieldId(int aColumn) {
    if (aColumn == lcHeight) return QStringLiteral("fontHeight");
    if (aColumn == lcPenWidth) return QStringLiteral("penWidth");
    return QString();
}

TLayersModel::TDoubleClick TLayersModel::DoubleClickOf(int aRow, int aColumn) const {
    if (!IsLayerRow(aRow) || aColumn < lcBackColor || aColumn >= ColumnCount) return dcNone;
    if (aColumn <= lcColor) return dcPickColor;
    if (aColumn == lcActive) return dcActivate;
    return dcToggle;
}

void TLayersModel::Rename(int aRow, const QString& aName) {
    Layer(aRow).SetName(aName);
}

void TLayersModel::SetFontName(int aRow, const QString& aName) {
    Layer(aRow).SetFontName(aName);
}

void TLayersModel::SetValue(int aRow, int aColumn, double aValue) const {
    if (aColumn == lcHeight)
        Layer(aRow).SetFontHeight(static_cast<float>(aValue));
    else if (aColumn == lcPenWidth)
        Layer(aRow).SetPenWidth(static_cast<float>(aValue));
}

TAlphaColor TLayersModel::ColorOf(int aRow, int aColumn) const {
    return aColumn == lcBackColor ? Layer(aRow).BackColor() : Layer(aRow).Color();
}

void TLayersModel::SetColor(int aRow, int aColumn, TAlphaColor aColor) {
    if (aColumn == lcBackColor)
        Layer(aRow).SetBackColor(aColor);
    else if (aColumn == lcColor)
        Layer(aRow).SetColor(aColor);
}

bool TLayersModel::Activate(int aRow) {
    return IsLayerRow(aRow) && fDocument.SetActiveLayer(static_cast<int16_t>(aRow));
}

void TLayersModel::Toggle(int aRow, int aColumn) {
    if (aColumn < lcView || aColumn > lcExport) return;
    ToggleOption(aRow, kCheckOptions[aColumn - lcView]);
}

bool TLayersModel::CanUp(int aRow) const {
    return IsLayerRow(aRow) && aRow >= 3;
}

bool TLayersModel::CanDown(int aRow) const {
    return IsLayerRow(aRow) && aRow >= 2 && aRow < RowCount();
}

bool TLayersModel::CanDelete(int aRow) const {
    return IsLayerRow(aRow) && aRow >= 2;
}

int TLayersModel::Up(int aRow) {
    if (!CanUp(aRow) || !fDocument.ExchangeLayers(aRow, aRow - 1)) return aRow;
    return aRow - 1;
}

int TLayersModel::Down(int aRow) {
    if (!CanDown(aRow) || !fDocument.ExchangeLayers(aRow, aRow + 1)) return aRow;
    return aRow + 1;
}

int TLayersModel::Add() {
    fDocument.AddLayer();
    return RowCount();
}

bool TLayersModel::Delete(int aRow) {
    if (!CanDelete(aRow)) return false;
    return fDocument.DeleteLayer(static_cast<int16_t>(aRow));
}

void TLayersModel::SetLayerZOrder(bool aValue) {
    fDocument.SetLayerZOrder(aValue);
}

bool TLayersModel::ShowBackImage() const {
    return fDocument.Options().Contains(loBackImageLayer);
}

bool TLayersModel::ShowBackMap() const {
    return fDocument.Options().Contains(loBackImageMap);
}

bool TLayersModel::HasOption(int aRow, TKVLayerOp aOption) const {
    return IsLayerRow(aRow) && Layer(aRow).Options().Contains(aOption);
}

void TLayersModel::ToggleOption(int aRow, TKVLayerOp aOption) {
    TVLRLayer& layer = Layer(aRow);
    TKVLayerOpts options = layer.Options();
    if (options.Contains(aOption))
        options.Exclude(aOption);
    else
        options.Include(aOption);
    layer.SetOptions(options);
}

void TLayersModel::ApplyValues(int aRow) {
    Layer(aRow).SetValues();
}

void TLayersModel::SetBackImage(int aRow, const QString& aFile) {
    TVLRLayer& layer = Layer(aRow);
    layer.SetOptions(layer.Options() + lopImage);
    layer.SetFileImg(aFile);
}

void TLayersModel::PrepareMap(int aRow) {
    const TVLRLayer& layer = Layer(aRow);
    if (!layer.Options().Contains(lopMap)) return;
    TVLRMapping& mapping = *fDocument.Mapping();
    mapping.SetProvider(layer.MapProvider());
    mapping.SetZoom(layer.MapZoom());
    mapping.SetLatitude(layer.MapLatitude());
    mapping.SetLongitude(layer.MapLongitude());
    mapping.SetShowCenter(layer.ShowMapCenter());
}

QSize TLayersModel::MapSize() const {
    const TVLRMeasure& measure = *fDocument.Measure();
    const auto px = [&](TKVTMeasureType aType) {
        return static_cast<int>(
            Round(static_cast<double>(measure.GetSize(aType, false)) * 96.0 / 25400.0));
    };
    return QSize(px(mtLabelWidth), px(mtLabelHeight));
}

void TLayersModel::ApplyMap(int aRow, bool aAssignScale) {
    TVLRLayer& layer = Layer(aRow);
    TVLRMapping& mapping = *fDocument.Mapping();
    layer.SetOptions(layer.Options() + lopMap);
    layer.SetFileImg(mapping.FileName());
    layer.SetMapProvider(mapping.Provider());
    layer.SetMapZoom(static_cast<int16_t>(mapping.Zoom()));
    layer.SetMapLatitude(mapping.Latitude());
    layer.SetMapLongitude(mapping.Longitude());
    layer.SetShowMapCenter(mapping.ShowCenter());
    if (aAssignScale) mapping.ApplyScale();
}

void TLayersModel::SetMargins(int aRow, float aLeft, float aRight, float aBottom, float aTop) {
    TVLRLayer& layer = Layer(aRow);
    layer.SetImgMarLeft(aLeft);
    layer.SetImgMarRight(aRight);
    layer.SetImgMarBottom(aBottom);
    layer.SetImgMarTop(aTop);
}

const QString& TLayersModel::ImageFilter() {
    static const QString filter = QStringLiteral(
        "All (*.png;*.jpg;*.jpeg;*.gif)|*.png;*.jpg;*.jpeg|Portable Network Graphics "
        "(*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|GIF Image "
        "File (*.gif)|*.gif");
    return filter;
}

} // namespace kvt
