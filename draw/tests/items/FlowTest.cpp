// The flowchart shape: the fifteen figures on both faces, their curves' reach, the fill and
// outline choices, the inner lines, the line type on screen only, and the caption's place.

#include "draw/items/Flow.h"

#include "draw/items/FlowFigures.h"
#include "draw/tests/items/ItemsFixture.h"

#include <QStringList>

using namespace kvt;
using namespace kvt::test;

namespace {

QStringList Texts(const TVLRFlowCmds& aCmds) {
    QStringList t;
    for (const TVLRFlowCmd& c : aCmds)
        t << c.Text();
    return t;
}

QStringList Lines(const TVLROpLog& log, const QString& name) {
    QStringList lines;
    for (const TVLROp& op : log.Ops)
        if (op.Name == name) lines << op.Line();
    return lines;
}

// Every figure for the box (10, 20)-(130, 80): W = 120, H = 60.
TEST(FlowFigures, ScreenAndPaperListsOfEveryShape) {
    const struct {
        TKVTFlowType Type;
        QStringList Screen;
        QStringList Paper;
    } cases[] = {
        {ftTerminator,
         {"roundrect 10 20 130 80 30 30"},
         {"arc 10 20 30 30 180 90", "arc 100 20 30 30 270 90", "arc 100 50 30 30 0 90",
          "arc 10 50 30 30 90 90", "close"}},
        {ftProcess, {"rect 10 20 130 80"}, {"rectangle 10 20 120 60", "close"}},
        {ftDocument,
         {"M 10 80", "Q 40 90 70 80", "Q 100 70 130 80", "L 130 20", "L 10 20", "L 10 80"},
         {"bezier 10 80 40 95 100 65 130 80", "line 130 80 130 20", "line 130 20 10 20",
          "line 10 20 10 80", "close"}},
        {ftMultiDocument,
         {"M 18 20",         "L 130 20", "L 130 72", "L 126 72", "L 126 24", "L 18 24",
          "L 18 20",         "Z",        "M 14 24",  "L 126 24", "L 126 76", "L 122 76",
          "L 122 28",        "L 14 28",  "L 14 24",  "Z",        "M 10 80",  "Q 40 90 70 80",
          "Q 100 70 122 80", "L 122 28", "L 10 28",  "L 10 80"},
         {"newfigure",
          "line 18 20 130 20",
          "line 130 20 130 72",
          "line 130 72 126 72",
          "line 126 72 126 24",
          "line 126 24 18 24",
          "line 18 24 18 20",
          "close",
          "newfigure",
          "line 14 24 126 24",
          "line 126 24 126 76",
          "line 126 76 122 76",
          "line 122 76 122 28",
          "line 122 28 14 28",
          "line 14 28 14 24",
          "close",
          "newfigure",
          "bezier 10 80 40 95 100 65 122 80",
          "line 122 28 10 28",
          "line 10 28 10 80",
          "close",
          "close"}},
        {ftDecision,
         {"M 70 20", "L 130 50", "L 70 80", "L 10 50", "L 70 20"},
         {"line 70 20 130 50", "line 130 50 70 80", "line 70 80 10 50", "close"}},
        {ftData,
         {"M 25 20", "L 130 20", "L 115 80", "L 10 80", "L 25 20"},
         {"line 25 20 130 20", "line 130 20 115 80", "line 115 80 10 80", "line 10 80 25 20",
          "close"}},
        {ftDatabase,
         {"M 10 77", "L 10 23", "Q 70 17 130 23", "L 130 77", "Q 70 83 10 77", "Z"},
         {"line 10 77 10 23", "bezier 10 23 70 17 70 17 130 23", "line 130 23 130 77",
          "bezier 130 77 70 83 70 83 10 77", "close"}},
        {ftPredefined, {"rect 10 20 130 80"}, {"rectangle 10 20 120 60", "close"}},
        {ftManualInput,
         {"M 10 27.5", "L 130 20", "L 130 80", "L 10 80", "L 10 27.5", "Z"},
         {"line 10 27.5 130 20", "line 130 20 130 80", "line 130 80 10 80", "line 10 80 10 27.5",
          "close"}},
        {ftManualOperation,
         {"M 10 20", "L 130 20", "L 115 80", "L 25 80", "L 10 20", "Z"},
         {"line 10 20 130 20", "line 130 20 115 80", "line 115 80 25 80", "line 25 80 10 20",
          "close"}},
        {ftPreparation,
         {"M 40 20", "L 100 20", "L 130 50", "L 100 80", "L 40 80", "L 10 50", "Z"},
         {"line 40 20 100 20", "line 100 20 130 50", "line 130 50 100 80", "line 100 80 40 80",
          "line 40 80 10 50", "line 10 50 40 20", "close"}},
        {ftEllipse, {"oval 10 20 130 80"}, {"ellipse 10 20 120 60", "close"}},
        {ftStart,
         {"M 25 20", "L 115 20", "L 130 50", "L 115 80", "L 25 80", "C 10 65 10 35 25 20", "Z"},
         {"line 25 20 115 20", "line 115 20 130 50", "line 130 50 115 80", "line 115 80 25 80",
          "bezier 25 80 10 65 10 35 25 20", "close"}},
        {ftStep,
         {"M 10 20", "L 115 20", "L 130 50", "L 115 80", "L 10 80", "L 25 50", "Z"},
         {"line 10 20 115 20", "line 115 20 130 50", "line 130 50 115 80", "line 115 80 10 80",
          "line 10 80 25 50", "close"}},
        {ftEnd,
         {"M 10 20", "L 115 20", "C 130 35 130 65 115 80", "L 10 80", "L 25 50", "Z"},
         {"line 10 20 115 20", "bezier 115 20 130 35 130 65 115 80", "line 115 80 10 80",
          "line 10 80 25 50", "close"}},
        {TKVTFlowType(15), {}, {"close"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Texts(FlowScreenFigure(c.Type, 10, 20, 130, 80)), c.Screen) << int(c.Type);
        EXPECT_EQ(Texts(FlowPaperFigure(c.Type, 10, 20, 130, 80)), c.Paper) << int(c.Type);
    }
    EXPECT_TRUE(FlowScreenPath(FlowScreenFigure(TKVTFlowType(15), 10, 20, 130, 80)).isEmpty());
    EXPECT_TRUE(FlowPaperPath(FlowPaperFigure(TKVTFlowType(15), 10, 20, 130, 80)).isEmpty());
}

// How far the curves reach beyond the box, measured on the built paths.
TEST(FlowFigures, WavesAndCapsReach) {
    const double T = 20, B = 80, H = 60;
    const QRectF screenDoc =
        FlowScreenPath(FlowScreenFigure(ftDocument, 10, T, 130, B)).boundingRect();
    const QRectF paperDoc =
        FlowPaperPath(FlowPaperFigure(ftDocument, 10, T, 130, B)).boundingRect();
    EXPECT_NEAR(screenDoc.bottom(), B + H / 12, 1e-6);
    EXPECT_NEAR(paperDoc.bottom(), B + std::sqrt(3.0) / 24 * H, 1e-6);
    const QRectF screenDb =
        FlowScreenPath(FlowScreenFigure(ftDatabase, 10, T, 130, B)).boundingRect();
    const QRectF paperDb = FlowPaperPath(FlowPaperFigure(ftDatabase, 10, T, 130, B)).boundingRect();
    EXPECT_NEAR(screenDb.top(), T, 1e-6);
    EXPECT_NEAR(screenDb.bottom(), B, 1e-6);
    EXPECT_NEAR(paperDb.top(), T - H / 40, 1e-6);
    EXPECT_NEAR(paperDb.bottom(), B + H / 40, 1e-6);
    // The printed terminator's corners are quarter circles of radius H / 4.
    const QPainterPath term = FlowPaperPath(FlowPaperFigure(ftTerminator, 10, T, 130, B));
    EXPECT_TRUE(term.contains(QPointF(10 + 15, T + 1)));
    EXPECT_FALSE(term.contains(QPointF(10 + 3, T + 3)));
    EXPECT_TRUE(term.contains(QPointF(12, 50)));

    // Degenerate boxes build without failing, and without NaN.
    for (int type = 0; type <= 15; ++type) {
        for (const QRectF& box :
             {QRectF(10, 20, 0, 60), QRectF(10, 20, 120, 0), QRectF(5, 5, 0, 0)}) {
            const QPainterPath s = FlowScreenPath(FlowScreenFigure(
                TKVTFlowType(type), box.left(), box.top(), box.right(), box.bottom()));
            const QPainterPath p = FlowPaperPath(FlowPaperFigure(
                TKVTFlowType(type), box.left(), box.top(), box.right(), box.bottom()));
            for (const QPainterPath& path : {s, p})
                for (int i = 0; i < path.elementCount(); ++i)
                    EXPECT_TRUE(std::isfinite(path.elementAt(i).x) &&
                                std::isfinite(path.elementAt(i).y))
                        << type;
        }
    }
}

TEST(FlowFigures, PaperPixelsRoundHalfToEvenIn64Bits) {
    const struct {
        int64_t Value;
        int32_t Dpi;
        int64_t Want;
    } cases[] = {
        {0, 600, 0},     {127, 100, 0},         {381, 100, 2},         {-381, 100, -2},
        {25400, 96, 96}, {3810000, 600, 90000}, {4000000, 600, 94488},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlowGetDraw(c.Value, c.Dpi), c.Want) << c.Value;
}

class FlowTest : public ItemsTest {
protected:
    TVLRFlow* Shape(int64_t x1, int64_t y1, int64_t x2, int64_t y2, TKVTFlowType t = ftProcess) {
        auto* f = Add<TVLRFlow>(
            itFlow, {x1 * kUnitsPerPx, y1 * kUnitsPerPx, x2 * kUnitsPerPx, y2 * kUnitsPerPx});
        f->SetFlowType(t);
        f->SetText(QString());
        return f;
    }
};

TEST_F(FlowTest, ExchangedPointsDrawTheSameFigure) {
    for (int type = 0; type <= 14; ++type) {
        TVLRFlow* a = Shape(10, 20, 130, 80, TKVTFlowType(type));
        TVLRFlow* b = Shape(130, 80, 10, 20, TKVTFlowType(type));
        for (TVLRFlow* f : {a, b}) {
            f->SetPenWidth(0.3f);
            f->SetFilled(true);
            f->SetBackColor(0xFF00FF00u);
        }
        TRecordingContext ra(kDpi), rb(kDpi);
        a->Draw(ra.draw);
        b->Draw(rb.draw);
        EXPECT_EQ(ra.log.Lines(), rb.log.Lines()) << type;
        ra.log.Clear();
        rb.log.Clear();
        a->Print(ra.draw);
        b->Print(rb.draw);
        EXPECT_EQ(ra.log.Lines(), rb.log.Lines()) << type;
    }
}

// The fill and outline by fill, back alpha and pen, on both faces; the inner lines of the
// predefined process only with a pen.
TEST_F(FlowTest, FillAndOutlineChoices) {
    const struct {
        const char* Name;
        bool Filled;
        TAlphaColor Back;
        float Pen;
        QStringList Screen;
        QStringList Paper;
    } cases[] = {
        {"filled, pen",
         true,
         0xFF00FF00u,
         0.5f,
         {"DrawRect 10 20 130 80 style=fill color=#FF00FF00",
          "DrawRect 10 20 130 80 style=stroke color=#FFFF0000 width=5",
          "DrawLine 18 20 18 80 style=stroke", "DrawLine 122 20 122 80 style=stroke"},
         {"FillPath brush=#FF00FF00", "DrawPath pen=#FFFF0000 width=5", "DrawLine 18 20 18 80",
          "DrawLine 122 20 122 80"}},
        {"filled, no pen",
         true,
         0xFF00FF00u,
         0,
         {"DrawRect 10 20 130 80 style=fill"},
         {"FillPath"}},
        {"clear back",
         true,
         0x0000FF00u,
         0.5f,
         {"DrawRect 10 20 130 80 style=stroke", "DrawLine", "DrawLine"},
         {"FillPath brush=#0000FF00", "DrawPath", "DrawLine", "DrawLine"}},
        {"unfilled",
         false,
         0xFF00FF00u,
         0.5f,
         {"DrawRect 10 20 130 80 style=stroke", "DrawLine", "DrawLine"},
         {"DrawPath", "DrawLine", "DrawLine"}},
        {"nothing", false, 0xFF00FF00u, 0, {}, {}},
    };
    for (const auto& c : cases) {
        TVLRFlow* f = Shape(10, 20, 130, 80, ftPredefined);
        f->SetFilled(c.Filled);
        f->SetBackColor(c.Back);
        f->SetColor(0xFFFF0000u);
        f->SetPenWidth(c.Pen);
        TRecordingContext rc(kDpi);
        f->Draw(rc.draw);
        EXPECT_TRUE(OpsMatch(rc.log, c.Screen)) << c.Name;
        rc.log.Clear();
        f->Print(rc.draw);
        EXPECT_TRUE(OpsMatch(rc.log, c.Paper)) << c.Name;
    }
}

// The line type (or the selection dash) reaches the screen only; paper prints solid with flat
// caps whatever the previous item left on the pen.
TEST_F(FlowTest, LineTypeOnScreenOnly) {
    TVLRFlow* f = Shape(10, 20, 130, 80, ftDecision);
    f->SetFilled(false);
    f->SetPenWidth(0.5f);
    f->SetLineType(ii42);
    TRecordingContext rc(kDpi);
    f->Draw(rc.draw);
    ASSERT_EQ(Names(rc.log), QStringList{"DrawPath"});
    EXPECT_FALSE(rc.log.Ops[0].State.contains("dash=- ")) << rc.log.Ops[0].Line().toStdString();
    rc.log.Clear();
    rc.pen.SetDashStyle(gdsDash);
    rc.pen.SetStartCap(lcRound);
    rc.pen.SetEndCap(lcRound);
    f->Print(rc.draw);
    ASSERT_EQ(Names(rc.log), QStringList{"DrawPath"});
    EXPECT_TRUE(OpMatches(rc.log.Ops[0], "DrawPath dash=- caps=flat,flat"))
        << rc.log.Ops[0].Line().toStdString();
}

// A 20 mm terminator: end radii 10 mm on screen, corner radii 5 mm on paper.
TEST_F(FlowTest, TerminatorRadii) {
    TVLRFlow* f = Shape(0, 0, 600, 200, ftTerminator); // 60 x 20 mm
    f->SetFilled(false);
    f->SetPenWidth(0.2f);
    TRecordingContext rc(kDpi);
    f->Draw(rc.draw);
    EXPECT_TRUE(OpsMatch(rc.log, {"DrawRoundRect 0 0 600 200 100 100"}));
    rc.log.Clear();
    f->Print(rc.draw);
    ASSERT_EQ(Names(rc.log), QStringList{"DrawPath"});
    // Starts 50 px (5 mm) down the left edge; the first quarter ends 50 px along the top.
    EXPECT_TRUE(rc.log.Ops[0].State.contains("path=[M0,50 C"))
        << rc.log.Ops[0].Line().toStdString();
    EXPECT_TRUE(rc.log.Ops[0].State.contains(" 50,0 L550,0 "))
        << rc.log.Ops[0].Line().toStdString();
}

// A printed 60 x 20 mm terminator on a raster at 96 dpi (H = 75.6 px): its corners are quarter
// circles of radius H / 4, so a point 7 px in from the box's corner is inside the fill where
// the screen's half-height ends would leave it white; and two lines of text begin at the top
// of the text area, not in the middle of the shape.
TEST_F(FlowTest, PrintedTerminatorOnARaster) {
    auto* f = Add<TVLRFlow>(itFlow, {2 * kMM, 2 * kMM, 62 * kMM, 22 * kMM});
    f->SetFlowType(ftTerminator);
    f->SetFilled(true);
    f->SetBackColor(0xFFC0C0C0u);
    f->SetPenWidth(0);
    f->SetFontHeight(4);
    f->SetFontColor(0xFF000000u);
    f->SetText(QStringLiteral("Order\r\nreceived"));
    f->CalcValues(0);
    ASSERT_EQ(f->TxtPoints().size(), 2u);

    TImageContext paper(260, 100, 96);
    paper.draw.SetState(dsPrint);
    f->Print(paper.draw);
    const QImage grey = paper.Grey();
    const double px = 96 / 25.4, L = 2 * px, T = 2 * px, H = 20 * px;
    EXPECT_TRUE(Painted(grey, int(L + 7), int(T + 7)));
    EXPECT_TRUE(Painted(grey, int(L + 7), int(T + H - 8)));
    EXPECT_FALSE(Painted(grey, int(L + 2), int(T + 2)));

    // The topmost row of the text's dark ink.
    int top = -1;
    for (int y = 0; y < grey.height() && top < 0; ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (qGray(grey.pixel(x, y)) < 100) {
                top = y;
                break;
            }
    ASSERT_GE(top, 0);
    // The first line's box starts at the shape's top; its ink begins within the line's height.
    // Centred in the shape the pair would begin some 5 mm (19 px) lower.
    const double lineH = double(f->TxtPoints()[1].bY - f->TxtPoints()[0].bY) * 96 / 25400;
    EXPECT_EQ(f->TxtPoints()[0].bY, 0);
    EXPECT_LT(top, T + lineH / 2) << top;
}

// The caption: lines without CR and LF, the padding inside point 1 (7.56 px for 2 mm at
// 96 dpi), the underline on the baseline on screen and the font's own on paper.
TEST_F(FlowTest, CaptionPlaceOnBothFaces) {
    auto* f = Add<TVLRFlow>(itFlow, {10 * kMM, 10 * kMM, 70 * kMM, 40 * kMM});
    f->SetFlowType(ftProcess);
    f->SetFilled(false);
    f->SetPenWidth(0);
    f->SetPaddingX(2);
    f->SetPaddingY(2);
    f->SetFontHeight(4);
    f->SetUnderline(true);
    f->SetText(QStringLiteral("First\r\nSecond"));
    f->CalcValues(0);
    ASSERT_EQ(f->TxtPoints().size(), 2u);

    TRecordingContext rc(96);
    f->Draw(rc.draw);
    const double pad = 2 * 96 / 25.4;
    const double x0 = 10 * 96 / 25.4 + pad, y0 = x0;
    const QStringList texts = Lines(rc.log, "DrawText");
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains("\"First\"")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains("\"Second\"")) << texts[1].toStdString();
    const float asc = rc.draw.DrawValueY(f->Ascent());
    for (const TVLROp& op : rc.log.Ops) {
        if (op.Name == "Translate") {
            EXPECT_NEAR(op.Args[0], x0, 1e-3);
            EXPECT_NEAR(op.Args[1], y0, 1e-3);
        }
    }
    // Each underline runs along its line's baseline.
    std::vector<double> baselines, underlines;
    for (const TVLROp& op : rc.log.Ops) {
        if (op.Name == "DrawText") baselines.push_back(op.Args[1]);
        if (op.Name == "DrawLine") {
            EXPECT_EQ(op.Args[1], op.Args[3]);
            EXPECT_TRUE(op.State.contains("width=1 ")) << op.Line().toStdString();
            underlines.push_back(op.Args[1]);
        }
    }
    ASSERT_EQ(underlines.size(), 2u);
    EXPECT_NEAR(baselines[0], double(f->TxtPoints()[0].bY) * 96 / 25400 + asc, 1e-3);
    EXPECT_NEAR(underlines[0], baselines[0], 1e-3);
    EXPECT_NEAR(underlines[1], baselines[1], 1e-3);

    rc.log.Clear();
    f->Print(rc.draw);
    const auto outs = [&] {
        std::vector<const TVLROp*> v;
        for (const TVLROp& op : rc.log.Ops)
            if (op.Name == "TextOut") v.push_back(&op);
        return v;
    }();
    ASSERT_EQ(outs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const TKVTTxtInf& line = f->TxtPoints()[i];
        EXPECT_EQ(outs[i]->Args[0], double(std::nearbyint(x0) + FlowGetDraw(line.bX, 96)));
        EXPECT_EQ(outs[i]->Args[1], double(std::nearbyint(y0) + FlowGetDraw(line.bY, 96)));
        EXPECT_TRUE(outs[i]->State.contains("underline=1")) << outs[i]->Line().toStdString();
    }
    EXPECT_TRUE(outs[0]->Text == "First");
}

// Words too large for the shape lay out no line: the screen shows an ellipsis inside the shape
// so that the user knows they are there; paper shows nothing. Words that fit show themselves.
TEST_F(FlowTest, WordsTooLargeForTheShapeLeaveAHintOnScreen) {
    struct TCase {
        float FontHeight;
        bool Fits;
    };
    for (const TCase c : {TCase{10, false}, TCase{3, true}}) {
        SCOPED_TRACE(c.FontHeight);
        auto* f = Add<TVLRFlow>(itFlow, {10 * kMM, 10 * kMM, 40 * kMM, 18 * kMM});
        f->SetFlowType(ftProcess);
        f->SetFontHeight(c.FontHeight);
        f->SetText(QStringLiteral("Check"));
        f->CalcValues(0);
        ASSERT_EQ(f->TxtPoints().empty(), !c.Fits);
        TRecordingContext rc(96);
        f->Draw(rc.draw);
        const QStringList texts = Lines(rc.log, "DrawText");
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0].contains(QStringLiteral("\"\u2026\"")), !c.Fits)
            << texts[0].toStdString();
        // Inside the shape.
        const TVLROp& op = *Named(rc.log, QStringLiteral("DrawText")).front();
        if (!c.Fits) {
            EXPECT_GT(op.Args[0], 10 * 96 / 25.4);
            EXPECT_LT(op.Args[1], 18 * 96 / 25.4);
            EXPECT_GT(op.Args[1], 10 * 96 / 25.4);
        }
        rc.log.Clear();
        f->Print(rc.draw);
        EXPECT_EQ(Named(rc.log, QStringLiteral("TextOut")).size(), c.Fits ? 1u : 0u);
    }
}

