// Printing from the designer window through a real print scheduler: the test starts its own
// cupsd (its own folders, a loopback port) with a queue whose back end keeps each job's PDF and
// the copies and options it was given, then prints the bundled sample as a user does (File ->
// Print, the print dialog, the progress window): the pages that arrive, their paper and codes;
// copies and a page range; a cancel and a closed window that leave no job; a queue removed
// before and while printing, reported with the printer's name; a stopped queue and a job on
// hold said as held with the scheduler's reason; a back end failing after the hand-over; the
// system's default printer and the run's pages offered by the dialog; the question of a quit
// during a print, which follows the job; the scheduler stopped before and during the dialog,
// said as such.

#include "core/document/merge/PrintInfo.h"
#include "core/tests/rtl/Deadline.h"
#include "draw/tests/common/DrawTesting.h"
#include "examples/designer/MainWindow.h"
#include "examples/tests/TestScheduler.h"
#include "examples/tests/WindowSession.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/preview/PreviewForm.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <ZXing/ReadBarcode.h>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <set>

// Messages and job lines in a failure, as text.
inline void PrintTo(const QString& aText, std::ostream* aOut) {
    *aOut << '"' << aText.toStdString() << '"';
}

namespace kvt::test {
namespace {

// The print dialog answered as a user fills it, noting what it was opened on.
class TPrintServices : public TScriptedServices {
public:
    bool ChoosePrint(TVLRPrintOptions& aChoice, int32_t aPages, int32_t, QWidget*) override {
        Log << QStringLiteral("Print dialog");
        Offered = aChoice.PrinterName;
        OfferedPages = aPages;
        if (WhileOpen) WhileOpen();
        aChoice = Choice;
        return true;
    }
    // A question with its Yes and Cancel is asked with the platform's message box when
    // RealQuestions is set: it stays until a user or the window closes it.
    TMsgButton Message(TMsgKind aKind, const QString& aText, unsigned aButtons,
                       QWidget* aParent) override {
        if (!RealQuestions || aKind != TMsgKind::Confirmation)
            return TScriptedServices::Message(aKind, aText, aButtons, aParent);
        Log << QStringLiteral("Confirmation ") + aText;
        return TDialogServices().Message(aKind, aText, aButtons, aParent);
    }
    TVLRPrintOptions Choice;
    QString Offered;
    int32_t OfferedPages = 0;
    // What happens while the dialog is open.
    std::function<void()> WhileOpen;
    bool RealQuestions = false;
};

// A print's end as sent: a job the printer had not done yet when the print ended is said
// sent and printing ("; printing."), one it had done sent; both are sent.
QString AsSent(const QString& aSaid) {
    QString said = aSaid;
    if (said.startsWith(QStringLiteral("Information Sent ")))
        said.replace(QStringLiteral("; printing."), QStringLiteral("."));
    return said;
}

// The Code 128 numbers on a page: each label's customer number.
std::set<std::string> Numbers(const QImage& aPage) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    hints.setTryHarder(true);
    const QImage grey = aPage.convertToFormat(QImage::Format_Grayscale8);
    std::set<std::string> out;
    for (const ZXing::Result& r : ZXing::ReadBarcodes(
             ZXing::ImageView(grey.constBits(), grey.width(), grey.height(),
                              ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine())),
             hints))
        out.insert(r.text());
    return out;
}

// The sample's customer numbers of sheet aPage (24 labels a sheet).
std::set<std::string> SheetNumbers(int aPage) {
    std::set<std::string> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "sheet");
        db.setDatabaseName(kSamples + QStringLiteral("/customers.sqlite"));
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT number FROM customers ORDER BY number "
                                          "LIMIT 24 OFFSET %1")
                               .arg((aPage - 1) * 24)));
        while (q.next())
            out.insert(q.value(0).toString().toStdString());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sheet"));
    return out;
}

class PrintQueueTest : public TWindowSession<TPrintServices> {
protected:
    static void SetUpTestSuite() { scheduler = new TScheduler(); }
    static void TearDownTestSuite() {
        delete scheduler;
        scheduler = nullptr;
    }
    PrintQueueTest() : TWindowSession("print-test", TWindowOpen::Later) {}

