#include "draw/editor/SurfaceInput.h"

#include "core/document/items/Item.h"
#include "core/editing/DrawingTools.h"
#include "core/foundation/Act.h"
#include "core/foundation/Units.h"
#include "core/items/RichText.h"
#include "draw/canvas/Draw.h"
#include "draw/document/Shared.h"
#include "draw/editor/InPlaceTextEditor.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace kvt {

namespace {

bool IsRichText(const TVLRBaseItem* aItem) {
    return dynamic_cast<const TVLRBaseRichText*>(aItem) != nullptr;
}

// What the current tool's pointer input does beyond picking points.
TVLRToolInput InputOf(TKVTEdAction aAction) {
    const TVLRDrawingTool* tool = DrawingTool(aAction);
    return tool ? tool->Input : TVLRToolInput{};
}

bool OpenEnded(TKVTEdAction aAction) {
    const TVLRDrawingTool* tool = DrawingTool(aAction);
    return tool && tool->Steps.OpenEnded;
}

// A grip is hit strictly inside the tolerance on both axes.
bool OnGrip(int32_t aX, int32_t aY, int32_t aGx, int32_t aGy, int32_t aTol) {
    return std::abs(aX - aGx) < aTol && std::abs(aY - aGy) < aTol;
}

} // namespace

TSurfaceInput::TSurfaceInput(TEditorState& aState, IEditorScreen& aScreen, IEditorCommands& aEditor,
                             TInPlaceTextEditor& aText, TMouseFilterClock aClock)
    : fState(aState), fScreen(aScreen), fEditor(aEditor), fText(aText),
      fMouseFilter(std::move(aClock)) {
    fMouseFilter.SetLimits(70, 20);
    fRef.Reset(true);
    fLink.Reset(true, true);
}

int64_t TSurfaceInput::FullTolerance() {
    const TEditorGeometry& g = fState.Geometry();
    return int64_t{g.Gap()} * g.DrawScale();
}

// At a large drawing scale the gap exceeds what the document's picks carry: the largest
// tolerance then, rather than one wrapped to a negative value that never hits.
int32_t TSurfaceInput::Tolerance() {
    return static_cast<int32_t>(std::min<int64_t>(FullTolerance(), INT32_MAX));
}

// The label test on base values: BaseMMX/Y already carry the drawing scale, and so do the
// layout's scaled label sizes.
bool TSurfaceInput::InLabel(int64_t aX, int64_t aY) const {
    const TKVTDimScroll& s = fState.Geometry().Scroll();
    return aX >= 0 && aX <= s.bSWLab && aY >= 0 && aY <= s.bSHLab;
}

bool TSurfaceInput::InDrawnLabel(int32_t aX, int32_t aY) {
    const TEditorGeometry& g = fState.Geometry();
    return g.CMX() <= aX && aX <= g.MaxX() && g.CMY() <= aY && aY <= g.MaxY();
}

void TSurfaceInput::SetBasePoint(int32_t aX, int32_t aY) {
    fBox.SetBasePoint(fBaseX, fBaseY, aX, aY);
    fLBaseX = fBaseX;
    fLBaseY = fBaseY;
}

void TSurfaceInput::AdjustGrid() {
    TEditorGeometry& g = fState.Geometry();
    fBaseX = g.GridX(fBaseX, fState.Grid().BaseIncX(), true);
    LP.setX(g.ScreenMMX(fBaseX));
    fBaseY = g.GridY(fBaseY, fState.Grid().BaseIncY(), true);
    LP.setY(g.ScreenMMY(fBaseY));
}

void TSurfaceInput::ResetPoints(bool aSetLinkType) {
    PO = QPoint(0, 0);
    LP = QPoint(0, 0);
    if (aSetLinkType) fLink.aType = TAct::fCurLinkType;
    fLink.Reset(true, aSetLinkType);
}

