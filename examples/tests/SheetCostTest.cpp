// The cost of one page of the largest sheet the measure takes: 240 x 240 labels of 5 mm on
// 1,200 mm paper, with the bundled sheet's items three times over and no records (its counter
// numbers the labels). A page costs what it shows, so it is written in little memory, and a
// signal ends the export at once, however far the page has come.

#include "draw/tests/common/DrawTesting.h"
#include "examples/tests/LargestSheet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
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

} // namespace
} // namespace kvt::test::sheet_cost
