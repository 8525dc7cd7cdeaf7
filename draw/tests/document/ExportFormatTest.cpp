// The export-format table every dialog, tool and command line reads: each kind once, its
// suffixes and words found again, and a file written under its suffix is of that format.
#include "draw/document/ExportFormat.h"

#include "draw/tests/document/JobsFixture.h"

#include <set>

namespace kvt::test {
namespace {

TEST(ExportFormatTest, EveryKindOnceAndItsNamesLeadBackToIt) {
    std::set<int> kinds;
    for (const TVLRExportFormat& f : ExportFormats()) {
        SCOPED_TRACE(f.Name);
        EXPECT_TRUE(kinds.insert(f.Kind).second) << "listed twice";
        EXPECT_EQ(&ExportFormatOf(f.Kind), &f);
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
        o.Kind = f.Kind;
        o.FileName = dir.filePath(QStringLiteral("page.") + QLatin1String(f.Suffix));
        auto job = TVLRExportJob::Start(doc, o);
        ASSERT_EQ(Finish(*job).Outcome, TVLRJobOutcome::Done);
        QFile file(o.FileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(bytes.size()), bytes);
    }
}

} // namespace
} // namespace kvt::test
