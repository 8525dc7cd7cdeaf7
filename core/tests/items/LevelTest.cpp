// The level gauge: value, maximum and caption, rotation, hit tests, data filling, records and
// the SVG elements of its four styles.

#include "core/document/files/RecordHelpers.h"
#include "core/document/merge/Data.h"
#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/document/TestGuards.h"
#include "core/tests/items/ItemsFixture.h"
#include "core/tests/items/SvgText.h"
#include "core/tests/svg_common/SvgCheck.h"

namespace kvt::test {
namespace {

class LevelTest : public ItemsTest {
protected:
    // A gauge of radius 10 mm about (30, 20) mm.
    TLevel* NewLevel() { return static_cast<TLevel*>(doc->AddBaseLevel(30000, 20000, 10000)); }
    // Machine-neutral captions unless a test sets a locale of its own.
    TLocaleGuard locale{QLocale::c()};
};

TEST_F(LevelTest, NewGaugeDefaults) {
    TLevel* g = NewLevel();
    EXPECT_FLOAT_EQ(g->Value(), 50.0f);
    EXPECT_FLOAT_EQ(g->Maximum(), 100.0f);
    EXPECT_EQ(g->LevelType(), ltFluidVert);
    EXPECT_EQ(g->ValueColor(), 0xFFFFD700u);
    EXPECT_EQ(g->GetFontName(), "Arial");
    EXPECT_FLOAT_EQ(g->GetFontHeight(), 5.0f);
    EXPECT_EQ(g->DText(), "50");
    EXPECT_EQ(g->PText(), "50");
    EXPECT_EQ(g->BaseRadio(), 10000);
    EXPECT_EQ(g->CenterPoint().X, 30000);
    EXPECT_EQ(g->CenterPoint().Y, 20000);
}

TEST_F(LevelTest, ValueMaximumAndCaption) {
    // Each step runs on the gauge as the steps before it left it.
    struct TStep {
        const char* name;
        std::function<void(TLevel*)> act;
        float value, maximum;
        QString caption;
    };
    const TStep steps[] = {
        {"maximum below the value", [](TLevel* g) { g->SetMaximum(40); }, 40, 40, "100"},
        {"value above the maximum", [](TLevel* g) { g->SetValue(90); }, 40, 40, "100"},
        {"value far below", [](TLevel* g) { g->SetValue(-2000); }, -1000, 40, "-2500"},
        {"maximum above 1000", [](TLevel* g) { g->SetMaximum(5000); }, -1000, 1000, "-100"},
        {"format with one of three",
         [](TLevel* g) {
             g->SetMaximum(3);
             g->SetValue(1);
             g->SetData(ftNone, QString(), QStringLiteral("0.0"));
         },
         1, 3, "33.3"},
        {"fixed text", [](TLevel* g) { g->SetText(QStringLiteral("Full")); }, 1, 3, "Full"},
        {"text cleared", [](TLevel* g) { g->SetText(QString()); }, 1, 3, "33.3"},
        {"no maximum: the value itself",
         [](TLevel* g) {
             g->SetData(ftNone, QString(), QString());
             g->SetMaximum(0);
         },
         0, 0, "0"},
        {"maximum below 0", [](TLevel* g) { g->SetMaximum(-5); }, 0, 0, "0"},
    };
    TLevel* g = NewLevel();
    for (const TStep& s : steps) {
        s.act(g);
        EXPECT_FLOAT_EQ(g->Value(), s.value) << s.name;
        EXPECT_FLOAT_EQ(g->Maximum(), s.maximum) << s.name;
        EXPECT_EQ(g->DText(), s.caption) << s.name;
    }
}

TEST_F(LevelTest, CaptionUsesTheUsersSeparators) {
    TLocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    TLevel* g = NewLevel();
    g->SetMaximum(3);
    g->SetValue(1);
    EXPECT_EQ(g->DText(), "33,3333333333333");
    g->SetData(ftNone, QString(), QStringLiteral("#,##0.00"));
    g->SetMaximum(0); // the value itself
    g->SetValue(-1000);
    EXPECT_EQ(g->DText().toStdString(), "-1.000,00");
}

TEST_F(LevelTest, SmallSettersClamp) {
    TLevel* g = NewLevel();
    const struct {
        float given, stored;
    } gaps[] = {{300, 270}, {-5, 0}, {45.5f, 45.5f}, {270, 270}};
    for (const auto& c : gaps) {
        g->SetAngleGap(c.given);
        EXPECT_FLOAT_EQ(g->AngleGap(), c.stored) << c.given;
    }
    g->SetFontHeight(0.4f);
    EXPECT_EQ(g->BaseFontHeight(), 1000) << "at least 1 mm";
    g->SetFontHeight(7.25f);
    EXPECT_EQ(g->BaseFontHeight(), 7250);
    g->SetScaleX(3);
    EXPECT_FLOAT_EQ(g->GetScaleX(), 1.0f);
    g->SetRadio(4.0f);
    EXPECT_EQ(g->BaseRadio(), 4000);
    EXPECT_EQ(Pt(g->GetPoint(1)), std::make_pair(int64_t(26000), int64_t(16000)));
    EXPECT_EQ(Pt(g->GetPoint(2)), std::make_pair(int64_t(34000), int64_t(24000)));
}

TEST_F(LevelTest, RotationSwapsTheStyle) {
    const struct {
        TKVTLevelType from, to;
    } cases[] = {{ltFluidHorz, ltFluidVert},
                 {ltFluidVert, ltFluidHorz},
                 {ltRadialHorz, ltRadialVert},
                 {ltRadialVert, ltRadialHorz}};
    for (const auto& c : cases)
        for (bool left : {true, false}) {
            TLevel* g = NewLevel();
            g->SetLevelType(c.from);
            left ? g->RotateLeft() : g->RotateRight();
            EXPECT_EQ(g->LevelType(), c.to) << int(c.from) << left;
            EXPECT_EQ(g->GetAngle(), left ? ag90 : ag270);
        }
}

TEST_F(LevelTest, PickFilledAndOutline) {
    TLevel* g = NewLevel();
    EXPECT_TRUE(g->Pick(33000, 24000, 100, false)) << "inside the disc";
    EXPECT_FALSE(g->Pick(38500, 28500, 100, false)) << "in the square, outside the circle";
    g->SetFilled(false);
    EXPECT_FALSE(g->Pick(30000, 20000, 100, false));
    EXPECT_TRUE(g->Pick(30000, 10050, 100, false)) << "on the line";
    TKVTRef ref;
    EXPECT_TRUE(g->CheckPoint(30040, 19960, 100, snCenter, ref));
    EXPECT_EQ(ref.bX, 30000);
    EXPECT_FALSE(g->CheckPoint(30040, 19960, 100, snEnd, ref));
}

TEST_F(LevelTest, RecordedSettersUndo) {
    TLevel* g = NewLevel();
    const QByteArray before = RecordOf(*g);
    const int32_t n0 = doc->UndoCount();
    g->SetValueColor(0xFF112233u);
    g->SetText(QStringLiteral("x"));
    g->SetFontName(QStringLiteral("Serif"));
    g->SetBold(true);
    g->SetFontColor(0xFF445566u);
    g->SetValue(10); // not recorded
    EXPECT_EQ(doc->UndoCount(), n0 + 5);
    for (int i = 0; i < 5; ++i)
        doc->Undo();
    g->SetValue(50);
    EXPECT_EQ(RecordOf(*g), before);
    EXPECT_EQ(g->DText(), "50");
}

// --- Data ------------------------------------------------------------------------------------

TEST_F(LevelTest, BindingTakesFourMarkersOnly) {
    TLevel* g = NewLevel();
    doc->Data()->SetLinkData(true);
    const struct {
        TKVTFillType given;
        QString name;
        TKVTFillType type;
        QString field;
    } cases[] = {
        {ftNone, "~Qty", ftField, "Qty"}, {ftNone, "@N", ftCounter, "N"},
        {ftNone, "{v", ftJson, "v"},      {ftNone, "?Ask", ftAsk, "Ask"},
        {ftCsv, "=List", ftCsv, "=List"}, {ftField, "-Unassign-", ftNone, ""},
    };
    for (const auto& c : cases) {
        g->SetData(c.given, c.name, QString());
        EXPECT_EQ(g->FillType(), c.type) << c.name.toStdString();
        EXPECT_EQ(g->FillName(), c.field) << c.name.toStdString();
    }
    g->SetData(ftNone, QStringLiteral("{v"), QString());
    EXPECT_EQ(g->SymFillName(), "{v");
    doc->Data()->SetLinkData(false);
    EXPECT_EQ(g->FillType(), ftNone);
}

TEST_F(LevelTest, FillDataTakesTheNumberAndKeepsTheValue) {
    doc->Data()->SetFormatSettings(DefaultFormatSettings());
    doc->Data()->SetJson(QStringLiteral(R"({"r":[{"v":"25"}]})"));
    doc->Data()->SetDataSel(QStringLiteral("r"));
    doc->Data()->SetLinkData(true);
    doc->Data()->Reset();
    TLevel* g = NewLevel();
    g->SetMaximum(50);
    g->SetValue(10);
    g->SetData(ftNone, QStringLiteral("{v"), QString());
    g->FillData(true);
    EXPECT_FLOAT_EQ(g->ValData(), 25.0f);
    EXPECT_EQ(g->PText(), "50");
    EXPECT_FLOAT_EQ(g->Value(), 10.0f) << "data never changes the stored value";
    EXPECT_EQ(g->DText(), "20");

    // A source that gives no number keeps the stored value and caption.
    g->SetData(ftCsv, QStringLiteral("v"), QString());
    g->FillData(true);
    EXPECT_FLOAT_EQ(g->ValData(), 10.0f);
    EXPECT_EQ(g->PText(), "50");
}

// --- Records ---------------------------------------------------------------------------------

TEST_F(LevelTest, GoldenRecordAndRoundTrip) {
    TLevel* g = NewLevel();
    g->SetID(QStringLiteral("A"));
    g->SetLevelType(ltRadialHorz);
    g->SetValue(25);
    g->SetData(ftNone, QStringLiteral("~Qty"), QStringLiteral("0"));
    g->SetAngleGap(90);
    const QByteArray expected = Hex(R"(
        17000000                            # kind 23
        01000000 01 41 0000 000000FF 64000000 00000000 0F000000
        0200 204E000000000000 1027000000000000 409C000000000000 3075000000000000
        01 FFFFFFFF                         # filled, back colour
        0200                                # LevelType ltRadialHorz
        00D7FFFF                            # ValueColor
        00 00 00 00                         # bold, italic, underline, strikeout
        05 417269616C                       # "Arial"
        88130000                            # font height 5000
        000000FF                            # FontColor
        0000C841                            # Value 25
        0000C842                            # Maximum 100
        00                                  # Text
        03 517479                           # field "Qty"
        01 30                               # format "0"
        0100                                # ftField
        0000B442                            # AngleGap 90
    )");
    EXPECT_EQ(RecordOf(*g), expected);

    TItemsTestLabel other;
    auto* back = static_cast<TLevel*>(RoundTrip(other));
    EXPECT_EQ(RecordOf(*back), expected);
    EXPECT_EQ(back->DText(), "25");
    EXPECT_EQ(back->FillName(), "Qty");
    EXPECT_EQ(back->BaseRadio(), 10000);
    ExpectEveryTruncationRefused(expected, [&](TBinaryReader& r) {
        TItemsTestLabel d;
        d.ReadItem(r, KVTFormatVersion, rdNormal);
    });
}

TEST_F(LevelTest, JsonKeysInOrderAndBack) {
    TLevel* g = NewLevel();
    g->SetValue(12.5f);
    g->SetData(ftNone, QStringLiteral("@N"), QStringLiteral("0.0"));
    g->SetText(QStringLiteral("T"));
    g->SetAngleGap(33.3333f);
    const TJson obj = g->WriteJson();
    std::vector<std::string> keys;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        keys.push_back(it.key());
    const std::vector<std::string> tail(keys.end() - 10, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"LevelType", "ValueColor", "Font", "Value", "Maximum",
                                              "Text", "Data", "Format", "FillType", "AngleGap"}));
    EXPECT_EQ(obj["Data"], "N") << "the field name as a string";
    EXPECT_EQ(obj["Format"], "0.0");
    EXPECT_EQ(obj["FillType"], int(ftCounter));
    EXPECT_EQ(JsonToString(obj["AngleGap"]), "33.333");
    EXPECT_EQ(JsonToString(obj["Value"]), "12.5");

