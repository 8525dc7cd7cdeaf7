#pragma once

// Undo and redo commands. Every change of an item property is recorded, before it is made, as
// a small command that remembers the old value; replaying a command writes the value back
// through the item's ordinary setter, which records the inverse on the other stack. Commands
// of one user step share a group number. Recording happens only while the document holds
// loUndoRedo. The document's stacks own the commands; a command reaches its item through a
// target that the document empties when the item is freed and points at the item again when
// an undo or redo re-creates it, so no command ever touches a freed item.
//
// A setter may change more than the property it records (typing into a bound text unbinds
// it): the first command of one property of an item in a step also keeps the item's whole
// record as it was before, and once its replay through the setter is done (the last of the
// item's commands in the step to be replayed), reads that record back when the item differs
// from it. So every step gives back all its setters changed.

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kvt {

class IVLRCommandHost;
class TVLRBaseItem;
class TVLRUndoHistory;

// Where the commands of one item find it; owned by the document's history and shared by the
// commands recorded for the item.
struct TCmdTarget {
    TVLRBaseItem* Item = nullptr;
};

// The kinds of undo commands. A kind with an index names what a command changes, so a change
// that repeats the command on top of the stack (same item, kind and index) merges with it.
// Only the first kind is given its value; every other one takes the next, so no two kinds
// share one. The undo history is never stored: the values live only in memory.
enum class TCmdKind : int32_t {
    // Of one item.
    Color = 1,     // a colour (TVLRColorCmd)
    Create,        // the item was created (TVLRCreateCmd)
    Delete,        // the item was deleted (TVLRDeleteCmd)
    BaseValue,     // a length in micrometres (TVLRBaseValueCmd)
    Bool,          // a Boolean (TVLRBoolCmd)
    EnumValue,     // an enumeration value (TVLREnumValueCmd)
    Position,      // one coordinate in the document's unit (TVLRPosCmd)
    BasePoint,     // one point in base units (TVLRBasePosCmd)
    Points,        // a connector's route point (TVLRBasePosCmd), index 0 all points (TVLRElePosCmd)
    Text,          // a text (TVLRTxtCmd)
    InspectorEdit, // one inspector edit (core/editing/PropEdit.cpp)
    Float,         // a Single (TVLRFloatCmd)
    // Of the document as a whole.
    Sheet,      // the label sheet (SheetCmd.h)
    Layers,     // the layers (LayersCmd.h)
    DimStyles,  // the dimension styles (DimStylesCmd.h)
    Order,      // the drawing order (OrderCmd.h)
    Replace,    // the whole document (ReplaceCmd.h)
    Setup,      // the drawing's mode, units and measure (SetupCmd.h)
    ItemRecord, // an item's whole record (ItemRecordCmd.h)
    Turn,       // a turn of the label sheet (TurnCmd.h)
};

class TVLRCmd {
public:
    virtual ~TVLRCmd() = default;

    TVLRCmd(const TVLRCmd&) = delete;
    TVLRCmd& operator=(const TVLRCmd&) = delete;

    // What the command changes; each command class gives its kind when it is constructed.
    TCmdKind Kind() const { return fKind; }
    // The property within the kind, or the 1-based point of a position command.
    uint16_t Index() const { return fIndex; }
    int32_t UndRedID() const { return fUndRedID; }
    // The item's whole record its replay gives back after its property, or empty.
    const QByteArray& RecordGivenBack() const { return fItemRecord; }
    // Moves the command into group aGroup: a step recorded after the changes it holds takes
    // in what their setters recorded meanwhile (SnapshotCmd.h).
    void SetUndRedID(int32_t aGroup) { fUndRedID = aGroup; }
    // The numeric ID the item had when the command was recorded.
    int32_t ID() const { return fID; }
    // The item, or nullptr while it does not exist.
    TVLRBaseItem* Receiver() const { return fTarget ? fTarget->Item : nullptr; }
    const TCmdTarget* Target() const { return fTarget; }
    // The ID of an item that a re-creation gave back its stored ID.
    void SetID(int32_t aID) { fID = aID; }
    // The change's serial: new for a change made, the same again for its undo and redo.
    uint64_t Serial() const { return fSerial; }
    void SetSerial(uint64_t aSerial) { fSerial = aSerial; }

    // Writes the remembered state back into the item.
    virtual void RestoreState() = 0;
    virtual void Undo();
    virtual void Redo();

    // True when a new command would repeat the one on top of its target stack (same item,
    // kind and index): that one already holds the older value. Never while a step is undone
    // or redone: the command a replay records is the other stack's step, whatever lies under
    // it (merged into the step below, the step itself would be lost). Nor across a save, nor
    // once something changed unrecorded since that step ended (UndoHistory.h, what a step left).
    static bool CheckLastProp(TCmdKind aKind, const TVLRBaseItem* aReceiver, uint16_t aIndex);
    // The serial of the last change recorded in the item's document: a command of the item's
    // whole record taken now holds what is recorded after it.
    static uint64_t LastSerial(const TVLRBaseItem& aItem);
    // A step ended: the records of the items of the group on top of the undo stack are kept,
    // when the history moved since they were last taken (TVLRUndoHistory::KeepRecordsLeft).
    static void TakeRecordsLeft(TVLRUndoHistory& aHistory);
    // The records of the items of the group on top of the undo stack, kept.
    static void KeepRecordsOfTop(TVLRUndoHistory& aHistory);
    // The item holds the record group aGroup left it with, or none was kept: a change of it
    // may join that group.
    static bool AsItsStepLeftIt(const TVLRUndoHistory& aHistory, int32_t aGroup,
                                const TVLRBaseItem& aItem);

protected:
    TVLRCmd(TCmdKind aKind, TVLRBaseItem* aReceiver, uint16_t aIndex);
    // A command of the document itself, without an item.
    TVLRCmd(TCmdKind aKind, IVLRCommandHost& aHost);

    // The document of the item, as the commands see it; the item belongs to one.
    static IVLRCommandHost& HostOf(const TVLRBaseItem& aItem);
    // The document of the item records undo steps.
    static bool Recording(const TVLRBaseItem* aReceiver);
    // The document of the item is undoing or redoing a step.
    static bool InReplay(const TVLRBaseItem* aReceiver);
    // Starts recording a change of the item: False when nothing is recorded. A change made
    // outside undo and redo empties the redo stack, whose commands no longer apply.
    static bool BeginRecord(const TVLRBaseItem* aReceiver);
    // The change repeats the command on top (CheckLastProp), which already holds the older
    // value: the change joins that command's group.
    static bool Merges(TCmdKind aKind, const TVLRBaseItem* aReceiver, uint16_t aIndex);
    // The group on top of the undo stack already holds the same record of the item, as when a
    // move of several items is repeated (a drag, on every pointer event): that record holds the
    // older value, and the change joins that group, so one undo still gives all items back.
    static bool MergesInTopGroup(TCmdKind aKind, const TVLRBaseItem* aReceiver, uint16_t aIndex);
    // The command on top of the stack a new command of the item would go to, or nullptr.
    static const TVLRCmd* TopOfTarget(const TVLRBaseItem* aReceiver);
    // Pushes the command onto the stack that receives it (redo while undoing), raises
    // OnUndoRedoEvent and returns it.
    template <class T> static T* Push(std::unique_ptr<T> aCmd) {
        T* raw = aCmd.get();
        PushCommand(std::move(aCmd));
        return raw;
    }

    // Runs aRun with the document undoing (or redoing) and the replay ended again afterwards,
    // also when it throws.
    template <class F> void Replaying(bool aUndoing, F&& aRun) {
        struct TEnd {
            TVLRCmd* fCmd;
            ~TEnd() { fCmd->EndReplay(); }
        } end{this};
        BeginReplay(aUndoing);
        aRun();
    }

    // Reads the item's record taken when the command was recorded back into the item, when the
    // replay left the item different from it.
    void GiveBackRecord();
    // RestoreState, then GiveBackRecord; the way back recorded also when only the record changed
    // the item.
    void ReplayWithRecord();

    TCmdKind fKind;
    uint16_t fIndex;
    int32_t fUndRedID = 0;
    int32_t fID = 0;
    TCmdTarget* fTarget;
    // What the command records on and replays on.
    IVLRCommandHost* fHost;
    uint64_t fSerial = 0;
    // The item's record when a command of one of its properties was recorded; empty for the
    // other commands.
    QByteArray fItemRecord;
    // A command of the item's whole record (an inspector edit, TVLRItemRecordCmd): the last
    // serial before the change it holds. Of the item's commands recorded after it in the step,
    // the first (replayed last on undo) takes over the record before the change; the others
    // keep none.
    uint64_t fRecordSince = UINT64_MAX;

private:
    static void PushCommand(std::unique_ptr<TVLRCmd> aCmd);
    void BeginReplay(bool aUndoing);
    void EndReplay();
};

// TCmdKind::Color: a colour, by index: 0 item, 1 2D background, 2 background, 3 font, 5 level
// value, 6 and 7 terminators, 8 and 9 connector ends.
class TVLRColorCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    TAlphaColor Color() const { return fColor; }

private:
    TVLRColorCmd(TVLRBaseItem* aReceiver, uint16_t aIndex)
        : TVLRCmd(TCmdKind::Color, aReceiver, aIndex) {}
    TAlphaColor fColor = 0;
};

