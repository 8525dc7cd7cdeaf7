#include "draw/items/Package.h"

#include "core/document/base/CoordLimits.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/LineStyles.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/items/ItemFrame.h"

#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

constexpr double kIso = 0.5235987755982988; // 30 degrees
const double kCos = std::cos(kIso);
const double kSin = std::sin(kIso);

// Room for the value labels and the legend's gaps, base units.
constexpr int64_t kMargin = 2000;
constexpr int64_t kLegendGap = 1500;

const QString kArial = QStringLiteral("Arial");

bool LegendStyle(TKVTPackageStyle s) {
    return s == psWireFrameDim || s == poSolidDim;
}

bool SolidStyle(TKVTPackageStyle s) {
    return s == poSolidNoDim || s == poSolidDim;
}

// Round(bounds width x 0.35): the legend's strip.
int64_t LegendStrip(const TKVTRect& aBounds) {
    return Round(double(sat::Sub(aBounds.Right, aBounds.Left)) * 0.35);
}

QPainterPath Closed(const std::array<QPointF, 4>& aCorners) {
    QPainterPath path;
    path.moveTo(aCorners[0]);
    for (size_t i = 1; i < aCorners.size(); ++i)
        path.lineTo(aCorners[i]);
    path.closeSubpath();
    return path;
}

void StrokeAndFillText(TVLRDraw& d, TAlphaColor aColor) {
    d.kP->ClearDash();
    d.kP->SetStyle(psStrokeAndFill);
    // Outlined with a hairline: the width an outline left would swell the glyphs.
    d.kP->SetStrokeWidth(0);
    d.kP->SetAntiAlias(true);
    d.kP->SetColor(aColor);
}

// Text turned to read upwards, its baseline's start at (x, y).
void DrawUpwards(TVLRDraw& d, const QString& aText, double x, double y, const TVLRFont& aFont) {
    d.kC->Save();
    d.kC->Translate(float(x), float(y));
    d.kC->Rotate(270);
    d.kC->DrawText(aText, 0, 0, aFont, *d.kP);
    d.kC->Restore();
}

void PrintUpwards(TVLRDraw& d, const QString& aText, int64_t x, int64_t y) {
    d.aC->Font.Escapement = 900;
    d.aC->TextOut(float(x), float(y), aText);
    d.aC->Font.Escapement = 0;
}

} // namespace

// --- Isometric view ----------------------------------------------------------------------

double TVLRIsoView::X(double x, double y) const {
    return OX + (x - y) * kCos * S;
}

double TVLRIsoView::Y(double x, double y, double z) const {
    return OY - ((x + y) * kSin * S - z * S);
}

int64_t TVLRIsoView::PX(double x, double y) const {
    return int64_t(OX) + Round((x - y) * kCos * S);
}

int64_t TVLRIsoView::PY(double x, double y, double z) const {
    return int64_t(OY) - Round((x + y) * kSin * S - z * S);
}

TVLRIsoView FitIsoView(double W, double L, double H, const TRectF& aArea) {
    TVLRIsoView v;
    v.OX = float(aArea.Left + aArea.Width() / 2.0f);
    v.OY = float(aArea.Top + aArea.Height() / 2.0f);
    v.S = 1.0;
    const auto fit = [&] {
        const double left = v.X(0, L), right = v.X(W, 0);
        const double top = v.Y(W, L, 0), bottom = v.Y(0, 0, H);
        return std::array<double, 4>{left, top, right - left, bottom - top};
    };
    auto b = fit();
    v.S = std::min(aArea.Width() / b[2], aArea.Height() / b[3]);
    b = fit();
    const double dx = v.OX - (b[0] + b[2] / 2.0), dy = v.OY - (b[1] + b[3] / 2.0);
    v.OX += dx;
    v.OY += dy;
    return v;
}

