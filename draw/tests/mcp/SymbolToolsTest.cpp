// The symbol tools and their command interpreter: every kind and synonym with its members and
// defaults as recorded builder calls, the inferred kinds, and the tools on library files that
// the core's reader loads back.

#include "McpToolsFixture.h"
#include "core/document/face/Document.h"
#include "core/symbols/Symbol.h"
#include "core/symbols/SymbolDefinition.h"
#include "core/symbols/SymbolLibrary.h"
#include "draw/mcp/SymbolCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

QString N(double v) {
    return QString::number(v, 'g', 6);
}

// Writes each builder call as a line of text.
class TRecorder : public ISymbolCommandSink {
public:
    QStringList Calls;
    void Add(const QString& aName, std::initializer_list<QString> aArgs) {
        Calls << aName + u'(' + QStringList(aArgs).join(u',') + u')';
    }
    static QString C(TAlphaColor c) { return QString::number(c, 16).toUpper(); }
    static QString Bo(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString P(std::span<const float> p) {
        QStringList l;
        for (float v : p)
            l << N(v);
        return l.join(u' ');
    }
    void ForeColor(TAlphaColor v) override { Add("ForeColor", {C(v)}); }
    void BackColor(TAlphaColor v) override { Add("BackColor", {C(v)}); }
    void Filled(bool v) override { Add("Filled", {Bo(v)}); }
    void LineType(TKVLineType v) override { Add("LineType", {N(v)}); }
    void LineWidth(float v) override { Add("LineWidth", {N(v)}); }
    void RoundCap(bool v) override { Add("RoundCap", {Bo(v)}); }
    void ScalePen(bool v) override { Add("ScalePen", {Bo(v)}); }
    void SetNotDrawScale(bool v) override { Add("SetNotDrawScale", {Bo(v)}); }
    void Path(bool v) override { Add("Path", {Bo(v)}); }
    void FontColor(TAlphaColor v) override { Add("FontColor", {C(v)}); }
    void FontName(const QString& v) override { Add("FontName", {v}); }
    void FontHeight(float v) override { Add("FontHeight", {N(v)}); }
    void FontBold(bool v) override { Add("FontBold", {Bo(v)}); }
    void FontItalic(bool v) override { Add("FontItalic", {Bo(v)}); }
    void FontUnderline(bool v) override { Add("FontUnderline", {Bo(v)}); }
    void FontScale(float v) override { Add("FontScale", {N(v)}); }
    void Line(float a, float b, float c, float d) override {
        Add("Line", {N(a), N(b), N(c), N(d)});
    }
    void Circle(float x, float y, float r) override { Add("Circle", {N(x), N(y), N(r)}); }
    void Ellipse(float x, float y, float a, float b) override {
        Add("Ellipse", {N(x), N(y), N(a), N(b)});
    }
    void Sector(float x, float y, float r, float s, float w) override {
        Add("Sector", {N(x), N(y), N(r), N(s), N(w)});
    }
    void Rectangle(float l, float t, float r, float b, float k) override {
        Add("Rectangle", {N(l), N(t), N(r), N(b), N(k)});
    }
    void Arc(float a, float b, float c, float d, float e, float f) override {
        Add("Arc", {N(a), N(b), N(c), N(d), N(e), N(f)});
    }
    void Text(float x, float y, const QString& t, TKVTHorzAlign h, TKVTVertAlign v,
              float a) override {
        Add("Text", {N(x), N(y), t, N(h), N(v), N(a)});
    }
    void Polygon(std::span<const float> p) override { Add("Polygon", {P(p)}); }
    void Polyline(std::span<const float> p) override { Add("Polyline", {P(p)}); }
    void Bezier(std::span<const float> p, bool c) override { Add("Bezier", {P(p), Bo(c)}); }
    void LinkPoint(float x, float y) override { Add("LinkPoint", {N(x), N(y)}); }
};

const QString kReset = QStringLiteral("LineType(0) LineWidth(0.2) ForeColor(FF000000)");

// The calls of one command after the reset; "-" when it was not counted.
QString Applied(const std::string& aCommand) {
    TRecorder r;
    const int32_t n = ApplySymbolCommands(r, TJson::array({TJson::parse(aCommand)}));
    EXPECT_EQ(r.Calls.mid(0, 3).join(u' '), kReset);
    if (n == 0) return r.Calls.size() == 3 ? QStringLiteral("-") : QStringLiteral("uncounted");
    return r.Calls.mid(3).join(u' ');
}

TEST(McpSymbolCommands, EveryKindWithItsMembersAndDefaults) {
    const struct {
        const char* Command;
        const char* Calls;
    } cases[] = {
        {R"({"type":"fore_color","color":"#112233"})", "ForeColor(FF112233)"},
        {R"({"type":"Stroke"})", "ForeColor(FF000000)"},
        {R"({"type":"outline-color","color":"#80FF0000"})", "ForeColor(80FF0000)"},
        {R"({"type":"fcolor","color":"#010203"})", "ForeColor(FF010203)"},
        {R"({"type":"strokeColor","color":"#010203"})", "ForeColor(FF010203)"},
        {R"({"type":"line color","color":"#010203"})", "ForeColor(FF010203)"},
        {R"({"type":"back_color"})", "BackColor(FFFFFFFF)"},
        {R"({"type":"bcolor","color":"#00FF00"})", "BackColor(FF00FF00)"},
        {R"({"type":"bgcolor","color":"#00FF00"})", "BackColor(FF00FF00)"},
        {R"({"type":"fillColor","color":"#00FF00"})", "BackColor(FF00FF00)"},
        {R"({"type":"fill"})", "Filled(true)"},
        {R"({"type":"filled","value":false,"filled":true})", "Filled(false)"},
        {R"({"type":"filled","filled":false})", "Filled(false)"},
        {R"({"filled":false})", "Filled(false)"},
        {R"({"type":"line_type","style":"dashed","value":"solid"})", "LineType(1)"},
        {R"({"type":"linestyle","value":"solid"})", "LineType(0)"},
        {R"({"type":"line_width"})", "LineWidth(0.2)"},
        {R"({"type":"strokeWidth","width":0.7,"value":3})", "LineWidth(0.7)"},
        {R"({"type":"pen_width","value":1.5})", "LineWidth(1.5)"},
        {R"({"type":"round_cap"})", "RoundCap(true)"},
        {R"({"type":"scale_pen","value":false})", "ScalePen(false)"},
        {R"({"type":"not_draw_scale"})", "SetNotDrawScale(true)"},
        {R"({"type":"setnotdrawscale","value":false})", "SetNotDrawScale(false)"},
        {R"({"type":"path"})", "Path(true)"},
        {R"({"type":"font_color"})", "FontColor(FF000000)"},
        {R"({"type":"textColor","color":"#0000FF"})", "FontColor(FF0000FF)"},
        {R"({"type":"font_name"})", "FontName(Arial)"},
        {R"({"type":"fontName","value":"Mono"})", "FontName(Mono)"},
        {R"({"type":"font_height"})", "FontHeight(3)"},
        {R"({"type":"fontsize","size":5,"value":7})", "FontHeight(5)"},
        {R"({"type":"font_height","height":4,"size":5})", "FontHeight(4)"},
        {R"({"type":"font_bold"})", "FontBold(true)"},
        {R"({"type":"font_italic","value":false})", "FontItalic(false)"},
        {R"({"type":"font_underline"})", "FontUnderline(true)"},
        {R"({"type":"font_scale"})", "FontScale(1)"},
        {R"({"type":"line"})", "Line(0,0,0,0)"},
        {R"({"type":"Draw-Line","x1":1,"y1":2,"x2":3,"y2":4})", "Line(1,2,3,4)"},
        {R"({"type":"circle"})", "Circle(0,0,1)"},
        {R"({"type":"Add_Circle","cx":1,"center_y":2,"radius":3})", "Circle(1,2,3)"},
        {R"({"type":"draw circle","x":1,"cx":9,"y":2,"r":4,"radius":8})", "Circle(1,2,4)"},
        {R"({"type":"CIRCLE","center_x":5})", "Circle(5,0,1)"},
        {R"({"type":"ellipse","rx":3})", "Ellipse(0,0,3,1)"},
        {R"({"type":"sector","r":2,"start":45})", "Sector(0,0,2,45,90)"},
        {R"({"type":"rect","x":1,"y":2,"w":3,"h":4})", "Rectangle(1,2,4,6,0)"},
        {R"({"type":"box","x":1,"y":2,"w":3,"h":4,"x2":10,"y2":20})", "Rectangle(1,2,10,20,0)"},
        {R"({"type":"rectangle","x1":-2,"x":5,"y1":-1,"width":4,"height":2,"r":0.5})",
         "Rectangle(-2,-1,2,1,0.5)"},
        {R"({"x1":0,"y1":0,"x2":4,"y2":3,"r":1})", "Rectangle(0,0,4,3,1)"},
        {R"({"width":4,"height":3})", "Rectangle(0,0,4,3,0)"},
        {R"({"type":"arc","x1":1,"y1":2,"x2":3,"y2":4,"x3":5,"y3":6})", "Arc(1,2,3,4,5,6)"},
        {R"({"type":"text"})", "Text(0,0,,1,1,0)"},
        {R"({"type":"label","x":1,"value":"V","align":"left","valign":"top","angle":90})",
         "Text(1,0,V,0,0,90)"},
        {R"({"type":"text","text":"T","value":"V","halign":"right","align":"left"})",
         "Text(0,0,T,2,1,0)"},
        {R"({"text":"N","y":3})", "Text(0,3,N,1,1,0)"},
        {R"({"type":"polygon","points":[0,0,1,1]})", "Polygon(0 0 1 1)"},
        {R"({"points":[0,0,1,1,2,0]})", "Polygon(0 0 1 1 2 0)"},
        {R"({"type":"polyline","points":[0,0,1,1]})", "Polyline(0 0 1 1)"},
        {R"({"type":"bezier","points":[0,0,1,1,2,2,3,0]})", "Bezier(0 0 1 1 2 2 3 0,false)"},
        {R"({"type":"bezier","points":[0,0,1,1],"closed":true})", "Bezier(0 0 1 1,true)"},
        {R"({"type":"polygon","points":[0,0,1]})", "-"},
        {R"({"type":"polyline"})", "-"},
        {R"({"type":"bezier","points":"0,0,1,1"})", "-"},
        {R"({"type":"link_point","x":0,"y":5})", "LinkPoint(0,5)"},
        {R"({"type":"connector"})", "LinkPoint(0,0)"},
        {R"({"type":"connection_point","x":1})", "LinkPoint(1,0)"},
        {R"({"type":"connectorpoint","y":1})", "LinkPoint(0,1)"},
        {R"({"type":"anchor"})", "LinkPoint(0,0)"},
        {R"({"type":"anchorPoint"})", "LinkPoint(0,0)"},
        {R"({"type":"attach-point"})", "LinkPoint(0,0)"},
        {R"({"type":"link"})", "LinkPoint(0,0)"},
        {R"({"type":"add"})", "-"},
        {R"({"type":"hexagon","x":1})", "-"},
        {R"({"color":"#FF0000"})", "ForeColor(FFFF0000)"},
        {R"({"color":"#FF0000","x":1})", "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Applied(c.Command), QString::fromLatin1(c.Calls)) << c.Command;
}

TEST(McpSymbolCommands, InferenceOrderAndCounting) {
    const struct {
        const char* Command;
        const char* Kind;
    } cases[] = {
        {R"({"x1":0,"y1":0,"x2":1,"y2":1,"r":1,"rx":1,"ry":1,"points":[]})", "rectangle"},
        {R"({"x1":0,"y1":0,"x2":1,"y2":1,"radius":1})", "line"},
        {R"({"x1":0,"y1":0,"x2":1,"radius":1})", "circle"},
        {R"({"rx":1,"ry":1,"points":[]})", "ellipse"},
        {R"({"rx":1,"points":[],"text":"a","x":1})", "polygon"},
        {R"({"text":"a","x":1,"width":1,"height":1})", "text"},
        {R"({"text":"a","width":1,"height":1})", "rectangle"},
        {R"({"color":"#FFFFFF","filled":true})", "forecolor"},
        {R"({"color":"#FFFFFF","x":0,"filled":true})", "filled"},
        {R"({"x":1,"y":2})", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InferCommandType(TJson::parse(c.Command)), QString::fromLatin1(c.Kind))
            << c.Command;

    // Non-objects and unknown kinds are skipped; a builder error leaves the interpreter.
    TRecorder r;
    EXPECT_EQ(ApplySymbolCommands(r, TJson::parse(R"([1,"line",{"type":"line"},{"type":"x"},
                                                     {"type":"circle"}])")),
              2);
    EXPECT_EQ(ApplySymbolCommands(r, TJson::object()), 0);
    const std::unique_ptr<TVLRLibSymbol> sym =
        TVLRLibSymbol::AddSymbol(QStringLiteral("s"), QString(), QString(), unMM, 0, 0);
    EXPECT_THROW(
        ApplySymbolCommands(*sym, TJson::parse(R"([{"type":"polygon","points":[0,0,1,1,2]}])")),
        Exception);
}

TEST(McpSymbolCommands, KindNumbers) {
    const struct {
        const char* Json;
        int32_t Kind;
    } cases[] = {{"null", 0},
                 {"\"a\"", 1},
                 {"5", 2},
                 {"-5", 2},
                 {"4294967296", 3},
                 {"-4294967296", 3},
                 {"18446744073709551615", 4},
                 {"1.5", 5},
                 {"true", 8},
                 {"[]", 9},
                 {"{}", 10}};
    for (const auto& c : cases) {
        const TJson v = TJson::parse(c.Json);
        EXPECT_EQ(JsonKindNumber(&v), c.Kind) << c.Json;
    }
    EXPECT_EQ(JsonKindNumber(nullptr), 0);
}

struct TSymbols {
    TSymbols() {
        TMCPToolSettings s;
        s.ReadFolders = {Dir.path()};
        s.WriteFolders = {Dir.path()};
        s.AllowOverwrite = true;
        SetMCPToolSettings(*f.Server, s);
    }
    TJson Call(const char* aTool, const TJson& aArgs) {
        return f.Call(QString::fromLatin1(aTool), aArgs);
    }
    QString Path(const char* aName) const { return Dir.filePath(QString::fromLatin1(aName)); }
    QTemporaryDir Dir;
    TToolsFixture f;
};

const char* kBox =
    R"([{"type":"rect","x":-2,"y":-2,"w":4,"h":4},{"type":"link_point","x":0,"y":2}])";

TEST(McpSymbolTools, CreateSymbolWithAndWithoutFile) {
    TSymbols t;
    // The text of an array acts as the array.
    const TJson inline_ = t.Call("create_symbol", {{"name", "Valve"}, {"commands", kBox}});
    EXPECT_EQ(F::Text(inline_), QStringLiteral("Symbol \"Valve\" created (2 commands applied) and "
                                               "set as current. Use add_symbol to place it at a "
                                               "position."));
    ASSERT_NE(t.f.Doc->CurrentLibSym(), nullptr);
    EXPECT_EQ(t.f.Doc->CurrentLibSym()->Name(), QStringLiteral("Valve"));
    EXPECT_EQ(t.f.Doc->SymbolCount(), 1);
    EXPECT_TRUE(t.f.Doc->LibraryFolder().isEmpty());

    const TJson filed = t.Call("create_symbol", {{"name", "Pump"},
                                                 {"category", "Plant"},
                                                 {"filename", "lib/plant.lyp"},
                                                 {"commands", TJson::parse(kBox)}});
    EXPECT_EQ(F::Text(filed), QStringLiteral("Symbol \"Pump\" created (2 commands applied), saved "
                                             "to plant.lyp and set as current. Use add_symbol to "
                                             "place it."));
    EXPECT_EQ(t.f.Doc->LibraryFolder(), QFileInfo(t.Path("lib/plant.lyp")).path());
    EXPECT_EQ(t.f.Doc->CurrentLibSym()->Name(), QStringLiteral("Pump"));

    // A second symbol without category keeps the library's name and its first symbol.
    t.Call("create_symbol",
           {{"name", "Tank"}, {"filename", "lib/plant.lyp"}, {"commands", TJson::parse(kBox)}});
    TVLRLibrary lib;
    lib.LoadFromFile(t.Path("lib/plant.lyp"), QStringLiteral("*"));
    EXPECT_EQ(lib.Category(), QStringLiteral("Plant"));
    ASSERT_EQ(lib.NumSymbols(), 2);
    EXPECT_EQ(lib.Symbol(1)->Name(), QStringLiteral("Pump"));
    EXPECT_EQ(lib.Symbol(2)->Name(), QStringLiteral("Tank"));
    EXPECT_EQ(t.f.Doc->LibraryFolder(), QFileInfo(t.Path("lib/plant.lyp")).path());
}

TEST(McpSymbolTools, CreateSymbolRefusals) {
    TSymbols t;
    const TJson unknown = t.Call(
        "create_symbol",
        {{"name", "X"}, {"commands", TJson::parse(R"([{"type":"hexagon","size":2},{"a":1}])")}});
    EXPECT_TRUE(F::IsError(unknown));
    EXPECT_EQ(F::Text(unknown),
              QStringLiteral("No valid symbol commands recognized (2 items received). First "
                             "command type=\"hexagon\". First command JSON: "
                             "{\"type\":\"hexagon\",\"size\":2} Expected format: "
                             "[{\"type\":\"line\",\"x1\":0,\"y1\":0,\"x2\":5,\"y2\":5},...]"));
    const TJson notObject = t.Call("create_symbol", {{"name", "X"}, {"commands", "[7]"}});
    EXPECT_EQ(F::Text(notObject),
              QStringLiteral("No valid symbol commands recognized (1 items received). First item "
                             "is not an object (type=2).  Expected format: "
                             "[{\"type\":\"line\",\"x1\":0,\"y1\":0,\"x2\":5,\"y2\":5},...]"));
    const struct {
        TJson Commands;
        int Kind;
        bool Present;
    } kinds[] = {
        {TJson(), 0, false}, {TJson(), 0, true}, {TJson::array(), 9, true}, {TJson("[]"), 1, true}};
    for (const auto& k : kinds) {
        TJson args = {{"name", "X"}};
        if (k.Present) args["commands"] = k.Commands;
        const TJson r = t.Call("create_symbol", args);
        EXPECT_TRUE(F::IsError(r));
        // Left out or null, the framework refuses it before the tool runs.
        EXPECT_EQ(F::Text(r), k.Kind == 0
                                  ? QStringLiteral("Argument \"commands\" is required")
                                  : QStringLiteral("commands array is required and must not be "
                                                   "empty. Received commands type: %1")
                                        .arg(k.Kind))
            << Compact(args);
    }
    EXPECT_EQ(F::Text(t.Call("create_symbol", {{"commands", kBox}})),
              QStringLiteral("Argument \"name\" is required"));
    EXPECT_EQ(F::Text(t.Call("create_symbol", {{"name", ""}, {"commands", kBox}})),
              QStringLiteral("name is required"));

    // An odd number of point values raises the builder's error (the server answers it with
    // "Error: "): nothing saved or added.
    EXPECT_THROW(
        t.Call("create_symbol",
               {{"name", "Odd"},
                {"filename", "odd.lyp"},
                {"commands", TJson::parse(R"([{"type":"polygon","points":[0,0,1,1,2]}])")}}),
        Exception);
    EXPECT_FALSE(QFileInfo::exists(t.Path("odd.lyp")));
    EXPECT_EQ(t.f.Doc->SymbolCount(), 0);
    EXPECT_EQ(t.f.Doc->CurrentLibSym(), nullptr);
    // A library file outside the open folders is refused before anything is built.
    EXPECT_TRUE(F::IsError(
        t.Call("create_symbol", {{"name", "Y"}, {"filename", "/etc/x.lyp"}, {"commands", kBox}})));
    EXPECT_EQ(t.f.Doc->SymbolCount(), 0);
}

TEST(McpSymbolTools, LoadAddAndSaveLibraries) {
    TSymbols t;
    t.Call("create_symbol", {{"name", "Pump"}, {"filename", "a.lyp"}, {"commands", kBox}});
    t.Call("create_symbol", {{"name", "Tank"}, {"filename", "a.lyp"}, {"commands", kBox}});
    TVLRLibrary lib;
    lib.LoadFromFile(t.Path("a.lyp"), QStringLiteral("*"));
    ASSERT_EQ(lib.NumSymbols(), 2);
    const QString tankGuid = lib.Symbol(2)->Guid();

    EXPECT_EQ(F::Text(t.Call("load_symbol_library", {{"filename", "a.lyp"}, {"name", "pump"}})),
              QStringLiteral("Symbol loaded: \"Pump\" from a.lyp. Use add_symbol to place it."));
    EXPECT_EQ(F::Text(t.Call(
                  "load_symbol_library",
                  {{"filename", "a.lyp"}, {"name", "Pump"}, {"guid", tankGuid.toStdString()}})),
              QStringLiteral("Symbol loaded: \"Tank\" from a.lyp. Use add_symbol to place it."));
    const TJson neither = t.Call("load_symbol_library", {{"filename", "a.lyp"}});
    EXPECT_TRUE(F::IsError(neither));
    EXPECT_EQ(F::Text(neither),
              QStringLiteral("Symbol not found in library file. Check name or guid."));
    EXPECT_EQ(F::Text(t.Call("load_symbol_library", {{"filename", "b.lyp"}, {"name", "x"}})),
              QStringLiteral("File not found: b.lyp"));
    EXPECT_EQ(F::Text(t.Call("load_symbol_library", TJson::object())),
              QStringLiteral("Argument \"filename\" is required"));
    EXPECT_EQ(F::Text(t.Call("load_symbol_library", {{"filename", ""}})),
              QStringLiteral("filename is required"));

    // angle 400 becomes 0; a scale outside 0.1 to 100 is refused rather than changed.
    const int32_t count = t.f.Doc->ItemsCount();
    EXPECT_EQ(F::Text(t.Call("add_symbol", {{"x", 20}, {"y", 30}, {"scale", 500}})),
              QStringLiteral("Argument \"scale\" must be between 0.1 and 100"));
    EXPECT_EQ(t.f.Doc->ItemsCount(), count);
    const TJson placed =
        t.Call("add_symbol", {{"x", 20}, {"y", 30}, {"angle", 400}, {"scale", 100}});
    ASSERT_FALSE(F::IsError(placed)) << F::Text(placed).toStdString();
    auto* item = dynamic_cast<TVLRBaseSymbol*>(t.f.Doc->GetItem(t.f.Doc->ItemsCount()));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAngleDeg(), 0.0f);
    EXPECT_EQ(item->Scale(), 100.0f);
    EXPECT_EQ(F::Text(placed),
              QStringLiteral("Symbol added: id=%1 at (20.0, 30.0) angle=0.0 scale=100.00")
                  .arg(item->ID()));
    const TJson turned = t.Call(
        "add_symbol",
        {{"x", 1}, {"y", 2}, {"angle", 90}, {"scale", 2}, {"filename", "a.lyp"}, {"name", "Pump"}});
    EXPECT_TRUE(F::Text(turned).endsWith(QStringLiteral(" at (1.0, 2.0) angle=90.0 scale=2.00")))
        << F::Text(turned).toStdString();
    EXPECT_EQ(t.f.Doc->CurrentLibSym()->Name(), QStringLiteral("Pump"));
    EXPECT_EQ(F::Text(t.Call("add_symbol",
                             {{"x", 1}, {"y", 2}, {"filename", "a.lyp"}, {"name", "Nope"}})),
              QStringLiteral("Symbol \"Nope\" not found in a.lyp"));
    EXPECT_EQ(
        F::Text(t.Call("add_symbol", {{"x", 1}, {"y", 2}, {"filename", "a.lyp"}, {"guid", "{0}"}})),
        QStringLiteral("Symbol guid \"{0}\" not found in a.lyp"));

    // Saving writes every symbol of the document under the category as library name.
    const TJson saved =
        t.Call("save_symbol_library", {{"filename", "out/road.lyp"}, {"category", "Road"}});
    EXPECT_EQ(F::Text(saved), QStringLiteral("Symbol library saved to road.lyp"));
    TVLRLibrary back;
    back.LoadFromFile(t.Path("out/road.lyp"), QStringLiteral("*"));
    EXPECT_EQ(back.Category(), QStringLiteral("Road"));
    EXPECT_EQ(back.NumSymbols(), t.f.Doc->SymbolCount());
    EXPECT_GE(back.NumSymbols(), 2);
    EXPECT_EQ(F::Text(t.Call("save_symbol_library", TJson::object())),
              QStringLiteral("Argument \"filename\" is required"));
    EXPECT_EQ(F::Text(t.Call("save_symbol_library", {{"filename", ""}})),
              QStringLiteral("filename is required"));
}

TEST(McpSymbolTools, AddSymbolWithoutCurrentSymbol) {
    TSymbols t;
    const TJson r = t.Call("add_symbol", {{"x", 1}, {"y", 2}});
    EXPECT_TRUE(F::IsError(r));
    EXPECT_EQ(F::Text(r), QStringLiteral("No symbol loaded. Use load_symbol_library first or "
                                         "provide filename + name/guid."));
    EXPECT_EQ(F::Text(t.Call("add_symbol", {{"x", 1}, {"y", 2}, {"filename", "none.lyp"}})),
              QStringLiteral("File not found: none.lyp"));
}

} // namespace
} // namespace kvt::test
