#include "draw/items/NutriScore.h"

#include "core/document/items/ItemHost.h"
#include "core/foundation/Placement.h"
#include "draw/canvas/LineStyles.h"
#include "draw/items/ItemFrame.h"
#include "draw/items/Symbol.h"

#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

constexpr TAlphaColor kBlackColor = 0xFF000000u;
constexpr TAlphaColor kWhiteColor = 0xFFFFFFFFu;

TRectF Grown(const TRectF& r, float d) {
    return {r.Left - d, r.Top - d, r.Right + d, r.Bottom + d};
}

// Millimetres of the drawing at its scale to device pixels.
struct TPx {
    double kx, ky, ox, oy;
    TPx(const TVLRBaseDraw& d, double aOx, double aOy)
        : kx(d.Dpix() / 25.4), ky(d.Dpiy() / 25.4), ox(aOx), oy(aOy) {}
    QRectF Rect(const TRectF& r) const {
        return QRectF(QPointF(float(ox + r.Left * kx), float(oy + r.Top * ky)),
                      QPointF(float(ox + r.Right * kx), float(oy + r.Bottom * ky)));
    }
};

// The title's quarter turns: the letters' angle, one further for the column style.
int TitleTurn(TKVTAngle aAngle, TKVTNutriType aType) {
    return (int(aAngle) + (aType == ntStyle2 ? 1 : 0)) % 4;
}

// The band's thickness: a third of the area across it.
double Band(const QRectF& aArea, int aTurn) {
    return (aTurn % 2 == 0 ? aArea.height() : aArea.width()) / 3;
}

} // namespace

std::vector<TVLRNutriScore::TCell> TVLRNutriScore::Cells(QChar aLetter) const {
    const TLayout lay = Layout();
    const int32_t stored = ValChar();
    std::array<TRectF, 5> boxes = lay.Boxes;
    // The core's layout grows its own score box; every box at its plain size first.
    boxes[size_t(stored)] = Grown(boxes[size_t(stored)], -GapValue());
    const int32_t score = aLetter >= u'A' && aLetter <= u'E' ? aLetter.unicode() - u'A' : -1;
    std::vector<TCell> cells;
    for (int32_t i = 0; i < 5; ++i)
        if (i != score) cells.push_back({i, boxes[size_t(i)], false});
    const int32_t last = score >= 0 ? score : 0;
    cells.push_back({last, Grown(boxes[size_t(last)], GapValue()), score >= 0});
    return cells;
}

QChar TVLRNutriScore::PrintedLetter() {
    if (FillType() == ftNone) return Value();
    const QString v = fHost->DataValue(FillName(), GetFormat(), FillType());
    // Grades read as the core's data conversion reads them: "c" is grade C.
    return v.isEmpty() ? Value() : v.front().toUpper();
}

