#pragma once

// Key tests shared by the editor's keyboard and its in-place text editor. Keys are Qt key codes.

#include <Qt>

namespace kvt {

// Left, Right, Up or Down: the keys that move a selection, or a caret.
inline bool IsArrowKey(int aKey) {
    return aKey == Qt::Key_Left || aKey == Qt::Key_Right || aKey == Qt::Key_Up ||
           aKey == Qt::Key_Down;
}

} // namespace kvt
