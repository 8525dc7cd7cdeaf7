#pragma once

// The editor's pointer shapes by cursor (TKVTCursor), as the tools' entries, the notice
// reactions and the pointer input choose them: the arrow and the system's sizing shapes, and a
// row for each of the tools' shapes (checked when built), each of a family that a front end
// shows alike (a picture of its own, or one of the platform's shapes). The table is
// process-wide and made once, on the first use.

#include "core/foundation/EditorEnums.h"

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <optional>
#include <vector>

namespace kvt {

struct TEditorCursorEntry {
    TKVTCursor Number;
    const char* Resource; // the table's name of the shape
    const char* Picture;  // the family's picture
    QPoint HotSpot;
};

// Every numbered shape, by rising number.
const std::vector<TEditorCursorEntry>& EditorCursorTable();
// The family of a tool's number; null for a number outside the table.
const char* EditorCursorFamily(int32_t aNumber);
// The platform's shape of the arrow and the sizing numbers; nothing for a tool's number.
std::optional<Qt::CursorShape> SystemCursorShape(int32_t aNumber);

} // namespace kvt
