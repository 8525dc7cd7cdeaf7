// The Quick document printing on a PDF-format printer, read back with pdfinfo and pdftoppm:
// the printer is asked for the profile's resolution, labels fill the sheet from the start
// cell, the paper turns, the print flags decide, the background picture lands in every cell,
// and without a printer nothing happens.

#include "core/document/items/Layer.h"
#include "core/document/merge/PrintInfo.h"
#include "draw/canvas/PrintMetrics.h"
#include "fmx/tests/document/QuickJobsFixture.h"

#include <QSignalSpy>

namespace kvt::test {
namespace {

class PrintQuickTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TVelloraFMX doc;

    QString File(const char* aName) const { return dir.filePath(QString::fromLatin1(aName)); }

    // Prints aDoc on a PDF printer that starts at aDpi; the printer as the job left it.
    std::unique_ptr<QPrinter> PrintPdf(TVelloraFMX& aDoc, const QString& aPath, int aDpi = 150) {
        auto printer = PdfPrinter(aPath, aDpi);
        aDoc.SetPrinter(printer.get());
        aDoc.Print();
        const TVLRJobResult result = FinishLast(aDoc);
        EXPECT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
        aDoc.SetPrinter(nullptr);
        return printer;
    }
};

// The Quick profile asks for 1200 dpi and the job takes what the printer then reports; a
// profile that asks nothing keeps the printer's own. Either way the cells land in place and
// the font resolution of the calling thread is left as it was.
TEST_F(PrintQuickTest, ResolutionComesFromTheProfileAndThePrinter) {
    struct TCase {
        int ProfileDpi;
        int Reported;
    } cases[] = {{-1, 1200}, {0, 150}, {600, 600}};
    const TSheet sheet{210, 297, 33.3, 20, 3, 3, 5, 7, 2.1};
    SetSheet(doc, sheet);
    AddBlock(doc, 5, 5, 20, 10);
    doc.PrintInfo()->SetNumLabs(9);
    const TVLRPaperProfile quick = doc.PaperProfile();
    EXPECT_EQ(quick.PrintDpi, 1200);
    EXPECT_TRUE(quick.PixelPictureFilters);
    EXPECT_TRUE(quick.FlowPrintAsScreen);
    EXPECT_TRUE(quick.NutriBlackWhiteFrame);
    SetFontPrintDPI(96);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ProfileDpi);
        TVLRPaperProfile profile = quick;
        if (c.ProfileDpi >= 0) profile.PrintDpi = c.ProfileDpi;
        doc.SetPaperProfile(profile);
        const QString path = File("dpi.pdf");
        const auto printer = PrintPdf(doc, path);
        EXPECT_EQ(printer->resolution(), c.Reported);
        EXPECT_EQ(GetFontPrintDPI(), 96.0f);
        const QImage page = PdfPage(path, 1, 100);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(InkedCells(page, sheet, 100), Cells(1, 1, 3, 9));
        // Column 3's block starts at 5 + 2 x 35.4 + 5 mm: ink just right of it, none just
        // left.
        const double px = 100 / 25.4;
        EXPECT_TRUE(IsInk(page, int((80.8 + 1.0) * px), int((7 + 10) * px)));
        EXPECT_FALSE(IsInk(page, int((80.8 - 1.0) * px), int((7 + 10) * px)));
    }
    doc.SetPaperProfile(quick);
}

