#include "draw/items/Symbol.h"

#include "core/document/items/Layer.h"
#include "core/geometry/Draw2D.h"
#include "core/symbols/SymStates.h"
#include "draw/canvas/LineStyles.h"
#include "draw/items/ItemFrame.h"

#include <cmath>
#include <numbers>

namespace kvt {

namespace {

QPointF SymPoint(const TVLRBaseSym& aSym, int32_t k, const TVLRBaseDraw& d) {
    return {aSym.DrawX(k, d), aSym.DrawY(k, d)};
}

// An arc of the oval in the faces' convention (degrees, clockwise on the y-down page) added to
// a path, whose angles run the other way; an empty path starts at the arc.
void AddArc(QPainterPath& aPath, const QRectF& aOval, double aStart, double aSweep) {
    if (aPath.isEmpty()) aPath.arcMoveTo(aOval, -aStart);
    aPath.arcTo(aOval, -aStart, -aSweep);
}

void StartLayer(TVLRDraw& d, const TVLRLayer& l) {
    d.aConf.Ini(l.Color(), l.BackColor(), l.Fill(), l.LineType(), l.PenWidth());
    d.aConf.IniFont(l.FontColor(), l.Bold(), l.Italic(), l.Underline(), l.FontName(),
                    l.FontHeight(), 1.0f);
}

// The state records: the value into the running state. False for a geometry record.
bool ApplyState(TKVTDrawConf& c, const TVLRBaseSym& aSym) {
    switch (aSym.SymType()) {
    case syPenW: c.fPenWidth = static_cast<const TVLRSymPenWidth&>(aSym).GetPenWidth(); break;
    case syFill: c.fFill = static_cast<const TVLRSymFill&>(aSym).Fill(); break;
    case syRoundCap: c.fRound = static_cast<const TVLRSymRoundCap&>(aSym).Round(); break;
    case syScalePen: c.fScalePen = static_cast<const TVLRSymScalePen&>(aSym).ScalePen(); break;
    case syFColor: c.fFColor = static_cast<const TVLRSymFColor&>(aSym).Color(); break;
    case syBColor: c.fBColor = static_cast<const TVLRSymBColor&>(aSym).Color(); break;
    case syLineType: c.fLinType = static_cast<const TVLRSymLineType&>(aSym).LineType(); break;
    case syFontColor: c.fFontColor = static_cast<const TVLRSymFontColor&>(aSym).Color(); break;
    case syFontHeight:
        c.fFontHeight = static_cast<const TVLRSymFontHeight&>(aSym).GetFontHeight();
        break;
    case syFontName: c.fFontName = static_cast<const TVLRSymFontName&>(aSym).Name(); break;
    case syFontBold: c.fBold = static_cast<const TVLRSymBold&>(aSym).Bold(); break;
    case syFontItalic: c.fItalic = static_cast<const TVLRSymItalic&>(aSym).Italic(); break;
    case syFontUnderline:
        c.fUnderline = static_cast<const TVLRSymUnderline&>(aSym).Underline();
        break;
    case syFontScale: c.fFontScale = static_cast<const TVLRSymFontScale&>(aSym).Scale(); break;
    default: return false;
    }
    return true;
}

// --- Screen --------------------------------------------------------------------------------

class TScreenWalk {
public:
    TScreenWalk(TVLRDraw& d, const TVLRBaseLibSymbol& aSymbol, float aScale)
        : d(d), c(d.aConf), p(*d.kP), fSymbol(aSymbol), fScale(aScale) {}