    // The window with the bundled sample and its database, copied to the test's folder.
    void OpenSample() {
        ASSERT_TRUE(scheduler->Error.isEmpty()) << scheduler->Error.toStdString();
        ASSERT_NO_FATAL_FAILURE(CopySample());
        Open();
        ASSERT_TRUE(w->OpenFile(File(QStringLiteral("labels.json"))));
    }
    void Print(const TVLRPrintOptions& aChoice) {
        services.Choice = aChoice;
        QAction* print = w->Action(QStringLiteral("actPrint"));
        ASSERT_NE(print, nullptr);
        print->trigger();
    }
    // The message the print ended with: sent, held, cancelled or failed (what was said before
    // the dialog opened is not the end).
    QString Ended() {
        QString found;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QString& line : services.Log)
                    if (line == QStringLiteral("Print dialog"))
                        found.clear();
                    else if (line.startsWith(QStringLiteral("Information ")) ||
                             line.startsWith(QStringLiteral("Warning ")) ||
                             line.startsWith(QStringLiteral("Error ")))
                        found = line;
                return !found.isEmpty();
            },
            180000))
            << services.Log.join(u'\n').toStdString();
        return found;
    }
    // Waits until aText was said (a message of the log); false when it never was.
    bool Said(const QString& aText) {
        return QTest::qWaitFor([&] { return services.Log.contains(aText); }, 60000);
    }
    QProgressDialog* Progress() {
        return w->findChild<QProgressDialog*>(QStringLiteral("PrintProgress"));
    }
    // Waits until the job has printed aPages pages, as its progress window shows.
    void WaitForPages(int aPages) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Progress() && Progress()->value() >= aPages; }, 120000));
        EXPECT_TRUE(Progress()->isVisible());
        EXPECT_TRUE(Progress()->labelText().contains(QStringLiteral("Printing page")))
            << Progress()->labelText().toStdString();
    }

    static inline TScheduler* scheduler = nullptr;
};

TEST_F(PrintQueueTest, SampleArrivesWithTheCopiesAndPagesAsked) {
    struct TCase {
        const char* Name;
        int Copies;
        int From;
        int To;
        int Pages;     // pages that arrive
        int FirstPage; // the sheet of the run the first page shows
        const char* Said;
    };
    const TCase cases[] = {
        {"the whole run", 1, 0, 0, 42, 1, "Sent 42 pages to \"labels\"."},
        {"two copies of pages 3 to 5", 2, 3, 5, 3, 3, "Sent 3 pages to \"labels\"."},
        {"page 7 alone", 1, 7, 7, 1, 7, "Sent 1 page to \"labels\"."},
    };
    OpenSample();
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("labels")));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        services.Log.clear();
        const QStringList before = scheduler->JobFiles();
        Print(TVLRPrintOptions(QStringLiteral("labels"), c.Copies, c.From, c.To));
        EXPECT_EQ(AsSent(Ended()), QStringLiteral("Information ") + QString::fromUtf8(c.Said));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return scheduler->JobFiles().size() == before.size() + 1; }, 60000));
        // The file that came: the names sort by text, job-10 before job-9.
        QString arrived;
        for (const QString& name : scheduler->JobFiles())
            if (!before.contains(name)) arrived = name;
        const QString pdf = QDir(scheduler->Out()).filePath(arrived);
        const auto info = PdfInfo(pdf);
        EXPECT_EQ(info.value(QStringLiteral("Pages")).toInt(), c.Pages);
        EXPECT_TRUE(info.value(QStringLiteral("Page size")).contains(QStringLiteral("(A4)")))
            << info.value(QStringLiteral("Page size")).toStdString();
        EXPECT_EQ(Numbers(PdfPage(pdf, 1, 300)), SheetNumbers(c.FirstPage));
        QFile options(QString(pdf).replace(QStringLiteral(".pdf"), QStringLiteral(".options")));
        ASSERT_TRUE(options.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(options.readAll()).split(u'\n');
        EXPECT_EQ(lines.value(0), QString::number(c.Copies));
        EXPECT_TRUE(lines.value(1).contains(QStringLiteral("media=A4")))
            << lines.value(1).toStdString();
    }
}

