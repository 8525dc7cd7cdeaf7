#include "draw/document/ExportWriters.h"

#include "core/rtl/Exception.h"
#include "draw/canvas/GifWriter.h"
#include "draw/canvas/PngWriter.h"
#include "draw/canvas/XpsWriter.h"
#include "draw/document/JobFile.h"
#include "draw/document/JobPass.h"
#include "draw/document/Jobs.h"
#include "draw/document/SvgExport.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <zlib.h>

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
// that cannot be written. A page whose drawing stops is ended by aDrop when it is given: it
// is not written out.
void PaintPage(QPaintDevice* aDevice, const TVLRExportPage& aPage, const QString& aTarget,
               bool aLossless, bool aCheckEnd, const std::function<void(QPainter&)>& aDrop = {}) {
    QPainter painter;
    if (!painter.begin(aDevice))
        throw Exception(QStringLiteral("Cannot write \"%1\"").arg(aTarget));
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (aLossless) painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.fillRect(QRect(0, 0, aDevice->width(), aDevice->height()), Qt::white);
    try {
        aPage.Draw(painter);
    } catch (...) {
        if (aDrop)
            aDrop(painter);
        else
            painter.end();
        throw;
    }
    if (!painter.end() && aCheckEnd)
        throw Exception(QStringLiteral("Cannot write \"%1\"").arg(aTarget));
}

} // namespace

void WritePdfPage(TVLRJobFile& aFile, const TVLRExportPage& aPage) {
    TVLRPdfPageWriter writer(&aFile);
    writer.setResolution(aPage.Dpi);
    writer.setTitle(aPage.Title);
    writer.setPageLayout(VectorPage(aPage.SizeMm.width(), aPage.SizeMm.height()));
    PaintPage(&writer, aPage, aFile.Target(), true, true,
              [&writer](QPainter& aPainter) { writer.Drop(aPainter); });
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

namespace {

// The length of the inflated zlib data aData; -1 when it is not whole zlib data.
int64_t InflatedSize(QByteArrayView aData) {
    z_stream z = {};
    if (inflateInit(&z) != Z_OK) return -1;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(aData.data()));
    z.avail_in = static_cast<uInt>(aData.size());
    std::array<Bytef, 1 << 16> out;
    int64_t total = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        status = inflate(&z, Z_NO_FLUSH);
        total += static_cast<int64_t>(out.size() - z.avail_out);
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    return status == Z_STREAM_END ? total : -1;
}

} // namespace

int64_t PdfPageContentBytes(const TVLRExportPage& aPage) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        TVLRPdfPageWriter writer(&buffer);
        writer.setResolution(aPage.Dpi);
        writer.setPageLayout(VectorPage(aPage.SizeMm.width(), aPage.SizeMm.height()));
        QPainter painter;
        if (!painter.begin(&writer)) return 0;
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        try {
            aPage.Draw(painter);
        } catch (...) {
            writer.Drop(painter);
            throw;
        }
        painter.end();
    }
    // The page names its content stream; the stream follows its object's dictionary.
    const QByteArray& pdf = buffer.data();
    static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    const QRegularExpressionMatch m = contents.match(QString::fromLatin1(pdf));
    if (!m.hasMatch()) return 0;
    const QByteArray object = '\n' + m.captured(1).toLatin1() + " 0 obj";
    const qsizetype at = pdf.indexOf(object);
    const qsizetype start = at < 0 ? -1 : pdf.indexOf("stream\n", at);
    const qsizetype end = start < 0 ? -1 : pdf.indexOf("endstream", start);
    if (end < 0) return 0;
    const qsizetype from = start + 7;
    return std::max<int64_t>(0, InflatedSize(QByteArrayView(pdf).sliced(from, end - from)));
}

void WhitenInBands(QImage& aImage, const std::function<bool()>& aCancelled) {
    for (int y = 0; y < aImage.height(); y += 256) {
        if (aCancelled()) throw TVLRJobCancelled();
        const int rows = std::min(256, aImage.height() - y);
        std::memset(aImage.scanLine(y), 0xFF, static_cast<size_t>(aImage.bytesPerLine()) * rows);
    }
}

void WriteSvgDrawing(TVLRBaseLabel& aDoc, const QString& aFileName) {
    SaveDrawingSvg(aDoc, aFileName, TVLRSvgExportOptions{});
}

} // namespace kvt
