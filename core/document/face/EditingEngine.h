#pragma once

// The pointer-driven editing of a document (grips, the crossing-point worker, dimension
// recalculation, the press, drag and release of the editor controls) lives in a layer above
// the document. The document declares what it calls here and forwards its own editing members
// to the engine installed on it; without an engine those members do nothing. The document
// shows its parts to everyone else read only: the engine gets the ones it steps itself when it
// is installed (TVLREditedParts).

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "core/rtl/Json.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace kvt {

class TVLRBaseLabel;
class TVLRBaseItem;
class TVLRDocumentSelection;
class TVLRUndoHistory;

// The parts of a document that the engine installed on it steps itself: the selection (the
// order of the picked items, the rubber-band box, where the last drag of several items stood)
// and the undo history (an inspector edit that repeats the one before it joins its step).
struct TVLREditedParts {
    TVLRDocumentSelection& Selection;
    TVLRUndoHistory& History;
};

class IVLREditingEngine {
public:
    virtual ~IVLREditingEngine() = default;
    // The document that installs the engine hands it its parts first, before any other call;
    // they live as long as the document, which owns the engine.
    virtual void Attach(const TVLREditedParts& /*aParts*/) {}
    // Rebuilds the grips of the selection (TVLRBaseLabel::SetSelPoints).
    virtual void FillSelPoints(TVLRBaseLabel& aDocument) = 0;
    // Starts or queues the computation of the crossing points (TVLRBaseLabel::SetIntersections).
    virtual void CheckIntersetions(TVLRBaseLabel& aDocument) = 0;
    // Stops the crossing-point worker and waits for it; the document calls this before it goes.
    virtual void TerminarThread(TVLRBaseLabel& aDocument) = 0;
    // Recomputes the values of the dimension items.
    virtual void CalcDimValues(TVLRBaseLabel& aDocument) = 0;

