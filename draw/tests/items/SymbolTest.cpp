// The placed symbol: the walk of a definition's records on screen (outline mode, pen rule,
// text placement, link marks) and on paper (transform, pens, even-odd paths, GDI text).

#include "core/symbols/SymStates.h"
#include "core/symbols/SymbolDefinition.h"
#include "draw/tests/items/ItemsFixture.h"

#include <cmath>
#include <functional>

namespace kvt::test {
namespace {

constexpr double kPx96 = 96 / 25.4; // pixels of a millimetre at 96 dpi

// The state word key=value of an operation.
QString StateOf(const TVLROp& op, const QString& key) {
    for (const QString& w : op.State.split(QLatin1Char(' ')))
        if (w.startsWith(key + QLatin1Char('='))) return w.mid(key.size() + 1);
    return {};
}

// The path text of a recorded path operation.
QString PathOf(const TVLROp& op) {
    const qsizetype from = op.State.indexOf(QLatin1String("path=[")) + 6;
    return op.State.mid(from, op.State.indexOf(QLatin1Char(']'), from) - from);
}

// A record of a kind the walks do not know.
class TFutureSym : public TVLRBaseSym {
public:
    explicit TFutureSym(TVLRBaseLibSymbol* aOwner) : TVLRBaseSym(aOwner, TKVTSymEle(30)) {}
    float DrawX(int32_t, const TVLRBaseDraw&) const override { return 5; }
    void WriteJson(TJson&) const override {}
    void WriteData(TBinaryWriter&) const override {}
    void ReadData(int16_t, TBinaryReader&) override {}
};

class SymbolTest : public ItemsTest {
protected:
    static std::unique_ptr<TVLRLibSymbol> Def() {
        return TVLRLibSymbol::AddSymbol(QStringLiteral("Probe"), QStringLiteral("Tests"), {}, unMM,
                                        0, 0);
    }
    // The item at (x, y) mm on a layer without fill, with a 0.1 mm pen.
    TVLRSymbol* Place(std::unique_ptr<TVLRLibSymbol> aDef, double x = 10, double y = 10) {
        aDef->UpdateBounds();
        doc->AddSymbol(std::move(aDef), true);
        auto* s = doc->NewItem<TVLRSymbol>(false);
        s->Layer()->SetFill(false);
        s->SetBase(1, int64_t(x * kMM), int64_t(y * kMM));
        s->SetSymbol(doc->CurrentLibSym());
        return s;
    }
    static void Screen(TRecordingContext& ctx) { ctx.draw.SetBDpix(ctx.draw.Dpix() / 25400.0); }
};

// --- Screen --------------------------------------------------------------------------------

TEST_F(SymbolTest, OutlineModeJoinsItsElementsIntoOneClosedContour) {
    const QString a = KVTOpNumber(kPx96), b = KVTOpNumber(2 * kPx96), c = KVTOpNumber(3 * kPx96),
                  dd = KVTOpNumber(4 * kPx96);
    const auto pt = [](const QString& x) { return x + QLatin1Char(',') + x; };
    const struct {
        const char* Name;
        std::function<void(TVLRLibSymbol&)> Build;
        QStringList Paths; // the outlines drawn, in order
    } cases[] = {
        {"a later line's first point is not used",
         [](TVLRLibSymbol& d) { d.Path(true).Line(1, 1, 2, 2).Line(3, 3, 4, 4).Path(false); },
         {QStringLiteral("M%1 L%2 L%3 L%1").arg(pt(a), pt(b), pt(dd))}},
        {"a polyline joins its first point",
         [](TVLRLibSymbol& d) {
             d.Path(true).Line(1, 1, 2, 2).Polyline({3, 3, 4, 4}).Path(false);
         },
         {QStringLiteral("M%1 L%2 L%3 L%4 L%1").arg(pt(a), pt(b), pt(c), pt(dd))}},
        {"a second opening drops the first outline",
         [](TVLRLibSymbol& d) {
             d.Path(true).Line(1, 1, 2, 2);
             TVLRSymPath::Create(&d)->SetOpen(true);
             d.Line(3, 3, 4, 4).Path(false);
         },
         {QStringLiteral("M%1 L%2 L%1").arg(pt(c), pt(dd))}},
        {"an outline open at the end is not drawn",
         [](TVLRLibSymbol& d) { d.Path(true).Line(1, 1, 2, 2).Line(3, 3, 4, 4); },
         {}},
        {"a closing without an opening draws nothing", [](TVLRLibSymbol& d) { d.Path(false); }, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        auto def = Def();
        def->LineWidth(0.2f);
        k.Build(*def);
        TVLRSymbol* s = Place(std::move(def));
        TRecordingContext ctx(96);
        Screen(ctx);
        s->Draw(ctx.draw);
        QStringList paths;
        for (const TVLROp* op : Named(ctx.log, QStringLiteral("DrawPath"))) {
            paths << PathOf(*op);
            EXPECT_EQ(StateOf(*op, QStringLiteral("style")), QStringLiteral("stroke"));
        }
        EXPECT_EQ(paths, k.Paths);
    }
}

TEST_F(SymbolTest, ACircleInsideAnOutlineIsDrawnAtOnce) {
    auto def = Def();
    def->LineWidth(0.2f).Filled(true).BackColor(0xFFFF0000u).Path(true).Line(1, 1, 5, 1);
    TVLRSymCircle* circle = TVLRSymCircle::Create(def.get());
    circle->SetPointX(1, 3);
    circle->SetPointY(1, 3);
    circle->SetPointX(3, 1);
    def->Line(5, 5, 1, 5).Path(false);
    TVLRSymbol* s = Place(std::move(def));
    TRecordingContext ctx(96);
    Screen(ctx);
    s->Draw(ctx.draw);
    QStringList names;
    for (const TVLROp& op : ctx.log.Ops)
        if (op.Name.startsWith(QLatin1String("Draw"))) names << op.Name;
    EXPECT_EQ(names, (QStringList{"DrawOval", "DrawOval", "DrawPath", "DrawPath"}));
    const auto paths = Named(ctx.log, QStringLiteral("DrawPath"));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(OpMatches(*paths[0], QStringLiteral("DrawPath style=fill color=#FFFF0000")));
    // The outline holds the two lines only.
    EXPECT_EQ(PathOf(*paths[1]).count(QLatin1Char('L')), 3);
}

TEST_F(SymbolTest, PenWidthRuleKeepsOrScalesTheOutline) {
    const struct {
        float Scale;
        bool ScalePen;
        float Pen;
        double Width; // before the canvas scale
    } cases[] = {
        {1, false, 2, 2 * kPx96}, {4, false, 2, 2 * kPx96 / 4}, {4, true, 2, 2 * kPx96},
        {4, false, 0.1f, 1.0},    {1, false, 0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Scale << ' ' << c.ScalePen << ' ' << c.Pen);
        auto def = Def();
        def->ScalePen(c.ScalePen).LineWidth(c.Pen).Line(0, 0, 5, 0);
        if (c.Pen > 0) def->Rectangle(0, 0, 5, 5, 0);
        TVLRSymbol* s = Place(std::move(def));
        s->SetScale(c.Scale);
        TRecordingContext ctx(96);
        Screen(ctx);
        s->Draw(ctx.draw);
        for (const QString& name : {QStringLiteral("DrawLine"), QStringLiteral("DrawRect")}) {
            for (const TVLROp* op : Named(ctx.log, name)) {
                EXPECT_NEAR(StateOf(*op, QStringLiteral("width")).toDouble(), c.Width, 1e-3)
                    << name.toStdString();
                EXPECT_NEAR(op->Matrix.m11(), c.Scale, 1e-6);
            }
        }
        EXPECT_EQ(Named(ctx.log, QStringLiteral("DrawLine")).size(), 1u);
    }
    // 2 mm at 96 dpi is 7.56 pixels on screen at scale 1 and 4; 30.24 with pen scaling.
    EXPECT_NEAR(2 * kPx96, 7.559, 1e-3);
}

TEST_F(SymbolTest, PenZeroFillsShapesAndDrawsLinesAndArcsOnePixelWide) {
    auto def = Def();
    def->LineWidth(0).Filled(true).Circle(3, 3, 2).Line(0, 0, 5, 5).Arc(0, 0, 2, 2, 4, 0);
    TVLRSymbol* s = Place(std::move(def));
    s->SetScale(3);
    TRecordingContext ctx(96);
    Screen(ctx);
    s->Draw(ctx.draw);
    const auto ovals = Named(ctx.log, QStringLiteral("DrawOval"));
    ASSERT_EQ(ovals.size(), 1u);
    EXPECT_TRUE(OpMatches(*ovals[0], QStringLiteral("DrawOval style=fill")));
    for (const QString& name : {QStringLiteral("DrawLine"), QStringLiteral("DrawArc")}) {
        const auto ops = Named(ctx.log, name);
        ASSERT_EQ(ops.size(), 1u) << name.toStdString();
        EXPECT_TRUE(OpMatches(
            *ops[0], QStringLiteral("X width=1 style=stroke").replace(QLatin1Char('X'), name)));
    }
}

TEST_F(SymbolTest, OnlyClosedPolylinesAreFilled) {
    for (bool closed : {false, true}) {
        auto def = Def();
        def->Filled(true).LineWidth(0.5f);
        if (closed)
            def->Polygon({0, 0, 5, 0, 5, 5});
        else
            def->Polyline({0, 0, 5, 0, 5, 5});
        TVLRSymbol* s = Place(std::move(def));
        TRecordingContext ctx(96);
        Screen(ctx);
        s->Draw(ctx.draw);
        QStringList styles;
        for (const TVLROp* op : Named(ctx.log, QStringLiteral("DrawPath")))
            styles << StateOf(*op, QStringLiteral("style"));
        EXPECT_EQ(styles, closed ? QStringList({"fill", "stroke"}) : QStringList({"stroke"}));
    }
}

TEST_F(SymbolTest, TextIsPlacedByItsAlignmentAndTurnedAboutItsAnchor) {
    const double x = 4 * kPx96, y = 6 * kPx96;
    TVLRFont font;
    font.Family = QStringLiteral("Arial");
    font.Size = float(3 * kPx96);
    const double a = std::fabs(font.Ascent()), w = font.MeasureText(QStringLiteral("Ab"));
    const struct {
        TKVTHorzAlign H;
        TKVTVertAlign V;
        float Angle;
        QPointF Origin;
    } cases[] = {
        {haLeft, vaTop, 0, {x, y + a}},
        {haJustify, vaTop, 0, {x, y + a}},
        {haRight, vaTop, 0, {x - w, y + a}},
        // Turned a quarter counter-clockwise about the anchor: the line runs upwards, centred.
        {haCenter, vaTop, 90, {x + a, y + w / 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.H) << ' ' << c.Angle);
        auto def = Def();
        def->FontHeight(3)
            .FontName(QStringLiteral("Arial"))
            .Text(4, 6, QStringLiteral("Ab"), c.H, c.V, c.Angle);
        TVLRSymbol* s = Place(std::move(def), 0, 0);
        TRecordingContext ctx(96);
        Screen(ctx);
        s->Draw(ctx.draw);
        const auto texts = Named(ctx.log, QStringLiteral("DrawText"));
        ASSERT_EQ(texts.size(), 1u);
        const QPointF at = texts[0]->Matrix.map(QPointF(0, 0));
        EXPECT_NEAR(at.x(), c.Origin.x(), 1e-3);
        EXPECT_NEAR(at.y(), c.Origin.y(), 1e-3);
        // The run's direction on the page.
        const QPointF dir = texts[0]->Matrix.map(QPointF(1, 0)) - at;
        EXPECT_NEAR(dir.x(), c.Angle == 0 ? 1 : 0, 1e-6);
        EXPECT_NEAR(dir.y(), c.Angle == 0 ? 0 : -1, 1e-6);
    }
}

TEST_F(SymbolTest, LinkMarksOnlyWhenAsked) {
    for (bool marks : {false, true}) {
        auto def = Def();
        def->Line(0, 0, 1, 0).LinkPoint(2, 3);
        TVLRSymbol* s = Place(std::move(def), 0, 0);
        TRecordingContext ctx(96);
        Screen(ctx);
        ctx.draw.aDrawLinkPto = marks;
        ctx.draw.aLinkPoint = 0xFF00FF00u;
        s->Draw(ctx.draw);
        const auto ovals = Named(ctx.log, QStringLiteral("DrawOval"));
        ASSERT_EQ(ovals.size(), marks ? 1u : 0u);
        if (marks) {
            EXPECT_TRUE(OpMatches(
                *ovals[0], QStringLiteral("DrawOval %1 %2 %3 %4 color=#FF00FF00 style=stroke")
                               .arg(kPx96)
                               .arg(2 * kPx96)
                               .arg(3 * kPx96)
                               .arg(4 * kPx96)));
        }
    }
}

TEST_F(SymbolTest, NothingOfAnEmptyOrUnknownDefinitionIsDrawn) {
    auto def = Def();
    def->AppendItem(std::make_unique<TFutureSym>(def.get()));
    TVLRSymbol* unknown = Place(std::move(def));
    TVLRSymbol* none = Place(Def());
    TVLRSymbol* detached = doc->NewItem<TVLRSymbol>(false);
    for (TVLRSymbol* s : {unknown, none, detached}) {
        TRecordingContext ctx(96);
        Screen(ctx);
        s->SetAngleRad(30);
        s->SetScale(2);
        const QTransform before = ctx.canvas.TotalMatrix();
        s->Draw(ctx.draw);
        s->Print(ctx.draw);
        EXPECT_EQ(ctx.canvas.TotalMatrix(), before);
        for (const TVLROp& op : ctx.log.Ops)
            EXPECT_FALSE(op.Name.startsWith(QLatin1String("Draw")) ||
                         op.Name.startsWith(QLatin1String("Fill")) || op.Name == "TextOut")
                << op.Line().toStdString();
    }
}

TEST_F(SymbolTest, AQuarterTurnPointsTheDefinitionsXAxisDown) {
    auto def = Def();
    def->LineWidth(1).Line(0, 0, 8, 0);
    TVLRSymbol* s = Place(std::move(def), 10, 10);
    s->SetAngleRad(90);
    TImageContext ctx(100, 100, 96);
    ctx.draw.SetBDpix(96 / 25400.0);
    s->Draw(ctx.draw);
    const QImage grey = ctx.Grey();
    const int cx = int(10 * kPx96), cy = int(10 * kPx96);
    EXPECT_TRUE(Painted(grey, cx, cy + 20));
    EXPECT_FALSE(Painted(grey, cx + 20, cy));
    EXPECT_FALSE(Painted(grey, cx, cy - 10));
}

TEST_F(SymbolTest, TangentArcMeetsBothLines) {
    // From (0, 0) towards the corner (10, 0), then towards (10, 10), radius 4.
    QPainterPath path;
    path.moveTo(0, 0);
    ArcToTangent(path, QPointF(10, 0), QPointF(10, 10), 4);
    EXPECT_NEAR(path.elementAt(1).x, 6.0, 1e-9);
    EXPECT_NEAR(path.elementAt(1).y, 0.0, 1e-9);
    const QPointF end = path.currentPosition();
    EXPECT_NEAR(end.x(), 10, 1e-9);
    EXPECT_NEAR(end.y(), 4, 1e-9);
    // The arc's middle lies on the circle about (6, 4).
    const QPointF mid = path.pointAtPercent(0.8);
    EXPECT_NEAR(std::hypot(mid.x() - 6, mid.y() - 4), 4, 1e-2);
    // Collinear points give the line to the corner.
    QPainterPath straight;
    straight.moveTo(0, 0);
    ArcToTangent(straight, QPointF(5, 0), QPointF(10, 0), 4);
    EXPECT_EQ(straight.currentPosition(), QPointF(5, 0));
}

// --- Paper ---------------------------------------------------------------------------------

TEST_F(SymbolTest, PrintedOutlineSquareIsFilledOnceAndOutlinedOnce) {
    auto def = Def();
    def->Filled(true).BackColor(0xFFFF0000u).LineWidth(0.3f);
    def->Path(true).Line(0, 0, 5, 0).Line(5, 0, 5, 5).Line(5, 5, 0, 5).Line(0, 5, 0, 0).Path(false);
    TVLRSymbol* s = Place(std::move(def));
    TRecordingContext ctx(600);
    s->Print(ctx.draw);
    const auto fills = Named(ctx.log, QStringLiteral("FillPath"));
    const auto outlines = Named(ctx.log, QStringLiteral("DrawPath"));
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_TRUE(OpMatches(*fills[0], QStringLiteral("FillPath rule=evenodd brush=#FFFF0000")));
    EXPECT_EQ(PathOf(*outlines[0]), "M0,0 L118.1102,0 L118.1102,118.1102 L0,118.1102 L0,0");
    EXPECT_EQ(Named(ctx.log, QStringLiteral("DrawLine")).size(), 0u);
    EXPECT_TRUE(ctx.graphics.Transform().isIdentity());
}

TEST_F(SymbolTest, RoundedRectanglePathKeepsToItsCorners) {
    const QPainterPath p = TVLRSymbol::FillRoundRectPath(4, 10, 20, 50, 40);
    EXPECT_EQ(p.fillRule(), Qt::OddEvenFill);
    const QRectF b = p.boundingRect();
    EXPECT_NEAR(b.left(), 10, 1e-6);
    EXPECT_NEAR(b.top(), 20, 1e-6);
    EXPECT_NEAR(b.right(), 50, 1e-6);
    EXPECT_NEAR(b.bottom(), 40, 1e-6);
    EXPECT_FALSE(p.contains(QPointF(10.2, 20.2))) << "the corner is rounded off";
    EXPECT_TRUE(p.contains(QPointF(30, 30)));
}

TEST_F(SymbolTest, PrintedCircleGrowsWithTheScale) {
    auto def = Def();
    def->LineWidth(0.1f).Circle(0, 0, 2);
    TVLRSymbol* s = Place(std::move(def), 20, 30);
    s->SetScale(2);
    TRecordingContext ctx(600);
    s->Print(ctx.draw);
    const auto ellipses = Named(ctx.log, QStringLiteral("DrawEllipse"));
    ASSERT_EQ(ellipses.size(), 1u);
    const TVLROp& e = *ellipses[0];
    const QRectF onPaper =
        e.Matrix.mapRect(QRectF(QPointF(e.Args[0], e.Args[1]), QPointF(e.Args[2], e.Args[3])));
    EXPECT_NEAR(onPaper.width(), 8 * 600 / 25.4, 1e-2);
    EXPECT_NEAR(onPaper.center().x(), 20 * 600 / 25.4, 1e-2);
    EXPECT_NEAR(StateOf(e, QStringLiteral("width")).toDouble() * e.Matrix.m11(),
                2 * std::max(1.0, 0.1 * 600 / 25.4), 1e-3);
}

TEST_F(SymbolTest, PrintedRectanglesStaySolidUnderADashedType) {
    auto def = Def();
    def->LineType(ii42)
        .LineWidth(0.3f)
        .Rectangle(0, 0, 5, 5, 0)
        .Circle(3, 3, 2)
        .Ellipse(3, 3, 2, 1);
    TVLRSymbol* s = Place(std::move(def));
    TRecordingContext ctx(600);
    s->Print(ctx.draw);
    const auto rects = Named(ctx.log, QStringLiteral("DrawRectangle"));
    const auto ellipses = Named(ctx.log, QStringLiteral("DrawEllipse"));
    ASSERT_EQ(rects.size(), 1u);
    ASSERT_EQ(ellipses.size(), 2u) << "the ellipse is printed as the circle is";
    EXPECT_EQ(StateOf(*rects[0], QStringLiteral("dash")), QStringLiteral("-"));
    EXPECT_NE(StateOf(*ellipses[0], QStringLiteral("dash")), QStringLiteral("-"));
    // The ellipse keeps its own vertical radius.
    EXPECT_NEAR(ellipses[1]->Args[2] - ellipses[1]->Args[0], 4 * 600 / 25.4, 1e-2);
    EXPECT_NEAR(ellipses[1]->Args[3] - ellipses[1]->Args[1], 2 * 600 / 25.4, 1e-2);
}

TEST_F(SymbolTest, PrintedBezierTakesCompleteSegmentsOnly) {
    for (int n : {4, 6, 7}) {
        auto def = Def();
        std::vector<float> v;
        for (int i = 0; i < n; ++i) {
            v.push_back(float(i));
            v.push_back(float(i % 2));
        }
        def->Bezier(std::span<const float>(v), false);
        TVLRSymbol* s = Place(std::move(def));
        TRecordingContext ctx(600);
        s->Print(ctx.draw);
        const auto paths = Named(ctx.log, QStringLiteral("DrawPath"));
        ASSERT_EQ(paths.size(), 1u) << n;
        const QString p = PathOf(*paths[0]);
        EXPECT_EQ(p.count(QLatin1Char('C')), n == 7 ? 2 : 1) << n << ' ' << p.toStdString();
    }
}

TEST_F(SymbolTest, PrintedTextIsPlacedOutsideTheGraphicsTransform) {
    const struct {
        float ItemAngle;
        int32_t Escapement;
    } cases[] = {{0, 0}, {90, -900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ItemAngle);
        auto def = Def();
        def->FontHeight(3)
            .FontName(QStringLiteral("Arial"))
            .Text(4, 6, QStringLiteral("Ab"), haCenter, vaBottom, 0);
        TVLRSymbol* s = Place(std::move(def), 20, 30);
        s->SetAngleRad(c.ItemAngle);
        TRecordingContext ctx(600);
        s->Print(ctx.draw);
        const auto texts = Named(ctx.log, QStringLiteral("TextOut"));
        ASSERT_EQ(texts.size(), 1u);
        TVLRRecordingTextCanvas measure(nullptr);
        measure.Font.Name = QStringLiteral("Arial");
        measure.Font.Height = -int32_t(std::trunc(3 * ctx.draw.MMyToPto()));
        EXPECT_EQ(StateOf(*texts[0], QStringLiteral("height")).toInt(), measure.Font.Height);
        EXPECT_EQ(StateOf(*texts[0], QStringLiteral("esc")).toInt(), c.Escapement);
        int32_t x = int32_t(std::nearbyint(4 * 600 / 25.4)) - measure.TextWidth("Ab") / 2;
        int32_t y = int32_t(std::nearbyint(6 * 600 / 25.4)) - measure.TextHeight("?g");
        if (c.ItemAngle == 90) std::tie(x, y) = std::pair(-y, x);
        EXPECT_EQ(texts[0]->Args[0], std::nearbyint(20 * 600 / 25.4) + x);
        EXPECT_EQ(texts[0]->Args[1], std::nearbyint(30 * 600 / 25.4) + y);
    }
}

TEST_F(SymbolTest, PrintedFontScaleStretchesWithoutGrowingTheHeight) {
    auto def = Def();
    def->FontHeight(3).FontScale(2).Text(0, 0, QStringLiteral("Ab"), haLeft, vaTop, 0);
    TVLRSymbol* s = Place(std::move(def), 20, 30);
    TRecordingContext ctx(600);
    s->Print(ctx.draw);
    const auto texts = Named(ctx.log, QStringLiteral("TextOut"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(StateOf(*texts[0], QStringLiteral("height")).toInt(),
              -int32_t(std::trunc(3 * ctx.draw.MMyToPto())));
    EXPECT_EQ(texts[0]->Matrix.m11(), 2.0);
    EXPECT_EQ(texts[0]->Matrix.m22(), 1.0);
    EXPECT_TRUE(ctx.draw.xM.IsIdentity());
}

TEST_F(SymbolTest, PrintedSymbolFillOnPaper) {
    auto def = Def();
    def->Filled(true).BackColor(0xFF0000FFu).LineWidth(0).Rectangle(0, 0, 6, 4, 1);
    TVLRSymbol* s = Place(std::move(def), 2, 2);
    TImageContext ctx(120, 120, 96);
    s->Print(ctx.draw);
    ctx.painter->end();
    const QColor inside = ctx.image.pixelColor(int(5 * kPx96), int(4 * kPx96));
    EXPECT_EQ(inside, QColor(0, 0, 255));
    // Rounded corners: the very corner stays white.
    EXPECT_EQ(ctx.image.pixelColor(int(2 * kPx96) + 1, int(2 * kPx96) + 1), QColor(Qt::white));
}

} // namespace
} // namespace kvt::test
