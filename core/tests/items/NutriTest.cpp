// The Nutri-Score label: letter and limits, data filling, the letter layout, the SVG elements
// with their colour rules and title anchors, and the records.

#include "core/document/files/RecordHelpers.h"
#include "core/document/merge/Data.h"
#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"
#include "core/tests/items/SvgText.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <QRegularExpression>

namespace kvt::test {
namespace {

class NutriTest : public ItemsTest {
protected:
    // 56 x 31 mm at the origin: the letter area (2, 2, 54, 29) mm, a title band of 9 mm and
    // five boxes of 10 mm from (3, 15).
    TNutri* NewNutri() { return static_cast<TNutri*>(doc->AddBaseNutriScore(0, 0, 56000, 31000)); }
};

TEST_F(NutriTest, NewLabelDefaults) {
    TNutri* n = NewNutri();
    EXPECT_EQ(n->Title(), "NUTRI-SCORE");
    EXPECT_EQ(n->Value(), u'A');
    EXPECT_FLOAT_EQ(n->Margin(), 2.0f);
    EXPECT_FLOAT_EQ(n->Gap(), 0.0f);
    EXPECT_FLOAT_EQ(n->GapValue(), 1.0f);
    EXPECT_EQ(n->GetBaseRadio(), 5000);
    EXPECT_EQ(n->BaseInnerRadio(), 1000);
    EXPECT_TRUE(n->ShowTitle());
    EXPECT_FALSE(n->BlackWhite());
    EXPECT_EQ(n->TitleAlign(), haLeft);
    EXPECT_EQ(n->NutriType(), ntStyle1);
    const TAlphaColor colors[] = {n->AColor(), n->BColor(),     n->CColor(),    n->DColor(),
                                  n->EColor(), n->TitleColor(), n->CharColor(), n->ValueColor()};
    const TAlphaColor expected[] = {0xFF00862Du, 0xFF5BBF00u, 0xFFFFC800u, 0xFFFE7000u,
                                    0xFFFF0000u, 0xFFBDC8D1u, 0xFFFFFFFFu, 0xFF90EE90u};
    for (size_t i = 0; i < std::size(colors); ++i)
        EXPECT_EQ(colors[i], expected[i]) << i;
}

TEST_F(NutriTest, LetterSetters) {
    TNutri* n = NewNutri();
    const struct {
        QChar given, stored;
    } values[] = {{u'D', u'D'}, {u'F', u'A'}, {u'a', u'A'}, {u'E', u'E'}, {u'1', u'A'}};
    for (const auto& c : values) {
        n->SetValue(c.given);
        EXPECT_EQ(n->Value(), c.stored) << QString(c.given).toStdString();
    }
    const struct {
        int32_t index;
        QChar stored;
    } indexes[] = {{3, u'D'}, {7, u'A'}, {-1, u'A'}, {4, u'E'}, {0, u'A'}};
    for (const auto& c : indexes) {
        n->SetValChar(c.index);
        EXPECT_EQ(n->Value(), c.stored) << c.index;
    }
    n->SetValChar(4);
    EXPECT_EQ(n->ValChar(), 4);
}

TEST_F(NutriTest, RadiiKeepToTheFrame) {
    TNutri* n = NewNutri();
    n->SetRadio(40);
    EXPECT_FLOAT_EQ(n->GetRadio(), 15.5f) << "half the height";
    n->SetRadio(3);
    EXPECT_EQ(n->GetBaseRadio(), 3000);
    n->SetInnerRadio(40);
    EXPECT_NEAR(n->InnerRadio(), 56.0f / 12, 1e-3) << "a twelfth of the width";
    n->SetInnerRadio(0.5f);
    EXPECT_EQ(n->BaseInnerRadio(), 500);
}

TEST_F(NutriTest, FillDataTakesTheLetter) {
    doc->Data()->SetLinkData(true);
    TNutri* n = NewNutri();
    n->SetData(ftNone, QStringLiteral("{s"), QString());
    const struct {
        const char* value;
        QChar letter;
    } cases[] = {{"b", u'B'}, {"X", u'A'}, {"", u'A'}, {"d+", u'D'}, {"E", u'E'}};
    for (const auto& c : cases) {
        doc->Data()->SetJson(QStringLiteral(R"({"r":[{"s":"%1"}]})").arg(c.value));
        doc->Data()->SetDataSel(QStringLiteral("r"));
        doc->Data()->Reset();
        n->SetValue(u'C');
        n->FillData(true);
        EXPECT_EQ(n->Value(), c.letter) << c.value;
    }
    n->SetData(ftNone, QStringLiteral("=List"), QString());
    EXPECT_EQ(n->FillType(), ftNone) << "\"=\" is no marker: the given source and the whole name";
    EXPECT_EQ(n->FillName(), "=List");
}

// --- Layout and SVG --------------------------------------------------------------------------

TEST_F(NutriTest, LayoutEnlargesTheScoreBox) {
    TNutri* n = NewNutri();
    n->SetValue(u'C');
    const auto lay = n->Layout();
    EXPECT_FLOAT_EQ(lay.Size, 10.0f);
    const TRectF a = lay.Boxes[0], c = lay.Boxes[2];
    EXPECT_EQ(a, (TRectF{3, 15, 13, 25}));
    EXPECT_EQ(c, (TRectF{22, 14, 34, 26})) << "by the gap of the value on every side";
    EXPECT_EQ(lay.Boxes[4], (TRectF{43, 15, 53, 25}));
    n->SetShowTitle(false);
    EXPECT_EQ(n->Layout().Boxes[0].Top, 3 + (25 - 10.0f) / 2) << "the whole letter area";
}

TEST_F(NutriTest, SvgElementsInOrder) {
    TNutri* n = NewNutri();
    n->SetValue(u'B');
    const QStringList svg = SvgOf(n, true);
    ASSERT_EQ(svg.size(), 1 + 1 + 10);
    EXPECT_EQ(svg[0], "<rect id=\"" + n->ID() +
                          "\"  x=\"0\" y=\"0\" width=\"56\" height=\"31\"  rx=\"" +
                          TExSVG::GetValUnit(5, 1, unMM, svCurUnitNoMed) + "\" " +
                          Fill(0xFFFFFFFFu) + " " + kStroke + " stroke-width=\"" + kPen + "\"/>");
    EXPECT_EQ(svg[1], "<text x=\"2\" y=\"2\" font-family=\"Arial\" font-size=\"8\" " +
                          Fill(0xFFBDC8D1u) +
                          " xml:space=\"preserve\"  text-anchor=\"start\" "
                          "alignment-baseline=\"hanging\">NUTRI-SCORE</text>");
    const QString irx = " rx=\"" + TExSVG::GetValUnit(1, 1, unMM, svCurUnitNoMed) + "\" ";
    EXPECT_EQ(svg[2], "<rect x=\"3\" y=\"15\" width=\"10\" height=\"10\" " + irx +
                          Fill(0xFF00862Du) + " stroke-width=\"0\"/>");
    EXPECT_EQ(svg[3], "<text x=\"8\" y=\"20\" font-family=\"Arial\" font-size=\"8\" " +
                          Fill(0xFFFFFFFFu) +
                          " xml:space=\"preserve\"  text-anchor=\"middle\" "
                          "alignment-baseline=\"central\">A</text>");
    EXPECT_TRUE(svg[4].startsWith("<rect x=\"23\"")) << "C follows A: B is last";
    // The score letter last, its box larger by twice the gap of the value.
    EXPECT_EQ(svg[10], "<rect x=\"12\" y=\"14\" width=\"12\" height=\"12\" " + irx +
                           Fill(0xFF5BBF00u) + " stroke-width=\"0\"/>");
    EXPECT_EQ(svg[11], "<text x=\"18\" y=\"20\" font-family=\"Arial\" font-size=\"10\" " +
                           Fill(0xFF90EE90u) +
                           " xml:space=\"preserve\"  text-anchor=\"middle\" "
                           "alignment-baseline=\"central\">B</text>");
    EXPECT_EQ(XmlLintErrors(SvgDocument(svg.join(u'\n'), TViewMM{0, 0, 60, 40})), QString());
}

TEST_F(NutriTest, BlackAndWhite) {
    TNutri* n = NewNutri();
    n->SetValue(u'D');
    n->SetBlackWhite(true);
    n->SetBackColor(0xFF00FF00u);
    n->SetColor(0xFFFF0000u);
    const QStringList svg = SvgOf(n);
    ASSERT_EQ(svg.size(), 12);
    const QString black = TExSVG::GetLineColor(0xFF000000u);
    EXPECT_TRUE(svg[0].contains(Fill(0xFFFFFFFFu) + " " + black)) << "white frame, black line";
    EXPECT_TRUE(svg[1].contains(Fill(0xFF000000u))) << "black title";
    for (int i = 2; i < 10; i += 2) {
        EXPECT_TRUE(svg[i].contains(Fill(0xFFFFFFFFu) + " " + black + " stroke-width=\"" + kPen))
            << svg[i].toStdString();
        EXPECT_TRUE(svg[i + 1].contains(Fill(0xFF000000u))) << "black letters";
    }
    EXPECT_TRUE(svg[10].contains(Fill(0xFF000000u) + " stroke-width=\"0\"/>")) << "black score box";
    EXPECT_TRUE(svg[11].contains(Fill(0xFFFFFFFFu))) << "white score letter";
    EXPECT_TRUE(svg[11].endsWith(">D</text>"));

    const QByteArray doc = SvgDocument(svg.join(u'\n'), TViewMM{0, 0, 60, 40});
    QString error;
    const QImage image = RenderSvg(doc, 4.0, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_TRUE(IsInk(image, 33 * 4, 20 * 4)) << "inside D's box, off its letter";
    EXPECT_FALSE(IsInk(image, int(4.5 * 4), int(16.5 * 4))) << "inside A's white box";
}

TEST_F(NutriTest, TitleAnchorsOfEveryStyleAndAngle) {
    // The letter area is (2, 2) to (54, 29); a turn writes ` transform="rotate(-a X Y) "`.
    const struct {
        TKVTNutriType style;
        TKVTAngle angle;
        const char* x;
        const char* y;
        int turn;
    } cases[] = {
        {ntStyle1, ag0, "2", "2", 0},       {ntStyle1, ag90, "2", "29", 90},
        {ntStyle1, ag180, "54", "29", 180}, {ntStyle1, ag270, "54", "2", 270},
        {ntStyle2, ag0, "2", "29", 90},     {ntStyle2, ag90, "54", "29", 180},
        {ntStyle2, ag180, "54", "2", 270},  {ntStyle2, ag270, "2", "2", 0},
    };
    for (const auto& c : cases) {
        TNutri* n = NewNutri();
        n->SetNutriType(c.style);
        n->SetAngle(c.angle);
        const QString title = SvgOf(n)[1];
        const QString head = QStringLiteral("<text x=\"%1\" y=\"%2\" ").arg(c.x, c.y);
        EXPECT_TRUE(title.startsWith(head)) << int(c.style) << int(c.angle) << title.toStdString();
        const QString turn =
            c.turn ? QStringLiteral(" transform=\"rotate(-%1 %2 %3) \">").arg(c.turn).arg(c.x, c.y)
                   : QStringLiteral("\"hanging\">");
        EXPECT_TRUE(title.contains(turn)) << int(c.style) << int(c.angle) << title.toStdString();
        // The band is a third of the area across the letters, less the gap of the value.
        const bool rowAlongWidth = (c.style == ntStyle1) == (c.angle == ag0 || c.angle == ag180);
        const QString size = V((rowAlongWidth ? 27.0f : 52.0f) / 3 - 1);
        EXPECT_TRUE(title.contains("font-size=\"" + size + "\"")) << title.toStdString();
    }
}

TEST_F(NutriTest, TitleOffAlignmentAndEscape) {
    TNutri* n = NewNutri();
    n->SetTitle(QStringLiteral("A & <B>"));
    n->SetTitleAlign(haJustify);
    QStringList svg = SvgOf(n);
    EXPECT_TRUE(svg[1].contains("text-anchor=\"middle\" alignment-baseline=\"hanging\""));
    EXPECT_TRUE(svg[1].endsWith(">A &amp; &lt;B&gt;</text>"));
    n->SetTitleAlign(haRight);
    EXPECT_TRUE(SvgOf(n)[1].contains("text-anchor=\"end\""));
    n->SetShowTitle(false);
    svg = SvgOf(n);
    EXPECT_EQ(svg.size(), 11);
    EXPECT_FALSE(svg.join(u'\n').contains("A &amp;"));
}

TEST_F(NutriTest, SvgKeepsItsPlaceInAnyUnitAndScale) {
    // Mended: the layout took millimetre lengths against extents in display units.
    const QStringList expected = SvgOf(NewNutri());
    const struct {
        const char* name;
        TKVTUnits units;
        int64_t scale;
    } cases[] = {{"inches", unINCH, 1}, {"1:100", unMM, 100}, {"metres at 1:20", unM, 20}};
    for (const auto& c : cases) {
        TItemsTestLabel d;
        if (c.scale != 1) {
            d.SetEditorMode(emDrawing);
            d.Measure()->SetDrawScale(c.scale);
        }
        d.SetUnits(c.units);
        auto* n = static_cast<TNutri*>(d.AddBaseNutriScore(0, 0, 56000 * c.scale, 31000 * c.scale));
        n->SetBaseRadio(5000 * static_cast<int32_t>(c.scale));
        n->SetInnerRadio(n->GetWidth() / 56); // 1 mm of paper
        EXPECT_EQ(SvgOf(n), expected) << c.name;
    }
}

// --- Records ---------------------------------------------------------------------------------

TEST_F(NutriTest, GoldenRecordAndRoundTrip) {
    TNutri* n = NewNutri();
    n->SetID(QStringLiteral("A"));
    n->SetNutriType(ntStyle2);
    n->SetValue(u'C');
    n->SetGap(0.5f);
    n->SetData(ftNone, QStringLiteral("~S"), QString());
    n->SetTitle(QStringLiteral("T"));
    n->SetTitleAlign(haCenter);
    n->SetBlackWhite(true);
    const QByteArray expected = Hex(R"(
        16000000                            # kind 22
        01000000 01 41 0000 000000FF 64000000 00000000 0F000000
        0200 0000000000000000 0000000000000000 C0DA000000000000 1879000000000000
        01 FFFFFFFF                         # filled, back colour
        0100                                # ntStyle2
        43                                  # "C"
        D0070000 F4010000 E8030000 88130000 E8030000   # margin, gap, gap value, radii
        2D8600FF 00BF5BFF 00C8FFFF 0070FEFF 0000FFFF   # A .. E
        D1C8BDFF FFFFFFFF 90EE90FF          # title, letters, score letter
        01 53                               # field "S"
        0100                                # ftField
        01 54                               # title "T"
        01                                  # ShowTitle
        0100                                # haCenter
        01                                  # BlackWhite
    )");
    EXPECT_EQ(RecordOf(*n), expected);
    TItemsTestLabel other;
    auto* back = static_cast<TNutri*>(RoundTrip(other));
    EXPECT_EQ(RecordOf(*back), expected);
    EXPECT_EQ(back->FillName(), "S");
    ExpectEveryTruncationRefused(expected, [&](TBinaryReader& r) {
        TItemsTestLabel d;
        d.ReadItem(r, KVTFormatVersion, rdNormal);
    });
}

TEST_F(NutriTest, RecordLetterIsOneUtf8Character) {
    TNutri* n = NewNutri();
    const QByteArray record = RecordOf(*n);
    // After the letter: five lengths, eight colours, the empty field, the source, the title
    // "NUTRI-SCORE", two flags and the alignment.
    const qsizetype at = record.size() - (20 + 32 + 1 + 2 + 12 + 1 + 2 + 1) - 1;
    ASSERT_EQ(record[at], 'A');
    const auto withLetter = [&](const QByteArray& letter) {
        return record.left(at) + letter + record.mid(at + 1);
    };
    // Stored as read: a letter other than A to E gets index 1.
    TItemsTestLabel other;
    ASSERT_TRUE(ReadAll(withLetter(QStringLiteral("\u00C9").toUtf8()),
                        [&](TBinaryReader& r) { other.ReadItem(r, KVTFormatVersion, rdNormal); }));
    auto* back = static_cast<TNutri*>(other.GetItem(1));
    EXPECT_EQ(back->Value(), QChar(0xC9));
    EXPECT_EQ(back->ValChar(), 1);
    EXPECT_EQ(RecordOf(*back), withLetter(QStringLiteral("\u00C9").toUtf8()));
    for (const char* bad : {"80", "C3", "C328", "E282", "F09F9880", "C080"}) {
        TItemsTestLabel d;
        EXPECT_THROW(ReadAll(withLetter(QByteArray::fromHex(bad)),
                             [&](TBinaryReader& r) { d.ReadItem(r, KVTFormatVersion, rdNormal); }),
                     EReadError)
            << bad;
    }
}

TEST_F(NutriTest, JsonKeysInOrderAndBack) {
    TNutri* n = NewNutri();
    n->SetValue(u'E');
    n->SetRadio(4.25f);
    n->SetInnerRadio(0.75f);
    n->SetData(ftNone, QStringLiteral("@N"), QString());
    const TJson obj = n->WriteJson();
    std::vector<std::string> keys;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        keys.push_back(it.key());
    const std::vector<std::string> tail(keys.end() - 20, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"NutriType", "Value",      "A-Color",    "B-Color",
                                              "C-Color",   "D-Color",    "E-Color",    "TitleColor",
                                              "CharColor", "ValueColor", "Radio",      "CharRadio",
                                              "Gap",       "GapValue",   "Margin",     "ShowTitle",
                                              "Title",     "TitleAlign", "BlackWhite", "Data"}));
    EXPECT_EQ(obj["Value"], "E");
    EXPECT_EQ(JsonToString(obj["Radio"]), "4.25");
    EXPECT_EQ(JsonToString(obj["CharRadio"]), "0.75");
    EXPECT_EQ(JsonToString(obj["Data"]), R"({"Field":"N","FillType":2})");
    TItemsTestLabel other;
    auto* back = static_cast<TNutri*>(other.ReadItemJson(itNutriScore, obj));
    EXPECT_EQ(back->WriteJson(), obj);
    TJson noValue = obj;
    noValue.erase("Value");
    EXPECT_EQ(static_cast<TNutri*>(other.ReadItemJson(itNutriScore, noValue))->Value(), u'A');
}

// A new Nutri-Score's 5 mm corner on a frame 8 mm high, and its 1 mm letter corners on a frame
// 9 mm wide, are more than the frame's setters allow: both forms keep them as they are, so
// save, load and save again writes the same numbers.
TEST_F(NutriTest, RadiiAboveTheLimitsSurviveEveryRoundTrip) {
    const struct { int64_t W, H; } frames[] = {{20000, 8000}, {9000, 31000}, {56000, 31000}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.W);
        auto* n = static_cast<TNutri*>(doc->AddBaseNutriScore(0, 0, f.W, f.H));
        const TJson obj = n->WriteJson();
        TItemsTestLabel viaJson;
        auto* json = static_cast<TNutri*>(viaJson.ReadItemJson(itNutriScore, obj));
        EXPECT_EQ(json->GetBaseRadio(), 5000);
        EXPECT_EQ(json->BaseInnerRadio(), 1000);
        EXPECT_EQ(json->WriteJson(), obj);
        TItemsTestLabel viaBinary;
        auto* binary = static_cast<TNutri*>(RoundTrip(viaBinary));
        EXPECT_EQ(binary->WriteJson(), obj);
    }
}

// A label too small for its margins and gaps keeps its frame, but writes no box, letter or title
// of no or negative size: SVG readers refuse those.
TEST_F(NutriTest, TooSmallLabelWritesNoNegativeSizes) {
    for (const TKVTAngle angle : {ag0, ag90}) {
        SCOPED_TRACE(static_cast<int>(angle));
        auto* n = static_cast<TNutri*>(doc->AddBaseNutriScore(150000, 270000, 2000, 2000));
        n->SetShowTitle(true);
        n->SetAngle(angle);
        const QStringList svg = SvgOf(n);
        ASSERT_FALSE(svg.isEmpty());
        EXPECT_TRUE(svg[0].startsWith(QStringLiteral("<rect")));
        const QRegularExpression negative(QStringLiteral("(width|height|font-size)=\"(-|0\")"));
        for (const QString& line : svg)
            EXPECT_FALSE(line.contains(negative)) << line.toStdString();
        const QByteArray doc = SvgDocument(svg.join(u'\n'), TViewMM{140, 260, 30, 30});
        EXPECT_EQ(XmlLintErrors(doc), QString());
    }
}

} // namespace
} // namespace kvt::test
