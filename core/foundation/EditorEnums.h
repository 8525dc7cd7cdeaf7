#pragma once

// The interactive editor's enumerations and sets: actions and their steps, rubber bands, drags,
// selection handles, snapping, in-place input, editor options and alignment.
// Enumeration ordinals are file format; see Types.h for the rules these follow.

#include "core/foundation/Set.h"

#include <cstdint>

namespace kvt {

// The interactive editor action (tool).
enum TKVTEdAction : uint8_t {
    eaNone,
    eaSelection,
    eaMove,
    eaPoint,
    eaLine,
    eaArrowLine,
    eaRectangle,
    eaPolyline,
    eaArc,
    eaPolygon,
    eaBezier,
    eaCirclePR,
    eaCircle2P,
    eaCircle3P,
    eaEllipse,
    eaText,
    eaEdText,
    eaMoveText,
    eaParagraph,
    eaRichText,
    eaTrim,
    eaJoin,
    eaExtend,
    eaEquidist,
    eaBarcode,
    eaPDF417,
    eaDataMatrix,
    eaQRCode,
    eaImage,
    eaFlow,
    eaLink,
    eaPolyLink,
    eaTable,
    eaPolyText,
    eaRank,
    eaNutriScore,
    eaLevel,
    eaSymbol,
    eaDim,
    eaDimRad1,
    eaDimRad2,
    eaDimDia1,
    eaDimDia2,
    eaSectorPR,
    eaSector2P,
    eaSector3P,
    eaPackage,
    eaDimAng
};
// The last action with a built-in tool; a tool registered at run time takes a value after it.
constexpr TKVTEdAction kLastEdAction = eaDimAng;

// The editor's pointer shapes by number, as the tools' entries and the pointer input choose
// them: the arrow, the platform's sizing shapes (negative) and the shapes of the tools, 5 to 50
// (20 and 21 unused), each drawn by a front end from its family's picture
// (draw/editor/EditorCursorTable.h, which has a row for every tool's shape).
enum TKVTCursor : int32_t {
    crSizeWE = -9,
    crSizeNWSE = -8,
    crSizeNS = -7,
    crSizeNESW = -6,
    crArrow = 0,
    crMoveLeft = 5,
    crMoveTop = 6,
    crMoveLine = 7,
    crText = 8,
    crRect = 9,
    crSymbol = 10,
    crLine = 11,
    crParagraph = 12,
    crBarcode = 13,
    crAddText = 14,
    crImage = 15,
    crTable = 16,
    crAskText = 17,
    crPolyText = 18,
    crRefLine = 19,
    crLayout = 22,
    crPDF417 = 23,
    crDataMatrix = 24,
    crQRCode = 25,
    crCircle = 26,
    crDateTime = 27,
    crHEdit = 28,
    crVEdit = 29,
    crTriangle = 30,
    crPolyline = 31,
    crCirclePR = 32,
    crTrim = 33,
    crCircle2P = 34,
    crCircle3P = 35,
    crEllipse = 36,
    crMove = 37,
    crMoveRadius = 38,
    crFlow = 39,
    crLink = 40,
    crRank = 41,
    crArc3P = 42,
    crPoint = 43,
    crNutriScore = 44,
    crPackage = 45,
    crDim = 46,
    crDistance = 47,
    crEquidist = 48,
    crSide = 49,
    crDimRad = 50,
};
// The first and last of the tools' shapes.
constexpr TKVTCursor kFirstToolCursor = crMoveLeft;
constexpr TKVTCursor kLastToolCursor = crDimRad;

// The step of the current action.
enum TKVTEdState : uint8_t {
    edPickPoint,
    edSelectDrag,
    edPickFirst,
    edPickSecond,
    edPickThird,
    edPickNext,
    edPickRadio,
    edPickCenter,
    edPickRadioX,
    edPickRadioY,
    edEnd,
    edEditing,
    edPickRef,
    edPickNextRef,
    edFirstRef,
    edSecondRef,
    edPick1Distance,
    edPick2Distance,
    edTrim,
    edExtend,
    edEquidist,
    edPackage,
    edPickSide,
    edPickCircle
};

// The rubber-band outline drawn while an action is in progress.
enum TKVTDrawType : uint8_t {
    dtNone,
    dtSelRect,
    dtPoint,
    dtLine,
    dtPolyline,
    dtRect,
    dtCircle,
    dtCircle2P,
    dtCircle3P,
    dtArc3P,
    dtText,
    dtEllipse,
    dtDiamond,
    dtDocument,
    dtTerminator,
    dtData,
    dtLink,
    dtPolyLink,
    dtHexagon,
    dtFlowEllipse,
    dtStart,
    dtStep,
    dtEnd,
    dtDim,
    dtDimRad1,
    dtDimRad2,
    dtDimDia1,
    dtDimDia2,
    dtSector
};

// What a drag moves.
enum TKVTMoveType : uint8_t {
    mtNone,
    mtObjects,
    mtRadio,
    mtLinkCurve,
    mtBezier,
    mtBezierCtrl,
    mtPoint,
    mtPolyPoint,
    mtRadioX,
    mtRadioY,
    mtArc,
    mtNW,
    mtN,
    mtNE,
    mtW,
    mtE,
    mtSW,
    mtS,
    mtSE,
    mtText,
    mtDispWidth
};

// The handle or part found by the selection test.
enum TKVTSelType : uint8_t {
    stNone,
    stData,
    stPoint,
    stSizePoint,
    stFixedPoint,
    stPolyPoint,
    stBezier,
    stBezierCtrl,
    stSizeRectNW,
    stSizeRectN,
    stSizeRectNE,
    stSizeRectW,
    stSizeRectE,
    stSizeRectSW,
    stSizeRectS,
    stSizeRectSE,
    stFixedRect,
    stRefLine,
    stCenter,
    stCenterCircle,
    stRadio,
    stRadioX,
    stRadioY,
    stArcLink,
    stRect,
    stAlign,
    stArc,
    stDispWidth
};

// Editor sub-state.
enum TKVTStEditor : uint8_t { seDraw, seDrag, seSelect, seEditProp };

// Anchor for moving or sizing a selection.
enum TKVTMoveOpt : uint8_t {
    moAll,
    moLeft,
    moRight,
    moTop,
    moBottom,
    moTopLeft,
    moTopRight,
    moBotLeft,
    moBotRight
};

// Object-snap kind.
enum TKVTSnap : uint8_t {
    snPoint,
    snGrid,
    snMiddle,
    snCenter,
    snEnd,
    snRefSymbol,
    snCross,
    snTangent,
    snPerpendicular
};

// Shape of a snap marker.
enum TKVRefType : uint8_t { rtyRect, rtyCircle, rtyCross };

// Kind of the in-place input.
enum TKVTInputType : uint8_t { intNone, intText, intFloat, intInt };

// On-screen keyboard layout for code input.
enum TKVTKeyBoard : uint8_t { kyNUM, kyAlpha, ky39, ky128, kyCoda, kyCod11 };

// Editor option flags.
enum TKVTEditorOption : uint8_t {
    eoZoom,
    eoUnits,
    eoSettings,
    eoRotate,
    eoShowOrto,
    eoShowSnapToGrid,
    eoInput,
    eoMouseWheel,
    eoEditOnDblClick,
    eoDrawLinkPoints,
    eoRichToolbar,
    eoResizeDataText
};

// What changed in the editor layout.
enum TKVTChangeEd : uint8_t {
    ceAll,
    ceLeftRightRuler,
    ceTopBottomRuler,
    ceMargin,
    ceLabel,
    ceGrid
};

// Edge for aligning selected items.
enum TKVTObjectAlign : uint8_t { oaLeft, oaTop, oaRight, oaBottom };

// Alignment direction.
enum TKVTAlignType : uint8_t { anHorz, anVert };

// Selection state of an item.
enum TKVTItemState : uint8_t { isNormal, isSelected, isRef };

// Sets, with the width in bytes their records store.
using TKVTEditorOptions = TSet<TKVTEditorOption, 2>;
using TKVTAlignTypes = TSet<TKVTAlignType, 1>;
using TKVTChanges = TSet<TKVTChangeEd, 1>;

} // namespace kvt
