// GIF, XPS and PDF exports, read back by PIL, libgxps and poppler.
#include "draw/canvas/GifWriter.h"
#include "draw/canvas/XpsWriter.h"
#include "draw/tests/document/JobsFixture.h"

#include <functional>

namespace kvt::test {
namespace {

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

// A label with a line in Arial and one in Times New Roman, bold.
void TextSheet(TVLRShared& aDoc) {
    SetSheet(aDoc, {80, 30, 80, 30, 1, 1, 0, 0, 0});
    const auto line = [&](double aY, const QString& aFont, bool aBold, const QString& aText) {
        auto* text = dynamic_cast<TVLRText*>(aDoc.AddBaseText(4 * kJobMM, int64_t(aY * kJobMM)));
        ASSERT_NE(text, nullptr);
        text->SetFontName(aFont);
        text->SetBold(aBold);
        text->SetFontHeight(4.0f);
        text->SetText(aText);
    };
    line(4, QStringLiteral("Arial"), false, QStringLiteral("Hauptstrasse 12, No. 1"));
    line(14, QStringLiteral("Times New Roman"), true, QStringLiteral("Order & <ship> {now}"));
}

// Every PDF the project writes keeps its text as text: pdftotext reads the words, and pdffonts
// lists the fonts, embedded. The merge prints through the paper face; a page, the drawing and
// the preview's export (the document's export operation) draw through the screen face.
TEST(ExportFormatsTest, PdfsKeepTheirTextAsTextInEmbeddedFonts) {
    QTemporaryDir dir;
    TVLRShared doc;
    TextSheet(doc);
    const auto exported = [&](const QString& aPath, int32_t aPage, bool aFit) {
        TVLRExportOptions o;
        o.Kind = exPDF;
        o.FileName = aPath;
        o.Page = aPage;
        o.Fit = aFit;
        return Finish(*TVLRExportJob::Start(doc, o)).Outcome;
    };
    struct TCase {
        const char* Name;
        std::function<TVLRJobOutcome(const QString&)> Write;
    } cases[] = {
        {"merged",
         [&](const QString& aPath) {
             auto printer = PdfPrinter(aPath, 600);
             TVLRPrintOptions options;
             options.Printer = printer.get();
             return Finish(*TVLRPrintJob::Start(doc, options)).Outcome;
         }},
        {"page", [&](const QString& aPath) { return exported(aPath, 1, false); }},
        {"drawing", [&](const QString& aPath) { return exported(aPath, 0, true); }},
        {"preview",
         [&](const QString& aPath) {
             doc.ExportDoc(exPDF, aPath, 1, 1.0f, 90, false, false, false);
             return doc.LastJob() ? Finish(*doc.LastJob()).Outcome : TVLRJobOutcome::Failed;
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QString::fromLatin1(c.Name) + QStringLiteral(".pdf"));
        ASSERT_EQ(c.Write(path), TVLRJobOutcome::Done);
        QByteArray words;
        ASSERT_TRUE(RunProgram(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, words));
        EXPECT_TRUE(words.contains("Hauptstrasse 12, No. 1")) << words.data();
        EXPECT_TRUE(words.contains("Order & <ship> {now}")) << words.data();
        QByteArray fonts;
        ASSERT_TRUE(RunProgram(QStringLiteral("pdffonts"), {path}, fonts));
        QStringList embedded;
        for (const QByteArray& row : fonts.split('\n').mid(2)) {
            const QStringList cells = QString::fromUtf8(row).split(u' ', Qt::SkipEmptyParts);
            // name, type words, encoding, then emb sub uni object ID
            if (cells.size() >= 6 && cells[cells.size() - 5] == QLatin1String("yes"))
                embedded << cells[0];
        }
        EXPECT_TRUE(embedded.contains(QStringLiteral("LiberationSans"))) << fonts.data();
        EXPECT_TRUE(embedded.contains(QStringLiteral("LiberationSerif-Bold"))) << fonts.data();
    }
}

// XPS keeps its text as Glyphs of font parts in the package, which libgxps draws where the
// PNG export draws the text, as heavy within the PNG's slight extra weight.
TEST(ExportFormatsTest, XpsTextIsGlyphsOfFontPartsDrawnAsThePngIs) {
    QTemporaryDir dir;
    TVLRShared doc;
    TextSheet(doc);
    const QString xps = dir.filePath(QStringLiteral("text.xps"));
    const QString png = dir.filePath(QStringLiteral("text.png"));
    ASSERT_EQ(ExportTo(doc, exXPS, xps).Outcome, TVLRJobOutcome::Done);
    ASSERT_EQ(ExportTo(doc, exPNG, png).Outcome, TVLRJobOutcome::Done);

    const QString python = PythonWithPil();
    ASSERT_FALSE(python.isEmpty());
    QByteArray out;
    ASSERT_TRUE(RunProgram(python,
                           {"-c",
                            "import re, sys, zipfile\n"
                            "z = zipfile.ZipFile(sys.argv[1])\n"
                            "page = z.read('Documents/1/Pages/1.fpage').decode()\n"
                            "rels = z.read('Documents/1/Pages/_rels/1.fpage.rels').decode()\n"
                            "types = z.read('[Content_Types].xml').decode()\n"
                            "fills = re.findall(r'<Path[^>]* Fill=\"([^\"]*)\"', page)\n"
                            "print(page.count('<Glyphs'), [f for f in fills if f != '#FFFFFFFF'])\n"
                            "print('|'.join(re.findall(r'UnicodeString=\"([^\"]*)\"', page)))\n"
                            "uris = sorted(set(re.findall(r'FontUri=\"/([^\"]*)\"', page)))\n"
                            "print(len(uris), all(('/' + u) in rels for u in uris))\n"
                            "print('application/vnd.ms-opentype' in types)\n"
                            "print(all(z.read(u)[:4] == b'\\x00\\x01\\x00\\x00' for u in uris))\n",
                            xps},
                           out));
    const QList<QByteArray> lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 5) << out.data();
    EXPECT_EQ(lines[0], "2 []"); // no outlines of text, only the white page
    EXPECT_EQ(lines[1], "Hauptstrasse 12, No. 1|Order &amp; &lt;ship&gt; {now}");
    EXPECT_EQ(lines[2], "2 True"); // a regular and a bold face, each a part of the page
    EXPECT_EQ(lines[3], "True");
    EXPECT_EQ(lines[4], "True"); // TrueType files

    const QImage page = XpsPage(xps, 1, 96);
    ASSERT_FALSE(page.isNull());
    const QImage picture = QImage(png).convertToFormat(QImage::Format_Grayscale8);
    // The renderer rounds the page's size up.
    EXPECT_LE(std::abs(page.width() - picture.width()), 1);
    EXPECT_LE(std::abs(page.height() - picture.height()), 1);
    const QRect a = InkBounds(page), b = InkBounds(picture);
    EXPECT_LE(std::abs(a.left() - b.left()), 1);
    EXPECT_LE(std::abs(a.top() - b.top()), 1);
    EXPECT_LE(std::abs(a.right() - b.right()), 1);
    EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
    const auto ink = [](const QImage& aGrey) {
        double sum = 0;
        for (int y = 0; y < aGrey.height(); ++y)
            for (int x = 0; x < aGrey.width(); ++x)
                sum += 255 - qGray(aGrey.pixel(x, y));
        return sum;
    };
    const double ratio = ink(picture) / ink(page);
    EXPECT_GE(ratio, 1.0);
    EXPECT_LE(ratio, 1.25);
}

} // namespace
} // namespace kvt::test
