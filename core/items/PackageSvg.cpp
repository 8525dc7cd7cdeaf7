// The package item's SVG: outline, legend, and the part seen from above with its drill holes
// and slots, or the box in isometric view. Geometry is worked out in base units inside the
// item's rectangle and written in millimetres at the drawing scale.

#include "core/document/base/CoordLimits.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/foundation/ExSVG.h"
#include "core/geometry/Draw2D.h"
#include "core/items/ItemKind.h"
#include "core/items/Package.h"
#include "core/rtl/Format.h"

#include <QLocale>
#include <cmath>
#include <numbers>

namespace kvt {

namespace {

// Nearest integer, halves to even.
int64_t RoundEven(double aValue) {
    return static_cast<int64_t>(std::nearbyint(aValue));
}

enum class TAnchor { Start, End, EndB, Middle, TurnedAfter, TurnedBefore };

struct TPackageSvg {
    const TVLRBasePackage& Item;
    float Factor;
    TKVTExportSVG Mode;
    QStringList& Body;

    QString Base(int64_t aValue) const {
        return TExSVG::GetVal(Item.FromBase(aValue), Factor, Mode);
    }
    QString MM(float aValue) const { return TExSVG::GetVal(aValue, Factor, Mode); }
    QString Thin() const { return TExSVG::GetValUnit(0.1f, Factor, unMM, svCurUnitNoMed); }

    void Text(const QString& aX, const QString& aY, float aSizeMM, TAnchor aAnchor,
              const QString& aText) const {
        QString anchor;
        switch (aAnchor) {
        case TAnchor::Start:
            anchor =
                QStringLiteral(" alignment-baseline=\"text-before-edge\" xml:space=\"preserve\">");
            break;
        case TAnchor::End:
            anchor = QStringLiteral(" text-anchor=\"end\" alignment-baseline=\"text-before-edge\" "
                                    "xml:space=\"preserve\">");
            break;
        case TAnchor::EndB:
            anchor = QStringLiteral(" alignment-baseline=\"text-before-edge\" text-anchor=\"end\" "
                                    "xml:space=\"preserve\">");
            break;
        case TAnchor::Middle:
            anchor = QStringLiteral(" alignment-baseline=\"text-before-edge\" "
                                    "text-anchor=\"middle\" xml:space=\"preserve\">");
            break;
        case TAnchor::TurnedAfter:
        case TAnchor::TurnedBefore:
            anchor = QStringLiteral(" transform=\"rotate(-90 ") + aX + u' ' + aY +
                     (aAnchor == TAnchor::TurnedAfter
                          ? QStringLiteral(")\" alignment-baseline=\"text-after-edge\" ")
                          : QStringLiteral(")\" alignment-baseline=\"text-before-edge\" ")) +
                     QStringLiteral("text-anchor=\"middle\" xml:space=\"preserve\">");
            break;
        }
        Body.append(QStringLiteral("<text x=\"") + aX + QStringLiteral("\" y=\"") + aY +
                    QStringLiteral("\" font-family=\"Arial") +
                    TExSVG::GetTextStyle(false, false, false) + QStringLiteral("\" font-size=\"") +
                    MM(aSizeMM) + QStringLiteral("\" ") +
                    TExSVG::GetFillColor(Item.GetFontColor(), true) + anchor +
                    TExSVG::ScapeText(aText) + QStringLiteral("</text>"));
    }

