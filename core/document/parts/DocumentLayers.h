#pragma once

// The layers and dimension styles of a document, in their order, with the active one of each
// (the one a new item or dimension takes), whether the items are drawn in the order of their
// layers, and which layer carries the background picture or map. A new document has one layer
// and one style, both named "Default"; layer 1 and the style of ID 1 are never removed.
// Lists count from 1 in the accessors; positions (IndexOf, StyleIndexOf) count from 0.

#include "core/document/items/DimStyle.h"
#include "core/document/items/Layer.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kvt {

class TVLRBaseLabel;

class TVLRDocumentLayers {
public:
    int32_t Count() const { return static_cast<int32_t>(fLayers.size()); }
    // Layer 1 for 0 or an index above the count (nullptr only while there is none);
    // EListError for a negative index.
    TVLRLayer* At(int32_t Index) const;
    // 0-based position, -1 when absent.
    int16_t IndexOf(const TVLRLayer* aLayer) const;
    // 1-based; False below 1, above the count or when already active.
    bool SetActive(int16_t aIdx);
    // Layer 1 stands in for an active index past the layers (a clear or a read left it there).
    TVLRLayer* Active() const;
    int32_t ActiveIndex() const { return fActiveLayer; }
    bool ZOrder() const { return fLayerZOrder; }
    void SetZOrder(bool aValue) { fLayerZOrder = aValue; }
    // The last visible layer with an image or a map background (1-based), -1 when none.
    int32_t BackIndex() const { return fIdxBack; }
    void Names(QStringList& List) const;

    int32_t StyleCount() const { return static_cast<int32_t>(fDimStyles.size()); }
    // nullptr for 0 and above the count, EListError for a negative index.
    TVLRDimStyle* StyleAt(int32_t Index) const;
    TVLRDimStyle* StyleById(int16_t aID) const;
    int16_t StyleIndexOf(const TVLRDimStyle* aDimStyle) const;
    // 0-based (unlike the list accessors); False when already active or out of range.
    bool SetActiveStyle(int16_t aIdx);
    // The first style of that name (case ignored) that is not already active.
    bool SetActiveStyle(const QString& aName);
    // The first style stands in for an active index past the styles.
    TVLRDimStyle* ActiveStyle() const;
    int32_t ActiveStyleIndex() const { return fActiveDimStyle; }
    void StyleNames(QStringList& List) const;
    // Clears the changed mark of every style.
    void ResetStyles();

    // Layer 1 and the first style become active.
    void ResetActive() {
        fActiveLayer = 0;
        fActiveDimStyle = 0;
    }
    // The lists in their order, for the document's adding, removing and clearing.
    std::vector<std::unique_ptr<TVLRLayer>>& Layers() { return fLayers; }
    const std::vector<std::unique_ptr<TVLRLayer>>& Layers() const { return fLayers; }
    std::vector<std::unique_ptr<TVLRDimStyle>>& Styles() { return fDimStyles; }
    const std::vector<std::unique_ptr<TVLRDimStyle>>& Styles() const { return fDimStyles; }
    // Removes the layer at 0-based aAt; the active layer stays active (layer 1 when it goes).
    void RemoveLayerAt(int32_t aAt);
    // Removes the style at 0-based aAt; the first style becomes active.
    void RemoveStyleAt(int32_t aAt);
    // Swaps the layers at 1-based aIdx1 and aIdx2, both within the count.
    void Exchange(int32_t aIdx1, int32_t aIdx2);
    // Takes a new layer or style into its list (their Create functions).
    TVLRLayer* Adopt(std::unique_ptr<TVLRLayer> aLayer);
    TVLRDimStyle* AdoptStyle(std::unique_ptr<TVLRDimStyle> aStyle);
    // Finds the background layer anew; True when there is one.
    bool FindBack();
    // The background layer has an image margin.
    bool BackHasMargins() const;

    // What a document load replaces: all of it.
    void SwapContents(TVLRDocumentLayers& aOther);

    // The undo of the layers dialog. The layers become copies of aLayers: the layer objects
    // that stand are written in place, so nothing pointing at one dangles; those past the count
    // of aLayers go from the last, each once aGoing has moved its items; the missing ones are
    // added. Then aActive (0-based) is the active layer and aZOrder the drawing order by layers.
    void RestoreLayers(const std::vector<std::unique_ptr<TVLRLayer>>& aLayers, int32_t aActive,
                       bool aZOrder, const std::function<void(const TVLRLayer*)>& aGoing);
    // The undo of the dimension-styles dialog: the styles become copies of aStyles in the same
    // way (those past their count go; a dimension keeps its style by ID), and aActive (0-based)
    // the active style.
    void RestoreStyles(const std::vector<std::unique_ptr<TVLRDimStyle>>& aStyles, int32_t aActive);

private:
    std::vector<std::unique_ptr<TVLRLayer>> fLayers;
    int32_t fActiveLayer = 0;
    bool fLayerZOrder = false;
    std::vector<std::unique_ptr<TVLRDimStyle>> fDimStyles;
    int32_t fActiveDimStyle = 0;
    int32_t fIdxBack = -1;
};

} // namespace kvt
