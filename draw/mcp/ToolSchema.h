#pragma once

// The tools' input schemas: the builders the catalogue writes them with, and the check that
// judges a call's arguments against its tool's schema before the tool runs.

#include "core/mcp/JsonCompat.h"

#include <QString>
#include <QStringList>

namespace kvt {

// {"type":"object","additionalProperties":false}; the caller adds "properties" and "required".
TJson SchemaObject();
TJson SchemaString(const QString& aDescription);
TJson SchemaNumber(const QString& aDescription);
TJson SchemaInteger(const QString& aDescription);
TJson SchemaBoolean(const QString& aDescription);
TJson SchemaEnum(const QString& aDescription, const QStringList& aValues);
TJson SchemaArray(const QString& aDescription, const char* aItemType);
TJson JsonStringArray(const QStringList& aValues);

// missing or null ("Argument \"x\" is required").
// Without aWords the words of enumerations are left to the tool (one that names every word at
// fault at once).
void CheckToolArguments(const TJson& aSchema, const TJson& aArgs, bool aWords = true);

// The schema with the bounds every tool keeps to, which the check then applies: sizes, widths
// and counts are not negative, font heights are held to what text measuring can take, other
// numbers to MCPMaxToolNumber either way, and a point list to MCPMaxToolPoints points. Bounds
// the schema gives stand.
TJson BoundedSchema(TJson aSchema);

} // namespace kvt
