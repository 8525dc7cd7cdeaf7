#include "draw/mcp/SymbolCommands.h"

#include "core/symbols/SymbolDefinition.h"
#include "draw/mcp/ToolFramework.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace kvt {

namespace {

class TLibSymbolSink : public ISymbolCommandSink {
public:
    explicit TLibSymbolSink(TVLRLibSymbol& aSymbol) : s(aSymbol) {}
    void ForeColor(TAlphaColor v) override { s.ForeColor(v); }
    void BackColor(TAlphaColor v) override { s.BackColor(v); }
    void Filled(bool v) override { s.Filled(v); }
    void LineType(TKVLineType v) override { s.LineType(v); }
    void LineWidth(float v) override { s.LineWidth(v); }
    void RoundCap(bool v) override { s.RoundCap(v); }
    void ScalePen(bool v) override { s.ScalePen(v); }
    void SetNotDrawScale(bool v) override { s.SetNotDrawScale(v); }
    void Path(bool v) override { s.Path(v); }
    void FontColor(TAlphaColor v) override { s.FontColor(v); }
    void FontName(const QString& v) override { s.FontName(v); }
    void FontHeight(float v) override { s.FontHeight(v); }
    void FontBold(bool v) override { s.FontBold(v); }
    void FontItalic(bool v) override { s.FontItalic(v); }
    void FontUnderline(bool v) override { s.FontUnderline(v); }
    void FontScale(float v) override { s.FontScale(v); }
    void Line(float a, float b, float c, float d) override { s.Line(a, b, c, d); }
    void Circle(float x, float y, float r) override { s.Circle(x, y, r); }
    void Ellipse(float x, float y, float rx, float ry) override { s.Ellipse(x, y, rx, ry); }
    void Sector(float x, float y, float r, float a, float w) override { s.Sector(x, y, r, a, w); }
    void Rectangle(float l, float t, float r, float b, float radius) override {
        s.Rectangle(l, t, r, b, radius);
    }
    void Arc(float a, float b, float c, float d, float e, float f) override {
        s.Arc(a, b, c, d, e, f);
    }
    void Text(float x, float y, const QString& t, TKVTHorzAlign h, TKVTVertAlign v,
              float a) override {
        s.Text(x, y, t, h, v, a);
    }
    void Polygon(std::span<const float> p) override { s.Polygon(p); }
    void Polyline(std::span<const float> p) override { s.Polyline(p); }
    void Bezier(std::span<const float> p, bool c) override { s.Bezier(p, c); }
    void LinkPoint(float x, float y) override { s.LinkPoint(x, y); }

private:
    TVLRLibSymbol& s;
};

bool Has(const TJson& c, const char* aName) {
    const TJson* m = JsonFind(c, aName);
    return m != nullptr && !m->is_null();
}

// The first of the names present.
const char* FirstOf(const TJson& c, std::initializer_list<const char*> aNames) {
    for (const char* n : aNames)
        if (Has(c, n)) return n;
    return nullptr;
}

[[noreturn]] void RefuseCommandNumber(const char* aName) {
    throw EMCPToolArgument(
        QStringLiteral("Argument \"commands\": \"%1\" must be between -%2 and %2")
            .arg(QLatin1String(aName))
            .arg(MCPMaxToolNumber, 0, 'f', 0));
}

// A coordinate or size of a command, within the bound of every tool's numbers.
float Bounded(float aValue, const char* aName) {
    if (std::fabs(aValue) > static_cast<float>(MCPMaxToolNumber)) RefuseCommandNumber(aName);
    return aValue;
}

float FirstFloat(const TJson& c, std::initializer_list<const char*> aNames, float aDefault) {
    const char* n = FirstOf(c, aNames);
    return n != nullptr ? Bounded(ArgFloat(c, n, aDefault), n) : aDefault;
}

bool FirstBool(const TJson& c, std::initializer_list<const char*> aNames, bool aDefault) {
    const char* n = FirstOf(c, aNames);
    return n != nullptr ? ArgBool(c, n, aDefault) : aDefault;
}

QString FirstText(const TJson& c, std::initializer_list<const char*> aNames,
                  const QString& aDefault) {
    const char* n = FirstOf(c, aNames);
    return n != nullptr ? ArgStr(c, n, aDefault) : aDefault;
}

TAlphaColor Color(const TJson& c, TAlphaColor aDefault) {
    return ParseColorArg(FirstText(c, {"color"}, QString()), aDefault);
}

// The numbers of "points"; nothing when there are fewer than 4 or the member is no array.
bool Points(const TJson& c, std::vector<float>& aOut) {
    const TJson* p = JsonFind(c, "points");
    if (p == nullptr || !p->is_array()) return false;
    aOut.clear();
    for (const TJson& v : *p) {
        if (!v.is_number())
            throw EMCPToolArgument(
                QStringLiteral("Argument \"commands\": \"points\" must hold numbers only"));
        // Beyond the float range the value would turn infinite: judged as a double.
        const double d = v.get<double>();
        if (!(std::fabs(d) <= MCPMaxToolNumber)) RefuseCommandNumber("points");
        aOut.push_back(static_cast<float>(d));
    }
    return aOut.size() >= 4;
}

// The table's kinds with their synonyms.
QString CanonicalKind(const QString& aKind) {
    struct TSyn {
        const char* Kind;
        std::initializer_list<const char*> Words;
    };
    static const TSyn table[] = {
        {"forecolor",
         {"forecolor", "fcolor", "strokecolor", "stroke", "linecolor", "outlinecolor"}},
        {"backcolor", {"backcolor", "bcolor", "bgcolor", "fillcolor"}},
        {"filled", {"filled", "fill"}},
        {"linetype", {"linetype", "linestyle"}},
        {"linewidth", {"linewidth", "strokewidth", "penwidth"}},
        {"roundcap", {"roundcap"}},
        {"scalepen", {"scalepen"}},
        {"notdrawscale", {"notdrawscale", "setnotdrawscale"}},
        {"path", {"path"}},
        {"fontcolor", {"fontcolor", "textcolor"}},
        {"fontname", {"fontname"}},
        {"fontheight", {"fontheight", "fontsize"}},
        {"fontbold", {"fontbold"}},
        {"fontitalic", {"fontitalic"}},
        {"fontunderline", {"fontunderline"}},
        {"fontscale", {"fontscale"}},
        {"line", {"line"}},
        {"circle", {"circle"}},
        {"ellipse", {"ellipse"}},
        {"sector", {"sector"}},
        {"rectangle", {"rectangle", "rect", "box"}},
        {"arc", {"arc"}},
        {"text", {"text", "label"}},
        {"polygon", {"polygon"}},
        {"polyline", {"polyline"}},
        {"bezier", {"bezier"}},
        {"linkpoint",
         {"linkpoint", "link", "connector", "connectionpoint", "connectorpoint", "anchor",
          "anchorpoint", "attachpoint"}},
    };
    for (const TSyn& s : table)
        for (const char* w : s.Words)
            if (aKind == QLatin1String(w)) return QString::fromLatin1(s.Kind);
    return QString();
}

// Runs one command of a known kind; false when it was skipped.
bool Apply(ISymbolCommandSink& k, const QString& aKind, const TJson& c) {
    const auto is = [&](const char* aName) { return aKind == QLatin1String(aName); };
    if (is("forecolor"))
        k.ForeColor(Color(c, 0xFF000000u));
    else if (is("backcolor"))
        k.BackColor(Color(c, 0xFFFFFFFFu));
    else if (is("filled"))
        k.Filled(FirstBool(c, {"value", "filled"}, true));
    else if (is("linetype"))
        k.LineType(LineTypeFromName(FirstText(c, {"style", "value"}, QStringLiteral("solid"))));
    else if (is("linewidth"))
        k.LineWidth(FirstFloat(c, {"width", "value"}, 0.2f));
    else if (is("roundcap"))
        k.RoundCap(FirstBool(c, {"value"}, true));
    else if (is("scalepen"))
        k.ScalePen(FirstBool(c, {"value"}, true));
    else if (is("notdrawscale"))
        k.SetNotDrawScale(FirstBool(c, {"value"}, true));
    else if (is("path"))
        k.Path(FirstBool(c, {"value"}, true));
    else if (is("fontcolor"))
        k.FontColor(Color(c, 0xFF000000u));
    else if (is("fontname"))
        k.FontName(FirstText(c, {"name", "value"}, QStringLiteral("Arial")));
    else if (is("fontheight"))
        k.FontHeight(FirstFloat(c, {"height", "size", "value"}, 3.0f));
    else if (is("fontbold"))
        k.FontBold(FirstBool(c, {"value"}, true));
    else if (is("fontitalic"))
        k.FontItalic(FirstBool(c, {"value"}, true));
    else if (is("fontunderline"))
        k.FontUnderline(FirstBool(c, {"value"}, true));
    else if (is("fontscale"))
        k.FontScale(FirstFloat(c, {"value"}, 1.0f));
    else if (is("line"))
        k.Line(FirstFloat(c, {"x1"}, 0), FirstFloat(c, {"y1"}, 0), FirstFloat(c, {"x2"}, 0),
               FirstFloat(c, {"y2"}, 0));
    else if (is("circle"))
        k.Circle(FirstFloat(c, {"x", "cx", "center_x"}, 0),
                 FirstFloat(c, {"y", "cy", "center_y"}, 0), FirstFloat(c, {"r", "radius"}, 1.0f));
    else if (is("ellipse"))
        k.Ellipse(FirstFloat(c, {"x"}, 0), FirstFloat(c, {"y"}, 0), FirstFloat(c, {"rx"}, 1.0f),
                  FirstFloat(c, {"ry"}, 1.0f));
    else if (is("sector"))
        k.Sector(FirstFloat(c, {"x"}, 0), FirstFloat(c, {"y"}, 0), FirstFloat(c, {"r"}, 1.0f),
                 FirstFloat(c, {"start"}, 0), FirstFloat(c, {"sweep"}, 90.0f));
    else if (is("rectangle")) {
        const float left = FirstFloat(c, {"x1", "x"}, 0);
        const float top = FirstFloat(c, {"y1", "y"}, 0);
        const float width = FirstFloat(c, {"width", "w"}, 0);
        const float height = FirstFloat(c, {"height", "h"}, 0);
        k.Rectangle(left, top, FirstFloat(c, {"x2"}, left + width),
                    FirstFloat(c, {"y2"}, top + height), FirstFloat(c, {"r"}, 0));
    } else if (is("arc"))
        k.Arc(FirstFloat(c, {"x1"}, 0), FirstFloat(c, {"y1"}, 0), FirstFloat(c, {"x2"}, 0),
              FirstFloat(c, {"y2"}, 0), FirstFloat(c, {"x3"}, 0), FirstFloat(c, {"y3"}, 0));
    else if (is("text"))
        k.Text(FirstFloat(c, {"x"}, 0), FirstFloat(c, {"y"}, 0),
               FirstText(c, {"text", "value"}, QString()),
               HorzAlignFromName(FirstText(c, {"halign", "align"}, QStringLiteral("center"))),
               VertAlignFromName(FirstText(c, {"valign"}, QStringLiteral("center"))),
               FirstFloat(c, {"angle"}, 0));
    else if (is("polygon") || is("polyline") || is("bezier")) {
        std::vector<float> points;
        if (!Points(c, points)) return false;
        if (is("polygon"))
            k.Polygon(points);
        else if (is("polyline"))
            k.Polyline(points);
        else
            k.Bezier(points, FirstBool(c, {"closed"}, false));
    } else if (is("linkpoint"))
        k.LinkPoint(FirstFloat(c, {"x"}, 0), FirstFloat(c, {"y"}, 0));
    else
        return false;
    return true;
}

} // namespace