TVLRIsoView FitIsoPrintView(double W, double L, double H, const TKVTRect& aArea) {
    TVLRIsoView v;
    const int64_t rw = aArea.Right - aArea.Left, rh = aArea.Bottom - aArea.Top;
    int64_t ox = aArea.Left + rw / 2, oy = aArea.Top + rh / 2;
    v.OX = double(ox);
    v.OY = double(oy);
    v.S = 1.0;
    const auto bounds = [&] {
        return TKVTRect(v.PX(0, L), v.PY(W, L, 0), v.PX(W, 0), v.PY(0, 0, H));
    };
    TKVTRect b = bounds();
    v.S = float(
        std::min(double(rw) / double(b.Right - b.Left), double(rh) / double(b.Bottom - b.Top)));
    b = bounds();
    const int64_t dx = ox - b.Left - (b.Right - b.Left) / 2;
    const int64_t dy = oy - b.Top - (b.Bottom - b.Top) / 2;
    v.OX = double(ox + dx);
    v.OY = double(oy + dy);
    return v;
}

std::array<std::array<TVLRIsoPoint, 4>, 3> IsoFaces(double W, double L, double H) {
    return {{{{{0, 0, 0}, {W, 0, 0}, {W, L, 0}, {0, L, 0}}},
             {{{0, L, 0}, {0, 0, 0}, {0, 0, H}, {0, L, H}}},
             {{{0, 0, 0}, {0, 0, H}, {W, 0, H}, {W, 0, 0}}}}};
}

std::array<std::array<TVLRIsoPoint, 2>, 12> IsoEdges(double W, double L, double H) {
    return {{{{{0, 0, 0}, {W, 0, 0}}},
             {{{W, 0, 0}, {W, L, 0}}},
             {{{W, L, 0}, {0, L, 0}}},
             {{{0, L, 0}, {0, L, H}}},
             {{{0, L, 0}, {0, 0, 0}}},
             {{{0, 0, 0}, {0, 0, H}}},
             {{{0, 0, H}, {W, 0, H}}},
             {{{W, 0, 0}, {W, 0, H}}},
             {{{W, L, 0}, {W, L, H}}},
             {{{0, L, H}, {0, 0, H}}},
             {{{W, 0, H}, {W, L, H}}},
             {{{W, L, H}, {0, L, H}}}}};
}

// --- The item ------------------------------------------------------------------------------

TWoodNotation TVLRPackage::Notation() const {
    TWoodNotation n;
    n.Width = SizeWidth();
    n.Length = SizeLength();
    n.Height = SizeHeight();
    n.IsF1 = IsF1();
    for (int32_t i = 0; i < NumDrills(); ++i)
        n.DrillPoints.push_back(GetDrillPoint(i));
    for (int32_t i = 0; i < NumSlots(); ++i)
        n.Slots.push_back(GetSlot(i));
    return n;
}

TVLRFrameStyle TVLRPackage::FrameStyle() const {
    TVLRFrameStyle s;
    s.Color = GetColor();
    s.BackColor = GetBackColor();
    s.PenWidth = GetPenWidth();
    s.LineType = GetLineType();
    s.Filled = GetFilled();
    s.Radio = GetRadio();
    s.BaseRadio = GetBaseRadio();
    s.MMRadio = GetBaseRadio() == 0 ? 0.0f : FromBase(GetBaseRadio());
    s.State = State();
    return s;
}

bool TVLRPackage::Drawable(const TWoodNotation& aSizes) const {
    // A board without width or length, a negative thickness or a style the item does not know
    // has nothing to fit.
    return Style() <= poPartDrillDim && aSizes.Width > 0 && aSizes.Length > 0 &&
           aSizes.Height >= 0 && std::isfinite(aSizes.Width) && std::isfinite(aSizes.Length) &&
           std::isfinite(aSizes.Height);
}

TRectF TVLRPackage::ScreenArea(const TVLRBaseDraw& d) const {
    TRectF r{ScreenX(GetPoint(1), d), ScreenY(GetPoint(1), d), ScreenX(GetPoint(2), d),
             ScreenY(GetPoint(2), d)};
    if (LegendStyle(Style())) r.Left += DrawFromBaseX(LegendStrip(BoundsRect()), d);
    if (Style() == poPartDrillDim) {
        const int64_t m = int64_t(fAscSizes) + fDesSizes + kMargin;
        r.Left += DrawFromBaseX(m, d);
        r.Top += DrawFromBaseY(kMargin, d);
        r.Right -= DrawFromBaseX(kMargin, d);
        r.Bottom -= DrawFromBaseY(m, d);
    } else {
        const int64_t m = int64_t(fAscBox) + fDesBox + kMargin;
        r.Left += DrawFromBaseX(m, d);
        r.Right -= DrawFromBaseX(m, d);
        r.Top += DrawFromBaseY(m, d);
        r.Bottom -= DrawFromBaseY(m, d);
    }
    return r;
}

