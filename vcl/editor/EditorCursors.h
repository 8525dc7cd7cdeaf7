#pragma once

// The editor's pointer shapes by cursor number: 0 is the arrow, 5 to 50 (without 20 and 21)
// the pictures drawn for the editor (one per family of tools, Qt resources of this layer,
// vcl/editor/res), the negative numbers of SurfaceInput.h the system's sizing shapes. The
// table is process-wide and made once, on the first use.

#include <QCursor>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

namespace kvt {

struct TEditorCursorEntry {
    int32_t Number;
    const char* Resource; // the table's name of the shape
    const char* Picture;  // the family's picture under :/vellora/editor/cursors/
    QPoint HotSpot;
};

// Every numbered shape, by rising number.
const std::vector<TEditorCursorEntry>& EditorCursorTable();
// The resource path of a family's picture.
QString EditorCursorPicture(const char* aPicture);
// The shape of a cursor number; a number outside the table gives the cross.
QCursor EditorCursor(int32_t aNumber);
// The pictures of the settings and rotate buttons (16 x 16, white see-through).
QPixmap EditorButtonPicture(const QString& aName);

} // namespace kvt