TEST_F(PrintQueueTest, CancelledPrintLeavesNoJob) {
    struct TCase {
        const char* Name;
        bool CloseWindow; // else the progress window's Cancel
    };
    OpenSample();
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("cancelled")));
    for (const TCase& c : {TCase{"Cancel", false}, TCase{"window closed", true}}) {
        SCOPED_TRACE(c.Name);
        if (!w) OpenSample();
        services.Log.clear();
        const QStringList jobs = scheduler->Jobs();
        const QStringList files = scheduler->JobFiles();
        Print(TVLRPrintOptions(QStringLiteral("cancelled"), 1, 0, 0));
        WaitForPages(2);
        if (c.CloseWindow) {
            Close();
        } else {
            QPushButton* cancel = Progress()->findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
            EXPECT_EQ(Ended(), QStringLiteral("Information Printing was cancelled: nothing was "
                                              "sent to \"cancelled\"."));
        }
        // One page printed after it to the same queue: once it is there, whatever the cancelled
        // print had sent before it would be there too.
        if (!w) OpenSample();
        services.Log.clear();
        Print(TVLRPrintOptions(QStringLiteral("cancelled"), 1, 1, 1));
        EXPECT_EQ(Ended(), QStringLiteral("Information Sent 1 page to \"cancelled\"."));
        WaitUntil([&] { return scheduler->JobFiles().size() > files.size(); },
                  "the page printed after the cancelled print to arrive");
        EXPECT_EQ(scheduler->Jobs().size(), jobs.size() + 1) << "the cancelled print sent a job";
        EXPECT_EQ(scheduler->JobFiles().size(), files.size() + 1)
            << "the cancelled print sent a file";
    }
}

TEST_F(PrintQueueTest, RemovedQueueIsNamedAndNothingIsReportedPrinted) {
    OpenSample();
    {
        SCOPED_TRACE("the document's queue removed before File > Print");
        ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("deleted")));
        ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("other")));
        Doc().PrintInfo()->SetPrinterName(QStringLiteral("deleted"));
        ASSERT_TRUE(scheduler->RemoveQueue(QStringLiteral("deleted")));
        services.Log.clear();
        Print(TVLRPrintOptions(QStringLiteral("other"), 1, 1, 1));
        ASSERT_GE(services.Log.size(), 2);
        // Said before the dialog opens on another printer.
        EXPECT_EQ(services.Log[0], QStringLiteral("Warning Cannot print on \"deleted\": the "
                                                  "printer is not installed. Choose another "
                                                  "printer."));
        EXPECT_EQ(services.Log[1], QStringLiteral("Print dialog"));
        EXPECT_NE(services.Offered, QStringLiteral("deleted"));
        EXPECT_FALSE(services.Offered.isEmpty());
        EXPECT_EQ(AsSent(Ended()), QStringLiteral("Information Sent 1 page to \"other\"."));
    }
    {
        SCOPED_TRACE("removed while the dialog was open");
        services.Log.clear();
        Print(TVLRPrintOptions(QStringLiteral("gone"), 1, 0, 0));
        EXPECT_EQ(Ended(),
                  QStringLiteral("Error Cannot print on \"gone\": the printer is not installed"));
    }
    {
        SCOPED_TRACE("removed while printing");
        ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("removed")));
        services.Log.clear();
        const QStringList files = scheduler->JobFiles();
        Print(TVLRPrintOptions(QStringLiteral("removed"), 1, 0, 0));
        // Taken away as soon as the job runs: on a busy machine the scheduler's tool can take
        // longer than the whole run, whose file then reached the queue before it went.
        ASSERT_TRUE(Progress() && Progress()->isVisible());
        ASSERT_TRUE(scheduler->RemoveQueue(QStringLiteral("removed")));
        const QString message = Ended();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Error Cannot print on \"removed\": ")))
            << message.toStdString();
        EXPECT_FALSE(services.Log.join(u'\n').contains(QStringLiteral("Sent ")));
        EXPECT_EQ(scheduler->JobFiles(), files);
    }
}

// A job the scheduler keeps instead of printing is said as held, with the scheduler's reason:
// a stopped queue and a queue that puts every job on hold.
TEST_F(PrintQueueTest, HeldJobIsSaidWithTheSchedulersReason) {
    struct TCase {
        const char* Queue;
        QStringList Options; // the queue's defaults
        bool Stop;           // stopped with a reason, as a user stops a printer
        const char* Said;
    };
    const TCase cases[] = {
        {"stopped",
         {},
         true,
         "Warning \"stopped\" holds the 1 page sent: the printer is stopped (Out of labels)."},
        {"onhold",
         {QStringLiteral("job-hold-until-default=indefinite")},
         false,
         "Warning \"onhold\" holds the 1 page sent: the job is on hold until it is released."},
    };
    OpenSample();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Queue);
        const QString queue = QString::fromLatin1(c.Queue);
        ASSERT_TRUE(scheduler->AddQueue(queue, c.Options));
        if (c.Stop)
            ASSERT_TRUE(
                scheduler->Run(QStringLiteral("cupsdisable"),
                               {QStringLiteral("-r"), QStringLiteral("Out of labels"), queue}));
        services.Log.clear();
        Print(TVLRPrintOptions(queue, 1, 1, 1));
        EXPECT_EQ(Ended(), QString::fromUtf8(c.Said));
        EXPECT_FALSE(services.Log.join(u'\n').contains(QStringLiteral("Sent ")));
    }
}

