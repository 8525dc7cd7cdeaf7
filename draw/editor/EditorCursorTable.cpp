#include "draw/editor/EditorCursorTable.h"

#include <iterator>

namespace kvt {

namespace {

// Every picture points with its middle.
constexpr QPoint kCursorHotSpot(15, 15);

// Every tool's shape, by rising number.
constexpr TEditorCursorEntry kRows[] = {
    {crMoveLeft, "QL_MOVELEFT", "movehorz", kCursorHotSpot},
    {crMoveTop, "QL_MOVETOP", "movevert", kCursorHotSpot},
    {crMoveLine, "QL_MOVELINE", "link", kCursorHotSpot},
    {crText, "QL_TEXT", "text", kCursorHotSpot},
    {crRect, "QL_RECT", "draw", kCursorHotSpot},
    {crSymbol, "QL_SYMB", "object", kCursorHotSpot},
    {crLine, "QL_LINE", "draw", kCursorHotSpot},
    {crParagraph, "QL_PARA", "text", kCursorHotSpot},
    {crBarcode, "QL_BARC", "code", kCursorHotSpot},
    {crAddText, "QL_ADDT", "text", kCursorHotSpot},
    {crImage, "QL_IMAG", "object", kCursorHotSpot},
    {crTable, "QL_TABL", "object", kCursorHotSpot},
    {crAskText, "QL_ASKT", "text", kCursorHotSpot},
    {crPolyText, "QL_POLT", "text", kCursorHotSpot},
    {crRefLine, "QL_REFLINE", "pick", kCursorHotSpot},
    {crLayout, "QL_LAYOUT", "object", kCursorHotSpot},
    {crPDF417, "QL_PDF", "code", kCursorHotSpot},
    {crDataMatrix, "QL_DATMA", "code", kCursorHotSpot},
    {crQRCode, "QL_QRCODE", "code", kCursorHotSpot},
    {crCircle, "QL_CIRCLE", "draw", kCursorHotSpot},
    {crDateTime, "QL_DATETIME", "text", kCursorHotSpot},
    {crHEdit, "QL_HEDIT", "movehorz", kCursorHotSpot},
    {crVEdit, "QL_VEDIT", "movevert", kCursorHotSpot},
    {crTriangle, "QL_TRIANGLE", "draw", kCursorHotSpot},
    {crPolyline, "QL_POLYLINE", "draw", kCursorHotSpot},
    {crCirclePR, "QL_CIRCLEPR", "draw", kCursorHotSpot},
    {crTrim, "QL_TRIM", "pick", kCursorHotSpot},
    {crCircle2P, "QL_CIRCLE2P", "draw", kCursorHotSpot},
    {crCircle3P, "QL_CIRCLE3P", "draw", kCursorHotSpot},
    {crEllipse, "QL_ELLIPSE", "draw", kCursorHotSpot},
    {crMove, "QL_MOVE", "move", kCursorHotSpot},
    {crMoveRadius, "QL_MOVERADIO", "move", kCursorHotSpot},
    {crFlow, "QL_FLOW", "object", kCursorHotSpot},
    {crLink, "QL_LINK", "link", kCursorHotSpot},
    {crRank, "QL_RANK", "object", kCursorHotSpot},
    {crArc3P, "QL_ARC3P", "draw", kCursorHotSpot},
    {crPoint, "QL_POINT", "draw", kCursorHotSpot},
    {crNutriScore, "QL_NUTRI", "object", kCursorHotSpot},
    {crPackage, "QL_PACK", "object", kCursorHotSpot},
    {crDim, "QL_DIM", "dimension", kCursorHotSpot},
    {crDistance, "QL_DIST", "dimension", kCursorHotSpot},
    {crEquidist, "QL_EQUI", "pick", kCursorHotSpot},
    {crSide, "QL_SIDE", "pick", kCursorHotSpot},
    {crDimRad, "QL_DIMRAD", "dimension", kCursorHotSpot},
};

// One row for each of the tools' shapes: rising numbers from the first shape to the last, the
// two unused numbers left out.
constexpr bool EveryToolShape() {
    int32_t before = kFirstToolCursor - 1;
    for (const TEditorCursorEntry& e : kRows) {
        if (e.Number <= before || e.Number > kLastToolCursor || e.Number == 20 || e.Number == 21)
            return false;
        before = e.Number;
    }
    return before == kLastToolCursor &&
           std::size(kRows) == static_cast<size_t>(kLastToolCursor - kFirstToolCursor + 1 - 2);
}
static_assert(EveryToolShape(), "a tool's shape has no row of its own in the cursor table");

} // namespace

const std::vector<TEditorCursorEntry>& EditorCursorTable() {
    static const std::vector<TEditorCursorEntry> table(std::begin(kRows), std::end(kRows));
    return table;
}

const char* EditorCursorFamily(int32_t aNumber) {
    for (const TEditorCursorEntry& e : EditorCursorTable())
        if (e.Number == aNumber) return e.Picture;
    return nullptr;
}

std::optional<Qt::CursorShape> SystemCursorShape(int32_t aNumber) {
    switch (aNumber) {
    case crArrow: return Qt::ArrowCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    default: return std::nullopt;
    }
}

} // namespace kvt
