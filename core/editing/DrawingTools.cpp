// The editor's tools, one entry each, and the registry that finds them. The entries stand in
// the order the tool menus show them, group by group. Tools of one shape (two corners, a centre
// and a radius, three points on a circle, one point) share their step rows and reactions; an
// entry names what is its own.

#include "core/editing/DrawingTools.h"

#include "core/document/face/Document.h"
#include "core/editing/ToolPresses.h"
#include "core/foundation/Act.h"
#include "core/foundation/Msg.h"
#include "core/rtl/Exception.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace kvt {

namespace {

using namespace editing;

int64_t Width() {
    return PX(1) - PX(0);
}
int64_t Height() {
    return PY(1) - PY(0);
}
int64_t Radius() {
    return TAct::Distance(1, 0);
}

// --- Step rows shared by the tools of one shape ---

constexpr auto kNormalize = TKVTPickStep::Normalize;

// clang-format off
constexpr TKVTPickStep kSelectionPicks[] = {
    {edPickPoint,  edSelectDrag, BandTo(dtSelRect)},
    {edSelectDrag, edPickPoint,  BandTo(dtNone)},
};
// One point places the item.
constexpr TKVTPickStep kOnePoint[] = {{edPickPoint, edEnd}};
constexpr TKVTPickStep kTextPicks[] = {
    {edPickPoint, edEnd, BandTo(dtText), kNormalize},
    {edEnd,       edEnd, BandTo(dtNone)},
};
constexpr TKVTPickStep kLinePicks[] = {
    {edPickFirst,  edPickSecond, BandTo(dtLine)},
    {edPickSecond, edEnd,        BandTo(dtNone)},
};
constexpr TKVTPickStep kDimPicks[] = {
    {edPickFirst,  edPickSecond, BandTo(dtLine)},
    {edPickSecond, edPickSide,   BandTo(dtNone)},
    {edPickSide,   edEnd},
};
// Two opposite corners, ordered once both are down; the band is the tool's own (a rectangle
// unless it says otherwise).
constexpr TKVTPickStep kCornerPicks[] = {
    {edPickFirst,  edPickSecond, kOwnBand},
    {edPickSecond, edEnd,        BandTo(dtNone), kNormalize},
};
// Two ends of a diameter, ordered as the corners are.
constexpr TKVTPickStep kDiameterPicks[] = {
    {edPickFirst,  edPickSecond, BandTo(dtCircle2P)},
    {edPickSecond, edEnd,        BandTo(dtNone), kNormalize},
};
constexpr TKVTPickStep kArcPicks[] = {
    {edPickFirst,  edPickSecond, BandTo(dtCircle2P)},
    {edPickSecond, edPickThird,  BandTo(dtArc3P)},
    {edPickThird,  edEnd,        BandTo(dtNone)},
};
constexpr TKVTPickStep kThreePointPicks[] = {
    {edPickFirst,  edPickSecond, BandTo(dtCircle2P)},
    {edPickSecond, edPickThird,  BandTo(dtCircle3P)},
    {edPickThird,  edEnd,        BandTo(dtNone)},
};
// The first point is the centre: these points are not reordered, or the item would be
// centred elsewhere than the rubber band showed.
constexpr TKVTPickStep kCentreRadiusPicks[] = {
    {edPickCenter, edPickRadio, BandTo(dtCircle)},
    {edPickRadio,  edEnd,       BandTo(dtNone)},
};
constexpr TKVTPickStep kEllipsePicks[] = {
    {edPickCenter,  edPickRadioX, BandTo(dtEllipse)},
    {edPickRadioX,  edPickRadioY, BandTo(dtEllipse)},
    {edPickRadioY,  edEnd,        BandTo(dtNone)},
};
// Open-ended: points follow one another until the action is finished.
constexpr TKVTPickStep kOpenPicks[] = {
    {edPickFirst, edPickNext,  BandTo(dtLine)},
    {edPickPoint, edPickPoint, BandTo(dtLine), TKVTPickStep::Nothing, true},
};
constexpr TKVTPickStep kJoinPicks[] = {
    {edFirstRef,  edSecondRef},
    {edSecondRef, edEnd},
};
constexpr TKVTPickStep kDimAngPicks[] = {
    {edFirstRef,  edSecondRef, BandTo(dtNone)},
    {edSecondRef, edPickSide,  BandTo(dtNone)},
    {edPickSide,  edEnd,       BandTo(dtNone)},
};
constexpr TKVTPickStep kEquidistPicks[] = {
    {edPick1Distance, edPick2Distance, BandTo(dtLine), TKVTPickStep::DrawEditor},
    {edPick2Distance, edPickSide,      BandTo(dtNone)},
};
template <TKVTDrawType Band>
constexpr TKVTPickStep kCirclePick[] = {{edPickCircle, edEnd, BandTo(Band)}};
// clang-format on

// --- Steps beyond the rows ---

// The text tool hands its placed text over to text entry.
void TextNext(bool) {
    if (TAct::fCurState != edEnd) return;
    TAct::fCurAction = eaEdText;
    TAct::fCurState = edEditing;
    TAct::fDrawType = dtText;
    TAct::fCurEditor = seDraw;
}

// Trim and extend: a first reference, more, then (right button) the lines to cut or extend.
template <TKVTEdState Apply> void ReferencesNext(bool aRight) {
    if (TAct::fCurState == edPickRef)
        TAct::fCurState = edPickNextRef;
    else if (TAct::fCurState == edPickNextRef && aRight)
        TAct::fCurState = Apply;
}

void EquidistNext(bool) {
    if (TAct::fCurState == edPickRef) TAct::fCurState = edPick1Distance;
}

void LinkPick(int32_t aID, int16_t aPos) {
    if (TAct::fCurState == edPickFirst) {
        TAct::fID1 = aID;
        TAct::fPos1 = aPos;
        TAct::fCurState = edPickSecond;
    } else if (TAct::fCurState == edPickSecond) {
        TAct::fID2 = aID;
        TAct::fPos2 = aPos;
        TAct::fCurState = edEnd;
        TAct::fDrawType = dtNone;
    }
}

void PolyLinkPick(int32_t aID, int16_t aPos) {
    if (TAct::fCurState == edPickFirst) {
        TAct::fID1 = aID;
        TAct::fPos1 = aPos;
        TAct::fCurState = edPickNext;
        TAct::fDrawType = dtPolyLink;
    } else if (TAct::fCurState == edEnd) {
        TAct::fID2 = aID;
        TAct::fPos2 = aPos;
        TAct::fDrawType = dtNone;
    }
}

// Rubber band of a flowchart shape while its frame is dragged out.
TKVTDrawType FlowBand() {
    switch (TAct::fCurFlowType) {
    case ftTerminator: return dtTerminator;
    case ftDocument:
    case ftMultiDocument: return dtDocument;
    case ftDecision: return dtDiamond;
    case ftData: return dtData;
    case ftPreparation: return dtHexagon;
    case ftEllipse: return dtFlowEllipse;
    case ftStart: return dtStart;
    case ftStep: return dtStep;
    case ftEnd: return dtEnd;
    default: return dtRect; // process, database, predefined, manual input and operation
    }
}

// --- Cursors and the input's reactions ---

TVLRToolCursor CursorOf(TKVTCursor aCursor, bool aStart) {
    TVLRToolCursor r;
    r.Cursor = aCursor;
    r.Start = aStart;
    return r;
}

// The tool's cursor at every step; the drawing input starts with it unless Start is false.
template <TKVTCursor Cursor, bool Start = true> TVLRToolCursor Shows(TKVTEdState) {
    return CursorOf(Cursor, Start);
}

TVLRToolCursor SelectionCursor(TKVTEdState) {
    TVLRToolCursor r = CursorOf(crArrow, false);
    r.EndInput = true;
    r.ResetRef = true;
    return r;
}

TVLRToolCursor TextCursor(TKVTEdState aState) {
    TVLRToolCursor r;
    if (aState == edPickPoint) {
        r = CursorOf(crText, true);
        r.EmptyText = true;
    } else if (aState == edEditing) {
        r = CursorOf(crArrow, false);
        r.EditText = true;
    }
    return r;
}

TVLRToolCursor EditTextCursor(TKVTEdState aState) {
    TVLRToolCursor r;
    if (aState == edEditing) {
        r = CursorOf(crArrow, false);
        r.EndInput = true;
        r.ClearBitText = true;
    }
    return r;
}

template <TKVTEdState Apply> TVLRToolCursor ReferencesCursor(TKVTEdState aState) {
    if (aState == edPickRef || aState == edPickNextRef) return CursorOf(crRefLine, false);
    if (aState == Apply) return CursorOf(crTrim, false);
    return {};
}

TVLRToolCursor EquidistCursor(TKVTEdState aState) {
    if (aState == edPickRef) return CursorOf(crEquidist, false);
    if (aState == edPickSide) return CursorOf(crSide, false);
    return {};
}

// A connector's feedback is reset on its first pick, and again (keeping the link type) once
// the second anchor or the route is being picked.
template <TKVTEdState Second> TVLRToolCursor LinkCursor(TKVTEdState aState) {
    TVLRToolCursor r = CursorOf(crMoveLine, false);
    if (aState == edPickFirst)
        r.ResetPoints = true;
    else if (aState == Second)
        r.ResetPoints = false;
    return r;
}

TVLRToolCursor DimCursor(TKVTEdState aState) {
    if (aState == edPickFirst) return CursorOf(crDim, true);
    if (aState == edPickSecond) return CursorOf(crDim, false);
    if (aState == edPickSide) return CursorOf(crSide, false);
    return {};
}

TVLRToolDraw StartsInput(TKVTEdState) {
    TVLRToolDraw r;
    r.Start = true;
    return r;
}

TVLRToolDraw SelectionDraw(TKVTEdState) {
    TVLRToolDraw r;
    r.EndInput = true;
    return r;
}

TVLRToolDraw TextDraw(TKVTEdState) {
    TVLRToolDraw r;
    r.StartText = true;
    return r;
}

TVLRToolDraw EquidistDraw(TKVTEdState aState) {
    TVLRToolDraw r;
    if (aState == edPick1Distance) {
        r.Start = true;
        r.Cursor = crDistance;
    }
    return r;
}

// --- Creation ---

constexpr TVLRToolCreation kCrossings{true, true};
// The inspector opens the item's text (or code) at property number aNumber.
constexpr TVLRToolCreation Memo(int64_t aNumber, bool aPaint) {
    return {aPaint, false, ipMemo, aNumber};
}
constexpr TVLRToolCreation kText{true, false, -1, 0, true};
constexpr TVLRToolCreation kPackage{true, false, -1, 0, false, true};
constexpr TVLRToolCreation kPolyText{true, false, ipPolyText, 2};

TVLRBaseItem* RadialDim(const TVLRToolPress& p,
                        TVLRBaseItem* (TVLRBaseLabel::*aAdd)(int64_t, int64_t, int64_t, float)) {
    const int64_t cx = TAct::GetBaseX(1);
    const int64_t cy = TAct::GetBaseY(1);
    const int64_t r = TAct::GetIntX(1);
    const auto angle = static_cast<float>(
        std::atan2(static_cast<double>(PY(0) - cy), static_cast<double>(PX(0) - cx)));
    return (p.Doc.*aAdd)(cx, cy, r, angle);
}

// --- Traits of the pointer input ---

constexpr uint32_t kTangentLine = StepBit(edPickFirst) | StepBit(edPickSecond);
constexpr TVLRToolInput kLineInput{kTangentLine, true};
constexpr TVLRToolInput kThirdInput{0, false, true};
constexpr TVLRToolInput kAxesInput{0, false, false, true};
constexpr TVLRToolInput kAnchors{0, false, false, false, false, TVLRToolInput::Anchors};
constexpr TVLRToolInput kAnchorsAndRoute{0,     false, false,
                                         false, false, TVLRToolInput::AnchorsAndRoute};
constexpr TVLRToolInput kTypedDistance{0, false, false, false, true};

// --- The entries ---

using S = TKVTToolSteps;
constexpr auto kDraw = TKVTToolStart::Draw;
constexpr auto kReference = TKVTToolStart::Reference;
using G = TVLRToolGroup;
using B = TVLRToolButton;

// The one-point tools: a press places the item.
constexpr S OnePoint(const char16_t* aName) {
    return {aName, kDraw, edPickPoint, kKeepBand, kOnePoint};
}
// The tools dragged out by two corners.
constexpr S Corners(const char16_t* aName, TKVTDrawType (*aBand)() = nullptr) {
    return {aName, kDraw, edPickFirst, kKeepBand, kCornerPicks, aBand};
}
constexpr S Picks(const char16_t* aName, TKVTEdState aFirst, std::span<const TKVTPickStep> aPicks) {
    return {aName, kDraw, aFirst, kKeepBand, aPicks};
}
constexpr S OpenEnded(const char16_t* aName, bool aControlPoints = false) {
    return {aName, kDraw, edPickFirst, kKeepBand, kOpenPicks, nullptr, true, aControlPoints};
}

// clang-format off
constexpr TVLRDrawingTool kBuiltIn[] = {
    // Actions the editor answers itself.
    {.Action = eaNone},
    {.Action = eaSelection, .Steps = {u"Selection", TKVTToolStart::Selection, edPickPoint,
                                      kKeepBand, kSelectionPicks},
     .Cursor = SelectionCursor, .Draw = SelectionDraw},
    {.Action = eaMove, .Steps = {u"Move", TKVTToolStart::Drag}},
    {.Action = eaMoveText, .Steps = {u"MoveText", TKVTToolStart::Drag}},
    {.Action = eaEdText, .Steps = {u"EditText", kDraw, edEditing, BandTo(dtText)},
     .Cursor = EditTextCursor},

    // Texts.
    {.Action = eaText, .Steps = {.Name = u"DrawText", .Start = kDraw, .First = edPickPoint,
                                 .Picks = kTextPicks, .Next = TextNext},
     .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) { return p.Doc.AddBaseText(PX(0), PY(0)); },
     .How = kText, .Cursor = TextCursor, .Draw = TextDraw,
     .Menu = {.Group = G::Text, .Bar = B::Every}},
    {.Action = eaParagraph, .Steps = Corners(u"DrawParagraph"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseParagraph(PX(0), PY(0), Width(), Height());
     },
     .How = Memo(1, false), .Cursor = Shows<crParagraph>, .Draw = StartsInput,
     .Menu = {.Group = G::Text}},
    {.Action = eaRichText, .Steps = Corners(u"DrawRichText"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseRichText(PX(0), PY(0), Width(), Height());
     },
     .How = Memo(1, false), .Cursor = Shows<crParagraph>, .Draw = StartsInput,
     .Menu = {.Group = G::Text}},
    {.Action = eaPolyText, .Steps = OnePoint(u"DrawPolytext"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) { return p.Doc.AddBasePolyText(PX(0), PY(0)); },
     .How = kPolyText, .Cursor = Shows<crPolyText>,
     .Menu = {.Group = G::Text}},

