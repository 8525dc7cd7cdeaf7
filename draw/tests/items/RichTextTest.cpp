// The rich text: the screen layout of its runs (with a fake measure, then the real font), its
// drawing in the padded area, the editor's caret and selection, and printing from the screen
// layout or a bound value's own layout, down to a PDF that text tools read.

#include "core/foundation/Act.h"
#include "core/items/RichTextLayout.h"
#include "core/rtl/RecordPrimitives.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/tests/items/ItemsFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cmath>

namespace kvt::test {
namespace {

// One thousand units a character, twice that in bold.
int32_t FakeWidth(const QString& aText, const TRichTextFormat& aFormat) {
    return int32_t(aText.size()) * (aFormat.Bold ? 2000 : 1000);
}

// The segments as "text@bX,bY" words ("_" for a space, "|" after a line break).
QString Describe(const std::vector<TRichTextDrawSegment>& aSegs) {
    QStringList words;
    for (const TRichTextDrawSegment& s : aSegs)
        words << QStringLiteral("%1@%2,%3%4")
                     .arg(s.Text == u" " ? QStringLiteral("_") : s.Text)
                     .arg(s.bX)
                     .arg(s.bY)
                     .arg(s.IsLineBreak ? QStringLiteral("|") : QString());
    return words.join(u' ');
}

std::vector<TRichTextDrawSegment> LayOut(const QString& aText, int64_t W, int64_t H = 0,
                                         float aInterline = 1.0f,
                                         const TKVTMeasureTextFunc& aMeasure = FakeWidth,
                                         int32_t aSize = 5000) {
    TRichTextFormat def;
    def.FontName = QStringLiteral("Arial");
    def.FontSize = aSize;
    std::vector<TRichTextFormat> formats;
    std::vector<TRichTextParsedSegment> segs;
    TRichTextLayout::ParseRichTextInto(aText, def, haLeft, formats, segs, false);
    return RichScreenLayout(segs, formats, W, H, aSize, aInterline, aMeasure);
}

TEST(RichScreenLayout, WrapsBreaksAndAlignsRuns) {
    const struct {
        QString Text;
        int64_t W;
        int64_t H;
        float Interline;
        QString Expected;
    } cases[] = {
        // The bold word wraps; neither line keeps a space.
        {QStringLiteral("plain <B>bold</B>"), 8000, 0, 1.0f,
         QStringLiteral("plain@0,0 bold@0,5000")},
        // A format change inside a word never splits it.
        {QStringLiteral("ab<B>cd</B>"), 3000, 0, 1.0f, QStringLiteral("ab@0,0 cd@2000,0")},
        {QStringLiteral("one<BR><BR>two"), 50000, 0, 1.0f,
         QStringLiteral("one@0,0| @0,5000| two@0,10000")},
        {QStringLiteral("<BR>x"), 50000, 0, 1.0f, QStringLiteral("@0,0| x@0,5000")},
        {QStringLiteral("a<BR>b<BR>c"), 50000, 0, 1.5f,
         QStringLiteral("a@0,0| b@0,7500| c@0,15000")},
        {QStringLiteral("a<BR>b<BR>c"), 50000, 0, 0.5f,
         QStringLiteral("a@0,0| b@0,2500| c@0,5000")},
        // The third line would end below the area: the layout stops.
        {QStringLiteral("a<BR>b<BR>c"), 50000, 12000, 1.0f, QStringLiteral("a@0,0| b@0,5000|")},
        {QStringLiteral("<C>ab</C>"), 10000, 0, 1.0f, QStringLiteral("ab@4000,0")},
        {QStringLiteral("<R>ab</R>"), 10000, 0, 1.0f, QStringLiteral("ab@8000,0")},
        {QStringLiteral("<C>abcdefghij</C>"), 5000, 0, 1.0f, QStringLiteral("abcdefghij@0,0")},
        {QStringLiteral("overlong word"), 5000, 0, 1.0f,
         QStringLiteral("overlong@0,0 word@0,5000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(Describe(LayOut(c.Text, c.W, c.H, c.Interline)), c.Expected);
    }
}

// Only a run's own first word follows the previous run without a space: a later word that
// reads like the first is a word of its own.
TEST(RichScreenLayout, LaterWordsEqualToTheFirstKeepTheirSpace) {
    const struct {
        QString Text;
        QString Expected;
    } cases[] = {
        {QStringLiteral("cat sat cat"),
         QStringLiteral("cat@0,0 _@3000,0 sat@4000,0 _@7000,0 cat@8000,0")},
        {QStringLiteral("a a"), QStringLiteral("a@0,0 _@1000,0 a@2000,0")},
        {QStringLiteral("ab<B>ab ab</B>"), QStringLiteral("ab@0,0 ab@2000,0 _@6000,0 ab@8000,0")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(LayOut(c.Text, 100000)), c.Expected) << c.Text.toStdString();
}

TEST(RichScreenLayout, RealFontWrapsWhereTheBoldWordNoLongerFits) {
    const TKVTMeasureTextFunc measure = RichCalcMeasure();
    TRichTextFormat plain, bold;
    plain.FontName = bold.FontName = QStringLiteral("Arial");
    plain.FontSize = bold.FontSize = 5000;
    bold.Bold = true;
    const int64_t need =
        measure(QStringLiteral("plain"), plain) + measure(QStringLiteral(" bold"), bold);
    const QString text = QStringLiteral("plain <B>bold</B>");
    EXPECT_EQ(Describe(LayOut(text, need - 1, 0, 1.0f, measure)),
              QStringLiteral("plain@0,0 bold@0,5000"));
    const auto one = LayOut(text, need, 0, 1.0f, measure);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[1].Text, QStringLiteral(" "));
    EXPECT_EQ(one[1].Width, measure(QStringLiteral(" "), bold));
    EXPECT_EQ(one[2].bX, one[1].bX + one[1].Width);
    EXPECT_EQ(one[2].Width, measure(QStringLiteral("bold"), bold));
}

class RichTextTest : public ItemsTest {
protected:
    // A 50 x 30 mm box at (10, 10) mm, paddings 1 mm: a 48 x 28 mm text area.
    TVLRRichText* Rich(const QString& aText) {
        auto* r = Add<TVLRRichText>(itRichText, {10000, 10000, 60000, 40000});
        r->SetPaddingX(1.0f);
        r->SetPaddingY(1.0f);
        r->SetFilled(false);
        r->SetPenWidth(0);
        r->SetText(aText);
        r->CalcValues(2);
        return r;
    }
    static TVLRFont RunFont(const TVLRRichText& r, const TRichTextFormat& F, const TVLRDraw& d) {
        TVLRFont font;
        font.Family = F.FontName;
        font.Bold = F.Bold;
        font.Italic = F.Italic;
        font.Size = float(F.FontSize / 1000.0 * d.MMyToPto() * r.GetRatio());
        return font;
    }
};

TEST_F(RichTextTest, NewItemsTakeTheSixMillimetreFont) {
    TVLRRichText* r = Rich(QStringLiteral("x"));
    EXPECT_FLOAT_EQ(r->GetFontHeight(), 6.0f);
    EXPECT_FLOAT_EQ(r->Interline(), 1.0f);
    ASSERT_EQ(r->GetDrawSegments().size(), 1u);
    EXPECT_EQ(r->GetDrawSegments()[0].Height, 6000);
}

TEST_F(RichTextTest, RunsShareOneBaselineAndAdvanceByStoredWidths) {
    TVLRRichText* r = Rich(QStringLiteral("<FS:4>small <FS:10>Big</FS><U>u</U><S>s</S>"
                                          "<BC:FFFFFFFF>w</BC><BC:0>z</BC><BC:00FF00>g</BC>"));
    TRecordingContext ctx(254);
    r->Draw(ctx.draw);
    const auto& segs = r->GetDrawSegments();
    const auto& formats = r->GetFormats();
    const auto clips = Named(ctx.log, QStringLiteral("ClipRect"));
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_TRUE(OpMatches(*clips[0], QStringLiteral("ClipRect 0 0 480 280 aa=1"), 1e-2));
    EXPECT_NEAR(clips[0]->Matrix.dx(), 110, 1e-3);
    EXPECT_NEAR(clips[0]->Matrix.dy(), 110, 1e-3);

    double ascent = 0;
    for (const auto& s : segs)
        ascent =
            std::max<double>(ascent, RunFont(*r, formats[size_t(s.FormatIdx)], ctx.draw).Ascent());
    const auto texts = Named(ctx.log, QStringLiteral("DrawText"));
    double x = 0;
    size_t t = 0;
    for (const auto& s : segs) {
        if (s.Text.isEmpty()) continue;
        ASSERT_LT(t, texts.size());
        EXPECT_EQ(texts[t]->Text, s.Text);
        EXPECT_NEAR(texts[t]->Args[0], x, 1e-3) << s.Text.toStdString();
        EXPECT_NEAR(texts[t]->Args[1], ascent, 1e-3) << s.Text.toStdString();
        x += s.Width / 1000.0 * 10;
        ++t;
    }
    // Underline below and strike-out above the baseline, in their runs' own metrics.
    const auto lines = Named(ctx.log, QStringLiteral("DrawLine"));
    ASSERT_EQ(lines.size(), 2u);
    TRichTextFormat small = formats[0];
    const TVLRFont f = RunFont(*r, small, ctx.draw);
    EXPECT_NEAR(lines[0]->Args[1], ascent + (f.Ascent() + f.Descent()) * 0.1, 1e-3);
    EXPECT_NEAR(lines[1]->Args[1], ascent - f.Ascent() / 2, 1e-3);
    // Only the green background is filled.
    const auto rects = Named(ctx.log, QStringLiteral("DrawRect"));
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(OpMatches(*rects[0], QStringLiteral("DrawRect color=#FF00FF00 style=fill")));
}

TEST_F(RichTextTest, TurnedTextStartsAtTheLowerLeftInsideThePadding) {
    TVLRRichText* r = Rich(QStringLiteral("up"));
    r->SetPaddingY(2.0f);
    r->SetAngle(ag90);
    r->CalcValues(2);
    TRecordingContext ctx(254);
    r->Draw(ctx.draw);
    const auto clips = Named(ctx.log, QStringLiteral("ClipRect"));
    ASSERT_EQ(clips.size(), 1u);
    // Along the text: the box height less the vertical paddings.
    EXPECT_TRUE(OpMatches(*clips[0], QStringLiteral("ClipRect 0 0 260 480 aa=1"), 1e-2));
    const QTransform& m = clips[0]->Matrix;
    EXPECT_NEAR(m.map(QPointF(0, 0)).x(), 110, 1e-2);
    EXPECT_NEAR(m.map(QPointF(0, 0)).y(), 400 - 20, 1e-2);
    EXPECT_NEAR(m.map(QPointF(10, 0)).y(), 400 - 30, 1e-2);
}

class RichEditTest : public RichTextTest {
protected:
    TActionScope action{eaRichText};
    // The caret and selection operations of one drawing.
    std::vector<TVLROp> Feedback(TVLRRichText& r, int32_t aPos, int32_t aStart, int32_t aEnd,
                                 bool aFocused = true) {
        r.SetItemState(isSelected);
        TRecordingContext ctx(254);
        ctx.draw.aPos = aPos;
        ctx.draw.aSelStart = aStart;
        ctx.draw.aSelEnd = aEnd;
        ctx.draw.aFocused = aFocused;
        r.Draw(ctx.draw);
        std::vector<TVLROp> ops;
        for (const TVLROp& op : ctx.log.Ops)
            if ((op.Name == u"DrawLine" && op.State.contains(u"color=#FFFF0000")) ||
                (op.Name == u"DrawRect" && op.State.contains(u"color=#400078D7")))
                ops.push_back(op);
        return ops;
    }
};

TEST_F(RichEditTest, EmptyTextShowsNeitherCaretNorSelection) {
    TVLRRichText* r = Rich(QString());
    EXPECT_TRUE(Feedback(*r, 0, 0, 3).empty());
}

TEST_F(RichEditTest, CaretStandsAtItsRunInTheLine) {
    TVLRRichText* r = Rich(QStringLiteral("<R>abc</R>"));
    TRecordingContext probe(254);
    const TVLRFont f = RunFont(*r, r->GetFormats()[0], probe.draw);
    const double M = f.MeasureText(QStringLiteral("abc"));
    auto ops = Feedback(*r, 0, 0, 0);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_TRUE(OpMatches(
        ops[0], QStringLiteral("DrawLine %1 0 %1 %2 style=stroke width=1").arg(480 - M).arg(f.Size),
        1e-2));
    ops = Feedback(*r, 2, 0, 0);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_NEAR(ops[0].Args[0], 480 - M + f.MeasureText(QStringLiteral("ab")), 1e-2);
    EXPECT_TRUE(Feedback(*r, 2, 0, 0, false).empty());
    // Another action, or an item not selected: nothing.
    {
        TActionScope other(eaText);
        EXPECT_TRUE(Feedback(*r, 2, 0, 0).empty());
    }
}

TEST_F(RichEditTest, CaretAfterAFinalBreakStandsOnTheNextLine) {
    TVLRRichText* r = Rich(QStringLiteral("abc<BR>"));
    r->SetInterline(1.5f);
    r->CalcValues(2);
    ASSERT_TRUE(r->GetDrawSegments().back().IsLineBreak);
    const auto ops = Feedback(*r, int32_t(r->GetPlainText().size()), 0, 0);
    ASSERT_EQ(ops.size(), 1u);
    TRecordingContext probe(254);
    const TVLRFont f = RunFont(*r, r->GetFormats()[0], probe.draw);
    const double top = (r->GetDrawSegments().back().bY + 9000) / 100.0;
    EXPECT_TRUE(
        OpMatches(ops[0], QStringLiteral("DrawLine 0 %1 0 %2").arg(top).arg(top + f.Size), 1e-2));
}

TEST_F(RichEditTest, SelectionCoversEachSegmentBetweenItsEndsButNoBreak) {
    TVLRRichText* r = Rich(QStringLiteral("alpha beta<BR>gamma<BR>delta epsilon"));
    const QString plain = r->GetPlainText();
    ASSERT_EQ(plain, QStringLiteral("alpha beta\ngamma\ndelta epsilon"));
    const int32_t lo = 2, hi = int32_t(plain.indexOf(QStringLiteral("delta"))) + 2;
    const auto ops = Feedback(*r, 0, lo, hi, false);
    TRecordingContext probe(254);
    const TVLRFont f = RunFont(*r, r->GetFormats()[0], probe.draw);
    const double lineH = f.Ascent() + f.Descent();
    struct {
        QString Before, Covered;
        int Line;
    } expected[] = {{QStringLiteral("al"), QStringLiteral("pha"), 0},
                    {QStringLiteral("alpha"), QStringLiteral(" "), 0},
                    {QStringLiteral("alpha "), QStringLiteral("beta"), 0},
                    {QString(), QStringLiteral("gamma"), 1},
                    {QString(), QStringLiteral("de"), 2}};
    ASSERT_EQ(ops.size(), std::size(expected));
    for (size_t i = 0; i < ops.size(); ++i) {
        const auto& e = expected[i];
        const double left = f.MeasureText(e.Before);
        const double top = e.Line * 60.0;
        EXPECT_TRUE(OpMatches(ops[i],
                              QStringLiteral("DrawRect %1 %2 %3 %4 style=fill")
                                  .arg(left)
                                  .arg(top)
                                  .arg(left + f.MeasureText(e.Covered))
                                  .arg(top + lineH),
                              1e-2))
            << e.Covered.toStdString();
    }
    // Given the other way round, the same rectangles.
    const auto reversed = Feedback(*r, 0, hi, lo, false);
    ASSERT_EQ(reversed.size(), ops.size());
    for (size_t i = 0; i < ops.size(); ++i)
        EXPECT_EQ(reversed[i].Line(), ops[i].Line());
}

class RichPrintTest : public RichTextTest {
protected:
    void BindValue(const QString& aValue) {
        QJsonObject row;
        row[QStringLiteral("len")] = aValue;
        QJsonObject root;
        root[QStringLiteral("rows")] = QJsonArray{row};
        TVLRData& d = *doc->Data();
        d.SetFormatSettings(DefaultFormatSettings());
        d.SetJson(QString::fromUtf8(QJsonDocument(root).toJson()));
        d.SetDataSel(QStringLiteral("rows"));
        d.SetLinkData(true);
        d.Reset();
    }
    TVLRRichText* Bound(const QString& aValue) {
        BindValue(aValue);
        TVLRRichText* r = Rich(QString());
        r->SetData(ftNone, QStringLiteral("{len"), QString());
        r->CalcValues(2);
        return r;
    }
    static std::vector<const TVLROp*> Outs(TVLRRichText& r, TRecordingContext& ctx) {
        r.Print(ctx.draw);
        return Named(ctx.log, QStringLiteral("TextOut"));
    }
};

TEST_F(RichPrintTest, PlainTextPrintsTheScreenLinesExactly) {
    TVLRRichText* r = Rich(QStringLiteral("The screen decides <B>where</B> lines break in print "
                                          "whatever the printer measures<BR>and breaks"));
    TRecordingContext ctx(600);
    const auto outs = Outs(*r, ctx);
    std::vector<const TRichTextDrawSegment*> words;
    for (const auto& s : r->GetDrawSegments())
        if (!s.Text.isEmpty()) words.push_back(&s);
    ASSERT_EQ(outs.size(), words.size());
    for (size_t i = 0; i < outs.size(); ++i) {
        EXPECT_EQ(outs[i]->Text, words[i]->Text);
        const double V = std::nearbyint(words[i]->bY / 1000.0 * ctx.draw.MMyToPto());
        EXPECT_NEAR(outs[i]->Args[1], std::nearbyint(11 * 600 / 25.4) + V, 0);
    }
}

TEST_F(RichPrintTest, ALineBreakInABoundValueBreaksThePrintedLine) {
    for (const QString& value :
         {QStringLiteral("Hello\nWorld"), QStringLiteral("Hello\r\nWorld"),
          QStringLiteral("Hello\rWorld"), QStringLiteral("Hello<BR>World")}) {
        TVLRRichText* r = Bound(value);
        ASSERT_NE(r->FillType(), ftNone);
        TRecordingContext ctx(600);
        const auto outs = Outs(*r, ctx);
        ASSERT_EQ(outs.size(), 2u) << value.toStdString();
        EXPECT_EQ(outs[0]->Text, QStringLiteral("Hello"));
        EXPECT_EQ(outs[1]->Text, QStringLiteral("World"));
        EXPECT_NEAR(outs[1]->Args[0], outs[0]->Args[0], 0);
        EXPECT_GT(outs[1]->Args[1], outs[0]->Args[1]);
    }
}

TEST_F(RichPrintTest, StrikeOutIsNotPrintedButTheOtherStylesAre) {
    TVLRRichText* r = Rich(QStringLiteral("<S><U><B><I>x</I></B></U></S>"));
    TRecordingContext ctx(600);
    const auto outs = Outs(*r, ctx);
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_TRUE(OpMatches(*outs[0], QStringLiteral("TextOut \"x\" strikeout=0 underline=1 "
                                                   "weight=700 italic=1")));
}

TEST_F(RichPrintTest, DepthOfTheBoundTextByAngleAndGrowth) {
    doc->Measure()->SetHeight(200.0f);
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("line%1").arg(i);
    struct {
        TKVTAngle Angle;
        bool Inc;
    } cases[] = {{ag0, false}, {ag180, false}, {ag0, true}};
    size_t counts[3] = {0, 0, 0};
    for (size_t i = 0; i < 3; ++i) {
        TVLRRichText* r = Bound(many.join(u'\n'));
        r->SetPaddingY(3.0f);
        r->SetAngle(cases[i].Angle);
        r->SetIncHeight(cases[i].Inc);
        TRecordingContext ctx(600);
        counts[i] = Outs(*r, ctx).size();
        EXPECT_EQ(ctx.text.Font.Escapement, 0); // the turned font is released
    }
    EXPECT_GT(counts[0], 1u);
    EXPECT_LT(counts[0], 30u);
    EXPECT_EQ(counts[1], counts[0]); // the vertical paddings count at 180 degrees as at 0
    EXPECT_GT(counts[2], counts[0]);
}

TEST_F(RichPrintTest, BackgroundsAndTheRotatedCell) {
    TVLRRichText* r = Rich(QStringLiteral("<BC:00FF00>g</BC> <BC:FFFFFFFF>w</BC> <BC:0>z</BC>"));
    r->SetAngle(ag90);
    r->CalcValues(2);
    TRecordingContext ctx(600);
    const auto outs = Outs(*r, ctx);
    const auto fills = Named(ctx.log, QStringLiteral("FillRectangle"));
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(outs.size(), 5u);
    const TVLROp& g = *outs[0];
    EXPECT_TRUE(OpMatches(g, QStringLiteral("TextOut \"g\" esc=900")));
    // The cell runs up the page from the text point: its length along, its height across.
    const auto& seg = r->GetDrawSegments().front();
    const double a = std::nearbyint(seg.Width / 1000.0 * 600 / 25.4);
    EXPECT_NEAR(fills[0]->Args[0], g.Args[0], 0);
    EXPECT_NEAR(fills[0]->Args[3], g.Args[1], 0);
    EXPECT_NEAR(fills[0]->Args[3] - fills[0]->Args[1], a, 0);
    EXPECT_GT(fills[0]->Args[2] - fills[0]->Args[0], 0);
}

TEST_F(RichPrintTest, PrintingAReadItemLaysOutIntoLocals) {
    TVLRRichText* source = Rich(QStringLiteral("Read back <B>and</B> printed"));
    source->SetFontHeight(3.0f);
    QByteArray bytes = RecordOf(*source);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    auto* r =
        dynamic_cast<TVLRRichText*>(doc->CreateFromStream(reader, KVTFormatVersion, rdPreview));
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->GetDrawSegments().empty());
    const QByteArray record = RecordOf(*r);
    TRecordingContext ctx(600);
    const auto outs = Outs(*r, ctx);
    QStringList printed;
    for (const TVLROp* op : outs)
        printed << op->Text;
    EXPECT_EQ(printed.join(QString()), QStringLiteral("Read back and printed"));
    EXPECT_TRUE(r->GetDrawSegments().empty());
    EXPECT_EQ(RecordOf(*r), record);
}

TEST_F(RichPrintTest, PrintedLinesReadBackFromAPdfInOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rich.pdf"));
    TVLRRichText* r = Rich(QStringLiteral("First <B>line</B><BR><FC:FF0000>Second</FC> line<BR>"
                                          "<C>Third</C>"));
    TVLRRichText* b = Bound(QStringLiteral("Bound one\nBound two"));
    b->AssignPoints({{10000, 50000}, {60000, 80000}});
    b->CalcValues(2);
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A6));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        TVLRPainterGraphics graphics(&painter);
        TVLRPainterTextCanvas text(&painter);
        TRecordingContext ctx(600);
        ctx.draw.aG = &graphics;
        ctx.draw.aC = &text;
        r->Print(ctx.draw);
        b->Print(ctx.draw);
    }
    QByteArray out;
    ASSERT_TRUE(RunProgram(QStringLiteral("pdftotext"),
                           {QStringLiteral("-layout"), path, QStringLiteral("-")}, out));
    QStringList lines;
    for (const QString& l : QString::fromUtf8(out).split(u'\n'))
        if (!l.trimmed().isEmpty()) lines << l.simplified();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("First line"), QStringLiteral("Second line"),
                                  QStringLiteral("Third"), QStringLiteral("Bound one"),
                                  QStringLiteral("Bound two")}))
        << out.toStdString();
    ASSERT_TRUE(RunProgram(QStringLiteral("pdffonts"), {path}, out));
    EXPECT_TRUE(out.contains("LiberationSans")) << out.toStdString();
}

} // namespace
} // namespace kvt::test
