#pragma once

// The document's event hooks as a front end's component sets and clears them.

namespace kvt {

class TVLRShared;

// Clears every hook a component passes on as its signals (print, messages, undo, the composed
// picture, selection, rotation): the core goes on raising events while it takes itself
// apart, after the component's signals are gone.
void ClearDocumentEvents(TVLRShared& aDocument);

} // namespace kvt