void TSurfaceInput::MoveScrollPoint(int32_t aDX, int32_t aDY) {
    if (LP == PO) return;
    fDrawLast = false;
    PO += QPoint(aDX, aDY);
}

// --- Press ---

void TSurfaceInput::MouseDown(TMouseButton aButton, TShiftState aShift, int32_t aX, int32_t aY) {
    TEditorGeometry& g = fState.Geometry();
    TVLRRulers& rulers = fState.Rulers();
    const bool left = aButton == mbLeft;
    if (left && fEditor.ToolbarClick(aX, aY)) return;
    if (left && rulers.ShowAlign()) {
        const TKVTDimScroll& s = g.Scroll();
        const int32_t gx = g.CoordDX(static_cast<float>(rulers.AlignLeft()) / 1000.0f, true);
        const int32_t gy = g.CoordDY(static_cast<float>(rulers.AlignTop()) / 1000.0f, true);
        if (rulers.Visible().Contains(rvTop) && std::abs(aX - gx) < 6 && aY >= 0 &&
            aY <= s.tRuler) {
            rulers.SetDraggingAlign(1);
            return;
        }
        if (rulers.Visible().Contains(rvLeft) && std::abs(aY - gy) < 6 && aX >= 0 &&
            aX <= s.lRuler) {
            rulers.SetDraggingAlign(2);
            return;
        }
    }
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr || aShift.Contains(ssDouble)) return;
    fScreen.TakeFocus();
    const TKVTEdAction action = TAct::fCurAction;
    if (!doc->GetEditable() && action != eaSelection) return;
    fBaseX = g.BaseMMX(aX);
    fBaseY = g.BaseMMY(aY);
    const int32_t tol = Tolerance();
    TVLRDraw& drw = fState.Drw();

    if (left && action == eaEdText && IsRichText(doc->Select()) &&
        doc->PickItem(doc->Select(), fBaseX, fBaseY, tol, false)) {
        PO = LP = QPoint(aX, aY);
        fState.SetTextClickPos(PO);
        fDraggingRichTextSel = true;
        drw.aPos = fText.CalcRichTextCursorPosFromClick(aX, aY);
        drw.aSelStart = drw.aSelEnd = drw.aPos;
        doc->UpdateEditing(true);
        return;
    }
    if (!InLabel(fBaseX, fBaseY)) return;
    fScreen.MouseEvent(TSurfaceEvent::Down, aButton, aShift, g.WorldX(aX, true),
                       g.WorldY(aY, true));
    if (!left) {
        if (aButton == mbRight)
            doc->RightButton(g.BaseMMX(aX), g.BaseMMY(aY), FullTolerance(), aShift);
        return;
    }
    if (action == eaSelection) {
        if (!CheckDown(aX, aY)) {
            PO = LP = QPoint(aX, aY);
            doc->PickEditor(fBaseX, fBaseY, tol, aShift, fState.ShowRefLines());
        }
        return;
    }
    if (action == eaEdText) {
        if (CheckDown(aX, aY)) return;
        if (doc->SearchSelectedText(fBaseX, fBaseY, tol, aShift)) {
            PO = LP = QPoint(aX, aY);
            fState.SetTextClickPos(PO);
            if (!IsRichText(doc->Select()) || aShift.Contains(ssCtrl)) {
                TAct::SetCurAction(eaMoveText);
            } else {
                TAct::SetCurAction(eaEdText);
                fDraggingRichTextSel = true;
                drw.aPos = fText.CalcRichTextCursorPosFromClick(aX, aY);
                drw.aSelStart = drw.aSelEnd = drw.aPos;
                doc->UpdateEditing(true);
            }
        } else if (doc->GetTextObject() == nullptr) {
            TAct::Reset();
        } else {
            TAct::fText = drw.aTxt;
            if (auto* rich = dynamic_cast<TVLRBaseRichText*>(doc->Select()))
                drw.aTxt = rich->GetPlainText();
            else
                doc->GetTextObject()->SetText(drw.aTxt);
            doc->PickEditor(fBaseX, fBaseY, tol, aShift, fState.ShowRefLines());
        }
        return;
    }
    if (fBox.Open()) {
        fBox.SetOpen(false);
        ResetInputText(false);
    }
    if (fInserting && fRef.link) {
        PO = LP;
        fBaseX = fRef.bX;
        fBaseY = fRef.bY;
        SetBasePoint(LP.x(), LP.y());
        doc->PickEditor(fBaseX, fBaseY, tol, aShift, false);
        return;
    }
    const TKVTEdState state = TAct::fCurState;
    const TVLRToolInput input = InputOf(action);
    const bool third = input.RepaintThird && state == edPickThird;
    if (fInserting && fState.Snap().Contains(snGrid)) {
        AdjustGrid();
        if (third) fScreen.DrawShape();
        PO = LP;
        SetBasePoint(LP.x(), LP.y());
        doc->PickEditor(fBaseX, fBaseY, tol, aShift, false);
        return;
    }
    if (TAct::fCurEditor == seDraw &&
        (TAct::fDrawType == dtLine || TAct::fDrawType == dtPolyLink) && fState.OrtoLines()) {
        if (std::abs(aY - PO.y()) < std::abs(aX - PO.x())) {
            if (fRef.link) {
                fBaseX = fRef.bX;
                fBaseY = fRef.bY;
            } else {
                fBaseY = state == edPickFirst ? g.BaseMMY(PO.y()) : fLBaseY;
            }
            doc->PickEditor(fBaseX, fBaseY, tol, aShift, false);
            PO.setX(aX);
            LP = QPoint(aX, PO.y());
        } else {
            if (fRef.link) {
                fBaseX = fRef.bX;
                fBaseY = fRef.bY;
            } else {
                fBaseX = state == edPickFirst ? g.BaseMMX(PO.x()) : fLBaseX;
            }
            doc->PickEditor(fBaseX, fBaseY, tol, aShift, false);
            PO.setY(aY);
            LP = QPoint(PO.x(), aY);
        }
        SetBasePoint(LP.x(), LP.y());
        return;
    }
    if (third) {
        fScreen.DrawShape();
    } else if (input.Axes) {
        if (state == edPickCenter) CO = QPoint(aX, aY);
        if (state == edPickRadioX) PO2 = QPoint(aX, aY);
    } else if (input.Picks != TVLRToolInput::Points) {
        // Connectors pick anchors: the two position arguments carry the target and its anchor.
        if (!fLink.draw) {
            if (input.Picks == TVLRToolInput::AnchorsAndRoute && state == edPickNext) {
                doc->PickEditor(fBaseX, fBaseY, 0, aShift, false);
                PO = LP;
            }
        } else if (state == edPickFirst) {
            PO = LP;
            doc->PickEditor(fLink.ID, fLink.PosFrom, 0, aShift, false);
        } else if (state == edPickSecond) {
            doc->PickEditor(fLink.ID, fLink.PosTo, 0, aShift, false);
        } else if (state == edPickNext) {
            TAct::SetState(edEnd);
            doc->PickEditor(fLink.ID, fLink.PosTo, 0, aShift, false);
        }
        return;
    }
    PO = LP = QPoint(aX, aY);
    if (fRef.link) {
        fBaseX = fRef.bX;
        fBaseY = fRef.bY;
    }
    doc->PickEditor(fBaseX, fBaseY, tol, aShift, false);
    SetBasePoint(LP.x(), LP.y());
}

