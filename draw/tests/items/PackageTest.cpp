// Package: its font metrics, the drawing area, the flat board with its labels, holes and slotOps,
// the isometric box and its fit, the size legend, the pens of both surfaces, and a bound
// package printed per record without touching the item.

#include "draw/items/Package.h"

#include "core/document/merge/Data.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Format.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/tests/items/ShapesFixture.h"

namespace kvt::test {
namespace {

const TVLROp* TextOp(const TVLROpLog& aLog, const QString& aText) {
    for (const TVLROp& op : aLog.Ops)
        if ((op.Name == "DrawText" || op.Name == "TextOut") && op.Text == aText) return &op;
    return nullptr;
}

// The last canvas rotation before operation aOp.
double RotationBefore(const TVLROpLog& aLog, const TVLROp* aOp) {
    double angle = 0;
    for (const TVLROp& op : aLog.Ops) {
        if (&op == aOp) break;
        if (op.Name == "Rotate") angle = op.Args[0];
        if (op.Name == "Restore") angle = 0;
    }
    return angle;
}

class PackageTest : public ItemsTest {
protected:
    // The frame 10 x 10 mm to 90 x 70 mm: at 254 dpi (100, 100) to (900, 700) pixels.
    TVLRPackage* Package(TKVTPackageStyle aStyle, float W, float L, float H) {
        auto* p = Add<TVLRPackage>(itPackage, {10000, 10000, 90000, 70000});
        p->SetStyle(aStyle);
        p->SetSizeWidth(W);
        p->SetSizeLength(L);
        p->SetSizeHeight(H);
        p->SetColor(0xFF112233u);
        p->SetBoxColor(0xFF808080u);
        p->SetFontColor(0xFF000000u);
        p->SetFilled(false);
        p->SetPenWidth(0.3f);
        p->CalcValues(0);
        return p;
    }
    static QRectF Board(const TVLRPackage& p, const TVLRBaseDraw& d) {
        const TRectF r = TDraw2D::CenteredRect(p.SizeWidth(), p.SizeLength(), p.ScreenArea(d));
        return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
    }
};

TEST_F(PackageTest, MetricsOfTheLegendAndValueFonts) {
    for (int s = 0; s <= 5; ++s) {
        auto* p = Add<TVLRPackage>(itPackage, {0, 0, 80000, 60000});
        p->SetStyle(TKVTPackageStyle(s));
        p->SetFontHeightSize(4);
        p->SetFontHeightBox(3);
        p->CalcValues(0);
        int32_t asc = 0, des = 0, und = 0, lh = 0;
        double ratio = 0;
        TVLRCalc::FontSettings(QStringLiteral("Arial"), 3000, false, false, asc, des, und, lh,
                               ratio);
        EXPECT_EQ(p->AscBox(), asc) << s;
        EXPECT_EQ(p->DesBox(), des) << s;
        EXPECT_EQ(p->RatioBox(), ratio) << s;
        const bool legend = s == 1 || s == 3 || s == 5;
        TVLRCalc::FontSettings(QStringLiteral("Arial"), 4000, false, false, asc, des, und, lh,
                               ratio);
        EXPECT_EQ(p->AscSizes(), legend ? asc : 0) << s;
        EXPECT_EQ(p->DesSizes(), legend ? des : 0) << s;
        EXPECT_NEAR(asc + des, 4000, 1) << "the cell of the height asked for";
        EXPECT_LT(ratio, 1.0);
    }
}

TEST_F(PackageTest, BoardLabelsShowTheLargerSizeUnderAWideBoard) {
    const struct {
        float W, L;
        const char* Under;
        const char* Beside;
    } cases[] = {{50, 40, "50 mm", "40 mm"}, {40, 50, "40 mm", "50 mm"}};
    for (const auto& c : cases) {
        TVLRPackage* p = Package(psWireFrameNoDim, c.W, c.L, 0);
        TRecordingContext ctx(254);
        p->Draw(ctx.draw);
        const QRectF board = Board(*p, ctx.draw);
        const TVLROp* under = TextOp(ctx.log, c.Under);
        const TVLROp* beside = TextOp(ctx.log, c.Beside);
        ASSERT_TRUE(under && beside) << c.W;
        EXPECT_EQ(RotationBefore(ctx.log, under), 0);
        EXPECT_EQ(RotationBefore(ctx.log, beside), 270) << "reads upwards";
        EXPECT_GT(under->Args[1], board.bottom());
        TVLRFont font;
        font.Size = float(p->GetFontHeightBox() * 10 * p->RatioBox());
        EXPECT_NEAR(under->Args[0] + font.MeasureText(c.Under) / 2, board.center().x(), 1e-2);

        TRecordingContext paper(254);
        p->Print(paper.draw);
        const TVLROp* pu = TextOp(paper.log, c.Under);
        const TVLROp* pb = TextOp(paper.log, c.Beside);
        ASSERT_TRUE(pu && pb);
        EXPECT_TRUE(OpMatches(*pu, QStringLiteral("TextOut esc=0")));
        EXPECT_TRUE(OpMatches(*pb, QStringLiteral("TextOut esc=900")));
        EXPECT_EQ(paper.text.Font.Escapement, 0) << "upright again for the next item";
        EXPECT_LT(pb->Args[0], board.left());
    }
}

TEST_F(PackageTest, HolesAndSlotsOfTheDrillStyles) {
    const QString holes = QStringLiteral("w:50\nl:40\nd:\"a\",50,0,6,5\ns:\"b\",25,20,25,20,4,5\n"
                                         "s:\"c\",40,10,10,10,2,5");
    for (TKVTPackageStyle style : {poPartDrill, poPartDrillDim}) {
        TVLRPackage* p = Package(style, 50, 40, 0);
        p->SetDat(holes);
        p->CalcValues(0);
        ASSERT_EQ(p->NumDrills(), 1);
        ASSERT_EQ(p->NumSlots(), 2);
        TRecordingContext ctx(254);
        p->Draw(ctx.draw);
        const QRectF board = Board(*p, ctx.draw);
        const double k = board.width() / 50;
        EXPECT_EQ(OpsNamed(ctx.log, "DrawText").size(), style == poPartDrill ? 0u : 2u);
        const auto ovals = OpsNamed(ctx.log, "DrawOval");
        ASSERT_EQ(ovals.size(), 1u);
        // A hole at (0, 0) sits on the board's lower-left corner, as a hairline.
        const TVLROp& hole = *ovals[0];
        EXPECT_NEAR((hole.Args[0] + hole.Args[2]) / 2, board.left(), 1e-3);
        EXPECT_NEAR((hole.Args[1] + hole.Args[3]) / 2, board.bottom(), 1e-3);
        EXPECT_NEAR(hole.Args[2] - hole.Args[0], 6 * k, 1e-3);
        const QString colour = style == poPartDrill ? "#FF808080" : "#FF000000";
        EXPECT_TRUE(OpMatches(hole, "DrawOval width=0 style=stroke dash=- color=" + colour));
        const auto slotOps = OpsNamed(ctx.log, "DrawPath");
        ASSERT_EQ(slotOps.size(), 2u);
        // Coincident ends: a square of side the diameter about them.
        const QRectF square = PointsBounds(PathPoints(*slotOps[0]));
        EXPECT_NEAR(square.width(), 4 * k, 1e-3);
        EXPECT_NEAR(square.height(), 4 * k, 1e-3);
        EXPECT_NEAR(square.center().x(), board.center().x(), 1e-3);
        EXPECT_NEAR(square.center().y(), board.center().y(), 1e-3);
        EXPECT_EQ(PathPoints(*slotOps[1]).size(), 5u) << "four corners, closed";

        // Paper: board colour always, a 2-pixel pen, the board outline 0.5 mm and solid.
        TRecordingContext paper(600);
        p->SetLineType(ii42);
        p->Print(paper.draw);
        const auto ellipses = OpsNamed(paper.log, "DrawEllipse");
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_TRUE(OpMatches(*ellipses[0], "DrawEllipse pen=#FF808080 width=2 dash=-"));
        const auto lines = OpsNamed(paper.log, "DrawLines");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]->Args.size(), 10u);
        EXPECT_EQ(lines[0]->Args[0], lines[0]->Args[8]);
        EXPECT_EQ(lines[0]->Args[1], lines[0]->Args[9]);
        const auto rects = OpsNamed(paper.log, "DrawRectangle");
        ASSERT_EQ(rects.size(), 2u) << "frame and board";
        EXPECT_FALSE(OpMatches(*rects[0], "DrawRectangle dash=-")) << "the frame keeps its dash";
        EXPECT_TRUE(OpMatches(*rects[1], "DrawRectangle pen=#FF808080 dash=- width=11.811", 1e-3));
        EXPECT_EQ(paper.pen.DashStyle(), gdsSolid);
    }
}

