#include "draw/editor/SurfaceOverlays.h"

#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/editing/DrawingTools.h"
#include "core/foundation/Act.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Format.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/LineStyles.h"
#include "draw/document/Shared.h"

#include <cmath>

namespace kvt {

namespace {

double Frac(double v) {
    return v - std::trunc(v);
}

QRectF Square(double x, double y, double r) {
    return QRectF(QPointF(x - r, y - r), QPointF(x + r, y + r));
}

QRectF Corners(double x1, double y1, double x2, double y2) {
    return QRectF(QPointF(x1, y1), QPointF(x2, y2));
}

bool Shown(const TVLRBaseItem& aItem) {
    const TVLRLayer* layer = aItem.Layer();
    return aItem.Options().Contains(lopVisible) &&
           (layer == nullptr || layer->Options().Contains(lopVisible));
}

// The tick-step candidates of each display unit.
std::vector<float> TickCandidates(TKVTUnits aUnits) {
    switch (aUnits) {
    case unMM: return {0.5f, 1, 2, 5, 10};
    case unINCH: return {0.1f, 0.2f, 0.5f, 1, 2, 5, 10};
    case unCM: return {0.2f, 0.5f, 1, 2, 5, 10};
    default: return {0.1f, 0.2f, 0.5f, 1, 2, 5, 10, 50, 100};
    }
}

} // namespace

// --- Ruler steps ---

namespace {

// Past the tables, steps go on in the same 1-2-5 series: 200, 500, 1000, 2000 ... so that a
// drawing scale that shrinks every listed step under its pixel threshold still gets ticks
// and numbers at the look of a 1:1 drawing.
float NextInSeries(float aStep) {
    double decade = std::pow(10.0, std::floor(std::log10(static_cast<double>(aStep))));
    double lead = std::round(aStep / decade);
    if (lead >= 10) { // a logarithm just under a whole power of ten
        decade *= 10;
        lead = 1;
    }
    return static_cast<float>(lead < 2 ? 2 * decade : lead < 5 ? 5 * decade : 10 * decade);
}

// The largest step tried: no ruler shows more display units than this.
constexpr float kLastStep = 1e9f;

// The first of aList, then of the series after its last entry, whose length reaches aMin
// pixels and that aTake accepts; 0 when none does.
template <typename Take>
float FirstStep(const std::vector<float>& aList, int32_t aMin,
                const std::function<int32_t(float)>& aPixels, Take aTake) {
    for (float v : aList)
        if (aTake(v) && aPixels(v) >= aMin) return v;
    for (float v = NextInSeries(aList.back()); v <= kLastStep; v = NextInSeries(v))
        if (aTake(v) && aPixels(v) >= aMin) return v;
    return 0;
}

} // namespace

void TRulerTicks::Check(const std::function<int32_t(float)>& aPixels, TKVTUnits aUnits,
                        double aMaxUnit) {
    maxUnit = aMaxUnit;
    pos.fill(-1);
    const float tick = FirstStep(TickCandidates(aUnits), 5, aPixels, [](float) { return true; });
    for (size_t i = 0; i < kSteps.size(); ++i)
        if (tick > 0 && kSteps[i] == tick) pos[i] = aPixels(tick);
    // Numbers fall on ticks: in the table 0.5 is passed over after the tick 0.2 and 5 after
    // the tick 2; past it, any step that is no whole multiple of the tick step (50 after 20).
    const auto onTicks = [tick](float v) {
        if (v <= kSteps.back())
            return !((v == 0.5f && tick == 0.2f) || (v == 5.0f && tick == 2.0f));
        if (tick <= 0) return true;
        const double n = static_cast<double>(v) / tick;
        return std::abs(n - std::round(n)) < 1e-4;
    };
    const std::vector<float> numbering(kSteps.begin(), kSteps.end());
    const float number = FirstStep(numbering, 21, aPixels, onTicks);
    if (number > 0) aPosT = number;
    fIncS = tick > 0 ? tick : 1000.0f;
}

bool TRulerTicks::Numbered(double aValue) const {
    // Before any numbering step qualified there is nothing to number by.
    if (aPosT <= 0) return false;
    return Frac(aValue / aPosT) < 0.001;
}

void TSurfaceOverlays::SetLocale(const QLocale& aLocale) {
    fLocale = aLocale;
}

QString TSurfaceOverlays::Number(QStringView aFormat, double aValue) const {
    return FormatFloat(aFormat, aValue, TFormatSettings::FromLocale(fLocale));
}

QString TSurfaceOverlays::TickText(double aValue) const {
    return fTicks.aPosT < 1 && Frac(aValue) > 0.001 ? Number(u"0.0", aValue) : Number(u"0", aValue);
}

float TSurfaceOverlays::TickLength(double aValue, int32_t aAt, const TVLRFont& aFont,
                                   float aTextHeight,
                                   const std::function<int32_t(float)>& aPixel) const {
    if (Frac(aValue) >= 0.001) return 4.0f;
    if (fTicks.aPosT > 0) {
        const double n = std::round(aValue / fTicks.aPosT) * fTicks.aPosT;
        const double extent = aTextHeight > 0 ? aTextHeight : aFont.MeasureText(TickText(n));
        if (n <= fTicks.maxUnit && std::abs(aAt - aPixel(static_cast<float>(n))) < extent / 2)
            return 4.0f;
    }
    return 8.0f;
}

void TSurfaceOverlays::CheckTickPos(bool aVertical) {
    TEditorGeometry& g = fState.Geometry();
    const TKVTDimScroll& s = g.Scroll();
    const TKVTUnits units = g.Units();
    const double d = static_cast<double>(g.DrawScale());
    double maxUnit;
    // The pointer's base values carry the drawing scale, so they meet the scaled label size.
    if (aVertical) {
        const int32_t h = fScreen.SurfaceHeight();
        maxUnit = g.BaseMMY(h) < s.bSHLab ? g.WorldY(h, true) : GetValue(s.bHLab, units) * d;
        fTicks.Check([&g](float v) { return g.CoordDY(v, false); }, units, maxUnit);
    } else {
        const int32_t w = fScreen.SurfaceWidth();
        maxUnit = g.BaseMMX(w) < s.bSWLab ? g.WorldX(w, true) : GetValue(s.bWLab, units) * d;
        fTicks.Check([&g](float v) { return g.CoordDX(v, false); }, units, maxUnit);
    }
}

// --- Grid and reference lines ---

void TSurfaceOverlays::DrawGrid(TVLRCanvas& aCanvas, TVLRPaint& aPaint) {
    TEditorGeometry& g = fState.Geometry();
    const TVLREditorGrid& grid = fState.Grid();
    const int64_t ix = grid.BaseIncX();
    const int64_t iy = grid.BaseIncY();
    if (ix <= 0 || iy <= 0) return;
    const TKVTDimScroll& s = g.Scroll();
    const int64_t W = s.bSWLab > 0 ? s.bSWLab : s.bWLab;
    const int64_t H = s.bSHLab > 0 ? s.bSHLab : s.bHLab;
    // A grid finer than 3 screen pixels would only grey the label; snapping still uses it.
    const float zoom = g.Zoom();
    if ((g.BaseToScreenX(ix) - g.BaseToScreenX(0)) * zoom < 3 ||
        (g.BaseToScreenY(iy) - g.BaseToScreenY(0)) * zoom < 3)
        return;
    // Only what the view shows: the label pixels between the surface's edges.
    const double left = (0 - g.TranslateX()) / zoom - 1;
    const double right = (fScreen.SurfaceWidth() - g.TranslateX()) / zoom + 1;
    const double top = (0 - g.TranslateY()) / zoom - 1;
    const double bottom = (fScreen.SurfaceHeight() - g.TranslateY()) / zoom + 1;
    aPaint.SetColor(ColorToARGB(grid.StepColor()));
    aPaint.SetStrokeWidth(0);
    aPaint.SetAntiAlias(false);
    const TKVTGridDraw style = grid.Style();
    if (style == gdPoints) {
        aPaint.SetStyle(psStroke);
        std::vector<QPointF> pts;
        for (int64_t y = iy; y < H; y += iy) {
            const double py = g.BaseToScreenY(y);
            if (py < top || py > bottom) continue;
            for (int64_t x = ix; x < W; x += ix) {
                const double px = g.BaseToScreenX(x);
                if (px >= left && px <= right) pts.emplace_back(px, py);
            }
        }
        if (!pts.empty()) aCanvas.DrawPoints(pmPoints, pts, aPaint);
    } else if (style == gdLines) {
        aPaint.SetStyle(psStroke);
        const double unit = static_cast<double>(g.DrawScale()) * 10000;
        std::vector<QPointF> step, units;
        const float w = g.BaseToScreenX(W);
        const float h = g.BaseToScreenY(H);
        for (int64_t y = iy; y < H; y += iy) {
            const float py = g.BaseToScreenY(y);
            if (py < top || py > bottom) continue;
            auto& to = Frac(static_cast<double>(y) / unit) == 0 ? units : step;
            to.emplace_back(0, py);
            to.emplace_back(w, py);
        }
        for (int64_t x = ix; x < W; x += ix) {
            const float px = g.BaseToScreenX(x);
            if (px < left || px > right) continue;
            auto& to = Frac(static_cast<double>(x) / unit) == 0 ? units : step;
            to.emplace_back(px, 0);
            to.emplace_back(px, h);
        }
        if (!step.empty()) aCanvas.DrawPoints(pmLines, step, aPaint);
        aPaint.SetColor(ColorToARGB(grid.UnitsColor()));
        if (!units.empty()) aCanvas.DrawPoints(pmLines, units, aPaint);
    }
    aPaint.SetAntiAlias(true);
}

void TSurfaceOverlays::DrawRefLines(TVLRCanvas& aCanvas, TVLRDraw& aDraw) {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr || doc->NumRefLines() < 1 || aDraw.kP == nullptr) return;
    TVLRPaint& p = *aDraw.kP;
    p.SetAntiAlias(false);
    p.SetStyle(psStroke);
    p.SetDash({aDraw.w05, aDraw.w05}, 1.0f);
    p.SetColor(ColorToARGB(fState.SelColors().RefLine));
    p.SetStrokeWidth(0);
    for (int32_t i = 1; i <= doc->NumRefLines(); ++i) {
        const TKVTRefLine r = doc->GetRefLine(i);
        aCanvas.DrawLine(aDraw.DSX() + r.DrawX1(aDraw), aDraw.DSY() + r.DrawY1(aDraw),
                         aDraw.DSX() + r.DrawX2(aDraw), aDraw.DSY() + r.DrawY2(aDraw), p);
    }
}

