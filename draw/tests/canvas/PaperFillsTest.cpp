#include "draw/canvas/PainterFaces.h"
#include "draw/tests/common/DrawTesting.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

// What a paper fill must come to: the graphics' transform and smoothing for this one fill,
// with the painter's own state untouched around it.
void Reference(QPainter& aPainter, const QTransform& aWorld, bool aSmooth,
               const QPainterPath& aPath, const QColor& aColour) {
    aPainter.save();
    aPainter.setWorldTransform(aWorld);
    aPainter.setRenderHint(QPainter::Antialiasing, aSmooth);
    aPainter.fillPath(aPath, aColour);
    aPainter.restore();
}

QImage Blank() {
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Fills under turned, moved and clipped states paint what a saved and restored painter
// paints, and leave the painter's transform and smoothing as they were, so whatever draws on
// the painter next lands where it should.
TEST(PaperFills, FillsPaintAsTheStateSaysAndLeaveThePainterAsItWas) {
    const std::vector<QRectF> modules{
        {10, 10, 8, 8}, {18, 10, 8, 8}, {10, 18, 8, 8}, {26, 26, 8, 16}, {40.5, 12.25, 3.3, 30}};
    struct TCase {
        const char* Name;
        float Turn;
        QPointF Move;
        bool Smooth;
        bool Clip;
        bool Many;
    } cases[] = {
        {"plain bar", 0, {0, 0}, false, false, false},
        {"smooth turned bar", 30, {50, 5}, true, false, false},
        {"smooth moved bar", 0, {2.5, 1.25}, true, false, false},
        {"clipped bar", 0, {3, 4}, true, true, false},
        {"modules", 0, {0, 0}, true, false, true},
        {"turned modules", -15, {20, 30}, true, false, true},
        {"clipped modules", 10, {0, 0}, false, true, true},
    };
    const QTransform painterBase = QTransform::fromTranslate(7, 3);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage got = Blank();
        QImage want = Blank();
        QPainterPath shape;
        shape.setFillRule(Qt::WindingFill);
        for (const QRectF& r : c.Many ? modules : std::vector<QRectF>{modules.back()})
            shape.addRect(r);
        QTransform world =
            QTransform().rotate(c.Turn) * QTransform::fromTranslate(c.Move.x(), c.Move.y());
        QPainterPath clip;
        clip.addRect(QRectF(0, 0, 36, 30));
        {
            QPainter p(&got);
            p.setTransform(painterBase);
            p.setRenderHint(QPainter::Antialiasing, !c.Smooth);
            TVLRPainterGraphics g(&p);
            g.SetSmoothing(c.Smooth);
            g.SetTransform(world);
            if (c.Clip) g.SetClip(clip);
            TVLRBrush brush;
            brush.SetColor(0xFF204080u);
            if (c.Many)
                g.FillRectangles(brush, modules);
            else
                g.FillRectangle(brush, modules.back());
            EXPECT_EQ(p.worldTransform(), painterBase);
            EXPECT_EQ(p.testRenderHint(QPainter::Antialiasing), !c.Smooth);
            EXPECT_FALSE(p.hasClipping());
        }
        {
            QPainter p(&want);
            p.setTransform(painterBase);
            if (c.Clip) {
                // A clip stays where it was set on the page.
                p.resetTransform();
                p.setClipPath((world * painterBase).map(clip));
                p.setTransform(painterBase);
            }
            Reference(p, world * painterBase, c.Smooth, shape, QColor(0x20, 0x40, 0x80));
        }
        // Turned edges may round their anti-aliasing a level or so differently; a misplaced
        // or unclipped fill differs by far more.
        int most = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x)
                most = std::max(most, std::abs(qGray(got.pixel(x, y)) - qGray(want.pixel(x, y))));
        EXPECT_LE(most, 4);
    }
}

// The rectangles and fill operators of a PDF's page content, read with zlib.
const char* const kCountOperators = R"(
import re, sys, zlib
data = open(sys.argv[1], 'rb').read()
rects = fills = 0
for m in re.finditer(rb'stream\r?\n', data):
    try:
        text = zlib.decompressobj().decompress(data[m.end():])
    except zlib.error:
        continue
    for line in text.split(b'\n'):
        words = line.split()
        rects += words[-1:] == [b're']
        fills += words in ([b'f'], [b'f*'])
