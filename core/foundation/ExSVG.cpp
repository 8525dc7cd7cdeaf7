#include "core/foundation/ExSVG.h"

#include "core/foundation/BarPattern.h"
#include "core/rtl/CodePage.h"
#include "core/rtl/Format.h"

#include <cmath>
#include <numbers>

namespace kvt {

namespace {

// The whole-number rule of the lengths: a double without fraction is written with "0",
// anything else with the given decimals. The default settings give "." whatever the locale.
QString Number(double value, QStringView decimals) {
    if (std::isfinite(value) && value == std::trunc(value))
        return FormatFloat(u"0", value, DefaultFormatSettings());
    return FormatFloat(decimals, value, DefaultFormatSettings());
}

double Scaled(float value, float factor, TKVTExportSVG mode) {
    const double v = value;
    return (mode == svFactor || mode == svFactorPx) ? v * static_cast<double>(factor) : v;
}

void AppendHex2(QString& out, uint32_t byte) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    out += QChar(digits[(byte >> 4) & 0xF]);
    out += QChar(digits[byte & 0xF]);
}

// `name="#RRGGBB"` and, below full alpha, ` opacityName="O"`, each led by a blank.
QString ColorAttributes(TAlphaColor color, QStringView name, QStringView opacityName) {
    QString out;
    out.reserve(48);
    out += u' ';
    out += name;
    out += u"=\"#";
    AppendHex2(out, color >> 16);
    AppendHex2(out, color >> 8);
    AppendHex2(out, color);
    out += u'"';
    const uint32_t alpha = color >> 24;
    if (alpha < 255) {
        // Opacity keeps its decimal even when whole: alpha 0 is "0.0".
        out += u' ';
        out += opacityName;
        out += u"=\"";
        out += FormatFloat(u"0.0", alpha / 255.0, DefaultFormatSettings());
        out += u'"';
    }
    return out;
}

bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of a character's replacement in ScapeText: 0 for a character that is dropped.
// Surrogate pairs are judged as one character by the caller.
int EscapedLength(char16_t c) {
    switch (c) {
    case u'"': return 6;
    case u'&': return 5;
    case u'<':
    case u'>': return 4;
    default: return IsXmlChar(c) ? 1 : 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Barcode.

enum TTextAnchor { taStart, taMiddle, taEnd };

struct TBarcodeWriter {
    QString& out;
    float factor;
    TKVTExportSVG mode;
    QString fill;      // GetFillColor(Color, True)
    QString font;      // escaped font name
    QString size;      // formatted font size
    QString turning;   // ` transform="rotate(...) "` or empty
    double textY = 0;  // the baseline: ty + PadY + H and one ascent

    void Val(double v) { out += TExSVG::GetVal(static_cast<float>(v), factor, mode); }

    void Rect(double left, double top, double width, double height) {
        out += u"<rect x=\"";
        Val(left);
        out += u"\" y=\"";
        Val(top);
        out += u"\" width=\"";
        Val(width);
        out += u"\" height=\"";
        Val(height);
        out += u"\" ";
        out += fill;
        out += u"/>";
    }

    void Text(double x, TTextAnchor anchor, const QByteArray& chars) {
        out += u"<text x=\"";
        Val(x);
        out += u"\" y=\"";
        Val(textY);
        out += u"\" font-family=\"";
        out += font;
        out += u"\" font-size=\"";
        out += size;
        out += u"\" ";
        out += fill;
        // y is the baseline: no baseline attribute, which the renderers that honour it would
        // apply on top.
        if (anchor != taStart)
            out += anchor == taEnd ? u" text-anchor=\"end\" " : u" text-anchor=\"middle\" ";
        out += turning;
        out += u" xml:space=\"preserve\">";
        // Merged data and MCP input reach the code text: it is escaped like any other text.
        out += TExSVG::ScapeText(FromWin1252(chars));
        out += u"</text>";
    }
};

} // namespace

QString TExSVG::GetVal(float Value, float Factor, TKVTExportSVG Mode) {
    return Number(Scaled(Value, Factor, Mode), u"0.00");
}

QString TExSVG::GetVal(float Value, TKVTUnits Units) {
    return Number(Value, Units == unMM ? u"0.00" : u"0.000");
}

QString TExSVG::GetValUnit(float Value, float Factor, TKVTUnits Units, TKVTExportSVG Mode) {
    const double v = Scaled(Value, Factor, Mode);
    if (Mode == svFactorPx) return Number(v, u"0.00");
    const bool suffix = Mode == svCurrentUnit || Mode == svFactor;
    switch (Units) {
    case unMM: return Number(v, u"0.0") + (suffix ? "mm" : "");
    case unINCH: return Number(v, u"0.00") + (suffix ? "in" : "");
    case unCM: return Number(v, u"0.00") + (suffix ? "cm" : "");
    default: return {};
    }
}

QString TExSVG::GetLineColor(TAlphaColor Color) {
    return ColorAttributes(Color, u"stroke", u"stroke-opacity");
}

QString TExSVG::GetFillColor(TAlphaColor Color, bool Filled) {
    if (!Filled) return QStringLiteral(" fill=\"none\"");
    return ColorAttributes(Color, u"fill", u"fill-opacity");
}

QString TExSVG::GetLineStyle(TKVLineType LineType) {
    const char16_t* list = nullptr;
    switch (LineType) {
    case iiSolid: return {};
    case ii0505: list = u"0.5 0.5"; break;
    case ii11: list = u"1"; break;
    case ii21: list = u"2 1"; break;
    case ii12: list = u"1 2"; break;
    case ii22: list = u"2 2"; break;
    case ii31: list = u"3 1"; break;
    case ii33: list = u"3 3"; break;
    case ii41: list = u"4 1"; break;
    case ii42: list = u"4 2"; break;
    case ii44: list = u"4 4"; break;
    case ii411: list = u"4 1 1 1"; break;
    }
    if (!list) return {};
    return " stroke-dasharray=\"" + QString::fromUtf16(list) + "\" ";
}

QString TExSVG::GetCap(bool Round) {
    return Round ? QStringLiteral(" stroke-linecap=\"round\" ")
                 : QStringLiteral(" stroke-linecap=\"butt\" ");
}

QString TExSVG::GetTextStyle(bool Bold, bool Italic, bool Underline) {
    QString out;
    if (Bold) out += u"\" font-weight=\"bold";
    if (Italic) out += u"\" font-style=\"italic";
    if (Underline) out += u"\" text-decoration=\"underline";
    return out;
}

QString TExSVG::GetDegAngle(float Angle) {
    // Always one decimal: the whole-number rule is for lengths only.
    return FormatFloat(u"0.0", static_cast<double>(Angle) * 180.0 / std::numbers::pi,
                       DefaultFormatSettings());
}

QString TExSVG::GetUnit(TKVTUnits Units) {
    switch (Units) {
    case unMM: return QStringLiteral("mm");
    case unINCH: return QStringLiteral("in");
    case unCM: return QStringLiteral("cm");
    case unDM: return QStringLiteral("dm");
    case unM: return QStringLiteral("m");
    case unFt: return QStringLiteral("ft");
    case unYd: return QStringLiteral("yd");
    }
    return QStringLiteral("mm");
}

TKVTUnits TExSVG::GetUnit(QStringView Text) {
    for (int u = unMM; u <= unYd; ++u) {
        const auto unit = static_cast<TKVTUnits>(u);
        if (Text.compare(GetUnit(unit), Qt::CaseInsensitive) == 0) return unit;
    }
    return unMM;
}

QString TExSVG::ScapeText(QStringView Text) {
    // First pass: the exact length, so that the result is allocated once.
    const qsizetype n = Text.size();
    qsizetype length = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = Text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(Text[i + 1].unicode())) {
            length += 2;
            ++i;
        } else {
            length += EscapedLength(c);
        }
    }
    QString out(length, Qt::Uninitialized);
    char16_t* w = reinterpret_cast<char16_t*>(out.data());
    auto put = [&w](const char16_t* s) {
        while (*s)
            *w++ = *s++;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = Text[i].unicode();
        switch (c) {
        case u'"': put(u"&quot;"); break;
        case u'&': put(u"&amp;"); break;
        case u'<': put(u"&lt;"); break;
        case u'>': put(u"&gt;"); break;
        default:
            if (QChar::isHighSurrogate(c) && i + 1 < n &&
                QChar::isLowSurrogate(Text[i + 1].unicode())) {
                *w++ = c;
                *w++ = Text[++i].unicode();
            } else if (IsXmlChar(c)) {
                *w++ = c;
            }
        }
    }
    return out;
}

