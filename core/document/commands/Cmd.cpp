#include "core/document/commands/Cmd.h"

#include "core/document/commands/ItemRecordCmd.h"
#include "core/document/items/Item2D.h"
#include "core/document/items/ItemHost.h"
#include "core/document/items/KindServices.h"
#include "core/document/parts/CommandHost.h"
#include "core/document/parts/UndoHistory.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <algorithm>

namespace kvt {

IVLRCommandHost& TVLRCmd::HostOf(const TVLRBaseItem& aItem) {
    return aItem.Host()->Commands();
}

TVLRCmd::TVLRCmd(TCmdKind aKind, TVLRBaseItem* aReceiver, uint16_t aIndex)
    : fKind(aKind), fIndex(aIndex), fTarget(nullptr), fHost(&HostOf(*aReceiver)) {
    fUndRedID = fHost->History().NextGroupID();
    fID = aReceiver->InID();
    fTarget = fHost->History().Target(aReceiver);
}

TVLRCmd::TVLRCmd(TCmdKind aKind, IVLRCommandHost& aHost)
    : fKind(aKind), fIndex(0), fTarget(nullptr), fHost(&aHost) {
    fUndRedID = fHost->History().NextGroupID();
}

bool TVLRCmd::Recording(const TVLRBaseItem* aReceiver) {
    return aReceiver && aReceiver->Host() && HostOf(*aReceiver).Options().Contains(loUndoRedo);
}

uint64_t TVLRCmd::LastSerial(const TVLRBaseItem& aItem) {
    return aItem.Host() ? HostOf(aItem).History().LastSerial() : 0;
}

bool TVLRCmd::InReplay(const TVLRBaseItem* aReceiver) {
    const TVLRUndoHistory& history = HostOf(*aReceiver).History();
    return history.Undoing() || history.Redoing();
}

bool TVLRCmd::BeginRecord(const TVLRBaseItem* aReceiver) {
    if (!Recording(aReceiver)) return false;
    IVLRCommandHost& doc = HostOf(*aReceiver);
    if (!doc.History().Undoing() && !doc.History().Redoing()) doc.DropRedo();
    return true;
}

namespace {

// The commands of one property of an item, whose setters may change more than that property.
bool OfOneProperty(TCmdKind aKind) {
    switch (aKind) {
    case TCmdKind::Color:
    case TCmdKind::BaseValue:
    case TCmdKind::Bool:
    case TCmdKind::EnumValue:
    case TCmdKind::Position:
    case TCmdKind::BasePoint:
    case TCmdKind::Points:
    case TCmdKind::Text:
    case TCmdKind::Float: return true;
    default: return false;
    }
}

// The commands pushed before their item is moved.
bool MovesItem(TCmdKind aKind) {
    return aKind == TCmdKind::Position || aKind == TCmdKind::BasePoint ||
           aKind == TCmdKind::Points;
}

// The connectors of aHost with an end on aItem. The items are looked through once for the
// step being recorded in group aGroup, however many items it moves.
const std::vector<TVLRBaseItem*>& ConnectorsOf(IVLRCommandHost& aHost, int32_t aGroup,
                                               const TVLRBaseItem& aItem) {
    static const std::vector<TVLRBaseItem*> kNone;
    TVLRUndoHistory& history = aHost.History();
    const size_t count = aHost.ItemList().size();
    const TVLRUndoHistory::TLinksByEnd* links = history.LinksOfStep(aGroup, count);
    if (links == nullptr) {
        TVLRUndoHistory::TLinksByEnd byEnd;
        for (const auto& item : aHost.ItemList())
            if (const auto* link = dynamic_cast<const IVLRConnectorItem*>(item.get())) {
                byEnd[link->FromID()].push_back(item.get());
                if (link->ToID() != link->FromID()) byEnd[link->ToID()].push_back(item.get());
            }
        links = &history.KeepLinksOfStep(aGroup, count, std::move(byEnd));
    }
    const auto it = links->find(aItem.InID());
    return it == links->end() ? kNone : it->second;
}

} // namespace

void TVLRCmd::PushCommand(std::unique_ptr<TVLRCmd> aCmd) {
    // The first command of an item in a step is pushed before its setter changes anything:
    // its record is the item before the step, which replaying the step's commands of the
    // item, the first last, ends by giving back. A command of the item's whole record taken
    // before the change gives it back itself. An item too large to be stored keeps no record:
    // its commands give back their properties.
    if (TVLRBaseItem* item = aCmd->Receiver()) {
        const TVLRUndoHistory& history = aCmd->fHost->History();
        if (OfOneProperty(aCmd->fKind)) {
            if (!history.TopGroupHas(aCmd->fUndRedID, item)) {
                try {
                    aCmd->fItemRecord = TVLRItemRecordCmd::Record(*item);
                } catch (const EWriteError&) {
                    aCmd->fItemRecord.clear();
                }
            }
        } else if ((aCmd->fKind == TCmdKind::ItemRecord ||
                    aCmd->fKind == TCmdKind::InspectorEdit) &&
                   !InReplay(item)) {
            // The item's commands recorded during the change are replayed after this one when
            // the step is undone: the first of them, replayed last, gives back the record taken
            // before the change (theirs may hold the change halfway); the others keep none.
            QByteArray before = std::move(aCmd->fItemRecord);
            aCmd->fItemRecord.clear();
            TVLRCmd* first = nullptr;
            for (TVLRCmd* c : history.TopGroup(aCmd->fUndRedID))
                if (c->Receiver() == item && c->Serial() > aCmd->fRecordSince) {
                    c->fItemRecord.clear();
                    if (first == nullptr || c->Serial() < first->Serial()) first = c;
                }
            if (first != nullptr) first->fItemRecord = std::move(before);
        }
    }
    IVLRCommandHost* host = aCmd->fHost;
    TVLRBaseItem* moved = MovesItem(aCmd->fKind) ? aCmd->Receiver() : nullptr;
    const int32_t group = aCmd->fUndRedID;
    const bool first = moved != nullptr && !InReplay(moved) &&
                       dynamic_cast<IVLRConnectorItem*>(moved) == nullptr;
    host->PushCommand(std::move(aCmd));
    // The connectors attached to an item the step moves follow it without a command of their
    // own: their records go into the step as they are before the move, so that its undo gives
    // their routes back as they were rather than routed again.
    if (first)
        for (TVLRBaseItem* link : ConnectorsOf(*host, group, *moved))
            if (!host->History().TopGroupHas(group, link))
                TVLRItemRecordCmd::AddAsItIs(link, group);
}

const TVLRCmd* TVLRCmd::TopOfTarget(const TVLRBaseItem* aReceiver) {
    return HostOf(*aReceiver).History().Top();
}

void TVLRCmd::TakeRecordsLeft(TVLRUndoHistory& aHistory) {
    if (aHistory.RecordsLeftDue()) KeepRecordsOfTop(aHistory);
}

void TVLRCmd::KeepRecordsOfTop(TVLRUndoHistory& aHistory) {
    const int32_t group = aHistory.UndoCommand(aHistory.UndoCount())->UndRedID();
    TVLRUndoHistory::TRecordsLeft records;
    for (const TVLRCmd* cmd : aHistory.TopGroup(group)) {
        TVLRBaseItem* item = cmd->Receiver();
        if (item == nullptr || std::any_of(records.begin(), records.end(),
                                           [item](const auto& r) { return r.first == item; }))
            continue;
        try {
            records.emplace_back(item, TVLRItemRecordCmd::Record(*item));
        } catch (const EWriteError&) {
            // Too large to be stored: its changes join as they did.
        }
    }
    aHistory.KeepRecordsLeft(group, std::move(records));
}

bool TVLRCmd::AsItsStepLeftIt(const TVLRUndoHistory& aHistory, int32_t aGroup,
                              const TVLRBaseItem& aItem) {
    const QByteArray* left = aHistory.RecordLeft(aGroup, &aItem);
    if (left == nullptr) return true;
    try {
        return TVLRItemRecordCmd::Record(const_cast<TVLRBaseItem&>(aItem)) == *left;
    } catch (const EWriteError&) {
        return true;
    }
}

bool TVLRCmd::CheckLastProp(TCmdKind aKind, const TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!Recording(aReceiver) || InReplay(aReceiver)) return false;
    const TVLRCmd* top = TopOfTarget(aReceiver);
    const TVLRUndoHistory& history = HostOf(*aReceiver).History();
    return top && top->Receiver() == aReceiver && top->fKind == aKind && top->fIndex == aIndex &&
           !history.AtSavePoint(top) && !history.UnrecordedSinceLeft() &&
           AsItsStepLeftIt(history, top->fUndRedID, *aReceiver);
}