    void Run() {
        for (int32_t i = 1; i <= fSymbol.GetItemsCount(); ++i) {
            const TVLRBaseSym* s = fSymbol.GetItem(i);
            if (!s || ApplyState(c, *s)) continue;
            Element(*s);
        }
        if (d.aDrawLinkPto && fSymbol.GetNumLinks() > 0) {
            p.SetColor(d.aLinkPoint);
            p.SetStyle(psStroke);
            const auto X = [&](int64_t v) { return double(fSymbol.DrawX(v, d)); };
            for (int32_t k = 1; k <= fSymbol.GetNumLinks(); ++k) {
                const TKVLk L = fSymbol.GetLink(k);
                d.kC->DrawOval(QRectF(QPointF(X(int64_t(L.X) - 1000), X(int64_t(L.Y) - 1000)),
                                      QPointF(X(int64_t(L.X) + 1000), X(int64_t(L.Y) + 1000))),
                               p);
            }
        }
    }

private:
    // Rule W: the outline width before the canvas scale.
    float PenW() const {
        const float w = c.fScalePen ? c.fPenWidth : c.fPenWidth / fScale;
        return d.DrawBasePtoX(w);
    }
    void FillPaint() {
        p.SetColor(c.fBColor);
        p.SetStyle(psFill);
    }
    void OutlinePaint() {
        p.SetStyle(psStroke);
        p.SetColor(c.fFColor);
        p.SetStrokeWidth(PenW());
    }
    void Cap() { p.SetStrokeCap(c.fRound ? scRound : scButt); }
    void LineType() { AdjustLineType(d, c.fLinType, isNormal); }
    void Smooth() { p.SetAntiAlias(true); }
    // Fill then outline by the state, as closed shapes are drawn.
    template <class F> void Shape(F&& draw) {
        if (c.fFill) {
            FillPaint();
            draw();
        }
        if (c.fPenWidth > 0) {
            OutlinePaint();
            draw();
        }
    }
    void DrawPath(const QPainterPath& aPath) {
        p.SetFillRule(frWinding);
        d.kC->DrawPath(aPath, p);
    }
    // Fill without dashes, then the outline with caps and the line type.
    void ClosedPath(const QPainterPath& aPath, bool aFill) {
        if (aFill) {
            FillPaint();
            p.ClearDash();
            DrawPath(aPath);
        }
        if (c.fPenWidth > 0) {
            Cap();
            OutlinePaint();
            LineType();
            DrawPath(aPath);
        }
    }
    // The first point of a path element, or the continuation of the contour.
    void PathPoint(QPointF aPoint, bool aLineIfOpen) {
        if (c.fIniPath) {
            c.fIniPath = false;
            fPath.moveTo(aPoint);
        } else if (aLineIfOpen) {
            fPath.lineTo(aPoint);
        }
    }

