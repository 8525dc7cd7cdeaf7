#pragma once

// The families of item kinds that the editing operations treat alike, as the kinds' list
// (core/foundation/ItemKindList.h) records them.

#include "core/foundation/ItemKindList.h"
#include "core/foundation/Types.h"

namespace kvt::editing {

// Kinds drawn in a frame given by two corners: nine resize handles.
inline bool IsFramed(TKVTItemType t) {
    return InKindFamily(t, kfFramed);
}

inline bool IsRoundKind(TKVTItemType t) {
    return InKindFamily(t, kfRound);
}

inline bool IsCodeKind(TKVTItemType t) {
    return InKindFamily(t, kfCode);
}

inline bool IsPolyKind(TKVTItemType t) {
    return InKindFamily(t, kfPoly);
}

// Kinds whose derived geometry follows their points: recomputed after a move.
inline bool IsDependentKind(TKVTItemType t) {
    return InKindFamily(t, kfDependent);
}

// Kinds a reference tool works on.
inline bool IsReferenceKind(TKVTItemType t) {
    return InKindFamily(t, kfReference);
}

} // namespace kvt::editing