bool TVLRCmd::Merges(TCmdKind aKind, const TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!CheckLastProp(aKind, aReceiver, aIndex)) return false;
    HostOf(*aReceiver).History().NoteRecorded(aReceiver);
    HostOf(*aReceiver).History().JoinGroup(TopOfTarget(aReceiver)->fUndRedID);
    return true;
}

bool TVLRCmd::MergesInTopGroup(TCmdKind aKind, const TVLRBaseItem* aReceiver, uint16_t aIndex) {
    TVLRUndoHistory& history = HostOf(*aReceiver).History();
    if (history.Undoing() || history.Redoing()) return false;
    const int32_t count = history.UndoCount();
    if (count == 0) return false;
    const int32_t group = history.UndoCommand(count)->fUndRedID;
    if (history.AtSavePoint(history.UndoCommand(count))) return false;
    for (int32_t i = count; i >= 1; --i) {
        const TVLRCmd* cmd = history.UndoCommand(i);
        if (cmd->fUndRedID != group) break;
        if (cmd->Receiver() == aReceiver && cmd->fKind == aKind && cmd->fIndex == aIndex) {
            if (history.UnrecordedSinceLeft() || !AsItsStepLeftIt(history, group, *aReceiver))
                return false;
            history.NoteRecorded(aReceiver);
            history.JoinGroup(group);
            return true;
        }
    }
    return false;
}

