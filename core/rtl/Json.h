#pragma once

// JSON records on top of nlohmann::ordered_json: objects keep their keys in insertion order.
// Strings are UTF-8 inside the tree and QString outside it. Lookups never add keys; a missing
// key or a null reads as the default (0, false, empty).

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kvt {

using TJson = nlohmann::ordered_json;

// The classes of JSON values that the records tell apart. Integers go to the narrowest of
// Int32, Int64 and UInt64 that holds them.
enum TJsonKind { jkNull, jkBool, jkInt32, jkInt64, jkUInt64, jkFloat, jkString, jkArray, jkObject };

TJsonKind JsonKind(const TJson& value);
inline bool JsonIsInteger(TJsonKind k) {
    return k == jkInt32 || k == jkInt64 || k == jkUInt64;
}
inline bool JsonIsNumber(TJsonKind k) {
    return JsonIsInteger(k) || k == jkFloat;
}

// Text boundary.
inline std::string ToUtf8(const QString& text) {
    return text.toStdString();
}
inline QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Parsing raises EReadError with the position of the fault, also for arrays and objects nested
// more than 1024 deep. A UTF-8 byte-order mark is skipped.
TJson ParseJson(const QByteArray& utf8);
TJson ParseJson(const QString& text);
// Compact when indent < 0; numbers always with "." and in their shortest round-trip form.
QByteArray JsonToUtf8(const TJson& value, int indent = -1);
QString JsonToString(const TJson& value, int indent = -1);
// Appends UTF-8 text as JsonToUtf8 writes it as a string value, for text written piece by piece.
void AppendJsonString(const std::string& aText, std::string& aOut);

// The value under key, or nullptr when `object` is not an object or has no such key.
const TJson* JsonFind(const TJson& object, std::string_view key);

// Conversions of one value. Null gives the default. Numbers convert between classes when the
// value fits (fractions truncate toward zero); Booleans count as 0 and 1; strings holding a
// number convert. Anything else raises EReadError: no wrapped or undefined value comes out.
int32_t JsonToInt32(const TJson& value, int32_t def = 0);
int64_t JsonToInt64(const TJson& value, int64_t def = 0);
uint64_t JsonToUInt64(const TJson& value, uint64_t def = 0);
double JsonToDouble(const TJson& value, double def = 0);
float JsonToSingle(const TJson& value, float def = 0);
bool JsonToBool(const TJson& value, bool def = false);
// Strings as they are; numbers and Booleans as their text.
QString JsonToQString(const TJson& value, const QString& def = QString());

// Typed getters on an object member: the default when the key is missing or null.
int32_t JsonInt32(const TJson& object, std::string_view key, int32_t def = 0);
int64_t JsonInt64(const TJson& object, std::string_view key, int64_t def = 0);
uint64_t JsonUInt64(const TJson& object, std::string_view key, uint64_t def = 0);
double JsonDouble(const TJson& object, std::string_view key, double def = 0);
float JsonSingle(const TJson& object, std::string_view key, float def = 0);
bool JsonBool(const TJson& object, std::string_view key, bool def = false);
QString JsonString(const TJson& object, std::string_view key, const QString& def = QString());
// The member when it is an object (array); nullptr when missing or null; EReadError otherwise.
const TJson* JsonObject(const TJson& object, std::string_view key);
const TJson* JsonArray(const TJson& object, std::string_view key);

// Values to store.
inline TJson JsonFromQString(const QString& text) {
    return TJson(ToUtf8(text));
}
// A Single stored so that it prints as its own shortest text (0.1f as 0.1).
TJson JsonFromSingle(float value);

} // namespace kvt
