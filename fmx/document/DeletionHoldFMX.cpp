#include "fmx/document/DeletionHoldFMX.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace kvt {

namespace {

// The holds alive on this thread, oldest first: a hold that ends passes what it held back to
// the newest one before it that watches the same object.
thread_local QList<TDeletionHold*> tHolds;

} // namespace

TDeletionHold::TDeletionHold(QObject* aObject) : fObject(aObject) {
    tHolds << this;
    if (!fObject) return;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible()) fShownBefore << window;
    // A QML page lets its objects go with their root: a Loader or destroy() deletes the root
    // later, and the root deletes its children at once.
    for (QObject* o = fObject; o != nullptr; o = o->parent()) {
        fWatched << o;
        o->installEventFilter(this);
    }
}

TDeletionHold::~TDeletionHold() {
    tHolds.removeOne(this);
    for (const QPointer<QObject>& o : std::as_const(fWatched))
        if (o) o->removeEventFilter(this);
    for (const QPointer<QObject>& o : std::as_const(fHeld)) {
        if (!o) continue;
        // An enclosing hold of the same object keeps it in turn and closes the windows shown
        // since it began (a dialog whose own dialog was open when the page went); else the
        // deletion is asked for again, and takes place once control is back in the event loop.
        // Asked again from inside an enclosing dialog's start, it would wait for that dialog.
        TDeletionHold* outer = nullptr;
        for (auto it = tHolds.crbegin(); it != tHolds.crend() && !outer; ++it)
            if ((*it)->fWatched.contains(o)) outer = *it;
        if (outer)
            outer->Hold(o);
        else
            o->deleteLater();
    }
}

void TDeletionHold::Hold(QObject* aObject) {
    if (fHeld.isEmpty()) {
        // Newest first: a dialog opened from another closes before it.
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            QWindow* window = *it;
            if (window->isVisible() && !fShownBefore.contains(window)) window->close();
        }
    }
    if (!fHeld.contains(aObject)) fHeld << aObject;
}

bool TDeletionHold::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() != QEvent::DeferredDelete || !fWatched.contains(aWatched))
        return QObject::eventFilter(aWatched, aEvent);
    Hold(aWatched);
    return true;
}

void ShowDialogWindow(QWindow& aWindow) {
    if (aWindow.transientParent() == nullptr) {
        QWindow* over = QGuiApplication::modalWindow();
        if (over == nullptr || over == &aWindow) over = QGuiApplication::focusWindow();
        if (over != nullptr && over != &aWindow) aWindow.setTransientParent(over);
    }
    // Over the middle of the window it opens from, kept on that window's screen: a window
    // manager places a new window where it finds room, often far from the one it belongs to.
    if (const QWindow* parent = aWindow.transientParent()) {
        const QRect over = parent->frameGeometry();
        QRect placed(QPoint(), aWindow.size());
        placed.moveCenter(over.center());
        if (const QScreen* screen = parent->screen()) {
            const QRect room = screen->availableGeometry();
            placed.moveRight(std::min(placed.right(), room.right()));
            placed.moveBottom(std::min(placed.bottom(), room.bottom()));
            placed.moveLeft(std::max(placed.left(), room.left()));
            placed.moveTop(std::max(placed.top(), room.top()));
        }
        aWindow.setPosition(placed.topLeft());
    }
    aWindow.show();
}

void ReleaseDialogWindow(QWindow* aWindow) {
    if (aWindow == nullptr) return;
    aWindow->hide();
    aWindow->deleteLater();
}

void TReleaseLater::operator()(QObject* aObject) const {
    if (auto* window = qobject_cast<QWindow*>(aObject))
        ReleaseDialogWindow(window);
    else if (aObject != nullptr)
        aObject->deleteLater();
}

} // namespace kvt
