// The export-format table every dialog, tool and command line reads: each kind once, its
// suffixes and words found again, a file written under its suffix is of that format, a kind no
// row has is refused, and a format added as a row with its writer is written by the job.
#include "draw/document/ExportFormat.h"

#include "draw/document/JobFile.h"
#include "draw/tests/document/JobsFixture.h"
#include "draw/tests/document/TestExportFormat.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QXmlStreamReader>
#include <set>

namespace kvt::test {
namespace {

TEST(ExportFormatTest, EveryKindOnceAndItsNamesLeadBackToIt) {
    std::set<int> kinds;
    for (const TVLRExportFormat& f : ExportFormats()) {
        SCOPED_TRACE(f.Name);
        EXPECT_TRUE(kinds.insert(*f.Kind).second) << "listed twice";
        EXPECT_EQ(&ExportFormatOf(*f.Kind), &f);
        const QString suffix = QLatin1String(f.Suffix);
        // The save dialog shows the files the format writes.
        EXPECT_TRUE(QLatin1String(f.Filter).contains(QStringLiteral("*.") + suffix));
        for (const QString& word :
             {QString::fromLatin1(f.Name), QString::fromLatin1(f.Name).toUpper(), suffix})
            EXPECT_EQ(ExportFormatNamed(word), &f) << word.toStdString();
        EXPECT_EQ(ExportFormatOfFile(QStringLiteral("/tmp/a.b/page.") + suffix.toUpper()), &f);
        if (f.Alias) {
            EXPECT_EQ(ExportFormatOfFile(QStringLiteral("page.") + QLatin1String(f.Alias)), &f);
            EXPECT_TRUE(
                QLatin1String(f.Filter).contains(QStringLiteral("*.") + QLatin1String(f.Alias)));
        }
    }
    EXPECT_EQ(kinds.size(), size_t(exJPEG) + 1) << "every kind the exporter writes";
    EXPECT_EQ(ExportFormatNames().join(QStringLiteral(", ")),
              QStringLiteral("pdf, png, bmp, gif, jpeg, xps"));

    const char* refused[] = {"", "tiff", "svg", "page", "page.", "pdf.txt", ".jpgx"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ExportFormatNamed(QString::fromLatin1(name)), nullptr);
        EXPECT_EQ(ExportFormatOfFile(QString::fromLatin1(name)), nullptr);
    }
    EXPECT_EQ(ExportFileScale(*ExportFormatNamed(QStringLiteral("xps"))), 1.0f);
    EXPECT_EQ(ExportFileScale(*ExportFormatNamed(QStringLiteral("jpg"))), 300.0f / 96.0f);
}

// What the exporter writes under each suffix is what the suffix says, by its leading bytes.
TEST(ExportFormatTest, AFileWrittenUnderTheSuffixIsOfThatFormat) {
    const std::pair<TKVTExport, QByteArray> magic[] = {
        {exPDF, QByteArray("%PDF")}, {exXPS, QByteArray("PK\x03\x04", 4)},
        {exBMP, QByteArray("BM")},   {exPNG, QByteArray("\x89PNG", 4)},
        {exGIF, QByteArray("GIF8")}, {exJPEG, QByteArray("\xFF\xD8\xFF", 3)},
    };
    QTemporaryDir dir;
    TVLRShared doc;
    SetSheet(doc, {60, 40, 60, 40, 1, 1, 0, 0, 0});
    AddBlock(doc, 10, 10, 20, 10, 0xFF0000FFu);
    for (const auto& [kind, bytes] : magic) {
        const TVLRExportFormat& f = ExportFormatOf(kind);
        SCOPED_TRACE(f.Name);
        TVLRExportOptions o;
        o.Kind = *f.Kind;
        o.FileName = dir.filePath(QStringLiteral("page.") + QLatin1String(f.Suffix));
        auto job = TVLRExportJob::Start(doc, o);
        ASSERT_EQ(Finish(*job).Outcome, TVLRJobOutcome::Done);
        QFile file(o.FileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(bytes.size()), bytes);
    }
}

// A kind no row has (a number from QML, a damaged stream) is an error everywhere it is asked
// for, and the job writes nothing: no other format stands in for it.
TEST(ExportFormatTest, AnUnknownKindIsRefusedNeverWrittenAsAnotherFormat) {
    QTemporaryDir dir;
    TVLRShared doc;
    SetSheet(doc, {60, 40, 60, 40, 1, 1, 0, 0, 0});
    AddBlock(doc, 10, 10, 20, 10);
    for (const int kind : {int(kLastExportKind) + 1, 77, 255}) {
        SCOPED_TRACE(kind);
        const auto k = static_cast<TKVTExport>(kind);
        const QString message = QStringLiteral("Unknown export kind %1").arg(kind);
        EXPECT_EQ(FindExportFormat(kind), nullptr);
        try {
            ExportFormatOf(k);
            ADD_FAILURE() << "a format for an unknown kind";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), message);
        }
        const QString path = dir.filePath(QStringLiteral("page.out"));
        const TVLRJobResult result = ExportTo(doc, k, path);
        EXPECT_EQ(result.Outcome, TVLRJobOutcome::Failed);
        EXPECT_EQ(result.Error, message);
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_EQ(FindExportFormat(-1), nullptr);
    EXPECT_EQ(FindExportFormat(256 + exPNG), nullptr) << "no kind taken modulo 256";
}