    // Codes.
    {.Action = eaBarcode, .Steps = OnePoint(u"DrawBarcode"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseBarcode(PX(0), PY(0), QByteArrayLiteral("123456"), btCODE39);
     },
     .Cursor = Shows<crBarcode>,
     .Menu = {.Group = G::Codes, .Bar = B::Every}},
    {.Action = eaPDF417, .Steps = OnePoint(u"DrawPDF417"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBasePDF417(PX(0), PY(0), QByteArrayLiteral("PDF417"));
     },
     .How = Memo(10, true), .Cursor = Shows<crPDF417>,
     .Menu = {.Group = G::Codes}},
    {.Action = eaDataMatrix, .Steps = OnePoint(u"DrawDataMatrix"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseDataMatrix(PX(0), PY(0), QByteArrayLiteral("DataMatrix"));
     },
     .How = Memo(11, true), .Cursor = Shows<crDataMatrix>,
     .Menu = {.Group = G::Codes}},
    {.Action = eaQRCode, .Steps = OnePoint(u"DrawQRCode"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseQRCode(PX(0), PY(0), QStringLiteral("QRCode"));
     },
     .How = Memo(12, true), .Cursor = Shows<crDataMatrix>,
     .Menu = {.Group = G::Codes, .Bar = B::Wide}},

