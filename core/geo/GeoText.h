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

// The deepest element nesting the geodata readers take. Real GML and GPX files nest a few
// dozen levels; a file far deeper is damaged or built to exhaust the reader.
constexpr int kMaxXmlNesting = 256;

// Raises EConvertError when elements nest deeper than kMaxXmlNesting. Looks at nothing else:
// malformed XML is left to the reader that follows.
void CheckXmlNesting(const QString& text);

// The text of the element just started, that of its child elements included, up to and
// including its end tag; read without recursion, however deep the children nest.
QString ReadElementTextFlat(QXmlStreamReader& xml);

// Widens a bounding box by a point; the first point (have false) sets it.
void WidenBounds(bool& have, double x, double y, double& minX, double& minY, double& maxX,
                 double& maxY);

// Case-insensitive comparison of an element's or attribute's local name.
bool SameName(QStringView a, QStringView b);

} // namespace kvt
