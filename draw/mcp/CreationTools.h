#pragma once

// What the item-creating tools share (the changing tools read their arguments alike): the rules by
// which an optional argument reaches a new item, and the number texts of their replies. Each tool
// lays out what it changed (CalcPending) before it replies, inside an agent's batch too: the reply
// and the document then describe the item as it stands, whether the call came over HTTP or straight
// to the handler.

#include "core/document/items/Item.h"
#include "draw/mcp/ToolFramework.h"

#include <QString>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace kvt {
class TVLRBaseDim;
}

namespace kvt::mcptools {

// An item seen as one of its kinds or capabilities; nullptr when it is not one.
template <class T> T* As(TVLRBaseItem* aItem) {
    return dynamic_cast<T*>(aItem);
}

// A text argument; empty when absent.
inline QString Str(const TJson& aArgs, const char* aName) {
    return ArgStr(aArgs, aName, QString());
}

// Degrees as the radians the items store.
inline float Radians(float aDegrees) {
    return static_cast<float>(static_cast<double>(aDegrees) * std::numbers::pi / 180.0);
}

// A colour argument: an empty or unreadable text leaves the colour as it is; a readable one
// is set (only when it differs, so that no empty step lands in the undo history).
template <class TGet, class TSet> void ApplyColor(const QString& aText, TGet&& aGet, TSet&& aSet) {
    if (aText.isEmpty()) return;
    const TAlphaColor current = aGet();
    const TAlphaColor next = ParseColorArg(aText, current);
    if (next != current) aSet(next);
}

// A flag argument: 1 sets, 0 clears, anything else leaves.
template <class TSet> void ApplyFlag(int32_t aValue, TSet&& aSet) {
    if (aValue == 0 || aValue == 1) aSet(aValue == 1);
}

// The "color" argument of any item: its pen and text colour.
inline void ApplyItemColor(TVLRBaseItem& aItem, const QString& aColor) {
    ApplyColor(
        aColor, [&] { return aItem.Color(); }, [&](TAlphaColor c) { aItem.SetColor(c); });
}

// "%.1f" and "%.0f" of the replies, with "." whatever the locale.
inline QString F1(double aValue) {
    return FormatFixed(aValue, 1);
}
inline QString F0(double aValue) {
    return FormatFixed(aValue, 0);
}

// 90, 180 and 270 degrees as the right angles they name; any other value is no turn.
TKVTAngle AngleFromDegrees(int32_t aDegrees);

// A word of a small table read lower-cased; aIndex is its place, -1 when it is not listed.
int32_t WordIndex(const QString& aWord, std::initializer_list<const char*> aWords);

// The text of a 1D, Data Matrix or PDF417 code as the symbologies take it (Windows-1252).
// A character the code page lacks raises EMCPToolArgument naming them: encoding a "?" in its
// place would print a code that reads back as something else.
QByteArray CodeBytes(const QString& aCode);

// The arguments every dimension tool shares: the dimension's own text and flags, then the
// look of its dimension style (shared with every dimension drawn with it). A prefix or suffix
// sent empty clears it; one left out stays.
void ApplyDimArgs(TVLRBaseDim& aDim, const TJson& aArgs);

} // namespace kvt::mcptools