namespace {

template <class I> I* As(TVLRBaseItem* aItem) {
    return dynamic_cast<I*>(aItem);
}

} // namespace

void TVLRCmd::BeginReplay(bool aUndoing) {
    fHost->History().SetReplay(aUndoing ? TVLRUndoHistory::rpUndo : TVLRUndoHistory::rpRedo);
}

void TVLRCmd::EndReplay() {
    fHost->History().SetReplay(TVLRUndoHistory::rpNone);
}

void TVLRCmd::Undo() {
    Replaying(true, [this] { ReplayWithRecord(); });
}

void TVLRCmd::Redo() {
    Replaying(false, [this] { ReplayWithRecord(); });
}

void TVLRCmd::ReplayWithRecord() {
    // The setter that gives the property back records the way back on the other stack; one
    // that finds nothing to change there (a value it keeps within bounds) records nothing,
    // while the record given back after it still changes the item, or nothing changes at all
    // (a step whose setters left the item as it was). Then the item's record as it was goes to
    // the other stack itself, changed or not, so that the step is not lost on the way back: it
    // holds the place in the history the saved mark is measured by.
    TVLRBaseItem* item = Receiver();
    QByteArray before;
    if (item != nullptr) {
        try {
            before = TVLRItemRecordCmd::Record(*item);
        } catch (const EWriteError&) {
            before.clear();
        }
    }
    const TVLRCmd* top = fHost->History().Top();
    RestoreState();
    const bool recorded = fHost->History().Top() != top;
    GiveBackRecord();
    if (!recorded && !before.isEmpty() && Receiver() == item)
        TVLRItemRecordCmd::KeepOnTheWayBack(item, std::move(before));
}

