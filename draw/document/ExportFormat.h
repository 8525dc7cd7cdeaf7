#pragma once

// The file formats a page exports to, declared once: the preview windows' menus and save
// dialogs, the component's export by file name, the MCP export tool and the demo's command line
// all read this table, so a format one of them offers is offered by all.

#include "core/foundation/Types.h"

#include <QString>
#include <QStringList>
#include <span>

namespace kvt {

struct TVLRExportFormat {
    TKVTExport Kind;
    const char* Name;    // the format's word, lower case ("jpeg"), as the MCP tool takes it
    const char* Caption; // menu text
    const char* Suffix;  // given to a file name chosen without one
    const char* Filter;  // the save dialog's name filter
    const char* Alias;   // another suffix that names the format ("jpg"), or nullptr
    bool Pages;          // vector pages (PDF, XPS) rather than a picture
};

// In the order menus list them and the MCP tool names them.
std::span<const TVLRExportFormat> ExportFormats();

// The entry of a kind; every TKVTExport has one.
const TVLRExportFormat& ExportFormatOf(TKVTExport aKind);

// The format a word or a file suffix names, letter case ignored ("JPEG", "jpg"); nullptr when
// none does.
const TVLRExportFormat* ExportFormatNamed(const QString& aWord);

// The format a file name's suffix names; nullptr when none does.
const TVLRExportFormat* ExportFormatOfFile(const QString& aFileName);

// The format words in the table's order: "pdf", "png", …
QStringList ExportFormatNames();

// The scale of a whole-file export by name: pages stay vectors, pictures are drawn at 300 dpi
// so that the codes on them scan.
float ExportFileScale(const TVLRExportFormat& aFormat);

} // namespace kvt
