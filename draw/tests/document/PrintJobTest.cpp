#include "core/items/Image.h"
#include "draw/tests/document/JobsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>
#include <sys/stat.h>

namespace kvt::test {
namespace {

// The label cells that carry ink on a page rendered at aDpi, as (row, column).
std::set<std::pair<int, int>> InkedCells(const QImage& aGrey, const TSheet& s, int aDpi) {
    std::set<std::pair<int, int>> cells;
    const double px = aDpi / 25.4;
    for (int row = 1; row <= s.Rows; ++row)
        for (int column = 1; column <= s.Columns; ++column) {
            const double x = (s.MarginLeft + (column - 1) * (s.LabelW + s.Gap)) * px;
            const double y = (s.MarginTop + (row - 1) * (s.LabelH + s.Gap)) * px;
            if (CellInked(aGrey, x, y, s.LabelW * px, s.LabelH * px)) cells.insert({row, column});
        }
    return cells;
}

// The cells from (aRow, aCol) on, row by row, aCount of them.
std::set<std::pair<int, int>> Cells(int aRow, int aCol, int aColumns, int aCount) {
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < aCount; ++i) {
        cells.insert({aRow, aCol});
        if (++aCol > aColumns) {
            aCol = 1;
            ++aRow;
        }
    }
    return cells;
}

// Page size in points and the page count of a PDF, by pdfinfo.
struct TPdfPages {
    int Pages = 0;
    double W = 0;
    double H = 0;
    QString Title;
};

TPdfPages ReadPdf(const QString& aPath) {
    const QHash<QString, QString> info = PdfInfo(aPath);
    TPdfPages p;
    p.Pages = info.value(QStringLiteral("Pages")).toInt();
    const QStringList size = info.value(QStringLiteral("Page size")).split(u' ');
    p.W = size.value(0).toDouble();
    p.H = size.value(2).toDouble();
    p.Title = info.value(QStringLiteral("Title"));
    return p;
}

// A run of Labels labels on Sheet, each a block in the middle of its cell, from (FirstRow,
// FirstCol).
struct TRun {
    TSheet Sheet;
    int FirstRow;
    int FirstCol;
    int Labels;
};

void FillRun(TVLRShared& aSheet, const TRun& aRun) {
    const TSheet& s = aRun.Sheet;
    SetSheet(aSheet, s);
    AddBlock(aSheet, s.LabelW * 0.2, s.LabelH * 0.2, s.LabelW * 0.6, s.LabelH * 0.6);
    aSheet.PrintInfo()->SetNumLabs(aRun.Labels);
    aSheet.PrintInfo()->SetFirstRow(aRun.FirstRow);
    aSheet.PrintInfo()->SetFirstCol(aRun.FirstCol);
}

class PrintJobTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TVLRShared doc;

    QString File(const char* aName) const { return dir.filePath(QString::fromLatin1(aName)); }

    TVLRJobResult PrintTo(QPrinter& aPrinter, const TVLRPrintOptions& aExtra = {}) {
        TVLRPrintOptions options = aExtra;
        options.Printer = &aPrinter;
        auto job = TVLRPrintJob::Start(doc, options);
        return Finish(*job);
    }
};

