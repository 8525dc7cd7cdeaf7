#pragma once

// Undo and redo commands. Every change of an item property is recorded, before it is made, as
// a small command that remembers the old value; replaying a command writes the value back
// through the item's ordinary setter, which records the inverse on the other stack. Commands
// of one user step share a group number. Recording happens only while the document holds
// loUndoRedo. The document's stacks own the commands; a command refers to its item without
// owning it and loses that reference when the item is freed.

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;

class TVLRCmd {
public:
    virtual ~TVLRCmd() = default;

    TVLRCmd(const TVLRCmd&) = delete;
    TVLRCmd& operator=(const TVLRCmd&) = delete;

    // 1 colour, 2 creation, 3 deletion, 4 base value, 5 Boolean, 6 enumeration, 7 position,
    // 8 base point, 9 all points, 10 text, 12 float.
    int32_t Kind() const { return fKind; }
    // The property within the kind, or the 1-based point of a position command.
    uint16_t Index() const { return fIndex; }
    int32_t UndRedID() const { return fUndRedID; }
    // The numeric ID the item had when the command was recorded.
    int32_t ID() const { return fID; }
    // The item, or nullptr once it has been freed.
    TVLRBaseItem* Receiver() const { return fReceiver; }
    // The document calls this when it frees the item.
    void ForgetReceiver() { fReceiver = nullptr; }

    // Writes the remembered state back into the item.
    virtual void RestoreState() = 0;
    virtual void Undo();
    virtual void Redo();

    // True when a new command would repeat the one on top of its target stack (same item,
    // kind and index): that one already holds the older value.
    static bool CheckLastProp(int32_t aKind, const TVLRBaseItem* aReceiver, uint16_t aIndex);

protected:
    TVLRCmd(int32_t aKind, TVLRBaseItem* aReceiver, uint16_t aIndex);

    // The document of the item records undo steps.
    static bool Recording(const TVLRBaseItem* aReceiver);
    // The command on top of the stack a new command of the item would go to, or nullptr.
    static const TVLRCmd* TopOfTarget(const TVLRBaseItem* aReceiver);
    // Pushes the command onto the stack that receives it (redo while undoing) and raises
    // OnUndoRedoEvent.
    template <class T> static T* Push(std::unique_ptr<T> aCmd) {
        T* raw = aCmd.get();
        PushCommand(std::move(aCmd));
        return raw;
    }

    int32_t fKind;
    uint16_t fIndex;
    int32_t fUndRedID = 0;
    int32_t fID = 0;
    TVLRBaseItem* fReceiver;
    TVLRBaseLabel* fDocument;

private:
    static void PushCommand(std::unique_ptr<TVLRCmd> aCmd);
};

// Kind 1: a colour (0 the item colour, 1 the background of a 2D item).
class TVLRColorCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    TAlphaColor Color() const { return fColor; }

private:
    using TVLRCmd::TVLRCmd;
    TAlphaColor fColor = 0;
};

// Kind 2: the item was created.
class TVLRCreateCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver);
    void RestoreState() override {}

private:
    using TVLRCmd::TVLRCmd;
};

// Kind 4: a length in micrometres (0 and 1 the pen width).
class TVLRBaseValueCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    int32_t BaseValue() const { return fBaseValue; }

private:
    using TVLRCmd::TVLRCmd;
    int32_t fBaseValue = 0;
};

// Kind 5: a Boolean (0 and 1 the fill flag of a 2D item). Never merged.
class TVLRBoolCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    bool Value() const { return fValue; }

private:
    using TVLRCmd::TVLRCmd;
    bool fValue = false;
};

// Kind 6: the ordinal of an enumeration value (20 the item's rotation).
class TVLREnumValueCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    uint8_t EnumValue() const { return fEnumValue; }

private:
    using TVLRCmd::TVLRCmd;
    uint8_t fEnumValue = 0;
};

// Kind 7: one coordinate of point Index in the document's unit.
class TVLRPosCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex, TKVTPosType aPosType);
    void StoreState();
    void RestoreState() override;
    float Value1() const { return fValue1; }
    TKVTPosType PosType() const { return fPosType; }

private:
    TVLRPosCmd(TVLRBaseItem* aReceiver, uint16_t aIndex, TKVTPosType aPosType)
        : TVLRCmd(7, aReceiver, aIndex), fPosType(aPosType) {}
    float fValue1 = 0;
    float fValue2 = 0;
    TKVTPosType fPosType;
};

// Kind 9, index 0: all points of an item.
class TVLRElePosCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    const std::vector<TKVTPto>& Points() const { return fPoints; }

private:
    using TVLRCmd::TVLRCmd;
    std::vector<TKVTPto> fPoints;
};

} // namespace kvt