void TVLRCmd::GiveBackRecord() {
    TVLRBaseItem* item = Receiver();
    if (item == nullptr || fItemRecord.isEmpty() || TVLRItemRecordCmd::Record(*item) == fItemRecord)
        return;
    TVLRItemRecordCmd::ReadBack(*item, fItemRecord);
    item->StateUpdate();
}

// --- Colour --------------------------------------------------------------------------------

void TVLRColorCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (aReceiver && aReceiver->Host()) HostOf(*aReceiver).AddState(lsUpdate);
    if (!BeginRecord(aReceiver) || Merges(TCmdKind::Color, aReceiver, aIndex)) return;
    Push(std::unique_ptr<TVLRColorCmd>(new TVLRColorCmd(aReceiver, aIndex)))->StoreState();
}

void TVLRColorCmd::StoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    switch (fIndex) {
    case 0: fColor = item->Color(); break;
    case 1:
        if (auto* i = As<TVLR2DItem>(item)) fColor = i->BackColor();
        break;
    case 2:
        if (auto* i = As<IKVTBack>(item)) fColor = i->GetBackColor();
        break;
    case 3:
        if (auto* i = As<IKVTFont>(item)) fColor = i->GetFontColor();
        break;
    case 5:
        if (auto* i = As<IVLRLevelUndo>(item)) fColor = i->ValueColor();
        break;
    case 6:
        if (auto* i = As<IKVTSTerm>(item)) fColor = i->GetFromColor();
        break;
    case 7:
        if (auto* i = As<IKVTSTerm>(item)) fColor = i->GetToColor();
        break;
    case 8:
        if (auto* i = As<IVLRConnectorUndo>(item)) fColor = i->FromColor();
        break;
    case 9:
        if (auto* i = As<IVLRConnectorUndo>(item)) fColor = i->ToColor();
        break;
    default: break;
    }
}

void TVLRColorCmd::RestoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    switch (fIndex) {
    case 0: item->SetColor(fColor); break;
    case 1:
        if (auto* i = As<TVLR2DItem>(item)) i->SetBackColor(fColor);
        break;
    case 2:
        if (auto* i = As<IKVTBack>(item)) i->SetBackColor(fColor);
        break;
    case 3:
        if (auto* i = As<IKVTFont>(item)) i->SetFontColor(fColor);
        break;
    case 5:
        if (auto* i = As<IVLRLevelUndo>(item)) i->SetValueColor(fColor);
        break;
    case 6:
        if (auto* i = As<IKVTSTerm>(item)) i->SetFromColor(fColor);
        break;
    case 7:
        if (auto* i = As<IKVTSTerm>(item)) i->SetToColor(fColor);
        break;
    case 8:
        if (auto* i = As<IVLRConnectorUndo>(item)) i->SetFromColor(fColor);
        break;
    case 9:
        if (auto* i = As<IVLRConnectorUndo>(item)) i->SetToColor(fColor);
        break;
    default: break;
    }
}

// --- Creation ------------------------------------------------------------------------------

void TVLRCreateCmd::AddCommand(TVLRBaseItem* aReceiver) {
    if (!BeginRecord(aReceiver)) return;
    Push(std::unique_ptr<TVLRCreateCmd>(new TVLRCreateCmd(aReceiver)));
}

void TVLRCreateCmd::DeleteReceiver() {
    if (TVLRBaseItem* item = Receiver()) fHost->DeleteItem(item, true);
}

void TVLRCreateCmd::Undo() {
    Replaying(true, [this] { DeleteReceiver(); });
}

void TVLRCreateCmd::Redo() {
    Replaying(false, [this] { DeleteReceiver(); });
}

// --- Deletion ------------------------------------------------------------------------------

void TVLRDeleteCmd::AddCommand(TVLRBaseItem* aReceiver) {
    if (aReceiver) AddCommand(aReceiver, HostOf(*aReceiver).ItemIndex(aReceiver));
}

