// The tools that bring whole drawings out of the document and back as SVG and as the
// document's own files (the preview and the other exports: ExportTools.cpp). Every file name
// an agent gives passes the path routine of the server's settings.

#include "core/document/face/Document.h"
#include "core/document/settings/Measure.h"
#include "core/document/commands/Cmd.h"
#include "core/document/commands/ReplaceCmd.h"
#include "core/rtl/Exception.h"
#include "draw/document/ExportFormat.h"
#include "draw/document/Shared.h"
#include "draw/document/SvgExport.h"
#include "draw/mcp/ToolFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

namespace {

TMCPDefaultApply Answered(TJson aResult) {
    return TMCPAnswered{std::move(aResult)};
}

// Where the document's history stood: a save point is set only on the document as it was
// written.
struct THistoryMark {
    int32_t Count = 0;
    uint64_t Serial = 0;
    static THistoryMark Of(const TVLRBaseLabel& aDoc) {
        THistoryMark m;
        m.Count = aDoc.UndoCount();
        if (const TVLRCmd* top = aDoc.UndoCommand(m.Count)) m.Serial = top->Serial();
        return m;
    }
    bool operator==(const THistoryMark&) const = default;
};

// The folders a document reads its pictures and symbols from, for a copy made elsewhere.
struct TFolders {
    QString Image, OpenImage, Library;
    bool AllowAbsoluteImages = false;
    static TFolders Of(const TVLRBaseLabel& aDoc) {
        const auto* shared = dynamic_cast<const TVLRShared*>(&aDoc);
        return {aDoc.ImageFolder(), aDoc.OpenImgFolder(), aDoc.LibraryFolder(),
                shared != nullptr && shared->AllowAbsoluteImages()};
    }
    void Into(TVLRShared& aDoc) const {
        aDoc.SetImageFolder(Image);
        aDoc.SetOpenImgFolder(OpenImage);
        aDoc.SetLibraryFolder(Library);
        aDoc.SetAllowAbsoluteImages(AllowAbsoluteImages);
    }
};

} // namespace

// The document's binary record is taken in one short step on the document's thread; the file
// is made from it here, on the HTTP worker (the JSON form from a copy read back from the
// record), and the step that answers sets the save point when the document is still as it
// was written.
TMCPDefaultApply PrepareSaveDrawing(TMCPToolPrepareContext& c) {
    const QString filename = ArgStr(c.Args, "filename", QString());
    if (filename.isEmpty())
        return Answered(ToolTextResult(QStringLiteral("filename parameter is required"), true));
    const QString format = ArgStr(c.Args, "format", QStringLiteral("json")).trimmed().toLower();
    struct TSnapshot {
        QString Path;
        QByteArray Record;
        TFolders Folders;
        THistoryMark Mark;
    };
    auto snapshot = std::make_shared<TSnapshot>();
    if (std::optional<TJson> refusal =
            OnDocument(c.Server, c.Args, c.Stop, [snapshot, filename](TMCPToolCallContext& call) {
                snapshot->Path = ToolWritePath(call, filename);
                // Items changed inside an update batch are laid out first, as a save does.
                call.Doc.CalcPending();
                QBuffer buffer(&snapshot->Record);
                buffer.open(QIODevice::WriteOnly);
                call.Doc.SaveToStream(&buffer);
                snapshot->Folders = TFolders::Of(call.Doc);
                snapshot->Mark = THistoryMark::Of(call.Doc);
            }))
        return Answered(std::move(*refusal));
    if (format == QLatin1String("json")) {
        TVLRShared copy;
        snapshot->Folders.Into(copy);
        QBuffer buffer(&snapshot->Record);
        buffer.open(QIODevice::ReadOnly);
        copy.LoadFromStream(&buffer);
        copy.SaveToFile(snapshot->Path, lfJSON);
    } else {
        // Written beside the target and renamed over it on success, as a save does.
        QSaveFile file(snapshot->Path);
        if (!file.open(QIODevice::WriteOnly) || file.write(snapshot->Record) != snapshot->Record.size() ||
            !file.commit())
            throw EWriteError(
                QStringLiteral("Cannot write %1: %2").arg(snapshot->Path, file.errorString()));
    }
    return [snapshot, filename, format](TMCPToolCallContext& call) {
        if (THistoryMark::Of(call.Doc) == snapshot->Mark) call.Doc.MarkSaved();
        return ToolTextResult(
            QStringLiteral("Drawing saved to: %1 (format: %2)").arg(filename, format), false);
    };
}

// In one step, for a caller on the document's thread.
TJson SaveDrawing(TMCPToolCallContext& c) {
    const QString filename = ArgStr(c.Args, "filename", QString());
    if (filename.isEmpty())
        return ToolTextResult(QStringLiteral("filename parameter is required"), true);
    const QString format = ArgStr(c.Args, "format", QStringLiteral("json")).trimmed().toLower();
    c.Doc.SaveToFile(ToolWritePath(c, filename), format == QLatin1String("json") ? lfJSON : lfBin);
    return ToolTextResult(QStringLiteral("Drawing saved to: %1 (format: %2)").arg(filename, format),
                          false);
}

// The file is read here, on the HTTP worker, into a document of its own (checked whole before
// the drawing is touched); the step on the document's thread takes its settings, layers, styles
// and symbols by their record and its items as they are, in place of the drawing, as one undo
// step.
TMCPDefaultApply PrepareLoadDrawing(TMCPToolPrepareContext& c) {
    const QString filename = ArgStr(c.Args, "filename", QString());
    if (filename.isEmpty())
        return Answered(ToolTextResult(QStringLiteral("filename parameter is required"), true));
    struct TFound {
        bool Missing = false;
        QString Path;
        TFolders Folders;
    };
    auto found = std::make_shared<TFound>();
    if (std::optional<TJson> refusal =
            OnDocument(c.Server, c.Args, c.Stop, [found, filename](TMCPToolCallContext& call) {
                found->Missing = ToolFileMissing(call, filename);
                if (!found->Missing) found->Path = ToolReadPath(call, filename);
                found->Folders = TFolders::Of(call.Doc);
            }))
        return Answered(std::move(*refusal));
    if (found->Missing)
        return Answered(ToolTextResult(QStringLiteral("File not found: %1").arg(filename), true));
    const QString suffix = QFileInfo(filename).suffix().toLower();
    if (suffix != QLatin1String("eti") && suffix != QLatin1String("json"))
        return Answered(
            ToolTextResult(QStringLiteral("Unsupported file type: %1").arg(filename), true));
    auto read = std::make_shared<TVLRShared>();
    found->Folders.Into(*read);
    read->LoadFromFile(found->Path);
    // Freed on whichever thread lets the answer go: it has no events to wait for.
    read->moveToThread(nullptr);
    return [read, filename](TMCPToolCallContext& call) {
        // One undo step gives the drawing shown before back. The items read here move into
        // the drawing as they are: the step does not read them again.
        TVLRReplaceCmd::Replace(call.Doc, [&] {
            call.Doc.LoadMovingItems(*read);
            // The document is what its file holds: the save point.
            call.Doc.MarkSaved();
            return true;
        });
        return ToolTextResult(QStringLiteral("Drawing loaded from: %1 (%2 items)")
                                  .arg(filename)
                                  .arg(call.Doc.ItemsCount()),
                              false);
    };
}

// In one step, for a caller on the document's thread.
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
