#include "fmx/document/DeletionHoldFMX.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace kvt {

TDeletionHold::TDeletionHold(QObject* aObject) : fObject(aObject) {
    if (!fObject) return;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible()) fShownBefore << window;
    fObject->installEventFilter(this);
}

TDeletionHold::~TDeletionHold() {
    if (!fObject) return;
    fObject->removeEventFilter(this);
    // Asked again from here: an enclosing hold of the same object keeps it in turn, else it
    // goes once control is back in the event loop.
    if (fHeld) fObject->deleteLater();
}

bool TDeletionHold::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched != fObject || aEvent->type() != QEvent::DeferredDelete)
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