// --- Rulers ---

void TSurfaceOverlays::PaintRulers(TVLRCanvas& aCanvas) {
    TVLRRulers& r = fState.Rulers();
    const TKVTShowRulers vis = r.Visible();
    if (vis.IsEmpty()) return;
    const TKVTDimScroll& s = fState.Geometry().Scroll();
    const float width = static_cast<float>(fScreen.SurfaceWidth());
    const float height = static_cast<float>(fScreen.SurfaceHeight());
    TVLRPaint back;
    back.SetAntiAlias(true);
    back.SetStyle(psFill);
    back.SetColor(ColorToARGB(r.Color()));
    if (vis.Contains(rvLeft)) aCanvas.DrawRect(Corners(0, 0, s.lRuler, height), back);
    if (vis.Contains(rvRight)) aCanvas.DrawRect(Corners(width - s.rRuler, 0, width, height), back);
    if (vis.Contains(rvTop)) aCanvas.DrawRect(Corners(0, 0, width, s.tRuler), back);
    if (vis.Contains(rvBottom))
        aCanvas.DrawRect(Corners(0, height - s.bRuler, width, height), back);
    const TEditorFont& ef = r.Font();
    TVLRFont font;
    font.Family = ef.Name;
    font.Bold = ef.Style.Contains(fsBold);
    font.Italic = ef.Style.Contains(fsItalic);
    // A negative height is the character height in pixels at 96 dpi; its point size scaled.
    const int32_t points =
        ef.Height < 0 ? static_cast<int32_t>(Round(-ef.Height * 72.0 / 96.0)) : ef.Height;
    font.Size = static_cast<float>(ScalePos(points, fState.Geometry().DpiY()));
    const float h = font.Descent() - font.Ascent(); // Skia's sign: negative for real fonts
    TVLRPaint text;
    text.SetAntiAlias(true);
    text.SetStyle(psStrokeAndFill);
    text.SetColor(ColorToARGB(ef.Color));
    if (vis.Contains(rvLeft) || vis.Contains(rvRight))
        PaintLeftRightRuler(aCanvas, back, text, font, h);
    if (vis.Contains(rvTop) || vis.Contains(rvBottom))
        PaintTopBottomRuler(aCanvas, back, text, font, h);
}

