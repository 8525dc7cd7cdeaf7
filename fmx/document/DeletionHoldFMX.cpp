#include "fmx/document/DeletionHoldFMX.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace kvt {

TDocumentDeletionHold::TDocumentDeletionHold(QObject* aDocument) : fDocument(aDocument) {
    if (!fDocument) return;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible()) fShownBefore << window;
    fDocument->installEventFilter(this);
}

TDocumentDeletionHold::~TDocumentDeletionHold() {
    if (!fDocument) return;
    fDocument->removeEventFilter(this);
    // Asked again from here: an enclosing hold of the same document keeps it in turn, else it
    // goes once control is back in the event loop.
    if (fHeld) fDocument->deleteLater();
}

bool TDocumentDeletionHold::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched != fDocument || aEvent->type() != QEvent::DeferredDelete)
        return QObject::eventFilter(aWatched, aEvent);
    if (!fHeld) {
        fHeld = true;
        // Newest first: a dialog opened from another closes before it.
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            QWindow* window = *it;
            if (window->isVisible() && !fShownBefore.contains(window)) window->close();
        }
    }
    return true;
}

} // namespace kvt