void TVLRNutriScore::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TVLRPaint& p = *d.kP;
    const TPx px(d, d.DSX(), d.DSY());
    p.ClearDash();
    p.SetAntiAlias(true);

    // The frame.
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    const QRectF F(QPointF(double(d.DSX()) + p1.DrawX(d), double(d.DSY()) + p1.DrawY(d)),
                   QPointF(double(d.DSX()) + p2.DrawX(d), double(d.DSY()) + p2.DrawY(d)));
    const float rx = float(FromBase(GetBaseRadio()) * px.kx);
    const float ry = float(FromBase(GetBaseRadio()) * px.ky);
    const auto frame = [&](const QRectF& r) {
        if (GetBaseRadio() == 0)
            d.kC->DrawRect(r, p);
        else
            d.kC->DrawRoundRect(r, rx, ry, p);
    };
    const bool pen = GetPenWidth() > 0;
    if (GetFilled() && (GetBackColor() >> 24) != 0 && !BlackWhite()) {
        p.SetColor(GetBackColor());
        p.SetStyle(psFill);
        frame(F);
        if (pen) {
            p.SetColor(GetColor());
            p.SetStyle(psStroke);
            p.SetStrokeWidth(d.DrawBasePtoY(GetPenWidth()));
            frame(F);
        }
    } else if (pen) {
        p.SetStrokeWidth(d.DrawBasePtoY(GetPenWidth()));
        p.SetColor(BlackWhite() ? kBlackColor : GetColor());
        p.SetStyle(psStroke);
        const double h = p.StrokeWidth() / 2;
        frame(F.adjusted(h, h, -h, -h));
    }

    const TLayout lay = Layout();
    const QRectF area = px.Rect(lay.Area);
    const double pad = GapValue() * px.kx;

    // The title from its corner, turned into its band.
    if (ShowTitle()) {
        const int turn = TitleTurn(GetAngle(), NutriType());
        TVLRFont font;
        font.Family = QStringLiteral("Arial");
        font.Size = float(Band(area, turn) - pad);
        float tx = 0, ty = 0;
        NutriTxtPos(tx, ty, float(area.left()), float(area.top()), float(area.width()),
                    float(area.height()), GetAngle(), NutriType());
        p.SetStyle(psFill);
        p.SetColor(BlackWhite() ? kBlackColor : TitleColor());
        d.kC->Save();
        d.kC->Translate(tx, ty);
        if (turn != 0) d.kC->Rotate(-90.0f * turn);
        d.kC->DrawText(Title(), 0, std::fabs(font.Ascent()), font, p);
        d.kC->Restore();
    }

    // The boxes and their letters; one font serves all five.
    TVLRFont font;
    font.Family = QStringLiteral("Arial");
    font.Size = float(lay.Size * px.kx - 2 * pad);
    const float ascent = std::fabs(font.Ascent()), height = ascent + std::fabs(font.Descent());
    const float irx = float(FromBase(BaseInnerRadio()) * px.kx);
    const float iry = float(FromBase(BaseInnerRadio()) * px.ky);
    const std::array<TAlphaColor, 5> colours{AColor(), BColor(), CColor(), DColor(), EColor()};
    for (const TCell& c : Cells(Value())) {
        const QRectF box = px.Rect(c.Box);
        if (!BlackWhite()) {
            p.SetColor(colours[size_t(c.Letter)]);
            p.SetStyle(psFill);
        } else {
            p.SetColor(kBlackColor);
            p.SetStyle(c.Score ? psFill : psStroke);
            if (!c.Score) p.SetStrokeWidth(d.DrawBasePtoY(GetPenWidth()));
        }
        p.ClearDash();
        if (BaseInnerRadio() == 0)
            d.kC->DrawRect(box, p);
        else
            d.kC->DrawRoundRect(box, irx, iry, p);

        const QString letter(QChar(u'A' + c.Letter));
        if (c.Score)
            p.SetColor(BlackWhite() ? kWhiteColor : ValueColor());
        else
            p.SetColor(BlackWhite() ? kBlackColor : CharColor());
        p.SetStyle(psFill);
        float ox = 0, oy = 0;
        DrawTxtPos(ox, oy, float(box.center().x()), float(box.center().y()), float(Gap() * px.kx),
                   float(Gap() * px.ky), font.MeasureText(letter), height, haCenter, vaCenter,
                   GetAngle());
        d.kC->Save();
        d.kC->Translate(ox, oy);
        if (GetAngle() != ag0) d.kC->Rotate(-90.0f * int(GetAngle()));
        d.kC->DrawText(letter, 0, ascent, font, p);
        d.kC->Restore();
    }
}

