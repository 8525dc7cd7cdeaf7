#include "core/document/Cmd.h"

#include "core/document/Document.h"
#include "core/document/Item2D.h"

#include <algorithm>

namespace kvt {

TVLRCmd::TVLRCmd(int32_t aKind, TVLRBaseItem* aReceiver, uint16_t aIndex)
    : fKind(aKind), fIndex(aIndex), fReceiver(aReceiver), fDocument(aReceiver->KVLab()) {
    fUndRedID = fDocument->UnReID();
    fID = aReceiver->InID();
}

bool TVLRCmd::Recording(const TVLRBaseItem* aReceiver) {
    return aReceiver && aReceiver->KVLab() && aReceiver->KVLab()->Options().Contains(loUndoRedo);
}

void TVLRCmd::PushCommand(std::unique_ptr<TVLRCmd> aCmd) {
    TVLRBaseLabel* doc = aCmd->fDocument;
    doc->PushCommand(std::move(aCmd));
}

const TVLRCmd* TVLRCmd::TopOfTarget(const TVLRBaseItem* aReceiver) {
    return aReceiver->KVLab()->TopCommand();
}

bool TVLRCmd::CheckLastProp(int32_t aKind, const TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!Recording(aReceiver)) return false;
    const TVLRCmd* top = TopOfTarget(aReceiver);
    return top && top->fReceiver == aReceiver && top->fKind == aKind && top->fIndex == aIndex;
}

namespace {

// Marks the replay of a command in the document for a scope and ends it on the way out, also
// when the restore throws.
class TReplayScope {
public:
    TReplayScope(TVLRBaseLabel* aDocument, TVLRBaseLabel::TReplay aReplay) : fDocument(aDocument) {
        fDocument->SetReplay(aReplay);
    }
    ~TReplayScope() { fDocument->SetReplay(TVLRBaseLabel::rpNone); }
    TReplayScope(const TReplayScope&) = delete;
    TReplayScope& operator=(const TReplayScope&) = delete;

private:
    TVLRBaseLabel* fDocument;
};

} // namespace

void TVLRCmd::Undo() {
    const TReplayScope undoing(fDocument, TVLRBaseLabel::rpUndo);
    RestoreState();
}

void TVLRCmd::Redo() {
    const TReplayScope redoing(fDocument, TVLRBaseLabel::rpRedo);
    RestoreState();
}

// --- Colour --------------------------------------------------------------------------------

void TVLRColorCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (aReceiver && aReceiver->KVLab()) aReceiver->KVLab()->AddState(lsUpdate);
    if (!Recording(aReceiver) || CheckLastProp(1, aReceiver, aIndex)) return;
    Push(std::unique_ptr<TVLRColorCmd>(new TVLRColorCmd(1, aReceiver, aIndex)))->StoreState();
}

void TVLRColorCmd::StoreState() {
    if (!fReceiver) return;
    switch (fIndex) {
    case 0: fColor = fReceiver->Color(); break;
    case 1:
        if (auto* item = dynamic_cast<TVLR2DItem*>(fReceiver)) fColor = item->GetBackColor();
        break;
    default: break;
    }
}

void TVLRColorCmd::RestoreState() {
    if (!fReceiver) return;
    switch (fIndex) {
    case 0: fReceiver->SetColor(fColor); break;
    case 1:
        if (auto* item = dynamic_cast<TVLR2DItem*>(fReceiver)) item->SetBackColor(fColor);
        break;
    default: break;
    }
}

// --- Creation ------------------------------------------------------------------------------

void TVLRCreateCmd::AddCommand(TVLRBaseItem* aReceiver) {
    if (!Recording(aReceiver)) return;
    Push(std::unique_ptr<TVLRCreateCmd>(new TVLRCreateCmd(2, aReceiver, 0)));
}

// --- Base value ----------------------------------------------------------------------------

void TVLRBaseValueCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!Recording(aReceiver) || CheckLastProp(4, aReceiver, aIndex)) return;
    Push(std::unique_ptr<TVLRBaseValueCmd>(new TVLRBaseValueCmd(4, aReceiver, aIndex)))
        ->StoreState();
}

