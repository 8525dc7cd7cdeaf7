#include "draw/canvas/FontFace.h"
#include "draw/tests/common/DrawTesting.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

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

// The face draws small texts of Latin characters as glyph runs at its own advances: the pixels
// are drawText's through Qt's text layout, at any position, scale, turn, device ratio and
// width; texts it cannot draw so (a character of a fallback face, a right-to-left painter,
// large glyphs, decorations) still go through drawText.
TEST(FontFaceDrawTest, TextsDrawTheirLaidOutPixels) {
    struct TCase {
        const char* Family;
        bool Bold;
        bool Italic;
        const char* Text;
        double EmPx;
        double ScaleX;
        double Turn;
        double Ratio;
        bool Underline;
    } cases[] = {
        {"Arial", false, false, "Label 0042 Typography", 14.0, 1.0, 0, 1, false},
        {"Arial", false, false, "AVATAR To Wa 1.5 {[(|)]} ~`'\"", 11.3, 1.0, 0, 1, false},
        {"Arial", true, false, "garden tools spring", 9.7, 0.8, 0, 1, false},
        {"Arial", true, true, "R1F10, C00042 \u00a0\u00c5ngstr\u00f6m \u0141\u00f3d\u017a", 20.0,
         1.3, 0, 1, false},
        {"Times New Roman", false, false, "Kerning: LTA VA yo fi", 22.0, 1.0, 0, 2, false},
        {"Courier New", false, true, "int x = 42;", 13.0, 1.0, 30, 1, false},
        {"DejaVu Sans", false, false, "Gr\u00f6\u00dfe 12,50", 18.0, 1.0, -90, 1.5, false},
        {"DejaVu Sans", false, false, "Gr\u00f6\u00dfe \u20ac 12", 18.0, 1.0, 0, 1, false},
        {"Arial", false, false, "soft\u00adhyphen tab\there", 15.0, 1.0, 0, 1, false},
        {"Arial", false, false, "Underlined", 15.0, 1.0, 0, 1, true},
        {"Arial", false, false, "Large text", 70.0, 1.0, 0, 1, false},
        {"Arial", false, false, "Large on the device", 40.0, 1.0, 0, 2, false},
        {"Arial", false, false, "Large when turned", 48.0, 1.4, 45, 1, false},
        {"Arial", false, false, "   ", 15.0, 1.0, 0, 1, false},
    };
    const auto image = [](double aRatio) {
        QImage i(int(420 * aRatio), int(160 * aRatio), QImage::Format_ARGB32_Premultiplied);
        i.setDevicePixelRatio(aRatio);
        i.fill(Qt::white);
        return i;
    };
    for (Qt::LayoutDirection direction :
         {Qt::LayoutDirectionAuto, Qt::LeftToRight, Qt::RightToLeft})
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Text);
            SCOPED_TRACE(c.EmPx);
            const auto face = KVTFontFace(QString::fromLatin1(c.Family), c.Bold, c.Italic);
            const QString text = QString::fromUtf8(c.Text);
            QImage drawn = image(c.Ratio), laidOut = image(c.Ratio);
            const auto place = [&](QPainter& p) {
                p.setLayoutDirection(direction);
                p.setRenderHint(QPainter::TextAntialiasing);
                p.setPen(QColor(0x20, 0x30, 0x40));
                p.translate(30.37, 80.61);
                p.rotate(c.Turn);
            };
            {
                QPainter p(&drawn);
                place(p);
                face->DrawText(p, text, c.EmPx, c.ScaleX, c.Underline);
                face->DrawText(p, text, c.EmPx, c.ScaleX, c.Underline); // twice: kept glyphs
            }
            {
                QPainter p(&laidOut);
                place(p);
                const double s = c.EmPx / face->UnitsPerEm();
                p.scale(s * c.ScaleX, s);
                p.setFont(face->DesignFont(c.Underline));
                p.drawText(QPointF(0, 0), text);
                p.drawText(QPointF(0, 0), text);
            }
            EXPECT_EQ(DifferingPixels(drawn, laidOut), 0);
        }
}

} // namespace
