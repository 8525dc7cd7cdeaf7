// The preview window: paging and its buttons, printing back to the page shown, exporting the
// shown page with the tool bar's options, failures told to the user, the document's
// after-print handler, and the opener.

#include "core/barcodes/CodeItem.h"
#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/foundation/Msg.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/merge_common/MergeDb.h"
#include "draw/items/Text.h"
#include "draw/tests/document/TestExportFormat.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/preview/Preview.h"
#include "vcl/preview/PreviewForm.h"
#include "vcl/tests/common/ScriptedServices.h"
#include "vcl/tests/preview/PreviewFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {
namespace {

// The buttons enabled, in the order first, prior, next, last.
QString Enabled(const TfPreview& w) {
    QString s;
    for (const QToolButton* b : {w.butFirst, w.butPrior, w.butNext, w.butLast})
        s += b->isEnabled() ? u'1' : u'0';
    return s;
}

// A document that notes the export it was asked for before running it.
class TExportDoc : public TVLRShared {
public:
    void ExportDoc(TKVTExport aKind, const QString& aFileName, int32_t aPage, float aScale,
                   int16_t aQuality, bool aCheckData, bool aTransparent, bool aFit) override {
        Asked = QStringLiteral("%1 %2 page=%3 scale=%4 quality=%5 check=%6 transparent=%7 fit=%8")
                    .arg(int(aKind))
                    .arg(QFileInfo(aFileName).fileName())
                    .arg(aPage)
                    .arg(double(aScale))
                    .arg(aQuality)
                    .arg(aCheckData)
                    .arg(aTransparent)
                    .arg(aFit);
        TVLRShared::ExportDoc(aKind, aFileName, aPage, aScale, aQuality, aCheckData, aTransparent,
                              aFit);
    }
    QString Asked;
};

class PreviewWindowTest : public ::testing::Test {
protected:
    void SetUp() override { MakePreviewSheet(doc, 4, 3, 84); } // 7 pages
    TExportDoc doc;
    TScriptedServices services;
    TDialogServicesScope scope{services};
};

TEST_F(PreviewWindowTest, PageButtonsFollowThePage) {
    TfPreview w;
    w.Ini(doc);
    struct Step {
        QToolButton* Button;
        int32_t Page;
        const char* Enabled;
        const char* Box;
    };
    const Step steps[] = {{nullptr, 1, "0011", "1 / 7"},    {w.butNext, 2, "1111", "2 / 7"},
                          {w.butNext, 3, "1111", "3 / 7"},  {w.butLast, 7, "1100", "7 / 7"},
                          {w.butPrior, 6, "1111", "6 / 7"}, {w.butFirst, 1, "0011", "1 / 7"}};
    for (const Step& s : steps) {
        if (s.Button) s.Button->click();
        EXPECT_EQ(doc.PrintInfo()->CurrentPage(), s.Page);
        EXPECT_EQ(Enabled(w), QString::fromLatin1(s.Enabled)) << s.Page;
        EXPECT_EQ(w.edNumPage->text(), QString::fromLatin1(s.Box));
        EXPECT_FALSE(w.edNumPage->isReadOnly());
    }

    TVLRShared single;
    MakePreviewSheet(single, 4, 3, 5);
    TfPreview one;
    one.Ini(single);
    EXPECT_EQ(Enabled(one), QStringLiteral("0000"));
    EXPECT_EQ(one.edNumPage->text(), QStringLiteral("1 / 1"));
    EXPECT_TRUE(one.edNumPage->isReadOnly());
}

TEST_F(PreviewWindowTest, TypedPageNumberIsShown) {
    TfPreview w;
    w.Ini(doc);
    struct Typed {
        const char* Text;
        int32_t Page;
    };
    // A number, the box's own form, past the end, before the start, no number.
    const Typed typed[] = {{"5", 5}, {"3 / 7", 3}, {"12", 7}, {"0", 1}, {"abc", 1}};
    for (const Typed& t : typed) {
        w.edNumPage->setText(QString::fromLatin1(t.Text));
        QTest::keyClick(w.edNumPage, Qt::Key_Return);
        EXPECT_EQ(doc.PrintInfo()->CurrentPage(), t.Page) << t.Text;
        EXPECT_EQ(w.edNumPage->text(), QStringLiteral("%1 / 7").arg(t.Page)) << t.Text;
    }
}

// The print dialog's answer, as a user fills it.
class TPrintChoiceServices : public TScriptedServices {
public:
    bool ChoosePrint(TVLRPrintOptions& aChoice, int32_t aPages, int32_t aCurrentPage,
                     QWidget*) override {
        Log << QStringLiteral("Print %1 of %2, offered %3")
                   .arg(aCurrentPage)
                   .arg(aPages)
                   .arg(aChoice.PrinterName);
        if (!Answer) return false;
        aChoice = *Answer;
        return true;
    }
    std::optional<TVLRPrintOptions> Answer;
};

TEST_F(PreviewWindowTest, PrintDialogsCopiesAndPagesReachTheJob) {
    TPrintChoiceServices chooser;
    TDialogServicesScope use(chooser);
    TfPreview w;
    w.Ini(doc);
    std::optional<TVLRPrintOptions> started;
    w.PrinterOffer = [] {
        return TVLRPrinterOffer{{QStringLiteral("Office"), QStringLiteral("Labels")}, {}, {}};
    };
    w.StartPrint = [&](TVLRShared&, const TVLRPrintOptions& aOptions) -> TVLRJob* {
        started = aOptions;
        return nullptr;
    };
    w.butNext->click();
    w.butNext->click();
    chooser.Answer = TVLRPrintOptions(QStringLiteral("Labels"), 3, 3, 3);
    w.butPrint->click();
    ASSERT_TRUE(started.has_value());
    // No printer stored and no default: the first.
    EXPECT_EQ(chooser.Log.value(0), QStringLiteral("Print 3 of 7, offered Office"));
    EXPECT_EQ(started->PrinterName, QStringLiteral("Labels"));
    EXPECT_EQ(started->Copies, 3);
    EXPECT_EQ(started->FromPage, 3);
    EXPECT_EQ(started->ToPage, 3);
    EXPECT_EQ(doc.PrintInfo()->PrinterIndex(), 1);

    // Cancelled: nothing starts.
    started.reset();
    chooser.Answer.reset();
    w.butPrint->click();
    EXPECT_FALSE(started.has_value());
}

TEST_F(PreviewWindowTest, CaptionsHintsAndInitialValues) {
    doc.Measure()->SetLabelName(QStringLiteral("Address 3x4"));
    TfPreview w;
    w.Ini(doc);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("    Address 3x4"));
    const auto dia = [](const char* k) { return TVLRMsg::GetDialogsValue(QString::fromLatin1(k)); };
    EXPECT_EQ(w.sfScale->toolTip(), dia("ScaleExp"));
    EXPECT_EQ(w.ckFit->toolTip(), dia("FitExp"));
    EXPECT_EQ(w.ckFit->text(), dia("Fit"));
    EXPECT_EQ(w.seQuality->toolTip(), dia("Quality"));
    EXPECT_EQ(w.ckTransparent->toolTip(), dia("Transparent"));
    EXPECT_EQ(w.ckTransparent->text(), TVLRMsg::GetPropValue(QStringLiteral("Transparent")));
    EXPECT_EQ(w.seQuality->AsInteger(), 100);
    EXPECT_DOUBLE_EQ(w.sfScale->Value(), 1.0);
    EXPECT_TRUE(w.ckFit->isVisibleTo(&w));
    EXPECT_EQ(w.Prev()->Vellora(), &doc);

