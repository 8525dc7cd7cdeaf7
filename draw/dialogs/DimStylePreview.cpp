#include "draw/dialogs/DimStylePreview.h"

#include "core/document/items/DimStyle.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Format.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/LineStyles.h"
#include "draw/canvas/PainterFaces.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

namespace kvt {

namespace {

constexpr TAlphaColor kWhite = 0xFFFFFFFFu;
constexpr TAlphaColor kSilver = 0xFFC0C0C0u;

// The part's edges and the fixed centres of the texts.
constexpr float kTop = 170, kBottom = 400, kLeft = 140, kRight = 400, kFarRight = 580;
constexpr float kTopMid = 270, kBottomMid = 360, kLeftMid = 285;
// The slanted edge P2-P3 in whole pixels.
constexpr int64_t kEdgeX1 = 400, kEdgeY1 = 220, kEdgeX2 = 580, kEdgeY2 = 260;

float Px(int64_t v) {
    return static_cast<float>(v);
}

} // namespace

const std::array<QPointF, 6>& TDimStylePreview::Points() {
    static const std::array<QPointF, 6> points = {QPointF(140, 170), QPointF(400, 170),
                                                  QPointF(400, 220), QPointF(580, 260),
                                                  QPointF(580, 400), QPointF(140, 400)};
    return points;
}

TDimStylePreview::TDimStylePreview(const TVLRDimStyle& aStyle) : fStyle(aStyle) {
    fPen.SetStartCap(lcSquare);
    fPen.SetEndCap(lcSquare);
    fBrush.SetColor(0xFFA0A0A0u);
}

QString TDimStylePreview::DimText(float aValue) const {
    QString format = fStyle.Format();
    // As the dimension items show a number without a format of their own.
    if (format.isEmpty()) format = QStringLiteral("0.00");
    // The user's separators, as the dimension items show their numbers.
    return fStyle.Prefix() + FormatFloat(format, aValue, TFormatSettings::FromLocale(QLocale())) +
           fStyle.Suffix();
}

void TDimStylePreview::AdjustPrintLineType(TVLRPen& aPen, float aWidth, TKVLineType aType) {
    aPen.SetAlignment(paInset);
    aPen.SetWidth(aWidth);
    const std::vector<float> dash = LineTypeDashMM(aType);
    if (dash.empty() || !(aWidth > 0)) {
        aPen.SetDashStyle(gdsSolid);
        return;
    }
    std::vector<float> pattern;
    pattern.reserve(dash.size());
    for (float v : dash)
        pattern.push_back(v / aWidth);
    aPen.SetDashPattern(std::move(pattern));
}

TVLRGdiFont TDimStylePreview::Font() const {
    TVLRGdiFont font;
    if (!fStyle.FontName().isEmpty()) font.Name = fStyle.FontName();
    const double points = static_cast<double>(fStyle.FontHeight()) * 5.2;
    font.Height = -static_cast<int32_t>(Round(points * 96.0 / 72.0));
    font.Weight = fStyle.Bold() ? 700 : 400;
    font.Italic = fStyle.Italic();
    font.Color = fStyle.FontColor();
    return font;
}

float TDimStylePreview::TextOffset(float aLine, float h) const {
    switch (fStyle.TextPos()) {
    case tpBelow: return aLine;
    case tpMiddle:
    case tpMiddleRemove: return aLine - h / 2;
    default: return aLine - h; // a stored horizontal or vertical position shows above
    }
}

void TDimStylePreview::Text(TVLRTextCanvas& aC, float x, float y, float aAngle,
                            const QString& aText) {
    TKVTXForm world;
    if (aAngle != 0) {
        const QTransform m = QTransform::fromTranslate(-x, -y) * QTransform().rotate(aAngle) *
                             QTransform::fromTranslate(x, y);
        world = {float(m.m11()), float(m.m12()), float(m.m21()),
                 float(m.m22()), float(m.dx()),  float(m.dy())};
    }
    aC.SetWorldTransform(world);
    aC.TextOut(x, y, aText);
    aC.SetWorldTransform(TKVTXForm());
}

void TDimStylePreview::DrawHead(TVLRGraphics& aG, float X1, float Y1, float X2, float Y2) {
    AdjustPrintLineType(fPen, fStyle.DimPenWidth() * Scale, iiSolid);
    const float s = fStyle.HeadSize() * Scale;
    const QRectF box(X1 - s / 2, Y1 - s / 2, s, s);
    const std::vector<QPointF> rhombus = {QPointF(X1, Y1 - s / 2), QPointF(X1 + s / 2, Y1),
                                          QPointF(X1, Y1 + s / 2), QPointF(X1 - s / 2, Y1)};
    const auto arrow = [&] {
        float ax = 0, ay = 0, bx = 0, by = 0;
        TDraw2D::DrawArrow(X2, Y2, X1, Y1, static_cast<int32_t>(Round(s)), ax, ay, bx, by,
                           static_cast<float>(fStyle.ArrowOpen()));
        return std::vector<QPointF>{QPointF(X1, Y1), QPointF(ax, ay), QPointF(bx, by)};
    };
    const auto slash = [&](bool aLeft) {
        float ax = 0, ay = 0, bx = 0, by = 0;
        const auto half = static_cast<int32_t>(Round(s / 2));
        if (aLeft)
            TDraw2D::DrawLeft(X2, Y2, X1, Y1, half, ax, ay, bx, by);
        else
            TDraw2D::DrawRight(X2, Y2, X1, Y1, half, ax, ay, bx, by);
        aG.DrawLine(fPen, ax, ay, bx, by);
    };
    switch (fStyle.HeadType()) {
    case ttCircle: aG.DrawEllipse(fPen, box); break;
    case ttFillCircle:
        aG.FillEllipse(fBrush, box);
        aG.DrawEllipse(fPen, box);
        break;
    case ttArrow: {
        const auto p = arrow();
        aG.DrawLine(fPen, X1, Y1, float(p[1].x()), float(p[1].y()));
        aG.DrawLine(fPen, X1, Y1, float(p[2].x()), float(p[2].y()));
        break;
    }
    case ttFillArrow: {
        const auto p = arrow();
        aG.FillPolygon(fBrush, p);
        aG.DrawPolygon(fPen, p);
        break;
    }
    case ttSquare: aG.DrawRectangle(fPen, box); break;
    case ttFillSquare:
        aG.FillRectangle(fBrush, box);
        aG.DrawRectangle(fPen, box);
        break;
    case ttRhombus: aG.DrawPolygon(fPen, rhombus); break;
    case ttFillRhombus: aG.FillPolygon(fBrush, rhombus); break;
    case ttLeftDia: slash(true); break;
    case ttRightDia: slash(false); break;
    case ttCross:
        slash(true);
        slash(false);
        break;
    default: break;
    }
}

void TDimStylePreview::Draw(TVLRGraphics& aG, TVLRTextCanvas& aC) {
    const float e = fStyle.ExtSize() * Scale;
    const float b = fStyle.DimBreak() * Scale;
    const float d = (fStyle.ExtSize() - fStyle.ExtGap()) * Scale;
    const float wD = fStyle.DimPenWidth() * Scale;
    const float wE = fStyle.ExtPenWidth() * Scale;
    const bool remove = fStyle.TextPos() == tpMiddleRemove;
    aG.SetSmoothing(true);
    aC.Font = Font();

    // Whatever pen the previous drawing left, the outline is a plain hairline.
    const std::vector<QPointF> part(Points().begin(), Points().end());
    fBrush.SetColor(kWhite);
    aG.FillRectangle(fBrush, QRectF(0, 0, Width, Height));
    fBrush.SetColor(kSilver);
    aG.FillPolygon(fBrush, part);
    TVLRPen outline;
    outline.SetStartCap(lcSquare);
    outline.SetEndCap(lcSquare);
    aG.DrawPolygon(outline, part);

    // Top: extension lines and heads.
    fPen.SetColor(fStyle.ExtColor());
    fBrush.SetColor(fStyle.FillColor());
    AdjustPrintLineType(fPen, wE, iiSolid);
    aG.DrawLine(fPen, kLeft, kTop - b, kLeft, kTop - e);
    aG.DrawLine(fPen, kRight, kTop - b, kRight, kTop - e);
    fPen.SetColor(fStyle.HeadColor());
    DrawHead(aG, kLeft, kTop - d, kRight, kTop - d);
    DrawHead(aG, kRight, kTop - d, kLeft, kTop - d);

    // Aligned: parallels of the slanted edge on the outer side, in whole pixels.
    int64_t ex1 = 0, ey1 = 0, ex2 = 0, ey2 = 0;
    TDraw2D::DrawParallelLine(kEdgeX1, kEdgeY1, kEdgeX2, kEdgeY2, -Round(e), ex1, ey1, ex2, ey2);
    int64_t sx1 = kEdgeX1, sy1 = kEdgeY1, sx2 = kEdgeX2, sy2 = kEdgeY2;
    TDraw2D::DrawParallelLine(kEdgeX1, kEdgeY1, kEdgeX2, kEdgeY2, -Round(b), sx1, sy1, sx2, sy2);
    fPen.SetColor(fStyle.ExtColor());
    AdjustPrintLineType(fPen, wE, iiSolid);
    aG.DrawLine(fPen, Px(sx1), Px(sy1), Px(ex1), Px(ey1));
    aG.DrawLine(fPen, Px(sx2), Px(sy2), Px(ex2), Px(ey2));
    int64_t l1x = 0, l1y = 0, l2x = 0, l2y = 0;
    TDraw2D::DrawParallelLine(kEdgeX1, kEdgeY1, kEdgeX2, kEdgeY2, -Round(d), l1x, l1y, l2x, l2y);
    fPen.SetColor(fStyle.DimColor());
    AdjustPrintLineType(fPen, wD, fStyle.DimLineType());
    aG.DrawLine(fPen, Px(l1x), Px(l1y), Px(l2x), Px(l2y));
    fPen.SetColor(fStyle.HeadColor());
    fBrush.SetColor(fStyle.FillColor());
    DrawHead(aG, Px(l1x), Px(l1y), Px(l2x), Px(l2y));
    DrawHead(aG, Px(l2x), Px(l2y), Px(l1x), Px(l1y));

    // Bottom: extension lines and heads.
    AdjustPrintLineType(fPen, wE, iiSolid);
    fPen.SetColor(fStyle.ExtColor());
    aG.DrawLine(fPen, kFarRight, kBottom + b, kFarRight, kBottom + e);
    aG.DrawLine(fPen, kLeft, kBottom + b, kLeft, kBottom + e);
    fPen.SetColor(fStyle.HeadColor());
    fBrush.SetColor(fStyle.FillColor());
    DrawHead(aG, kFarRight, kBottom + d, kLeft, kBottom + d);
    DrawHead(aG, kLeft, kBottom + d, kFarRight, kBottom + d);

    // Left: extension lines.
    AdjustPrintLineType(fPen, wE, iiSolid);
    fPen.SetColor(fStyle.ExtColor());
    aG.DrawLine(fPen, kLeft - b, kBottom, kLeft - e, kBottom);
    aG.DrawLine(fPen, kLeft - b, kTop, kLeft - e, kTop);

    // Texts and the remaining dimension lines.
    const auto dimPen = [&] {
        fPen.SetColor(fStyle.DimColor());
        AdjustPrintLineType(fPen, wD, fStyle.DimLineType());
    };
    fBrush.SetColor(fStyle.FontColor());
    dimPen();
    const auto extent = [&](const QString& aText) {
        return QSizeF(aC.TextWidth(aText), aC.TextHeight(aText));
    };

    const QString top = DimText(260 * ValueFactor);
    const QSizeF tz = extent(top);
    Text(aC, kTopMid - float(tz.width()) / 2, TextOffset(kTop - d, float(tz.height())), 0, top);
    const float yTop = kTop - d;
    if (remove) {
        aG.DrawLine(fPen, kLeft, yTop, kTopMid - float(tz.width()) / 2, yTop);
        aG.DrawLine(fPen, kTopMid + float(tz.width()) / 2, yTop, kRight, yTop);
    } else {
        aG.DrawLine(fPen, kLeft, yTop, kRight, yTop);
    }

    const QString bottom = DimText(440 * ValueFactor);
    const QSizeF bz = extent(bottom);
    const float yBottom = kBottom + d;
    Text(aC, kBottomMid - float(bz.width()) / 2, TextOffset(yBottom, float(bz.height())), 0,
         bottom);
    if (remove) {
        aG.DrawLine(fPen, kFarRight, yBottom, kBottomMid + float(bz.width()) / 2, yBottom);
        aG.DrawLine(fPen, kBottomMid - float(bz.width()) / 2, yBottom, kLeft, yBottom);
    } else {
        aG.DrawLine(fPen, kFarRight, yBottom, kLeft, yBottom);
    }

    const QString left = DimText(230 * ValueFactor);
    const QSizeF lz = extent(left);
    dimPen();
    const float xLeft = kLeft - d;
    Text(aC, TextOffset(xLeft, float(lz.height())), kLeftMid + float(lz.width()) / 2, -90, left);
    if (remove) {
        aG.DrawLine(fPen, xLeft, kTop, xLeft, kLeftMid - float(lz.width()) / 2);
        aG.DrawLine(fPen, xLeft, kLeftMid + float(lz.width()) / 2, xLeft, kBottom);
    } else {
        aG.DrawLine(fPen, xLeft, kTop, xLeft, kBottom);
    }
    fPen.SetColor(fStyle.HeadColor());
    fBrush.SetColor(fStyle.FillColor());
    DrawHead(aG, xLeft, kTop, xLeft, kBottom);
    DrawHead(aG, xLeft, kBottom, xLeft, kTop);

    const int64_t length = TDraw2D::Distance(kEdgeX1, kEdgeY1, kEdgeX2, kEdgeY2);
    const QString aligned = DimText(static_cast<float>(length) * ValueFactor);
    const QSizeF az = extent(aligned);
    dimPen();
    const double angle =
        std::atan(static_cast<double>(l2y - l1y) / static_cast<double>(l2x - l1x)) * 180.0 /
        3.14159265358979323846;
    const float mx = Px(l1x + l2x) / 2, my = Px(l1y + l2y) / 2;
    fBrush.SetColor(fStyle.FontColor());
    // Placed in the slanted line's own frame, centred on its middle: turned about the text's
    // corner instead, the text would slide across its line.
    const QTransform m = QTransform().rotate(angle) * QTransform::fromTranslate(mx, my);
    aC.SetWorldTransform({float(m.m11()), float(m.m12()), float(m.m21()), float(m.m22()),
                          float(m.dx()), float(m.dy())});
    aC.TextOut(-float(az.width()) / 2, TextOffset(0, float(az.height())), aligned);
    aC.SetWorldTransform(TKVTXForm());
}

QImage TDimStylePreview::Render() {
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    // 96 dpi, the screen the point sizes are taken on.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    TVLRPainterGraphics g(&painter);
    TVLRPainterTextCanvas c(&painter);
    Draw(g, c);
    painter.end();
    return image;
}

} // namespace kvt