void TSurfaceOverlays::PaintLeftRightRuler(TVLRCanvas& aCanvas, TVLRPaint& aBack, TVLRPaint& aText,
                                           const TVLRFont& aFont, float aH) {
    TEditorGeometry& g = fState.Geometry();
    const TKVTDimScroll& s = g.Scroll();
    const TVLRRulers& r = fState.Rulers();
    const TKVTShowRulers vis = r.Visible();
    TVLRShared* doc = fState.Vellora();
    const int32_t width = fScreen.SurfaceWidth();
    const int32_t height = fScreen.SurfaceHeight();
    const int32_t w = s.lRuler >= 1 ? s.lRuler : s.rRuler;
    const int32_t half = w / 2;
    const bool left = vis.Contains(rvLeft);
    const bool right = vis.Contains(rvRight);
    const bool bottom = vis.Contains(rvBottom);
    if (r.ShowSize() && doc != nullptr && doc->SizeSelection(1) >= 0) {
        const float aSize1 = doc->SizeSelection(3);
        const float aSize2 = doc->SizeSelection(4);
        aBack.SetColor(ColorToARGB(r.SizeColor()));
        const int32_t limit = bottom ? height - s.bRuler : height;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0 && !left) || (side == 1 && !right)) continue;
            int32_t y1 = g.CoordDY(aSize1, true);
            int32_t y2 = g.CoordDY(aSize2, true);
            y1 = std::max<int32_t>(y1, side == 0 ? s.lRuler : s.tRuler);
            if (bottom) y2 = std::min(y2, height - s.bRuler);
            if (y1 >= limit) continue;
            const double x = side == 0 ? s.lRuler - 2 : width - s.rRuler;
            aCanvas.DrawRect(Corners(x, y1, x + 2, y2), aBack);
        }
    }
    aBack.SetColor(ColorToARGB(r.TickColor()));
    aBack.SetAntiAlias(false);
    aBack.SetStrokeWidth(0);
    aBack.SetStyle(psStroke);
    CheckTickPos(true);
    for (double posL = 0; posL <= fTicks.maxUnit; posL += fTicks.fIncS) {
        const int32_t y = g.CoordDY(static_cast<float>(posL), true);
        if (bottom && y > height - s.bRuler) break;
        if (y < w) continue;
        const bool numbered = fTicks.Numbered(posL);
        const float len = numbered ? 3.0f
                                   : TickLength(posL, y, aFont, std::fabs(aH),
                                                [&g](float v) { return g.CoordDY(v, true); });
        if (left) aCanvas.DrawLine(s.lRuler, y, s.lRuler - len, y, aBack);
        if (right) aCanvas.DrawLine(width - s.rRuler, y, width - s.rRuler + len, y, aBack);
        if (!numbered) continue;
        const QString t = TickText(posL);
        const float tw = aFont.MeasureText(t);
        if (left) aCanvas.DrawText(t, half - tw / 2, y - aH / 2, aFont, aText);
        if (right) aCanvas.DrawText(t, width - half - tw / 2, y - aH / 2, aFont, aText);
    }
    if (r.ShowAlign()) {
        aBack.SetColor(ColorToARGB(fState.SelColors().Align));
        aBack.SetStyle(psFill);
        const int32_t y = g.CoordDY(static_cast<float>(r.AlignTop()) / 1000.0f, true);
        if (s.tRuler <= y && y <= height - s.bRuler) {
            const auto tri = [&](float x0, float dx) {
                QPainterPath p;
                p.moveTo(x0, y);
                p.lineTo(x0 + dx, y - 4);
                p.lineTo(x0 + dx, y + 4);
                p.closeSubpath();
                aCanvas.DrawPath(p, aBack);
            };
            if (left) tri(s.lRuler - 2, -6);
            if (right) tri(width - s.rRuler + 2, 6);
        }
    }
}