// TCmdKind::Create: the item was created. Undoing deletes it, redoing deletes the re-created item.
class TVLRCreateCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver);
    void RestoreState() override {}
    void Undo() override;
    void Redo() override;

private:
    explicit TVLRCreateCmd(TVLRBaseItem* aReceiver) : TVLRCmd(TCmdKind::Create, aReceiver, 0) {}
    void DeleteReceiver();
};

// TCmdKind::Delete: the item was deleted. Holds the item's record (the format version, then the
// record led by the kind) and its place in the drawing order; replaying re-creates it there.
class TVLRDeleteCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver);
    // With the place the item will have had in the drawing order when it goes.
    static void AddCommand(TVLRBaseItem* aReceiver, int32_t aPosition);
    void RestoreState() override {}
    void Undo() override;
    void Redo() override;

    const QByteArray& Stream() const { return fStream; }
    // The 0-based place the item had in the drawing order.
    int32_t Position() const { return fPosition; }
    // The Guid of the definition a deleted symbol item shows; empty for other kinds.
    const QString& SymbolGuid() const { return fGuid; }

private:
    explicit TVLRDeleteCmd(TVLRBaseItem* aReceiver) : TVLRCmd(TCmdKind::Delete, aReceiver, 0) {}
    void Recreate(bool aUndoing);
    QByteArray fStream;
    int32_t fPosition = -1;
    QString fGuid;
};