// Pages of a run: full sheets, a short last sheet and no page after it; the first sheet starts
// at the print layout's cell, later ones at the first cell.
TEST_F(PrintJobTest, LabelsFillSheetsRowByRowFromTheStartCell) {
    struct TCase {
        const char* Name;
        TRun Run;
        std::vector<std::set<std::pair<int, int>>> Pages;
    } cases[] = {
        {"10 per page, 25 labels",
         {{210, 297, 40, 100, 2, 5, 5, 10, 1}, 1, 1, 25},
         {Cells(1, 1, 5, 10), Cells(1, 1, 5, 10), Cells(1, 1, 5, 5)}},
        {"4 x 3 from row 2, column 3",
         {{210, 297, 60, 70, 4, 3, 5, 5, 2}, 2, 3, 9},
         {Cells(2, 3, 3, 7), Cells(1, 1, 3, 2)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVLRShared sheet;
        FillRun(sheet, c.Run);
        const QString path = File("grid.pdf");
        auto printer = PdfPrinter(path, 600);
        auto job = TVLRPrintJob::Start(sheet, {printer.get(), false});
        const TVLRJobResult result = Finish(*job);
        ASSERT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
        EXPECT_EQ(result.Labels, c.Run.Labels);
        EXPECT_EQ(result.Pages, int(c.Pages.size()));
        EXPECT_EQ(result.FileName, path);
        EXPECT_EQ(ReadPdf(path).Pages, int(c.Pages.size()));
        for (size_t p = 0; p < c.Pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const QImage page = PdfPage(path, int(p) + 1, 50);
            ASSERT_FALSE(page.isNull());
            EXPECT_EQ(InkedCells(page, c.Run.Sheet, 50), c.Pages[p]);
        }
        // The document's own counters did not move: the job ran on its copy.
        EXPECT_EQ(sheet.PrintInfo()->CurrentLabel(), 1);
    }
}

// A page range prints only its sheets, each as the whole run would print it; a range past the
// run's end fails and writes nothing.
TEST_F(PrintJobTest, PageRangePrintsOnlyItsSheets) {
    const TSheet tens{210, 297, 40, 100, 2, 5, 5, 10, 1};
    const TSheet twelves{210, 297, 60, 70, 4, 3, 5, 5, 2};
    struct TCase {
        const char* Name;
        TRun Run;
        int From;
        int To;
        std::vector<std::set<std::pair<int, int>>> Pages; // none: the print fails
    } cases[] = {
        {"pages 2 to 3 of 3", {tens, 1, 1, 25}, 2, 3, {Cells(1, 1, 5, 10), Cells(1, 1, 5, 5)}},
        {"page 3 on, past the end", {tens, 1, 1, 25}, 3, 9, {Cells(1, 1, 5, 5)}},
        {"page 1 only", {tens, 1, 1, 25}, 1, 1, {Cells(1, 1, 5, 10)}},
        {"page 2 after a late start", {twelves, 2, 3, 9}, 2, 2, {Cells(1, 1, 3, 2)}},
        {"page 4 of 3", {tens, 1, 1, 25}, 4, 4, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVLRShared sheet;
        FillRun(sheet, c.Run);
        const QString path = File("range.pdf");
        QFile::remove(path);
        auto printer = PdfPrinter(path, 600);
        TVLRPrintOptions options(printer.get(), false);
        options.FromPage = c.From;
        options.ToPage = c.To;
        const TVLRJobResult result = Finish(*TVLRPrintJob::Start(sheet, options));
        if (c.Pages.empty()) {
            EXPECT_EQ(result.Outcome, TVLRJobOutcome::Failed);
            EXPECT_EQ(result.Error, QStringLiteral("The run has no page 4; it has 3 pages"));
            EXPECT_FALSE(QFileInfo::exists(path));
            continue;
        }
        ASSERT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
        EXPECT_EQ(result.Pages, int(c.Pages.size()));
        ASSERT_EQ(ReadPdf(path).Pages, int(c.Pages.size()));
        for (size_t p = 0; p < c.Pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            EXPECT_EQ(InkedCells(PdfPage(path, int(p) + 1, 50), c.Run.Sheet, 50), c.Pages[p]);
        }
    }
}

// The paper decides the page: short by long side, turned when wider than high; the copy count
// only when Copies is set; the job title is the label name.
TEST_F(PrintJobTest, PaperOrientationCopiesAndTitle) {
    struct TCase {
        int PaperW;
        int PaperH;
        int Copies;
        double PointsW;
        double PointsH;
        int CopyCount;
    } cases[] = {
        {297, 210, 0, 842, 595, 3},
        {210, 297, 2, 595, 842, 2},
        {100, 150, 0, 283, 425, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.PaperW) + "x" + std::to_string(c.PaperH));
        TVLRShared sheet;
        SetSheet(sheet, {c.PaperW, c.PaperH, 50, 50, 1, 1, 10, 10, 0});
        sheet.Measure()->SetLabelName(QStringLiteral("Sheet title"));
        AddBlock(sheet, 10, 10, 20, 20);
        sheet.PrintInfo()->SetCopies(c.Copies);
        const QString path = File("paper.pdf");
        auto printer = PdfPrinter(path, 600);
        printer->setCopyCount(3);
        auto job = TVLRPrintJob::Start(sheet, {printer.get(), false});
        ASSERT_EQ(Finish(*job).Outcome, TVLRJobOutcome::Done);
        const TPdfPages pdf = ReadPdf(path);
        EXPECT_NEAR(pdf.W, c.PointsW, 1.0);
        EXPECT_NEAR(pdf.H, c.PointsH, 1.0);
        EXPECT_EQ(pdf.Title, QStringLiteral("Sheet title"));
        EXPECT_EQ(printer->copyCount(), c.CopyCount);
        EXPECT_EQ(printer->outputFileName(), path);
    }
}

// Only items whose layer and own options both print are printed.
TEST_F(PrintJobTest, ItemAndLayerMustBothPrint) {
    SetSheet(doc, {100, 100, 90, 90, 1, 1, 5, 5, 0});
    TVLRLayer* quiet = doc.AddLayer();
    quiet->SetOptions({lopVisible, lopSelectable, lopExport});
    AddBlock(doc, 5, 5, 20, 20);                                       // prints
    AddBlock(doc, 50, 5, 20, 20)->SetLayer(quiet);                     // layer does not print
    AddBlock(doc, 5, 50, 20, 20)->SetOptions({lopVisible, lopExport}); // item does not print
    const QString path = File("layers.pdf");
    auto printer = PdfPrinter(path, 300);
    ASSERT_EQ(PrintTo(*printer).Outcome, TVLRJobOutcome::Done);
    const QImage page = PdfPage(path, 1, 50);
    const double px = 50 / 25.4;
    EXPECT_TRUE(IsInk(page, int(20 * px), int(20 * px)));
    EXPECT_FALSE(IsInk(page, int(65 * px), int(20 * px)));
    EXPECT_FALSE(IsInk(page, int(20 * px), int(65 * px)));
}

// The finished PDF is as readable as any new file, or as the file it replaced: the name it is
// written under meanwhile must not leave it private.
TEST_F(PrintJobTest, WrittenPdfKeepsTheUsualPermissions) {
    SetSheet(doc, {100, 100, 90, 90, 1, 1, 5, 5, 0});
    AddBlock(doc, 5, 5, 20, 20);
    const mode_t old = umask(022);
    const QString fresh = File("fresh.pdf");
    auto printer = PdfPrinter(fresh, 150);
    ASSERT_EQ(PrintTo(*printer).Outcome, TVLRJobOutcome::Done);
    const QFile::Permissions readable =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    EXPECT_EQ(QFile(fresh).permissions() & (readable | QFile::WriteGroup | QFile::WriteOther),
              readable);
    const QString kept = File("kept.pdf");
    {
        QFile existing(kept);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    QFile(kept).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                               QFile::WriteGroup);
    auto again = PdfPrinter(kept, 150);
    ASSERT_EQ(PrintTo(*again).Outcome, TVLRJobOutcome::Done);
    EXPECT_TRUE(QFile(kept).permissions() & QFile::WriteGroup);
    EXPECT_FALSE(QFile(kept).permissions() & QFile::ReadOther);
    umask(old);
}

// Cell offsets in printer dots round half to even: at 254 dpi a tenth of a millimetre is one dot,
// so margins of 0.15, 0.25, 0.35 and 0.45 mm are ties.
TEST_F(PrintJobTest, CellOffsetsRoundHalfToEven) {
    struct TCase {
        double Margin;
        int Dots;
    } cases[] = {{0, 0}, {0.15, 2}, {0.25, 2}, {0.35, 4}, {0.45, 4}, {0.27, 3}};
    std::optional<QPoint> origin;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Margin);
        TVLRShared sheet;
        SetSheet(sheet, {60, 60, 40, 40, 1, 1, c.Margin, c.Margin, 0});
        AddBlock(sheet, 5, 5, 10, 10);
        const QString path = File("round.pdf");
        auto printer = PdfPrinter(path, 254);
        auto job = TVLRPrintJob::Start(sheet, {printer.get(), false});
        ASSERT_EQ(Finish(*job).Outcome, TVLRJobOutcome::Done);
        QByteArray out;
        const QString prefix = File("round");
        ASSERT_TRUE(
            RunProgram(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                        QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                        QStringLiteral("no"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                        path, prefix},
                       out));
        QImage grey(prefix + QStringLiteral(".png"));
        ASSERT_FALSE(grey.isNull());
        const QRect ink = InkBounds(grey.convertToFormat(QImage::Format_Grayscale8));
        ASSERT_FALSE(ink.isEmpty());
        if (!origin) origin = ink.topLeft();
        EXPECT_EQ(ink.left() - origin->x(), c.Dots);
        EXPECT_EQ(ink.top() - origin->y(), c.Dots);
    }
}

