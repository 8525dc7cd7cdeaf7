// The Quick document's export as QML starts it (kind, file, page, scale, quality, check data,
// transparent, fit), read back with PIL and pdfinfo: sizes by scale, the fitted box, a merge
// page, quality and transparency, and failures reported with their reason.

#include "core/document/items/Layer.h"
#include "core/document/merge/PrintInfo.h"
#include "draw/tests/document/TestExportFormat.h"
#include "fmx/tests/common/QmlTesting.h"
#include "fmx/tests/document/QuickJobsFixture.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <csignal>
#include <sys/resource.h>

namespace kvt::test {
namespace {

class ExportQuickTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TVelloraFMX doc;

    QString File(const QString& aName) const { return dir.filePath(aName); }

    // Exports through the QML call and gives exportFinished's arguments.
    std::pair<bool, QString> Export(TKVTExport aKind, const QString& aFile, int aPage,
                                    double aScale, int aQuality = 90, bool aCheckData = false,
                                    bool aTransparent = false, bool aFit = false) {
        QSignalSpy finished(&doc, &TVelloraFMX::exportFinished);
        doc.exportDoc(aKind, aFile, aPage, aScale, aQuality, aCheckData, aTransparent, aFit);
        FinishLast(doc);
        if (finished.count() != 1) {
            ADD_FAILURE() << "exportFinished came " << finished.count() << " times";
            return {false, QString()};
        }
        return {finished[0][0].toBool(), finished[0][1].toString()};
    }
};

// A4 at 96 dpi times the scale, the scale held to 0.2 .. 5; the PDF page is A4 in points.
TEST_F(ExportQuickTest, SizesFollowPaperAndScale) {
    SetSheet(doc, {210, 297, 210, 297, 1, 1, 0, 0, 0});
    AddBlock(doc, 20, 30, 40, 20);
    struct TCase {
        double Scale;
        int W;
        int H;
    } cases[] = {{1.0, 794, 1123}, {7.0, 3969, 5613}, {5.0, 3969, 5613}, {0.1, 159, 225}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Scale);
        const QString path = File(QStringLiteral("a4.png"));
        ASSERT_TRUE(Export(exPNG, path, 0, c.Scale).first);
        const TPilRead read = PilRead(path, {});
        EXPECT_EQ(read.Format, QStringLiteral("PNG"));
        EXPECT_EQ(read.Width, c.W);
        EXPECT_EQ(read.Height, c.H);
    }
    const QString pdf = File(QStringLiteral("a4.pdf"));
    ASSERT_TRUE(Export(exPDF, pdf, 0, 1.0).first);
    const TPdfPages pages = ReadPdf(pdf);
    EXPECT_EQ(pages.Pages, 1);
    EXPECT_NEAR(pages.W, 595, 1.0);
    EXPECT_NEAR(pages.H, 842, 1.0);
}

// A fitted export is the content and a millimetre a side, never under 10 pixels a side.
TEST_F(ExportQuickTest, FitCoversTheContentAndAMillimetre) {
    SetSheet(doc, {210, 297, 210, 297, 1, 1, 0, 0, 0});
    AddBlock(doc, 50, 60, 5, 5);
    int64_t left = -1, right = -1, top = -1, bottom = -1;
    doc.CheckFit(left, right, top, bottom);
    // The block and its pen: a little over 5 mm.
    EXPECT_NEAR(right - left, 5000, 500);
    for (const double scale : {1.0, 0.2}) {
        SCOPED_TRACE(scale);
        const QString path = File(QStringLiteral("fit.png"));
        ASSERT_TRUE(Export(exPNG, path, 0, scale, 90, false, false, true).first);
        const TPilRead read = PilRead(path, {QPoint(0, 0)});
        const auto side = [scale](int64_t aLength) {
            return std::max<long>(10, std::lround((aLength + 2000) * scale * 96 / 25400.0));
        };
        EXPECT_EQ(read.Width, side(right - left));
        EXPECT_EQ(read.Height, side(bottom - top));
        EXPECT_GE(read.Width, 10);
        EXPECT_GE(read.Height, 10);
    }
}

