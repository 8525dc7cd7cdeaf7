#include "core/items/ItemKind.h"

#include "core/document/commands/Cmd.h"
#include "core/document/items/ItemHost.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Rounding.h"

#include <cmath>

namespace kvt {

void FinishRead(TVLRBaseItem& aItem, TKVTReadType aReadType) {
    if (aReadType == rdPaste) {
        IVLRItemHost* doc = aItem.Host();
        const int64_t d = doc->BaseMoveInc();
        aItem.BaseMove(d, d, 0, 0, moAll, true);
        doc->AddToSelection(&aItem, false);
    }
    aItem.UpdateBounds();
}

QString SvgCoord(float aMM, float aFactor, TKVTExportSVG aMode) {
    return TExSVG::GetVal(aMM, aFactor, aMode);
}

QString SvgPair(const TVLRBaseItem& aItem, int32_t aIndex, float aFactor, TKVTExportSVG aMode) {
    return SvgCoord(aItem.GetPointMMX(aIndex), aFactor, aMode) + u',' +
           SvgCoord(aItem.GetPointMMY(aIndex), aFactor, aMode);
}

QString SvgPointList(const TVLRBaseItem& aItem, float aFactor, TKVTExportSVG aMode) {
    QString out;
    const int32_t n = static_cast<int32_t>(aItem.Points().size());
    for (int32_t i = 1; i <= n; ++i) {
        if (i > 1) out += u' ';
        out += SvgPair(aItem, i, aFactor, aMode);
    }
    return out;
}

QString SvgPenWidth(const TVLRBaseItem& aItem, float aFactor) {
    return TExSVG::GetValUnit(aItem.PenWidth(), aFactor, unMM, svCurUnitNoMed);
}

QString SvgRectOutline(const TVLR2DItem& aItem, int32_t aRadio, TKVLineType aLineType,
                       float aFactor, TKVTExportSVG aMode, bool aWithID) {
    const auto c = [&](float mm) { return SvgCoord(mm, aFactor, aMode); };
    const QString radius = aRadio != 0 ? QStringLiteral(" rx=\"") + c(aItem.FromBase(aRadio)) +
                                             QStringLiteral("\" ")
                                       : QString();
    QString line = QStringLiteral("<rect") + aItem.GetSVGID(aWithID) + QStringLiteral(" x=\"") +
                   c(aItem.GetPointMMX(1)) + QStringLiteral("\" y=\"") + c(aItem.GetPointMMY(1)) +
                   QStringLiteral("\" width=\"") + c(aItem.FromBase(aItem.BaseWidth())) +
                   QStringLiteral("\" height=\"") + c(aItem.FromBase(aItem.BaseHeight())) +
                   QStringLiteral("\" ") + radius;
    if (aItem.Filled())
        line += TExSVG::GetFillColor(aItem.BackColor(), true) + u' ' + TExSVG::GetLineColor(aItem.Color());
    else
        line += QStringLiteral(" fill=\"none\" ") + TExSVG::GetLineColor(aItem.Color());
    line += QStringLiteral(" stroke-width=\"") + SvgPenWidth(aItem, aFactor) +
            QStringLiteral("\"") + TExSVG::GetLineStyle(aLineType) + QStringLiteral("/>");
    return line;
}

void AddOutlineRows(const TVLRBaseItem& aItem, TKVTInpectorBaseTypes aPropsBase,
                    TKVTInpectorTypes aProps, TKVLineType aLineType, float aWidth, float aHeight,
                    float aRadio, TJson& jA) {
    IVLRItemHost& doc = *aItem.Host();
    const TVLRMeasure& m = *doc.Measure();
    const int32_t scale = ClampInt32(m.DrawScale());
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(iyLine) &&
        TJSONUtils::NotPropExists(jA, 2, iyLine))
        TJSONUtils::AddPropLine(jA, aLineType, 1);
    if (aPropsBase.Contains(iyWidthHeight) && TJSONUtils::NotPropExists(jA, 1, iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, aWidth, aHeight, scale, 0, 0,
                                       m.GetSize(mtLabelWidth, true),
                                       m.GetSize(mtLabelHeight, true), doc.Units());
    if (aPropsBase.Contains(iyRadio) && TJSONUtils::NotPropExists(jA, 1, iyRadio)) {
        const int64_t maxRadio = MaxCornerRadio(m);
        TJSONUtils::AddPropRadio(jA, 0, maxRadio, aRadio, 1, scale, iyRadio, doc.Units());
    }
}

int64_t MaxCornerRadio(const TVLRMeasure& aMeasure) {
    return std::max(aMeasure.GetSize(mtLabelWidth, false) / 2,
                    aMeasure.GetSize(mtLabelHeight, false) / 2);
}

TKVTBase MeanOfPoints(const std::vector<TKVTPto>& aPoints) {
    if (aPoints.empty()) return TKVTBase::Create(0, 0);
    // 128-bit sums: many points near the Int64 limits must not wrap.
    __int128 sx = 0, sy = 0;
    for (const TKVTPto& p : aPoints) {
        sx += p.bX;
        sy += p.bY;
    }
    const auto n = static_cast<__int128>(aPoints.size());
    return TKVTBase::Create(static_cast<int64_t>(sx / n), static_cast<int64_t>(sy / n));
}

namespace {

// Segment i (1-based) of the chain; the closing one when i equals the point count.
void SegmentEnds(const std::vector<TKVTPto>& aPoints, size_t i, TKVTPto& a, TKVTPto& b) {
    a = aPoints[i - 1];
    b = i < aPoints.size() ? aPoints[i] : aPoints[0];
}

int32_t SegmentCount(const std::vector<TKVTPto>& aPoints, bool aClosed) {
    const auto n = static_cast<int32_t>(aPoints.size());
    if (n < 2) return 0;
    return aClosed ? n : n - 1;
}

} // namespace

int32_t FirstSegmentNear(const std::vector<TKVTPto>& aPoints, bool aClosed, int64_t X, int64_t Y,
                         int32_t aTol) {
    const int32_t count = SegmentCount(aPoints, aClosed);
    for (int32_t i = 1; i <= count; ++i) {
        TKVTPto a, b;
        SegmentEnds(aPoints, static_cast<size_t>(i), a, b);
        if (TDraw2D::PointInLine(a.bX, a.bY, b.bX, b.bY, X, Y, aTol)) return i;
    }
    return 0;
}

void InsertPointAfter(std::vector<TKVTPto>& aPoints, int32_t aAfter, int64_t X, int64_t Y) {
    aPoints.insert(aPoints.begin() + aAfter, TKVTPto{X, Y});
}

} // namespace kvt