    TItemsTestLabel other;
    auto* back = static_cast<TLevel*>(other.ReadItemJson(itLevel, obj));
    EXPECT_EQ(back->WriteJson(), obj);
    EXPECT_EQ(back->DText(), "T");

    // Missing keys read as zero, the font height through its 1 mm floor.
    auto* empty = static_cast<TLevel*>(other.ReadItemJson(itLevel, TJson::object()));
    EXPECT_EQ(empty->BaseFontHeight(), 1000);
    EXPECT_FLOAT_EQ(empty->Maximum(), 0.0f);
    EXPECT_EQ(empty->DText(), "0");
}

// --- SVG -------------------------------------------------------------------------------------

TEST_F(LevelTest, FluidSvg) {
    TLevel* g = NewLevel();
    g->SetValue(75);
    QStringList svg = SvgOf(g, true);
    ASSERT_EQ(svg.size(), 4);
    EXPECT_EQ(svg[0], "<circle id=\"" + g->ID() + "\"  cx=\"30\" cy=\"20\" r=\"10\" " +
                          Fill(0xFFFFFFFFu) + " stroke-width=\"0\"/>")
        << "an id attribute ends in a blank";
    // Three quarters of the diameter, measured from the right edge: the chord at x = 25.
    EXPECT_TRUE(svg[1].startsWith("<path d=\"M 25.00,28.66 A 10 10 1 1,0  25,11.34\" "))
        << svg[1].toStdString();
    EXPECT_TRUE(svg[1].endsWith(Fill(0xFFFFD700u) + "/>"));
    EXPECT_EQ(svg[2], "<text x=\"30\" y=\"20\" font-family=\"Arial\" font-size=\"5\" " +
                          Fill(0xFF000000u) +
                          " xml:space=\"preserve\"  text-anchor=\"middle\" "
                          "alignment-baseline=\"central\">75</text>");
    EXPECT_EQ(svg[3], "<circle cx=\"30\" cy=\"20\" r=\"10\" fill=\"none\" " + kStroke +
                          " stroke-width=\"" + kPen + "\"/>");

    g->SetLevelType(ltFluidHorz);
    g->SetValue(25);
    svg = SvgOf(g);
    EXPECT_TRUE(svg[1].contains(" 0 0,0 ")) << svg[1].toStdString();

    // At the maximum: one circle in the value colour and no liquid.
    g->SetValue(100);
    svg = SvgOf(g);
    ASSERT_EQ(svg.size(), 3);
    EXPECT_TRUE(svg[0].startsWith("<circle") && svg[0].contains(Fill(0xFFFFD700u)));
    EXPECT_TRUE(svg[1].startsWith("<text"));
}

