// The Quick example's tool menu and tool buttons are the tools' list's, as the module publishes
// it (VelloraTools): every tool of the list in its group's submenu of Insert, in the list's
// order, under its name; a tool registered at run time among them by its entry alone, and
// chosen from there.

#include "core/editing/DrawingTools.h"
#include "draw/tests/common/MirrorLineTool.h"
#include "examples/tests/QuickScript.h"
#include "examples/tests/QuickWindow.h"
#include "fmx/document/VelloraFMX.h"

#include <QDir>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {
namespace {

class QuickToolMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadMirrorNames(names);
        quick = std::make_unique<TQuickWindow>();
        window = quick->window;
        doc = quick->doc;
        ASSERT_NE(window, nullptr);
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override {
        if (doc != nullptr) doc->setAction(eaSelection);
        quick.reset();
        TVLRMsg::LoadResources(QString());
    }

    // The entries of a Quick menu, in its order.
    static QList<QQuickItem*> Items(QObject* aMenu) {
        QList<QQuickItem*> items;
        const int count = aMenu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(aMenu, "itemAt", Q_RETURN_ARG(QQuickItem*, item),
                                      Q_ARG(int, i));
            items << item;
        }
        return items;
    }

    QTemporaryDir names;
    // Registered before the window is made, ended after it has gone.
    TVLRDrawingToolEntry entry{kMirrorTool};
    std::unique_ptr<TQuickWindow> quick;
    QQuickWindow* window = nullptr;
    TVelloraFMX* doc = nullptr;
};

TEST_F(QuickToolMenuTest, TheInsertMenuListsTheToolsOfTheListARegisteredOneToo) {
    QQuickItem* button = FindUnder(window->contentItem(), QStringLiteral("butInsert"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(
        window, Qt::LeftButton, Qt::NoModifier,
        button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    QObject* insert = nullptr;
    for (QObject* o : window->findChildren<QObject*>(QStringLiteral("menuInsert")))
        if (o->property("count").isValid()) insert = o;
    ASSERT_NE(insert, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return insert->property("opened").toBool(); }, 5000));

    // group object name / tool object name / text of each tool, as shown and as listed.
    QStringList shown, listed;
    QQuickItem* mirror = nullptr;
    const QString mirrorName = QStringLiteral("actInsert%1").arg(int(kMirrorLine));
    for (QQuickItem* entry : Items(insert)) {
        auto* group = entry ? entry->property("subMenu").value<QObject*>() : nullptr;
        ASSERT_NE(group, nullptr);
        for (QQuickItem* tool : Items(group)) {
            shown << QStringLiteral("%1/%2/%3")
                         .arg(group->objectName(), tool->objectName(),
                              tool->property("text").toString());
            if (tool->objectName() == mirrorName) mirror = tool;
        }
    }
    for (const TVLRDrawingTool* t : MenuTools())
        listed << QStringLiteral("menuInsert%1/actInsert%2/%3")
                      .arg(ToolGroupName(t->Menu.Group))
                      .arg(int(t->Action))
                      .arg(ToolCaption(*t));
    EXPECT_EQ(shown, listed);
    EXPECT_TRUE(shown.contains(QStringLiteral("menuInsertLines/%1/Mirrored line").arg(mirrorName)))
        << shown.join(u'\n').toStdString();
    // The lines' submenu as a user opens it, the pointer on its entry.
    QQuickItem* lines = Items(insert).value(2);
    ASSERT_NE(lines, nullptr);
    QTest::mouseMove(window, lines->mapToScene(QPointF(20, lines->height() / 2)).toPoint());
    QObject* linesMenu = lines->property("subMenu").value<QObject*>();
    EXPECT_TRUE(QTest::qWaitFor([&] { return linesMenu->property("opened").toBool(); }, 5000));
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(window->grabWindow().save(QStringLiteral(VELLORA_SCREENSHOTS "/quick_insert.png")));

    // The tools with a button on every bar (the Quick bar is a narrow one), in the list's
    // order, each named by its button text.
    QStringList buttons, flagged;
    for (const TVLRDrawingTool* t : MenuTools()) {
        if (t->Menu.Bar != TVLRToolButton::Every) continue;
        const QString text = ToolButtonText(*t);
        flagged << text;
        QQuickItem* b =
            FindUnder(window->contentItem(), QStringLiteral("tool") + QString(text).remove(u' '));
        if (b != nullptr) buttons << b->property("text").toString();
    }
    EXPECT_EQ(buttons, flagged);

    // Chosen from the menu, the registered tool is the document's action.
    ASSERT_NE(mirror, nullptr);
    QMetaObject::invokeMethod(mirror, "triggered");
    EXPECT_EQ(doc->Action(), kMirrorLine);
}

} // namespace
} // namespace kvt::test
