// The Quick preview window: the page field and buttons following the page, captions and
// initial values, the fit flag's visibility, exporting the shown page with the tool bar's
// values (files read back), printing on the printer chosen and back on the page shown, no
// printers, and the opener that waits for the window.

#include "core/barcodes/CodeItem.h"
#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "draw/document/Jobs.h"
#include "draw/tests/common/DrawTesting.h"
#include "fmx/preview/PreviewFMX.h"
#include "fmx/preview/PreviewFormFMX.h"
#include "fmx/tests/common/PreviewFixtureFMX.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace kvt::test {
namespace {

// An item of the window by its object name (declared items are children of the window).
QQuickItem* FindItem(QQuickWindow& aWindow, const char* aName) {
    const QString name = QString::fromLatin1(aName);
    QQuickItem* item = aWindow.findChild<QQuickItem*>(name);
    return item ? item : aWindow.contentItem()->findChild<QQuickItem*>(name);
}

// A document that notes the export it was asked for before running it.
class TExportDoc : public TVelloraFMX {
public:
    void ExportDoc(TKVTExport aKind, const QString& aFileName, int32_t aPage, float aScale,
                   int16_t aQuality, bool aCheckData, bool aTransparent, bool aFit) override {
        Asked << QStringLiteral("%1 %2 page=%3 scale=%4 quality=%5 check=%6 transparent=%7 fit=%8")
                     .arg(int(aKind))
                     .arg(QFileInfo(aFileName).fileName())
                     .arg(aPage)
                     .arg(double(aScale))
                     .arg(aQuality)
                     .arg(aCheckData)
                     .arg(aTransparent)
                     .arg(aFit);
        TVelloraFMX::ExportDoc(aKind, aFileName, aPage, aScale, aQuality, aCheckData, aTransparent,
                               aFit);
    }
    QStringList Asked;
};

// The window over a document, not shown until asked.
struct TWindow {
    explicit TWindow(TVelloraFMX& aDoc) {
        Root.reset(CreatePreviewWindowFMX(Engine.Engine(), aDoc));
        Window = qobject_cast<QQuickWindow*>(Root.get());
        Model =
            Root ? qobject_cast<TfPreviewFMX*>(Root->property("model").value<QObject*>()) : nullptr;
    }
    QQuickItem* Find(const char* aName) const { return FindItem(*Window, aName); }
    bool On(const char* aName) const { return Find(aName)->isEnabled(); }
    // The buttons enabled, in the order first, prior, next, last.
    QString Enabled() const {
        QString s;
        for (const char* b : {"butFirst", "butPrior", "butNext", "butLast"})
            s += On(b) ? u'1' : u'0';
        return s;
    }
    QString PageText() const { return Find("edNumPage")->property("text").toString(); }
    void Click(const char* aName) const { QMetaObject::invokeMethod(Find(aName), "clicked"); }
    TQmlEngine Engine;
    std::unique_ptr<QObject> Root;
    QQuickWindow* Window = nullptr;
    TfPreviewFMX* Model = nullptr;
};

class PreviewWindowTest : public ::testing::Test {
protected:
    void SetUp() override { MakeSheet(doc, {}, 84); } // 7 pages of 12
    TExportDoc doc;
};

TEST_F(PreviewWindowTest, PageFieldAndButtonsFollowThePage) {
    TWindow w(doc);
    ASSERT_NE(w.Model, nullptr);
    for (const char* name : {"butFirst", "butPrior", "edNumPage", "butNext", "butLast",
                             "sbPageFull", "sbPageWidth", "sbPrint", "butExport", "seQuality",
                             "sfScale", "ckFit", "ckTransparent", "butClose", "fPrev"})
        ASSERT_NE(w.Find(name), nullptr) << name;
    EXPECT_TRUE(w.Engine.Warnings().isEmpty());
    EXPECT_EQ(w.PageText(), QStringLiteral("1 / 7"));
    EXPECT_EQ(w.Enabled(), QStringLiteral("0011"));
    EXPECT_FALSE(w.Find("edNumPage")->property("readOnly").toBool());
    EXPECT_EQ(w.Find("edNumPage")->property("font").value<QFont>().family(),
              QStringLiteral("Tahoma"));
    EXPECT_EQ(w.Find("edNumPage")->property("color").value<QColor>(), QColor(0x00, 0x80, 0xC0));
    struct Step {
        const char* Button;
        const char* Text;
        const char* Enabled;
    };
    const Step steps[] = {
        {"butNext", "2 / 7", "1111"},
        {"butLast", "7 / 7", "1100"},
        {"butPrior", "6 / 7", "1111"},
        {"butFirst", "1 / 7", "0011"},
    };
    for (const Step& s : steps) {
        w.Click(s.Button);
        EXPECT_EQ(w.PageText(), QString::fromLatin1(s.Text)) << s.Button;
        EXPECT_EQ(w.Enabled(), QString::fromLatin1(s.Enabled)) << s.Button;
        EXPECT_EQ(doc.PrintInfo()->CurrentPage(), w.PageText().section(u' ', 0, 0).toInt());
    }

    // A run of one page: "1 / 1", read-only, no button.
    TVelloraFMX one;
    MakeSheet(one, {}, 5);
    TWindow o(one);
    EXPECT_EQ(o.PageText(), QStringLiteral("1 / 1"));
    EXPECT_EQ(o.Enabled(), QStringLiteral("0000"));
    EXPECT_TRUE(o.Find("edNumPage")->property("readOnly").toBool());
}

TEST_F(PreviewWindowTest, CaptionsHintsAndInitialValues) {
    doc.Measure()->SetLabelName(QStringLiteral("Address 3x4"));
    TWindow w(doc);
    ASSERT_NE(w.Model, nullptr);
    EXPECT_EQ(w.Window->title(), QStringLiteral("    Address 3x4"));
    const auto dia = [](const char* k) { return TVLRMsg::GetDialogsValue(QString::fromLatin1(k)); };
    EXPECT_EQ(w.Model->ScaleHint(), dia("ScaleExp"));
    EXPECT_EQ(w.Model->FitHint(), dia("FitExp"));
    EXPECT_EQ(w.Find("ckFit")->property("text").toString(), dia("Fit"));
    EXPECT_EQ(w.Model->QualityHint(), dia("Quality"));
    EXPECT_EQ(w.Model->TransparentHint(), dia("Transparent"));
    EXPECT_EQ(w.Find("ckTransparent")->property("text").toString(),
              TVLRMsg::GetPropValue(QStringLiteral("Transparent")));
    EXPECT_EQ(w.Find("butExport")->property("text").toString(),
              dia("Export") + QStringLiteral(" \u25BC"));
    EXPECT_EQ(w.Find("seQuality")->property("value").toInt(), 100);
    EXPECT_EQ(w.Find("seQuality")->property("from").toInt(), 10);
    EXPECT_EQ(w.Find("sfScale")->property("value").toInt(), 100); // 1.00
    EXPECT_EQ(w.Find("sfScale")->property("displayText").toString(), QStringLiteral("1.00"));
    EXPECT_TRUE(w.Find("sbPageFull")->property("checked").toBool());
    EXPECT_FALSE(w.Find("sbPageWidth")->property("checked").toBool());
    auto* preview = qobject_cast<TVLRPreviewFMX*>(w.Find("fPrev"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Vellora(), &doc);
    w.Click("sbPageWidth");
    EXPECT_EQ(preview->ViewType(), vtFitWidth);
    EXPECT_TRUE(w.Find("sbPageWidth")->property("checked").toBool());
    w.Click("sbPageFull");
    EXPECT_EQ(preview->ViewType(), vtFitPage);
}

TEST_F(PreviewWindowTest, FitIsOfferedOnlyForAPlainRun) {
    struct Case {
        const char* Name;
        std::function<void(TVelloraFMX&)> Set;
        bool Visible;
    };
    const Case cases[] = {
        {"plain", [](TVelloraFMX&) {}, true},
        {"value list",
         [](TVelloraFMX& d) {
             d.Data()->AddListVal(QStringLiteral("Sizes"));
             d.Data()->SetLinkData(true);
             dynamic_cast<TVLRText*>(d.AddBaseText(0, 0))
                 ->SetData(ftList, QStringLiteral("Sizes"), QString());
             d.CalcPending();
         },
         false},
        {"question",
         [](TVelloraFMX& d) {
             d.Data()->AddAskVal(QStringLiteral("Copies"));
             d.Data()->SetLinkData(true);
             dynamic_cast<TVLRText*>(d.AddBaseText(0, 0))
                 ->SetData(ftAsk, QStringLiteral("Copies"), QString());
             d.CalcPending();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TVelloraFMX d;
        MakeSheet(d, {}, 5);
        c.Set(d);
        TWindow w(d);
        ASSERT_NE(w.Model, nullptr);
        EXPECT_EQ(w.Model->FitVisible(), c.Visible);
        EXPECT_EQ(w.Find("ckFit")->isVisible(), c.Visible);
    }
}

TEST_F(PreviewWindowTest, ExportsTheShownPageWithTheToolBarsValues) {
    QTemporaryDir dir;
    TWindow w(doc);
    ASSERT_NE(w.Model, nullptr);
    w.Click("butNext");
    w.Click("butNext");
    w.Find("sfScale")->setProperty("value", 125);
    w.Find("seQuality")->setProperty("value", 55);
    w.Find("ckTransparent")->setProperty("checked", true);
    // The menu's entries, their filters and suffixes.
    QStringList menu;
    for (const QVariant& e : w.Model->exportKinds())
        menu << e.toMap().value(QStringLiteral("caption")).toString() + u' ' +
                    e.toMap().value(QStringLiteral("filter")).toString();
    EXPECT_EQ(menu, (QStringList{"PDF PDF Files (*.pdf)", "PNG PNG images (*.png)",
                                 "BMP BMP images (*.bmp)", "GIF GIF images (*.gif)",
                                 "JPEG JPEG images (*.jpeg *.jpg)", "XPS XPS Documents (*.xps)"}));
    // The window's menu has an entry for each.
    for (const QVariant& e : w.Model->exportKinds()) {
        const QString caption = e.toMap().value(QStringLiteral("caption")).toString();
        const auto* item = w.Root->findChild<QObject*>(QStringLiteral("menuExport") + caption);
        ASSERT_NE(item, nullptr) << caption.toStdString();
        EXPECT_EQ(item->property("text").toString(), caption);
    }

    struct Case {
        TKVTExport Kind;
        QString File; // as typed: the suffix is added when none is
        QString Written;
    };
    const Case cases[] = {
        {exPNG, dir.filePath(QStringLiteral("page3")), QStringLiteral("page3.png")},
        {exJPEG, QUrl::fromLocalFile(dir.filePath(QStringLiteral("page3.jpeg"))).toString(),
         QStringLiteral("page3.jpeg")},
        {exPDF, dir.filePath(QStringLiteral("page3")), QStringLiteral("page3.pdf")},
        {exXPS, dir.filePath(QStringLiteral("page3")), QStringLiteral("page3.xps")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Written.toStdString());
        doc.Asked.clear();
        QMetaObject::invokeMethod(w.Root.get(), "exportTo", Q_ARG(QVariant, int(c.Kind)),
                                  Q_ARG(QVariant, c.File));
        EXPECT_EQ(doc.Asked, QStringList(QStringLiteral("%1 %2 page=3 scale=1.25 quality=55 "
                                                        "check=0 transparent=1 fit=0")
                                             .arg(int(c.Kind))
                                             .arg(c.Written)));
        ASSERT_NE(doc.LastJob(), nullptr);
        ASSERT_TRUE(doc.LastJob()->Wait(120000));
        EXPECT_EQ(doc.LastJob()->Result().Outcome, TVLRJobOutcome::Done)
            << doc.LastJob()->Result().Error.toStdString();
    }
    // Read back: the images and the PDF's one page at scale 1.25.
    QImageReader png(dir.filePath(QStringLiteral("page3.png")));
    EXPECT_EQ(png.format(), QByteArray("png"));
    EXPECT_EQ(png.size().width(), qRound(210 / 25.4 * 96 * 1.25));
    QImageReader jpeg(dir.filePath(QStringLiteral("page3.jpeg")));
    EXPECT_EQ(jpeg.format(), QByteArray("jpeg"));
    EXPECT_EQ(jpeg.size(), png.size());
    const auto info = PdfInfo(dir.filePath(QStringLiteral("page3.pdf")));
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    // A4 (595 x 842 points) at the scale entered.
    EXPECT_TRUE(info.value(QStringLiteral("Page size")).startsWith(QStringLiteral("744 x 1052")))
        << info.value(QStringLiteral("Page size")).toStdString();
    // The XPS page is a package (a zip file) of its own.
    QFile xps(dir.filePath(QStringLiteral("page3.xps")));
    ASSERT_TRUE(xps.open(QIODevice::ReadOnly));
    EXPECT_EQ(xps.read(2), QByteArray("PK"));
    const QString python = PythonWithPil();
    if (!python.isEmpty()) {
        QByteArray out;
        ASSERT_TRUE(RunProgram(
            python,
            {QStringLiteral("-c"),
             QStringLiteral("import sys\nfrom PIL import Image\n"
                            "for f in sys.argv[1:]:\n"
                            "    im = Image.open(f); im.load(); print(im.format, im.size[0])"),
             dir.filePath(QStringLiteral("page3.png")), dir.filePath(QStringLiteral("page3.jpeg"))},
            out));
        EXPECT_EQ(QString::fromLatin1(out).trimmed().split(u'\n'),
                  (QStringList{QStringLiteral("PNG %1").arg(png.size().width()),
                               QStringLiteral("JPEG %1").arg(png.size().width())}));
    }
}

// Prints to a PDF file instead of a printer, keeping the job and the printer the document's
// print information named when it started.
struct TPdfPrinting {
    explicit TPdfPrinting(const QString& aPath) {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(aPath);
    }
    void Install(TfPreviewFMX& aModel) {
        aModel.PrinterOffer = [] {
            return TVLRPrinterOffer{{QStringLiteral("Office"), QStringLiteral("PDF")},
                                    QStringLiteral("PDF"),
                                    {}};
        };
        aModel.StartPrint = [this](TVelloraFMX& aDoc,
                                   const TVLRPrintOptions& aOptions) -> TVLRJob* {
            const QStringList printers{QStringLiteral("Office"), QStringLiteral("PDF")};
            const TVLRBasePrintInfo& info = *aDoc.PrintInfo();
            Named = printers.value(
                TVLRShared::ResolvePrinter(printers, info.PrinterName(), info.PrinterIndex()));
            if (Before) Before(aDoc);
            TVLRPrintOptions options = aOptions;
            options.Printer = &Printer;
            Job = TVLRPrintJob::Start(aDoc, options);
            return Job.get();
        };
    }
    QPrinter Printer{QPrinter::HighResolution};
    std::unique_ptr<TVLRPrintJob> Job;
    QString Named;
    std::function<void(TVelloraFMX&)> Before;
};

TEST_F(PreviewWindowTest, PrintsOnThePrinterChosenAndComesBackToThePageShown) {
    QTemporaryDir dir;
    TPdfPrinting pdf(dir.filePath(QStringLiteral("run.pdf")));
    TWindow w(doc);
    ASSERT_NE(w.Model, nullptr);
    pdf.Install(*w.Model);
    const QVariantMap choice = w.Model->printerChoice();
    // The default first, marked, and chosen.
    EXPECT_EQ(choice.value("printers").toStringList(), (QStringList{"PDF", "Office"}));
    EXPECT_EQ(choice.value("entries").toStringList(), (QStringList{"PDF (default)", "Office"}));
    EXPECT_EQ(choice.value("current").toInt(), 0);
    // The print button offers the printers, the default one chosen.
    w.Click("sbPrint");
    QObject* dialog = w.Root->property("printDialog").value<QObject*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("visible").toBool());
    QQuickItem* list = w.Find("printers");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), 2);
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    QMetaObject::invokeMethod(dialog, "close");
    // A stored printer name would win over the index: it follows the choice.
    doc.PrintInfo()->SetPrinterName(QStringLiteral("Office"));
    w.Click("butNext");
    w.Click("butNext");
    w.Model->print(QStringLiteral("PDF"));
    EXPECT_EQ(pdf.Named, QStringLiteral("PDF"));
    EXPECT_EQ(doc.PrintInfo()->PrinterIndex(), 1);
    ASSERT_NE(pdf.Job, nullptr);
    ASSERT_TRUE(pdf.Job->Wait(120000));
    EXPECT_EQ(pdf.Job->Result().Outcome, TVLRJobOutcome::Done)
        << pdf.Job->Result().Error.toStdString();
    EXPECT_EQ(PdfInfo(dir.filePath(QStringLiteral("run.pdf"))).value(QStringLiteral("Pages")),
              QStringLiteral("7"));
    QTRY_COMPARE_WITH_TIMEOUT(w.Model->Restores(), 1, 10000);
    EXPECT_EQ(doc.PrintInfo()->CurrentPage(), 3);
    EXPECT_EQ(w.PageText(), QStringLiteral("3 / 7"));

    // Fewer pages by the time the print is over: the last one.
    w.Click("butLast");
    pdf.Before = [](TVelloraFMX& d) { d.PrintInfo()->SetNumLabs(24); };
    pdf.Job.reset();
    w.Model->print(QStringLiteral("Office"));
    EXPECT_EQ(pdf.Named, QStringLiteral("Office"));
    ASSERT_NE(pdf.Job, nullptr);
    ASSERT_TRUE(pdf.Job->Wait(120000));
    QTRY_COMPARE_WITH_TIMEOUT(w.Model->Restores(), 2, 10000);
    EXPECT_EQ(w.PageText(), QStringLiteral("2 / 2"));
    EXPECT_EQ(w.Enabled(), QStringLiteral("1100"));

    // A printer not in the list prints nothing, and is said.
    pdf.Job.reset();
    w.Model->print(QStringLiteral("Elsewhere"));
    EXPECT_EQ(pdf.Job, nullptr);
    QObject* message = w.Root->property("messageDialog").value<QObject*>();
    QTRY_VERIFY_WITH_TIMEOUT(message->property("visible").toBool(), 10000);
    EXPECT_EQ(message->property("text").toString(),
              QStringLiteral("Cannot print on \"Elsewhere\": the printer is not installed"));
}

TEST_F(PreviewWindowTest, PrintDialogsCopiesAndPagesReachTheJobWhichCanBeCancelled) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("run.pdf"));
    TPdfPrinting pdf(file);
    TWindow w(doc);
    ASSERT_NE(w.Model, nullptr);
    pdf.Install(*w.Model);
    // A page number typed into the field is shown.
    QQuickItem* field = w.Find("edNumPage");
    field->setProperty("text", QStringLiteral("5"));
    QMetaObject::invokeMethod(field, "accepted");
    EXPECT_EQ(w.PageText(), QStringLiteral("5 / 7"));

    w.Click("sbPrint");
    QObject* dialog = w.Root->property("printDialog").value<QObject*>();
    ASSERT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(w.Find("fromPage")->property("value").toInt(), 5);
    w.Find("copies")->setProperty("value", 2);
    w.Find("pagesOnly")->setProperty("checked", true);
    w.Find("fromPage")->setProperty("value", 2);
    w.Find("toPage")->setProperty("value", 3);
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_NE(pdf.Job, nullptr);
    ASSERT_TRUE(pdf.Job->Wait(120000));
    EXPECT_EQ(pdf.Job->Result().Outcome, TVLRJobOutcome::Done);
    EXPECT_EQ(PdfInfo(file).value(QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_EQ(pdf.Printer.copyCount(), 2);
    QObject* message = w.Root->property("messageDialog").value<QObject*>();
    QTRY_VERIFY_WITH_TIMEOUT(message->property("visible").toBool(), 10000);
    EXPECT_EQ(message->property("text").toString(), QStringLiteral("Sent 2 pages to \"PDF\"."));
    QMetaObject::invokeMethod(message, "close");

    // The progress bar's Cancel ends the job with nothing printed, and says so.
    QFile::remove(file);
    pdf.Job.reset();
    w.Model->print(QStringLiteral("PDF"));
    ASSERT_NE(pdf.Job, nullptr);
    EXPECT_TRUE(w.Model->Printing());
    EXPECT_TRUE(w.Find("printProgress")->isVisible());
    w.Click("butCancelPrint");
    ASSERT_TRUE(pdf.Job->Wait(120000));
    EXPECT_EQ(pdf.Job->Result().Outcome, TVLRJobOutcome::Cancelled);
    QTRY_VERIFY_WITH_TIMEOUT(!w.Model->Printing(), 10000);
    EXPECT_TRUE(message->property("visible").toBool());
    EXPECT_EQ(message->property("text").toString(),
              QStringLiteral("Printing was cancelled: nothing was sent to \"PDF\"."));
    EXPECT_FALSE(QFileInfo::exists(file));
}

// Without printers the print button says why and prints nothing: a print system that gave no
// answer is said as such, naming the document's printer, not as a machine without printers.
TEST_F(PreviewWindowTest, WithoutPrintersThePrintButtonSaysWhyAndPrintsNothing) {
    const struct {
        const char* Stored;
        const char* Unreachable;
        const char* Said;
    } cases[] = {
        {"", "", "No printer is installed."},
        {"Labels", "", "No printer is installed."},
        {"", "the print system at localhost:631 cannot be reached",
         "Cannot print: the print system at localhost:631 cannot be reached"},
        {"Labels", "the print system at localhost:631 cannot be reached",
         "Cannot print on \"Labels\": the print system at localhost:631 cannot be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Said);
        doc.PrintInfo()->SetPrinterName(QString::fromUtf8(c.Stored));
        TWindow w(doc);
        ASSERT_NE(w.Model, nullptr);
        int started = 0;
        w.Model->PrinterOffer = [&] {
            return TVLRPrinterOffer{{}, {}, QString::fromUtf8(c.Unreachable)};
        };
        w.Model->StartPrint = [&](TVelloraFMX&, const TVLRPrintOptions&) -> TVLRJob* {
            ++started;
            return nullptr;
        };
        EXPECT_EQ(w.Model->printerChoice().value("current").toInt(), -1);
        w.Click("sbPrint");
        EXPECT_FALSE(
            w.Root->property("printDialog").value<QObject*>()->property("visible").toBool());
        QObject* message = w.Root->property("messageDialog").value<QObject*>();
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->property("visible").toBool());
        EXPECT_EQ(message->property("text").toString(), QString::fromUtf8(c.Said));
        w.Model->print(QString::fromUtf8(c.Stored));
        EXPECT_EQ(started, 0);
    }
}

// A print from the preview on the document's printer (a PDF file here) is said once, by the
// preview: the document that printed it says nothing of it, its end acknowledged in the preview
// is acknowledged for the document too (a window over the document may close at once), and the
// document's own print afterwards is said by the document as before.
TEST_F(PreviewWindowTest, APrintFromThePreviewIsSaidOnceByThePreview) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("run.pdf")));
    doc.SetPrinter(&printer);
    TWindow w(doc);
    ASSERT_NE(w.Model, nullptr);
    w.Model->PrinterOffer = [] {
        return TVLRPrinterOffer{{QStringLiteral("PDF")}, QStringLiteral("PDF"), {}};
    };
    QSignalSpy docFinished(&doc, &TVelloraFMX::printFinished);
    QSignalSpy docReported(&doc, &TVelloraFMX::printReported);
    QSignalSpy printed(w.Model, &TfPreviewFMX::printed);
    QSignalSpy failed(w.Model, &TfPreviewFMX::failed);
    QObject* message = w.Root->property("messageDialog").value<QObject*>();
    ASSERT_NE(message, nullptr);
    w.Model->print(QStringLiteral("PDF"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return printed.count() + failed.count() > 0; }, 120000));
    ASSERT_EQ(printed.count(), 1) << failed.value(0).value(0).toString().toStdString();
    EXPECT_TRUE(message->property("visible").toBool());
    EXPECT_EQ(message->property("text").toString(), printed[0][0].toString());
    EXPECT_EQ(PdfInfo(dir.filePath(QStringLiteral("run.pdf"))).value(QStringLiteral("Pages")),
              QStringLiteral("7"));
    // Whatever the event loop still holds for the job has come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Model->Printing() && !doc.Printing(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(docFinished.count(), 0);
    EXPECT_EQ(docReported.count(), 0);
    EXPECT_EQ(printed.count(), 1);
    QMetaObject::invokeMethod(message, "accept");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !message->property("visible").toBool(); }));
    EXPECT_EQ(doc.closing(), 0);

    doc.PrintWith({});
    ASSERT_TRUE(docFinished.wait(120000));
    EXPECT_EQ(docFinished.count(), 1);
    EXPECT_EQ(printed.count(), 1);
    doc.SetPrinter(nullptr);
}

