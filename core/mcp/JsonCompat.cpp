#include "core/mcp/JsonCompat.h"

#include "core/rtl/Exception.h"

namespace kvt {

TJson& AddPair(TJson& aObject, std::string_view aName, TJson aValue) {
    if (aObject.is_null()) aObject = TJson::object();
    // operator[] on an ordered object keeps an existing member's place.
    aObject[std::string(aName)] = std::move(aValue);
    return aObject;
}

TJson& AddPair(TJson& aObject, std::string_view aName, const QString& aValue) {
    return AddPair(aObject, aName, JsonFromQString(aValue));
}

namespace {

std::optional<TJson> ParseAs(const QByteArray& aUtf8, TJson::value_t aKind) {
    if (aUtf8.trimmed().isEmpty()) return std::nullopt;
    try {
        TJson value = ParseJson(aUtf8);
        if (value.type() != aKind) return std::nullopt;
        return value;
    } catch (const EReadError&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<TJson> JsonParseObject(const QByteArray& aUtf8) {
    return ParseAs(aUtf8, TJson::value_t::object);
}
std::optional<TJson> JsonParseArray(const QByteArray& aUtf8) {
    return ParseAs(aUtf8, TJson::value_t::array);
}
std::optional<TJson> JsonParseObject(const QString& aText) {
    return JsonParseObject(aText.toUtf8());
}
std::optional<TJson> JsonParseArray(const QString& aText) {
    return JsonParseArray(aText.toUtf8());
}

} // namespace kvt