void TSurfaceOverlays::PaintTopBottomRuler(TVLRCanvas& aCanvas, TVLRPaint& aBack, TVLRPaint& aText,
                                           const TVLRFont& aFont, float aH) {
    TEditorGeometry& g = fState.Geometry();
    const TKVTDimScroll& s = g.Scroll();
    const TVLRRulers& r = fState.Rulers();
    const TKVTShowRulers vis = r.Visible();
    TVLRShared* doc = fState.Vellora();
    const int32_t width = fScreen.SurfaceWidth();
    const int32_t height = fScreen.SurfaceHeight();
    const int32_t w = s.tRuler >= 1 ? s.tRuler : s.bRuler;
    const int32_t half = w / 2;
    const bool top = vis.Contains(rvTop);
    const bool bottom = vis.Contains(rvBottom);
    const bool right = vis.Contains(rvRight);
    if (r.ShowSize() && doc != nullptr && doc->SizeSelection(1) >= 0) {
        const float aSize1 = doc->SizeSelection(1);
        const float aSize2 = doc->SizeSelection(2);
        int32_t x1 = std::max(g.CoordDX(aSize1, true), w);
        int32_t x2 = g.CoordDX(aSize2, true);
        aBack.SetColor(ColorToARGB(r.SizeColor()));
        // Filled, whatever the other ruler pair's ticks left in the paint.
        aBack.SetStyle(psFill);
        if (right) x2 = std::min(x2, width - s.rRuler);
        if (x1 < (right ? width - s.rRuler : width)) {
            if (top) aCanvas.DrawRect(Corners(x1, s.tRuler - 2, x2, s.tRuler), aBack);
            if (bottom)
                aCanvas.DrawRect(Corners(x1, height - s.bRuler, x2, height - s.bRuler + 2), aBack);
        }
    }
    aBack.SetColor(ColorToARGB(r.TickColor()));
    aBack.SetAntiAlias(false);
    aBack.SetStrokeWidth(0);
    aBack.SetStyle(psStroke);
    CheckTickPos(false);
    for (double posL = 0; posL <= fTicks.maxUnit; posL += fTicks.fIncS) {
        const int32_t x = g.CoordDX(static_cast<float>(posL), true);
        if (right && x > width - w) break;
        if (x < w) continue;
        const bool numbered = fTicks.Numbered(posL);
        const float len =
            numbered ? 3.0f
                     : TickLength(posL, x, aFont, 0, [&g](float v) { return g.CoordDX(v, true); });
        if (top) aCanvas.DrawLine(x, s.tRuler, x, s.tRuler - len, aBack);
        if (bottom) aCanvas.DrawLine(x, height - s.bRuler, x, height - s.bRuler + len, aBack);
        if (!numbered) continue;
        const QString t = TickText(posL);
        const float tw = aFont.MeasureText(t);
        if (top) aCanvas.DrawText(t, x - tw / 2, half - aH / 2, aFont, aText);
        if (bottom) aCanvas.DrawText(t, x - tw / 2, height - half - aH / 2, aFont, aText);
    }
    if (r.ShowAlign()) {
        aBack.SetColor(ColorToARGB(fState.SelColors().Align));
        aBack.SetStyle(psFill);
        const int32_t x = g.CoordDX(static_cast<float>(r.AlignLeft()) / 1000.0f, true);
        if (s.lRuler <= x && x <= width - s.rRuler) {
            const auto tri = [&](float y0, float dy) {
                QPainterPath p;
                p.moveTo(x, y0);
                p.lineTo(x - 4, y0 + dy);
                p.lineTo(x + 4, y0 + dy);
                p.closeSubpath();
                aCanvas.DrawPath(p, aBack);
            };
            if (top) tri(s.tRuler - 2, -6);
            if (bottom) tri(height - s.bRuler + 2, 6);
        }
        if (top && vis.Contains(rvLeft)) {
            aText.SetColor(ColorToARGB(fState.SelColors().AlignText));
            const float ah = std::fabs(aH);
            const QString t1 = Number(u"0.#", static_cast<double>(r.AlignLeft()) / 1000);
            const QString t2 = Number(u"0.#", static_cast<double>(r.AlignTop()) / 1000);
            aCanvas.DrawText(t1, (s.lRuler - aFont.MeasureText(t1)) / 2,
                             (s.tRuler / 2.0f + ah) / 2 - 2, aFont, aText);
            aCanvas.DrawText(t2, (s.lRuler - aFont.MeasureText(t2)) / 2,
                             s.tRuler / 2.0f + (s.tRuler / 2.0f + ah) / 2 - 2, aFont, aText);
            aText.SetColor(ColorToARGB(r.Font().Color));
        }
    }
}

