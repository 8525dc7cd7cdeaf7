#pragma once

// Helpers of the drawing package's tests: contexts with recording or QImage faces, a matcher
// of recorded operations against expected lines, pixel probes, and the outside readers (poppler
// for PDF, libgxps for XPS, zxing-cpp for codes through the core's SVG test tools).

#include "core/tests/svg_common/SvgCheck.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/RecordingFaces.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {

// A context whose faces record into one log, at the given resolution (w05 .. w4 set).
struct TRecordingContext {
    explicit TRecordingContext(int32_t dpi = 96);
    TVLROpLog log;
    TVLRRecordingCanvas canvas{&log};
    TVLRPaint paint;
    TVLRRecordingGraphics graphics{&log};
    TVLRPen pen;
    TVLRBrush brush;
    TVLRRecordingTextCanvas text{&log};
    TVLRDraw draw;
};

// A context drawing with QPainter on a white ARGB image of w x h pixels.
struct TImageContext {
    TImageContext(int w, int h, int32_t dpi = 96);
    ~TImageContext();
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<TVLRPainterCanvas> canvas;
    TVLRPaint paint;
    std::unique_ptr<TVLRPainterGraphics> graphics;
    TVLRPen pen;
    TVLRBrush brush;
    std::unique_ptr<TVLRPainterTextCanvas> text;
    TVLRDraw draw;
    // Ends the painter (once) and gives the image as 8-bit grey.
    QImage Grey();
};

// Whether a recorded operation matches an expected line: the first word is the name, numbers
// follow the operation's arguments in order (within tol), a quoted word is the text, and each
// key=value word must be in the operation's state or matrix as given (numbers within tol).
::testing::AssertionResult OpMatches(const TVLROp& op, const QString& expected, double tol = 1e-3);
// The whole log against a table of expected lines, one operation each, in order.
::testing::AssertionResult OpsMatch(const TVLROpLog& log, const QStringList& expected,
                                    double tol = 1e-3);

// The recorded operations of one name, in order.
std::vector<const TVLROp*> Named(const TVLROpLog& log, const QString& name);
// The rectangle of an operation whose first four arguments are two corners.
QRectF ArgsRect(const TVLROp& op);

// A pixel of an image drawn on white is painted when it is not white.
bool Painted(const QImage& image, int x, int y);

// How many pixels of two images of one size differ; -1 when their sizes differ.
int DifferingPixels(const QImage& a, const QImage& b);

// Runs a program; its standard output, or an assertion failure naming what went wrong.
::testing::AssertionResult RunProgram(const QString& program, const QStringList& args,
                                      QByteArray& output);
// pdfinfo's "key: value" lines of a PDF file.
QHash<QString, QString> PdfInfo(const QString& path);
// One page of a PDF file at dpi through pdftoppm, as 8-bit grey; null on failure.
QImage PdfPage(const QString& path, int page, int dpi);
// One page of an XPS file at dpi through xpstopng, as 8-bit grey; null on failure.
QImage XpsPage(const QString& path, int page, int dpi);
// A Python 3 that imports PIL (the Debian one when another python3 comes first on PATH);
// empty when none does.
QString PythonWithPil();

} // namespace kvt::test
