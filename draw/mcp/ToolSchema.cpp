#include "draw/mcp/ToolSchema.h"

#include "draw/mcp/ToolArguments.h"
#include "draw/mcp/ToolLimits.h"
#include "draw/mcp/ToolNames.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

namespace kvt {

TJson SchemaObject() {
    TJson s = TJson::object();
    AddPair(s, "type", "object");
    AddPair(s, "additionalProperties", false);
    return s;
}

namespace {
TJson Typed(const char* aType, const QString& aDescription) {
    TJson s = TJson::object();
    AddPair(s, "type", aType);
    AddPair(s, "description", aDescription);
    return s;
}
} // namespace

TJson SchemaString(const QString& aDescription) {
    return Typed("string", aDescription);
}
TJson SchemaNumber(const QString& aDescription) {
    return Typed("number", aDescription);
}
TJson SchemaInteger(const QString& aDescription) {
    return Typed("integer", aDescription);
}
TJson SchemaBoolean(const QString& aDescription) {
    return Typed("boolean", aDescription);
}

TJson SchemaEnum(const QString& aDescription, const QStringList& aValues) {
    TJson s = Typed("string", aDescription);
    AddPair(s, "enum", JsonStringArray(aValues));
    return s;
}

TJson SchemaArray(const QString& aDescription, const char* aItemType) {
    TJson s = Typed("array", aDescription);
    TJson items = TJson::object();
    AddPair(items, "type", aItemType);
    AddPair(s, "items", std::move(items));
    return s;
}

TJson JsonStringArray(const QStringList& aValues) {
    TJson a = TJson::array();
    for (const QString& v : aValues)
        a.push_back(ToUtf8(v));
    return a;
}

namespace {

// Sizes, widths and counts cannot be negative, whichever tool takes them.
bool IsSize(std::string_view aName) {
    static constexpr std::string_view kSizes[] = {
        "bar_height",      "bar_width",    "columns",
        "dim_pen_width",   "draw_scale",   "ext_pen_width",
        "font_height",     "font_size",    "gap",
        "gap_columns",     "gap_rows",     "head_size",
        "height",          "image_height", "image_width",
        "label_height",    "label_width",  "max_symbols",
        "padding_x",       "padding_y",    "paper_height",
        "paper_height_mm", "paper_width",  "paper_width_mm",
        "pen_width",       "radio",        "radius",
        "radius_x",        "radius_y",     "rows",
        "size_from",       "size_height",  "size_length",
        "size_to",         "size_width",   "width"};
    return std::find(std::begin(kSizes), std::end(kSizes), aName) != std::end(kSizes);
}

// Font heights in millimetres: text is measured in 32-bit thousandths of the height, so a
// height the measuring could not hold is refused with the other arguments.
constexpr double kMaxFontHeightMM = 10000;

bool IsFontHeight(std::string_view aName) {
    return aName == "font_height" || aName == "font_size";
}

// The schema's "minimum" and "maximum" of a number or integer argument.
void CheckBounds(const TJson& aSchema, std::string_view aName, double aValue) {
    const TJson* low = JsonFind(aSchema, "minimum");
    const TJson* high = JsonFind(aSchema, "maximum");
    const bool belowLow = low != nullptr && low->is_number() && aValue < low->get<double>();
    const bool aboveHigh = high != nullptr && high->is_number() && aValue > high->get<double>();
    if (!belowLow && !aboveHigh) return;
    const auto text = [](const TJson* aBound) { return JsonToQString(*aBound); };
    if (low != nullptr && high != nullptr)
        mcpargs::Refuse(aName, QStringLiteral("between %1 and %2").arg(text(low), text(high)));
    if (low != nullptr) mcpargs::Refuse(aName, QStringLiteral("at least %1").arg(text(low)));
    mcpargs::Refuse(aName, QStringLiteral("at most %1").arg(text(high)));
}

// The length in UTF-16 code units (what a QString of it holds) of UTF-8 text.
size_t Utf16Length(const std::string& aUtf8) {
    size_t n = 0;
    for (const char ch : aUtf8) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b & 0xC0) != 0x80) n += b >= 0xF0 ? 2 : 1;
    }
    return n;
}

std::string TypeOf(const TJson& aSchema) {
    const TJson* type = JsonFind(aSchema, "type");
    return type != nullptr && type->is_string() ? type->get<std::string>() : std::string();
}

