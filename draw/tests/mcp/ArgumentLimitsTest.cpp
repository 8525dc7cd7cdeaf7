// Every default tool against every argument it declares: values at the limits of the argument's
// type and one beyond, wrong types, negative sizes and undeclared arguments. A refused call
// names the argument and leaves the document as it was; no call may fail in any other way
// (the sanitized build runs this too).

#include "McpToolsFixture.h"
#include "core/document/items/DimStyle.h"
#include "core/document/items/Item.h"
#include "core/rtl/Exception.h"
#include "draw/factory/Factory.h"

#include <cfloat>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace kvt::test {
namespace {

// A document with one item of the common kinds, for the tools that change an existing one.
void Populate(TVLRBaseLabel& aDoc) {
    TVLRFactory::AddRectangle(aDoc, 5, 5, 20, 10);
    TVLRFactory::AddBaseDim(aDoc, 0, 0, 20000, 0, 10000, 5000);
    TVLRFactory::AddBaseText(aDoc, 1000, 1000);
}

struct TValue {
    const char* What;
    TJson Value;
};

bool IsSize(const TJson& aSchema) {
    const TJson* minimum = JsonFind(aSchema, "minimum");
    return minimum != nullptr && minimum->is_number() && minimum->get<double>() == 0;
}

// Values of the argument's type that lie outside what it accepts.
std::vector<TValue> Refused(const std::string& aType, const TJson& aSchema) {
    std::vector<TValue> v;
    if (aType == "integer") {
        v.push_back({"one above the 32-bit range", TJson(int64_t{INT32_MAX} + 1)});
        v.push_back({"one below the 32-bit range", TJson(int64_t{INT32_MIN} - 1)});
        v.push_back({"64-bit maximum", TJson(INT64_MAX)});
        v.push_back({"beyond 64 bits", TJson(UINT64_MAX)});
        v.push_back({"fraction", TJson(1.5)});
        v.push_back({"text", TJson("seven")});
        v.push_back({"array", TJson::array()});
        if (IsSize(aSchema)) v.push_back({"negative size", TJson(-1)});
    } else if (aType == "number") {
        v.push_back({"above the float range", TJson(1e39)});
        v.push_back({"below the float range", TJson(-1e39)});
        v.push_back({"text", TJson("seven")});
        v.push_back({"object", TJson::object()});
        if (IsSize(aSchema)) v.push_back({"negative size", TJson(-0.001)});
        if (const TJson* maximum = JsonFind(aSchema, "maximum"))
            v.push_back({"one beyond the maximum", TJson(maximum->get<double>() + 1)});
        if (const TJson* minimum = JsonFind(aSchema, "minimum"); minimum && !IsSize(aSchema))
            v.push_back({"one below the minimum", TJson(minimum->get<double>() - 1)});
    } else if (aType == "string") {
        v.push_back({"number", TJson(5)});
        v.push_back({"array", TJson::array({"a"})});
        if (const TJson* most = JsonFind(aSchema, "maxLength"))
            v.push_back({"one character beyond the longest text",
                         TJson(std::string(most->get<size_t>() + 1, 'x'))});
    } else if (aType == "boolean") {
        v.push_back({"other text", TJson("maybe")});
        v.push_back({"number 2", TJson(2)});
    } else if (aType == "array") {
        v.push_back({"number", TJson(5)});
        v.push_back({"text that is no array", TJson("[1,2")});
        if (const TJson* most = JsonFind(aSchema, "maxItems"))
            v.push_back({"two values beyond the most",
                         TJson(std::vector<double>(most->get<size_t>() + 2, 1.0))});
    }
    return v;
}

// Values at the limits of what the argument accepts: they may be used or refused by the tool's
// own rules, but nothing else may happen.
std::vector<TValue> AtLimits(const std::string& aType, const TJson& aSchema) {
    std::vector<TValue> v;
    if (aType == "integer") {
        v.push_back({"32-bit maximum", TJson(INT32_MAX)});
        if (!IsSize(aSchema)) v.push_back({"32-bit minimum", TJson(INT32_MIN)});
        v.push_back({"zero", TJson(0)});
    } else if (aType == "number") {
        const TJson* maximum = JsonFind(aSchema, "maximum");
        const TJson* minimum = JsonFind(aSchema, "minimum");
        v.push_back({"maximum", TJson(maximum ? maximum->get<double>() : FLT_MAX)});
        if (!IsSize(aSchema))
            v.push_back({"minimum", TJson(minimum ? minimum->get<double>() : -FLT_MAX)});
        v.push_back({"zero", TJson(0.0)});
        v.push_back({"smallest float", TJson(FLT_MIN)});
    }
    return v;
}

// Tools that reach beyond the document at their limits: a provider over the network.
bool ReachesOut(const QString& aTool) {
    return aTool == QLatin1String("create_symbol_library_from_image");
}

struct TToolArg {
    QString Tool;
    std::string Name;
    std::string Type;
    TJson Schema;
    bool TakesIndex = false;
};

std::vector<TToolArg> EveryArgument() {
    TToolsFixture f;
    std::vector<TToolArg> all;
    for (const TMCPToolDef& tool : f.Server->Tools()) {
        const TJson* properties = JsonFind(tool.InputSchema, "properties");
        if (properties == nullptr) continue;
        const bool index = properties->contains("index");
        for (const auto& [name, schema] : properties->items()) {
            const TJson* type = JsonFind(schema, "type");
            all.push_back({tool.Name, name, type ? type->get<std::string>() : "", schema, index});
        }
    }
    return all;
}

TEST(McpArgumentLimits, RefusedArgumentsNameThemselvesAndChangeNothing) {
    const std::vector<TToolArg> args = EveryArgument();
    ASSERT_GT(args.size(), 250u);
    QString lastTool;
    std::unique_ptr<TToolsFixture> f;
    std::string before; // the document's records before the call
    for (const TToolArg& a : args) {
        if (a.Tool != lastTool) {
            f = std::make_unique<TToolsFixture>();
            Populate(*f->Doc);
            lastTool = a.Tool;
            before = DocumentRecordsText(*f->Doc);
        }
        for (const TValue& v : Refused(a.Type, a.Schema)) {
            SCOPED_TRACE(a.Tool.toStdString() + " " + a.Name + " " + v.What);
            TJson args = TJson::object();
            // The item the item tools look for, so that only the argument can be at fault.
            if (a.TakesIndex && a.Name != "index") args["index"] = 0;
            args[a.Name] = v.Value;
            const TJson r = f->Call(a.Tool, args);
            EXPECT_TRUE(F::IsError(r)) << Text(r);
            EXPECT_TRUE(F::Text(r).startsWith(
                QStringLiteral("Argument \"%1\"").arg(QString::fromStdString(a.Name))))
                << Text(r);
            std::string after = DocumentRecordsText(*f->Doc);
            EXPECT_EQ(after, before);
            before = std::move(after);
        }
    }
}

// Every text a tool takes has its stated bound: one character more is refused with the bound
// named, before the tool runs (an image's Base64 is held to the server's image size instead).
TEST(McpArgumentLimits, EveryTextHasItsBound) {
    for (const TToolArg& a : EveryArgument()) {
        if (a.Type != "string" || a.Name == "image_base64") continue;
        SCOPED_TRACE(a.Tool.toStdString() + " " + a.Name);
        const TJson* most = JsonFind(a.Schema, "maxLength");
        ASSERT_NE(most, nullptr);
        EXPECT_EQ(most->get<size_t>(), a.Name == "code" && (a.Tool == QLatin1String("load_diagram") ||
                                                            a.Tool == QLatin1String("load_gantt"))
                                           ? MCPMaxCodeChars
                                           : MCPMaxTextChars);
    }
    const struct {
        const char* Tool;
        const char* Name;
        size_t Most;
    } cases[] = {{"add_text", "text", MCPMaxTextChars},
                 {"add_richtext", "richtext", MCPMaxTextChars},
                 {"load_diagram", "code", MCPMaxCodeChars},
                 {"load_gantt", "code", MCPMaxCodeChars}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tool);
        TToolsFixture f;
        Populate(*f.Doc);
        const std::string before = DocumentRecordsText(*f.Doc);
        // Multi-byte characters: the bound counts characters, not bytes.
        std::string text;
        for (size_t i = 0; i <= c.Most; ++i)
            text += "\u00e9";
        TJson args = TJson::object();
        args[c.Name] = text;
        const TJson r = f.Call(QString::fromLatin1(c.Tool), args);
        EXPECT_TRUE(F::IsError(r));
        EXPECT_EQ(F::Text(r), QStringLiteral("Argument \"%1\" must be a text of at most %2 characters")
                                  .arg(QLatin1String(c.Name))
                                  .arg(c.Most));
        EXPECT_EQ(DocumentRecordsText(*f.Doc), before);
    }
}