// SVG is the drawing's own format: a row of the table, found by the export by file name but
// never by the page exports (previews, MCP tool), and its writer makes an SVG document.
TEST(ExportFormatTest, SvgIsARowOfTheDrawingWithItsWriter) {
    const TVLRExportFormat* svg = ExportFormatOfFile(QStringLiteral("a.SVG"), TVLRExportRows::All);
    ASSERT_NE(svg, nullptr);
    EXPECT_EQ(svg->Rule, TVLRExportRule::Drawing);
    EXPECT_FALSE(svg->Kind.has_value());
    EXPECT_EQ(ExportFormatOfFile(QStringLiteral("a.svg")), nullptr);
    EXPECT_EQ(ExportFormatNames(TVLRExportRows::All).join(QStringLiteral(", ")),
              QStringLiteral("pdf, png, bmp, gif, jpeg, xps, svg"));
    EXPECT_EQ(ExportFileScale(*svg), 1.0f);
    // Only the PDF row takes a whole merge run.
    for (const TVLRExportFormat& f : ExportFormats(TVLRExportRows::All))
        EXPECT_EQ(f.WholeRun, f.Kind == exPDF) << f.Name;

    QTemporaryDir dir;
    TVLRShared doc;
    SetSheet(doc, {60, 40, 60, 40, 1, 1, 0, 0, 0});
    AddBlock(doc, 10, 10, 20, 10);
    const QString path = dir.filePath(QStringLiteral("drawing.svg"));
    svg->Writer.Drawing(doc, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QStringLiteral("svg"));
    EXPECT_EQ(xml.attributes().value(QStringLiteral("width")), QStringLiteral("60mm"));
    int elements = 0;
    while (xml.readNextStartElement()) {
        ++elements;
        xml.skipCurrentElement();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GE(elements, 1) << "the block";
}

// A page format of the test's own: the page painted at its resolution as a portable graymap,
// which Qt's decoder reads back.
void WriteTestPage(TVLRJobFile& aFile, const TVLRExportPage& aPage) {
    QImage image(qRound(aPage.SizeMm.width() / 25.4 * aPage.Dpi),
                 qRound(aPage.SizeMm.height() / 25.4 * aPage.Dpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        aPage.Draw(painter);
    }
    QImageWriter writer(&aFile, "pgm");
    if (!writer.write(image)) throw Exception(writer.errorString());
}

constexpr auto kTestPictureKind = static_cast<TKVTExport>(kLastExportKind + 40);
constexpr auto kTestPageKind = static_cast<TKVTExport>(kLastExportKind + 41);

// A format added as a row with its writer, the way the built-in ones are declared, is listed,
// found by its words and kind, and exported through the real job; it goes with its row.
TEST(ExportFormatTest, AFormatAddedAsARowIsWrittenByTheJob) {
    struct TCase {
        TVLRExportFormat Row;
        const char* Decoded; // Qt's name of the format read back
        int W;               // 60 x 40 mm at 96 dpi, at 300 dpi
        int H;
    } cases[] = {
        // clang-format off
        {TestPpmFormat(kTestPictureKind, "pnm"), "ppm", 227, 151},
        {{kTestPageKind, "pgm", "PGM", "pgm", "PGM pages (*.pgm)", nullptr,
          TVLRExportRule::Pages, false, {.Page = WriteTestPage}}, "pgm", 709, 472},
        // clang-format on
    };
    QTemporaryDir dir;
    TVLRShared doc;
    SetSheet(doc, {60, 40, 60, 40, 1, 1, 0, 0, 0});
    AddBlock(doc, 10, 10, 20, 10);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Row.Name);
        const QString path = dir.filePath(QStringLiteral("page.") + QLatin1String(c.Row.Suffix));
        {
            const TVLRExportFormatEntry entry(c.Row);
            const TVLRExportFormat* row = FindExportFormat(*c.Row.Kind);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(&ExportFormats().back(), row) << "after the built-in page formats";
            EXPECT_EQ(&ExportFormats(TVLRExportRows::All).back(),
                      ExportFormatNamed(QStringLiteral("svg"), TVLRExportRows::All));
            EXPECT_EQ(ExportFormatNamed(QString::fromLatin1(c.Row.Name).toUpper()), row);
            EXPECT_EQ(ExportFormatOfFile(path), row);
            if (c.Row.Alias) {
                EXPECT_EQ(ExportFormatOfFile(QStringLiteral("a.") + QLatin1String(c.Row.Alias)),
                          row);
            }
            EXPECT_TRUE(ExportFormatNames().contains(QLatin1String(c.Row.Name)));

            ASSERT_EQ(ExportTo(doc, *c.Row.Kind, path).Outcome, TVLRJobOutcome::Done);
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), QByteArray(c.Decoded));
            const QImage page = reader.read();
            ASSERT_FALSE(page.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(page.size(), QSize(c.W, c.H));
            // The block's middle (20, 15 mm) is black, the paper's corner white.
            EXPECT_EQ(qGray(page.pixel(c.W / 3, c.H * 3 / 8)), 0);
            EXPECT_EQ(qGray(page.pixel(2, 2)), 255);
        }
        EXPECT_EQ(FindExportFormat(*c.Row.Kind), nullptr) << "gone with its entry";
        EXPECT_EQ(ExportFormatOfFile(path), nullptr);
        EXPECT_EQ(ExportFormatNames().join(QStringLiteral(", ")),
                  QStringLiteral("pdf, png, bmp, gif, jpeg, xps"));
        EXPECT_EQ(ExportTo(doc, *c.Row.Kind, path).Outcome, TVLRJobOutcome::Failed);
    }
}