void TVLRNutriScore::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TVLRTextCanvas& tc = *d.aC;
    const TPx px(d, d.DX(), d.DY());
    const QChar letter = PrintedLetter();
    const bool pen = GetPenWidth() > 0;
    const auto usePen = [&](TAlphaColor aColor) {
        d.aP->SetColor(AlphaColorToGPColor(aColor));
        AdjustPrintLineType(d, GetPenWidth(), iiSolid);
        d.aP->SetWidth(d.DrawBasePtoX(GetPenWidth()));
    };
    // A rectangle, rounded by corner diameter dm when that is above 0: filled and/or outlined.
    // A corner larger than the rectangle allows is fitted into it, as on screen.
    const auto shape = [&](const QRectF& r, double dm, bool aFill, bool aOutline) {
        dm = std::min({dm, std::abs(r.width()), std::abs(r.height())});
        if (dm > 0) {
            const QPainterPath path = TVLRSymbol::FillRoundRectPath(
                float(dm), float(r.left()), float(r.top()), float(r.right()), float(r.bottom()));
            if (aFill) d.aG->FillPath(*d.aB, path);
            if (aOutline) d.aG->DrawPath(*d.aP, path);
        } else {
            if (aFill) d.aG->FillRectangle(*d.aB, r);
            if (aOutline) d.aG->DrawRectangle(*d.aP, r);
        }
    };

    // The frame. In black and white the Quick paper shows it as the editor does, an unfilled
    // black outline; the Widgets paper keeps its fill and item colours.
    const bool monoFrame = BlackWhite() && d.PaperProfile.NutriBlackWhiteFrame;
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    const double x1 = double(d.DX()) + p1.DrawX(d), y1 = double(d.DY()) + p1.DrawY(d);
    const QRectF F(x1, y1, double(p2.DrawX(d)) - p1.DrawX(d), double(p2.DrawY(d)) - p1.DrawY(d));
    const bool fill = GetFilled() && !monoFrame;
    if (fill) d.aB->SetColor(AlphaColorToGPColor(GetBackColor()));
    if (pen) usePen(monoFrame ? kBlackColor : GetColor());
    shape(F, 2 * FromBase(GetBaseRadio()) * px.kx, fill, pen);

    const TLayout lay = Layout();
    const QRectF area = px.Rect(lay.Area);
    const double pad = GapValue() * px.kx;
    tc.Font = TVLRGdiFont{};
    tc.Font.Name = QStringLiteral("Arial");
    d.ResetMatrix(d.State());
    tc.SetWorldTransform(d.xM);

    if (ShowTitle()) {
        const int turn = TitleTurn(GetAngle(), NutriType());
        tc.Font.Height = -TVLRBaseDraw::ClampPrint(Trunc(Band(area, turn) - pad));
        tc.Font.Escapement = 900 * turn;
        tc.Font.Color = BlackWhite() ? kBlackColor : (TitleColor() | 0xFF000000u);
        int32_t tx = 0, ty = 0;
        NutriPrintTxtPos(tx, ty, TVLRBaseDraw::ClampPrint(Round(area.left())),
                         TVLRBaseDraw::ClampPrint(Round(area.top())),
                         TVLRBaseDraw::ClampPrint(Round(area.width())),
                         TVLRBaseDraw::ClampPrint(Round(area.height())), GetAngle(), NutriType());
        tc.TextOut(float(tx), float(ty), Title());
    }

    tc.Font.Height = -TVLRBaseDraw::ClampPrint(Trunc(lay.Size * px.kx - 2 * pad));
    tc.Font.Escapement = 900 * int(GetAngle());
    const double inner = 2 * FromBase(BaseInnerRadio()) * px.kx;
    const std::array<TAlphaColor, 5> colours{AColor(), BColor(), CColor(), DColor(), EColor()};
    for (const TCell& c : Cells(letter)) {
        const QRectF box = px.Rect(c.Box);
        if (!BlackWhite()) {
            d.aB->SetColor(AlphaColorToGPColor(colours[size_t(c.Letter)]));
            shape(box, inner, true, false);
            tc.Font.Color = (c.Score ? ValueColor() : CharColor()) | 0xFF000000u;
        } else if (c.Score) {
            tc.Font.Color = kWhiteColor;
            d.aB->SetColor(AlphaColorToGPColor(kBlackColor));
            shape(box, inner, true, false);
        } else {
            tc.Font.Color = kBlackColor;
            usePen(monoFrame ? kBlackColor : GetColor());
            shape(box, inner, false, true);
        }
        const QString text(QChar(u'A' + c.Letter));
        const int32_t X0 = TVLRBaseDraw::ClampPrint(Round(box.left() + box.width() / 2));
        const int32_t Y0 = TVLRBaseDraw::ClampPrint(Round(box.top() + box.height() / 2));
        int32_t ox = 0, oy = 0;
        PrintTxtPos(ox, oy, X0, Y0, 0, 0, tc.TextWidth(text), tc.TextHeight(QStringLiteral("?g")),
                    haCenter, vaCenter, GetAngle());
        tc.TextOut(float(ox), float(oy), text);
    }
    tc.Font.Escapement = 0;
}

} // namespace kvt
