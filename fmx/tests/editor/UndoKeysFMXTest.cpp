// Undo, redo and the drawing actions as a QML program reaches them: the document's methods and
// its action names from QML, and the platform's undo and redo keys on the drawing surface.

#include "fmx/tests/editor/EditorFixtureFMX.h"

#include <QKeySequence>
#include <QQmlContext>
#include <QQmlExpression>

namespace kvt::test {
namespace {

class UndoKeysFMXTest : public EditorFMXTest {
protected:
    // Runs aScript in the document's QML context; fails on a JavaScript error.
    void Js(const char* aScript) {
        QQmlExpression expression(qmlContext(doc), doc, QString::fromLatin1(aScript));
        expression.evaluate();
        EXPECT_FALSE(expression.hasError())
            << aScript << ": " << expression.error().toString().toStdString();
    }
    void Keys(QKeySequence::StandardKey aKey) {
        const QKeyCombination combination = QKeySequence::keyBindings(aKey).value(0)[0];
        Key(combination.key(), combination.keyboardModifiers());
    }
    // A rectangle drawn by two clicks, as the action QML starts asks for.
    void DrawRectangle(int64_t aX) {
        Js("setAction(VelloraDocument.EaRectangle)");
        EXPECT_EQ(doc->GetAction(), eaRectangle);
        Click(Px(aX, 10000));
        Click(Px(aX + 20000, 30000));
        Js("setAction(VelloraDocument.EaSelection)");
    }
};

TEST_F(UndoKeysFMXTest, QmlMethodsAndPlatformKeysUndoAndRedo) {
    Open();
    doc->Measure()->SetLabelSizeMM(200, 100);
    DrawRectangle(10000);
    DrawRectangle(50000);
    ASSERT_EQ(doc->GetItemsCount(), 2);
    const struct {
        const char* Name;
        std::function<void()> Step;
        int32_t Items;
    } steps[] = {
        {"undo key", [&] { Keys(QKeySequence::Undo); }, 1},
        {"undo method", [&] { Js("undo()"); }, 0},
        {"undo with nothing to undo", [&] { Keys(QKeySequence::Undo); }, 0},
        {"redo key", [&] { Keys(QKeySequence::Redo); }, 1},
        {"redo method", [&] { Js("redo()"); }, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Step();
        EXPECT_EQ(doc->GetItemsCount(), s.Items);
    }
    // An action outside the enumeration is refused; a document that cannot be edited keeps
    // what it has.
    Js("setAction(200)");
    EXPECT_EQ(doc->GetAction(), eaSelection);
    doc->setEditable(false);
    Keys(QKeySequence::Undo);
    EXPECT_EQ(doc->GetItemsCount(), 2);
}

} // namespace
} // namespace kvt::test
