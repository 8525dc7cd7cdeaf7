// The table dialog on a real document: the column list and its buttons, the field list, the
// writes of every control inside one update batch each, and an item freed while it is open.

#include "vcl/dialogs/EdTable.h"

#include "core/foundation/Msg.h"
#include "core/items/Table.h"
#include "core/items/TablePart.h"
#include "draw/document/Shared.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/ColorSwatch.h"
#include "vcl/tests/common/EditDocument.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class EdTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        table = dynamic_cast<TVLRBaseTable*>(doc.AddBaseTable(10000, 10000, 80000, 40000));
        ASSERT_NE(table, nullptr);
        while (table->ColumnCount() > 0)
            table->Remove(1);
        table->SetDetail(QStringLiteral("Lines"));
        doc.AddToSelection(table, false);
        doc.Attach(&paints);
    }
    void TearDown() override { doc.Detach(&paints); }
    // Pending changes are painted first, so each count is of one write alone.
    void Flush() {
        doc.BeginUpdate(true);
        doc.EndUpdate();
        paints.Count = 0;
    }
    void Columns(std::initializer_list<const char*> aNames) {
        for (const char* n : aNames)
            table->AddColumn(QString::fromLatin1(n), QString());
    }
    QStringList Heads() const {
        QStringList l;
        for (int i = 1; i <= table->ColumnCount(); ++i)
            l << table->GetColumn(i)->ColumnHead()->Text();
        return l;
    }
    // The user clicks entry aIndex of the list.
    static void Pick(TfEdTable& f, int aIndex) {
        f.listColumns->setCurrentRow(aIndex);
        emit f.listColumns->itemClicked(f.listColumns->item(aIndex));
    }
    QStringList Listed(const TfEdTable& f) const {
        QStringList l;
        for (int i = 0; i < f.listColumns->count(); ++i)
            l << f.listColumns->item(i)->text();
        return l;
    }

    TVLRShared doc;
    TVLRBaseTable* table = nullptr;
    TScriptedServices services;
    TDialogServicesScope scope{services};
    TNoticeCounter paints{duPreview, chPaint};
};

TEST_F(EdTableTest, TableWithoutColumnsAsksAtOnce) {
    AddDetailData(doc);
    {
        TfEdTable form;
        form.Ini(&doc);
        EXPECT_EQ(services.Log, QStringList{QStringLiteral("Input Add Column / Name")});
        EXPECT_EQ(table->ColumnCount(), 0);
        EXPECT_EQ(form.listColumns->count(), 0);
        EXPECT_FALSE(form.SBUp->isEnabled());
        EXPECT_FALSE(form.SBDown->isEnabled());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Table"));
    }
    services.Inputs = {QStringLiteral("Qty")};
    TfEdTable form;
    form.Ini(&doc);
    EXPECT_EQ(Heads(), QStringList{QStringLiteral("Qty")});
    EXPECT_EQ(Listed(form), QStringList{QStringLiteral("Qty")});
    EXPECT_EQ(form.listColumns->currentRow(), 0);
    EXPECT_EQ(form.edHeaderText->text(), QStringLiteral("Qty"));
    // The field list offers the detail's fields.
    QStringList fields;
    for (int i = 0; i < form.CBoxFields->count(); ++i)
        fields << form.CBoxFields->itemText(i);
    EXPECT_EQ(fields, (QStringList{QStringLiteral("Qty"), QStringLiteral("Price")}));
}

