// Point access and the geometry of the item base: bounds, ordering, extents, moves with the
// clamps that keep an item on the label, rotation with the label and hit tests.

#include "core/document/Cmd.h"
#include "core/document/Document.h"
#include "core/document/Item.h"
#include "core/foundation/Act.h"

#include <algorithm>
#include <utility>

namespace kvt {

namespace {

bool InRange(int32_t aIndex, size_t aCount) {
    return aIndex >= 1 && static_cast<size_t>(aIndex) <= aCount;
}

// Delta clamps: a positive delta stops at the far edge (0 when already on it), a negative
// one at 0.
void ClampUp(int64_t aPos, int64_t aLimit, int64_t& d) {
    if (d <= 0) return;
    if (aPos == aLimit)
        d = 0;
    else if (i64::Add(aPos, d) > aLimit)
        d = i64::Sub(aLimit, aPos);
}

void ClampDown(int64_t aPos, int64_t& d) {
    if (d < 0 && i64::Add(aPos, d) < 0) d = i64::Neg(aPos);
}

void ClampUpF(float aPos, float aLimit, float& d) {
    if (d <= 0) return;
    if (aPos == aLimit)
        d = 0;
    else if (aPos + d > aLimit)
        d = aLimit - aPos;
}

void ClampDownF(float aPos, float& d) {
    if (d < 0 && aPos + d < 0) d = -aPos;
}

} // namespace

// --- Points --------------------------------------------------------------------------------

TKVTPto TVLRBaseItem::GetPoint(int32_t Index) const {
    return InRange(Index, fPoints.size()) ? fPoints[static_cast<size_t>(Index - 1)] : TKVTPto{};
}

void TVLRBaseItem::SetPoint(int32_t Index, const TKVTPto& Value) {
    if (InRange(Index, fPoints.size())) fPoints[static_cast<size_t>(Index - 1)] = Value;
}

void TVLRBaseItem::SetBase(int32_t Index, int64_t baseX, int64_t baseY) {
    if (InRange(Index, fPoints.size())) fPoints[static_cast<size_t>(Index - 1)] = {baseX, baseY};
}

void TVLRBaseItem::SetBaseX(int32_t Index, int64_t baseX) {
    if (InRange(Index, fPoints.size())) fPoints[static_cast<size_t>(Index - 1)].bX = baseX;
}

void TVLRBaseItem::SetBaseY(int32_t Index, int64_t baseY) {
    if (InRange(Index, fPoints.size())) fPoints[static_cast<size_t>(Index - 1)].bY = baseY;
}

void TVLRBaseItem::AssignPoints(const std::vector<TKVTPto>& aPoints) {
    if (HasVariablePoints(fItemType)) {
        fPoints = aPoints;
        return;
    }
    std::copy_n(aPoints.begin(), std::min(aPoints.size(), fPoints.size()), fPoints.begin());
}

bool TVLRBaseItem::DeletePoint(int32_t aIndex) {
    if (!HasVariablePoints(fItemType) || aIndex > NumPoints() || !InRange(aIndex, fPoints.size()))
        return false;
    fPoints.erase(fPoints.begin() + (aIndex - 1));
    return true;
}

float TVLRBaseItem::GetPointX(int32_t Index) const {
    return InRange(Index, fPoints.size()) ? fPoints[static_cast<size_t>(Index - 1)].GetX(DocUnits())
                                          : 0.0f;
}

float TVLRBaseItem::GetPointY(int32_t Index) const {
    return InRange(Index, fPoints.size()) ? fPoints[static_cast<size_t>(Index - 1)].GetY(DocUnits())
                                          : 0.0f;
}

void TVLRBaseItem::UpdateAfterPointChange() {
    if (fOwner->States().Contains(lsReading)) return;
    switch (fItemType) {
    case itBarcode:
    case itPDF417:
    case itDataMatrix:
    case itQRCode:
    case itTable:
    case itPolyText: UpdatePoints(); break;
    default: UpdateBounds(); break;
    }
}

void TVLRBaseItem::SetPointX(int32_t Index, float aValue) {
    if (!InRange(Index, fPoints.size())) return;
    TKVTPto& p = fPoints[static_cast<size_t>(Index - 1)];
    if (p.GetX(DocUnits()) == aValue) return;
    fOwner->AddState(lsUpdate);
    TVLRPosCmd::AddCommand(this, static_cast<uint16_t>(Index), ptX);
    fPoints[static_cast<size_t>(Index - 1)].SetX(aValue, DocUnits());
    UpdateAfterPointChange();
}

void TVLRBaseItem::SetPointY(int32_t Index, float aValue) {
    if (!InRange(Index, fPoints.size())) return;
    TKVTPto& p = fPoints[static_cast<size_t>(Index - 1)];
    if (p.GetY(DocUnits()) == aValue) return;
    fOwner->AddState(lsUpdate);
    TVLRPosCmd::AddCommand(this, static_cast<uint16_t>(Index), ptY);
    fPoints[static_cast<size_t>(Index - 1)].SetY(aValue, DocUnits());
    UpdateAfterPointChange();
}

float TVLRBaseItem::FromBase(int64_t aValue) const {
    return static_cast<float>(static_cast<double>(aValue) /
                              (static_cast<double>(DocDrawScale()) * 1000.0));
}

float TVLRBaseItem::GetPointMMX(int32_t Index) const {
    return FromBase(GetPoint(Index).bX);
}

float TVLRBaseItem::GetPointMMY(int32_t Index) const {
    return FromBase(GetPoint(Index).bY);
}

int16_t TVLRBaseItem::NumPoints() const {
    return static_cast<int16_t>(std::min<size_t>(fPoints.size(), INT16_MAX));
}

// --- Bounds --------------------------------------------------------------------------------

void TVLRBaseItem::UpdateBounds() {
    if (fItemType == itText) {
        // A text keeps its own bounds; while it is edited in place the grips follow it.
        if (TAct::fCurAction == eaEdText) fOwner->FillSelPoints();
        return;
    }
    if (fPoints.size() == 2 || fItemType == itArrowLine) {
        const TKVTPto a = GetPoint(1), b = GetPoint(2);
        fBoundsRect = {a.bX, a.bY, b.bX, b.bY};
    } else if (fItemType == itDim) {
        const TKVTPto a = GetPoint(5), b = GetPoint(6);
        fBoundsRect = {a.bX, a.bY, b.bX, b.bY};
    } else {
        TKVTRect r(-1, -1, -1, -1);
        for (const TKVTPto& p : fPoints) {
            if (p.bX > r.Right) r.Right = p.bX;
            if (p.bY > r.Bottom) r.Bottom = p.bY;
            if (r.Left == -1 || p.bX < r.Left) r.Left = p.bX;
            if (r.Top == -1 || p.bY < r.Top) r.Top = p.bY;
        }
        fBoundsRect = r;
    }
    fBoundsRect.NormalizeRect();
}

void TVLRBaseItem::UpdatePoints() {
    UpdateBounds();
}

void TVLRBaseItem::CheckPosition() {
    if (fPoints.size() != 2) return;
    if (fPoints[1].bX < fPoints[0].bX) std::swap(fPoints[0].bX, fPoints[1].bX);
    if (fPoints[1].bY < fPoints[0].bY) std::swap(fPoints[0].bY, fPoints[1].bY);
}

void TVLRBaseItem::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    const int64_t h = fPenWidth / 2;
    for (const TKVTPto& p : fPoints) {
        const int64_t x0 = i64::Sub(p.bX, h), x1 = i64::Add(p.bX, h);
        const int64_t y0 = i64::Sub(p.bY, h), y1 = i64::Add(p.bY, h);
        if (aMinX == -1 || x0 < aMinX) aMinX = x0;
        if (aMaxX == -1 || x1 > aMaxX) aMaxX = x1;
        if (aMinY == -1 || y0 < aMinY) aMinY = y0;
        if (aMaxY == -1 || y1 > aMaxY) aMaxY = y1;
    }
}

