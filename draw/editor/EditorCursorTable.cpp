#include "draw/editor/EditorCursorTable.h"

#include "draw/editor/SurfaceInput.h"

namespace kvt {

namespace {

// Every picture points with its middle.
constexpr QPoint kCursorHotSpot(15, 15);

} // namespace

const std::vector<TEditorCursorEntry>& EditorCursorTable() {
    static const std::vector<TEditorCursorEntry> table = {
        {5, "QL_MOVELEFT", "movehorz", kCursorHotSpot},
        {6, "QL_MOVETOP", "movevert", kCursorHotSpot},
        {7, "QL_MOVELINE", "link", kCursorHotSpot},
        {8, "QL_TEXT", "text", kCursorHotSpot},
        {9, "QL_RECT", "draw", kCursorHotSpot},
        {10, "QL_SYMB", "object", kCursorHotSpot},
        {11, "QL_LINE", "draw", kCursorHotSpot},
        {12, "QL_PARA", "text", kCursorHotSpot},
        {13, "QL_BARC", "code", kCursorHotSpot},
        {14, "QL_ADDT", "text", kCursorHotSpot},
        {15, "QL_IMAG", "object", kCursorHotSpot},
        {16, "QL_TABL", "object", kCursorHotSpot},
        {17, "QL_ASKT", "text", kCursorHotSpot},
        {18, "QL_POLT", "text", kCursorHotSpot},
        {19, "QL_REFLINE", "pick", kCursorHotSpot},
        {22, "QL_LAYOUT", "object", kCursorHotSpot},
        {23, "QL_PDF", "code", kCursorHotSpot},
        {24, "QL_DATMA", "code", kCursorHotSpot},
        {25, "QL_QRCODE", "code", kCursorHotSpot},
        {26, "QL_CIRCLE", "draw", kCursorHotSpot},
        {27, "QL_DATETIME", "text", kCursorHotSpot},
        {28, "QL_HEDIT", "movehorz", kCursorHotSpot},
        {29, "QL_VEDIT", "movevert", kCursorHotSpot},
        {30, "QL_TRIANGLE", "draw", kCursorHotSpot},
        {31, "QL_POLYLINE", "draw", kCursorHotSpot},
        {32, "QL_CIRCLEPR", "draw", kCursorHotSpot},
        {33, "QL_TRIM", "pick", kCursorHotSpot},
        {34, "QL_CIRCLE2P", "draw", kCursorHotSpot},
        {35, "QL_CIRCLE3P", "draw", kCursorHotSpot},
        {36, "QL_ELLIPSE", "draw", kCursorHotSpot},
        {37, "QL_MOVE", "move", kCursorHotSpot},
        {38, "QL_MOVERADIO", "move", kCursorHotSpot},
        {39, "QL_FLOW", "object", kCursorHotSpot},
        {40, "QL_LINK", "link", kCursorHotSpot},
        {41, "QL_RANK", "object", kCursorHotSpot},
        {42, "QL_ARC3P", "draw", kCursorHotSpot},
        {43, "QL_POINT", "draw", kCursorHotSpot},
        {44, "QL_NUTRI", "object", kCursorHotSpot},
        {45, "QL_PACK", "object", kCursorHotSpot},
        {46, "QL_DIM", "dimension", kCursorHotSpot},
        {47, "QL_DIST", "dimension", kCursorHotSpot},
        {48, "QL_EQUI", "pick", kCursorHotSpot},
        {49, "QL_SIDE", "pick", kCursorHotSpot},
        {50, "QL_DIMRAD", "dimension", kCursorHotSpot},
    };
    return table;
}

const char* EditorCursorFamily(int32_t aNumber) {
    for (const TEditorCursorEntry& e : EditorCursorTable())
        if (e.Number == aNumber) return e.Picture;
    return nullptr;
}

std::optional<Qt::CursorShape> SystemCursorShape(int32_t aNumber) {
    switch (aNumber) {
    case 0: return Qt::ArrowCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    default: return std::nullopt;
    }
}

} // namespace kvt