    // The document's pointer-editing members of the same names (Document.h); an engine that
    // does not edit by pointer leaves them doing nothing.
    using D = TVLRBaseLabel;
    virtual void PickEditor(D&, int64_t /*bx*/, int64_t /*by*/, int32_t /*gap*/, TShiftState /*Shift*/,
                            bool /*aRefLines*/) {}
    virtual void PickEditor(D&, int32_t /*b*/, TShiftState /*Shift*/, bool /*aRefLines*/) {}
    virtual void MoveEditor(D&, int64_t /*bx*/, int64_t /*by*/, int64_t /*grX*/, int64_t /*grY*/,
                            bool /*aRefLines*/, bool /*aFromKeyboard*/) {}
    virtual bool MoveGridEditor(D&, int64_t /*bx*/, int64_t /*by*/, int64_t /*grX*/, int64_t /*grY*/,
                                bool /*aRefLines*/) { return false; }
    virtual void UpEditor(D&, int64_t /*bx*/, int64_t /*by*/) {}
    virtual void RightButton(D&, int64_t /*bx*/, int64_t /*by*/, int64_t /*gap*/, TShiftState /*Shift*/) {}
    virtual void FlowAction(D&, TKVTFlowType /*aType*/) {}
    virtual void LinkAction(D&, TKVLinkType /*aType*/) {}
    virtual void PaintEditor(D&) {}
    virtual bool SearchPoint(D&, int64_t /*ax*/, int64_t /*ay*/, int32_t /*gap*/, TKVTSnap /*aSnap*/,
                             TKVTRef& /*aRef*/, bool /*aExcludeSelected*/) { return false; }
    // The snap kinds in the order given, each asked through SearchPoint until one finds a
    // point; aFound is that kind. An engine may work out once for all the kinds which items
    // can snap near (ax, ay), as long as the answers stay those of SearchPoint.
    virtual bool SearchSnap(D& d, int64_t ax, int64_t ay, int32_t gap,
                            std::span<const TKVTSnap> aKinds, TKVTRef& aRef, bool aExcludeSelected,
                            TKVTSnap& aFound) {
        for (TKVTSnap kind : aKinds)
            if (SearchPoint(d, ax, ay, gap, kind, aRef, aExcludeSelected)) {
                aFound = kind;
                return true;
            }
        return false;
    }
    virtual bool SearchLink(D&, int64_t /*ax*/, int64_t /*ay*/, TKVLink& /*aLink*/) { return false; }
    virtual bool SearchSelection(D&, int64_t /*bx*/, int64_t /*by*/, int32_t /*gap*/, TShiftState /*Shift*/,
                                 bool /*aRefLines*/) { return false; }
    virtual bool SearchRef(D&, int64_t /*bx*/, int64_t /*by*/, int32_t /*gap*/, TShiftState /*Shift*/,
                           bool /*apply*/) { return false; }
    virtual bool SearchRectangle(D&, const TKVTRect& /*aRect*/, bool /*aCross*/) { return false; }
    virtual bool SearchSelectedText(D&, int64_t /*ax*/, int64_t /*ay*/, int32_t /*gap*/,
                                    TShiftState /*Shift*/) { return false; }
    virtual TVLRBaseItem* SearchItem(D&, int32_t /*aID*/, bool /*aScrollToView*/) { return nullptr; }
    virtual TVLRBaseItem* SearchItem(D&, const QString& /*aID*/, bool /*aScrollToView*/) { return nullptr; }
    virtual TVLRBaseItem* ElementByID(D&, const QString& /*aID*/, bool /*aSelect*/) { return nullptr; }
    virtual void ScrollItem(D&, TVLRBaseItem* /*aItem*/) {}
    virtual void EditSelText(D&) {}
    virtual bool SearchCircleAt(D&, int64_t /*X*/, int64_t /*Y*/, int32_t /*Tol*/) { return false; }
    virtual void FillRefPoints(D&) {}
    virtual void FillRefLines(D&) {}
    virtual bool MoveSelection(D&, float /*ax*/, float /*ay*/, bool /*aRefLines*/, bool /*checkBounds*/) { return false; }
    virtual bool MoveSize(D&, float /*aValue*/, TKVTMoveOpt /*moveOP*/, bool /*aRefLines*/,
                          bool /*checkBounds*/) { return false; }
    virtual bool MoveBaseSelection(D&, int64_t /*dx*/, int64_t /*dy*/, bool /*aRefLines*/,
                                   bool /*checkBounds*/) { return false; }
    virtual bool MoveBaseGridSelection(D&, int64_t /*grX*/, int64_t /*grY*/, bool /*aRight*/, bool /*aDown*/,
                                       bool /*aRefLines*/) { return false; }
    virtual bool MoveBaseGridSelection(D&, int64_t /*grX*/, int64_t /*grY*/, int32_t /*dx*/, int32_t /*dy*/,
                                       bool /*aRefLines*/, bool /*checkBounds*/) { return false; }
    virtual bool MoveBaseSize(D&, int64_t /*dx*/, int64_t /*dy*/, int64_t /*X*/, int64_t /*Y*/,
                              TKVTMoveOpt /*moveOP*/, bool /*aRefLines*/, bool /*checkBounds*/) { return false; }
    virtual bool MoveBasePoint(D&, int64_t /*X*/, int64_t /*Y*/, int64_t /*grX*/, int64_t /*grY*/,
                               bool /*aRefLines*/, bool /*aLimit*/) { return false; }
    virtual void SameWidth(D&) {}
    virtual void SameHeight(D&) {}
    virtual void RotateLeft(D&) {}
    virtual void RotateRight(D&) {}
    virtual void UpdateEditing(D&, bool /*aRefresh*/) {}
    virtual bool UpdateCurAction(D&, TVLRBaseItem* /*aItem*/, int64_t /*X*/, int64_t /*Y*/) { return false; }
    // The inspector edits of the document (TVLRBaseLabel::UpdateProp, ReadSelection).
    virtual std::unique_ptr<TJson> UpdateProp(D&, TKVTInsProp /*aProp*/, int32_t /*aKind*/,
                                              int32_t /*aType*/, int32_t /*aPos*/,
                                              const TJson& /*aValue*/) { return nullptr; }
    virtual void ReadSelection(D&, TKVTInpectorBaseTypes /*aPropsBase*/,
                               TKVTInpectorTypes /*aProps*/, TJson& /*jA*/) {}
    virtual bool TrimLines(D&, TVLRBaseItem* /*aBoundary*/, TVLRBaseItem* /*aTarget*/, int64_t /*X*/,
                           int64_t /*Y*/) { return false; }
    virtual bool ExtendLines(D&, TVLRBaseItem* /*aBoundary*/, TVLRBaseItem* /*aTarget*/, int64_t /*X*/,
                             int64_t /*Y*/) { return false; }
    virtual bool JoinLines(D&, TVLRBaseItem* /*aFirst*/, TVLRBaseItem* /*aSecond*/, int64_t /*X*/,
                           int64_t /*Y*/) { return false; }
    virtual float SizeSelection(D&, int16_t /*aSide*/) { return -1.0f; }
    virtual int64_t SelectionBounds(D&, int16_t /*aSide*/) { return -1; }
    virtual void SpaceHorizontal(D&, float /*aGap*/) {}
    virtual void SpaceVertical(D&, float /*aGap*/) {}
    virtual void CenterHorizontal(D&) {}
    virtual void CenterVertical(D&) {}
    virtual void AlignObjects(D&, TKVTObjectAlign /*aAlign*/) {}
    virtual void CalcDimPoints(D&, int64_t /*X1*/, int64_t /*Y1*/, int64_t /*X2*/, int64_t /*Y2*/,
                               int64_t /*PX*/, int64_t /*PY*/, TKVDimType& /*aDimType*/,
                               std::array<int64_t, 12>& /*aSegments*/) {}
    virtual void AsignDimPosition(D&, TVLRBaseItem* /*aDim*/, bool /*aFlag*/) {}
    virtual bool GetItemLineSegmentIndex(D&, TVLRBaseItem* /*aItem*/, int64_t /*X*/, int64_t /*Y*/,
                                         int32_t& aIndex, int64_t& /*X1*/, int64_t& /*Y1*/,
                                         int64_t& /*X2*/, int64_t& /*Y2*/) {
        aIndex = -1;
        return false;
    }
};

} // namespace kvt