// A message closed with Enter gives the keys back to the window: the next click on Print opens
// its dialog again, and the next Escape closes the window.
TEST_F(PreviewWindowTest, AMessageClosedWithEnterLeavesTheKeysToTheWindow) {
    TWindow w(doc);
    ASSERT_NE(w.Model, nullptr);
    w.Model->PrinterOffer = [] { return TVLRPrinterOffer{}; };
    w.Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Window));
    QObject* message = w.Root->property("messageDialog").value<QObject*>();
    ASSERT_NE(message, nullptr);
    const auto clickPrint = [&] {
        QQuickItem* print = w.Find("sbPrint");
        ClickWindow(*w.Window,
                    print->mapToScene(QPointF(print->width() / 2, print->height() / 2))
                        .toPoint());
    };
    clickPrint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return message->property("opened").toBool(); }, 5000));
    KeyWindow(*w.Window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !message->property("visible").toBool(); }, 5000));
    clickPrint();
    EXPECT_TRUE(QTest::qWaitFor([&] { return message->property("opened").toBool(); }, 5000));
    KeyWindow(*w.Window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !message->property("visible").toBool(); }, 5000));
    KeyWindow(*w.Window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Window->isVisible(); }, 5000));
}

// A merge the print and export would refuse (the bound dataset gone) is said in the window, and
// neither is offered; with its records bound both are, and nothing is said.
TEST(PreviewWindowMergeTest, AMergeTheJobsRefuseIsSaidAndNotOffered) {
    QTemporaryDir dir;
    TVelloraFMX doc;
    TMergedSheet sheet(doc, 30);
    const auto offered = [](const TWindow& aWindow) {
        return QStringLiteral("print=%1 export=%2 said=%3")
            .arg(aWindow.On("sbPrint"))
            .arg(aWindow.On("butExport"))
            .arg(aWindow.Find("mergeProblem")->property("visible").toBool())
            .toStdString();
    };
    {
        TWindow w(doc);
        ASSERT_NE(w.Model, nullptr);
        EXPECT_EQ(w.Model->MergeProblem(), QString());
        EXPECT_EQ(offered(w), "print=1 export=1 said=0");
    }
    doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
    TWindow w(doc);
    ASSERT_NE(w.Model, nullptr);
    EXPECT_EQ(offered(w), "print=0 export=0 said=1");
    // The export's own answer, word for word.
    doc.ExportDoc(exPNG, dir.filePath(QStringLiteral("page.png")), 1, 1, 100, false, false, false);
    ASSERT_NE(doc.LastJob(), nullptr);
    ASSERT_TRUE(doc.LastJob()->Wait(120000));
    EXPECT_EQ(doc.LastJob()->Result().Outcome, TVLRJobOutcome::Failed);
    EXPECT_EQ(w.Model->MergeProblem().toStdString(), doc.LastJob()->Result().Error.toStdString());
    EXPECT_TRUE(w.Model->MergeProblem().startsWith(QStringLiteral("No records to merge")))
        << w.Model->MergeProblem().toStdString();
}

