#include "core/document/items/PointItem.h"

#include "core/document/items/ItemHost.h"

namespace kvt {

TVLRBasePoint::TVLRBasePoint(TVLRMadeOn<IVLRItemHost> aOwner, bool aPreview)
    : TVLRBaseItem(aOwner, itPoint, aPreview) {}

TVLRBasePoint::TVLRBasePoint(TVLRMadeOn<IVLRItemHost> aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRBaseItem(aOwner, itPoint, aLayer, aPreview) {}

TKVTPto TVLRBasePoint::LinkPoint(uint16_t aPos) const {
    (void)aPos;
    return GetPoint(1);
}

bool TVLRBasePoint::CheckLink(int64_t bx, int64_t by, TKVLink& aLink) {
    const TKVTPto p = GetPoint(1);
    const auto near = [](int64_t a, int64_t b) {
        const int64_t d = i64::Sub(a, b);
        return d >= -1000 && d <= 1000;
    };
    if (!near(bx, p.bX) || !near(by, p.bY)) return false;
    aLink.ID = fInID;
    aLink.draw = true;
    aLink.SetPos(0);
    aLink.bX = ClampInt32(p.bX);
    aLink.bY = ClampInt32(p.bY);
    return true;
}

float TVLRBasePoint::GetRefX(int32_t Index) {
    (void)Index;
    return GetPointX(1);
}

float TVLRBasePoint::GetRefY(int32_t Index) {
    (void)Index;
    return GetPointY(1);
}

bool TVLRBasePoint::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    (void)aFlag;
    const TKVTPto p = GetPoint(1);
    return i64::Sub(p.bX, Tol) < X && X < i64::Add(p.bX, Tol) && i64::Sub(p.bY, Tol) < Y &&
           Y < i64::Add(p.bY, Tol);
}

bool TVLRBasePoint::CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) {
    if (Snap != snPoint) return false;
    const TKVTPto p = GetPoint(1);
    const int64_t dx = i64::Sub(X, p.bX), dy = i64::Sub(Y, p.bY);
    if (dx < -Tol || dx > Tol || dy < -Tol || dy > Tol) return false;
    Ref.bX = p.bX;
    Ref.bY = p.bY;
    Ref.FindRef(rtyCircle);
    return true;
}

void TVLRBasePoint::UpdateBounds() {
    const TKVTPto p = GetPoint(1);
    fBoundsRect = {i64::Sub(p.bX, 500), i64::Sub(p.bY, 500), i64::Add(p.bX, 500),
                   i64::Add(p.bY, 500)};
}

TKVTBase TVLRBasePoint::CenterPoint() {
    const TKVTPto p = GetPoint(1);
    return TKVTBase::Create(p.bX, p.bY);
}

void TVLRBasePoint::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    (void)aProps;
    aPropsBase *= TKVTInpectorBaseTypes{iyID, iyLayer, iy1D};
}

void TVLRBasePoint::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(itPoint);
    TVLRBaseItem::WriteData(bW);
}

void TVLRBasePoint::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseItem::ReadData(aVersion, bR, aReadType);
    if (aReadType == rdPaste) {
        const int64_t d = fHost->BaseMoveInc();
        BaseMove(d, d, 0, 0, moAll, false);
    }
    // Bounds after the paste offset, so that the pasted point is found where it is drawn.
    UpdateBounds();
    if (aReadType == rdPaste) fHost->AddToSelection(this, false);
}

void TVLRBasePoint::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBaseItem::ReadJson(aVersion, aObj);
    UpdateBounds();
}

void TVLRBasePoint::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                             float aScale, bool aFlag) {
    (void)aDefs;
    (void)aBody;
    (void)aMode;
    (void)aScale;
    (void)aFlag;
}

} // namespace kvt