QString TExSVG::Barcode(IKVTBarcode& Code, TAlphaColor Color, int32_t Length, int32_t Scale,
                        const QByteArray& Text, const QByteArray& Pattern, float Factor, float X,
                        float Y, float PadX, float PadY, double FontScale, TKVTExportSVG Mode) {
    const bool showText = Code.GetShowNumber();
    QString out;
    if (Pattern.isEmpty() && !showText) return out;

    const double m = Code.GetBarWidth();
    const double ratio = Code.GetFactor();
    const double H = Code.GetBarHeight();
    const double fontHeight = Code.GetFontHeight();
    const TKVTAngle angle = Code.GetAngle();
    // A drawing scale below 1 does not occur in documents; it would divide by zero here.
    const double E = static_cast<double>(Length) / (1000.0 * (Scale < 1 ? 1 : Scale));
    double o = 0; // haLeft, and haJustify, for which no other start is defined
    switch (Code.GetHorzAlign()) {
    case haCenter: o = E / 2; break;
    case haRight: o = E; break;
    default: break;
    }

    double x0 = X - o + PadX, y0 = Y + PadY; // ag0
    double tx = X - o, ty = Y;
    switch (angle) {
    case ag90:
        x0 = X + PadY;
        y0 = Y + o - PadX;
        tx = X;
        ty = Y + o;
        break;
    case ag180:
        x0 = X + o - PadX;
        y0 = Y - PadY;
        tx = X + o;
        ty = Y;
        break;
    case ag270:
        x0 = X - PadY;
        y0 = Y - o + PadX;
        tx = X;
        ty = Y - o;
        break;
    default: break;
    }

    // About 60 characters per bar, 230 per text.
    out.reserve(Pattern.size() * 32 + (showText ? 1000 : 0));
    TBarcodeWriter w{out, Factor, Mode, GetFillColor(Color, true), {}, {}, {}, 0};

    double run = 0;
    for (char c : Pattern) {
        // A character outside the alphabet neither draws nor advances, as in the offset walks.
        const TBarElement e = TBarPattern::Element(c);
        if (!e.known) continue;
        const double wd = TBarPattern::ClassWidth(e.width, m, ratio);
        if (e.kind == dbB || e.kind == dbB2 || e.kind == dbEB) {
            const double top = e.kind == dbB2 ? 0.6 * H : 0.0;
            const double bottom = e.kind == dbEB ? H + 0.75 * fontHeight : H;
            // The rectangle turned about (x0, y0), corners back in order.
            switch (angle) {
            case ag90: w.Rect(x0 + top, y0 - run - wd, bottom - top, wd); break;
            case ag180: w.Rect(x0 - run - wd, y0 - bottom, wd, bottom - top); break;
            case ag270: w.Rect(x0 - bottom, y0 + run, bottom - top, wd); break;
            default: w.Rect(x0 + run, y0 + top, wd, bottom - top); break;
            }
        }
        run += wd;
    }

    if (!showText) return out;

    w.font = ScapeText(Code.GetFontName());
    w.size = GetVal(static_cast<float>(fontHeight * FontScale), Factor, Mode);
    // The top of the text lies on the lower edge of the bars. Its baseline is written out, one
    // ascent of the default face (Arial's, 0.905 of the size) lower: librsvg and Firefox ignore
    // alignment-baseline="text-before-edge" and would set the digits on that edge, over the
    // bars.
    constexpr double kAscent = 0.905;
    w.textY = ty + PadY + H + kAscent * fontHeight * FontScale;
    if (angle == ag90 || angle == ag180 || angle == ag270) {
        const char16_t* degrees = angle == ag90 ? u"-90" : (angle == ag180 ? u"-180" : u"-270");
        w.turning = " transform=\"rotate(" + QString::fromUtf16(degrees) + u' ' +
                    GetVal(static_cast<float>(tx), Factor, Mode) + u' ' +
                    GetVal(static_cast<float>(ty), Factor, Mode) + ") \"";
    }

    const double s = tx + PadX;
    float p1 = 0, p2 = 0, p3 = 0;
    const auto mf = static_cast<float>(m), rf = static_cast<float>(ratio);
    switch (Code.GetBarType()) {
    case btEAN13:
        TBarPattern::Ean13Pos(Pattern, mf, rf, p1, p2);
        w.Text(s, taEnd, Text.mid(0, 1));
        w.Text(s + p1, taMiddle, Text.mid(1, 6));
        w.Text(s + p2, taMiddle, Text.mid(7, 6));
        break;
    case btEAN8:
        TBarPattern::Ean8Pos(Pattern, mf, rf, p1, p2);
        w.Text(s + p1, taMiddle, Text.mid(0, 4));
        w.Text(s + p2, taMiddle, Text.mid(4, 4));
        break;
    case btUPCA:
        TBarPattern::UPCAPos(Pattern, mf, rf, p1, p2, p3);
        w.Text(s, taEnd, Text.mid(0, 1));
        w.Text(s + p1, taMiddle, Text.mid(1, 5));
        w.Text(s + p2, taMiddle, Text.mid(6, 5));
        w.Text(s + p3, taStart, Text.mid(11, 1));
        break;
    case btUPCE0:
        TBarPattern::UPCEPos(Pattern, mf, rf, p1, p2);
        w.Text(s, taEnd, Text.mid(0, 1));
        w.Text(s + p1, taMiddle, Text.mid(1, 6));
        w.Text(s + p2, taStart, Text.mid(7, 1));
        break;
    default: w.Text(tx + E / 2, taMiddle, Text); break;
    }
    return out;
}

