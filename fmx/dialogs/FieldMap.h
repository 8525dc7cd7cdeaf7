#pragma once

// A dialog model's field table as the QML pages read it: one entry per field id holding from,
// to, decimals, stepSize, enabled, value and caption, so a page's number boxes bind to the same
// ranges and rules as the Widgets forms.

#include "draw/editing/FieldTable.h"

#include <QVariantMap>

namespace kvt {

QVariantMap FieldMap(const TFieldTable& aTable);
// The values alone, by id.
QVariantMap FieldValues(const TFieldTable& aTable);

} // namespace kvt