    void Element(const TVLRBaseSym& s) {
        switch (s.SymType()) {
        case syPath: {
            c.fPath = static_cast<const TVLRSymPath&>(s).Open();
            if (c.fPath) {
                fPath = QPainterPath();
                fHasPath = true;
                c.fIniPath = true;
            } else if (fHasPath) {
                fPath.closeSubpath();
                ClosedPath(fPath, c.fFill);
                fPath = QPainterPath();
                fHasPath = false;
            }
            break;
        }
        case syLine:
            if (c.fPath && fHasPath) {
                PathPoint(SymPoint(s, 1, d), false);
                fPath.lineTo(SymPoint(s, 2, d));
            } else {
                Smooth();
                p.SetStrokeWidth(PenW());
                Cap();
                p.SetColor(c.fFColor);
                LineType();
                const QPointF a = SymPoint(s, 1, d), b = SymPoint(s, 2, d);
                d.kC->DrawLine(float(a.x()), float(a.y()), float(b.x()), float(b.y()), p);
            }
            break;
        case syCircle:
        case syEllipse: {
            LineType();
            if (s.SymType() == syCircle) Smooth();
            const QPointF m = SymPoint(s, 1, d);
            const double rx = s.DrawX(3, d);
            const double ry = s.SymType() == syCircle ? rx : double(s.DrawY(3, d));
            const QRectF oval(QPointF(m.x() - rx, m.y() - ry), QPointF(m.x() + rx, m.y() + ry));
            Shape([&] { d.kC->DrawOval(oval, p); });
            break;
        }
        case syRectangle: {
            LineType();
            Smooth();
            const QRectF r(SymPoint(s, 1, d), SymPoint(s, 2, d));
            const float radius = s.DrawX(3, d);
            if (static_cast<const TVLRSymRect&>(s).fRadio == 0)
                Shape([&] { d.kC->DrawRect(r, p); });
            else
                Shape([&] { d.kC->DrawRoundRect(r, radius, radius, p); });
            break;
        }
        case syPolyline: {
            const auto& poly = static_cast<const TVLRSymPolyline&>(s);
            const int32_t n = poly.GetNumPoints();
            if (n < 2) break;
            if (c.fPath && fHasPath) {
                PathPoint(SymPoint(s, 1, d), true);
                for (int32_t k = 2; k <= n; ++k)
                    fPath.lineTo(SymPoint(s, k, d));
            } else {
                Smooth();
                ClosedPath(TVLRSymbol::GetPathPolyline(d, poly), poly.fPolygon && c.fFill);
            }
            break;
        }
        case syBezier: {
            const auto& bez = static_cast<const TVLRSymBezier&>(s);
            const int32_t n = bez.GetNumPoints();
            if (n < 2) break;
            if (c.fPath && fHasPath) {
                PathPoint(SymPoint(s, 1, d), false);
                for (int32_t j = 2; j < n; j += 3)
                    fPath.cubicTo(SymPoint(s, j, d), SymPoint(s, j + 1, d), SymPoint(s, j + 2, d));
            } else {
                Smooth();
                ClosedPath(TVLRSymbol::GetPathBezier(d, bez), bez.fClose && c.fFill);
            }
            break;
        }
        case syArc: {
            const auto& arc = static_cast<const TVLRSymArc&>(s);
            const QRectF oval(QPointF(double(arc.BaseX() - arc.BaseRadio()) * d.BDpix(),
                                      double(arc.BaseY() - arc.BaseRadio()) * d.BDpiy()),
                              QPointF(double(arc.BaseX() + arc.BaseRadio()) * d.BDpix(),
                                      double(arc.BaseY() + arc.BaseRadio()) * d.BDpiy()));
            if (c.fPath && fHasPath) {
                // The first arc of an outline is its own contour; appending the tangent
                // construction to it as well would only stroke back towards point 2.
                if (c.fIniPath) {
                    c.fIniPath = false;
                    fPath.arcMoveTo(oval, -arc.StartAngle());
                    fPath.arcTo(oval, -arc.StartAngle(), -arc.SweepAngle());
                } else {
                    ArcToTangent(fPath, SymPoint(s, 2, d), SymPoint(s, 3, d),
                                 double(arc.BaseRadio()) * d.BDpix());
                }
            } else {
                Smooth();
                p.SetStrokeWidth(PenW());
                Cap();
                p.SetColor(c.fFColor);
                LineType();
                d.kC->DrawArc(oval, float(arc.StartAngle()), float(arc.SweepAngle()), false, p);
            }
            break;
        }
        case sySector: {
            Smooth();
            ClosedPath(TVLRSymbol::GetPathSector(d, static_cast<const TVLRSymSector&>(s)), c.fFill);
            break;
        }
        case syText: Text(static_cast<const TVLRSymText&>(s)); break;
        default: break; // kinds this walk does not know
        }
    }

    void Text(const TVLRSymText& t) {
        p.ClearDash();
        p.SetStyle(psFill);
        Smooth();
        p.SetStrokeWidth(1.0f);
        TVLRFont font;
        font.Family = c.fFontName;
        font.Bold = c.fBold;
        font.Italic = c.fItalic;
        font.Size = c.fFontHeight * d.MMyToPto();
        font.ScaleX = c.fFontScale;
        const float a = std::fabs(font.Ascent()), de = std::fabs(font.Descent());
        p.SetStyle(psStrokeAndFill);
        p.SetColor(c.fFontColor);
        // The anchor is not subject to a definition's own drawing-scale setting.
        const float x = d.DrawBase(t.fX1, d.Dpix()), y = d.DrawBase(t.fY1, d.Dpix());
        const float w = font.MeasureText(t.fText);
        float y0 = y + a;
        if (t.VertAlign() == vaCenter)
            y0 = y + a - (a + de) / 2;
        else if (t.VertAlign() == vaBottom)
            y0 = y - de;
        float x0 = x;
        if (t.HorzAlign() == haCenter)
            x0 = x - w / 2;
        else if (t.HorzAlign() == haRight)
            x0 = x - w;
        if (t.fAngle != 0) {
            const TPointF r = TDraw2D::RotatePoint(x0, y0, x, y, -t.fAngle);
            x0 = r.X;
            y0 = r.Y;
        }
        d.kC->Save();
        d.kC->Translate(x0, y0);
        if (t.fAngle != 0) d.kC->Rotate(-t.fAngle);
        d.kC->DrawText(t.fText, 0, 0, font, p);
        d.kC->Restore();
    }