    // Points and lines.
    {.Action = eaPoint, .Steps = OnePoint(u"DrawPoint"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) { return p.Doc.AddBasePoint(PX(0), PY(0)); },
     .Cursor = Shows<crPoint>,
     .Menu = {.Group = G::Lines}},
    {.Action = eaLine, .Steps = {u"DrawLine", kDraw, edPickFirst, BandTo(dtNone), kLinePicks},
     .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) { return p.Doc.AddBaseLine(PX(0), PY(0), PX(1), PY(1)); },
     .How = kCrossings, .Cursor = Shows<crLine>, .Draw = StartsInput, .Input = kLineInput,
     .Menu = {.Group = G::Lines, .Bar = B::Every}},
    {.Action = eaArrowLine,
     .Steps = {u"DrawArrowLine", kDraw, edPickFirst, BandTo(dtNone), kLinePicks},
     .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseArrowLine(PX(0), PY(0), PX(1), PY(1));
     },
     .How = kCrossings, .Cursor = Shows<crLine>, .Draw = StartsInput, .Input = kLineInput,
     .Menu = {.Group = G::Lines}},
    {.Action = eaPolyline, .Steps = OpenEnded(u"DrawPolyline"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) { return p.Doc.AddBasePolyLine(PickedCoords()); },
     .Right = FinishPoints, .Cursor = Shows<crPolyline>, .Draw = StartsInput,
     .Input = {StepBit(edPickFirst) | StepBit(edPickNext)},
     .Menu = {.Group = G::Lines}},
    {.Action = eaBezier, .Steps = OpenEnded(u"DrawBezier", true), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) { return p.Doc.AddBaseBezier(PickedCoords()); },
     .Right = FinishPoints, .Cursor = Shows<crPolyline>, .Draw = StartsInput,
     .Menu = {.Group = G::Lines}},

    // Shapes: two corners, circles, the ellipse, arcs and sectors.
    {.Action = eaRectangle, .Steps = Corners(u"DrawRectangle"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseRectangle(PX(0), PY(0), Width(), Height());
     },
     .How = kCrossings, .Cursor = Shows<crRect>, .Draw = StartsInput,
     .Menu = {.Group = G::Shapes, .Bar = B::Every}},
    {.Action = eaPolygon, .Steps = OpenEnded(u"DrawPolygon"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) { return p.Doc.AddBasePolygon(PickedCoords()); },
     .Right = FinishPoints, .Cursor = Shows<crPolyline>, .Draw = StartsInput,
     .Menu = {.Group = G::Shapes}},
    {.Action = eaCirclePR, .Steps = Picks(u"DrawCirclePR", edPickCenter, kCentreRadiusPicks),
     .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) { return p.Doc.AddBaseCircle(PX(0), PY(0), Radius()); },
     .How = kCrossings, .TypedRadius = true, .Cursor = Shows<crCirclePR>, .Draw = StartsInput,
     .Menu = {.Group = G::Shapes, .Bar = B::Every, .BarWords = 1}},
    {.Action = eaCircle2P, .Steps = Picks(u"DrawCircle2P", edPickFirst, kDiameterPicks),
     .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseCircle2P(PX(0), PY(0), PX(1), PY(1));
     },
     .How = kCrossings, .Cursor = Shows<crCircle2P>, .Draw = StartsInput,
     .Menu = {.Group = G::Shapes}},
    {.Action = eaCircle3P, .Steps = Picks(u"DrawCircle3P", edPickFirst, kThreePointPicks),
     .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseCircle3P(PX(0), PY(0), PX(1), PY(1), PX(2), PY(2));
     },
     .How = kCrossings, .Cursor = Shows<crCircle3P>, .Draw = StartsInput, .Input = kThirdInput,
     .Menu = {.Group = G::Shapes}},
    {.Action = eaEllipse, .Steps = Picks(u"DrawEllipse", edPickCenter, kEllipsePicks),
     .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseEllipse(PX(0), PY(0), std::llabs(PX(1) - PX(0)),
                                     std::llabs(PY(2) - PY(0)));
     },
     .How = kCrossings, .Cursor = Shows<crEllipse>, .Draw = StartsInput, .Input = kAxesInput,
     .Menu = {.Group = G::Shapes}},
    {.Action = eaArc, .Steps = Picks(u"DrawArc", edPickFirst, kArcPicks), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseArc(PX(0), PY(0), PX(1), PY(1), PX(2), PY(2));
     },
     .How = kCrossings, .Cursor = Shows<crArc3P>, .Draw = StartsInput, .Input = kThirdInput,
     .Menu = {.Group = G::Shapes}},
    {.Action = eaSectorPR, .Steps = Picks(u"DrawSectorPR", edPickCenter, kCentreRadiusPicks),
     .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseSector(PX(0), PY(0), Radius(), 0.0f, 360.0f);
     },
     .TypedRadius = true, .Cursor = Shows<crCirclePR>, .Draw = StartsInput,
     .Menu = {.Group = G::Shapes}},
    {.Action = eaSector2P, .Steps = Picks(u"DrawSector2P", edPickFirst, kDiameterPicks),
     .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseSector2P(PX(0), PY(0), PX(1), PY(1), 0.0f, 360.0f);
     },
     .Cursor = Shows<crCircle2P>, .Draw = StartsInput,
     .Menu = {.Group = G::Shapes}},
    {.Action = eaSector3P, .Steps = Picks(u"DrawSector3P", edPickFirst, kThreePointPicks),
     .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseSector3P(PX(0), PY(0), PX(1), PY(1), PX(2), PY(2), 0.0f, 360.0f);
     },
     .Cursor = Shows<crCircle3P>, .Draw = StartsInput,
     .Menu = {.Group = G::Shapes}},

    // Dimensions.
    {.Action = eaDim, .Steps = Picks(u"DrawDim", edPickFirst, kDimPicks), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseDim(PX(0), PY(0), PX(1), PY(1), PX(2), PY(2));
     },
     .Cursor = DimCursor, .Draw = StartsInput, .Input = {kTangentLine},
     .Menu = {.Group = G::Dimensions, .Bar = B::Wide}},
    {.Action = eaDimAng, .Steps = {u"DrawDimAng", kReference, edFirstRef, kKeepBand, kDimAngPicks},
     .Press = PressDimAngle, .Cursor = DimCursor, .Draw = StartsInput,
     .Input = {kTangentLine}, .References = {.TwoSidesOfOne = true},
     .Menu = {.Group = G::Dimensions}},
    {.Action = eaDimRad1, .Steps = Picks(u"DrawDimRad1", edPickCircle, kCirclePick<dtDimRad1>),
     .Press = PressCircle,
     .Make = [](const TVLRToolPress& p) {
         return RadialDim(p, &TVLRBaseLabel::AddBaseDimRadial1);
     },
     .Cursor = Shows<crDimRad>, .Draw = StartsInput,
     .Menu = {.Group = G::Dimensions}},
    {.Action = eaDimRad2, .Steps = Picks(u"DrawDimRad2", edPickCircle, kCirclePick<dtDimRad2>),
     .Press = PressCircle,
     .Make = [](const TVLRToolPress& p) {
         return RadialDim(p, &TVLRBaseLabel::AddBaseDimRadial2);
     },
     .Cursor = Shows<crDimRad>, .Draw = StartsInput,
     .Menu = {.Group = G::Dimensions}},
    {.Action = eaDimDia1, .Steps = Picks(u"DrawDimDia1", edPickCircle, kCirclePick<dtDimDia1>),
     .Press = PressCircle,
     .Make = [](const TVLRToolPress& p) {
         return RadialDim(p, &TVLRBaseLabel::AddBaseDimDiameter1);
     },
     .Cursor = Shows<crDimRad>, .Draw = StartsInput,
     .Menu = {.Group = G::Dimensions}},
    {.Action = eaDimDia2, .Steps = Picks(u"DrawDimDia2", edPickCircle, kCirclePick<dtDimDia2>),
     .Press = PressCircle,
     .Make = [](const TVLRToolPress& p) {
         return RadialDim(p, &TVLRBaseLabel::AddBaseDimDiameter2);
     },
     .Cursor = Shows<crDimRad>, .Draw = StartsInput,
     .Menu = {.Group = G::Dimensions}},

    // Diagrams: the connectors' press picks anchors.
    {.Action = eaFlow, .Steps = Corners(u"DrawFlow", FlowBand), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseFlow(PX(0), PY(0), Width(), Height(), TAct::fCurFlowType);
     },
     .How = Memo(2, false), .Cursor = Shows<crFlow>, .Draw = StartsInput,
     .Menu = {.Group = G::Diagrams, .Bar = B::Every, .BarWords = 1}},
    {.Action = eaLink, .Steps = {.Name = u"DrawLink", .Start = kDraw, .First = edPickFirst,
                                 .FirstBand = BandTo(dtLink), .Link = LinkPick},
     .Press = PressLink, .Cursor = LinkCursor<edPickSecond>, .Input = kAnchors,
     .Menu = {.Group = G::Diagrams, .Bar = B::Every}},
    {.Action = eaPolyLink, .Steps = {.Name = u"DrawLink", .Start = kDraw, .First = edPickFirst,
                                     .FirstBand = BandTo(dtPolyLink), .Link = PolyLinkPick},
     .Press = PressPolyLink, .Cursor = LinkCursor<edPickNext>, .Input = kAnchorsAndRoute,
     .Menu = {.Group = G::Diagrams, .Variant = u"polyline"}},
    {.Action = eaTable, .Steps = Corners(u"DrawTable"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseTable(PX(0), PY(0), Width(), Height());
     },
     .Cursor = Shows<crTable>, .Draw = StartsInput,
     .Menu = {.Group = G::Diagrams}},
    {.Action = eaPackage, .Steps = Corners(u"DrawPackage"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBasePackage(PX(0), PY(0), Width(), Height());
     },
     .How = kPackage, .Cursor = Shows<crPackage>, .Draw = StartsInput,
     .Menu = {.Group = G::Diagrams}},

    // Pictures, symbols and gauges.
    {.Action = eaImage, .Steps = Corners(u"DrawImage"), .Press = PressPoints,
     // Ctrl at the press: the picture comes from a map extract.
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseImage(PX(0), PY(0), Width(), Height(), p.Shift.Contains(ssCtrl),
                                   QString());
     },
     .Cursor = Shows<crImage>, .Draw = StartsInput,
     .Menu = {.Group = G::Pictures, .Bar = B::Wide}},
    {.Action = eaSymbol, .Steps = OnePoint(u"DrawSymbol"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) { return p.Doc.AddBaseSymbol(PX(0), PY(0)); },
     .Cursor = Shows<crSymbol>,
     .Menu = {.Group = G::Pictures}},
    {.Action = eaRank, .Steps = Corners(u"DrawRank"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseRank(PX(0), PY(0), Width(), Height());
     },
     .Cursor = Shows<crRank>, .Draw = StartsInput,
     .Menu = {.Group = G::Pictures}},
    {.Action = eaNutriScore, .Steps = Corners(u"DrawNutriScore"), .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) {
         return p.Doc.AddBaseNutriScore(PX(0), PY(0), Width(), Height());
     },
     .Cursor = Shows<crNutriScore>, .Draw = StartsInput,
     .Menu = {.Group = G::Pictures}},
    {.Action = eaLevel, .Steps = Picks(u"DrawLevel", edPickCenter, kCentreRadiusPicks),
     .Press = PressPoints,
     .Make = [](const TVLRToolPress& p) { return p.Doc.AddBaseLevel(PX(0), PY(0), Radius()); },
     .TypedRadius = true, .Cursor = Shows<crCirclePR>, .Draw = StartsInput,
     .Menu = {.Group = G::Pictures}},

    // The reference tools: lines to cut, extend, join or copy at a distance.
    {.Action = eaTrim, .Steps = {.Name = u"TrimLines", .Start = kReference, .First = edPickRef,
                                 .Next = ReferencesNext<edTrim>},
     .Press = PressTrim, .Right = RightTrimExtend, .Cursor = ReferencesCursor<edTrim>,
     .Apply = ApplyTrim, .References = {.CutFirst = true},
     .Menu = {.Group = G::LineTools}},
    {.Action = eaExtend, .Steps = {.Name = u"ExtendLines", .Start = kReference, .First = edPickRef,
                                   .Next = ReferencesNext<edExtend>},
     .Press = PressExtend, .Right = RightTrimExtend, .Cursor = ReferencesCursor<edExtend>,
     .Apply = ApplyExtend, .References = {.CutFirst = true},
     .Menu = {.Group = G::LineTools}},
    {.Action = eaJoin, .Steps = {u"JoinLines", kReference, edFirstRef, kKeepBand, kJoinPicks},
     .Press = PressJoin, .Cursor = Shows<crRefLine, false>, .Apply = ApplyJoin,
     .Menu = {.Group = G::LineTools}},
    {.Action = eaEquidist, .Steps = {.Name = u"Equidist", .Start = kReference, .First = edPickRef,
                                     .Picks = kEquidistPicks, .Next = EquidistNext},
     .Press = PressEquidist, .Cursor = EquidistCursor, .Draw = EquidistDraw,
     .Input = kTypedDistance, .Apply = ApplyOffset, .References = {.Beziers = true},
     .Menu = {.Group = G::LineTools}},
};
// clang-format on