// --- Hit tests -----------------------------------------------------------------------------

bool TVLRBaseItem::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    (void)aFlag;
    const bool band = fItemType == itLine || fItemType == itArrowLine || fItemType == itLink ||
                      fItemType == itDim;
    const TKVTRect& r = fBoundsRect;
    const auto inside = [&](int64_t v, int64_t lo, int64_t hi) {
        if (lo != hi && !band) return lo <= v && v < hi;
        return i64::Sub(lo, Tol) <= v && v < i64::Add(hi, Tol);
    };
    return inside(X, r.Left, r.Right) && inside(Y, r.Top, r.Bottom);
}

bool TVLRBaseItem::SearchRect(const TKVTRect& Rect, bool aTouch) {
    if (aTouch) return fBoundsRect.IntersectsWith(Rect);
    return fBoundsRect.Left >= Rect.Left && fBoundsRect.Top >= Rect.Top &&
           fBoundsRect.Right <= Rect.Right && fBoundsRect.Bottom <= Rect.Bottom;
}

bool TVLRBaseItem::CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) {
    // The segment snaps (middle, end, perpendicular) come with the editing geometry; the
    // kinds that snap to their own points replace this.
    (void)X;
    (void)Y;
    (void)Tol;
    (void)Snap;
    (void)Ref;
    return false;
}

