#pragma once

// The built-in export formats' writers, one a format; the export-format table names them.

#include "draw/document/ExportFormat.h"

#include <functional>

namespace kvt {

void WritePdfPage(TVLRJobFile& aFile, const TVLRExportPage& aPage);
void WriteXpsPage(TVLRJobFile& aFile, const TVLRExportPage& aPage);

void WritePngPicture(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions& aOptions);
void WriteBmpPicture(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions& aOptions);
void WriteGifPicture(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions& aOptions);
void WriteJpegPicture(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions& aOptions);

void WriteSvgDrawing(TVLRBaseLabel& aDoc, const QString& aFileName);

// The bytes of page content the PDF engine holds for what aPage.Draw paints: the page is drawn
// into a document in memory and its content stream counted as the engine made it, before
// compression. The engine keeps a page's whole content in memory until the page ends, so this
// is what drawing it costs. Throws what aPage.Draw throws.
int64_t PdfPageContentBytes(const TVLRExportPage& aPage);

// Paints aImage white in bands of 256 lines, asking aCancelled before each: the first touch
// of a large page's memory takes seconds, and a cancel does not wait for all of it. Throws
// TVLRJobCancelled, the bands not yet reached left as they were.
void WhitenInBands(QImage& aImage, const std::function<bool()>& aCancelled);

} // namespace kvt
