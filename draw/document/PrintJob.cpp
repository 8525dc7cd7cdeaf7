#include "core/rtl/Exception.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/PrintMetrics.h"
#include "draw/document/ExportWriters.h"
#include "draw/document/JobFile.h"
#include "draw/document/JobPass.h"
#include "draw/document/JobSnapshot.h"
#include "draw/document/Jobs.h"
#include "draw/document/PrintQueue.h"
#include "draw/document/PrintRun.h"
#include "draw/document/Shared.h"

#include <QDeadlineTimer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>

namespace kvt {

struct TVLRPrintJob::TPlan {
    std::unique_ptr<TVLRJobSnapshot> Snapshot;
    // A caller's PDF-format printer; nullptr: the pages go to Queue.
    QPrinter* Printer = nullptr;
    QString Queue;
    int32_t Copies = 0;
    int32_t FromPage = 0;
    int32_t ToPage = 0;
    bool StopOnCodeWarning = false;
};

namespace {

// The paper from the measure: short by long side in millimetres, landscape when the paper is
// wider than high, no margins, the whole page drawable. Invalid when the measure has no paper.
QPageLayout PaperLayout(const TVLRMeasure& aMeasure) {
    const double w = aMeasure.GetSize(mtPaperWidth, false) / 1000.0;
    const double h = aMeasure.GetSize(mtPaperHeight, false) / 1000.0;
    if (w <= 0 || h <= 0) return {};
    const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter);
    QPageLayout layout(size, h < w ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// A caller's PDF printer takes the paper; the printer keeps its own settings for what it
// refuses.
void SetUpPaper(QPrinter& aPrinter, const TVLRMeasure& aMeasure, int32_t aCopies) {
    const QPageLayout layout = PaperLayout(aMeasure);
    if (layout.isValid()) {
        aPrinter.setFullPage(true);
        aPrinter.setPageLayout(layout);
    }
    if (aCopies > 0) aPrinter.setCopyCount(aCopies);
}

// Printer dots of a cell's offset: (margin + (i - 1) x (size + gap)) x dpi / 25400, ties to even.
int32_t CellOffset(int64_t aMargin, int64_t aSize, int64_t aGap, int32_t aIndex, int32_t aDpi) {
    const int64_t base = aMargin + (static_cast<int64_t>(aIndex) - 1) * (aSize + aGap);
    return ClampInt32(Round(static_cast<double>(base) * aDpi / 25400.0));
}

// How long the hand-over waits for the printer's first verdict on a job the print system took
// (done, held, given up). A job still waiting or printing then ends the print as sent and
// printing; the window that printed follows it from there for as long as it is in the system.
constexpr int kSettleMs = 3000;

QString NoSuchPageText(int32_t aPage, int32_t aRunPages) {
    return QStringLiteral("The run has no page %1; it has %2").arg(aPage).arg(PagesText(aRunPages));
}

} // namespace

TVLRPrintLevel PrintOutcomeLevel(const TVLRJobResult& aResult) {
    if (aResult.Outcome == TVLRJobOutcome::Failed) return TVLRPrintLevel::Error;
    if (aResult.Outcome == TVLRJobOutcome::Done && !aResult.Held.isEmpty())
        return TVLRPrintLevel::Warning;
    return TVLRPrintLevel::Information;
}

QString PagesText(int32_t aPages) {
    return aPages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(aPages);
}

int32_t PrintRunPages(TVLRShared& aDoc) {
    // The count of the merge without its lists and questions, which the job asks when it starts.
    aDoc.TVLRBaseLabel::CheckPrintData();
    return aDoc.PrintInfo()->PagesToPrint();
}

TVLRPrintJob::TVLRPrintJob() = default;

TVLRPrintJob::~TVLRPrintJob() {
    Join();
}

std::unique_ptr<TVLRPrintJob> TVLRPrintJob::Start(TVLRShared& aDoc,
                                                  const TVLRPrintOptions& aOptions) {
    std::unique_ptr<TVLRPrintJob> job(new TVLRPrintJob());
    job->Bind(aDoc, QStringLiteral("Print"));
    auto plan = std::make_unique<TPlan>();
    plan->StopOnCodeWarning = aOptions.StopOnCodeWarning;
    try {
        // The sheet is checked before any work: the run is counted, a sheet the jobs refuse
        // ends here, and only then are the lists and questions asked, on this thread.
        aDoc.TVLRBaseLabel::CheckPrintData();
        if (job->RefuseSheet(aDoc)) return job;
        aDoc.AskRunValues();
        const bool toFile =
            aOptions.Printer && aOptions.Printer->outputFormat() == QPrinter::PdfFormat;
        QString name = aOptions.PrinterName;
        plan->Copies = aOptions.Copies;
        plan->FromPage = aOptions.FromPage;
        plan->ToPage = aOptions.ToPage;
        if (aOptions.Printer) {
            QPrinter& printer = *aOptions.Printer;
            if (printer.printRange() == QPrinter::PageRange && plan->FromPage <= 0) {
                plan->FromPage = printer.fromPage();
                plan->ToPage = printer.toPage();
            }
            if (name.isEmpty()) name = printer.printerName();
        }
        // The document's copies outrank a caller's printer's; a choice made now outranks both.
        if (plan->Copies <= 0) plan->Copies = aDoc.PrintInfo()->Copies();
        if (plan->Copies <= 0 && aOptions.Printer) plan->Copies = aOptions.Printer->copyCount();
        // The run is counted: a reversed range, or one past its end, is refused before a page
        // is drawn.
        if (const QString refusal =
                PageRangeRefusal(plan->FromPage, plan->ToPage, aDoc.PrintInfo()->PagesToPrint());
            !refusal.isEmpty()) {
            job->Refuse(refusal, true);
            return job;
        }
        if (toFile) {
            plan->Printer = aOptions.Printer;
        } else {
            const TVLRPrinterOffer offer = TVLRPrintQueue::System().Offer();
            const QStringList& printers = offer.Printers;
            // No answer says nothing of the printer named: the print system is what failed.
            if (const QString printer = !name.isEmpty() ? name : aDoc.PrintInfo()->PrinterName();
                !offer.Unreachable.isEmpty() && !printer.isEmpty()) {
                job->Refuse(UnreachableText(offer, printer), true);
                return job;
            }
            if (name.isEmpty()) {
                const int32_t row = TVLRShared::ResolvePrinter(
                    printers, aDoc.PrintInfo()->PrinterName(), aDoc.PrintInfo()->PrinterIndex());
                if (row >= 0)
                    name = printers.at(row);
                else
                    name = aDoc.PrintInfo()->PrinterName();
            }
            if (name.isEmpty()) {
                // No printer: nothing is printed and no print event is raised.
                job->Refuse(QStringLiteral("No printer is selected"), false);
                return job;
            }
            if (const QString refusal = PrinterRefusal(offer, name); !refusal.isEmpty()) {
                job->Refuse(refusal, true);
                return job;
            }
            plan->Queue = name;
        }
        plan->Snapshot = std::make_unique<TVLRJobSnapshot>(aDoc);
    } catch (const std::exception& e) {
        job->Refuse(JobErrorText(e), true);
        return job;
    }
    aDoc.AddState(lsPrint);
    job->SetPrintEvents(true);
    job->Post([doc = QPointer<TVLRShared>(&aDoc)] {
        if (doc && doc->OnBeforePrint) doc->OnBeforePrint(doc);
    });
    job->fPlan = std::move(plan);
    TVLRPrintJob* raw = job.get();
    raw->Launch([raw] { return raw->Run(*raw->fPlan); });
    return job;
}

TVLRJobResult TVLRPrintJob::Run(TPlan& aPlan) {
    TVLRJobResult result;
    // Every page goes through a PDF writer on a file of the job's own, which sees every write
    // fail: the caller's PDF printer's file, or a spool file handed to the print system once
    // complete. A cancel or a failure before that leaves the printer without a job.
    std::unique_ptr<QTemporaryDir> spool;
    const QString target = aPlan.Printer ? aPlan.Printer->outputFileName() : QString();
    std::unique_ptr<TVLRJobFile> file;
    std::unique_ptr<TVLRPdfPageWriter> writer;
    QPainter painter;
    std::unique_ptr<TVLRShared> doc;

    // A job that stops drops the page in hand: nothing of it is written out.
    const auto cleanUp = [&] {
        if (painter.isActive()) {
            if (writer)
                writer->Drop(painter);
            else
                painter.end();
        }
        writer.reset();
        file.reset();
        spool.reset();
        doc.reset();
        aPlan.Snapshot->Close();
    };

    try {
        doc = aPlan.Snapshot->Open();
        doc->SetRunInterrupt([this] {
            if (CancelRequested()) throw TVLRJobCancelled();
        });
        // Poly-text elements read the state of their own document.
        doc->AddState(lsPrint);
        PrepareJobRecords(*doc);
        TVLRBasePrintInfo& info = *doc->PrintInfo();
        const TVLRMeasure& m = *doc->Measure();
        SetTotal(std::max(0, info.LabelsToPrint() - info.CurrentLabel() + 1));
        const int32_t fromPage = std::max(1, aPlan.FromPage);
        const int32_t toPage = aPlan.ToPage > 0 ? aPlan.ToPage : info.PagesToPrint();
        SetPagesTotal(std::max(0, std::min(toPage, info.PagesToPrint()) - fromPage + 1));
        const QString title = m.LabelName();
        // A front end may ask for a finer resolution; a driver may refuse it, so what the
        // printer then reports is the resolution of the job.
        const int32_t askedDpi = doc->PaperProfile().PrintDpi;

        QString output = target;
        QPageLayout layout = PaperLayout(m);
        if (aPlan.Printer) {
            QPrinter& printer = *aPlan.Printer;
            SetUpPaper(printer, m, aPlan.Copies);
            printer.setDocName(title);
            if (askedDpi > 0) printer.setResolution(askedDpi);
            if (target.isEmpty()) throw Exception(QStringLiteral("The printer has no output file"));
            layout = printer.pageLayout();
        } else {
            spool = std::make_unique<QTemporaryDir>();
            if (!spool->isValid())
                throw Exception(QStringLiteral("Cannot print on \"%1\": no spool folder (%2)")
                                    .arg(aPlan.Queue, spool->errorString()));
            output = spool->filePath(QStringLiteral("pages.pdf"));
        }
        file = std::make_unique<TVLRJobFile>(output);
        writer = std::make_unique<TVLRPdfPageWriter>(file.get());
        if (aPlan.Printer) {
            writer->setPdfVersion(aPlan.Printer->pdfVersion());
            writer->setCreator(aPlan.Printer->creator());
            writer->setResolution(aPlan.Printer->resolution());
        } else {
            writer->setResolution(askedDpi > 0 ? askedDpi : 1200);
        }
        writer->setTitle(title);
        if (layout.isValid()) writer->setPageLayout(layout);
        QPagedPaintDevice* device = writer.get();
        const int32_t rx = device->logicalDpiX();
        const int32_t ry = device->logicalDpiY();
        if (!painter.begin(device))
            throw Exception(
                aPlan.Printer
                    ? QStringLiteral("Cannot write \"%1\"").arg(target)
                    : QStringLiteral("Cannot print on \"%1\": the pages cannot be spooled")
                          .arg(aPlan.Queue));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::LosslessImageRendering, true);

        TVLRPainterGraphics graphics(&painter);
        TVLRPainterTextCanvas text(&painter);
        graphics.SetSmoothing(true);
        TVLRPen pen;
        pen.SetColor(0xFF0000FFu);
        pen.SetWidth(1.0f);
        pen.SetStartCap(lcRound);
        pen.SetEndCap(lcRound);
        pen.SetAlignment(paCenter);
        TVLRBrush brush;
        brush.SetColor(0xFF0000FFu);

        TVLRDraw d;
        d.SetState(dsPrint);
        d.aC = &text;
        d.aG = &graphics;
        d.aP = &pen;
        d.aB = &brush;
        d.SetSC(1.0f);
        d.SetDrawScale(m.DrawScale());
        d.SetDpix(rx);
        d.SetDpiy(ry);
        d.SetPageX(device->width());
        d.SetPageY(device->height());
        d.SetBDpix(rx / 25400.0);
        d.SetBDpiy(ry / 25400.0);
        // Printed font sizes follow the printer's resolution on this thread.
        const TFontPrintDPIScope printDpi(static_cast<float>(ry));
        switch (doc->Units()) {
        case unMM:
            d.SetFX(static_cast<float>(rx / 25.4));
            d.SetFY(static_cast<float>(ry / 25.4));
            break;
        case unINCH:
            d.SetFX(static_cast<float>(rx));
            d.SetFY(static_cast<float>(ry));
            break;
        case unCM:
            d.SetFX(static_cast<float>(rx / 2.54));
            d.SetFY(static_cast<float>(ry / 2.54));
            break;
        default:
            d.SetFX(0.0f);
            d.SetFY(0.0f);
            break;
        }
        d.SetDashUnits();
        d.SetMMyToPto(static_cast<float>(ry / 25.4));
        d.PaperProfile = doc->PaperProfile();

        const int64_t marginLeft = m.GetSize(mtMarginLeft, false);
        const int64_t marginTop = m.GetSize(mtMarginTop, false);
        const int64_t labelWidth = m.GetSize(mtLabelWidth, false);
        const int64_t labelHeight = m.GetSize(mtLabelHeight, false);
        const int64_t gapHorz = m.GetSize(mtGapHorz, false);
        const int64_t gapVert = m.GetSize(mtGapVert, false);
        const int32_t rows = m.Rows();
        const int32_t columns = m.Columns();
        const bool clipLabels = info.LabelsToPrint() > 1;
        const double labelW = static_cast<double>(labelWidth) * rx / 25400.0;
        const double labelH = static_cast<double>(labelHeight) * ry / 25400.0;

        // One label in its cell: clipped to it, the back picture and the printed items.
        const auto drawLabel = [&](TVLRDraw& aDraw, QPainter& aPainter) {
            const TVLRLabelClip clip(aPainter, clipLabels,
                                     QRectF(aDraw.DX(), aDraw.DY(), labelW, labelH));
            doc->PrintBackImage(aDraw);
            for (int32_t i = 1; i <= doc->GetItemsCount(); ++i) {
                TVLRBaseItem* item = doc->GetItem(i);
                if (JobDraws(*item, {lopPrint})) item->PrintElement(aDraw);
            }
        };
        // The first label drawn, drawn first on its own: a page of such labels that would hold
        // more than a page may is refused before any is drawn.
        const auto weigh = [&] {
            TVLRExportPage probe;
            const QRectF paper = layout.isValid() ? layout.fullRectPoints() : QRectF();
            probe.SizeMm = paper.isEmpty() ? QSizeF(210, 297) : paper.size() * (25.4 / 72.0);
            probe.Dpi = rx;
            probe.Draw = [&](QPainter& aProbe) {
                TVLRPainterGraphics probeGraphics(&aProbe);
                TVLRPainterTextCanvas probeText(&aProbe);
                probeGraphics.SetSmoothing(true);
                TVLRDraw alone = d;
                alone.aG = &probeGraphics;
                alone.aC = &probeText;
                drawLabel(alone, aProbe);
            };
            RefusePageContent(
                PdfPageContentBytes(probe),
                std::min<int64_t>(int64_t(rows) * columns,
                                  int64_t(info.LabelsToPrint()) - info.CurrentLabel() + 1));
        };
        bool weighed = false;

        int32_t row = info.FirstRow();
        int32_t column = info.FirstCol();
        while (info.CurrentPage() <= info.PagesToPrint() && info.CurrentPage() <= toPage &&
               info.CurrentLabel() <= info.LabelsToPrint()) {
            // Pages before the range only move the merge on.
            const bool drawn = info.CurrentPage() >= fromPage;
            if (drawn && result.Pages > 0 && !device->newPage())
                throw Exception(QStringLiteral("The printer refused a new page"));
            while (row <= rows && info.CurrentLabel() <= info.LabelsToPrint()) {
                d.SetDY(CellOffset(marginTop, labelHeight, gapVert, row, ry));
                while (column <= columns && info.CurrentLabel() <= info.LabelsToPrint()) {
                    if (CancelRequested()) throw TVLRJobCancelled();
                    if (drawn) {
                        d.SetDX(CellOffset(marginLeft, labelWidth, gapHorz, column, rx));
                        d.SetaRow(static_cast<int16_t>(std::min(row, 32767)));
                        d.SetaCol(static_cast<int16_t>(std::min(column, 32767)));
                        if (!weighed) {
                            weighed = true;
                            weigh();
                        }
                        drawLabel(d, painter);
                        const QStringList warnings = TakeJobWarnings(d, info.CurrentPage());
                        result.Warnings << warnings;
                        if (aPlan.StopOnCodeWarning && !warnings.isEmpty())
                            throw Exception(warnings.first());
                        ++result.Labels;
                    }
                    doc->NextData();
                    info.SetCurrentLabel(info.CurrentLabel() + 1);
                    ++column;
                    LabelDone();
                }
                column = 1;
                ++row;
            }
            info.SetCurrentPage(info.CurrentPage() + 1);
            row = 1;
            column = 1;
            if (drawn) {
                ++result.Pages;
                PageDone();
            }
            // A write the file refused ends the job now, not after the last page.
            file->ThrowIfFailed();
        }
        if (result.Pages == 0) throw Exception(NoSuchPageText(fromPage, info.PagesToPrint()));
        if (!painter.end()) throw Exception(QStringLiteral("Cannot write \"%1\"").arg(output));
        writer.reset();
        file->CheckPdfEnd();
        file->Commit();
        file.reset();
        doc.reset();
        if (aPlan.Printer) {
            result.FileName = target;
        } else {
            TVLRPrintQueue& queue = TVLRPrintQueue::System();
            TVLRQueueSettings settings;
            settings.Copies = std::max(1, aPlan.Copies);
            if (layout.isValid()) {
                const QPageSize& size = layout.pageSize();
                if (size.id() != QPageSize::Custom) settings.PaperKey = size.key();
                const QSizeF mm = size.size(QPageSize::Millimeter);
                settings.PaperShortMM = std::min(mm.width(), mm.height());
                settings.PaperLongMM = std::max(mm.width(), mm.height());
            }
            const int32_t id = queue.Submit(aPlan.Queue, output, title, settings,
                                            [this] { return CancelRequested(); });
            spool.reset();
            result.Printer = aPlan.Queue;
            // Taken is not printed: the job is followed until the printer has done it, holds it
            // (a stopped printer, a back end that failed, a job on hold) or gives it up. A
            // cancel meanwhile, or while the job travelled, withdraws what the system received.
            result.Withdrawn = id <= 0;
            result.QueuedJob = std::max(0, id);
            int64_t started = 0;
            for (QDeadlineTimer follow(kSettleMs); id > 0 && !result.Withdrawn;) {
                if (CancelRequested()) {
                    queue.Withdraw(aPlan.Queue, id);
                    result.Withdrawn = true;
                    break;
                }
                const TVLRQueuedJob queued = queue.Follow(aPlan.Queue, id);
                if (queued.State == TVLRQueuedJob::Failed)
                    throw Exception(QStringLiteral("Cannot print on \"%1\": %2")
                                        .arg(aPlan.Queue, queued.Reason));
                if (queued.State == TVLRQueuedJob::Held) result.Held = queued.Reason;
                // A second start while it waits: the first attempt failed, and the follow
                // after the print says so.
                const bool retried = queued.State == TVLRQueuedJob::Waiting && started > 0 &&
                                     queued.Started > 0 && queued.Started != started;
                if (queued.State == TVLRQueuedJob::Waiting && queued.Started > 0)
                    started = queued.Started;
                result.Printing =
                    queued.State != TVLRQueuedJob::Printed && queued.State != TVLRQueuedJob::Held;
                if (queued.State == TVLRQueuedJob::Printed || queued.State == TVLRQueuedJob::Held ||
                    retried || follow.hasExpired())
                    break;
                QThread::msleep(100);
            }
            if (result.Withdrawn) throw TVLRJobCancelled();
        }
        aPlan.Snapshot->Close();
        result.Outcome = TVLRJobOutcome::Done;
    } catch (const TVLRJobCancelled&) {
        cleanUp();
        result.Outcome = TVLRJobOutcome::Cancelled;
        result.FileName.clear();
    } catch (const std::exception& e) {
        cleanUp();
        result.Outcome = TVLRJobOutcome::Failed;
        result.Error = JobErrorText(e);
        result.FileName.clear();
    }
    return result;
}

QString PrintOutcomeText(const TVLRJobResult& aResult, const QString& aPrinter) {
    const QString printer = aResult.Printer.isEmpty() ? aPrinter : aResult.Printer;
    switch (aResult.Outcome) {
    case TVLRJobOutcome::Done:
        if (!aResult.Held.isEmpty())
            return QStringLiteral("\"%1\" holds the %2 sent: %3.")
                .arg(printer, PagesText(aResult.Pages), aResult.Held);
        // Sent is not printed: a job the printer still works on is said as such.
        if (aResult.Printing)
            return QStringLiteral("Sent %1 to \"%2\"; printing.")
                .arg(PagesText(aResult.Pages), printer);
        return QStringLiteral("Sent %1 to \"%2\".").arg(PagesText(aResult.Pages), printer);
    case TVLRJobOutcome::Cancelled:
        if (aResult.Withdrawn)
            return QStringLiteral("Printing was cancelled: the job \"%1\" had received was "
                                  "withdrawn.")
                .arg(printer);
        return QStringLiteral("Printing was cancelled: nothing was sent to \"%1\".").arg(printer);
    case TVLRJobOutcome::Running: return QString();
    case TVLRJobOutcome::Failed: break;
    }
    // A reason of its own ("Cannot write ...", "Cannot print on ...") names what failed.
    if (aResult.Error.startsWith(QStringLiteral("Cannot "))) return aResult.Error;
    if (printer.isEmpty()) return QStringLiteral("Cannot print: %1").arg(aResult.Error);
    return QStringLiteral("Cannot print on \"%1\": %2").arg(printer, aResult.Error);
}

} // namespace kvt
