#pragma once

// One window of the Quick example (its Main.qml) with its document session, loaded as the
// program loads it; window and doc stay null when it does not load.

#include "examples/quick/DocumentSession.h"
#include "fmx/document/VelloraFMX.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>

namespace kvt::test {

struct TQuickWindow {
    TQuickWindow() {
        engine.addImportPath(QStringLiteral(VELLORA_QML_IMPORT_DIR));
        engine.rootContext()->setContextProperty(QStringLiteral("session"), &session);
        engine.load(QUrl(QStringLiteral("qrc:/vellora-quick/Main.qml")));
        if (engine.rootObjects().isEmpty()) return;
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        doc = window ? window->findChild<TVelloraFMX*>(QStringLiteral("doc")) : nullptr;
        session.SetDocument(doc);
    }
    ~TQuickWindow() { session.SetDocument(nullptr); }

    TDocumentSession session;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    TVelloraFMX* doc = nullptr;
};

} // namespace kvt::test
