// The tools that bring whole drawings out of the document and back: SVG, the inline preview,
// PDF, XPS and image export, and the document's own files. Every file name an agent gives
// passes the path routine of the server's settings.

#include "core/document/Document.h"
#include "core/document/Measure.h"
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

namespace {

// A preview of more pixels than this is refused before anything is drawn.
constexpr double KMaxPreviewPixels = 100e6;

TVLRShared& SharedOf(const TMCPToolCallContext& c) {
    auto* shared = dynamic_cast<TVLRShared*>(&c.Doc);
    if (shared == nullptr) throw EMCPToolArgument(QStringLiteral("This document cannot export"));
    return *shared;
}

} // namespace

bool ToolFileMissing(const TMCPToolCallContext& c, const QString& aName, bool aImage) {
    // Only the path routine may tell that a file is missing: it does so inside the open
    // folders alone. Its other refusals come again from the caller's own resolution.
    try {
        ToolReadPath(c, aName, aImage);
    } catch (const EMCPFileMissing&) {
        return true;
    } catch (const EMCPToolArgument&) {
    }
    return false;
}

QString ToolReadPath(const TMCPToolCallContext& c, const QString& aName, bool aImage) {
    return ResolveToolPath(MCPToolSettings(c.Server.data()), c.Doc, aName, faRead, aImage);
}

QString ToolWritePath(const TMCPToolCallContext& c, const QString& aName, TMCPFileAccess aAccess) {
    return ResolveToolPath(MCPToolSettings(c.Server.data()), c.Doc, aName, aAccess, false);
}

QString FileNameOnly(const QString& aName) {
    return QFileInfo(aName).fileName();
}

QString RunExport(const TMCPToolCallContext& c, const TVLRExportOptions& aOptions) {
    const int32_t timeout = MCPToolSettings(c.Server.data()).ExportTimeoutMs;
    std::unique_ptr<TVLRExportJob> job = TVLRExportJob::Start(SharedOf(c), aOptions);
    if (!job->Wait(timeout > 0 ? timeout : -1)) {
        job->Cancel();
        job->Wait();
        // The agent is told the export failed: a file finished past the cancel does not stay.
        const TVLRJobResult late = job->Result();
        if (late.Outcome == TVLRJobOutcome::Done) QFile::remove(aOptions.FileName);
        return QStringLiteral("Export cancelled: it did not finish within %1 s")
            .arg(FormatFixed(timeout / 1000.0, timeout % 1000 == 0 ? 0 : 3));
    }
    const TVLRJobResult r = job->Result();
    switch (r.Outcome) {
    case TVLRJobOutcome::Done: return QString();
    case TVLRJobOutcome::Cancelled: return QStringLiteral("Export cancelled");
    default: return r.Error.isEmpty() ? QStringLiteral("Export failed") : r.Error;
    }
}

TJson ExportSvg(TMCPToolCallContext& c) {
    const QString filename = ArgStr(c.Args, "filename", QString());
    const float factor = ArgFloat(c.Args, "factor", 1.0f);
    const bool withIds = ArgBool(c.Args, "with_ids", true);
    const QString type = ArgStr(c.Args, "export_type", QStringLiteral("current_unit"));
    const TVLRSvgExportOptions options{SvgExportTypeFromName(type), factor, withIds};
    if (filename.isEmpty()) return ToolTextResult(DrawingToSvg(c.Doc, options), false);
    SaveDrawingSvg(c.Doc, ToolWritePath(c, filename), options);
    return ToolTextResult(QStringLiteral("SVG exported to: %1 (type=%2, factor=%3)")
                              .arg(filename, type, FormatFixed(factor, 1)),
                          false);
}

