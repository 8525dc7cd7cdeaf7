// Text drawn by the canvas in a widget that is not at its window's corner: the window paints
// every widget into one picture, each moved to its place, and the text must move with it.

#include "draw/canvas/PainterFaces.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace kvt {
namespace {

// What the rulers draw: small numbers, filled and outlined.
class TNumbersWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        TVLRPainterCanvas canvas(&p);
        TVLRFont font;
        font.Family = QStringLiteral("DejaVu Sans");
        font.Size = 11;
        TVLRPaint paint;
        paint.SetStyle(psStrokeAndFill);
        paint.SetAntiAlias(true);
        paint.SetColor(0xFF000000);
        canvas.DrawText(QStringLiteral("0  10  20  30"), 12, 30, font, paint);
    }
};

QRect Ink(const QImage& aImage) {
    QRect r;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (qGray(aImage.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
    return r;
}

TEST(WidgetText, TextStaysInItsWidgetWhereverTheWidgetIs) {
    for (const QPoint at : {QPoint(0, 0), QPoint(0, 60), QPoint(37, 23)}) {
        QWidget window;
        window.resize(300, 160);
        auto* numbers = new TNumbersWidget(&window);
        numbers->setGeometry(QRect(at, QSize(200, 50)));
        const QImage alone = numbers->grab().toImage();
        const QImage whole = window.grab().toImage().copy(numbers->geometry());
        const QRect ink = Ink(alone);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_EQ(Ink(whole), ink) << "widget at " << at.x() << "," << at.y();
    }
}

} // namespace
} // namespace kvt
