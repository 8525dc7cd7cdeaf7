// The Nutri-Score label: the arrangement of title and letter boxes, the order the boxes are
// drawn in, the monochrome forms on screen and paper, the printed letter and fonts.

#include "draw/tests/items/ItemsFixture.h"

#include <cmath>

namespace kvt::test {
namespace {

const QStringList kColors{"#FF00862D", "#FF5BBF00", "#FFFFC800", "#FFFE7000", "#FFFF0000"};

// A label whose stored letter can be any character, as a record can hold.
class TNutriProbe : public TVLRNutriScore {
public:
    using TVLRNutriScore::TVLRNutriScore;
    void ForceValue(QChar c) { fValue = c; }
};

QRectF Corners(const TVLROp& op) {
    return QRectF(QPointF(op.Args[0], op.Args[1]), QPointF(op.Args[2], op.Args[3]));
}

// The letter boxes printed, in order: letter index by fill colour and the box.
std::vector<std::pair<int, QRectF>> PrintedBoxes(const TVLROpLog& log) {
    std::vector<std::pair<int, QRectF>> out;
    for (const TVLROp& op : log.Ops)
        if (op.Name == QLatin1String("FillRectangle")) {
            const int k = int(kColors.indexOf(Word(op, QStringLiteral("brush"))));
            if (k >= 0) out.emplace_back(k, Corners(op));
        }
    return out;
}

class NutriScoreTest : public ItemsTest {
protected:
    TVLRNutriScore* Label(int64_t w = 40, int64_t h = 30) {
        auto* n = Add<TVLRNutriScore>(itNutriScore, {0, 0, w * kMM, h * kMM});
        n->SetBaseRadio(0);
        n->SetInnerRadio(0);
        n->SetPenWidth(0.5f);
        n->SetColor(0xFF0000FFu);
        n->SetFilled(true);
        n->SetBackColor(0xFFFFFF00u);
        return n;
    }
};

TEST_F(NutriScoreTest, ArrangementsPlaceTitleAndRun) {
    const struct {
        TKVTNutriType Type;
        TKVTAngle Angle;
        int TitleEscapement;
        QPointF Run; // from A towards B
    } cases[] = {
        {ntStyle1, ag0, 0, {1, 0}},       {ntStyle1, ag90, 900, {0, -1}},
        {ntStyle1, ag180, 1800, {-1, 0}}, {ntStyle1, ag270, 2700, {0, 1}},
        {ntStyle2, ag0, 900, {0, 1}},     {ntStyle2, ag90, 1800, {1, 0}},
        {ntStyle2, ag180, 2700, {0, -1}}, {ntStyle2, ag270, 0, {-1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Type) << ' ' << int(c.Angle));
        TVLRNutriScore* n = Label(40, 40);
        n->SetNutriType(c.Type);
        n->SetAngle(c.Angle);
        n->SetValue(QChar(u'E'));
        TRecordingContext ctx(96);
        n->Print(ctx.draw);
        const auto boxes = PrintedBoxes(ctx.log);
        ASSERT_EQ(boxes.size(), 5u);
        const QPointF run = boxes[1].second.center() - boxes[0].second.center();
        EXPECT_GT(run.x() * c.Run.x() + run.y() * c.Run.y(), 0);
        EXPECT_NEAR(run.x() * c.Run.y() - run.y() * c.Run.x(), 0, 1e-3);
        std::vector<const TVLROp*> texts;
        for (const TVLROp& op : ctx.log.Ops)
            if (op.Name == QLatin1String("TextOut")) texts.push_back(&op);
        ASSERT_EQ(texts.size(), 6u);
        EXPECT_EQ(texts[0]->Text, "NUTRI-SCORE");
        EXPECT_EQ(Word(*texts[0], QStringLiteral("esc")).toInt(), c.TitleEscapement);
        EXPECT_EQ(Word(*texts[1], QStringLiteral("esc")).toInt(), 900 * int(c.Angle));
    }
}

TEST_F(NutriScoreTest, ScoreBoxIsDrawnLastAndGrown) {
    const struct {
        QChar Letter;
        std::vector<int> Order;
        int Grown;
    } cases[] = {
        {u'A', {1, 2, 3, 4, 0}, 0},
        {u'C', {0, 1, 3, 4, 2}, 2},
        {u'E', {0, 1, 2, 3, 4}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Letter.toLatin1());
        TVLRNutriScore* n = Label();
        n->SetValue(c.Letter);
        for (bool paper : {false, true}) {
            TRecordingContext ctx(96);
            std::vector<std::pair<int, QRectF>> boxes;
            if (paper) {
                n->Print(ctx.draw);
                boxes = PrintedBoxes(ctx.log);
            } else {
                n->Draw(ctx.draw);
                for (const TVLROp& op : ctx.log.Ops)
                    if (op.Name == QLatin1String("DrawRect")) {
                        const int k = int(kColors.indexOf(Word(op, QStringLiteral("color"))));
                        if (k >= 0) boxes.emplace_back(k, Corners(op));
                    }
            }
            ASSERT_EQ(boxes.size(), 5u) << paper;
            std::vector<int> order;
            for (const auto& b : boxes)
                order.push_back(b.first);
            EXPECT_EQ(order, c.Order) << paper;
            // Grown by the 1 mm pad on every side; the others touch (gap 0).
            const double plain = boxes[0].second.width();
            EXPECT_NEAR(boxes.back().second.width(), plain + 2 * kPx, 1e-3) << paper;
            EXPECT_NEAR(boxes[1].second.left() - boxes[0].second.right(), 0, 1e-3) << paper;
        }
    }
}

TEST_F(NutriScoreTest, DefaultTitleAndLetterFonts) {
    TVLRNutriScore* n = Label(40, 30);
    TRecordingContext ctx(96);
    n->Draw(ctx.draw);
    n->Print(ctx.draw);
    // Content 36 x 26 mm: the band is a third of 26 mm; pad 1 mm.
    const double band = 26.0 / 3 * kPx, pad = kPx;
    std::vector<const TVLROp*> screen, paper;
    for (const TVLROp& op : ctx.log.Ops) {
        if (op.Name == QLatin1String("DrawText")) screen.push_back(&op);
        if (op.Name == QLatin1String("TextOut")) paper.push_back(&op);
    }
    ASSERT_EQ(screen.size(), 6u);
    ASSERT_EQ(paper.size(), 6u);
    EXPECT_EQ(screen[0]->Text, "NUTRI-SCORE");
    EXPECT_EQ(Word(*screen[0], QStringLiteral("font")), "\"Arial\"");
    EXPECT_NEAR(Word(*screen[0], QStringLiteral("size")).toDouble(), band - pad, 1e-3);
    EXPECT_EQ(Word(*paper[0], QStringLiteral("height")).toInt(), -int(std::trunc(band - pad)));
    // The title's cell starts at the content's top left (2 mm margin).
    EXPECT_NEAR(screen[0]->Matrix.dx(), 2 * kPx, 1e-3);
    EXPECT_NEAR(screen[0]->Matrix.dy(), 2 * kPx, 1e-3);
    // Letters: the box side less two pads; A last.
    const double side = (36.0 - 2) / 5 * kPx;
    EXPECT_NEAR(Word(*screen[1], QStringLiteral("size")).toDouble(), side - 2 * pad, 1e-2);
    EXPECT_EQ(Word(*paper[1], QStringLiteral("height")).toInt(),
              -int(std::trunc(side - 2 * pad + 1e-4)));
    EXPECT_EQ(screen.back()->Text, "A");
    EXPECT_EQ(paper.back()->Text, "A");
}

TEST_F(NutriScoreTest, BlackAndWhiteOnScreenAndPaper) {
    TVLRNutriScore* n = Label();
    n->SetBlackWhite(true);
    n->SetValue(QChar(u'B'));
    TRecordingContext screen(96);
    n->Draw(screen.draw);
    std::vector<const TVLROp*> rects;
    for (const TVLROp& op : screen.log.Ops)
        if (op.Name == QLatin1String("DrawRect")) rects.push_back(&op);
    ASSERT_EQ(rects.size(), 6u) << "the frame and five boxes";
    // No background: the frame is a black outline inside the item.
    const double half = std::max(1.0, 0.5 * kPx) / 2;
    EXPECT_TRUE(OpMatches(*rects[0], QStringLiteral("DrawRect %1 %1 %2 %3 style=stroke "
                                                    "color=#FF000000")
                                         .arg(half)
                                         .arg(40 * kPx - half)
                                         .arg(30 * kPx - half)));
    for (size_t i = 1; i < 5; ++i)
        EXPECT_TRUE(OpMatches(*rects[i], QStringLiteral("DrawRect style=stroke color=#FF000000")));
    EXPECT_TRUE(OpMatches(*rects[5], QStringLiteral("DrawRect style=fill color=#FF000000")));
    std::vector<const TVLROp*> letters;
    for (const TVLROp& op : screen.log.Ops)
        if (op.Name == QLatin1String("DrawText")) letters.push_back(&op);
    ASSERT_EQ(letters.size(), 6u);
    EXPECT_EQ(Word(*letters[1], QStringLiteral("color")), "#FF000000");
    EXPECT_EQ(letters[5]->Text, "B");
    EXPECT_EQ(Word(*letters[5], QStringLiteral("color")), "#FFFFFFFF");

    const auto printed = [&](bool aAsScreen) {
        TRecordingContext paper(96);
        paper.draw.PaperProfile.NutriBlackWhiteFrame = aAsScreen;
        n->Print(paper.draw);
        QStringList seen;
        for (const TVLROp& op : paper.log.Ops) {
            if (op.Name == QLatin1String("FillRectangle"))
                seen << QStringLiteral("fill ") + Word(op, QStringLiteral("brush"));
            if (op.Name == QLatin1String("DrawRectangle"))
                seen << QStringLiteral("outline ") + Word(op, QStringLiteral("pen"));
        }
        return seen;
    };
    // The Widgets paper: the frame in its fill and item colours, the other cells outlined in
    // the item colour; the grade cell black.
    EXPECT_EQ(printed(false),
              (QStringList{"fill #FFFFFF00", "outline #FF0000FF", "outline #FF0000FF",
                           "outline #FF0000FF", "outline #FF0000FF", "outline #FF0000FF",
                           "fill #FF000000"}));
    // The Quick paper as the screen: no background, the frame and the other cells outlined in
    // black.
    EXPECT_EQ(printed(true),
              (QStringList{"outline #FF000000", "outline #FF000000", "outline #FF000000",
                           "outline #FF000000", "outline #FF000000", "fill #FF000000"}));
}

// A corner radius larger than the frame allows (a new label's 5 mm on a frame 8 mm high) prints
// as the largest corner that fits, as the screen draws it, not as arcs that cross each other.
TEST_F(NutriScoreTest, ACornerTooLargeForTheFramePrintsAsTheLargestThatFits) {
    const auto printed = [&](int32_t aRadius) {
        TVLRNutriScore* n = Label(20, 8);
        n->SetBaseRadio(aRadius);
        TRecordingContext paper(300);
        n->Print(paper.draw);
        QStringList paths;
        for (const TVLROp& op : paper.log.Ops)
            if (op.Name == QLatin1String("FillPath") || op.Name == QLatin1String("DrawPath"))
                paths << op.State;
        return paths;
    };
    const QStringList fitting = printed(4000);
    ASSERT_EQ(fitting.size(), 2) << "the frame filled and outlined";
    EXPECT_EQ(printed(5000), fitting);
    EXPECT_EQ(printed(9000), fitting);
}

TEST_F(NutriScoreTest, ALetterOutsideAToEDrawsAGrownTwice) {
    auto* n = doc->NewItem<TNutriProbe>(false);
    n->AssignPoints({{0, 0}, {40000, 30000}});
    n->SetBaseRadio(0);
    n->SetInnerRadio(0);
    n->ForceValue(QChar(u'x'));
    for (bool paper : {false, true}) {
        TRecordingContext ctx(96);
        std::vector<int> order;
        std::vector<QRectF> boxes;
        if (paper)
            n->Print(ctx.draw);
        else
            n->Draw(ctx.draw);
        for (const TVLROp& op : ctx.log.Ops) {
            const bool box = op.Name == QLatin1String(paper ? "FillRectangle" : "DrawRect");
            const int k = int(kColors.indexOf(
                Word(op, paper ? QStringLiteral("brush") : QStringLiteral("color"))));
            if (box && k >= 0) {
                order.push_back(k);
                boxes.push_back(Corners(op));
            }
        }
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 0})) << paper;
        ASSERT_EQ(boxes.size(), 6u);
        EXPECT_NEAR(boxes[5].width(), boxes[0].width() + 2 * kPx, 1e-3);
    }
}

