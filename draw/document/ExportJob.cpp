#include "core/rtl/Exception.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/GifWriter.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/PngWriter.h"
#include "draw/canvas/PrintMetrics.h"
#include "draw/canvas/XpsWriter.h"
#include "draw/document/ExportFormat.h"
#include "draw/document/JobFile.h"
#include "draw/document/JobPass.h"
#include "draw/document/JobSnapshot.h"
#include "draw/document/Jobs.h"
#include "draw/document/Shared.h"

#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <functional>

namespace kvt {

struct TVLRExportJob::TPlan {
    std::unique_ptr<TVLRJobSnapshot> Snapshot;
    TVLRExportOptions Options;
    // The sheet drawn in page mode.
    int32_t Page = 1;
};

namespace {

// The largest picture an export allocates: a side Qt's painting handles and a quarter of a
// gigapixel (1 GiB of ARGB).
constexpr int64_t KMaxRasterSide = 16384;
constexpr int64_t KMaxRasterPixels = int64_t(1) << 28;

bool IsRaster(TKVTExport aKind) {
    return !ExportFormatOf(aKind).Pages;
}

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
            fDoc.FillDataPage(info.CurrentPage());
            const bool first = info.CurrentPage() == 1;
            int32_t row = first ? info.FirstRow() : 1;
            int32_t column = first ? info.FirstCol() : 1;
            int32_t n = info.CurrentLabel();
            while (row <= m.Rows() && n <= info.LabelsToPrint()) {
                d.SetaRow(static_cast<int16_t>(std::min(row, 32767)));
                d.SetDSY(Offset(m.GetSize(mtMarginTop, false), m.GetSize(mtLabelHeight, false),
                                m.GetSize(mtGapVert, false), row));
                while (column <= m.Columns() && n <= info.LabelsToPrint()) {
                    if (Cancelled()) throw TVLRJobCancelled();
                    d.SetaCol(static_cast<int16_t>(std::min(column, 32767)));
                    d.SetDSX(Offset(m.GetSize(mtMarginLeft, false), m.GetSize(mtLabelWidth, false),
                                    m.GetSize(mtGapHorz, false), column));
                    {
                        const TVLRLabelClip clip(aPainter, info.LabelsToPrint() > 1,
                                                 QRectF(d.DSX(), d.DSY(),
                                                        Length(m.GetSize(mtLabelWidth, false)),
                                                        Length(m.GetSize(mtLabelHeight, false))));
                        DrawContent(d, info.CurrentPage());
                    }
                    ++column;
                    ++n;
                }
                column = 1;
                ++row;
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
        Warnings << TakeJobWarnings(d, aPage);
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

// What an encoder that could not write the picture reports: its format by file extension, then
// the reason. A write the file refused is reported as such: that is the reason.
[[noreturn]] void SavingFailed(const TVLRJobFile& aFile, const QString& aExtension,
                               const QString& aReason) {
    aFile.ThrowIfFailed();
    throw Exception(QStringLiteral("Error saving Bitmap to %1: %2").arg(aExtension, aReason));
}

// Runs an encoder of ours, which throws when it fails.
template <class TEncode>
void Encode(const TVLRJobFile& aFile, const QString& aExtension, TEncode&& aEncode) {
    try {
        aEncode();
    } catch (const std::exception& e) {
        SavingFailed(aFile, aExtension, QString::fromUtf8(e.what()));
    }
}

void WriteImage(TVLRJobFile& aFile, const QImage& aImage, const char* aFormat, int aQuality) {
    QImageWriter writer(&aFile, aFormat);
    if (aQuality >= 0) writer.setQuality(aQuality);
    if (writer.write(aImage)) return;
    aFile.ThrowIfFailed();
    if (qstrcmp(aFormat, "bmp") == 0)
        throw Exception(
            QStringLiteral("Cannot write \"%1\": %2").arg(aFile.Target(), writer.errorString()));
    SavingFailed(
        aFile, qstrcmp(aFormat, "jpeg") == 0 ? QStringLiteral("jpg") : QString::fromLatin1(aFormat),
        writer.errorString());
}

// White pixels of an opaque page become fully transparent.
QImage WhiteTransparent(QImage aImage) {
    QImage out = std::move(aImage);
    // An opaque page's pixels are already ARGB with alpha 255.
    out.reinterpretAsFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == 0xFFFFFFFFu) line[x] = 0x00FFFFFFu;
    }
    return out;
}

// The page of a vector document: the output's size in millimetres, wider than high turned.
QPageLayout VectorPage(double aWmm, double aHmm) {
    const QPageSize size(QSizeF(std::min(aWmm, aHmm), std::max(aWmm, aHmm)), QPageSize::Millimeter);
    return QPageLayout(size, aWmm > aHmm ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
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
    auto plan = std::make_unique<TPlan>();
    plan->Options = aOptions;
    plan->Options.Scale = ClampScale(aOptions.Scale);
    if (!aOptions.FileName.isEmpty() && job->RefuseTarget(aOptions.FileName)) return job;
    try {
        if (aOptions.FileName.isEmpty()) throw Exception(QStringLiteral("No file name is given"));
        if (aOptions.CheckData) aDoc.CheckPrintData();
        // A fitted export draws the content alone, not the sheet.
        if (aOptions.CheckSheet && (!aOptions.Fit || aOptions.Page != 0) && job->RefuseSheet(aDoc))
            return job;
        plan->Page =
            aOptions.Page > 0 ? aOptions.Page : std::max(1, aDoc.PrintInfo()->CurrentPage());
        plan->Snapshot = std::make_unique<TVLRJobSnapshot>(aDoc);
    } catch (const std::exception& e) {
        job->Refuse(QString::fromUtf8(e.what()), true);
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
        // The merge is prepared on the copy without dialogs: the answers came with it.
        doc->CheckPrintData();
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

        const bool raster = IsRaster(o.Kind);
        const int32_t r = raster ? 96 : 300;
        const TVLRMeasure& m = *doc->Measure();
        const double s = static_cast<double>(std::max<int64_t>(1, m.DrawScale()));
        TOutput out;
        if (pageMode) {
            out.W = m.GetSize(mtPaperWidth, false) * static_cast<double>(o.Scale) * r / 25400.0;
            out.H = m.GetSize(mtPaperHeight, false) * static_cast<double>(o.Scale) * r / 25400.0;
            const TVLRBasePrintInfo& info = *doc->PrintInfo();
            const int64_t cells =
                static_cast<int64_t>(m.Rows()) * m.Columns() -
                (info.CurrentPage() == 1
                     ? static_cast<int64_t>(info.FirstRow() - 1) * m.Columns() + info.FirstCol() - 1
                     : 0);
            SetTotal(static_cast<int32_t>(std::clamp<int64_t>(
                std::min<int64_t>(cells, int64_t(info.LabelsToPrint()) - info.CurrentLabel() + 1),
                0, INT32_MAX)));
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
            image.fill(Qt::white);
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
            switch (o.Kind) {
            case exPNG:
                // zlib's fastest level: a 300 dpi page is 8.7 megapixels, mostly white.
                Encode(file, QStringLiteral("png"), [&] {
                    WritePng(o.Transparent ? WhiteTransparent(std::move(image)) : image, file, 1);
                });
                break;
            case exJPEG: WriteImage(file, image, "jpeg", o.Quality); break;
            case exBMP: WriteImage(file, image, "bmp", -1); break;
            default:
                Encode(file, QStringLiteral("gif"), [&] { WriteGif(image, file, o.Transparent); });
                break;
            }
            file.Commit();
        } else {
            const double wmm = out.W / r * 25.4;
            const double hmm = out.H / r * 25.4;
            TVLRJobFile file(o.FileName);
            if (o.Kind == exPDF) {
                QPdfWriter writer(&file);
                writer.setResolution(r);
                writer.setTitle(m.LabelName());
                writer.setPageLayout(VectorPage(wmm, hmm));
                QPainter painter;
                if (!painter.begin(&writer))
                    throw Exception(QStringLiteral("Cannot write \"%1\"").arg(o.FileName));
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setRenderHint(QPainter::LosslessImageRendering, true);
                painter.fillRect(QRect(0, 0, writer.width(), writer.height()), Qt::white);
                try {
                    pass.Draw(painter);
                } catch (...) {
                    painter.end();
                    throw;
                }
                if (!painter.end())
                    throw Exception(QStringLiteral("Cannot write \"%1\"").arg(o.FileName));
                file.CheckPdfEnd();
            } else {
                TXpsDocument xps(&file);
                QPaintDevice* device = xps.BeginPage(QSizeF(wmm, hmm), r);
                QPainter painter;
                if (!painter.begin(device))
                    throw Exception(QStringLiteral("Cannot write \"%1\"").arg(o.FileName));
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.fillRect(QRect(0, 0, device->width(), device->height()), Qt::white);
                try {
                    pass.Draw(painter);
                } catch (...) {
                    painter.end();
                    throw;
                }
                painter.end();
                try {
                    xps.EndPage();
                    xps.Finish();
                } catch (const std::exception&) {
                    file.ThrowIfFailed();
                    throw;
                }
            }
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
        result.Outcome = TVLRJobOutcome::Failed;
        result.Error = QString::fromUtf8(e.what());
    }
    doc.reset();
    aPlan.Snapshot->Close();
    return result;
}

} // namespace kvt
