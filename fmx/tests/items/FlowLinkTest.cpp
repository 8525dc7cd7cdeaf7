// Flowchart shapes and links printed from a Quick document: the profile's terminator ends and
// line type, the caption's font and places, and the link's route and markers.

#include "draw/items/Flow.h"
#include "draw/items/Link.h"
#include "fmx/tests/items/FmxItemsFixture.h"

#include <QDir>

namespace kvt::test {
namespace {

// 254 dpi: ten printer pixels a millimetre.
constexpr int32_t kDpi = 254;

class FmxFlowTest : public FmxItemsTest {
protected:
    TVLRFlow* Shape(double x, double y, double w, double h, TKVTFlowType aType) {
        auto* f = As<TVLRFlow>(doc->AddBaseFlow(int64_t(x * kMM), int64_t(y * kMM),
                                                int64_t(w * kMM), int64_t(h * kMM), aType));
        f->SetText(QString());
        f->SetFilled(false);
        f->SetPenWidth(0.3f);
        return f;
    }
    void SetAsScreen(bool aOn) {
        TVLRPaperProfile profile = doc->PaperProfile();
        profile.FlowPrintAsScreen = aOn;
        doc->SetPaperProfile(profile);
    }
};

TEST_F(FmxFlowTest, TheQuickDocumentPrintsFlowchartsAsTheEditorShowsThem) {
    EXPECT_TRUE(doc->PaperProfile().FlowPrintAsScreen);
    EXPECT_FALSE(TVLRPaperProfile().FlowPrintAsScreen);
}

// A 40 x 10 mm terminator at (10, 10) mm with a dashed 0.3 mm outline: ends of radius 5 mm and
// the dash with the profile, quarter circles of 2.5 mm and a solid outline without.
TEST_F(FmxFlowTest, TerminatorEndsAndLineTypeFollowTheProfile) {
    const struct {
        bool AsScreen;
        double Radius; // pixels
        const char* Dash;
    } cases[] = {{true, 50, "dash=13.3333,6.6667@0"}, {false, 25, "dash=-"}};
    for (const auto& c : cases) {
        SetAsScreen(c.AsScreen);
        TVLRFlow* f = Shape(10, 10, 40, 10, ftTerminator);
        f->SetLineType(ii42);
        f->SetFilled(true);
        f->SetBackColor(0xFF00FF00u);
        const TVLROpLog log = Printed(*f, kDpi);
        const auto fills = OpsNamed(log, QStringLiteral("FillPath"));
        const auto strokes = OpsNamed(log, QStringLiteral("DrawPath"));
        ASSERT_EQ(fills.size(), 1u) << c.AsScreen;
        ASSERT_EQ(strokes.size(), 1u) << c.AsScreen;
        for (const TVLROp* op : {fills[0], strokes[0]}) {
            const std::vector<QPointF> points = PathPoints(*op);
            EXPECT_EQ(PointsBounds(points), QRectF(100, 100, 400, 100)) << c.AsScreen;
            // Each end leaves the straight edges at the radius.
            EXPECT_TRUE(HasPointNear(points, {100 + c.Radius, 100}, 1e-3)) << c.AsScreen;
            EXPECT_TRUE(HasPointNear(points, {500 - c.Radius, 200}, 1e-3)) << c.AsScreen;
            EXPECT_TRUE(HasPointNear(points, {100, 100 + c.Radius}, 1e-3)) << c.AsScreen;
        }
        EXPECT_TRUE(OpMatches(*strokes[0], QStringLiteral("DrawPath caps=flat,flat ") + c.Dash))
            << strokes[0]->Line().toStdString();
    }
}

// On a raster: with the profile the ends are half discs, so a point near the box's corner
// stays white; quarter circles of H / 4 cover it.
TEST_F(FmxFlowTest, TerminatorEndsOnARaster) {
    for (bool asScreen : {true, false}) {
        SetAsScreen(asScreen);
        TVLRFlow* f = Shape(2, 2, 40, 10, ftTerminator);
        f->SetFilled(true);
        f->SetBackColor(0xFF2040A0u);
        f->SetPenWidth(0.5f);
        f->SetLineType(ii42);
        TImageContext paper(int(Px(44, 300)), int(Px(14, 300)), 300);
        paper.draw.SetState(dsPrint);
        paper.draw.PaperProfile = doc->PaperProfile();
        f->Print(paper.draw);
        const QImage grey = paper.Grey();
        QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOT_DIR));
        grey.save(QStringLiteral(VELLORA_SCREENSHOT_DIR "/items-terminator-%1.png")
                      .arg(asScreen ? "profile" : "plain"));
        EXPECT_EQ(Painted(grey, int(Px(3, 300)), int(Px(3, 300))), !asScreen);
        EXPECT_TRUE(Painted(grey, int(Px(22, 300)), int(Px(7, 300))));
    }
}

