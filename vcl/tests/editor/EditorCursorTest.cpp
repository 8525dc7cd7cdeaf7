// The editor's pointer shapes: every number of the cursor table shows its family's picture
// from the layer's resources with its hot spot, the system's shapes keep their numbers, and
// the surface shows what a document's action asks for. The button pictures load with white
// see-through.

#include "core/foundation/Act.h"
#include "draw/document/Shared.h"
#include "vcl/editor/Editor.h"
#include "vcl/editor/EditorCursors.h"

#include <QBitmap>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

QImage Argb(const QImage& aImage) {
    return aImage.convertToFormat(QImage::Format_ARGB32);
}

TEST(EditorCursorTest, EveryNumberShowsItsPictureWithItsHotSpot) {
    const auto& table = EditorCursorTable();
    // 5 to 50 without 20 and 21, rising, each under its own name.
    ASSERT_EQ(table.size(), 44u);
    int32_t expected = 5;
    QSet<QString> names;
    for (const TEditorCursorEntry& e : table) {
        if (expected == 20) expected = 22;
        EXPECT_EQ(e.Number, expected++);
        names.insert(QString::fromLatin1(e.Resource));
    }
    EXPECT_EQ(names.size(), 44);

    QHash<QString, QImage> pictures;
    for (const TEditorCursorEntry& e : table) {
        SCOPED_TRACE(e.Resource);
        const QImage picture = Argb(QImage(EditorCursorPicture(e.Picture)));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(32, 32));
        // The point itself is drawn, the corners see through.
        EXPECT_EQ(picture.pixel(e.HotSpot), qRgba(0, 0, 0, 255));
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(31, 0)), 0);
        const QCursor c = EditorCursor(e.Number);
        EXPECT_EQ(c.shape(), Qt::BitmapCursor);
        EXPECT_EQ(c.hotSpot(), e.HotSpot);
        EXPECT_EQ(Argb(c.pixmap().toImage()), picture);
        pictures.insert(QString::fromLatin1(e.Picture), picture);
    }
    // A sheet of the families at four times their size, on a mid grey, for a person to look at.
    QImage sheet(pictures.size() * 144 + 16, 144, QImage::Format_ARGB32);
    sheet.fill(QColor(112, 144, 176));
    {
        QPainter p(&sheet);
        int x = 16;
        for (const QString& name : pictures.keys()) {
            p.drawImage(QRect(x, 8, 128, 128), pictures[name]);
            x += 144;
        }
    }
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    sheet.save(QStringLiteral(VELLORA_SCREENSHOTS "/editor-cursors.png"));
    // Each family has a picture of its own.
    const QList<QString> families = pictures.keys();
    EXPECT_EQ(families.size(), 10);
    for (qsizetype i = 0; i < families.size(); ++i)
        for (qsizetype j = i + 1; j < families.size(); ++j)
            EXPECT_NE(pictures[families[i]], pictures[families[j]])
                << families[i].toStdString() << " ~ " << families[j].toStdString();
}

TEST(EditorCursorTest, SystemShapesAndNumbersOutsideTheTable) {
    const std::pair<int32_t, Qt::CursorShape> cases[] = {
        {0, Qt::ArrowCursor},
        {crSizeNS, Qt::SizeVerCursor},
        {crSizeWE, Qt::SizeHorCursor},
        {crSizeNWSE, Qt::SizeFDiagCursor},
        {crSizeNESW, Qt::SizeBDiagCursor},
        {20, Qt::CrossCursor},
        {21, Qt::CrossCursor},
        {51, Qt::CrossCursor},
        {-1, Qt::CrossCursor},
    };
    for (const auto& [number, shape] : cases)
        EXPECT_EQ(EditorCursor(number).shape(), shape) << number;
}

TEST(EditorCursorTest, TheSurfaceShowsTheActionsPicture) {
    TVLRShared doc;
    TVLREditor ed;
    ed.SetLabel(&doc);
    TAct::fCurAction = eaQRCode;
    ed.UpdateCtrl(chCursor, {});
    const QCursor shown = ed.Surface()->cursor();
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown.hotSpot(), QPoint(15, 15));
    EXPECT_EQ(Argb(shown.pixmap().toImage()), Argb(QImage(EditorCursorPicture("code"))));
    TAct::fCurAction = eaSelection;
    ed.UpdateCtrl(chCursor, {});
    EXPECT_EQ(ed.Surface()->cursor().shape(), Qt::ArrowCursor);
    ed.SetLabel(nullptr);
    TAct::Reset();
}

TEST(EditorCursorTest, ButtonPicturesSeeThroughWhite) {
    for (const char* name : {"settings", "rotate"}) {
        SCOPED_TRACE(name);
        const QPixmap picture = EditorButtonPicture(QString::fromLatin1(name));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(16, 16));
        const QImage image = Argb(picture.toImage());
        EXPECT_EQ(qAlpha(image.pixel(0, 15)), 0);           // white corner
        EXPECT_EQ(image.pixel(7, 12), qRgba(0, 0, 0, 255)); // the drawing
    }
    TVLREditor ed;
    EXPECT_FALSE(ed.SettingsButton()->icon().isNull());
    EXPECT_FALSE(ed.RotateButton()->icon().isNull());
}

} // namespace
