// SVG output of the dimension: every colour, width, line type, head and font comes from its
// style; the item's own pen width is only the outline of the heads.

#include "core/foundation/ExSVG.h"
#include "core/geometry/Draw2D.h"
#include "core/items/Dim.h"
#include "core/items/ItemKind.h"

#include <cmath>
#include <numbers>

namespace kvt {

namespace {

// The angular distance of two directions, at most pi.
double AngularDistance(double a, double b) {
    double d = std::fabs(TDraw2D::NormalizeAngle(a) - TDraw2D::NormalizeAngle(b));
    if (d > std::numbers::pi) d = 2 * std::numbers::pi - d;
    return d;
}

} // namespace

void TVLRBaseDim::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                           float aScale, bool aFlag) {
    (void)aDefs;
    const TVLRDimStyle& s = Style();
    const auto c = [&](float mm) { return SvgCoord(mm, aScale, aMode); };
    const auto width = [&](float mm) {
        return TExSVG::GetValUnit(mm, aScale, unMM, svCurUnitNoMed);
    };
    bool first = true;
    // The first element alone carries the identifier.
    const auto opening = [&](const QString& aElement) {
        QString out = aElement + GetSVGID(first && aFlag);
        first = false;
        return out;
    };
    const auto line = [&](int32_t a, int32_t b, TAlphaColor aColor, float aWidth,
                          TKVLineType aType) {
        aBody.append(opening(QStringLiteral("<line")) + QStringLiteral(" x1=\"") +
                     c(GetPointMMX(a)) + QStringLiteral("\" y1=\"") + c(GetPointMMY(a)) +
                     QStringLiteral("\" x2=\"") + c(GetPointMMX(b)) + QStringLiteral("\" y2=\"") +
                     c(GetPointMMY(b)) + QStringLiteral("\" ") + TExSVG::GetLineColor(aColor) +
                     QStringLiteral(" stroke-width=\"") + width(aWidth) + QStringLiteral("\"") +
                     TExSVG::GetLineStyle(aType) + QStringLiteral("/>"));
    };
    const auto dimLine = [&](int32_t a, int32_t b) {
        line(a, b, s.DimColor(), s.DimPenWidth(), s.DimLineType());
    };
    const auto headAt = [&](float tipX, float tipY, float dirX, float dirY) {
        aBody.append(TExSVG::DrawTerm(s.HeadType(), aMode, tipX, tipY, dirX, dirY, GetPenWidth(),
                                      aScale, s.HeadSize(), s.HeadColor(), s.FillColor(),
                                      s.ArrowOpen(), false));
    };
    const auto head = [&](int32_t tip, int32_t dir) {
        headAt(GetPointMMX(tip), GetPointMMY(tip), GetPointMMX(dir), GetPointMMY(dir));
    };
    const float fontHeight = static_cast<float>(s.FontHeight() * fRatio);
    const auto text = [&](float x, float y, const QString& aAnchor, const QString& aTransform) {
        if (fDText.isEmpty()) return;
        QString style;
        if (s.Bold()) style += QStringLiteral("\" font-weight=\"bold");
        if (s.Italic()) style += QStringLiteral("\" font-style=\"italic");
        aBody.append(QStringLiteral("<text x=\"") + c(x) + QStringLiteral("\" y=\"") + c(y) +
                     QStringLiteral("\" font-family=\"") + TExSVG::ScapeText(s.FontName()) + style +
                     QStringLiteral("\" font-size=\"") + c(fontHeight) + QStringLiteral("\" ") +
                     TExSVG::GetFillColor(s.FontColor(), true) +
                     QStringLiteral(" xml:space=\"preserve\" ") + aAnchor + aTransform +
                     QStringLiteral(">") + TExSVG::ScapeText(fDText) + QStringLiteral("</text>"));
    };
    const auto rotate = [&](float aAngle, float x, float y) {
        return QStringLiteral(" transform=\"rotate(") + TExSVG::GetDegAngle(aAngle) + u' ' + c(x) +
               u' ' + c(y) + QStringLiteral(")\"");
    };
    const QString central =
        QStringLiteral(" text-anchor=\"middle\" alignment-baseline=\"central\" ");

    switch (fDimType) {
    case dmtAngle: {
        const TKVTPto p5 = GetPoint(5), p6 = GetPoint(6), p7 = GetPoint(7);
        int64_t cx = 0, cy = 0, r = 0;
        double start = 0, end = 0, sweep = 0;
        bool ccw = false;
        if (TDraw2D::ArcThreePoints(p5.bX, p5.bY, p7.bX, p7.bY, p6.bX, p6.bY, cx, cy, r, start, end,
                                    sweep, ccw)) {
            const float fs = static_cast<float>(start), fe = static_cast<float>(end);
            aBody.append(opening(QStringLiteral("<path")) + QStringLiteral(" d=\"M ") +
                         c(XFromBaseAngle(cx, r, fs)) + u',' + c(YFromBaseAngle(cy, r, fs)) +
                         QStringLiteral(" A ") + c(FromBase(r)) + u',' + c(FromBase(r)) +
                         QStringLiteral(" 0 ") +
                         (std::fabs(sweep) > std::numbers::pi ? u'1' : u'0') + u',' +
                         (ccw ? u'1' : u'0') + u' ' + c(XFromBaseAngle(cx, r, fe)) + u',' +
                         c(YFromBaseAngle(cy, r, fe)) + QStringLiteral("\" ") +
                         TExSVG::GetLineColor(s.DimColor()) +
                         QStringLiteral(" fill=\"none\" stroke-width=\"") + width(s.DimPenWidth()) +
                         QStringLiteral("\"") + TExSVG::GetLineStyle(s.DimLineType()) +
                         QStringLiteral("/>"));
            for (const TKVTPto& tip : {p5, p6}) {
                const double phi =
                    std::atan2(double(tip.bY) - double(cy), double(tip.bX) - double(cx));
                const double psi =
                    std::atan2(double(p7.bY) - double(tip.bY), double(p7.bX) - double(tip.bX));
                const double plus = phi + std::numbers::pi / 2, minus = phi - std::numbers::pi / 2;
                const double dPlus = AngularDistance(plus, psi),
                             dMinus = AngularDistance(minus, psi);
                const double theta = dPlus < dMinus   ? plus
                                     : dMinus < dPlus ? minus
                                     : ccw            ? minus
                                                      : plus;
                const float tx = FromBase(tip.bX), ty = FromBase(tip.bY);
                headAt(tx, ty, tx + static_cast<float>(s.HeadSize() * std::cos(theta)),
                       ty + static_cast<float>(s.HeadSize() * std::sin(theta)));
            }
        }
        text(FromBase(fTxtX), FromBase(fTxtY), central, QString());
        break;
    }
    case dmtRadial1:
    case dmtDiameter1: {
        dimLine(1, 2);
        dimLine(3, 4);
        if (fDimType == dmtDiameter1) head(1, 2);
        head(2, 1);
        const float x1 = GetPointMMX(1), y1 = GetPointMMY(1);
        const float x2 = GetPointMMX(2), y2 = GetPointMMY(2);
        double a = std::atan2(double(y2) - y1, double(x2) - x1);
        if (std::fabs(a) > std::numbers::pi / 2) a += std::numbers::pi; // upright reading
        const float mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        const float h = fontHeight;
        text(mx - static_cast<float>(std::sin(a)) * h / 2,
             my + static_cast<float>(std::cos(a)) * h / 2, central,
             rotate(static_cast<float>(a), mx, my));
        break;
    }
    case dmtRadial2:
    case dmtDiameter2:
        dimLine(3, 2);
        dimLine(3, 4);
        head(2, 3);
        text((GetPointMMX(3) + GetPointMMX(4)) / 2, GetPointMMY(3),
             QStringLiteral(" text-anchor=\"middle\" alignment-baseline=\"text-after-edge\" "),
             QString());
        break;
    default: { // the linear kinds
        line(3, 7, s.ExtColor(), s.ExtPenWidth(), s.ExtLineType());
        line(4, 8, s.ExtColor(), s.ExtPenWidth(), s.ExtLineType());
        const TKVTTextPos pos = s.TextPos();
        if ((pos == tpMiddleRemove || pos == tpHorz || pos == tpVert) && !fDText.isEmpty()) {
            dimLine(5, 9);
            dimLine(10, 6);
        } else {
            dimLine(5, 6);
        }
        head(5, 6);
        head(6, 5);
        const QString baseline = pos == tpAbove   ? QStringLiteral("text-after-edge")
                                 : pos == tpBelow ? QStringLiteral("text-before-edge")
                                                  : QStringLiteral("central");
        const float mx = (GetPointMMX(5) + GetPointMMX(6)) / 2;
        const float my = (GetPointMMY(5) + GetPointMMY(6)) / 2;
        text(mx, my,
             QStringLiteral(" text-anchor=\"middle\" alignment-baseline=\"") + baseline +
                 QStringLiteral("\" "),
             rotate(fAngleText, mx, my));
        break;
    }
    }
}

} // namespace kvt