TKVTRect TVLRPackage::PaperArea() const {
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    TKVTRect r(a.bX, a.bY, b.bX, b.bY);
    if (LegendStyle(Style())) r.Left += LegendStrip(BoundsRect());
    if (Style() == poPartDrillDim) {
        const int64_t m = int64_t(fAscSizes) + fDesSizes + kMargin;
        r.Left += m;
        r.Top += kMargin;
        r.Right -= kMargin;
        r.Bottom -= m;
    } else {
        const int64_t m = int64_t(fAscBox) + fDesBox + kMargin;
        r.Left += m;
        r.Top += m;
        r.Right -= m;
        r.Bottom -= m;
    }
    return r;
}

void TVLRPackage::CalcValues(int16_t aScope) {
    TVLR2DItem::CalcValues(aScope);
    if (Style() > poPartDrillDim) return;
    int32_t und = 0, lh = 0;
    if (LegendStyle(Style()) || Style() == poPartDrillDim)
        TVLRCalc::FontSettings(kArial, GetBaseFontHeightSizes(), false, false, fAscSizes, fDesSizes,
                               und, lh, fRatioSizes);
    TVLRCalc::FontSettings(kArial, GetBaseFontHeightBox(), false, false, fAscBox, fDesBox, und, lh,
                           fRatioBox);
}

// --- Screen ----------------------------------------------------------------------------------

void TVLRPackage::DrawSizes(TVLRDraw& d, const TWoodNotation& aSizes) {
    TVLRFont font;
    font.Family = kArial;
    font.Size = float(double(GetFontHeightSizes()) * double(d.MMyToPto()) * fRatioSizes);
    StrokeAndFillText(d, GetFontColor());
    const float left = ScreenX(GetPoint(1), d);
    const float x0 = left + DrawFromBaseX(kMargin, d);
    float xR = left + DrawFromBaseX(LegendStrip(BoundsRect()), d);
    const float gap = DrawFromBaseX(kLegendGap, d);
    const QString w = SizeText(aSizes.Width), l = SizeText(aSizes.Length),
                  h = SizeText(aSizes.Height);
    const bool tall = aSizes.Height != 0;
    const float nameW = std::max({font.MeasureText(NameWidth()), font.MeasureText(NameLength()),
                                  font.MeasureText(NameHeight())});
    float valW = std::max(font.MeasureText(w), font.MeasureText(l));
    if (tall) valW = std::max(valW, font.MeasureText(h));
    xR = std::max(xR, x0 + nameW + gap + valW);
    float pitch = std::max(DrawFromBaseY(int64_t(fAscSizes) + fDesSizes, d),
                           1.2f * font.MeasureText(QStringLiteral("Hg")));
    pitch = std::max(pitch, 1.0f);
    const TKVTRect& bounds = BoundsRect();
    const float y0 = ScreenY(GetPoint(1), d) +
                     DrawFromBaseY(Round(double(bounds.Bottom - bounds.Top) * 0.5), d) +
                     DrawFromBaseY(fAscSizes, d);
    const auto name = [&](const QString& t, int row) {
        d.kC->DrawText(t, x0, y0 + row * pitch, font, *d.kP);
    };
    const auto value = [&](const QString& t, int row) {
        d.kC->DrawText(t, xR - font.MeasureText(t), y0 + row * pitch, font, *d.kP);
    };
    const int first = tall ? -3 : -2;
    name(NameWidth(), first);
    value(w, first + 1);
    name(NameLength(), first + 2);
    value(l, first + 3);
    if (tall) {
        name(NameHeight(), first + 4);
        value(h, first + 5);
    }
}