void TVLRDeleteCmd::AddCommand(TVLRBaseItem* aReceiver, int32_t aPosition) {
    if (!BeginRecord(aReceiver)) return;
    auto* cmd = Push(std::unique_ptr<TVLRDeleteCmd>(new TVLRDeleteCmd(aReceiver)));
    cmd->fPosition = aPosition;
    if (auto* symbol = dynamic_cast<IVLRSymbolItem*>(aReceiver)) cmd->fGuid = symbol->Guid();
    QBuffer buffer(&cmd->fStream);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    writer.WriteInt32(KVTFormatVersion);
    aReceiver->Write(writer);
}

void TVLRDeleteCmd::Recreate(bool aUndoing) {
    QByteArray bytes = fStream;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TVLRBaseItem* item = nullptr;
    Replaying(aUndoing, [&] { item = fHost->CreateElementFromStream(&buffer); });
    if (item) fHost->Recreated(item, fID, fPosition);
}

void TVLRDeleteCmd::Undo() {
    Recreate(true);
}

void TVLRDeleteCmd::Redo() {
    Recreate(false);
}

// --- Base value ----------------------------------------------------------------------------

void TVLRBaseValueCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!BeginRecord(aReceiver) || Merges(TCmdKind::BaseValue, aReceiver, aIndex)) return;
    Push(std::unique_ptr<TVLRBaseValueCmd>(new TVLRBaseValueCmd(aReceiver, aIndex)))->StoreState();
}

void TVLRBaseValueCmd::StoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    switch (fIndex) {
    case 0:
    case 1: fBaseValue = item->BasePenWidth(); break;
    case 2:
        if (auto* i = As<IKVTRadio>(item)) fBaseValue = i->GetBaseRadio();
        break;
    case 3:
        if (auto* i = As<IKVTSTerm>(item)) fBaseValue = i->BaseSizeFrom();
        break;
    case 4:
        if (auto* i = As<IKVTSTerm>(item)) fBaseValue = i->BaseSizeTo();
        break;
    default: break;
    }
}

void TVLRBaseValueCmd::RestoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    switch (fIndex) {
    case 0:
        // The pen width is written directly, so the inverse is recorded here.
        AddCommand(item, 0);
        item->RestoreBasePenWidth(fBaseValue);
        break;
    case 1: item->RestoreBasePenWidth(fBaseValue); break;
    case 2:
        if (auto* i = As<IKVTRadio>(item)) i->SetBaseRadio(fBaseValue);
        break;
    case 3:
        if (auto* i = As<IKVTSTerm>(item)) i->SetBaseSizeFrom(fBaseValue);
        break;
    case 4:
        if (auto* i = As<IKVTSTerm>(item)) i->SetBaseSizeTo(fBaseValue);
        break;
    default: break;
    }
}

// --- Boolean -------------------------------------------------------------------------------

void TVLRBoolCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!BeginRecord(aReceiver)) return;
    Push(std::unique_ptr<TVLRBoolCmd>(new TVLRBoolCmd(aReceiver, aIndex)))->StoreState();
}

void TVLRBoolCmd::StoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    switch (fIndex) {
    case 0:
        if (auto* i = As<TVLR2DItem>(item)) fValue = i->Filled();
        break;
    case 1:
        if (auto* i = As<IKVTBack>(item)) fValue = i->GetFilled();
        break;
    case 2:
        if (auto* i = As<IKVTFont>(item)) fValue = i->GetBold();
        break;
    case 3:
        if (auto* i = As<IKVTFont>(item)) fValue = i->GetItalic();
        break;
    case 4:
        if (auto* i = As<IKVTFont>(item)) fValue = i->GetUnderline();
        break;
    case 5:
        if (auto* i = As<IKVTText>(item)) fValue = i->IsStrikeOut();
        break;
    case 6:
        if (auto* i = As<IVLRDimUndo>(item)) fValue = i->TextMeasure();
        break;
    case 7:
        if (auto* i = As<IVLRDimUndo>(item)) fValue = i->DimExt();
        break;
    default: break;
    }
}