    w.pageWidth->click();
    EXPECT_EQ(w.Prev()->ViewType(), vtFitWidth);
    w.pageFull->click();
    EXPECT_EQ(w.Prev()->ViewType(), vtFitPage);

    // A value list in the run hides the fit flag.
    TVLRShared listed;
    MakePreviewSheet(listed, 4, 3, 5);
    listed.Data()->AddListVal(QStringLiteral("Sizes"));
    listed.Data()->SetLinkData(true);
    dynamic_cast<TVLRText*>(listed.AddBaseText(0, 0))
        ->SetData(ftList, QStringLiteral("Sizes"), QString());
    listed.CalcPending();
    TfPreview l;
    l.Ini(listed);
    EXPECT_FALSE(l.ckFit->isVisibleTo(&l));
}

TEST_F(PreviewWindowTest, ExportsTheShownPageWithTheToolBarsOptions) {
    QTemporaryDir dir;
    TfPreview w;
    w.Ini(doc);
    w.butNext->click();
    w.sfScale->SetValue(1.5);
    w.seQuality->SetAsInteger(100);
    w.ckTransparent->setChecked(true);
    w.ckFit->setChecked(false);
    services.Files << dir.filePath(QStringLiteral("page2.png"));
    w.savePNG->trigger();
    EXPECT_EQ(doc.Asked, QStringLiteral("%1 page2.png page=2 scale=1.5 quality=100 check=0 "
                                        "transparent=1 fit=0")
                             .arg(int(exPNG)));
    ASSERT_NE(doc.LastJob(), nullptr);
    ASSERT_TRUE(doc.LastJob()->Wait(60000));
    EXPECT_EQ(doc.LastJob()->Result().Outcome, TVLRJobOutcome::Done);
    const QImage png(dir.filePath(QStringLiteral("page2.png")));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), qRound(210 / 25.4 * 96 * 1.5)) << "the page at scale 1.5";
    EXPECT_TRUE(png.hasAlphaChannel());
    // A bitmap too, of the same size.
    services.Files << dir.filePath(QStringLiteral("page2.bmp"));
    w.saveBMP->trigger();
    ASSERT_NE(doc.LastJob(), nullptr);
    ASSERT_TRUE(doc.LastJob()->Wait(60000));
    EXPECT_EQ(doc.LastJob()->Result().Outcome, TVLRJobOutcome::Done);
    QImageReader bmp(dir.filePath(QStringLiteral("page2.bmp")));
    EXPECT_EQ(bmp.format(), QByteArray("bmp"));
    EXPECT_EQ(bmp.size(), png.size());

    // Each item asks for its own file kind; a cancelled dialog exports nothing.
    services.Log.clear();
    doc.Asked.clear();
    for (QAction* a : w.popSave->actions())
        a->trigger();
    EXPECT_EQ(
        services.Log,
        (QStringList{"Save  /  / PDF Files (*.pdf) / pdf", "Save  /  / PNG images (*.png) / png",
                     "Save  /  / BMP images (*.bmp) / bmp", "Save  /  / GIF images (*.gif) / gif",
                     "Save  /  / JPEG images (*.jpeg *.jpg) / jpeg",
                     "Save  /  / XPS Documents (*.xps) / xps"}));
    EXPECT_TRUE(doc.Asked.isEmpty());
    QStringList captions;
    for (QAction* a : w.popSave->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"PDF", "PNG", "BMP", "GIF", "JPEG", "XPS"}));
    EXPECT_EQ(QList<QAction*>({w.savePDF, w.savePNG, w.saveBMP, w.saveGIF, w.saveJPEG, w.saveXPS}),
              w.popSave->actions());
}