bool TSurfaceInput::CheckDown(int32_t aX, int32_t aY) {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr) return false;
    TEditorGeometry& g = fState.Geometry();
    const int32_t count = doc->GetSelPointCount();
    const auto pixel = [&g](const TVLRBaseLabel::TKVSelectionValue& v) {
        return QPoint(g.CoordDX(v.X1, true), g.CoordDY(v.Y1, true));
    };
    const bool inside = InDrawnLabel(aX, aY);
    if (inside) {
        for (int32_t i = 1; i <= count; ++i) {
            const auto v = doc->GetSelPoint(i);
            if (v.SelType != stDispWidth) continue;
            const QPoint p = pixel(v);
            if (!OnGrip(aX, aY, p.x(), p.y(), 8)) continue;
            LP = QPoint(aX, aY);
            TAct::SetMove(mtDispWidth, 0);
            doc->FireInfoEvent(true);
            return true;
        }
    }
    if (TAct::fCurAction == eaEdText || TAct::fCurAction == eaMoveText) return false;
    if (!inside) return true;
    for (int32_t i = 1; i <= count; ++i) {
        const auto v = doc->GetSelPoint(i);
        const QPoint p = pixel(v);
        bool tested = true;
        QPoint* stored = nullptr;
        TKVTMoveType move = mtNone;
        int16_t pos = 0;
        switch (v.SelType) {
        case stArc: stored = &PO, move = mtArc, pos = v.Pos; break;
        case stArcLink: stored = &PO, move = mtLinkCurve; break;
        case stRadio: stored = &PO, move = mtRadio; break;
        case stRadioX: stored = &PO, move = mtRadioX; break;
        case stRadioY: stored = &PO, move = mtRadioY; break;
        case stSizeRectNW: stored = &LP, move = mtNW; break;
        case stSizeRectN: stored = &LP, move = mtN; break;
        case stSizeRectNE: stored = &LP, move = mtNE; break;
        case stSizeRectW: stored = &LP, move = mtW; break;
        case stSizeRectE: stored = &LP, move = mtE; break;
        case stSizeRectSW: stored = &LP, move = mtSW; break;
        case stSizeRectS: stored = &LP, move = mtS; break;
        case stSizeRectSE: stored = &LP, move = mtSE; break;
        case stBezierCtrl: stored = &LP, move = mtBezierCtrl, pos = v.Pos; break;
        case stBezier: stored = &LP, move = mtBezier, pos = v.Pos; break;
        case stPolyPoint: stored = &LP, move = mtPolyPoint, pos = v.Pos; break;
        case stPoint: stored = &PO, move = mtPoint, pos = 1; break;
        case stSizePoint: stored = &LP, move = mtPoint, pos = v.Pos; break;
        case stRefLine:
        case stCenter:
        case stFixedRect:
        case stFixedPoint: break; // consumed, nothing moves
        default: tested = false; break;
        }
        if (!tested || !OnGrip(aX, aY, p.x(), p.y(), 4)) continue;
        if (stored != nullptr) {
            *stored = QPoint(aX, aY);
            TAct::SetMove(move, pos);
            doc->FireInfoEvent(true);
        }
        return true;
    }
    return false;
}

