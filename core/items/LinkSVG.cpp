// SVG of the connector: one element for the route in millimetres at the drawing scale, then
// one terminator per end. An inert connector (an end unresolved) writes nothing.

#include "core/document/items/ItemHost.h"
#include "core/document/settings/Settings.h"
#include "core/foundation/ExSVG.h"
#include "core/items/ItemKind.h"
#include "core/items/Link.h"

#include <cmath>
#include <numbers>

namespace kvt {

void TVLRBaseLink::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                            float aScale, bool aFlag) {
    (void)aDefs;
    TKVTPto p1, p2;
    if (!Anchors(p1, p2)) return;
    const auto N = [&](int64_t v) { return SvgCoord(FromBase(v), aScale, aMode); };
    const auto pair = [&](const TKVTPto& p) { return N(p.bX) + u',' + N(p.bY); };
    const auto attr = [](const char* name, const QString& value) {
        return u' ' + QLatin1String(name) + QStringLiteral("=\"") + value + u'"';
    };
    const QString id = GetSVGID(aFlag);
    const QString stroke = TExSVG::GetLineColor(fColor);
    const QString width = attr("stroke-width", SvgPenWidth(*this, aScale));
    const QString dash = TExSVG::GetLineStyle(fLineType);
    const QString noFill = attr("fill", QStringLiteral("none"));

    const bool routed = fLinkType == ltLeftRightTopBottom || fLinkType == ltTopBottomLeftRight ||
                        fLinkType == ltStepLineTwoPto || fLinkType == ltPolyline;
    if (fLinkType == ltDirLine || (routed && fLinkPoints.empty())) {
        aBody.append(QStringLiteral("<line") + id + attr("x1", N(p1.bX)) + attr("y1", N(p1.bY)) +
                     attr("x2", N(p2.bX)) + attr("y2", N(p2.bY)) + u' ' + stroke + width + dash +
                     QStringLiteral("/>"));
    } else if (routed) {
        QString points = pair(p1);
        for (const TKVTPto& p : fLinkPoints)
            points += u' ' + pair(p);
        points += u' ' + pair(p2);
        aBody.append(QStringLiteral("<polyline") + id + attr("points", points) + u' ' + stroke +
                     noFill + width + dash + QStringLiteral("/>"));
    } else if (fLinkType == ltArc) {
        const double r = static_cast<double>(fRadio);
        const TKVTPto s{fCx + static_cast<int64_t>(std::nearbyint(r * std::cos(fStart))),
                        fCy + static_cast<int64_t>(std::nearbyint(r * std::sin(fStart)))};
        const TKVTPto e{fCx + static_cast<int64_t>(std::nearbyint(r * std::cos(fEnd))),
                        fCy + static_cast<int64_t>(std::nearbyint(r * std::sin(fEnd)))};
        // The large-arc flag follows the sweep, so that a middle point moved past half a turn
        // still draws the arc through it.
        const QString flags = QStringLiteral(" 0 %1,%2 ")
                                  .arg(std::fabs(fSweep) > std::numbers::pi ? 1 : 0)
                                  .arg(fClockWise ? 1 : 0);
        const QString d = QStringLiteral("M ") + pair(s) + QStringLiteral(" A ") + N(fRadio) +
                          u',' + N(fRadio) + flags + pair(e);
        aBody.append(QStringLiteral("<path") + id + attr("d", d) + u' ' + stroke + noFill + width +
                     dash + QStringLiteral("/>"));
    } else if (fLinkType == ltCurve) {
        TKVTBase pa, pb;
        CurveControls(p1, p2, pa, pb);
        const QString d = QStringLiteral("M ") + pair(p1) + QStringLiteral(" C") +
                          pair({pa.X, pa.Y}) + u' ' + pair({pb.X, pb.Y}) + u' ' + pair(p2);
        aBody.append(QStringLiteral("<path") + id + attr("d", d) + u' ' + stroke + width +
                     attr("fill", QStringLiteral("transparent")) + dash + QStringLiteral("/>"));
    } else if (fLinkType == ltRoundCorner) {
        if (fLinkPoints.empty()) return;
        QString d = QStringLiteral("M ") + pair(p1) + QStringLiteral(" C ");
        for (const TKVTPto& p : fLinkPoints)
            d += pair(p) + u' ';
        d += pair(p2);
        aBody.append(QStringLiteral("<path") + id + attr("d", d) + u' ' + stroke + noFill + width +
                     dash + TExSVG::GetCap(true) + QStringLiteral("/>"));
    } else {
        return;
    }

    const TVLRSettings& settings = *fHost->Settings();
    const float size = settings.TermSize();
    const float pen = PenWidth();
    const auto X = [&](const TKVTPto& p) { return FromBase(p.bX); };
    const auto Y = [&](const TKVTPto& p) { return FromBase(p.bY); };
    if (fLinkType == ltArc) {
        const auto term = [&](TKVTTermType type, const TKVTPto& p, TAlphaColor fill) {
            const double a =
                std::atan2(-static_cast<double>(p.bX - fCx), static_cast<double>(p.bY - fCy));
            const double angle = (fClockWise ? a - std::numbers::pi : a) + std::numbers::pi;
            aBody.append(TExSVG::DrawTerm(type, aMode, X(p), Y(p), static_cast<float>(angle), 0,
                                          pen, aScale, size, fColor, fill, 8, true));
        };
        if (fFromType != ttNone) term(fFromType, p1, fFromColor);
        if (fToType != ttNone) term(fToType, p2, fToColor);
        return;
    }
    // Each end looks along its first stretch: the nearest route point, or the other anchor.
    const bool useRoute = (routed || fLinkType == ltRoundCorner) && !fLinkPoints.empty();
    const TKVTPto qFrom = useRoute ? fLinkPoints.front() : p2;
    const TKVTPto qTo = useRoute ? fLinkPoints.back() : p1;
    if (fFromType != ttNone)
        aBody.append(TExSVG::DrawTerm(fFromType, aMode, X(p1), Y(p1), X(qFrom), Y(qFrom), pen,
                                      aScale, size, settings.TermColor(), fFromColor, 8, false));
    if (fToType != ttNone)
        aBody.append(TExSVG::DrawTerm(fToType, aMode, X(p2), Y(p2), X(qTo), Y(qTo), pen, aScale,
                                      size, settings.TermColor(), fToColor, 8, false));
}

} // namespace kvt
