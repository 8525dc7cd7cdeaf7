#include "draw/document/ExportWriters.h"

#include "core/rtl/Exception.h"
#include "draw/canvas/GifWriter.h"
#include "draw/canvas/PngWriter.h"
#include "draw/canvas/XpsWriter.h"
#include "draw/document/JobFile.h"
#include "draw/document/Jobs.h"
#include "draw/document/SvgExport.h"

#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <optional>

namespace kvt {

namespace {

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

// Qt's encoder of aFormat; its reason when it could not write the picture.
std::optional<QString> QtEncode(TVLRJobFile& aFile, const QImage& aImage, const char* aFormat,
                                int aQuality) {
    QImageWriter writer(&aFile, aFormat);
    if (aQuality >= 0) writer.setQuality(aQuality);
    if (writer.write(aImage)) return std::nullopt;
    return writer.errorString();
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

// Draws the page on a painter begun on aDevice; a painter that does not begin or end is a file
// that cannot be written.
void PaintPage(QPaintDevice* aDevice, const TVLRExportPage& aPage, const QString& aTarget,
               bool aLossless, bool aCheckEnd) {
    QPainter painter;
    if (!painter.begin(aDevice))
        throw Exception(QStringLiteral("Cannot write \"%1\"").arg(aTarget));
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (aLossless) painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.fillRect(QRect(0, 0, aDevice->width(), aDevice->height()), Qt::white);
    try {
        aPage.Draw(painter);
    } catch (...) {
        painter.end();
        throw;
    }
    if (!painter.end() && aCheckEnd)
        throw Exception(QStringLiteral("Cannot write \"%1\"").arg(aTarget));
}

} // namespace

void WritePdfPage(TVLRJobFile& aFile, const TVLRExportPage& aPage) {
    QPdfWriter writer(&aFile);
    writer.setResolution(aPage.Dpi);
    writer.setTitle(aPage.Title);
    writer.setPageLayout(VectorPage(aPage.SizeMm.width(), aPage.SizeMm.height()));
    PaintPage(&writer, aPage, aFile.Target(), true, true);
    aFile.CheckPdfEnd();
}

void WriteXpsPage(TVLRJobFile& aFile, const TVLRExportPage& aPage) {
    TXpsDocument xps(&aFile);
    PaintPage(xps.BeginPage(aPage.SizeMm, aPage.Dpi), aPage, aFile.Target(), false, false);
    try {
        xps.EndPage();
        xps.Finish();
    } catch (const std::exception&) {
        aFile.ThrowIfFailed();
        throw;
    }
}

void WritePngPicture(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions& aOptions) {
    // zlib's fastest level: a 300 dpi page is 8.7 megapixels, mostly white.
    Encode(aFile, QStringLiteral("png"), [&] {
        WritePng(aOptions.Transparent ? WhiteTransparent(std::move(aImage)) : aImage, aFile, 1, 0,
                 [&aFile] { return aFile.CancelAsked(); });
    });
}

void WriteBmpPicture(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions&) {
    const std::optional<QString> reason = QtEncode(aFile, aImage, "bmp", -1);
    if (!reason) return;
    aFile.ThrowIfFailed();
    throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(aFile.Target(), *reason));
}

void WriteGifPicture(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions& aOptions) {
    Encode(aFile, QStringLiteral("gif"), [&] { WriteGif(aImage, aFile, aOptions.Transparent); });
}

void WriteJpegPicture(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions& aOptions) {
    if (const auto reason = QtEncode(aFile, aImage, "jpeg", aOptions.Quality))
        SavingFailed(aFile, QStringLiteral("jpg"), *reason);
}

void WriteSvgDrawing(TVLRBaseLabel& aDoc, const QString& aFileName) {
    SaveDrawingSvg(aDoc, aFileName, TVLRSvgExportOptions{});
}

} // namespace kvt