void TSurfaceInput::CheckMove(int32_t aX, int32_t aY) {
    fScreen.SetCursor(crArrow);
    if (TAct::fCurAction == eaEdText || TAct::fCurAction == eaMoveText) return;
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr) return;
    TEditorGeometry& g = fState.Geometry();
    const int32_t count = doc->GetSelPointCount();
    for (int32_t i = 1; i <= count; ++i) {
        const auto v = doc->GetSelPoint(i);
        if (!OnGrip(aX, aY, g.CoordDX(v.X1, true), g.CoordDY(v.Y1, true), 4)) continue;
        std::optional<TKVTCursor> cursor; // nothing: not a hover grip
        switch (v.SelType) {
        case stPoint:
        case stSizePoint:
        case stFixedPoint:
        case stPolyPoint:
        case stBezier:
        case stBezierCtrl:
        case stCenter:
        case stArcLink: cursor = crMove; break;
        case stRadio:
        case stRadioX:
        case stRadioY:
        case stArc: cursor = crMoveRadius; break;
        case stSizeRectN:
        case stSizeRectS: cursor = crSizeNS; break;
        case stSizeRectNW:
        case stSizeRectSE: cursor = crSizeNWSE; break;
        case stSizeRectNE:
        case stSizeRectSW: cursor = crSizeNESW; break;
        case stSizeRectW:
        case stSizeRectE: cursor = crSizeWE; break;
        case stFixedRect: cursor = crHEdit; break;
        case stRefLine: cursor = crCirclePR; break;
        case stDispWidth: {
            const auto* a = dynamic_cast<const IKVTAngle*>(v.Item);
            cursor = a && (a->GetAngle() == ag90 || a->GetAngle() == ag270) ? crSizeNS : crSizeWE;
            break;
        }
        default: break;
        }
        if (!cursor) continue;
        fScreen.SetCursor(*cursor);
        return;
    }
}