TEST_F(LevelTest, RadialSvgFlagsAndCaptionTurn) {
    TLevel* g = NewLevel();
    g->SetLevelType(ltRadialVert);
    g->SetValue(75); // three quarters of the full turn: the long way round
    g->SetAngle(ag90);
    QStringList svg = SvgOf(g);
    ASSERT_EQ(svg.size(), 4);
    EXPECT_TRUE(svg[0].startsWith("<circle cx=")) << "the body carries no identifier";
    EXPECT_EQ(svg[1], "<path d=\"M 40,20 A 10,10 0 1 1 30,10\" fill=\"none\" " + kStroke +
                          " stroke-width=\"" + kPen + "\"/>");
    EXPECT_TRUE(svg[2].endsWith(" transform=\"rotate(-90 30 20) \">75</text>"))
        << svg[2].toStdString();
    g->SetValue(25);
    g->SetAngleGap(90);
    g->SetLevelType(ltRadialHorz);
    svg = SvgOf(g);
    EXPECT_TRUE(svg[1].contains(" 0 0 1 ")) << svg[1].toStdString();
    g->SetValue(100);
    svg = SvgOf(g);
    EXPECT_EQ(svg.size(), 3) << "no arc at the maximum";
}

TEST_F(LevelTest, RatiosOutsideTheRangeStayNumbers) {
    // A zero maximum or a negative value left the arc routines out of their range.
    const struct { float maximum, value; } cases[] = {{0, 0}, {100, -500}, {0, -5}, {100, 0}};
    for (TKVTLevelType type : {ltFluidHorz, ltFluidVert, ltRadialHorz, ltRadialVert})
        for (const auto& c : cases) {
            TLevel* g = NewLevel();
            g->SetLevelType(type);
            g->SetMaximum(c.maximum);
            g->SetValue(c.value);
            const QString svg = SvgOf(g).join(u'\n');
            EXPECT_FALSE(svg.contains("nan", Qt::CaseInsensitive))
                << int(type) << ' ' << svg.toStdString();
            EXPECT_EQ(XmlLintErrors(SvgDocument(svg, TViewMM{0, 0, 60, 40})), QString());
        }
}

