// The float spin edit's rules as tables, each run on an English and a German locale.

#include "draw/dialogs/SpinFloatModel.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace kvt {
namespace {

class SpinFloatModelTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { m.SetLocale(QLocale(QString::fromLatin1(GetParam()))); }
    // Writes a number the way the locale shows it: "." decimal point and "," thousands.
    QString L(const char* aText) const {
        QString t = QString::fromLatin1(aText);
        for (QChar& c : t) {
            if (c == u'.')
                c = u'\x01';
            else if (c == u',')
                c = m.FormatSettings().ThousandSeparator;
        }
        t.replace(u'\x01', m.DecimalSeparator());
        return t;
    }
    TSpinFloatModel m;
};

TEST_P(SpinFloatModelTest, ValuesShowThroughTheLimits) {
    EXPECT_EQ(m.EmptyText(), L("0.00"));
    EXPECT_EQ(m.Digits(), 2);
    EXPECT_EQ(m.Precision(), 9);
    EXPECT_EQ(m.Increment, 0.5);
    struct Case {
        double min, max, value;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, -3, "0.00"},
        {-10, 100, 250, "100.00"},
        {-10, 100, -20, "-10.00"},
        {5, 5, 1000, "1,000.00"},
        {5, 5, 2, "5.00"},
        {0, 0, 1234567.126, "1,234,567.13"},
        {-1e9, 1e12, 12345678912.0, "1.23456789E+10"},
    };
    for (const Case& c : cases) {
        m.MinValue = c.min;
        m.MaxValue = c.max;
        EXPECT_EQ(m.ValueText(c.value), L(c.shown)) << c.value;
    }
}