// --- Move ---

bool TSurfaceInput::SnapSearch(bool aEditing, bool aTangent, bool aPerpendicular, QPoint& aPoint) {
    TVLRShared* doc = fState.Vellora();
    const TKVTSnapOptions snap = fState.Snap();
    const int32_t tol = Tolerance();
    std::array<TKVTSnap, 8> kinds{};
    size_t count = 0;
    for (TKVTSnap kind :
         {snEnd, snMiddle, snCenter, snTangent, snPerpendicular, snPoint, snCross, snRefSymbol}) {
        if (!snap.Contains(kind)) continue;
        if (kind == snTangent && !aTangent) continue;
        if (kind == snPerpendicular && !aPerpendicular) continue;
        kinds[count++] = kind;
    }
    // One search for all the kinds: the items that cannot snap here are sorted out once.
    TKVTSnap found = snEnd;
    if (!doc->SearchSnap(fBaseX, fBaseY, tol, std::span<const TKVTSnap>(kinds.data(), count), fRef,
                         aEditing, found))
        return false;
    TEditorGeometry& g = fState.Geometry();
    fRef.draw = true;
    fRef.pX = g.ScreenMMX(fRef.bX);
    fRef.pY = g.ScreenMMY(fRef.bY);
    aPoint = QPoint(fRef.pX, fRef.pY);
    return true;
}

void TSurfaceInput::MouseMove(TShiftState aShift, int32_t aX, int32_t aY) {
    TEditorGeometry& g = fState.Geometry();
    TVLRRulers& rulers = fState.Rulers();
    if (rulers.DraggingAlign() != 0) {
        // Whole display units, never left of or above the label's origin.
        const bool vertical = rulers.DraggingAlign() == 1;
        const float w = vertical ? g.WorldX(aX, true) : g.WorldY(aY, true);
        const int64_t v = std::max<int64_t>(Round(w) * 1000, 0);
        if (vertical && v != rulers.AlignLeft()) {
            rulers.SetAlignLeft(v);
            fScreen.DrawShape();
        } else if (!vertical && v != rulers.AlignTop()) {
            rulers.SetAlignTop(v);
            fScreen.DrawShape();
        }
        return;
    }
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr || (!doc->GetEditable() && TAct::fCurAction != eaSelection)) return;
    fBaseX = g.BaseMMX(aX);
    fBaseY = g.BaseMMY(aY);
    if (!InLabel(fBaseX, fBaseY)) return;
    fScreen.MouseEvent(TSurfaceEvent::Move, mbLeft, aShift, g.WorldX(aX, true), g.WorldY(aY, true));
    const TKVTEdAction action = TAct::fCurAction;
    if (action == eaSelection) {
        if (TAct::fCurState == edPickPoint) {
            CheckMove(aX, aY);
        } else if (TAct::fCurState == edSelectDrag) {
            LP = QPoint(aX, aY);
            fScreen.DrawShape();
        }
        return;
    }
    if (action == eaEdText) {
        fRef.link = fRef.draw = false;
        fLink.draw = false;
        if (fDraggingRichTextSel && aShift.Contains(ssLeft)) {
            TVLRDraw& drw = fState.Drw();
            drw.aSelEnd = fText.CalcRichTextCursorPosFromClick(aX, aY);
            drw.aPos = drw.aSelEnd;
            doc->UpdateEditing(true);
            return;
        }
    }
    if (TAct::fCurEditor != seDraw) {
        if (action == eaMove || action == eaMoveText) MoveDrag(aShift, aX, aY);
        return;
    }
    const TVLRToolInput input = InputOf(action);
    if (input.Picks != TVLRToolInput::Points) {
        if (fLink.draw) fScreen.DrawShape();
        if (doc->SearchLink(fBaseX, fBaseY, fLink)) {
            LP = QPoint(g.ScreenMMX(fLink.bX), g.ScreenMMY(fLink.bY));
            fScreen.DrawShape();
        } else {
            fLink.draw = false;
            if (input.Picks == TVLRToolInput::AnchorsAndRoute) {
                LP = QPoint(aX, aY);
                fScreen.DrawShape();
            }
        }
        return;
    }
    MoveDraw(aX, aY);
}

