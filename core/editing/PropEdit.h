#pragma once

// Inspector edits: the address tables that map one inspector cell (row kind, row type, editor
// kind, property id) to the property it changes on each selected item, and the value
// conversions every table shares. Both inspectors and the MCP item tools change properties
// through these tables only (TVLRBaseLabel::UpdateProp), so a wrong address edits the wrong
// property of every selected item: the row builders and the items must emit exactly the
// addresses held here.

#include "core/document/face/Document.h"
#include "core/foundation/ItemCells.h"

#include <cstdint>
#include <vector>

namespace kvt {

class IVLRItemHost;

// The key a cell's value travels under.
enum TPropKey : uint8_t { pkTxt, pkInt, pkExt, pkI64, pkBol };
const char* PropKeyName(TPropKey aKey);

// One item's application of one cell: the value in, the result out, with the conversions of
// the inspector values.
class TPropEdit {
public:
    TPropEdit(IVLRItemHost& aHost, TVLRBaseItem& aItem, TPropKey aKey, const TJson& aValue,
              TJson& aResult)
        : Host(aHost), Item(aItem), fKey(aKey), fValue(aValue), fResult(aResult) {}

    // The item's document, as its item sees it.
    IVLRItemHost& Host;
    TVLRBaseItem& Item;

    // The input under the cell's key. Floats reach the setters as Single.
    float Float() const;
    int32_t Int() const;
    QString Text() const;
    bool Bool() const;
    // The low 32 bits of "i64".
    TAlphaColor Color() const;
    // The low 8 bits of "int" in place of the alpha byte of aColor; the result is that byte.
    TAlphaColor WithAlpha(TAlphaColor aColor);

    // The result under the cell's key (Singles written back as doubles).
    void Put(float aValue);
    void Put(int32_t aValue);
    void Put(const QString& aValue);
    void Put(bool aValue);
    // The input written back unchanged.
    void Echo();
    // An update for the float cell Pos of the common row Type.
    void Link(int32_t aType, int32_t aPos, float aValue);

    // The item as C, or nullptr (the "applies to" of a row).
    template <class C> C* As() const { return dynamic_cast<C*>(&Item); }

private:
    const TJson& In() const;
    TPropKey fKey;
    const TJson& fValue;
    TJson& fResult;
};

// Applies the cell to the item; false when the cell does not apply to it (the item is then
// left unchanged).
using TPropApply = bool (*)(TPropEdit&);

// Matches any editor kind or any property id.
constexpr int32_t kAnyProp = -1;

struct TPropCell {
    constexpr TPropCell(int32_t aProp, int32_t aId, TPropKey aKey, TPropApply aApply)
        : Prop(aProp), Id(aId), Key(aKey), Apply(aApply) {}
    // A cell of an item row at the address its builder writes (ItemCells.h).
    constexpr TPropCell(TItemCell aCell, TPropKey aKey, TPropApply aApply)
        : TPropCell(aCell.Prop, aCell.Id, aKey, aApply) {}

    int32_t Prop; // TKVTInsProp or kAnyProp
    int32_t Id;   // property id or kAnyProp
    TPropKey Key;
    TPropApply Apply;
};

// The cells of one row type of one row kind.
struct TPropRow {
    int32_t Kind;
    int32_t Type;
    std::vector<TPropCell> Cells;
};

// The four address tables: common rows of identity, text and data; common rows of geometry,
// stroke and colours; item rows of connectors, images, gauges, tables, packages and symbols;
// item rows of texts, labelled lines, dimensions, poly-texts and codes.
const std::vector<TPropRow>& TextDataRows();
const std::vector<TPropRow>& GeometryRows();
const std::vector<TPropRow>& ShapeItemRows();
const std::vector<TPropRow>& TextCodeItemRows();

// The cell an address names, or nullptr: only the low 8 bits of the row type count; a row
// kind other than 1 or 2 names none.
const TPropCell* FindPropCell(int32_t aKind, int32_t aType, int32_t aProp, int32_t aPos);

// Every common group and every item group.
TKVTInpectorBaseTypes AllInspectorBaseGroups();
TKVTInpectorTypes AllInspectorItemGroups();

// The value the cell at the address shows for aItem alone (its own rows, every group it
// has), or null when it shows no such cell.
TJson ReadPropCell(TVLRBaseItem& aItem, int32_t aProp, int32_t aKind, int32_t aType, int32_t aPos);

// The whole edit of TVLRBaseLabel::UpdateProp, and the rows of the selection. An edit that
// changes an item is a change of the document: it marks the document modified and, while the
// document records undo steps, each changed item records the value its cell showed before,
// so that one undo gives back every item of the edit. An edit that repeats the one before it
// joins that step in aHistory, the document's undo history.
std::unique_ptr<TJson> ApplyInspectorEdit(TVLRBaseLabel& aDoc, TVLRUndoHistory& aHistory,
                                          TKVTInsProp aProp, int32_t aKind, int32_t aType,
                                          int32_t aPos, const TJson& aValue);
void ReadSelectionRows(const TVLRBaseLabel& aDoc, TKVTInpectorBaseTypes aPropsBase,
                       TKVTInpectorTypes aProps, TJson& jA);

} // namespace kvt
