// Ratings and Nutri-Score labels printed from a Quick document: which symbols are on, where the
// score starts, and the grade's letter read as the core reads it.

#include "core/document/Data.h"
#include "draw/items/NutriScore.h"
#include "draw/items/Rank.h"
#include "fmx/tests/items/FmxItemsFixture.h"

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

} // namespace
} // namespace kvt::test