// A sheet whose labels leave the paper (nine rows of 33.9 mm on A4) is refused by the Quick
// window as the print and the export refuse it, in their words; neither is offered.
TEST(PreviewWindowMergeTest, ASheetThatLeavesItsPaperIsSaidAndNotOffered) {
    QTemporaryDir dir;
    TVelloraFMX doc;
    TMergedSheet sheet(doc, 30);
    // No step makes such a sheet; a file stored so opens as it is, for its owner to mend. It is
    // made on a measure of no document and put in as a reader takes it.
    TVLRMeasure stored(nullptr);
    stored.Assign(*doc.Measure());
    stored.SetRows(9);
    doc.Measure()->Restore(stored);
    doc.ChangeValue(chMeasure);
    TWindow w(doc);
    ASSERT_NE(w.Model, nullptr);
    EXPECT_FALSE(w.On("sbPrint"));
    EXPECT_FALSE(w.On("butExport"));
    EXPECT_TRUE(w.Find("mergeProblem")->property("visible").toBool());
    doc.ExportDoc(exPNG, dir.filePath(QStringLiteral("page.png")), 1, 1, 100, false, false, false);
    ASSERT_NE(doc.LastJob(), nullptr);
    ASSERT_TRUE(doc.LastJob()->Wait(60000));
    ASSERT_EQ(doc.LastJob()->Result().Outcome, TVLRJobOutcome::Failed);
    EXPECT_EQ(w.Model->MergeProblem().toStdString(), doc.LastJob()->Result().Error.toStdString());
}

