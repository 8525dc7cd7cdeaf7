#pragma once

// The families of item kinds that the editing operations treat alike.

#include "core/foundation/Types.h"

namespace kvt::editing {

// Kinds drawn in a frame given by two corners: nine resize handles.
inline bool IsFramed(TKVTItemType t) {
    switch (t) {
    case itRectangle:
    case itPara:
    case itImage:
    case itFlow:
    case itTable:
    case itRank:
    case itNutriScore:
    case itPackage:
    case itRichText: return true;
    default: return false;
    }
}

inline bool IsRoundKind(TKVTItemType t) {
    return t == itCircle || t == itLevel || t == itSector;
}

inline bool IsCodeKind(TKVTItemType t) {
    return t == itBarcode || t == itPDF417 || t == itDataMatrix || t == itQRCode;
}

inline bool IsPolyKind(TKVTItemType t) {
    return t == itPolyLine || t == itPolygon;
}

// Kinds whose derived geometry follows their points: recomputed after a move.
inline bool IsDependentKind(TKVTItemType t) {
    return t == itArrowLine || t == itPara || t == itFlow || t == itDim || t == itRichText;
}

// Kinds a reference tool works on.
inline bool IsReferenceKind(TKVTItemType t) {
    switch (t) {
    case itLine:
    case itArrowLine:
    case itPolyLine:
    case itArc:
    case itRectangle:
    case itPolygon:
    case itCircle:
    case itEllipse: return true;
    default: return false;
    }
}

} // namespace kvt::editing
