#pragma once

// The item kinds and the enumerations of their properties: lines, terminators, flows, links,
// dimensions, fills, images, gauges, tables, symbols, alignment and data binding.
// Enumeration ordinals are file format; see Types.h for the rules these follow.

#include <cstdint>

namespace kvt {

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
// The last built-in kind and the number of values up to it (itUndefined included); a kind
// registered at run time (ItemKindList.h) takes a value after it.
constexpr TKVTItemType kLastItemType = itRichText;
constexpr int32_t kItemKindCount = int32_t{kLastItemType} + 1;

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

} // namespace kvt