TEST_P(SpinFloatModelTest, TextReadsAsANumberAndNeverRaises) {
    m.MinValue = -7;
    m.MaxValue = 100;
    struct Case {
        QString text;
        double value;
    };
    const QString currency = m.CurrencyString();
    const Case cases[] = {
        {L("12.5"), 12.5},           {QStringLiteral("(") + currency + L("1,234.50)"), -1234.5},
        {L(" 1 234.25 "), 1234.25},  {L("(12.5"), -12.5},
        {QStringLiteral("abc"), -7}, {QString(), -7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(m.GetValue(c.text), c.value) << c.text.toStdString();
}

TEST_P(SpinFloatModelTest, DigitsAndTheWholeNumberMode) {
    EXPECT_TRUE(m.SetDigits(20));
    EXPECT_EQ(m.Digits(), 12);
    EXPECT_TRUE(m.SetDigits(-1));
    EXPECT_EQ(m.Digits(), 0);
    EXPECT_EQ(m.Increment, 1.0);
    EXPECT_EQ(m.EmptyText(), QStringLiteral("0"));
    EXPECT_EQ(m.GetValInt64(QStringLiteral("42")), 42);
    EXPECT_EQ(m.GetValInt64(QStringLiteral("4x")), 0);
    m.MaxValue = 2;
    // Setting a value rounds it without the limits; leaving the control applies them.
    const QString shown = m.ValueText(3.6);
    EXPECT_EQ(shown, QStringLiteral("4"));
    EXPECT_EQ(m.ShowValue(shown), QStringLiteral("2"));
    EXPECT_EQ(m.Step(QStringLiteral("1"), true), QStringLiteral("2"));
    EXPECT_EQ(m.Step(QStringLiteral("2"), true), QStringLiteral("2"));
    EXPECT_EQ(m.Step(QStringLiteral("0"), false), QStringLiteral("0"));

    m.SetDigits(2);
    EXPECT_EQ(m.GetValInt64(QStringLiteral("42")), 0);
    EXPECT_EQ(m.IntText(7), QStringLiteral("0"));
    EXPECT_EQ(m.Step(L("1.00"), true), L("2.00"));
}

TEST_P(SpinFloatModelTest, TypedKeys) {
    const QChar sep = m.DecimalSeparator();
    struct Case {
        const char* text;
        int selStart, selLength;
        char16_t key;
        const char* expText;
        int expCaret, expLength;
        bool beep;
    };
    const Case cases[] = {
        // "." types the separator; with one present the caret moves behind it.
        {"12", 2, 0, u'.', "12.", 3, 0, false},
        {"12.34", 1, 0, u'.', "12.34", 3, 0, false},
        // Behind the last decimal: refused; in the decimal part: overwrites.
        {"12.34", 5, 0, u'5', "12.34", 5, 0, true},
        {"12.34", 3, 0, u'9', "12.94", 4, 0, false},
        {"12.34", 4, 0, u'9', "12.39", 5, 0, false},
        // In the integer part: inserted.
        {"12.34", 0, 0, u'7', "712.34", 1, 0, false},
        {"12.34", 2, 0, u'7', "127.34", 3, 0, false},
        // A leading zero is replaced.
        {"0.00", 1, 0, u'5', "5.00", 1, 0, false},
        {"0.00", 0, 0, u'5', "5.00", 1, 0, false},
        // A whole selection resets the text first; a partial one collapses to its end.
        {"12.34", 0, 5, u'8', "8.00", 1, 0, false},
        {"123.45", 0, 2, u'8', "1283.45", 3, 0, false},
        // Letters are refused; "-" passes.
        {"12.34", 1, 0, u'a', "12.34", 1, 0, true},
        {"12.34", 0, 0, u'-', "-12.34", 1, 0, false},
        // No separator: nothing to guard.
        {"12", 2, 0, u'3', "123", 3, 0, false},
    };
    for (const Case& c : cases) {
        const QChar key = c.key == u'.' ? QChar(u'.') : QChar(c.key);
        const TSpinKeyResult r =
            m.KeyPress(TSpinEditState{L(c.text), c.selStart, c.selLength}, key);
        const TSpinEditState expected{L(c.expText), c.expCaret, c.expLength};
        EXPECT_EQ(r.State, expected) << c.text << " key " << char(c.key) << " got "
                                     << r.State.Text.toStdString() << " @" << r.State.SelStart;
        EXPECT_EQ(r.Beep, c.beep) << c.text << " key " << char(c.key);
        EXPECT_EQ(r.Action, skNone);
    }
    EXPECT_EQ(m.KeyPress(TSpinEditState{L("1.5"), 0, 0}, sep).State.SelStart, 2);
    // Control characters keep their meaning in the edit box, Enter aside.
    EXPECT_EQ(m.KeyPress(TSpinEditState{L("1.5"), 1, 0}, QChar(8)).Action, skPass);
    EXPECT_EQ(m.KeyPress(TSpinEditState{L("1.5"), 1, 0}, QChar(22)).Action, skPass);
    EXPECT_FALSE(m.IsValidChar(QChar(13)));
}

TEST_P(SpinFloatModelTest, KeyDownRules) {
    using M = TSpinFloatModel;
    struct Case {
        const char* text;
        int caret;
        int key;
        TSpinKeyAction action;
        int virtualKey;
        const char* expText;
        int expCaret;
    };
    const Case cases[] = {
        {"12.34", 2, M::VK_DELETE, skPass, M::VK_RIGHT, "12.34", 2},
        {"12.34", 1, M::VK_DELETE, skPass, M::VK_DELETE, "12.34", 1},
        {"5.00", 1, M::VK_BACK, skNone, M::VK_BACK, "0.00", 1},
        {"-5.00", 2, M::VK_BACK, skNone, M::VK_BACK, "-0.00", 2},
        {"15.00", 2, M::VK_BACK, skPass, M::VK_LEFT, "15.00", 2},
        {"15.00", 3, M::VK_BACK, skPass, M::VK_LEFT, "15.00", 3},
        {"15.00", 4, M::VK_BACK, skPass, M::VK_BACK, "15.00", 4},
        {"15.00", 0, M::VK_BACK, skPass, M::VK_BACK, "15.00", 0},
        {"1.00", 0, M::VK_UP, skUp, M::VK_UP, "1.00", 0},
        {"1.00", 0, M::VK_DOWN, skDown, M::VK_DOWN, "1.00", 0},
    };
    for (const Case& c : cases) {
        const TSpinKeyResult r = m.KeyDown(TSpinEditState{L(c.text), c.caret, 0}, c.key);
        EXPECT_EQ(r.Action, c.action) << c.text << " " << c.key;
        EXPECT_EQ(r.VirtualKey, c.virtualKey) << c.text << " " << c.key;
        EXPECT_EQ(r.State, (TSpinEditState{L(c.expText), c.expCaret, 0})) << c.text;
    }
}

TEST_P(SpinFloatModelTest, EditorDisabledRefusesTyping) {
    m.EditorEnabled = false;
    for (char16_t c : {u'5', u'.', u'+', char16_t(8)})
        EXPECT_FALSE(m.IsValidChar(QChar(c))) << int(c);
    EXPECT_TRUE(m.IsValidChar(QChar(9)));
    // "-" still reaches the edit.
    EXPECT_EQ(m.KeyPress(TSpinEditState{L("1.00"), 0, 0}, u'-').State.Text, L("-1.00"));
    EXPECT_TRUE(m.KeyPress(TSpinEditState{L("1.00"), 0, 0}, u'5').Beep);
}

INSTANTIATE_TEST_SUITE_P(Locales, SpinFloatModelTest, ::testing::Values("en_US", "de_DE"));

} // namespace
} // namespace kvt
