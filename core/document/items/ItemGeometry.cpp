// Point access and the geometry of the item base: bounds, ordering, extents, moves with the
// clamps that keep an item on the label, grid and point moves, snapping, reference points and
// rotation with the label.

#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/Cmd.h"
#include "core/document/items/Item.h"
#include "core/document/items/ItemHost.h"
#include "core/document/items/KindServices.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Act.h"
#include "core/foundation/ValueLists.h"
#include "core/geometry/Draw2D.h"

#include <algorithm>
#include <cmath>
#include <optional>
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
    } else {
        // A kind of fixed count cannot hold more: refusing keeps the caller from losing points
        // without notice.
        if (aPoints.size() > fPoints.size())
            throw EArgumentOutOfRangeException(QStringLiteral("%1 holds %2 points; %3 were given")
                                                   .arg(NameItem(fItemType))
                                                   .arg(fPoints.size())
                                                   .arg(aPoints.size()));
        std::copy(aPoints.begin(), aPoints.end(), fPoints.begin());
    }
    UpdateBounds();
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
    if (fHost->States().Contains(lsReading)) return;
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
    fHost->AddState(lsUpdate);
    TVLRPosCmd::AddCommand(this, static_cast<uint16_t>(Index), ptX);
    fPoints[static_cast<size_t>(Index - 1)].SetX(aValue, DocUnits());
    UpdateAfterPointChange();
    TVLRPosCmd::DropIfKept(this, static_cast<uint16_t>(Index), ptX);
}

void TVLRBaseItem::SetPointY(int32_t Index, float aValue) {
    if (!InRange(Index, fPoints.size())) return;
    TKVTPto& p = fPoints[static_cast<size_t>(Index - 1)];
    if (p.GetY(DocUnits()) == aValue) return;
    fHost->AddState(lsUpdate);
    TVLRPosCmd::AddCommand(this, static_cast<uint16_t>(Index), ptY);
    fPoints[static_cast<size_t>(Index - 1)].SetY(aValue, DocUnits());
    UpdateAfterPointChange();
    TVLRPosCmd::DropIfKept(this, static_cast<uint16_t>(Index), ptY);
}

float TVLRBaseItem::FromBase(int64_t aValue) const {
    return static_cast<float>(static_cast<double>(aValue) /
                              (static_cast<double>(DocDrawScale()) * 1000.0));
}

float TVLRBaseItem::XFromBaseAngle(int64_t aX, int64_t aDist, float aAngle) const {
    return static_cast<float>(
        (static_cast<double>(aX) + static_cast<double>(aDist) * std::cos(aAngle)) /
        (static_cast<double>(DocDrawScale()) * 1000.0));
}

