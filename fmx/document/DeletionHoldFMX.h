#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;
class QWindow;

namespace kvt {

// Keeps an object (a document, a control) alive while windows it opened run in a local event
// loop (dialogs, the preview): the code that opened them still holds it on the stack. A
// deletion asked for meanwhile (deleteLater, as a Loader or destroy() ask it) is held back and
// closes the windows shown since this hold began (closed unsaved); the deletion is asked for
// again once the hold goes, and takes place when its caller has returned to the event loop.
class TDeletionHold : public QObject {
    Q_OBJECT
public:
    explicit TDeletionHold(QObject* aObject);
    ~TDeletionHold() override;
    // Whether a deletion was held back.
    bool DeletionHeld() const { return fHeld; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QPointer<QObject> fObject;
    // The windows shown when the hold began: they stay.
    QList<QPointer<QWindow>> fShownBefore;
    bool fHeld = false;
};

} // namespace kvt
