// The rating: cells of the core's layout on screen and paper, the score's side, what the pen
// and the fill flags leave out, the bound score when printing, and the star's outline.

#include "draw/tests/items/ItemsFixture.h"

namespace kvt::test {
namespace {

// A rating whose maximum can be 0, as only a record can make it.
class TRankProbe : public TVLRRank {
public:
    using TVLRRank::TVLRRank;
    void ZeroMaximum() { fMaximum = 0; }
};

struct TCellOp {
    QString Name; // DrawRect, FillRectangle ...
    QRectF Rect;
    QString Style; // fill / stroke on screen, brush or pen on paper
    QString Color;
};

std::vector<TCellOp> Cells(const TVLROpLog& log) {
    std::vector<TCellOp> out;
    for (const TVLROp& op : log.Ops) {
        if (op.Args.size() < 4) continue;
        // Rectangles are recorded by their corners.
        const QRectF r(QPointF(op.Args[0], op.Args[1]), QPointF(op.Args[2], op.Args[3]));
        if (op.Name == QLatin1String("DrawRect"))
            out.push_back(
                {op.Name, r, Word(op, QStringLiteral("style")), Word(op, QStringLiteral("color"))});
        else if (op.Name == QLatin1String("FillRectangle"))
            out.push_back({op.Name, r, QStringLiteral("fill"), Word(op, QStringLiteral("brush"))});
        else if (op.Name == QLatin1String("DrawRectangle"))
            out.push_back({op.Name, r, QStringLiteral("stroke"), Word(op, QStringLiteral("pen"))});
    }
    return out;
}

class RankTest : public ItemsTest {
protected:
    TVLRRank* Rating(int64_t w = 50, int64_t h = 10) {
        auto* r = Add<TVLRRank>(itRank, {0, 0, w * kMM, h * kMM});
        r->SetColor(0xFF000000u);
        r->SetBackColor(0xFFFF0000u);
        r->SetEmptyColor(0xFFFFFFFFu);
        r->SetFilled(true);
        r->SetPenWidth(0.3f);
        return r;
    }
    // The left (or top) edge of every filled cell, in millimetres, in drawing order.
    static std::vector<double> Filled(const std::vector<TCellOp>& cells, bool vertical,
                                      const QString& red) {
        std::vector<double> at;
        for (const TCellOp& c : cells)
            if (c.Style == QLatin1String("fill") && c.Color == red)
                at.push_back(std::round((vertical ? c.Rect.top() : c.Rect.left()) / kPx));
        return at;
    }
};

TEST_F(RankTest, DefaultRatingIsFiveSquaresCentredInTheBox) {
    TVLRRank* r = Rating();
    ASSERT_EQ(r->Maximum(), 5);
    ASSERT_EQ(r->Position(), 3);
    TRecordingContext ctx(96);
    r->Draw(ctx.draw);
    const auto cells = Cells(ctx.log);
    ASSERT_EQ(cells.size(), 10u) << "a fill and an outline each";
    for (size_t i = 0; i < 5; ++i) {
        const QRectF& c = cells[2 * i].Rect;
        EXPECT_NEAR(c.left(), (3 + 9.0 * i) * kPx, 1e-3) << i;
        EXPECT_NEAR(c.top(), 1 * kPx, 1e-3);
        EXPECT_NEAR(c.width(), 8 * kPx, 1e-3);
        EXPECT_NEAR(c.height(), 8 * kPx, 1e-3);
        EXPECT_EQ(cells[2 * i].Color, i < 3 ? "#FFFF0000" : "#FFFFFFFF");
        EXPECT_EQ(cells[2 * i + 1].Style, "stroke");
        EXPECT_EQ(cells[2 * i + 1].Color, "#FF000000");
    }
}

TEST_F(RankTest, TheScoreStartsAtTheLayoutsSide) {
    const struct {
        TKVTRankPos Pos;
        int64_t W, H;
        std::vector<double> FilledAt; // mm, along the run
    } cases[] = {
        {rpHorzLeft, 50, 10, {3, 12}},
        {rpHorzRight, 50, 10, {39, 30}},
        {rpVertLeft, 10, 50, {39, 30}},
        {rpVertRight, 10, 50, {3, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Pos));
        TVLRRank* r = Rating(c.W, c.H);
        r->SetRankPos(c.Pos);
        r->SetPosition(2);
        for (bool paper : {false, true}) {
            TRecordingContext ctx(96);
            if (paper)
                r->Print(ctx.draw);
            else
                r->Draw(ctx.draw);
            EXPECT_EQ(Filled(Cells(ctx.log), c.H > c.W, "#FFFF0000"), c.FilledAt) << paper;
        }
    }
}

TEST_F(RankTest, PenFillAndEmptyFlagsLeaveShapesOut) {
    const struct {
        const char* Name;
        bool DrawEmpty, Fill;
        float Pen;
        int Fills, Outlines;
    } cases[] = {
        {"all", true, true, 0.3f, 5, 5},
        {"no empty symbols", false, true, 0.3f, 3, 3},
        {"fill off: outlines of the score", true, false, 0.3f, 2, 5},
        {"pen 0: fills only", true, true, 0, 5, 0},
        {"pen 0, fill off: empty symbols only", true, false, 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TVLRRank* r = Rating();
        r->SetDrawEmpty(c.DrawEmpty);
        r->SetFilled(c.Fill);
        r->SetPenWidth(c.Pen);
        for (bool paper : {false, true}) {
            TRecordingContext ctx(96);
            if (paper)
                r->Print(ctx.draw);
            else
                r->Draw(ctx.draw);
            int fills = 0, outlines = 0;
            for (const TCellOp& cell : Cells(ctx.log))
                ++(cell.Style == QLatin1String("fill") ? fills : outlines);
            EXPECT_EQ(fills, c.Fills) << paper;
            EXPECT_EQ(outlines, c.Outlines) << paper;
        }
    }
}

TEST_F(RankTest, PrintedScoreComesFromTheBoundValue) {
    const struct {
        const char* Value;
        size_t Filled;
    } cases[] = {{"4", 4}, {"x", 0}, {"", 0}, {"9", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        doc = std::make_unique<TDrawTestLabel>();
        TVLRData& data = *doc->Data();
        data.SetJson(QStringLiteral(R"({"rows":[{"score":"%1"}]})").arg(c.Value));
        data.SetDataSel(QStringLiteral("rows"));
        data.SetLinkData(true);
        data.Reset();
        TVLRRank* r = Rating();
        r->SetData(ftField, QStringLiteral("score"), {});
        ASSERT_NE(r->FillType(), ftNone);
        TRecordingContext paper(96);
        r->Print(paper.draw);
        EXPECT_EQ(Filled(Cells(paper.log), false, "#FFFF0000").size(), c.Filled);
        // The editor shows the stored score.
        TRecordingContext screen(96);
        r->Draw(screen.draw);
        EXPECT_EQ(Filled(Cells(screen.log), false, "#FFFF0000").size(), r->Position());
    }
}

TEST_F(RankTest, NoMaximumDrawsAndPrintsNothing) {
    auto* r = doc->NewItem<TRankProbe>(false);
    r->AssignPoints({{0, 0}, {50000, 10000}});
    r->ZeroMaximum();
    TRecordingContext ctx(96);
    r->Draw(ctx.draw);
    r->Print(ctx.draw);
    EXPECT_TRUE(Cells(ctx.log).empty());
}

TEST_F(RankTest, CellsKeepTheirPlaceInEveryUnitAndScale) {
    TRecordingContext mm(96);
    Rating()->Draw(mm.draw);
    const auto expected = Cells(mm.log);
    for (TKVTUnits unit : {unCM, unINCH}) {
        doc = std::make_unique<TDrawTestLabel>();
        doc->SetUnits(unit);
        TRecordingContext ctx(96);
        Rating()->Draw(ctx.draw);
        const auto cells = Cells(ctx.log);
        ASSERT_EQ(cells.size(), expected.size()) << int(unit);
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_NEAR(cells[i].Rect.left(), expected[i].Rect.left(), 1e-3) << int(unit);
            EXPECT_NEAR(cells[i].Rect.width(), expected[i].Rect.width(), 1e-3) << int(unit);
        }
    }
}

TEST_F(RankTest, StarAndRhombusOutlines) {
    const QPainterPath star = TVLRRank::GetPathStar(QRectF(0, 0, 100, 100));
    const QPointF points[] = {{50, 10}, {65, 40}, {100, 40}, {70, 60}, {85, 90},
                              {50, 70}, {15, 90}, {30, 60},  {0, 40},  {35, 40}};
    ASSERT_GE(star.elementCount(), 10);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(QPointF(star.elementAt(k)), points[k]) << k;
    EXPECT_EQ(star.currentPosition(), points[0]) << "closed";
    const QPainterPath rhombus = TVLRRank::GetPathRhombus(QRectF(10, 20, 40, 60));
    EXPECT_EQ(QPointF(rhombus.elementAt(0)), QPointF(30, 20));
    EXPECT_EQ(QPointF(rhombus.elementAt(1)), QPointF(50, 50));
    EXPECT_EQ(QPointF(rhombus.elementAt(2)), QPointF(30, 80));
    EXPECT_EQ(QPointF(rhombus.elementAt(3)), QPointF(10, 50));
}

TEST_F(RankTest, StarCentreIsPaintedOnScreenAndPaper) {
    TVLRRank* r = Rating();
    r->SetRankType(rtStar);
    r->SetPosition(5);
    r->SetPenWidth(0);
    for (bool paper : {false, true}) {
        TImageContext ctx(int(52 * kPx), int(12 * kPx), 96);
        if (paper)
            r->Print(ctx.draw);
        else
            r->Draw(ctx.draw);
        ctx.painter->end();
        // The first cell: 8 mm from (3, 1) mm; its star's centre is red, its corner white.
        const QColor centre = ctx.image.pixelColor(int(7 * kPx), int(5 * kPx));
        EXPECT_EQ(centre, QColor(255, 0, 0)) << paper;
        EXPECT_EQ(ctx.image.pixelColor(int(3 * kPx) + 2, int(1 * kPx) + 2), QColor(Qt::white))
            << paper;
    }
}

} // namespace
} // namespace kvt::test