void TSurfaceInput::MoveDrag(TShiftState aShift, int32_t aX, int32_t aY) {
    TVLRShared* doc = fState.Vellora();
    TEditorGeometry& g = fState.Geometry();
    const bool grid = fState.Snap().Contains(snGrid);
    const bool refLines = fState.ShowRefLines();
    const TVLREditorGrid& gr = fState.Grid();
    if (fMouseFilter.Enabled() && !fMouseFilter.FilterMouseMove(nullptr, aShift, aX, aY)) return;
    PO = QPoint(aX, aY);
    if (PO == LP) return;
    // Previous minus new: the step since the last accepted position.
    const int64_t dx = g.BaseMMX(LP.x()) - g.BaseMMX(PO.x());
    const int64_t dy = g.BaseMMY(LP.y()) - g.BaseMMY(PO.y());
    const int64_t nx = g.BaseMMX(PO.x());
    const int64_t ny = g.BaseMMY(PO.y());
    const TKVTMoveType move = TAct::fMoveType;
    switch (move) {
    case mtObjects:
        if (!grid)
            doc->MoveEditor(dx, dy, g.GridX(nx, gr.BaseIncX(), false),
                            g.GridY(ny, gr.BaseIncY(), false), refLines, false);
        else
            doc->MoveGridEditor(nx, ny, gr.BaseIncX(), gr.BaseIncY(), refLines);
        break;
    case mtNone:
    case mtNW:
    case mtN:
    case mtNE:
    case mtW:
    case mtE:
    case mtSW:
    case mtS:
    case mtSE:
    case mtText:
        if (!grid)
            doc->MoveEditor(dx, dy, -1, -1, refLines, false);
        else if (move == mtText)
            doc->MoveGridEditor(nx, ny, gr.BaseIncX(), gr.BaseIncY(), refLines);
        else
            doc->MoveEditor(dx, dy, g.GridX(nx, gr.BaseIncX(), true),
                            g.GridY(ny, gr.BaseIncY(), true), refLines, false);
        break;
    default: {
        // Point-like moves send the absolute position.
        fRef.link = fRef.draw = false;
        bool found = false;
        if (move == mtPoint || move == mtPolyPoint) {
            bool tangent = false;
            if (move == mtPoint && fState.Snap().Contains(snTangent) &&
                doc->GetSelectionCount() == 1 && doc->Select()->NumPoints() == 2) {
                // The reference of a line's end is its other end.
                const TKVTPto other = doc->Select()->GetPoint(TAct::fPos1 == 1 ? 2 : 1);
                fRef.lbX = other.bX;
                fRef.lbY = other.bY;
                tangent = true;
            }
            found = SnapSearch(true, tangent, tangent, PO);
        }
        if (found)
            doc->MoveEditor(fRef.bX, fRef.bY, 0, 0, refLines, false);
        else if (!grid)
            doc->MoveEditor(nx, ny, 0, 0, refLines, false);
        else
            doc->MoveEditor(dx, dy, g.GridX(nx, gr.BaseIncX(), true),
                            g.GridY(ny, gr.BaseIncY(), true), refLines, false);
        break;
    }
    }
    LP = PO;
}

