#include "fmx/document/DeletionHoldFMX.h"

#include <QEvent>

namespace kvt {

TDocumentDeletionHold::TDocumentDeletionHold(QObject* aDocument, std::function<void()> aOnDelete)
    : fDocument(aDocument), fOnDelete(std::move(aOnDelete)) {
    if (fDocument) fDocument->installEventFilter(this);
}

TDocumentDeletionHold::~TDocumentDeletionHold() {
    if (!fDocument) return;
    fDocument->removeEventFilter(this);
    // Asked again from here: an enclosing dialog of the same document holds it in turn, else
    // it goes once control is back in the event loop.
    if (fHeld) fDocument->deleteLater();
}

bool TDocumentDeletionHold::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched != fDocument || aEvent->type() != QEvent::DeferredDelete)
        return QObject::eventFilter(aWatched, aEvent);
    const bool first = !fHeld;
    fHeld = true;
    if (first && fOnDelete) fOnDelete();
    return true;
}

} // namespace kvt