// Page 2 of a merge starts in the first cell with page 2's records; the document's print
// counters do not move.
TEST_F(ExportQuickTest, MergePageStartsAtTheFirstCellWithItsRecords) {
    const TSheet sheet{100, 100, 40, 40, 2, 2, 5, 5, 5};
    SetSheet(doc, sheet);
    // Only records 5 and 6 have a name to show.
    std::vector<QStringList> rows;
    for (int i = 1; i <= 6; ++i)
        rows.push_back({i >= 5 ? QStringLiteral("WWWWWW") : QString()});
    TMemoryDataSet data(QStringLiteral("People"), {QStringLiteral("name")}, rows);
    auto* text = dynamic_cast<TVLRText*>(doc.AddBaseText(5 * kJobMM, 15 * kJobMM));
    ASSERT_NE(text, nullptr);
    text->SetData(ftField, QStringLiteral("name"), QString());
    BindDataset(doc, data);
    doc.PrintInfo()->SetFirstRow(2);
    doc.PrintInfo()->SetFirstCol(2);
    doc.CheckPrintData();
    const int32_t page = doc.PrintInfo()->CurrentPage();
    const int32_t label = doc.PrintInfo()->CurrentLabel();
    // From cell (2, 2) page 1 holds records 1 .. 1, page 2 records 2 .. 5, page 3 record 6.
    const QString path = File(QStringLiteral("page.png"));
    const auto [ok, message] = Export(exPNG, path, 2, 1.0, 90, true);
    ASSERT_TRUE(ok) << message.toStdString();
    const QImage image = QImage(path).convertToFormat(QImage::Format_Grayscale8);
    // Record 5 is the fourth label of page 2: cell (2, 2).
    EXPECT_EQ(InkedCells(image, sheet, 96), Cells(2, 2, 2, 1));
    EXPECT_EQ(doc.PrintInfo()->CurrentPage(), page);
    EXPECT_EQ(doc.PrintInfo()->CurrentLabel(), label);
    doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
}

// The quality reaches the JPEG encoder (libjpeg's luminance DC quantiser: 3 at 90, 40 at 20)
// and white becomes transparent in a PNG when asked.
TEST_F(ExportQuickTest, QualityAndTransparencyAreHonoured) {
    SetSheet(doc, {50, 50, 50, 50, 1, 1, 0, 0, 0});
    AddBlock(doc, 10, 10, 20, 20, 0xFFFF0000u);
    for (const auto& [quality, dc] : {std::pair{90, 3}, std::pair{20, 40}}) {
        SCOPED_TRACE(quality);
        const QString path = File(QStringLiteral("q%1.jpg").arg(quality));
        ASSERT_TRUE(Export(exJPEG, path, 0, 1.0, quality).first);
        const TPilRead read = PilRead(path, {}, QStringLiteral("print(im.quantization[0][0])\n"));
        EXPECT_EQ(read.Extra.toInt(), dc);
    }
    const double px = 96 / 25.4;
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        const QString path = File(QStringLiteral("t.png"));
        ASSERT_TRUE(Export(exPNG, path, 0, 1.0, 90, false, transparent).first);
        const TPilRead read = PilRead(path, {QPoint(2, 2), QPoint(int(20 * px), int(20 * px))});
        ASSERT_EQ(read.Probes.size(), 2u);
        EXPECT_EQ(read.Probes[0][3], transparent ? 0 : 255);
        EXPECT_EQ(read.Probes[1], (std::array<int, 4>{255, 0, 0, 255}));
    }
}

// Every job's end reaches QML with the job's outcome, also when the event loop is busy at the
// moment the worker finishes.
TEST_F(ExportQuickTest, EveryEndCarriesTheOutcome) {
    SetSheet(doc, {20, 20, 20, 20, 1, 1, 0, 0, 0});
    AddBlock(doc, 5, 5, 5, 5);
    QSignalSpy finished(&doc, &TVelloraFMX::exportFinished);
    const QString path = File(QStringLiteral("small.png"));
    for (int i = 1; i <= 40; ++i) {
        doc.exportDoc(exPNG, path, 0, 1.0, 90, false, false, false);
        while (finished.count() < i)
            QCoreApplication::processEvents();
    }
    for (const QList<QVariant>& end : finished)
        EXPECT_TRUE(end[0].toBool()) << end[1].toString().toStdString();
}

// Failures come back in exportFinished with their reason: a file that cannot be made, and a
// picture the file cannot take (here: the process may write files of 4 KB only). PNG
// takes the same path as JPEG; it is not provoked here because Qt's PNG writer loses its row
// buffer when the device fails, which the leak checker reports.
TEST_F(ExportQuickTest, FailuresCarryTheirReason) {
    SetSheet(doc, {100, 100, 100, 100, 1, 1, 0, 0, 0});
    AddBlock(doc, 10, 10, 20, 20);
    const auto [ok, message] = Export(exPNG, File(QStringLiteral("no such folder/x.png")), 0, 1.0);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot write"))) << message.toStdString();

    // A background of noise: no encoder packs it into 4 KB.
    QImage noise(200, 200, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xFF000000u);
    ASSERT_TRUE(noise.save(File(QStringLiteral("noise.png"))));
    doc.SetImageFolder(dir.path());
    TVLRLayer* layer = doc.AddLayer();
    layer->SetOptions({lopVisible, lopImage, lopExportBack});
    layer->SetFileImg(QStringLiteral("noise.png"));

    struct TCase {
        TKVTExport Kind;
        const char* File;
        const char* Message;
    } cases[] = {
        {exJPEG, "x.jpg", "file too large"},
        {exGIF, "x.gif", "file too large"},
    };
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        rlimit small = old;
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const auto [failedOk, failure] =
            Export(c.Kind, File(QString::fromLatin1(c.File)), 0, 1.0, 100);
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(failedOk);
        EXPECT_EQ(failure, QStringLiteral("Cannot write \"%1\": %2")
                               .arg(File(QString::fromLatin1(c.File)), QLatin1String(c.Message)));
        EXPECT_FALSE(QFile::exists(File(QString::fromLatin1(c.File))));
    }
    std::signal(SIGXFSZ, oldHandler);
}

