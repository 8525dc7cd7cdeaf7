#include "draw/preview/PreviewLayout.h"

#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

// The quotient is taken in single precision before it scales the other side, so the paper's
// size on screen is the same pixel count on every platform.
int32_t ScaledSide(int32_t aAvailable, float aSide, float aOther) {
    const float q = static_cast<float>(aAvailable) / aSide;
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(q) * aOther));
}

} // namespace

std::optional<TPreviewLayout> PreviewLayout(const TPreviewLayoutInput& aInput) {
    const TPreviewLayoutInput& in = aInput;
    if (in.ClientWidth <= 0 || in.ClientHeight <= 0) return std::nullopt;
    if (!(in.PaperWidth > 0.0f) || !(in.PaperHeight > 0.0f)) return std::nullopt;
    const int32_t aw = in.ClientWidth - 2 * in.Margin - in.BarRoom;
    const int32_t ah = in.ClientHeight - 2 * in.Margin - in.BarRoom;
    if (aw <= 0 || ah <= 0) return std::nullopt;

    TPreviewLayout l;
    if (in.ViewType == vtFitWidth) {
        l.cw = aw;
        l.ch = ScaledSide(aw, in.PaperWidth, in.PaperHeight);
        l.ContentWidth = in.ClientWidth;
        l.ContentHeight = l.ch + 2 * in.Margin;
        l.MarginLeft = (in.ClientWidth - l.cw) / 2;
        l.MarginTop = in.ClientHeight > l.ContentHeight ? (in.ClientHeight - l.ch) / 2 : in.Margin;
    } else {
        l.ch = ScaledSide(aw, in.PaperWidth, in.PaperHeight);
        if (l.ch > ah) {
            l.ch = ah;
            l.cw = ScaledSide(ah, in.PaperHeight, in.PaperWidth);
        } else {
            l.cw = aw;
        }
        l.ContentWidth = in.ClientWidth;
        l.ContentHeight = in.ClientHeight;
        l.MarginLeft = (in.ClientWidth - l.cw) / 2;
        l.MarginTop = (in.ClientHeight - l.ch) / 2;
    }
    l.ZScale = static_cast<float>(l.cw) / in.PaperWidth;
    return l;
}

int32_t ClampScroll(int64_t aPosition, int32_t aContent, int32_t aClient) {
    const int64_t top = std::max<int64_t>(0, static_cast<int64_t>(aContent) - aClient);
    return static_cast<int32_t>(std::clamp<int64_t>(aPosition, 0, top));
}

std::vector<TPreviewCell> PreviewCells(const TPreviewCellsInput& aInput) {
    const TPreviewCellsInput& in = aInput;
    const auto offset = [](int64_t aMargin, int64_t aSize, int64_t aGap, int32_t aIndex,
                           int32_t aDpi) {
        const int64_t base = aMargin + (static_cast<int64_t>(aIndex) - 1) * (aSize + aGap);
        return static_cast<float>(static_cast<double>(base) * aDpi / 25400.0);
    };
    std::vector<TPreviewCell> cells;
    const bool first = in.CurrentPage == 1;
    int32_t column = first ? std::max(1, in.FirstCol) : 1;
    int32_t label = in.CurrentLabel;
    for (int32_t row = first ? std::max(1, in.FirstRow) : 1;
         row <= in.Rows && label <= in.LabelsToPrint; ++row) {
        const float dsy = offset(in.MarginTop, in.LabelHeight, in.GapVert, row, in.Dpiy);
        for (; column <= in.Columns && label <= in.LabelsToPrint; ++column, ++label)
            cells.push_back({row, column,
                             offset(in.MarginLeft, in.LabelWidth, in.GapHorz, column, in.Dpix), dsy,
                             label});
        column = 1;
    }
    return cells;
}

TPreviewNavigation PreviewNavigation(int32_t aPage, int32_t aPages) {
    TPreviewNavigation n;
    if (aPages == 1) {
        n.Text = QStringLiteral("1 / 1");
        n.ReadOnly = true;
        return n;
    }
    n.First = n.Prior = aPage > 1;
    n.Next = n.Last = aPage < aPages;
    n.Text = QStringLiteral("%1 / %2").arg(aPage).arg(aPages);
    return n;
}

std::optional<int32_t> PreviewTypedPage(const QString& aText, int32_t aPages) {
    bool ok = false;
    const int32_t page = aText.section(u'/', 0, 0).trimmed().toInt(&ok);
    if (!ok || aPages <= 0) return std::nullopt;
    return std::clamp(page, 1, aPages);
}

} // namespace kvt
