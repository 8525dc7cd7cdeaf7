// Printing from the designer window through a real print scheduler: the test starts its own
// cupsd (its own folders, a loopback port) with a queue whose back end keeps each job's PDF and
// the copies and options it was given, then prints the bundled sample as a user does (File ->
// Print, the print dialog, the progress window): the pages that arrive, their paper and codes;
// copies and a page range; a cancel and a closed window that leave no job; a queue removed
// before and while printing, reported with the printer's name.

#include "draw/tests/common/DrawTesting.h"
#include "examples/designer/MainWindow.h"
#include "examples/tests/WindowSession.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <ostream>
#include <set>

// Messages and job lines in a failure, as text.
inline void PrintTo(const QString& aText, std::ostream* aOut) {
    *aOut << '"' << aText.toStdString() << '"';
}

namespace kvt::test {
namespace {

bool WriteText(const QString& aPath, const QString& aText, bool aExecutable = false) {
    QFile f(aPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(aText.toUtf8());
    f.close();
    if (aExecutable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                         QFileDevice::ExeOther | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    return true;
}

// A scheduler of the test's own. Jobs land in Out() as job-<id>.pdf beside job-<id>.options
// (the copies on the first line, the job's options on the second).
class TScheduler {
public:
    TScheduler() {
        const QString root = fDir.path();
        for (const char* sub : {"spool", "cache", "state", "log", "conf", "out", "bin/backend"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        // The back end runs as an unprivileged user: the folders it writes are open to it.
        for (const char* sub : {"", "/spool", "/out"})
            QFile::setPermissions(root + QString::fromLatin1(sub),
                                  QFileDevice::Permissions(0x7777));
        for (const char* sub : {"daemon", "filter", "notifier", "monitor", "cgi-bin"}) {
            const QString from = QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(sub);
            if (QFileInfo::exists(from))
                QFile::link(from, root + QStringLiteral("/bin/") + QString::fromLatin1(sub));
        }
        WriteText(root + QStringLiteral("/bin/backend/pdfdir"),
                  QStringLiteral("#!/bin/sh\n"
                                 "[ $# -eq 0 ] && { echo 'file pdfdir \"Unknown\" \"Job files\"'; "
                                 "exit 0; }\n"
                                 "umask 022\n"
                                 "dir=\"${DEVICE_URI#pdfdir:}\"\n"
                                 "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > "
                                 "\"$dir/job-$1.tmp\" || exit 1\n"
                                 "printf '%s\\n%s\\n' \"$4\" \"$5\" > \"$dir/job-$1.options\"\n"
                                 "mv \"$dir/job-$1.tmp\" \"$dir/job-$1.pdf\"\n"),
                  true);
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            fPort = probe.serverPort();
        }
        const QString log = root + QStringLiteral("/log/");
        WriteText(root + QStringLiteral("/cupsd.conf"),
                  QStringLiteral("Listen 127.0.0.1:%1\nServerName 127.0.0.1\nLogLevel warn\n"
                                 "Browsing No\nWebInterface No\nDefaultAuthType None\n"
                                 "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n"
                                 "</Location>\n<Location /admin>\n  Order allow,deny\n"
                                 "  Allow 127.0.0.1\n</Location>\n<Policy default>\n"
                                 "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                      .arg(fPort));
        WriteText(root + QStringLiteral("/cups-files.conf"),
                  QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nTempDir %1/spool\nServerBin %1/bin\n"
                                 "DataDir /usr/share/cups\nUser nobody\nGroup nogroup\n"
                                 "SystemGroup root\nErrorLog %2error_log\nAccessLog %2access_log\n"
                                 "PageLog %2page_log\nPrintcap %1/state/printcap\n")
                      .arg(root, log));
        fServer = QStringLiteral("127.0.0.1:%1").arg(fPort);
        qputenv("CUPS_SERVER", fServer.toUtf8());
        fProcess.setProcessChannelMode(QProcess::MergedChannels);
        fProcess.start(QStringLiteral("/usr/sbin/cupsd"),
                       {QStringLiteral("-f"), QStringLiteral("-c"),
                        root + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                        root + QStringLiteral("/cups-files.conf")});
        if (!fProcess.waitForStarted(10000)) {
            Error = QStringLiteral("cupsd does not start: ") + fProcess.errorString();
            return;
        }
        const bool up = QTest::qWaitFor(
            [&] {
                if (fProcess.state() != QProcess::Running) return true;
                QTcpSocket s;
                s.connectToHost(QHostAddress::LocalHost, fPort);
                return s.waitForConnected(200);
            },
            20000);
        if (!up || fProcess.state() != QProcess::Running)
            Error =
                QStringLiteral("cupsd did not come up: ") + QString::fromUtf8(fProcess.readAll());
    }
    ~TScheduler() {
        fProcess.terminate();
        if (!fProcess.waitForFinished(10000)) {
            fProcess.kill();
            fProcess.waitForFinished();
        }
    }

    QString Error;
    QString Out() const { return fDir.filePath(QStringLiteral("out")); }

    // A client program of the scheduler; its output, or the failure in Error.
    ::testing::AssertionResult Run(const QString& aProgram, const QStringList& aArgs,
                                   QString* aOutput = nullptr) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), fServer);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(aProgram, aArgs);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return ::testing::AssertionFailure()
                   << aProgram.toStdString() << " " << aArgs.join(u' ').toStdString() << ": "
                   << p.readAll().toStdString();
        if (aOutput) *aOutput = QString::fromUtf8(p.readAll());
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult AddQueue(const QString& aName) {
        return Run(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), aName, QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("pdfdir:") + Out(), QStringLiteral("-m"),
                    QStringLiteral("raw")});
    }
    ::testing::AssertionResult RemoveQueue(const QString& aName) {
        return Run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), aName});
    }
    // Jobs of every state the scheduler knows, one line each.
    QStringList Jobs() {
        QString out;
        EXPECT_TRUE(Run(QStringLiteral("lpstat"),
                        {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")}, &out));
        return out.split(u'\n', Qt::SkipEmptyParts);
    }
    QStringList JobFiles() const {
        return QDir(Out()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

private:
    QTemporaryDir fDir;
    QProcess fProcess;
    QString fServer;
    quint16 fPort = 0;
};

// The print dialog answered as a user fills it.
class TPrintServices : public TScriptedServices {
public:
    bool ChoosePrint(TVLRPrintOptions& aChoice, int32_t, int32_t, QWidget*) override {
        Log << QStringLiteral("Print dialog");
        aChoice = Choice;
        return true;
    }
    TVLRPrintOptions Choice;
};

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
    // The message the print ended with.
    QString Ended() {
        QString found;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QString& line : services.Log)
                    if (line.startsWith(QStringLiteral("Information ")) ||
                        line.startsWith(QStringLiteral("Error ")))
                        found = line;
                return !found.isEmpty();
            },
            180000))
            << services.Log.join(u'\n').toStdString();
        return found;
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
    };
    const TCase cases[] = {
        {"the whole run", 1, 0, 0, 42, 1},
        {"two copies of pages 3 to 5", 2, 3, 5, 3, 3},
    };
    OpenSample();
    ASSERT_TRUE(scheduler->AddQueue(QStringLiteral("labels")));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        services.Log.clear();
        const QStringList before = scheduler->JobFiles();
        Print(TVLRPrintOptions(QStringLiteral("labels"), c.Copies, c.From, c.To));
        EXPECT_EQ(Ended(), QStringLiteral("Information Sent %1 pages to \"labels\".").arg(c.Pages));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return scheduler->JobFiles().size() == before.size() + 1; }, 60000));
        const QString pdf = QDir(scheduler->Out()).filePath(scheduler->JobFiles().constLast());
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
        // Whatever the scheduler would have got has had time to arrive.
        QTest::qWait(2000);
        EXPECT_EQ(scheduler->Jobs(), jobs);
        EXPECT_EQ(scheduler->JobFiles(), files);
    }
}

TEST_F(PrintQueueTest, RemovedQueueIsNamedAndNothingIsReportedPrinted) {
    OpenSample();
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
        WaitForPages(2);
        ASSERT_TRUE(scheduler->RemoveQueue(QStringLiteral("removed")));
        const QString message = Ended();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Error Cannot print on \"removed\": ")))
            << message.toStdString();
        EXPECT_FALSE(services.Log.join(u'\n').contains(QStringLiteral("Sent ")));
        EXPECT_EQ(scheduler->JobFiles(), files);
    }
}

} // namespace
} // namespace kvt::test