    TVLRDraw& d;
    TKVTDrawConf& c;
    TVLRPaint& p;
    const TVLRBaseLibSymbol& fSymbol;
    float fScale;
    QPainterPath fPath;
    bool fHasPath = false;
};

// --- Paper ---------------------------------------------------------------------------------

class TPaperWalk {
public:
    TPaperWalk(TVLRDraw& d, const TVLRBaseSymbol& aItem, const TVLRBaseLibSymbol& aSymbol)
        : d(d), c(d.aConf), pen(*d.aP), fItem(aItem), fSymbol(aSymbol) {}

    void Run() {
        for (int32_t i = 1; i <= fSymbol.GetItemsCount(); ++i) {
            const TVLRBaseSym* s = fSymbol.GetItem(i);
            if (!s || ApplyState(c, *s)) continue;
            Element(*s);
        }
    }

private:
    void Fill() { d.aB->SetColor(AlphaColorToGPColor(c.fBColor)); }
    void Colour() { pen.SetColor(AlphaColorToGPColor(c.fFColor)); }
    void Width() { pen.SetWidth(d.DrawBasePtoX(c.fPenWidth)); }
    void Dash() { AdjustPrintLineType(d, c.fPenWidth, c.fLinType); }
    void Solid() { pen.SetDashStyle(gdsSolid); }
    void Caps() { AdjustPrintRoundCap(d); }
    void Miter() { pen.SetLineJoin(ljMiter); }
    bool Pen() const { return c.fPenWidth > 0; }
    void FilledPath(const QPainterPath& aPath, bool aFill) {
        if (aFill) {
            Fill();
            d.aG->FillPath(*d.aB, aPath);
        }
        if (Pen()) {
            Colour();
            Width();
            d.aG->DrawPath(pen, aPath);
        }
    }

