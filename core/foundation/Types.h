#pragma once

// The shared vocabulary of the library: every enumeration and set that more than one area
// uses, the event types and the capability interfaces.
//
// Enumerations are unscoped enums in namespace kvt with an 8-bit underlying type. Their
// ordinals are file format (records store them), so values are never reordered and new values
// only go at the end.
//
// Naming rule for enumerator clashes. Every enumeration in this file keeps its exact value
// names unqualified in kvt (none of them clash with each other). An enumeration declared
// elsewhere whose value names would clash with a name already in kvt is declared as a scoped
// `enum class Name : uint8_t` (type name and value names unchanged, values written Name::value)
// and says so in a comment at its declaration. Only the clashing enumeration is scoped; the one
// declared first (this file first) keeps the plain names.

#include "core/foundation/Set.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QObject;

namespace kvt {

// Declared with the coordinate records (Coords.h) and the renderer state (BaseDraw.h).
struct TKVTPto;
struct TKVTSPoint;
struct TKVLink;
class TVLRBaseDraw;

// A 32-bit colour: alpha in the top byte, then red, green and blue.
using TAlphaColor = uint32_t;

// Keyboard and mouse modifiers of a pointer or key event.
enum TShiftStateFlag : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag, 1>;

// Mouse buttons.
enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Font styles.
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle, 1>;

// Editor mode of a document.
enum TKVTEditorMode : uint8_t { emLabelling, emFlowChart, emDrawing, emInteractive };

// Display unit of lengths.
enum TKVTUnits : uint8_t { unMM, unINCH, unCM, unDM, unM, unFt, unYd };

// Shape of the label surface.
enum TVelloraType : uint8_t { ltRect, ltCircle };

// One measure of the page and label layout.
enum TKVTMeasureType : uint8_t {
    mtPaperWidth,
    mtPaperHeight,
    mtLabelWidth,
    mtLabelHeight,
    mtMarginLeft,
    mtMarginTop,
    mtGapHorz,
    mtGapVert
};

// Options of the document component.
enum TVelloraOption : uint8_t { loUniqueID, loUndoRedo, loBackImageLayer, loBackImageMap };

// Run-time state flags of a document.
enum TVelloraState : uint8_t {
    lsModified,
    lsUpdate,
    lsUpdateMeasure,
    lsCalc,
    lsCalcNoUpdate,
    lsReading,
    lsUpdating,
    lsNoPaint,
    lsPaste,
    lsPrint
};

// Why records are being read: a document, a paste, a preview clone.
enum TKVTReadType : uint8_t { rdNormal, rdPaste, rdPreview };

// What a clear operation empties.
enum TKVTClear : uint8_t {
    cleAll,
    cleItems,
    cleSelection,
    cleLayers,
    cleBaseLayer,
    cleCounters,
    cleSymbols,
    cleAskList,
    cleValList,
    cleUndoRedo,
    clePreview,
    cleDimStyles,
    cleBaseStyle
};

// Document file form: binary or JSON.
enum TKVTExt : uint8_t { lfBin, lfJSON };

// Export file format.
enum TKVTExport : uint8_t { exPDF, exXPS, exBMP, exPNG, exGIF, exJPEG };

// How SVG output writes lengths: in the current unit with its suffix, in the current unit without
// suffix, scaled, scaled in pixels.
enum TKVTExportSVG : uint8_t { svCurrentUnit, svCurUnitNoMed, svFactor, svFactorPx };

// Language of imported diagram text.
enum TKVTDiagramFormat : uint8_t { dgAuto, dgMermaid, dgPlantUML };

// Zoom mode of the preview.
enum TKVTViewType : uint8_t { vtFitPage, vtFitWidth, vtTwoPages, vtZoomPage };

// What the renderer is drawing for.
enum TKVTDrawState : uint8_t { dsLabel, dsEdit, dsPreview, dsExport, dsPrint, dsSymbol };

// Which items a draw pass paints.
enum TKVTDrawOP : uint8_t { doAllSel, doAllNotSel, doSel };

// Direction of a counter.
enum TTimerType : uint8_t { ttNumUp, ttNumDown };

// Which coordinate an undoable position command changes.
enum TKVTPosType : uint8_t { ptX, ptY, ptXY, ptRadio, ptWidth, ptHeight };

// Option flags of a layer.
enum TKVLayerOp : uint8_t {
    lopVisible,
    lopPrint,
    lopSelectable,
    lopExport,
    lopBox,
    lopImage,
    lopMap,
    lopPrintBack,
    lopExportBack
};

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

// The change notice sent to observers.
enum TKVChange : uint8_t {
    chLabelDef,
    chBackSurf,
    chAligns,
    chMeasure,
    chPropItem,
    chUnits,
    chPaint,
    chDraw,
    chSelect,
    chScrollSelect,
    chClearSelect,
    chCursor,
    chSelCur,
    chInspect,
    chEditInspect,
    chEndInspect,
    chInspectPoint,
    chText,
    chChText,
    chPickSel,
    chSelSymbol
};

// The kind of an observer.
enum TKVDestUpdate : uint8_t { duEditor, duInspector, duPreview, duSymbol };

// Dash pattern of a stroke; iiSolid is a solid line.
enum TKVLineType : uint8_t {
    iiSolid,
    ii0505,
    ii11,
    ii21,
    ii12,
    ii22,
    ii31,
    ii33,
    ii41,
    ii42,
    ii44,
    ii411
};

// Line terminator.
enum TKVTTermType : uint8_t {
    ttNone,
    ttCircle,
    ttFillCircle,
    ttArrow,
    ttFillArrow,
    ttSquare,
    ttFillSquare,
    ttRhombus,
    ttFillRhombus,
    ttLeftDia,
    ttRightDia,
    ttCross
};

// Flowchart shape.
enum TKVTFlowType : uint8_t {
    ftTerminator,
    ftProcess,
    ftDocument,
    ftMultiDocument,
    ftDecision,
    ftData,
    ftDatabase,
    ftPredefined,
    ftManualInput,
    ftManualOperation,
    ftPreparation,
    ftEllipse,
    ftStart,
    ftStep,
    ftEnd
};

// Routing of a connector.
enum TKVLinkType : uint8_t {
    ltDirLine,
    ltLeftRightTopBottom,
    ltTopBottomLeftRight,
    ltStepLineTwoPto,
    ltArc,
    ltCurve,
    ltPolyline,
    ltRoundCorner
};

// Dimension kind.
enum TKVDimType : uint8_t {
    dmtHorz,
    dmtVert,
    dmtAligned,
    dmtRadial1,
    dmtRadial2,
    dmtDiameter1,
    dmtDiameter2,
    dmtAngle
};

// What a poly-text composes.
enum TKVTPolyType : uint8_t { poText, poBarcode, poQR, poDataMatrix };

// Drawing style of a package item.
enum TKVTPackageStyle : uint8_t {
    psWireFrameNoDim,
    psWireFrameDim,
    poSolidNoDim,
    poSolidDim,
    poPartDrill,
    poPartDrillDim
};

// Background fill style.
enum TKVTBackStyle : uint8_t {
    biNone,
    biImage,
    biGradHor,
    biGradVer,
    biGraCircle,
    biHalf1,
    biHalf2,
    biQuarter
};

// Gradient direction.
enum TKVTGradient : uint8_t { grNone, grHorz, grVert };

// Frame of an image.
enum TKVTFrame : uint8_t { pfNone, pfRectangle, pfCircle, pfCropCircle };

// Image file type.
enum TKVTImgType : uint8_t { itNone, itJpeg, itPng, itGif };

// Colour filter of an image.
enum TKVTImgFilter : uint8_t { ifNone, ifGrayScale, ifBlackWhite };

// Alignment of an image in its frame.
enum TKVTImgAlign : uint8_t { iaLeftTop, iaCenter, iaRightBottom };

// Symbol of a rating item.
enum TKVTRankType : uint8_t { rtSquare, rtCircle, rtStar, rtRhombus };

// Layout of a rating item.
enum TKVTRankPos : uint8_t { rpHorzLeft, rpHorzRight, rpVertLeft, rpVertRight };

// Style of a Nutri-Score label.
enum TKVTNutriType : uint8_t { ntStyle1, ntStyle2 };

// Style of a level gauge.
enum TKVTLevelType : uint8_t { ltFluidHorz, ltFluidVert, ltRadialHorz, ltRadialVert };

// Style of a radial gauge.
enum TKVTRadialStyle : uint8_t { rs01, rs02, rs03, rs04 };

// Position of the text of an arrow line.
enum TKVTTextPos : uint8_t { tpAbove, tpBelow, tpMiddle, tpMiddleRemove, tpHorz, tpVert };

// Aggregate of a table column footer.
enum TKVTFooter : uint8_t {
    foNone,
    foCount,
    foMin,
    foMax,
    foSum,
    foMean,
    foMedian,
    foVariance,
    foStdDev
};

// Grid lines of a table.
enum TVLRGrid : uint8_t { gtNone, gtVert, gtHorz, gtBoth };

// The item kind.
enum TKVTItemType : uint8_t {
    itUndefined,
    itPoint,
    itLine,
    itArrowLine,
    itPolyLine,
    itArc,
    itRectangle,
    itPolygon,
    itCircle,
    itEllipse,
    itText,
    itPara,
    itBarcode,
    itPDF417,
    itDataMatrix,
    itQRCode,
    itImage,
    itFlow,
    itLink,
    itTable,
    itPolyText,
    itRank,
    itNutriScore,
    itLevel,
    itSymbol,
    itBezier,
    itDim,
    itSector,
    itPackage,
    itRichText
};

// The kind of a primitive or style element of a library symbol.
enum TKVTSymEle : uint8_t {
    syPenW,
    syFill,
    syRoundCap,
    syScalePen,
    syFColor,
    syBColor,
    syLineType,
    syFontColor,
    syFontHeight,
    syFontName,
    syFontBold,
    syFontItalic,
    syFontUnderline,
    syLine,
    syCircle,
    syEllipse,
    syRectangle,
    syPolyline,
    syArc,
    syText,
    syBezier,
    syPath,
    sySector,
    syFontScale
};

// Right-angle rotation of text and codes.
enum TKVTAngle : uint8_t { ag0, ag90, ag180, ag270 };

// Horizontal alignment.
enum TKVTHorzAlign : uint8_t { haLeft, haCenter, haRight, haJustify };

// Vertical alignment.
enum TKVTVertAlign : uint8_t { vaTop, vaCenter, vaBottom };

// Source of an item's text or image: fixed, data field, counter, JSON, CSV, asked at print, value
// list, the counted forms of field, JSON and CSV, Base64 image.
enum TKVTFillType : uint8_t {
    ftNone,
    ftField,
    ftCounter,
    ftJson,
    ftCsv,
    ftAsk,
    ftList,
    ftFieldCount,
    ftJsonCount,
    ftCsvCount,
    ftImg64
};

// Type of a data field.
enum TKVTFieldType : uint8_t {
    ftString,
    ftBool,
    ftInt,
    ftInt64,
    ftFloat,
    ftDateTimeFloat,
    ftBase64,
    ftBlobImg
};

// Kind of a document's data source.
enum TKVTDataType : uint8_t { dtyNone, dtyCustom, dtyDataset, dtyJson, dtyCsv };

// CSV separator.
enum TKVTCsvSep : uint8_t { scvNone, scvSemicolon, scvComma, scvTabulator, scvSpace };

// CSV quoting.
enum TKVTCsvQuote : uint8_t { scqNone, scqQuotes, scqDoubleQuotes };

// Type of a value asked at print time.
enum TKVTAskType : uint8_t { atText, atInteger, atNumber, atDateTime };

// Column layout of an inspector cell: the digits give the column and the number of equal columns
// (ic23 is column 2 of 3).
enum TKVTInsCol : uint8_t {
    ic11,
    ic12,
    ic22,
    ic13,
    ic23,
    ic33,
    ic14,
    ic24,
    ic34,
    ic44,
    ic15,
    ic25,
    ic35,
    ic45,
    ic55,
    ic223
};

// Editor kind of an inspector cell.
enum TKVTInsProp : uint8_t {
    ipText,
    ipFloat,
    ipColor,
    ipBool,
    ipInt,
    ipImage,
    ipAlpha,
    ipCode,
    ipList,
    ipMemo,
    ipTable,
    ipPolyText,
    ipAlignHorz,
    ipAlignHorzVert,
    ipRank
};

// Options of the inspector control.
enum TKVInspectorOption : uint8_t { ioEditTextOnCreate, ioMouseWheel, ioSelMapImage };

// The row type of common-property rows (inspector row kind 1).
enum TKVTInsTypeBase : uint8_t {
    iyID,
    iyLayer,
    iyFont,
    iy1D,
    iy2D,
    iyBack,
    iyTwoPoint,
    iyPoint,
    iyBorder,
    iyAngle,
    iyData,
    iyRadio,
    iyCenter,
    iyAspect,
    iyFrame,
    iyMemo,
    iyPadding,
    iyAlignHorz,
    iyAlignHorzVert,
    iySize,
    iyWidthHeight,
    iyBackBarcode
};

// The row type of item-specific rows (inspector row kind 2).
enum TKVTInsType : uint8_t {
    iyLine,
    iyDataImage,
    iyBarcode,
    iyText,
    iyImage,
    iyEmdeded,
    iyLink,
    iyTable,
    iyPolyText,
    iyRank,
    iyLevel,
    iyNutriScore,
    iyArrowLine,
    iySymbol,
    iySector,
    iyDim,
    iyDimStyle,
    iyPackage
};

// The option list behind an inspector list cell.
enum TKVListProp : uint8_t {
    lpLayer,
    lpFrame,
    lpLine,
    lpBarcode,
    lpFont,
    lpTerm,
    lpRank,
    lpRankPos,
    lpAngle,
    lpField,
    lpFieldImg,
    lpFilterImg,
    lpFieldInt,
    lpFieldNum,
    lpFieldTxt,
    lpMasterDetail,
    lpDetail,
    lpGridType,
    lpPolyText,
    lpLevel,
    lpTextPos,
    lpNutriVal,
    lpNutriType,
    lpDimStyle,
    lpBoxStyle
};

// Check-digit method.
enum TKVTCheckType : uint8_t {
    ctNone,
    ctMod10,
    ctMod10UPCE,
    ctMod10Right,
    ctMod11,
    ctMSI,
    ctMSI10
};

// Code-set choice of automatic Code 128.
enum TKVT128AutoType : uint8_t {
    at128None,
    at128a,
    at128b,
    at128c,
    at128e,
    at128ac,
    at128nac,
    at128bc,
    at128cb,
    at128be
};

// Code 128 state between sets B and C.
enum TKVT128BCState : uint8_t { bcsCodeB, bcsCodeC };

// State of automatic Code 128.
enum TKVT128AutoState : uint8_t { atsNone, atsCodeB, atsCodeE };

// Number of FN4 characters of an extended character.
enum TKVT128AutoFN4 : uint8_t { atnOne, atnTwo };

// Position of a digit run coded in set C.
enum TKVT128BCType : uint8_t { bct128None, bct128Beginning, bct128End, bct128Middle };

// Element of a bar pattern: bar, second bar, extended bar, space, extended space.
enum TKVTDrawBar : uint8_t { dbB, dbB2, dbEB, dbW, dbEW };

// Module-width class of a bar pattern element.
enum TKVTDrawWidth : uint8_t { dw1, dw1F, dw2, dw3, dw4, dw32 };

// The 1D symbology.
enum TKVTBarType : uint8_t {
    btEAN13,
    btEAN8,
    btUPCA,
    btUPCE0,
    btCODE39,
    btCODE39EX,
    btCODE93,
    btCODE93EX,
    btCODABAR,
    btEAN128A,
    btEAN128B,
    btEAN128C,
    btEAN128AUTO,
    btCODE128A,
    btCODE128B,
    btCODE128C,
    btCODE128AUTO,
    btINTER_25,
    btINDUS_25,
    btMATRIX_25,
    btCODE11,
    btMSI,
    btPOSTNET
};

// Map service protocol: XYZ tiles, WMS, WMTS.
enum TKVTMapServiceType : uint8_t { mstTiles, mstWMS, mstWMTS };

// Map background provider.
enum TKVTMapProvider : uint8_t {
    mpOpenStreetMap,
    mpCartoDB,
    mpESRI,
    mpOpenTopo,
    mpSIGPAC,
    mpIGNBase,
    mpIGNPNOA,
    mpGoogleRoad,
    mpGoogleSatellite,
    mpGoogleTerrain,
    mpGoogleHybrid,
    mpHereMapsSatellite,
    mpCartoDark,
    mpCartoVoyager
};

// Where an imported map image goes: layer background or image item.
enum TKVTGMLMapTarget : uint8_t { gmtLayerBackground, gmtImageElement };

// Sets, with the width in bytes their records store.
using TVelloraOptions = TSet<TVelloraOption, 1>;
using TVelloraStateOptions = TSet<TVelloraState, 2>;
using TKVTEditorOptions = TSet<TKVTEditorOption, 2>;
using TKVLayerOpts = TSet<TKVLayerOp, 2>;
using TKVTClearOpts = TSet<TKVTClear, 2>;
using TKVTAlignTypes = TSet<TKVTAlignType, 1>;
using TKVTInpectorBaseTypes = TSet<TKVTInsTypeBase, 4>;
using TKVTInpectorTypes = TSet<TKVTInsType, 4>;
using TKVInspectorOptions = TSet<TKVInspectorOption, 1>;
using TKVTChanges = TSet<TKVTChangeEd, 1>;
using TKVTMapProviders = TSet<TKVTMapProvider, 2>;

// Event types. Each is called with the sending object first; a non-const reference is a value
// the handler sets. An empty function means no handler is assigned.
using TKVTGetFontListEvent = std::function<void(QObject* Sender, QStringList& List)>;
using TKVTInfoMsgEvent =
    std::function<void(QObject* Sender, const QString& Action, const QString& State)>;
using TKVTInfoSymEvent =
    std::function<void(QObject* Sender, const QString& Name, const QString& Note, TKVTUnits units)>;
using TKVTReadSymEvent = std::function<void(QObject* Sender, const QString& aFile, bool& aRead)>;
using TKVTUndoRedoEvent = std::function<void(QObject* Sender, bool emptyUndo, bool emptyRedo)>;
using TKVTMouseEvent =
    std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y)>;
