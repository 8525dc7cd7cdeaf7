// The tools that work with library symbols: loading one from a library file, placing the
// current symbol, building a definition from drawing commands and writing the document's
// symbols as a library.

#include "core/document/face/Document.h"
#include "core/symbols/Symbol.h"
#include "core/symbols/SymbolLibrary.h"
#include "draw/factory/Factory.h"
#include "draw/mcp/SymbolCommands.h"
#include "draw/mcp/ToolFiles.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace kvt::mcptools {

TJson LoadSymbolLibrary(TMCPToolCallContext& c) {
    const QString filename = ArgStr(c.Args, "filename", QString());
    const QString name = ArgStr(c.Args, "name", QString());
    const QString guid = ArgStr(c.Args, "guid", QString());
    if (filename.isEmpty()) return ToolTextResult(QStringLiteral("filename is required"), true);
    if (ToolFileMissing(c, filename))
        return ToolTextResult(QStringLiteral("File not found: %1").arg(filename), true);
    const QString path = ToolReadPath(c, filename);
    bool loaded = false;
    if (!guid.isEmpty())
        loaded = c.Doc.LoadSymbolByGuid(path, guid);
    else if (!name.isEmpty())
        loaded = c.Doc.LoadSymbolByName(path, name);
    if (loaded && c.Doc.CurrentLibSym() != nullptr)
        return ToolTextResult(
            QStringLiteral("Symbol loaded: \"%1\" from %2. Use add_symbol to place it.")
                .arg(c.Doc.CurrentLibSym()->Name(), FileNameOnly(filename)),
            false);
    return ToolTextResult(QStringLiteral("Symbol not found in library file. Check name or guid."),
                          true);
}

TJson AddSymbol(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0);
    const float y = ArgFloat(c.Args, "y", 0);
    const float angle = ArgFloat(c.Args, "angle", -1);
    const float scale = ArgFloat(c.Args, "scale", -1);
    const QString filename = ArgStr(c.Args, "filename", QString());
    const QString name = ArgStr(c.Args, "name", QString());
    const QString guid = ArgStr(c.Args, "guid", QString());
    if (!filename.isEmpty()) {
        if (ToolFileMissing(c, filename))
            return ToolTextResult(QStringLiteral("File not found: %1").arg(filename), true);
        const QString path = ToolReadPath(c, filename);
        if (!guid.isEmpty()) {
            if (!c.Doc.LoadSymbolByGuid(path, guid))
                return ToolTextResult(QStringLiteral("Symbol guid \"%1\" not found in %2")
                                          .arg(guid, FileNameOnly(filename)),
                                      true);
        } else if (!name.isEmpty()) {
            if (!c.Doc.LoadSymbolByName(path, name))
                return ToolTextResult(QStringLiteral("Symbol \"%1\" not found in %2")
                                          .arg(name, FileNameOnly(filename)),
                                      true);
        }
    }
    if (c.Doc.CurrentLibSym() == nullptr)
        return ToolTextResult(QStringLiteral("No symbol loaded. Use load_symbol_library first or "
                                             "provide filename + name/guid."),
                              true);
    auto* symbol = dynamic_cast<TVLRBaseSymbol*>(TVLRFactory::AddSymbol(c.Doc, x, y));
    if (symbol == nullptr) return ToolTextResult(QStringLiteral("Failed to add symbol"), true);
    if (angle >= 0) symbol->SetAngleRad(angle);
    if (scale > 0) symbol->SetScale(scale);
    return ToolTextResult(QStringLiteral("Symbol added: id=%1 at (%2, %3) angle=%4 scale=%5")
                              .arg(symbol->ID(), FormatFixed(x, 1), FormatFixed(y, 1),
                                   FormatFixed(symbol->GetAngleDeg(), 1),
                                   FormatFixed(symbol->Scale(), 2)),
                          false);
}

