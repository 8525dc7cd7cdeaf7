#include "draw/editor/KeyCommands.h"

#include "core/foundation/Act.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorKeys.h"
#include "draw/editor/EditorState.h"
#include "draw/editor/InPlaceTextEditor.h"
#include "draw/editor/SurfaceInput.h"

#include <Qt>

namespace kvt {

void TKeyCommands::KeyDown(int aKey, TShiftState aShift) {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr) return;
    // 1. Tab selects, also in a document that cannot be edited; the focus stays.
    if (aKey == Qt::Key_Tab || aKey == Qt::Key_Backtab) {
        if (aShift == TShiftState{ssShift})
            doc->SelectPrior();
        else
            doc->SelectNext();
        return;
    }
    if (!doc->GetEditable()) return;
    if (aKey == Qt::Key_F8) {
        fState.SetOrtoLines(!fState.OrtoLines());
        fScreen.Show(TEditorShow::Orto);
        return;
    }
    if (aKey == Qt::Key_F9) {
        TKVTSnapOptions snap = fState.Snap();
        if (snap.Contains(snGrid))
            snap.Exclude(snGrid);
        else
            snap.Include(snGrid);
        fState.SetSnap(snap);
        fScreen.Show(TEditorShow::Snap);
        return;
    }
    // 5. An action taking typed values owns every other key.
    if (fInput.Inserting()) {
        if (aKey == Qt::Key_F4) return;
        if (aKey == Qt::Key_Escape) doc->ResetAction();
        if (fState.Options().Contains(eoInput)) InputBoxKey(aKey);
        return;
    }
    // 6. In-place text editing keeps its keys. With Ctrl only the arrows of a single edited
    // item stay (word-wise caret moves); every other key with Ctrl goes to the commands, so
    // Ctrl+C copies the selected items, Ctrl+V pastes into the text and Ctrl+X does nothing.
    if (TAct::fDrawType == dtText) {
        if (!aShift.Contains(ssCtrl) || (IsArrowKey(aKey) && doc->GetSelectionCount() <= 1)) {
            fText.TextKey(aKey, aShift);
            return;
        }
    }
    Command(aKey, aShift);
}

bool TKeyCommands::OwnsShortcut(int aKey, TShiftState aShift) const {
    if (TAct::fDrawType != dtText) return false;
    const TShiftState ctrl{ssCtrl};
    switch (aKey) {
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_X:
    case Qt::Key_V: return aShift == ctrl;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
    case Qt::Key_Backspace: return true;
    default: return false;
    }
}

void TKeyCommands::InputBoxKey(int aKey) {
    TInputBox& box = fInput.Box();
    bool changed = false;
    switch (aKey) {
    case Qt::Key_Left: changed = box.Left(); break;
    case Qt::Key_Right: changed = box.Right(); break;
    case Qt::Key_Delete: changed = box.Delete(); break;
    case Qt::Key_Backspace: changed = box.Backspace(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: fInput.EvaluateInput(); return;
    default: return;
    }
    if (changed) fInput.DrawInput();
}

bool TKeyCommands::KeyPress(QChar aChar) {
    if (!fInput.Inserting() || !fState.Options().Contains(eoInput)) return false;
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr || !doc->GetEditable()) return false;
    if (!fInput.Box().Type(aChar)) return false;
    fInput.DrawInput();
    return true;
}

void TKeyCommands::Command(int aKey, TShiftState aShift) {
    TVLRShared* doc = fState.Vellora();
    const TShiftState ctrl{ssCtrl};
    const TShiftState shift{ssShift};
    if (aKey == Qt::Key_V && aShift == ctrl) {
        if (TAct::fDrawType == dtText)
            fEditor.PasteFromClipBoard();
        else
            doc->PasteSelection();
        return;
    }
    if (aKey == Qt::Key_Escape) doc->ResetAction();
    if (doc->GetSelectionCount() == 0) return;
    if (aKey == Qt::Key_Delete) {
        if (TAct::fCurAction == eaSelection) {
            if (TAct::fPos1 > 0)
                doc->DeletePoint(TAct::fPos1);
            else
                doc->DeleteSelection();
        } else if (TAct::fCurAction == eaMove && TAct::fMoveType == mtPolyPoint) {
            doc->DeletePoint(TAct::fPos1);
        }
        return;
    }
    const bool refLines = fState.ShowRefLines();
    if (aShift == ctrl) {
        if (aKey == Qt::Key_C) {
            doc->CopySelection();
            return;
        }
        if (!IsArrowKey(aKey)) return; // Ctrl+X included: cutting is not offered
        if (fState.Snap().Contains(snGrid)) {
            // To the next grid line in the arrow's direction.
            const int64_t ix = fState.Grid().BaseIncX();
            const int64_t iy = fState.Grid().BaseIncY();
            switch (aKey) {
            case Qt::Key_Left: doc->MoveEditor(1, 0, ix, 0, refLines, true); break;
            case Qt::Key_Right: doc->MoveEditor(-1, 0, ix, 0, refLines, true); break;
            case Qt::Key_Up: doc->MoveEditor(0, 1, 0, iy, refLines, true); break;
            default: doc->MoveEditor(0, -1, 0, iy, refLines, true); break;
            }
        } else {
            const float mx = fState.MoveX();
            const float my = fState.MoveY();
            switch (aKey) {
            case Qt::Key_Left: doc->MoveSelection(-mx, 0, refLines, true); break;
            case Qt::Key_Right: doc->MoveSelection(mx, 0, refLines, true); break;
            case Qt::Key_Up: doc->MoveSelection(0, -my, refLines, true); break;
            default: doc->MoveSelection(0, my, refLines, true); break;
            }
        }
        return;
    }
    if (aShift == shift && IsArrowKey(aKey)) {
        switch (aKey) {
        case Qt::Key_Left: doc->MoveSize(fState.MoveX(), moLeft, refLines, true); break;
        case Qt::Key_Right: doc->MoveSize(fState.MoveX(), moRight, refLines, true); break;
        case Qt::Key_Up: doc->MoveSize(fState.MoveY(), moTop, refLines, true); break;
        default: doc->MoveSize(fState.MoveY(), moBottom, refLines, true); break;
        }
    }
}

// The guides are thousandths of the display unit and the bounds base units: both are brought
// to display units before they are subtracted, so the move is right in every unit.
void TKeyCommands::Align(int16_t aSide) {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr || doc->GetSelectionCount() == 0) return;
    const int64_t b = doc->SelectionBounds(aSide);
    if (b < 0) return;
    const bool horizontal = aSide <= 2;
    const int64_t guide = horizontal ? fState.Rulers().AlignLeft() : fState.Rulers().AlignTop();
    const double perUnit = static_cast<double>(fState.Geometry().BaseMM(1.0f));
    const double delta = static_cast<double>(guide) / 1000.0 - static_cast<double>(b) / perUnit;
    if (delta == 0) return;
    const float d = static_cast<float>(delta);
    if (horizontal)
        doc->MoveSelection(d, 0, fState.ShowRefLines(), true);
    else
        doc->MoveSelection(0, d, fState.ShowRefLines(), true);
    fScreen.DrawShape();
}

} // namespace kvt