// The other shapes take the line type with the profile too; a solid type stays solid, and a
// box taller than wide narrows the ends to half its width, as the screen's rounded rectangle.
TEST_F(FmxFlowTest, ProfileDashesEveryShapeAndNarrowsTallTerminators) {
    SetAsScreen(true);
    for (int type = 0; type <= 14; ++type) {
        TVLRFlow* f = Shape(0, 0, 30, 20, TKVTFlowType(type));
        f->SetLineType(ii11);
        const auto strokes = OpsNamed(Printed(*f, kDpi), QStringLiteral("DrawPath"));
        ASSERT_EQ(strokes.size(), 1u) << type;
        EXPECT_FALSE(OpMatches(*strokes[0], QStringLiteral("DrawPath dash=-"))) << type;
    }
    TVLRFlow* solid = Shape(0, 0, 30, 20, ftProcess);
    const auto strokes = OpsNamed(Printed(*solid, kDpi), QStringLiteral("DrawPath"));
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_TRUE(OpMatches(*strokes[0], QStringLiteral("DrawPath dash=-")));

    TVLRFlow* tall = Shape(0, 0, 10, 30, ftTerminator);
    const auto tallPath = OpsNamed(Printed(*tall, kDpi), QStringLiteral("DrawPath"));
    ASSERT_EQ(tallPath.size(), 1u);
    const std::vector<QPointF> points = PathPoints(*tallPath[0]);
    EXPECT_EQ(PointsBounds(points), QRectF(0, 0, 100, 300));
    EXPECT_TRUE(HasPointNear(points, {50, 0}, 1e-3));
    EXPECT_TRUE(HasPointNear(points, {0, 50}, 1e-3));
    // A flat box has ends of radius 0, and nothing fails on a zero width either.
    for (const QRectF& box : {QRectF(0, 0, 30, 0), QRectF(0, 0, 0, 20)}) {
        TVLRFlow* flat = Shape(box.x(), box.y(), box.width(), box.height(), ftTerminator);
        const auto path = OpsNamed(Printed(*flat, kDpi), QStringLiteral("DrawPath"));
        ASSERT_EQ(path.size(), 1u);
        for (const QPointF& p : PathPoints(*path[0]))
            EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    }
}

