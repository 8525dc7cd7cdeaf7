// vellora-quick: the Quick front end in a small program over the QML module "Vellora". Opens
// the document named on the command line, else the bundled sample, with the editor, the
// inspector, the drawing tools, undo and redo, and the merged preview, print and export.

#include "examples/quick/DocumentSession.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/module/Startup.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vellora"));
    QCoreApplication::setApplicationName(QStringLiteral("vellora-quick"));
    kvt::KVTFmxStartup();
    const QStringList args = app.arguments();
    if (args.size() > 2 || (args.size() == 2 && args[1].startsWith(u'-'))) {
        std::fprintf(stderr, "usage: vellora-quick [DOCUMENT]\n");
        return 2;
    }
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QQmlApplicationEngine engine;
    // The module as the build made it; an installed one is found on Qt's own import path.
    engine.addImportPath(QStringLiteral(VELLORA_QML_IMPORT_DIR));
    kvt::TDocumentSession session;
    engine.rootContext()->setContextProperty(QStringLiteral("session"), &session);
    engine.load(QUrl(QStringLiteral("qrc:/vellora-quick/Main.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* doc = engine.rootObjects().first()->findChild<kvt::TVelloraFMX*>(QStringLiteral("doc"));
    if (!doc) return 1;
    session.SetDocument(doc);
    const QString file = args.size() == 2
                             ? args[1]
                             : QStringLiteral(VELLORA_SAMPLES) + QStringLiteral("/labels.json");
    if (QFileInfo::exists(file) || args.size() == 2) {
        const QString error = session.open(file);
        if (!error.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(error));
    }
    return app.exec();
}