void TSurfaceOverlays::DrawAlignLines(TVLRCanvas& aCanvas) {
    const TVLRRulers& r = fState.Rulers();
    if (!r.ShowAlign()) return;
    TEditorGeometry& g = fState.Geometry();
    const TKVTDimScroll& s = g.Scroll();
    const int32_t width = fScreen.SurfaceWidth();
    const int32_t height = fScreen.SurfaceHeight();
    TVLRPaint p;
    p.SetAntiAlias(false);
    p.SetStyle(psStroke);
    p.SetColor(ColorToARGB(fState.SelColors().Align));
    p.SetStrokeWidth(1.0f);
    p.SetDash({4, 4}, 0);
    const int32_t x = g.CoordDX(static_cast<float>(r.AlignLeft()) / 1000.0f, true);
    if (s.lRuler < x && x < width - s.rRuler)
        aCanvas.DrawLine(x, s.tRuler, x, height - s.bRuler, p);
    const int32_t y = g.CoordDY(static_cast<float>(r.AlignTop()) / 1000.0f, true);
    if (s.tRuler < y && y < height - s.bRuler)
        aCanvas.DrawLine(s.lRuler, y, width - s.rRuler, y, p);
}

// --- Handles ---

void TSurfaceOverlays::DrawSelPoints(TVLRCanvas& aCanvas) {
    if (TAct::fCurAction == eaEdText || TAct::fCurAction == eaMoveText) return;
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr) return;
    TEditorGeometry& g = fState.Geometry();
    const TVLRSelColors& c = fState.SelColors();
    const float ref = static_cast<float>(fState.SizeRef());
    TVLRPaint p;
    p.SetAntiAlias(true);
    p.SetStrokeCap(scRound);
    p.SetStrokeJoin(sjRound);
    const auto dot = [&](double x, double y, double r, TColor col) {
        p.SetStyle(psFill);
        p.SetColor(ColorToARGB(col));
        aCanvas.DrawOval(Square(x, y, r), p);
    };
    const auto cross = [&](float x, float y, TColor col) {
        p.SetStyle(psStroke);
        p.SetStrokeWidth(1);
        p.SetColor(ColorToARGB(col));
        aCanvas.DrawLine(x - ref, y, x + ref, y, p);
        aCanvas.DrawLine(x, y - ref, x, y + ref, p);
    };
    const int32_t count = doc->GetSelPointCount();
    for (int32_t i = 1; i <= count; ++i) {
        const auto v = doc->GetSelPoint(i);
        if (v.Item == nullptr || !Shown(*v.Item)) continue;
        const float x = static_cast<float>(g.CoordDX(v.X1, true));
        const float y = static_cast<float>(g.CoordDY(v.Y1, true));
        switch (v.SelType) {
        case stData:
            // The second band of the data grip has no height: only the black bar shows.
            p.SetStyle(psFill);
            p.SetColor(0xFF000000);
            aCanvas.DrawRect(Corners(x - 3, y - 2, x + 3, y), p);
            break;
        case stPoint: dot(x, y, fState.SizePoint(), c.SelectionItem); break;
        case stSizePoint:
        case stPolyPoint: dot(x, y, 3, v.Pos == TAct::fPos1 ? c.Radio : c.SizeColor); break;
        case stFixedPoint:
        case stFixedRect: dot(x, y, 3, c.FixColor); break;
        case stBezier: dot(x, y, 3, c.Bezier); break;
        case stBezierCtrl:
        case stRadio:
        case stRadioX:
        case stRadioY:
        case stArcLink:
        case stArc: dot(x, y, 3, c.Radio); break;
        case stCenter:
        case stAlign: cross(x, y, c.Align); break;
        case stCenterCircle: cross(x, y, c.Center); break;
        case stRefLine: {
            p.SetStyle(psStroke);
            p.SetStrokeWidth(1);
            p.SetColor(0xFFFF0000);
            const float x2 = static_cast<float>(g.CoordDX(v.X2, true));
            const float y2 = static_cast<float>(g.CoordDY(v.Y2, true));
            for (const QPointF& e : {QPointF(x, y), QPointF(x2, y2)}) {
                const float ex = static_cast<float>(e.x());
                const float ey = static_cast<float>(e.y());
                aCanvas.DrawLine(ex - ref, ey - ref, ex + ref, ey + ref, p);
                aCanvas.DrawLine(ex - ref, ey + ref, ex + ref, ey - ref, p);
            }
            break;
        }
        case stRect: {
            p.SetStyle(psStroke);
            p.SetStrokeWidth(1);
            p.SetColor(ColorToARGB(c.SelectionItem));
            const float x2 = static_cast<float>(g.CoordDX(v.X2, true));
            const float y2 = static_cast<float>(g.CoordDY(v.Y2, true));
            aCanvas.DrawRect(Corners(x - 1, y - 1, x2 + 1, y2 + 1), p);
            break;
        }
        case stDispWidth:
            p.SetStyle(psFill);
            p.SetColor(0xFFFFA500);
            aCanvas.DrawRect(Corners(x - 4, y - 6, x + 4, y + 6), p);
            p.SetStyle(psStroke);
            p.SetStrokeWidth(1);
            p.SetColor(0xFF000000);
            aCanvas.DrawRect(Corners(x - 4, y - 6, x + 4, y + 6), p);
            break;
        default: // stNone and the eight sizing grips
            p.SetStyle(psFill);
            p.SetColor(ColorToARGB(c.SizeColor));
            aCanvas.DrawRect(Square(x, y, 3), p);
            break;
        }
    }
}

