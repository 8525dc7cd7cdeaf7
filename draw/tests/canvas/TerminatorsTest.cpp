#include "draw/canvas/Terminators.h"

#include "draw/tests/common/DrawTesting.h"

#include <QColor>
#include <QDir>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

constexpr TAlphaColor kLine = 0xFF102030u;
constexpr TAlphaColor kFill = 0xFFFF0000u;
constexpr double kPi = 3.14159265358979323846;

QString N(double v) {
    return KVTOpNumber(v);
}

// The barb ends of a head of length L at tip (x, y) for a line arriving in direction t.
std::pair<QPointF, QPointF> Barbs(double x, double y, double t, double L, double F = 8) {
    const double phi = kPi / F;
    return {QPointF(x - L * std::cos(t - phi), y - L * std::sin(t - phi)),
            QPointF(x - L * std::cos(t + phi), y - L * std::sin(t + phi))};
}

QString Triangle(double x, double y, const std::pair<QPointF, QPointF>& b) {
    return QStringLiteral("path=M%1,%2_L%3,%4_L%5,%6_L%1,%2")
        .arg(N(x), N(y), N(b.first.x()), N(b.first.y()), N(b.second.x()), N(b.second.y()));
}

// The recorded path words keep their spaces; the matcher reads one word per key.
QString PathOf(const TVLROp& op) {
    const qsizetype from = op.State.indexOf(QStringLiteral("path=["));
    const qsizetype to = op.State.indexOf(QLatin1Char(']'), from);
    return QStringLiteral("path=") +
           op.State.mid(from + 6, to - from - 6).replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool PathNear(const TVLROp& op, const QString& want) {
    const QStringList a =
        PathOf(op).mid(5).split(QRegularExpression(QStringLiteral("[_,MLC]")), Qt::SkipEmptyParts);
    const QStringList b =
        want.mid(5).split(QRegularExpression(QStringLiteral("[_,MLC]")), Qt::SkipEmptyParts);
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (std::abs(a[i].toDouble() - b[i].toDouble()) > 1e-3) return false;
    return true;
}

void Screen(TRecordingContext& r, TKVTTermType k, float S, float X, float Y, float X2, float Y2,
            int16_t F = 8, bool angle = false) {
    DrawTermType(r.draw, k, kLine, kFill, S, X, Y, X2, Y2, F, angle);
}

} // namespace

TEST(Terminators, FilledArrowIsFilledThenOutlinedWithItsTipOnTheEndPoint) {
    TRecordingContext r;
    r.paint.SetDash({5, 5});
    Screen(r, ttFillArrow, 5, 100, 50, 0, 50);
    ASSERT_EQ(r.log.Ops.size(), 2u);
    const QString tri = Triangle(100, 50, Barbs(100, 50, 0, 10));
    EXPECT_TRUE(OpMatches(r.log.Ops[0], "DrawPath color=#FFFF0000 style=fill dash=-"));
    EXPECT_TRUE(OpMatches(r.log.Ops[1], "DrawPath color=#FF102030 style=stroke dash=-"));
    EXPECT_TRUE(PathNear(r.log.Ops[0], tri)) << PathOf(r.log.Ops[0]).toStdString();
    EXPECT_TRUE(PathNear(r.log.Ops[1], tri));
    // Barb ends 10 px back, 22.5 degrees off the line.
    const auto b = Barbs(100, 50, 0, 10);
    EXPECT_NEAR(b.first.x(), 100 - 10 * std::cos(kPi / 8), 1e-9);
    EXPECT_NEAR(std::abs(b.first.y() - 50), 10 * std::sin(kPi / 8), 1e-9);
    // The paint is left in the line colour, stroking, without a dash.
    EXPECT_EQ(r.paint.Color(), kLine);
    EXPECT_EQ(r.paint.Style(), psStroke);
    EXPECT_TRUE(r.paint.Dash().empty());
}