// Without a printer of its own and none the print layout names, Print prints nothing, raises
// no event and leaves the document's state alone; the job says why.
TEST_F(PrintJobTest, NoPrinterPrintsNothingAndRaisesNoEvent) {
    TEventLog events(doc);
    AddBlock(doc, 5, 5, 20, 20);
    doc.PrintInfo()->SetPrinterIndex(-1);
    doc.PrintInfo()->SetPrinterName(QString());
    doc.Print();
    TVLRJob* job = doc.LastJob();
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->IsFinished());
    int finished = 0;
    QObject::connect(job, &TVLRJob::Finished, [&](const TVLRJobResult&) { ++finished; });
    EXPECT_EQ(Finish(*job).Outcome, TVLRJobOutcome::Failed);
    QCoreApplication::processEvents();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(events.Before, 0);
    EXPECT_EQ(events.After, 0);
    EXPECT_TRUE(events.Messages.isEmpty());
    EXPECT_FALSE(doc.States().Contains(lsPrint));
}

// The live document carries lsPrint while its print runs; the events and the result reach the
// starting thread; a later Print drops the settled job.
TEST_F(PrintJobTest, EventsStateAndProgressReachTheStartingThread) {
    TEventLog events(doc);
    SetSheet(doc, {210, 297, 40, 100, 2, 5, 5, 10, 1});
    AddBlock(doc, 5, 5, 20, 20);
    doc.PrintInfo()->SetNumLabs(25);
    const QString path = File("events.pdf");
    auto printer = PdfPrinter(path, 150);
    auto job = TVLRPrintJob::Start(doc, {printer.get(), false});
    EXPECT_TRUE(doc.States().Contains(lsPrint));
    std::vector<std::pair<int32_t, int32_t>> progress;
    int finished = 0;
    QObject::connect(job.get(), &TVLRJob::Progressed, [&](int32_t aDone, int32_t aTotal) {
        progress.push_back({aDone, aTotal});
    });
    QObject::connect(job.get(), &TVLRJob::Finished, [&](const TVLRJobResult& r) {
        ++finished;
        EXPECT_EQ(r.Outcome, TVLRJobOutcome::Done);
        // By then the document is as the job left it.
        EXPECT_FALSE(doc.States().Contains(lsPrint));
        EXPECT_EQ(events.After, 1);
    });
    ASSERT_TRUE(job->Wait());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(events.Before, 1);
    EXPECT_EQ(events.After, 1);
    EXPECT_FALSE(doc.States().Contains(lsPrint));
    // One notice per page at least, the last with every label.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.back(), std::make_pair(25, 25));
    EXPECT_EQ(job->Progress().LabelsDone, 25);
    EXPECT_EQ(job->Progress().PagesDone, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(finished, 1);
}

// A dataset that cannot be copied for another thread is refused before anything starts.
TEST_F(PrintJobTest, DatasetWithoutThreadCopyIsRefusedAtStart) {
    TEventLog events(doc);
    TMemoryDataSet data(QStringLiteral("Fixed"), {QStringLiteral("name")},
                        {{QStringLiteral("a")}, {QStringLiteral("b")}}, false);
    BindDataset(doc, data);
    auto* text = dynamic_cast<TVLRText*>(doc.AddBaseText(5 * kJobMM, 5 * kJobMM));
    text->SetData(ftField, QStringLiteral("name"), QString());
    const QString path = File("refused.pdf");
    auto printer = PdfPrinter(path, 150);
    auto job = TVLRPrintJob::Start(doc, {printer.get(), false});
    const TVLRJobResult result = Finish(*job);
    EXPECT_EQ(result.Outcome, TVLRJobOutcome::Failed);
    EXPECT_TRUE(result.Error.contains(QStringLiteral("\"Fixed\""))) << result.Error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(events.Messages, QStringList{QStringLiteral("Print: ") + result.Error});
    EXPECT_EQ(events.Before, 0);
    EXPECT_FALSE(doc.States().Contains(lsPrint));
    doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
}

// A code bound to nothing whose own text it cannot write is listed in the result's warnings by
// page and cell, label by label; a job told to stop at the first such label fails there and
// leaves no file. A record whose value the bound code cannot write stops every job, told so or
// not, naming the record and the field.
TEST_F(PrintJobTest, LabelsWithUnprintableCodesAreReported) {
    TMemoryDataSet data(QStringLiteral("Codes"), {QStringLiteral("ean")},
                        {{QStringLiteral("5901234123457")},
                         {QStringLiteral("not digits")},
                         {QStringLiteral("4006381333931")}});
    SetSheet(doc, {210, 297, 70, 37.125, 8, 3, 0, 0, 0});
    BindDataset(doc, data);
    auto* bar = dynamic_cast<TVLRBarcode*>(
        doc.AddBaseBarcode(5 * kJobMM, 5 * kJobMM, QByteArray("not digits"), btEAN13));
    bar->SetID(QStringLiteral("ean code"));
    // Three labels: the records are linked, the code is not bound to them.
    auto* text = dynamic_cast<TVLRText*>(doc.AddBaseText(5 * kJobMM, 20 * kJobMM));
    text->SetData(ftField, QStringLiteral("ean"), QString());
    for (const bool bound : {false, true}) {
        if (bound) bar->SetData(ftField, QStringLiteral("ean"), QString());
        for (const bool stop : {false, true}) {
            SCOPED_TRACE(std::string(bound ? "bound" : "unbound") + (stop ? ", stop" : ""));
            const QString path = File(stop ? "stop.pdf" : "warn.pdf");
            QFile::remove(path);
            auto printer = PdfPrinter(path, 300);
            const TVLRJobResult result = PrintTo(*printer, {nullptr, stop});
            ASSERT_EQ(result.Outcome,
                      bound || stop ? TVLRJobOutcome::Failed : TVLRJobOutcome::Done);
            EXPECT_EQ(QFile::exists(path), !bound && !stop);
            const QString cell = QStringLiteral("Page 1, row 1, column %1, item \"ean code\": ");
            if (bound) {
                EXPECT_TRUE(result.Error.startsWith(QStringLiteral(
                    "Record 2 of the dataset \"Codes\": the field \"ean\" holds \"not digits\", "
                    "which the code of item \"ean code\" cannot write: ")))
                    << result.Error.toStdString();
            } else if (stop) {
                EXPECT_TRUE(result.Error.startsWith(cell.arg(1))) << result.Error.toStdString();
                EXPECT_EQ(result.Labels, 0);
            } else {
                ASSERT_EQ(result.Warnings.size(), 3);
                for (int k = 0; k < 3; ++k)
                    EXPECT_TRUE(result.Warnings[k].startsWith(cell.arg(k + 1)))
                        << result.Warnings[k].toStdString();
                EXPECT_EQ(result.Labels, 3);
            }
        }
    }
    doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
}

// The document's paper profile reaches the job's drawing context: a dark grey picture printed
// black and white is black with pixel filters and a light grey through the colour matrix.
TEST_F(PrintJobTest, PaperProfileOfTheDocumentChoosesThePictureFilters) {
    SetSheet(doc, {100, 100, 90, 90, 1, 1, 5, 5, 0});
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(qRgb(30, 30, 30));
    ASSERT_TRUE(picture.save(File("grey.png"), "PNG"));
    doc.SetImageFolder(dir.path() + u'/');
    auto* image = dynamic_cast<TVLRBaseImage*>(doc.AddBaseImage(
        10 * kJobMM, 10 * kJobMM, 40 * kJobMM, 40 * kJobMM, false, QStringLiteral("grey.png")));
    ASSERT_NE(image, nullptr);
    image->SetFilter(ifBlackWhite);
    EXPECT_FALSE(doc.PaperProfile().PixelPictureFilters); // the matrix by default
    for (const bool pixels : {false, true}) {
        SCOPED_TRACE(pixels);
        TVLRPaperProfile profile;
        profile.PixelPictureFilters = pixels;
        doc.SetPaperProfile(profile);
        const QString path = File(pixels ? "pixels.pdf" : "matrix.pdf");
        auto printer = PdfPrinter(path, 300);
        ASSERT_EQ(PrintTo(*printer).Outcome, TVLRJobOutcome::Done);
        const QImage page = PdfPage(path, 1, 50);
        ASSERT_FALSE(page.isNull());
        // The picture's centre, 35 mm from the page's corner (5 mm margin, 30 mm in the label).
        const int at = int(35 * 50 / 25.4);
        const int grey = qGray(page.pixel(at, at));
        if (pixels)
            EXPECT_LT(grey, 10);
        else
            EXPECT_NEAR(grey, 135, 3);
    }
}

} // namespace
} // namespace kvt::test
