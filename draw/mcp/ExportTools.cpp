// The inline preview and the export to a file. Each starts an export job in one short step on
// the document's thread (the job renders a snapshot on a thread of its own); a call over HTTP
// waits for the job on its worker, so that other clients' calls go on meanwhile, and reads
// what the job wrote there too.

#include "core/document/face/Document.h"
#include "core/document/settings/Measure.h"
#include "draw/document/ExportFormat.h"
#include "draw/document/Jobs.h"
#include "draw/document/Shared.h"
#include "draw/mcp/ToolFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

namespace kvt::mcptools {

namespace {

// A preview of more pixels than this is refused before anything is drawn.
constexpr double KMaxPreviewPixels = 100e6;
// The wait for a job is cut into slices so that a stopping server is noticed.
constexpr int32_t kWaitSliceMs = 50;

// A job is a notice sender of the thread that started it, and goes there.
struct TJobRelease {
    void operator()(TVLRExportJob* aJob) const {
        if (aJob->thread() == QThread::currentThread())
            delete aJob;
        else
            aJob->deleteLater();
    }
};

// One call of an export tool, from its start to its answer.
struct TExportRun {
    // The answer when the call ends before an export started.
    std::optional<TJson> Answer;
    TVLRExportOptions Options;
    std::unique_ptr<TVLRExportJob, TJobRelease> Job;
    int32_t TimeoutMs = 0;
    // Why the export did not end with a complete file; empty when it did.
    QString Error;
    // The preview's folder, removed with whatever the job left in it.
    std::shared_ptr<QTemporaryDir> Folder;
    // What the answer reports.
    int32_t Items = 0;
    QString Caption;
    QString Name;
};

using TExportStart = void (*)(TMCPToolCallContext& c, TExportRun& aRun);
using TExportAnswer = TJson (*)(const TExportRun& aRun);

TVLRShared& SharedOf(const TMCPToolCallContext& c) {
    auto* shared = dynamic_cast<TVLRShared*>(&c.Doc);
    if (shared == nullptr) throw EMCPToolArgument(QStringLiteral("This document cannot export"));
    return *shared;
}

void StartJob(TMCPToolCallContext& c, TExportRun& aRun) {
    aRun.TimeoutMs = MCPToolSettings(c.Server.data()).ExportTimeoutMs;
    aRun.Job.reset(TVLRExportJob::Start(SharedOf(c), aRun.Options).release());
}

// Waits for the job, at most its time-out and while aStop is not requested; a job past them is
// cancelled, and a file it finished past the cancel removed: the agent is told it failed.
void AwaitJob(TExportRun& aRun, const std::stop_token& aStop) {
    TVLRExportJob& job = *aRun.Job;
    const bool limited = aRun.TimeoutMs > 0;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(aRun.TimeoutMs);
    while (!job.Wait(kWaitSliceMs)) {
        const bool late = limited && std::chrono::steady_clock::now() >= deadline;
        if (!late && !aStop.stop_requested()) continue;
        job.Cancel();
        job.Wait();
        if (job.Result().Outcome == TVLRJobOutcome::Done) QFile::remove(aRun.Options.FileName);
        aRun.Error =
            late
                ? QStringLiteral("Export cancelled: it did not finish within %1 s")
                      .arg(FormatFixed(aRun.TimeoutMs / 1000.0, aRun.TimeoutMs % 1000 == 0 ? 0 : 3))
                : QStringLiteral("Export cancelled");
        return;
    }
    const TVLRJobResult r = job.Result();
    switch (r.Outcome) {
    case TVLRJobOutcome::Done: aRun.Error.clear(); break;
    case TVLRJobOutcome::Cancelled: aRun.Error = QStringLiteral("Export cancelled"); break;
    default: aRun.Error = r.Error.isEmpty() ? QStringLiteral("Export failed") : r.Error;
    }
}

// The start's own refusals become the call's answer.
void Start(TMCPToolCallContext& c, TExportRun& aRun, TExportStart aStart) {
    try {
        aStart(c, aRun);
    } catch (const EMCPToolArgument& e) {
        aRun.Answer = ToolTextResult(e.Message(), true);
    }
}

// The whole call on the document's thread, for a caller that runs the tool in one step.
TJson InOneStep(TMCPToolCallContext& c, TExportStart aStart, TExportAnswer aAnswer) {
    TExportRun run;
    Start(c, run, aStart);
    if (run.Answer) return std::move(*run.Answer);
    AwaitJob(run, {});
    return aAnswer(run);
}

// The call in its parts: the start in one step on the document's thread, the wait and the
// answer on the worker, and a step that only hands the answer over.
TMCPDefaultApply Split(TMCPToolPrepareContext& c, TExportStart aStart, TExportAnswer aAnswer) {
    const auto run = std::make_shared<TExportRun>();
    const auto answer = [](TJson aResult) {
        return [result = std::move(aResult)](TMCPToolCallContext&) { return result; };
    };
    if (std::optional<TJson> refusal =
            OnDocument(c.Server, c.Args, c.Stop,
                       [run, aStart](TMCPToolCallContext& aCall) { Start(aCall, *run, aStart); }))
        return answer(std::move(*refusal));
    if (run->Answer) return answer(std::move(*run->Answer));
    AwaitJob(*run, c.Stop);
    TJson result = aAnswer(*run);
    run->Job.reset();
    return answer(std::move(result));
}

void StartPreview(TMCPToolCallContext& c, TExportRun& aRun) {
    float scale = ArgFloat(c.Args, "scale", 1.0f);
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1.0f;
    // The export limits the scale the same way; the size is known before anything is drawn.
    const double drawn = std::clamp<double>(scale, 0.2, 5.0);
    const TVLRMeasure& m = *c.Doc.Measure();
    const double w = std::nearbyint(m.GetSize(mtPaperWidth, false) * drawn * 96 / 25400.0);
    const double h = std::nearbyint(m.GetSize(mtPaperHeight, false) * drawn * 96 / 25400.0);
    if (w * h > KMaxPreviewPixels) {
        aRun.Answer = ToolTextResult(
            QStringLiteral("The preview would be %1 x %2 pixels; at most 100000000 pixels are "
                           "rendered. Use a smaller scale.")
                .arg(static_cast<qint64>(w))
                .arg(static_cast<qint64>(h)),
            true);
        return;
    }
    aRun.Folder = std::make_shared<QTemporaryDir>();
    if (!aRun.Folder->isValid()) {
        aRun.Answer = ToolTextResult(QStringLiteral("Could not render the drawing preview."), true);
        return;
    }
    TVLRExportOptions& o = aRun.Options;
    o.Kind = exPNG;
    o.FileName = aRun.Folder->filePath(QStringLiteral("preview.png"));
    o.Page = 0;
    o.Scale = scale;
    o.Quality = 100;
    o.CheckData = false;
    o.CheckSheet = false; // a look at the sheet as it stands, labels past the paper included
    o.Transparent = ArgBool(c.Args, "transparent", false);
    o.Fit = false;
    aRun.Items = c.Doc.ItemsCount();
    StartJob(c, aRun);
}

TJson PreviewAnswer(const TExportRun& aRun) {
    QFile file(aRun.Options.FileName);
    if (!aRun.Error.isEmpty() || !file.open(QIODevice::ReadOnly))
        return ToolTextResult(QStringLiteral("Could not render the drawing preview."), true);
    const QByteArray png = file.readAll();
    file.close();

    TJson image = TJson::object();
    AddPair(image, "type", "image");
    AddPair(image, "data", TJson(png.toBase64().toStdString()));
    AddPair(image, "mimeType", "image/png");
    TJson structured = TJson::object();
    AddPair(structured, "format", "png");
    AddPair(structured, "scale", JsonFromSingle(aRun.Options.Scale));
    AddPair(structured, "item_count", aRun.Items);
    AddPair(structured, "byte_size", static_cast<int64_t>(png.size()));
    TJson result = TJson::object();
    AddPair(result, "content", TJson::array({std::move(image)}));
    AddPair(result, "structuredContent", std::move(structured));
    return result;
}

void StartExport(TMCPToolCallContext& c, TExportRun& aRun) {
    const QString filename = ArgStr(c.Args, "filename", QString());
    if (filename.isEmpty()) {
        aRun.Answer = ToolTextResult(QStringLiteral("filename parameter is required"), true);
        return;
    }
    // The schema let only the table's words through, blanks around them and any case.
    const TVLRExportFormat* chosen =
        ExportFormatNamed(ArgStr(c.Args, "format", QStringLiteral("pdf")).trimmed());
    TVLRExportOptions& o = aRun.Options;
    o.Kind = *chosen->Kind;
    o.Scale = ArgFloat(c.Args, "scale", 1.0f);
    o.Quality = static_cast<int16_t>(std::clamp(ArgInt(c.Args, "quality", 95), 0, 100));
    o.Transparent = ArgBool(c.Args, "transparent", false);
    o.Page = 0;
    o.CheckData = false;
    o.Fit = false;
    o.FileName = ToolWritePath(c, filename);
    aRun.Caption = QLatin1String(chosen->Caption);
    aRun.Name = filename;
    StartJob(c, aRun);
}

TJson ExportAnswer(const TExportRun& aRun) {
    if (!aRun.Error.isEmpty()) return ToolTextResult(aRun.Error, true);
    return ToolTextResult(
        QStringLiteral("Document exported as %1 to: %2").arg(aRun.Caption, aRun.Name), false);
}

} // namespace

TJson RenderPreview(TMCPToolCallContext& c) {
    return InOneStep(c, StartPreview, PreviewAnswer);
}

TMCPDefaultApply PrepareRenderPreview(TMCPToolPrepareContext& c) {
    return Split(c, StartPreview, PreviewAnswer);
}

TJson ExportDocument(TMCPToolCallContext& c) {
    return InOneStep(c, StartExport, ExportAnswer);
}

TMCPDefaultApply PrepareExportDocument(TMCPToolPrepareContext& c) {
    return Split(c, StartExport, ExportAnswer);
}

} // namespace kvt::mcptools