TEST(Terminators, ScreenShapesOfEveryKind) {
    // End point (40, 30), S = 4, line from (0, 30).
    const auto b = Barbs(40, 30, 0, 8);
    const QString s = QStringLiteral("style=stroke color=#FF102030");
    const QString f = QStringLiteral("style=fill color=#FFFF0000");
    const QString lineA1 =
        QStringLiteral("DrawLine 40 30 %1 %2 ").arg(N(b.first.x()), N(b.first.y()));
    const QString lineA2 =
        QStringLiteral("DrawLine 40 30 %1 %2 ").arg(N(b.second.x()), N(b.second.y()));
    const std::pair<TKVTTermType, QStringList> table[] = {
        {ttNone, {}},
        {ttCircle, {"DrawOval 36 26 44 34 " + s}},
        {ttFillCircle, {"DrawOval 36 26 44 34 " + f, "DrawOval 36 26 44 34 " + s}},
        {ttArrow, {lineA1 + s, lineA2 + s}},
        {ttFillArrow, {"DrawPath " + f, "DrawPath " + s}},
        {ttSquare, {"DrawRect 36 26 44 34 " + s}},
        {ttFillSquare, {"DrawRect 36 26 44 34 " + f, "DrawRect 36 26 44 34 " + s}},
        {ttRhombus,
         {"DrawLine 40 26 44 30 " + s, "DrawLine 44 30 40 34 " + s, "DrawLine 40 34 36 30 " + s,
          "DrawLine 36 30 40 26 " + s}},
        {ttFillRhombus, {"DrawPath " + f, "DrawPath " + s}},
        {ttLeftDia, {"DrawLine 36 26 44 34 " + s}},
        {ttRightDia, {"DrawLine 44 26 36 34 " + s}},
        {ttCross, {"DrawLine 36 26 44 34 " + s, "DrawLine 44 26 36 34 " + s}},
        {TKVTTermType(12), {}},
        {TKVTTermType(255), {}},
    };
    for (const auto& [kind, want] : table) {
        SCOPED_TRACE(int(kind));
        TRecordingContext r;
        r.paint.SetDash({3, 3});
        Screen(r, kind, 4, 40, 30, 0, 30);
        EXPECT_TRUE(OpsMatch(r.log, want));
        EXPECT_TRUE(r.paint.Dash().empty()); // also for ttNone and unknown kinds
    }
    TRecordingContext r;
    Screen(r, ttFillRhombus, 4, 40, 30, 0, 30);
    EXPECT_TRUE(PathNear(r.log.Ops[0], "path=M40,26_L44,30_L40,34_L36,30_L40,26"));
}

TEST(Terminators, OnlyArrowsFollowTheDirection) {
    struct TCase {
        float X2, Y2;
        bool angle;
        double t; // expected arrival direction
    };
    const TCase cases[] = {
        {0, 50, false, 0},                     // left to right
        {100, 50, false, kPi},                 // right to left
        {50, 0, false, kPi / 2},               // downwards on the page
        {50, 50, false, 0},                    // zero length: along +x
        {float(kPi / 2), -500, true, kPi / 2}, // angle mode ignores Y2
        {float(-kPi / 4), 50, true, -kPi / 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X2 << "," << c.Y2 << "," << c.angle);
        TRecordingContext r;
        Screen(r, ttArrow, 5, 50, 50, c.X2, c.Y2, 8, c.angle);
        const auto b = Barbs(50, 50, c.t, 10);
        ASSERT_EQ(r.log.Ops.size(), 2u);
        EXPECT_TRUE(
            OpMatches(r.log.Ops[0],
                      QStringLiteral("DrawLine 50 50 %1 %2").arg(N(b.first.x()), N(b.first.y()))));
        EXPECT_TRUE(OpMatches(
            r.log.Ops[1],
            QStringLiteral("DrawLine 50 50 %1 %2").arg(N(b.second.x()), N(b.second.y()))));
        TRecordingContext o;
        Screen(o, ttCircle, 4, 50, 50, c.X2, c.Y2, 8, c.angle);
        EXPECT_TRUE(OpsMatch(o.log, {"DrawOval 46 46 54 54"}));
    }
}