void TVLRPackage::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const QPointF a = ScreenPoint(GetPoint(1), d), b = ScreenPoint(GetPoint(2), d);
    DrawFrameShape(d, QRectF(a.x(), a.y(), b.x() - a.x(), b.y() - a.y()), FrameStyle());
    const TWoodNotation n = Notation();
    if (!Drawable(n)) return;
    const TKVTPackageStyle style = Style();
    if (LegendStyle(style)) DrawSizes(d, n);
    const TRectF R = ScreenArea(d);

    const bool legendFont = style == poPartDrillDim;
    TVLRFont font;
    font.Family = kArial;
    font.Size = legendFont
                    ? float(double(GetFontHeightSizes()) * double(d.MMyToPto()) * fRatioSizes)
                    : float(double(GetFontHeightBox()) * double(d.MMyToPto()) * fRatioBox);
    const int64_t asc = legendFont ? fAscSizes : fAscBox;
    const int64_t des = legendFont ? fDesSizes : fDesBox;
    const double W = n.Width, L = n.Length, H = n.Height;

    if (H == 0) {
        const TRectF PR = TDraw2D::CenteredRect(n.Width, n.Length, R);
        d.kP->SetColor(BoxColor());
        if (SolidStyle(style)) {
            d.kP->ClearDash();
            d.kP->SetStyle(psFill);
        } else {
            AdjustLineType(d, iiSolid, isNormal);
            d.kP->SetStrokeWidth(BasePtoY(0.2f, d));
        }
        d.kC->DrawRect(QRectF(PR.Left, PR.Top, PR.Width(), PR.Height()), *d.kP);
        if (style != poPartDrill) {
            StrokeAndFillText(d, GetFontColor());
            const bool wide = PR.Width() > PR.Height();
            const float under = wide ? std::max(n.Width, n.Length) : std::min(n.Width, n.Length);
            const float beside = under == n.Width ? n.Length : n.Width;
            const QString t1 = SizeText(under), t2 = SizeText(beside);
            const float tw1 = font.MeasureText(t1), tw2 = font.MeasureText(t2);
            d.kC->DrawText(t1, PR.Left + PR.Width() / 2 - tw1 / 2,
                           PR.Bottom + DrawFromBaseY(asc + des, d), font, *d.kP);
            DrawUpwards(d, t2, PR.Left - DrawFromBaseX(des + 1000, d),
                        PR.Top + PR.Height() / 2 + tw2 / 2, font);
        }
        if (IsDrillStyle(style)) {
            // Hairlines; the colour is the one the board or its labels left.
            d.kP->SetStyle(psStroke);
            d.kP->ClearDash();
            d.kP->SetStrokeWidth(0);
            d.kP->SetAntiAlias(true);
            const double kx = PR.Width() / W, ky = PR.Height() / L;
            for (const TDrillPoint& p : n.DrillPoints) {
                const double x = PR.Left + kx * p.X, y = PR.Bottom - ky * p.Y;
                const double r = kx * p.Diameter / 2;
                d.kC->DrawOval(QRectF(x - r, y - r, 2 * r, 2 * r), *d.kP);
            }
            for (const TSlot& s : n.Slots) {
                const TSlotPolygon c = TDraw2D::CalculateSlotPolygon(
                    PR.Left + kx * s.X1, PR.Bottom - ky * s.Y1, PR.Left + kx * s.X2,
                    PR.Bottom - ky * s.Y2, kx * s.Diameter);
                d.kC->DrawPath(Closed({QPointF(c[0].X, c[0].Y), QPointF(c[1].X, c[1].Y),
                                       QPointF(c[2].X, c[2].Y), QPointF(c[3].X, c[3].Y)}),
                               *d.kP);
            }
        }
        return;
    }

    const TVLRIsoView v = FitIsoView(W, L, H, R);
    const auto at = [&](const TVLRIsoPoint& p) {
        return QPointF(v.X(p[0], p[1]), v.Y(p[0], p[1], p[2]));
    };
    if (SolidStyle(style)) {
        for (const auto& face : IsoFaces(W, L, H)) {
            const QPainterPath path = Closed({at(face[0]), at(face[1]), at(face[2]), at(face[3])});
            d.kP->SetColor(BoxColor());
            d.kP->ClearDash();
            d.kP->SetStyle(psFill);
            d.kC->DrawPath(path, *d.kP);
            d.kP->SetAntiAlias(true);
            d.kP->SetColor(GetColor());
            AdjustLineType(d, iiSolid, isNormal);
            d.kP->SetStrokeWidth(BasePtoY(0.2f, d));
            d.kP->SetStyle(psStroke);
            d.kC->DrawPath(path, *d.kP);
        }
    } else {
        d.kP->SetColor(BoxColor());
        d.kP->SetStyle(psStroke);
        AdjustLineType(d, iiSolid, isNormal);
        d.kP->SetStrokeWidth(BasePtoY(0.2f, d));
        for (const auto& e : IsoEdges(W, L, H)) {
            const QPointF p = at(e[0]), q = at(e[1]);
            d.kC->DrawLine(float(p.x()), float(p.y()), float(q.x()), float(q.y()), *d.kP);
        }
    }
    StrokeAndFillText(d, GetFontColor());
    // The value font's ascent places the box labels in every style.
    const float lift = DrawFromBaseY(fAscBox, d);
    const QString th = SizeText(n.Height), tl = SizeText(n.Length), tw = SizeText(n.Width);
    const float wh = font.MeasureText(th), wl = font.MeasureText(tl);
    DrawUpwards(d, th, v.X(W, 0) + DrawFromBaseX(fAscBox, d),
                (v.Y(W, 0, H) + v.Y(W, 0, 0)) / 2 + wh / 2, font);
    d.kC->DrawText(tl, float((v.X(0, 0) + v.X(0, L)) / 2 - wl),
                   float((v.Y(0, L, H) + v.Y(0, 0, H)) / 2 + lift), font, *d.kP);
    d.kC->DrawText(tw, float((v.X(W, 0) + v.X(0, 0)) / 2),
                   float((v.Y(W, 0, H) + v.Y(0, 0, H)) / 2 + lift), font, *d.kP);
}