TEST_F(PackageTest, HoleIsCentredOnItsMappedPoint) {
    TVLRPackage* p = Package(poPartDrill, 50, 40, 0);
    p->SetDat(QStringLiteral("w:50\nl:40\nd:\"a\",25,20,10,5"));
    const double k = 96 / 25.4;
    for (bool paper : {false, true}) {
        TImageContext ctx(int(100 * k), int(80 * k), 96);
        paper ? p->Print(ctx.draw) : p->Draw(ctx.draw);
        const QRectF board = Board(*p, ctx.draw);
        const QImage grey = ctx.Grey();
        const double r = board.width() / 50 * 5;
        const QPointF c = board.center();
        EXPECT_FALSE(Painted(grey, int(c.x()), int(c.y()))) << paper;
        for (const QPointF& d : {QPointF(r, 0), QPointF(-r, 0), QPointF(0, r), QPointF(0, -r)}) {
            bool ink = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    ink = ink || Painted(grey, int(std::lround(c.x() + d.x())) + dx,
                                         int(std::lround(c.y() + d.y())) + dy);
            EXPECT_TRUE(ink) << paper << ' ' << d.x() << ',' << d.y();
        }
    }
}

TEST_F(PackageTest, BoxInStyleFourHasThreeLabelsAndNoHoles) {
    TVLRPackage* p = Package(poPartDrill, 50, 40, 0);
    p->SetDat(QStringLiteral("w:50\nl:40\nd:\"a\",25,20,10,5"));
    p->SetSizeHeight(20);
    TRecordingContext ctx(254);
    p->Draw(ctx.draw);
    p->Print(ctx.draw);
    EXPECT_EQ(OpsNamed(ctx.log, "DrawOval").size(), 0u);
    EXPECT_EQ(OpsNamed(ctx.log, "DrawEllipse").size(), 0u);
    EXPECT_EQ(OpsNamed(ctx.log, "DrawText").size(), 3u);
    EXPECT_EQ(OpsNamed(ctx.log, "TextOut").size(), 3u);
    const TVLROp* height = TextOp(ctx.log, "20 mm");
    ASSERT_TRUE(height);
    EXPECT_EQ(RotationBefore(ctx.log, height), 270);
    EXPECT_EQ(OpsNamed(ctx.log, "DrawLine").size(), 24u) << "twelve edges on each surface";
}