void TVLRBaseValueCmd::StoreState() {
    if (!fReceiver) return;
    if (fIndex == 0 || fIndex == 1) fBaseValue = fReceiver->BasePenWidth();
}

void TVLRBaseValueCmd::RestoreState() {
    if (!fReceiver) return;
    switch (fIndex) {
    case 0:
        // The pen width is written directly, so the inverse is recorded here.
        AddCommand(fReceiver, 0);
        fReceiver->RestoreBasePenWidth(fBaseValue);
        break;
    case 1: fReceiver->RestoreBasePenWidth(fBaseValue); break;
    default: break;
    }
}

// --- Boolean -------------------------------------------------------------------------------

void TVLRBoolCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!Recording(aReceiver)) return;
    Push(std::unique_ptr<TVLRBoolCmd>(new TVLRBoolCmd(5, aReceiver, aIndex)))->StoreState();
}

void TVLRBoolCmd::StoreState() {
    if (!fReceiver) return;
    if (fIndex == 0) {
        if (auto* item = dynamic_cast<TVLR2DItem*>(fReceiver)) fValue = item->GetFilled();
    } else if (fIndex == 1) {
        if (auto* back = dynamic_cast<IKVTBack*>(fReceiver)) fValue = back->GetFilled();
    }
}

void TVLRBoolCmd::RestoreState() {
    if (!fReceiver) return;
    if (fIndex == 0) {
        if (auto* item = dynamic_cast<TVLR2DItem*>(fReceiver)) item->SetFilled(fValue);
    } else if (fIndex == 1) {
        if (auto* back = dynamic_cast<IKVTBack*>(fReceiver)) back->SetFilled(fValue);
    }
}

// --- Enumeration ---------------------------------------------------------------------------

void TVLREnumValueCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!Recording(aReceiver) || CheckLastProp(6, aReceiver, aIndex)) return;
    Push(std::unique_ptr<TVLREnumValueCmd>(new TVLREnumValueCmd(6, aReceiver, aIndex)))
        ->StoreState();
}

void TVLREnumValueCmd::StoreState() {
    if (!fReceiver) return;
    if (fIndex == 20) fEnumValue = fReceiver->GetAngle();
}

void TVLREnumValueCmd::RestoreState() {
    if (!fReceiver) return;
    if (fIndex == 20 && fEnumValue <= ag270)
        fReceiver->SetAngle(static_cast<TKVTAngle>(fEnumValue));
}

// --- Position ------------------------------------------------------------------------------

void TVLRPosCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex, TKVTPosType aPosType) {
    if (!Recording(aReceiver)) return;
    // Merged with the command on top only when it is the same coordinate of the same point.
    const auto* top = dynamic_cast<const TVLRPosCmd*>(TopOfTarget(aReceiver));
    if (top && top->fKind == 7 && top->fReceiver == aReceiver && top->fIndex == aIndex &&
        top->fPosType == aPosType)
        return;
    Push(std::unique_ptr<TVLRPosCmd>(new TVLRPosCmd(aReceiver, aIndex, aPosType)))->StoreState();
}

void TVLRPosCmd::StoreState() {
    if (!fReceiver) return;
    if (fPosType == ptX)
        fValue1 = fReceiver->GetPointX(fIndex);
    else if (fPosType == ptY)
        fValue1 = fReceiver->GetPointY(fIndex);
}

void TVLRPosCmd::RestoreState() {
    if (!fReceiver) return;
    if (fPosType == ptX)
        fReceiver->SetPointX(fIndex, fValue1);
    else if (fPosType == ptY)
        fReceiver->SetPointY(fIndex, fValue1);
}

// --- All points ----------------------------------------------------------------------------

void TVLRElePosCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!Recording(aReceiver) || CheckLastProp(9, aReceiver, aIndex)) return;
    Push(std::unique_ptr<TVLRElePosCmd>(new TVLRElePosCmd(9, aReceiver, aIndex)))->StoreState();
}

void TVLRElePosCmd::StoreState() {
    if (fReceiver) fPoints = fReceiver->Points();
}

void TVLRElePosCmd::RestoreState() {
    if (!fReceiver) return;
    AddCommand(fReceiver, fIndex);
    fReceiver->RestorePoints(fPoints);
}

} // namespace kvt