// A back end that fails after the scheduler took the job: by the queue's error policy the
// printer stops (the job is said as held, with the back end's reason) or the job is given up
// (the print is said as failed, naming the printer and why); neither is said as sent.
TEST_F(PrintQueueTest, BackEndFailingAfterTheHandOverIsSaid) {
    struct TCase {
        const char* Queue;
        const char* Policy; // the queue's printer-error-policy
        const char* Said;
    };
    const TCase cases[] = {
        {"jams", "stop-printer",
         "Warning \"jams\" holds the 1 page sent: the printer is stopped (Paper jam)."},
        {"gives-up", "abort-job",
         "Error Cannot print on \"gives-up\": the print system gave the job up (Paper jam)"},
    };
    OpenSample();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Queue);
        const QString queue = QString::fromLatin1(c.Queue);
        ASSERT_TRUE(scheduler->AddQueue(
            queue, {QStringLiteral("printer-error-policy=") + QString::fromLatin1(c.Policy)},
            QStringLiteral("failing:1")));
        services.Log.clear();
        Print(TVLRPrintOptions(queue, 1, 1, 1));
        // Said at the hand-over, or by the follow after it when the back end took its time.
        EXPECT_TRUE(Said(QString::fromUtf8(c.Said))) << services.Log.join(u'\n').toStdString();
        EXPECT_FALSE(services.Log.join(u'\n').contains(QStringLiteral("Sent 1 page to \"") + queue +
                                                       QStringLiteral("\".")));
    }
}

// A job the print system still holds when the print ends is followed for as long as it is
// there: a back end that fails long after the hand-over and stops its printer, and one the
// scheduler keeps retrying, are said in the window (a message and the status bar), after the
// print was said sent and printing.
TEST_F(PrintQueueTest, LateFailureOfAJobSentIsSaid) {
    struct TCase {
        const char* Queue;
        const char* Device;
        const char* Policy;
        const char* Said;
    };
    const TCase cases[] = {
        {"late-jam", "failing:1:12", "stop-printer",
         "Warning \"late-jam\" holds the 1 page sent: the printer is stopped (Paper jam)."},
        {"retries", "failing:1", "retry-current-job",
         "Warning \"retries\" failed to print the 1 page sent and tries again: Paper jam."},
    };
    OpenSample();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Queue);
        const QString queue = QString::fromLatin1(c.Queue);
        ASSERT_TRUE(scheduler->AddQueue(
            queue, {QStringLiteral("printer-error-policy=") + QString::fromLatin1(c.Policy)},
            QString::fromLatin1(c.Device)));
        services.Log.clear();
        Print(TVLRPrintOptions(queue, 1, 1, 1));
        EXPECT_EQ(Ended(),
                  QStringLiteral("Information Sent 1 page to \"%1\"; printing.").arg(queue));
        const QString said = QString::fromUtf8(c.Said);
        EXPECT_TRUE(Said(said)) << services.Log.join(u'\n').toStdString();
        EXPECT_EQ(w->statusBar()->currentMessage(), said.mid(said.indexOf(u' ') + 1));
        // A job cancelled at the scheduler ends the follow, said too.
        ASSERT_TRUE(scheduler->Run(QStringLiteral("cancel"), {QStringLiteral("-a"), queue}));
        EXPECT_TRUE(Said(QStringLiteral("Error Cannot print on \"%1\": the job was cancelled at "
                                        "the print system")
                             .arg(queue)))
            << services.Log.join(u'\n').toStdString();
    }
}

