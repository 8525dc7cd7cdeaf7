#include "fmx/editor/EditorPartsFMX.h"

#include <cmath>

namespace kvt {

// --- Colours ---

QColor TVLRSelColorsFMX::Shade(TColor aColor) {
    return QColor::fromRgb(static_cast<QRgb>(ColorToAlphaColor(aColor)));
}

TColor TVLRSelColorsFMX::Plain(const QColor& aColor) {
    return AlphaColorToColor(TAlphaColor(aColor.rgb()) | 0xFF000000u);
}

void TVLRSelColorsFMX::Store(TColor& aField, const QColor& aValue) {
    const TColor v = Plain(aValue);
    if (v == aField) return;
    aField = v;
    emit changed();
}

void TVLRSelColorsFMX::setLinkPoint(const QColor& aValue) {
    const TColor v = Plain(aValue);
    if (v == fColors.LinkPoint()) return;
    fColors.SetLinkPoint(v);
    emit changed();
}

// --- Rulers ---

template <typename TGet, typename TSet, typename TValue>
void TVLRRulersFMX::Change(TGet aGet, TSet aSet, TValue aValue) {
    if ((fRulers.*aGet)() == aValue) return;
    (fRulers.*aSet)(aValue);
    emit changed();
}

QColor TVLRRulersFMX::color() const {
    return TVLRSelColorsFMX::Shade(fRulers.Color());
}
void TVLRRulersFMX::setColor(const QColor& aValue) {
    Change(&TVLRRulers::Color, &TVLRRulers::SetColor, TVLRSelColorsFMX::Plain(aValue));
}
QColor TVLRRulersFMX::toColor() const {
    return TVLRSelColorsFMX::Shade(fRulers.ToColor());
}
void TVLRRulersFMX::setToColor(const QColor& aValue) {
    Change(&TVLRRulers::ToColor, &TVLRRulers::SetToColor, TVLRSelColorsFMX::Plain(aValue));
}
QColor TVLRRulersFMX::sizeColor() const {
    return TVLRSelColorsFMX::Shade(fRulers.SizeColor());
}
void TVLRRulersFMX::setSizeColor(const QColor& aValue) {
    Change(&TVLRRulers::SizeColor, &TVLRRulers::SetSizeColor, TVLRSelColorsFMX::Plain(aValue));
}
QColor TVLRRulersFMX::markColor() const {
    return TVLRSelColorsFMX::Shade(fRulers.MarkColor());
}
void TVLRRulersFMX::setMarkColor(const QColor& aValue) {
    Change(&TVLRRulers::MarkColor, &TVLRRulers::SetMarkColor, TVLRSelColorsFMX::Plain(aValue));
}
QColor TVLRRulersFMX::tickColor() const {
    return TVLRSelColorsFMX::Shade(fRulers.TickColor());
}
void TVLRRulersFMX::setTickColor(const QColor& aValue) {
    Change(&TVLRRulers::TickColor, &TVLRRulers::SetTickColor, TVLRSelColorsFMX::Plain(aValue));
}
QColor TVLRRulersFMX::fontColor() const {
    return TVLRSelColorsFMX::Shade(fRulers.Font().Color);
}
void TVLRRulersFMX::setFontColor(const QColor& aValue) {
    TEditorFont font = fRulers.Font();
    font.Color = TVLRSelColorsFMX::Plain(aValue);
    if (font == fRulers.Font()) return;
    fRulers.SetFont(font);
    emit changed();
}
void TVLRRulersFMX::setFontName(const QString& aValue) {
    TEditorFont font = fRulers.Font();
    font.Name = aValue;
    if (aValue.isEmpty() || font == fRulers.Font()) return;
    fRulers.SetFont(font);
    emit changed();
}
void TVLRRulersFMX::setShowSize(bool aValue) {
    Change(&TVLRRulers::ShowSize, &TVLRRulers::SetShowSize, aValue);
}
void TVLRRulersFMX::setShowAlign(bool aValue) {
    Change(&TVLRRulers::ShowAlign, &TVLRRulers::SetShowAlign, aValue);
}
void TVLRRulersFMX::setVisible(int aValue) {
    TKVTShowRulers v;
    for (const TKVTRulerSide side : {rvRight, rvLeft, rvTop, rvBottom})
        if (aValue & (1 << side)) v.Include(side);
    Change(&TVLRRulers::Visible, &TVLRRulers::SetVisible, v);
}
void TVLRRulersFMX::setSize(int aValue) {
    // The setter keeps 18 .. 30: a value it changed is still one change.
    const uint16_t before = fRulers.Size();
    fRulers.SetSize(static_cast<uint16_t>(std::clamp(aValue, 0, 0xFFFF)));
    if (fRulers.Size() != before) emit changed();
}
void TVLRRulersFMX::setStyle(int aValue) {
    if (aValue != rsStyle01 && aValue != rsStyle02) return;
    Change(&TVLRRulers::Style, &TVLRRulers::SetStyle, static_cast<TKVTRulerStyle>(aValue));
}

// --- Grid ---

QColor TVLRGridFMX::stepColor() const {
    return TVLRSelColorsFMX::Shade(fGrid.StepColor());
}
void TVLRGridFMX::setStepColor(const QColor& aValue) {
    const TColor v = TVLRSelColorsFMX::Plain(aValue);
    if (v == fGrid.StepColor()) return;
    fGrid.SetStepColor(v);
    emit changed();
}
QColor TVLRGridFMX::unitsColor() const {
    return TVLRSelColorsFMX::Shade(fGrid.UnitsColor());
}
void TVLRGridFMX::setUnitsColor(const QColor& aValue) {
    const TColor v = TVLRSelColorsFMX::Plain(aValue);
    if (v == fGrid.UnitsColor()) return;
    fGrid.SetUnitsColor(v);
    emit changed();
}
// Reading stores the clamped step: the grid's getters are not const.
double TVLRGridFMX::incX() const {
    return fGrid.IncX();
}
double TVLRGridFMX::incY() const {
    return fGrid.IncY();
}
void TVLRGridFMX::setIncX(double aValue) {
    if (!std::isfinite(aValue)) return;
    const int32_t before = fGrid.StepX();
    fGrid.SetIncX(static_cast<float>(aValue));
    if (fGrid.StepX() != before) emit changed();
}
void TVLRGridFMX::setIncY(double aValue) {
    if (!std::isfinite(aValue)) return;
    const int32_t before = fGrid.StepY();
    fGrid.SetIncY(static_cast<float>(aValue));
    if (fGrid.StepY() != before) emit changed();
}
void TVLRGridFMX::setStyle(int aValue) {
    if (aValue < gdNone || aValue > gdLines || aValue == fGrid.Style()) return;
    fGrid.SetStyle(static_cast<TKVTGridDraw>(aValue));
    emit changed();
}

} // namespace kvt
