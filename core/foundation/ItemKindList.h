#pragma once

// The item kinds' list: one entry per kind, holding what the library knows of a kind apart
// from its class (its display name, the points it is made with, the families the editing
// treats alike, the word the MCP server names it by, the layer's defaults a new item copies and
// the inspector cell a double click opens). The built-in entries are listed once
// (ItemKindList.cpp), checked at compile time to hold one entry per kind up to kLastItemType,
// each at its ordinal; a kind registered at run time (TVLRItemKindRegistration, as the tests
// do) is named, counted and grouped like a built-in one. The classes that make each kind are
// the front end's list of makers (draw/items/ItemKinds.h), checked against the same count.
// The document's item makers (AddBase..., FrontEndOperations.h) make a kind through its maker
// and give it the layer's defaults its entry names.

#include "core/foundation/ItemCells.h"
#include "core/foundation/ItemEnums.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace kvt {

// The families of kinds the editing operations treat alike; a kind may be in several.
enum TKVTKindFamily : uint8_t {
    kfFramed = 1,     // drawn in a frame given by two corners: nine resize handles
    kfRound = 2,      // kept in the box of a circle: centre and radius
    kfCode = 4,       // a bar code or a two-dimensional code
    kfPoly = 8,       // points added one by one
    kfDependent = 16, // derived geometry recomputed after a move
    kfReference = 32, // a line a reference tool (trim, extend, join, offset) works on
};

// The defaults of the active layer a new item copies, in this order: colour, pen width, back
// colour (before the pen width with ldBackFirst), then the font.
enum TKVTLayerDefault : uint8_t {
    ldColor = 1,
    ldPen = 2,
    ldBack = 4,
    ldFont = 8,
    ldBackFirst = 16,
};

struct TVLRItemKind {
    TKVTItemType Kind;
    const char16_t* Name; // display name ("FlowDiagram")
    int32_t Points;       // the points an item is made with; 0 when added one by one
    uint8_t Families;     // TKVTKindFamily values or'ed
    const char* McpName;  // the item's "type" in the MCP server's answers
    uint8_t Defaults;     // TKVTLayerDefault values or'ed: what a new item copies of its layer
    TItemCell Opens;      // the inspector cell a double click on a lone item opens; Id 0: none
};

// True when aKinds holds every kind from itUndefined to kLastItemType once, each at its
// ordinal, and each named.
constexpr bool CompleteKindList(std::span<const TVLRItemKind> aKinds) {
    if (aKinds.size() != size_t(kItemKindCount)) return false;
    for (size_t i = 0; i < aKinds.size(); ++i)
        if (aKinds[i].Kind != i || aKinds[i].Name == nullptr || aKinds[i].McpName == nullptr)
            return false;
    return true;
}

// The entry of a kind number (a built-in kind, itUndefined included, or one registered
// since); nullptr for a number no entry has.
const TVLRItemKind* ItemKindEntry(int32_t aKind);
// True for a kind an item can be of: an entry other than itUndefined's.
bool IsItemKind(int32_t aKind);
// What a new item of aKind copies of its layer (TKVTLayerDefault values); 0 for a value no entry
// has.
uint8_t KindDefaults(TKVTItemType aKind);
// True when aKind has an entry in aFamily.
bool InKindFamily(TKVTItemType aKind, TKVTKindFamily aFamily);
// Every kind an item can be of, in kind order (registered kinds after the built-in ones).
std::vector<TKVTItemType> ItemKinds();

// An entry added to the kinds' list for the life of this object: its kind (a value after
// kLastItemType) is then named, counted and grouped like a built-in one. Made and ended on the
// main thread while no item of its kind exists. Throws Exception when an entry already has its
// kind or it has no name.
class TVLRItemKindRegistration {
public:
    explicit TVLRItemKindRegistration(const TVLRItemKind& aKind);
    ~TVLRItemKindRegistration();
    TVLRItemKindRegistration(const TVLRItemKindRegistration&) = delete;
    TVLRItemKindRegistration& operator=(const TVLRItemKindRegistration&) = delete;

    TKVTItemType Kind() const { return fKind; }

private:
    TKVTItemType fKind;
};

} // namespace kvt
