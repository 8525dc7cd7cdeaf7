#include "draw/mcp/ToolPaths.h"

#include "core/document/face/Document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>

namespace kvt {

namespace {

// Canonical forms of the folders that exist.
QStringList Canonical(const QStringList& aFolders) {
    QStringList out;
    for (const QString& f : aFolders) {
        const QString c = QFileInfo(f).canonicalFilePath();
        if (!c.isEmpty() && QFileInfo(c).isDir()) out << c;
    }
    return out;
}

bool Inside(const QString& aPath, const QStringList& aFolders) {
    for (const QString& f : aFolders) {
        if (aPath == f) return true;
        const QString prefix = f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/');
        if (aPath.startsWith(prefix)) return true;
    }
    return false;
}

// The canonical form of a path that may not exist yet: its nearest existing folder resolved,
// the rest appended. Empty when no part exists.
QString CanonicalFuture(const QString& aClean) {
    QString existing = aClean;
    QStringList rest;
    while (!QFileInfo::exists(existing)) {
        // A dangling link would let the write land wherever it points.
        if (QFileInfo(existing).isSymLink()) return QString();
        const QFileInfo fi(existing);
        rest.prepend(fi.fileName());
        const QString parent = fi.path();
        if (parent == existing) return QString();
        existing = parent;
    }
    QString base = QFileInfo(existing).canonicalFilePath();
    if (base.isEmpty()) return QString();
    for (const QString& part : rest)
        base = base == QLatin1String("/") ? base + part : base + QLatin1Char('/') + part;
    return base;
}

// A NUL would end the name where the file system reads it, and other control characters are
// no part of a name an agent means.
void RefuseControlCharacters(const QString& aName) {
    for (const QChar c : aName)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw EMCPToolArgument(
                QStringLiteral("File name holds a control character (code %1)").arg(c.unicode()));
}

// A path whose name parts or whole the file system cannot hold.
void RefuseLongNames(const QString& aPath, const QString& aName) {
    const QByteArray encoded = QFile::encodeName(aPath);
    bool tooLong = encoded.size() >= PATH_MAX;
    for (const QByteArray& part : encoded.split('/'))
        tooLong = tooLong || part.size() > NAME_MAX;
    if (tooLong) throw EMCPToolArgument(QStringLiteral("File name too long: \"%1\"").arg(aName));
}

QString KindWord(TMCPFileAccess aAccess) {
    return aAccess == faRead ? QStringLiteral("read") : QStringLiteral("write");
}

} // namespace

QString ResolveToolPath(const TMCPToolSettings& aSettings, const TVLRBaseLabel& aDoc,
                        const QString& aName, TMCPFileAccess aAccess, bool aImage, bool aCreate) {
    const QStringList given =
        aAccess == faRead ? aSettings.ReadFolders + aSettings.WriteFolders : aSettings.WriteFolders;
    const QStringList folders = Canonical(given);
    if (folders.isEmpty())
        throw EMCPToolArgument(
            QStringLiteral("File access refused: no folder is open to MCP tools for %1")
                .arg(aAccess == faRead ? QStringLiteral("reading") : QStringLiteral("writing")));
    RefuseControlCharacters(aName);
    const QString name = aName.trimmed();
    if (name.isEmpty()) throw EMCPToolArgument(QStringLiteral("File name is empty"));
    QString path = name;
    if (QDir::isRelativePath(name)) {
        QString base = folders.front();
        if (aImage && !aDoc.ImageFolder().isEmpty() && QDir::isAbsolutePath(aDoc.ImageFolder())) {
            const QString image = QFileInfo(aDoc.ImageFolder()).canonicalFilePath();
            if (!image.isEmpty() && Inside(image, folders)) base = image;
        }
        path = QDir(base).absoluteFilePath(name);
    }
    const QString clean = QDir::cleanPath(path);
    const QFileInfo fi(clean);
    const QString outside = QStringLiteral("File \"%1\" lies outside the folders MCP tools may %2")
                                .arg(name, KindWord(aAccess));
    if (fi.exists()) {
        if (fi.isDir())
            throw EMCPToolArgument(QStringLiteral("\"%1\" is a folder, not a file").arg(name));
        const QString canonical = fi.canonicalFilePath();
        if (!Inside(canonical, folders)) throw EMCPToolArgument(outside);
        if (aAccess == faRead) {
            if (fi.size() > aSettings.MaxReadBytes)
                throw EMCPToolArgument(QStringLiteral("File \"%1\" is larger than %2 bytes")
                                           .arg(name)
                                           .arg(aSettings.MaxReadBytes));
        } else if (aAccess == faWrite && !aSettings.AllowOverwrite) {
            throw EMCPToolArgument(
                QStringLiteral("File \"%1\" exists and overwriting is not allowed").arg(name));
        }
        return canonical;
    }
    const QString future = CanonicalFuture(clean);
    if (future.isEmpty() || !Inside(future, folders)) throw EMCPToolArgument(outside);
    if (aAccess == faRead)
        throw EMCPFileMissing(QStringLiteral("File \"%1\" does not exist").arg(name));
    // Folders are made only for a name the system can take.
    RefuseLongNames(future, name);
    if (aCreate) MakeToolFolder(QFileInfo(future).path());
    return future;
}

QString ResolveToolFolder(const TMCPToolSettings& aSettings, const QString& aFolder, bool aCreate) {
    const QStringList readable = Canonical(aSettings.ReadFolders + aSettings.WriteFolders);
    const QStringList writable = Canonical(aSettings.WriteFolders);
    if (readable.isEmpty())
        throw EMCPToolArgument(
            QStringLiteral("File access refused: no folder is open to MCP tools"));
    RefuseControlCharacters(aFolder);
    QString path = aFolder.trimmed();
    if (QDir::isRelativePath(path))
        path =
            QDir(writable.isEmpty() ? readable.front() : writable.front()).absoluteFilePath(path);
    const QString clean = QDir::cleanPath(path);
    const QFileInfo fi(clean);
    if (fi.exists()) {
        if (!fi.isDir())
            throw EMCPToolArgument(QStringLiteral("\"%1\" is not a folder").arg(aFolder));
        const QString canonical = fi.canonicalFilePath();
        if (!Inside(canonical, readable))
            throw EMCPToolArgument(
                QStringLiteral("Folder \"%1\" lies outside the folders MCP tools may use")
                    .arg(aFolder));
        return canonical;
    }
    const QString future = CanonicalFuture(clean);
    if (future.isEmpty() || !Inside(future, writable))
        throw EMCPToolArgument(QStringLiteral("Folder \"%1\" does not exist and cannot be created "
                                              "outside the folders MCP tools may write")
                                   .arg(aFolder));
    RefuseLongNames(future, aFolder);
    if (aCreate) MakeToolFolder(future);
    return future;
}

void MakeToolFolder(const QString& aFolder) {
    if (!QDir().mkpath(aFolder))
        throw EMCPToolArgument(QStringLiteral("Cannot create the folder \"%1\"").arg(aFolder));
}

} // namespace kvt
