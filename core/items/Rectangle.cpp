#include "core/items/Rectangle.h"

#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>
#include <cstdlib>

namespace kvt {

TVLRBaseRectangle::TVLRBaseRectangle(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLR2DItem(aOwner, itRectangle, aPreview) {
    IniRect();
}

TVLRBaseRectangle::TVLRBaseRectangle(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLR2DItem(aOwner, itRectangle, aLayer, aPreview) {
    IniRect();
}

void TVLRBaseRectangle::IniRect() {
    fRadio = 0;
    fLineType = iiSolid;
}

void TVLRBaseRectangle::SetLineType(TKVLineType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idLineType, fLineType, aType);
}

float TVLRBaseRectangle::GetRadio() const {
    return fHost->GetVal(fRadio, false);
}

void TVLRBaseRectangle::SetRadio(float aRadio) {
    // Within half the height in micrometres, as the bounds keep it: a limit taken in Single
    // would let a long box keep micrometres more than its bounds allow.
    const int64_t half = std::llabs(BaseHeight()) / 2;
    SetRecorded<TVLRBaseValueCmd>(
        this, idRadio, fRadio,
        static_cast<int32_t>(std::min<int64_t>(fHost->SetVal(aRadio, false), half)));
}

void TVLRBaseRectangle::SetBaseRadio(int32_t aRadio) {
    SetRecorded<TVLRBaseValueCmd>(this, idRadio, fRadio, aRadio);
}

float TVLRBaseRectangle::GetMMRadio() const {
    return fRadio == 0 ? 0.0f : FromBase(fRadio);
}

bool TVLRBaseRectangle::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    if (!TVLR2DItem::Pick(X, Y, Tol, aFlag)) return false;
    if (fFill) return true;
    // Only the outline: a band of tolerance plus pen width inside the bounds.
    const int64_t band = static_cast<int64_t>(Tol) + fPenWidth;
    const TKVTRect inner{i64::Add(fBoundsRect.Left, band), i64::Add(fBoundsRect.Top, band),
                         i64::Sub(fBoundsRect.Right, band), i64::Sub(fBoundsRect.Bottom, band)};
    return !inner.Contains(X, Y);
}

bool TVLRBaseRectangle::CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) {
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    const int64_t mx = p1.bX + (p2.bX - p1.bX) / 2, my = p1.bY + (p2.bY - p1.bY) / 2;
    const auto nearV = [&](int64_t v, int64_t c) {
        const int64_t d = i64::Sub(v, c);
        return d >= -Tol && d <= Tol;
    };
    const auto take = [&](int64_t cx, int64_t cy, TKVRefType type) {
        if (!nearV(X, cx) || !nearV(Y, cy)) return false;
        Ref.bX = cx;
        Ref.bY = cy;
        Ref.FindRef(type);
        return true;
    };
    switch (Snap) {
    case snEnd:
        if (fRadio != 0) return false;
        return take(p1.bX, p1.bY, rtyRect) || take(p1.bX, p2.bY, rtyRect) ||
               take(p2.bX, p2.bY, rtyRect) || take(p2.bX, p1.bY, rtyRect);
    case snMiddle:
        if (nearV(X, mx) && (take(mx, p1.bY, rtyRect) || take(mx, p2.bY, rtyRect))) return true;
        return nearV(Y, my) && (take(p1.bX, my, rtyRect) || take(p2.bX, my, rtyRect));
    case snCenter: return take(mx, my, rtyCircle);
    case snPerpendicular: {
        if (Ref.lbX == -1 && Ref.lbY == -1) return false;
        const int64_t edges[4][4] = {{p1.bX, p1.bY, p2.bX, p1.bY},
                                     {p2.bX, p1.bY, p2.bX, p2.bY},
                                     {p2.bX, p2.bY, p1.bX, p2.bY},
                                     {p1.bX, p2.bY, p1.bX, p1.bY}};
        for (const auto& e : edges) {
            int32_t fx = 0, fy = 0;
            if (TDraw2D::LinePerpenFromPoint(e[0], e[1], e[2], e[3], Ref.lbX, Ref.lbY, true, fx,
                                             fy) &&
                take(fx, fy, rtyRect))
                return true;
        }
        return false;
    }
    default: return false;
    }
}

TJson TVLRBaseRectangle::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    SetJsonOrdinal(obj, "LineType", fLineType);
    obj["Radio"] = JsonLength(fRadio, fHost->ValUnits(false));
    return obj;
}

void TVLRBaseRectangle::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fLineType = JsonOrdinal(aObj, "LineType", iiSolid, ii411, iiSolid);
    // The length as written, within the height as the bounds keep it.
    fRadio = ClampInt32(JsonBaseLength(aObj, "Radio", fHost->ValUnits(false)));
    UpdateBounds();
}

void TVLRBaseRectangle::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                                 float aScale, bool aFlag) {
    (void)aDefs;
    aBody.append(SvgRectOutline(*this, fRadio, fLineType, aScale, aMode, aFlag));
}

void TVLRBaseRectangle::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                      TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    AddOutlineRows(*this, aPropsBase, aProps, fLineType, Width(), Height(), GetRadio(), jA);
}

void TVLRBaseRectangle::UpdateBounds() {
    TKVTRect r{GetPoint(1).bX, GetPoint(1).bY, GetPoint(2).bX, GetPoint(2).bY};
    r.NormalizeRect();
    fBoundsRect = r;
    // The corners' radius stays within half the height, as the radius's setter and the JSON
    // reader keep it: a box sized lower keeps the radius it can hold, whatever road sized it.
    const int64_t half = std::llabs(BaseHeight()) / 2;
    if (fRadio > half) fRadio = static_cast<int32_t>(half);
}

void TVLRBaseRectangle::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    WriteOrdinal<int32_t>(bW, fLineType);
    bW.WriteInt32(fRadio);
}

void TVLRBaseRectangle::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fLineType = ReadOrdinal<int32_t>(bR, ii411, "LineType");
    fRadio = bR.ReadInt32();
    FinishRead(*this, aReadType);
}

TKVTBase TVLRBaseRectangle::CenterPoint() {
    return BoundsCentre(*this);
}

void TVLRBaseRectangle::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID,       iyLayer,  iy2D,    iyBack,
                                        iyTwoPoint, iyBorder, iyRadio, iyWidthHeight};
    aProps *= TKVTInpectorTypes{iyLine};
}

} // namespace kvt
