#include "draw/editor/EditorController.h"

#include "core/document/items/Item.h"
#include "core/document/settings/BackSurf.h"
#include "core/foundation/Act.h"
#include "core/items/RichText.h"
#include "draw/canvas/Draw.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorGeometry.h"
#include "draw/editor/EditorSettings.h"
#include "draw/editor/EditorState.h"
#include "draw/editor/SurfaceInput.h"

#include <algorithm>

namespace kvt {

namespace {

constexpr TKVTChanges kRulers{ceLeftRightRuler, ceTopBottomRuler};

} // namespace

void TEditorController::UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) {
    TVLRShared* doc = fState.Vellora();
    switch (TEditorNotices::Kind(aChange)) {
    case TEditorNoticeKind::LabelDef:
        ApplyBackColor();
        ApplyLabelSize(aValue);
        break;
    case TEditorNoticeKind::Measure: ApplyLabelSize(aValue); break;
    case TEditorNoticeKind::BackSurf:
        ApplyBackColor();
        fScreen.DrawEditor();
        break;
    case TEditorNoticeKind::PropItem:
        FollowEditedText();
        fState.SetChanges(kRulers);
        fScreen.DrawEditor();
        break;
    case TEditorNoticeKind::Units:
        // The conversions read the unit: the pointer's events are in the new one at once.
        fState.Geometry().SetUnits(fState.Units());
        UpdateRulers(false);
        fEditor.ShowUnits();
        break;
    case TEditorNoticeKind::Paint:
        if (aValue.fInt1 == 0)
            BeginUpdate();
        else
            EndUpdate();
        break;
    case TEditorNoticeKind::Draw: ApplyDraw(); break;
    case TEditorNoticeKind::Select:
        if (fState.Rulers().ShowSize()) fState.SetChanges(kRulers);
        fScreen.DrawEditor();
        break;
    case TEditorNoticeKind::ScrollSelect:
        ScrollToSelection();
        fScreen.DrawEditor();
        break;
    case TEditorNoticeKind::ClearSelect:
        fInput.SetInserting(false);
        fInput.Box().SetOpen(false);
        fState.Drw().SetState(dsLabel);
        ClearText();
        break;
    case TEditorNoticeKind::SelCur: fScreen.DrawEditor(); [[fallthrough]];
    case TEditorNoticeKind::Cursor:
        ApplyCursor(TEditorNotices::CursorFor(TAct::fCurAction,
                                              doc != nullptr ? doc->GetState() : edPickPoint));
        break;
    case TEditorNoticeKind::Text: StartText(true); break;
    case TEditorNoticeKind::ChText:
        if (doc != nullptr && doc->GetTextObject() != nullptr) StartText(false);
        break;
    case TEditorNoticeKind::SelSymbol:
        if (fEditor.SelectSymbol()) {
            fScreen.SetCursor(crSymbol);
            IniEdition(true);
        }
        break;
    case TEditorNoticeKind::Ignore: break;
    }
}

void TEditorController::ApplyCursor(const TEditorCursorReaction& r) {
    TSurfaceInput& in = fInput;
    if (r.Cursor) fScreen.SetCursor(*r.Cursor);
    if (r.EndInput) {
        in.SetInserting(false);
        in.fRef.Reset(true);
    }
    if (r.ResetRef) in.fRef.Reset(true);
    if (r.ClearBitText) in.Box().SetOpen(false);
    if (r.ResetPoints) in.ResetPoints(*r.ResetPoints);
    if (r.EmptyText) ClearText();
    if (r.EditText) StartText(false);
    if (r.Start) IniEdition(true);
}

void TEditorController::BeginUpdate() {
    fState.Geometry().Scroll().fReady = false;
}

void TEditorController::EndUpdate() {
    fState.Geometry().Scroll().fReady = true;
    fScreen.DrawEditor();
}

void TEditorController::UpdateRulers(bool aLayout) {
    if (aLayout) {
        fEditor.Relayout();
        return;
    }
    fState.SetChanges(kRulers);
    fScreen.DrawRulers();
}

void TEditorController::IniEdition(bool aInserting) {
    TSurfaceInput& in = fInput;
    in.SetInserting(aInserting);
    in.fRef.Reset(true);
    in.Box().SetOpen(false);
    in.Box().Reset();
    fScreen.TakeFocus();
}

void TEditorController::StartText(bool aSetChanges) {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr) return;
    fInput.SetInserting(false);
    fInput.Box().SetOpen(false);
    TVLRDraw& drw = fState.Drw();
    drw.SetState(dsEdit);
    QString text;
    if (auto* rich = dynamic_cast<TVLRBaseRichText*>(doc->Select()))
        text = rich->GetPlainText();
    else if (IKVTText* t = doc->GetTextObject())
        text = t->GetText();
    drw.aTxt = text; // no text object: an empty text is edited
    drw.aPos = static_cast<int32_t>(text.size());
    if (aSetChanges) fState.SetChanges(kRulers);
    fScreen.DrawEditor();
}

void TEditorController::ApplyBackColor() {
    if (const TVLRShared* doc = fState.Vellora())
        fState.SetBackColor(AlphaColorToColor(doc->BackSurf()->Color()));
}

void TEditorController::ApplyLabelSize(const TKVChangeValue& aValue) {
    TEditorGeometry& g = fState.Geometry();
    const int64_t scale = fState.DrawScale();
    const TEditorLabelSize size =
        TEditorNotices::LabelSize(aValue.fInt1, aValue.fInt2, g.DpiX(), g.DpiY(), scale);
    g.SetDrawScale(scale);
    g.SetLabel(size.WidthPx, size.HeightPx, aValue.fInt1, aValue.fInt2);
    fEditor.ShowZoom();
    fEditor.Relayout();
}

void TEditorController::ApplyDraw() {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr) return;
    const auto r = TEditorNotices::DrawReaction(doc->GetAction(), doc->GetState());
    if (r.EndInput) fInput.SetInserting(false);
    if (r.StartText) IniEdition(false);
    if (r.Start) IniEdition(true);
    if (r.Cursor) fScreen.SetCursor(*r.Cursor);
}

// Without a current item there is nothing to scroll to.
void TEditorController::ScrollToSelection() {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr || doc->Select() == nullptr) return;
    fScreen.ScrollItem(doc->Select()->CenterPoint());
}

void TEditorController::FollowEditedText() {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr || TAct::fDrawType != dtText) return;
    QString text;
    if (auto* rich = dynamic_cast<TVLRBaseRichText*>(doc->Select()))
        text = rich->GetPlainText();
    else if (IKVTText* t = doc->GetTextObject())
        text = t->GetText();
    else
        return;
    TVLRDraw& drw = fState.Drw();
    if (text == drw.aTxt) return;
    drw.aTxt = text;
    const auto size = static_cast<int32_t>(text.size());
    drw.aPos = std::clamp<int32_t>(drw.aPos, 0, size);
    if (drw.aSelStart > size || drw.aSelEnd > size) drw.aSelStart = drw.aSelEnd = 0;
}

void TEditorController::ClearText() {
    fState.Drw().aTxt.clear();
    fState.Drw().aPos = 0;
}

} // namespace kvt
