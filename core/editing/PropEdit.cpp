#include "core/editing/PropEdit.h"

#include "core/document/commands/Cmd.h"
#include "core/document/commands/ItemRecordCmd.h"
#include "core/document/items/ItemHost.h"
#include "core/editing/EditingEngine.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/RecordPrimitives.h"

#include <QHash>
#include <algorithm>
#include <string>

namespace kvt {

const char* PropKeyName(TPropKey aKey) {
    switch (aKey) {
    case pkTxt: return "txt";
    case pkInt: return "int";
    case pkExt: return "ext";
    case pkI64: return "i64";
    case pkBol: return "bol";
    }
    return "txt";
}

// --- Value conversions ---------------------------------------------------------------------

const TJson& TPropEdit::In() const {
    static const TJson kNull;
    const TJson* v = JsonFind(fValue, PropKeyName(fKey));
    return v ? *v : kNull;
}

float TPropEdit::Float() const {
    return JsonToSingle(In());
}

int32_t TPropEdit::Int() const {
    // The low 32 bits, so that an oversized count reaches the setter's own limits.
    return static_cast<int32_t>(static_cast<uint32_t>(JsonToInt64(In())));
}

QString TPropEdit::Text() const {
    return JsonToQString(In());
}

bool TPropEdit::Bool() const {
    return JsonToBool(In());
}

TAlphaColor TPropEdit::Color() const {
    return static_cast<TAlphaColor>(static_cast<uint64_t>(JsonToInt64(In())));
}

TAlphaColor TPropEdit::WithAlpha(TAlphaColor aColor) {
    const uint32_t alpha = static_cast<uint32_t>(JsonToInt64(In())) & 0xFFu;
    Put(static_cast<int32_t>(alpha));
    return (aColor & 0x00FFFFFFu) | (alpha << 24);
}

void TPropEdit::Put(float aValue) {
    fResult[PropKeyName(fKey)] = static_cast<double>(aValue);
}

void TPropEdit::Put(int32_t aValue) {
    fResult[PropKeyName(fKey)] = aValue;
}

void TPropEdit::Put(const QString& aValue) {
    fResult[PropKeyName(fKey)] = JsonFromQString(aValue);
}

void TPropEdit::Put(bool aValue) {
    fResult[PropKeyName(fKey)] = aValue;
}

void TPropEdit::Echo() {
    fResult[PropKeyName(fKey)] = In();
}

void TPropEdit::Link(int32_t aType, int32_t aPos, float aValue) {
    TJson entry = TJson::object();
    entry["Kind"] = 1;
    entry["Type"] = aType;
    entry["Pos"] = aPos;
    entry["Prop"] = static_cast<int32_t>(ipFloat);
    entry["ext"] = static_cast<double>(aValue);
    TJson& links = fResult["Link"];
    if (!links.is_array()) links = TJson::array();
    links.push_back(std::move(entry));
}

// --- Address lookup ------------------------------------------------------------------------

namespace {

// Row kind and type in one key.
int32_t RowKey(int32_t aKind, int32_t aType) {
    return aKind * 256 + aType;
}

const QHash<int32_t, const TPropRow*>& RowIndex() {
    static const QHash<int32_t, const TPropRow*> index = [] {
        QHash<int32_t, const TPropRow*> h;
        for (const auto* table :
             {&TextDataRows(), &GeometryRows(), &ShapeItemRows(), &TextCodeItemRows()})
            for (const TPropRow& row : *table)
                h.insert(RowKey(row.Kind, row.Type), &row);
        return h;
    }();
    return index;
}

} // namespace

const TPropCell* FindPropCell(int32_t aKind, int32_t aType, int32_t aProp, int32_t aPos) {
    if (aKind != 1 && aKind != 2) return nullptr;
    const TPropRow* row = RowIndex().value(RowKey(aKind, aType & 0xFF), nullptr);
    if (!row) return nullptr;
    for (const TPropCell& cell : row->Cells)
        if ((cell.Prop == kAnyProp || cell.Prop == aProp) &&
            (cell.Id == kAnyProp || cell.Id == aPos))
            return &cell;
    return nullptr;
}

// --- Undo of an edit ------------------------------------------------------------------------

TKVTInpectorBaseTypes AllInspectorBaseGroups() {
    TKVTInpectorBaseTypes all;
    for (int g = iyID; g <= iyBackBarcode; ++g)
        all.Include(static_cast<TKVTInsTypeBase>(g));
    return all;
}

TKVTInpectorTypes AllInspectorItemGroups() {
    TKVTInpectorTypes all;
    for (int g = iyLine; g <= iyPackage; ++g)
        all.Include(static_cast<TKVTInsType>(g));
    return all;
}

TJson ReadPropCell(TVLRBaseItem& aItem, int32_t aProp, int32_t aKind, int32_t aType, int32_t aPos) {
    const TPropCell* target = FindPropCell(aKind, aType, aProp, aPos);
    if (!target) return TJson();
    TKVTInpectorBaseTypes base = AllInspectorBaseGroups();
    TKVTInpectorTypes groups = AllInspectorItemGroups();
    aItem.CheckProp(base, groups);
    TJson rows = TJson::array();
    aItem.JsonInspector(base, groups, rows);
    const auto value = [](const TJson& aRow, int32_t aCell) {
        const TJson* v = JsonFind(aRow, "Value" + std::to_string(aCell));
        return v ? *v : TJson();
    };
    for (const TJson& row : rows) {
        const int32_t type = JsonInt32(row, "Type");
        const int32_t n = JsonInt32(row, "N");
        for (int32_t k = 1; k <= n; ++k) {
            const int32_t prop = JsonInt32(row, "Prop" + std::to_string(k));
            // The two-way alignment cell is addressed as row kind 1 whatever kind it shows,
            // and keeps its two values in the row's "Value1" and "Value2".
            if (prop == ipAlignHorzVert && aProp == ipAlignHorzVert &&
                (type & 0xFF) == (aType & 0xFF))
                return value(row, aPos);
            // The cell shown is the one the address names when both name the same entry of
            // the tables (an entry may stand for any editor kind or position).
            const int32_t pos = JsonInt32(row, "P" + std::to_string(k));
            if (FindPropCell(JsonInt32(row, "Kind"), type, prop, pos) == target)
                return value(row, k);
        }
    }
    return TJson();
}

namespace {

// TCmdKind::InspectorEdit: one inspector edit of one item. Most properties have no command of their
// own, so an inspector edit records what the cell showed and the item's whole record before it;
// replaying it applies that value through the same cell (the inverse recorded first), and
// then reads the record back into the item, which also gives back what the edit changed
// beside the cell (a data field also sets the text it shows).
class TPropEditCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, const TPropCell& aCell, int32_t aProp,
                           int32_t aKind, int32_t aType, int32_t aPos, TJson aValue,
                           QByteArray aRecord, uint64_t aSince) {
        if (aValue.is_null() || !BeginRecord(aReceiver)) return;
        std::unique_ptr<TPropEditCmd> made(new TPropEditCmd(aReceiver, aSince));
        // Handed on to the item's first command of the edit when it is pushed.
        made->fItemRecord = aRecord;
        auto* cmd = Push(std::move(made));
        cmd->fCell = &aCell;
        cmd->fCellProp = aProp;
        cmd->fRowKind = aKind;
        cmd->fRowType = aType;
        cmd->fCellPos = aPos;
        cmd->fValue = std::move(aValue);
        cmd->fRecord = std::move(aRecord);
    }