TEST_F(PackageTest, BoxFillsOneAxisOfTheAreaAndIsCentredOnTheOther) {
    const struct { float W, L, H; } cases[] = {{50, 40, 20}, {10, 10, 80}, {80, 80, 1}};
    for (const auto& c : cases) {
        TVLRPackage* p = Package(psWireFrameNoDim, c.W, c.L, c.H);
        TRecordingContext ctx(254);
        p->Draw(ctx.draw);
        std::vector<QPointF> ends;
        for (const TVLROp* l : OpsNamed(ctx.log, "DrawLine")) {
            ends.emplace_back(l->Args[0], l->Args[1]);
            ends.emplace_back(l->Args[2], l->Args[3]);
            EXPECT_TRUE(OpMatches(*l, "DrawLine color=#FF808080 width=2 dash=-"));
        }
        ASSERT_EQ(ends.size(), 24u);
        const QRectF box = PointsBounds(ends);
        const TRectF a = p->ScreenArea(ctx.draw);
        const QRectF area(QPointF(a.Left, a.Top), QPointF(a.Right, a.Bottom));
        const bool across = std::abs(box.width() - area.width()) < 1e-2;
        const bool down = std::abs(box.height() - area.height()) < 1e-2;
        EXPECT_TRUE(across || down) << c.W << ' ' << c.L << ' ' << c.H;
        EXPECT_NEAR(box.center().x(), area.center().x(), 1e-2);
        EXPECT_NEAR(box.center().y(), area.center().y(), 1e-2);

        // Paper keeps it within a pixel of the same place.
        TRecordingContext paper(254);
        p->Print(paper.draw);
        std::vector<QPointF> printed;
        for (const TVLROp* l : OpsNamed(paper.log, "DrawLine")) {
            printed.emplace_back(l->Args[0], l->Args[1]);
            printed.emplace_back(l->Args[2], l->Args[3]);
        }
        const QRectF pbox = PointsBounds(printed);
        EXPECT_NEAR(pbox.left(), box.left(), 1.01);
        EXPECT_NEAR(pbox.right(), box.right(), 1.01);
        EXPECT_NEAR(pbox.top(), box.top(), 1.01);
        EXPECT_NEAR(pbox.bottom(), box.bottom(), 1.01);
    }
}