// The kinds the QML call takes are the table's rows: a format added after JPEG is written, a
// number no row has is refused at once.
TEST_F(ExportQuickTest, TakesEveryKindOfTheTableAndNoOther) {
    SetSheet(doc, {60, 40, 60, 40, 1, 1, 0, 0, 0});
    AddBlock(doc, 10, 10, 20, 10);
    const auto added = static_cast<TKVTExport>(kLastExportKind + 1);
    const TVLRExportFormatEntry entry(TestPpmFormat(added));
    const QString path = File(QStringLiteral("page.ppm"));
    const auto [ok, message] = Export(added, path, 0, 1.0);
    EXPECT_TRUE(ok) << message.toStdString();
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("ppm"));
    EXPECT_EQ(reader.read().size(), QSize(227, 151));

    for (const int kind : {-1, int(kLastExportKind) + 2, 256 + int(exPNG)}) {
        SCOPED_TRACE(kind);
        QSignalSpy finished(&doc, &TVelloraFMX::exportFinished);
        doc.exportDoc(kind, File(QStringLiteral("refused.png")), 0, 1.0, 90, false, false, false);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_FALSE(finished[0][0].toBool());
        EXPECT_EQ(finished[0][1].toString(), QStringLiteral("Unknown export kind"));
        EXPECT_FALSE(QFile::exists(File(QStringLiteral("refused.png"))));
    }
}

// The bundled sheet bound in QML to a CSV file as a program binds one, the merge never prepared
// by the caller: with checkData false as with true, a CSV without the column the QR code is
// bound to, or read without its separator, is refused in the same words and nothing is written.
TEST(ExportQuickRecordsTest, ExportRefusesAColumnTheRecordsLackWithOrWithoutCheckData) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("nourl.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("name,street,city,number\nAnn,Main St 1,Town,1234\nBo,Side St 2,City,5678\n");
    }
    const struct {
        const char* Case;
        int Sep;
        const char* Error;
    } cases[] = {
        {"comma", 2, "The field \"url\" of item \""},
        {"no separator", 0, "The field \""},
    };
    for (const auto& c : cases) {
        for (const bool check : {false, true}) {
            SCOPED_TRACE(std::string(c.Case) + (check ? ", data checked" : ""));
            TQmlEngine engine;
            std::unique_ptr<QObject> root;
            ASSERT_TRUE(QmlSmoke(engine, QStringLiteral(R"(
import Vellora
VelloraDocument {
    function bind(file, sep) {
        data.csvFileName = file
        data.csvSep = sep
        data.dataSel = "CsvFile"
        data.linkData = true
    }
}
)"),
                                 root));
            auto* doc = qobject_cast<TVelloraFMX*>(root.get());
            ASSERT_NE(doc, nullptr);
            doc->loadFromFile(QStringLiteral(VELLORA_DESIGNER_SAMPLES "/labels.json"));
            QMetaObject::invokeMethod(doc, "bind", Q_ARG(QVariant, QUrl::fromLocalFile(csv).toString()),
                                      Q_ARG(QVariant, c.Sep));
            ASSERT_EQ(doc->Data()->DataSel(), QStringLiteral("CsvFile"));
            QSignalSpy finished(doc, &TVelloraFMX::exportFinished);
            const QString pdf = dir.filePath(QStringLiteral("nourl.pdf"));
            doc->exportDoc(0, pdf, 1, 1, 90, check, false, false);
            FinishLast(*doc);
            ASSERT_EQ(finished.count(), 1);
            EXPECT_FALSE(finished[0][0].toBool());
            const QString message = finished[0][1].toString();
            EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.Error))) << message.toStdString();
            EXPECT_TRUE(message.endsWith(QStringLiteral(" is not in the CSV file \"%1\"").arg(csv)))
                << message.toStdString();
            EXPECT_FALSE(QFile::exists(pdf));
        }
    }
}

} // namespace
} // namespace kvt::test