using TKVTMouseMoveEvent =
    std::function<void(QObject* Sender, TShiftState Shift, float X, float Y)>;
using TKVTGetListValues = std::function<void(QObject* Sender, const QString& aName,
                                             QStringList& ListValues, bool& aFill)>;
using TKVTGMLCoordinateTransformEvent =
    std::function<void(QObject* Sender, int32_t EPSG, double X, double Y, double& Latitude,
                       double& Longitude, bool& Handled)>;

// The payload of a change notice; which fields a notice fills depends on the notice.
struct TKVChangeValue {
    int64_t fInt1 = 0;
    int64_t fInt2 = 0;
    float fSing = 0;
    bool fBool = false;
    QString fStr;
};

// A pointer position with its modifiers.
struct TKVSelectionValue {
    float X = 0;
    float Y = 0;
    TShiftState Shift;
};

// A paper size: millimetres, name and Windows paper code (256 is a user-defined size).
struct TKVTPaperType {
    float wmm = 0;
    float hmm = 0;
    QString name;
    int16_t value = 0;
};

// A line of text: first and last character and the origin as base values.
struct TKVTTxtInf {
    int32_t txF = 0;
    int32_t txT = 0;
    int64_t bX = 0;
    int64_t bY = 0;
};

// A line of text with a Single origin.
struct TKVTFTxtInf {
    int32_t txF = 0;
    int32_t txT = 0;
    float fX = 0;
    float fY = 0;
};

