#include "fmx/dialogs/QuickDialogHost.h"

#include "core/document/face/Document.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace kvt {

TQuickDialogHost::TQuickDialogHost(QQmlEngine& aEngine, const QString& aType, QObject* aModel,
                                   const QVariantMap& aProperties)
    : fWindow(std::make_unique<QQuickWindow>()) {
    QQmlComponent component(&aEngine);
    component.setData(QStringLiteral("import Vellora\n%1 {}\n").arg(aType).toUtf8(),
                      QUrl(QStringLiteral("qrc:/vellora-dialog/host-%1.qml").arg(aType)));
    QVariantMap properties = aProperties;
    properties.insert(QStringLiteral("model"), QVariant::fromValue(aModel));
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(fWindow->contentItem()));
    // A component with errors is not asked to create anything.
    if (component.isReady()) fDialog.reset(component.createWithInitialProperties(properties));
    if (!fDialog) {
        QStringList errors;
        for (const QQmlError& e : component.errors())
            errors << e.toString();
        throw EQuickDialogError(errors.join(u'\n'));
    }
    fWindow->setModality(Qt::ApplicationModal);
    fWindow->setFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
    fWindow->setTitle(fDialog->property("title").toString());
    connect(fDialog.get(), SIGNAL(accepted()), this, SLOT(DialogAccepted()));
    connect(fDialog.get(), SIGNAL(rejected()), this, SLOT(DialogRejected()));
    // Closing the window is a cancel.
    connect(fWindow.get(), &QWindow::visibleChanged, this, [this](bool aVisible) {
        if (!aVisible) Finish(false);
    });
}

TQuickDialogHost::~TQuickDialogHost() {
    // The dialog's items live in the window's scene: they go first.
    fDialog.reset();
    QQuickWindow* window = fWindow.release();
    window->disconnect(this);
    ReleaseDialogWindow(window);
}

void TQuickDialogHost::Show() {
    const int width = fDialog->property("width").toInt();
    const int height = fDialog->property("height").toInt();
    fWindow->resize(width, height);
    fWindow->setMinimumSize(QSize(width, height));
    ShowDialogWindow(*fWindow);
    QMetaObject::invokeMethod(fDialog.get(), "open");
}

bool TQuickDialogHost::Exec(TVLRBaseLabel* aDocument) {
    const TModalEditGuard hold(aDocument);
    // A document that is to go closes this dialog and those opened from it.
    const TDeletionHold keep(aDocument);
    fFinished = false;
    Show();
    QEventLoop loop;
    fLoop = &loop;
    if (!fFinished) loop.exec(QEventLoop::DialogExec);
    fWindow->hide();
    return fAccepted && !keep.DeletionHeld();
}

void TQuickDialogHost::DialogAccepted() {
    Finish(true);
}

void TQuickDialogHost::DialogRejected() {
    Finish(false);
}

void TQuickDialogHost::Finish(bool aAccepted) {
    if (fFinished) return;
    fFinished = true;
    fAccepted = aAccepted;
    if (fLoop) fLoop->quit();
}

} // namespace kvt
