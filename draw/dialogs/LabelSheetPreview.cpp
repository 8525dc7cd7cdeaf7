#include "draw/dialogs/LabelSheetPreview.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

namespace kvt {

namespace {

// Half to even, saturated: a pixel count from a ratio of document lengths.
int32_t Pixels(double aValue) {
    const double r = std::nearbyint(aValue);
    if (!(r > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (!(r < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

} // namespace

QRect TLabelSheetPreview::Block() const {
    if (!Valid) return {};
    const int64_t w = int64_t(Columns) * (int64_t(LabelWidth) + GapX);
    const int64_t h = int64_t(Rows) * (int64_t(LabelHeight) + GapY);
    if (w <= 0 || h <= 0 || w > std::numeric_limits<int32_t>::max() ||
        h > std::numeric_limits<int32_t>::max())
        return {};
    return QRect(Sheet.left() + MarginLeft, Sheet.top() + MarginTop, int32_t(w), int32_t(h));
}

std::optional<std::pair<int32_t, int32_t>> TLabelSheetPreview::CellAt(QPoint aPoint) const {
    const QRect block = Block();
    if (block.isEmpty() || !block.contains(aPoint)) return std::nullopt;
    const int32_t col = (aPoint.x() - block.left()) / (LabelWidth + GapX) + 1;
    const int32_t row = (aPoint.y() - block.top()) / (LabelHeight + GapY) + 1;
    return std::make_pair(row, col);
}

TLabelSheetPreview LabelSheetPreview(const TLabelSheetInput& aInput) {
    TLabelSheetPreview p;
    p.Box = QSize(aInput.BoxWidth, aInput.BoxHeight);
    const int32_t w = aInput.BoxWidth - 8;
    const int32_t h = aInput.BoxHeight - 8;
    const double pw = aInput.PaperWidth;
    const double ph = aInput.PaperHeight;
    // A paper of no size has no proportions to scale the labels by.
    if (!(pw > 0) || !(ph > 0) || w <= 0 || h <= 0) return p;
    p.Valid = true;
    int32_t sheetW = w;
    int32_t sheetH = h;
    if (pw / ph > double(w) / double(h))
        sheetH = Pixels(ph * w / pw);
    else
        sheetW = Pixels(pw * h / ph);
    p.Sheet = QRect((w - sheetW) / 2 + 4, (h - sheetH) / 2 + 4, sheetW, sheetH);
    const double sx = double(sheetW) / pw;
    const double sy = double(sheetH) / ph;
    p.LabelWidth = Pixels(aInput.LabelWidth * sx);
    p.MarginLeft = Pixels(aInput.MarginLeft * sx);
    p.GapX = Pixels(aInput.GapX * sx);
    p.LabelHeight = Pixels(aInput.LabelHeight * sy);
    p.MarginTop = Pixels(aInput.MarginTop * sy);
    p.GapY = Pixels(aInput.GapY * sy);
    p.Rows = aInput.Rows;
    p.Columns = aInput.Columns;
    if (p.Rows <= 0 || p.Columns <= 0) return p;
    QColor fill = LabelSkipped;
    p.Labels.reserve(size_t(p.Rows) * size_t(p.Columns));
    for (int32_t r = 0; r < p.Rows; ++r)
        for (int32_t c = 0; c < p.Columns; ++c) {
            // Every label from the first one to print on is printed, row by row.
            if (c + 1 >= aInput.FirstCol && r + 1 >= aInput.FirstRow) fill = LabelPrinted;
            const int64_t left =
                int64_t(p.Sheet.left()) + p.MarginLeft + int64_t(c) * (p.LabelWidth + p.GapX);
            const int64_t top =
                int64_t(p.Sheet.top()) + p.MarginTop + int64_t(r) * (p.LabelHeight + p.GapY);
            p.Labels.push_back({r + 1, c + 1,
                                QRect(int32_t(left), int32_t(top), p.LabelWidth, p.LabelHeight),
                                fill});
        }
    return p;
}

void PaintLabelSheet(QImage& aImage, const TLabelSheetPreview& aPreview) {
    QPainter painter(&aImage);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(0, 0), aPreview.Box), LabelSheetGrey);
    if (!aPreview.Valid) return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(aPreview.Sheet, Qt::white);
    QPen pen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    for (const TLabelSheetCell& label : aPreview.Labels) {
        painter.fillRect(label.Rect, label.Fill);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Half a pixel in: the outline covers whole pixels from the label's corner to its
        // far edge.
        painter.drawRect(QRectF(label.Rect.left() + 0.5, label.Rect.top() + 0.5, label.Rect.width(),
                                label.Rect.height()));
    }
}

} // namespace kvt
