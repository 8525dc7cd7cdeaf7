#pragma once

// What the GML and GPX readers share: reading a file the user hands over, numbers with "."
// whatever the locale, and XML errors that name where the text broke.

#include <QString>
#include <QStringView>

class QXmlStreamReader;

namespace kvt {

// The file as text (strict UTF-8, else Windows-1252). Raises EFileNotFoundException with
// notFoundFormat ("... %s") filled with the name when no such file exists.
QString ReadGeoFile(const QString& fileName, const QString& notFoundFormat);

// Trimmed text read as a number with "." as decimal separator; false for anything else,
// including infinities and NaN.
bool ReadGeoNumber(QStringView text, double& value);

// Turns namespace processing off: elements are matched by local name, so a prefix an export
// left undeclared (extensions of some track services) is no reason to refuse the file.
void IgnoreUndeclaredPrefixes(QXmlStreamReader& xml);

// Raises EConvertError "Malformed XML at line L, column C: reason" when the reader stopped on
// an error.
void CheckXmlWellFormed(const QXmlStreamReader& xml);

// Widens a bounding box by a point; the first point (have false) sets it.
void WidenBounds(bool& have, double x, double y, double& minX, double& minY, double& maxX,
                 double& maxY);

// Case-insensitive comparison of an element's or attribute's local name.
bool SameName(QStringView a, QStringView b);

} // namespace kvt
