#pragma once

// The cells of the item rows (row kind 2) by name: the editor kind and number each property's
// cell goes by. The row builders (JSONUtilsItems.cpp) write these addresses and the inspector's
// edit tables (core/editing/PropRows*.cpp) apply them, so that a builder and the table
// that changes what it shows cannot disagree.

#include "core/foundation/InspectorEnums.h"

#include <cstdint>

namespace kvt {

struct TItemCell {
    TKVTInsProp Prop;
    int32_t Id;
};

namespace cells {

namespace level {
inline constexpr TItemCell ValueColor{ipColor, 1}, Alpha{ipAlpha, 2}, AngleGap{ipFloat, 3},
    Maximum{ipFloat, 4}, Value{ipFloat, 5}, Type{ipList, 6};
}

namespace rank {
inline constexpr TItemCell EmptyColor{ipColor, 1}, Alpha{ipAlpha, 2}, DrawEmpty{ipBool, 3},
    Maximum{ipInt, 4}, Position{ipInt, 5}, Type{ipList, 6}, Field{ipList, 7}, Pos{ipList, 8};
// The gap between the symbols, which takes the line type's place in the border row.
inline constexpr TItemCell Gap{ipFloat, 10};
}

namespace nutri {
inline constexpr TItemCell ValueColor{ipColor, 1}, TitleColor{ipColor, 2}, CharColor{ipColor, 3},
    AColor{ipColor, 5}, BColor{ipColor, 6}, CColor{ipColor, 7}, DColor{ipColor, 8},
    EColor{ipColor, 9}, Title{ipText, 1}, ShowTitle{ipBool, 1}, BlackWhite{ipBool, 2},
    Margin{ipFloat, 1}, Gap{ipFloat, 2}, GapValue{ipFloat, 3}, InnerRadio{ipFloat, 4};
}

namespace table {
inline constexpr TItemCell Data{ipList, 1}, GridType{ipList, 5}, FixedSize{ipBool, 6},
    GridWidth{ipFloat, 3}, GridColor{ipColor, 1}, PaddingX{ipFloat, 10}, PaddingY{ipFloat, 11};
// The title band.
inline constexpr TItemCell ShowTitle{ipBool, 1}, TitleHeight{ipFloat, 1}, BackColor{ipColor, 2},
    BackAlpha{ipAlpha, 1}, Fill{ipBool, 5}, Title{ipText, 1}, FontColor{ipColor, 3},
    FontHeight{ipFloat, 2}, FontName{ipList, 2}, Bold{ipBool, 2}, Italic{ipBool, 3},
    Underline{ipBool, 4};
} // namespace table

namespace package {
inline constexpr TItemCell NameWidth{ipText, 1}, NameLength{ipText, 2}, NameHeight{ipText, 3},
    Format{ipText, 4}, Width{ipFloat, 1}, Length{ipFloat, 2}, Height{ipFloat, 3},
    FontHeight{ipFloat, 4}, BoxFontHeight{ipFloat, 5}, FontColor{ipColor, 1}, SizeColor{ipColor, 2},
    Style{ipList, 1};
}

namespace sector {
inline constexpr TItemCell StartAngle{ipFloat, 1}, SweepAngle{ipFloat, 2};
}

namespace symbol {
inline constexpr TItemCell Angle{ipFloat, 1}, Scale{ipFloat, 2};
}

namespace image {
inline constexpr TItemCell File{ipImage, 1}, Aspect{ipBool, 1}, Embedded{ipBool, 2},
    Field{ipList, 3}, Filter{ipList, 4}, Frame{ipList, 5}, Radius{ipFloat, 6}, Padding{ipFloat, 7};
}

// The bar sizes and switches a 1D code and a poly-text share.
namespace bars {
inline constexpr TItemCell BarWidth{ipFloat, 5}, BarHeight{ipFloat, 6}, ShowNumber{ipBool, 1},
    Checksum{ipBool, 2}, Factor{ipFloat, 9}, Angle{ipList, 8}, Symbology{ipList, 2};
}

// The 1D barcode; its code and alignment cells are matched on any number.
namespace barcode {
inline constexpr TItemCell Symbology{ipList, 1}, Field{ipList, 2}, FontName{ipList, 3},
    FontHeight{ipFloat, 1}, Filled{ipBool, 3}, Color{ipColor, 1}, BackColor{ipColor, 2},
    Code{ipCode, 1}, Align{ipAlignHorz, 1};
}

// The two-dimensional codes share their rows; the numbers keep the three kinds apart.
struct TCodeCells {
    TItemCell Code, BarWidth, BarHeight, Factor;
};

namespace pdf417 {
inline constexpr TCodeCells Code{{ipMemo, 10}, {ipFloat, 10}, {ipFloat, 11}, {ipFloat, 12}};
inline constexpr TItemCell Rows{ipInt, 4}, Cols{ipInt, 5}, Truncated{ipBool, 4};
}

namespace datamatrix {
inline constexpr TCodeCells Code{{ipMemo, 11}, {ipFloat, 13}, {ipFloat, 14}, {ipFloat, 15}};
}

namespace qrcode {
inline constexpr TCodeCells Code{{ipMemo, 12}, {ipFloat, 16}, {ipFloat, 17}, {ipFloat, 18}};
}

namespace polytext {
inline constexpr TItemCell Data{ipList, 1}, Elements{ipPolyText, 2}, PolyType{ipList, 10};
}

namespace arrowline {
inline constexpr TItemCell Text{ipText, 1}, TextPos{ipList, 1}, TextMeasure{ipBool, 1};
}

namespace dim {
inline constexpr TItemCell TextMeasure{ipBool, 1}, Text{ipText, 2}, Style{ipList, 1};
}

namespace text {
inline constexpr TItemCell Bold{ipBool, 1}, Italic{ipBool, 2};
}

} // namespace cells

} // namespace kvt
