#pragma once

// A large JSON text read in parts: checked whole without building it, then one member or
// element parsed at a time, so its size costs no more than the text itself.

#include "core/rtl/Json.h"

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

namespace kvt {

struct TJsonSpan {
    qsizetype Start = 0;
    qsizetype Length = 0;
};

// Whether the text is one well-formed JSON value, checked without building it.
bool JsonAccepts(QStringView text);
// The value that a span of a well-formed text holds; EReadError as ParseJson.
TJson ParseJsonSpan(QStringView text, TJsonSpan span);
// In a well-formed text whose value is an object: its members in order, each key with the span
// of its value. Empty for any other value.
std::vector<std::pair<QString, TJsonSpan>> JsonMembers(QStringView text);
// In a well-formed text: the spans of the elements of the array at `array`; empty when the
// span holds no array.
std::vector<TJsonSpan> JsonElements(QStringView text, TJsonSpan array);

} // namespace kvt
