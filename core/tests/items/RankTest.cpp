// The rating: score and maximum, the symbol layout in its four directions, rotation, data
// filling, records and the SVG elements of its four symbols.

#include "core/document/files/RecordHelpers.h"
#include "core/document/merge/Data.h"
#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"
#include "core/tests/items/SvgText.h"
#include "core/tests/svg_common/SvgCheck.h"

namespace kvt::test {
namespace {

class RankTest : public ItemsTest {
protected:
    // A rating 56 x 12 mm at (2, 3) mm: five squares of 10 mm with 1 mm gaps.
    TRank* NewRank() { return static_cast<TRank*>(doc->AddBaseRank(2000, 3000, 56000, 12000)); }
};

TEST_F(RankTest, NewRatingDefaults) {
    TRank* r = NewRank();
    EXPECT_EQ(r->Position(), 3);
    EXPECT_EQ(r->Maximum(), 5);
    EXPECT_FLOAT_EQ(r->Gap(), 1.0f);
    EXPECT_EQ(r->RankType(), rtSquare);
    EXPECT_EQ(r->RankPos(), rpHorzLeft);
    EXPECT_EQ(r->EmptyColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(r->DrawEmpty());
    const auto symbols = r->Layout();
    ASSERT_EQ(symbols.size(), 5u);
    EXPECT_FLOAT_EQ(symbols[0].X, 3.0f);
    EXPECT_FLOAT_EQ(symbols[0].Y, 4.0f);
    EXPECT_FLOAT_EQ(symbols[0].Size, 10.0f);
    EXPECT_FLOAT_EQ(symbols[4].X, 47.0f);
    EXPECT_EQ(symbols[3].Color, 0xFFFFFFFFu);
}

TEST_F(RankTest, MaximumAndPositionClamp) {
    struct TStep {
        const char* name;
        std::function<void(TRank*)> act;
        uint16_t position, maximum;
    };
    const TStep steps[] = {
        {"maximum below the position", [](TRank* r) { r->SetMaximum(2); }, 2, 2},
        {"maximum 0", [](TRank* r) { r->SetMaximum(0); }, 1, 1},
        {"maximum 80", [](TRank* r) { r->SetMaximum(80); }, 1, 50},
        {"back to 5", [](TRank* r) { r->SetMaximum(5); }, 1, 5},
        {"position 9", [](TRank* r) { r->SetPosition(9); }, 5, 5},
        {"position 0", [](TRank* r) { r->SetPosition(0); }, 0, 5},
    };
    TRank* r = NewRank();
    for (const TStep& s : steps) {
        s.act(r);
        EXPECT_EQ(r->Position(), s.position) << s.name;
        EXPECT_EQ(r->Maximum(), s.maximum) << s.name;
    }
}

TEST_F(RankTest, DirectionsPlaceTheFirstSymbol) {
    // 24 x 24 mm, three symbols of (24 - 4 gaps) / 3 mm, centred across.
    const float side = 20.0f / 3, across = (24.0f - side) / 2, last = 1 + 2 * (side + 1);
    const struct {
        TKVTRankPos pos;
        float x, y, dx, dy; // the first symbol and the step to the next
    } cases[] = {
        {rpHorzLeft, 1, across, side + 1, 0},
        {rpHorzRight, last, across, -(side + 1), 0},
        {rpVertLeft, across, last, 0, -(side + 1)},
        {rpVertRight, across, 1, 0, side + 1},
    };
    for (const auto& c : cases) {
        TItemsTestLabel d;
        auto* r = static_cast<TRank*>(d.AddBaseRank(0, 0, 24000, 24000));
        r->SetMaximum(3);
        r->SetPosition(1);
        r->SetRankPos(c.pos);
        const auto symbols = r->Layout();
        ASSERT_EQ(symbols.size(), 3u);
        EXPECT_NEAR(symbols[0].X, c.x, 1e-4) << int(c.pos);
        EXPECT_NEAR(symbols[0].Y, c.y, 1e-4) << int(c.pos);
        EXPECT_NEAR(symbols[1].X - symbols[0].X, c.dx, 1e-4) << int(c.pos);
        EXPECT_NEAR(symbols[1].Y - symbols[0].Y, c.dy, 1e-4) << int(c.pos);
        EXPECT_EQ(symbols[0].Color, r->BackColor()) << "the first symbol is the scored one";
        EXPECT_EQ(symbols[1].Color, r->EmptyColor());
    }
}

TEST_F(RankTest, LowItemLimitsTheSymbolsAcross) {
    // 56 x 6 mm: the computed side of 10 mm does not fit in 6 - 2 mm.
    auto* r = static_cast<TRank*>(doc->AddBaseRank(0, 0, 56000, 6000));
    const auto symbols = r->Layout();
    ASSERT_EQ(symbols.size(), 5u);
    EXPECT_FLOAT_EQ(symbols[0].Size, 4.0f);
    EXPECT_FLOAT_EQ(symbols[0].Y, 1.0f);
    // Centred along: (56 - 4 gaps - 5 x 4) / 2.
    EXPECT_FLOAT_EQ(symbols[0].X, 16.0f);
    EXPECT_FLOAT_EQ(symbols[4].X + 4.0f, 40.0f);
}

TEST_F(RankTest, FourTurnsRestoreTheDirection) {
    for (TKVTRankPos start : {rpHorzLeft, rpHorzRight, rpVertLeft, rpVertRight}) {
        TRank* r = NewRank();
        r->SetRankPos(start);
        r->RotateLeft();
        EXPECT_NE(r->RankPos(), start);
        for (int i = 0; i < 3; ++i)
            r->RotateLeft();
        EXPECT_EQ(r->RankPos(), start);
        r->RotateRight();
        r->RotateLeft();
        EXPECT_EQ(r->RankPos(), start) << "a right turn undoes a left turn";
    }
    TRank* r = NewRank();
    r->RotateLeft();
    EXPECT_EQ(r->RankPos(), rpVertLeft);
    r->RotateRight();
    r->RotateRight();
    EXPECT_EQ(r->RankPos(), rpVertRight);
}

TEST_F(RankTest, FillDataSetsThePosition) {
    doc->Data()->SetFormatSettings(DefaultFormatSettings());
    doc->Data()->SetJson(QStringLiteral(R"({"r":[{"v":"4"},{"v":"65543"}]})"));
    doc->Data()->SetDataSel(QStringLiteral("r"));
    doc->Data()->SetLinkData(true);
    doc->Data()->Reset();
    TRank* r = NewRank();
    r->SetData(ftNone, QStringLiteral("{v"), QString());
    EXPECT_TRUE(r->GetIsData());
    r->FillData(true);
    EXPECT_EQ(r->Position(), 4);
    doc->Data()->SetJson(QStringLiteral(R"({"r":[{"v":"65543"}]})"));
    doc->Data()->Reset();
    r->FillData(true);
    EXPECT_EQ(r->Position(), 7) << "the low 16 bits, unclamped";
    // A source that gives no number keeps the score.
    r->SetData(ftCsv, QStringLiteral("v"), QString());
    r->FillData(true);
    EXPECT_EQ(r->Position(), 7);
    r->SetData(ftNone, QStringLiteral("=List"), QString());
    EXPECT_EQ(r->FillName(), "=List") << "\"=\" is no marker of a rating";
}

// --- Records ---------------------------------------------------------------------------------

TEST_F(RankTest, GoldenRecordAndRoundTrip) {
    TRank* r = NewRank();
    r->SetID(QStringLiteral("A"));
    r->SetRankType(rtStar);
    r->SetRankPos(rpVertRight);
    r->SetGap(0.5f);
    r->SetPosition(2);
    r->SetEmptyColor(0xFF102030u);
    r->SetDrawEmpty(false);
    r->SetData(ftNone, QStringLiteral("@N"), QString());
    const QByteArray expected = Hex(R"(
        15000000                            # kind 21
        01000000 01 41 0000 000000FF 64000000 00000000 0F000000
        0200 D007000000000000 B80B000000000000 90E2000000000000 983A000000000000
        01 FFFFFFFF                         # filled, back colour
        0200                                # rtStar
        0300                                # rpVertRight
        F4010000                            # gap 500
        0200                                # position
        0500                                # maximum
        302010FF                            # EmptyColor
        00                                  # DrawEmpty
        01 4E                               # field "N"
        0200                                # ftCounter
    )");
    EXPECT_EQ(RecordOf(*r), expected);
    TItemsTestLabel other;
    auto* back = static_cast<TRank*>(RoundTrip(other));
    EXPECT_EQ(RecordOf(*back), expected);
    EXPECT_EQ(back->FillName(), "N");
    ExpectEveryTruncationRefused(expected, [&](TBinaryReader& rd) {
        TItemsTestLabel d;
        d.ReadItem(rd, KVTFormatVersion, rdNormal);
    });
}

TEST_F(RankTest, RecordWithoutMaximumDrawsNothing) {
    TRank* r = NewRank();
    QByteArray bytes = RecordOf(*r);
    // The maximum sits before the empty colour, draw-empty flag, field and fill type.
    const qsizetype at = bytes.size() - (4 + 1 + 1 + 2) - 2;
    bytes[at] = 0;
    bytes[at + 1] = 0;
    TItemsTestLabel other;
    EXPECT_TRUE(
        ReadAll(bytes, [&](TBinaryReader& rd) { other.ReadItem(rd, KVTFormatVersion, rdNormal); }));
    auto* back = static_cast<TRank*>(other.GetItem(1));
    EXPECT_EQ(back->Maximum(), 0);
    EXPECT_TRUE(back->Layout().empty());
    EXPECT_TRUE(SvgOf(back).isEmpty());
}

TEST_F(RankTest, JsonReadsTheMaximumBeforeThePosition) {
    TRank* r = NewRank();
    r->SetMaximum(9);
    r->SetPosition(8);
    r->SetGap(1.25f);
    r->SetData(ftNone, QStringLiteral("~Stars"), QString());
    const TJson obj = r->WriteJson();
    std::vector<std::string> keys;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        keys.push_back(it.key());
    const std::vector<std::string> tail(keys.end() - 8, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"RankType", "RankPos", "Gap", "Position", "Maximum",
                                              "EmptyColor", "DrawEmpty", "Data"}));
    EXPECT_EQ(JsonToString(obj["Data"]), R"({"Field":"Stars","FillType":1})");
    TItemsTestLabel other;
    auto* back = static_cast<TRank*>(other.ReadItemJson(itRank, obj));
    EXPECT_EQ(back->Position(), 8) << "above the default maximum of 5";
    EXPECT_EQ(back->Maximum(), 9);
    EXPECT_EQ(back->FillName(), "Stars");
    EXPECT_EQ(back->WriteJson(), obj);
    auto* empty = static_cast<TRank*>(other.ReadItemJson(itRank, TJson::object()));
    EXPECT_EQ(empty->Maximum(), 1) << "a missing maximum gives one symbol";
    EXPECT_EQ(empty->Position(), 0);
}

// --- SVG -------------------------------------------------------------------------------------

TEST_F(RankTest, SvgOfTheFourSymbols) {
    TRank* r = NewRank();
    r->SetMaximum(2);
    r->SetPosition(1);
    r->SetBackColor(0xFF0000FFu);
    // Two squares of (56 - 3) / 2 = 26.5 mm do not fit across: side 10 mm, centred along.
    const QString paint = " " + kStroke + " stroke-width=\"" + kPen + "\"/>";
    QStringList svg = SvgOf(r);
    ASSERT_EQ(svg.size(), 2);
    EXPECT_EQ(svg[0],
              "<rect x=\"19.50\" y=\"4\" width=\"10\" height=\"10\" " + Fill(0xFF0000FFu) + paint);
    EXPECT_EQ(svg[1],
              "<rect x=\"30.50\" y=\"4\" width=\"10\" height=\"10\" " + Fill(0xFFFFFFFFu) + paint);
    r->SetRankType(rtCircle);
    EXPECT_EQ(SvgOf(r)[0], "<circle cx=\"24.50\" cy=\"9\" r=\"5\" " + Fill(0xFF0000FFu) + paint);
    r->SetRankType(rtRhombus);
    EXPECT_EQ(SvgOf(r)[0],
              "<polygon points=\"24.50,4 29.50,9 24.50,14 19.50,9\" " + Fill(0xFF0000FFu) + paint);
    r->SetRankType(rtStar);
    EXPECT_EQ(SvgOf(r)[0], "<polygon points=\"24.50,5 26,8 29.50,8 26.50,10 28,13 "
                           "24.50,11 21,13 22.50,10 19.50,8 23,8\" " +
                               Fill(0xFF0000FFu) + paint);
    // Unfilled with a pen: the scored symbols are outlined only.
    r->SetFilled(false);
    EXPECT_TRUE(SvgOf(r)[0].contains(Fill(0xFF0000FFu, false)));
    EXPECT_TRUE(SvgOf(r)[1].contains(Fill(0xFFFFFFFFu))) << "the empty ones stay filled";
    r->SetDrawEmpty(false);
    EXPECT_EQ(SvgOf(r).size(), 1) << "only the scored symbols";
}

TEST_F(RankTest, SvgKeepsItsPlaceInAnyUnitAndScale) {
    // Mended: the layout took the gap in millimetres against extents in display units.
    TRank* mm = NewRank();
    const QStringList expected = SvgOf(mm);
    const struct {
        const char* name;
        TKVTUnits units;
        int64_t scale;
    } cases[] = {{"inches", unINCH, 1}, {"1:100", unMM, 100}, {"metres at 1:50", unM, 50}};
    for (const auto& c : cases) {
        TItemsTestLabel d;
        if (c.scale != 1) {
            d.SetEditorMode(emDrawing);
            d.Measure()->SetDrawScale(c.scale);
        }
        d.SetUnits(c.units);
        const int64_t k = c.scale;
        auto* r = static_cast<TRank*>(d.AddBaseRank(2000 * k, 3000 * k, 56000 * k, 12000 * k));
        EXPECT_EQ(SvgOf(r), expected) << c.name;
    }
}

TEST_F(RankTest, RenderedRowStartsOnTheRight) {
    TRank* r = NewRank();
    r->SetRankPos(rpHorzRight);
    r->SetPosition(1);
    r->SetBackColor(0xFF000000u);
    r->SetPenWidth(0);
    const QByteArray svg = SvgDocument(SvgOf(r).join(u'\n'), TViewMM{0, 0, 60, 20});
    ASSERT_EQ(XmlLintErrors(svg), QString());
    QString error;
    const QImage image = RenderSvg(svg, 4.0, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_TRUE(IsInk(image, 52 * 4, 9 * 4)) << "the rightmost square is scored";
    EXPECT_FALSE(IsInk(image, 8 * 4, 9 * 4));
}

// An item too small for its symbols and gaps leaves no room for a symbol: none is drawn, rather
// than symbols of negative size, which SVG readers refuse.
TEST_F(RankTest, NoRoomForTheSymbolsDrawsNothing) {
    const struct {
        const char* name;
        int64_t w, h;
        uint16_t maximum;
        TKVTRankPos pos;
    } cases[] = {{"narrow row", 1000, 40000, 100, rpHorzLeft},
                 {"low column", 40000, 1000, 100, rpVertRight},
                 {"thin across", 56000, 1000, 5, rpHorzLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* r = static_cast<TRank*>(doc->AddBaseRank(0, 0, c.w, c.h));
        r->SetMaximum(c.maximum);
        r->SetGap(1.0f);
        r->SetRankPos(c.pos);
        r->SetDrawEmpty(true);
        for (const TKVTRankType type : {rtSquare, rtCircle, rtStar, rtRhombus}) {
            r->SetRankType(type);
            EXPECT_TRUE(r->Layout().empty());
            EXPECT_TRUE(SvgOf(r).isEmpty()) << SvgOf(r).join(u'\n').toStdString();
        }
    }
}

} // namespace
} // namespace kvt::test
