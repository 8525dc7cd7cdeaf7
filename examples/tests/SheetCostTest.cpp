// The cost of one page of the largest sheet the measure takes: 240 x 240 labels of 5 mm on
// 1,200 mm paper, with the bundled sheet's items three times over and no records (its counter
// numbers the labels). A page costs what it shows, so it is written in little memory, and a
// signal ends the export at once, however far the page has come.

#include "draw/tests/common/DrawTesting.h"
#include "examples/tests/LargestSheet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sys/resource.h>

namespace kvt::test::sheet_cost {
namespace {

const QString kDesigner = QStringLiteral(VELLORA_DESIGNER);
const QString kSamples = QStringLiteral(VELLORA_SAMPLES);

// The largest sheet, written as sheet.json into aFolder: its path.
QString WriteLargestSheet(const QString& aFolder, int aLabels = 0) {
    QFile in(kSamples + QStringLiteral("/labels.json"));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    const QString path = aFolder + QStringLiteral("/sheet.json");
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(LargestSheetJson(in.readAll(), aLabels, true));
    return path;
}

// The bundled sheet changed by aChange, written as aName into aFolder: its path.
QString WriteSample(const QString& aFolder, const QString& aName,
                    const std::function<void(QJsonObject&)>& aChange) {
    QFile in(kSamples + QStringLiteral("/labels.json"));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QJsonObject document = QJsonDocument::fromJson(in.readAll()).object();
    aChange(document);
    const QString path = aFolder + u'/' + aName;
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(document).toJson());
    return path;
}

// The lines of a program's output that are not its progress ("… 12 of 100 labels").
QStringList Said(const QByteArray& aOutput) {
    static const QRegularExpression progress(QStringLiteral(": \\d+ of \\d+ labels$"));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(aOutput).split(u'\n', Qt::SkipEmptyParts))
        if (!progress.match(line).hasMatch()) lines << line;
    return lines;
}

// Starts the program with aArgs in an environment of its own: a runtime folder, so that what
// it says is only its own lines.
void StartDesigner(QProcess& aProcess, const QStringList& aArgs) {
    static const QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    aProcess.setProcessEnvironment(environment);
    aProcess.start(kDesigner, aArgs);
}

// Waits for aProcess to end within aMs; kills it when it does not. Whether it ended.
bool EndsWithin(QProcess& aProcess, int aMs) {
    if (aProcess.waitForFinished(aMs)) return true;
    aProcess.kill();
    aProcess.waitForFinished();
    return false;
}

