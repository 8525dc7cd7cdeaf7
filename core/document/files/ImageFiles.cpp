#include "core/document/files/ImageFiles.h"

#include "core/document/files/FileHost.h"
#include "core/rtl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kvt {

namespace {

bool SameBytes(const QString& aFirst, const QString& aSecond) {
    QFile a(aFirst);
    QFile b(aSecond);
    if (a.size() != b.size()) return false;
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return false;
    while (!a.atEnd()) {
        if (a.read(1 << 16) != b.read(1 << 16)) return false;
    }
    return true;
}

// The n-th name a picture may take in the folder: the name itself, then "name (n).ext".
QString Candidate(const QString& aName, int n) {
    if (n == 1) return aName;
    const QFileInfo info(aName);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(suffix);
}

} // namespace

QString ImageFolderPath(const IVLRFileHost& aDocument) {
    QString folder = aDocument.GetAbsoluteImagePath();
    if (!folder.endsWith(u'/') && !folder.endsWith(QDir::separator())) folder += u'/';
    return folder;
}

namespace {

bool Within(const QString& aFolder, const QString& aPath) {
    if (aFolder.isEmpty()) return false;
    QString folder = aFolder;
    if (!folder.endsWith(u'/')) folder += u'/';
    return aPath.startsWith(folder, Qt::CaseSensitive);
}

} // namespace

TImageFileWhere ResolveImageFile(const QString& aFolder, const QString& aName, QString& aPath) {
    aPath.clear();
    if (aName.isEmpty()) return ifwMissing;
    if (QDir::isAbsolutePath(aName)) return ifwOutside;
    const QString folder = QDir::cleanPath(QDir(aFolder).absolutePath());
    const QString lexical = QDir::cleanPath(folder + u'/' + aName);
    if (!Within(folder, lexical)) return ifwOutside;
    const QFileInfo info(lexical);
    if (!info.exists()) {
        // A dangling link is still a way out when it points away.
        if (info.isSymLink()) {
            const QString target = QDir::cleanPath(info.symLinkTarget());
            const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
            if (!Within(canonicalFolder.isEmpty() ? folder : canonicalFolder, target))
                return ifwOutside;
        }
        return ifwMissing;
    }
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonical = info.canonicalFilePath();
    if (!Within(canonicalFolder, canonical)) return ifwOutside;
    if (!info.isFile()) return ifwMissing;
    aPath = canonical;
    return ifwInside;
}

TKVTImgType ImageTypeOf(const QString& aPath) {
    const QString ext = QFileInfo(aPath).suffix();
    if (ext.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) return itPng;
    if (ext.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) return itGif;
    return itJpeg;
}

QString CopyIntoImageFolder(const QString& aFolder, const QString& aSource) {
    const QString fileName = QFileInfo(aSource).fileName();
    const QString canonical = QFileInfo(aSource).canonicalFilePath();
    for (int n = 1;; ++n) {
        const QString name = Candidate(fileName, n);
        const QString target = aFolder + name;
        if (QFileInfo::exists(target)) {
            // The folder's own file, or an earlier copy of the same picture.
            if (QFileInfo(target).canonicalFilePath() == canonical || SameBytes(aSource, target))
                return name;
            continue;
        }
        QFile file(aSource);
        if (!file.copy(target))
            throw EWriteError(QStringLiteral("Cannot copy the image file \"%1\" to \"%2\": %3")
                                  .arg(QDir::toNativeSeparators(aSource),
                                       QDir::toNativeSeparators(target), file.errorString()));
        return name;
    }
}

} // namespace kvt