TEST_F(PackageTest, LegendRowsAndColumns) {
    const struct {
        float H;
        const char* NameWidth;
        size_t Rows;
        bool Pushed;
    } cases[] = {
        {0, "width", 4, false},
        {20, "width", 6, false},
        {20, "the width of the whole board, measured across", 6, true},
    };
    for (const auto& c : cases) {
        TVLRPackage* p = Package(psWireFrameDim, 50, 40, c.H);
        p->SetNameWidth(QString::fromLatin1(c.NameWidth));
        TRecordingContext ctx(254);
        p->Draw(ctx.draw);
        // The legend comes first: name, value, name, value ...
        std::vector<const TVLROp*> rows;
        for (const TVLROp* t : OpsNamed(ctx.log, "DrawText"))
            if (rows.size() < c.Rows) rows.push_back(t);
        ASSERT_EQ(rows.size(), c.Rows);
        EXPECT_EQ(rows[0]->Text, c.NameWidth);
        EXPECT_EQ(rows[1]->Text, "50 mm");
        EXPECT_EQ(rows[3]->Text, "40 mm");
        TVLRFont font;
        font.Size = float(p->GetFontHeightSizes() * 10 * p->RatioSizes());
        const double strip = 100 + Round(80000 * 0.35) * 254.0 / 25400;
        for (size_t i = 1; i < c.Rows; i += 2) {
            const double right = rows[i]->Args[0] + font.MeasureText(rows[i]->Text);
            if (c.Pushed)
                EXPECT_GT(right, strip + 1);
            else
                EXPECT_NEAR(right, strip, 1e-2);
            EXPECT_NEAR(rows[i - 1]->Args[0], 120, 1e-3) << "names from 2 mm in";
        }
        // Even rows about the item's middle.
        const double pitch = rows[1]->Args[1] - rows[0]->Args[1];
        for (size_t i = 1; i < c.Rows; ++i)
            EXPECT_NEAR(rows[i]->Args[1] - rows[i - 1]->Args[1], pitch, 1e-3);
        const double asc = p->AscSizes() * 254.0 / 25400;
        EXPECT_NEAR(rows[c.Rows / 2]->Args[1], 400 + asc, 1e-2);

        TRecordingContext paper(254);
        p->Print(paper.draw);
        const auto outs = OpsNamed(paper.log, "TextOut");
        ASSERT_GE(outs.size(), c.Rows);
        EXPECT_EQ(outs[0]->Text, c.NameWidth);
        EXPECT_EQ(outs[c.Rows / 2]->Args[1], 400) << "tops about the middle";
    }
}

TEST_F(PackageTest, FramePensAndSelection) {
    // Selected in the label view: a dashed frame and a solid board.
    TVLRPackage* p = Package(psWireFrameNoDim, 50, 40, 0);
    p->SetItemState(isSelected);
    TRecordingContext ctx(254);
    p->Draw(ctx.draw);
    const auto rects = OpsNamed(ctx.log, "DrawRect");
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_TRUE(OpMatches(*rects[0], "DrawRect dash=12,6@1 width=3"));
    EXPECT_TRUE(OpMatches(*rects[1], "DrawRect dash=- color=#FF808080 width=2"));

    // Without pen and fill: no frame, the board still.
    p->SetItemState(isNormal);
    p->SetPenWidth(0);
    for (float h : {0.0f, 20.0f}) {
        p->SetSizeHeight(h);
        TRecordingContext bare(254);
        p->Draw(bare.draw);
        p->Print(bare.draw);
        EXPECT_EQ(OpsNamed(bare.log, "DrawRect").size(), h == 0 ? 1u : 0u);
        EXPECT_EQ(OpsNamed(bare.log, "DrawRectangle").size(), h == 0 ? 1u : 0u);
        EXPECT_EQ(OpsNamed(bare.log, "DrawLine").size(), h == 0 ? 0u : 24u);
    }

    // Box edges on paper: the item's line type for a 0.2 mm pen.
    p->SetLineType(ii42);
    for (int32_t dpi : {600, 96}) {
        TRecordingContext paper(dpi);
        p->Print(paper.draw);
        const auto edges = OpsNamed(paper.log, "DrawLine");
        ASSERT_EQ(edges.size(), 12u);
        EXPECT_TRUE(OpMatches(
            *edges[0], QStringLiteral("DrawLine width=%1").arg(dpi == 600 ? 4.7244 : 1), 1e-3));
        EXPECT_FALSE(OpMatches(*edges[0], "DrawLine dash=-")) << dpi;
    }
}