QStringList FilesIn(const QString& aFolder) {
    return QDir(aFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Page 1 as PDF and as PNG within 1.5 GB of address space: the program, Qt and the page
// picture (14,173 pixels a side) fit in it when the labels' data is made for the labels drawn.
TEST(SheetCost, PageOneOfTheLargestSheetIsWrittenInLittleMemory) {
    QTemporaryDir folder;
    const QString document = WriteLargestSheet(folder.path());
    for (const char* name : {"page.pdf", "page.png"}) {
        SCOPED_TRACE(name);
        const QString out = folder.filePath(QLatin1String(name));
        QProcess p;
        p.setChildProcessModifier([] {
            const rlimit limit = {1536ull << 20, 1536ull << 20};
            setrlimit(RLIMIT_AS, &limit);
        });
        p.start(kDesigner, {QStringLiteral("--export-page"), QStringLiteral("1"), out, document});
        ASSERT_TRUE(p.waitForStarted(10000));
        ASSERT_TRUE(p.waitForFinished(120000)) << "still running after two minutes";
        const QString err = QString::fromUtf8(p.readAllStandardError());
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
        ASSERT_EQ(p.exitCode(), 0) << err.toStdString();
        // The sample's single label: one page of it.
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput())
                        .contains(QStringLiteral(": 1 page, 1 label")));
        if (out.endsWith(QLatin1String(".png"))) {
            // 1,200 mm at 300 dots an inch.
            EXPECT_EQ(QImageReader(out).size(), QSize(14173, 14173));
            continue;
        }
        QByteArray info;
        ASSERT_TRUE(RunProgram(QStringLiteral("pdfinfo"), {out}, info));
        EXPECT_TRUE(info.contains("Pages:           1")) << info.toStdString();
        EXPECT_TRUE(info.contains("3402 x 3402 pts")) << info.toStdString();
        // The label is drawn (the corner of its logo); the sheet's last slot is past the run
        // and stays white. A label is 59 pixels a side at 300 dots an inch.
        const auto inkOf = [&](int aX, int aY) {
            const QString crop = folder.filePath(QStringLiteral("crop"));
            QByteArray unused;
            EXPECT_TRUE(
                RunProgram(QStringLiteral("pdftoppm"),
                           {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-x"),
                            QString::number(aX), QStringLiteral("-y"), QString::number(aY),
                            QStringLiteral("-W"), QStringLiteral("59"), QStringLiteral("-H"),
                            QStringLiteral("59"), QStringLiteral("-png"),
                            QStringLiteral("-singlefile"), out, crop},
                           unused));
            const QImage cell =
                QImage(crop + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
            int ink = 0;
            for (int y = 0; y < cell.height(); ++y)
                for (int x = 0; x < cell.width(); ++x)
                    ink += cell.constScanLine(y)[x] < 128;
            return ink;
        };
        EXPECT_GT(inkOf(0, 0), 100);
        EXPECT_EQ(inkOf(14173 - 59, 14173 - 59), 0);
    }
}

// SIGTERM while page 1 of the whole sheet (57,600 labels) is under way: the export ends within
// three seconds with status 143 and leaves no file, not even a part.
TEST(SheetCost, TerminateEndsTheLargestPageAtOnce) {
    QTemporaryDir folder;
    const QString document = WriteLargestSheet(folder.path(), 240 * 240);
    QTemporaryDir outFolder;
    const QString out = outFolder.filePath(QStringLiteral("page.png"));
    QProcess p;
    QElapsedTimer clock;
    clock.start();
    p.start(kDesigner, {QStringLiteral("--export-page"), QStringLiteral("1"), out, document});
    ASSERT_TRUE(p.waitForStarted(10000));
    // The signal comes once the page's first tenth of labels is drawn, or five seconds in.
    const QRegularExpression drawing(QStringLiteral("[1-9]\\d* of 57600 labels"));
    QByteArray err;
    while (!drawing.match(QString::fromUtf8(err)).hasMatch() && clock.elapsed() < 5000 &&
           p.state() == QProcess::Running) {
        p.waitForReadyRead(50);
        err += p.readAllStandardError();
    }
    ASSERT_EQ(p.state(), QProcess::Running) << err.toStdString();
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    QElapsedTimer stop;
    stop.start();
    const bool ended = p.waitForFinished(3000);
    const qint64 took = stop.elapsed();
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    err += p.readAllStandardError();
    ASSERT_TRUE(ended) << "still running 3 s after SIGTERM\n" << err.toStdString();
    EXPECT_LT(took, 3000);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 128 + SIGTERM) << err.toStdString();
    EXPECT_TRUE(err.contains("cancelled")) << err.toStdString();
    EXPECT_TRUE(FilesIn(outFolder.path()).isEmpty())
        << FilesIn(outFolder.path()).join(u' ').toStdString();
}

// The whole first page of the largest sheet (57,600 labels) as PDF within 1.5 GB of address
// space: the page is weighed before it is drawn, and one that would hold more drawing than a
// page takes is refused in one line that gives the figure. Nothing aborts, no file is left.
TEST(SheetCost, TheWholeLargestPageEndsInOneLineWithinTheCap) {
    QTemporaryDir folder;
    const QString document = WriteLargestSheet(folder.path(), 240 * 240);
    // The page export and the print road, which writes the run's pages.
    for (const char* road : {"--export-page", "--export"}) {
        SCOPED_TRACE(road);
        QTemporaryDir outFolder;
        const QString out = outFolder.filePath(QStringLiteral("page.pdf"));
        QStringList args{QLatin1String(road)};
        if (args[0] == QLatin1String("--export-page")) args << QStringLiteral("1");
        args << out << document;
        QProcess p;
        p.setChildProcessModifier([] {
            const rlimit limit = {1536ull << 20, 1536ull << 20};
            setrlimit(RLIMIT_AS, &limit);
        });
        StartDesigner(p, args);
        ASSERT_TRUE(p.waitForStarted(10000));
        ASSERT_TRUE(EndsWithin(p, 300000)) << "still running after five minutes";
        const QByteArray err = p.readAllStandardError();
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_GT(p.exitCode(), 0);
        EXPECT_LT(p.exitCode(), 128) << err.toStdString();
        const QStringList said = Said(err) + Said(p.readAllStandardOutput());
        ASSERT_EQ(said.size(), 1) << said.join(u'\n').toStdString();
        EXPECT_TRUE(said[0].contains(QStringLiteral("too large"))) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(QStringLiteral("57600 labels"))) << said[0].toStdString();
        EXPECT_TRUE(FilesIn(outFolder.path()).isEmpty())
            << FilesIn(outFolder.path()).join(u' ').toStdString();
    }
}