// --- Paper -----------------------------------------------------------------------------------

void TVLRPackage::PrintSizes(TVLRDraw& d, const TWoodNotation& aSizes) {
    TVLRGdiFont font;
    font.Name = kArial;
    font.Height = -ClampInt32(static_cast<int64_t>(
        std::trunc(double(GetFontHeightSizes()) * double(d.MMyToPto()) * fRatioSizes)));
    font.Color = ColorToARGB(AlphaColorToRGB(GetFontColor()));
    d.aC->Font = font;
    const int64_t left = int64_t(d.DX()) + GetPoint(1).PrintX(d);
    const int64_t x0 = left + PrintFromBaseX(kMargin, d);
    int64_t xR = left + PrintFromBaseX(LegendStrip(BoundsRect()), d);
    const int64_t gap = PrintFromBaseX(kLegendGap, d);
    const QString w = SizeText(aSizes.Width), l = SizeText(aSizes.Length),
                  h = SizeText(aSizes.Height);
    const bool tall = aSizes.Height != 0;
    TVLRTextCanvas& c = *d.aC;
    const int64_t nameW =
        std::max({c.TextWidth(NameWidth()), c.TextWidth(NameLength()), c.TextWidth(NameHeight())});
    int64_t valW = std::max(c.TextWidth(w), c.TextWidth(l));
    if (tall) valW = std::max<int64_t>(valW, c.TextWidth(h));
    xR = std::max(xR, x0 + nameW + gap + valW);
    int64_t pitch = std::max<int64_t>(PrintFromBaseY(int64_t(fAscSizes) + fDesSizes, d),
                                      c.TextHeight(QStringLiteral("Hg")));
    pitch = std::max<int64_t>(pitch, 1);
    const TKVTRect& bounds = BoundsRect();
    const int64_t y0 = int64_t(d.DY()) + GetPoint(1).PrintY(d) +
                       PrintFromBaseY(Round(double(bounds.Bottom - bounds.Top) * 0.5), d);
    const auto name = [&](const QString& t, int row) {
        c.TextOut(float(x0), float(y0 + row * pitch), t);
    };
    const auto value = [&](const QString& t, int row) {
        c.TextOut(float(xR - c.TextWidth(t)), float(y0 + row * pitch), t);
    };
    const int first = tall ? -3 : -2;
    name(NameWidth(), first);
    value(w, first + 1);
    name(NameLength(), first + 2);
    value(l, first + 3);
    if (tall) {
        name(NameHeight(), first + 4);
        value(h, first + 5);
    }
}