// A format added to the export-format table is offered by the menu after the built-in ones and
// exported with its kind; the members keep the built-in kinds' items.
TEST_F(PreviewWindowTest, AFormatAddedToTheTableIsOfferedAndExported) {
    const auto kind = static_cast<TKVTExport>(kLastExportKind + 1);
    const TVLRExportFormatEntry entry(TestPpmFormat(kind));
    QTemporaryDir dir;
    TfPreview w;
    w.Ini(doc);
    const QList<QAction*> actions = w.popSave->actions();
    ASSERT_EQ(actions.size(), 7);
    EXPECT_EQ(QList<QAction*>({w.savePDF, w.savePNG, w.saveBMP, w.saveGIF, w.saveJPEG, w.saveXPS}),
              actions.mid(0, 6));
    EXPECT_EQ(actions[6]->text(), QStringLiteral("PPM"));

    services.Files << dir.filePath(QStringLiteral("page1.ppm"));
    services.Log.clear();
    actions[6]->trigger();
    EXPECT_EQ(services.Log, QStringList{"Save  /  / PPM images (*.ppm) / ppm"});
    EXPECT_TRUE(doc.Asked.startsWith(QStringLiteral("%1 page1.ppm page=1 ").arg(int(kind))))
        << doc.Asked.toStdString();
    ASSERT_NE(doc.LastJob(), nullptr);
    ASSERT_TRUE(doc.LastJob()->Wait(60000));
    EXPECT_EQ(doc.LastJob()->Result().Outcome, TVLRJobOutcome::Done);
    QImageReader ppm(dir.filePath(QStringLiteral("page1.ppm")));
    EXPECT_EQ(ppm.format(), QByteArray("ppm"));
    EXPECT_EQ(ppm.size().width(), qRound(210 / 25.4 * 96));
}