// SIGTERM once nine tenths of a large PDF page are drawn (22 rows of the largest sheet, a page
// the exporter takes; on a loaded machine ten seconds into it): the page in hand is dropped,
// not written out, so the program ends at once with status 143, its one line, and no file.
// Ending the page instead would make the engine compress and write all it holds, seconds of
// work. The bound is a failure deadline for a loaded machine, as the picture's is.
TEST(SheetCost, TerminateEndsALargePdfPageAtOnce) {
    QTemporaryDir folder;
    const QString document = WriteLargestSheet(folder.path(), 22 * 240);
    QTemporaryDir outFolder;
    const QString out = outFolder.filePath(QStringLiteral("page.pdf"));
    QProcess p;
    StartDesigner(p, {QStringLiteral("--export-page"), QStringLiteral("1"), out, document});
    ASSERT_TRUE(p.waitForStarted(10000));
    // Nine tenths of the labels are drawn: nearly all a page may hold is in the engine.
    const QRegularExpression drawing(QStringLiteral("(\\d+) of 5280 labels"));
    QByteArray err;
    const auto drawn = [&] {
        int most = 0;
        for (auto m = drawing.globalMatch(QString::fromUtf8(err)); m.hasNext();)
            most = std::max(most, m.next().captured(1).toInt());
        return most;
    };
    while (drawn() < 4752 && p.state() == QProcess::Running) {
        p.waitForReadyRead(50);
        err += p.readAllStandardError();
    }
    ASSERT_EQ(p.state(), QProcess::Running) << "the page ended before the signal\n"
                                            << err.toStdString();
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    const bool ended = EndsWithin(p, 3000);
    err += p.readAllStandardError();
    ASSERT_TRUE(ended) << "still running 3 s after SIGTERM\n" << err.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 128 + SIGTERM) << err.toStdString();
    EXPECT_EQ(Said(err), QStringList{QStringLiteral("vellora-designer: cancelled, %1 not written")
                                         .arg(QDir::toNativeSeparators(out))});
    EXPECT_TRUE(FilesIn(outFolder.path()).isEmpty())
        << FilesIn(outFolder.path()).join(u' ').toStdString();
}

// The last page of the longest run: the bundled sheet with a copies field and 2^31 - 1 labels
// over 1,000 records. The labels before the page are counted, not walked, so the page is
// written within seconds: the last of 89,478,486 sheets, its 7 labels.
TEST(SheetCost, TheLastPageOfTheLongestRunIsReachedAtOnce) {
    QTemporaryDir folder;
    QByteArray csv = "number,name,street,city,url,copies\n";
    for (int i = 0; i < 1000; ++i)
        csv += QByteArray::number(100001 + i) + ",Name " + QByteArray::number(i) + ",Street " +
               QByteArray::number(i) + ",City,https://shop.example/" + QByteArray::number(i) + ',' +
               QByteArray::number(i % 5 + 1) + '\n';
    const QString records = folder.filePath(QStringLiteral("records.csv"));
    QFile f(records);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(csv);
    f.close();
    const QString document =
        WriteSample(folder.path(), QStringLiteral("run.json"), [](QJsonObject& aDocument) {
            QJsonObject info = aDocument.value(QStringLiteral("PrintInfo")).toObject();
            info.insert(QStringLiteral("NumLabels"), std::numeric_limits<int32_t>::max());
            aDocument.insert(QStringLiteral("PrintInfo"), info);
            QJsonObject data = aDocument.value(QStringLiteral("Data")).toObject();
            data.insert(QStringLiteral("FieldRepeat"), QStringLiteral("copies"));
            aDocument.insert(QStringLiteral("Data"), data);
        });
    const QString out = folder.filePath(QStringLiteral("last.png"));
    QProcess p;
    StartDesigner(p, {QStringLiteral("--export-page"), QStringLiteral("89478486"), out,
                      QStringLiteral("--data"), records, document});
    ASSERT_TRUE(p.waitForStarted(10000));
    const bool ended = EndsWithin(p, 10000);
    const QByteArray err = p.readAllStandardError();
    ASSERT_TRUE(ended) << "still running after 10 s\n" << err.toStdString();
    ASSERT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput())
                    .contains(QStringLiteral(": 1 page, 7 labels")));
    EXPECT_FALSE(QImage(out).isNull());
}

