#pragma once

// Small JSON routines that the MCP server, the AI client and the tool code share to build and
// read messages. Thin faces over core/rtl/Json.h: values are ordered JSON values, so "owning"
// a value is holding it.

#include "core/rtl/Json.h"

#include <QString>
#include <optional>
#include <string_view>

namespace kvt {

// Sets the member aName of aObject (made an object when it is null) to aValue, replacing an
// existing member of that name where it stands, else appending it; returns aObject so that
// calls chain.
TJson& AddPair(TJson& aObject, std::string_view aName, TJson aValue);
TJson& AddPair(TJson& aObject, std::string_view aName, const QString& aValue);
inline TJson& AddPair(TJson& aObject, std::string_view aName, const char* aValue) {
    return AddPair(aObject, aName, TJson(aValue));
}

// The parsed object (array), or nothing when the text is blank, is not JSON, or holds the
// other kind of root.
std::optional<TJson> JsonParseObject(const QString& aText);
std::optional<TJson> JsonParseArray(const QString& aText);
std::optional<TJson> JsonParseObject(const QByteArray& aUtf8);
std::optional<TJson> JsonParseArray(const QByteArray& aUtf8);

// Compact JSON text of one value.
inline QString JsonValueToJson(const TJson& aValue) {
    return JsonToString(aValue);
}

} // namespace kvt