print(rects, fills)
)";

// On a PDF page a code's modules are the parts of one filled path, so a reader fills their
// union and shows no seam where modules of different runs touch; the page shows the ink.
TEST(PaperFills, PdfModulesAreOneFill) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("modules.pdf"));
    // A staircase of modules 0.33 mm wide: each row joins into one run, and the runs of
    // neighbouring rows share an edge of different lengths.
    const double mm = 0.33;
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QSizeF(40, 40), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        p.setRenderHint(QPainter::Antialiasing);
        TVLRPainterGraphics g(&p);
        g.SetSmoothing(true);
        const double m = 600 / 25.4 * mm;
        std::vector<QRectF> modules;
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j <= i; ++j)
                modules.emplace_back(m * (5 + j), m * (5 + i), m, m);
        TVLRBrush brush;
        g.FillRectangles(brush, modules);
    }
    const QString python = PythonWithPil();
    ASSERT_FALSE(python.isEmpty()) << "python3 is missing (scripts/deps)";
    QByteArray out;
    ASSERT_TRUE(RunProgram(
        python, {QStringLiteral("-c"), QString::fromLatin1(kCountOperators), path}, out));
    EXPECT_EQ(out.trimmed(), QByteArray("20 1"));
    const QImage page = PdfPage(path, 1, 300);
    ASSERT_FALSE(page.isNull());
    const double px = 300 / 25.4 * mm;
    EXPECT_LT(qGray(page.pixel(int(5.5 * px), int(24.5 * px))), 60);   // bottom left module
    EXPECT_LT(qGray(page.pixel(int(15.5 * px), int(20.5 * px))), 60);  // inside the staircase
    EXPECT_GT(qGray(page.pixel(int(20.5 * px), int(10.5 * px))), 200); // above it
}

// A PDF page writes the modules of a code in whole modules under one transform when they lie
// on a grid, and as they are when they do not: either way every rectangle is inked where it
// was placed and nothing else is. A checkerboard on a grid of 0.37 mm from a fractional
// origin, and bars of uneven widths that lie on no grid.
TEST(PaperFills, PdfModulesKeepTheirPlaceOnAGridOrOff) {
    const double px = 600 / 25.4; // device pixels a millimetre
    struct TCase {
        const char* Name;
        std::vector<QRectF> Ink;   // millimetres
        std::vector<QPointF> Bare; // points between them, millimetres
    };
    TCase board{"checkerboard", {}, {}};
    const double m = 0.37, o = 3.1234567;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 7; ++j) {
            const QPointF corner(o + j * m * 3, o + i * m * 3);
            if ((i + j) % 2 == 0)
                board.Ink.emplace_back(corner, QSizeF(m * 3, m * 3));
            else
                board.Bare.push_back(corner + QPointF(m * 1.5, m * 1.5));
        }
    const TCase bars{"uneven bars",
                     {QRectF(3.05, 4, 1.3, 10), QRectF(5.9, 4, 0.7, 10), QRectF(7.33, 4, 2.1, 10)},
                     {QPointF(5.2, 9), QPointF(6.95, 9), QPointF(8, 15)}};
    for (const TCase& c : {board, bars}) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("modules.pdf"));
        {
            QPdfWriter writer(path);
            writer.setResolution(600);
            writer.setPageSize(QPageSize(QSizeF(30, 30), QPageSize::Millimeter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&writer);
            TVLRPainterGraphics g(&p);
            std::vector<QRectF> modules;
            for (const QRectF& r : c.Ink)
                modules.emplace_back(r.left() * px, r.top() * px, r.width() * px, r.height() * px);
            g.FillRectangles(TVLRBrush(), modules);
        }
        const QImage page = PdfPage(path, 1, 300);
        ASSERT_FALSE(page.isNull());
        const auto gray = [&](const QPointF& at) {
            return qGray(page.pixel(int(at.x() * 300 / 25.4), int(at.y() * 300 / 25.4)));
        };
        for (const QRectF& r : c.Ink)
            EXPECT_LT(gray(r.center()), 60) << r.x() << "," << r.y();
        for (const QPointF& at : c.Bare)
            EXPECT_GT(gray(at), 200) << at.x() << "," << at.y();
    }
}

} // namespace
