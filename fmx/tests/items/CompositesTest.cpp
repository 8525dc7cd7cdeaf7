// Ratings and Nutri-Score labels printed from a Quick document: which symbols are on, where the
// score starts, and the grade's letter read as the core reads it.

#include "core/document/merge/Data.h"
#include "draw/document/Jobs.h"
#include "draw/items/NutriScore.h"
#include "draw/items/Rank.h"
#include "draw/tests/document/JobsFixture.h"
#include "fmx/tests/items/FmxItemsFixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace kvt::test {
namespace {

QString Word(const TVLROp& aOp, const QString& aKey) {
    for (const QString& w : aOp.State.split(QLatin1Char(' ')))
        if (w.startsWith(aKey + QLatin1Char('='))) return w.mid(aKey.size() + 1);
    return {};
}

// The left edges (millimetres at 96 dpi) of the cells filled in aBrush, in printing order.
std::vector<double> FilledAt(const TVLROpLog& aLog, const QString& aBrush, bool aVertical) {
    std::vector<double> at;
    for (const TVLROp* op : OpsNamed(aLog, QStringLiteral("FillRectangle")))
        if (Word(*op, QStringLiteral("brush")) == aBrush)
            at.push_back(std::round((aVertical ? op->Args[1] : op->Args[0]) * 25.4 / 96));
    return at;
}

class FmxCompositesTest : public FmxItemsTest {
protected:
    TVLRRank* Rating(double w, double h) {
        auto* r = As<TVLRRank>(doc->AddBaseRank(0, 0, int64_t(w * kMM), int64_t(h * kMM)));
        r->SetColor(0xFF000000u);
        r->SetBackColor(0xFFFF0000u);
        r->SetEmptyColor(0xFFFFFFFFu);
        r->SetFilled(true);
        r->SetPenWidth(0.3f);
        r->SetMaximum(5);
        return r;
    }
};

TEST_F(FmxCompositesTest, RatingScoreAndEmptySymbols) {
    const struct {
        const char* Name;
        int Position;
        bool DrawEmpty;
        TKVTRankPos Pos;
        bool Vertical;
        std::vector<double> On, Off; // millimetres along the run
    } cases[] = {
        {"P > N: all on", 7, true, rpHorzLeft, false, {3, 12, 21, 30, 39}, {}},
        {"P = 0: all off", 0, true, rpHorzLeft, false, {}, {3, 12, 21, 30, 39}},
        {"DrawEmpty off: no off symbols", 2, false, rpHorzLeft, false, {3, 12}, {}},
        {"rpHorzRight: the two rightmost", 2, true, rpHorzRight, false, {39, 30}, {21, 12, 3}},
        {"rpVertLeft: the two lowest", 2, true, rpVertLeft, true, {39, 30}, {21, 12, 3}},
    };
    for (const auto& c : cases) {
        TVLRRank* r = c.Vertical ? Rating(10, 50) : Rating(50, 10);
        r->SetPosition(uint16_t(c.Position));
        r->SetDrawEmpty(c.DrawEmpty);
        r->SetRankPos(c.Pos);
        const TVLROpLog& log = Printed(*r, 96);
        EXPECT_EQ(FilledAt(log, QStringLiteral("#FFFF0000"), c.Vertical), c.On) << c.Name;
        EXPECT_EQ(FilledAt(log, QStringLiteral("#FFFFFFFF"), c.Vertical), c.Off) << c.Name;
    }
}

// A bound grade in lower case prints as its capital, as the core's data conversion reads it:
// the same boxes and letters, the grade's box last in its colour with the grade's letter colour.
TEST_F(FmxCompositesTest, NutriScoreBoundGradeInEitherCase) {
    const auto printed = [&](const char* aGrade) {
        doc = std::make_unique<TVelloraFMX>();
        TVLRData& data = *doc->Data();
        data.SetJson(QStringLiteral(R"({"rows":[{"grade":"%1"}]})").arg(aGrade));
        data.SetDataSel(QStringLiteral("rows"));
        data.SetLinkData(true);
        data.Reset();
        auto* n = As<TVLRNutriScore>(doc->AddBaseNutriScore(0, 0, 40 * kMM, 30 * kMM));
        n->SetData(ftField, QStringLiteral("grade"), {});
        return Printed(*n, 600).Lines();
    };
    const QStringList upper = printed("C"), lower = printed("c");
    ASSERT_FALSE(upper.isEmpty());
    EXPECT_EQ(lower, upper);
    QString lastFill, lastText;
    for (const QString& line : upper) {
        if (line.startsWith(QLatin1String("FillPath"))) lastFill = line;
        if (line.startsWith(QLatin1String("TextOut"))) lastText = line;
    }
    EXPECT_TRUE(lastFill.contains(QLatin1String("brush=#FFFFC800"))) << lastFill.toStdString();
    EXPECT_TRUE(lastText.contains(QLatin1String("\"C\"")) &&
                lastText.contains(QLatin1String("color=#FF90EE90")))
        << lastText.toStdString();
}

const QStringList kGradeColours{"#FF00862D", "#FF5BBF00", "#FFFFC800", "#FFFE7000", "#FFFF0000"};

// The letter boxes printed, in order: the letter by its box colour, and the box.
std::vector<std::pair<int, QRectF>> GradeBoxes(const TVLROpLog& aLog) {
    std::vector<std::pair<int, QRectF>> boxes;
    for (const TVLROp& op : aLog.Ops) {
        QRectF r;
        if (op.Name == u"FillRectangle")
            r = ArgsRect(op);
        else if (op.Name == u"FillPath")
            r = PointsBounds(PathPoints(op));
        else
            continue;
        const int k = int(kGradeColours.indexOf(Word(op, QStringLiteral("brush"))));
        if (k >= 0) boxes.emplace_back(k, r);
    }
    return boxes;
}

class FmxNutriScoreTest : public FmxCompositesTest {
protected:
    // A new label over (0, 0)-(w, h) mm: margin 2, gap 0, grade enlargement 1 mm, title on.
    TVLRNutriScore* Label(double w, double h) {
        auto* n =
            As<TVLRNutriScore>(doc->AddBaseNutriScore(0, 0, int64_t(w * kMM), int64_t(h * kMM)));
        n->SetPenWidth(0.3f);
        return n;
    }
    static constexpr int32_t kDpi = 600;
};

// Grades in colour: the others at side s in list order with white letters, the grade last and
// larger by 1 mm on every side with its light green letter; the new label's colours.
TEST_F(FmxNutriScoreTest, GradeIsPrintedLastAndEnlarged) {
    const struct {
        char Grade;
        std::vector<int> Order;
    } cases[] = {{'C', {0, 1, 3, 4, 2}}, {'A', {1, 2, 3, 4, 0}}, {'E', {0, 1, 2, 3, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Grade);
        TVLRNutriScore* n = Label(40, 30);
        EXPECT_EQ(n->TitleColor(), 0xFFBDC8D1u);
        EXPECT_EQ(n->ValueColor(), 0xFF90EE90u);
        n->SetValue(QChar(QLatin1Char(c.Grade)));
        const TVLROpLog& log = Printed(*n, kDpi);
        const auto boxes = GradeBoxes(log);
        ASSERT_EQ(boxes.size(), 5u) << log.Lines().join("\n").toStdString();
        std::vector<int> order;
        for (const auto& b : boxes)
            order.push_back(b.first);
        EXPECT_EQ(order, c.Order);
        const double s = boxes[0].second.width(), v = Px(1, kDpi);
        for (size_t i = 0; i + 1 < boxes.size(); ++i)
            EXPECT_NEAR(boxes[i].second.width(), s, 1e-3) << i;
        const QRectF& grade = boxes.back().second;
        EXPECT_NEAR(grade.width(), s + 2 * v, 1e-2);
        EXPECT_NEAR(grade.height(), boxes[0].second.height() + 2 * v, 1e-2);
        // The letters: the grade's last, in its colour; the others white.
        std::vector<const TVLROp*> letters;
        for (const TVLROp* op : OpsNamed(log, QStringLiteral("TextOut")))
            if (op->Text.size() == 1) letters.push_back(op);
        ASSERT_EQ(letters.size(), 5u);
        const auto texts = OpsNamed(log, QStringLiteral("TextOut"));
        ASSERT_EQ(texts.front()->Text, QStringLiteral("NUTRI-SCORE"));
        EXPECT_EQ(Word(*texts.front(), QStringLiteral("color")), QStringLiteral("#FFBDC8D1"));
        EXPECT_EQ(letters.back()->Text, QString(QLatin1Char(c.Grade)));
        EXPECT_EQ(Word(*letters.back(), QStringLiteral("color")), QStringLiteral("#FF90EE90"));
        for (size_t i = 0; i + 1 < letters.size(); ++i)
            EXPECT_EQ(Word(*letters[i], QStringLiteral("color")), QStringLiteral("#FFFFFFFF"));
    }
}

// Black and white on paper as on screen: only the grade's box filled (black, white letter),
// the others black outlines with black letters, the frame an unfilled black outline, the
// title black.
TEST_F(FmxNutriScoreTest, BlackAndWhite) {
    TVLRNutriScore* n = Label(40, 30);
    n->SetFilled(true);
    n->SetBackColor(0xFFFFFF00u);
    n->SetColor(0xFF0000FFu);
    n->SetBlackWhite(true);
    n->SetValue(QChar(u'B'));
    const TVLROpLog& log = Printed(*n, kDpi);
    QStringList seen;
    for (const TVLROp& op : log.Ops) {
        if (op.Name == u"FillRectangle" || op.Name == u"FillPath")
            seen << QStringLiteral("fill ") + Word(op, QStringLiteral("brush"));
        if (op.Name == u"DrawRectangle" || op.Name == u"DrawPath")
            seen << QStringLiteral("outline ") + Word(op, QStringLiteral("pen"));
    }
    EXPECT_EQ(seen, (QStringList{"outline #FF000000", "outline #FF000000", "outline #FF000000",
                                 "outline #FF000000", "outline #FF000000", "fill #FF000000"}));
    QStringList letters;
    for (const TVLROp* op : OpsNamed(log, QStringLiteral("TextOut")))
        letters << op->Text + u' ' + Word(*op, QStringLiteral("color"));
    EXPECT_EQ(letters, (QStringList{"NUTRI-SCORE #FF000000", "A #FF000000", "C #FF000000",
                                    "D #FF000000", "E #FF000000", "B #FFFFFFFF"}));
}

// The print job's PDF of a black-and-white label: no colour anywhere, the frame's inside white
// under a yellow background setting, the grade's box black.
TEST(FmxNutriScorePdf, BlackAndWhiteLabelHasNoColour) {
    QTemporaryDir dir;
    TVelloraFMX doc;
    auto* n =
        dynamic_cast<TVLRNutriScore*>(doc.AddBaseNutriScore(5 * kMM, 5 * kMM, 40 * kMM, 30 * kMM));
    ASSERT_NE(n, nullptr);
    n->SetFilled(true);
    n->SetBackColor(0xFFFFFF00u);
    n->SetColor(0xFF0000FFu);
    n->SetPenWidth(0.5f);
    n->SetBlackWhite(true);
    n->SetValue(QChar(u'B'));
    TSheet sheet;
    sheet.PaperW = sheet.PaperH = 50;
    sheet.LabelW = sheet.LabelH = 50;
    sheet.Rows = sheet.Columns = 1;
    SetSheet(doc, sheet);
    const QString path = dir.filePath(QStringLiteral("nutri.pdf"));
    auto printer = PdfPrinter(path, 300);
    auto job = TVLRPrintJob::Start(doc, {printer.get(), false});
    const TVLRJobResult result = Finish(*job);
    ASSERT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
    const QImage page = PdfPage(path, 1, 300);
    ASSERT_FALSE(page.isNull());
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOT_DIR));
    page.save(QStringLiteral(VELLORA_SCREENSHOT_DIR "/items-nutri-bw.png"));
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            coloured += std::max({qRed(c), qGreen(c), qBlue(c)}) -
                                    std::min({qRed(c), qGreen(c), qBlue(c)}) >
                                40
                            ? 1
                            : 0;
        }
    EXPECT_EQ(coloured, 0);
    // Inside the frame, left of the boxes: white.
    EXPECT_GT(qGray(page.pixel(int(Px(6.5, 300)), int(Px(20, 300)))), 200);
}