TEST_F(LevelTest, FontNameAndCaptionAreEscaped) {
    TLevel* g = NewLevel();
    g->SetFontName(QStringLiteral("A\"<&B"));
    g->SetText(QStringLiteral("<50 & more>"));
    g->SetBold(true);
    const QString svg = SvgOf(g).join(u'\n');
    EXPECT_TRUE(svg.contains("font-family=\"A&quot;&lt;&amp;B\" font-weight=\"bold\""))
        << svg.toStdString();
    EXPECT_TRUE(svg.contains(">&lt;50 &amp; more&gt;</text>"));
    EXPECT_EQ(XmlLintErrors(SvgDocument(svg, TViewMM{0, 0, 60, 40})), QString());
}

TEST_F(LevelTest, SvgAtDrawingScaleIsInMillimetresOfPaper) {
    UseDrawScale(100);
    // 1:100: a radius of 1 m on the drawing is 10 mm on paper.
    auto* g = static_cast<TLevel*>(doc->AddBaseLevel(3000000, 2000000, 1000000));
    const QStringList svg = SvgOf(g);
    EXPECT_TRUE(svg[0].contains("cx=\"30\" cy=\"20\" r=\"10\"")) << svg[0].toStdString();
}

TEST_F(LevelTest, RenderedLiquidFillsTheBottom) {
    TLevel* g = NewLevel();
    g->SetLevelType(ltFluidHorz);
    g->SetValue(50);
    g->SetValueColor(0xFF000000u);
    g->SetPenWidth(0);
    g->SetText(QStringLiteral(" "));
    const QByteArray svg = SvgDocument(SvgOf(g).join(u'\n'), TViewMM{0, 0, 60, 40});
    QString error;
    const QImage image = RenderSvg(svg, 4.0, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_TRUE(IsInk(image, 30 * 4, 25 * 4)) << "below the centre";
    EXPECT_FALSE(IsInk(image, 30 * 4, 15 * 4)) << "above the centre";
}

} // namespace
} // namespace kvt::test