// --- Outline of the action ---

bool TSurfaceOverlays::ActionInProgress() const {
    return TAct::fDrawType != dtNone;
}

QPainterPath TSurfaceOverlays::GetPath(TKVTDrawType aType) {
    QPainterPath path;
    TEditorGeometry& g = fState.Geometry();
    const double x1 = fInput.PO.x(), y1 = fInput.PO.y();
    const double x2 = fInput.LP.x(), y2 = fInput.LP.y();
    const double dx = x2 - x1, dy = y2 - y1;
    switch (aType) {
    case dtPolyline:
        if (TAct::NumPoints() < 1) break;
        path.moveTo(g.ScreenMMX(TAct::GetPointX(0)), g.ScreenMMY(TAct::GetPointY(0)));
        for (int32_t i = 1; i < TAct::NumPoints(); ++i)
            path.lineTo(g.ScreenMMX(TAct::GetPointX(i)), g.ScreenMMY(TAct::GetPointY(i)));
        break;
    case dtDocument:
        path.moveTo(x1, y2);
        path.cubicTo(x1 + dx / 4, y2 + dy / 4, x2 - dx / 4, y2 - dy / 4, x2, y2);
        path.lineTo(x2, y1);
        path.lineTo(x1, y1);
        path.lineTo(x1, y2);
        break;
    case dtStart:
        path.moveTo(x1 + dx / 8, y1);
        path.lineTo(x2 - dx / 8, y1);
        path.lineTo(x2, y1 + dy / 2);
        path.lineTo(x2 - dx / 8, y2);
        path.lineTo(x1 + dx / 8, y2);
        path.cubicTo(x1, y2 - dy / 4, x1, y1 + dy / 4, x1 + dx / 8, y1);
        break;
    case dtEnd:
        path.moveTo(x2 - dx / 8, y2);
        path.lineTo(x1, y2);
        path.lineTo(x1 + dx / 8, y1 + dy / 2);
        path.lineTo(x1, y1);
        path.lineTo(x2 - dx / 8, y1);
        path.cubicTo(x2, y1 + dy / 4, x2, y2 - dy / 4, x2 - dx / 8, y2);
        break;
    default: break;
    }
    return path;
}