void TSurfaceInput::MoveDraw(int32_t aX, int32_t aY) {
    TEditorGeometry& g = fState.Geometry();
    fRef.link = fRef.draw = false;
    const TKVTEdAction action = TAct::fCurAction;
    const TKVTEdState state = TAct::fCurState;
    const bool tangent = (InputOf(action).TangentSteps & StepBit(state)) != 0;
    if (tangent) {
        fRef.lbX = state == edPickFirst ? -1 : fLBaseX;
        fRef.lbY = state == edPickFirst ? -1 : fLBaseY;
    }
    if (SnapSearch(false, tangent, tangent, LP)) {
        fRef.link = true;
        fScreen.DrawShape();
        return;
    }
    if (!fState.Snap().Contains(snGrid)) {
        fRef.link = false;
        const TKVTDrawType dt = TAct::fDrawType;
        if (fState.OrtoLines() && (dt == dtLine || dt == dtPolyLink))
            LP = std::abs(aY - PO.y()) < std::abs(aX - PO.x()) ? QPoint(aX, PO.y())
                                                               : QPoint(PO.x(), aY);
        else if (dt == dtEllipse)
            LP = state == edPickRadioX ? QPoint(aX, PO.y()) : QPoint(PO.x(), aY);
        else
            LP = QPoint(aX, aY);
    } else {
        fBaseX = g.BaseMMX(aX);
        fBaseY = g.BaseMMY(aY);
        AdjustGrid();
    }
    fScreen.DrawShape();
}

// --- Release ---

void TSurfaceInput::MouseUp(TMouseButton aButton, TShiftState aShift, int32_t aX, int32_t aY) {
    TVLRRulers& rulers = fState.Rulers();
    if (rulers.DraggingAlign() != 0) {
        rulers.SetDraggingAlign(0);
        return;
    }
    TVLRShared* doc = fState.Vellora();
    TVLRDraw& drw = fState.Drw();
    if (fDraggingRichTextSel) {
        fDraggingRichTextSel = false;
        if (drw.aSelStart == drw.aSelEnd) drw.aPos = fText.CalcRichTextCursorPosFromClick(aX, aY);
        if (doc) doc->UpdateEditing(true);
        return;
    }
    if (doc == nullptr) return;
    TEditorGeometry& g = fState.Geometry();
    int64_t bx = g.BaseMMX(aX);
    int64_t by = g.BaseMMY(aY);
    const TKVTEdAction action = TAct::fCurAction;
    if (InLabel(bx, by)) {
        fScreen.MouseEvent(TSurfaceEvent::Up, aButton, aShift, g.WorldX(aX, true),
                           g.WorldY(aY, true));
        if ((action == eaSelection && TAct::fCurState == edSelectDrag) || action == eaMove) {
            doc->UpEditor(bx, by);
        } else if (action == eaMoveText) {
            if (std::abs(aX - fState.TextClickPos().x()) < 3 &&
                std::abs(aY - fState.TextClickPos().y()) < 3) {
                // A click on the text: the caret goes there and editing resumes.
                drw.aPos = IsRichText(doc->Select())
                               ? fText.CalcRichTextCursorPosFromClick(fState.TextClickPos().x(),
                                                                      fState.TextClickPos().y())
                               : fText.CalcCursorPosFromClick(fState.TextClickPos().x());
                TAct::SetCurAction(eaEdText);
                doc->UpdateEditing(true);
            } else {
                doc->UpEditor(bx, by);
            }
        }
    } else {
        const TKVTDimScroll& s = g.Scroll();
        bx = std::clamp<int64_t>(bx, 0, s.bSWLab);
        by = std::clamp<int64_t>(by, 0, s.bSHLab);
        if (action == eaMove || action == eaMoveText) doc->UpEditor(bx, by);
    }
    fMouseFilter.ResetPos();
}