TEST_F(PreviewWindowTest, AFailedExportIsToldToTheUser) {
    TfPreview w;
    w.Ini(doc);
    services.Files << QDir::temp().filePath(QStringLiteral("no-such-folder-7f3a/page.pdf"));
    w.savePDF->trigger();
    ASSERT_NE(doc.LastJob(), nullptr);
    ASSERT_TRUE(doc.LastJob()->Wait(60000));
    QCoreApplication::processEvents();
    const TVLRJobResult r = doc.LastJob()->Result();
    ASSERT_EQ(r.Outcome, TVLRJobOutcome::Failed);
    EXPECT_TRUE(services.Log.contains(QStringLiteral("Error ") + r.Error))
        << services.Log.join(u'\n').toStdString();
}

// Records linked but none there: the jobs refuse the merge, and the window says so in their
// words and offers neither print nor export.
TEST_F(PreviewWindowTest, AMergeTheJobsRefuseIsSaidAndNotOffered) {
    const auto offered = [](const TfPreview& w) {
        return QStringLiteral("print=%1 export=%2 said=%3")
            .arg(w.butPrint->isEnabled())
            .arg(w.butSave->isEnabled())
            .arg(!w.lbMergeProblem->isHidden())
            .toStdString();
    };
    {
        TfPreview w;
        w.Ini(doc);
        EXPECT_EQ(offered(w), "print=1 export=1 said=0");
    }
    auto* text = dynamic_cast<TVLRText*>(doc.AddBaseText(5 * kPreviewMM, 30 * kPreviewMM));
    ASSERT_NE(text, nullptr);
    text->SetData(ftJson, QStringLiteral("name"), QString());
    doc.CalcPending();
    doc.Data()->SetJson(QStringLiteral(R"({"People":[]})"));
    doc.Data()->SetDataSel(QStringLiteral("People"));
    doc.Data()->SetLinkData(true);
    TfPreview w;
    w.Ini(doc);
    EXPECT_EQ(offered(w), "print=0 export=0 said=1");
    QTemporaryDir dir;
    doc.ExportDoc(exPNG, dir.filePath(QStringLiteral("page.png")), 1, 1, 100, false, false, false);
    ASSERT_NE(doc.LastJob(), nullptr);
    ASSERT_TRUE(doc.LastJob()->Wait(60000));
    ASSERT_EQ(doc.LastJob()->Result().Outcome, TVLRJobOutcome::Failed);
    EXPECT_EQ(w.lbMergeProblem->text().toStdString(), doc.LastJob()->Result().Error.toStdString());
}

// Two typed records on a sheet whose counter was designed to run to 1,000: the window shows
// one page of two labels and offers print and export, and the run leaves the document, its
// counter and its history as they were.
TEST_F(PreviewWindowTest, TwoTypedRecordsShowOnePageOfTwoLabels) {
    doc.PrintInfo()->SetNumLabs(1);
    TVLRCounter* counter = TVLRCounter::Create(&doc);
    counter->SetName(QStringLiteral("No"));
    counter->SetNumTo(1000);
    auto* number = dynamic_cast<TVLRText*>(doc.AddBaseText(5 * kPreviewMM, 20 * kPreviewMM));
    number->SetData(ftCounter, QStringLiteral("No"), QString());
    auto* name = dynamic_cast<TVLRText*>(doc.AddBaseText(5 * kPreviewMM, 30 * kPreviewMM));
    name->SetData(ftJson, QStringLiteral("name"), QString());
    doc.CalcPending();
    doc.Data()->SetJson(QStringLiteral(R"({"People":[{"name":"Ann"},{"name":"Bob"}]})"));
    doc.Data()->SetDataSel(QStringLiteral("People"));
    doc.Data()->SetLinkData(true);
    doc.MarkSaved();
    const int32_t steps = doc.UndoCount();

    TfPreview w;
    w.Ini(doc);
    EXPECT_EQ(w.edNumPage->text(), QStringLiteral("1 / 1"));
    EXPECT_EQ(doc.PrintInfo()->LabelsToPrint(), 2);
    EXPECT_TRUE(w.butPrint->isEnabled());
    EXPECT_TRUE(w.butSave->isEnabled());
    EXPECT_TRUE(w.lbMergeProblem->isHidden()) << w.lbMergeProblem->text().toStdString();
    EXPECT_EQ(counter->NumTo(), 1000);
    EXPECT_FALSE(doc.ChangedSinceSave());
    EXPECT_EQ(doc.UndoCount(), steps);
}

