// The press of the editor controls: what each tool does with a picked point, when it creates
// its item, and the typed radius of the centre-and-radius tools.

#include "core/document/KindServices.h"
#include "core/editing/DimSegments.h"
#include "core/editing/EditingEngine.h"
#include "core/editing/ItemGroups.h"
#include "core/foundation/Act.h"

#include <cmath>
#include <optional>
#include <vector>

namespace kvt {

namespace {

int64_t PX(int32_t i) {
    return TAct::GetPointX(i);
}
int64_t PY(int32_t i) {
    return TAct::GetPointY(i);
}

// The picked points as X, Y pairs for the poly factories.
std::vector<int64_t> PickedCoords() {
    std::vector<int64_t> coords;
    coords.reserve(TAct::fPoints.size() * 2);
    for (const TKVTBPoint& p : TAct::fPoints) {
        coords.push_back(p.X);
        coords.push_back(p.Y);
    }
    return coords;
}

bool IsPolyTool(TKVTEdAction a) {
    return a == eaPolyline || a == eaPolygon || a == eaBezier;
}

// A connector the user draws points to where it goes: an arrowhead at its end. A connector
// read from a file or made by code keeps the ends it is given.
TVLRBaseItem* PointedLink(TVLRBaseItem* aLink) {
    if (auto* ends = dynamic_cast<IVLRConnectorUndo*>(aLink)) ends->SetToType(ttFillArrow);
    return aLink;
}

} // namespace

void TVLREditingEngine::Create(D& d, const TCreation& aHow,
                               const std::function<TVLRBaseItem*()>& aFactory) {
    d.BeginUpdate(aHow.Paint);
    // A factory that raises still closes the batch; the error goes on to the editor.
    struct TCloseBatch {
        D& doc;
        ~TCloseBatch() { doc.EndUpdate(); }
    };
    {
        TCloseBatch close{d};
        TVLRBaseItem* item = aFactory();
        d.SetSelection(item, isSelected);
        if (item && aHow.Package) item->StateCalc();
    }
    if (aHow.Crossings) d.CheckIntersetions();
    d.SetInfo(aHow.Text ? TAct::NextStep(false) : TAct::Reset());
    if (aHow.InspectProp >= 0) d.EditInspect(aHow.InspectProp, aHow.InspectNumber);
    d.ChangeValue(chCursor);
}

// The creation step of the tools that complete from picked points alone.
void TVLREditingEngine::CreateFromPoints(D& d) {
    const int64_t w = PX(1) - PX(0);
    const int64_t h = PY(1) - PY(0);
    const int64_t r = TAct::Distance(1, 0);
    TCreation paint;
    TCreation crossings{true, true};
    auto memo = [](int64_t number, bool aPaint) {
        TCreation c;
        c.Paint = aPaint;
        c.InspectProp = ipMemo;
        c.InspectNumber = number;
        return c;
    };
    switch (TAct::fCurAction) {
    case eaPoint: return Create(d, paint, [&] { return d.AddBasePoint(PX(0), PY(0)); });
    case eaLine:
        return Create(d, crossings, [&] { return d.AddBaseLine(PX(0), PY(0), PX(1), PY(1)); });
    case eaArrowLine:
        return Create(d, crossings, [&] { return d.AddBaseArrowLine(PX(0), PY(0), PX(1), PY(1)); });
    case eaRectangle:
        return Create(d, crossings, [&] { return d.AddBaseRectangle(PX(0), PY(0), w, h); });
    case eaArc:
        return Create(d, crossings,
                      [&] { return d.AddBaseArc(PX(0), PY(0), PX(1), PY(1), PX(2), PY(2)); });
    case eaCirclePR: return Create(d, crossings, [&] { return d.AddBaseCircle(PX(0), PY(0), r); });
    case eaCircle2P:
        return Create(d, crossings, [&] { return d.AddBaseCircle2P(PX(0), PY(0), PX(1), PY(1)); });
    case eaCircle3P:
        return Create(d, crossings,
                      [&] { return d.AddBaseCircle3P(PX(0), PY(0), PX(1), PY(1), PX(2), PY(2)); });
    case eaEllipse:
        return Create(d, crossings, [&] {
            return d.AddBaseEllipse(PX(0), PY(0), std::llabs(PX(1) - PX(0)),
                                    std::llabs(PY(2) - PY(0)));
        });
    case eaSectorPR:
        return Create(d, paint, [&] { return d.AddBaseSector(PX(0), PY(0), r, 0.0f, 360.0f); });
    case eaSector2P:
        return Create(d, paint,
                      [&] { return d.AddBaseSector2P(PX(0), PY(0), PX(1), PY(1), 0.0f, 360.0f); });
    case eaSector3P:
        return Create(d, paint, [&] {
            return d.AddBaseSector3P(PX(0), PY(0), PX(1), PY(1), PX(2), PY(2), 0.0f, 360.0f);
        });
    case eaLevel: return Create(d, paint, [&] { return d.AddBaseLevel(PX(0), PY(0), r); });
    case eaText: {
        TCreation text;
        text.Text = true;
        return Create(d, text, [&] { return d.AddBaseText(PX(0), PY(0)); });
    }
    case eaParagraph:
        return Create(d, memo(1, false), [&] { return d.AddBaseParagraph(PX(0), PY(0), w, h); });
    case eaRichText:
        return Create(d, memo(1, false), [&] { return d.AddBaseRichText(PX(0), PY(0), w, h); });
    case eaBarcode:
        return Create(d, paint, [&] {
            return d.AddBaseBarcode(PX(0), PY(0), QByteArrayLiteral("123456"), btCODE39);
        });
    case eaPDF417:
        return Create(d, memo(10, true),
                      [&] { return d.AddBasePDF417(PX(0), PY(0), QByteArrayLiteral("PDF417")); });
    case eaDataMatrix:
        return Create(d, memo(11, true), [&] {
            return d.AddBaseDataMatrix(PX(0), PY(0), QByteArrayLiteral("DataMatrix"));
        });
    case eaQRCode:
        return Create(d, memo(12, true),
                      [&] { return d.AddBaseQRCode(PX(0), PY(0), QStringLiteral("QRCode")); });
    case eaImage: {
        // Ctrl at the last press: the picture comes from a map extract.
        const bool map = fLastShift.Contains(ssCtrl);
        return Create(d, paint, [&] { return d.AddBaseImage(PX(0), PY(0), w, h, map, QString()); });
    }
    case eaFlow:
        return Create(d, memo(2, false),
                      [&] { return d.AddBaseFlow(PX(0), PY(0), w, h, TAct::fCurFlowType); });
    case eaTable: return Create(d, paint, [&] { return d.AddBaseTable(PX(0), PY(0), w, h); });
    case eaRank: return Create(d, paint, [&] { return d.AddBaseRank(PX(0), PY(0), w, h); });
    case eaNutriScore:
        return Create(d, paint, [&] { return d.AddBaseNutriScore(PX(0), PY(0), w, h); });
    case eaPackage: {
        TCreation package;
        package.Package = true;
        return Create(d, package, [&] { return d.AddBasePackage(PX(0), PY(0), w, h); });
    }
    case eaPolyText: {
        TCreation c;
        c.InspectProp = ipPolyText;
        c.InspectNumber = 2;
        return Create(d, c, [&] { return d.AddBasePolyText(PX(0), PY(0)); });
    }
    case eaSymbol: return Create(d, paint, [&] { return d.AddBaseSymbol(PX(0), PY(0)); });
    case eaDim:
        return Create(d, paint,
                      [&] { return d.AddBaseDim(PX(0), PY(0), PX(1), PY(1), PX(2), PY(2)); });
    case eaDimRad1:
    case eaDimRad2:
    case eaDimDia1:
    case eaDimDia2: {
        const int64_t cx = TAct::GetBaseX(1);
        const int64_t cy = TAct::GetBaseY(1);
        const int64_t rr = TAct::GetIntX(1);
        const auto angle = static_cast<float>(
            std::atan2(static_cast<double>(PY(0) - cy), static_cast<double>(PX(0) - cx)));
        const TKVTEdAction a = TAct::fCurAction;
        return Create(d, paint, [&] {
            switch (a) {
            case eaDimRad1: return d.AddBaseDimRadial1(cx, cy, rr, angle);
            case eaDimRad2: return d.AddBaseDimRadial2(cx, cy, rr, angle);
            case eaDimDia1: return d.AddBaseDimDiameter1(cx, cy, rr, angle);
            default: return d.AddBaseDimDiameter2(cx, cy, rr, angle);
            }
        });
    }
    default: break;
    }
}

void TVLREditingEngine::PickEditor(D& d, int64_t bx, int64_t by, int32_t gap, TShiftState Shift,
                                   bool aRefLines) {
    const TKVTEdAction action = TAct::fCurAction;
    if (!d.GetEditable() && action != eaSelection) return;
    fLastShift = Shift;
    switch (action) {
    case eaSelection:
        if (!d.SearchSelection(bx, by, gap, Shift, aRefLines)) {
            d.ResetRefLines();
            d.SetInfo(TAct::AddPoint(bx, by));
        }
        return;
    case eaEdText: d.SearchSelection(bx, by, gap, Shift, false); return;
    case eaNone:
    case eaMove:
    case eaMoveText: return;
    case eaTrim:
    case eaExtend:
    case eaJoin:
    case eaEquidist: PickReference(d, bx, by, gap, Shift); return;
    case eaDimAng: PickDimAngle(d, bx, by, gap, Shift); return;
    case eaLink:
        d.SetInfo(TAct::AddLink(static_cast<int32_t>(bx), static_cast<int16_t>(by)));
        if (TAct::fCurState == edEnd)
            Create(d, TCreation{}, [&] {
                return PointedLink(d.AddBaseLink(TAct::fID1, TAct::fID2, TAct::fPos1, TAct::fPos2,
                                                 TAct::fCurLinkType));
            });
        else
            d.ChangeValue(chDraw);
        break;
    case eaPolyLink:
        if (TAct::fCurState == edPickFirst) {
            d.SetInfo(TAct::AddLink(static_cast<int32_t>(bx), static_cast<int16_t>(by)));
            d.ChangeValue(chDraw);
        } else if (TAct::fCurState == edPickNext) {
            d.SetInfo(TAct::AddPoint(bx, by));
            d.ChangeValue(chDraw);
        } else if (TAct::fCurState == edEnd) {
            d.SetInfo(TAct::AddLink(static_cast<int32_t>(bx), static_cast<int16_t>(by)));
            const std::vector<int64_t> route = PickedCoords();
            Create(d, TCreation{}, [&] {
                return PointedLink(d.AddBasePolyLink(TAct::fID1, TAct::fID2, TAct::fPos1,
                                                     TAct::fPos2, TAct::fCurLinkType, route));
            });
        } else {
            d.ChangeValue(chDraw);
        }
        break;
    case eaDimRad1:
    case eaDimRad2:
    case eaDimDia1:
    case eaDimDia2:
        // A press beside every circle changes nothing.
        if (TAct::fCurState != edPickCircle || !d.SearchCircleAt(bx, by, gap)) return;
        d.SetInfo(TAct::AddPoint(bx, by));
        if (TAct::fCurState == edEnd)
            CreateFromPoints(d);
        else
            d.ChangeValue(chDraw);
        break;
    default: {
        const TKVTEdState before = TAct::fCurState;
        d.SetInfo(TAct::AddPoint(bx, by));
        if (IsPolyTool(action)) {
            d.ChangeValue(chDraw);
        } else if (TAct::fCurState == edEnd) {
            CreateFromPoints(d);
        } else {
            if (action == eaDim && before != edPickSide && TAct::fCurState == edPickSide)
                d.ChangeValue(chCursor);
            d.ChangeValue(chDraw);
        }
        break;
    }
    }
    d.FireInfoEvent(true);
}

// The angular dimension: two references, then the side of the dimension line.
void TVLREditingEngine::PickDimAngle(D& d, int64_t bx, int64_t by, int32_t gap, TShiftState Shift) {
    const TKVTEdState state = TAct::fCurState;
    if (state == edFirstRef || state == edSecondRef) {
        if (d.SearchRef(bx, by, gap, Shift, false)) {
            d.SetInfo(TAct::AddPoint(bx, by));
            d.ChangeValue(chCursor);
        }
        d.FireInfoEvent(true);
        return;
    }
    if (state != edPickSide) {
        d.FireInfoEvent(true);
        return;
    }
    d.SetInfo(TAct::AddPoint(bx, by));
    const std::vector<TVLRBaseItem*> sel = d.SelectionState().List();
    std::optional<editing::TSegment> s1, s2;
    if (sel.size() >= 2) {
        s1 = editing::ItemLineSegment(sel[0], PX(0), PY(0));
        s2 = editing::ItemLineSegment(sel[1], PX(1), PY(1));
    } else if (sel.size() == 1 && editing::IsPolyKind(sel[0]->ItemType())) {
        s1 = editing::ItemLineSegment(sel[0], PX(0), PY(0));
        s2 = editing::ItemLineSegment(sel[0], PX(1), PY(1));
        // Two sides of one polyline or polygon must be neighbours (a polygon's closing segment
        // neighbours its first).
        if (s1 && s2) {
            const int32_t a = s1->Index;
            const int32_t b = s2->Index;
            const int32_t n = sel[0]->NumPoints();
            const bool neighbours =
                a != b && (std::abs(a - b) == 1 || (sel[0]->ItemType() == itPolygon &&
                                                    ((a == 1 && b == n) || (a == n && b == 1))));
            if (!neighbours) s1.reset();
        }
    }
    if (s1 && s2) {
        d.BeginUpdate(true);
        struct TCloseBatch {
            D& doc;
            ~TCloseBatch() { doc.EndUpdate(); }
        } close{d};
        TVLRBaseItem* item = d.AddBaseDimAngle(s1->X1, s1->Y1, s1->X2, s1->Y2, s2->X1, s2->Y1,
                                               s2->X2, s2->Y2, PX(2), PY(2));
        d.SetSelection(item, isSelected);
    }
    d.SetInfo(TAct::Reset());
    d.ClearSelection(true);
    d.ChangeValue(chCursor);
    d.FireInfoEvent(true);
}

// The reference tools: collect references, then apply trim, extend, join or the offset copy.
void TVLREditingEngine::PickReference(D& d, int64_t bx, int64_t by, int32_t gap,
                                      TShiftState Shift) {
    const TKVTEdAction action = TAct::fCurAction;
    const TKVTEdState state = TAct::fCurState;
    switch (action) {
    case eaTrim:
    case eaExtend:
        if (state == edPickRef || state == edPickNextRef) {
            if (action == eaTrim && state == edPickNextRef && d.GetSelectionCount() > 0 &&
                !Shift.Contains(ssShift) && d.SearchRef(bx, by, gap, Shift, true))
                return;
            if (d.SearchRef(bx, by, gap, Shift, false)) d.SetInfo(TAct::NextStep(false));
        } else if (state == edTrim || state == edExtend) {
            d.SearchRef(bx, by, gap, Shift, true);
        }
        return;
    case eaJoin:
        if (state == edFirstRef) {
            if (d.SearchRef(bx, by, gap, Shift, false)) d.SetInfo(TAct::AddPoint(bx, by));
        } else if (d.SearchRef(bx, by, gap, Shift, true)) {
            d.SetInfo(TAct::Reset());
            d.ClearSelection(true);
            d.ChangeValue(chCursor);
        }
        return;
    case eaEquidist:
        if (state == edPickRef) {
            if (d.SearchRef(bx, by, gap, Shift, false)) {
                d.SetInfo(TAct::NextStep(false));
                d.ChangeValue(chDraw);
            }
        } else if (state == edPick1Distance) {
            d.SetInfo(TAct::AddPoint(bx, by));
            d.FireInfoEvent(true);
        } else if (state == edPick2Distance) {
            d.SetInfo(TAct::AddPoint(bx, by));
            d.ChangeValue(chCursor);
            d.FireInfoEvent(true);
        } else if (state == edPickSide) {
            d.UpdateCurAction(d.Select(), bx, by);
        }
        return;
    default: return;
    }
}

void TVLREditingEngine::PickEditor(D& d, int32_t b, TShiftState, bool) {
    const TKVTEdAction action = TAct::fCurAction;
    if (!d.GetEditable()) return;
    if (action != eaCirclePR && action != eaSectorPR && action != eaLevel) return;
    if (TAct::fCurState == edPickRadio) {
        d.SetInfo(TAct::AddPoint(i64::Add(PX(0), b), PY(0)));
        const int64_t r = TAct::Distance(1, 0);
        TCreation how;
        how.Paint = false;
        how.Crossings = action == eaCirclePR;
        Create(d, how, [&]() -> TVLRBaseItem* {
            if (action == eaCirclePR) return d.AddBaseCircle(PX(0), PY(0), r);
            if (action == eaSectorPR) return d.AddBaseSector(PX(0), PY(0), r, 0.0f, 360.0f);
            return d.AddBaseLevel(PX(0), PY(0), r);
        });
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
