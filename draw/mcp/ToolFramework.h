#pragma once

// What every default MCP tool shares: schema builders, argument readers and their check, the
// colour parser and writer, the result maker, the item lookup, the name tables between the
// tools' words and the enumerations, the file-access settings with the one path routine of
// every file tool, and the text routines of the AI symbol tool.

#include "core/foundation/Types.h"
#include "core/mcp/JsonCompat.h"
#include "core/rtl/Exception.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;
class TVLRMCPServer;

// A tool argument of the wrong JSON type or out of range. The tool answers with its message
// and isError, before anything changed.
class EMCPToolArgument : public Exception {
public:
    using Exception::Exception;
};

// A file to read that does not exist, inside the folders open to the tools (outside them the
// refusal never tells whether a path exists).
class EMCPFileMissing : public EMCPToolArgument {
public:
    using EMCPToolArgument::EMCPToolArgument;
};

// The most points one call may give a polyline, polygon or Bezier. Tool calls run one at a
// time on the user-interface thread: a longer list would hold every other client's call (and
// the user's window) for longer than a tenth of a second, so it is refused whole.
inline constexpr size_t MCPMaxToolPoints = 32768;

// The most nodes and links (participants and messages in a sequence diagram) load_diagram
// draws in one call. The text is read off the user-interface thread, but the drawing is made
// on it: a larger diagram would hold every other client's call for longer than 100 ms.
inline constexpr size_t MCPMaxDiagramElements = 3000;

// The most items export_svg writes in one call: the SVG text is made from the document on the
// user-interface thread, at some 20 µs an item, and a larger drawing would hold every other
// client's call for longer than 100 ms.
inline constexpr int32_t MCPMaxSvgItems = 4000;

// The AI symbol tool: the most symbols a reply may describe (and an agent may ask for), the
// most drawing commands one symbol may have, and the time the whole call may take with its
// tries, after which it fails.
inline constexpr int32_t MCPMaxAISymbols = 200;
inline constexpr int32_t MCPMaxAISymbolCommands = 5000;
inline constexpr int MCPAICallDeadlineMs = 120000;
// How long set_map_background waits for the map to be composed (its tiles come in at once,
// each within the composer's tile time-out) before it answers that it was not.
inline constexpr int MCPMapCompositionDeadlineMs = 60000;

// The largest magnitude of a number argument (and of a point list's values): a million of
// any unit keeps every sum and difference of coordinates inside the document's 64-bit values.
inline constexpr double MCPMaxToolNumber = 1e6;

// --- Schema builders ---------------------------------------------------------------------------

// {"type":"object","additionalProperties":false}; the caller adds "properties" and "required".
TJson SchemaObject();
TJson SchemaString(const QString& aDescription);
TJson SchemaNumber(const QString& aDescription);
TJson SchemaInteger(const QString& aDescription);
TJson SchemaBoolean(const QString& aDescription);
TJson SchemaEnum(const QString& aDescription, const QStringList& aValues);
TJson SchemaArray(const QString& aDescription, const char* aItemType);
TJson JsonStringArray(const QStringList& aValues);

// --- Argument readers ------------------------------------------------------------------------
// A missing member (or null) gives the default. A numeric text counts as its number and 0 or 1
// as a Boolean; any other type, a fraction where an integer is asked, or a number outside the
// target's range raises EMCPToolArgument naming the member.

QString ArgStr(const TJson& aArgs, std::string_view aName, const QString& aDefault);
float ArgFloat(const TJson& aArgs, std::string_view aName, float aDefault);
int32_t ArgInt(const TJson& aArgs, std::string_view aName, int32_t aDefault);
int64_t ArgInt64(const TJson& aArgs, std::string_view aName, int64_t aDefault);
bool ArgBool(const TJson& aArgs, std::string_view aName, bool aDefault);
// The member when it is an array, else nullptr; owned by aArgs.
const TJson* ArgArray(const TJson& aArgs, std::string_view aName);

// Checks every member of aArgs that aSchema declares against its declared type, with the
// readers' rules; refuses a member the schema does not declare and a "required" one that is
// missing or null ("Argument \"x\" is required").
// Without aWords the words of enumerations are left to the tool (one that names every word at
// fault at once).
void CheckToolArguments(const TJson& aSchema, const TJson& aArgs, bool aWords = true);

// --- Colours ---------------------------------------------------------------------------------

// "#RRGGBB" (opaque), "#AARRGGBB", or a decimal, "$" or "0x" number taken unchanged; anything
// else gives aDefault.
TAlphaColor ParseColorArg(const QString& aText, TAlphaColor aDefault);
// The same without a default: nothing when the text is no colour.
std::optional<TAlphaColor> TryParseColorArg(const QString& aText);
// "#RRGGBB" in upper case; alpha dropped.
QString ColorToHex(TAlphaColor aColor);

// --- Results -----------------------------------------------------------------------------------