QString TExSVG::DrawTerm(TKVTTermType Term, TKVTExportSVG Mode, float X1, float Y1, float X2,
                         float Y2, float PenWidth, float Factor, float Size,
                         TAlphaColor LineColor, TAlphaColor FillColor, int16_t Divisor,
                         bool AngleGiven) {
    auto val = [&](double v) { return GetVal(static_cast<float>(v), Factor, Mode); };
    const double h = static_cast<double>(Size) / 2;
    const QString P = GetValUnit(PenWidth, Factor, unMM, svCurUnitNoMed);
    const QString stroke = GetLineColor(LineColor);
    const QString fill = GetFillColor(FillColor, true);
    // STROKE (with its own leading blank) and the pen width, closing every element.
    const QString tail = stroke + " stroke-width=\"" + P + "\"/>";
    const QString x1 = val(X1), y1 = val(Y1);
    auto line = [&](double ax, double ay, double bx, double by) {
        return "<line x1=\"" + val(ax) + "\" y1=\"" + val(ay) + "\" x2=\"" + val(bx) +
               "\" y2=\"" + val(by) + "\" " + tail;
    };
    auto point = [&](double x, double y) { return val(x) + u',' + val(y); };

    switch (Term) {
    case ttCircle:
        return "<circle cx=\"" + x1 + "\" cy=\"" + y1 + "\" r=\"" + val(h) +
               "\" fill=\"none\" " + tail;
    case ttFillCircle:
        return "<circle cx=\"" + x1 + "\" cy=\"" + y1 + "\" r=\"" + val(h) + "\" " + fill +
               u' ' + tail;
    case ttArrow:
    case ttFillArrow: {
        const double theta =
            AngleGiven ? static_cast<double>(X2)
                       : std::atan2(static_cast<double>(Y1) - Y2, static_cast<double>(X1) - X2);
        // The size as given: rounding it to whole millimetres lost up to half of it.
        const double L = Size;
        const double delta = std::numbers::pi / Divisor;
        const double ax = X1 - L * std::cos(theta - delta), ay = Y1 - L * std::sin(theta - delta);
        const double bx = X1 - L * std::cos(theta + delta), by = Y1 - L * std::sin(theta + delta);
        if (Term == ttArrow) return line(X1, Y1, ax, ay) + "\r\n" + line(X1, Y1, bx, by);
        return "<polygon points=\"" + x1 + u',' + y1 + u' ' + point(ax, ay) + u' ' +
               point(bx, by) + "\" " + fill + u' ' + tail;
    }
    case ttSquare:
    case ttFillSquare: {
        const QString head = "<rect x=\"" + val(X1 - h) + "\" y=\"" + val(Y1 - h) +
                             "\" width=\"" + val(Size) + "\" height=\"" + val(Size) + "\" ";
        if (Term == ttSquare) return head + " fill=\"none\" " + tail;
        return head + fill + u' ' + tail;
    }
    case ttRhombus:
    case ttFillRhombus: {
        const QString points = "<polygon points=\"" + point(X1, Y1 - h) + u' ' +
                               point(X1 + h, Y1) + u' ' + point(X1, Y1 + h) + u' ' +
                               point(X1 - h, Y1);
        if (Term == ttRhombus) return points + "\" fill=\"none\" " + tail;
        return points + "\" " + fill + u' ' + tail;
    }
    case ttLeftDia: return line(X1 - h, Y1 - h, X1 + h, Y1 + h);
    case ttRightDia: return line(X1 + h, Y1 - h, X1 - h, Y1 + h);
    case ttCross:
        return line(X1 - h, Y1 - h, X1 + h, Y1 + h) + "\r\n" + line(X1 + h, Y1 - h, X1 - h, Y1 + h);
    case ttNone: break;
    }
    return {};
}

} // namespace kvt