void TSurfaceOverlays::DrawActionOutline(TVLRCanvas& aCanvas, TVLRPaint& aPaint) {
    TVLRDraw& drw = fState.Drw();
    TEditorGeometry& g = fState.Geometry();
    aPaint.SetColor(ColorToARGB(fState.SelColors().Draw));
    aPaint.SetStyle(psStroke);
    aPaint.ClearDash();
    aPaint.SetStrokeWidth(1.0f);
    const TKVTDrawType type = TAct::fDrawType;
    QPoint a = fInput.PO;
    QPoint b = fInput.LP;
    const bool both = a.x() != b.x() && a.y() != b.y();
    // Flow shapes dragged left or up are drawn on the rectangle between anchor and pointer.
    const auto normalise = [&] {
        a = QPoint(std::min(fInput.PO.x(), fInput.LP.x()), std::min(fInput.PO.y(), fInput.LP.y()));
        b = QPoint(std::max(fInput.PO.x(), fInput.LP.x()), std::max(fInput.PO.y(), fInput.LP.y()));
    };
    const auto polyline = [&](std::initializer_list<QPointF> aPts) {
        const QPointF* prev = nullptr;
        for (const QPointF& p : aPts) {
            if (prev) aCanvas.DrawLine(prev->x(), prev->y(), p.x(), p.y(), aPaint);
            prev = &p;
        }
    };
    const double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
    switch (type) {
    case dtSelRect:
        if (!both) break;
        aPaint.SetAntiAlias(false);
        if (!(x2 >= x1 && y2 >= y1)) {
            TVLRPaint* saved = drw.kP;
            drw.kP = &aPaint;
            AdjustLineType(drw, ii0505, isNormal);
            drw.kP = saved;
        }
        aCanvas.DrawRect(Corners(x1, y1, x2, y2), aPaint);
        break;
    case dtLine:
        aPaint.SetAntiAlias(!fState.OrtoLines());
        // An open-ended tool shows the points it has picked before the band to the pointer.
        if (OpenEndedTool() && TAct::NumPoints() > 1) aCanvas.DrawPath(GetPath(dtPolyline), aPaint);
        if (a != b) aCanvas.DrawLine(x1, y1, x2, y2, aPaint);
        break;
    case dtRect:
        if (!both) break;
        aPaint.SetAntiAlias(false);
        aCanvas.DrawRect(Corners(x1, y1, x2, y2), aPaint);
        break;
    case dtCircle: {
        if (!both) break;
        aPaint.SetAntiAlias(true);
        const int64_t r = TDraw2D::Distance(a.x(), a.y(), b.x(), b.y());
        aCanvas.DrawOval(Square(x1, y1, static_cast<double>(r)), aPaint);
        break;
    }
    case dtCircle2P: {
        if (!both) break;
        aPaint.SetAntiAlias(true);
        int64_t cx = 0, cy = 0, r = 0;
        if (TDraw2D::CircleTwoPoints(x1, y1, x2, y2, cx, cy, r))
            aCanvas.DrawOval(Square(cx, cy, static_cast<double>(r)), aPaint);
        break;
    }
    case dtCircle3P:
    case dtArc3P: {
        aPaint.SetAntiAlias(true);
        const double p0x = g.ScreenMMX(TAct::GetPointX(0));
        const double p0y = g.ScreenMMY(TAct::GetPointY(0));
        int64_t cx = 0, cy = 0, r = 0;
        if (TAct::fCurState == edPickSecond) {
            if (TDraw2D::CircleThreePoints(p0x, p0y, x1, y1, x2, y2, cx, cy, r))
                aCanvas.DrawOval(Square(cx, cy, static_cast<double>(r)), aPaint);
            break;
        }
        const double p1x = g.ScreenMMX(TAct::GetPointX(1));
        const double p1y = g.ScreenMMY(TAct::GetPointY(1));
        if (type == dtCircle3P) {
            if (TDraw2D::CircleThreePoints(p0x, p0y, p1x, p1y, x2, y2, cx, cy, r))
                aCanvas.DrawOval(Square(cx, cy, static_cast<double>(r)), aPaint);
            break;
        }
        double start = 0, end = 0, sweep = 0;
        bool ccw = false;
        if (TDraw2D::ArcThreePoints(static_cast<int64_t>(p0x), static_cast<int64_t>(p0y),
                                    static_cast<int64_t>(p1x), static_cast<int64_t>(p1y), b.x(),
                                    b.y(), cx, cy, r, start, end, sweep, ccw))
            aCanvas.DrawArc(Square(cx, cy, static_cast<double>(r)),
                            static_cast<float>(start * 180 / M_PI),
                            static_cast<float>(sweep * 180 / M_PI), false, aPaint);
        break;
    }
    case dtEllipse: {
        aPaint.SetAntiAlias(true);
        const QPoint co = fInput.CO;
        if (TAct::fCurState == edPickRadioX) {
            aCanvas.DrawLine(x1, y1, x2, y2, aPaint);
        } else {
            aCanvas.DrawLine(fInput.PO2.x(), co.y(), co.x(), co.y(), aPaint);
            aCanvas.DrawLine(co.x(), co.y(), co.x(), y2, aPaint);
        }
        break;
    }
    case dtTerminator: {
        if (!both) break;
        aPaint.SetAntiAlias(false);
        const QRectF r = Corners(x1, y1, x2, y2).normalized();
        // Radii beyond half a side shrink in proportion, which gives a stadium.
        double rx = std::fabs(y2 - y1);
        double ry = rx;
        const double k = std::min({1.0, r.width() / (rx + rx), r.height() / (ry + ry)});
        rx *= k;
        ry *= k;
        aCanvas.DrawRoundRect(r, static_cast<float>(rx), static_cast<float>(ry), aPaint);
        break;
    }
    case dtFlowEllipse:
        if (!both) break;
        aPaint.SetAntiAlias(true);
        aCanvas.DrawOval(Corners(x1, y1, x2, y2).normalized(), aPaint);
        break;
    case dtLink:
    case dtPolyLink:
        aPaint.SetAntiAlias(true);
        if ((type == dtLink && TAct::fCurState == edPickSecond) ||
            (type == dtPolyLink && TAct::fCurState == edPickNext && a != b))
            aCanvas.DrawLine(x1, y1, x2, y2, aPaint);
        if (fInput.fLink.draw) {
            aPaint.SetStrokeWidth(2);
            aCanvas.DrawRect(Corners(x2 - 5, y2 - 5, x2 + 6, y2 + 6), aPaint);
            aPaint.SetStrokeWidth(1);
        }
        break;
    case dtDiamond:
    case dtDocument:
    case dtData:
    case dtHexagon:
    case dtStart:
    case dtStep:
    case dtEnd: {
        if (!both) break;
        aPaint.SetAntiAlias(true);
        normalise();
        const QPoint savedPO = fInput.PO;
        const QPoint savedLP = fInput.LP;
        fInput.PO = a;
        fInput.LP = b;
        const double X1 = a.x(), Y1 = a.y(), X2 = b.x(), Y2 = b.y();
        const double DX = X2 - X1, DY = Y2 - Y1;
        switch (type) {
        case dtDiamond:
            polyline({{X1 + DX / 2, Y1},
                      {X2, Y1 + DY / 2},
                      {X1 + DX / 2, Y2},
                      {X1, Y1 + DY / 2},
                      {X1 + DX / 2, Y1}});
            break;
        case dtData:
            polyline({{X1 + DX / 8, Y1}, {X2, Y1}, {X2 - DX / 8, Y2}, {X1, Y2}, {X1 + DX / 8, Y1}});
            break;
        case dtHexagon:
            polyline({{X1 + DX / 4, Y1},
                      {X2 - DX / 4, Y1},
                      {X2, Y1 + DY / 2},
                      {X2 - DX / 4, Y2},
                      {X1 + DX / 4, Y2},
                      {X1, Y1 + DY / 2},
                      {X1 + DX / 4, Y1}});
            break;
        case dtStep:
            polyline({{X1, Y1},
                      {X2 - DX / 8, Y1},
                      {X2, Y1 + DY / 2},
                      {X2 - DX / 8, Y2},
                      {X1, Y2},
                      {X1 + DX / 8, Y1 + DY / 2},
                      {X1, Y1}});
            break;
        default: aCanvas.DrawPath(GetPath(type), aPaint); break;
        }
        fInput.PO = savedPO;
        fInput.LP = savedLP;
        break;
    }
    default: break;
    }
}