using TxtLines = std::vector<TKVTTxtInf>;
using TxtFLines = std::vector<TKVTFTxtInf>;

struct TKVTSize {
    float Ws = 0;
    float Hs = 0;
    float Ca = 0;
    int32_t Ci = 0;
    int32_t Wi = 0;
    int32_t Hi = 0;
};

// The editor's status texts.
struct TKVTSInfo {
    QString aAction;
    QString sState;
};

// The editor's page and scroll geometry.
struct TKVTDimScroll {
    int32_t wLab = 0; // label size in pixels
    int32_t hLab = 0;
    int64_t bWLab = 0; // base values
    int64_t bHLab = 0;
    int64_t bSWLab = 0;
    int64_t bSHLab = 0;
    float wLabMM = 0; // millimetres
    float hLabMM = 0;
    int32_t wScaleLab = 0;
    int32_t hScaleLab = 0;
    float sizeRuler = 0;
    int16_t lRuler = 0;
    int16_t tRuler = 0;
    int16_t rRuler = 0;
    int16_t bRuler = 0;
    int16_t marginLeft = 0;
    int16_t marginTop = 0;
    int16_t marginRight = 0;
    int16_t marginBottom = 0;
    int32_t totWidth = 0;
    int32_t totHeight = 0;
    int32_t gapScroll = 0;
    int32_t sPosX = 0;
    int32_t sPosY = 0;
    int32_t sMaxW = 0;
    int32_t sMaxH = 0;
    int32_t visibleW = 0;
    int32_t visibleH = 0;
    int32_t pageW = 0;
    int32_t pageH = 0;
    bool fReady = false;
};

