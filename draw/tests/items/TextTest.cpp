// The single-line text: measuring, the text inside its box at every angle and alignment, the
// underline, frame and display-width clip, typing in place with the caret, and the printed text
// (bound value, box, escapement, stretch) down to a PDF that text tools read.

#include "core/foundation/Act.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/BarcodeDraw.h"
#include "draw/canvas/FontFace.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/tests/items/ItemsFixture.h"

#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cmath>
#include <typeinfo>

namespace kvt::test {
namespace {

// Ink columns of a grey image's rows [y0, y1): first and last painted x, or -1.
std::pair<int, int> InkColumns(const QImage& aGrey, int y0, int y1, int aThreshold = 160) {
    int first = -1, last = -1;
    for (int x = 0; x < aGrey.width(); ++x)
        for (int y = std::max(0, y0); y < std::min(aGrey.height(), y1); ++y)
            if (qGray(aGrey.pixel(x, y)) < aThreshold) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

class TextTest : public ItemsTest {
protected:
    TVLRText* Text(const QString& aText, int64_t x = 20000, int64_t y = 30000) {
        auto* t = Add<TVLRText>(itText, {x, y});
        t->SetText(aText);
        t->CalcValues(1);
        return t;
    }
    // The item's bounds in screen pixels of a context.
    static QRectF ScreenBounds(const TVLRBaseItem& aItem, const TVLRDraw& d) {
        const TKVTRect& b = aItem.BoundsRect();
        return QRectF(
            QPointF(d.DSX() + DrawFromBaseX(b.Left, d), d.DSY() + DrawFromBaseY(b.Top, d)),
            QPointF(d.DSX() + DrawFromBaseX(b.Right, d), d.DSY() + DrawFromBaseY(b.Bottom, d)));
    }
};

TEST_F(TextTest, KindTableMakesTheTextKindsAndATextRecordReadsBackWhole) {
    EXPECT_EQ(KindOf(CreateItemOfKind(*doc, itText, false)), typeid(TVLRText));
    EXPECT_EQ(KindOf(CreateItemOfKind(*doc, itPara, false)), typeid(TVLRParagraph));
    EXPECT_EQ(KindOf(CreateItemOfKind(*doc, itRichText, false)), typeid(TVLRRichText));
    TDrawTestLabel source;
    auto* t = dynamic_cast<TVLRText*>(source.Make(itText, {20000, 30000}));
    t->SetText(QStringLiteral("Sample"));
    t->SetFilled(true);
    t->SetPaddingX(1.0f);
    t->SetScaleX(0.8f);
    t->SetAngle(ag90);
    source.CalcPending();
    const QByteArray bytes = source.SaveItems();
    TDrawTestLabel copy;
    copy.LoadItems(bytes);
    ASSERT_EQ(copy.ItemsCount(), 1);
    auto* read = dynamic_cast<TVLRText*>(copy.GetItem(1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(copy.SaveItems().toHex(' ').toStdString(), bytes.toHex(' ').toStdString());
    EXPECT_FLOAT_EQ(read->GetScale(), 0.8f);
    EXPECT_EQ(read->BoundsRect().Bottom, t->BoundsRect().Bottom);
}

TEST_F(TextTest, MeasuresWithTheCalcAndStretchesOnlyAwayFromOne) {
    int32_t asc = 0, des = 0, und = 0, lh = 0, unstretched = 0;
    double ratio = 0;
    TVLRCalc::FontSettings(QStringLiteral("Arial"), 10000, true, false, asc, des, und, lh, ratio);
    unstretched = TVLRCalc::CalcTxtSize(QStringLiteral("Measure me"));
    for (float scale : {1.0f, 0.5f, 1.5f, 0.7f}) {
        TVLRText* t = Text(QStringLiteral("Measure me"));
        t->SetBold(true);
        t->SetPaddingX(2.0f);
        t->SetScaleX(scale);
        t->CalcValues(1);
        const int32_t expected =
            scale == 1.0f ? unstretched : int32_t(std::nearbyint(unstretched * double(scale)));
        EXPECT_EQ(t->MeasuredWidth(), expected) << scale;
        EXPECT_EQ(t->MeasuredHeight(), lh);
        EXPECT_EQ(t->Ascent(), asc);
        EXPECT_DOUBLE_EQ(t->Ratio(), ratio);
        EXPECT_EQ(t->BoundsRect().Right - t->BoundsRect().Left, expected + 4000) << scale;
        EXPECT_EQ(t->BoundsRect().Bottom - t->BoundsRect().Top, lh);
    }
}

// The drawn line of text fills its box less the padding, whichever corner the anchor is.
TEST_F(TextTest, TextStandsInsideItsBoxAtEveryAngleAndAlignment) {
    const TKVTHorzAlign horz[] = {haLeft, haCenter, haRight};
    const TKVTVertAlign vert[] = {vaTop, vaCenter, vaBottom};
    for (TKVTAngle angle : {ag0, ag90, ag180, ag270})
        for (TKVTHorzAlign h : horz)
            for (TKVTVertAlign v : vert) {
                SCOPED_TRACE(QStringLiteral("angle %1 horz %2 vert %3")
                                 .arg(int(angle))
                                 .arg(int(h))
                                 .arg(int(v))
                                 .toStdString());
                TVLRText* t = Text(QStringLiteral("Box me"));
                t->SetPaddingX(1.0f);
                t->SetPaddingY(2.0f);
                t->SetHorzAlign(h);
                t->SetVertAlign(v);
                t->SetAngle(angle);
                t->CalcValues(1);
                TRecordingContext ctx(254); // 10 pixels a millimetre
                ctx.draw.SetDSX(3);
                ctx.draw.SetDSY(4);
                t->Draw(ctx.draw);
                const auto texts = Named(ctx.log, QStringLiteral("DrawText"));
                ASSERT_EQ(texts.size(), 1u);
                const TVLROp& op = *texts[0];
                TVLRFont font;
                font.Family = QStringLiteral("Arial");
                font.Size = float(10.0 * ctx.draw.MMyToPto() * t->Ratio());
                const double w = font.MeasureText(QStringLiteral("Box me"));
                const double asc = font.Ascent(), lineH = asc + font.Descent();
                EXPECT_NEAR(op.Args[1], asc, 1e-3);
                const QRectF ink = op.Matrix.mapRect(QRectF(0, 0, w, lineH));
                const bool turned = angle == ag90 || angle == ag270;
                const double across = turned ? 20 : 10, along = turned ? 10 : 20;
                const QRectF box = ScreenBounds(*t, ctx.draw);
                EXPECT_NEAR(ink.left(), box.left() + across, 0.1);
                EXPECT_NEAR(ink.right(), box.right() - across, 0.1);
                EXPECT_NEAR(ink.top(), box.top() + along, 0.1);
                EXPECT_NEAR(ink.bottom(), box.bottom() - along, 0.1);
            }
}

TEST_F(TextTest, FillThenInsetFrameThenCrispUnderlineThenSmoothText) {
    TVLRText* t = Text(QStringLiteral("Under"));
    t->SetFilled(true);
    t->SetBackColor(0xFF00FF00u);
    t->SetPenWidth(0.4f);
    t->SetColor(0xFF0000FFu);
    t->SetUnderline(true);
    t->SetFontColor(0xFF112233u);
    TRecordingContext ctx(254);
    ctx.paint.SetStrokeWidth(7); // a previous item's paint
    t->Draw(ctx.draw);
    const QRectF box = ScreenBounds(*t, ctx.draw);
    const auto rects = Named(ctx.log, QStringLiteral("DrawRect"));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_TRUE(OpMatches(*rects[0],
                          QStringLiteral("DrawRect %1 %2 %3 %4 style=fill aa=1 "
                                         "color=#FF00FF00")
                              .arg(box.left())
                              .arg(box.top())
                              .arg(box.right())
                              .arg(box.bottom()),
                          1e-2));
    EXPECT_TRUE(OpMatches(*rects[1],
                          QStringLiteral("DrawRect %1 %2 %3 %4 style=stroke width=4 "
                                         "color=#FF0000FF")
                              .arg(box.left() + 2)
                              .arg(box.top() + 2)
                              .arg(box.right() - 2)
                              .arg(box.bottom() - 2),
                          1e-2));
    TVLRFont font;
    font.Size = float(10.0 * ctx.draw.MMyToPto() * t->Ratio());
    const double h = font.Ascent() + font.Descent();
    const auto face = KVTFontFace(QStringLiteral("Arial"), false, false);
    const double und =
        std::abs(QFontMetricsF(face->DesignFont()).underlinePos()) * font.Size / face->UnitsPerEm();
    EXPECT_GT(und, 0.5);
    const auto lines = Named(ctx.log, QStringLiteral("DrawLine"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(OpMatches(*lines[0],
                          QStringLiteral("DrawLine 0 %1 %2 %1 width=1 aa=0 cap=butt")
                              .arg(h - und)
                              .arg(font.MeasureText(QStringLiteral("Under"))),
                          1e-2));
    const auto texts = Named(ctx.log, QStringLiteral("DrawText"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(OpMatches(*texts[0], QStringLiteral("DrawText \"Under\" style=strokefill "
                                                    "width=1 aa=1 color=#FF112233")));
    EXPECT_EQ(Named(ctx.log, QStringLiteral("Save")).size(), Named(ctx.log, "Restore").size());
}

TEST_F(TextTest, DisplayWidthClipsOnlyTheLabelView) {
    struct {
        TKVTHorzAlign Align;
        double Left; // of the clip, as a share of (w - dw)
    } cases[] = {{haLeft, 0}, {haRight, 1}, {haCenter, 0.5}, {haJustify, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Align));
        TVLRText* t = Text(QStringLiteral("A rather long text"));
        t->SetHorzAlign(c.Align);
        t->SetDispWidth(30000);
        ASSERT_EQ(t->DispWidth(), 30000);
        TRecordingContext ctx(254);
        t->Draw(ctx.draw);
        const auto clips = Named(ctx.log, QStringLiteral("ClipRect"));
        ASSERT_EQ(clips.size(), 1u);
        TVLRFont font;
        font.Size = float(10.0 * ctx.draw.MMyToPto() * t->Ratio());
        const double w = font.MeasureText(QStringLiteral("A rather long text"));
        const double asc = font.Ascent(), desc = font.Descent();
        const double left = c.Left * (w - 300);
        EXPECT_TRUE(OpMatches(*clips[0],
                              QStringLiteral("ClipRect %1 %2 %3 %4 aa=0")
                                  .arg(left)
                                  .arg(-2 * asc)
                                  .arg(left + 300)
                                  .arg(2 * asc + desc),
                              1e-2));
        for (TKVTDrawState state : {dsPreview, dsExport}) {
            ctx.log.Clear();
            ctx.draw.SetState(state);
            t->Draw(ctx.draw);
            EXPECT_TRUE(Named(ctx.log, QStringLiteral("ClipRect")).empty()) << int(state);
        }
    }
    // No clip while the display width is not shorter than the text.
    TVLRText* t = Text(QStringLiteral("Short"));
    t->SetDispWidth(t->MeasuredWidth() + 1000);
    TRecordingContext ctx(254);
    t->Draw(ctx.draw);
    EXPECT_TRUE(Named(ctx.log, QStringLiteral("ClipRect")).empty());
}

TEST_F(TextTest, TypedInPlaceTheBoxFollowsTheTextAndTheCaretShowsWhenFocused) {
    TActionScope action(eaEdText);
    TVLRText* t = Text(QStringLiteral("Hello world"));
    t->SetDispWidth(20000);
    BindSampleData(*doc);
    t->SetItemState(isSelected);
    TRecordingContext ctx(254);
    TVLRFont font;
    font.Size = float(10.0 * ctx.draw.MMyToPto() * t->Ratio());
    const float w = font.MeasureText(QStringLiteral("Hello world"));
    struct {
        QString Buffer;
        int32_t Pos;
        bool Focused;
        int Caret; // -1: none
    } cases[] = {
        {QStringLiteral("Hello world"), 5, true,
         int(std::nearbyint(font.MeasureText(QStringLiteral("Hello"))))},
        {QStringLiteral("Hello world"), 0, true, 0},
        {QString(), 3, true, 0},
        {QStringLiteral("Hello world"), 5, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pos);
        ctx.log.Clear();
        ctx.draw.aTxt = c.Buffer;
        ctx.draw.aPos = c.Pos;
        ctx.draw.aFocused = c.Focused;
        t->Draw(ctx.draw);
        EXPECT_EQ(t->MeasuredWidth(), ctx.draw.BaseValueX(w));
        EXPECT_FALSE(t->Changed());
        EXPECT_TRUE(Named(ctx.log, QStringLiteral("ClipRect")).empty());
        EXPECT_EQ(t->si.height(),
                  int(std::nearbyint(font.Ascent())) + int(std::nearbyint(font.Descent())));
        const auto lines = Named(ctx.log, QStringLiteral("DrawLine"));
        if (c.Caret < 0) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(t->si.width(), c.Caret);
        EXPECT_TRUE(OpMatches(*lines[0], QStringLiteral("DrawLine %1 0 %1 %2 color=#FFFF0000 "
                                                        "style=stroke width=1")
                                             .arg(c.Caret)
                                             .arg(t->si.height())));
    }
    // Not selected, or another action: the normal path, with its clip.
    t->SetItemState(isNormal);
    ctx.log.Clear();
    t->Draw(ctx.draw);
    EXPECT_EQ(Named(ctx.log, QStringLiteral("ClipRect")).size(), 1u);
    EXPECT_TRUE(Named(ctx.log, QStringLiteral("DrawLine")).empty());
}

class BoundTextTest : public TextTest {
protected:
    void SetUp() override { BindSampleData(*doc); }
    TVLRText* Bound() {
        TVLRText* t = Text(QString());
        t->SetData(ftNone, QStringLiteral("{len"), QString());
        doc->CalcPending();
        return t;
    }
};

TEST_F(BoundTextTest, TheLabelViewMarksTheBoundTextAtItsReferencePoint) {
    TVLRText* t = Bound();
    ASSERT_NE(t->FillType(), ftNone);
    TRecordingContext ctx(254);
    t->Draw(ctx.draw);
    TRecordingContext marker(254);
    marker.paint.SetAntiAlias(true);
    marker.paint.SetStrokeWidth(1.0f);
    DrawData(marker.draw, t->GetRefX(1) * marker.draw.MMyToPto(),
             t->GetRefY(1) * marker.draw.MMyToPto());
    ASSERT_FALSE(marker.log.Ops.empty());
    const QStringList all = ctx.log.Lines();
    for (const QString& line : marker.log.Lines())
        EXPECT_TRUE(all.contains(line)) << line.toStdString();
    ctx.log.Clear();
    ctx.draw.SetState(dsPreview);
    t->Draw(ctx.draw);
    EXPECT_FALSE(ctx.log.Lines().contains(marker.log.Lines().first()));
}

TEST_F(BoundTextTest, PrintsTheValueOfTheRecordAndAnEmptyValueOnlyItsBox) {
    TVLRText* t = Bound();
    t->SetFilled(true);
    const QByteArray before = RecordOf(*t);
    TRecordingContext ctx(600);
    t->Print(ctx.draw);
    const auto outs = Named(ctx.log, QStringLiteral("TextOut"));
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0]->Text, QStringLiteral("1234 mm"));
    EXPECT_EQ(RecordOf(*t).toHex(' '), before.toHex(' '));

    // A preview clone of the record shows that record's value.
    QByteArray bytes = RecordOf(*t);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    auto* clone =
        static_cast<TVLRText*>(doc->CreateFromStream(reader, KVTFormatVersion, rdPreview));
    clone->FillData(true);
    ctx.log.Clear();
    ctx.draw.SetState(dsPreview);
    clone->Draw(ctx.draw);
    const auto texts = Named(ctx.log, QStringLiteral("DrawText"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, QStringLiteral("1234 mm"));

    doc->Data()->SetJson(QStringLiteral(R"({"rows":[{"len":""}]})"));
    doc->Data()->Reset();
    ctx.log.Clear();
    t->Print(ctx.draw);
    EXPECT_EQ(Named(ctx.log, QStringLiteral("FillRectangle")).size(), 1u);
    EXPECT_TRUE(Named(ctx.log, QStringLiteral("TextOut")).empty());
}

TEST_F(TextTest, PrintedFontBoxAndStartAtEachAngleAndScale) {
    struct {
        TKVTAngle Angle;
        float Scale;
        int32_t Escapement;
    } cases[] = {{ag0, 1.0f, 0},      {ag90, 1.0f, 900}, {ag180, 1.0f, 1800},
                 {ag270, 1.0f, 2700}, {ag0, 0.5f, 0},    {ag0, 1.5f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Angle) * 10 + int(c.Scale * 2));
        TVLRText* t = Text(QStringLiteral("Printed"));
        t->SetAngle(c.Angle);
        t->SetScaleX(c.Scale);
        t->SetPaddingX(1.0f);
        t->SetPaddingY(0.5f);
        t->SetPenWidth(0.2f);
        t->CalcValues(1);
        TRecordingContext ctx(600);
        ctx.draw.SetDX(7);
        ctx.draw.SetDY(9);
        t->Print(ctx.draw);
        const auto outs = Named(ctx.log, QStringLiteral("TextOut"));
        ASSERT_EQ(outs.size(), 1u);
        const int32_t em = int32_t(std::trunc(10.0 * ctx.draw.MMyToPto() * t->Ratio()));
        EXPECT_TRUE(OpMatches(*outs[0], QStringLiteral("TextOut \"Printed\" font=\"Arial\" "
                                                       "height=%1 esc=%2")
                                            .arg(-em)
                                            .arg(c.Escapement)));
        TVLRRecordingTextCanvas probe(nullptr);
        probe.Font.Name = QStringLiteral("Arial");
        probe.Font.Height = -em;
        const int32_t w =
            int32_t(std::nearbyint(probe.TextWidth(QStringLiteral("Printed")) * double(c.Scale)));
        const int32_t h = probe.TextHeight(QStringLiteral("?g"));
        const int32_t padX = int32_t(std::nearbyint(600 / 25.4)), padY = 12;
        const auto rects = Named(ctx.log, QStringLiteral("DrawRectangle"));
        ASSERT_EQ(rects.size(), 1u);
        const bool turned = c.Angle == ag90 || c.Angle == ag270;
        EXPECT_NEAR(rects[0]->Args[2] - rects[0]->Args[0], turned ? h + 2 * padY : w + 2 * padX, 0);
        EXPECT_NEAR(rects[0]->Args[3] - rects[0]->Args[1], turned ? w + 2 * padX : h + 2 * padY, 0);
        if (c.Angle == ag0) {
            // Left, top: the text starts one padding in from the anchor.
            const double x = 7 + 472 + padX, y = 9 + 709 + padY;
            EXPECT_NEAR(rects[0]->Args[0], 7 + 472, 0);
            EXPECT_NEAR(rects[0]->Args[1], 9 + 709, 0);
            if (c.Scale == 1.0f) {
                EXPECT_NEAR(outs[0]->Args[0], x, 0);
                EXPECT_NEAR(outs[0]->Args[1], y, 0);
                EXPECT_TRUE(outs[0]->Matrix.isIdentity());
            } else {
                EXPECT_NEAR(outs[0]->Args[0], 0, 0);
                EXPECT_NEAR(outs[0]->Matrix.m11(), c.Scale, 1e-6);
                EXPECT_NEAR(outs[0]->Matrix.dx(), x, 0);
                EXPECT_NEAR(outs[0]->Matrix.dy(), y, 0);
            }
        }
        EXPECT_TRUE(ctx.text.WorldTransform().IsIdentity());
        EXPECT_EQ(ctx.text.Font.Escapement, 0);
    }
}

TEST_F(TextTest, StretchedPrintInkIsHalfAsWide) {
    int widths[2] = {0, 0};
    const float scales[2] = {1.0f, 0.5f};
    for (int i = 0; i < 2; ++i) {
        TDrawTestLabel d;
        auto* t = dynamic_cast<TVLRText*>(d.Make(itText, {2000, 2000}));
        t->SetText(QStringLiteral("HHHHHH"));
        t->SetScaleX(scales[i]);
        t->CalcValues(1);
        TImageContext ctx(800, 200, 300);
        t->Print(ctx.draw);
        const auto [first, last] = InkColumns(ctx.Grey(), 0, 200);
        ASSERT_GE(first, 0);
        EXPECT_NEAR(first, int(2 * 300 / 25.4), 2);
        widths[i] = last - first;
    }
    EXPECT_NEAR(widths[1], widths[0] / 2.0, 2.0);
}

TEST_F(TextTest, ScreenInkEndsAtTheStoredWidth) {
    TVLRText* t = Text(QStringLiteral("AVAVAV"), 2000, 2000);
    TImageContext ctx(600, 200, 254);
    ctx.draw.SetState(dsPreview);
    t->Draw(ctx.draw);
    const auto [first, last] = InkColumns(ctx.Grey(), 0, 200, 200);
    ASSERT_GE(first, 0);
    const double end = (2000.0 + t->MeasuredWidth()) / 100.0; // 10 pixels a millimetre
    EXPECT_NEAR(last + 1, end, 1.0);
}

TEST_F(TextTest, PrintedIntoAPdfAsRealTextInLiberationSans) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.pdf"));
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
        TVLRText* t = Text(QStringLiteral("Label sheet 42"), 5000, 5000);
        t->SetFontHeight(6.0f);
        t->CalcValues(1);
        t->Print(ctx.draw);
        TVLRText* s = Text(QStringLiteral("Narrow 7"), 5000, 20000);
        s->SetScaleX(0.6f);
        s->CalcValues(1);
        s->Print(ctx.draw);
    }
    QByteArray out;
    ASSERT_TRUE(RunProgram(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, out));
    EXPECT_TRUE(out.contains("Label sheet 42")) << out.toStdString();
    EXPECT_TRUE(out.contains("Narrow 7")) << out.toStdString();
    ASSERT_TRUE(RunProgram(QStringLiteral("pdffonts"), {path}, out));
    EXPECT_TRUE(out.contains("LiberationSans")) << out.toStdString();
}

} // namespace
} // namespace kvt::test