// Two typed records on a sheet whose counter was designed to run to 1,000: the Quick window
// shows one page of two labels and offers print and export, and the run leaves the document,
// its counter and its history as they were.
TEST(PreviewWindowMergeTest, TwoTypedRecordsShowOnePageOfTwoLabels) {
    TVelloraFMX doc;
    MakeSheet(doc, {}, 1);
    TVLRCounter* counter = TVLRCounter::Create(&doc);
    counter->SetName(QStringLiteral("No"));
    counter->SetNumTo(1000);
    auto* number = dynamic_cast<TVLRText*>(doc.AddBaseText(5 * kMM, 20 * kMM));
    number->SetData(ftCounter, QStringLiteral("No"), QString());
    auto* name = dynamic_cast<TVLRText*>(doc.AddBaseText(5 * kMM, 25 * kMM));
    name->SetData(ftJson, QStringLiteral("name"), QString());
    doc.CalcPending();
    doc.Data()->SetJson(QStringLiteral(R"({"People":[{"name":"Ann"},{"name":"Bob"}]})"));
    doc.Data()->SetDataSel(QStringLiteral("People"));
    doc.Data()->SetLinkData(true);
    doc.MarkSaved();
    const int32_t steps = doc.UndoCount();

    TWindow w(doc);
    ASSERT_NE(w.Model, nullptr);
    EXPECT_EQ(w.PageText(), QStringLiteral("1 / 1"));
    EXPECT_EQ(doc.PrintInfo()->LabelsToPrint(), 2);
    EXPECT_TRUE(w.On("sbPrint"));
    EXPECT_TRUE(w.On("butExport"));
    EXPECT_EQ(w.Model->MergeProblem(), QString());
    EXPECT_EQ(counter->NumTo(), 1000);
    EXPECT_FALSE(doc.ChangedSinceSave());
    EXPECT_EQ(doc.UndoCount(), steps);
}

