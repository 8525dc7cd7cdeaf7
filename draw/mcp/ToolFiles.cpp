// What the file tools share on top of the path routine.

#include "draw/mcp/ToolFiles.h"

#include <QByteArray>
#include <QFileInfo>

namespace kvt::mcptools {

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

QString ToolWritePath(const TMCPToolCallContext& c, const QString& aName, TMCPFileAccess aAccess,
                      bool aCreate) {
    return ResolveToolPath(MCPToolSettings(c.Server.data()), c.Doc, aName, aAccess, false, aCreate);
}

QString FileNameOnly(const QString& aName) {
    return QFileInfo(aName).fileName();
}

QString ImageMediaType(const QByteArray& aBytes) {
    const auto starts = [&](const char* aMagic, qsizetype aAt = 0) {
        const QByteArray magic(aMagic);
        return aBytes.size() >= aAt + magic.size() && aBytes.mid(aAt, magic.size()) == magic;
    };
    if (starts("\x89PNG\r\n\x1a\n")) return QStringLiteral("image/png");
    if (starts("\xFF\xD8\xFF")) return QStringLiteral("image/jpeg");
    if (starts("GIF87a") || starts("GIF89a")) return QStringLiteral("image/gif");
    if (starts("BM") && aBytes.size() >= 26) return QStringLiteral("image/bmp");
    if (starts("RIFF") && starts("WEBP", 8)) return QStringLiteral("image/webp");
    return QString();
}

} // namespace kvt::mcptools
