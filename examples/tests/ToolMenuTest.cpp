// The designer window's tool menus are the tools' list's: every tool of the list in its group's
// submenu, in the list's order, under its name; a tool registered at run time among them by its
// entry alone, and chosen from there.

#include "core/editing/DrawingTools.h"
#include "draw/tests/common/MirrorLineTool.h"
#include "examples/designer/MainWindow.h"
#include "examples/tests/WindowSession.h"
#include "vcl/document/VelloraVCL.h"

#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class ToolMenuTest : public TWindowSession<> {
protected:
    ToolMenuTest() : TWindowSession("tool-menu-test", TWindowOpen::Later) {}
    ~ToolMenuTest() override { Close(); }

    QTemporaryDir names;
    // Registered before the window is made, ended after it has gone.
    TVLRDrawingToolEntry entry{kMirrorTool};
};

// group object name / action object name / caption of each tool.
QStringList Listed() {
    QStringList listed;
    for (const TVLRDrawingTool* t : MenuTools())
        listed << QStringLiteral("menuInsert%1/actInsert%2/%3")
                      .arg(ToolGroupName(t->Menu.Group))
                      .arg(int(t->Action))
                      .arg(ToolCaption(*t));
    return listed;
}

TEST_F(ToolMenuTest, TheInsertMenuListsTheToolsOfTheListARegisteredOneToo) {
    LoadMirrorNames(names);
    Open();
    QMenu* insert = w->Action(QStringLiteral("menuInsert"))->menu();
    ASSERT_NE(insert, nullptr);
    QStringList shown;
    for (QAction* a : insert->actions())
        if (QMenu* group = a->menu())
            for (QAction* t : group->actions())
                if (t->objectName().startsWith(QLatin1String("actInsert")) && !t->menu() &&
                    t->objectName() != QLatin1String("actInsertMap"))
                    shown << QStringLiteral("%1/%2/%3")
                                 .arg(group->objectName(), t->objectName(), t->text());
    EXPECT_EQ(shown, Listed());
    const QString mirror = QStringLiteral("actInsert%1").arg(int(kMirrorLine));
    EXPECT_TRUE(shown.contains(QStringLiteral("menuInsertLines/%1/Mirrored line").arg(mirror)))
        << shown.join(u'\n').toStdString();

    // The tools with a button are on the Insert bar, in the list's order.
    auto* bar = w->findChild<QToolBar*>(QStringLiteral("insertToolBar"));
    ASSERT_NE(bar, nullptr);
    QStringList buttons, flagged;
    for (QAction* a : bar->actions())
        if (a->objectName() != QLatin1String("actSelection")) buttons << a->objectName();
    for (const TVLRDrawingTool* t : MenuTools())
        if (t->Menu.Bar != TVLRToolButton::None)
            flagged << QStringLiteral("actInsert%1").arg(int(t->Action));
    EXPECT_EQ(buttons, flagged);

    // Chosen from the menu, the registered tool is the document's action.
    Trigger(mirror.toLatin1().constData());
    EXPECT_EQ(Doc().Action(), kMirrorLine);
    EXPECT_TRUE(w->Action(mirror)->isChecked());
    Trigger("actSelection");
    EXPECT_EQ(Doc().Action(), eaSelection);
}

} // namespace
} // namespace kvt::test
