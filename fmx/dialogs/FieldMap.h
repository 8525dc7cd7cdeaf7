#pragma once

// A dialog model's field table as the QML pages read it: one entry per field id holding its
// kind ("number", "text", "choice", "check", "color"), enabled, value and caption; a number adds
// from, to, decimals and stepSize, a choice its items. A page's controls bind to the same
// ranges and rules as the Widgets forms.

#include "draw/dialogs/FieldTable.h"

#include <QVariantMap>

namespace kvt {

QVariantMap FieldMap(const TFieldTable& aTable);
// The values alone, by id.
QVariantMap FieldValues(const TFieldTable& aTable);
// Sets the field aId from a QML value of its kind (a number, a text, an index, a check, a
// colour); false when the table has no such field.
bool SetFieldValue(const TFieldTable& aTable, const QString& aId, const QVariant& aValue);

} // namespace kvt
