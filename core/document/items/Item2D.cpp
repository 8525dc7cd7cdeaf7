#include "core/document/items/Item2D.h"

#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/foundation/JSONUtils.h"

namespace kvt {

TVLR2DItem::TVLR2DItem(TVLRMadeOn<IVLRItemHost> aOwner, TKVTItemType aType, bool aPreview)
    : TVLRBaseItem(aOwner, aType, aPreview) {
    Ini2D();
}

TVLR2DItem::TVLR2DItem(TVLRMadeOn<IVLRItemHost> aOwner, TKVTItemType aType, TVLRLayer* aLayer,
                       bool aPreview)
    : TVLRBaseItem(aOwner, aType, aLayer, aPreview) {
    Ini2D();
}

void TVLR2DItem::Ini2D() {
    fBackColor = 0xFFFFFFFFu;
    fFill = true;
    fResize = true;
}

// --- Sizes ---------------------------------------------------------------------------------

namespace {

int64_t Magnitude(int64_t v) {
    return v < 0 ? i64::Neg(v) : v;
}

} // namespace

int64_t TVLR2DItem::BaseWidth() const {
    return Magnitude(i64::Sub(GetPoint(2).bX, GetPoint(1).bX));
}

int64_t TVLR2DItem::BaseHeight() const {
    return Magnitude(i64::Sub(GetPoint(2).bY, GetPoint(1).bY));
}

int64_t TVLR2DItem::BaseScaleWidth() {
    const int64_t scale = DocDrawScale();
    if (scale == 1) return BaseWidth();
    return Magnitude(Round(static_cast<double>(i64::Sub(GetPoint(2).bX, GetPoint(1).bX)) /
                           static_cast<double>(scale)));
}

int64_t TVLR2DItem::BaseScaleHeight() {
    const int64_t scale = DocDrawScale();
    if (scale == 1) return BaseHeight();
    return Magnitude(Round(static_cast<double>(i64::Sub(GetPoint(2).bY, GetPoint(1).bY)) /
                           static_cast<double>(scale)));
}

float TVLR2DItem::GetWidth() const {
    return GetValue(BaseWidth(), DocUnits());
}

float TVLR2DItem::GetHeight() const {
    return GetValue(BaseHeight(), DocUnits());
}

float TVLR2DItem::GetWidthMM() {
    return fHost->GetValMM(BaseWidth());
}

float TVLR2DItem::GetHeightMM() {
    return fHost->GetValMM(BaseHeight());
}

int32_t TVLR2DItem::WidthPx(int32_t aDpi) {
    return ClampInt32(Round(static_cast<double>(BaseWidth()) * aDpi /
                            (static_cast<double>(DocDrawScale()) * 25400.0)));
}

int32_t TVLR2DItem::HeightPx(int32_t aDpi) {
    return ClampInt32(Round(static_cast<double>(BaseHeight()) * aDpi /
                            (static_cast<double>(DocDrawScale()) * 25400.0)));
}

// --- Setters -------------------------------------------------------------------------------

void TVLR2DItem::SetBaseWidth(int64_t aValue) {
    if (aValue == BaseWidth() || fPoints.size() < 2) return;
    TVLRPosCmd::AddCommand(this, 2, ptX);
    SetBaseX(2, i64::Add(GetPoint(1).bX, aValue));
    UpdateBounds();
}

void TVLR2DItem::SetBaseHeight(int64_t aValue) {
    if (aValue == BaseHeight() || fPoints.size() < 2) return;
    TVLRPosCmd::AddCommand(this, 2, ptY);
    SetBaseY(2, i64::Add(GetPoint(1).bY, aValue));
    UpdateBounds();
}

void TVLR2DItem::SetWidth(float aValue) {
    if (fItemType == itBarcode) return;
    const float x = GetPointX(1) + aValue;
    if (x != GetPointX(2)) SetPointX(2, x);
}

void TVLR2DItem::SetHeight(float aValue) {
    if (fItemType == itBarcode) return;
    const float y = GetPointY(1) + aValue;
    if (y != GetPointY(2)) SetPointY(2, y);
}

void TVLR2DItem::SetBackColor(TAlphaColor aValue) {
    if (aValue == fBackColor) return;
    TVLRColorCmd::AddCommand(this, 1);
    fBackColor = aValue;
}

void TVLR2DItem::SetFilled(bool aValue) {
    if (aValue == fFill) return;
    TVLRBoolCmd::AddCommand(this, 1);
    fFill = aValue;
}

// --- Records -------------------------------------------------------------------------------

void TVLR2DItem::WriteData(TBinaryWriter& bW) {
    TVLRBaseItem::WriteData(bW);
    bW.WriteBoolean(fFill);
    bW.WriteUInt32(fBackColor);
}

void TVLR2DItem::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseItem::ReadData(aVersion, bR, aReadType);
    fFill = bR.ReadBoolean();
    fBackColor = bR.ReadUInt32();
}

TJson TVLR2DItem::WriteJson() {
    TJson o = TVLRBaseItem::WriteJson();
    o["Filled"] = fFill;
    o["FillColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    return o;
}

void TVLR2DItem::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBaseItem::ReadJson(aVersion, aObj);
    fFill = JsonBool(aObj, "Filled");
    const TJson* color = JsonObject(aObj, "FillColor");
    fBackColor = color ? TJSONUtils::GetAlphaColor(*color) : 0;
}

// --- Geometry ------------------------------------------------------------------------------

void TVLR2DItem::CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt) {
    if (fItemType == itPolygon)
        TVLRBaseItem::CheckBaseBoundsMove(dX, dY, aOpt);
    else
        CheckBaseBoundsMoveResize(dX, dY, aOpt);
}

void TVLR2DItem::CalcValues(int16_t aScope) {
    TVLRBaseItem::CalcValues(aScope);
}

} // namespace kvt
