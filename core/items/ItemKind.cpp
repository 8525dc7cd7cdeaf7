#include "core/items/ItemKind.h"

#include "core/document/Document.h"
#include "core/document/Measure.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"

#include <cmath>

namespace kvt {

void FinishRead(TVLRBaseItem& aItem, TKVTReadType aReadType) {
    if (aReadType == rdPaste) {
        TVLRBaseLabel* doc = aItem.KVLab();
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
    const TVLRBaseLabel& doc = *aItem.KVLab();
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
        const int64_t maxRadio =
            std::max(m.GetSize(mtLabelWidth, false) / 2, m.GetSize(mtLabelHeight, false) / 2);
        TJSONUtils::AddPropRadio(jA, 0, maxRadio, aRadio, 1, scale, iyRadio, doc.Units());
    }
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

int32_t FirstLineNear(const std::vector<TKVTPto>& aPoints, bool aClosed, int64_t X, int64_t Y,
                      int32_t aTol) {
    const int32_t count = SegmentCount(aPoints, aClosed);
    for (int32_t i = 1; i <= count; ++i) {
        TKVTPto a, b;
        SegmentEnds(aPoints, static_cast<size_t>(i), a, b);
        // Relative to the segment's start, in double, so that large coordinates keep their
        // precision and nothing overflows.
        const double dx = static_cast<double>(b.bX) - static_cast<double>(a.bX);
        const double dy = static_cast<double>(b.bY) - static_cast<double>(a.bY);
        const double length = std::hypot(dx, dy);
        if (length == 0) continue; // no direction, no line
        const double px = static_cast<double>(X) - static_cast<double>(a.bX);
        const double py = static_cast<double>(Y) - static_cast<double>(a.bY);
        const double distance = std::nearbyint(std::fabs(dy * px - dx * py) / length);
        if (distance <= aTol) return i;
    }
    return 0;
}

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
