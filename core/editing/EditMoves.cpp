// Moving, sizing and rotating: how the document drives its selected items' own moves, keeps
// them on the label, and follows them with the attached connectors, the guides and the grips.

#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/Cmd.h"
#include "core/document/commands/TurnCmd.h"
#include "core/document/items/KindServices.h"
#include "core/document/settings/Measure.h"
#include "core/editing/CommonOffset.h"
#include "core/editing/EditingEngine.h"
#include "core/editing/ItemGroups.h"
#include "core/foundation/Act.h"

namespace kvt {

void TVLREditingEngine::CalcMoved() {
    for (TVLRBaseItem* it : SelectionPart().List())
        if (editing::IsDependentKind(it->ItemType())) it->CalcValues(2);
    for (TVLRBaseItem* link : SelectionPart().Links())
        link->CalcValues(2);
}

void TVLREditingEngine::AfterMove(D& d, bool aRefLines) {
    CalcMoved();
    if (aRefLines) d.FillRefLines();
    d.FillSelPoints();
}

bool TVLREditingEngine::MoveSelection(D& d, float ax, float ay, bool aRefLines, bool checkBounds) {
    const std::vector<TVLRBaseItem*> sel = SelectionPart().List();
    if (checkBounds)
        for (TVLRBaseItem* it : sel)
            it->BoundsMove(ax, ay);
    if (ax == 0 && ay == 0) return false;
    const TVLRBaseLabel::TUndoGroup group(d);
    for (TVLRBaseItem* it : sel)
        it->Move(ax, ay, moAll);
    AfterMove(d, aRefLines);
    d.ChangeValue(chPropItem);
    return true;
}

bool TVLREditingEngine::MoveSize(D& d, float aValue, TKVTMoveOpt moveOP, bool aRefLines,
                                 bool checkBounds) {
    float dx = moveOP == moLeft || moveOP == moRight ? aValue : 0;
    float dy = moveOP == moTop || moveOP == moBottom ? aValue : 0;
    std::vector<TVLRBaseItem*> sizable;
    for (TVLRBaseItem* it : SelectionPart().List())
        if (it->Resize()) sizable.push_back(it);
    if (sizable.empty()) return false;
    if (checkBounds)
        for (TVLRBaseItem* it : sizable)
            it->BoundsMove(dx, dy);
    if (dx == 0 && dy == 0) return false;
    const TVLRBaseLabel::TUndoGroup group(d);
    for (TVLRBaseItem* it : sizable)
        it->Move(dx, dy, moveOP);
    if (aRefLines) d.FillRefLines();
    d.FillSelPoints();
    d.ChangeValue(chPropItem);
    return true;
}

bool TVLREditingEngine::MoveBaseSelection(D& d, int64_t dx, int64_t dy, bool aRefLines,
                                          bool checkBounds) {
    const std::vector<TVLRBaseItem*> sel = SelectionPart().List();
    if (checkBounds)
        for (TVLRBaseItem* it : sel)
            it->CheckBaseBoundsMove(dx, dy, moAll);
    if (dx == 0 && dy == 0) return false;
    d.SetUpdate(true);
    const TVLRBaseLabel::TUndoGroup group(d);
    for (TVLRBaseItem* it : sel)
        it->BaseMove(dx, dy, 0, 0, moAll, true);
    AfterMove(d, aRefLines);
    return true;
}

bool TVLREditingEngine::MoveBaseGridSelection(D& d, int64_t grX, int64_t grY, bool aRight,
                                              bool aDown, bool aRefLines) {
    const std::vector<TVLRBaseItem*> sel = SelectionPart().List();
    editing::TCommonOffset ox, oy;
    for (TVLRBaseItem* it : sel) {
        it->MoveToGrid(static_cast<int32_t>(grX), static_cast<int32_t>(grY), aRight, aDown);
        ox.Take(it->Fmx());
        oy.Take(it->Fmy());
    }
    if (ox.Value == 0 && oy.Value == 0) return false;
    const TVLRBaseLabel::TUndoGroup group(d);
    for (TVLRBaseItem* it : sel)
        it->BaseMove(ox.Value, oy.Value, 0, 0, moAll, true);
    AfterMove(d, aRefLines);
    return true;
}

bool TVLREditingEngine::MoveBaseGridSelection(D& d, int64_t grX, int64_t grY, int32_t dx,
                                              int32_t dy, bool aRefLines, bool checkBounds) {
    const std::vector<TVLRBaseItem*> sel = SelectionPart().List();
    int64_t mx = dx, my = dy;
    if (checkBounds)
        for (TVLRBaseItem* it : sel)
            it->CheckBaseBoundsMove(mx, my, moAll);
    if (mx == 0 && my == 0) return false;
    d.SetUpdate(true);
    const TVLRBaseLabel::TUndoGroup group(d);
    for (TVLRBaseItem* it : sel)
        it->BaseMove(mx, my, grX, grY, moAll, true);
    AfterMove(d, aRefLines);
    return true;
}

bool TVLREditingEngine::MoveBaseSize(D& d, int64_t dx, int64_t dy, int64_t X, int64_t Y,
                                     TKVTMoveOpt moveOP, bool aRefLines, bool checkBounds) {
    const std::vector<TVLRBaseItem*> sel = SelectionPart().List();
    if (checkBounds)
        for (TVLRBaseItem* it : sel)
            it->CheckBaseBoundsMove(dx, dy, moveOP);
    if (dx == 0 && dy == 0) return false;
    d.SetUpdate(true);
    const TVLRBaseLabel::TUndoGroup group(d);
    for (TVLRBaseItem* it : sel) {
        it->BaseMove(dx, dy, X, Y, moveOP, true);
        it->CalcValues(1);
    }
    if (aRefLines) d.FillRefLines();
    for (TVLRBaseItem* link : SelectionPart().Links())
        link->CalcValues(2);
    d.FillSelPoints();
    return true;
}

bool TVLREditingEngine::MoveBasePoint(D& d, int64_t X, int64_t Y, int64_t grX, int64_t grY,
                                      bool aRefLines, bool aLimit) {
    TVLRBaseItem* it = d.Select();
    if (!it) return false;
    const int16_t pos = TAct::fPos1;
    const bool grid = grX > 0 || grY >= 1;
    const TVLRBaseLabel::TUndoGroup group(d);
    if (auto* link = dynamic_cast<IVLRConnectorUndo*>(it)) {
        // A connector's route point: its own numbering, checked by the connector.
        bool moved = false;
        if (grid || X >= 0 || Y >= 0) {
            TVLRBasePosCmd::AddCommand(it, TCmdKind::Points, static_cast<uint16_t>(pos));
            link->SetBasePoint(pos, grid ? grX : X, grid ? grY : Y, false);
            moved = true;
        }
        if (X < 0 && Y < 0) return moved;
        it->UpdateBounds();
        if (aRefLines) d.FillRefLines();
        d.FillSelPoints();
        return moved;
    }
    if (pos < 1 || pos > it->NumPoints()) return false;
    if (aLimit) it->BasePointMove(X, Y, static_cast<uint16_t>(pos));
    bool moved = false;
    const int64_t tx = grid ? grX : X;
    const int64_t ty = grid ? grY : Y;
    if (grid || X >= 0 || Y >= 0) {
        TVLRBasePosCmd::AddCommand(it, TCmdKind::BasePoint, static_cast<uint16_t>(pos));
        if (tx >= 0) it->SetBaseX(pos, tx);
        if (ty >= 0) it->SetBaseY(pos, ty);
        moved = tx >= 0 || ty >= 0;
    }
    if (aRefLines) d.FillRefLines();
    if (X < 0 && Y < 0) return moved;
    it->CalcValues(1);
    it->UpdateBounds();
    if (aRefLines) d.FillRefLines();
    d.FillSelPoints();
    return moved;
}

void TVLREditingEngine::SameSize(D& d, bool aWidth) {
    const std::vector<TVLRBaseItem*> sel = SelectionPart().List();
    // A code's box follows what it encodes (its modules, bars and number), as reading it lays
    // it out: it keeps its size, as the inspector's width and height leave it.
    const auto sized = [](TVLRBaseItem* it) -> IKVTSize* {
        const TKVTItemType type = it->ItemType();
        return type == itBezier || editing::IsCodeKind(type) ? nullptr
                                                             : dynamic_cast<IKVTSize*>(it);
    };
    TVLRBaseItem* ref = nullptr;
    for (TVLRBaseItem* it : sel)
        if (sized(it)) {
            ref = it;
            break;
        }
    if (!ref) return;
    const int64_t target = aWidth ? sized(ref)->BaseWidth() : sized(ref)->BaseHeight();
    if (target < 1) return;
    d.BeginUpdate(true);
    {
        struct TCloseBatch {
            D& doc;
            ~TCloseBatch() { doc.EndUpdate(); }
        } close{d};
        for (TVLRBaseItem* it : sel) {
            IKVTSize* s = it == ref ? nullptr : sized(it);
            if (!s) continue;
            // Round kinds keep equal width and height.
            const bool both = editing::IsRoundKind(it->ItemType());
            if (aWidth || both) s->SetBaseWidth(target);
            if (!aWidth || both) s->SetBaseHeight(target);
            if (aWidth) it->StateCalc();
        }
        CalcMoved();
    }
    d.FillSelPoints();
    d.ChangeValue(chSelect);
}

void TVLREditingEngine::SameWidth(D& d) {
    SameSize(d, true);
}

void TVLREditingEngine::SameHeight(D& d) {
    SameSize(d, false);
}

void TVLREditingEngine::Rotate(D& d, bool aLeft) {
    if (d.EditorMode() != emLabelling) return;
    static constexpr TKVTAngle kLeft[] = {ag90, ag180, ag270, ag0};
    static constexpr TKVTAngle kRight[] = {ag270, ag0, ag90, ag180};
    const auto step = static_cast<size_t>(d.Angle());
    // Refused before anything turns. Undo and redo turn back a sheet that turned.
    const bool replaying = HistoryPart().Undoing() || HistoryPart().Redoing();
    const QString why = replaying ? QString() : d.Measure()->TurnedSheetError(aLeft);
    if (!why.isEmpty()) throw EInvalidOperation(why);
    // One step, undone by the turn the other way: the steps before it apply again then.
    TVLRTurnCmd::Record(d, aLeft, [&] {
        d.SetLabelAngle(aLeft ? kLeft[step] : kRight[step]);
        d.BeginUpdate(true);
        struct TCloseBatch {
            D& doc;
            ~TCloseBatch() { doc.EndUpdate(); }
        } close{d};
        // The sheet turns with the paper: its rows become columns (TurnSheet).
        d.Measure()->TurnSheet(aLeft);
        const int32_t count = d.GetItemsCount();
        for (int32_t i = 1; i <= count; ++i) {
            TVLRBaseItem* it = d.GetItem(i);
            if (aLeft)
                it->RotateLeft();
            else
                it->RotateRight();
        }
        if (d.GetSelectionCount() > 0) d.FillSelPoints();
        d.SetModified(true);
        d.AddState(lsUpdateMeasure);
    });
    // The selected items turned with the sheet: the inspector reads them again, as after the
    // other moves and after the turn's undo.
    if (d.GetSelectionCount() > 0) d.ChangeValue(chSelect);
    if (d.OnLabelRotate) d.OnLabelRotate(&d);
}

void TVLREditingEngine::RotateLeft(D& d) {
    Rotate(d, true);
}

void TVLREditingEngine::RotateRight(D& d) {
    Rotate(d, false);
}

} // namespace kvt
