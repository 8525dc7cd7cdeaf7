#pragma once

// The Widgets editor's pointer shapes by cursor number (draw/editor/EditorCursorTable.h):
// the system's shapes for the arrow and the sizing numbers, and for the tools the pictures
// drawn for the editor (one per family, Qt resources of this layer, vcl/editor/res), loaded
// once, on the first use.

#include "draw/editor/EditorCursorTable.h"

#include <QCursor>
#include <QString>
#include <cstdint>

namespace kvt {

// The resource path of a family's picture.
QString EditorCursorPicture(const char* aPicture);
// The shape of a cursor number; a number outside the table gives the cross.
QCursor EditorCursor(int32_t aNumber);
// The pictures of the settings and rotate buttons (16 x 16, white see-through).
QPixmap EditorButtonPicture(const QString& aName);

} // namespace kvt
