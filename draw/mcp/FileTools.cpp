// The tools that bring whole drawings out of the document and back as SVG and as the
// document's own files (the preview and the other exports: ExportTools.cpp). Every file name
// an agent gives passes the path routine of the server's settings.

#include "core/document/Document.h"
#include "core/document/Measure.h"
#include "core/document/ReplaceCmd.h"
#include "draw/document/ExportFormat.h"
#include "draw/document/Shared.h"
#include "draw/document/SvgExport.h"
#include "draw/mcp/ToolFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace kvt::mcptools {

TJson ExportSvg(TMCPToolCallContext& c) {
    const QString filename = ArgStr(c.Args, "filename", QString());
    const float factor = ArgFloat(c.Args, "factor", 1.0f);
    const bool withIds = ArgBool(c.Args, "with_ids", true);
    const QString type = ArgStr(c.Args, "export_type", QStringLiteral("current_unit"));
    const TVLRSvgExportOptions options{SvgExportTypeFromName(type), factor, withIds};
    if (c.Doc.ItemsCount() > MCPMaxSvgItems)
        return ToolTextResult(
            QStringLiteral("The drawing has %1 items; at most %2 are exported as SVG in one call")
                .arg(c.Doc.ItemsCount())
                .arg(MCPMaxSvgItems),
            true);
    if (filename.isEmpty()) return ToolTextResult(DrawingToSvg(c.Doc, options), false);
    SaveDrawingSvg(c.Doc, ToolWritePath(c, filename), options);
    return ToolTextResult(QStringLiteral("SVG exported to: %1 (type=%2, factor=%3)")
                              .arg(filename, type, FormatFixed(factor, 1)),
                          false);
}

TJson SaveDrawing(TMCPToolCallContext& c) {
    const QString filename = ArgStr(c.Args, "filename", QString());
    if (filename.isEmpty())
        return ToolTextResult(QStringLiteral("filename parameter is required"), true);
    const QString format = ArgStr(c.Args, "format", QStringLiteral("json")).trimmed().toLower();
    c.Doc.SaveToFile(ToolWritePath(c, filename), format == QLatin1String("json") ? lfJSON : lfBin);
    return ToolTextResult(QStringLiteral("Drawing saved to: %1 (format: %2)").arg(filename, format),
                          false);
}

TJson LoadDrawing(TMCPToolCallContext& c) {
    const QString filename = ArgStr(c.Args, "filename", QString());
    if (filename.isEmpty())
        return ToolTextResult(QStringLiteral("filename parameter is required"), true);
    if (ToolFileMissing(c, filename))
        return ToolTextResult(QStringLiteral("File not found: %1").arg(filename), true);
    const QString suffix = QFileInfo(filename).suffix().toLower();
    if (suffix != QLatin1String("eti") && suffix != QLatin1String("json"))
        return ToolTextResult(QStringLiteral("Unsupported file type: %1").arg(filename), true);
    // One undo step gives the drawing shown before back.
    TVLRReplaceCmd::Replace(c.Doc, [&] {
        c.Doc.LoadFromFile(ToolReadPath(c, filename));
        return true;
    });
    return ToolTextResult(
        QStringLiteral("Drawing loaded from: %1 (%2 items)").arg(filename).arg(c.Doc.ItemsCount()),
        false);
}

} // namespace kvt::mcptools
