#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QEvent;

namespace kvt {

// Keeps a document alive while a modal dialog of it runs in a local event loop: the code that
// opened the dialog still holds it on the stack. A deletion asked for meanwhile (deleteLater, as
// a Loader or destroy() ask it) is held back, aOnDelete is called (the dialog closes unsaved),
// and the deletion is asked for again once this object goes, when the dialog's caller has
// returned to the event loop.
class TDocumentDeletionHold : public QObject {
    Q_OBJECT
public:
    TDocumentDeletionHold(QObject* aDocument, std::function<void()> aOnDelete);
    ~TDocumentDeletionHold() override;
    // Whether a deletion was held back.
    bool DeletionHeld() const { return fHeld; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QPointer<QObject> fDocument;
    std::function<void()> fOnDelete;
    bool fHeld = false;
};

} // namespace kvt
