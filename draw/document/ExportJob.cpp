#include "core/rtl/Exception.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/PrintMetrics.h"
#include "draw/document/ExportFormat.h"
#include "draw/document/ExportWriters.h"
#include "draw/document/JobFile.h"
#include "draw/document/JobPass.h"
#include "draw/document/JobSnapshot.h"
#include "draw/document/Jobs.h"
#include "draw/document/Shared.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace kvt {

struct TVLRExportJob::TPlan {
    std::unique_ptr<TVLRJobSnapshot> Snapshot;
    TVLRExportOptions Options;
    // The options' kind's row, taken when the job starts.
    TVLRExportFormat Format;
    // The sheet drawn in page mode.
    int32_t Page = 1;
};

namespace {

// The largest picture an export allocates: a side Qt's painting handles and a quarter of a
// gigapixel (1 GiB of ARGB).
constexpr int64_t KMaxRasterSide = 16384;
constexpr int64_t KMaxRasterPixels = int64_t(1) << 28;

// Ends a probe pass after its first label.
struct TFirstLabelDrawn {};

float ClampScale(float aScale) {
    if (!(aScale >= 0.2f)) return 0.2f; // NaN too
    return std::min(aScale, 5.0f);
}

// The output in device units and, in fit mode, the content box in base units.
struct TOutput {
    double W = 0;
    double H = 0;
    int64_t Left = 0;
    int64_t Top = 0;
};

// One drawing pass of the page (or of the fitted content) on aPainter.
class TExportPass {
public:
    TExportPass(TVLRShared& aDoc, const TVLRExportOptions& aOptions, const TOutput& aOut,
                int32_t aR, bool aPageMode, bool aRaster)
        : fDoc(aDoc), fOptions(aOptions), fOut(aOut), fR(aR), fPageMode(aPageMode),
          fRaster(aRaster) {}
    // Asked at every label; the job's cancel request.
    std::function<bool()> Cancelled;
    // Told after every label.
    std::function<void()> Counted;
    int32_t Labels = 0;
    QStringList Warnings;
    // Draws the first label only, counting nothing: what one label costs.
    bool FirstOnly = false;