    void Element(const TVLRBaseSym& s) {
        switch (s.SymType()) {
        case syPath:
            c.fPath = static_cast<const TVLRSymPath&>(s).Open();
            if (c.fPath) {
                fPath = QPainterPath();
                fPath.setFillRule(Qt::OddEvenFill);
                fHasPath = true;
            } else if (fHasPath) {
                fPath.closeSubpath();
                if (c.fFill) {
                    Fill();
                    d.aG->FillPath(*d.aB, fPath);
                }
                if (Pen()) {
                    Dash();
                    Caps();
                    Colour();
                    Width();
                    d.aG->DrawPath(pen, fPath);
                }
                fPath = QPainterPath();
                fHasPath = false;
            }
            break;
        case syLine: {
            const QPointF a = SymPoint(s, 1, d), b = SymPoint(s, 2, d);
            if (c.fPath && fHasPath) {
                // A path holding only its start (a fill rule sets one) has no figure yet.
                if (fPath.isEmpty())
                    fPath.moveTo(a);
                else
                    fPath.lineTo(a);
                fPath.lineTo(b);
            } else {
                Dash();
                Caps();
                Colour();
                Width();
                d.aG->DrawLine(pen, float(a.x()), float(a.y()), float(b.x()), float(b.y()));
                Solid();
            }
            break;
        }
        case syCircle:
        case syEllipse: {
            // An ellipse prints as the circle does, with its own vertical radius.
            Solid();
            const QPointF m = SymPoint(s, 1, d);
            const double rx = s.DrawX(3, d);
            const double ry = s.SymType() == syCircle ? rx : double(s.DrawY(3, d));
            const QRectF r(m.x() - rx, m.y() - ry, 2 * rx, 2 * ry);
            if (c.fFill) {
                Fill();
                d.aG->FillEllipse(*d.aB, r);
            }
            if (Pen()) {
                Colour();
                Dash();
                Width();
                d.aG->DrawEllipse(pen, r);
            }
            break;
        }
        case syRectangle: {
            Solid();
            const QPointF a = SymPoint(s, 1, d), b = SymPoint(s, 2, d);
            if (s.GetPointX(3) > 0) {
                FilledPath(TVLRSymbol::FillRoundRectPath(2 * s.DrawX(3, d), float(a.x()),
                                                         float(a.y()), float(b.x()), float(b.y())),
                           c.fFill);
            } else {
                const QRectF r(a.x(), a.y(), std::fabs(b.x() - a.x()), std::fabs(b.y() - a.y()));
                if (c.fFill) {
                    Fill();
                    d.aG->FillRectangle(*d.aB, r);
                }
                if (Pen()) {
                    Colour();
                    Width();
                    d.aG->DrawRectangle(pen, r);
                }
            }
            break;
        }
        case syPolyline: {
            const auto& poly = static_cast<const TVLRSymPolyline&>(s);
            if (poly.GetNumPoints() < 2) break;
            if (poly.fPolygon) {
                Dash();
                FilledPath(TVLRSymbol::FillPolygonPath(d, poly), c.fFill);
            } else {
                Dash();
                Caps();
                Miter();
                Colour();
                Width();
                TVLRSymbol::PrintPolyline(d, poly);
                Solid();
            }
            break;
        }
        case syArc: {
            Dash();
            Caps();
            Miter();
            Colour();
            Width();
            const auto& arc = static_cast<const TVLRSymArc&>(s);
            const float x4 = s.DrawX(4, d), y4 = s.DrawY(4, d);
            d.aG->DrawArc(pen, QRectF(x4, y4, s.DrawX(5, d) - x4, s.DrawY(5, d) - y4),
                          float(arc.StartAngle()), float(arc.SweepAngle()));
            Solid();
            break;
        }
        case syBezier: {
            const auto& bez = static_cast<const TVLRSymBezier&>(s);
            if (bez.GetNumPoints() < 2) break;
            if (bez.fClose && c.fFill) {
                Fill();
                d.aG->FillPath(*d.aB, TVLRSymbol::FillBezierPath(d, bez));
            }
            Dash();
            Caps();
            Miter();
            Colour();
            Width();
            d.aG->DrawPath(pen, TVLRSymbol::FillBezierPath(d, bez));
            Solid();
            break;
        }
        case sySector:
            Dash();
            FilledPath(TVLRSymbol::FillSectorPath(d, static_cast<const TVLRSymSector&>(s)),
                       c.fFill);
            break;
        case syText: Text(static_cast<const TVLRSymText&>(s)); break;
        default: break;
        }
    }

    // GDI text outside the graphics' transform: the walk places and turns the anchor itself.
    // The font scale stretches the glyphs but is not part of their height.
    void Text(const TVLRSymText& t) {
        TVLRTextCanvas& tc = *d.aC;
        const float s = fItem.Scale();
        TVLRGdiFont font;
        font.Name = c.fFontName;
        font.Height = -TVLRBaseDraw::ClampPrint(Trunc(c.fFontHeight * d.MMyToPto()));
        font.Weight = c.fBold ? 700 : 400;
        font.Italic = c.fItalic;
        font.Underline = c.fUnderline;
        font.Color = c.fFontColor | 0xFF000000u;
        font.Escapement = 0;
        tc.Font = font;
        const float a = fItem.GetAngleDeg() - t.fAngle;
        int32_t x = t.PrintX(1, d), y = t.PrintY(1, d);
        switch (t.VertAlign()) {
        case vaCenter: y -= tc.TextHeight(QStringLiteral("?g")) / 2; break;
        case vaBottom: y -= tc.TextHeight(QStringLiteral("?g")); break;
        default: break;
        }
        switch (t.HorzAlign()) {
        case haCenter: x -= tc.TextWidth(t.fText) / 2; break;
        case haRight: x -= tc.TextWidth(t.fText); break;
        default: break;
        }
        const TPoint r = TDraw2D::RotatePoint(x, y, 0, 0, a);
        x = r.X;
        y = r.Y;
        if (s != 1.0f) {
            x = TVLRBaseDraw::ClampPrint(Round(double(x) * s));
            y = TVLRBaseDraw::ClampPrint(Round(double(y) * s));
            tc.Font.Height = -TVLRBaseDraw::ClampPrint(Trunc(c.fFontHeight * d.MMyToPto() * s));
        }
        if (a != 0) tc.Font.Escapement = -TVLRBaseDraw::ClampPrint(Round(a * 10.0f));
        const TKVTPto o = fItem.GetPoint(1);
        const float ox = float(d.DX() + o.PrintX(d) + x), oy = float(d.DY() + o.PrintY(d) + y);
        if (c.fFontScale == 1.0f) {
            tc.TextOut(ox, oy, t.fText);
        } else {
            d.xM = TKVTXForm{};
            d.xM.eM11 = c.fFontScale;
            d.xM.eDx = ox;
            d.xM.eDy = oy;
            tc.SetWorldTransform(d.xM);
            tc.TextOut(0, 0, t.fText);
            d.ResetMatrix(d.State());
            tc.SetWorldTransform(d.xM);
        }
        tc.Font.Escapement = 0;
    }

