#pragma once

// A print scheduler of a test's own: cupsd on its own folders and a loopback port, with queues
// whose back end keeps each job's PDF and the copies and options it was given.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {

inline bool WriteText(const QString& aPath, const QString& aText, bool aExecutable = false) {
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
        // Takes the job, then fails as a printer does after the hand-over: it reads the whole
        // file, works on it for the seconds its device names, says why on the scheduler's
        // error channel and exits with the status its device names ("failing:1" a failure the
        // queue's error policy answers, at once; "failing:1:12" the same after 12 seconds).
        WriteText(root + QStringLiteral("/bin/backend/failing"),
                  QStringLiteral("#!/bin/sh\n"
                                 "[ $# -eq 0 ] && { echo 'file failing \"Unknown\" \"Fails\"'; "
                                 "exit 0; }\n"
                                 "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > /dev/null\n"
                                 "how=\"${DEVICE_URI#failing:}\"\n"
                                 "case \"$how\" in *:*) sleep \"${how#*:}\" ;; esac\n"
                                 "echo 'ERROR: Paper jam' >&2\n"
                                 "exit \"${how%%:*}\"\n"),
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
        // The default printer is the scheduler's, not one the environment names.
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        Start();
    }
    ~TScheduler() { Stop(); }

    // Starts the scheduler on its folders and port; a failure in Error.
    void Start() {
        if (fProcess.state() != QProcess::NotRunning) return;
        Error.clear();
        const QString root = fDir.path();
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
    void Stop() {
        if (fProcess.state() == QProcess::NotRunning) return;
        fProcess.terminate();
        if (!fProcess.waitForFinished(10000)) {
            fProcess.kill();
            fProcess.waitForFinished();
        }
    }

    QString Error;
    QString Out() const { return fDir.filePath(QStringLiteral("out")); }
    QString Server() const { return fServer; }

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
    // aOptions: the queue's defaults given as lpadmin's -o options. aDevice: where its back end
    // sends the jobs, by default the folder Out().
    ::testing::AssertionResult AddQueue(const QString& aName, const QStringList& aOptions = {},
                                        const QString& aDevice = QString()) {
        QStringList args{QStringLiteral("-p"),
                         aName,
                         QStringLiteral("-E"),
                         QStringLiteral("-v"),
                         aDevice.isEmpty() ? QStringLiteral("pdfdir:") + Out() : aDevice,
                         QStringLiteral("-m"),
                         QStringLiteral("raw")};
        for (const QString& o : aOptions)
            args << QStringLiteral("-o") << o;
        return Run(QStringLiteral("lpadmin"), args);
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

} // namespace kvt::test