    // The item's record before the edit.
    const QByteArray& RecordBefore() const { return fRecord; }

    // The same cell of the same item.
    bool SameEdit(const TPropEditCmd& aOther) const {
        return Receiver() == aOther.Receiver() && fCell == aOther.fCell &&
               fCellProp == aOther.fCellProp && fRowKind == aOther.fRowKind &&
               fRowType == aOther.fRowType && fCellPos == aOther.fCellPos;
    }

    void RestoreState() override {
        TVLRBaseItem* item = Receiver();
        if (!item || !fCell) return;
        AddCommand(item, *fCell, fCellProp, fRowKind, fRowType, fCellPos,
                   ReadPropCell(*item, fCellProp, fRowKind, fRowType, fCellPos),
                   TVLRItemRecordCmd::Record(*item), UINT64_MAX);
        TJson in = TJson::object();
        in[PropKeyName(fCell->Key)] = fValue;
        TJson out = TJson::object();
        IVLRItemHost& host = *item->Host();
        TPropEdit edit(host, *item, fCell->Key, in, out);
        // A batch, so that what the setters and the reader leave to recalculate is
        // recalculated now.
        host.BeginUpdate(true);
        try {
            fCell->Apply(edit);
            if (TVLRItemRecordCmd::Record(*item) != fRecord)
                TVLRItemRecordCmd::ReadBack(*item, fRecord);
        } catch (...) {
            host.EndUpdate();
            throw;
        }
        host.EndUpdate();
    }

private:
    TPropEditCmd(TVLRBaseItem* aReceiver, uint64_t aSince)
        : TVLRCmd(TCmdKind::InspectorEdit, aReceiver, 0) {
        fRecordSince = aSince;
    }

    const TPropCell* fCell = nullptr;
    int32_t fCellProp = 0;
    int32_t fRowKind = 0;
    int32_t fRowType = 0;
    int32_t fCellPos = 0;
    TJson fValue;
    QByteArray fRecord;
};

// The inspector edits of the group on top of the undo stack that ends at command aTop (1-based),
// and the index just below that group.
int32_t EditsOfGroup(const TVLRBaseLabel& aDoc, int32_t aTop,
                     std::vector<const TPropEditCmd*>& aEdits) {
    const int32_t group = aDoc.UndoCommand(aTop)->UndRedID();
    int32_t i = aTop;
    for (; i >= 1 && aDoc.UndoCommand(i)->UndRedID() == group; --i)
        if (const auto* edit = dynamic_cast<const TPropEditCmd*>(aDoc.UndoCommand(i)))
            aEdits.push_back(edit);
    return i;
}

