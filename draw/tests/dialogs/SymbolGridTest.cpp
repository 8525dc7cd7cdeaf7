// The symbol-library view's grid: columns and rows, hit testing and the fit of a definition.

#include "draw/dialogs/SymbolGrid.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

TSymbolGridInput Picker(int32_t aCount, int32_t aWidth = 552, int32_t aHeight = 400) {
    return {aWidth, aHeight, aCount, 120, 100, 10, 17};
}

TEST(SymbolGridTest, CountsAndCentresTheCells) {
    struct Case {
        const char* Name;
        TSymbolGridInput In;
        TSymbolGrid Out;
    };
    const Case cases[] = {
        // (552 - 10) div 130 = 4 columns, 2 rows; (552 - 530) div 2 = 11.
        {"seven", Picker(7), {4, 2, 11, 10, 230}},
        // Fewer symbols than fit: the columns are the symbols.
        {"two", Picker(2), {2, 1, 141, 10, 120}},
        // 30 symbols overflow 400 pixels: counted again from 535 pixels (still 4), 8 rows;
        // from 5 rows on the bar's width counts in the centring: (552 - 547) div 2.
        {"thirty", Picker(30), {4, 8, 2, 10, 890}},
        // 3 rows of 4 overflow 300 pixels; without the bar only (515 - 10) div 130 = 3 fit.
        {"recount", Picker(12, 532, 300), {3, 4, 66, 10, 450}},
        // Not one cell across: one column all the same.
        {"narrow", Picker(3, 100, 1000), {1, 3, 10, 10, 340}},
        {"none", Picker(0), {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSymbolGrid g = SymbolGrid(c.In);
        EXPECT_EQ(g, c.Out) << g.Cols << " x " << g.Rows << " left " << g.MarginLeft << " h "
                            << g.ContentHeight;
    }
}

TEST(SymbolGridTest, ResizeKeepsTheColumnsAndCentresAgain) {
    const TSymbolGridInput in = Picker(7);
    const TSymbolGrid g = SymbolLayout(4, 2, 700, in);
    EXPECT_EQ(g.Cols, 4);
    EXPECT_EQ(g.MarginLeft, 85);
    EXPECT_EQ(SymbolLayout(4, 2, 500, in).MarginLeft, 10); // wider than the client: the gap
}

TEST(SymbolGridTest, HitTestsCellsAndGaps) {
    const TSymbolGridInput in = Picker(7);
    const TSymbolGrid g = SymbolGrid(in); // cells from x = 11, y = 10, steps of 130 and 110
    struct Case {
        int32_t Scroll, X, Y;
        std::optional<int32_t> Hit;
    };
    const Case cases[] = {
        {0, 11, 10, 1},           // first cell's corner
        {0, 135, 50, 1},          // the gap right of cell 1 is cell 1
        {0, 141, 50, 2},          // cell 2
        {0, 410, 50, 4},          // last column
        {0, 540, 50, 0},          // right of the last column (and its gap)
        {0, 60, 115, 0},          // the gap between the rows
        {0, 60, 5, 0},            // the gap above the first row
        {0, 60, 125, 5},          // second row
        {0, 300, 125, 7},         // last symbol
        {0, 410, 125, 0},         // a free cell of the last row
        {0, 60, 300, 0},          // below the grid
        {100, 60, 25, 5},         // scrolled: 125 in the content
        {0, 5, 50, std::nullopt}, // left of the grid: the hover stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(SymbolHit(g, in, c.Scroll, c.X, c.Y), c.Hit) << c.X << ", " << c.Y;
    EXPECT_EQ(SymbolHit(SymbolGrid(Picker(0)), in, 0, 50, 50), std::nullopt);
}

TEST(SymbolGridTest, PaintsOnlyTheRowsCrossingTheView) {
    // Rows from y = 10 in steps of 110, cells 100 high; columns from x = 2 (30 symbols) or
    // 11 (7 symbols) in steps of 130.
    struct Case {
        const char* Name;
        int32_t Count, Top, Bottom;
        size_t Cells;
        TSymbolCell First, Last;
    };
    const Case cases[] = {
        {"first rows", 30, 0, 400, 16, {1, 2, 10}, {16, 392, 340}},
        {"a row ending at the top is left out", 30, 115, 515, 16, {5, 2, 120}, {20, 392, 450}},
        {"a row ending below the top is kept", 30, 105, 505, 20, {1, 2, 10}, {20, 392, 450}},
        {"a row starting at the bottom is left out", 30, 0, 120, 4, {1, 2, 10}, {4, 392, 10}},
        {"the last row ends with the symbols", 7, 0, 400, 7, {1, 11, 10}, {7, 271, 120}},
        {"scrolled to the end", 30, 490, 890, 14, {17, 2, 450}, {30, 132, 780}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSymbolGridInput in = Picker(c.Count);
        const std::vector<TSymbolCell> cells = SymbolCellsIn(SymbolGrid(in), in, c.Top, c.Bottom);
        ASSERT_EQ(cells.size(), c.Cells);
        EXPECT_EQ(cells.front(), c.First) << cells.front().Index;
        EXPECT_EQ(cells.back(), c.Last) << cells.back().Index;
        for (size_t i = 1; i < cells.size(); ++i)
            EXPECT_EQ(cells[i].Index, cells[i - 1].Index + 1);
    }
    EXPECT_TRUE(SymbolCellsIn(SymbolGrid(Picker(0)), Picker(0), 0, 400).empty());
}

TEST(SymbolGridTest, FitsTheLimitingAxis) {
    const double b = 96.0 / 25400; // pixels per micrometre at 96 dpi
    // 20 x 10 mm in a 120 x 100 cell: the width limits.
    const TSymbolFit wide = SymbolFit(20000, 10000, 0, 0, 120, 100, b, b);
    EXPECT_FLOAT_EQ(wide.Scale, static_cast<float>(110 / (20000 * b)));
    EXPECT_FLOAT_EQ(wide.OffsetX, 5.0f);
    EXPECT_NEAR(wide.OffsetY, (100 - 10000 * b * wide.Scale) / 2, 1e-4);
    // 10 x 40 mm: the height limits; the translation scales with it.
    const TSymbolFit tall = SymbolFit(10000, 40000, -5000, -20000, 120, 100, b, b);
    EXPECT_FLOAT_EQ(tall.Scale, static_cast<float>(90 / (40000 * b)));
    EXPECT_FLOAT_EQ(tall.OffsetY, 5.0f);
    EXPECT_NEAR(tall.OffsetX, (120 - 10000 * b * tall.Scale) / 2, 1e-4);
    EXPECT_NEAR(tall.Tx, -5000 * b * tall.Scale, 1e-4);
    EXPECT_NEAR(tall.Ty, -20000 * b * tall.Scale, 1e-4);
}

TEST(SymbolGridTest, DegenerateBoundsStayFinite) {
    const double b = 96.0 / 25400;
    struct Case {
        const char* Name;
        int64_t W, H;
        float Scale, OffsetX, OffsetY;
    };
    const Case cases[] = {
        {"vertical line", 0, 40000, static_cast<float>(90 / (40000 * b)), 60.0f, 5.0f},
        {"horizontal line", 20000, 0, static_cast<float>(110 / (20000 * b)), 5.0f, 50.0f},
        {"point", 0, 0, 1.0f, 60.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSymbolFit f = SymbolFit(c.W, c.H, 1000, 1000, 120, 100, b, b);
        for (float v : {f.Scale, f.OffsetX, f.OffsetY, f.Tx, f.Ty})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_FLOAT_EQ(f.Scale, c.Scale);
        EXPECT_FLOAT_EQ(f.OffsetX, c.OffsetX);
        EXPECT_FLOAT_EQ(f.OffsetY, c.OffsetY);
    }
}

} // namespace