// A row that would take a kind or a word another row has, or whose writer does not fit its
// rule, is refused and leaves the table as it was.
TEST(ExportFormatTest, ARowThatClashesOrLacksItsWriterIsRefused) {
    // clang-format off
    const TVLRExportFormat good = TestPpmFormat(kTestPictureKind);
    struct TCase {
        const char* What;
        void (*Change)(TVLRExportFormat& aRow);
    } cases[] = {
        {"a built-in kind", [](TVLRExportFormat& r) { r.Kind = exGIF; }},
        {"a built-in word", [](TVLRExportFormat& r) { r.Alias = "JPG"; }},
        {"the drawing's word", [](TVLRExportFormat& r) { r.Suffix = "svg"; }},
        {"a page writer for a picture",
         [](TVLRExportFormat& r) { r.Writer = {.Page = WriteTestPage}; }},
        {"no writer", [](TVLRExportFormat& r) { r.Writer = {}; }},
        {"a drawing with a kind", [](TVLRExportFormat& r) {
             r.Rule = TVLRExportRule::Drawing;
             r.Writer = {.Drawing = [](TVLRBaseLabel&, const QString&) {}};
         }},
        {"a picture that takes a whole run", [](TVLRExportFormat& r) { r.WholeRun = true; }},
    };
    // clang-format on
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TVLRExportFormat row = good;
        c.Change(row);
        EXPECT_THROW(TVLRExportFormatEntry{row}, Exception);
        EXPECT_EQ(ExportFormatNames(TVLRExportRows::All).join(QStringLiteral(", ")),
                  QStringLiteral("pdf, png, bmp, gif, jpeg, xps, svg"));
    }
    const TVLRExportFormatEntry first(good);
    EXPECT_THROW(TVLRExportFormatEntry{good}, Exception) << "the same row twice";
    EXPECT_EQ(ExportFormats().size(), size_t(kLastExportKind) + 2);
}

} // namespace
} // namespace kvt::test
