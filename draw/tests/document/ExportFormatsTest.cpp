// GIF and XPS exports, read back by PIL and libgxps.
#include "draw/canvas/GifWriter.h"
#include "draw/canvas/XpsWriter.h"
#include "draw/tests/document/JobsFixture.h"

namespace kvt::test {
namespace {

TVLRJobResult ExportTo(TVLRShared& aDoc, TKVTExport aKind, const QString& aFile,
                       bool aTransparent = false) {
    TVLRExportOptions o;
    o.Kind = aKind;
    o.FileName = aFile;
    o.Transparent = aTransparent;
    auto job = TVLRExportJob::Start(aDoc, o);
    return Finish(*job);
}

void RedBlock(TVLRShared& aDoc, int aPaperW, int aPaperH) {
    SetSheet(aDoc, {aPaperW, aPaperH, double(aPaperW), double(aPaperH), 1, 1, 0, 0, 0});
    AddBlock(aDoc, 20, 30, 40, 20, 0xFFFF0000u);
}

// GIF: the paper's size at 96 dpi, the block in red, white the transparent index when asked.
TEST(ExportFormatsTest, GifHasThePapersSizeAndWhiteTransparentWhenAsked) {
    QTemporaryDir dir;
    TVLRShared doc;
    RedBlock(doc, 100, 100);
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        const QString path = dir.filePath(QStringLiteral("out.gif"));
        ASSERT_EQ(ExportTo(doc, exGIF, path, transparent).Outcome, TVLRJobOutcome::Done);
        const double px = 96 / 25.4;
        const TPilRead read =
            PilRead(path, {QPoint(5, 5), QPoint(int(40 * px), int(40 * px))},
                    QStringLiteral("t = im.info.get('transparency')\n"
                                   "print(-1 if t is None else im.getpalette()[3 * t:3 * t + 3] == "
                                   "[255, 255, 255])\n"));
        EXPECT_EQ(read.Format, QStringLiteral("GIF"));
        EXPECT_EQ(read.Width, 378);
        EXPECT_EQ(read.Height, 378);
        ASSERT_EQ(read.Probes.size(), 2u);
        EXPECT_EQ(read.Probes[0][3], transparent ? 0 : 255);
        EXPECT_EQ(read.Probes[1], (std::array<int, 4>{255, 0, 0, 255}));
        EXPECT_EQ(read.Extra, transparent ? QStringLiteral("True") : QStringLiteral("-1"));
    }
}

// XPS: xpstopng renders a page of the paper's size with the red block in its place (1 px at
// 96 dpi).
TEST(ExportFormatsTest, XpsPageHasThePapersSizeAndTheBlockInPlace) {
    QTemporaryDir dir;
    TVLRShared doc;
    RedBlock(doc, 100, 80);
    const QString path = dir.filePath(QStringLiteral("out.xps"));
    ASSERT_EQ(ExportTo(doc, exXPS, path).Outcome, TVLRJobOutcome::Done);
    // In colour: the grey of pure red sits at the ink threshold.
    QByteArray out;
    const QString base = dir.filePath(QStringLiteral("page"));
    ASSERT_TRUE(RunProgram(QStringLiteral("xpstopng"),
                           {QStringLiteral("-r"), QStringLiteral("96"), path, base}, out));
    const QImage page(base + QStringLiteral("-1.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 378, 1);
    EXPECT_NEAR(page.height(), 302, 1);
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) ink |= QRect(x, y, 1, 1);
        }
    const double px = 96 / 25.4;
    EXPECT_NEAR(ink.left(), 20 * px, 1);
    EXPECT_NEAR(ink.top(), 30 * px, 1);
    EXPECT_NEAR(ink.right() + 1, 60 * px, 1);
    EXPECT_NEAR(ink.bottom() + 1, 50 * px, 1);
}

} // namespace
} // namespace kvt::test