void TVLRBoolCmd::RestoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    switch (fIndex) {
    case 0:
        if (auto* i = As<TVLR2DItem>(item)) i->SetFilled(fValue);
        break;
    case 1:
        if (auto* i = As<IKVTBack>(item)) i->SetFilled(fValue);
        break;
    case 2:
        if (auto* i = As<IKVTFont>(item)) i->SetBold(fValue);
        break;
    case 3:
        if (auto* i = As<IKVTFont>(item)) i->SetItalic(fValue);
        break;
    case 4:
        if (auto* i = As<IKVTFont>(item)) i->SetUnderline(fValue);
        break;
    case 5:
        // Read through the text capability, written through the font's strike-out setter.
        if (As<IKVTText>(item))
            if (auto* i = As<IKVTFont>(item)) i->SetStrikeout(fValue);
        break;
    case 6:
        if (auto* i = As<IVLRDimUndo>(item)) i->SetTextMeasure(fValue);
        break;
    case 7:
        if (auto* i = As<IVLRDimUndo>(item)) i->SetDimExt(fValue);
        break;
    default: break;
    }
}

// --- Enumeration ---------------------------------------------------------------------------

void TVLREnumValueCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!BeginRecord(aReceiver) || Merges(TCmdKind::EnumValue, aReceiver, aIndex)) return;
    Push(std::unique_ptr<TVLREnumValueCmd>(new TVLREnumValueCmd(aReceiver, aIndex)))->StoreState();
}

void TVLREnumValueCmd::StoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    switch (fIndex) {
    case 0:
        if (auto* i = As<IKVTStyle>(item)) fEnumValue = i->GetLineType();
        break;
    case 1:
        if (auto* i = As<IKVTSTerm>(item)) fEnumValue = i->GetFromType();
        break;
    case 2:
        if (auto* i = As<IKVTSTerm>(item)) fEnumValue = i->GetToType();
        break;
    case 3:
        if (auto* i = As<IVLRConnectorUndo>(item)) fEnumValue = i->FromType();
        break;
    case 4:
        if (auto* i = As<IVLRConnectorUndo>(item)) fEnumValue = i->ToType();
        break;
    case 20: fEnumValue = item->GetAngle(); break;
    case 21:
        if (auto* i = As<IVLRImageUndo>(item)) fEnumValue = i->Frame();
        break;
    case 22:
        if (auto* i = As<IVLRImageUndo>(item)) fEnumValue = i->Filter();
        break;
    default: break;
    }
}

void TVLREnumValueCmd::RestoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    const uint8_t v = fEnumValue;
    switch (fIndex) {
    case 0:
        if (auto* i = As<IKVTStyle>(item)) i->SetLineType(static_cast<TKVLineType>(v));
        break;
    case 1:
        if (auto* i = As<IKVTSTerm>(item)) i->SetFromType(static_cast<TKVTTermType>(v));
        break;
    case 2:
        if (auto* i = As<IKVTSTerm>(item)) i->SetToType(static_cast<TKVTTermType>(v));
        break;
    case 3:
        if (auto* i = As<IVLRConnectorUndo>(item)) i->SetFromType(static_cast<TKVTTermType>(v));
        break;
    case 4:
        if (auto* i = As<IVLRConnectorUndo>(item)) i->SetToType(static_cast<TKVTTermType>(v));
        break;
    case 20:
        if (v <= ag270) item->SetAngle(static_cast<TKVTAngle>(v));
        break;
    case 21:
        if (auto* i = As<IVLRImageUndo>(item)) i->SetFrame(static_cast<TKVTFrame>(v));
        break;
    case 22:
        if (auto* i = As<IVLRImageUndo>(item)) i->SetFilter(static_cast<TKVTImgFilter>(v));
        break;
    default: break;
    }
}