// A geographic position with its UTM form.
struct TKVTCoordinate {
    double Lat = 0;
    double Lon = 0;
    int32_t UTM_Zone = 0;
    double UTM_X = 0;
    double UTM_Y = 0;
};
using TKVTCoordArr = std::vector<TKVTCoordinate>;

// A map tile and its pixel position in the composed image.
struct TKVTTileInfo {
    QString URL;
    int32_t X = 0;
    int32_t Y = 0;
};

struct TKVTWMSInfo {
    QString URL;
    QString BBox;
    int32_t Width = 0;
    int32_t Height = 0;
};

// A printer font metrics entry.
struct TFontEPL {
    int16_t dpi = 0;
    uint8_t value = 0;
    uint8_t dotsw = 0;
    uint8_t dotsh = 0;
};

// A code and its check digit, as 8-bit text.
struct TDigitControl {
    QByteArray Code;
    QByteArray DC;
};

// The observer through which a document notifies its editors, inspectors and previews.
class IKVObserver {
public:
    virtual ~IKVObserver() = default;
    virtual TKVDestUpdate TypeDest() const = 0;
    virtual void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) = 0;
};

// Capability interfaces. Items implement them by property family; code that works on any item
// of a family asks with dynamic_cast. Single lengths are display values in the document's
// units; base values are micrometres. Methods of the same name and signature in two interfaces
// are one method in a class that implements both.

