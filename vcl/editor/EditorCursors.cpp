#include "vcl/editor/EditorCursors.h"

#include "draw/editing/SurfaceInput.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <array>
#include <optional>

namespace kvt {

namespace {

// Every picture points with its middle.
constexpr QPoint kMiddle(15, 15);

constexpr int32_t kLastNumber = 50;

std::optional<Qt::CursorShape> SystemShape(int32_t aNumber) {
    switch (aNumber) {
    case 0: return Qt::ArrowCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    default: return std::nullopt;
    }
}

// The numbered shapes, loaded once: a slot without a picture holds the cross.
const std::array<QCursor, kLastNumber + 1>& LoadedCursors() {
    static const std::array<QCursor, kLastNumber + 1> cursors = [] {
        std::array<QCursor, kLastNumber + 1> all;
        all.fill(QCursor(Qt::CrossCursor));
        for (const TEditorCursorEntry& e : EditorCursorTable()) {
            const QPixmap picture(EditorCursorPicture(e.Picture));
            if (!picture.isNull())
                all[size_t(e.Number)] = QCursor(picture, e.HotSpot.x(), e.HotSpot.y());
        }
        return all;
    }();
    return cursors;
}

} // namespace

const std::vector<TEditorCursorEntry>& EditorCursorTable() {
    static const std::vector<TEditorCursorEntry> table = {
        {5, "QL_MOVELEFT", "movehorz", kMiddle}, {6, "QL_MOVETOP", "movevert", kMiddle},
        {7, "QL_MOVELINE", "link", kMiddle},     {8, "QL_TEXT", "text", kMiddle},
        {9, "QL_RECT", "draw", kMiddle},         {10, "QL_SYMB", "object", kMiddle},
        {11, "QL_LINE", "draw", kMiddle},        {12, "QL_PARA", "text", kMiddle},
        {13, "QL_BARC", "code", kMiddle},        {14, "QL_ADDT", "text", kMiddle},
        {15, "QL_IMAG", "object", kMiddle},      {16, "QL_TABL", "object", kMiddle},
        {17, "QL_ASKT", "text", kMiddle},        {18, "QL_POLT", "text", kMiddle},
        {19, "QL_REFLINE", "pick", kMiddle},     {22, "QL_LAYOUT", "object", kMiddle},
        {23, "QL_PDF", "code", kMiddle},         {24, "QL_DATMA", "code", kMiddle},
        {25, "QL_QRCODE", "code", kMiddle},      {26, "QL_CIRCLE", "draw", kMiddle},
        {27, "QL_DATETIME", "text", kMiddle},    {28, "QL_HEDIT", "movehorz", kMiddle},
        {29, "QL_VEDIT", "movevert", kMiddle},   {30, "QL_TRIANGLE", "draw", kMiddle},
        {31, "QL_POLYLINE", "draw", kMiddle},    {32, "QL_CIRCLEPR", "draw", kMiddle},
        {33, "QL_TRIM", "pick", kMiddle},        {34, "QL_CIRCLE2P", "draw", kMiddle},
        {35, "QL_CIRCLE3P", "draw", kMiddle},    {36, "QL_ELLIPSE", "draw", kMiddle},
        {37, "QL_MOVE", "move", kMiddle},        {38, "QL_MOVERADIO", "move", kMiddle},
        {39, "QL_FLOW", "object", kMiddle},      {40, "QL_LINK", "link", kMiddle},
        {41, "QL_RANK", "object", kMiddle},      {42, "QL_ARC3P", "draw", kMiddle},
        {43, "QL_POINT", "draw", kMiddle},       {44, "QL_NUTRI", "object", kMiddle},
        {45, "QL_PACK", "object", kMiddle},      {46, "QL_DIM", "dimension", kMiddle},
        {47, "QL_DIST", "dimension", kMiddle},   {48, "QL_EQUI", "pick", kMiddle},
        {49, "QL_SIDE", "pick", kMiddle},        {50, "QL_DIMRAD", "dimension", kMiddle},
    };
    return table;
}

QString EditorCursorPicture(const char* aPicture) {
    return QStringLiteral(":/vellora/editor/cursors/%1.png").arg(QLatin1String(aPicture));
}

QCursor EditorCursor(int32_t aNumber) {
    if (const auto shape = SystemShape(aNumber)) return QCursor(*shape);
    if (aNumber < 0 || aNumber > kLastNumber) return QCursor(Qt::CrossCursor);
    return LoadedCursors()[size_t(aNumber)];
}

QPixmap EditorButtonPicture(const QString& aName) {
    QPixmap picture(QStringLiteral(":/vellora/editor/%1.png").arg(aName));
    if (!picture.isNull()) picture.setMask(picture.createMaskFromColor(Qt::white));
    return picture;
}

} // namespace kvt
