#pragma once

// Runs one Quick dialog: the dialog type of the module "Vellora", made in a document's engine
// over the object that holds its logic, shown in a window of its own and waited for in a local
// event loop, so that the document's dialog calls stay synchronous.

#include "core/rtl/Exception.h"
#include "fmx/document/DeletionHoldFMX.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>

class QEventLoop;
class QQmlEngine;
class QQuickWindow;

namespace kvt {

class TVLRBaseLabel;

// A dialog type that could not be made (the engine's errors are the message).
class EQuickDialogError : public Exception {
public:
    using Exception::Exception;
};

class TQuickDialogHost : public QObject {
    Q_OBJECT
public:
    // Makes the dialog aType with aModel as its property "model" and the other initial
    // properties of aProperties; not shown yet.
    TQuickDialogHost(QQmlEngine& aEngine, const QString& aType, QObject* aModel,
                     const QVariantMap& aProperties = {});
    ~TQuickDialogHost() override;

    QQuickWindow& Window() const { return *fWindow; }
    QObject& Dialog() const { return *fDialog; }
    // The window sized to the dialog, shown, the dialog open.
    void Show();
    // Shows the dialog and waits until it is accepted, rejected or its window closed, holding
    // aDocument's modal-edit guard meanwhile; true when accepted. A deletion of aDocument asked
    // for meanwhile cancels this dialog and those opened from it, and takes place afterwards.
    bool Exec(TVLRBaseLabel* aDocument);
    bool Accepted() const { return fAccepted; }
    bool Finished() const { return fFinished; }

private slots:
    void DialogAccepted();
    void DialogRejected();

private:
    void Finish(bool aAccepted);

    std::unique_ptr<QQuickWindow> fWindow;
    std::unique_ptr<QObject> fDialog;
    QPointer<QEventLoop> fLoop;
    bool fAccepted = false;
    bool fFinished = false;
};

} // namespace kvt
