#include "core/geo/GeoText.h"

#include "core/geo/GeoErrors.h"
#include "core/rtl/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace kvt {

QString ReadGeoFile(const QString& fileName, const QString& notFoundFormat) {
    // QFileInfo::exists follows symbolic links.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName) || QFileInfo(fileName).isDir())
        throw EFileNotFoundException(
            QString(notFoundFormat).replace(QStringLiteral("%s"), fileName));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileNotFoundException(
            QString(notFoundFormat).replace(QStringLiteral("%s"), fileName));
    return DecodeUtf8OrWin1252(file.readAll());
}

bool ReadGeoNumber(QStringView text, double& value) {
    // Machine-read numbers: the decimal point is always ".", never the user's separator.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok); // the C locale: "." only, no separators
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

void IgnoreUndeclaredPrefixes(QXmlStreamReader& xml) {
    xml.setNamespaceProcessing(false);
}

void CheckXmlWellFormed(const QXmlStreamReader& xml) {
    if (!xml.hasError()) return;
    throw EConvertError(QStringLiteral("Malformed XML at line %1, column %2: %3")
                            .arg(xml.lineNumber())
                            .arg(xml.columnNumber())
                            .arg(xml.errorString()));
}

void CheckXmlNesting(const QString& text) {
    QXmlStreamReader xml(text);
    IgnoreUndeclaredPrefixes(xml);
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement && ++depth > kMaxXmlNesting) {
            throw EConvertError(QStringLiteral("Elements nest deeper than %1 levels at line %2")
                                    .arg(kMaxXmlNesting)
                                    .arg(xml.lineNumber()));
        }
    }
}

QString ReadElementTextFlat(QXmlStreamReader& xml) {
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: ++depth; break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: text += xml.text(); break;
        default: break;
        }
    }
    return text;
}

void WidenBounds(bool& have, double x, double y, double& minX, double& minY, double& maxX,
                 double& maxY) {
    if (!have) {
        minX = maxX = x;
        minY = maxY = y;
        have = true;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

bool SameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace kvt