class IKVTStroke {
public:
    virtual ~IKVTStroke() = default;
    virtual float GetPenWidth() const = 0;
    virtual TAlphaColor GetColor() const = 0;
    virtual void SetColor(TAlphaColor aColor) = 0;
    virtual void SetPenWidth(float aWidth) = 0;
};

class IKVTStyle {
public:
    virtual ~IKVTStyle() = default;
    virtual TKVLineType GetLineType() const = 0;
    virtual void SetLineType(TKVLineType aType) = 0;
};

// Line terminators.
class IKVTSTerm {
public:
    virtual ~IKVTSTerm() = default;
    virtual float GetSizeFrom() const = 0;
    virtual float GetSizeTo() const = 0;
    virtual TAlphaColor GetFromColor() const = 0;
    virtual TAlphaColor GetToColor() const = 0;
    virtual TKVTTermType GetFromType() const = 0;
    virtual TKVTTermType GetToType() const = 0;
    virtual int32_t BaseSizeFrom() const = 0;
    virtual int32_t BaseSizeTo() const = 0;
    virtual void SetFromType(TKVTTermType aType) = 0;
    virtual void SetToType(TKVTTermType aType) = 0;
    virtual void SetFromColor(TAlphaColor aColor) = 0;
    virtual void SetToColor(TAlphaColor aColor) = 0;
    virtual void SetSizeFrom(float aSize) = 0;
    virtual void SetSizeTo(float aSize) = 0;
    virtual void SetBaseSizeFrom(int32_t aSize) = 0;
    virtual void SetBaseSizeTo(int32_t aSize) = 0;
};

