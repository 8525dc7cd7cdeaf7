// Details of the designer window a user meets at once: the inspector after a document is
// opened, the outlines the flowchart tool draws with, and the program's name on message
// boxes.

#include "core/document/items/Item.h"
#include "core/foundation/Act.h"
#include "core/items/Flow.h"
#include "core/rtl/Json.h"
#include "draw/factory/Factory.h"
#include "examples/designer/MainWindow.h"
#include "examples/tests/WindowSession.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/editor/Editor.h"
#include "vcl/inspector/Inspector.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class WindowDetailsTest : public TWindowSession<> {
protected:
    WindowDetailsTest() : TWindowSession("window-details-test") {}
    // What the inspector shows, row by row.
    std::string Shown() { return w->Inspector().Rows().Rows().dump(); }
};

TEST_F(WindowDetailsTest, AfterOpenTheInspectorShowsTheDocumentRead) {
    TVLRBaseItem* text = TVLRFactory::AddText(Doc(), 20, 20);
    ASSERT_NE(text, nullptr);
    Doc().SetSelection(text, isSelected);
    QCoreApplication::processEvents();
    const std::string itemShown = Shown();
    ASSERT_TRUE(w->OpenFile(kSamples + QStringLiteral("/labels.json")));
    QCoreApplication::processEvents();
    EXPECT_EQ(Doc().GetSelectionCount(), 0);
    const std::string afterOpen = Shown();
    EXPECT_NE(afterOpen, itemShown);
    // What it shows is what it shows for the document with nothing selected.
    Doc().ClearSelection(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(afterOpen, Shown());
}

TEST_F(WindowDetailsTest, EveryFlowchartOutlineHasItsEntry) {
    QAction* menu = w->Action(QStringLiteral("menuInsertFlowOutlines"));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->menu(), nullptr);
    QStringList captions;
    for (QAction* a : menu->menu()->actions())
        captions << a->text();
    EXPECT_EQ(captions.size(), int(ftEnd) + 1);
    EXPECT_EQ(captions.removeDuplicates(), 0);
    // Each entry starts the flowchart tool with its outline, and the shape drawn has it.
    for (const TKVTFlowType type : {ftDecision, ftDatabase, ftEnd, ftTerminator}) {
        QAction* entry = w->Action(QStringLiteral("actFlowOutline%1").arg(int(type)));
        ASSERT_NE(entry, nullptr) << int(type);
        entry->trigger();
        EXPECT_EQ(Doc().Action(), eaFlow) << int(type);
        EXPECT_EQ(TAct::fCurFlowType, type);
        // The tool's own entry keeps the outline chosen last.
        w->Action(QStringLiteral("actSelection"))->trigger();
        w->Action(QStringLiteral("actInsert%1").arg(int(eaFlow)))->trigger();
        EXPECT_EQ(TAct::fCurFlowType, type);
        const int before = Doc().GetItemsCount();
        Doc().PickEditor(10000, 10000, 0, {}, false);
        Doc().PickEditor(40000, 30000, 0, {}, false);
        ASSERT_EQ(Doc().GetItemsCount(), before + 1) << int(type);
        auto* flow = dynamic_cast<TVLRBaseFlow*>(Doc().GetItem(Doc().GetItemsCount()));
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(flow->FlowType(), type);
        Doc().ResetAction();
    }
}

TEST_F(WindowDetailsTest, MessageBoxesCarryTheProgramsName) {
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Vellora Designer"));
    // The window's own title ends with it once, not twice.
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("Vellora Designer")));
    EXPECT_EQ(w->windowTitle().count(QStringLiteral("Vellora Designer")), 1);
}

} // namespace
} // namespace kvt::test
