// Print and export started from QML while the document is being edited: the files show the
// document as it was at the call, the print events and job outcomes reach QML handlers once,
// and the user-interface thread goes on serving a 20 ms timer while a 1,000-label print runs.

#include "core/document/merge/PrintInfo.h"
#include "draw/tests/common/Sanitized.h"
#include "fmx/tests/common/QmlTesting.h"
#include "fmx/tests/document/QuickJobsFixture.h"

#include <QDir>
#include <QElapsedTimer>

namespace kvt::test {
namespace {

const char* const kJobs = R"(
import QtQuick
import Vellora
Item {
    property alias document: doc
    property int ticks: 0
    property int ticksWhilePrinting: 0
    property double lastTick: 0
    property double longestGap: 0
    property double longestGapWhilePrinting: -1
    property int before: 0
    property int after: 0
    property int printed: 0
    property int exported: 0
    property bool printOk: false
    property string printMessage
    property bool exportOk: false
    property int progressed: 0
    function go(file) {
        doc.print()
        doc.exportDoc(3, file, 1, 1.0, 90, false, false, false)
    }
    VelloraDocument {
        id: doc
        onBeforePrint: before++
        onAfterPrint: after++
        onProgress: (done, total) => progressed++
        onPrintFinished: (ok, message) => {
            printed++; printOk = ok; printMessage = message; ticksWhilePrinting = ticks
            longestGapWhilePrinting = longestGap
        }
        onExportFinished: (ok, message) => { exported++; exportOk = ok }
    }
    Timer {
        interval: 20; repeat: true; running: true
        onTriggered: {
            const now = Date.now()
            if (lastTick > 0) longestGap = Math.max(longestGap, now - lastTick)
            lastTick = now
            ticks++
        }
    }
}
)";

TEST(JobsQmlTest, JobsShowTheDocumentAtTheCallAndTheTimerKeepsRunning) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    ASSERT_TRUE(QmlSmoke(engine, QString::fromLatin1(kJobs), root));
    auto* doc = root->property("document").value<TVelloraFMX*>();
    ASSERT_NE(doc, nullptr);
    const TSheet sheet{210, 297, 70, 37.125, 8, 3, 0, 0, 0};
    SetSheet(*doc, sheet);
    TVLRBaseItem* block = AddBlock(*doc, 40, 5, 20, 20);
    auto* text = dynamic_cast<TVLRText*>(doc->AddBaseText(3 * kJobMM, 27 * kJobMM));
    ASSERT_NE(text, nullptr);
    text->SetText(QStringLiteral("Vellora 1000"));
    text->SetFontHeight(4.0f);
    doc->AddBaseQRCode(62 * kJobMM, 3 * kJobMM, QStringLiteral("label"));
    doc->PrintInfo()->SetNumLabs(1000);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    const QString png = dir.filePath(QStringLiteral("labels.png"));
    auto printer = PdfPrinter(pdf, 150);
    doc->SetPrinter(printer.get());

    QMetaObject::invokeMethod(root.get(), "go", Q_ARG(QVariant, png));
    // Edited while the jobs run: the block moves down, a new block appears.
    block->BaseMove(0, 10 * kJobMM, 0, 0, moAll, true);
    AddBlock(*doc, 5, 5, 10, 10);
    QElapsedTimer clock;
    clock.start();
    while ((root->property("printed").toInt() == 0 || root->property("exported").toInt() == 0) &&
           clock.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    doc->SetPrinter(nullptr);

    EXPECT_EQ(root->property("printed").toInt(), 1);
    EXPECT_EQ(root->property("exported").toInt(), 1);
    EXPECT_TRUE(root->property("printOk").toBool())
        << root->property("printMessage").toString().toStdString();
    EXPECT_TRUE(root->property("exportOk").toBool());
    EXPECT_EQ(root->property("before").toInt(), 1);
    EXPECT_EQ(root->property("after").toInt(), 1);
    EXPECT_GE(root->property("progressed").toInt(), 42); // a notice per page at least
    // The timer fired on while the print ran (42 pages: far longer than a few ticks).
    EXPECT_GE(root->property("ticksWhilePrinting").toInt(), 3);
    // And never stopped for long: the job's pages are drawn on its own thread, so nothing holds
    // this one for the length of the run. The bound is far under the run and far over what a
    // loaded machine adds between two ticks (under the sanitizers every step costs about three
    // times as much): this checks where the pages are drawn, not how fast; the speed of a job
    // is measured by the benchmarks.
    const double gap = root->property("longestGapWhilePrinting").toDouble();
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, kSanitized ? 750 : 250);
    RecordProperty("LongestGapMs", int(gap));

    EXPECT_EQ(ReadPdf(pdf).Pages, 42);
    const double px = 50 / 25.4;
    for (const QImage& page : {PdfPage(pdf, 1, 50), PdfPage(pdf, 42, 50),
                               QImage(png)
                                   .scaled(QSize(int(210 * px), int(297 * px)),
                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_Grayscale8)}) {
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(IsInk(page, int(50 * px), int(10 * px)));  // the block where it was
        EXPECT_FALSE(IsInk(page, int(50 * px), int(30 * px))); // not where it went
        EXPECT_FALSE(IsInk(page, int(10 * px), int(10 * px))); // nor the new one
    }
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOT_DIR));
    PdfPage(pdf, 42, 96).save(QStringLiteral(VELLORA_SCREENSHOT_DIR "/document-print-last.png"));
    QFile::remove(QStringLiteral(VELLORA_SCREENSHOT_DIR "/document-export-first.png"));
    QFile::copy(png, QStringLiteral(VELLORA_SCREENSHOT_DIR "/document-export-first.png"));
}

} // namespace
} // namespace kvt::test
