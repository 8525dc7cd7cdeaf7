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
    TEditorCursorReaction r;
    auto set = [&r](int32_t aCursor, bool aStart) {
        r.Cursor = aCursor;
        r.Start = aStart;
    };
    switch (aAction) {
    case eaNone:
    case eaMove:
    case eaMoveText: break;
    case eaSelection:
        set(0, false);
        r.EndInput = true;
        r.ResetRef = true;
        break;
    case eaPoint: set(43, true); break;
    case eaLine:
    case eaArrowLine: set(11, true); break;
    case eaRectangle: set(9, true); break;
    case eaPolyline:
    case eaPolygon:
    case eaBezier: set(31, true); break;
    case eaArc: set(42, true); break;
    case eaCirclePR:
    case eaLevel:
    case eaSectorPR: set(32, true); break;
    case eaCircle2P:
    case eaSector2P: set(34, true); break;
    case eaCircle3P:
    case eaSector3P: set(35, true); break;
    case eaEllipse: set(36, true); break;
    case eaText:
        if (aState == edPickPoint) {
            set(8, true);
            r.EmptyText = true;
        } else if (aState == edEditing) {
            set(0, false);
            r.EditText = true;
        }
        break;
    case eaEdText:
        if (aState == edEditing) {
            set(0, false);
            r.EndInput = true;
            r.ClearBitText = true;
        }
        break;
    case eaParagraph:
    case eaRichText: set(12, true); break;
    case eaTrim:
    case eaExtend:
        if (aState == edPickRef || aState == edPickNextRef)
            set(19, false);
        else if ((aAction == eaTrim && aState == edTrim) ||
                 (aAction == eaExtend && aState == edExtend))
            set(33, false);
        break;
    case eaJoin: set(19, false); break;
    case eaEquidist:
        if (aState == edPickRef)
            set(48, false);
        else if (aState == edPickSide)
            set(49, false);
        break;
    case eaBarcode: set(13, true); break;
    case eaPDF417: set(23, true); break;
    case eaDataMatrix:
    case eaQRCode: set(24, true); break;
    case eaImage: set(15, true); break;
    case eaFlow: set(39, true); break;
    case eaLink:
    case eaPolyLink:
        set(7, false);
        if (aState == edPickFirst)
            r.ResetPoints = true;
        else if (aState == (aAction == eaLink ? edPickSecond : edPickNext))
            r.ResetPoints = false;
        break;
    case eaTable: set(16, true); break;
    case eaPolyText: set(18, true); break;
    case eaRank: set(41, true); break;
    case eaNutriScore: set(44, true); break;
    case eaSymbol: set(10, true); break;
    case eaDim:
    case eaDimAng:
        if (aState == edPickFirst)
            set(46, true);
        else if (aState == edPickSecond)
            set(46, false);
        else if (aState == edPickSide)
            set(49, false);
        break;
    case eaDimRad1:
    case eaDimRad2:
    case eaDimDia1:
    case eaDimDia2: set(50, true); break;
    case eaPackage: set(45, true); break;
    }
    return r;
}

TEditorNotices::TDrawReaction TEditorNotices::DrawReaction(TKVTEdAction aAction,
                                                           TKVTEdState aState) {
    TDrawReaction r;
    switch (aAction) {
    case eaSelection: r.EndInput = true; break;
    case eaText: r.StartText = true; break;
    case eaEquidist:
        if (aState == edPick1Distance) {
            r.Start = true;
            r.Cursor = 47;
        }
        break;
    case eaLine:
    case eaArrowLine:
    case eaRectangle:
    case eaPolyline:
    case eaArc:
    case eaPolygon:
    case eaBezier:
    case eaCirclePR:
    case eaCircle2P:
    case eaCircle3P:
    case eaEllipse:
    case eaParagraph:
    case eaRichText:
    case eaImage:
    case eaFlow:
    case eaTable:
    case eaRank:
    case eaNutriScore:
    case eaLevel:
    case eaDim:
    case eaDimRad1:
    case eaDimRad2:
    case eaDimDia1:
    case eaDimDia2:
    case eaSectorPR:
    case eaSector2P:
    case eaSector3P:
    case eaPackage:
    case eaDimAng: r.Start = true; break;
    default: break;
    }
    return r;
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