// Every action up to the last has exactly one entry.
constexpr bool Complete(std::span<const TVLRDrawingTool> aTools) {
    for (int action = 0; action <= kLastEdAction; ++action)
        if (std::count_if(aTools.begin(), aTools.end(),
                          [action](const TVLRDrawingTool& t) { return t.Action == action; }) != 1)
            return false;
    return aTools.size() == size_t{kLastEdAction} + 1;
}

// The entries stand in the menus' order: the editor's own actions first, then each group's
// tools together, the groups in their order.
constexpr bool InMenuOrder(std::span<const TVLRDrawingTool> aTools) {
    for (size_t i = 1; i < aTools.size(); ++i)
        if (aTools[i].Menu.Group < aTools[i - 1].Menu.Group) return false;
    return true;
}

static_assert(Complete(kBuiltIn), "the tools' list misses an action or holds one twice");
static_assert(InMenuOrder(kBuiltIn), "the tools' list holds a group's tools apart");

// The built-in entries and those added since.
std::vector<TVLRDrawingTool>& Tools() {
    static std::vector<TVLRDrawingTool> tools(std::begin(kBuiltIn), std::end(kBuiltIn));
    return tools;
}

const TKVTToolSteps* StepsOf(TKVTEdAction aAction) {
    const TVLRDrawingTool* tool = DrawingTool(aAction);
    return tool ? &tool->Steps : nullptr;
}