QString InferCommandType(const TJson& c) {
    if (Has(c, "x1") && Has(c, "y1") && Has(c, "x2") && Has(c, "y2"))
        return Has(c, "r") ? QStringLiteral("rectangle") : QStringLiteral("line");
    if (Has(c, "r") || Has(c, "radius")) return QStringLiteral("circle");
    if (Has(c, "rx") && Has(c, "ry")) return QStringLiteral("ellipse");
    if (Has(c, "points")) return QStringLiteral("polygon");
    if (Has(c, "text") && (Has(c, "x") || Has(c, "y"))) return QStringLiteral("text");
    if (Has(c, "width") && Has(c, "height")) return QStringLiteral("rectangle");
    if (Has(c, "color") && !Has(c, "x")) return QStringLiteral("forecolor");
    if (Has(c, "filled")) return QStringLiteral("filled");
    return QString();
}

int32_t ApplySymbolCommands(ISymbolCommandSink& aSink, const TJson& aCommands) {
    aSink.LineType(iiSolid);
    aSink.LineWidth(0.2f);
    aSink.ForeColor(0xFF000000u);
    if (!aCommands.is_array()) return 0;
    int32_t count = 0;
    for (const TJson& c : aCommands) {
        if (!c.is_object()) continue;
        const TJson* type = JsonFind(c, "type");
        QString kind = type != nullptr && type->is_string()
                           ? NormalizeCommandName(JsonToQString(*type))
                           : QString();
        if (kind.isEmpty()) kind = InferCommandType(c);
        kind = CanonicalKind(kind);
        if (kind.isEmpty()) continue;
        if (Apply(aSink, kind, c)) ++count;
    }
    return count;
}

int32_t ApplySymbolCommands(TVLRLibSymbol& aSymbol, const TJson& aCommands) {
    TLibSymbolSink sink(aSymbol);
    return ApplySymbolCommands(sink, aCommands);
}

int32_t JsonKindNumber(const TJson* aValue) {
    if (aValue == nullptr || aValue->is_null()) return 0;
    if (aValue->is_string()) return 1;
    if (aValue->is_boolean()) return 8;
    if (aValue->is_array()) return 9;
    if (aValue->is_object()) return 10;
    if (aValue->is_number_float()) return 5;
    if (aValue->is_number_unsigned()) {
        const uint64_t u = aValue->get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return 2;
        return u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? 3 : 4;
    }
    const int64_t v = aValue->get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max() ? 2
                                                                                                : 3;
}

} // namespace kvt