    QString Stroke(TAlphaColor aColor) const {
        return TExSVG::GetLineColor(aColor) + QStringLiteral(" stroke-width=\"") + Thin() +
               QStringLiteral("\"/>");
    }
};

// The user's separators: the document's data settings when it has them, else the locale.
TFormatSettings UserSettings(const TVLRBasePackage& aItem) {
    IVLRItemHost* doc = aItem.Host();
    if (doc && doc->Data()) return doc->Data()->FormatSettings();
    return TFormatSettings::FromLocale(QLocale());
}

} // namespace

QString TVLRBasePackage::SizeText(float aValue) const {
    return FormatFloat(fFormat.isEmpty() ? QStringLiteral("0") : fFormat, aValue,
                       UserSettings(*this));
}

void TVLRBasePackage::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                               float aScale, bool aFlag) {
    (void)aDefs;
    aBody.append(SvgRectOutline(*this, fRadio, fLineType, aScale, aMode, aFlag));
    const TPackageSvg s{*this, aScale, aMode, aBody};
    const float W = fNotation.Width;
    const float L = fNotation.Length;
    const float H = fNotation.Height;
    const QString wText = SizeText(W);
    const QString lText = SizeText(L);
    const QString hText = SizeText(H);
    const TKVTRect& B = fBoundsRect;
    const int64_t bWidth = B.Right - B.Left;
    const int64_t bHeight = B.Bottom - B.Top;
    const auto p1 = GetPoint(1);
    const auto p2 = GetPoint(2);

    TKVTRect R{p1.bX, p1.bY, p2.bX, p2.bY};
    if (fStyle == psWireFrameDim || fStyle == poSolidDim) {
        const int64_t legend = RoundEven(0.35 * static_cast<double>(bWidth));
        R.Left = p1.bX + legend;
        const float size = static_cast<float>(GetFontHeightSizes() * fRatioSizes);
        const float step = FromBase(int64_t{fAscSizes} + fDesSizes);
        const QString xN = s.MM(GetPointMMX(1) + FromBase(2000));
        const QString xV = s.MM(GetPointMMX(1) + FromBase(legend));
        const float yM = GetPointMMY(1) + FromBase(RoundEven(0.5 * static_cast<double>(bHeight)));
        const auto y = [&](float aSteps) { return s.MM(yM + aSteps * step); };
        if (H == 0) {
            s.Text(xN, y(0), size, TAnchor::Start, fNameLength);
            s.Text(xV, y(1), size, TAnchor::End, lText);
            s.Text(xN, y(-2), size, TAnchor::Start, fNameWidth);
            s.Text(xV, y(-1), size, TAnchor::End, wText);
        } else {
            s.Text(xV, y(0), size, TAnchor::End, lText);
            s.Text(xN, y(-1), size, TAnchor::Start, fNameLength);
            s.Text(xV, y(-2), size, TAnchor::EndB, wText);
            s.Text(xN, y(-3), size, TAnchor::Start, fNameWidth);
            s.Text(xN, y(1), size, TAnchor::Start, fNameHeight);
            s.Text(xV, y(2), size, TAnchor::EndB, hText);
        }
    }

    // Sizes of 0 (possible through the size properties) leave no scale: outline and legend only.
    if (!(W > 0) || !(L > 0) || !std::isfinite(W) || !std::isfinite(L) || !std::isfinite(H) ||
        H < 0)
        return;

    float fontSize;
    int64_t d;
    if (fStyle == poPartDrillDim) {
        const int64_t m = int64_t{fAscSizes} + fDesSizes + 2000;
        R.Left = sat::Add(R.Left, m);
        R.Top = sat::Add(R.Top, 2000);
        R.Right = sat::Sub(R.Right, 2000);
        R.Bottom = sat::Sub(R.Bottom, m);
        fontSize = static_cast<float>(GetFontHeightSizes() * fRatioSizes);
        d = fDesSizes;
    } else {
        const int64_t m = 2000 + int64_t{fAscBox} + fDesBox;
        R.Left = sat::Add(R.Left, m);
        R.Top = sat::Add(R.Top, m);
        R.Right = sat::Sub(R.Right, m);
        R.Bottom = sat::Sub(R.Bottom, m);
        fontSize = static_cast<float>(GetFontHeightBox() * fRatioBox);
        d = fDesBox;
    }
    if (R.Right <= R.Left || R.Bottom <= R.Top) return;
    const bool solid = fStyle == poSolidNoDim || fStyle == poSolidDim;

    if (H == 0) {
        const TKVTRect C = TDraw2D::CenteredRect(W, L, R);
        const int64_t cw = C.Right - C.Left;
        const int64_t ch = C.Bottom - C.Top;
        const QString rect = QStringLiteral("<rect x=\"") + s.Base(C.Left) +
                             QStringLiteral("\" y=\"") + s.Base(C.Top) +
                             QStringLiteral("\" width=\"") + s.Base(cw) +
                             QStringLiteral("\" height=\"") + s.Base(ch) + QStringLiteral("\" ");
        if (solid)
            aBody.append(rect + TExSVG::GetFillColor(fBoxColor, true) + u' ' + s.Stroke(fBoxColor));
        else
            aBody.append(rect + QStringLiteral("fill=\"none\" ") + s.Stroke(fBoxColor));
        if (fStyle != poPartDrill) {
            const bool widthBelow = (W > L && cw > ch) || (W <= L && cw <= ch);
            s.Text(s.Base(C.Left + cw / 2), s.Base(C.Bottom + d), fontSize, TAnchor::Middle,
                   widthBelow ? wText : lText);
            s.Text(s.Base(C.Left - 1000), s.Base(C.Top + ch / 2), fontSize, TAnchor::TurnedAfter,
                   widthBelow ? lText : wText);
        }
        if (IsDrillStyle(fStyle)) {
            const auto px = [&](double aX) { return C.Left + RoundEven(cw * aX / W); };
            const auto py = [&](double aY) { return C.Bottom - RoundEven(ch * aY / L); };
            for (const TDrillPoint& p : fNotation.DrillPoints)
                aBody.append(QStringLiteral("<circle cx=\"") + s.Base(px(p.X)) +
                             QStringLiteral("\" cy=\"") + s.Base(py(p.Y)) +
                             QStringLiteral("\" r=\"") +
                             s.Base(RoundEven(cw * p.Diameter / W / 2)) +
                             QStringLiteral("\" fill=\"none\" ") + s.Stroke(fBoxColor));
            for (const TSlot& t : fNotation.Slots) {
                const TSlotPolygon poly = TDraw2D::CalculateSlotPolygon(
                    static_cast<double>(px(t.X1)), static_cast<double>(py(t.Y1)),
                    static_cast<double>(px(t.X2)), static_cast<double>(py(t.Y2)),
                    static_cast<double>(RoundEven(cw * t.Diameter / W)));
                QString pts;
                for (size_t i = 0; i < poly.size(); ++i) {
                    if (i) pts += u' ';
                    pts += s.Base(RoundEven(poly[i].X)) + u',' + s.Base(RoundEven(poly[i].Y));
                }
                aBody.append(QStringLiteral("<polygon points=\"") + pts +
                             QStringLiteral("\" fill=\"none\" ") + s.Stroke(fBoxColor));
            }
        }
        return;
    }

    // Isometric box: the width runs up to the right, the length up to the left, the height
    // down the page (c = 0 is the top face).
    double X0 = static_cast<double>(R.Left + (R.Right - R.Left) / 2);
    double Y0 = static_cast<double>(R.Top + (R.Bottom - R.Top) / 2);
    float k = 1;
    const double cs = std::cos(std::numbers::pi / 6);
    const double sn = std::sin(std::numbers::pi / 6);
    const auto px = [&](double a, double b) { return static_cast<float>(X0 + (a - b) * cs * k); };
    const auto py = [&](double a, double b, double c) {
        return static_cast<float>(Y0 - ((a + b) * sn * k - c * k));
    };
    const auto span = [&](float& l, float& t, float& w, float& h) {
        l = px(0, L);
        t = py(W, L, 0);
        w = px(W, 0) - l;
        h = py(0, 0, H) - t;
    };
    float fl, ft, fw, fh;
    span(fl, ft, fw, fh);
    if (!(fw > 0) || !(fh > 0)) return;
    k = std::min(static_cast<float>(R.Right - R.Left) / fw,
                 static_cast<float>(R.Bottom - R.Top) / fh);
    span(fl, ft, fw, fh);
    X0 += X0 - static_cast<double>(RoundEven(fl + fw / 2.0));
    Y0 += Y0 - static_cast<double>(RoundEven(ft + fh / 2.0));
    const auto P = [&](double a, double b, double c) {
        return std::pair<int64_t, int64_t>{RoundEven(px(a, b)), RoundEven(py(a, b, c))};
    };
    const auto xy = [&](std::pair<int64_t, int64_t> p) {
        return s.Base(p.first) + u',' + s.Base(p.second);
    };
    using Corner = std::array<double, 3>;
    if (solid) {
        const std::array<std::array<Corner, 4>, 3> faces{{
            {{{0, 0, 0}, {W, 0, 0}, {W, L, 0}, {0, L, 0}}},
            {{{0, L, 0}, {0, 0, 0}, {0, 0, H}, {0, L, H}}},
            {{{0, 0, 0}, {0, 0, H}, {W, 0, H}, {W, 0, 0}}},
        }};
        for (const auto& f : faces) {
            QString pts;
            for (size_t i = 0; i < f.size(); ++i) {
                if (i) pts += u' ';
                pts += xy(P(f[i][0], f[i][1], f[i][2]));
            }
            aBody.append(QStringLiteral("<polygon points=\"") + pts + QStringLiteral("\" ") +
                         TExSVG::GetFillColor(fBoxColor, true) + u' ' + s.Stroke(Color()));
        }
    } else {
        const std::array<std::array<Corner, 2>, 9> edges{{
            {{{0, 0, 0}, {W, 0, 0}}},
            {{{W, 0, 0}, {W, L, 0}}},
            {{{W, L, 0}, {0, L, 0}}},
            {{{0, L, 0}, {0, L, H}}},
            {{{0, L, 0}, {0, 0, 0}}},
            {{{0, 0, 0}, {0, 0, H}}},
            {{{0, 0, H}, {W, 0, H}}},
            {{{W, 0, 0}, {W, 0, H}}},
            {{{0, L, H}, {0, 0, H}}},
        }};
        for (const auto& e : edges) {
            const auto a = P(e[0][0], e[0][1], e[0][2]);
            const auto b = P(e[1][0], e[1][1], e[1][2]);
            aBody.append(QStringLiteral("<line x1=\"") + s.Base(a.first) +
                         QStringLiteral("\" y1=\"") + s.Base(a.second) +
                         QStringLiteral("\" x2=\"") + s.Base(b.first) + QStringLiteral("\" y2=\"") +
                         s.Base(b.second) + QStringLiteral("\" ") + s.Stroke(fBoxColor));
        }
    }
    const auto mid = [](std::pair<int64_t, int64_t> a, std::pair<int64_t, int64_t> b) {
        return std::pair<int64_t, int64_t>{RoundEven((a.first + b.first) / 2.0),
                                           RoundEven((a.second + b.second) / 2.0)};
    };
    const auto hTop = P(W, 0, 0);
    const auto hBottom = P(W, 0, H);
    s.Text(s.Base(hTop.first), s.Base(RoundEven((hTop.second + hBottom.second) / 2.0)), fontSize,
           TAnchor::TurnedBefore, hText);
    const auto lm = mid(P(0, 0, H), P(0, L, H));
    s.Text(s.Base(lm.first), s.Base(lm.second), fontSize, TAnchor::EndB, lText);
    const auto wm = mid(P(W, 0, H), P(0, 0, H));
    s.Text(s.Base(wm.first), s.Base(wm.second), fontSize, TAnchor::Start, wText);
}

} // namespace kvt
