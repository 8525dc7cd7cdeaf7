// The Quick example and the Quick module printing through a print scheduler of the test's own
// (TestScheduler.h): the example's tool bar print, the module's print() and the preview
// window's print say a stopped queue and a rejecting queue with the scheduler's reason, at the
// level of a warning and an error; a scheduler gone before the dialog and while it is open is
// said naming the printer; closing the window while a print runs asks first, and the question
// follows the print.

#include "core/document/merge/PrintInfo.h"
#include "examples/quick/DocumentSession.h"
#include "examples/tests/QuickScript.h"
#include "examples/tests/TestScheduler.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/preview/PreviewFormFMX.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {
namespace {

class QuickPrintQueueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scheduler = new TScheduler(); }
    static void TearDownTestSuite() {
        delete scheduler;
        scheduler = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(scheduler->Error.isEmpty()) << scheduler->Error.toStdString();
        engine.addImportPath(QStringLiteral(VELLORA_QML_IMPORT_DIR));
        engine.rootContext()->setContextProperty(QStringLiteral("session"), &session);
        engine.load(QUrl(QStringLiteral("qrc:/vellora-quick/Main.qml")));
        ASSERT_FALSE(engine.rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_NE(window, nullptr);
        doc = window->findChild<TVelloraFMX*>(QStringLiteral("doc"));
        ASSERT_NE(doc, nullptr);
        session.SetDocument(doc);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_EQ(session.open(QStringLiteral(VELLORA_SAMPLES "/labels.json")), QString());
        status = window->findChild<QObject*>(QStringLiteral("status"));
        dialog = window->findChild<QObject*>(QStringLiteral("printDialog"));
        ASSERT_NE(status, nullptr);
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override { session.SetDocument(nullptr); }

    QString Status() const { return status->property("text").toString(); }
    // The tool bar's Print, its dialog opened on aQueue with pages aFrom to aTo (0: all);
    // aWhileOpen happens before OK.
    void PrintFromToolBar(const QString& aQueue, int aFrom, int aTo,
                          const std::function<void()>& aWhileOpen = {}) {
        QQuickItem* button = FindUnder(window->contentItem(), QStringLiteral("butPrint"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(
            window, Qt::LeftButton, Qt::NoModifier,
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 5000))
            << Status().toStdString();
        QObject* printers = window->findChild<QObject*>(QStringLiteral("printers"));
        const int row = printers->property("names").toStringList().indexOf(aQueue);
        ASSERT_GE(row, 0);
        printers->setProperty("currentIndex", row);
        if (aFrom > 0) {
            window->findChild<QObject*>(QStringLiteral("pagesOnly"))->setProperty("checked", true);
            window->findChild<QObject*>(QStringLiteral("fromPage"))->setProperty("value", aFrom);
            window->findChild<QObject*>(QStringLiteral("toPage"))->setProperty("value", aTo);
        }
        if (aWhileOpen) aWhileOpen();
        QMetaObject::invokeMethod(dialog, "accept");
    }
    // Waits for the window's status to say how the print ended; what it says then (a wait in
    // vain shows in the comparison that follows).
    QString Said(const QString& aStart) {
        const bool said =
            QTest::qWaitFor([&] { return !doc->Printing() && Status().startsWith(aStart); }, 60000);
        return said ? Status() : QStringLiteral("(still) ") + Status();
    }

    // The window's message of a print's end, or of what the print system said later: waits for
    // it to show aText, then closes it with OK. False when it never showed it.
    ::testing::AssertionResult Acknowledge(const QString& aText) {
        QObject* box = window->findChild<QObject*>(QStringLiteral("printOutcome"));
        if (!box) return ::testing::AssertionFailure() << "no message of a print's end";
        const bool shown = QTest::qWaitFor(
            [&] { return box->property("visible").toBool() && box->property("text") == aText; },
            60000);
        if (!shown)
            return ::testing::AssertionFailure()
                   << "shown: " << box->property("visible").toBool() << " \""
                   << box->property("text").toString().toStdString() << "\"";
        QMetaObject::invokeMethod(box, "accept");
        return ::testing::AssertionSuccess();
    }
    // A print's end as sent: said sent and printing when the printer had not done it yet.
    static QString AsSent(QString aSaid) {
        if (aSaid.startsWith(QStringLiteral("Sent ")))
            aSaid.replace(QStringLiteral("; printing."), QStringLiteral("."));
        return aSaid;
    }
    // The preview window of the document, and its model.
    std::unique_ptr<QObject> Preview(TfPreviewFMX*& aModel) {
        std::unique_ptr<QObject> root(CreatePreviewWindowFMX(engine, *doc));
        aModel = root ? qobject_cast<TfPreviewFMX*>(root->property("model").value<QObject*>())
                      : nullptr;
        return root;
    }

    static inline TScheduler* scheduler = nullptr;
    TDocumentSession session;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    TVelloraFMX* doc = nullptr;
    QObject* status = nullptr;
    QObject* dialog = nullptr;
};

// A stopped queue holds the pages; a rejecting one refuses them; a back end that fails after the
// scheduler took the job stops its printer or has the job given up, by the queue's error policy:
// each is said with the scheduler's reason on the example's tool bar, by the module's print()
// and by the preview.
TEST_F(QuickPrintQueueTest, StoppedAndRejectingQueuesAreSaidWithTheirReason) {
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("stopped")));
    ASSERT_TRUE(scheduler->Run(
        QStringLiteral("cupsdisable"),
        {QStringLiteral("-r"), QStringLiteral("Out of labels"), QStringLiteral("stopped")}));
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("jammed")));
    ASSERT_TRUE(scheduler->Run(
        QStringLiteral("cupsreject"),
        {QStringLiteral("-r"), QStringLiteral("Paper jam"), QStringLiteral("jammed")}));
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("fails"),
                                    {QStringLiteral("printer-error-policy=stop-printer")},
                                    QStringLiteral("failing:1")));
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("gives-up"),
                                    {QStringLiteral("printer-error-policy=abort-job")},
                                    QStringLiteral("failing:1")));
    struct TCase {
        const char* Queue;
        int Level;
        const char* Said;
    };
    const TCase cases[] = {
        {"stopped", 1,
         "\"stopped\" holds the 1 page sent: the printer is stopped (Out of labels)."},
        {"jammed", 2, "Cannot print on \"jammed\": the printer rejects jobs (Paper jam)"},
        {"fails", 1, "\"fails\" holds the 1 page sent: the printer is stopped (Paper jam)."},
        {"gives-up", 2,
         "Cannot print on \"gives-up\": the print system gave the job up (Paper jam)"},
    };
    for (const TCase& c : cases) {
        const QString queue = QString::fromLatin1(c.Queue);
        const QString said = QString::fromUtf8(c.Said);
        {
            SCOPED_TRACE("the example's tool bar");
            QSignalSpy finished(doc, &TVelloraFMX::printFinished);
            PrintFromToolBar(queue, 1, 1);
            EXPECT_EQ(Said(said.left(12)), said);
            ASSERT_EQ(finished.count(), 1);
            EXPECT_EQ(finished[0][2].toInt(), c.Level);
            // Not as asked: said in a message too.
            EXPECT_TRUE(Acknowledge(said));
        }
        {
            SCOPED_TRACE("the module's print()");
            doc->PrintInfo()->SetPrinterName(queue);
            QSignalSpy finished(doc, &TVelloraFMX::printFinished);
            doc->PrintWith(TVLRPrintOptions({}, 1, 2, 2));
            ASSERT_TRUE(finished.wait(60000));
            EXPECT_EQ(finished[0][1].toString(), said);
            EXPECT_EQ(finished[0][2].toInt(), c.Level);
        }
        {
            SCOPED_TRACE("the preview window");
            std::unique_ptr<QObject> root(CreatePreviewWindowFMX(engine, *doc));
            auto* model =
                root ? qobject_cast<TfPreviewFMX*>(root->property("model").value<QObject*>())
                     : nullptr;
            ASSERT_NE(model, nullptr);
            QSignalSpy failed(model, &TfPreviewFMX::failed);
            QSignalSpy printed(model, &TfPreviewFMX::printed);
            model->print(queue, 1, 1, 1);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return failed.count() + printed.count() > 0; }, 60000));
            QSignalSpy& got = c.Level == 2 ? failed : printed;
            ASSERT_EQ(got.count(), 1);
            EXPECT_EQ(got[0][0].toString(), said);
        }
    }
}

