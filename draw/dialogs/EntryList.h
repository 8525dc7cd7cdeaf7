#pragma once

// What the two entry dialogs (table columns, poly-text elements) share: the list of entries
// beside their item, its selection and move buttons, and one update batch per write.

#include "core/document/face/Document.h"

#include <QStringList>
#include <utility>

namespace kvt {

// One update batch of the document, closed however the write ends.
class TDocumentBatch {
public:
    explicit TDocumentBatch(TVLRBaseLabel& aLabel) : fLabel(aLabel) { fLabel.BeginUpdate(true); }
    ~TDocumentBatch() { fLabel.EndUpdate(); }
    TDocumentBatch(const TDocumentBatch&) = delete;
    TDocumentBatch& operator=(const TDocumentBatch&) = delete;

private:
    TVLRBaseLabel& fLabel;
};

struct TEntryList {
    QStringList Columns;
    int Selected = -1;
    bool UpEnabled = false;
    bool DownEnabled = false;

    void AdjustUpDown() {
        if (Columns.isEmpty() || Selected < 0) {
            UpEnabled = DownEnabled = false;
            return;
        }
        UpEnabled = Selected != 0;
        DownEnabled = Selected != Columns.size() - 1;
    }

    // Moves the selected entry one place up (aStep -1) or down (+1): in the item through
    // aExchange(from, to) with 0-based places, in one batch, and in the list. Nothing when it
    // is at that end already.
    template <class TExchange>
    void MoveSelected(TVLRBaseLabel& aLabel, int aStep, TExchange&& aExchange) {
        const int to = Selected + aStep;
        if (Selected >= 0 && Selected < Columns.size() && to >= 0 && to < Columns.size()) {
            {
                TDocumentBatch batch(aLabel);
                std::forward<TExchange>(aExchange)(Selected, to);
            }
            Columns.swapItemsAt(Selected, to);
            Selected = to;
        }
        AdjustUpDown();
    }
};

} // namespace kvt