// The groups of the menus: the name their objects are named by, and the title.
struct TGroupNames {
    const char* Name;
    const char* Title;
};
constexpr TGroupNames kGroups[] = {
    {"", ""},
    {"Text", "&Text"},
    {"Codes", "&Codes"},
    {"Lines", "&Lines"},
    {"Shapes", "&Shapes"},
    {"Dimensions", "&Dimensions"},
    {"Diagrams", "Dia&grams"},
    {"Pictures", "&Pictures and symbols"},
    {"Tools", "Line t&ools"},
};
static_assert(std::size(kGroups) == size_t(TVLRToolGroup::LineTools) + 1,
              "a group of the tool menus has no name");

const TGroupNames& GroupNames(TVLRToolGroup aGroup) {
    const auto i = static_cast<size_t>(aGroup);
    return kGroups[i < std::size(kGroups) ? i : 0];
}

} // namespace

const TVLRDrawingTool* DrawingTool(TKVTEdAction aAction) {
    const std::vector<TVLRDrawingTool>& tools = Tools();
    const auto it = std::find_if(tools.begin(), tools.end(), [aAction](const TVLRDrawingTool& t) {
        return t.Action == aAction;
    });
    return it != tools.end() ? &*it : nullptr;
}

void UseDrawingTools() {
    TAct::UseTools(&StepsOf);
}

