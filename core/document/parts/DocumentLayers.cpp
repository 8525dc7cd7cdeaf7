#include "core/document/parts/DocumentLayers.h"

#include "core/document/base/ListIndex.h"

#include <utility>

namespace kvt {

namespace {

// Makes aList copies of aSnapshot: the objects that stand are written in place, so nothing
// pointing at one dangles; those past the snapshot's count go from the last, each told to aGoing
// first; the missing ones are copied and handed to aAdopt.
template <class T, class Going, class Adopt>
void RestoreList(std::vector<std::unique_ptr<T>>& aList,
                 const std::vector<std::unique_ptr<T>>& aSnapshot, Going&& aGoing,
                 Adopt&& aAdopt) {
    while (aList.size() > aSnapshot.size()) {
        aGoing(aList.back().get());
        aList.pop_back();
    }
    for (size_t i = 0; i < aSnapshot.size(); ++i) {
        if (i < aList.size())
            aList[i]->Restore(*aSnapshot[i]);
        else
            aAdopt(T::Copy(*aSnapshot[i]));
    }
}

} // namespace

TVLRLayer* TVLRDocumentLayers::At(int32_t Index) const {
    if (TVLRLayer* layer = ListAt(fLayers, Index)) return layer;
    return fLayers.empty() ? nullptr : fLayers.front().get();
}

int16_t TVLRDocumentLayers::IndexOf(const TVLRLayer* aLayer) const {
    for (size_t i = 0; i < fLayers.size(); ++i)
        if (fLayers[i].get() == aLayer) return static_cast<int16_t>(i);
    return -1;
}

bool TVLRDocumentLayers::SetActive(int16_t aIdx) {
    if (aIdx < 1 || aIdx > Count() || aIdx - 1 == fActiveLayer) return false;
    fActiveLayer = aIdx - 1;
    return true;
}

TVLRLayer* TVLRDocumentLayers::Active() const {
    if (fActiveLayer >= 0 && static_cast<size_t>(fActiveLayer) < fLayers.size())
        return fLayers[static_cast<size_t>(fActiveLayer)].get();
    return At(1);
}

void TVLRDocumentLayers::Names(QStringList& List) const {
    List.clear();
    for (const auto& layer : fLayers)
        List.append(layer->Name());
}

TVLRDimStyle* TVLRDocumentLayers::StyleAt(int32_t Index) const {
    return ListAt(fDimStyles, Index);
}

TVLRDimStyle* TVLRDocumentLayers::StyleById(int16_t aID) const {
    for (const auto& style : fDimStyles)
        if (style->ID() == aID) return style.get();
    return nullptr;
}

int16_t TVLRDocumentLayers::StyleIndexOf(const TVLRDimStyle* aDimStyle) const {
    for (size_t i = 0; i < fDimStyles.size(); ++i)
        if (fDimStyles[i].get() == aDimStyle) return static_cast<int16_t>(i);
    return -1;
}

bool TVLRDocumentLayers::SetActiveStyle(int16_t aIdx) {
    if (aIdx == fActiveDimStyle || aIdx < 0 || aIdx >= StyleCount()) return false;
    fActiveDimStyle = aIdx;
    return true;
}

bool TVLRDocumentLayers::SetActiveStyle(const QString& aName) {
    for (size_t i = 0; i < fDimStyles.size(); ++i) {
        if (static_cast<int32_t>(i) == fActiveDimStyle) continue;
        if (fDimStyles[i]->Name().compare(aName, Qt::CaseInsensitive) == 0) {
            fActiveDimStyle = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

TVLRDimStyle* TVLRDocumentLayers::ActiveStyle() const {
    if (fActiveDimStyle >= 0 && static_cast<size_t>(fActiveDimStyle) < fDimStyles.size())
        return fDimStyles[static_cast<size_t>(fActiveDimStyle)].get();
    return fDimStyles.empty() ? nullptr : fDimStyles.front().get();
}

void TVLRDocumentLayers::StyleNames(QStringList& List) const {
    List.clear();
    for (const auto& style : fDimStyles)
        List.append(style->Name());
}

void TVLRDocumentLayers::ResetStyles() {
    for (auto& style : fDimStyles)
        style->ResetChanged();
}

TVLRLayer* TVLRDocumentLayers::Adopt(std::unique_ptr<TVLRLayer> aLayer) {
    fLayers.push_back(std::move(aLayer));
    return fLayers.back().get();
}

TVLRDimStyle* TVLRDocumentLayers::AdoptStyle(std::unique_ptr<TVLRDimStyle> aStyle) {
    fDimStyles.push_back(std::move(aStyle));
    return fDimStyles.back().get();
}

bool TVLRDocumentLayers::FindBack() {
    fIdxBack = -1;
    for (size_t i = fLayers.size(); i-- > 0;) {
        const TKVLayerOpts o = fLayers[i]->Options();
        if (o.Contains(lopVisible) && (o.Contains(lopImage) || o.Contains(lopMap))) {
            fIdxBack = static_cast<int32_t>(i) + 1;
            return true;
        }
    }
    return false;
}

bool TVLRDocumentLayers::BackHasMargins() const {
    if (fIdxBack < 1 || static_cast<size_t>(fIdxBack) > fLayers.size()) return false;
    const TVLRLayer& layer = *fLayers[static_cast<size_t>(fIdxBack - 1)];
    return layer.BaseImgMarLeft() > 0 || layer.BaseImgMarTop() > 0 || layer.BaseImgMarRight() > 0 ||
           layer.BaseImgMarBottom() > 0;
}

void TVLRDocumentLayers::SwapContents(TVLRDocumentLayers& aOther) {
    using std::swap;
    swap(fLayers, aOther.fLayers);
    swap(fActiveLayer, aOther.fActiveLayer);
    swap(fLayerZOrder, aOther.fLayerZOrder);
    swap(fDimStyles, aOther.fDimStyles);
    swap(fActiveDimStyle, aOther.fActiveDimStyle);
    swap(fIdxBack, aOther.fIdxBack);
}

void TVLRDocumentLayers::RestoreLayers(const std::vector<std::unique_ptr<TVLRLayer>>& aLayers,
                                       int32_t aActive, bool aZOrder,
                                       const std::function<void(const TVLRLayer*)>& aGoing) {
    RestoreList(fLayers, aLayers, aGoing, [this](auto aCopy) { Adopt(std::move(aCopy)); });
    fActiveLayer = aActive;
    fLayerZOrder = aZOrder;
}

void TVLRDocumentLayers::RestoreStyles(const std::vector<std::unique_ptr<TVLRDimStyle>>& aStyles,
                                       int32_t aActive) {
    RestoreList(fDimStyles, aStyles, [](const TVLRDimStyle*) {},
                [this](auto aCopy) { AdoptStyle(std::move(aCopy)); });
    fActiveDimStyle = aActive;
}

void TVLRDocumentLayers::RemoveLayerAt(int32_t aAt) {
    // Deleting a layer below the active one moves the active index down.
    if (fActiveLayer == aAt)
        fActiveLayer = 0;
    else if (fActiveLayer > aAt)
        --fActiveLayer;
    fLayers.erase(fLayers.begin() + aAt);
}

void TVLRDocumentLayers::RemoveStyleAt(int32_t aAt) {
    fDimStyles.erase(fDimStyles.begin() + aAt);
    fActiveDimStyle = 0;
}

void TVLRDocumentLayers::Exchange(int32_t aIdx1, int32_t aIdx2) {
    std::swap(fLayers[static_cast<size_t>(aIdx1 - 1)], fLayers[static_cast<size_t>(aIdx2 - 1)]);
}

} // namespace kvt
