// The value-list and question dialogs run as their openers run them, over a real document:
// keys, captions, names refused, deletions asked and edits kept, the document held meanwhile.

#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "vcl/dialogs/Labelling.h"
#include "vcl/dialogs/ListAsk.h"
#include "vcl/dialogs/ListVal.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class DataListsTest : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(QString()); }
    TVLRShared doc;
    TScriptedServices services;
    TDialogServicesScope scope{services};
};

QStringList Column(const QTableWidget& aGrid) {
    QStringList l;
    for (int r = 0; r < aGrid.rowCount(); ++r)
        l << (aGrid.item(r, 0) ? aGrid.item(r, 0)->text() : QString());
    return l;
}

TEST_F(DataListsTest, ValueListsByKeysAndButtons) {
    int held = -1;
    services.Inputs = {QStringLiteral("Sizes"), QStringLiteral("sizes")};
    services.OnExec = [&](QDialog& aDialog) {
        auto& f = dynamic_cast<TfListVal&>(aDialog);
        held = doc.ModalEditCount();
        EXPECT_EQ(fListVal, &f);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("List of values"));
        EXPECT_EQ(f.butAdd->text(), QStringLiteral("Add (Ctrl + Ins)"));
        EXPECT_EQ(f.butAddVal->text(), QStringLiteral("Add (Ins)"));
        // No list yet: nothing selected and no value can be added.
        EXPECT_EQ(f.cbListVal->currentIndex(), -1);
        QTest::mouseClick(f.butAddVal, Qt::LeftButton);
        EXPECT_EQ(f.sgValues->rowCount(), 1);
        QTest::keyClick(f.sgValues, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(f.cbListVal->currentText(), QStringLiteral("Sizes"));
        QTest::keyClick(f.sgValues, Qt::Key_Insert);
        QTest::keyClick(f.cbListVal, Qt::Key_Insert);
        EXPECT_EQ(f.sgValues->rowCount(), 2);
        EXPECT_EQ(f.sgValues->currentRow(), 1);
        f.sgValues->item(0, 0)->setText(QStringLiteral("S"));
        f.sgValues->item(1, 0)->setText(QStringLiteral("M"));
        // The same name in other letters is refused.
        QTest::mouseClick(f.butAdd, Qt::LeftButton);
        EXPECT_EQ(services.Log.last(), QStringLiteral("Error The name is already assigned"));
        EXPECT_EQ(f.cbListVal->count(), 1);
        return int(QDialog::Accepted);
    };
    ShowListVal(doc);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(doc.ModalEditCount(), 0);
    EXPECT_EQ(fListVal, nullptr);
    EXPECT_EQ(services.Log.count(QStringLiteral("Input List name / Name:")), 2);
    ASSERT_EQ(doc.Data()->NumListVal(), 1);
    EXPECT_EQ(doc.Data()->ListVal(1)->Values(),
              (QStringList{QStringLiteral("S"), QStringLiteral("M")}));
}

TEST_F(DataListsTest, AnOpenCellEditorIsKeptOnOK) {
    ASSERT_TRUE(doc.Data()->AddListVal(QStringLiteral("Sizes")));
    services.OnExec = [&](QDialog& aDialog) {
        auto& f = dynamic_cast<TfListVal&>(aDialog);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.sgValues->setFocus();
        f.sgValues->editItem(f.sgValues->item(0, 0));
        QWidget* editor = QApplication::focusWidget();
        EXPECT_NE(editor, f.sgValues);
        QTest::keyClicks(editor, QStringLiteral("XL"));
        // Confirmed while the cell is still being edited.
        return int(QDialog::Accepted);
    };
    ShowListVal(doc);
    EXPECT_EQ(doc.Data()->ListVal(1)->Values(), QStringList{QStringLiteral("XL")});
}