TEST_F(PackageTest, SecondColumnPrintsAtTheSamePlaceInItsFrame) {
    for (float h : {0.0f, 20.0f}) {
        TVLRPackage* p = Package(poSolidDim, 50, 40, h);
        p->SetFilled(true);
        p->SetBackColor(0xFFEEEEEEu);
        TRecordingContext first(600), second(600);
        second.draw.SetDX(1500);
        second.draw.SetDY(40);
        p->Print(first.draw);
        p->Print(second.draw);
        ASSERT_EQ(first.log.Ops.size(), second.log.Ops.size());
        for (size_t i = 0; i < first.log.Ops.size(); ++i) {
            const TVLROp& a = first.log.Ops[i];
            const TVLROp& b = second.log.Ops[i];
            ASSERT_EQ(a.Args.size(), b.Args.size()) << i;
            for (size_t j = 0; j < a.Args.size(); ++j)
                EXPECT_NEAR(b.Args[j] - a.Args[j], j % 2 == 0 ? 1500 : 40, 1e-3)
                    << a.Name.toStdString() << ' ' << j;
            const std::vector<QPointF> pa = PathPoints(a), pb = PathPoints(b);
            ASSERT_EQ(pa.size(), pb.size());
            for (size_t j = 0; j < pa.size(); ++j) {
                EXPECT_NEAR(pb[j].x() - pa[j].x(), 1500, 1e-3);
                EXPECT_NEAR(pb[j].y() - pa[j].y(), 40, 1e-3);
            }
        }
    }
}

TEST_F(PackageTest, UnfittableSizesDrawTheFrameOnly) {
    const struct {
        int Style;
        float W, L, H;
    } cases[] = {{0, 0, 40, 0}, {2, 50, 0, 20}, {7, 50, 40, 0}, {4, 0, 0, 0}, {0, 50, 40, -60}};
    for (const auto& c : cases) {
        auto* p = Add<TVLRPackage>(itPackage, {10000, 10000, 90000, 70000});
        p->SetSizeWidth(c.W);
        p->SetSizeLength(c.L);
        p->SetSizeHeight(c.H);
        p->SetStyle(TKVTPackageStyle(c.Style));
        p->SetPenWidth(0.3f);
        p->SetFilled(false);
        p->CalcValues(0);
        TRecordingContext scr(254), pap(254);
        p->Draw(scr.draw);
        p->Print(pap.draw);
        EXPECT_EQ(OpNames(scr.log).join(' '), "DrawRect") << c.Style;
        EXPECT_EQ(OpNames(pap.log).join(' '), "DrawRectangle") << c.Style;
    }
}

class BoundPackageTest : public PackageTest {
protected:
    void SetUp() override {
        TVLRData& d = *doc->Data();
        d.SetFormatSettings(DefaultFormatSettings());
        d.SetJson(QStringLiteral(R"({"rows":[{"d":"w:60\nl:30"},{"d":"w:60\nq:1"},)"
                                 R"({"d":"w:20\nl:30"}]})"));
        d.SetDataSel(QStringLiteral("rows"));
        d.SetLinkData(true);
        d.Reset();
    }
};

TEST_F(BoundPackageTest, EachRecordPrintsItsBoardAndABadOneOnlyItsFrame) {
    TVLRPackage* p = Package(psWireFrameNoDim, 50, 40, 0);
    p->SetData(ftNone, QStringLiteral("{d"), QString());
    doc->CalcPending();
    ASSERT_NE(p->FillType(), ftNone);
    const QByteArray record = RecordOf(*p);
    const QString data = p->Data();
    TRecordingContext ctx(254);
    ctx.draw.SetaCol(2);
    ctx.draw.SetaRow(3);
    const char* under[] = {"60", nullptr, "20"}; // the binding's empty pattern
    for (int row = 0; row < 3; ++row) {
        ctx.log.Clear();
        p->Print(ctx.draw);
        if (under[row]) {
            EXPECT_EQ(OpsNamed(ctx.log, "DrawRectangle").size(), 2u) << row;
            EXPECT_TRUE(TextOp(ctx.log, under[row])) << row;
        } else {
            EXPECT_EQ(OpNames(ctx.log).join(' '), "DrawRectangle") << "frame only";
        }
        doc->Data()->Next();
    }
    ASSERT_EQ(ctx.draw.aWarnings.size(), 1u);
    const TVLRDrawWarning& w = ctx.draw.aWarnings[0];
    EXPECT_EQ(w.ItemID, p->ID());
    EXPECT_EQ(w.aCol, 2);
    EXPECT_EQ(w.aRow, 3);
    EXPECT_TRUE(w.Message.contains("line 2")) << w.Message.toStdString();
    EXPECT_EQ(RecordOf(*p).toHex(' '), record.toHex(' '));
    EXPECT_EQ(p->Data(), data);
    EXPECT_EQ(p->SizeWidth(), 50);
}

} // namespace
} // namespace kvt::test