namespace kvt {

int64_t KeepOnLabel(int64_t aCentre, int64_t aRadius, int64_t aSize) {
    if (i64::Sub(aCentre, aRadius) < 0) return aRadius;
    if (i64::Add(aCentre, aRadius) > aSize) return i64::Sub(aSize, aRadius);
    return aCentre;
}

int64_t BoxCentre(const TVLRBaseItem& aItem, bool aX) {
    const TKVTPto p1 = aItem.GetPoint(1), p2 = aItem.GetPoint(2);
    return aX ? i64::Add(p1.bX, i64::Sub(p2.bX, p1.bX) / 2)
              : i64::Add(p1.bY, i64::Sub(p2.bY, p1.bY) / 2);
}

float BoxCentreUnits(const TVLRBaseItem& aItem, bool aX) {
    const float a = aX ? aItem.GetPointX(1) : aItem.GetPointY(1);
    const float b = aX ? aItem.GetPointX(2) : aItem.GetPointY(2);
    return a + (b - a) / 2;
}

void PlaceBoxCentre(TVLRBaseItem& aItem, bool aX, float aValue, int64_t aRadius, int64_t& aField) {
    // In Int64: a centre of a large drawing lies beyond the Int32 range of a stored length.
    IVLRItemHost* doc = aItem.Host();
    const int64_t given = SetValue(aValue, doc->Units());
    if (given == aField) return;
    // The label at the drawing scale: the centre is a drawing coordinate. Kept on the label,
    // another value beyond the same edge may change nothing; then no step is recorded, whose
    // undo would find nothing to give back.
    const int64_t c = KeepOnLabel(given, aRadius,
                                  doc->Measure()->GetScaledSize(aX ? mtLabelWidth : mtLabelHeight));
    const int64_t lo = i64::Sub(c, aRadius), hi = i64::Add(c, aRadius);
    const TKVTPto p1 = aItem.GetPoint(1), p2 = aItem.GetPoint(2);
    if (c == aField && (aX ? p1.bX == lo && p2.bX == hi : p1.bY == lo && p2.bY == hi)) return;
    TVLRFloatCmd::AddCommand(&aItem, aX ? 3 : 4);
    aField = c;
    for (int32_t i = 1; i <= 2; ++i) {
        const int64_t v = i == 1 ? lo : hi;
        if (aX)
            aItem.SetBaseX(i, v);
        else
            aItem.SetBaseY(i, v);
    }
    aItem.TVLRBaseItem::UpdateBounds(); // the box only: the caller's cache is already set
    aItem.StateUpdate();
}

bool PickRound(bool aSolid, int64_t aCX, int64_t aCY, int64_t aR, int64_t X, int64_t Y,
               int32_t aTol) {
    if (aSolid) {
        // 128 bits: the offsets reach beyond the radius by the tolerance and the bounds.
        const auto abs128 = [](__int128 v) { return v < 0 ? -v : v; };
        const __int128 dx = abs128(static_cast<__int128>(X) - aCX);
        const __int128 dy = abs128(static_cast<__int128>(Y) - aCY);
        const __int128 r = aR;
        if (dx + dy <= r + aTol) return true; // the inscribed diamond
        if (dx > r) return false;
        return dx * dx + dy * dy <= r * r;
    }
    return TDraw2D::PointOnCircle(aCX, aCY, aR, X, Y, aTol);
}

TKVTBase BoundsCentre(const TVLRBaseItem& aItem) {
    const TKVTRect& r = aItem.BoundsRect();
    return TKVTBase::Create(i64::Add(r.Left, i64::Sub(r.Right, r.Left) / 2),
                            i64::Add(r.Top, i64::Sub(r.Bottom, r.Top) / 2));
}

void WidenExtent(int64_t aLo, int64_t aHi, int64_t& aMin, int64_t& aMax) {
    if (aMin == -1 || aLo < aMin) aMin = aLo;
    if (aMax == -1 || aHi > aMax) aMax = aHi;
}

QString SvgShapePaint(bool aFilled, TAlphaColor aBack, TAlphaColor aColor, const QString& aPen,
                      TKVLineType aType, bool aBlank) {
    QString out =
        aFilled ? TExSVG::GetFillColor(aBack, true) + u' ' : QStringLiteral("fill=\"none\" ");
    out += TExSVG::GetLineColor(aColor) + QStringLiteral(" stroke-width=\"") + aPen +
           (aBlank ? QStringLiteral("\" ") : QStringLiteral("\"")) + TExSVG::GetLineStyle(aType) +
           QStringLiteral("/>");
    return out;
}

std::optional<TKVTPto> CircleTangentSnap(int64_t aCX, int64_t aCY, int64_t aR, int64_t X, int64_t Y,
                                         int32_t aTol, const TKVTRef& aRef,
                                         const std::function<bool(double)>& aOnCurve) {
    if (aR <= 0) return std::nullopt;
    const double r = static_cast<double>(aR);
    const auto rel = [&](int64_t x, int64_t y) {
        return std::pair{static_cast<double>(i64::Sub(x, aCX)),
                         static_cast<double>(i64::Sub(y, aCY))};
    };
    const auto [cx, cy] = rel(X, Y);
    if (std::fabs(std::hypot(cx, cy) - r) > aTol) return std::nullopt;
    const auto at = [&](double a) {
        return TKVTPto{i64::Add(aCX, Round(r * std::cos(a))),
                       i64::Add(aCY, Round(r * std::sin(a)))};
    };
    if (aRef.lbX == -1 && aRef.lbY == -1) {
        const double a = TDraw2D::NormalizeAngle(std::atan2(cy, cx));
        if (!aOnCurve(a)) return std::nullopt;
        return at(a);
    }
    const auto [lx, ly] = rel(aRef.lbX, aRef.lbY);
    const double dl = std::hypot(lx, ly);
    if (r >= dl) return std::nullopt; // from inside or on the circle there is no tangent
    const double a = std::atan2(ly, lx), b = std::acos(r / dl);
    std::optional<TKVTPto> best;
    double bestD = 0;
    for (const double t : {a + b, a - b}) {
        const double n = TDraw2D::NormalizeAngle(t);
        if (!aOnCurve(n)) continue;
        const TKVTPto p = at(n);
        const double ex = static_cast<double>(i64::Sub(p.bX, X));
        const double ey = static_cast<double>(i64::Sub(p.bY, Y));
        const double d = ex * ex + ey * ey;
        if (!best || d < bestD) {
            best = p;
            bestD = d;
        }
    }
    return best;
}

bool TakeSnap(TKVTRef& aRef, const TKVTPto& aPoint, TKVRefType aType) {
    aRef.bX = aPoint.bX;
    aRef.bY = aPoint.bY;
    aRef.FindRef(aType);
    return true;
}

TKVTPto BoxAnchor(uint16_t aIndex, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t W,
                  int64_t H) {
    switch (aIndex) {
    case 1: return {X1, Y1};
    case 2: return {X1 + W / 4, Y1};
    case 3: return {X1 + W / 2, Y1};
    case 4: return {X2 - W / 4, Y1};
    case 5: return {X2, Y1};
    case 6: return {X2, Y1 + H / 4};
    case 7: return {X2, Y1 + H / 2};
    case 8: return {X2, Y2 - H / 4};
    case 9: return {X2, Y2};
    case 10: return {X2 - W / 4, Y2};
    case 11: return {X1 + W / 2, Y2};
    case 12: return {X1 + W / 4, Y2};
    case 13: return {X1, Y2};
    case 14: return {X1, Y2 - H / 4};
    case 15: return {X1, Y1 + H / 2};
    case 16: return {X1, Y1 + H / 4};
    default: return {X1 + W / 2, Y1 + H / 2};
    }
}

bool TakeLink(TKVLink& aLink, int32_t aID, uint16_t aIndex, const TKVTPto& aAt) {
    aLink.ID = aID;
    aLink.draw = true;
    aLink.SetPos(static_cast<int16_t>(aIndex));
    aLink.bX = static_cast<int32_t>(aAt.bX);
    aLink.bY = static_cast<int32_t>(aAt.bY);
    return true;
}

} // namespace kvt
