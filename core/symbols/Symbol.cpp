#include "core/symbols/Symbol.h"

#include "core/document/base/CoordLimits.h"
#include "core/document/items/ItemHost.h"
#include "core/document/items/LibSymbol.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/JSONUtils.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"
#include "core/rtl/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvt {

namespace {

// A connector end attaches within 1 mm of a link point.
constexpr int64_t kLinkWindow = 1000;
// Link positions of symbols count from 51.
constexpr int32_t kFirstLinkPos = 51;

// Cuts a move along one axis so that a corner at aPos stays within 0 .. aLimit; a corner already
// on (or beyond) the edge it moves towards stops the move.
template <typename T> void ClampAxis(T aPos, T aLimit, T& aDelta) {
    if (aDelta > 0 && aPos + aDelta > aLimit)
        aDelta = aPos >= aLimit ? T(0) : aLimit - aPos;
    else if (aDelta < 0 && aPos + aDelta < 0)
        aDelta = aPos <= 0 ? T(0) : -aPos;
}

} // namespace

TVLRBaseSymbol::TVLRBaseSymbol(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRBaseItem(aOwner, itSymbol, aPreview) {
    IniSymbol();
}

TVLRBaseSymbol::TVLRBaseSymbol(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRBaseItem(aOwner, itSymbol, aLayer, aPreview) {
    IniSymbol();
}

void TVLRBaseSymbol::IniSymbol() {
    fAngleRad = 0;
    fScale = 1.0f;
}

void TVLRBaseSymbol::SetSymbol(TVLRBaseLibSymbol* aSymbol) {
    if (aSymbol == fSymbol) return;
    fSymbol = aSymbol;
    if (fSymbol) fGuid = fSymbol->Guid();
    UpdateBounds();
}

float TVLRBaseSymbol::GetAngleDeg() const {
    return static_cast<float>(static_cast<double>(fAngleRad) * 180.0 / std::numbers::pi);
}

void TVLRBaseSymbol::SetAngleRad(float aDegrees) {
    fAngleRad = aDegrees >= 0 && aDegrees <= 360
                    ? static_cast<float>(static_cast<double>(aDegrees) * std::numbers::pi / 180.0)
                    : 0.0f;
    UpdateBounds();
}

void TVLRBaseSymbol::SetScale(float aValue) {
    if (aValue == fScale) return;
    fScale = std::clamp(aValue, 0.1f, 100.0f);
    UpdateBounds();
    StateCalc();
}

TKVTPto TVLRBaseSymbol::Transform(int64_t x, int64_t y) const {
    const TKVTPto p1 = GetPoint(1);
    if (!fSymbol) return p1;
    const int64_t ix = fSymbol->BInsertX(), iy = fSymbol->BInsertY();
    // One rule for "unscaled" with the drawing: only a millimetre definition ignores the
    // drawing scale.
    const double f =
        fSymbol->Unscaled() ? static_cast<double>(fHost->Measure()->DrawScale()) : 1.0;
    const double s = static_cast<double>(fScale) * f;
    // A large scale at a large drawing scale reaches past Int64: the sums saturate.
    const double dx = static_cast<double>(Round(static_cast<double>(sat::Sub(x, ix)) * s));
    const double dy = static_cast<double>(Round(static_cast<double>(sat::Sub(y, iy)) * s));
    const double a = fAngleRad, c = std::cos(a), sn = std::sin(a);
    return {sat::Add(sat::Add(Round(dx * c - dy * sn), ix), p1.bX),
            sat::Add(sat::Add(Round(dx * sn + dy * c), iy), p1.bY)};
}

void TVLRBaseSymbol::UpdateBounds() {
    if (!fSymbol) {
        // Without a definition the item is its anchor.
        fBounds.fill(GetPoint(1));
    } else {
        const TKVTRect& b = fSymbol->Bounds();
        fBounds = {Transform(b.Left, b.Top), Transform(b.Right, b.Top),
                   Transform(b.Right, b.Bottom), Transform(b.Left, b.Bottom)};
    }
    fBoundsRect = TKVTRect::BoundsOf(fBounds);
}

int32_t TVLRBaseSymbol::NumLinks() const {
    return fSymbol ? fSymbol->NumLinks() : 0;
}

TKVTPto TVLRBaseSymbol::LinkPoint(uint16_t aPos) const {
    const int32_t k = static_cast<int32_t>(aPos) - (kFirstLinkPos - 1);
    if (!fSymbol || k < 1 || k > fSymbol->NumLinks()) return Transform(0, 0);
    const TKVLk l = fSymbol->GetLink(k);
    return Transform(l.X, l.Y);
}

bool TVLRBaseSymbol::CheckLink(int64_t bX, int64_t bY, TKVLink& aLink) {
    for (int32_t k = 1; k <= NumLinks(); ++k) {
        const TKVTPto p = LinkPoint(static_cast<uint16_t>(kFirstLinkPos - 1 + k));
        if (std::abs(bX - p.bX) <= kLinkWindow && std::abs(bY - p.bY) <= kLinkWindow) {
            aLink.ID = InternalID();
            aLink.draw = true;
            aLink.SetPos(static_cast<int16_t>(kFirstLinkPos - 1 + k));
            aLink.bX = static_cast<int32_t>(std::clamp<int64_t>(p.bX, INT32_MIN, INT32_MAX));
            aLink.bY = static_cast<int32_t>(std::clamp<int64_t>(p.bY, INT32_MIN, INT32_MAX));
            return true;
        }
    }
    return false;
}

float TVLRBaseSymbol::GetRefX(int32_t) {
    return GetPointX(1);
}

float TVLRBaseSymbol::GetRefY(int32_t) {
    return GetPointY(1);
}

bool TVLRBaseSymbol::Pick(int64_t X, int64_t Y, int32_t, bool) {
    if (!fSymbol) return false;
    bool inside = false;
    const double x = static_cast<double>(X), y = static_cast<double>(Y);
    for (size_t i = 0, j = fBounds.size() - 1; i < fBounds.size(); j = i++) {
        const double xi = fBounds[i].bX, yi = fBounds[i].bY;
        const double xj = fBounds[j].bX, yj = fBounds[j].bY;
        if (((yi < y && yj >= y) || (yj < y && yi >= y)) &&
            x > xi + (y - yi) / (yj - yi) * (xj - xi))
            inside = !inside;
    }
    return inside;
}

bool TVLRBaseSymbol::CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) {
    auto near = [&](const TKVTPto& p) {
        return std::abs(X - p.bX) <= Tol && std::abs(Y - p.bY) <= Tol;
    };
    if (Snap == snPoint) {
        for (int32_t k = 1; k <= NumLinks(); ++k) {
            const TKVTPto p = LinkPoint(static_cast<uint16_t>(kFirstLinkPos - 1 + k));
            if (near(p)) {
                Ref.bX = p.bX;
                Ref.bY = p.bY;
                Ref.FindRef(rtyRect);
                return true;
            }
        }
        return false;
    }
    if (Snap == snRefSymbol) {
        const TKVTPto p = GetPoint(1);
        if (!near(p)) return false;
        Ref.bX = p.bX;
        Ref.bY = p.bY;
        Ref.FindRef(rtyCircle);
        return true;
    }
    return false;
}

void TVLRBaseSymbol::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    for (const TKVTPto& p : fBounds) {
        if (aMinX == -1 || p.bX < aMinX) aMinX = p.bX;
        if (aMaxX == -1 || p.bX > aMaxX) aMaxX = p.bX;
        if (aMinY == -1 || p.bY < aMinY) aMinY = p.bY;
        if (aMaxY == -1 || p.bY > aMaxY) aMaxY = p.bY;
    }
}

