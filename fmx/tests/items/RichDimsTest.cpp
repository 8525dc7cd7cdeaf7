// Rich texts and dimensions printed from a Quick document: where the lines of a bound rich text
// start and end, run backgrounds and the frame, and the lines, heads and captions of each
// dimension kind at 1:1 and at a drawing scale.

#include "core/document/items/DimStyle.h"
#include "core/document/settings/Measure.h"
#include "draw/items/Dim.h"
#include "draw/items/RichText.h"
#include "fmx/tests/items/FmxItemsFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace kvt::test {
namespace {

class FmxRichTextTest : public FmxItemsTest {
protected:
    // A 50 x 30 mm box at (10, 10) mm, paddings 1 mm, bound to a one-record source when
    // aBound, else holding aText.
    TVLRRichText* Rich(const QString& aText, bool aBound) {
        if (aBound) {
            QJsonObject row;
            row[QStringLiteral("v")] = aText;
            QJsonObject root;
            root[QStringLiteral("rows")] = QJsonArray{row};
            TVLRData& data = *doc->Data();
            data.SetFormatSettings(DefaultFormatSettings());
            data.SetJson(QString::fromUtf8(QJsonDocument(root).toJson()));
            data.SetDataSel(QStringLiteral("rows"));
            data.SetLinkData(true);
            data.Reset();
        }
        auto* r = As<TVLRRichText>(doc->AddBaseRichText(10 * kMM, 10 * kMM, 50 * kMM, 30 * kMM));
        r->SetPaddingX(1.0f);
        r->SetPaddingY(1.0f);
        r->SetFilled(false);
        r->SetPenWidth(0);
        if (aBound)
            r->SetData(ftNone, QStringLiteral("{v"), QString());
        else
            r->SetText(aText);
        r->CalcValues(2);
        return r;
    }
};

// Right-aligned lines end at the text area's right edge, fixed or bound: the same last run on
// two lines starts at the same place. A line wider than the area starts at the left padding:
// here a fixed text whose box narrowed after its layout (the layout still waits).
TEST_F(FmxRichTextTest, RightAlignedLinesEndAtTheAreaAndOverWideOnesStartAtThePadding) {
    const double left = std::nearbyint(Px(10, 600)) + std::nearbyint(Px(1, 600));
    for (bool bound : {false, true}) {
        doc = std::make_unique<TVelloraFMX>();
        TVLRRichText* r = Rich(QStringLiteral("<R><B>Wide</B>end<BR>end</R>"), bound);
        ASSERT_EQ(r->FillType() != ftNone, bound);
        const TVLROpLog& log = Printed(*r, 600);
        std::vector<const TVLROp*> ends;
        for (const TVLROp* op : OpsNamed(log, QStringLiteral("TextOut")))
            if (op->Text == u"end") ends.push_back(op);
        ASSERT_EQ(ends.size(), 2u) << bound << log.Lines().join("\n").toStdString();
        EXPECT_NEAR(ends[0]->Args[0], ends[1]->Args[0], 1.0) << bound;
        EXPECT_GT(ends[1]->Args[1], ends[0]->Args[1]) << bound;
        EXPECT_GT(ends[0]->Args[0], left + Px(30, 600)) << bound;
    }
    doc = std::make_unique<TVelloraFMX>();
    TVLRRichText* r = Rich(QStringLiteral("<R>Twenty millimetres</R>"), false);
    const double wide = OpsNamed(Printed(*r, 600), QStringLiteral("TextOut")).front()->Args[0];
    EXPECT_GT(wide, left + Px(5, 600));
    r->AssignPoints({{10 * kMM, 10 * kMM}, {20 * kMM, 40 * kMM}});
    const auto outs = OpsNamed(Printed(*r, 600), QStringLiteral("TextOut"));
    ASSERT_FALSE(outs.empty());
    EXPECT_NEAR(outs.front()->Args[0], left, 1.0);
}

// A run with a background gets a box of its measured size behind it; a run with background 0
// none. The frame is the item's box, even when the text runs over it, and an empty text prints
// the frame alone.
TEST_F(FmxRichTextTest, RunBackgroundsAndTheFrame) {
    TVLRRichText* r = Rich(QStringLiteral("<BC:FF00FF00>green</BC> <BC:0>none</BC>"), false);
    const TVLROpLog& log = Printed(*r, 600);
    const auto fills = OpsNamed(log, QStringLiteral("FillRectangle"));
    ASSERT_EQ(fills.size(), 1u) << log.Lines().join("\n").toStdString();
    EXPECT_TRUE(OpMatches(*fills[0], QStringLiteral("FillRectangle brush=#FF00FF00")));
    const auto outs = OpsNamed(log, QStringLiteral("TextOut"));
    ASSERT_FALSE(outs.empty());
    EXPECT_EQ(outs[0]->Text, QStringLiteral("green"));
    EXPECT_NEAR(fills[0]->Args[0], outs[0]->Args[0], 1.0);
    EXPECT_NEAR(fills[0]->Args[1], outs[0]->Args[1], 1.0);
    // Fill before the run it lies behind.
    EXPECT_LT(fills[0] - log.Ops.data(), outs[0] - log.Ops.data());

    const QRectF box(std::nearbyint(Px(10, 600)), std::nearbyint(Px(10, 600)),
                     std::nearbyint(Px(60, 600)) - std::nearbyint(Px(10, 600)),
                     std::nearbyint(Px(40, 600)) - std::nearbyint(Px(10, 600)));
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("line %1").arg(i);
    for (const QString& text : {many.join(QStringLiteral("<BR>")), QString()}) {
        doc = std::make_unique<TVelloraFMX>();
        TVLRRichText* f = Rich(text, false);
        f->SetPenWidth(0.3f);
        f->SetFilled(true);
        f->SetBackColor(0xFFFFFF00u);
        const TVLROpLog& framed = Printed(*f, 600);
        EXPECT_EQ(OpsNamed(framed, QStringLiteral("TextOut")).empty(), text.isEmpty());
        // The frame's fill and outline cover exactly the item's box.
        QRectF covered;
        int frameOps = 0;
        for (const TVLROp& op : framed.Ops) {
            if (op.Name == u"TextOut") break;
            QRectF b;
            if (op.Name == u"FillPath" || op.Name == u"DrawPath")
                b = PointsBounds(PathPoints(op));
            else if (op.Name == u"FillRectangle" || op.Name == u"DrawRectangle")
                b = ArgsRect(op);
            else
                continue;
            covered = frameOps++ ? covered.united(b) : b;
        }
        EXPECT_GE(frameOps, 2) << framed.Lines().join("\n").toStdString();
        EXPECT_NEAR(covered.left(), box.left(), 1.0);
        EXPECT_NEAR(covered.top(), box.top(), 1.0);
        EXPECT_NEAR(covered.right(), box.right(), 1.0);
        EXPECT_NEAR(covered.bottom(), box.bottom(), 1.0);
    }
}

class FmxDimsTest : public FmxItemsTest {
protected:
    TVLRDimStyle& Style() { return *doc->GetDimStyle(1); }
    static std::vector<QLineF> Lines(const TVLROpLog& aLog) {
        std::vector<QLineF> lines;
        for (const TVLROp* op : OpsNamed(aLog, QStringLiteral("DrawLine")))
            lines.emplace_back(op->Args[0], op->Args[1], op->Args[2], op->Args[3]);
        return lines;
    }
    static bool Near(const QLineF& a, QPointF p1, QPointF p2, double tol) {
        return QLineF(a.p1(), p1).length() <= tol && QLineF(a.p2(), p2).length() <= tol;
    }
};

// The new style on a horizontal dimension of (10, 20)-(50, 20) mm placed above: extension lines
// from the points up 5 mm, the dimension line 3.5 mm above the points (passed by 1.5 mm),
// filled heads at both ends pointing outwards; at 1:50 the same on paper.
TEST_F(FmxDimsTest, NewStyleLinearDimensionAtOneToOneAndOneToFifty) {
    QString firstFont;
    for (int64_t scale : {int64_t(1), int64_t(50)}) {
        SCOPED_TRACE(scale);
        doc = std::make_unique<TVelloraFMX>();
        doc->SetEditorMode(emDrawing);
        doc->Measure()->SetDrawScale(scale);
        ASSERT_EQ(doc->Measure()->DrawScale(), scale);
        ASSERT_FLOAT_EQ(Style().ExtSize(), 5.0f);
        ASSERT_FLOAT_EQ(Style().ExtGap(), 1.5f);
        ASSERT_EQ(Style().HeadType(), ttFillArrow);
        ASSERT_EQ(Style().TextPos(), tpAbove);
        const int64_t s = scale * kMM;
        auto* dim = As<TVLRDim>(doc->AddBaseDim(10 * s, 20 * s, 50 * s, 20 * s, 30 * s, 10 * s));
        dim->CalcValues(2);
        EXPECT_EQ(dim->DText(), QStringLiteral("%1.00").arg(40 * scale));
        const TVLROpLog& log = Printed(*dim, 600);
        const auto lines = Lines(log);
        ASSERT_EQ(lines.size(), 3u) << log.Lines().join("\n").toStdString();
        const auto P = [](double x, double y) { return QPointF(Px(x, 600), Px(y, 600)); };
        EXPECT_TRUE(Near(lines[0], P(10, 20), P(10, 15), 1.0)) << lines[0].x1() << lines[0].y2();
        EXPECT_TRUE(Near(lines[1], P(50, 20), P(50, 15), 1.0)) << lines[1].x1() << lines[1].y2();
        EXPECT_TRUE(Near(lines[2], P(10, 16.5), P(50, 16.5), 1.0))
            << lines[2].x1() << "," << lines[2].y1() << " " << lines[2].x2();
        // Two filled arrows of half size Round(1.5 x 23.622 / 2) = 18 px: legs of 36 px.
        const auto heads = OpsNamed(log, QStringLiteral("FillPath"));
        ASSERT_EQ(heads.size(), 2u);
        const QRectF left = PointsBounds(PathPoints(*heads[0]));
        const QRectF right = PointsBounds(PathPoints(*heads[1]));
        EXPECT_NEAR(left.left(), lines[2].x1(), 1.0);
        EXPECT_NEAR(left.right() - left.left(), 36 * std::cos(M_PI / 8), 1.5);
        EXPECT_NEAR(right.right(), lines[2].x2(), 1.0);
        EXPECT_NEAR(right.right() - right.left(), 36 * std::cos(M_PI / 8), 1.5);
        // The caption's size on paper does not follow the drawing scale.
        const auto captions = OpsNamed(log, QStringLiteral("TextOut"));
        ASSERT_EQ(captions.size(), 1u);
        QString font;
        for (const QString& w : captions[0]->State.split(u' '))
            if (w.startsWith(QLatin1String("size="))) font = w;
        if (scale == 1)
            firstFont = font;
        else
            EXPECT_EQ(font, firstFont);
    }
}

// tpMiddleRemove cuts the dimension line at the caption: 5-9 and 10-6.
TEST_F(FmxDimsTest, MiddleRemoveCutsTheLineAtTheCaption) {
    Style().SetTextPos(tpMiddleRemove);
    auto* dim =
        As<TVLRDim>(doc->AddBaseDim(10 * kMM, 20 * kMM, 70 * kMM, 20 * kMM, 40 * kMM, 10 * kMM));
    dim->CalcValues(2);
    const auto lines = Lines(Printed(*dim, 600));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NEAR(lines[2].x1(), Px(10, 600), 1.0);
    EXPECT_NEAR(lines[3].x2(), Px(70, 600), 1.0);
    // The gap lies around the middle, where the caption is.
    EXPECT_LT(lines[2].x2(), Px(40, 600));
    EXPECT_GT(lines[3].x1(), Px(40, 600));
    EXPECT_NEAR(lines[2].y1(), lines[3].y2(), 0.5);
}

// Radius and diameter kinds: the caption's sign or the style's prefix, the lines in HeadColor,
// and where the one head sits.
TEST_F(FmxDimsTest, RadiusAndDiameterLinesHeadsAndCaptions) {
    Style().SetHeadColor(0xFF0000FFu);
    Style().SetDimColor(0xFFFF0000u);
    // Diameter with a landing: centre (40, 40) mm, radius 10 mm, point 2 to the right.
    auto* dia = As<TVLRDim>(doc->AddBaseDimDiameter2(40 * kMM, 40 * kMM, 10 * kMM, 0));
    dia->CalcValues(2);
    EXPECT_EQ(dia->DText(), QStringLiteral("Ø20.00"));
    const TVLROpLog& dlog = Printed(*dia, 600);
    const auto dlines = Lines(dlog);
    ASSERT_EQ(dlines.size(), 2u) << dlog.Lines().join("\n").toStdString();
    // Elbow 5 mm beyond point 2, then a 10 mm landing away from the centre.
    EXPECT_NEAR(dlines[0].x1(), Px(55, 600), 1.0);
    EXPECT_NEAR(dlines[0].x2(), Px(50, 600), 1.0);
    EXPECT_NEAR(dlines[1].x1(), Px(55, 600), 1.0);
    EXPECT_NEAR(dlines[1].x2(), Px(65, 600), 1.0);
    EXPECT_NEAR(dlines[1].y1(), dlines[1].y2(), 0.5);
    for (const TVLROp* op : OpsNamed(dlog, QStringLiteral("DrawLine")))
        EXPECT_TRUE(OpMatches(*op, QStringLiteral("DrawLine pen=#FF0000FF")));
    const auto dheads = OpsNamed(dlog, QStringLiteral("FillPath"));
    ASSERT_EQ(dheads.size(), 1u);
    // The head at point 2 points into the circle: it reaches out from point 2 to the elbow.
    const QRectF dh = PointsBounds(PathPoints(*dheads[0]));
    EXPECT_NEAR(dh.left(), Px(50, 600), 1.0);
    EXPECT_GT(dh.right(), Px(50, 600) + 10);

    // Radial: one line from the centre to the circle in HeadColor, one head at point 2; the
    // style's prefix "M" replaces "R".
    for (const QString& prefix : {QString(), QStringLiteral("M")}) {
        Style().SetPrefix(prefix);
        auto* rad = As<TVLRDim>(doc->AddBaseDimRadial1(40 * kMM, 40 * kMM, 10 * kMM, 0));
        rad->CalcValues(2);
        EXPECT_EQ(rad->DText(),
                  (prefix.isEmpty() ? QStringLiteral("R") : prefix) + QStringLiteral("10.00"));
        const TVLROpLog& rlog = Printed(*rad, 600);
        for (const TVLROp* op : OpsNamed(rlog, QStringLiteral("DrawLine"))) {
            EXPECT_TRUE(OpMatches(*op, QStringLiteral("DrawLine pen=#FF0000FF")));
            EXPECT_NEAR(op->Args[0], Px(40, 600), 1.0);
            EXPECT_NEAR(op->Args[2], Px(50, 600), 1.0);
        }
        ASSERT_EQ(OpsNamed(rlog, QStringLiteral("FillPath")).size(), 1u);
        const QRectF rh = PointsBounds(PathPoints(*OpsNamed(rlog, QStringLiteral("FillPath"))[0]));
        EXPECT_NEAR(rh.right(), Px(50, 600), 1.0);
    }
}

// A right angle reads 90.00° upright, on the bisector beyond the arc.
TEST_F(FmxDimsTest, RightAngleReadsNinetyUpright) {
    auto* dim = As<TVLRDim>(doc->AddBaseDimAngle(20 * kMM, 50 * kMM, 60 * kMM, 50 * kMM, 20 * kMM,
                                                 50 * kMM, 20 * kMM, 10 * kMM, 35 * kMM, 35 * kMM));
    dim->CalcValues(2);
    EXPECT_EQ(dim->DText(), QStringLiteral("90.00°"));
    const TVLROpLog& log = Printed(*dim, 600);
    ASSERT_EQ(OpsNamed(log, QStringLiteral("DrawArc")).size(), 1u)
        << log.Lines().join("\n").toStdString();
    const auto captions = OpsNamed(log, QStringLiteral("TextOut"));
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_TRUE(OpMatches(*captions[0], QStringLiteral("TextOut \"90.00°\"")));
    // Upright: no turn in the matrix or the font.
    EXPECT_NEAR(captions[0]->Matrix.m12(), 0, 1e-9);
    EXPECT_FALSE(captions[0]->State.contains(QLatin1String("esc=9")));
    // Beyond the arc, inside the angle: right of and above the vertex.
    const QPointF at = captions[0]->Matrix.map(QPointF(captions[0]->Args[0], captions[0]->Args[1]));
    EXPECT_GT(at.x(), Px(20, 600));
    EXPECT_LT(at.y(), Px(50, 600));
}

} // namespace
} // namespace kvt::test