    void Draw(QPainter& aPainter) {
        TVLRPainterCanvas canvas(&aPainter);
        TVLRPainterTextCanvas text(&aPainter);
        TVLRPaint paint;
        paint.SetAntiAlias(true);
        paint.SetStrokeCap(scRound);
        paint.SetStrokeJoin(sjRound);
        canvas.Translate(0.0f, 0.0f);
        canvas.Scale(fOptions.Scale, fOptions.Scale);

        const TVLRMeasure& m = *fDoc.Measure();
        const int64_t s = std::max<int64_t>(1, m.DrawScale());
        TVLRDraw d;
        d.SetState(dsExport);
        d.aC = &text;
        d.kC = &canvas;
        d.kP = &paint;
        d.SetFX(fRaster ? 0.0f : 1.0f);
        d.SetFY(fRaster ? 0.0f : 1.0f);
        d.SetDX(0);
        d.SetDY(0);
        const double unit = static_cast<double>(s) * 25400.0;
        if (!fPageMode) {
            d.SetDSX(static_cast<float>(-static_cast<double>(fOut.Left) * fR / unit));
            d.SetDSY(static_cast<float>(-static_cast<double>(fOut.Top) * fR / unit));
        }
        d.SetDpix(fR);
        d.SetDpiy(fR);
        d.SetBDpix(fR / 25400.0);
        d.SetBDpiy(fR / 25400.0);
        const TFontPrintDPIScope printDpi(static_cast<float>(fR));
        d.SetSC(fOptions.Scale);
        d.SetDrawScale(m.DrawScale());
        d.SetMMyToPto(static_cast<float>(fR / 25.4));
        d.PaperProfile = fDoc.PaperProfile();
        d.SetDashUnits();

        TVLRBasePrintInfo& info = *fDoc.PrintInfo();
        if (fPageMode) {
            const bool clip = info.LabelsToPrint() > 1;
            try {
                fDoc.VisitPageLabels([&](int32_t aRow, int32_t aCol) {
                    if (Cancelled()) throw TVLRJobCancelled();
                    d.SetaRow(static_cast<int16_t>(std::min(aRow, 32767)));
                    d.SetaCol(static_cast<int16_t>(std::min(aCol, 32767)));
                    d.SetDSY(Offset(m.GetSize(mtMarginTop, false), m.GetSize(mtLabelHeight, false),
                                    m.GetSize(mtGapVert, false), aRow));
                    d.SetDSX(Offset(m.GetSize(mtMarginLeft, false), m.GetSize(mtLabelWidth, false),
                                    m.GetSize(mtGapHorz, false), aCol));
                    const TVLRLabelClip labelClip(aPainter, clip,
                                                  QRectF(d.DSX(), d.DSY(),
                                                         Length(m.GetSize(mtLabelWidth, false)),
                                                         Length(m.GetSize(mtLabelHeight, false))));
                    DrawContent(d, info.CurrentPage());
                    if (FirstOnly) throw TFirstLabelDrawn();
                });
            } catch (const TFirstLabelDrawn&) {
            }
        } else {
            if (Cancelled()) throw TVLRJobCancelled();
            DrawContent(d, 1);
            d.SetDSX(0.0f);
            d.SetDSY(0.0f);
        }
        if (fOptions.Page > 0) fDoc.GoToPage(info.CurrentPage(), false, true);
    }

private:
    float Offset(int64_t aMargin, int64_t aSize, int64_t aGap, int32_t aIndex) const {
        const int64_t base = aMargin + (static_cast<int64_t>(aIndex) - 1) * (aSize + aGap);
        return static_cast<float>(static_cast<double>(base) * fR / 25400.0);
    }

    double Length(int64_t aBase) const { return static_cast<double>(aBase) * fR / 25400.0; }

    void DrawContent(TVLRDraw& d, int32_t aPage) {
        fDoc.DrawBackImage(d);
        for (int32_t i = 1; i <= fDoc.GetItemsCount(); ++i) {
            TVLRBaseItem* item = fDoc.GetItem(i);
            if (JobDraws(*item, {lopVisible, lopExport})) item->DrawElement(d);
        }
        const QStringList warnings = TakeJobWarnings(d, aPage);
        if (FirstOnly) return;
        Warnings << warnings;
        ++Labels;
        Counted();
    }

    TVLRShared& fDoc;
    const TVLRExportOptions& fOptions;
    TOutput fOut;
    int32_t fR;
    bool fPageMode;
    bool fRaster;
};

// Refuses a page whose drawing would pass KMaxPageContent: its first label, drawn on its own,
// times the labels it shows (the labels of a run differ in their data, not in what they hold).
void RefuseCostlyPage(TExportPass& aPass, const TVLRExportPage& aPage, int64_t aLabels) {
    aPass.FirstOnly = true;
    const int64_t label = PdfPageContentBytes(aPage);
    aPass.FirstOnly = false;
    RefusePageContent(label, aLabels);
}

} // namespace

TVLRExportJob::TVLRExportJob() = default;

TVLRExportJob::~TVLRExportJob() {
    Join();
}

