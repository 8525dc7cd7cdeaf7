// The press of the editor controls: the selection and text editing answered here, every other
// action by its tool's entry (DrawingTools.cpp), and the typed radius of the centre-and-radius
// tools.

#include "core/editing/DrawingTools.h"
#include "core/editing/EditingEngine.h"
#include "core/foundation/Act.h"

namespace kvt {

void TVLREditingEngine::PickEditor(D& d, int64_t bx, int64_t by, int32_t gap, TShiftState Shift,
                                   bool aRefLines) {
    const TKVTEdAction action = TAct::fCurAction;
    if (!d.GetEditable() && action != eaSelection) return;
    if (action == eaSelection) {
        if (!d.SearchSelection(bx, by, gap, Shift, aRefLines)) {
            d.ResetRefLines();
            d.SetInfo(TAct::AddPoint(bx, by));
        }
        return;
    }
    if (action == eaEdText) {
        d.SearchSelection(bx, by, gap, Shift, false);
        return;
    }
    const TVLRDrawingTool* tool = DrawingTool(action);
    if (tool != nullptr && tool->Press != nullptr) tool->Press({d, bx, by, gap, Shift, tool});
}

void TVLREditingEngine::PickEditor(D& d, int32_t b, TShiftState, bool) {
    if (!d.GetEditable()) return;
    const TVLRDrawingTool* tool = DrawingTool(TAct::fCurAction);
    if (tool == nullptr || !tool->TypedRadius || tool->Make == nullptr) return;
    if (TAct::fCurState == edPickRadio) {
        d.SetInfo(TAct::AddPoint(i64::Add(TAct::GetPointX(0), b), TAct::GetPointY(0)));
        TVLRToolCreation how = tool->How;
        how.Paint = false;
        const TVLRToolPress press{
            .Doc = d, .X = TAct::GetPointX(1), .Y = TAct::GetPointY(1), .Tool = tool};
        CreateItem(d, how, [&] { return tool->Make(press); });
    } else {
        d.ChangeValue(chDraw);
    }
    d.FireInfoEvent(true);
}

void TVLREditingEngine::FlowAction(D& d, TKVTFlowType aType) {
    TAct::fCurFlowType = aType;
    d.SetAction(eaFlow);
}

void TVLREditingEngine::LinkAction(D& d, TKVLinkType aType) {
    TAct::fCurLinkType = aType;
    d.SetAction(aType == ltPolyline ? eaPolyLink : eaLink);
}

void TVLREditingEngine::PaintEditor(D& d) {
    d.SetUpdate(true);
    d.ChangeValue(chPaint);
}

} // namespace kvt
