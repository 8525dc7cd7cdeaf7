#pragma once

// The inspector's enumerations and sets: cell layout and editor kinds, row types and the option
// lists behind list cells.
// Enumeration ordinals are file format; see Types.h for the rules these follow.

#include "core/foundation/Set.h"

#include <cstdint>

namespace kvt {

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

// Sets, with the width in bytes their records store.
using TKVTInpectorBaseTypes = TSet<TKVTInsTypeBase, 4>;
using TKVTInpectorTypes = TSet<TKVTInsType, 4>;
using TKVInspectorOptions = TSet<TKVInspectorOption, 1>;

} // namespace kvt