// --- Rotation with the label ---------------------------------------------------------------

namespace {

// Two-point kinds whose points are kept ordered as top-left and bottom-right.
bool KeepsOrderedCorners(const TVLRBaseItem& aItem) {
    switch (aItem.ItemType()) {
    case itLine:
    case itArrowLine:
    case itText:
    case itPolyText:
    case itDim: return false;
    default: return aItem.Points().size() == 2;
    }
}

} // namespace

void TVLRBaseItem::RotateLeft() {
    fAngle = static_cast<TKVTAngle>((fAngle + 1) % 4);
    const int64_t h = fOwner->Measure()->GetSize(mtLabelHeight, true);
    for (TKVTPto& p : fPoints)
        p = {p.bY, i64::Sub(h, p.bX)};
    if (KeepsOrderedCorners(*this)) CheckPosition();
    UpdateBounds();
}

void TVLRBaseItem::RotateRight() {
    fAngle = static_cast<TKVTAngle>((fAngle + 3) % 4);
    const int64_t w = fOwner->Measure()->GetSize(mtLabelWidth, true);
    for (TKVTPto& p : fPoints)
        p = {i64::Sub(w, p.bY), p.bX};
    if (KeepsOrderedCorners(*this)) CheckPosition();
    UpdateBounds();
}

// --- Moves ---------------------------------------------------------------------------------

void TVLRBaseItem::BoundsMove(float& dX, float& dY) {
    if (fItemType == itSector) return;
    const TVLRMeasure* m = fOwner->Measure();
    const TKVTUnits u = DocUnits();
    const float w = GetValue(i64::Mul(m->GetSize(mtLabelWidth, false), m->DrawScale()), u);
    const float h = GetValue(i64::Mul(m->GetSize(mtLabelHeight, false), m->DrawScale()), u);
    const int32_t n = fItemType == itArrowLine ? std::min<int32_t>(2, NumPoints()) : NumPoints();
    for (int32_t i = 1; i <= n; ++i) {
        const float x = GetPointX(i), y = GetPointY(i);
        ClampUpF(x, w, dX);
        ClampDownF(x, dX);
        ClampUpF(y, h, dY);
        ClampDownF(y, dY);
    }
}

void TVLRBaseItem::CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt) {
    (void)aOpt;
    const int64_t w = fOwner->Measure()->GetSize(mtLabelWidth, true);
    const int64_t h = fOwner->Measure()->GetSize(mtLabelHeight, true);
    const int32_t n = fItemType == itArrowLine ? std::min<int32_t>(2, NumPoints()) : NumPoints();
    for (int32_t i = 1; i <= n; ++i) {
        const TKVTPto p = GetPoint(i);
        ClampUp(p.bX, w, dX);
        ClampDown(p.bX, dX);
        ClampUp(p.bY, h, dY);
        ClampDown(p.bY, dY);
    }
}