bool TSurfaceOverlays::OpenEndedTool() {
    const TVLRDrawingTool* tool = DrawingTool(TAct::fCurAction);
    return tool && tool->Steps.OpenEnded;
}

void TSurfaceOverlays::DrawSnapMarker(TVLRCanvas& aCanvas, TVLRPaint& aPaint) {
    const TKVTRef& ref = fInput.fRef;
    aPaint.SetStrokeWidth(2.0f);
    aPaint.SetColor(ColorToARGB(fState.SelColors().RefPoint));
    aPaint.SetStyle(psStroke);
    aPaint.ClearDash();
    const float px = static_cast<float>(ref.pX);
    const float py = static_cast<float>(ref.pY);
    switch (ref.fType) {
    case rtyRect: aCanvas.DrawRect(Corners(px - 5, py - 5, px + 6, py + 6), aPaint); break;
    case rtyCircle: aCanvas.DrawOval(Corners(px - 5, py - 5, px + 6, py + 6), aPaint); break;
    case rtyCross:
        aCanvas.DrawLine(px - 5, py - 5, px + 6, py + 6, aPaint);
        aCanvas.DrawLine(px + 5, py - 5, px - 6, py + 6, aPaint);
        break;
    }
    aPaint.SetStrokeWidth(1.0f);
}

} // namespace kvt