// --- Position ------------------------------------------------------------------------------

void TVLRPosCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex, TKVTPosType aPosType) {
    if (!BeginRecord(aReceiver)) return;
    // Merged with the command on top only when it is the same coordinate of the same point,
    // never across a save, and as every merge only while the step on top is as it left it.
    const auto* top = dynamic_cast<const TVLRPosCmd*>(TopOfTarget(aReceiver));
    TVLRUndoHistory& history = HostOf(*aReceiver).History();
    if (top && !InReplay(aReceiver) && top->fKind == TCmdKind::Position &&
        top->Receiver() == aReceiver && top->fIndex == aIndex && top->fPosType == aPosType &&
        !history.AtSavePoint(top) && !history.UnrecordedSinceLeft() &&
        AsItsStepLeftIt(history, top->fUndRedID, *aReceiver)) {
        history.NoteRecorded(aReceiver);
        history.JoinGroup(top->fUndRedID);
        return;
    }
    Push(std::unique_ptr<TVLRPosCmd>(new TVLRPosCmd(aReceiver, aIndex, aPosType)))->StoreState();
}

void TVLRPosCmd::DropIfKept(TVLRBaseItem* aReceiver, uint16_t aIndex, TKVTPosType aPosType) {
    if (!Recording(aReceiver) || InReplay(aReceiver)) return;
    TVLRUndoHistory& history = HostOf(*aReceiver).History();
    const auto* top = dynamic_cast<const TVLRPosCmd*>(history.Top());
    if (top == nullptr || top->Receiver() != aReceiver || top->fIndex != aIndex ||
        top->fPosType != aPosType || top->Serial() != history.LastSerial())
        return;
    const float now =
        aPosType == ptX ? aReceiver->GetPointX(aIndex) : aReceiver->GetPointY(aIndex);
    if (now == top->fValue1) history.TruncateTo(history.UndoSize() - 1, history.RedoSize());
}

void TVLRPosCmd::StoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    if (fPosType == ptX)
        fValue1 = item->GetPointX(fIndex);
    else if (fPosType == ptY)
        fValue1 = item->GetPointY(fIndex);
}

void TVLRPosCmd::RestoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    if (fPosType == ptX)
        item->SetPointX(fIndex, fValue1);
    else if (fPosType == ptY)
        item->SetPointY(fIndex, fValue1);
}

// --- One point -----------------------------------------------------------------------------

void TVLRBasePosCmd::AddCommand(TVLRBaseItem* aReceiver, TCmdKind aKind, uint16_t aIndex) {
    if (aKind != TCmdKind::BasePoint && aKind != TCmdKind::Points) return;
    if (!BeginRecord(aReceiver) || Merges(aKind, aReceiver, aIndex)) return;
    Push(std::unique_ptr<TVLRBasePosCmd>(new TVLRBasePosCmd(aKind, aReceiver, aIndex)))
        ->StoreState();
}

void TVLRBasePosCmd::StoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    TKVTPto p;
    if (fKind == TCmdKind::BasePoint)
        p = item->GetPoint(fIndex);
    else if (auto* link = As<IVLRConnectorUndo>(item))
        p = link->GetLinkPoint(fIndex);
    fBX = p.bX;
    fBY = p.bY;
}

void TVLRBasePosCmd::RestoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    AddCommand(item, fKind, fIndex);
    if (fKind == TCmdKind::BasePoint) {
        // SetBase ignores a point the item no longer has.
        item->SetBase(fIndex, fBX, fBY);
    } else if (auto* link = As<IVLRConnectorUndo>(item)) {
        link->SetBasePoint(fIndex, fBX, fBY, false);
    }
}

// --- All points ----------------------------------------------------------------------------

void TVLRElePosCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!BeginRecord(aReceiver) || Merges(TCmdKind::Points, aReceiver, aIndex) ||
        MergesInTopGroup(TCmdKind::Points, aReceiver, aIndex))
        return;
    Push(std::unique_ptr<TVLRElePosCmd>(new TVLRElePosCmd(aReceiver, aIndex)))->StoreState();
}