// The scheduler stopped before the tool bar's Print and while its dialog is open: said as the
// print system that cannot be reached, naming the printer last used, never as a printer not
// installed or as printed.
TEST_F(QuickPrintQueueTest, AStoppedSchedulerIsSaidNamingThePrinter) {
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("down")));
    struct TRestart {
        TScheduler& Scheduler;
        ~TRestart() { Scheduler.Start(); }
    } restart{*scheduler};
    // Printed once: the window's printer.
    PrintFromToolBar(QStringLiteral("down"), 1, 1);
    EXPECT_EQ(AsSent(Said(QStringLiteral("Sent"))), QStringLiteral("Sent 1 page to \"down\"."));
    const QString said =
        QStringLiteral("Cannot print on \"down\": the print system at %1 cannot be reached")
            .arg(scheduler->Server());
    {
        SCOPED_TRACE("while the dialog is open");
        PrintFromToolBar(QStringLiteral("down"), 1, 1, [] { scheduler->Stop(); });
        EXPECT_EQ(Said(QStringLiteral("Cannot")), said);
    }
    {
        SCOPED_TRACE("before the dialog");
        QQuickItem* button = FindUnder(window->contentItem(), QStringLiteral("butPrint"));
        QTest::mouseClick(
            window, Qt::LeftButton, Qt::NoModifier,
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        EXPECT_EQ(Status(), said);
        EXPECT_FALSE(dialog->property("visible").toBool());
    }
}

