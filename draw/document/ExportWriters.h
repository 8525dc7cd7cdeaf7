#pragma once

// The built-in export formats' writers, one a format; the export-format table names them.

#include "draw/document/ExportFormat.h"

namespace kvt {

void WritePdfPage(TVLRJobFile& aFile, const TVLRExportPage& aPage);
void WriteXpsPage(TVLRJobFile& aFile, const TVLRExportPage& aPage);

void WritePngPicture(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions& aOptions);
void WriteBmpPicture(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions& aOptions);
void WriteGifPicture(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions& aOptions);
void WriteJpegPicture(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions& aOptions);

void WriteSvgDrawing(TVLRBaseLabel& aDoc, const QString& aFileName);

} // namespace kvt
