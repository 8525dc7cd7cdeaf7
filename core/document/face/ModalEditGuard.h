#pragma once

// Holds a document's modal-edit count for one scope; a document freed meanwhile is let go.
// Modal editors that work on the selection hold the document while they are open, so that
// work arriving meanwhile (MCP tool calls) is refused instead of freeing what they edit.

#include <QPointer>

namespace kvt {

class TVLRBaseLabel;

class TModalEditGuard {
public:
    explicit TModalEditGuard(TVLRBaseLabel* aDocument);
    ~TModalEditGuard();
    TModalEditGuard(const TModalEditGuard&) = delete;
    TModalEditGuard& operator=(const TModalEditGuard&) = delete;

private:
    QPointer<TVLRBaseLabel> fDocument;
};

} // namespace kvt