TJson RenderPreview(TMCPToolCallContext& c) {
    float scale = ArgFloat(c.Args, "scale", 1.0f);
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1.0f;
    const bool transparent = ArgBool(c.Args, "transparent", false);

    // The export limits the scale the same way; the size is known before anything is drawn.
    const double drawn = std::clamp<double>(scale, 0.2, 5.0);
    const TVLRMeasure& m = *c.Doc.Measure();
    const double w = std::nearbyint(m.GetSize(mtPaperWidth, false) * drawn * 96 / 25400.0);
    const double h = std::nearbyint(m.GetSize(mtPaperHeight, false) * drawn * 96 / 25400.0);
    if (w * h > KMaxPreviewPixels)
        return ToolTextResult(
            QStringLiteral("The preview would be %1 x %2 pixels; at most 100000000 pixels are "
                           "rendered. Use a smaller scale.")
                .arg(static_cast<qint64>(w))
                .arg(static_cast<qint64>(h)),
            true);

    // The folder and whatever the export left in it go on every path.
    QTemporaryDir folder;
    if (!folder.isValid())
        return ToolTextResult(QStringLiteral("Could not render the drawing preview."), true);
    TVLRExportOptions o;
    o.Kind = exPNG;
    o.FileName = folder.filePath(QStringLiteral("preview.png"));
    o.Page = 0;
    o.Scale = scale;
    o.Quality = 100;
    o.CheckData = false;
    o.CheckSheet = false; // a look at the sheet as it stands, labels past the paper included
    o.Transparent = transparent;
    o.Fit = false;
    const QString error = RunExport(c, o);
    QFile file(o.FileName);
    if (!error.isEmpty() || !file.open(QIODevice::ReadOnly))
        return ToolTextResult(QStringLiteral("Could not render the drawing preview."), true);
    const QByteArray png = file.readAll();
    file.close();

    TJson image = TJson::object();
    AddPair(image, "type", "image");
    AddPair(image, "data", TJson(png.toBase64().toStdString()));
    AddPair(image, "mimeType", "image/png");
    TJson structured = TJson::object();
    AddPair(structured, "format", "png");
    AddPair(structured, "scale", JsonFromSingle(scale));
    AddPair(structured, "item_count", c.Doc.ItemsCount());
    AddPair(structured, "byte_size", static_cast<int64_t>(png.size()));
    TJson result = TJson::object();
    AddPair(result, "content", TJson::array({std::move(image)}));
    AddPair(result, "structuredContent", std::move(structured));
    return result;
}

TJson ExportDocument(TMCPToolCallContext& c) {
    const QString filename = ArgStr(c.Args, "filename", QString());
    if (filename.isEmpty())
        return ToolTextResult(QStringLiteral("filename parameter is required"), true);
    const QString format = ArgStr(c.Args, "format", QStringLiteral("pdf")).toLower();
    // "jpg" too, the suffix most such files carry.
    const TVLRExportFormat* chosen = ExportFormatNamed(format);
    if (chosen == nullptr)
        return ToolTextResult(QStringLiteral("Invalid format. Use: ") +
                                  ExportFormatNames().join(QStringLiteral(", ")),
                              true);
    TVLRExportOptions o;
    o.Kind = *chosen->Kind;
    o.Scale = ArgFloat(c.Args, "scale", 1.0f);
    o.Quality = static_cast<int16_t>(std::clamp(ArgInt(c.Args, "quality", 95), 0, 100));
    o.Transparent = ArgBool(c.Args, "transparent", false);
    o.Page = 0;
    o.CheckData = false;
    o.Fit = false;
    o.FileName = ToolWritePath(c, filename);
    const QString error = RunExport(c, o);
    if (!error.isEmpty()) return ToolTextResult(error, true);
    return ToolTextResult(QStringLiteral("Document exported as %1 to: %2")
                              .arg(QLatin1String(chosen->Caption), filename),
                          false);
}

TJson SaveDrawing(TMCPToolCallContext& c) {
    const QString filename = ArgStr(c.Args, "filename", QString());
    if (filename.isEmpty())
        return ToolTextResult(QStringLiteral("filename parameter is required"), true);
    const QString format = ArgStr(c.Args, "format", QStringLiteral("json")).toLower();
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
    c.Doc.LoadFromFile(ToolReadPath(c, filename));
    return ToolTextResult(
        QStringLiteral("Drawing loaded from: %1 (%2 items)").arg(filename).arg(c.Doc.ItemsCount()),
        false);
}

} // namespace kvt::mcptools