// A sheet whose labels leave the paper (8 rows of 50 mm on A4) is refused by the window as the
// print and the export refuse it, in their words; neither is offered.
TEST_F(PreviewWindowTest, ASheetThatLeavesItsPaperIsSaidAndNotOffered) {
    // No step makes such a sheet; a file stored so opens as it is, for its owner to mend. It
    // is made on a measure of no document and put in as a reader takes it.
    TVLRMeasure stored(nullptr);
    stored.Assign(*doc.Measure());
    stored.SetRows(8);
    doc.Measure()->Restore(stored);
    doc.ChangeValue(chMeasure);
    TfPreview w;
    w.Ini(doc);
    EXPECT_FALSE(w.butPrint->isEnabled());
    EXPECT_FALSE(w.butSave->isEnabled());
    EXPECT_FALSE(w.lbMergeProblem->isHidden());
    QTemporaryDir dir;
    doc.ExportDoc(exPNG, dir.filePath(QStringLiteral("page.png")), 1, 1, 100, false, false, false);
    ASSERT_NE(doc.LastJob(), nullptr);
    ASSERT_TRUE(doc.LastJob()->Wait(60000));
    ASSERT_EQ(doc.LastJob()->Result().Outcome, TVLRJobOutcome::Failed);
    EXPECT_EQ(w.lbMergeProblem->text().toStdString(), doc.LastJob()->Result().Error.toStdString());
}

// Prints to a PDF file instead of a printer, keeping the job for the test.
struct TPdfPrinting {
    explicit TPdfPrinting(const QString& aPath) {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(aPath);
    }
    void Install(TfPreview& w) {
        w.PrinterOffer = [] {
            return TVLRPrinterOffer{{QStringLiteral("Office"), QStringLiteral("PDF")}, {}, {}};
        };
        w.StartPrint = [this](TVLRShared& aDoc, const TVLRPrintOptions&) -> TVLRJob* {
            Job = TVLRPrintJob::Start(aDoc, {&Printer, false});
            return Job.get();
        };
    }
    QPrinter Printer{QPrinter::HighResolution};
    std::unique_ptr<TVLRPrintJob> Job;
};

TEST_F(PreviewWindowTest, PrintingReturnsToThePageShownAndKeepsTheAppsHandler) {
    QTemporaryDir dir;
    int appCalls = 0;
    doc.OnAfterPrint = [&](QObject*) { ++appCalls; };
    TPdfPrinting pdf(dir.filePath(QStringLiteral("run.pdf")));
    {
        TfPreview w;
        w.Ini(doc);
        pdf.Install(w);
        w.butNext->click();
        w.butNext->click();
        services.Printer = QStringLiteral("PDF");
        w.butPrint->click();
        EXPECT_TRUE(services.Log.contains(QStringLiteral("Printer Office")));
        EXPECT_EQ(doc.PrintInfo()->PrinterIndex(), 1);
        EXPECT_TRUE(w.RestoreAfterPrint());
        ASSERT_NE(pdf.Job, nullptr);
        ASSERT_TRUE(pdf.Job->Wait(120000));
        EXPECT_EQ(pdf.Job->Result().Outcome, TVLRJobOutcome::Done)
            << pdf.Job->Result().Error.toStdString();
        EXPECT_EQ(appCalls, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Restores(), 1);
        EXPECT_FALSE(w.RestoreAfterPrint());
        EXPECT_EQ(doc.PrintInfo()->CurrentPage(), 3);
        EXPECT_EQ(w.edNumPage->text(), QStringLiteral("3 / 7"));

        // A cancelled printer choice starts nothing.
        services.Printer.reset();
        pdf.Job.reset();
        w.butPrint->click();
        EXPECT_EQ(pdf.Job, nullptr);
        EXPECT_FALSE(w.RestoreAfterPrint());
    }
    // The window is gone: its handler went with it.
    ASSERT_TRUE(doc.OnAfterPrint);
    doc.OnAfterPrint(&doc);
    EXPECT_EQ(appCalls, 2);
}

