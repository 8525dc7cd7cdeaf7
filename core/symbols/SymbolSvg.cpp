// The SVG form of placed symbols: one group per definition (written once per export, in the
// definition's own units) and one use element per item whose transform is the item's own,
// scale and drawing scale included, so the exported picture lands where the item is drawn.

#include "core/document/base/CoordLimits.h"
#include "core/document/items/Layer.h"
#include "core/document/items/LibSymbol.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"
#include "core/symbols/SymGeometry.h"
#include "core/symbols/SymStates.h"
#include "core/symbols/Symbol.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvt {

namespace {

// The draw configuration the style records change while the group is written.
struct TSvgConf {
    TAlphaColor Pen = 0xFF000000u;
    TAlphaColor Back = 0xFFFFFFFFu;
    TAlphaColor FontColor = 0xFF000000u;
    bool Fill = false;
    bool RoundCap = false;
    bool ScalePen = false;
    bool Bold = false, Italic = false, Underline = false;
    TKVLineType LineType = iiSolid;
    float PenWidth = 0;
    float FontHeight = 0;
    float FontScale = 1;
    QString FontName;
    bool InPath = false;
    bool FirstPoint = false;
    QString Path;
};

QString Q(const QString& aName, const QString& aValue) {
    return aName + QStringLiteral("=\"") + aValue + QStringLiteral("\" ");
}

// Fixed-point text with a decimal point whatever the locale, trailing zeros dropped.
QString Fixed(double aValue, int aDecimals) {
    if (!std::isfinite(aValue)) return QStringLiteral("0");
    QString s = QString::number(aValue, 'f', std::clamp(aDecimals, 0, 17));
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

// A number with aDigits significant digits (ten for ratios, seven for what was a Single),
// however small or large.
QString Significant(double aValue, int aDigits = 10) {
    const double a = std::abs(aValue);
    const int magnitude =
        a > 0 && std::isfinite(a) ? static_cast<int>(std::floor(std::log10(a))) : 0;
    return Fixed(aValue, aDigits - 1 - magnitude);
}

// Writes one definition's elements in its own units: coordinates as written by the user (the
// fewest decimals that give its micrometres back), lengths that are no coordinates (pens, font
// heights, dashes) divided by the use's scale so they come out as before.
class TSymbolSvgWriter {
public:
    TSymbolSvgWriter(const TVLRBaseSymbol& aItem, const TVLRBaseLibSymbol& aDef, int64_t ds,
                     float aFactor, TKVTExportSVG aMode)
        : fDef(aDef), fMode(aMode), fItemScale(aItem.Scale()), fItemPen(aItem.GetPenWidth()) {
        fUnit = static_cast<double>(UnitFactor(aDef.Units()));
        fDecimals = static_cast<int>(std::ceil(std::log10(fUnit))) + 1; // a tenth of a micrometre
        const double drawScale = static_cast<double>(ds == 0 ? 1 : ds);
        // Paper millimetres per definition unit, as the item's transform places them.
        fPaper = fUnit * (aDef.Unscaled() ? drawScale : 1.0) / (drawScale * 1000.0);
        fToOutput = fPaper * ((aMode == svFactor || aMode == svFactorPx) ? aFactor : 1.0f);
        if (TVLRLayer* layer = aItem.Layer()) {
            c.Pen = layer->Color();
            c.Back = layer->BackColor();
            c.Fill = layer->Fill();
            c.LineType = layer->LineType();
            c.PenWidth = layer->PenWidth();
            c.FontColor = layer->FontColor();
            c.Bold = layer->Bold();
            c.Italic = layer->Italic();
            c.Underline = layer->Underline();
            c.FontName = layer->FontName();
            c.FontHeight = layer->FontHeight();
        }
    }

    // A base value in the definition's units.
    double MM(int64_t v) const { return static_cast<double>(v) / fUnit; }
    // A computed position in the definition's units.
    QString V(double units) const { return Fixed(units, fDecimals); }
    // A stored coordinate: the shortest text that reads back as the same micrometres.
    QString VB(int64_t v) const {
        for (int d = 0; d < fDecimals; ++d) {
            const QString s = Fixed(MM(v), d);
            if (Round(s.toDouble() * fUnit) == v) return s;
        }
        return Fixed(MM(v), fDecimals);
    }
    QString XY(int64_t x, int64_t y, QChar sep = u',') const { return VB(x) + sep + VB(y); }
    // Output units (paper millimetres, times the factor in the factor modes) per definition
    // unit: the use's scale besides the item's own.
    double ToOutput() const { return fToOutput; }
    // A length of the old paper frame (pens, font heights, dashes) in the group's units.
    QString Length(double aOutput) const {
        return Significant(fToOutput == 0 ? aOutput : aOutput / fToOutput, 7);
    }

    QString Write() {
        QString out;
        for (int32_t i = 1; i <= fDef.ItemsCount(); ++i)
            out += Element(*fDef.Item(i));
        return out;
    }

private:
    // Millimetres of pen over the item's scale (the use scales it back).
    QString Pen() const {
        const float w = c.ScalePen || fItemScale == 0 ? c.PenWidth : c.PenWidth / fItemScale;
        return Q(QStringLiteral("stroke-width"), Length(w));
    }
    QString Stroke() const { return TExSVG::GetLineColor(c.Pen) + u' '; }
    QString Fill() const { return TExSVG::GetFillColor(c.Back, true) + u' '; }
    QString None() const { return QStringLiteral("fill=\"none\" "); }
    // The dash lengths of the line type, in the group's units.
    QString Dash() const {
        QString style = TExSVG::GetLineStyle(c.LineType);
        const qsizetype open = style.indexOf(u'"'), close = style.lastIndexOf(u'"');
        if (open < 0 || close <= open) return style;
        QStringList lengths = style.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
        for (QString& l : lengths)
            l = Length(l.toDouble());
        return style.left(open + 1) + lengths.join(u' ') + style.mid(close);
    }
    QString Cap() const { return TExSVG::GetCap(c.RoundCap); }
    QString Open() const { return Stroke() + None() + Pen() + Dash() + Cap(); }
    QString FilledOrOpen() const {
        return c.Fill ? Fill() + Stroke() + Pen() + Dash() + Cap() : Open();
    }

    // The first segment of an open path starts with its start point.
    void PathStart(const QString& aPoint) {
        if (!c.FirstPoint) return;
        c.Path += QStringLiteral(" M") + aPoint;
        c.FirstPoint = false;
    }

    QString Element(const TVLRBaseSym& e);
    QString Shape(const TVLRBaseSym& e);

    const TVLRBaseLibSymbol& fDef;
    TKVTExportSVG fMode;
    float fItemScale;
    float fItemPen;
    double fUnit = 1000.0;
    int fDecimals = 4;
    double fPaper = 1.0;
    double fToOutput = 1.0;
    TSvgConf c;
};

QString TSymbolSvgWriter::Element(const TVLRBaseSym& e) {
    switch (e.SymType()) {
    case syPenW: c.PenWidth = static_cast<const TVLRSymPenWidth&>(e).PenWidth(); return {};
    case syFill: c.Fill = static_cast<const TVLRSymFill&>(e).Fill(); return {};
    case syRoundCap: c.RoundCap = static_cast<const TVLRSymRoundCap&>(e).Round(); return {};
    case syScalePen: c.ScalePen = static_cast<const TVLRSymScalePen&>(e).ScalePen(); return {};
    case syFColor: c.Pen = static_cast<const TVLRSymFColor&>(e).Color(); return {};
    case syBColor: c.Back = static_cast<const TVLRSymBColor&>(e).Color(); return {};
    case syLineType: c.LineType = static_cast<const TVLRSymLineType&>(e).LineType(); return {};
    case syFontColor: c.FontColor = static_cast<const TVLRSymFontColor&>(e).Color(); return {};
    case syFontHeight:
        c.FontHeight = static_cast<const TVLRSymFontHeight&>(e).FontHeight();
        return {};
    case syFontName: c.FontName = static_cast<const TVLRSymFontName&>(e).Name(); return {};
    case syFontBold: c.Bold = static_cast<const TVLRSymBold&>(e).Bold(); return {};
    case syFontItalic: c.Italic = static_cast<const TVLRSymItalic&>(e).Italic(); return {};
    case syFontUnderline:
        c.Underline = static_cast<const TVLRSymUnderline&>(e).Underline();
        return {};
    case syFontScale: c.FontScale = static_cast<const TVLRSymFontScale&>(e).Scale(); return {};
    case syPath:
        if (static_cast<const TVLRSymPath&>(e).Open()) {
            c.InPath = true;
            c.FirstPoint = true;
            c.Path = QStringLiteral("<path d=\"");
            return {};
        }
        // A close with no open path writes nothing.
        if (!c.InPath) return {};
        c.InPath = false;
        {
            QString done = c.Path + QStringLiteral(" Z\" ") + FilledOrOpen() + QStringLiteral("/>");
            c.Path.clear();
            return done;
        }
    default: return Shape(e);
    }
}

QString TSymbolSvgWriter::Shape(const TVLRBaseSym& e) {
    switch (e.SymType()) {
    case syLine: {
        const auto& l = static_cast<const TVLRSymLine&>(e);
        if (c.InPath) {
            PathStart(XY(l.fX1, l.fY1, u' '));
            c.Path += QStringLiteral(" L") + XY(l.fX2, l.fY2, u' ');
            return {};
        }
        return QStringLiteral("<line ") + Q("x1", VB(l.fX1)) + Q("y1", VB(l.fY1)) +
               Q("x2", VB(l.fX2)) + Q("y2", VB(l.fY2)) + Stroke() + Pen() + Dash() + Cap() +
               QStringLiteral("/>");
    }
    case syRectangle: {
        const auto& r = static_cast<const TVLRSymRect&>(e);
        QString s = QStringLiteral("<rect ") + Q("x", VB(r.fX1)) + Q("y", VB(r.fY1)) +
                    Q("width", VB(sat::Sub(r.fX2, r.fX1))) +
                    Q("height", VB(sat::Sub(r.fY2, r.fY1)));
        if (r.fRadio != 0) s += Q("rx", VB(r.fRadio));
        s += c.Fill ? Fill() + Stroke() : None() + Stroke();
        return s + Pen() + Dash() + QStringLiteral("/>");
    }
    case syCircle: {
        const auto& r = static_cast<const TVLRSymCircle&>(e);
        if (!c.Fill && fItemPen <= 0) return {};
        return QStringLiteral("<circle ") + Q("cx", VB(r.fX1)) + Q("cy", VB(r.fY1)) +
               Q("r", VB(r.fR)) + (c.Fill ? Fill() + Stroke() : None() + Stroke()) + Pen() +
               Dash() + Cap() + QStringLiteral("/>");
    }
    case syEllipse: {
        const auto& r = static_cast<const TVLRSymEllipse&>(e);
        if (!c.Fill && fItemPen <= 0) return {};
        // Both forms take the pen in millimetres, like every other element.
        return QStringLiteral("<ellipse ") + Q("cx", VB(r.fX1)) + Q("cy", VB(r.fY1)) +
               Q("rx", VB(r.fRX)) + Q("ry", VB(r.fRY)) +
               (c.Fill ? Fill() + Stroke() : None() + Stroke()) + Pen() + Dash() + Cap() +
               QStringLiteral("/>");
    }
    case sySector: {
        const auto& r = static_cast<const TVLRSymSector&>(e);
        if (!c.Fill && fItemPen <= 0) return {};
        const double a0 = r.fStart * std::numbers::pi / 180.0,
                     a1 = (r.fStart + r.fSweep) * std::numbers::pi / 180.0;
        const double cx = MM(r.fX1), cy = MM(r.fY1), rr = MM(r.fR);
        const QString rs = V(rr);
        return QStringLiteral("<path d=\"M") + V(cx) + u' ' + V(cy) + QStringLiteral(" L") +
               V(cx + rr * std::cos(a0)) + u' ' + V(cy + rr * std::sin(a0)) + QStringLiteral(" A") +
               rs + u',' + rs + QStringLiteral(" 0 ") + (r.fSweep > 180 ? u'1' : u'0') +
               QStringLiteral(",1 ") + V(cx + rr * std::cos(a1)) + u' ' +
               V(cy + rr * std::sin(a1)) + QStringLiteral(" Z\" ") +
               (c.Fill ? Fill() + Stroke() : None() + Stroke()) + Pen() + Dash() + Cap() +
               QStringLiteral("/>");
    }
    case syPolyline: {
        const auto& p = static_cast<const TVLRSymPolyline&>(e);
        if (p.fPoints.size() < 2) return {};
        if (c.InPath) {
            PathStart(XY(p.fPoints[0].X, p.fPoints[0].Y, u' '));
            for (size_t i = 1; i < p.fPoints.size(); ++i)
                c.Path += QStringLiteral(" L") + XY(p.fPoints[i].X, p.fPoints[i].Y, u' ');
            return {};
        }
        QStringList pts;
        for (const TKVLk& k : p.fPoints)
            pts << XY(k.X, k.Y);
        const QString head =
            (p.IsPolygon() ? QStringLiteral("<polygon ") : QStringLiteral("<polyline ")) +
            Q("points", pts.join(u' '));
        if (p.IsPolygon() && c.Fill)
            return head + Fill() + Stroke() + Pen() + Dash() + QStringLiteral("/>");
        return head + Open() + QStringLiteral("/>");
    }
    case syBezier: {
        const auto& b = static_cast<const TVLRSymBezier&>(e);
        if (b.fPoints.size() < 2) return {};
        QStringList rest;
        for (size_t i = 1; i < b.fPoints.size(); ++i)
            rest << XY(b.fPoints[i].X, b.fPoints[i].Y);
        const QString first = XY(b.fPoints[0].X, b.fPoints[0].Y);
        if (c.InPath) {
            PathStart(first);
            c.Path += QStringLiteral(" C ") + rest.join(u' ');
            return {};
        }
        QString d = QStringLiteral("M ") + first + QStringLiteral(" C ") + rest.join(u' ');
        if (b.Close() && c.Fill)
            return QStringLiteral("<path ") + Q("d", d + QStringLiteral(" Z")) + Fill() + Stroke() +
                   Pen() + Dash() + QStringLiteral("/>");
        return QStringLiteral("<path ") + Q("d", d) + Open() + QStringLiteral("/>");
    }
    case syArc: {
        const auto& a = static_cast<const TVLRSymArc&>(e);
        const double r = MM(a.BaseRadio()), cx = MM(a.BaseX()), cy = MM(a.BaseY());
        const double s0 = a.StartAngle() * std::numbers::pi / 180.0, s1 = a.EndAngle();
        const QString start = V(cx + r * std::cos(s0)) + u',' + V(cy + r * std::sin(s0));
        const QString arc =
            QStringLiteral(" A ") + V(r) + u',' + V(r) +
            (a.ClockWise() ? QStringLiteral(" 0 0,1 ") : QStringLiteral(" 0 0,0 ")) +
            V(cx + r * std::cos(s1)) + u',' + V(cy + r * std::sin(s1));
        if (c.InPath) {
            PathStart(start);
            c.Path += arc;
            return {};
        }
        return QStringLiteral("<path ") + Q("d", QStringLiteral("M ") + start + arc) + Open() +
               QStringLiteral("/>");
    }
    case syText: {
        const auto& t = static_cast<const TVLRSymText&>(e);
        static const char* const kAnchor[] = {"start", "middle", "end"};
        static const char* const kBase[] = {"text-before-edge", "central", "text-after-edge"};
        const int h = std::clamp(static_cast<int>(t.HorzAlign()), 0, 2);
        const int v = std::clamp(static_cast<int>(t.VertAlign()), 0, 2);
        const float fs = c.FontScale == 0 ? 1.0f : c.FontScale;
        const double x = MM(t.fX1);
        const auto one = [this](double mm) {
            return TExSVG::GetVal(static_cast<float>(mm), 1.0f, fMode);
        };
        // The scale is a plain ratio; the translation is a position like every other one of
        // the group.
        QString tr = QStringLiteral("scale(") + one(fs) + QStringLiteral(", 1) translate(") +
                     V(x / fs) + QStringLiteral(", ") + VB(t.fY1) + u')';
        if (t.Angle() != 0)
            tr = QStringLiteral("rotate(-") + QString::number(std::lround(t.Angle())) + u' ' +
                 VB(t.fX1) + u' ' + VB(t.fY1) + QStringLiteral(") ") + tr;
        return QStringLiteral("<text x=\"0\" y=\"0\" font-family=\"") +
               TExSVG::ScapeText(c.FontName) + TExSVG::GetTextStyle(c.Bold, c.Italic, c.Underline) +
               QStringLiteral("\" ") + Q("font-size", Significant(c.FontHeight / fPaper, 7)) +
               Q("fill", TExSVG::GetFillColor(c.FontColor, true).section(u'"', 1, 1)) +
               QStringLiteral("xml:space=\"preserve\" ") + Q("text-anchor", kAnchor[h]) +
               Q("alignment-baseline", kBase[v]) + Q("transform", tr) + u'>' +
               TExSVG::ScapeText(t.Text()) + QStringLiteral("</text>");
    }
    default: return {};
    }
}

// A valid XML name from the definition's Guid: braces and anything else outside letters,
// digits and hyphens dropped; a leading letter makes it a name even when the Guid starts with
// a digit.
QString GroupId(const QString& aGuid) {
    QString id = QStringLiteral("sym-");
    for (QChar ch : aGuid)
        if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
            (ch >= u'0' && ch <= u'9') || ch == u'-')
            id += ch;
    return id;
}

// Fixed-point degrees with a decimal point whatever the locale; trailing zeros dropped.
QString Degrees(double aDeg) {
    QString s = QString::number(aDeg, 'f', 4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

} // namespace

void TVLRBaseSymbol::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                              float aScale, bool aFlag) {
    // An item whose definition is not in the document exports nothing.
    if (!fSymbol) return;
    TSymbolSvgWriter w(*this, *fSymbol, DocDrawScale(), aScale, aMode);
    const QString gid = GroupId(fSymbol->Guid());
    const int64_t ix = fSymbol->BInsertX(), iy = fSymbol->BInsertY();
    const TKVTPto p1 = GetPoint(1);
    // The item's transform: about the insert point, at point 1 + insert; the scale turns the
    // definition's units into the export's along with the item's own scale.
    const double factor = (aMode == svFactor || aMode == svFactorPx) ? aScale : 1.0;
    const auto at = [&](int64_t aBase) {
        return Fixed(static_cast<double>(aBase) / (static_cast<double>(DocDrawScale()) * 1000.0) *
                         factor,
                     4);
    };
    const QString transform = QStringLiteral("translate(") + at(p1.bX + ix) + u' ' +
                              at(p1.bY + iy) + QStringLiteral(") rotate(") +
                              Degrees(GetAngleDeg()) + QStringLiteral(") scale(") +
                              Significant(static_cast<double>(fScale) * w.ToOutput()) +
                              QStringLiteral(") translate(") + w.VB(-ix) + u' ' + w.VB(-iy) + u')';
    aBody.append(QStringLiteral("<use") + GetSVGID(aFlag) + QStringLiteral(" href=\"#") + gid +
                 QStringLiteral("\" x=\"0\" y=\"0\" ") + Q(QStringLiteral("transform"), transform) +
                 QStringLiteral("/>"));
    const QString group = QStringLiteral("<g id=\"") + gid + QStringLiteral("\">");
    // The definition is written once per export however many items place it.
    if (aDefs.contains(group)) return;
    aDefs.append(group);
    aDefs.append(w.Write());
    aDefs.append(QStringLiteral("</g>"));
}

} // namespace kvt