// Data binding of an item's text or image.
class IKVTData {
public:
    virtual ~IKVTData() = default;
    virtual TKVTFillType FillType() const = 0;
    virtual QString FillName() const = 0;
    virtual QString SymFillName() const = 0;
    virtual QString GetFormat() const = 0;
    virtual void SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) = 0;
};

class IKVTSText {
public:
    virtual ~IKVTSText() = default;
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& aText) = 0;
};

class IKVTFont {
public:
    virtual ~IKVTFont() = default;
    virtual float GetScaleX() const = 0;
    virtual QString GetFontName() const = 0;
    virtual float GetFontHeight() const = 0;
    virtual bool GetBold() const = 0;
    virtual bool GetItalic() const = 0;
    virtual bool GetUnderline() const = 0;
    virtual TAlphaColor GetFontColor() const = 0;
    virtual void SetFontName(const QString& aName) = 0;
    virtual void SetFontColor(TAlphaColor aColor) = 0;
    virtual void SetFontHeight(float aHeight) = 0;
    virtual void SetScaleX(float aScale) = 0;
    virtual void SetBold(bool aValue) = 0;
    virtual void SetItalic(bool aValue) = 0;
    virtual void SetUnderline(bool aValue) = 0;
    virtual void SetStrikeout(bool aValue) = 0;
};

