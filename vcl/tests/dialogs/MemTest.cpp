// The memo dialog: sizes, captions, keys and the text it gives back.

#include "vcl/dialogs/Mem.h"

#include "core/foundation/Msg.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kvt {
namespace {

class MemTest : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(QString()); }
    void Key(QWidget* aTarget, int aKey, const QString& aText) {
        QKeyEvent press(QEvent::KeyPress, aKey, Qt::NoModifier, aText);
        QApplication::sendEvent(aTarget, &press);
    }
};

TEST_F(MemTest, SizesAndCaptions) {
    for (bool rich : {false, true}) {
        TfMem dialog;
        dialog.Ini(QStringLiteral("Line one\nLine two"), rich);
        const QSize outer = dialog.frameGeometry().size();
        if (rich)
            EXPECT_EQ(dialog.size(), QSize(666, 437));
        else
            EXPECT_EQ(outer, QSize(440, 340));
        EXPECT_EQ(dialog.windowTitle(), TVLRMsg::GetPropValue(QStringLiteral("Text")));
        EXPECT_EQ(dialog.butOK->text(), TVLRMsg::GetDialogsValue(QStringLiteral("Ok")));
        EXPECT_EQ(dialog.butCancel->text(), TVLRMsg::GetDialogsValue(QStringLiteral("Cancel")));
        EXPECT_FALSE(dialog.butOK->isDefault());
        EXPECT_FALSE(dialog.butOK->autoDefault());
        dialog.show();
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
        dialog.grab().save(QStringLiteral(VELLORA_SCREENSHOTS) +
                           (rich ? QStringLiteral("/memo_rich.png") : QStringLiteral("/memo.png")));
    }
}

TEST_F(MemTest, TextComesBackInItsOwnForm) {
    const QString cases[] = {QString(), QStringLiteral("one line"),
                             QStringLiteral("a\r\nb\r\n\r\nc "), QStringLiteral("a\nb\n"),
                             QStringLiteral("a\rb")};
    for (const QString& text : cases) {
        TfMem dialog;
        dialog.Ini(text, false);
        EXPECT_EQ(dialog.Text(), text) << text.toStdString();
    }
}

TEST_F(MemTest, EnterMakesALineAndEscapeStays) {
    TfMem dialog;
    dialog.Ini(QStringLiteral("ab"), false);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.MemText);
    dialog.MemText->moveCursor(QTextCursor::End);
    Key(dialog.MemText, Qt::Key_Return, QStringLiteral("\r"));
    Key(dialog.MemText, Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(dialog.Text(), QStringLiteral("ab\nc"));
    EXPECT_TRUE(dialog.isVisible());
    Key(dialog.MemText, Qt::Key_Escape, QString());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
}

} // namespace
} // namespace kvt
