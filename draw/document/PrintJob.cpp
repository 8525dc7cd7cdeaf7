#include "core/rtl/Exception.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/PrintMetrics.h"
#include "draw/document/JobFile.h"
#include "draw/document/JobPass.h"
#include "draw/document/JobSnapshot.h"
#include "draw/document/Jobs.h"
#include "draw/document/Shared.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace kvt {

struct TVLRPrintJob::TPlan {
    std::unique_ptr<TVLRJobSnapshot> Snapshot;
    QPrinter* Printer = nullptr;
    std::unique_ptr<QPrinter> OwnPrinter;
    bool StopOnCodeWarning = false;
};

namespace {

// The printer's paper from the measure: short by long side in millimetres, landscape when the
// paper is wider than high, no margins, the whole page drawable. The printer keeps its own
// settings for what it refuses.
void SetUpPaper(QPrinter& aPrinter, const TVLRMeasure& aMeasure, const TVLRBasePrintInfo& aInfo) {
    const double w = aMeasure.GetSize(mtPaperWidth, false) / 1000.0;
    const double h = aMeasure.GetSize(mtPaperHeight, false) / 1000.0;
    if (w > 0 && h > 0) {
        const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter);
        QPageLayout layout(size, h < w ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        layout.setMode(QPageLayout::FullPageMode);
        aPrinter.setFullPage(true);
        aPrinter.setPageLayout(layout);
    }
    if (aInfo.Copies() > 0) aPrinter.setCopyCount(aInfo.Copies());
}

// Printer dots of a cell's offset: (margin + (i - 1) x (size + gap)) x dpi / 25400, ties to even.
int32_t CellOffset(int64_t aMargin, int64_t aSize, int64_t aGap, int32_t aIndex, int32_t aDpi) {
    const int64_t base = aMargin + (static_cast<int64_t>(aIndex) - 1) * (aSize + aGap);
    return ClampInt32(Round(static_cast<double>(base) * aDpi / 25400.0));
}

} // namespace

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
        // The lists and questions are asked here, on the document's thread.
        aDoc.CheckPrintData();
        if (job->RefuseSheet(aDoc)) return job;
        if (aOptions.Printer) {
            plan->Printer = aOptions.Printer;
        } else {
            const QStringList printers = QPrinterInfo::availablePrinterNames();
            const int32_t row = TVLRShared::ResolvePrinter(
                printers, aDoc.PrintInfo()->PrinterName(), aDoc.PrintInfo()->PrinterIndex());
            if (row < 0) {
                // No printer: nothing is printed and no print event is raised.
                job->Refuse(QStringLiteral("No printer is selected"), false);
                return job;
            }
            plan->OwnPrinter = std::make_unique<QPrinter>(
                QPrinterInfo::printerInfo(printers.at(row)), QPrinter::HighResolution);
            plan->Printer = plan->OwnPrinter.get();
        }
        plan->Snapshot = std::make_unique<TVLRJobSnapshot>(aDoc);
    } catch (const std::exception& e) {
        job->Refuse(QString::fromUtf8(e.what()), true);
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
    QPrinter& printer = *aPlan.Printer;
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    const QString target = printer.outputFileName();
    // A PDF goes through a writer on a file of the job's own, which sees every write fail; the
    // printer's own PDF output would lose such a failure.
    std::unique_ptr<TVLRJobFile> file;
    std::unique_ptr<QPdfWriter> writer;
    QPagedPaintDevice* device = &printer;
    QPainter painter;
    std::unique_ptr<TVLRShared> doc;

    const auto cleanUp = [&] {
        if (painter.isActive()) {
            if (!pdf) printer.abort();
            painter.end();
        }
        writer.reset();
        file.reset();
        doc.reset();
        aPlan.Snapshot->Close();
    };

    try {
        doc = aPlan.Snapshot->Open();
        // Poly-text elements read the state of their own document.
        doc->AddState(lsPrint);
        doc->CheckPrintData();
        TVLRBasePrintInfo& info = *doc->PrintInfo();
        const TVLRMeasure& m = *doc->Measure();
        SetTotal(std::max(0, info.LabelsToPrint() - info.CurrentLabel() + 1));

        SetUpPaper(printer, m, info);
        printer.setDocName(m.LabelName());
        // A front end may ask for a finer resolution; a driver may refuse it, so what the
        // printer then reports is the resolution of the job.
        if (doc->PaperProfile().PrintDpi > 0) printer.setResolution(doc->PaperProfile().PrintDpi);
        if (pdf) {
            if (target.isEmpty()) throw Exception(QStringLiteral("The printer has no output file"));
            file = std::make_unique<TVLRJobFile>(target);
            writer = std::make_unique<QPdfWriter>(file.get());
            writer->setPdfVersion(printer.pdfVersion());
            writer->setCreator(printer.creator());
            writer->setTitle(printer.docName());
            writer->setResolution(printer.resolution());
            writer->setPageLayout(printer.pageLayout());
            device = writer.get();
        }
        const int32_t rx = device->logicalDpiX();
        const int32_t ry = device->logicalDpiY();
        if (!painter.begin(device))
            throw Exception(
                pdf ? QStringLiteral("Cannot write \"%1\"").arg(target)
                    : QStringLiteral("Cannot start printing on \"%1\"").arg(printer.printerName()));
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

        int32_t row = info.FirstRow();
        int32_t column = info.FirstCol();
        while (info.CurrentPage() <= info.PagesToPrint() &&
               info.CurrentLabel() <= info.LabelsToPrint()) {
            while (row <= rows && info.CurrentLabel() <= info.LabelsToPrint()) {
                d.SetDY(CellOffset(marginTop, labelHeight, gapVert, row, ry));
                while (column <= columns && info.CurrentLabel() <= info.LabelsToPrint()) {
                    if (CancelRequested()) throw TVLRJobCancelled();
                    d.SetDX(CellOffset(marginLeft, labelWidth, gapHorz, column, rx));
                    d.SetaRow(static_cast<int16_t>(std::min(row, 32767)));
                    d.SetaCol(static_cast<int16_t>(std::min(column, 32767)));
                    doc->PrintBackImage(d);
                    for (int32_t i = 1; i <= doc->GetItemsCount(); ++i) {
                        TVLRBaseItem* item = doc->GetItem(i);
                        if (JobDraws(*item, {lopPrint})) item->PrintElement(d);
                    }
                    const QStringList warnings = TakeJobWarnings(d, info.CurrentPage());
                    result.Warnings << warnings;
                    if (aPlan.StopOnCodeWarning && !warnings.isEmpty())
                        throw Exception(warnings.first());
                    doc->NextData();
                    info.SetCurrentLabel(info.CurrentLabel() + 1);
                    ++column;
                    ++result.Labels;
                    LabelDone();
                }
                column = 1;
                ++row;
            }
            info.SetCurrentPage(info.CurrentPage() + 1);
            row = 1;
            column = 1;
            ++result.Pages;
            PageDone();
            // A write the file refused ends the job now, not after the last page.
            if (file) file->ThrowIfFailed();
            if (info.CurrentPage() <= info.PagesToPrint()) {
                if (!device->newPage())
                    throw Exception(QStringLiteral("The printer refused a new page"));
            }
        }
        if (!painter.end())
            throw Exception(pdf ? QStringLiteral("Cannot write \"%1\"").arg(target)
                                : QStringLiteral("The printer did not take the document"));
        if (pdf) {
            writer.reset();
            file->CheckPdfEnd();
            file->Commit();
            result.FileName = target;
        }
        doc.reset();
        aPlan.Snapshot->Close();
        result.Outcome = TVLRJobOutcome::Done;
    } catch (const TVLRJobCancelled&) {
        cleanUp();
        result.Outcome = TVLRJobOutcome::Cancelled;
        result.FileName.clear();
    } catch (const std::exception& e) {
        cleanUp();
        result.Outcome = TVLRJobOutcome::Failed;
        result.Error = QString::fromUtf8(e.what());
        result.FileName.clear();
    }
    return result;
}

} // namespace kvt