    TVLRDraw& d;
    TKVTDrawConf& c;
    TVLRPen& pen;
    const TVLRBaseSymbol& fItem;
    const TVLRBaseLibSymbol& fSymbol;
    QPainterPath fPath;
    bool fHasPath = false;
};

} // namespace

void ArcToTangent(QPainterPath& aPath, QPointF P1, QPointF P2, double r) {
    const QPointF P0 = aPath.currentPosition();
    const double ax = P0.x() - P1.x(), ay = P0.y() - P1.y();
    const double bx = P2.x() - P1.x(), by = P2.y() - P1.y();
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    const double cross = ax * by - ay * bx;
    if (r <= 0 || la == 0 || lb == 0 || std::fabs(cross) < 1e-9 * la * lb) {
        aPath.lineTo(P1);
        return;
    }
    const double ux = ax / la, uy = ay / la, vx = bx / lb, vy = by / lb;
    const double cosT = std::clamp(ux * vx + uy * vy, -1.0, 1.0);
    const double half = std::acos(cosT) / 2;
    const double dist = r / std::tan(half);
    const QPointF T1(P1.x() + ux * dist, P1.y() + uy * dist);
    const QPointF T2(P1.x() + vx * dist, P1.y() + vy * dist);
    double mx = ux + vx, my = uy + vy;
    const double lm = std::hypot(mx, my);
    mx /= lm;
    my /= lm;
    const double h = r / std::sin(half);
    const QPointF C(P1.x() + mx * h, P1.y() + my * h);
    aPath.lineTo(T1);
    // Path angles run counter-clockwise on the y-down page.
    const double a1 = std::atan2(-(T1.y() - C.y()), T1.x() - C.x()) * 180.0 / std::numbers::pi;
    const double a2 = std::atan2(-(T2.y() - C.y()), T2.x() - C.x()) * 180.0 / std::numbers::pi;
    double sweep = std::remainder(a2 - a1, 360.0);
    aPath.arcTo(QRectF(C.x() - r, C.y() - r, 2 * r, 2 * r), a1, sweep);
}

// --- TVLRSymbol ----------------------------------------------------------------------------

void TVLRSymbol::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    if (Layer()) StartLayer(d, *Layer());
    const TKVTPto o = GetPoint(1);
    d.kC->Save();
    d.kC->Translate(float(double(d.DSX()) + double(o.DrawX(d))),
                    float(double(d.DSY()) + double(o.DrawY(d))));
    d.kC->Scale(Scale(), Scale());
    d.kC->Rotate(GetAngleDeg());
    if (Symbol()) DrawSymbol(d, Symbol(), Scale());
    d.kC->Restore();
}

void TVLRSymbol::Print(TVLRBaseDraw& drw) {
    if (!Symbol()) return;
    TVLRDraw& d = DrawContext(drw);
    d.aG->ResetTransform();
    if (Layer()) StartLayer(d, *Layer());
    const TKVTPto o = GetPoint(1);
    d.aG->TranslateTransform(float(double(d.DX()) + double(o.DrawX(d))),
                             float(double(d.DY()) + double(o.DrawY(d))));
    d.aG->ScaleTransform(Scale(), Scale());
    d.aG->RotateTransform(GetAngleDeg());
    TPaperWalk(d, *this, *Symbol()).Run();
    d.aG->ResetTransform();
}