// The dialog offers the run's pages, the default first and marked; closing the window while
// the print runs asks, the print goes on to the scheduler, and the question follows it: once
// the print is said and its message closed, the window goes.
TEST_F(QuickPrintQueueTest, ClosingTheWindowWhilePrintingAsksAndThePrintArrives) {
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("whole")));
    ASSERT_TRUE(
        scheduler->Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("whole")}));
    const QStringList files = scheduler->JobFiles();
    PrintFromToolBar(QStringLiteral("whole"), 0, 0, [&] {
        QObject* printers = window->findChild<QObject*>(QStringLiteral("printers"));
        EXPECT_EQ(printers->property("model").toStringList().value(0),
                  QStringLiteral("whole (default)"));
        EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("toPage"))->property("to").toInt(),
                  42);
    });
    ASSERT_TRUE(doc->Printing());
    EXPECT_TRUE(FindUnder(window->contentItem(), QStringLiteral("butCancelPrint")) != nullptr);
    window->close();
    QObject* question = window->findChild<QObject*>(QStringLiteral("printingDialog"));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(question->property("visible").toBool());
    QObject* box = window->findChild<QObject*>(QStringLiteral("printOutcome"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->property("visible").toBool(); }, 120000))
        << Status().toStdString();
    EXPECT_FALSE(question->property("visible").toBool());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(AsSent(box->property("text").toString()),
              QStringLiteral("Sent 42 pages to \"whole\"."));
    QMetaObject::invokeMethod(box, "accept");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return scheduler->JobFiles().size() == files.size() + 1; }, 60000));
}

// A reversed range typed into the print dialog goes to the job as typed, which refuses it with
// its reason, as the designer's does: nothing is sent.
TEST_F(QuickPrintQueueTest, AReversedRangeIsRefusedWithItsReason) {
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("ranged")));
    const QStringList files = scheduler->JobFiles();
    QSignalSpy finished(doc, &TVelloraFMX::printFinished);
    PrintFromToolBar(QStringLiteral("ranged"), 5, 3);
    ASSERT_TRUE(finished.wait(60000) || finished.count() == 1);
    const QString said = QStringLiteral("Cannot print on \"ranged\": The page range 5 to 3 runs "
                                        "backwards: the last page comes before the first");
    EXPECT_EQ(finished[0][1].toString(), said);
    EXPECT_TRUE(Acknowledge(said));
    EXPECT_EQ(scheduler->JobFiles(), files);
}

// The example's window and the preview window closed while their print runs, to a queue that
// rejects jobs and to a stopped one: the close asks, the question closes itself when the print
// ends, the end is shown, and the window goes only once its message was closed.
TEST_F(QuickPrintQueueTest, WindowClosedDuringAPrintShowsItsEndFirst) {
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("refusing")));
    ASSERT_TRUE(scheduler->Run(
        QStringLiteral("cupsreject"),
        {QStringLiteral("-r"), QStringLiteral("Paper jam"), QStringLiteral("refusing")}));
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("halted")));
    ASSERT_TRUE(scheduler->Run(
        QStringLiteral("cupsdisable"),
        {QStringLiteral("-r"), QStringLiteral("Out of labels"), QStringLiteral("halted")}));
    struct TCase {
        const char* Queue;
        bool Preview; // else the example's window
        const char* Said;
    };
    const TCase cases[] = {
        {"refusing", false, "Cannot print on \"refusing\": the printer rejects jobs (Paper jam)"},
        {"halted", false,
         "\"halted\" holds the 42 pages sent: the printer is stopped (Out of labels)."},
        {"refusing", true, "Cannot print on \"refusing\": the printer rejects jobs (Paper jam)"},
        {"halted", true,
         "\"halted\" holds the 42 pages sent: the printer is stopped (Out of labels)."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Queue) + (c.Preview ? " from the preview" : ""));
        const QString queue = QString::fromLatin1(c.Queue);
        std::unique_ptr<QObject> root;
        QQuickWindow* closed = window;
        QObject* box = nullptr;
        if (c.Preview) {
            TfPreviewFMX* model = nullptr;
            root = Preview(model);
            ASSERT_NE(model, nullptr);
            closed = qobject_cast<QQuickWindow*>(root.get());
            ASSERT_NE(closed, nullptr);
            closed->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(closed));
            model->print(queue, 1, 0, 0);
            ASSERT_TRUE(model->Printing());
            box = closed->findChild<QObject*>(QStringLiteral("failure"));
        } else {
            PrintFromToolBar(queue, 0, 0);
            ASSERT_TRUE(doc->Printing());
            box = window->findChild<QObject*>(QStringLiteral("printOutcome"));
        }
        ASSERT_NE(box, nullptr);
        closed->close();
        QObject* question = closed->findChild<QObject*>(QStringLiteral("printingDialog"));
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->property("visible").toBool());
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->property("visible").toBool(); }, 120000));
        EXPECT_FALSE(question->property("visible").toBool());
        EXPECT_EQ(box->property("text").toString(), QString::fromUtf8(c.Said));
        // Said once: the preview's print is not said again by the example's window.
        if (c.Preview)
            EXPECT_FALSE(window->findChild<QObject*>(QStringLiteral("printOutcome"))
                             ->property("visible")
                             .toBool());
        // The end is shown in a window still there; it goes once the message is closed.
        EXPECT_TRUE(closed->isVisible());
        QMetaObject::invokeMethod(box, "accept");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !closed->isVisible(); }, 10000));
        if (!c.Preview) {
            // The next case's window.
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        }
    }
}