std::unique_ptr<TVLRExportJob> TVLRExportJob::Start(TVLRShared& aDoc,
                                                    const TVLRExportOptions& aOptions) {
    std::unique_ptr<TVLRExportJob> job(new TVLRExportJob());
    job->Bind(aDoc, QStringLiteral("Export"));
    // A kind no row has is refused: no other format is written in its place.
    const TVLRExportFormat* format = FindExportFormat(aOptions.Kind);
    if (!format) {
        job->Refuse(QStringLiteral("Unknown export kind %1").arg(static_cast<int>(aOptions.Kind)),
                    true);
        return job;
    }
    auto plan = std::make_unique<TPlan>();
    plan->Options = aOptions;
    plan->Format = *format;
    plan->Options.Scale = ClampScale(aOptions.Scale);
    if (!aOptions.FileName.isEmpty() && job->RefuseTarget(aOptions.FileName)) return job;
    try {
        if (aOptions.FileName.isEmpty()) throw Exception(QStringLiteral("No file name is given"));
        // The sheet is checked before any work: the run is counted, a sheet the jobs refuse
        // ends here, and only then are the lists and questions asked.
        if (aOptions.CheckData) aDoc.TVLRBaseLabel::CheckPrintData();
        // A fitted export draws the content alone, not the sheet.
        if (aOptions.CheckSheet && (!aOptions.Fit || aOptions.Page != 0) && job->RefuseSheet(aDoc))
            return job;
        if (aOptions.CheckData) aDoc.AskRunValues();
        plan->Page =
            aOptions.Page > 0 ? aOptions.Page : std::max(1, aDoc.PrintInfo()->CurrentPage());
        plan->Snapshot = std::make_unique<TVLRJobSnapshot>(aDoc);
    } catch (const std::exception& e) {
        job->Refuse(JobErrorText(e), true);
        return job;
    }
    job->fPlan = std::move(plan);
    TVLRExportJob* raw = job.get();
    raw->Launch([raw] { return raw->Run(*raw->fPlan); });
    return job;
}

