#include "draw/document/ExportFormat.h"

#include <QFileInfo>
#include <algorithm>
#include <iterator>

namespace kvt {

namespace {

// The MCP tool's order, which its schema and its refusal text publish.
constexpr TVLRExportFormat kExportFormats[] = {
    {exPDF, "pdf", "PDF", "pdf", "PDF Files (*.pdf)", nullptr, true},
    {exPNG, "png", "PNG", "png", "PNG images (*.png)", nullptr, false},
    {exBMP, "bmp", "BMP", "bmp", "BMP images (*.bmp)", nullptr, false},
    {exGIF, "gif", "GIF", "gif", "GIF images (*.gif)", nullptr, false},
    {exJPEG, "jpeg", "JPEG", "jpeg", "JPEG images (*.jpeg *.jpg)", "jpg", false},
    {exXPS, "xps", "XPS", "xps", "XPS Documents (*.xps)", nullptr, true},
};

} // namespace

std::span<const TVLRExportFormat> ExportFormats() {
    return kExportFormats;
}

const TVLRExportFormat& ExportFormatOf(TKVTExport aKind) {
    const auto f = std::find_if(std::begin(kExportFormats), std::end(kExportFormats),
                                [aKind](const TVLRExportFormat& e) { return e.Kind == aKind; });
    // A value outside the enumeration (read from a damaged stream) exports as PDF, the default.
    return f == std::end(kExportFormats) ? kExportFormats[0] : *f;
}

const TVLRExportFormat* ExportFormatNamed(const QString& aWord) {
    for (const TVLRExportFormat& f : kExportFormats)
        if (aWord.compare(QLatin1String(f.Name), Qt::CaseInsensitive) == 0 ||
            (f.Alias && aWord.compare(QLatin1String(f.Alias), Qt::CaseInsensitive) == 0))
            return &f;
    return nullptr;
}

const TVLRExportFormat* ExportFormatOfFile(const QString& aFileName) {
    const QString suffix = QFileInfo(aFileName).suffix();
    return suffix.isEmpty() ? nullptr : ExportFormatNamed(suffix);
}

QStringList ExportFormatNames() {
    QStringList names;
    for (const TVLRExportFormat& f : kExportFormats)
        names << QLatin1String(f.Name);
    return names;
}

float ExportFileScale(const TVLRExportFormat& aFormat) {
    return aFormat.Pages ? 1.0f : 300.0f / 96.0f;
}

} // namespace kvt
