#include "draw/canvas/FontFace.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

// What the face's outlines are made from: the layout of the whole text at the design size.
QPainterPath LaidOut(const TVLRFontFace& aFace, const QString& aText, double aEmPx,
                     double aScaleX) {
    QPainterPath p;
    p.addText(QPointF(0, 0), aFace.DesignFont(), aText);
    const double s = aEmPx / aFace.UnitsPerEm();
    return QTransform::fromScale(s * aScaleX, s).map(p);
}

// Same elements; a path of a lone move (the layout's outline of blanks) is empty too.
::testing::AssertionResult SamePath(const QPainterPath& a, const QPainterPath& b) {
    if (a.elementCount() <= 1 && b.elementCount() <= 1) return ::testing::AssertionSuccess();
    if (a.elementCount() != b.elementCount())
        return ::testing::AssertionFailure()
               << a.elementCount() << " elements against " << b.elementCount();
    if (a.fillRule() != b.fillRule()) return ::testing::AssertionFailure() << "fill rule";
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element& e = a.elementAt(i);
        const QPainterPath::Element& f = b.elementAt(i);
        if (e.type != f.type || std::abs(e.x - f.x) > 1e-9 || std::abs(e.y - f.y) > 1e-9)
            return ::testing::AssertionFailure() << "element " << i << ": " << e.x << "," << e.y
                                                 << " against " << f.x << "," << f.y;
    }
    return ::testing::AssertionSuccess();
}

QImage Filled(const QPainterPath& aPath) {
    QImage image(400, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(4.3, 50.6);
    p.fillPath(aPath, Qt::black);
    return image;
}

// Outlines and their strokes put together from characters kept between calls are the
// outlines and strokes of the whole text: same elements (so no kerning or shaping moved a
// character), same pixels, whatever was drawn before at other sizes and pens; text outside
// printable ASCII takes the whole layout.
TEST(FontFaceOutlineTest, KeptCharactersMakeTheWholeTextsOutlines) {
    struct TCase {
        const char* Family;
        bool Bold;
        bool Italic;
        const char* Text;
        double EmPx;
        double ScaleX;
        double Stroke;
        Qt::PenJoinStyle Join;
    } cases[] = {
        {"Arial", false, false, "AVATAR To Wa 1.5", 31.0, 1.0, 1.0, Qt::RoundJoin},
        {"Arial", false, false, "AVATAR To Wa 1.5", 12.5, 1.0, 1.0, Qt::RoundJoin},
        {"Arial", false, false, "fi fl ffi -> {[(|)]}", 12.5, 0.7, 2.0, Qt::MiterJoin},
        {"Arial", true, true, "R1F10, C00042 ~`'\"", 40.0, 1.3, 1.0, Qt::BevelJoin},
        {"Times New Roman", false, false, "Kerning: LTA VA yo", 22.0, 1.0, 0.5, Qt::RoundJoin},
        {"DejaVu Sans", false, false, "Gr\u00f6\u00dfe \u20ac 12", 18.0, 1.0, 1.0, Qt::RoundJoin},
        {"Arial", false, false, " ", 18.0, 1.0, 1.0, Qt::RoundJoin},
    };
    for (int pass = 0; pass < 2; ++pass) // the second pass draws from what the first kept
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Text);
            SCOPED_TRACE(c.EmPx);
            const auto face = KVTFontFace(QString::fromLatin1(c.Family), c.Bold, c.Italic);
            const QString text = QString::fromUtf8(c.Text);
            const QPainterPath outline = face->TextPath(text, c.EmPx, c.ScaleX);
            const QPainterPath expected = LaidOut(*face, text, c.EmPx, c.ScaleX);
            EXPECT_TRUE(SamePath(outline, expected));
            EXPECT_EQ(Filled(outline), Filled(expected));
            QPainterPathStroker stroker;
            stroker.setWidth(c.Stroke);
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(c.Join);
            const QPainterPath stroke = face->TextStroke(text, c.EmPx, c.ScaleX, stroker);
            const QPainterPath expectedStroke = stroker.createStroke(expected);
            EXPECT_EQ(stroke.elementCount(), expectedStroke.elementCount());
            EXPECT_EQ(Filled(stroke), Filled(expectedStroke));
        }
}

} // namespace