// Where the process aPid has aFile open: the read offset of its first descriptor on it; -1
// when it has none.
qint64 ReadOffset(qint64 aPid, const QString& aFile) {
    const QString fds = QStringLiteral("/proc/%1/fd").arg(aPid);
    for (const QString& fd :
         QDir(fds).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(fds + u'/' + fd) != aFile) continue;
        QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(aPid).arg(fd));
        if (!info.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = info.readAll();
        const qsizetype at = text.indexOf("pos:");
        if (at < 0) continue;
        return text.mid(at + 4, text.indexOf('\n', at) - at - 4).trimmed().toLongLong();
    }
    return -1;
}

// A signal while a large CSV file is read ends the program within seconds, with its line and
// status and no file. The file is read once when it is named and again as the run is
// prepared; the signal comes in that second read, which the job's own reading would follow.
TEST(SheetCost, ASignalWhileRecordsAreReadEndsTheProgramAtOnce) {
    QTemporaryDir folder;
    const QString records = folder.filePath(QStringLiteral("records.csv"));
    {
        // Records of many short fields are slow to read for their size: 150,000 of 400.
        QByteArray filler;
        for (int i = 0; i < 400; ++i)
            filler += ",1";
        QByteArray header = "number,name,street,city,url";
        for (int i = 0; i < 400; ++i)
            header += ",f" + QByteArray::number(i);
        QFile f(records);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(header + '\n');
        QByteArray block;
        for (int i = 0; i < 150000; ++i) {
            block += QByteArray::number(100001 + i) + ",N,S,C,U" + filler + '\n';
            if (block.size() > (1 << 20)) {
                ASSERT_EQ(f.write(block), block.size());
                block.clear();
            }
        }
        ASSERT_EQ(f.write(block), block.size());
    }
    const qint64 size = QFileInfo(records).size();
    const QString out = folder.filePath(QStringLiteral("page.png"));
    QProcess p;
    StartDesigner(p, {QStringLiteral("--export-page"), QStringLiteral("1"), out,
                      QStringLiteral("--data"), records});
    ASSERT_TRUE(p.waitForStarted(10000));
    const qint64 pid = p.processId();
    // The first read passes the middle of the file; the second begins.
    bool firstRead = false;
    qint64 at = -1;
    while (p.state() == QProcess::Running) {
        at = ReadOffset(pid, records);
        if (at > size / 2) firstRead = true;
        if (firstRead && at >= 0 && at < size / 4) break;
        p.waitForFinished(2);
    }
    ASSERT_EQ(p.state(), QProcess::Running) << "the records were read before the signal\n"
                                            << p.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    const bool ended = EndsWithin(p, 5000);
    const QByteArray err = p.readAllStandardError();
    ASSERT_TRUE(ended) << "still running 5 s after SIGTERM\n" << err.toStdString();
    EXPECT_EQ(p.exitCode(), 128 + SIGTERM) << err.toStdString();
    EXPECT_EQ(Said(err), QStringList{QStringLiteral("vellora-designer: cancelled, %1 not written")
                                         .arg(QDir::toNativeSeparators(out))});
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
} // namespace kvt::test::sheet_cost