// One value against its schema: type, enumeration, bounds; array elements against "items".
void CheckValue(const TJson& aSchema, const TJson& aHolder, std::string_view aName, bool aWords) {
    const std::string t = TypeOf(aSchema);
    if (t == "string") {
        // The length first, from the bytes as they came: a text past its bound is refused
        // before it is decoded.
        const TJson* most = JsonFind(aSchema, "maxLength");
        const TJson* value = mcpargs::Member(aHolder, aName);
        if (most != nullptr && most->is_number_unsigned() && value != nullptr &&
            value->is_string() && Utf16Length(value->get_ref<const std::string&>()) > most->get<size_t>())
            mcpargs::Refuse(aName,
                            QStringLiteral("a text of at most %1 characters").arg(most->get<size_t>()));
        const TJson* words = JsonFind(aSchema, "enum");
        const QString text = ArgStr(aHolder, aName, QString());
        if (!aWords || words == nullptr || !words->is_array()) return;
        QStringList known;
        for (const TJson& w : *words)
            known << JsonToQString(w);
        if (!IsKnownName(known, text))
            mcpargs::Refuse(aName, QStringLiteral("one of ") + known.join(QStringLiteral(", ")));
    } else if (t == "number") {
        ArgFloat(aHolder, aName, 0); // a number, within the float range
        // Judged before it is rounded to a float: -1e-50 is below a minimum of 0.
        CheckBounds(
            aSchema, aName,
            mcpargs::NumberOf(*mcpargs::Member(aHolder, aName), aName, QStringLiteral("a number")));
    } else if (t == "integer") {
        // The tools read 32-bit integers: a wider value must fail here, before any change.
        CheckBounds(aSchema, aName, ArgInt(aHolder, aName, 0));
    } else if (t == "boolean") {
        ArgBool(aHolder, aName, false);
    } else if (t == "array") {
        const TJson& v = *mcpargs::Member(aHolder, aName);
        // A text holding a JSON array is taken where an array is asked.
        std::optional<TJson> parsed;
        if (v.is_string()) parsed = JsonParseArray(FromUtf8(v.get<std::string>()));
        const TJson* array = v.is_array() ? &v : parsed ? &*parsed : nullptr;
        if (array == nullptr) mcpargs::Refuse(aName, QStringLiteral("an array"));
        const TJson* most = JsonFind(aSchema, "maxItems");
        if (most != nullptr && most->is_number_unsigned() && array->size() > most->get<size_t>())
            mcpargs::Refuse(
                aName, QStringLiteral("an array of at most %1 values").arg(most->get<size_t>()));
        // Elements of numbers and objects the tools read themselves, naming the one at fault.
        const TJson* items = JsonFind(aSchema, "items");
        if (items == nullptr || !items->is_object() || TypeOf(*items) == "object" ||
            TypeOf(*items) == "number")
            return;
        const std::string element = std::string(aName) + "[]";
        for (const TJson& e : *array) {
            if (e.is_null()) mcpargs::Refuse(element, QStringLiteral("a value, not null"));
            TJson holder = TJson::object();
            holder[element] = e;
            CheckValue(*items, holder, element, aWords);
        }
    } else if (t == "object") {
        const TJson& v = *mcpargs::Member(aHolder, aName);
        if (!v.is_object()) mcpargs::Refuse(aName, QStringLiteral("an object"));
        if (JsonFind(aSchema, "properties") != nullptr) CheckToolArguments(aSchema, v, aWords);
    }
}

} // namespace

void CheckToolArguments(const TJson& aSchema, const TJson& aArgs, bool aWords) {
    const TJson* properties = JsonFind(aSchema, "properties");
    if (properties == nullptr || !properties->is_object() || !aArgs.is_object()) return;
    // Every schema forbids other members: one the tool does not know would be ignored
    // silently, a misspelt name taken for an absent one.
    for (const auto& [name, value] : aArgs.items())
        if (!properties->contains(name))
            throw EMCPToolArgument(mcpargs::Quoted(name) +
                                   QStringLiteral(" is not accepted by this tool"));
    for (const auto& [name, schema] : properties->items())
        if (mcpargs::Member(aArgs, name) != nullptr) CheckValue(schema, aArgs, name, aWords);
    // A required member left out (or null) is refused too: the tool's handler never
    // runs with a value it would have to make up.
    if (const TJson* required = JsonFind(aSchema, "required");
        required != nullptr && required->is_array())
        for (const TJson& name : *required)
            if (name.is_string() && mcpargs::Member(aArgs, name.get<std::string>()) == nullptr)
                throw EMCPToolArgument(mcpargs::Quoted(name.get<std::string>()) +
                                       QStringLiteral(" is required"));
}

// The schema with the bounds of its sizes and font heights, which the argument check applies.
TJson BoundedSchema(TJson aSchema) {
    if (!aSchema.contains("properties")) return aSchema;
    for (auto& [name, property] : aSchema["properties"].items()) {
        // A copy: adding members moves the ones there.
        const TJson* typeMember = JsonFind(property, "type");
        const std::string type = typeMember != nullptr && typeMember->is_string()
                                     ? typeMember->get<std::string>()
                                     : std::string();
        if (type == "array" && name == "points")
            AddPair(property, "maxItems", TJson(2 * MCPMaxToolPoints));
        // Every text has its bound; an image's Base64 is held to the server's image size by
        // the tool that decodes it.
        if (type == "string" && !property.contains("maxLength") && name != "image_base64")
            AddPair(property, "maxLength", TJson(MCPMaxTextChars));
        if (type != "number" && type != "integer") continue;
        // Bounds the catalogue gives stand.
        if (property.contains("minimum") || property.contains("maximum")) continue;
        if (IsSize(name))
            AddPair(property, "minimum", TJson(0));
        else if (type == "number")
            AddPair(property, "minimum", TJson(-MCPMaxToolNumber));
        if (IsFontHeight(name))
            AddPair(property, "maximum", kMaxFontHeightMM);
        else if (type == "number")
            AddPair(property, "maximum", TJson(MCPMaxToolNumber));
    }
    return aSchema;
}

} // namespace kvt
