#include "draw/document/ExportWriters.h"
#include "draw/document/JobPass.h"
#include "draw/tests/document/JobsFixture.h"

#include <QImage>
#include <atomic>
#include <limits>
#include <thread>

namespace kvt::test {
namespace {

std::vector<QStringList> Names(int aCount) {
    std::vector<QStringList> rows;
    for (int i = 1; i <= aCount; ++i)
        rows.push_back({QStringLiteral("Name %1").arg(i)});
    return rows;
}

// A 3 x 8 sheet of 48 labels bound to aData: a block and the record's name in every label.
void MakeBoundSheet(TVLRShared& aDoc, TDataSet& aData) {
    SetSheet(aDoc, TSheet{});
    AddBlock(aDoc, 40, 5, 20, 20);
    auto* text = dynamic_cast<TVLRText*>(aDoc.AddBaseText(3 * kJobMM, 3 * kJobMM));
    text->SetData(ftField, QStringLiteral("name"), QString());
    BindDataset(aDoc, aData);
}

enum class TJobKind { Print, Export };
enum class TFault { Unwritable, RaisesAtLabel30, CancelAfter10 };

// Every way a job can end early leaves no file (an existing one untouched), the document as it
// was, lsPrint cleared and OnAfterPrint raised once for a print, the error reported once.
TEST(JobFailureTest, FailedOrCancelledJobsLeaveNoFileAndNoTrace) {
    struct TCase {
        TJobKind Kind;
        TFault Fault;
        TVLRJobOutcome Outcome;
    } cases[] = {
        {TJobKind::Print, TFault::Unwritable, TVLRJobOutcome::Failed},
        {TJobKind::Print, TFault::RaisesAtLabel30, TVLRJobOutcome::Failed},
        {TJobKind::Print, TFault::CancelAfter10, TVLRJobOutcome::Cancelled},
        {TJobKind::Export, TFault::Unwritable, TVLRJobOutcome::Failed},
        {TJobKind::Export, TFault::RaisesAtLabel30, TVLRJobOutcome::Failed},
        {TJobKind::Export, TFault::CancelAfter10, TVLRJobOutcome::Cancelled},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.Kind)) + "/" + std::to_string(int(c.Fault)));
        QTemporaryDir dir;
        TDataHooks hooks;
        TMemoryDataSet data(QStringLiteral("People"), {QStringLiteral("name")}, Names(48), true,
                            &hooks);
        TVLRShared doc;
        MakeBoundSheet(doc, data);
        TEventLog events(doc);
        const bool print = c.Kind == TJobKind::Print;
        QString target =
            dir.filePath(print ? QStringLiteral("out.pdf") : QStringLiteral("out.png"));
        if (c.Fault == TFault::Unwritable)
            target = dir.filePath(QStringLiteral("no such folder/out.file"));
        else {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        std::atomic<TVLRJob*> running{nullptr};
        if (c.Fault == TFault::RaisesAtLabel30) hooks.FailAt = 30;
        // The export reads sheet 2's records before it draws the first label.
        const int32_t cancelAt = print ? 10 : 30;
        if (c.Fault == TFault::CancelAfter10)
            hooks.OnRecord = [&running, cancelAt](int32_t aRecord) {
                if (aRecord != cancelAt) return;
                while (!running.load())
                    std::this_thread::yield();
                running.load()->Cancel();
            };
        const QByteArray before = RecordBytes(doc);
        std::unique_ptr<QPrinter> printer;
        std::unique_ptr<TVLRJob> job;
        if (print) {
            printer = PdfPrinter(target, 150);
            job = TVLRPrintJob::Start(doc, {printer.get(), false});
        } else {
            TVLRExportOptions options;
            options.Kind = exPNG;
            options.FileName = target;
            options.Page = 2; // sheet 2 holds label 30
            job = TVLRExportJob::Start(doc, options);
        }
        running = job.get();
        const TVLRJobResult result = Finish(*job);
        EXPECT_EQ(result.Outcome, c.Outcome) << result.Error.toStdString();
        if (c.Fault == TFault::Unwritable) {
            EXPECT_FALSE(QFile::exists(target));
            EXPECT_TRUE(result.Error.contains(QStringLiteral("Cannot write")))
                << result.Error.toStdString();
        } else {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), QByteArray("old contents"));
        }
        if (c.Fault == TFault::RaisesAtLabel30) {
            EXPECT_TRUE(result.Error.contains(QStringLiteral("Record 30")))
                << result.Error.toStdString();
            if (print) {
                EXPECT_EQ(result.Labels, 29);
            }
        }
        if (print && c.Fault == TFault::CancelAfter10) {
            EXPECT_EQ(job->Progress().LabelsDone, 10);
        }
        // Nothing but the target's folder holds no leftover of the job.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                  c.Fault == TFault::Unwritable ? 0 : 1);
        EXPECT_EQ(RecordBytes(doc), before);
        EXPECT_FALSE(doc.States().Contains(lsPrint));
        EXPECT_EQ(events.Before, print ? 1 : 0);
        EXPECT_EQ(events.After, print ? 1 : 0);
        if (result.Outcome == TVLRJobOutcome::Failed)
            EXPECT_EQ(events.Messages,
                      QStringList{(print ? QStringLiteral("Print: ") : QStringLiteral("Export: ")) +
                                  result.Error});
        else
            EXPECT_TRUE(events.Messages.isEmpty());
        QCoreApplication::processEvents();
        EXPECT_EQ(events.After, print ? 1 : 0);
        doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
    }
}