// The dialog opens on the system's default printer (the document names none) and offers the
// run's pages; a range past the run is refused before a page is drawn.
TEST_F(PrintQueueTest, DialogOffersTheDefaultPrinterAndTheRunsPages) {
    OpenSample();
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("aaa-first")));
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("zzz-default")));
    ASSERT_TRUE(scheduler->Run(QStringLiteral("lpadmin"),
                               {QStringLiteral("-d"), QStringLiteral("zzz-default")}));
    ASSERT_TRUE(Doc().PrintInfo()->PrinterName().isEmpty());
    services.Log.clear();
    Print(TVLRPrintOptions(QStringLiteral("zzz-default"), 1, 50, 60));
    EXPECT_EQ(services.Offered, QStringLiteral("zzz-default"));
    EXPECT_EQ(services.OfferedPages, 42);
    // Refused as the print starts, not once the run was drawn.
    ASSERT_NE(Doc().LastJob(), nullptr);
    EXPECT_TRUE(Doc().LastJob()->IsFinished());
    EXPECT_EQ(Ended(), QStringLiteral("Error Cannot print on \"zzz-default\": The run has no "
                                      "page 50; it has 42 pages"));
}

// Quit while a print runs asks; the question follows the job: once the pages are sent it
// closes itself and the window goes.
TEST_F(PrintQueueTest, QuitQuestionFollowsThePrint) {
    OpenSample();
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("quit")));
    services.Log.clear();
    Print(TVLRPrintOptions(QStringLiteral("quit"), 1, 0, 0));
    WaitForPages(1);
    services.RealQuestions = true;
    // A question that never closes itself is answered Cancel in the end, as a user would.
    bool answered = false;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        for (QMessageBox* box : w->findChildren<QMessageBox*>()) {
            answered = true;
            box->done(QMessageBox::Cancel);
        }
    });
    giveUp.start(150000);
    const bool closed = w->close();
    giveUp.stop();
    services.RealQuestions = false;
    EXPECT_TRUE(services.Log.contains(
        QStringLiteral("Confirmation A print or an export is still running. Stop it and quit?")))
        << services.Log.join(u'\n').toStdString();
    EXPECT_TRUE(
        services.Log.contains(QStringLiteral("Information Sent 42 pages to \"quit\".")) ||
        services.Log.contains(QStringLiteral("Information Sent 42 pages to \"quit\"; printing.")))
        << services.Log.join(u'\n').toStdString();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(w->findChildren<QMessageBox*>().isEmpty());
}

// A window closed while its print runs, to a queue that rejects jobs and to a stopped one: the
// close asks first, the question closes itself when the print ends, the end is said, and only
// then does the window go. The designer's window and the preview's alike.
TEST_F(PrintQueueTest, WindowClosedDuringAPrintSaysItsEndFirst) {
    struct TCase {
        const char* Queue;
        const char* Tool; // cupsreject or cupsdisable
        bool Preview;     // else the designer's window
        const char* Said;
    };
    const TCase cases[] = {
        {"refuses", "cupsreject", false,
         "Error Cannot print on \"refuses\": the printer rejects jobs (Paper jam)"},
        {"halted", "cupsdisable", false,
         "Warning \"halted\" holds the 42 pages sent: the printer is stopped (Out of labels)."},
        {"refuses", "cupsreject", true,
         "Error Cannot print on \"refuses\": the printer rejects jobs (Paper jam)"},
        {"halted", "cupsdisable", true,
         "Warning \"halted\" holds the 42 pages sent: the printer is stopped (Out of labels)."},
    };
    QStringList added;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Queue) + (c.Preview ? " from the preview" : ""));
        if (!w) OpenSample();
        const QString queue = QString::fromLatin1(c.Queue);
        if (!added.contains(queue)) {
            added << queue;
            ASSERT_TRUE(scheduler->AddQueue(queue));
            ASSERT_TRUE(scheduler->Run(QString::fromLatin1(c.Tool),
                                       {QStringLiteral("-r"),
                                        QString::fromLatin1(c.Tool) == QStringLiteral("cupsreject")
                                            ? QStringLiteral("Paper jam")
                                            : QStringLiteral("Out of labels"),
                                        queue}));
        }
        services.Log.clear();
        services.Choice = TVLRPrintOptions(queue, 1, 0, 0);
        std::unique_ptr<TfPreview> preview;
        QWidget* window = w.get();
        if (c.Preview) {
            preview = std::make_unique<TfPreview>(w.get());
            preview->Ini(Doc());
            preview->show();
            preview->butPrint->click();
            window = preview.get();
        } else {
            w->Action(QStringLiteral("actPrint"))->trigger();
        }
        const auto progress = [&] {
            return window->findChild<QProgressDialog*>(QStringLiteral("PrintProgress"));
        };
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return progress() && progress()->value() >= 1; }, 120000));
        services.RealQuestions = true;
        window->close();
        services.RealQuestions = false;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 120000))
            << services.Log.join(u'\n').toStdString();
        const qsizetype asked = services.Log.indexOf(QStringLiteral(
            "Confirmation A print or an export is still running. Stop it and quit?"));
        const qsizetype said = services.Log.indexOf(QString::fromUtf8(c.Said));
        EXPECT_GE(asked, 0) << services.Log.join(u'\n').toStdString();
        EXPECT_GT(said, asked) << services.Log.join(u'\n').toStdString();
        if (!c.Preview) Close();
    }
}