// The caption's ink sits at the same place on both faces, within a pixel.
TEST_F(FlowTest, CaptionCentresAgreeOnBothFaces) {
    auto* f = Add<TVLRFlow>(itFlow, {2 * kMM, 2 * kMM, 62 * kMM, 32 * kMM});
    f->SetFlowType(ftProcess);
    f->SetFilled(false);
    f->SetPenWidth(0);
    f->SetPaddingX(3);
    f->SetPaddingY(3);
    f->SetFontHeight(5);
    f->SetText(QStringLiteral("Check stock\nand reorder"));
    f->CalcValues(0);
    // Paper truncates the em height to whole pixels: a height that is whole (and a little)
    // gives both faces the same glyphs, so only the places can differ.
    const double perMM = 96 / 25.4;
    for (int pass = 0; pass < 3; ++pass) {
        const double em = f->FontHeight() * perMM * f->Ratio();
        f->SetFontHeight(float((std::floor(em) + 0.05) / (perMM * f->Ratio())));
        f->CalcValues(0);
    }
    const double em = f->FontHeight() * perMM * f->Ratio();
    ASSERT_LT(em - std::floor(em), 0.2) << em;
    const auto inkCentre = [](const QImage& grey) {
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x) {
                const double ink = 255 - qGray(grey.pixel(x, y));
                sx += ink * x;
                sy += ink * y;
                n += ink;
            }
        return n > 0 ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
    };
    TImageContext screen(260, 140, 96);
    f->Draw(screen.draw);
    TImageContext paper(260, 140, 96);
    paper.draw.SetState(dsPrint);
    f->Print(paper.draw);
    const QPointF s = inkCentre(screen.Grey()), p = inkCentre(paper.Grey());
    ASSERT_GT(s.x(), 0);
    EXPECT_NEAR(s.x(), p.x(), 1.0);
    EXPECT_NEAR(s.y(), p.y(), 1.0);
}

// Line offsets past 3.5 m at 600 dpi do not wrap.
TEST_F(FlowTest, FarLinesDoNotOverflow) {
    TVLRFlow* f = Shape(0, 0, 100, 100);
    f->SetPaddingX(0);
    f->SetPaddingY(0);
    f->SetText(QStringLiteral("x"));
    TKVTTxtInf line;
    line.txF = 1;
    line.txT = 1;
    line.bX = 0;
    line.bY = 4000000;
    f->SetTxtPoints({line});
    TRecordingContext rc(600);
    f->Print(rc.draw);
    const QStringList outs = Lines(rc.log, "TextOut");
    ASSERT_EQ(outs.size(), 1);
    EXPECT_TRUE(OpMatches(rc.log.Ops.back(), "TextOut 0 94488")) << outs[0].toStdString();
}

} // namespace