TEST_F(EdTableTest, NoDetailFieldsHidesThePagesButAddStillAppends) {
    Columns({"A", "B"});
    TfEdTable form;
    form.Ini(&doc);
    EXPECT_EQ(services.Log, QStringList{QStringLiteral(
                                "Message Need to assign a detail data with fields to the table")});
    EXPECT_TRUE(form.PColumns->isHidden());
    EXPECT_EQ(form.listColumns->count(), 0);
    services.Inputs = {QStringLiteral("C")};
    QTest::mouseClick(form.butAdd, Qt::LeftButton);
    EXPECT_EQ(Heads(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Listed(form), QStringList{QStringLiteral("C")});
}

TEST_F(EdTableTest, MoveButtonsAndMoves) {
    AddDetailData(doc);
    Columns({"A", "B", "C"});
    TfEdTable form;
    form.Ini(&doc);
    TEdTableModel& m = form.Model();
    struct Case {
        int Select;
        bool Up, Down;
    };
    for (const Case c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}}) {
        m.Select(c.Select);
        EXPECT_EQ(m.UpEnabled, c.Up) << c.Select;
        EXPECT_EQ(m.DownEnabled, c.Down) << c.Select;
    }
    Pick(form, 2);
    Flush();
    QTest::mouseClick(form.SBUp, Qt::LeftButton);
    EXPECT_EQ(Heads(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(Listed(form), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(form.listColumns->currentRow(), 1);
    EXPECT_EQ(paints.Count, 1);
    // The first entry does not move up.
    m.Select(0);
    m.MoveUp();
    EXPECT_EQ(Heads(), (QStringList{"A", "C", "B"}));
    EXPECT_FALSE(m.UpEnabled);
    m.Select(2);
    m.MoveDown();
    EXPECT_EQ(Heads(), (QStringList{"A", "C", "B"}));
    // Deleting selects the first entry left; an empty list disables both and edits nothing.
    Flush();
    QTest::mouseClick(form.butDelete, Qt::LeftButton);
    EXPECT_EQ(Heads(), (QStringList{"A", "C"}));
    EXPECT_EQ(m.Selected, 0);
    EXPECT_EQ(paints.Count, 1);
    m.DeleteColumn();
    m.DeleteColumn();
    EXPECT_EQ(table->ColumnCount(), 0);
    EXPECT_FALSE(m.UpEnabled || m.DownEnabled);
    m.DeleteColumn();
    m.MoveDown();
    m.ChooseField(QStringLiteral("Qty"));
    EXPECT_EQ(table->ColumnCount(), 0);
}

TEST_F(EdTableTest, ChoosingAFieldRenamesEntryFieldAndTexts) {
    AddDetailData(doc);
    Columns({"A", "B"});
    TfEdTable form;
    form.Ini(&doc);
    Pick(form, 1);
    Flush();
    form.CBoxFields->setCurrentIndex(1);
    const TVLRColumn* c = table->GetColumn(2);
    EXPECT_EQ(c->Field(), QStringLiteral("Price"));
    EXPECT_EQ(c->ColumnHead()->Text(), QStringLiteral("Price"));
    EXPECT_EQ(c->ColumnRow()->Text(), QStringLiteral("Price"));
    EXPECT_EQ(Listed(form), (QStringList{"A", "Price"}));
    // A batch of its own: repainted at once.
    EXPECT_EQ(paints.Count, 1);
}

// Every control writes its value inside one update batch, also those that store without a
// notice of their own: one paint notice each.
TEST_F(EdTableTest, EveryWriteIsOneBatch) {
    AddDetailData(doc);
    Columns({"A", "B"});
    TfEdTable form;
    form.Ini(&doc);
    services.Color = QColor(10, 20, 30);
    const TVLRColumn* c = table->GetColumn(1);
    const TVLRTableCell* row = c->ColumnRow();
    const TVLRTableCell* head = c->ColumnHead();
    const TVLRTableCell* foot = c->ColumnFoot();
    struct Case {
        const char* Name;
        std::function<void()> Act;
        std::function<bool()> Done;
    };
    const Case cases[] = {
        {"format", [&] { form.edFormat->setText(QStringLiteral("0.0")); },
         [&] { return c->Format() == QStringLiteral("0.0"); }},
        {"row bold", [&] { form.Row.Bold->click(); }, [&] { return row->Bold(); }},
        {"row underline", [&] { form.Row.Underline->click(); }, [&] { return row->Underline(); }},
        {"footer underline", [&] { form.Foot.Underline->click(); },
         [&] { return foot->Underline(); }},
        {"row right", [&] { form.Row.Align[2]->click(); },
         [&] { return row->HorzAlign() == haRight; }},
        {"header centre", [&] { form.Head.Align[1]->click(); },
         [&] { return head->HorzAlign() == haCenter; }},
        {"row fill", [&] { form.Row.Fill->click(); }, [&] { return row->FillBackground(); }},
        {"row font height", [&] { form.Row.FontHeight->SetValue(7.5); },
         [&] { return qFuzzyCompare(row->FontHeight(), 7.5f); }},
        {"header height", [&] { form.Head.Height->SetValue(9.2); },
         [&] { return qAbs(head->Height() - 9.2f) < 0.001f; }},
        {"row interline", [&] { form.Row.Interline->SetValue(1.5); },
         [&] { return qFuzzyCompare(row->Interline(), 1.5f); }},
        {"wrap", [&] { form.ckWrapText->click(); },
         [&, was = row->WrapText()] { return row->WrapText() != was; }},
        {"header text", [&] { form.edHeaderText->setText(QStringLiteral("Head")); },
         [&] { return head->Text() == QStringLiteral("Head"); }},
        {"footer std dev", [&] { form.RGCalc->button(8)->click(); },
         [&] { return c->ColumnFoot()->Footer() == foStdDev; }},
        {"footer format", [&] { form.edFooterFormat->setText(QStringLiteral("#")); },
         [&] { return c->ColumnFoot()->Format() == QStringLiteral("#"); }},
        {"header font colour", [&] { form.Head.FontColor->OnMouseDown(); },
         [&] { return head->FontColor() == 0xFF0A141Eu; }},
        {"fixed", [&] { form.ckFixed->click(); }, [&] { return c->FixedWidth(); }},
    };
    for (const Case& k : cases) {
        // A change left pending: only a batch paints it now.
        Flush();
        doc.ChangeState(lsUpdate, nullptr);
        k.Act();
        EXPECT_TRUE(k.Done()) << k.Name;
        EXPECT_EQ(paints.Count, 1) << k.Name;
    }
    // An alignment button equal to the stored alignment writes nothing.
    Flush();
    form.Row.Align[2]->click();
    EXPECT_EQ(paints.Count, 0);
}

TEST_F(EdTableTest, ColoursInterlineFooterOrderAndJustify) {
    AddDetailData(doc);
    Columns({"A"});
    TVLRColumn* c = table->GetColumn(1);
    c->ColumnRow()->SetFontColor(0x40FF0000u);
    c->ColumnRow()->SetHorzAlign(haJustify);
    TfEdTable form;
    form.Ini(&doc);
    // Justified text presses none of the three buttons.
    for (QToolButton* b : form.Row.Align)
        EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(form.Row.FontColor->Color(), QColor(255, 0, 0));
    // A cancelled picker changes nothing; a chosen colour is written opaque.
    form.Row.FontColor->OnMouseDown();
    EXPECT_EQ(c->ColumnRow()->FontColor(), 0x40FF0000u);
    EXPECT_EQ(services.Log.last(), QStringLiteral("Color #ff0000"));
    services.Color = QColor(0, 128, 0);
    form.Row.FontColor->OnMouseDown();
    EXPECT_EQ(c->ColumnRow()->FontColor(), 0xFF008000u);
    EXPECT_EQ(form.Row.FontColor->Color(), QColor(0, 128, 0));
    // The interline is stored within 0.2 to 3.0.
    for (const auto& [given, stored] : {std::pair{5.0f, 3.0f}, std::pair{0.1f, 0.2f}}) {
        form.Model().Write(
            [&, given = given](TVLRColumn& col) { col.ColumnHead()->SetInterline(given); });
        EXPECT_FLOAT_EQ(c->ColumnHead()->Interline(), stored);
    }
    const QStringList order = {TVLRMsg::GetListValue(QStringLiteral("None")),
                               TVLRMsg::GetDialogsValue(QStringLiteral("Count")),
                               TVLRMsg::GetDialogsValue(QStringLiteral("Min")),
                               TVLRMsg::GetDialogsValue(QStringLiteral("Max")),
                               TVLRMsg::GetDialogsValue(QStringLiteral("Sum")),
                               TVLRMsg::GetDialogsValue(QStringLiteral("Mean")),
                               TVLRMsg::GetDialogsValue(QStringLiteral("Median")),
                               TVLRMsg::GetDialogsValue(QStringLiteral("Variance")),
                               TVLRMsg::GetDialogsValue(QStringLiteral("StdDev"))};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(form.RGCalc->button(i)->text(), order[i]);
        form.RGCalc->button(i)->click();
        EXPECT_EQ(int(c->ColumnFoot()->Footer()), i);
    }
    EXPECT_EQ(form.Row.labInterline->text(), TVLRMsg::GetPropValue(QStringLiteral("Iterline")));
    // The width spin shows the share the column keeps.
    form.seWidth->SetValue(40);
    EXPECT_FLOAT_EQ(static_cast<float>(form.seWidth->Value()), c->Percent());
}

TEST_F(EdTableTest, InsertKeyAnywhereAsksForAColumn) {
    AddDetailData(doc);
    Columns({"A"});
    TfEdTable form;
    form.Ini(&doc);
    services.Inputs = {QStringLiteral("B")};
    QTest::keyClick(form.edHeaderText, Qt::Key_Insert);
    EXPECT_EQ(Heads(), (QStringList{"A", "B"}));
    EXPECT_EQ(form.listColumns->currentRow(), 1);
}

// A tool may free the table while the dialog is open: the handlers then change nothing.
TEST_F(EdTableTest, FreedTableLeavesTheHandlersHarmless) {
    AddDetailData(doc);
    Columns({"A", "B"});
    TfEdTable form;
    form.Ini(&doc);
    doc.ClearSelection(false);
    doc.AddToSelection(doc.AddBaseRectangle(0, 0, 10000, 10000), false);
    form.Row.Bold->click();
    form.CBoxFields->setCurrentIndex(1);
    form.Model().MoveDown();
    form.Model().DeleteColumn();
    services.Inputs = {QStringLiteral("C")};
    EXPECT_FALSE(form.Model().AddColumn());
    EXPECT_EQ(Heads(), (QStringList{"A", "B"}));
    EXPECT_FALSE(table->GetColumn(1)->ColumnRow()->Bold());
}

TEST_F(EdTableTest, Screenshot) {
    AddDetailData(doc);
    Columns({"Qty", "Price"});
    TfEdTable form;
    form.Ini(&doc);
    form.show();
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(form.grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/table_dialog.png")));
}

} // namespace
} // namespace kvt::test
