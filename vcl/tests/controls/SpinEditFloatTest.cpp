// The float spin edit as a widget: keys sent as events, beeps counted through the hook.

#include "vcl/controls/SpinEditFloat.h"

#include "vcl/controls/Beep.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace kvt {
namespace {

class SpinEditFloatTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = SetBeepHook([this] { ++beeps; });
        edit = new TVLRSpinEditFloat(&form);
        edit->SetLocale(QLocale(QStringLiteral("en_US")));
        edit->setGeometry(10, 10, 120, 24);
    }
    void TearDown() override { SetBeepHook(saved); }
    void Key(int aKey, const QString& aText = QString(), Qt::KeyboardModifiers aMods = {}) {
        QKeyEvent press(QEvent::KeyPress, aKey, aMods, aText);
        QApplication::sendEvent(edit, &press);
    }
    void Type(const char* aText) {
        for (const char* c = aText; *c; ++c)
            Key(0, QString(QChar(*c)));
    }

    TBeepHook saved;
    int beeps = 0;
    QWidget form;
    TVLRSpinEditFloat* edit = nullptr;
};

TEST_F(SpinEditFloatTest, TypingFollowsTheRules) {
    EXPECT_EQ(edit->text(), QStringLiteral("0.00"));
    edit->setText(QStringLiteral("12.34"));
    edit->setCursorPosition(3);
    Type("9");
    EXPECT_EQ(edit->text(), QStringLiteral("12.94"));
    edit->setCursorPosition(5);
    Type("1");
    EXPECT_EQ(edit->text(), QStringLiteral("12.94"));
    EXPECT_EQ(beeps, 1);
    edit->setText(QStringLiteral("5.00"));
    edit->setCursorPosition(1);
    Key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(edit->text(), QStringLiteral("0.00"));
    EXPECT_EQ(edit->cursorPosition(), 1);
    edit->setText(QStringLiteral("12.34"));
    edit->setCursorPosition(2);
    Key(Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("12.34"));
    EXPECT_EQ(edit->cursorPosition(), 3);
    Key(Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("12.84"));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(edit->text(), QStringLiteral("11.84"));
}

TEST_F(SpinEditFloatTest, ChangeNoticesSkipTheReset) {
    int changes = 0;
    edit->OnChange = [&](QObject*) { ++changes; };
    edit->setText(QStringLiteral("12.34"));
    EXPECT_EQ(changes, 1);
    edit->selectAll();
    Type("7");
    EXPECT_EQ(edit->text(), QStringLiteral("7.00"));
    EXPECT_EQ(changes, 2);
}

TEST_F(SpinEditFloatTest, EditorDisabledAndReadOnly) {
    edit->SetEditorEnabled(false);
    edit->setText(QStringLiteral("5.00"));
    edit->setCursorPosition(1);
    Type("7");
    Key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(edit->text(), QStringLiteral("5.00"));
    EXPECT_EQ(beeps, 2);
    QApplication::clipboard()->setText(QStringLiteral("99"));
    Key(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("5.00"));
    Key(Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("5.50"));
    edit->Button()->OnClick(false);
    EXPECT_EQ(edit->text(), QStringLiteral("5.00"));
    edit->setCursorPosition(0);
    Type("-");
    EXPECT_EQ(edit->text(), QStringLiteral("-5.00"));

    edit->setReadOnly(true);
    beeps = 0;
    Key(Qt::Key_Up);
    edit->Button()->OnClick(true);
    EXPECT_EQ(edit->text(), QStringLiteral("-5.00"));
    EXPECT_EQ(beeps, 2);
}

TEST_F(SpinEditFloatTest, EnterClicksADefaultButtonOnTheWindowOnly) {
    int clicks = 0;
    auto* onForm = new QPushButton(QStringLiteral("OK"), &form);
    onForm->setDefault(true);
    QObject::connect(onForm, &QPushButton::clicked, [&] { ++clicks; });
    form.show();
    Key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(beeps, 0);

    onForm->setDefault(false);
    auto* panel = new QFrame(&form);
    auto* inPanel = new QPushButton(QStringLiteral("OK"), panel);
    inPanel->setDefault(true);
    QObject::connect(inPanel, &QPushButton::clicked, [&] { ++clicks; });
    Key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(beeps, 1);
}

TEST_F(SpinEditFloatTest, LeavingAppliesTheLimitsAndAssignCopiesTheFormat) {
    edit->SetDigits(0);
    edit->SetMaxValue(2);
    edit->SetValue(3.6);
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
    EXPECT_EQ(edit->AsInteger(), 4);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
    EXPECT_EQ(edit->text(), QStringLiteral("2"));

    TVLRSpinEditFloat other;
    other.SetLocale(QLocale(QStringLiteral("en_US")));
    other.SetDigits(3);
    other.SetIncrement(0.25);
    other.SetMinValue(-5);
    other.SetMaxValue(5);
    other.SetValue(-1.5);
    edit->SetMinValue(-100);
    edit->SetMaxValue(100);
    edit->Assign(other);
    EXPECT_EQ(edit->Digits(), 3);
    EXPECT_EQ(edit->Increment(), 0.25);
    EXPECT_EQ(edit->MinValue(), -100);
    EXPECT_EQ(edit->text(), QStringLiteral("-1.500"));
}

TEST_F(SpinEditFloatTest, Screenshot) {
    edit->SetValue(1234.5);
    form.resize(140, 44);
    form.show();
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(form.grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/spin_edit.png")));
}

} // namespace
} // namespace kvt