class IKVTText {
public:
    virtual ~IKVTText() = default;
    virtual TFontStyles Style() const = 0;
    virtual QString FName() const = 0;
    virtual bool IsBold() const = 0;
    virtual bool IsItalic() const = 0;
    virtual bool IsUnderline() const = 0;
    virtual bool IsStrikeOut() const = 0;
    virtual float GetHeight() const = 0;
    virtual float GetScale() const = 0;
    virtual QString GetText() const = 0;
    // The screen position of the item's first point.
    virtual TKVTSPoint Position(const TVLRBaseDraw& aDraw) const = 0;
    virtual TAlphaColor FAColor() const = 0;
    virtual void SetText(const QString& aText) = 0;
};

class IKVTWidthHeight {
public:
    virtual ~IKVTWidthHeight() = default;
    virtual float GetHeight() const = 0;
    virtual float GetWidth() const = 0;
    virtual void SetHeight(float aHeight) = 0;
    virtual void SetWidth(float aWidth) = 0;
};

class IKVTSize {
public:
    virtual ~IKVTSize() = default;
    virtual float GetHeight() const = 0;
    virtual float GetWidth() const = 0;
    virtual int64_t BaseWidth() const = 0;
    virtual int64_t BaseHeight() const = 0;
    virtual void SetHeight(float aHeight) = 0;
    virtual void SetWidth(float aWidth) = 0;
    virtual void SetBaseHeight(int64_t aHeight) = 0;
    virtual void SetBaseWidth(int64_t aWidth) = 0;
};