void TVLRElePosCmd::StoreState() {
    if (TVLRBaseItem* item = Receiver()) fPoints = item->Points();
}

void TVLRElePosCmd::RestoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    AddCommand(item, fIndex);
    item->AssignPoints(fPoints);
}

// --- Text ----------------------------------------------------------------------------------

void TVLRTxtCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!BeginRecord(aReceiver) || Merges(TCmdKind::Text, aReceiver, aIndex)) return;
    Push(std::unique_ptr<TVLRTxtCmd>(new TVLRTxtCmd(aReceiver, aIndex)))->StoreState();
}

void TVLRTxtCmd::StoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    switch (fIndex) {
    case 1:
        if (auto* i = As<IKVTFont>(item)) fValue = i->GetFontName();
        break;
    case 2:
        if (auto* i = As<IVLRTextUndo>(item)) fValue = i->Text();
        break;
    case 3:
        if (auto* i = As<IVLRLevelUndo>(item)) fValue = i->GetText();
        break;
    case 4:
        if (auto* i = As<IVLRArrowLineUndo>(item)) fValue = i->GetText();
        break;
    case 5:
        if (auto* i = As<IVLRDimUndo>(item)) fValue = i->GetText();
        break;
    default: break;
    }
}

void TVLRTxtCmd::RestoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    switch (fIndex) {
    case 1:
        if (auto* i = As<IKVTFont>(item)) i->SetFontName(fValue);
        break;
    case 2:
        if (auto* i = As<IVLRTextUndo>(item)) i->SetText(fValue);
        break;
    case 3:
        if (auto* i = As<IVLRLevelUndo>(item)) i->SetText(fValue);
        break;
    case 4:
        if (auto* i = As<IVLRArrowLineUndo>(item)) i->SetText(fValue);
        break;
    case 5:
        if (auto* i = As<IVLRDimUndo>(item)) i->SetText(fValue);
        break;
    default: break;
    }
}

// --- Float ---------------------------------------------------------------------------------

void TVLRFloatCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!BeginRecord(aReceiver)) return;
    Push(std::unique_ptr<TVLRFloatCmd>(new TVLRFloatCmd(aReceiver, aIndex)))->StoreState();
}

// The code items and the poly-text item restore their module sizes and factor through
// IKVTBar1D2D.
void TVLRFloatCmd::StoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    switch (fIndex) {
    case 0:
        if (auto* i = As<IKVTBar1D2D>(item)) fValue = i->GetBarWidth();
        break;
    case 1:
        if (auto* i = As<IKVTBar1D2D>(item)) fValue = i->GetBarHeight();
        break;
    case 2:
        if (auto* i = As<IKVTBar1D2D>(item)) fValue = i->GetFactor();
        break;
    case 3:
        if (auto* i = As<IKVTCenter>(item)) fValue = i->GetCenterX();
        break;
    case 4:
        if (auto* i = As<IKVTCenter>(item)) fValue = i->GetCenterY();
        break;
    default: break;
    }
}

void TVLRFloatCmd::RestoreState() {
    TVLRBaseItem* item = Receiver();
    if (!item) return;
    switch (fIndex) {
    case 0:
        if (auto* i = As<IKVTBar1D2D>(item)) i->SetBarWidth(fValue);
        break;
    case 1:
        if (auto* i = As<IKVTBar1D2D>(item)) i->SetBarHeight(fValue);
        break;
    case 2:
        if (auto* i = As<IKVTBar1D2D>(item)) i->SetFactor(fValue);
        break;
    case 3:
        if (auto* i = As<IKVTCenter>(item)) i->SetCenterX(fValue);
        break;
    case 4:
        if (auto* i = As<IKVTCenter>(item)) i->SetCenterY(fValue);
        break;
    default: break;
    }
}

} // namespace kvt