// Sheets fill row by row from the print layout's cell, later sheets from the first; labels
// that run out mid sheet start no further page; a sheet wider than high prints across.
TEST_F(PrintQuickTest, PagesStartCellsAndPaper) {
    struct TCase {
        const char* Name;
        TSheet Sheet;
        int FirstRow;
        int FirstCol;
        int Labels;
        double PointsW;
        double PointsH;
        std::vector<std::set<std::pair<int, int>>> Pages;
    } cases[] = {
        {"4 x 3 from row 2, column 3",
         {210, 297, 60, 70, 4, 3, 5, 5, 2},
         2,
         3,
         9,
         595,
         842,
         {Cells(2, 3, 3, 7), Cells(1, 1, 3, 2)}},
        {"labels end mid sheet",
         {210, 297, 60, 70, 4, 3, 5, 5, 2},
         1,
         1,
         5,
         595,
         842,
         {Cells(1, 1, 3, 5)}},
        {"landscape", {297, 210, 90, 60, 3, 3, 5, 5, 2}, 1, 1, 9, 842, 595, {Cells(1, 1, 3, 9)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVelloraFMX sheet;
        SetSheet(sheet, c.Sheet);
        AddBlock(sheet, c.Sheet.LabelW * 0.2, c.Sheet.LabelH * 0.2, c.Sheet.LabelW * 0.6,
                 c.Sheet.LabelH * 0.6);
        sheet.PrintInfo()->SetNumLabs(c.Labels);
        sheet.PrintInfo()->SetFirstRow(c.FirstRow);
        sheet.PrintInfo()->SetFirstCol(c.FirstCol);
        const QString path = File("sheet.pdf");
        PrintPdf(sheet, path);
        const TPdfPages pdf = ReadPdf(path);
        EXPECT_EQ(pdf.Pages, int(c.Pages.size()));
        EXPECT_NEAR(pdf.W, c.PointsW, 1.0);
        EXPECT_NEAR(pdf.H, c.PointsH, 1.0);
        for (size_t p = 0; p < c.Pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const QImage page = PdfPage(path, int(p) + 1, 40);
            ASSERT_FALSE(page.isNull());
            EXPECT_EQ(InkedCells(page, c.Sheet, 40), c.Pages[p]);
        }
    }
}

// Printing follows the print flags of item and layer, not visibility; a drawing in the large
// units prints as one in millimetres does.
TEST_F(PrintQuickTest, PrintFlagsDecideInEveryUnit) {
    for (const TKVTUnits units : {unMM, unDM, unM, unFt, unYd}) {
        SCOPED_TRACE(static_cast<int>(units));
        TVelloraFMX drawing;
        // The large units are a drawing's.
        if (units != unMM) drawing.SetEditorMode(emDrawing);
        drawing.SetUnits(units);
        ASSERT_EQ(drawing.Units(), units);
        SetSheet(drawing, {100, 100, 100, 100, 1, 1, 0, 0, 0});
        TVLRLayer* quiet = drawing.AddLayer();
        quiet->SetOptions({lopVisible, lopSelectable, lopExport});
        AddBlock(drawing, 5, 5, 20, 20);                   // prints
        AddBlock(drawing, 50, 5, 20, 20)->SetLayer(quiet); // layer does not print
        AddBlock(drawing, 5, 50, 20, 20)->SetOptions({lopVisible, lopExport}); // item does not
        AddBlock(drawing, 50, 50, 20, 20)->SetOptions({lopPrint});             // hidden, prints
        const QString path = File("flags.pdf");
        PrintPdf(drawing, path);
        const QImage page = PdfPage(path, 1, 50);
        ASSERT_FALSE(page.isNull());
        const double px = 50 / 25.4;
        EXPECT_TRUE(IsInk(page, int(20 * px), int(20 * px)));
        EXPECT_FALSE(IsInk(page, int(65 * px), int(20 * px)));
        EXPECT_FALSE(IsInk(page, int(20 * px), int(65 * px)));
        EXPECT_TRUE(IsInk(page, int(65 * px), int(65 * px)));
    }
}

// The background picture of a printing layer fills every label of a 3 x 8 sheet, inside its
// cell.
TEST_F(PrintQuickTest, BackgroundPictureInEveryCell) {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(File("back.png")));
    doc.SetImageFolder(dir.path());
    const TSheet sheet{210, 297, 60, 30, 8, 3, 10, 10, 5};
    SetSheet(doc, sheet);
    doc.PrintInfo()->SetNumLabs(24);
    TVLRLayer* layer = doc.AddLayer();
    layer->SetOptions({lopVisible, lopImage, lopPrint, lopPrintBack});
    layer->SetFileImg(QStringLiteral("back.png"));
    const QString path = File("back.pdf");
    PrintPdf(doc, path);
    const QImage page = PdfPage(path, 1, 50);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(InkedCells(page, sheet, 50), Cells(1, 1, 3, 24));
    // The gaps between cells stay blank.
    const double px = 50 / 25.4;
    EXPECT_FALSE(IsInk(page, int((10 + 60 + 2.5) * px), int((10 + 15) * px)));
    EXPECT_FALSE(IsInk(page, int((10 + 30) * px), int((10 + 30 + 2.5) * px)));
}

// Without a printer (none chosen, or an index past the printer list) the job is refused
// before it begins: no print events, the reason in printFinished, in the words and at the level
// every print road says it. A print that began and then
// failed ends as one that succeeded does: lsPrint cleared, afterPrint raised, the reason told.
TEST_F(PrintQuickTest, EveryEndIsReported) {
    struct TCase {
        const char* Name;
        int PrinterIndex;
        const char* Target; // a PDF file, or none: the print information's printer
        int Events;
        const char* Message;
    } cases[] = {
        {"no printer", -1, nullptr, 0, "Cannot print: No printer is selected"},
        {"past the list", 999, nullptr, 0, "Cannot print: No printer is selected"},
        {"unwritable file", -1, "no such folder/out.pdf", 1, "Cannot write"},
    };
    AddBlock(doc, 5, 5, 10, 10);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc.PrintInfo()->SetPrinterIndex(c.PrinterIndex);
        std::unique_ptr<QPrinter> printer;
        if (c.Target) {
            printer = PdfPrinter(File(c.Target), 150);
            doc.SetPrinter(printer.get());
        }
        QSignalSpy before(&doc, &TVelloraFMX::beforePrint);
        QSignalSpy after(&doc, &TVelloraFMX::afterPrint);
        QSignalSpy finished(&doc, &TVelloraFMX::printFinished);
        doc.print();
        EXPECT_EQ(FinishLast(doc).Outcome, TVLRJobOutcome::Failed);
        doc.SetPrinter(nullptr);
        EXPECT_EQ(before.count(), c.Events);
        EXPECT_EQ(after.count(), c.Events);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_FALSE(finished[0][0].toBool());
        EXPECT_TRUE(finished[0][1].toString().startsWith(QString::fromLatin1(c.Message)))
            << finished[0][1].toString().toStdString();
        EXPECT_EQ(finished[0][2].toInt(), int(TVLRPrintLevel::Error));
        EXPECT_FALSE(doc.States().Contains(lsPrint));
    }
}

} // namespace
} // namespace kvt::test