TJson CreateSymbol(TMCPToolCallContext& c) {
    const QString name = ArgStr(c.Args, "name", QString());
    const QString category = ArgStr(c.Args, "category", QString());
    const QString note = ArgStr(c.Args, "note", QString());
    const TKVTUnits units = UnitsFromName(ArgStr(c.Args, "units", QStringLiteral("mm")));
    const float insertX = ArgFloat(c.Args, "insert_x", 0);
    const float insertY = ArgFloat(c.Args, "insert_y", 0);
    const QString filename = ArgStr(c.Args, "filename", QString());
    const TJson* member = JsonFind(c.Args, "commands");
    std::optional<TJson> parsed;
    const TJson* commands = ArgArray(c.Args, "commands");
    if (commands == nullptr && member != nullptr && member->is_string()) {
        parsed = JsonParseArray(JsonToQString(*member));
        if (parsed) commands = &*parsed;
    }

    if (name.isEmpty()) return ToolTextResult(QStringLiteral("name is required"), true);
    if (commands == nullptr || commands->empty())
        return ToolTextResult(QStringLiteral("commands array is required and must not be empty. "
                                             "Received commands type: %1")
                                  .arg(JsonKindNumber(member)),
                              true);
    // The library file is read and rewritten: it is checked before anything is built, and its
    // folder made only when the symbol is saved.
    const QString path =
        filename.isEmpty() ? QString() : ToolWritePath(c, filename, faAppend, false);

    TVLRLibrary library;
    const bool existing = !path.isEmpty() && QFileInfo::exists(path);
    if (existing) library.LoadFromFile(path, QStringLiteral("*"));
    // An existing library keeps its name unless a category is given.
    if (!existing || !category.isEmpty()) library.SetCategory(category);
    TVLRLibSymbol* symbol = library.AddSymbol(name, QString(), note, units, insertX, insertY);
    const int32_t count = ApplySymbolCommands(*symbol, *commands);
    if (count == 0) {
        QString text = QStringLiteral("No valid symbol commands recognized (%1 items received). ")
                           .arg(commands->size());
        if (!commands->empty()) {
            const TJson& first = (*commands)[0];
            if (!first.is_object()) {
                text += QStringLiteral("First item is not an object (type=%1). ")
                            .arg(JsonKindNumber(&first));
            } else {
                const TJson* type = JsonFind(first, "type");
                text += QStringLiteral("First command type=\"%1\". ")
                            .arg(type != nullptr && type->is_string() ? JsonToQString(*type)
                                                                      : QString());
                text += QStringLiteral("First command JSON: ") + JsonToString(first);
            }
        }
        text += QStringLiteral(
            " Expected format: [{\"type\":\"line\",\"x1\":0,\"y1\":0,\"x2\":5,\"y2\":5},...]");
        return ToolTextResult(text, true);
    }
    if (!path.isEmpty()) {
        MakeToolFolder(QFileInfo(path).path());
        library.SaveToFile(path);
        if (c.Doc.LibraryFolder().isEmpty()) c.Doc.SetLibraryFolder(QFileInfo(path).path());
        c.Doc.AddSymbol(symbol->Clone(), true);
        return ToolTextResult(
            QStringLiteral("Symbol \"%1\" created (%2 commands applied), saved to "
                           "%3 and set as current. Use add_symbol to place it.")
                .arg(name)
                .arg(count)
                .arg(FileNameOnly(filename)),
            false);
    }
    c.Doc.AddSymbol(symbol->Clone(), true);
    return ToolTextResult(QStringLiteral("Symbol \"%1\" created (%2 commands applied) and set as "
                                         "current. Use add_symbol to place it at a position.")
                              .arg(name)
                              .arg(count),
                          false);
}

TJson SaveSymbolLibrary(TMCPToolCallContext& c) {
    const QString filename = ArgStr(c.Args, "filename", QString());
    const QString category = ArgStr(c.Args, "category", QStringLiteral("*"));
    if (filename.isEmpty()) return ToolTextResult(QStringLiteral("filename is required"), true);
    const QString path = ToolWritePath(c, filename);
    TVLRLibrary library;
    library.AssignLib(&c.Doc);
    if (category != QLatin1String("*")) library.SetCategory(category);
    library.SaveToFile(path);
    return ToolTextResult(QStringLiteral("Symbol library saved to %1").arg(FileNameOnly(filename)),
                          false);
}

} // namespace kvt::mcptools
