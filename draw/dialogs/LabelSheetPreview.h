#pragma once

// The picture of a label sheet in the set-up dialog: where the sheet and each label fall in a
// box of pixels, which labels come before the first one to print, and which label a point
// names. Pure geometry, painted by PaintLabelSheet; both front ends share it.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

class QImage;

namespace kvt {

// The sheet in the document's units and the print start (row and column from 1).
struct TLabelSheetInput {
    int32_t BoxWidth = 0;
    int32_t BoxHeight = 0;
    double PaperWidth = 0;
    double PaperHeight = 0;
    double LabelWidth = 0;
    double LabelHeight = 0;
    double MarginLeft = 0;
    double MarginTop = 0;
    double GapX = 0;
    double GapY = 0;
    int32_t Rows = 0;
    int32_t Columns = 0;
    int32_t FirstRow = 0;
    int32_t FirstCol = 0;
};

struct TLabelSheetCell {
    int32_t Row = 0; // from 1
    int32_t Col = 0;
    QRect Rect;
    QColor Fill;
};

struct TLabelSheetPreview {
    // False when the paper has no size (or the box no room): only the grey box is drawn and
    // no point names a label.
    bool Valid = false;
    QSize Box;
    QRect Sheet;
    int32_t MarginLeft = 0;
    int32_t MarginTop = 0;
    int32_t LabelWidth = 0;
    int32_t LabelHeight = 0;
    int32_t GapX = 0;
    int32_t GapY = 0;
    int32_t Rows = 0;
    int32_t Columns = 0;
    std::vector<TLabelSheetCell> Labels;

    // The labels with their gaps, from the first label's corner.
    QRect Block() const;
    // The label (row, column from 1) under aPoint; nothing outside the block or when the
    // block has no size.
    std::optional<std::pair<int32_t, int32_t>> CellAt(QPoint aPoint) const;
};

inline const QColor LabelSheetGrey{160, 160, 160};
inline const QColor LabelSkipped{255, 255, 204};
inline const QColor LabelPrinted{204, 255, 255};

// The preview of a box of aInput.BoxWidth x BoxHeight pixels, the sheet inset by 4 pixels.
TLabelSheetPreview LabelSheetPreview(const TLabelSheetInput& aInput);
// Paints the preview into aImage (at least the box's size) from (0, 0).
void PaintLabelSheet(QImage& aImage, const TLabelSheetPreview& aPreview);

} // namespace kvt
