#pragma once

// The file formats the document exports to, declared once, each with its writer: the preview
// windows' menus and save dialogs, the component's export by file name, the MCP export tool,
// the designer and the export job all read this table, so a format one of them offers is
// offered by all, and written by the one writer its row names. A kind, word or suffix no row
// has is an error wherever it is asked for, never another format.

#include "core/foundation/Types.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>

class QImage;
class QPainter;

namespace kvt {

class TVLRBaseLabel;
class TVLRJobFile;
struct TVLRExportOptions;

// How a format's file is made from the document.
enum class TVLRExportRule : uint8_t {
    Pages,   // a vector page drawn at 300 dpi (PDF, XPS); an export by file name keeps scale 1
    Picture, // one picture painted at 96 dpi times the scale; an export by file name draws it
             // at 300 dpi so that the codes on it scan
    Drawing, // the whole drawing in the format's own terms, apart from sheets and the merge (SVG)
};

// What the export job hands a page format's writer.
struct TVLRExportPage {
    QSizeF SizeMm; // the page, wider than high when it is so
    int Dpi = 300; // device units per inch of the painter's device
    QString Title; // the document's name, for formats that keep one
    // Draws the page on a painter begun on the writer's device, which the writer has made
    // white. Throws when the job is cancelled or the drawing fails.
    std::function<void(QPainter&)> Draw;
};

// A row's writer: the one entry its rule uses is set, the others are null.
struct TVLRExportWriter {
    // Pages: makes the document on aFile, draws the page through aPage.Draw, ends it whole.
    void (*Page)(TVLRJobFile& aFile, const TVLRExportPage& aPage) = nullptr;
    // Picture: encodes the painted page (opaque, QImage::Format_RGB32) into aFile.
    void (*Picture)(TVLRJobFile& aFile, QImage aImage, const TVLRExportOptions& aOptions) = nullptr;
    // Drawing: writes the drawing to aFileName at once, on the caller's thread.
    void (*Drawing)(TVLRBaseLabel& aDoc, const QString& aFileName) = nullptr;
};

struct TVLRExportFormat {
    // The value `ExportDoc` takes; none for a drawing format, which no page export writes.
    std::optional<TKVTExport> Kind;
    const char* Name;    // the format's word, lower case ("jpeg"), as the MCP tool takes it
    const char* Caption; // menu text
    const char* Suffix;  // given to a file name chosen without one
    const char* Filter;  // the save dialog's name filter
    const char* Alias;   // another suffix that names the format ("jpg"), or nullptr
    TVLRExportRule Rule;
    // The printer writes a whole merge run as such a file (PDF): the designer prints the run
    // into it rather than exporting one page.
    bool WholeRun;
    TVLRExportWriter Writer;
};

// Which rows a list or a look-up takes: the formats a page exports to (what `ExportDoc`, the
// previews and the MCP tool take), or those and the drawing's own formats (an export by file
// name, the designer's Export menu).
enum class TVLRExportRows : uint8_t { Page, All };

// In the order menus list them and the MCP tool names them; the page formats come first.
std::span<const TVLRExportFormat> ExportFormats(TVLRExportRows aRows = TVLRExportRows::Page);

// The row of a page export kind; nullptr for a value no row has (a damaged stream, a number
// from QML).
const TVLRExportFormat* FindExportFormat(int aKind);

// The row of a kind; throws Exception ("Unknown export kind N") for a value no row has.
const TVLRExportFormat& ExportFormatOf(TKVTExport aKind);

// The format a word or a file suffix names, letter case ignored ("JPEG", "jpg"); nullptr when
// none does.
const TVLRExportFormat* ExportFormatNamed(const QString& aWord,
                                          TVLRExportRows aRows = TVLRExportRows::Page);

// The format a file name's suffix names; nullptr when none does.
const TVLRExportFormat* ExportFormatOfFile(const QString& aFileName,
                                           TVLRExportRows aRows = TVLRExportRows::Page);

// The format words in the table's order: "pdf", "png", …
QStringList ExportFormatNames(TVLRExportRows aRows = TVLRExportRows::Page);

// The scale of a whole-file export by name: pages stay vectors, pictures are drawn at 300 dpi
// so that the codes on them scan.
float ExportFileScale(const TVLRExportFormat& aFormat);

// A row added to the table for the life of this object, registered as the built-in rows are:
// a format built apart from the library (a plug-in, a test) is then listed, found by its words
// and kind, and written through its writer by the export job. Made and ended on the main thread
// while no export starts. Throws Exception when a row already has its kind or one of its words,
// or when its writer does not fit its rule.
class TVLRExportFormatEntry {
public:
    explicit TVLRExportFormatEntry(const TVLRExportFormat& aFormat);
    ~TVLRExportFormatEntry();
    TVLRExportFormatEntry(const TVLRExportFormatEntry&) = delete;
    TVLRExportFormatEntry& operator=(const TVLRExportFormatEntry&) = delete;

private:
    QString fName;
};

} // namespace kvt