void TVLRBaseSymbol::CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt) {
    const TVLRMeasure& m = *fHost->Measure();
    const int64_t w = m.GetSize(mtLabelWidth, true), h = m.GetSize(mtLabelHeight, true);
    for (const TKVTPto& p : fBounds) {
        ClampAxis<int64_t>(p.bX, w, dX);
        ClampAxis<int64_t>(p.bY, h, dY);
    }
}

void TVLRBaseSymbol::BoundsMove(float& dX, float& dY) {
    const TVLRMeasure& m = *fHost->Measure();
    const float w = m.WidthUnits(), h = m.HeightUnits();
    auto units = [&](int64_t v) {
        return fHost->GetVal(static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)),
                              false);
    };
    for (const TKVTPto& p : fBounds) {
        ClampAxis<float>(units(p.bX), w, dX);
        ClampAxis<float>(units(p.bY), h, dY);
    }
}

void TVLRBaseSymbol::RotateLeft() {
    TVLRBaseItem::RotateLeft();
    fAngleRad = static_cast<float>(TDraw2D::NormalizeAngle(fAngleRad - std::numbers::pi / 2));
    UpdateBounds();
}

void TVLRBaseSymbol::RotateRight() {
    TVLRBaseItem::RotateRight();
    fAngleRad = static_cast<float>(TDraw2D::NormalizeAngle(fAngleRad + std::numbers::pi / 2));
    UpdateBounds();
}

TKVTBase TVLRBaseSymbol::CenterPoint() {
    const TKVTPto p = GetPoint(1);
    return TKVTBase::Create(p.bX, p.bY);
}

// --- Records -------------------------------------------------------------------------------

void TVLRBaseSymbol::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLRBaseItem::WriteData(bW);
    bW.WriteString(fGuid);
    bW.WriteSingle(fAngleRad);
    bW.WriteSingle(fScale);
}

void TVLRBaseSymbol::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseItem::ReadData(aVersion, bR, aReadType);
    fGuid = bR.ReadString();
    fAngleRad = bR.ReadSingle();
    fScale = bR.ReadSingle();
    // The definition is attached when the document resolves the Guids after reading.
    if (aReadType == rdPaste) {
        const int64_t step = fHost->BaseMoveInc();
        BaseMove(step, step, 0, 0, moAll, false);
        fHost->AddToSelection(this, false);
    }
    UpdateBounds();
}

TJson TVLRBaseSymbol::WriteJson() {
    TJson obj = TVLRBaseItem::WriteJson();
    obj["Guid"] = ToUtf8(fGuid);
    obj["Angle"] = static_cast<double>(GetAngleDeg());
    obj["Scale"] = static_cast<double>(fScale);
    return obj;
}

void TVLRBaseSymbol::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBaseItem::ReadJson(aVersion, aObj);
    fGuid = JsonString(aObj, "Guid");
    fAngleRad = static_cast<float>(static_cast<double>(JsonSingle(aObj, "Angle")) *
                                   std::numbers::pi / 180.0);
    fScale = JsonSingle(aObj, "Scale", 1.0f);
    UpdateBounds();
}

// --- Inspector -----------------------------------------------------------------------------

void TVLRBaseSymbol::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID, iyLayer, iy1D};
    aProps *= TKVTInpectorTypes{iySymbol};
}

void TVLRBaseSymbol::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                   TJson& jA) {
    TVLRBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aProps.Contains(iySymbol) && TJSONUtils::NotPropExists(jA, 2, iySymbol))
        TJSONUtils::AddPropSymbol(jA, GetAngleDeg(), fScale);
}

} // namespace kvt
