// The QML module: it loads from the build tree without a warning, next to Qt Quick Controls,
// and a window of it renders with the software scene graph.

#include "fmx/tests/common/QmlTesting.h"

#include <QQuickWindow>

namespace kvt::test {
namespace {

TEST(ModuleTest, ImportsWithoutWarnings) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    EXPECT_TRUE(QmlSmoke(engine,
                         QStringLiteral("import QtQuick\n"
                                        "import QtQuick.Controls\n"
                                        "import Vellora 1.0\n"
                                        "Item { width: 10; height: 10 }\n"),
                         root));
}

TEST(ModuleTest, DocumentTypeIsRegistered) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    EXPECT_TRUE(QmlSmoke(engine,
                         QStringLiteral("import QtQuick\n"
                                        "import Vellora\n"
                                        "VelloraDocument { units: 1; editable: false }\n"),
                         root));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("units").toInt(), 1);
    EXPECT_FALSE(root->property("editable").toBool());
}

TEST(ModuleTest, TheReadmeExampleLoads) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    EXPECT_TRUE(
        QmlSmoke(engine,
                 QStringLiteral("import QtQuick\n"
                                "import Vellora\n"
                                "Row {\n"
                                "    VelloraDocument { id: doc; units: 0 }\n"
                                "    VelloraEditor { width: 800; height: 600; vellora: doc }\n"
                                "    VelloraInspector { height: 600; vellora: doc }\n"
                                "}\n"),
                 root));
}

TEST(ModuleTest, UnknownModuleIsReported) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    EXPECT_FALSE(QmlSmoke(engine, QStringLiteral("import NoSuchModule\nItem {}\n"), root));
}

TEST(ModuleTest, WindowRendersWithTheSoftwareSceneGraph) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    ASSERT_TRUE(
        QmlSmoke(engine,
                 QStringLiteral("import QtQuick\n"
                                "import QtQuick.Window\n"
                                "import Vellora\n"
                                "Window { width: 80; height: 40; visible: true;\n"
                                "  Rectangle { anchors.fill: parent; color: \"#3060c0\" } }\n"),
                 root));
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    const QImage picture = SaveWindowPicture(*window, QStringLiteral("module-window"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(40, 20), QColor(0x30, 0x60, 0xc0));
}

} // namespace
} // namespace kvt::test