// A job still in the print system when its print ended is followed as long as it is there: a
// back end that fails 12 seconds after taking the job stops its printer, and a queue that
// keeps retrying a back end that always fails, are said by the example's window (its status
// and a message), by the module (printReported) and by the preview window (reported), each
// after the print was said sent and printing.
TEST_F(QuickPrintQueueTest, LateFailureOfAJobSentIsSaid) {
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("late"),
                                    {QStringLiteral("printer-error-policy=stop-printer")},
                                    QStringLiteral("failing:1:12")));
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("retrying"),
                                    {QStringLiteral("printer-error-policy=retry-current-job")},
                                    QStringLiteral("failing:1")));
    TfPreviewFMX* model = nullptr;
    std::unique_ptr<QObject> root = Preview(model);
    ASSERT_NE(model, nullptr);
    struct TCase {
        const char* Queue;
        const char* Said;
    };
    const TCase cases[] = {
        {"late", "\"late\" holds the 1 page sent: the printer is stopped (Paper jam)."},
        {"retrying", "\"retrying\" failed to print the 1 page sent and tries again: Paper jam."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Queue);
        const QString queue = QString::fromLatin1(c.Queue);
        const QString said = QString::fromUtf8(c.Said);
        const QString sent = QStringLiteral("Sent 1 page to \"%1\"; printing.").arg(queue);
        // The three roads print at once: the late back end holds the first job for its 12
        // seconds, and its stopped printer holds the others.
        QSignalSpy finished(doc, &TVelloraFMX::printFinished);
        QSignalSpy reported(doc, &TVelloraFMX::printReported);
        QSignalSpy previewed(model, &TfPreviewFMX::printed);
        QSignalSpy previewReported(model, &TfPreviewFMX::reported);
        PrintFromToolBar(queue, 1, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 60000));
        EXPECT_EQ(finished[0][1].toString(), sent);
        const bool retried = c.Queue == std::string("retrying");
        if (!retried) {
            doc->PrintInfo()->SetPrinterName(queue);
            doc->PrintWith(TVLRPrintOptions({}, 1, 2, 2));
            model->print(queue, 1, 1, 1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return previewed.count() == 1; }, 60000));
            EXPECT_EQ(previewed[0][0].toString(), sent);
        }
        // Said in the window: its status and a message.
        EXPECT_TRUE(Acknowledge(said));
        EXPECT_EQ(Status(), said);
        // Said by the module for its prints (the tool bar's and its print()) and by the preview
        // for its own, which the module leaves to the preview.
        const auto saidBy = [&](QSignalSpy& aSpy, int aCount) {
            return QTest::qWaitFor(
                [&] {
                    int n = 0;
                    for (const QList<QVariant>& args : aSpy)
                        n += args[0].toString() == said && args[1].toInt() == 1;
                    return n >= aCount;
                },
                60000);
        };
        EXPECT_TRUE(saidBy(reported, retried ? 1 : 2));
        if (!retried) EXPECT_TRUE(saidBy(previewReported, 1));
        ASSERT_TRUE(scheduler->Run(QStringLiteral("cancel"), {QStringLiteral("-a"), queue}));
    }
}

} // namespace
} // namespace kvt::test
