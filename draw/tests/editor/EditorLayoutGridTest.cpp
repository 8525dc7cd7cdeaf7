// The Quick editor's layout grid without a window: track sizes, cell rectangles, collapsed
// tracks, the tracks of the options and the nine-cell limit.

#include "draw/editor/EditorLayoutGrid.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

// The editor's nine cells in the order it adds them.
struct TCellCase {
    const char* Name;
    int32_t Row, Column, RowSpan, ColSpan;
    QRectF Default; // 600 × 400, every option
    QRectF Bare;    // 600 × 400, options empty (tracks 0, 1, 2 and rows 0, 1 collapsed)
};

const TCellCase kCells[] = {
    {"horizontal bar", 3, 3, 1, 1, {122, 378, 456, 22}, {0, 378, 578, 22}},
    {"vertical bar", 2, 4, 1, 1, {578, 44, 22, 334}, {578, 0, 22, 378}},
    {"surface", 0, 0, 3, 4, {0, 0, 578, 378}, {0, 0, 578, 378}},
    {"zoom", 3, 0, 1, 1, {0, 378, 70, 22}, {0, 378, 0, 22}},
    {"units", 3, 1, 1, 1, {70, 378, 30, 22}, {0, 378, 0, 22}},
    {"ortho", 3, 2, 1, 1, {100, 378, 22, 22}, {0, 378, 0, 22}},
    {"snap", 3, 4, 1, 1, {578, 378, 22, 22}, {578, 378, 22, 22}},
    {"settings", 0, 4, 1, 1, {578, 0, 22, 22}, {578, 0, 22, 0}},
    {"rotate", 1, 4, 1, 1, {578, 22, 22, 22}, {578, 0, 22, 0}},
};

TEditorLayoutGrid EditorGrid() {
    TEditorLayoutGrid grid;
    int dummy[9] = {};
    for (size_t i = 0; i < std::size(kCells); ++i) {
        const TCellCase& c = kCells[i];
        EXPECT_TRUE(grid.AddCell(&dummy[i], c.Row, c.Column, c.RowSpan, c.ColSpan));
    }
    return grid;
}

TEST(EditorLayoutTest, CellsOfTheDefaultAndTheBareEditor) {
    TEditorLayoutGrid grid = EditorGrid();
    for (int32_t i = 0; i < grid.CellCount(); ++i)
        EXPECT_EQ(grid.CellRect(i, 600, 400), kCells[i].Default) << kCells[i].Name;
    for (int32_t t : {0, 1, 2})
        grid.SetColumnSize(t, 0);
    for (int32_t t : {0, 1})
        grid.SetRowSize(t, 0);
    for (int32_t i = 0; i < grid.CellCount(); ++i)
        EXPECT_EQ(grid.CellRect(i, 600, 400), kCells[i].Bare) << kCells[i].Name;
    // The options decide the same tracks.
    grid.ShowOptions(
        {eoZoom, eoUnits, eoShowOrto, eoSettings, eoRotate, eoShowSnapToGrid, eoMouseWheel});
    for (int32_t i = 0; i < grid.CellCount(); ++i)
        EXPECT_EQ(grid.CellRect(i, 600, 400), kCells[i].Default) << kCells[i].Name;
    grid.ShowOptions({eoShowSnapToGrid});
    for (int32_t i = 0; i < grid.CellCount(); ++i)
        EXPECT_EQ(grid.CellRect(i, 600, 400), kCells[i].Bare) << kCells[i].Name;
}

TEST(EditorLayoutTest, TrackSizes) {
    TEditorLayoutGrid grid;
    EXPECT_FLOAT_EQ(grid.TotalPercentageColumns(), 100);
    EXPECT_FLOAT_EQ(grid.TotalPercentageRows(), 100);
    EXPECT_FLOAT_EQ(grid.AvailableWidth(600), 456);
    EXPECT_FLOAT_EQ(grid.AvailableHeight(400), 334);
    // Outside the tracks, and a control smaller than its absolute tracks.
    EXPECT_FLOAT_EQ(grid.ColumnWidth(5, 600), 0);
    EXPECT_FLOAT_EQ(grid.ColumnWidth(-1, 600), 0);
    EXPECT_FLOAT_EQ(grid.RowHeight(4, 400), 0);
    EXPECT_FLOAT_EQ(grid.AvailableWidth(100), 0);
    EXPECT_FLOAT_EQ(grid.ColumnWidth(3, 100), 0);
    EXPECT_FLOAT_EQ(grid.ColumnWidth(0, 100), 70);
    // A percentage track of size 0 leaves no share to divide.
    grid.SetColumnSize(3, 0);
    EXPECT_FLOAT_EQ(grid.ColumnWidth(3, 600), 0);
}

TEST(EditorLayoutTest, ATenthCellIsIgnored) {
    TEditorLayoutGrid grid = EditorGrid();
    int extra = 0;
    EXPECT_FALSE(grid.AddCell(&extra, 0, 0, 1, 1));
    EXPECT_EQ(grid.CellCount(), 9);
    EXPECT_EQ(grid.IndexOf(&extra), -1);
}

} // namespace
} // namespace kvt