TEST_F(DataListsTest, DeletingAListAsksAndSelectsThePrevious) {
    for (const char* name : {"A", "B"}) {
        ASSERT_TRUE(doc.Data()->AddListVal(QString::fromLatin1(name)));
        doc.Data()
            ->ListVal(doc.Data()->NumListVal())
            ->AssignValues({QString::fromLatin1(name).toLower()});
    }
    services.Answers = {mbCancel, mbYes, mbYes};
    services.OnExec = [&](QDialog& aDialog) {
        auto& f = dynamic_cast<TfListVal&>(aDialog);
        f.cbListVal->setCurrentIndex(1);
        emit f.cbListVal->activated(1);
        EXPECT_EQ(Column(*f.sgValues), QStringList{QStringLiteral("b")});
        QTest::mouseClick(f.butDelete, Qt::LeftButton);
        EXPECT_EQ(services.Log.last(), QStringLiteral("Confirmation Delete selected list?"));
        EXPECT_EQ(services.LastButtons, unsigned(mbYes | mbCancel));
        EXPECT_EQ(f.cbListVal->count(), 2);
        QTest::mouseClick(f.butDelete, Qt::LeftButton);
        EXPECT_EQ(f.cbListVal->count(), 1);
        EXPECT_EQ(f.cbListVal->currentText(), QStringLiteral("A"));
        EXPECT_EQ(Column(*f.sgValues), QStringList{QStringLiteral("a")});
        QTest::mouseClick(f.butDelete, Qt::LeftButton);
        EXPECT_EQ(f.cbListVal->currentIndex(), -1);
        EXPECT_EQ(Column(*f.sgValues), QStringList{QString()});
        return int(QDialog::Accepted);
    };
    ShowListVal(doc);
    EXPECT_EQ(doc.Data()->NumListVal(), 0);
}

TEST_F(DataListsTest, QuestionsKeepTextAndTypeAndDeleteClears) {
    services.Inputs = {QStringLiteral("Date")};
    services.OnExec = [&](QDialog& aDialog) {
        auto& f = dynamic_cast<TfListAsk&>(aDialog);
        EXPECT_EQ(doc.ModalEditCount(), 1);
        EXPECT_EQ(f.butAdd->text(), QStringLiteral("Add (Ins)"));
        EXPECT_EQ(f.cbType->count(), 4);
        EXPECT_EQ(f.cbType->itemText(3), QStringLiteral("Date-Time"));
        QTest::keyClick(f.memQuest, Qt::Key_Insert);
        EXPECT_EQ(f.cbListAsk->currentText(), QStringLiteral("Date"));
        QTest::keyClicks(f.memQuest, QStringLiteral("When?"));
        QTest::keyClick(f.cbType, Qt::Key_End);
        // Both reached the document at once.
        EXPECT_EQ(doc.Data()->Questions(1)->Question(), QStringLiteral("When?"));
        EXPECT_EQ(doc.Data()->Questions(1)->AskType(), atDateTime);
        return int(QDialog::Accepted);
    };
    ShowListAsk(doc);
    EXPECT_EQ(services.Log.value(1), QStringLiteral("Input Question name / Name:"));
    services.Answers = {mbYes};
    services.OnExec = [&](QDialog& aDialog) {
        auto& f = dynamic_cast<TfListAsk&>(aDialog);
        EXPECT_EQ(f.memQuest->toPlainText(), QStringLiteral("When?"));
        EXPECT_EQ(f.cbType->currentIndex(), int(atDateTime));
        QTest::mouseClick(f.butDelete, Qt::LeftButton);
        EXPECT_EQ(services.Log.last(), QStringLiteral("Confirmation Delete selected question?"));
        EXPECT_EQ(f.memQuest->toPlainText(), QString());
        EXPECT_EQ(f.cbType->currentIndex(), -1);
        return int(QDialog::Accepted);
    };
    ShowListAsk(doc);
    EXPECT_EQ(doc.Data()->NumQuestions(), 0);
}