void TVLRBaseItem::CheckBaseBoundsMoveResize(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt) {
    const int64_t w = fOwner->Measure()->GetSize(mtLabelWidth, true);
    const int64_t h = fOwner->Measure()->GetSize(mtLabelHeight, true);
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    if (aOpt == moAll || aOpt == moRight || aOpt == moTopRight || aOpt == moBotRight)
        ClampUp(p2.bX, w, dX);
    if (aOpt == moAll || aOpt == moLeft || aOpt == moTopLeft || aOpt == moBotLeft)
        ClampDown(p1.bX, dX);
    if (aOpt == moAll || aOpt == moBottom || aOpt == moBotLeft || aOpt == moBotRight)
        ClampUp(p2.bY, h, dY);
    if (aOpt == moAll || aOpt == moTop || aOpt == moTopLeft || aOpt == moTopRight)
        ClampDown(p1.bY, dY);
}

void TVLRBaseItem::BaseMove(int64_t dX, int64_t dY, int64_t aX, int64_t aY, TKVTMoveOpt aOpt,
                            bool aUpdate) {
    if (aOpt == moAll) {
        TVLRElePosCmd::AddCommand(this, 0);
        if ((aX > 0 || aY > 0) && !fPoints.empty()) {
            // Grid steps: point 1 goes to the next grid line, the others follow it.
            const TKVTPto old = fPoints[0];
            TKVTPto& p1 = fPoints[0];
            p1.BaseMove(dX, dY);
            if (aX > 0 && dX != 0) p1.bX = AdjustGrid(p1.bX, aX, dX > 0);
            if (aY > 0 && dY != 0) p1.bY = AdjustGrid(p1.bY, aY, dY > 0);
            const int64_t mx = i64::Sub(p1.bX, old.bX), my = i64::Sub(p1.bY, old.bY);
            for (size_t i = 1; i < fPoints.size(); ++i)
                fPoints[i].BaseMove(mx, my);
        } else {
            for (TKVTPto& p : fPoints)
                p.BaseMove(dX, dY);
        }
    } else {
        const auto setX = [&](int32_t i) {
            if (!InRange(i, fPoints.size())) return;
            int64_t& x = fPoints[static_cast<size_t>(i - 1)].bX;
            x = aX >= 0 ? aX : i64::Add(x, dX);
        };
        const auto setY = [&](int32_t i) {
            if (!InRange(i, fPoints.size())) return;
            int64_t& y = fPoints[static_cast<size_t>(i - 1)].bY;
            y = aY >= 0 ? aY : i64::Add(y, dY);
        };
        switch (aOpt) {
        case moLeft: setX(1); break;
        case moRight: setX(2); break;
        case moTop: setY(1); break;
        case moBottom: setY(2); break;
        case moTopLeft:
            setX(1);
            setY(1);
            break;
        case moTopRight:
            setX(2);
            setY(1);
            break;
        case moBotLeft:
            setX(1);
            setY(2);
            break;
        case moBotRight:
            setX(2);
            setY(2);
            break;
        case moAll: break;
        }
    }
    StateUpdate();
    if (aUpdate) UpdateBounds();
}

void TVLRBaseItem::Move(float ax, float ay, TKVTMoveOpt moveOP) {
    const TKVTUnits u = DocUnits();
    bool changed = true;
    switch (moveOP) {
    case moAll:
        for (TKVTPto& p : fPoints)
            p.Move(ax, ay, u);
        changed = false;
        break;
    case moLeft:
        if (fPoints.size() >= 2) fPoints[1].Move(-ax, 0, u);
        break;
    case moRight:
        if (fPoints.size() >= 2) fPoints[1].Move(ax, 0, u);
        break;
    case moTop:
        if (fPoints.size() >= 2) fPoints[1].Move(0, -ay, u);
        break;
    case moBottom:
        if (fPoints.size() >= 2) fPoints[1].Move(0, ay, u);
        break;
    default: break;
    }
    if (changed) StateCalc();
    UpdateBounds();
}

} // namespace kvt
