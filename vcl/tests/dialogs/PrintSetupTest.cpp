// The print dialog: what it opens on and what the user's settings give back to the print job.

#include "vcl/dialogs/PrintSetup.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const QStringList kPrinters{QStringLiteral("Office"), QStringLiteral("Labels")};

TEST(PrintSetupTest, OpensOnTheStoredChoice) {
    TfPrintSetup form;
    form.Ini(kPrinters, TVLRPrintOptions(QStringLiteral("Labels"), 3, 2, 4), 7, 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Print"));
    EXPECT_EQ(form.cbPrinter->currentText(), QStringLiteral("Labels"));
    EXPECT_EQ(form.seCopies->value(), 3);
    EXPECT_TRUE(form.rbPages->isChecked());
    EXPECT_EQ(form.seFrom->value(), 2);
    EXPECT_EQ(form.seTo->value(), 4);
    EXPECT_EQ(form.seTo->maximum(), 7);
    // No page shown: the choice of it is not offered.
    EXPECT_TRUE(form.rbCurrent->isHidden());

    // A printer that has gone: the first one is offered.
    form.Ini(kPrinters, TVLRPrintOptions(QStringLiteral("Gone"), 1, 0, 0), 7, 3);
    EXPECT_EQ(form.cbPrinter->currentText(), QStringLiteral("Office"));
    EXPECT_TRUE(form.rbAll->isChecked());
    EXPECT_FALSE(form.rbCurrent->isHidden());
    EXPECT_EQ(form.rbCurrent->text(), QStringLiteral("Page shown (3)"));
}

// The system's default printer comes first and is marked; the dialog opens on it unless the
// document's printer is installed. The choice is the printer's name, never the mark.
TEST(PrintSetupTest, TheSystemsDefaultComesFirstAndMarked) {
    struct TCase {
        const char* Stored;
        const char* Opens; // the entry shown
        const char* Chosen;
    };
    const TCase cases[] = {
        {"", "Labels (default)", "Labels"},
        {"Gone", "Labels (default)", "Labels"},
        {"Office", "Office", "Office"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        TfPrintSetup form;
        form.Ini(kPrinters, TVLRPrintOptions(QString::fromLatin1(c.Stored), 1, 0, 0), 7, 0,
                 QStringLiteral("Labels"));
        ASSERT_EQ(form.cbPrinter->count(), 2);
        EXPECT_EQ(form.cbPrinter->itemText(0), QStringLiteral("Labels (default)"));
        EXPECT_EQ(form.cbPrinter->itemText(1), QStringLiteral("Office"));
        EXPECT_EQ(form.cbPrinter->currentText(), QString::fromLatin1(c.Opens));
        EXPECT_EQ(form.Choice().PrinterName, QString::fromLatin1(c.Chosen));
    }
}

TEST(PrintSetupTest, TheUsersSettingsAreTheChoice) {
    struct TCase {
        const char* Name;
        std::function<void(TfPrintSetup&)> Act;
        int Copies;
        int From;
        int To;
    };
    const TCase cases[] = {
        {"all pages", [](TfPrintSetup&) {}, 1, 0, 0},
        {"the page shown, twice",
         [](TfPrintSetup& f) {
             f.seCopies->setValue(2);
             f.rbCurrent->setChecked(true);
         },
         2, 5, 5},
        {"a typed range picks the range", [](TfPrintSetup& f) { f.seTo->setValue(6); }, 1, 1, 6},
        // The job judges the range; a reversed one is refused there with its reason.
        {"a reversed range goes as typed",
         [](TfPrintSetup& f) {
             f.seTo->setValue(3);
             f.seFrom->setValue(6);
         },
         1, 6, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TfPrintSetup form;
        form.Ini(kPrinters, TVLRPrintOptions(QStringLiteral("Labels"), 1, 0, 0), 7, 5);
        c.Act(form);
        const TVLRPrintOptions choice = form.Choice();
        EXPECT_EQ(choice.PrinterName, QStringLiteral("Labels"));
        EXPECT_EQ(choice.Copies, c.Copies);
        EXPECT_EQ(choice.FromPage, c.From);
        EXPECT_EQ(choice.ToPage, c.To);
    }
}

} // namespace
} // namespace kvt::test