// Both dialogs end with the platform's OK and Cancel; Cancel gives the document back the lists
// and questions it had, whatever was added, deleted or typed.
TEST_F(DataListsTest, CancelPutsListsAndQuestionsBack) {
    ASSERT_TRUE(doc.Data()->AddListVal(QStringLiteral("Sizes")));
    doc.Data()->ListVal(1)->AssignValues({QStringLiteral("S"), QStringLiteral("M")});
    ASSERT_TRUE(doc.Data()->AddAskVal(QStringLiteral("Date")));
    doc.Data()->Questions(1)->SetQuestion(QStringLiteral("When?"));
    doc.Data()->Questions(1)->SetAskType(atDateTime);
    services.Inputs = {QStringLiteral("Colours"), QStringLiteral("Name")};
    services.Answers = {mbYes, mbYes};
    const auto buttons = [](QDialog& aDialog) {
        QStringList texts;
        for (auto* b : aDialog.findChildren<QPushButton*>())
            if (b->parent() != &aDialog) texts << b->text().remove(u'&');
        texts.sort();
        return texts;
    };
    services.OnExec = [&](QDialog& aDialog) {
        auto& f = dynamic_cast<TfListVal&>(aDialog);
        EXPECT_EQ(buttons(f), (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
        f.sgValues->item(0, 0)->setText(QStringLiteral("XS"));
        QTest::mouseClick(f.butAdd, Qt::LeftButton);
        EXPECT_EQ(f.cbListVal->count(), 2);
        QTest::mouseClick(f.butDelete, Qt::LeftButton);
        QTest::mouseClick(f.butDelete, Qt::LeftButton);
        EXPECT_EQ(f.cbListVal->count(), 0);
        return int(QDialog::Rejected);
    };
    ShowListVal(doc);
    ASSERT_EQ(doc.Data()->NumListVal(), 1);
    EXPECT_EQ(doc.Data()->ListVal(1)->Name(), QStringLiteral("Sizes"));
    EXPECT_EQ(doc.Data()->ListVal(1)->Values(),
              (QStringList{QStringLiteral("S"), QStringLiteral("M")}));

    services.OnExec = [&](QDialog& aDialog) {
        auto& f = dynamic_cast<TfListAsk&>(aDialog);
        EXPECT_EQ(buttons(f), (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
        QTest::keyClicks(f.memQuest, QStringLiteral(" Today?"));
        QTest::keyClick(f.memQuest, Qt::Key_Insert);
        EXPECT_EQ(doc.Data()->NumQuestions(), 2);
        QTest::mouseClick(f.butDelete, Qt::LeftButton);
        return int(QDialog::Rejected);
    };
    ShowListAsk(doc);
    ASSERT_EQ(doc.Data()->NumQuestions(), 1);
    EXPECT_EQ(doc.Data()->Questions(1)->Name(), QStringLiteral("Date"));
    EXPECT_EQ(doc.Data()->Questions(1)->Question(), QStringLiteral("When?"));
    EXPECT_EQ(doc.Data()->Questions(1)->AskType(), atDateTime);
}

// Opened from the label-sheet dialog's data page, the two dialogs end the same way: Cancel
// gives the document back what it had.
TEST_F(DataListsTest, FromTheSheetDialogCancelPutsThemBackToo) {
    ASSERT_TRUE(doc.Data()->AddListVal(QStringLiteral("Sizes")));
    services.Inputs = {QStringLiteral("Colours"), QStringLiteral("Date")};
    TfLabelling sheet;
    sheet.Ini(doc);
    int runs = 0;
    services.OnExec = [&](QDialog& aDialog) {
        ++runs;
        if (auto* f = dynamic_cast<TfListVal*>(&aDialog))
            QTest::mouseClick(f->butAdd, Qt::LeftButton);
        if (auto* f = dynamic_cast<TfListAsk*>(&aDialog))
            QTest::keyClick(f->memQuest, Qt::Key_Insert);
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(sheet.butListVal, Qt::LeftButton);
    QTest::mouseClick(sheet.butAskList, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(fListVal, nullptr);
    EXPECT_EQ(fListAsk, nullptr);
    EXPECT_EQ(doc.Data()->NumListVal(), 1);
    EXPECT_EQ(doc.Data()->NumQuestions(), 0);
}

// Without a list the grid's one row is no value: nothing is chosen in it, it takes no typing,
// and only adding a list is offered.
TEST_F(DataListsTest, WithoutAListTheGridOffersNothing) {
    services.Inputs = {QStringLiteral("Sizes")};
    services.OnExec = [&](QDialog& aDialog) {
        auto& f = dynamic_cast<TfListVal&>(aDialog);
        EXPECT_EQ(f.sgValues->rowCount(), 1);
        EXPECT_EQ(f.sgValues->currentRow(), -1);
        EXPECT_TRUE(f.sgValues->selectedItems().isEmpty());
        EXPECT_EQ(f.sgValues->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(f.butDelete->isEnabled());
        EXPECT_FALSE(f.butAddVal->isEnabled());
        EXPECT_FALSE(f.butDeleteVal->isEnabled());
        EXPECT_TRUE(f.butAdd->isEnabled());
        QTest::mouseClick(f.butAdd, Qt::LeftButton);
        EXPECT_EQ(f.sgValues->currentRow(), 0);
        EXPECT_NE(f.sgValues->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_TRUE(f.butDeleteVal->isEnabled());
        return int(QDialog::Accepted);
    };
    ShowListVal(doc);
    EXPECT_EQ(doc.Data()->NumListVal(), 1);
}

} // namespace
} // namespace kvt::test
