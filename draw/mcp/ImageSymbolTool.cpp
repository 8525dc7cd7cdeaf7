// The tool that turns a picture of several icons into a symbol library through the AI
// provider configured on the server. The picture is the only thing sent: its kind is read from
// its bytes, so no other file can be passed off as one, and the provider's address comes from
// the server's tool settings, never from the arguments.

#include "core/mcp/AIClient.h"
#include "core/symbols/SymbolLibrary.h"
#include "draw/mcp/SymbolCommands.h"
#include "draw/mcp/ToolFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <variant>

namespace kvt::mcptools {

namespace {

// A library that takes only the definitions that were built whole.
class TBuiltLibrary : public TVLRLibrary {
public:
    void Take(std::unique_ptr<TVLRLibSymbol> aSymbol) { fSymbols.push_back(std::move(aSymbol)); }
};

TJson Fail(const QString& aText) {
    return ToolTextResult(aText, true);
}

QString Prompt(const QString& aSource, int32_t aLimit, const QString& aCategory,
               const QString& aInstructions) {
    static const QStringList base = {
        QStringLiteral("Analyze the attached image and create a symbol library specification for "
                       "Vellora."),
        QStringLiteral("Return ONLY compact valid JSON with this exact root object: "
                       "{\"symbols\":[...]}. No markdown, no comments, no prose."),
        QStringLiteral("Each symbol item must contain: "
                       "{\"name\":\"...\",\"category\":\"...\",\"note\":\"...\",\"units\":\"mm\","
                       "\"insert_x\":0,\"insert_y\":0,\"commands\":[...]}"),
        QStringLiteral("Use only these geometry command types: line, circle, ellipse, rectangle, "
                       "arc, polygon, polyline, bezier, text, link_point."),
        QStringLiteral("Use style/font command types when needed: strokeColor, fillColor, fill, "
                       "strokeWidth, lineType, fontName, fontHeight, textColor, fontBold."),
        QStringLiteral("Represent one reusable symbol per distinct icon visible in the image. "
                       "Keep symbols clean and simple. Avoid duplicates."),
        QStringLiteral("Coordinates must be relative to the insertion point. Prefer mm units. Use "
                       "centered insertion points when possible."),
        QStringLiteral("Use the smallest possible number of commands per symbol."),
        QStringLiteral("Source image: "),
    };
    const QString crlf = QStringLiteral("\r\n");
    QString p = base.join(crlf) + aSource + crlf +
                QStringLiteral("Limit the result to at most %1 symbols.").arg(aLimit);
    if (!aCategory.isEmpty()) p += crlf + QStringLiteral("Default category: ") + aCategory;
    if (!aInstructions.isEmpty())
        p += crlf + QStringLiteral("Extra instructions: ") + aInstructions;
    return p;
}

// The first aCount characters (code points, not UTF-16 units).
QString LeftChars(const QString& aText, qsizetype aCount) {
    qsizetype i = 0;
    for (qsizetype n = 0; i < aText.size() && n < aCount; ++n)
        i += aText[i].isHighSurrogate() && i + 1 < aText.size() ? 2 : 1;
    return aText.left(i);
}

// What the call asks for, read and checked on the user-interface thread (the picture's path
// may be relative to the document's image folder): everything the exchange needs, nothing of
// the document.
struct TImageJob {
    QString Data;      // the picture in Base64
    QString MediaType; // from its own bytes
    QString Source;
    QString Output;     // as the agent named it
    QString OutputPath; // where it is written
    QString Category;
    QString Instructions;
    TKVTUnits Units = unMM;
    int32_t MaxSymbols = 12;
    QString BaseUrl; // empty: the provider's own
};

// The job, or the refusal to answer with.
std::variant<TImageJob, TJson> ReadImageJob(TMCPToolCallContext& c) {
    TVLRMCPServer* server = c.Server.data();
    if (server == nullptr)
        return Fail(
            QStringLiteral("MCP server context is not available for AI symbol extraction."));
    if (server->AIApiKey().trimmed().isEmpty())
        return Fail(QStringLiteral("AI API key is not configured on the MCP server."));

    TImageJob job;
    const QString imageFile = ArgStr(c.Args, "image_filename", QString());
    job.Output = ArgStr(c.Args, "output_filename", QString());
    const QString base64 = ArgStr(c.Args, "image_base64", QString());
    const QString mediaType = ArgStr(c.Args, "image_media_type", QString());
    const QString imageName = ArgStr(c.Args, "image_name", QString());
    job.Category = ArgStr(c.Args, "category", QString());
    job.Instructions = ArgStr(c.Args, "instructions", QString());
    job.Units = UnitsFromName(ArgStr(c.Args, "units", QStringLiteral("mm")));
    job.MaxSymbols = ArgInt(c.Args, "max_symbols", 12);
    if (job.MaxSymbols < 1 || job.MaxSymbols > MCPMaxAISymbols)
        throw EMCPToolArgument(
            QStringLiteral("Argument \"max_symbols\" must be an integer between 1 and %1")
                .arg(MCPMaxAISymbols));
    if (imageFile.isEmpty() && base64.isEmpty())
        return Fail(QStringLiteral("Provide image_filename or image_base64 + image_media_type."));
    if (job.Output.isEmpty()) return Fail(QStringLiteral("output_filename is required"));

    const int64_t limit = server->MaxAIImageBytes();
    QByteArray bytes;
    if (!imageFile.isEmpty()) {
        if (ToolFileMissing(c, imageFile, true))
            return Fail(QStringLiteral("Image file not found: %1").arg(imageFile));
        const QString path = ToolReadPath(c, imageFile, true);
        if (limit > 0 && FileSizeOf(path) > limit)
            return Fail(
                QStringLiteral("Image exceeds the configured limit of %1 bytes.").arg(limit));
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw EMCPToolArgument(
                QStringLiteral("Cannot read \"%1\": %2").arg(imageFile, f.errorString()));
        bytes = f.readAll();
        job.Source = imageFile;
    } else {
        job.Data = base64.trimmed();
        if (job.Data.isEmpty()) return Fail(QStringLiteral("image_base64 is empty."));
        if (limit > 0 && (job.Data.size() / 4) * 3 > limit)
            return Fail(QStringLiteral("Decoded image exceeds the configured limit of %1 bytes.")
                            .arg(limit));
        if (mediaType.isEmpty())
            return Fail(QStringLiteral("image_media_type is required when using image_base64."));
        const auto decoded = QByteArray::fromBase64Encoding(
            job.Data.toLatin1(),
            QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return Fail(QStringLiteral("image_base64 is not valid Base64."));
        bytes = *decoded;
        job.Source = imageName.isEmpty() ? QStringLiteral("attached image") : imageName;
    }
    // The picture's own bytes decide what it is; whatever the arguments claim.
    job.MediaType = ImageMediaType(bytes);
    if (job.MediaType.isEmpty())
        return Fail(QStringLiteral("The image is not a PNG, JPEG, GIF, BMP or WebP picture."));
    if (job.Data.isEmpty()) job.Data = QString::fromLatin1(bytes.toBase64());
    // Its folder is made when the library is written, after the provider's reply was taken.
    job.OutputPath = ToolWritePath(c, job.Output, faWrite, false);
    const TMCPToolSettings settings = MCPToolSettings(server);
    if (!settings.AIBaseUrls.isEmpty()) job.BaseUrl = settings.AIBaseUrls.front();
    return job;
}

// The exchange with the provider and the library it describes, written to the output file:
// off the user-interface thread, the document untouched, within one deadline for every try.
TJson RunImageJob(TVLRMCPServer* aServer, const TImageJob& aJob) {
    TMCPAIClient client(aServer);
    if (!aJob.BaseUrl.isEmpty()) client.SetBaseUrl(aServer->AIProvider(), aJob.BaseUrl);
    client.SetDeadline(QDeadlineTimer(MCPAICallDeadlineMs));

    std::optional<TJson> object;
    QString jsonText;
    for (int attempt = 1; attempt <= 3 && !object; ++attempt) {
        const int32_t asked = attempt == 1   ? aJob.MaxSymbols
                              : attempt == 2 ? std::max(1, aJob.MaxSymbols / 2)
                                             : std::max(1, aJob.MaxSymbols / 4);
        const TJson messages = TJson::array({TMCPAIClient::MakeUserImageMessage(
            Prompt(aJob.Source, asked, aJob.Category, aJob.Instructions), aJob.Data,
            aJob.MediaType)});
        const TAIResponse reply = client.Send(messages, QString(), nullptr);
        if (!reply.ErrorMessage.isEmpty())
            return Fail(QStringLiteral("AI request failed: ") + reply.ErrorMessage);
        jsonText = NormalizeJsonText(ExtractJsonObjectText(reply.Text));
        if (!jsonText.isEmpty()) object = JsonParseObject(jsonText);
        if (object && !object->is_object()) object.reset();
    }
    if (!object)
        return Fail(QStringLiteral("Failed to parse AI JSON response for the symbol library. The "
                                   "response appears truncated or invalid. Raw excerpt: ") +
                    LeftChars(jsonText, 400));
    const TJson* symbols = JsonFind(*object, "symbols");
    if (symbols == nullptr || !symbols->is_array() || symbols->empty())
        return Fail(QStringLiteral("AI returned no symbols to save."));
    // The drawing a reply describes is held to the limits a tool's own arguments are.
    if (symbols->size() > size_t(MCPMaxAISymbols))
        return Fail(QStringLiteral("AI returned %1 symbols; at most %2 are taken.")
                        .arg(symbols->size())
                        .arg(MCPMaxAISymbols));
    for (const TJson& s : *symbols) {
        const TJson* commands = s.is_object() ? JsonFind(s, "commands") : nullptr;
        if (commands != nullptr && commands->is_array() &&
            commands->size() > size_t(MCPMaxAISymbolCommands))
            return Fail(QStringLiteral("AI returned a symbol of %1 commands; at most %2 are taken.")
                            .arg(commands->size())
                            .arg(MCPMaxAISymbolCommands));
    }

    TBuiltLibrary library;
    int32_t saved = 0;
    int32_t skipped = 0;
    for (const TJson& s : *symbols) {
        if (saved >= aJob.MaxSymbols) break;
        const TJson* commands = s.is_object() ? JsonFind(s, "commands") : nullptr;
        if (commands == nullptr || !commands->is_array() || commands->empty() ||
            !HasGeometryCommands(commands)) {
            ++skipped;
            continue;
        }
        // A symbol the provider described badly is skipped; it cannot cost the others.
        try {
            QString name = ArgStr(s, "name", QString()).trimmed();
            if (name.isEmpty()) name = QStringLiteral("symbol_%1").arg(saved + 1);
            const QString itsCategory = ArgStr(s, "category", QString());
            const QString itsUnits = ArgStr(s, "units", QString());
            std::unique_ptr<TVLRLibSymbol> symbol =
                TVLRLibSymbol::AddSymbol(name, itsCategory.isEmpty() ? aJob.Category : itsCategory,
                                         ArgStr(s, "note", QString()),
                                         itsUnits.isEmpty() ? aJob.Units : UnitsFromName(itsUnits),
                                         ArgFloat(s, "insert_x", 0), ArgFloat(s, "insert_y", 0));
            if (ApplySymbolCommands(*symbol, *commands) < 1) {
                ++skipped;
                continue;
            }
            library.Take(std::move(symbol));
            ++saved;
        } catch (const Exception&) {
            ++skipped;
        }
    }
    if (saved == 0) return Fail(QStringLiteral("No valid symbols were generated from the image."));

    QDir().mkpath(QFileInfo(aJob.OutputPath).path());
    library.SaveToFile(aJob.OutputPath);
    if (!QFileInfo::exists(aJob.OutputPath))
        return Fail(QStringLiteral("Symbol library save failed: output file was not created."));
    if (skipped > 0)
        return ToolTextResult(
            QStringLiteral("Symbol library created from image: %1 symbols saved to %2 (%3 skipped)")
                .arg(saved)
                .arg(aJob.Output)
                .arg(skipped),
            false);
    return ToolTextResult(
        QStringLiteral("Symbol library created from image: %1 symbols saved to %2")
            .arg(saved)
            .arg(aJob.Output),
        false);
}

} // namespace

TJson CreateSymbolLibraryFromImage(TMCPToolCallContext& c) {
    std::variant<TImageJob, TJson> job = ReadImageJob(c);
    if (const TJson* refusal = std::get_if<TJson>(&job)) return *refusal;
    return RunImageJob(c.Server.data(), std::get<TImageJob>(job));
}

TMCPDefaultApply PrepareSymbolLibraryFromImage(TMCPToolPrepareContext& c) {
    // The arguments are read against the document in one short step on its thread; the
    // exchange, which may take the whole deadline, runs here.
    const auto job = std::make_shared<std::variant<TImageJob, TJson>>(TJson());
    const QPointer<TVLRMCPServer> server = c.Server;
    std::optional<TJson> result =
        OnDocument(server, c.Args, c.Stop, [job](TMCPToolCallContext& aCall) {
            try {
                *job = ReadImageJob(aCall);
            } catch (const EMCPToolArgument& e) {
                *job = Fail(e.Message());
            }
        });
    if (!result) {
        if (const TJson* refusal = std::get_if<TJson>(job.get()))
            result = *refusal;
        else if (server)
            result = RunImageJob(server.data(), std::get<TImageJob>(*job));
        else
            result = Fail(QStringLiteral("Error: MCP server stopping"));
    }
    return [result = std::move(*result)](TMCPToolCallContext&) { return result; };
}

} // namespace kvt::mcptools