// The checklist of the shape's print on the Quick document.
TEST_F(FmxFlowTest, PrintChecklist) {
    // Pen 0, unfilled: the text only, no inner lines of the predefined process.
    TVLRFlow* bare = Shape(0, 0, 40, 20, ftPredefined);
    bare->SetPenWidth(0);
    bare->SetText(QStringLiteral("Step"));
    bare->CalcValues(0);
    EXPECT_EQ(OpNames(Printed(*bare, kDpi)), QStringList{"TextOut"});

    // A tiny pen prints one pixel wide.
    TVLRFlow* thin = Shape(0, 0, 40, 20, ftProcess);
    thin->SetPenWidth(0.001f);
    const auto thinPath = OpsNamed(Printed(*thin, kDpi), QStringLiteral("DrawPath"));
    ASSERT_EQ(thinPath.size(), 1u);
    EXPECT_TRUE(OpMatches(*thinPath[0], QStringLiteral("DrawPath width=1")));

    // A type outside 0 .. 14: the text only (fill and outline of a path without a segment).
    TVLRFlow* odd = Shape(0, 0, 40, 20, ftProcess);
    odd->SetFlowType(TKVTFlowType(15));
    odd->SetFilled(true);
    odd->SetText(QStringLiteral("Odd"));
    odd->CalcValues(0);
    const TVLROpLog& oddLog = Printed(*odd, kDpi);
    EXPECT_EQ(OpNames(oddLog), (QStringList{"FillPath", "DrawPath", "TextOut"}));
    for (const TVLROp& op : oddLog.Ops)
        EXPECT_TRUE(op.Name == "TextOut" || PathPoints(op).size() <= 1) << op.Line().toStdString();

    // The multi-document: three sheets, one fill and one stroke.
    TVLRFlow* multi = Shape(0, 0, 40, 20, ftMultiDocument);
    multi->SetFilled(true);
    EXPECT_EQ(OpNames(Printed(*multi, kDpi)), (QStringList{"FillPath", "DrawPath"}));

    // Two labels print exactly the label offsets apart.
    TVLRFlow* f = Shape(5, 5, 40, 20, ftDecision);
    f->SetFilled(true);
    f->SetText(QStringLiteral("Yes\r\nor no"));
    f->CalcValues(0);
    const TVLROpLog one = Printed(*f, 600, 0, 0), two = Printed(*f, 600, 1181, 709);
    ASSERT_EQ(one.Ops.size(), two.Ops.size());
    for (size_t i = 0; i < one.Ops.size(); ++i) {
        const TVLROp &a = one.Ops[i], &b = two.Ops[i];
        if (a.Name == "TextOut") {
            EXPECT_EQ(b.Args[0] - a.Args[0], 1181);
            EXPECT_EQ(b.Args[1] - a.Args[1], 709);
            EXPECT_FALSE(a.Text.contains(u'\r') || a.Text.contains(u'\n'));
        } else {
            const std::vector<QPointF> pa = PathPoints(a), pb = PathPoints(b);
            ASSERT_EQ(pa.size(), pb.size());
            for (size_t k = 0; k < pa.size(); ++k)
                EXPECT_NEAR((pb[k] - pa[k]).manhattanLength(), 1181 + 709, 1e-3);
        }
    }
}

// 5 mm text at a 600 dpi job: an em of 5 x 600 / 25.4 = 118.11 pixels times the ratio, within
// the printer pixel the paper font's whole pixel heights allow; a drawing scale of 2 halves the
// shape, not the text nor its line offsets.
TEST_F(FmxFlowTest, CaptionFontAndDrawingScale) {
    TVLRFlow* f = Shape(10, 10, 60, 30, ftProcess);
    f->SetFontHeight(5);
    f->SetText(QStringLiteral("First\r\nSecond"));
    f->CalcValues(0);
    const TVLROpLog at1 = Printed(*f, 600);
    const auto outs1 = OpsNamed(at1, QStringLiteral("TextOut"));
    ASSERT_EQ(outs1.size(), 2u);
    EXPECT_EQ(outs1[0]->Text, QStringLiteral("First"));
    EXPECT_EQ(outs1[1]->Text, QStringLiteral("Second"));
    TFmxPaper paper(*doc, 600);
    f->Print(paper.draw);
    EXPECT_NEAR(std::abs(paper.text.Font.Height), 118.11 * f->Ratio(), 1.0);

    TFmxPaper halved(*doc, 600);
    halved.draw.SetDrawScale(2);
    f->Print(halved.draw);
    const TVLROpLog& at2 = halved.log;
    const auto outs2 = OpsNamed(at2, QStringLiteral("TextOut"));
    ASSERT_EQ(outs2.size(), 2u);
    // The line offsets stay; the block moves with point 1, which halves.
    EXPECT_EQ(outs2[1]->Args[1] - outs2[0]->Args[1], outs1[1]->Args[1] - outs1[0]->Args[1]);
    const QRectF box1 = PointsBounds(PathPoints(*OpsNamed(at1, QStringLiteral("DrawPath"))[0]));
    const QRectF box2 = PointsBounds(PathPoints(*OpsNamed(at2, QStringLiteral("DrawPath"))[0]));
    EXPECT_NEAR(box2.width(), box1.width() / 2, 1e-3);
    EXPECT_NEAR(box2.left(), box1.left() / 2, 1e-3);
}

} // namespace
} // namespace kvt::test
