#pragma once

// A picture format of the tests' own, declared as a built-in row is and added to the
// export-format table: Qt's portable pixmap, which Qt's own decoder reads back.

#include "core/rtl/Exception.h"
#include "draw/document/ExportFormat.h"
#include "draw/document/JobFile.h"

#include <QImage>
#include <QImageWriter>

namespace kvt::test {

inline void WriteTestPpm(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions&) {
    QImageWriter writer(&aFile, "ppm");
    if (!writer.write(aImage)) throw Exception(writer.errorString());
}

// The row of aKind: "ppm", captioned "PPM", aAlias its other suffix.
inline TVLRExportFormat TestPpmFormat(TKVTExport aKind, const char* aAlias = nullptr) {
    TVLRExportFormat row{
        aKind, "ppm", "PPM", "ppm", "PPM images (*.ppm)", aAlias, TVLRExportRule::Picture,
        false, {}};
    row.Writer.Picture = WriteTestPpm;
    return row;
}

} // namespace kvt::test