void TVLRSymbol::DrawSymbol(TVLRDraw& dr, const TVLRBaseLibSymbol* aSymbol, float aScale) {
    if (!aSymbol) return;
    TScreenWalk(dr, *aSymbol, aScale).Run();
}

QPainterPath TVLRSymbol::GetPathPolyline(const TVLRDraw& dr, const TVLRSymPolyline& aSym) {
    QPainterPath path;
    path.moveTo(SymPoint(aSym, 1, dr));
    for (int32_t k = 2; k <= aSym.GetNumPoints(); ++k)
        path.lineTo(SymPoint(aSym, k, dr));
    if (aSym.fPolygon) path.closeSubpath();
    return path;
}

QPainterPath TVLRSymbol::GetPathSector(const TVLRDraw& dr, const TVLRSymSector& aSym) {
    QPainterPath path;
    const QPointF m = SymPoint(aSym, 1, dr);
    const double r = aSym.DrawX(3, dr);
    path.moveTo(m);
    path.arcTo(QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r), -aSym.fStart, -aSym.fSweep);
    path.closeSubpath();
    return path;
}

QPainterPath TVLRSymbol::GetPathBezier(const TVLRDraw& dr, const TVLRSymBezier& aSym) {
    QPainterPath path;
    const int32_t n = aSym.GetNumPoints();
    path.moveTo(SymPoint(aSym, 1, dr));
    for (int32_t j = 2; j < n; j += 3)
        path.cubicTo(SymPoint(aSym, j, dr), SymPoint(aSym, j + 1, dr), SymPoint(aSym, j + 2, dr));
    if (aSym.fClose) path.closeSubpath();
    return path;
}

void TVLRSymbol::PrintPolyline(TVLRDraw& dr, const TVLRSymPolyline& aSym) {
    std::vector<QPointF> points;
    for (int32_t k = 1; k <= aSym.GetNumPoints(); ++k)
        points.push_back(SymPoint(aSym, k, dr));
    dr.aG->DrawLines(*dr.aP, points);
}

QPainterPath TVLRSymbol::FillPolygonPath(const TVLRDraw& dr, const TVLRSymPolyline& aSym) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(SymPoint(aSym, 1, dr));
    for (int32_t k = 2; k <= aSym.GetNumPoints(); ++k)
        path.lineTo(SymPoint(aSym, k, dr));
    path.closeSubpath();
    return path;
}

QPainterPath TVLRSymbol::FillBezierPath(const TVLRDraw& dr, const TVLRSymBezier& aSym) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const int32_t n = aSym.GetNumPoints();
    path.moveTo(SymPoint(aSym, 1, dr));
    for (int32_t j = 2; j + 2 <= n; j += 3)
        path.cubicTo(SymPoint(aSym, j, dr), SymPoint(aSym, j + 1, dr), SymPoint(aSym, j + 2, dr));
    if (aSym.fClose) path.closeSubpath();
    return path;
}

QPainterPath TVLRSymbol::FillRoundRectPath(float d, float x1, float y1, float x2, float y2) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    AddArc(path, QRectF(x1, y1, d, d), 180, 90);
    AddArc(path, QRectF(x2 - d, y1, d, d), 270, 90);
    AddArc(path, QRectF(x2 - d, y2 - d, d, d), 0, 90);
    AddArc(path, QRectF(x1, y2 - d, d, d), 90, 90);
    path.closeSubpath();
    return path;
}

QPainterPath TVLRSymbol::FillSectorPath(const TVLRDraw& dr, const TVLRSymSector& aSym) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const QPointF m = SymPoint(aSym, 1, dr);
    const double r = aSym.DrawX(3, dr);
    const double a = aSym.fStart * std::numbers::pi / 180.0;
    path.moveTo(m);
    path.lineTo(m.x() + r * std::cos(a), m.y() + r * std::sin(a));
    path.arcTo(QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r), -aSym.fStart, -aSym.fSweep);
    path.closeSubpath();
    return path;
}

} // namespace kvt