TJson ToolTextResult(const QString& aText, bool aIsError);
// The text result holding aData as compact JSON, with aStructured under "structuredContent".
TJson ToolDataResult(const TJson& aData, TJson aStructured);
// A number with aDecimals decimals (halves away from zero) and "." whatever the locale: agents
// parse replies.
QString FormatFixed(double aValue, int aDecimals);

// --- Item lookup -------------------------------------------------------------------------------

// "index" (0-based) decides alone when given; else the first item whose ID equals "id"
// ignoring case. False with the error text when none.
bool FindItemArg(TVLRBaseLabel& aDoc, const TJson& aArgs, TVLRBaseItem*& aItem, QString& aError);
// The first item whose ID equals aID ignoring case, or nullptr.
TVLRBaseItem* FindItemById(const TVLRBaseLabel& aDoc, const QString& aID);

// --- Name tables ---------------------------------------------------------------------------
// Readers trim and ignore case; an unknown name gives the table's default.

TKVTUnits UnitsFromName(const QString& aName);
QString UnitsName(TKVTUnits aValue);
TKVTEditorMode EditorModeFromName(const QString& aName);
QString EditorModeName(TKVTEditorMode aValue);
TKVTFlowType FlowTypeFromName(const QString& aName);
TKVLinkType LinkTypeFromName(const QString& aName);
TKVTBarType BarTypeFromName(const QString& aName);
QString BarTypeName(TKVTBarType aValue);
TKVLineType LineTypeFromName(const QString& aName);
TKVTTermType TermTypeFromName(const QString& aName);
TKVTTextPos TextPosFromName(const QString& aName);
TKVTHorzAlign HorzAlignFromName(const QString& aName);
TKVTVertAlign VertAlignFromName(const QString& aName);
TKVTExportSVG SvgExportTypeFromName(const QString& aName);
QString ItemTypeName(TKVTItemType aValue);
TKVTMapProvider MapProviderFromName(const QString& aName);

// The words the tools offer, in schema order.
const QStringList& UnitsNames();
const QStringList& EditorModeNames();
const QStringList& LineTypeNames();
const QStringList& TermTypeNames();
const QStringList& TextPosNames();
const QStringList& BarTypeNames();
const QStringList& MapProviderNames();

// Whether a reading table knows the word (trimmed, case ignored); the tables themselves take
// any word.
bool IsKnownName(const QStringList& aNames, const QString& aName);

// --- Text and file routines of the AI symbol tool ------------------------------------------

QString MimeTypeOfFile(const QString& aFileName);
// Raises EMCPToolArgument when the file cannot be opened.
int64_t FileSizeOf(const QString& aFileName);
QString ExtractJsonObjectText(const QString& aText);
QString NormalizeJsonText(const QString& aText);
QString NormalizeCommandName(const QString& aName);
bool HasGeometryCommands(const TJson* aCommands);

// --- File access -------------------------------------------------------------------------------

// What the file tools of one server may touch. Without folders every file tool refuses.
struct TMCPToolSettings {
    QStringList ReadFolders;
    QStringList WriteFolders;
    bool AllowOverwrite = false;
    int64_t MaxReadBytes = 64 * 1024 * 1024;
    // Base URLs the AI client may call (empty: the providers' own).
    QStringList AIBaseUrls;
    // How long render_preview and export_document wait for the export before cancelling it.
    int32_t ExportTimeoutMs = 120000;
};

void SetMCPToolSettings(TVLRMCPServer& aServer, const TMCPToolSettings& aSettings);
// The server's settings; the defaults for a server that has none (or for nullptr).
TMCPToolSettings MCPToolSettings(const TVLRMCPServer* aServer);

enum TMCPFileAccess : uint8_t { faRead, faWrite, faAppend };

// The canonical path of the file aName names for the access asked. A relative name resolves
// against the first folder of its kind, or, for images, against the document's ImageFolder
// when that lies inside one. The path (links resolved; for a new file its folder's) must lie
// inside a folder of the kind: every write folder is also readable. Writing creates missing
// folders inside a write folder and replaces an existing file only with AllowOverwrite or
// faAppend; reading refuses files larger than MaxReadBytes. Names with control characters are
// refused. Refusals raise EMCPToolArgument; a missing file to read, EMCPFileMissing.
QString ResolveToolPath(const TMCPToolSettings& aSettings, const TVLRBaseLabel& aDoc,
                        const QString& aName, TMCPFileAccess aAccess, bool aImage);
// The canonical form of a folder an agent names, checked like a file path: inside a read or
// write folder; a missing folder is created only inside a write folder.
// Without aCreate a missing folder is only judged: the caller creates it (MakeToolFolder) once
// every other check of its call has passed.
QString ResolveToolFolder(const TMCPToolSettings& aSettings, const QString& aFolder,
                          bool aCreate = true);
// Creates a folder ResolveToolFolder gave; raises EMCPToolArgument when it cannot.
void MakeToolFolder(const QString& aFolder);

} // namespace kvt
