#pragma once

// Where the print preview puts the paper and the label cells of one page. Both front ends'
// preview controls only paint what this computes.

#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kvt {

struct TPreviewLayoutInput {
    int32_t ClientWidth = 0;
    int32_t ClientHeight = 0;
    int32_t Margin = 10;
    float PaperWidth = 0.0f; // the paper in screen pixels
    float PaperHeight = 0.0f;
    TKVTViewType ViewType = vtFitPage;
    // Room kept for a scroll bar on both sides of the available area whether one is shown or
    // not (a bar that overlays the page); the content and the centring use the whole client.
    int32_t BarRoom = 0;
};

struct TPreviewLayout {
    int32_t cw = 0; // the paper on screen
    int32_t ch = 0;
    int32_t MarginLeft = 0; // the paper's corner in the content
    int32_t MarginTop = 0;
    int32_t ContentWidth = 0;
    int32_t ContentHeight = 0;
    float ZScale = 1.0f; // screen pixels of the page per pixel of the paper
    bool operator==(const TPreviewLayout&) const = default;
};

// Nothing for an empty client area or paper (the control keeps what it had). The two-page
// and zoom types lay out as the whole page, so the control never stays blank.
std::optional<TPreviewLayout> PreviewLayout(const TPreviewLayoutInput& aInput);

// A scroll position kept within 0 .. content - client.
int32_t ClampScroll(int64_t aPosition, int32_t aContent, int32_t aClient);

// The print run and the sheet as the page painter needs them; lengths in base units.
struct TPreviewCellsInput {
    int32_t CurrentPage = 1;
    int32_t CurrentLabel = 1;
    int32_t LabelsToPrint = 0;
    int32_t FirstRow = 1;
    int32_t FirstCol = 1;
    int32_t Rows = 1;
    int32_t Columns = 1;
    int64_t MarginTop = 0;
    int64_t LabelHeight = 0;
    int64_t GapVert = 0;
    int64_t MarginLeft = 0;
    int64_t LabelWidth = 0;
    int64_t GapHorz = 0;
    int32_t Dpix = 96;
    int32_t Dpiy = 96;
};

struct TPreviewCell {
    int32_t aRow = 0;
    int32_t aCol = 0;
    float DSX = 0.0f; // the cell's corner in pixels at the paper's resolution
    float DSY = 0.0f;
    int32_t Label = 0; // the label number of the run
    bool operator==(const TPreviewCell&) const = default;
};

// The cells of the current page in drawing order: the first page starts at the run's first
// row and column, later rows and pages at column 1; the run's label count ends them.
std::vector<TPreviewCell> PreviewCells(const TPreviewCellsInput& aInput);

// The preview window's paging buttons and page field for page aPage of aPages.
struct TPreviewNavigation {
    bool First = false; // first and prior
    bool Prior = false;
    bool Next = false; // next and last
    bool Last = false;
    QString Text;          // "page / pages"
    bool ReadOnly = false; // a run of one page
    bool operator==(const TPreviewNavigation&) const = default;
};
TPreviewNavigation PreviewNavigation(int32_t aPage, int32_t aPages);

// The page the page field's text asks for in a run of aPages pages: the number before the
// slash ("7", "7 / 42", "7/42"), kept within 1 .. aPages; nothing for text without such a
// number or a run without pages (the field then shows its page again).
std::optional<int32_t> PreviewTypedPage(const QString& aText, int32_t aPages);

} // namespace kvt
