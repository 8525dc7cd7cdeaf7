#pragma once

// Checking SVG fragments with real tools, shared by the tests of everything that writes SVG:
// a document around a fragment (view box in millimetres), xmllint for well-formedness,
// rsvg-convert for a PNG that is loaded into a QImage for pixel probes, and zxing-cpp for the
// barcodes in it. The tools come from Debian's libxml2-utils and librsvg2-bin (scripts/test-deps).

#include <QByteArray>
#include <QRect>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <ZXing/ReadBarcode.h>
#include <algorithm>

namespace kvt::test {

// A view box in millimetres: the region of the drawing an SVG document shows.
struct TViewMM {
    double left = 0;
    double top = 0;
    double width = 100;
    double height = 100;
};

// The fragment inside an <svg> root of the view's size in millimetres, one user unit per
// millimetre.
inline QByteArray SvgDocument(const QString& fragment, const TViewMM& view) {
    const auto n = [](double v) { return QString::number(v, 'f', 3); };
    const QString doc =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                       "width=\"%1mm\" height=\"%2mm\" viewBox=\"%3 %4 %1 %2\">\n%5\n</svg>\n")
            .arg(n(view.width), n(view.height), n(view.left), n(view.top), fragment);
    return doc.toUtf8();
}

// Runs a tool with input on its standard input; false when it cannot be run or fails, with its
// messages in error.
inline bool RunTool(const QString& program, const QStringList& args, const QByteArray& input,
                    QByteArray& output, QString& error) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        error = program + QStringLiteral(" cannot be run: ") + p.errorString();
        return false;
    }
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        error = program + QStringLiteral(" did not finish");
        return false;
    }
    output = p.readAllStandardOutput();
    error = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// xmllint's complaints about the document; empty when it is well-formed.
inline QString XmlLintErrors(const QByteArray& svg) {
    QByteArray out;
    QString error;
    if (RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")}, svg,
                out, error))
        return {};
    return error.isEmpty() ? QStringLiteral("xmllint failed") : error;
}

// The document drawn by rsvg-convert on white at pxPerMM pixels per millimetre, as an 8-bit
// grey image; a null image (and the reason in error) when it cannot be drawn.
inline QImage RenderSvg(const QByteArray& svg, double pxPerMM, QString* error = nullptr) {
    const QString dpi = QString::number(pxPerMM * 25.4, 'f', 4);
    QByteArray png;
    QString message;
    if (!RunTool(QStringLiteral("rsvg-convert"),
                 {QStringLiteral("-f"), QStringLiteral("png"), QStringLiteral("-d"), dpi,
                  QStringLiteral("-p"), dpi, QStringLiteral("-b"), QStringLiteral("white")},
                 svg, png, message)) {
        if (error) *error = message;
        return {};
    }
    QImage image;
    if (!image.loadFromData(png, "PNG")) {
        if (error) *error = QStringLiteral("rsvg-convert wrote no PNG");
        return {};
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// Whether the pixel is dark ink (outside the image: no).
inline bool IsInk(const QImage& grey, int x, int y) {
    if (x < 0 || y < 0 || x >= grey.width() || y >= grey.height()) return false;
    return qGray(grey.pixel(x, y)) < 128;
}

// The bounding box of the ink in pixels; an empty rectangle when there is none.
inline QRect InkBounds(const QImage& grey) {
    int left = grey.width(), top = grey.height(), right = -1, bottom = -1;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// zxing-cpp's read of a grey image.
inline ZXing::Result ReadImage(const QImage& grey, const ZXing::DecodeHints& hints) {
    return ZXing::ReadBarcode(ZXing::ImageView(grey.constBits(), grey.width(), grey.height(),
                                               ZXing::ImageFormat::Lum,
                                               static_cast<int>(grey.bytesPerLine())),
                              hints);
}

} // namespace kvt::test