TVLRJobResult TVLRExportJob::Run(TPlan& aPlan) {
    const TVLRExportOptions& o = aPlan.Options;
    TVLRJobResult result;
    std::unique_ptr<TVLRShared> doc;
    try {
        doc = aPlan.Snapshot->Open();
        // Every long walk of the merge (a sheet's clones, the way to its first label) stops
        // at a cancel.
        doc->SetRunInterrupt([this] {
            if (CancelRequested()) throw TVLRJobCancelled();
        });
        // The merge is prepared on the copy without dialogs: the answers came with it.
        PrepareJobRecords(*doc);
        // A page the merge does not reach is refused: drawing another page in its place would
        // pass for what was asked.
        const int32_t pages = doc->PrintInfo()->PagesToPrint();
        if (o.Page > 0 && pages > 0 && o.Page > pages)
            throw Exception(
                QStringLiteral("There is no page %1: the document has %2 %3")
                    .arg(o.Page)
                    .arg(pages)
                    .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages")));
        const bool pageMode = !o.Fit || o.Page != 0;
        if (pageMode) doc->GoToPage(aPlan.Page, false, false);

        const TVLRExportFormat& format = aPlan.Format;
        const bool raster = format.Rule == TVLRExportRule::Picture;
        const int32_t r = raster ? 96 : 300;
        const TVLRMeasure& m = *doc->Measure();
        const double s = static_cast<double>(std::max<int64_t>(1, m.DrawScale()));
        TOutput out;
        // The labels the page shows.
        int64_t shown = 1;
        if (pageMode) {
            out.W = m.GetSize(mtPaperWidth, false) * static_cast<double>(o.Scale) * r / 25400.0;
            out.H = m.GetSize(mtPaperHeight, false) * static_cast<double>(o.Scale) * r / 25400.0;
            const TVLRBasePrintInfo& info = *doc->PrintInfo();
            const int64_t cells =
                static_cast<int64_t>(m.Rows()) * m.Columns() -
                (info.CurrentPage() == 1
                     ? static_cast<int64_t>(info.FirstRow() - 1) * m.Columns() + info.FirstCol() - 1
                     : 0);
            shown = std::clamp<int64_t>(
                std::min<int64_t>(cells, int64_t(info.LabelsToPrint()) - info.CurrentLabel() + 1),
                0, INT32_MAX);
            SetTotal(static_cast<int32_t>(shown));
        } else {
            int64_t left = -1, right = -1, top = -1, bottom = -1;
            doc->CheckFit(left, right, top, bottom);
            const int64_t widen = static_cast<int64_t>(s) * 1000;
            left -= widen;
            right += widen;
            top -= widen;
            bottom += widen;
            out.Left = left;
            out.Top = top;
            out.W = std::max(10.0, static_cast<double>(right - left) * o.Scale * r / (s * 25400.0));
            out.H = std::max(10.0, static_cast<double>(bottom - top) * o.Scale * r / (s * 25400.0));
            SetTotal(1);
        }

        TExportPass pass(*doc, o, out, r, pageMode, raster);
        pass.Cancelled = [this] { return CancelRequested(); };
        pass.Counted = [this] { LabelDone(); };

        if (raster) {
            const int64_t w = Round(out.W);
            const int64_t h = Round(out.H);
            if (w > KMaxRasterSide || h > KMaxRasterSide || w * h > KMaxRasterPixels)
                throw Exception(QStringLiteral("An image of %1 x %2 pixels is too large to export "
                                               "(at most %3 pixels a side and %4 pixels)")
                                    .arg(w)
                                    .arg(h)
                                    .arg(KMaxRasterSide)
                                    .arg(KMaxRasterPixels));
            // Painted opaque, in the form every encoder takes as it is: a conversion of a page
            // would run on Qt's image thread pool, which adds nothing to a job's own thread.
            QImage image(static_cast<int>(std::max<int64_t>(1, w)),
                         static_cast<int>(std::max<int64_t>(1, h)), QImage::Format_RGB32);
            if (image.isNull())
                throw Exception(QStringLiteral("Not enough memory for an image of %1 x %2 pixels")
                                    .arg(w)
                                    .arg(h));
            WhitenInBands(image, pass.Cancelled);
            // The picture says its resolution (PNG, JPEG and BMP keep it), so a viewer shows
            // the page at its size.
            const int dotsPerMetre = static_cast<int>(Round(r * double(o.Scale) / 0.0254));
            image.setDotsPerMeterX(dotsPerMetre);
            image.setDotsPerMeterY(dotsPerMetre);
            {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, true);
                pass.Draw(painter);
            }
            TVLRJobFile file(o.FileName);
            file.SetCancel([this] { return CancelRequested(); });
            format.Writer.Picture(file, std::move(image), o);
            if (CancelRequested()) throw TVLRJobCancelled();
            file.Commit();
        } else {
            TVLRExportPage page;
            page.SizeMm = QSizeF(out.W / r * 25.4, out.H / r * 25.4);
            page.Dpi = r;
            page.Title = m.LabelName();
            page.Draw = [&pass](QPainter& aPainter) { pass.Draw(aPainter); };
            RefuseCostlyPage(pass, page, shown);
            TVLRJobFile file(o.FileName);
            file.SetCancel([this] { return CancelRequested(); });
            format.Writer.Page(file, page);
            if (CancelRequested()) throw TVLRJobCancelled();
            file.Commit();
        }
        result.Outcome = TVLRJobOutcome::Done;
        result.FileName = o.FileName;
        result.Pages = 1;
        result.Labels = pass.Labels;
        result.Warnings = pass.Warnings;
        PageDone();
    } catch (const TVLRJobCancelled&) {
        result = TVLRJobResult();
        result.Outcome = TVLRJobOutcome::Cancelled;
    } catch (const std::exception& e) {
        result = TVLRJobResult();
        // A writer that stopped at a cancelled write says why it stopped in its own words.
        result.Outcome = CancelRequested() ? TVLRJobOutcome::Cancelled : TVLRJobOutcome::Failed;
        if (!CancelRequested()) result.Error = JobErrorText(e);
    }
    doc.reset();
    aPlan.Snapshot->Close();
    return result;
}

} // namespace kvt