TEST(McpArgumentLimits, UndeclaredArgumentsAreRefusedByName) {
    TToolsFixture f;
    Populate(*f.Doc);
    for (const TMCPToolDef& tool : f.Server->Tools()) {
        SCOPED_TRACE(tool.Name.toStdString());
        for (const char* name : {"no_such_argument", "Index", "widht"}) {
            TJson args = TJson::object();
            args[name] = 1;
            const std::string before = DocumentRecordsText(*f.Doc);
            const TJson r = f.Call(tool.Name, args);
            EXPECT_TRUE(F::IsError(r));
            EXPECT_EQ(F::Text(r), QStringLiteral("Argument \"%1\" is not accepted by this tool")
                                      .arg(QLatin1String(name)));
            EXPECT_EQ(DocumentRecordsText(*f.Doc), before);
        }
    }
}

TEST(McpArgumentLimits, ValuesAtTheLimitsAreAnsweredAndKeepTheDocumentReadable) {
    TToolsFixture f;
    for (const TToolArg& a : EveryArgument()) {
        if (ReachesOut(a.Tool)) continue;
        for (const TValue& v : AtLimits(a.Type, a.Schema)) {
            SCOPED_TRACE(a.Tool.toStdString() + " " + a.Name + " " + v.What);
            // Every value on a document of its own, as the tools find it after Populate.
            f.ResetDocument();
            Populate(*f.Doc);
            TJson args = TJson::object();
            if (a.TakesIndex && a.Name != "index") args["index"] = 0;
            args[a.Name] = v.Value;
            // A result either way, or an error of this library's own that the server answers
            // as "Error: ..."; never anything else.
            try {
                const TJson r = f.Call(a.Tool, args);
                ASSERT_TRUE(r.is_object());
                const TJson* content = JsonFind(r, "content");
                EXPECT_TRUE(content != nullptr && content->is_array() && !content->empty());
            } catch (const Exception& e) {
                EXPECT_FALSE(e.Message().isEmpty());
            }
            // What the call left is still a document that writes and reads back.
            const std::string records = DocumentRecordsText(*f.Doc);
            EXPECT_FALSE(records.empty());
        }
    }
}

} // namespace
} // namespace kvt::test