// The window on page 2 of a sheet merged from SQLite, opened by the opener and closed by its
// close button, for a person to look at.
TEST(PreviewWindowOpenerTest, OpensOverTheDocumentAndReturnsWhenClosed) {
    // A document of a QML engine: the window opens in that engine.
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    ASSERT_TRUE(QmlSmoke(engine, QStringLiteral("import Vellora\nVelloraDocument {}\n"), root));
    TVelloraFMX& doc = *qobject_cast<TVelloraFMX*>(root.get());
    TMergedSheet sheet(doc, 60);
    bool looked = false;
    QTimer::singleShot(0, [&] {
        QQuickWindow* window = nullptr;
        for (QWindow* t : QGuiApplication::topLevelWindows())
            if (auto* q = qobject_cast<QQuickWindow*>(t); q && q->isVisible()) window = q;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->title(), QStringLiteral("    Customers"));
        auto* next = FindItem(*window, "butNext");
        ASSERT_NE(next, nullptr);
        QMetaObject::invokeMethod(next, "clicked");
        QTest::qWait(50);
        const QImage shot = SaveWindowPicture(*window, QStringLiteral("preview-window"));
        EXPECT_EQ(shot.size(), QSize(960, 740));
        looked = true;
        auto* close = FindItem(*window, "butClose");
        ASSERT_NE(close, nullptr);
        QMetaObject::invokeMethod(close, "clicked");
    });
    ShowPreviewWindowFMX(doc);
    EXPECT_TRUE(looked);
    EXPECT_EQ(doc.PrintInfo()->CurrentPage(), 2); // the document keeps the page shown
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
        TExportDoc doc;
        TSheetLayout one;
        one.Rows = 1;
        one.Cols = 1;
        MakeSheet(doc, one, 3);
        auto* code = dynamic_cast<TVLRCodeItem*>(
            doc.AddBaseBarcode(5000, 20000, QByteArray("12"), c.Type));
        ASSERT_NE(code, nullptr);
        code->SetData(ftField, QStringLiteral("code"), QString());
        doc.CalcPending();
        doc.Data()->SetJson(QString::fromUtf8(c.Json));
        doc.Data()->SetDataSel(QStringLiteral("records"));
        doc.Data()->SetLinkData(true);
        TWindow w(doc);
        ASSERT_NE(w.Model, nullptr);
        w.Root->setProperty("visible", true);
        QQuickItem* bar = w.Find("mergeProblem");
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(w.Model->PageProblem().isEmpty()) << w.Model->PageProblem().toStdString();
        EXPECT_FALSE(bar->isVisible());
        w.Click("butNext");
        ASSERT_EQ(doc.PrintInfo()->CurrentPage(), 2);
        EXPECT_TRUE(bar->isVisible());
        QTemporaryDir dir;
        doc.ExportDoc(exPNG, dir.filePath(QStringLiteral("page.png")), 2, 1, 100, false, false,
                      false);
        ASSERT_NE(doc.LastJob(), nullptr);
        ASSERT_TRUE(doc.LastJob()->Wait(60000));
        ASSERT_EQ(doc.LastJob()->Result().Outcome, TVLRJobOutcome::Failed);
        EXPECT_EQ(bar->property("text").toString().toStdString(),
                  doc.LastJob()->Result().Error.toStdString());
        EXPECT_EQ(w.Model->PageProblem().toStdString(),
                  QString::fromUtf8(c.Said).arg(code->ID()).toStdString());
        w.Click("butNext");
        EXPECT_FALSE(bar->isVisible());
    }
}

} // namespace
} // namespace kvt::test
