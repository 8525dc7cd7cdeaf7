#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;
class QWindow;

namespace kvt {

// Keeps an object (a document, a control) alive while windows it opened run in a local event
// loop (dialogs, the preview): the code that opened them still holds it on the stack. A
// deletion asked for meanwhile (deleteLater, as a Loader or destroy() ask it) of the object or
// of one of its parents, whose deletion would take the object along, is held back and closes
// the windows shown since this hold began (closed unsaved). Once the hold goes, an enclosing
// hold of the same object keeps the deletion in turn (closing the windows shown since it
// began: a dialog whose own dialog was open), else the deletion is asked for again and takes
// place when its caller has returned to the event loop.
class TDeletionHold : public QObject {
    Q_OBJECT
public:
    explicit TDeletionHold(QObject* aObject);
    ~TDeletionHold() override;
    // Whether a deletion was held back.
    bool DeletionHeld() const { return !fHeld.isEmpty(); }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // Keeps back the deletion of aObject, closing the windows shown since the hold began.
    void Hold(QObject* aObject);

    QPointer<QObject> fObject;
    // The object and its parents, outermost last: a deletion of any takes the object along.
    QList<QPointer<QObject>> fWatched;
    // The windows shown when the hold began: they stay.
    QList<QPointer<QWindow>> fShownBefore;
    // The objects whose deletion was held back.
    QList<QPointer<QObject>> fHeld;
};

// Shows aWindow, a dialog's own window, over the window it opens from (the modal window on top,
// else the one with the focus), made its transient parent: the window manager keeps the dialog
// above it, and no other modal window blocks the dialog. A freed window still holding the
// keyboard focus while another modal window blocks it is made anew by the X11 platform as it
// goes, and the next event of that window reaches freed memory.
void ShowDialogWindow(QWindow& aWindow);
// Hides aWindow, a dialog's own window, and frees it from the event loop: its owner goes on the
// stack that ran the dialog, often inside the delivery of an event (the click in the dialog
// that opened this one) while the platform still has events of the window to hand out.
void ReleaseDialogWindow(QWindow* aWindow);
// The owner of a dialog's window, or of what must outlive it (the engine it was made in), as a
// unique_ptr deleter: a window goes as ReleaseDialogWindow lets it go, anything else is freed
// from the event loop after the windows released before it.
struct TReleaseLater {
    void operator()(QObject* aObject) const;
};

} // namespace kvt