// TCmdKind::BaseValue: a length in micrometres, by index: 0 and 1 pen width, 2 radius, 3 and 4
// terminator sizes.
class TVLRBaseValueCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    int32_t BaseValue() const { return fBaseValue; }

private:
    TVLRBaseValueCmd(TVLRBaseItem* aReceiver, uint16_t aIndex)
        : TVLRCmd(TCmdKind::BaseValue, aReceiver, aIndex) {}
    int32_t fBaseValue = 0;
};

// TCmdKind::Bool: a Boolean, by index: 0 and 1 fill, 2 bold, 3 italic, 4 underline, 5 strike-out, 6
// a dimension showing its measure, 7 a dimension's extension lines. Never merged.
class TVLRBoolCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    bool Value() const { return fValue; }

private:
    TVLRBoolCmd(TVLRBaseItem* aReceiver, uint16_t aIndex)
        : TVLRCmd(TCmdKind::Bool, aReceiver, aIndex) {}
    bool fValue = false;
};

// TCmdKind::EnumValue: the ordinal of an enumeration value, by index: 0 line type, 1 and 2
// terminators, 3 and 4 connector terminators, 20 rotation, 21 image frame, 22 image filter.
class TVLREnumValueCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    uint8_t EnumValue() const { return fEnumValue; }

private:
    TVLREnumValueCmd(TVLRBaseItem* aReceiver, uint16_t aIndex)
        : TVLRCmd(TCmdKind::EnumValue, aReceiver, aIndex) {}
    uint8_t fEnumValue = 0;
};

// TCmdKind::Position: one coordinate of point Index in the document's unit.
class TVLRPosCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex, TKVTPosType aPosType);
    // After the setter: a command it pushed for a coordinate the item holds as before (one the
    // kind derives from its content) is taken back, so that no step stands for no change.
    static void DropIfKept(TVLRBaseItem* aReceiver, uint16_t aIndex, TKVTPosType aPosType);
    void StoreState();
    void RestoreState() override;
    float Value1() const { return fValue1; }
    TKVTPosType PosType() const { return fPosType; }

private:
    TVLRPosCmd(TVLRBaseItem* aReceiver, uint16_t aIndex, TKVTPosType aPosType)
        : TVLRCmd(TCmdKind::Position, aReceiver, aIndex), fPosType(aPosType) {}
    float fValue1 = 0;
    TKVTPosType fPosType;
};

// TCmdKind::BasePoint: point Index of the item; TCmdKind::Points: route point Index of a
// connector.
class TVLRBasePosCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, TCmdKind aKind, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    int64_t BX() const { return fBX; }
    int64_t BY() const { return fBY; }

private:
    // aKind is BasePoint or Points.
    TVLRBasePosCmd(TCmdKind aKind, TVLRBaseItem* aReceiver, uint16_t aIndex)
        : TVLRCmd(aKind, aReceiver, aIndex) {}
    int64_t fBX = 0;
    int64_t fBY = 0;
};

// TCmdKind::Points, index 0: all points of an item. Restoring gives a polyline, polygon or Bezier
// curve back the point count it had; a kind of fixed count is never written past its points.
class TVLRElePosCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    const std::vector<TKVTPto>& Points() const { return fPoints; }

private:
    TVLRElePosCmd(TVLRBaseItem* aReceiver, uint16_t aIndex)
        : TVLRCmd(TCmdKind::Points, aReceiver, aIndex) {}
    std::vector<TKVTPto> fPoints;
};

// TCmdKind::Text: a text, by index: 1 font name, 2 text, 3 level caption, 4 arrow-line text, 5
// dimension text.
class TVLRTxtCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    const QString& Value() const { return fValue; }

private:
    TVLRTxtCmd(TVLRBaseItem* aReceiver, uint16_t aIndex)
        : TVLRCmd(TCmdKind::Text, aReceiver, aIndex) {}
    QString fValue;
};

// TCmdKind::Float: a Single, by index: 0 bar width, 1 bar height, 2 wide-to-narrow factor, 3 and 4
// centre. Never merged.
class TVLRFloatCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    float Value() const { return fValue; }

private:
    TVLRFloatCmd(TVLRBaseItem* aReceiver, uint16_t aIndex)
        : TVLRCmd(TCmdKind::Float, aReceiver, aIndex) {}
    float fValue = 0;
};

} // namespace kvt