// --- Double-click and wheel ---

void TSurfaceInput::DblClick(int32_t aX, int32_t aY) {
    if (!fState.Options().Contains(eoEditOnDblClick)) return;
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr) return;
    if (fState.Options().Contains(eoRichToolbar) && IsRichText(doc->Select())) {
        fText.SelectWordAt(aX, aY);
        return;
    }
    doc->DoDblClick();
}

void TSurfaceInput::Wheel(int32_t aDelta, TShiftState aShift) {
    if (!fState.Options().Contains(eoMouseWheel)) return;
    if (aShift == TShiftState{ssCtrl}) {
        if (aDelta <= 0)
            fEditor.StepZoom(false);
        else
            fEditor.StepZoom(true);
        return;
    }
    const bool horizontal = aShift == TShiftState{ssShift};
    const int32_t step = aDelta <= 0 ? 10 : -10;
    const int32_t lines = fScreen.WheelLines();
    for (int32_t i = 0; i < lines; ++i)
        fScreen.ScrollBy(horizontal, step);
}

// --- Typed input ---

void TSurfaceInput::ResetInputText(bool aRedraw) {
    fBox.Reset();
    if (aRedraw) fScreen.DrawEditor();
}

void TSurfaceInput::DrawInput() {
    if (!fBox.Open()) fBox.SetOpen(true);
    fScreen.DrawShape();
}

TEditorInputBox TSurfaceInput::PaintBox() {
    TEditorInputBox b;
    b.Open = fBox.Open();
    if (!b.Open) return b;
    b.Text = fBox.Text();
    b.Pos = fBox.Pos();
    b.Font.Family = QStringLiteral("Verdana");
    b.Font.Size = static_cast<float>(ScalePos(15, fState.Geometry().DpiY()));
    const float w = b.Font.MeasureText(QStringLiteral("@8888888,8888888"));
    b.Height = b.Font.Ascent() + b.Font.Descent() + 4;
    b.Box = QRectF(fScreen.SurfaceWidth() / 2.0 - w / 2, 2, w, b.Height);
    return b;
}

void TSurfaceInput::EvaluateInput() {
    const auto r = fBox.Evaluate(fState.Geometry());
    if (!r) return;
    if (r->Kind == TInputBox::TKind::Point)
        InputText();
    else
        InputValue();
}

void TSurfaceInput::InputText() {
    TVLRShared* doc = fState.Vellora();
    const TKVTEdAction action = TAct::fCurAction;
    const TKVTEdState state = TAct::fCurState;
    const bool poly = OpenEnded(action);
    if (fInserting && doc != nullptr) {
        const TKVTInputI& in = fBox.Input();
        fBaseX = in.OBX;
        fBaseY = in.OBY;
        LP = QPoint(in.OSX, in.OSY);
        // A typed point starts the band of a line or an open-ended tool, and goes on with it.
        if ((InputOf(action).TypedStart && state == edPickFirst) || TAct::fCurEditor != seDraw ||
            poly)
            PO = LP;
        doc->PickEditor(fBaseX, fBaseY, Tolerance(), TShiftState{}, false);
        fScreen.DrawShape();
    }
    fBox.SetOpen(false);
    // The polyline's feedback stays until the next paint.
    ResetInputText(!poly);
}

void TSurfaceInput::InputValue() {
    TVLRShared* doc = fState.Vellora();
    if (fInserting && doc != nullptr) {
        const int32_t bv = static_cast<int32_t>(fBox.Input().BV);
        if (InputOf(TAct::fCurAction).TypedDistance && TAct::fCurState == edPick1Distance) {
            doc->PickEditor(0, 0, 0, TShiftState{}, false);
            doc->PickEditor(int64_t{bv}, 0, 0, TShiftState{}, false);
        } else {
            doc->PickEditor(bv, TShiftState{}, false);
        }
    }
    ResetInputText(true);
}

} // namespace kvt