// A cancel while a large picture is made white stops at the next band: the bands after it are
// never touched. Without a cancel every line is white.
TEST(JobFailureTest, ACancelledWhiteningStopsAtTheNextBand) {
    for (const int cancelAt : {0, 1, 3, -1}) {
        SCOPED_TRACE(cancelAt);
        QImage image(40, 1000, QImage::Format_RGB32);
        image.fill(0xFF000000u);
        int asked = 0;
        const auto cancelled = [&] { return asked++ == cancelAt; };
        if (cancelAt < 0) {
            WhitenInBands(image, cancelled);
        } else {
            EXPECT_THROW(WhitenInBands(image, cancelled), TVLRJobCancelled);
        }
        // 256 lines a band: four of them for 1,000 lines.
        const int white = cancelAt < 0 ? 1000 : std::min(1000, cancelAt * 256);
        EXPECT_EQ(asked, cancelAt < 0 ? 4 : cancelAt + 1);
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(image.pixel(39, y), y < white ? 0xFFFFFFFFu : 0xFF000000u) << "line " << y;
    }
}

// A cancel stops the walk to a page: the last page of a run of 2^31 - 1 labels over a dataset
// whose records have copies is reached by walking the labels past the records (a dataset's
// cursor past its end is its own), and the job asks for its cancel at every one of them.
TEST(JobFailureTest, ACancelStopsTheWalkToAFarPage) {
    TMemoryDataSet data(
        QStringLiteral("People"), {QStringLiteral("name"), QStringLiteral("n")},
        {{QStringLiteral("A"), QStringLiteral("2")}, {QStringLiteral("B"), QStringLiteral("3")}},
        true);
    TVLRShared doc;
    SetSheet(doc, TSheet{});
    auto* text = dynamic_cast<TVLRText*>(doc.AddBaseText(3 * kJobMM, 3 * kJobMM));
    text->SetData(ftField, QStringLiteral("name"), QString());
    BindDataset(doc, data);
    doc.Data()->SetFieldRepeat(QStringLiteral("n"));
    doc.PrintInfo()->SetNumLabs(std::numeric_limits<int32_t>::max());
    doc.CheckPrintData();
    const int32_t pages = doc.PrintInfo()->PagesToPrint();
    ASSERT_GT(pages, 80000000);
    QTemporaryDir dir;
    TVLRExportOptions options;
    options.Kind = exPNG;
    options.FileName = dir.filePath(QStringLiteral("last.png"));
    options.Page = pages;
    const std::unique_ptr<TVLRJob> job = TVLRExportJob::Start(doc, options);
    job->Cancel();
    // Walking every label before the page takes minutes.
    ASSERT_TRUE(job->Wait(30000)) << "the walk to the page did not stop at the cancel";
    EXPECT_EQ(job->Result().Outcome, TVLRJobOutcome::Cancelled)
        << job->Result().Error.toStdString();
    EXPECT_FALSE(QFile::exists(options.FileName));
    doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
}

// The worker renders the document as it was when the job started, while this thread moves and
// deletes items (the worker is held at its second record until the edits are done).
TEST(JobFailureTest, EditsDuringAJobDoNotReachItsOutput) {
    for (const bool print : {true, false}) {
        SCOPED_TRACE(print ? "print" : "export");
        QTemporaryDir dir;
        TDataHooks hooks;
        TGate edited;
        hooks.OnRecord = [&edited](int32_t aRecord) {
            if (aRecord == 2) edited.Pass();
        };
        TMemoryDataSet data(QStringLiteral("People"), {QStringLiteral("name")}, Names(48), true,
                            &hooks);
        TVLRShared doc;
        MakeBoundSheet(doc, data);
        TVLRBaseItem* block = doc.GetItem(1);
        TVLRBaseItem* second = AddBlock(doc, 5, 20, 10, 10);
        const QString target =
            dir.filePath(print ? QStringLiteral("edits.pdf") : QStringLiteral("edits.png"));
        std::unique_ptr<QPrinter> printer;
        std::unique_ptr<TVLRJob> job;
        if (print) {
            printer = PdfPrinter(target, 150);
            job = TVLRPrintJob::Start(doc, {printer.get(), false});
        } else {
            TVLRExportOptions options;
            options.Kind = exPNG;
            options.FileName = target;
            options.Page = 1;
            job = TVLRExportJob::Start(doc, options);
        }
        // While the worker waits: move one block far away, delete the other, add a third.
        block->BaseMove(0, 30 * kJobMM, 0, 0, moAll, true);
        doc.DeleteItem(second, true);
        AddBlock(doc, 60, 30, 8, 5);
        edited.Open();
        const TVLRJobResult result = Finish(*job);
        ASSERT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();

        const QImage page = print ? PdfPage(target, 1, 96)
                                  : QImage(target).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(page.isNull());
        const double px = 96 / 25.4;
        for (int cell : {0, 23}) {
            SCOPED_TRACE(cell);
            const double x0 = (cell % 3) * 70 * px;
            const double y0 = (cell / 3) * 37.125 * px;
            EXPECT_TRUE(IsInk(page, int(x0 + 50 * px), int(y0 + 15 * px)));    // block as it was
            EXPECT_FALSE(IsInk(page, int(x0 + 50 * px), int(y0 + 35.5 * px))); // not moved
            EXPECT_TRUE(IsInk(page, int(x0 + 10 * px), int(y0 + 25 * px)));    // not deleted
            EXPECT_FALSE(IsInk(page, int(x0 + 64 * px), int(y0 + 32.5 * px))); // not added
        }
        doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
    }
}

} // namespace
} // namespace kvt::test
