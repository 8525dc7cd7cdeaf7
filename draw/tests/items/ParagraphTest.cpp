// The paragraph: screen and paper lines in the same places, line breaks, spacing, alignment
// that does not fit, the printed box of a bound paragraph growing and shrinking, the turned
// paragraph, and the printed lines read back from a PDF.

#include "core/document/settings/Measure.h"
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

const QString kLong =
    QStringLiteral("The quick brown fox jumps over the lazy dog while seven wizards box nimbly and "
                   "the jury hears the quiet vixen");

class ParagraphTest : public ItemsTest {
protected:
    // A 40 x 20 mm box at (10, 10) mm, paddings 1 mm, 5 mm font.
    TVLRParagraph* Para(const QString& aText) {
        auto* p = Add<TVLRParagraph>(itPara, {10000, 10000, 50000, 30000});
        p->SetText(aText);
        p->SetPaddingX(1.0f);
        p->SetPaddingY(1.0f);
        p->SetFontHeight(5.0f);
        p->CalcValues(2);
        return p;
    }
    // Screen lines (text and the top of each line in pixels, 10 pixels a millimetre).
    struct TLine {
        QString Text;
        double X = 0;
        double Top = 0;
    };
    static std::vector<TLine> ScreenLines(TVLRParagraph& p) {
        TRecordingContext ctx(254);
        p.Draw(ctx.draw);
        TVLRFont font;
        font.Size = float(p.GetFontHeight() * ctx.draw.MMyToPto() * p.GetRatio());
        std::vector<TLine> lines;
        for (const TVLROp* op : Named(ctx.log, QStringLiteral("DrawText"))) {
            const QPointF at = op->Matrix.map(QPointF(op->Args[0], op->Args[1] - font.Ascent()));
            lines.push_back({op->Text, at.x(), at.y()});
        }
        return lines;
    }
    static std::vector<TLine> PaperLines(TVLRParagraph& p, TRecordingContext& ctx) {
        p.Print(ctx.draw);
        std::vector<TLine> lines;
        for (const TVLROp* op : Named(ctx.log, QStringLiteral("TextOut")))
            lines.push_back({op->Text, op->Args[0], op->Args[1]});
        return lines;
    }
};

TEST_F(ParagraphTest, ScreenAndPaperLinesCoincide) {
    TVLRParagraph* p = Para(kLong);
    const std::vector<TLine> screen = ScreenLines(*p);
    TRecordingContext ctx(254);
    const std::vector<TLine> paper = PaperLines(*p, ctx);
    ASSERT_EQ(screen.size(), 3u);
    ASSERT_EQ(paper.size(), 3u);
    int32_t asc = 0, des = 0, und = 0, lh = 0;
    double ratio = 0;
    TVLRCalc::FontSettings(QStringLiteral("Arial"), 5000, false, false, asc, des, und, lh, ratio);
    const QStringList words = kLong.split(u' ');
    qsizetype next = 0;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(screen[i].Text, paper[i].Text);
        EXPECT_NEAR(screen[i].X, 110, 0.01);
        EXPECT_NEAR(screen[i].Top, 110 + 50 * double(i), 0.01);
        EXPECT_NEAR(paper[i].X, 110, 0);
        EXPECT_NEAR(paper[i].Top, 110 + 50 * double(i), 0);
        // Filled to 38 mm: the line fits, one more word would not.
        next += screen[i].Text.split(u' ').size();
        EXPECT_LE(TVLRCalc::CalcTxtSize(screen[i].Text), 38000);
        EXPECT_GT(TVLRCalc::CalcTxtSize(screen[i].Text + u' ' + words[next]), 38000);
    }
}

TEST_F(ParagraphTest, HardBreaksMakeOneLineEachAndAreNeverDrawn) {
    for (const QString& text :
         {QStringLiteral("One\r\nTwo\r\nThree"), QStringLiteral("One\nTwo\rThree"),
          QStringLiteral("One\n\rTwo\nThree")}) {
        TVLRParagraph* p = Para(text);
        TRecordingContext ctx(254);
        const std::vector<TLine> paper = PaperLines(*p, ctx);
        const std::vector<TLine> screen = ScreenLines(*p);
        const QStringList expected = {QStringLiteral("One"), QStringLiteral("Two"),
                                      QStringLiteral("Three")};
        ASSERT_EQ(screen.size(), 3u);
        ASSERT_EQ(paper.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(screen[size_t(i)].Text, expected[i]);
            EXPECT_EQ(paper[size_t(i)].Text, expected[i]);
        }
    }
}

