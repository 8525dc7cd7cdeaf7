#include "core/document/parts/DocumentSelection.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/items/Item.h"

#include <algorithm>
#include <utility>

namespace kvt {

bool TVLRDocumentSelection::Contains(const TVLRBaseItem* aItem) const {
    return std::find(fItems.begin(), fItems.end(), aItem) != fItems.end();
}

bool TVLRDocumentSelection::ContainsID(int32_t aInID) const {
    return std::any_of(fItems.begin(), fItems.end(),
                       [aInID](const TVLRBaseItem* item) { return item->InID() == aInID; });
}

TVLRBaseItem* TVLRDocumentSelection::At(int32_t Index) const {
    if (Index < 1 || static_cast<size_t>(Index) > fItems.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return fItems[static_cast<size_t>(Index - 1)];
}

void TVLRDocumentSelection::SetOrder(const std::vector<TVLRBaseItem*>& aOrder) {
    if (aOrder.size() != fItems.size() ||
        !std::is_permutation(aOrder.begin(), aOrder.end(), fItems.begin()))
        return;
    fItems = aOrder;
}

TVLRSelectionGrip TVLRDocumentSelection::Grip(int32_t Index) const {
    if (Index < 1 || static_cast<size_t>(Index) > fGrips.size()) return TVLRSelectionGrip();
    return fGrips[static_cast<size_t>(Index - 1)];
}

TKVTRefLine TVLRDocumentSelection::RefLine(int32_t Index) const {
    if (Index < 1 || Index > 4) return TKVTRefLine();
    return fRefLines[static_cast<size_t>(Index - 1)];
}

void TVLRDocumentSelection::SetRefLines(const std::array<TKVTRefLine, 4>& aLines, int32_t aCount) {
    fRefLines = aLines;
    fNumRefLines = std::clamp(aCount, 0, 4);
}

void TVLRDocumentSelection::ResetRefLines() {
    fNumRefLines = 0;
    for (TKVTRefLine& line : fRefLines)
        line.Reset();
}

void TVLRDocumentSelection::SwapContents(TVLRDocumentSelection& aOther) {
    using std::swap;
    swap(fItems, aOther.fItems);
    swap(fLinks, aOther.fLinks);
    swap(fGrips, aOther.fGrips);
    swap(fRect, aOther.fRect);
    swap(fRefLines, aOther.fRefLines);
    swap(fNumRefLines, aOther.fNumRefLines);
}

} // namespace kvt
