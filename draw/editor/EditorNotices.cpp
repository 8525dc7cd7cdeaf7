#include "draw/editor/EditorNotices.h"

#include "core/rtl/Rounding.h"

namespace kvt {

TEditorNoticeKind TEditorNotices::Kind(TKVChange aChange) {
    switch (aChange) {
    case chLabelDef: return TEditorNoticeKind::LabelDef;
    case chBackSurf: return TEditorNoticeKind::BackSurf;
    case chMeasure: return TEditorNoticeKind::Measure;
    case chPropItem: return TEditorNoticeKind::PropItem;
    case chUnits: return TEditorNoticeKind::Units;
    case chPaint: return TEditorNoticeKind::Paint;
    case chDraw: return TEditorNoticeKind::Draw;
    case chSelect: return TEditorNoticeKind::Select;
    case chScrollSelect: return TEditorNoticeKind::ScrollSelect;
    case chClearSelect: return TEditorNoticeKind::ClearSelect;
    case chCursor: return TEditorNoticeKind::Cursor;
    case chSelCur: return TEditorNoticeKind::SelCur;
    case chText: return TEditorNoticeKind::Text;
    case chChText: return TEditorNoticeKind::ChText;
    case chSelSymbol: return TEditorNoticeKind::SelSymbol;
    case chAligns:
    case chInspect:
    case chEditInspect:
    case chEndInspect:
    case chInspectPoint:
    case chPickSel:
    default: return TEditorNoticeKind::Ignore;
    }
}

TEditorCursorReaction TEditorNotices::CursorFor(TKVTEdAction aAction, TKVTEdState aState) {
    const TVLRDrawingTool* tool = DrawingTool(aAction);
    return tool && tool->Cursor ? tool->Cursor(aState) : TEditorCursorReaction{};
}

TEditorNotices::TDrawReaction TEditorNotices::DrawReaction(TKVTEdAction aAction,
                                                           TKVTEdState aState) {
    const TVLRDrawingTool* tool = DrawingTool(aAction);
    return tool && tool->Draw ? tool->Draw(aState) : TDrawReaction{};
}

TEditorLabelSize TEditorNotices::LabelSize(int64_t aWidth, int64_t aHeight, int32_t aDpiX,
                                           int32_t aDpiY, int64_t aDrawScale) {
    TEditorLabelSize s;
    s.WidthPx = KVRound(static_cast<float>(static_cast<double>(aWidth) * aDpiX / 25400));
    s.HeightPx = KVRound(static_cast<float>(static_cast<double>(aHeight) * aDpiY / 25400));
    s.ScaledWidth = aWidth * aDrawScale;
    s.ScaledHeight = aHeight * aDrawScale;
    s.WidthMM = static_cast<float>(aWidth) / 1000.0f;
    s.HeightMM = static_cast<float>(aHeight) / 1000.0f;
    return s;
}

} // namespace kvt
