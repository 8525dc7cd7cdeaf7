#include "core/document/ImageFiles.h"

#include "core/document/Document.h"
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

// The first "name (n).ext" in aFolder that no file has yet.
QString FreeName(const QString& aFolder, const QString& aName) {
    const QFileInfo info(aName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 2;; ++n) {
        const QString name = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        if (!QFileInfo::exists(aFolder + name)) return name;
    }
}

} // namespace

QString ImageFolderPath(const TVLRBaseLabel& aDocument) {
    QString folder = aDocument.GetAbsoluteImagePath();
    if (!folder.endsWith(u'/') && !folder.endsWith(QDir::separator())) folder += u'/';
    return folder;
}

TKVTImgType ImageTypeOf(const QString& aPath) {
    const QString ext = QFileInfo(aPath).suffix();
    if (ext.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) return itPng;
    if (ext.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) return itGif;
    return itJpeg;
}

QString CopyIntoImageFolder(const QString& aFolder, const QString& aSource) {
    QString name = QFileInfo(aSource).fileName();
    const QString target = aFolder + name;
    if (!QFileInfo::exists(target)) {
        // Only an existing file has a canonical path; this one is new to the folder.
    } else if (QFileInfo(aSource).canonicalFilePath() == QFileInfo(target).canonicalFilePath() ||
               SameBytes(aSource, target)) {
        return name;
    } else {
        name = FreeName(aFolder, name);
    }
    const QString copyTo = aFolder + name;
    QFile file(aSource);
    if (!file.copy(copyTo))
        throw EWriteError(QStringLiteral("Cannot copy the image file \"%1\" to \"%2\": %3")
                              .arg(QDir::toNativeSeparators(aSource),
                                   QDir::toNativeSeparators(copyTo), file.errorString()));
    return name;
}

} // namespace kvt
