// Level gauge: the value's angles, which parts each surface paints and in what order, the
// caption on both surfaces, the data marker and bound values, and a print that leaves the item
// as it found it.

#include "draw/items/Level.h"

#include "core/document/merge/Data.h"
#include "core/rtl/Format.h"
#include "draw/tests/items/ShapesFixture.h"

namespace kvt::test {
namespace {

class LevelTest : public ItemsTest {
protected:
    // The box 10 x 10 mm to 50 x 50 mm: at 254 dpi (100, 100) to (500, 500) pixels.
    TVLRLevel* Gauge() {
        auto* g = Add<TVLRLevel>(itLevel, {10000, 10000, 50000, 50000});
        g->SetColor(0xFF112233u);
        g->SetBackColor(0xFF00FF00u);
        g->SetPenWidth(0.5f);
        return g;
    }

    // Shapes only, each as its name and its fill colour or "stroke".
    static QString Parts(const TVLROpLog& aLog) {
        QStringList parts;
        for (const TVLROp& op : aLog.Ops) {
            if (op.Name == "DrawText" || op.Name == "TextOut" || op.Name == "Save" ||
                op.Name == "Restore" || op.Name == "Translate" || op.Name == "Rotate")
                continue;
            static const QRegularExpression colour(QStringLiteral("(?:color|brush)=(#\\w+)"));
            const bool stroke = op.State.contains("style=stroke") || op.State.contains("pen=");
            parts << op.Name + ' ' +
                         (stroke ? QStringLiteral("stroke") : colour.match(op.State).captured(1));
        }
        return parts.join(", ");
    }
};

TEST_F(LevelTest, AnglesOfTheValue) {
    const struct {
        TKVTLevelType Type;
        float Value, Maximum, Gap;
        bool Valid;
        float Start, Sweep;
    } cases[] = {
        {ltFluidVert, 50, 100, 0, true, 90, -180},
        {ltFluidHorz, 50, 100, 0, true, 180, -180},
        {ltFluidHorz, 25, 100, 0, true, 30, 120},
        {ltFluidHorz, 75, 100, 0, true, -30, 240},
        {ltFluidVert, 25, 100, 0, true, -60, 120},
        {ltFluidHorz, 0, 0, 0, true, -90, 360}, // no maximum counts as full
        {ltFluidHorz, -10, 100, 0, false, 0, 0},
        {ltRadialHorz, 50, 100, 90, true, 135, 135},
        {ltRadialVert, 50, 100, 90, true, 45, 135},
        {ltRadialHorz, 5, 0, 90, true, 135, 270},
    };
    for (const auto& c : cases) {
        const TVLRLevelAngles a = LevelAngles(c.Type, c.Value, c.Maximum, c.Gap);
        EXPECT_EQ(a.Valid, c.Valid) << int(c.Type) << ' ' << c.Value;
        if (!c.Valid) continue;
        EXPECT_NEAR(a.Start, c.Start, 1e-3) << int(c.Type) << ' ' << c.Value;
        EXPECT_NEAR(a.Sweep, c.Sweep, 1e-3) << int(c.Type) << ' ' << c.Value;
    }

    // Draw keeps the angles; a value without a segment keeps the previous ones.
    TVLRLevel* g = Gauge();
    g->SetLevelType(ltFluidHorz);
    g->SetValue(25);
    TRecordingContext ctx(254);
    g->Draw(ctx.draw);
    EXPECT_NEAR(g->AngleF(), 30, 1e-3);
    EXPECT_NEAR(g->AngleS(), 120, 1e-3);
    g->SetValue(-10);
    g->Draw(ctx.draw);
    EXPECT_NEAR(g->AngleF(), 30, 1e-3);
    EXPECT_NEAR(g->AngleS(), 120, 1e-3);
}

TEST_F(LevelTest, WhichPartsEachSurfacePaints) {
    const struct {
        TKVTLevelType Type;
        float Value, Maximum;
        bool Filled;
        TAlphaColor Back;
        float Pen;
        const char* Screen;
        const char* Paper;
    } cases[] = {
        {ltFluidVert, 50, 100, true, 0xFF00FF00u, 0.5f,
         "DrawOval #FF00FF00, DrawPath #FFFFD700, DrawOval stroke",
         "FillEllipse #FF00FF00, FillPath #FFFFD700, DrawEllipse stroke"},
        {ltFluidVert, 100, 100, true, 0xFF00FF00u, 0.5f, "DrawOval #FFFFD700, DrawOval stroke",
         "FillEllipse #FFFFD700, DrawEllipse stroke"},
        {ltFluidVert, 0, 100, true, 0xFF00FF00u, 0.5f, "DrawOval #FF00FF00, DrawOval stroke",
         "FillEllipse #FF00FF00, DrawEllipse stroke"},
        {ltFluidVert, 50, 100, false, 0xFF00FF00u, 0.5f, "DrawOval stroke, DrawPath #FFFFD700",
         "FillPath #FFFFD700, DrawEllipse stroke"},
        {ltFluidVert, 50, 100, true, 0xFF00FF00u, 0, "DrawOval #FF00FF00, DrawPath #FFFFD700",
         "FillEllipse #FF00FF00, FillPath #FFFFD700"},
        {ltFluidVert, 50, 100, true, 0x0000FF00u, 0.5f, "DrawOval stroke, DrawPath #FFFFD700",
         "FillEllipse #0000FF00, FillPath #FFFFD700, DrawEllipse stroke"},
        {ltFluidHorz, 0, 0, true, 0xFF00FF00u, 0.5f, "DrawOval #FFFFD700, DrawOval stroke",
         "FillEllipse #FFFFD700, DrawEllipse stroke"},
        {ltRadialHorz, 50, 100, true, 0xFF00FF00u, 0.5f, "DrawOval #FF00FF00, DrawArc stroke",
         "FillEllipse #FF00FF00, DrawArc stroke"},
        {ltRadialHorz, 50, 100, true, 0xFF00FF00u, 0, "", "FillEllipse #FF00FF00, DrawArc stroke"},
        {ltRadialHorz, 50, 100, false, 0xFF00FF00u, 0.5f, "DrawArc stroke", "DrawArc stroke"},
        {ltRadialHorz, 0, 100, false, 0xFF00FF00u, 0.5f, "", ""},
        {ltRadialVert, 0, 0, false, 0xFF00FF00u, 0.5f, "", ""},
    };
    for (const auto& c : cases) {
        TVLRLevel* g = Gauge();
        g->SetLevelType(c.Type);
        g->SetMaximum(c.Maximum);
        g->SetValue(c.Value);
        g->SetFilled(c.Filled);
        g->SetBackColor(c.Back);
        g->SetPenWidth(c.Pen);
        g->SetAngleGap(90);
        g->SetText(QStringLiteral(" "));
        TRecordingContext scr(254), pap(254);
        // Dashes an earlier item left never reach the gauge.
        scr.paint.SetDash({3, 3});
        pap.pen.SetDashPattern({3, 3});
        g->Draw(scr.draw);
        g->Print(pap.draw);
        const std::string what = std::to_string(c.Type) + ' ' + std::to_string(c.Value) + '/' +
                                 std::to_string(c.Maximum);
        EXPECT_EQ(Parts(scr.log), c.Screen) << what;
        EXPECT_EQ(Parts(pap.log), c.Paper) << what;
        for (const TVLROpLog* log : {&scr.log, &pap.log}) {
            for (const TVLROp& op : log->Ops) {
                if (op.Name.startsWith("Draw") && op.Name != "DrawText") {
                    EXPECT_TRUE(OpMatches(op, op.Name + " dash=-")) << what;
                }
            }
        }
        for (const TVLROp& op : scr.log.Ops) {
            if (op.Name == "DrawOval" || op.Name == "DrawArc") {
                EXPECT_EQ(std::vector<double>(op.Args.begin(), op.Args.begin() + 4),
                          (std::vector<double>{100, 100, 500, 500}));
            }
            if (op.Name == "DrawArc") {
                EXPECT_TRUE(OpMatches(op, "DrawArc 100 100 500 500 135 135 0 cap=butt width=5"));
            }
        }
        for (const TVLROp& op : pap.log.Ops) {
            if (op.Name == "DrawArc") {
                EXPECT_TRUE(OpMatches(op, QStringLiteral("DrawArc 100 100 500 500 135 135 "
                                                         "width=%1 caps=flat,flat")
                                              .arg(c.Pen > 0 ? 5 : 1)));
            }
        }
    }
}

TEST_F(LevelTest, NewGaugeShowsItsRightHalfInTheValueColour) {
    TVLRLevel* g = Gauge();
    g->SetFilled(false);
    ASSERT_EQ(g->LevelType(), ltFluidVert);
    ASSERT_EQ(g->DText(), "50");
    const double k = 96 / 25.4;
    for (bool paper : {false, true}) {
        TImageContext ctx(int(60 * k), int(60 * k), 96);
        paper ? g->Print(ctx.draw) : g->Draw(ctx.draw);
        const QImage& img = ctx.image;
        ctx.Grey();
        EXPECT_EQ(Pixel(img, 42 * k, 36 * k), qRgb(0xFF, 0xD7, 0x00)) << paper;
        EXPECT_EQ(Pixel(img, 42 * k, 24 * k), qRgb(0xFF, 0xD7, 0x00)) << paper;
        EXPECT_EQ(Pixel(img, 18 * k, 36 * k), qRgb(0xFF, 0xFF, 0xFF)) << paper;
    }
    TRecordingContext ctx(254);
    g->Draw(ctx.draw);
    g->Print(ctx.draw);
    ASSERT_EQ(OpsNamed(ctx.log, "DrawText").size(), 1u);
    EXPECT_EQ(OpsNamed(ctx.log, "DrawText")[0]->Text, "50");
    ASSERT_EQ(OpsNamed(ctx.log, "TextOut").size(), 1u);
    EXPECT_EQ(OpsNamed(ctx.log, "TextOut")[0]->Text, "50");
}

TEST_F(LevelTest, CaptionIsCentredAndTurned) {
    TVLRLevel* g = Gauge();
    g->SetPenWidth(2.0f);
    for (TKVTAngle angle : {ag0, ag90}) {
        g->SetAngle(angle);
        TRecordingContext ctx(254);
        ctx.draw.SetDX(7);
        ctx.draw.SetDY(3);
        g->Draw(ctx.draw);
        g->Print(ctx.draw);
        // Screen: drawn on a canvas turned -90 for ag90, its baseline one ascent down.
        const auto rotations = OpsNamed(ctx.log, "Rotate");
        ASSERT_EQ(rotations.size(), angle == ag90 ? 1u : 0u);
        if (angle == ag90) {
            EXPECT_EQ(rotations[0]->Args[0], -90);
        }
        const TVLROp* text = OpsNamed(ctx.log, "DrawText").at(0);
        EXPECT_TRUE(OpMatches(*text, "DrawText style=strokefill width=0 color=#FF000000"))
            << "a hairline round the glyphs, whatever the outline's pen";
        EXPECT_EQ(text->Args[0], 0);
        EXPECT_NEAR(text->Args[1], g->Ascent() * 254.0 / 25400, 0.02);
        EXPECT_NEAR(g->Ascent() + g->Descent(), 5000 * 1.15, 5000 * 0.2) << "a 5 mm Arial line";
        // Paper: the cell's top left from the centre (300, 300), escapement 900 when turned.
        const TVLROp* out = OpsNamed(ctx.log, "TextOut").at(0);
        const int32_t w = ctx.text.TextWidth(QStringLiteral("50"));
        const int32_t h = ctx.text.TextHeight(QStringLiteral("?g"));
        EXPECT_EQ(ctx.text.Font.Escapement, 0) << "the turned font served the caption only";
        if (angle == ag0) {
            EXPECT_TRUE(OpMatches(*out, QStringLiteral("TextOut esc=0 height=-50")));
            EXPECT_NEAR(out->Args[0], 7 + 300 - w / 2.0, 1);
            EXPECT_NEAR(out->Args[1], 3 + 300 - h / 2.0, 1);
        } else {
            EXPECT_TRUE(OpMatches(*out, QStringLiteral("TextOut esc=900")));
            EXPECT_NEAR(out->Args[0], 7 + 300 - h / 2.0, 1);
            EXPECT_NEAR(out->Args[1], 3 + 300 + w / 2.0, 1);
        }
    }
}

class BoundLevelTest : public LevelTest {
protected:
    void SetUp() override {
        TVLRData& d = *doc->Data();
        d.SetFormatSettings(DefaultFormatSettings());
        d.SetJson(QStringLiteral(R"({"rows":[{"v":"25"},{"v":"75"}]})"));
        d.SetDataSel(QStringLiteral("rows"));
        d.SetLinkData(true);
        d.Reset();
    }
    TVLRLevel* Bound() {
        TVLRLevel* g = Gauge();
        g->SetData(ftNone, QStringLiteral("{v"), QString());
        doc->CalcPending();
        return g;
    }
};

TEST_F(BoundLevelTest, MarkerOnlyInTheLabelView) {
    TVLRLevel* g = Bound();
    ASSERT_NE(g->FillType(), ftNone);
    for (TKVTDrawState state : {dsLabel, dsEdit, dsPreview, dsExport}) {
        TRecordingContext ctx(254);
        ctx.draw.SetState(state);
        g->Draw(ctx.draw);
        const auto rects = OpsNamed(ctx.log, "DrawRect");
        ASSERT_EQ(rects.size(), state == dsLabel ? 3u : 0u) << int(state);
        for (const TVLROp* r : rects) {
            EXPECT_EQ(r->Args[0], 96);
            EXPECT_EQ(r->Args[2], 104);
        }
    }
}

TEST_F(BoundLevelTest, EditorPreviewAndPaperShowTheirValues) {
    TVLRLevel* g = Bound();
    g->SetLevelType(ltFluidHorz);
    // The editor shows the design value.
    TRecordingContext edit(254);
    edit.draw.SetState(dsEdit);
    g->Draw(edit.draw);
    EXPECT_EQ(OpsNamed(edit.log, "DrawText").at(0)->Text, "50");
    EXPECT_NEAR(g->AngleF(), 180, 1e-3);

    // The paper shows each record's; the item keeps what it had.
    const QByteArray record = RecordOf(*g);
    const float data = g->ValData();
    const QString caption = g->PText();
    for (const char* want : {"25", "75"}) {
        TRecordingContext paper(254);
        g->Print(paper.draw);
        EXPECT_EQ(OpsNamed(paper.log, "TextOut").at(0)->Text, want);
        EXPECT_EQ(OpsNamed(paper.log, "FillPath").size(), 1u) << want;
        EXPECT_EQ(g->ValData(), data);
        EXPECT_EQ(g->PText(), caption);
        EXPECT_EQ(RecordOf(*g).toHex(' '), record.toHex(' '));
        doc->Data()->Next();
    }

    // A preview shows the value its data fill took.
    doc->Data()->Reset();
    g->FillData(true);
    TRecordingContext preview(254);
    preview.draw.SetState(dsPreview);
    g->Draw(preview.draw);
    EXPECT_EQ(OpsNamed(preview.log, "DrawText").at(0)->Text, "25");
    EXPECT_NEAR(g->AngleF(), 30, 1e-3);
}

} // namespace
} // namespace kvt::test