TEST_F(NutriScoreTest, PrintedLetterComesFromTheBoundValue) {
    const struct {
        const char* Value;
        QChar Letter;
    } cases[] = {{"D", u'D'}, {"c", u'C'}, {"x", u'X'}, {"", u'B'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        doc = std::make_unique<TDrawTestLabel>();
        TVLRData& data = *doc->Data();
        data.SetJson(QStringLiteral(R"({"rows":[{"grade":"%1"}]})").arg(c.Value));
        data.SetDataSel(QStringLiteral("rows"));
        data.SetLinkData(true);
        data.Reset();
        TVLRNutriScore* n = Label();
        n->SetValue(QChar(u'B'));
        n->SetData(ftField, QStringLiteral("grade"), {});
        EXPECT_EQ(n->PrintedLetter(), c.Letter);
    }
}

TEST_F(NutriScoreTest, LabelKeepsItsPlaceInEveryUnit) {
    TRecordingContext mm(96);
    Label()->Print(mm.draw);
    const auto expected = PrintedBoxes(mm.log);
    for (TKVTUnits unit : {unCM, unINCH}) {
        doc = std::make_unique<TDrawTestLabel>();
        doc->SetUnits(unit);
        TRecordingContext ctx(96);
        Label()->Print(ctx.draw);
        const auto boxes = PrintedBoxes(ctx.log);
        ASSERT_EQ(boxes.size(), expected.size()) << int(unit);
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].second, expected[i].second) << int(unit);
    }
}

TEST_F(NutriScoreTest, CellColoursOnScreenAndPaper) {
    TVLRNutriScore* n = Label(40, 30);
    n->SetValue(QChar(u'C'));
    for (bool paper : {false, true}) {
        TImageContext ctx(int(41 * kPx), int(31 * kPx), 96);
        if (paper)
            n->Print(ctx.draw);
        else
            n->Draw(ctx.draw);
        ctx.painter->end();
        // Boxes of 6.8 mm from x 3 mm, centred in the 15.33 mm below the band; probe each
        // near its lower left corner, clear of its letter and of the grown box.
        const double top = 2 + 26.0 / 3 + 1 + (26.0 * 2 / 3 - 2 - 6.8) / 2;
        for (int k : {0, 4}) {
            const double x = 3 + 6.8 * k + 0.5, y = top + 6.8 - 0.5;
            EXPECT_EQ(ctx.image.pixelColor(int(x * kPx), int(y * kPx)).name(QColor::HexArgb),
                      kColors[k].toLower())
                << paper << ' ' << k;
        }
    }
}

} // namespace
} // namespace kvt::test