void TVLRPackage::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    // The record's description is this label's alone: parsed into a local copy.
    TWoodNotation n = Notation();
    bool parsed = true;
    if (FillType() != ftNone && fHost->Data() &&
        fHost->Data()->IsValidData(FillType(), FillName())) {
        const QString text = fHost->DataValue(FillName(), GetFormat(), FillType());
        if (text.isEmpty()) {
            n.DrillPoints.clear();
            n.Slots.clear();
        } else {
            try {
                TWoodNotation record = n;
                record.Parse(text, IsDrillStyle(Style()));
                n = std::move(record);
            } catch (const EWoodNotationError& e) {
                d.AddWarning(ID(), e.Message());
                parsed = false;
            }
        }
    }
    const QPointF a = PaperPointF(GetPoint(1), d), b = PaperPointF(GetPoint(2), d);
    PrintFrameShape(d, QRectF(a.x(), a.y(), b.x() - a.x(), b.y() - a.y()), FrameStyle());
    if (parsed && Drawable(n)) PrintPicture(d, n);
    // The next item starts from a solid pen.
    d.aP->SetDashStyle(gdsSolid);
}

void TVLRPackage::PrintPicture(TVLRDraw& d, const TWoodNotation& n) {
    const TKVTPackageStyle style = Style();
    if (LegendStyle(style)) PrintSizes(d, n);
    const TKVTRect R = PaperArea();

    const bool legendFont = style == poPartDrillDim;
    TVLRGdiFont font;
    font.Name = kArial;
    font.Color = ColorToARGB(AlphaColorToRGB(GetFontColor()));
    font.Height = -ClampInt32(static_cast<int64_t>(
        std::trunc(legendFont ? double(GetFontHeightSizes()) * double(d.MMyToPto()) * fRatioSizes
                              : double(GetFontHeightBox()) * double(d.MMyToPto()) * fRatioBox)));
    d.aC->Font = font;
    TVLRTextCanvas& c = *d.aC;
    const int64_t asc = legendFont ? fAscSizes : fAscBox;
    const int64_t des = legendFont ? fDesSizes : fDesBox;
    const int64_t DX = d.DX(), DY = d.DY();
    const auto pX = [&](int64_t v) { return int64_t(PrintFromBaseX(v, d)); };
    const auto pY = [&](int64_t v) { return int64_t(PrintFromBaseY(v, d)); };
    const auto fX = [&](int64_t v) { return double(DrawFromBaseX(v, d)); };
    const auto fY = [&](int64_t v) { return double(DrawFromBaseY(v, d)); };
    const double W = n.Width, L = n.Length, H = n.Height;

    if (H == 0) {
        const TKVTRect PR = TDraw2D::CenteredRect(n.Width, n.Length, R);
        const int64_t prw = PR.Right - PR.Left, prh = PR.Bottom - PR.Top;
        const QRectF board(DX + fX(PR.Left), DY + fY(PR.Top), fX(prw), fY(prh));
        if (SolidStyle(style)) {
            d.aB->SetColor(AlphaColorToGPColor(BoxColor()));
            d.aG->FillRectangle(*d.aB, board);
        } else {
            // Solid whatever dash the frame left on the pen, as on the screen.
            d.aP->SetDashStyle(gdsSolid);
            d.aP->SetColor(AlphaColorToGPColor(BoxColor()));
            d.aP->SetWidth(d.DrawBasePtoX(0.5f));
            d.aG->DrawRectangle(*d.aP, board);
        }
        if (style != poPartDrill) {
            const bool wide = prw > prh;
            const float under = wide ? std::max(n.Width, n.Length) : std::min(n.Width, n.Length);
            const float beside = under == n.Width ? n.Length : n.Width;
            const QString t1 = SizeText(under), t2 = SizeText(beside);
            const int64_t tw1 = c.TextWidth(t1), tw2 = c.TextWidth(t2);
            c.TextOut(float(DX + pX(PR.Left + prw / 2) - tw1 / 2),
                      float(DY + pY(PR.Bottom) + pY(des)), t1);
            PrintUpwards(d, t2, DX + pX(PR.Left - asc - des), DY + pY(PR.Top + prh / 2) + tw2 / 2);
        }
        if (IsDrillStyle(style)) {
            d.aP->SetDashStyle(gdsSolid);
            d.aP->SetColor(AlphaColorToGPColor(BoxColor()));
            d.aP->SetWidth(2.0f);
            const auto mx = [&](double v) { return fX(Round(double(prw) * v / W)); };
            const auto my = [&](double v) { return fY(Round(double(prh) * v / L)); };
            for (const TDrillPoint& p : n.DrillPoints) {
                const double dia = mx(p.Diameter);
                const double left = DX + fX(PR.Left) + mx(p.X) - dia / 2;
                const double top = DY + fY(PR.Bottom) - my(p.Y) - dia / 2;
                d.aG->DrawEllipse(*d.aP, QRectF(left, top, dia, dia));
            }
            for (const TSlot& s : n.Slots) {
                const TSlotPolygon q = TDraw2D::CalculateSlotPolygon(
                    DX + fX(PR.Left) + mx(s.X1), DY + fY(PR.Bottom) - my(s.Y1),
                    DX + fX(PR.Left) + mx(s.X2), DY + fY(PR.Bottom) - my(s.Y2), mx(s.Diameter));
                d.aG->DrawLines(*d.aP, {QPointF(q[0].X, q[0].Y), QPointF(q[1].X, q[1].Y),
                                        QPointF(q[2].X, q[2].Y), QPointF(q[3].X, q[3].Y),
                                        QPointF(q[0].X, q[0].Y)});
            }
        }
        return;
    }

    const TVLRIsoView v = FitIsoPrintView(W, L, H, R);
    const auto at = [&](const TVLRIsoPoint& p) {
        return QPointF(double(DX + pX(v.PX(p[0], p[1]))), double(DY + pY(v.PY(p[0], p[1], p[2]))));
    };
    if (SolidStyle(style)) {
        d.aB->SetColor(AlphaColorToGPColor(BoxColor()));
        d.aP->SetColor(AlphaColorToGPColor(GetColor()));
        AdjustPrintLineType(d, 0.2f, GetLineType());
        d.aP->SetWidth(d.DrawBasePtoX(0.2f));
        for (const auto& face : IsoFaces(W, L, H)) {
            QPainterPath path = Closed({at(face[0]), at(face[1]), at(face[2]), at(face[3])});
            path.setFillRule(Qt::OddEvenFill);
            d.aG->FillPath(*d.aB, path);
            d.aG->DrawPath(*d.aP, path);
        }
    } else {
        d.aP->SetColor(AlphaColorToGPColor(BoxColor()));
        AdjustPrintLineType(d, 0.2f, GetLineType());
        d.aP->SetWidth(d.DrawBasePtoX(0.2f));
        for (const auto& e : IsoEdges(W, L, H)) {
            const QPointF p = at(e[0]), q = at(e[1]);
            d.aG->DrawLine(*d.aP, float(p.x()), float(p.y()), float(q.x()), float(q.y()));
        }
    }
    const QString th = SizeText(n.Height), tl = SizeText(n.Length), tw = SizeText(n.Width);
    const int64_t ex = v.PX(W, 0), ey = (v.PY(W, 0, H) + v.PY(W, 0, 0)) / 2;
    PrintUpwards(d, th, DX + pX(ex), DY + pY(ey) + c.TextWidth(th) / 2);
    int64_t mx = (v.PX(0, 0) + v.PX(0, L)) / 2, my = (v.PY(0, L, H) + v.PY(0, 0, H)) / 2;
    c.TextOut(float(DX + pX(mx) - c.TextWidth(tl)), float(DY + pY(my)), tl);
    mx = (v.PX(W, 0) + v.PX(0, 0)) / 2;
    my = (v.PY(W, 0, H) + v.PY(0, 0, H)) / 2;
    c.TextOut(float(DX + pX(mx)), float(DY + pY(my)), tw);
}

} // namespace kvt