// The scheduler stopped before File > Print and while the dialog is open: said as the print
// system that cannot be reached, naming the printer, never as a printer not installed.
TEST_F(PrintQueueTest, StoppedSchedulerIsSaidAsSuch) {
    OpenSample();
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("down")));
    const QString said =
        QStringLiteral("Error Cannot print on \"down\": the print system at %1 cannot be reached")
            .arg(scheduler->Server());
    // The next test finds the scheduler running.
    struct TRestart {
        TScheduler& Scheduler;
        ~TRestart() { Scheduler.Start(); }
    } restart{*scheduler};
    {
        SCOPED_TRACE("stopped before File > Print");
        Doc().PrintInfo()->SetPrinterName(QStringLiteral("down"));
        scheduler->Stop();
        services.Log.clear();
        Print(TVLRPrintOptions(QStringLiteral("down"), 1, 1, 1));
        EXPECT_EQ(services.Log, QStringList{said});
        scheduler->Start();
        ASSERT_TRUE(scheduler->Error.isEmpty()) << scheduler->Error.toStdString();
    }
    {
        SCOPED_TRACE("stopped while the dialog is open");
        services.Log.clear();
        services.WhileOpen = [] { scheduler->Stop(); };
        Print(TVLRPrintOptions(QStringLiteral("down"), 1, 1, 1));
        services.WhileOpen = nullptr;
        EXPECT_EQ(Ended(), said);
        EXPECT_FALSE(services.Log.join(u'\n').contains(QStringLiteral("not installed")));
    }
}

// The preview's Print keeps the printer by its name: a queue that sorts first, added after a
// print, moves neither the preview's next print nor File > Print; a printer removed since is
// said before the dialog opens on another.
TEST_F(PrintQueueTest, PreviewKeepsThePrinterByNameWhenQueuesCome) {
    OpenSample();
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("mmm-raw")));
    TfPreview preview(w.get());
    preview.Ini(Doc());
    services.Log.clear();
    services.Choice = TVLRPrintOptions(QStringLiteral("mmm-raw"), 1, 1, 1);
    preview.butPrint->click();
    EXPECT_EQ(AsSent(Ended()), QStringLiteral("Information Sent 1 page to \"mmm-raw\"."));
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("aaa-new")));
    {
        SCOPED_TRACE("the preview's next print");
        services.Offered.clear();
        services.Log.clear();
        preview.butPrint->click();
        EXPECT_EQ(services.Offered, QStringLiteral("mmm-raw"));
        EXPECT_EQ(AsSent(Ended()), QStringLiteral("Information Sent 1 page to \"mmm-raw\"."));
    }
    {
        SCOPED_TRACE("File > Print in the same window");
        services.Offered.clear();
        services.Log.clear();
        Print(TVLRPrintOptions(QStringLiteral("mmm-raw"), 1, 1, 1));
        EXPECT_EQ(services.Offered, QStringLiteral("mmm-raw"));
        EXPECT_EQ(AsSent(Ended()), QStringLiteral("Information Sent 1 page to \"mmm-raw\"."));
    }
    {
        SCOPED_TRACE("the printer removed");
        ASSERT_TRUE(scheduler->RemoveQueue(QStringLiteral("mmm-raw")));
        services.Log.clear();
        services.Choice = TVLRPrintOptions(QStringLiteral("aaa-new"), 1, 1, 1);
        preview.butPrint->click();
        ASSERT_GE(services.Log.size(), 2);
        EXPECT_EQ(services.Log[0], QStringLiteral("Warning Cannot print on \"mmm-raw\": the "
                                                  "printer is not installed. Choose another "
                                                  "printer."));
        EXPECT_EQ(services.Log[1], QStringLiteral("Print dialog"));
        EXPECT_EQ(AsSent(Ended()), QStringLiteral("Information Sent 1 page to \"aaa-new\"."));
    }
}

} // namespace
} // namespace kvt::test