TEST_F(PreviewWindowTest, APrintEndingAfterTheWindowClosedCallsOnlyTheAppsHandler) {
    QTemporaryDir dir;
    int appCalls = 0;
    doc.OnAfterPrint = [&](QObject*) { ++appCalls; };
    TPdfPrinting pdf(dir.filePath(QStringLiteral("late.pdf")));
    {
        TfPreview w;
        w.Ini(doc);
        pdf.Install(w);
        services.Printer = QStringLiteral("PDF");
        w.butPrint->click();
        ASSERT_NE(pdf.Job, nullptr);
    }
    ASSERT_TRUE(pdf.Job->Wait(120000));
    QCoreApplication::processEvents();
    EXPECT_EQ(appCalls, 1);
}

TEST_F(PreviewWindowTest, AFailedPrintIsToldToTheUser) {
    TPdfPrinting pdf(QDir::temp().filePath(QStringLiteral("no-such-folder-7f3a/run.pdf")));
    TfPreview w;
    w.Ini(doc);
    pdf.Install(w);
    services.Printer = QStringLiteral("PDF");
    w.butPrint->click();
    ASSERT_NE(pdf.Job, nullptr);
    ASSERT_TRUE(pdf.Job->Wait(120000));
    QCoreApplication::processEvents();
    const TVLRJobResult r = pdf.Job->Result();
    ASSERT_EQ(r.Outcome, TVLRJobOutcome::Failed);
    EXPECT_TRUE(services.Log.contains(QStringLiteral("Error ") + r.Error))
        << services.Log.join(u'\n').toStdString();
}

// Without a printer nothing starts, and the reason is the true one: a machine without
// printers, or a print system that gave no answer, naming the document's printer.
TEST_F(PreviewWindowTest, NoPrinterNoPrint) {
    const struct {
        const char* Stored;
        const char* Unreachable;
        const char* Said;
    } cases[] = {
        {"", "", "Error No printer is installed."},
        {"", "the print system at localhost:631 cannot be reached",
         "Error Cannot print: the print system at localhost:631 cannot be reached"},
        {"Labels", "the print system at localhost:631 cannot be reached",
         "Error Cannot print on \"Labels\": the print system at localhost:631 cannot be "
         "reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Said);
        services.Log.clear();
        doc.PrintInfo()->SetPrinterName(QString::fromUtf8(c.Stored));
        TfPreview w;
        w.Ini(doc);
        w.PrinterOffer = [&] { return TVLRPrinterOffer{{}, {}, QString::fromUtf8(c.Unreachable)}; };
        bool started = false;
        w.StartPrint = [&](TVLRShared&, const TVLRPrintOptions&) -> TVLRJob* {
            started = true;
            return nullptr;
        };
        w.butPrint->click();
        EXPECT_FALSE(started);
        EXPECT_EQ(services.Log, QStringList{QString::fromUtf8(c.Said)});
    }
}

TEST_F(PreviewWindowTest, OpensModallyOverTheDocument) {
    int runs = 0;
    services.OnExec = [&](QDialog& d) {
        ++runs;
        auto* w = dynamic_cast<TfPreview*>(&d);
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_EQ(w->Prev()->Vellora(), &doc);
        }
        return int(QDialog::Rejected);
    };
    EXPECT_TRUE(ShowPreview(doc, nullptr));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(services.Log.value(0), QStringLiteral("Exec kvt::TfPreview"));
}