TEST_F(ParagraphTest, InterlineSetsThePitchOnBothFaces) {
    struct {
        float Interline;
        double Pitch; // pixels
    } cases[] = {{1.0f, 30}, {2.0f, 60}, {0.2f, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Interline);
        TVLRParagraph* p = Para(QStringLiteral("a\nb\nc"));
        p->SetFontHeight(3.0f);
        p->SetInterline(c.Interline);
        p->CalcValues(2);
        const std::vector<TLine> screen = ScreenLines(*p);
        TRecordingContext ctx(254);
        const std::vector<TLine> paper = PaperLines(*p, ctx);
        ASSERT_GE(screen.size(), 2u);
        ASSERT_GE(paper.size(), 2u);
        EXPECT_NEAR(screen[1].Top - screen[0].Top, c.Pitch, 0.01);
        EXPECT_NEAR(paper[1].Top - paper[0].Top, c.Pitch, 1);
    }
}

TEST_F(ParagraphTest, BottomAlignmentThatDoesNotFitStaysAtTheTop) {
    TVLRParagraph* p = Para(kLong);
    p->SetVertAlign(vaBottom);
    p->CalcValues(2);
    const std::vector<TLine> screen = ScreenLines(*p);
    TRecordingContext ctx(254);
    const std::vector<TLine> paper = PaperLines(*p, ctx);
    ASSERT_EQ(screen.size(), 3u);
    ASSERT_EQ(paper.size(), 3u);
    EXPECT_NEAR(screen[0].Top, 110, 0.01);
    EXPECT_NEAR(paper[0].Top, 110, 0);
    // A short text moves down: its line ends one padding above the box's bottom.
    TVLRParagraph* s = Para(QStringLiteral("short"));
    s->SetVertAlign(vaBottom);
    s->CalcValues(2);
    const std::vector<TLine> low = ScreenLines(*s);
    ASSERT_EQ(low.size(), 1u);
    EXPECT_NEAR(low[0].Top, 300 - 10 - 50, 1);
}

TEST_F(ParagraphTest, TurnedParagraphStartsAtTheLowerLeftRunningUpwards) {
    TVLRParagraph* p = Para(QStringLiteral("Up\nNext"));
    p->SetPaddingY(2.0f);
    p->SetAngle(ag90);
    p->CalcValues(2);
    TRecordingContext ctx(254);
    p->Draw(ctx.draw);
    const auto texts = Named(ctx.log, QStringLiteral("DrawText"));
    ASSERT_EQ(texts.size(), 2u);
    const QTransform& m = texts[0]->Matrix;
    // The text's own x axis points up the page; lines follow to the right.
    EXPECT_NEAR(m.map(QPointF(0, 0)).x(), 110, 0.01);
    EXPECT_NEAR(m.map(QPointF(0, 0)).y(), 300 - 20, 0.01);
    EXPECT_NEAR(m.map(QPointF(10, 0)).y(), 300 - 20 - 10, 0.01);
    EXPECT_NEAR(m.map(QPointF(0, 10)).x(), 120, 0.01);
    ctx.log.Clear();
    p->Print(ctx.draw);
    const auto outs = Named(ctx.log, QStringLiteral("TextOut"));
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_TRUE(OpMatches(*outs[0], QStringLiteral("TextOut 110 280 \"Up\" esc=900")));
    EXPECT_TRUE(OpMatches(*outs[1], QStringLiteral("TextOut 160 280 \"Next\" esc=900")));
    EXPECT_EQ(ctx.text.Font.Escapement, 0);
}

TEST_F(ParagraphTest, BoxOnScreen) {
    struct {
        bool Filled;
        TAlphaColor Back;
        float Pen;
        QStringList Expected;
    } cases[] = {
        {true, 0x00FF0000u, 0.0f, {}},
        {true,
         0x00FF0000u,
         0.4f,
         {QStringLiteral("DrawRect 102 102 498 298 style=stroke width=4")}},
        {true,
         0x80FF0000u,
         0.4f,
         {QStringLiteral("DrawRect 100 100 500 300 style=fill color=#80FF0000"),
          QStringLiteral("DrawRect 100 100 500 300 style=stroke width=4")}},
        {false, 0xFFFF0000u, 0.0f, {}},
    };
    for (const auto& c : cases) {
        TVLRParagraph* p = Para(QString());
        p->SetFilled(c.Filled);
        p->SetBackColor(c.Back);
        p->SetPenWidth(c.Pen);
        TRecordingContext ctx(254);
        p->Draw(ctx.draw);
        EXPECT_TRUE(OpsMatch(ctx.log, c.Expected, 1e-2));
    }
}