// Where the boxes go: with the title, under its third; without, centred in the whole area;
// ntStyle2 at 0 degrees, a column from the top right of the upward title; a frame too low for
// the row, boxes of the cross size, the group centred; no inner radius, square boxes.
TEST_F(FmxNutriScoreTest, ArrangementsOfTitleAndBoxes) {
    const auto centre = [](const std::vector<std::pair<int, QRectF>>& b) {
        QRectF all = b[0].second;
        for (const auto& x : b)
            all = all.united(x.second);
        return all;
    };
    // 40 x 30: area (2, 2)-(38, 28); a third of 26 mm for the title.
    {
        TVLRNutriScore* n = Label(40, 30);
        n->SetInnerRadio(0);
        const TVLROpLog& log = Printed(*n, kDpi);
        EXPECT_TRUE(OpsNamed(log, QStringLiteral("FillPath")).size() <= 1u)
            << "square boxes are rectangles";
        const auto boxes = GradeBoxes(log);
        ASSERT_EQ(boxes.size(), 5u);
        EXPECT_NEAR(centre(boxes).center().y(), Px(2 + 26 / 3.0 + 26 * 2 / 3.0 / 2, kDpi), 2.0);
        n->SetShowTitle(false);
        const auto bare = GradeBoxes(Printed(*n, kDpi));
        ASSERT_EQ(bare.size(), 5u);
        EXPECT_NEAR(centre(bare).center().y(), Px(15, kDpi), 2.0);
        EXPECT_NEAR(bare[0].second.width(), boxes[0].second.width(), 1e-2);
    }
    {
        TVLRNutriScore* n = Label(30, 40);
        n->SetNutriType(ntStyle2);
        const TVLROpLog& log = Printed(*n, kDpi);
        const auto boxes = GradeBoxes(log);
        ASSERT_EQ(boxes.size(), 5u);
        EXPECT_GT(boxes[1].second.top(), boxes[0].second.top());
        EXPECT_NEAR(boxes[1].second.left(), boxes[0].second.left(), 1e-2);
        EXPECT_GT(boxes[0].second.left(), Px(2 + 26 / 3.0, kDpi) - 1);
        const auto texts = OpsNamed(log, QStringLiteral("TextOut"));
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0]->Text, QStringLiteral("NUTRI-SCORE"));
        EXPECT_EQ(Word(*texts[0], QStringLiteral("esc")), QStringLiteral("900"));
        EXPECT_LT(texts[0]->Args[0], Px(2 + 26 / 3.0, kDpi));
    }
    {
        // 40 x 10 without a title: area 36 x 6, less 1 mm each side: 34 x 4; a fifth of 34 is
        // 6.8, more than 4: boxes of 4 mm, the group of 20 mm centred at 20 mm.
        TVLRNutriScore* n = Label(40, 10);
        n->SetShowTitle(false);
        n->SetValue(QChar(u'C'));
        const auto boxes = GradeBoxes(Printed(*n, kDpi));
        ASSERT_EQ(boxes.size(), 5u);
        EXPECT_NEAR(boxes[0].second.width(), Px(4, kDpi), 1.0);
        EXPECT_NEAR(boxes[0].second.height(), Px(4, kDpi), 1.0);
        EXPECT_NEAR(centre(boxes).center().x(), Px(20, kDpi), 1.0);
    }
}

// The item's own setter takes the five capitals and stores "A" for anything else, lower case
// included; a bound lower-case grade is read as its capital (above).
TEST_F(FmxNutriScoreTest, SetterTakesCapitalsOnly) {
    TVLRNutriScore* n = Label(40, 30);
    const struct {
        char16_t In, Stored;
    } cases[] = {{u'C', u'C'}, {u'E', u'E'}, {u'c', u'A'}, {u'F', u'A'}};
    for (const auto& c : cases) {
        n->SetValue(QChar(u'B'));
        n->SetValue(QChar(c.In));
        EXPECT_EQ(n->Value(), QChar(c.Stored)) << char(c.In);
    }
}

} // namespace
} // namespace kvt::test