// The window on page 2 of a sheet merged from SQLite, for a person to look at.
TEST(PreviewScreenshot, MergedSheetPageTwo) {
    std::vector<TOrderRow> orders;
    for (int i = 1; i <= 40; ++i)
        orders.push_back({i, QStringLiteral("Customer %1").arg(i), 1.0, true, 1, QByteArray()});
    TMergeDb db(orders, {});
    TSqlDataSet master(db.Db(), QStringLiteral("SELECT id, customer FROM orders ORDER BY id"),
                       QStringLiteral("Orders"));
    master.Open();
    TVLRShared doc;
    MakePreviewSheet(doc, 4, 3, 1);
    auto* text = dynamic_cast<TVLRText*>(doc.AddBaseText(5 * kPreviewMM, 20 * kPreviewMM));
    text->SetData(ftField, QStringLiteral("customer"), QString());
    doc.CalcPending();
    doc.Data()->Datasets()->Add()->SetDataset(&master);
    doc.Data()->SetDataSel(master.Name());
    doc.Data()->SetLinkData(true);
    doc.Measure()->SetLabelName(QStringLiteral("Customers"));
    {
        TfPreview w;
        w.Ini(doc);
        w.resize(900, 760);
        w.show();
        w.butNext->click();
        EXPECT_EQ(w.edNumPage->text(), QStringLiteral("2 / 4"));
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
        EXPECT_TRUE(w.grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/preview_window.png")));
    }
    doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
}

// A record of the page shown that a print or export would stop on (a Code 128 bound to a
// null, a Code 128 C bound to letters) is said above the pages in the export's own words; a
// page whose records can be printed says nothing.
TEST(PreviewRecordTest, ARecordThePrintWouldStopOnIsSaidInTheExportsWords) {
    const struct {
        const char* Case;
        TKVTBarType Type;
        const char* Json;
        const char* Said;
    } cases[] = {
        {"null", btCODE128B, R"({"records": [{"code": "C1"}, {"code": null}, {"code": "C3"}]})",
         "Record 2 of the JSON records \"records\": the field \"code\" is null"},
        {"a value the code refuses", btCODE128C,
         R"({"records": [{"code": "12"}, {"code": "12AB"}, {"code": "34"}]})",
         "Record 2 of the JSON records \"records\": the field \"code\" holds \"12AB\", which the "
         "code of item \"%1\" cannot write: The character \"A\" (code 65) at position 3 cannot be "
         "written in Code 128 set C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TScriptedServices services;
        TDialogServicesScope scope{services};
        TExportDoc doc;
        MakePreviewSheet(doc, 1, 1, 3);
        auto* code = dynamic_cast<TVLRCodeItem*>(
            doc.AddBaseBarcode(5 * kPreviewMM, 20 * kPreviewMM, QByteArray("12"), c.Type));
        ASSERT_NE(code, nullptr);
        code->SetData(ftField, QStringLiteral("code"), QString());
        doc.CalcPending();
        doc.Data()->SetJson(QString::fromUtf8(c.Json));
        doc.Data()->SetDataSel(QStringLiteral("records"));
        doc.Data()->SetLinkData(true);
        TfPreview w;
        w.Ini(doc);
        EXPECT_TRUE(w.lbMergeProblem->isHidden()) << w.lbMergeProblem->text().toStdString();
        w.butNext->click();
        ASSERT_EQ(doc.PrintInfo()->CurrentPage(), 2);
        EXPECT_FALSE(w.lbMergeProblem->isHidden());
        QTemporaryDir dir;
        doc.ExportDoc(exPNG, dir.filePath(QStringLiteral("page.png")), 2, 1, 100, false, false,
                      false);
        ASSERT_NE(doc.LastJob(), nullptr);
        ASSERT_TRUE(doc.LastJob()->Wait(60000));
        ASSERT_EQ(doc.LastJob()->Result().Outcome, TVLRJobOutcome::Failed);
        EXPECT_EQ(w.lbMergeProblem->text().toStdString(),
                  doc.LastJob()->Result().Error.toStdString());
        EXPECT_EQ(w.lbMergeProblem->text().toStdString(),
                  QString::fromUtf8(c.Said).arg(code->ID()).toStdString());
        w.butNext->click();
        EXPECT_TRUE(w.lbMergeProblem->isHidden());
    }
}

} // namespace
} // namespace kvt::test