class BoundParagraphTest : public ParagraphTest {
protected:
    void SetUp() override {
        BindSampleData(*doc);
        doc->Measure()->SetHeight(100.0f);
        doc->Measure()->SetWidth(100.0f);
    }
    void Value(const QString& aValue) {
        QJsonObject row;
        row[QStringLiteral("len")] = aValue;
        QJsonObject root;
        root[QStringLiteral("rows")] = QJsonArray{row};
        doc->Data()->SetJson(QString::fromUtf8(QJsonDocument(root).toJson()));
        doc->Data()->Reset();
    }
};

TEST_F(BoundParagraphTest, PrintedBoxFollowsABoundTextOnly) {
    // Six lines of 5 mm: 30 mm of text and 2 mm of padding, against a box of 20 mm.
    const QString tall = QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix");
    struct {
        bool Bound;
        bool Inc;
        bool Dec;
        QString Text;
        double Bottom; // pixels, 10 a millimetre
        size_t Lines;
    } cases[] = {
        {true, true, false, tall, 100 + 320, 6},
        {true, false, true, QStringLiteral("one"), 100 + 70, 1},
        {true, true, true, QStringLiteral("one"), 100 + 70, 1},
        {true, false, false, tall, 300, 3},
        {false, true, false, tall, 300, 6},
        {false, false, true, QStringLiteral("one"), 300, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        Value(c.Text);
        TVLRParagraph* p = Para(c.Bound ? QString() : c.Text);
        if (c.Bound) p->SetData(ftNone, QStringLiteral("{len"), QString());
        p->SetIncHeight(c.Inc);
        p->SetDecHeight(c.Dec);
        p->SetPenWidth(0.1f);
        p->CalcValues(2);
        const TxtLines before = p->TxtPoints();
        const QByteArray record = RecordOf(*p);
        TRecordingContext ctx(254);
        const std::vector<TLine> lines = PaperLines(*p, ctx);
        EXPECT_EQ(lines.size(), c.Lines);
        const auto rects = Named(ctx.log, QStringLiteral("DrawRectangle"));
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_NEAR(rects[0]->Args[1], 100, 0);
        EXPECT_NEAR(rects[0]->Args[3], c.Bottom, 0);
        if (c.Dec && c.Bound) {
            EXPECT_NEAR(lines[0].Top, 110, 0); // shrinking keeps the lines at the top
        }
        EXPECT_EQ(RecordOf(*p), record);
        EXPECT_EQ(p->TxtPoints().size(), before.size());
    }
}

TEST_F(ParagraphTest, PrintedLinesReadBackFromAPdfInOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("para.pdf"));
    TVLRParagraph* p = Para(kLong);
    p->SetFontHeight(4.0f);
    p->CalcValues(2);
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
        p->Print(ctx.draw);
    }
    std::vector<TLine> screen = ScreenLines(*p);
    ASSERT_GE(screen.size(), 3u);
    QByteArray out;
    ASSERT_TRUE(RunProgram(QStringLiteral("pdftotext"),
                           {QStringLiteral("-layout"), path, QStringLiteral("-")}, out));
    QStringList lines;
    for (const QString& l : QString::fromUtf8(out).split(u'\n'))
        if (!l.trimmed().isEmpty()) lines << l.trimmed();
    ASSERT_EQ(lines.size(), qsizetype(screen.size())) << out.toStdString();
    for (size_t i = 0; i < screen.size(); ++i)
        EXPECT_EQ(lines[qsizetype(i)], screen[i].Text.trimmed());
    ASSERT_TRUE(RunProgram(QStringLiteral("pdffonts"), {path}, out));
    EXPECT_TRUE(out.contains("LiberationSans")) << out.toStdString();
}

TEST_F(ParagraphTest, ReadingPresetsTheSixMillimetreFontBeforeTheRecord) {
    TVLRParagraph* p = Para(QStringLiteral("kept"));
    p->SetFontHeight(7.0f);
    p->SetInterline(1.5f);
    QByteArray bytes = RecordOf(*p);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    auto* copy =
        dynamic_cast<TVLRParagraph*>(doc->CreateFromStream(reader, KVTFormatVersion, rdPreview));
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetFontHeight(), 7.0f);
    EXPECT_FLOAT_EQ(copy->Interline(), 1.5f);
    EXPECT_EQ(RecordOf(*copy), RecordOf(*p));
}

} // namespace
} // namespace kvt::test