TEST(Terminators, BarbLengthAndFactor) {
    struct TCase {
        float S;
        int16_t F;
        double L;
        double F2; // the factor drawn
    };
    const TCase cases[] = {
        {2.25f, 8, 4, 8}, // Round(4.5) is 4, ties to even
        {2.75f, 8, 6, 8}, // Round(5.5) is 6
        {5, 4, 10, 4},    // a wider head
        {5, 0, 10, 8},    // no usable factor: the common head
        {5, -3, 10, 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.S << "/" << c.F);
        TRecordingContext r;
        Screen(r, ttArrow, c.S, 20, 20, 0, 20, c.F);
        const auto b = Barbs(20, 20, 0, c.L, c.F2);
        ASSERT_EQ(r.log.Ops.size(), 2u);
        EXPECT_TRUE(
            OpMatches(r.log.Ops[0],
                      QStringLiteral("DrawLine 20 20 %1 %2").arg(N(b.first.x()), N(b.first.y()))));
        for (double v : r.log.Ops[1].Args)
            EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(Terminators, PaperShapesOfEveryKind) {
    // P = (30, 20), S = 3: a 6 x 6 box and barbs of 6.
    const auto b = Barbs(30, 20, 0, 6);
    const QString p = QStringLiteral("align=inset dash=-");
    const QString br = QStringLiteral("brush=#FF00FF00");
    const std::pair<TKVTTermType, QStringList> table[] = {
        {ttNone, {}},
        {ttCircle, {"DrawEllipse 27 17 33 23 " + p}},
        {ttFillCircle, {"FillEllipse 27 17 33 23 " + br, "DrawEllipse 27 17 33 23 " + p}},
        {ttArrow,
         {QStringLiteral("DrawLine 30 20 %1 %2 ").arg(N(b.first.x()), N(b.first.y())) + p,
          QStringLiteral("DrawLine 30 20 %1 %2 ").arg(N(b.second.x()), N(b.second.y())) + p}},
        {ttFillArrow, {"FillPath rule=evenodd " + br, "DrawPath " + p}},
        {ttSquare, {"DrawRectangle 27 17 33 23 " + p}},
        {ttFillSquare, {"FillRectangle 27 17 33 23 " + br, "DrawRectangle 27 17 33 23 " + p}},
        {ttRhombus,
         {"DrawLine 30 17 33 20 " + p, "DrawLine 33 20 30 23 " + p, "DrawLine 30 23 27 20 " + p,
          "DrawLine 27 20 30 17 " + p}},
        {ttFillRhombus, {"FillPath rule=evenodd " + br, "DrawPath " + p}},
        {ttLeftDia, {"DrawLine 27 17 33 23 " + p}},
        {ttRightDia, {"DrawLine 33 17 27 23 " + p}},
        {ttCross, {"DrawLine 27 17 33 23 " + p, "DrawLine 33 17 27 23 " + p}},
        {TKVTTermType(12), {}},
    };
    for (const auto& [kind, want] : table) {
        SCOPED_TRACE(int(kind));
        TRecordingContext r;
        r.pen.SetDashPattern({2, 2});
        r.pen.SetColor(0xFF0000FFu);
        r.brush.SetColor(0xFF00FF00u);
        PrintTermType(r.draw, kind, {30, 20}, {0, 20}, 3, 8, false);
        EXPECT_TRUE(OpsMatch(r.log, want));
        EXPECT_EQ(r.pen.Alignment(), paInset);
        EXPECT_EQ(r.pen.DashStyle(), gdsSolid);
        EXPECT_EQ(r.pen.Color(), 0xFF0000FFu); // colours are the caller's
        EXPECT_EQ(r.brush.Color(), 0xFF00FF00u);
    }
    TRecordingContext r;
    PrintTermType(r.draw, ttFillArrow, {30, 20}, {0, 20}, 3, 8, false);
    EXPECT_TRUE(PathNear(r.log.Ops[0], Triangle(30, 20, b)));
    TRecordingContext a;
    PrintTermType(a.draw, ttArrow, {30, 20}, {float(kPi), 999}, 3, 0, true);
    const auto back = Barbs(30, 20, kPi, 6);
    EXPECT_TRUE(OpMatches(
        a.log.Ops[0],
        QStringLiteral("DrawLine 30 20 %1 %2").arg(N(back.first.x()), N(back.first.y()))));
}

TEST(TerminatorsRaster, FilledArrowAndCircleOnAnImage) {
    TImageContext c(60, 40);
    c.paint.SetAntiAlias(false);
    DrawTermType(c.draw, ttFillArrow, 0xFF000000u, 0xFFFF0000u, 10, 50, 20, 0, 20, 8, false);
    DrawTermType(c.draw, ttCircle, 0xFF000000u, 0xFFFF0000u, 4, 10, 20, 0, 20, 8, false);
    c.painter->end();
    const QImage& img = c.image;
    EXPECT_EQ(QColor(img.pixel(40, 20)), QColor(Qt::red));     // inside the head
    EXPECT_TRUE(Painted(img, 49, 20));                         // near the tip
    EXPECT_FALSE(Painted(img, 52, 20));                        // beyond the tip
    EXPECT_FALSE(Painted(img, 40, 8));                         // outside the barbs
    EXPECT_TRUE(Painted(img, 14, 20) || Painted(img, 13, 20)); // the circle's right edge
    EXPECT_FALSE(Painted(img, 10, 20));                        // an outline only
}

TEST(Terminators, PaperArrowOfALineAlongX) {
    // A line from (0, 0) to (100, 0), half size 10 and factor 8: barbs of 20 at 22.5 degrees.
    const double bx = 100 - 20 * std::cos(kPi / 8), by = 20 * std::sin(kPi / 8);
    EXPECT_NEAR(bx, 81.52, 0.005);
    EXPECT_NEAR(by, 7.65, 0.005);
    struct TCase {
        TPointF Q;
        bool angle;
    };
    // The same arrow from the neighbouring point and, in angle mode, from Q.X alone.
    const TCase cases[] = {{{0, 0}, false}, {{0, 0}, true}, {{0, 1234}, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Q.Y << "/" << c.angle);
        TRecordingContext r;
        r.pen.SetDashPattern({4, 1, 1, 1}); // a dashed line before the marker
        PrintTermType(r.draw, ttArrow, {100, 0}, c.Q, 10, 8, c.angle);
        EXPECT_TRUE(
            OpsMatch(r.log, {QStringLiteral("DrawLine 100 0 %1 %2 dash=-").arg(N(bx), N(by)),
                             QStringLiteral("DrawLine 100 0 %1 %2 dash=-").arg(N(bx), N(-by))}));
        // The caller's dash is not brought back.
        EXPECT_EQ(r.pen.DashStyle(), gdsSolid);
    }
}

TEST(Terminators, MarkerSamplesInTheirSquare) {
    // A 40 x 20 rectangle at (10, 5): the centred square of side 12 is (24, 9) - (36, 21).
    const QString s = QStringLiteral("style=stroke color=#FF102030 width=2");
    const QString f = QStringLiteral("style=fill color=#FFFF0000 width=2");
    const QString arrow = QStringLiteral("path=M30,9_L36,21_L24,21_L30,9");
    const QString rhombus = QStringLiteral("path=M30,9_L36,15_L30,21_L24,15_L30,9");
    struct TCase {
        TKVTTermType kind;
        QStringList ops;
        QStringList paths; // the path of each DrawPath, in order
    };
    const TCase cases[] = {
        {ttNone, {}, {}},
        {ttCircle, {"DrawOval 24 9 36 21 " + s}, {}},
        {ttFillCircle, {"DrawOval 24 9 36 21 " + f, "DrawOval 24 9 36 21 " + s}, {}},
        {ttArrow, {"DrawRect 24 9 36 21 " + f, "DrawPath " + s}, {arrow}},
        {ttFillArrow, {"DrawPath " + f, "DrawPath " + s}, {arrow, arrow}},
        {ttSquare, {"DrawRect 24 9 36 21 " + s}, {}},
        {ttFillSquare, {"DrawRect 24 9 36 21 " + f, "DrawRect 24 9 36 21 " + s}, {}},
        {ttRhombus, {"DrawRect 24 9 36 21 " + f, "DrawPath " + s}, {rhombus}},
        {ttFillRhombus, {"DrawPath " + f, "DrawPath " + s}, {rhombus, rhombus}},
        {ttLeftDia, {"DrawLine 24 9 36 21 " + s}, {}},
        {ttRightDia, {"DrawLine 36 9 24 21 " + s}, {}},
        {ttCross, {"DrawLine 24 9 36 21 " + s, "DrawLine 36 9 24 21 " + s}, {}},
        {TKVTTermType(12), {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.kind));
        TRecordingContext r;
        r.paint.SetStrokeWidth(2); // the caller's width stays
        DrawTerm(r.canvas, r.paint, QRectF(10, 5, 40, 20), c.kind, kLine, kFill);
        EXPECT_TRUE(OpsMatch(r.log, c.ops));
        const std::vector<const TVLROp*> paths = Named(r.log, QStringLiteral("DrawPath"));
        ASSERT_EQ(paths.size(), size_t(c.paths.size()));
        for (size_t i = 0; i < paths.size(); ++i)
            EXPECT_TRUE(PathNear(*paths[i], c.paths[qsizetype(i)]))
                << PathOf(*paths[i]).toStdString();
        EXPECT_EQ(r.paint.StrokeWidth(), 2.0f);
    }
    // Rectangles too small for the margins draw in a 1-pixel square at their centre.
    const std::pair<QRectF, QString> small[] = {
        {QRectF(0, 0, 8, 20), "DrawRect 3.5 9.5 4.5 10.5"},
        {QRectF(0, 0, 3, 3), "DrawRect 1 1 2 2"},
        {QRectF(0, 0, 9, 9), "DrawRect 4 4 5 5"},
    };
    for (const auto& [rect, want] : small) {
        TRecordingContext r;
        DrawTerm(r.canvas, r.paint, rect, ttSquare, kLine, kFill);
        EXPECT_TRUE(OpsMatch(r.log, {want}));
    }
}

TEST(TerminatorsRaster, MarkerSamplesOnAnImage) {
    // A list of every kind, 48 x 28 pixels a row, as a marker picker paints it.
    const int rowH = 28, W = 48;
    TImageContext c(W, rowH * 12);
    c.paint.SetStrokeWidth(1);
    c.paint.SetAntiAlias(true);
    for (int k = 0; k < 12; ++k)
        DrawTerm(*c.canvas, c.paint, QRectF(0, k * rowH, W, rowH), TKVTTermType(k), 0xFF000000u,
                 0xFF3080FFu);
    const QImage grey = c.Grey();
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    c.image.save(QStringLiteral(VELLORA_SCREENSHOTS "/canvas-marker-samples.png"));
    const auto at = [&](int k, int x, int y) { return Painted(grey, x, k * rowH + y); };
    // The square of side 20 is (14, 4) - (34, 24) in each row.
    EXPECT_FALSE(at(ttNone, 24, 14));
    EXPECT_TRUE(at(ttFillCircle, 24, 14)); // filled centre
    EXPECT_FALSE(at(ttCircle, 24, 14));    // outline only
    EXPECT_TRUE(at(ttCircle, 14, 14));     // on the outline
    EXPECT_TRUE(at(ttArrow, 15, 5));       // the square is filled under the open arrow
    EXPECT_FALSE(at(ttFillArrow, 15, 5));  // the filled arrow leaves the corner free
    EXPECT_TRUE(at(ttFillArrow, 24, 20));
    EXPECT_FALSE(at(ttFillRhombus, 15, 5));
    EXPECT_TRUE(at(ttFillRhombus, 24, 14));
    EXPECT_TRUE(at(ttCross, 24, 14));   // the diagonals cross at the centre
    EXPECT_FALSE(at(ttLeftDia, 31, 6)); // on the other diagonal
    EXPECT_TRUE(at(ttRightDia, 31, 6));
}
