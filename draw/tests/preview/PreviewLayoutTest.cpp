// The print preview's paper placement and the label cells of a page.

#include "draw/preview/PreviewLayout.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

constexpr float kA4W = 210.0f * 96.0f / 25.4f; // 793.7 pixels at 96 dpi
constexpr float kA4H = 297.0f * 96.0f / 25.4f; // 1122.5

TEST(PreviewLayoutTest, PlacesThePaperByViewType) {
    struct Case {
        const char* Name;
        TPreviewLayoutInput In;
        TPreviewLayout Out; // ZScale checked apart
    };
    const Case cases[] = {
        // Too tall for the width: the height limits, the paper is centred across.
        {"fit page", {800, 600, 10, kA4W, kA4H, vtFitPage}, {410, 580, 195, 10, 800, 600}},
        // Wide enough on a tall client: the width limits, centred down.
        {"fit page tall", {400, 1200, 10, kA4W, kA4H, vtFitPage}, {380, 537, 10, 331, 400, 1200}},
        {"fit width", {800, 600, 10, kA4W, kA4H, vtFitWidth}, {780, 1103, 10, 10, 800, 1123}},
        // Content lower than the client: centred down.
        {"fit width low", {800, 1400, 10, kA4W, kA4H, vtFitWidth}, {780, 1103, 10, 148, 800, 1123}},
        // The types without a layout of their own show the whole page.
        {"two pages", {800, 600, 10, kA4W, kA4H, vtTwoPages}, {410, 580, 195, 10, 800, 600}},
        {"zoom page", {800, 600, 10, kA4W, kA4H, vtZoomPage}, {410, 580, 195, 10, 800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto l = PreviewLayout(c.In);
        ASSERT_TRUE(l.has_value());
        TPreviewLayout got = *l;
        EXPECT_FLOAT_EQ(got.ZScale, static_cast<float>(got.cw) / kA4W);
        got.ZScale = 1.0f;
        EXPECT_EQ(got, c.Out) << got.cw << " x " << got.ch << " at " << got.MarginLeft << ", "
                              << got.MarginTop << " content " << got.ContentWidth << " x "
                              << got.ContentHeight;
    }
}

TEST(PreviewLayoutTest, RoomForABarNarrowsThePageNotTheContent) {
    // aw = 800 - 20 - 16 = 764, ah = 600 - 20 - 16 = 564.
    TPreviewLayoutInput page{800, 600, 10, kA4W, kA4H, vtFitPage};
    page.BarRoom = 16;
    EXPECT_EQ(PreviewLayout(page)->ch, 564);
    EXPECT_EQ(PreviewLayout(page)->cw, 399);
    EXPECT_EQ(PreviewLayout(page)->MarginLeft, (800 - 399) / 2);
    EXPECT_EQ(PreviewLayout(page)->ContentWidth, 800);
    TPreviewLayoutInput width{800, 600, 10, kA4W, kA4H, vtFitWidth};
    width.BarRoom = 16;
    const auto l = PreviewLayout(width);
    EXPECT_EQ(l->cw, 764);
    EXPECT_EQ(l->ch, 1081); // round(764 / 793.7 x 1122.5)
    EXPECT_EQ(l->ContentHeight, 1101);
    EXPECT_EQ(l->MarginLeft, 18);
    EXPECT_EQ(l->MarginTop, 10);
}

TEST(PreviewLayoutTest, RoundsHalvesToEvenOfTheSinglePrecisionQuotient) {
    // aw / pw = 0.5 exactly: 0.5 x 5 = 2.5 goes to 2, 0.5 x 7 = 3.5 to 4.
    EXPECT_EQ(PreviewLayout({120, 1000, 10, 200.0f, 5.0f, vtFitWidth})->ch, 2);
    EXPECT_EQ(PreviewLayout({120, 1000, 10, 200.0f, 7.0f, vtFitWidth})->ch, 4);
}

TEST(PreviewLayoutTest, NothingWithoutRoom) {
    for (const TPreviewLayoutInput in : {TPreviewLayoutInput{0, 600, 10, kA4W, kA4H, vtFitPage},
                                         TPreviewLayoutInput{800, 0, 10, kA4W, kA4H, vtFitPage},
                                         TPreviewLayoutInput{20, 600, 10, kA4W, kA4H, vtFitPage},
                                         TPreviewLayoutInput{800, 600, 10, 0.0f, kA4H, vtFitPage}})
        EXPECT_FALSE(PreviewLayout(in).has_value()) << in.ClientWidth << " x " << in.ClientHeight;
}

TEST(PreviewLayoutTest, ScrollPositionsStayWithinTheContent) {
    EXPECT_EQ(ClampScroll(-5, 1123, 600), 0);
    EXPECT_EQ(ClampScroll(600, 1123, 600), 523);
    EXPECT_EQ(ClampScroll(200, 1123, 600), 200);
    EXPECT_EQ(ClampScroll(50, 500, 600), 0); // content smaller than the client
}

TPreviewCellsInput Sheet() {
    TPreviewCellsInput in;
    in.Rows = 4;
    in.Columns = 3;
    in.LabelsToPrint = 100;
    in.MarginLeft = 5000;
    in.MarginTop = 10000;
    in.LabelWidth = 60000;
    in.LabelHeight = 40000;
    in.GapHorz = 2000;
    in.GapVert = 3000;
    in.Dpix = 96;
    in.Dpiy = 300;
    return in;
}

std::vector<std::pair<int, int>> RowsCols(const std::vector<TPreviewCell>& aCells) {
    std::vector<std::pair<int, int>> v;
    for (const TPreviewCell& c : aCells)
        v.emplace_back(c.aRow, c.aCol);
    return v;
}

TEST(PreviewLayoutTest, FirstPageStartsAtTheRunsFirstCell) {
    TPreviewCellsInput in = Sheet();
    in.FirstRow = 2;
    in.FirstCol = 3;
    in.CurrentLabel = 1;
    const auto cells = PreviewCells(in);
    const std::vector<std::pair<int, int>> want = {{2, 3}, {3, 1}, {3, 2}, {3, 3},
                                                   {4, 1}, {4, 2}, {4, 3}};
    EXPECT_EQ(RowsCols(cells), want);
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells.front().Label, 1);
    EXPECT_EQ(cells.back().Label, 7);

    // Later pages ignore the start cell.
    in.CurrentPage = 2;
    in.CurrentLabel = 8;
    const auto page2 = PreviewCells(in);
    ASSERT_EQ(page2.size(), 12u);
    EXPECT_EQ(RowsCols(page2).front(), std::make_pair(1, 1));
    EXPECT_EQ(page2.front().Label, 8);
}

TEST(PreviewLayoutTest, TheRunsLabelCountEndsTheCells) {
    struct Case {
        int32_t Page, Current, ToPrint;
        size_t Cells;
    };
    const Case cases[] = {
        {1, 1, 5, 5}, {1, 1, 12, 12}, {1, 1, 0, 0}, {2, 13, 14, 2}, {2, 13, 12, 0}};
    for (const Case& c : cases) {
        TPreviewCellsInput in = Sheet();
        in.CurrentPage = c.Page;
        in.CurrentLabel = c.Current;
        in.LabelsToPrint = c.ToPrint;
        EXPECT_EQ(PreviewCells(in).size(), c.Cells)
            << c.Page << " " << c.Current << " " << c.ToPrint;
    }
}

TEST(PreviewLayoutTest, CellCornersComeFromTheUnscaledSheet) {
    const auto cells = PreviewCells(Sheet());
    ASSERT_EQ(cells.size(), 12u);
    // Row 2, column 3: x = 5000 + 2 x 62000 um at 96 dpi, y = 10000 + 43000 um at 300 dpi.
    const TPreviewCell& c = cells[5];
    EXPECT_EQ(c.aRow, 2);
    EXPECT_EQ(c.aCol, 3);
    EXPECT_FLOAT_EQ(c.DSX, static_cast<float>(129000.0 * 96 / 25400));
    EXPECT_FLOAT_EQ(c.DSY, static_cast<float>(53000.0 * 300 / 25400));
    EXPECT_FLOAT_EQ(cells[0].DSX, static_cast<float>(5000.0 * 96 / 25400));
}

TEST(PreviewLayoutTest, NavigationFollowsThePageOfTheRun) {
    struct Case {
        int32_t Page;
        int32_t Pages;
        TPreviewNavigation Nav;
    };
    const Case cases[] = {
        {1, 1, {false, false, false, false, "1 / 1", true}},
        {1, 7, {false, false, true, true, "1 / 7", false}},
        {4, 7, {true, true, true, true, "4 / 7", false}},
        {7, 7, {true, true, false, false, "7 / 7", false}},
        {1, 0, {false, false, false, false, "1 / 0", false}}, // an empty run: nothing to page
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewNavigation(c.Page, c.Pages), c.Nav) << c.Page << " of " << c.Pages;
}

TEST(PreviewLayoutTest, TypedPageIsTheNumberBeforeTheSlash) {
    struct Case {
        const char* Text;
        int32_t Pages;
        std::optional<int32_t> Page;
    };
    const Case cases[] = {
        {"7", 42, 7},
        {"7 / 42", 42, 7},
        {"7/42", 42, 7},
        {" 3 ", 5, 3},
        {"99", 5, 5}, // past the run: its last page
        {"0", 5, 1},  // before it: the first
        {"-2", 5, 1},
        {"", 5, std::nullopt},
        {"three", 5, std::nullopt},
        {"/5", 5, std::nullopt},
        {"3", 0, std::nullopt}, // a run without pages goes nowhere
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewTypedPage(QString::fromLatin1(c.Text), c.Pages), c.Page)
            << "'" << c.Text << "' of " << c.Pages;
}

} // namespace