// An edit that repeats the one before it (the same cell of the same items, the value typed
// again) is one undo step with it: the step below already holds the values before the first,
// so the new step goes. Never across a save: the step a save stands on stays as it was. Never
// when the step on top holds changes made before the edit (aSince, the last serial before it),
// which a setter's merge joined to it: dropping the step would drop them. Nor when an item was
// changed between the two by a change no step recorded: the step below would give back the
// values before it without that change.
void JoinRepeatedEdit(TVLRBaseLabel& aDoc, TVLRUndoHistory& aHistory, uint64_t aSince) {
    const int32_t count = aDoc.UndoCount();
    if (count == 0) return;
    const int32_t top = aDoc.UndoCommand(count)->UndRedID();
    for (int32_t i = count; i >= 1 && aDoc.UndoCommand(i)->UndRedID() == top; --i)
        if (aDoc.UndoCommand(i)->Serial() <= aSince) return;
    std::vector<const TPropEditCmd*> repeat, before;
    const int32_t below = EditsOfGroup(aDoc, count, repeat);
    if (repeat.empty() || below < 1) return;
    if (aDoc.UndoCommand(below)->Serial() == aHistory.SavedPosition()) return;
    EditsOfGroup(aDoc, below, before);
    if (before.size() != repeat.size()) return;
    const int32_t belowGroup = aDoc.UndoCommand(below)->UndRedID();
    for (const TPropEditCmd* r : repeat) {
        if (std::none_of(before.begin(), before.end(),
                         [r](const TPropEditCmd* b) { return b->SameEdit(*r); }))
            return;
        const QByteArray* left = aHistory.RecordLeft(belowGroup, r->Receiver());
        if (left != nullptr && *left != r->RecordBefore()) return;
    }
    aHistory.DropGroup();
}

} // namespace

// --- The edit ------------------------------------------------------------------------------

std::unique_ptr<TJson> ApplyInspectorEdit(TVLRBaseLabel& aDoc, TVLRUndoHistory& aHistory,
                                          TKVTInsProp aProp, int32_t aKind, int32_t aType,
                                          int32_t aPos, const TJson& aValue) {
    if (!aDoc.GetEditable()) return nullptr;
    const uint64_t since = aHistory.LastSerial();
    // A change no step recorded since the step below ended: the edit is a step of its own.
    const bool unrecorded = aHistory.UnrecordedSinceLeft();
    aDoc.BeginUpdate(true);
    auto result = std::make_unique<TJson>(TJson::object());
    bool changed = false;
    try {
        if (const TPropCell* cell = FindPropCell(aKind, aType, aProp, aPos)) {
            const int32_t count = aDoc.GetSelectionCount();
            const bool recording = aDoc.Options().Contains(loUndoRedo);
            for (int32_t i = 1; i <= count; ++i) {
                TVLRBaseItem& item = *aDoc.GetSelection(i);
                const QByteArray before = TVLRItemRecordCmd::Record(item);
                const uint64_t itemSince = TVLRCmd::LastSerial(item);
                const TJson shown =
                    recording ? ReadPropCell(item, aProp, aKind, aType, aPos) : TJson();
                TPropEdit edit(*item.Host(), item, cell->Key, aValue, *result);
                cell->Apply(edit);
                if (TVLRItemRecordCmd::Record(item) == before) continue;
                changed = true;
                TPropEditCmd::AddCommand(&item, *cell, aProp, aKind, aType, aPos, shown, before,
                                         itemSince);
            }
        }
    } catch (...) {
        // The items handled before keep their values; the batch must not stay open.
        aDoc.EndUpdate();
        throw;
    }
    aDoc.EndUpdate();
    if (changed && aDoc.Options().Contains(loUndoRedo) && !unrecorded)
        JoinRepeatedEdit(aDoc, aHistory, since);
    if (changed) aDoc.SetModified(true);
    aDoc.ChangeValue(chPropItem);
    aDoc.CheckIntersetions();
    return result;
}

void ReadSelectionRows(const TVLRBaseLabel& aDoc, TKVTInpectorBaseTypes aPropsBase,
                       TKVTInpectorTypes aProps, TJson& jA) {
    if (!jA.is_array()) jA = TJson::array();
    for (TVLRBaseItem* item : aDoc.SelectionState().List())
        item->JsonInspector(aPropsBase, aProps, jA);
}

std::unique_ptr<TJson> TVLREditingEngine::UpdateProp(D& d, TKVTInsProp aProp, int32_t aKind,
                                                     int32_t aType, int32_t aPos,
                                                     const TJson& aValue) {
    return ApplyInspectorEdit(d, HistoryPart(), aProp, aKind, aType, aPos, aValue);
}

void TVLREditingEngine::ReadSelection(D& d, TKVTInpectorBaseTypes aPropsBase,
                                      TKVTInpectorTypes aProps, TJson& jA) {
    ReadSelectionRows(d, aPropsBase, aProps, jA);
}

} // namespace kvt