float TVLRBaseItem::YFromBaseAngle(int64_t aY, int64_t aDist, float aAngle) const {
    return static_cast<float>(
        (static_cast<double>(aY) + static_cast<double>(aDist) * std::sin(aAngle)) /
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
        if (TAct::fCurAction == eaEdText) fHost->FillSelPoints();
        return;
    }
    if (fPoints.size() == 2 || fItemType == itArrowLine) {
        const TKVTPto a = GetPoint(1), b = GetPoint(2);
        fBoundsRect = {a.bX, a.bY, b.bX, b.bY};
    } else if (fItemType == itDim) {
        const TKVTPto a = GetPoint(5), b = GetPoint(6);
        fBoundsRect = {a.bX, a.bY, b.bX, b.bY};
    } else if (fPoints.empty()) {
        fBoundsRect = TKVTRect(-1, -1, -1, -1);
    } else {
        // From the first point rather than from -1 as "not set": an item lying wholly at
        // negative coordinates (geodata, items placed by tools) keeps its real box.
        fBoundsRect = TKVTRect::BoundsOf(fPoints);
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

// --- Rotation with the label ---------------------------------------------------------------

void TVLRBaseItem::NormalizePoints() {
    switch (fItemType) {
    case itLine:
    case itArrowLine:
    case itText:
    case itPolyText:
    case itDim: return;
    default: CheckPosition();
    }
}

void TVLRBaseItem::RotateLeft() {
    fAngle = static_cast<TKVTAngle>((fAngle + 1) % 4);
    const int64_t h = fHost->Measure()->GetSize(mtLabelHeight, true);
    for (TKVTPto& p : fPoints)
        p = {p.bY, i64::Sub(h, p.bX)};
    NormalizePoints();
    UpdateBounds();
}

void TVLRBaseItem::RotateRight() {
    fAngle = static_cast<TKVTAngle>((fAngle + 3) % 4);
    const int64_t w = fHost->Measure()->GetSize(mtLabelWidth, true);
    for (TKVTPto& p : fPoints)
        p = {i64::Sub(w, p.bY), p.bX};
    NormalizePoints();
    UpdateBounds();
}

// --- Moves ---------------------------------------------------------------------------------

void TVLRBaseItem::BoundsMove(float& dX, float& dY) {
    if (fItemType == itSector) return;
    const TVLRMeasure* m = fHost->Measure();
    const TKVTUnits u = DocUnits();
    const float w = GetValue(m->GetScaledSize(mtLabelWidth), u);
    const float h = GetValue(m->GetScaledSize(mtLabelHeight), u);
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
    const int64_t w = fHost->Measure()->GetScaledSize(mtLabelWidth);
    const int64_t h = fHost->Measure()->GetScaledSize(mtLabelHeight);
    const int32_t n = fItemType == itArrowLine ? std::min<int32_t>(2, NumPoints()) : NumPoints();
    for (int32_t i = 1; i <= n; ++i) {
        const TKVTPto p = GetPoint(i);
        ClampUp(p.bX, w, dX);
        ClampDown(p.bX, dX);
        ClampUp(p.bY, h, dY);
        ClampDown(p.bY, dY);
    }
}

void TVLRBaseItem::CheckBaseBoundsMove(int64_t& dX, int64_t& dY) {
    if (fItemType == itSector) return;
    const int64_t w = fHost->Measure()->GetScaledSize(mtLabelWidth);
    const int64_t h = fHost->Measure()->GetScaledSize(mtLabelHeight);
    const TKVTRect& r = fBoundsRect;
    ClampUp(r.Right, w, dX);
    ClampDown(r.Left, dX);
    ClampUp(r.Bottom, h, dY);
    ClampDown(r.Top, dY);
}

void TVLRBaseItem::CheckBaseBoundsMoveResize(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt) {
    const int64_t w = fHost->Measure()->GetScaledSize(mtLabelWidth);
    const int64_t h = fHost->Measure()->GetScaledSize(mtLabelHeight);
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
    // The points as they were, so that a move or a change of size by the keys is undone; a
    // repeated one joins the step of the one before.
    TVLRElePosCmd::AddCommand(this, 0);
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

void TVLRBaseItem::BasePointMove(int64_t& aX, int64_t& aY, uint16_t aPos) const {
    (void)aPos;
    const TVLRMeasure* m = fHost->Measure();
    if (aX < 0 || aX > m->GetScaledSize(mtLabelWidth)) aX = -1;
    if (aY < 0 || aY > m->GetScaledSize(mtLabelHeight)) aY = -1;
}

namespace {

// The step from v to the next grid line in the direction of motion; a coordinate on a line
// goes a whole step. The remainder is taken floored, so that negative coordinates step the
// same way as positive ones (-12000 on a grid of 5000: up 2000, down -3000).
int64_t GridStep(int64_t v, int64_t aGrid, bool aUp) {
    int64_t r = v % aGrid;
    if (r < 0) r += aGrid;
    if (aUp) return r != 0 ? aGrid - r : aGrid;
    return r != 0 ? -r : -aGrid;
}

} // namespace

void TVLRBaseItem::MoveToGrid(int32_t aGridX, int32_t aGridY, bool aUpX, bool aUpY) {
    const TKVTPto p = GetPoint(1);
    fmx = aGridX > 0 ? GridStep(p.bX, aGridX, aUpX) : 0;
    fmy = aGridY > 0 ? GridStep(p.bY, aGridY, aUpY) : 0;
    if (fmx != 0 || fmy != 0) CheckBaseBoundsMove(fmx, fmy, moAll);
}

bool TVLRBaseItem::MoveToPoint(int32_t aX, int32_t aY) {
    const TKVTPto p = GetPoint(1);
    fmx = i64::Sub(aX, p.bX);
    fmy = i64::Sub(aY, p.bY);
    if (fmx == 0 && fmy == 0) return false;
    CheckBaseBoundsMove(fmx, fmy, moAll);
    return fmx != 0 || fmy != 0;
}

// --- Extents for aligning and spacing ----------------------------------------------------------

TKVTAlignTypes TVLRBaseItem::AlignTypes() const {
    switch (fItemType) {
    case itPolyLine:
    case itArc:
    case itPolygon:
    case itLink:
    case itBezier:
    case itUndefined: return {};
    case itLine:
    case itArrowLine:
    case itDim: {
        const TKVTPto a = GetPoint(1), b = GetPoint(2);
        TKVTAlignTypes t;
        if (a.bX == b.bX) t.Include(anHorz);
        if (a.bY == b.bY) t.Include(anVert);
        return t;
    }
    default: return {anHorz, anVert};
    }
}

void TVLRBaseItem::AlignPoints(TKVTAlignType aType, int64_t& aMin, int64_t& aMax) const {
    const bool horz = aType == anHorz;
    switch (fItemType) {
    case itPoint: {
        const TKVTPto p = GetPoint(1);
        aMin = aMax = horz ? p.bX : p.bY;
        return;
    }
    case itText:
    case itBarcode:
    case itPDF417:
    case itDataMatrix:
    case itQRCode:
    case itPolyText:
        aMin = horz ? fBoundsRect.Left : fBoundsRect.Top;
        aMax = horz ? fBoundsRect.Right : fBoundsRect.Bottom;
        return;
    case itPolyLine:
    case itArc:
    case itPolygon:
    case itLink:
    case itSymbol:
    case itBezier:
    case itUndefined: return;
    default: {
        const TKVTPto a = GetPoint(1), b = GetPoint(2);
        const int64_t u = horz ? a.bX : a.bY, v = horz ? b.bX : b.bY;
        aMin = std::min(u, v);
        aMax = std::max(u, v);
        return;
    }
    }
}

// --- Snapping to the segments ------------------------------------------------------------------

namespace {

bool Near(int64_t X, int64_t Y, int32_t Tol, int64_t px, int64_t py) {
    const int64_t dx = i64::Sub(X, px), dy = i64::Sub(Y, py);
    return -Tol <= dx && dx <= Tol && -Tol <= dy && dy <= Tol;
}

// A + (B - A) div 2, truncating toward zero.
TKVTPto MidPoint(const TKVTPto& a, const TKVTPto& b) {
    return {i64::Add(a.bX, i64::Sub(b.bX, a.bX) / 2), i64::Add(a.bY, i64::Sub(b.bY, a.bY) / 2)};
}

// The foot of the perpendicular from the reference's last point onto the segment, when there
// is one within the segment and it lies near the pointer.
bool PerpendicularFoot(const TKVTPto& a, const TKVTPto& b, int64_t X, int64_t Y, int32_t Tol,
                       const TKVTRef& Ref, TKVTPto& aFoot) {
    if (Ref.lbX == -1 && Ref.lbY == -1) return false;
    int32_t fx = 0, fy = 0;
    if (!TDraw2D::LinePerpenFromPoint(a.bX, a.bY, b.bX, b.bY, Ref.lbX, Ref.lbY, true, fx, fy))
        return false;
    if (!Near(X, Y, Tol, fx, fy)) return false;
    aFoot = {fx, fy};
    return true;
}

} // namespace

bool TVLRBaseItem::CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) {
    const auto& p = fPoints;
    const size_t n = p.size();
    std::optional<TKVTPto> found;
    const auto tryPoint = [&](const TKVTPto& q) {
        if (!found && Near(X, Y, Tol, q.bX, q.bY)) found = q;
    };
    const auto tryFoot = [&](const TKVTPto& a, const TKVTPto& b) {
        TKVTPto f;
        if (!found && PerpendicularFoot(a, b, X, Y, Tol, Ref, f)) found = f;
    };
    switch (fItemType) {
    case itLine:
    case itArrowLine:
    case itDim: {
        const TKVTPto a = GetPoint(1), b = GetPoint(2);
        if (Snap == snMiddle) tryPoint(MidPoint(a, b));
        if (Snap == snEnd) {
            tryPoint(a);
            tryPoint(b);
        }
        if (Snap == snPerpendicular) tryFoot(a, b);
        break;
    }
    case itPolyLine:
    case itPolygon: {
        const bool closed = fItemType == itPolygon;
        if (Snap == snMiddle) {
            for (size_t i = 1; i < n; ++i)
                tryPoint(MidPoint(p[i - 1], p[i]));
            if (closed && n > 0) tryPoint(MidPoint(p[0], p[n - 1]));
        }
        if (Snap == snEnd)
            for (const TKVTPto& q : p)
                tryPoint(q);
        if (Snap == snPerpendicular) {
            for (size_t i = 1; i < n; ++i)
                tryFoot(p[i - 1], p[i]);
            if (closed && n >= 3) tryFoot(p[n - 1], p[0]);
        }
        break;
    }
    case itBezier:
        if (Snap == snEnd && n > 0) {
            tryPoint(p.front());
            tryPoint(p.back());
        }
        break;
    default: break;
    }
    if (!found) return false;
    Ref.bX = found->bX;
    Ref.bY = found->bY;
    Ref.FindRef(rtyRect);
    return true;
}

// --- Reference points --------------------------------------------------------------------------

int16_t TVLRBaseItem::GetNumRefPoints() const {
    switch (fItemType) {
    case itPoint:
    case itSymbol: return 1;
    case itLine:
    case itArrowLine:
    case itArc: return 2;
    case itPolyLine:
    case itPolygon: return NumPoints();
    case itCircle:
    case itEllipse:
    case itLevel:
    case itSector: return 4;
    case itBezier:
    case itDim:
    case itLink:
    case itUndefined: return 0;
    default: return 2;
    }
}

TKVTPto TVLRBaseItem::GetRefPoint(int32_t Index, const TKVTPto& aDefault) const {
    const TKVTRect& r = fBoundsRect;
    switch (fItemType) {
    case itPoint:
    case itSymbol: return Index == 1 ? GetPoint(1) : aDefault;
    case itLine:
    case itArrowLine:
    case itPolyLine:
    case itPolygon:
    case itBezier:
    case itDim: return GetPoint(Index);
    case itArc: {
        const auto* arc = dynamic_cast<const IVLRArcGeometry*>(this);
        if (arc && Index == 1) return arc->GetPto(1);
        if (arc && Index == 2) return arc->GetPto(3);
        return aDefault;
    }
    case itCircle:
    case itEllipse:
    case itLevel:
    case itSector: {
        const int64_t mx = i64::Add(r.Left, i64::Sub(r.Right, r.Left) / 2);
        const int64_t my = i64::Add(r.Top, i64::Sub(r.Bottom, r.Top) / 2);
        switch (Index) {
        case 1: return {mx, r.Top};
        case 2: return {r.Right, my};
        case 3: return {mx, r.Bottom};
        case 4: return {r.Left, my};
        default: return aDefault;
        }
    }
    case itLink:
    case itUndefined: return aDefault;
    default:
        if (Index == 1) return {r.Left, r.Top};
        if (Index == 2) return {r.Right, r.Bottom};
        return aDefault;
    }
}

} // namespace kvt
