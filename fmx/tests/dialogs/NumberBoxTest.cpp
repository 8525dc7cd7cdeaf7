// The Quick number boxes typed into as a user does, on the label-sheet dialog: the keys go
// through the spin rules (separators, refused characters, the decimals' room, the caret rules
// of Backspace and Delete, arrow steps), and what the dialog keeps is shown back. The
// whole-row boxes take a typed 2.5 as the dialog rounds it.

#include "core/document/settings/Measure.h"
#include "draw/document/Shared.h"
#include "fmx/dialogs/LabellingQuick.h"
#include "fmx/dialogs/NumberBoxRules.h"
#include "fmx/tests/dialogs/DialogTesting.h"

#include <QLocale>
#include <QQuickWindow>

namespace kvt::test {
namespace {

class NumberBoxTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        fDoc.SetEditorMode(emLabelling);
        fDoc.SetUnits(unMM);
    }
    void TearDown() override {
        fHost.reset();
        fModel.reset();
        QLocale::setDefault(QLocale::system());
        DialogTest::TearDown();
    }
    void Open(const char* aLocale) {
        fHost.reset();
        fModel.reset();
        QLocale::setDefault(QLocale(QString::fromLatin1(aLocale)));
        fModel = std::make_unique<TLabellingQuick>(fDoc);
        fHost = std::make_unique<TQuickDialogHost>(fEngine.Engine(),
                                                   QStringLiteral("LabellingDialog"), fModel.get());
        Show(*fHost);
    }
    QQuickItem* Box(const char* aName) {
        QQuickItem* item = FindItem(*fHost, QString::fromLatin1(aName));
        EXPECT_NE(item, nullptr) << aName;
        return item;
    }
    QString Shown(const char* aName) { return Box(aName)->property("text").toString(); }
    double Value(const char* aKey) {
        return fModel->values().value(QLatin1String(aKey)).toDouble();
    }
    void Key(int aKey) {
        KeyClick(fHost->Window(), aKey, Qt::NoModifier);
        QCoreApplication::processEvents();
    }

    TVLRShared fDoc;
    std::unique_ptr<TLabellingQuick> fModel;
    std::unique_ptr<TQuickDialogHost> fHost;
};

TEST_F(NumberBoxTest, TypedTextGoesThroughTheSpinRules) {
    struct TCase {
        const char* Locale;
        const char* Box;
        const char* Key;
        const char* Typed;
        const char* Shown;
        double Kept;
    };
    const TCase cases[] = {
        // Whole rows and columns: the dialog rounds half to even.
        {"en_US", "se_rows", "rows", "2.5", "2", 2},
        {"en_US", "se_rows", "rows", "3.5", "4", 4},
        {"en_US", "se_columns", "columns", "7", "7", 7},
        // Out of the box's range: the dialog's limit, shown back at once.
        {"en_US", "se_rows", "rows", "999", "200", 200},
        {"en_US", "se_width", "width", "12.5", "12.50", 12.5},
        {"de_DE", "se_width", "width", "12,5", "12,50", 12.5},
        // A point types the locale's separator.
        {"de_DE", "se_width", "width", "7.25", "7,25", 7.25},
        // Letters are refused; the decimals have room for two digits only.
        {"en_US", "se_width", "width", "1a2b", "12.00", 12},
        {"en_US", "se_width", "width", "1.234", "1.23", 1.23},
        {"en_US", "se_margLeft", "margLeft", "-5", "-5.00", -5},
        {"en_US", "se_margLeft", "margLeft", "-25", "-10.00", -10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " " + c.Box + " " + c.Typed);
        Open(c.Locale);
        TypeInto(*fHost, QString::fromLatin1(c.Box), QString::fromLatin1(c.Typed));
        EXPECT_EQ(Shown(c.Box), QString::fromLatin1(c.Shown));
        EXPECT_NEAR(Value(c.Key), c.Kept, 1e-5);
    }
    SaveWindowPicture(fHost->Window(), QStringLiteral("number-box"));
}

TEST_F(NumberBoxTest, ArrowsStepAndEditingKeysKeepTheSeparator) {
    Open("en_US");
    TypeInto(*fHost, QStringLiteral("se_width"), QStringLiteral("12.5"));
    QQuickItem* box = Box("se_width");
    ClickItem(*fHost, QStringLiteral("se_width"));
    Key(Qt::Key_Up);
    EXPECT_EQ(Shown("se_width"), QStringLiteral("12.60"));
    EXPECT_NEAR(Value("width"), 12.6, 1e-5);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Shown("se_width"), QStringLiteral("12.40"));

    struct TCase {
        const char* Text;
        int Caret;
        int Key;
        const char* After;
        int CaretAfter;
    };
    const TCase cases[] = {
        // Backspace right behind the separator only moves the caret.
        {"12.40", 3, Qt::Key_Backspace, "12.40", 2},
        // Delete in front of it steps over it.
        {"12.40", 2, Qt::Key_Delete, "12.40", 3},
        // The one digit before the separator becomes 0 instead of going.
        {"2.40", 1, Qt::Key_Backspace, "0.40", 1},
        // Elsewhere the keys edit as usual.
        {"12.40", 5, Qt::Key_Backspace, "12.4", 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " " + std::to_string(c.Caret));
        box->setProperty("text", QString::fromLatin1(c.Text));
        box->setProperty("cursorPosition", c.Caret);
        Key(c.Key);
        EXPECT_EQ(box->property("text").toString(), QString::fromLatin1(c.After));
        EXPECT_EQ(box->property("cursorPosition").toInt(), c.CaretAfter);
    }
}

TEST(NumberBoxRules, ShowsWhatItsOwnerKeptAndStepsWithinItsLimits) {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    TNumberBoxRules rules;
    rules.setFrom(-10);
    rules.setTo(100);
    rules.setStepSize(0.5);
    // The owner's value is shown as kept, inside the limits or not.
    EXPECT_EQ(rules.textOf(-25), QStringLiteral("-25.00"));
    EXPECT_EQ(rules.textOf(1234.5), QStringLiteral("1,234.50"));
    EXPECT_DOUBLE_EQ(rules.valueOf(QStringLiteral("1,234.50")), 1234.5);
    EXPECT_DOUBLE_EQ(rules.valueOf(QStringLiteral("abc")), -10);
    EXPECT_DOUBLE_EQ(rules.step(QStringLiteral("99.80"), true), 100);
    EXPECT_DOUBLE_EQ(rules.step(QStringLiteral("-9.80"), false), -10);
    rules.setDecimals(0);
    EXPECT_EQ(rules.textOf(3), QStringLiteral("3"));
    // Whole-number boxes step by whole numbers.
    EXPECT_DOUBLE_EQ(rules.step(QStringLiteral("3"), true), 4);
    QLocale::setDefault(QLocale::system());
}

} // namespace
} // namespace kvt::test