class IKVTRadio {
public:
    virtual ~IKVTRadio() = default;
    virtual float GetRadio() const = 0;
    virtual int32_t GetBaseRadio() const = 0;
    virtual void SetBaseRadio(int32_t aRadio) = 0;
    virtual void SetRadio(float aRadio) = 0;
};

class IKVTAngle {
public:
    virtual ~IKVTAngle() = default;
    virtual TKVTAngle GetAngle() const = 0;
    virtual void SetAngle(TKVTAngle aAngle) = 0;
};

class IKVTCenter {
public:
    virtual ~IKVTCenter() = default;
    virtual float GetCenterX() const = 0;
    virtual float GetCenterY() const = 0;
    virtual int64_t GetBaseCenterX() const = 0;
    virtual int64_t GetBaseCenterY() const = 0;
    virtual void SetCenterX(float aX) = 0;
    virtual void SetCenterY(float aY) = 0;
};

class IKVTPadding {
public:
    virtual ~IKVTPadding() = default;
    virtual float GetPaddingX() const = 0;
    virtual float GetPaddingY() const = 0;
    virtual void SetPaddingX(float aPadding) = 0;
    virtual void SetPaddingY(float aPadding) = 0;
};

class IKVTAlign {
public:
    virtual ~IKVTAlign() = default;
    virtual TKVTHorzAlign GetHorzAlign() const = 0;
    virtual TKVTVertAlign GetVertAlign() const = 0;
    virtual void SetHorzAlign(TKVTHorzAlign aAlign) = 0;
    virtual void SetVertAlign(TKVTVertAlign aAlign) = 0;
};

class IKVTBack {
public:
    virtual ~IKVTBack() = default;
    virtual TAlphaColor GetBackColor() const = 0;
    virtual bool GetFilled() const = 0;
    virtual void SetFilled(bool aFilled) = 0;
    virtual void SetBackColor(TAlphaColor aColor) = 0;
};

// An item connectors can attach to.
class IKVTLink {
public:
    virtual ~IKVTLink() = default;
    virtual TKVTPto LinkPoint(uint16_t aIndex) const = 0;
    virtual int32_t InternalID() const = 0;
    // Fills aLink and returns True when the base point (bX, bY) hits one of the link points.
    virtual bool CheckLink(int64_t bX, int64_t bY, TKVLink& aLink) = 0;
};

class IKVTBarcode {
public:
    virtual ~IKVTBarcode() = default;
    virtual float GetBarWidth() const = 0;
    virtual float GetBarHeight() const = 0;
    virtual float GetPaddingX() const = 0;
    virtual float GetPaddingY() const = 0;
    virtual float GetFactor() const = 0;
    virtual TKVTHorzAlign GetHorzAlign() const = 0;
    virtual TKVTAngle GetAngle() const = 0;
    virtual float GetFontHeight() const = 0;
    virtual bool GetShowNumber() const = 0;
    virtual TKVTBarType GetBarType() const = 0;
    // The text encoded, for showing; the bar pattern, one byte per bar or space.
    virtual QString GetCCode() const = 0;
    virtual QByteArray GetDrCode() const = 0;
    virtual QByteArray GetAnsiCode() const = 0;
    virtual QString GetFontName() const = 0;
    // The document's conversions of a length to screen and printer pixels.
    virtual float GetDrawValue(float aValue, int32_t aDpi) const = 0;
    virtual int32_t GetPrintValue(float aValue, int32_t aDpi) const = 0;
};

class IKVTBar1D2D {
public:
    virtual ~IKVTBar1D2D() = default;
    virtual float GetBarWidth() const = 0;
    virtual float GetBarHeight() const = 0;
    virtual float GetFactor() const = 0;
    virtual void SetFactor(float aFactor) = 0;
    virtual void SetBarHeight(float aHeight) = 0;
    virtual void SetBarWidth(float aWidth) = 0;
};

} // namespace kvt