std::vector<const TVLRDrawingTool*> MenuTools() {
    std::vector<const TVLRDrawingTool*> tools;
    for (const TVLRDrawingTool& t : Tools())
        if (t.Menu.Group != TVLRToolGroup::None) tools.push_back(&t);
    std::stable_sort(tools.begin(), tools.end(),
                     [](const TVLRDrawingTool* a, const TVLRDrawingTool* b) {
                         return a->Menu.Group < b->Menu.Group;
                     });
    return tools;
}

QString ToolGroupName(TVLRToolGroup aGroup) {
    return QString::fromLatin1(GroupNames(aGroup).Name);
}

QString ToolGroupTitle(TVLRToolGroup aGroup) {
    return QString::fromLatin1(GroupNames(aGroup).Title);
}

QString ToolCaption(const TVLRDrawingTool& aTool) {
    QString caption = TVLRMsg::GetActionsValue(QString::fromUtf16(aTool.Steps.Name));
    if (aTool.Menu.Variant)
        caption += QStringLiteral(" (%1)").arg(QString::fromUtf16(aTool.Menu.Variant));
    return caption;
}

QString ToolButtonText(const TVLRDrawingTool& aTool) {
    // The verb is the first word of the line tool's name ("Draw").
    const QString verb = TVLRMsg::GetActionsValue(QStringLiteral("DrawLine")).section(u' ', 0, 0);
    QString text = ToolCaption(aTool);
    if (text.startsWith(verb + u' ')) text.remove(0, verb.size() + 1);
    if (aTool.Menu.BarWords > 0) text = text.section(u' ', 0, aTool.Menu.BarWords - 1);
    return text;
}

TVLRDrawingToolEntry::TVLRDrawingToolEntry(const TVLRDrawingTool& aTool) : fAction(aTool.Action) {
    if (aTool.Steps.Name == nullptr)
        throw Exception(
            QStringLiteral("The editing tool %1 has no name").arg(static_cast<int>(aTool.Action)));
    if (DrawingTool(aTool.Action) != nullptr)
        throw Exception(QStringLiteral("The editing tool %1 is listed already")
                            .arg(static_cast<int>(aTool.Action)));
    Tools().push_back(aTool);
}

TVLRDrawingToolEntry::~TVLRDrawingToolEntry() {
    std::erase_if(Tools(), [this](const TVLRDrawingTool& t) { return t.Action == fAction; });
}

} // namespace kvt
