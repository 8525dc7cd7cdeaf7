// The Quick table dialog on a real document, used through its window: the first column asked
// for at once, the pages without detail fields, the width share after balancing, the field
// choice, the alignment buttons, the colour swatches and the writes of the controls.

#include "core/items/Table.h"
#include "core/items/TablePart.h"
#include "draw/document/Shared.h"
#include "fmx/dialogs/EdTableQuick.h"
#include "fmx/tests/dialogs/EntryDialogTesting.h"

#include <QQuickWindow>
#include <array>
#include <cmath>

namespace kvt::test {
namespace {

class TableEditorDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        fTable = dynamic_cast<TVLRBaseTable*>(fDoc.AddBaseTable(10000, 10000, 90000, 40000));
        ASSERT_NE(fTable, nullptr);
        while (fTable->ColumnCount() > 0)
            fTable->Remove(1);
        fTable->SetDetail(QStringLiteral("Lines"));
        fDoc.AddToSelection(fTable, false);
    }
    void Columns(std::initializer_list<const char*> aNames) {
        for (const char* n : aNames)
            fTable->AddColumn(QString::fromLatin1(n), QString());
    }
    void Open() {
        fModel = std::make_unique<TEdTableQuick>(
            fDoc, fDialogs, QStringList{QStringLiteral("Arial"), QStringLiteral("Courier New")});
        fHost = std::make_unique<TQuickDialogHost>(fEngine.Engine(),
                                                   QStringLiteral("EdTableDialog"), fModel.get());
        Show(*fHost);
    }
    QQuickItem* Item(const char* aName) { return FindItem(*fHost, QString::fromLatin1(aName)); }
    bool Enabled(const char* aName) {
        QQuickItem* item = Item(aName);
        return item && item->isEnabled();
    }
    bool Checked(const char* aName) {
        QQuickItem* item = Item(aName);
        return item && item->property("checked").toBool();
    }
    QString Text(const char* aName) {
        QQuickItem* item = Item(aName);
        return item ? item->property("text").toString() : QString();
    }
    void Click(const char* aName) { ClickItem(*fHost, QString::fromLatin1(aName)); }
    void Page(const char* aTab) { Click(aTab); }
    QStringList Heads() const {
        QStringList heads;
        for (int i = 1; i <= fTable->ColumnCount(); ++i)
            heads << fTable->GetColumn(i)->ColumnHead()->Text();
        return heads;
    }
    TVLRColumn& Col(int aIndex) { return *fTable->GetColumn(aIndex); }

    TVLRShared fDoc;
    TVLRBaseTable* fTable = nullptr;
    TScriptedModelDialogs fDialogs;
    std::unique_ptr<TEdTableQuick> fModel;
    std::unique_ptr<TQuickDialogHost> fHost;
};

TEST_F(TableEditorDialogTest, ATableWithoutColumnsAsksForOneAtOnce) {
    AddDetailData(fDoc);
    // Cancelled: nothing added, both move buttons off.
    Open();
    EXPECT_EQ(fDialogs.Log, QStringList{QStringLiteral("Input Add Column / Name")});
    EXPECT_EQ(fTable->ColumnCount(), 0);
    EXPECT_TRUE(fModel->columns().isEmpty());
    EXPECT_FALSE(Enabled("butUp"));
    EXPECT_FALSE(Enabled("butDown"));
    EXPECT_FALSE(Enabled("butDelete"));
    EXPECT_EQ(fHost->Window().title(), QStringLiteral("Table"));
    // Answered: the column is added, listed and shown.
    fDialogs.Inputs = {QStringLiteral("Qty")};
    Open();
    EXPECT_EQ(Heads(), QStringList{QStringLiteral("Qty")});
    EXPECT_EQ(fModel->columns(), QStringList{QStringLiteral("Qty")});
    EXPECT_EQ(fModel->selected(), 0);
    EXPECT_EQ(Text("edHeaderText"), QStringLiteral("Qty"));
    EXPECT_EQ(fModel->fields(), (QStringList{QStringLiteral("Qty"), QStringLiteral("Price")}));
    SaveWindowPicture(fHost->Window(), QStringLiteral("table-header"));
}

TEST_F(TableEditorDialogTest, WithoutDetailFieldsThePagesAreHidden) {
    Columns({"A", "B"});
    Open();
    EXPECT_EQ(fDialogs.Log, QStringList{QStringLiteral(
                                "Message Need to assign a detail data with fields to the table")});
    EXPECT_EQ(Item("PColumns"), nullptr);
    EXPECT_EQ(Item("tabColumn"), nullptr);
    // The list stays; a column can still be added.
    fDialogs.Inputs = {QStringLiteral("C")};
    Click("butAdd");
    EXPECT_EQ(Heads(), (QStringList{"A", "B", "C"}));
}

TEST_F(TableEditorDialogTest, TheWidthBoxShowsTheShareAfterBalancing) {
    AddDetailData(fDoc);
    Columns({"A", "B", "C"});
    Open();
    Click("column2");
    Page("tabColumn");
    const struct {
        const char* Typed;
        float Own;
        float Others;
    } cases[] = {
        {"30", 30, 35},
        // Whole per cents only.
        {"20.4", 20, 40},
        // At least 1.
        {"0", 1, 49.5},
        // A share that leaves nothing for the others is not taken.
        {"100", 1, 49.5},
        {"50", 50, 25},
    };
    TPaintCounter paints;
    fDoc.Attach(&paints);
    for (const auto& c : cases) {
        paints.Count = 0;
        TypeInto(*fHost, QStringLiteral("seWidth"), QString::fromLatin1(c.Typed));
        // The table is laid out and painted again.
        EXPECT_GE(paints.Count, 1) << c.Typed;
        EXPECT_FLOAT_EQ(Col(2).Percent(), c.Own) << c.Typed;
        EXPECT_FLOAT_EQ(Col(1).Percent(), c.Others) << c.Typed;
        EXPECT_FLOAT_EQ(Col(3).Percent(), c.Others) << c.Typed;
        EXPECT_EQ(Text("seWidth"), QString::number(std::round(c.Own))) << c.Typed;
    }
    fDoc.Detach(&paints);
    Click("column1");
    EXPECT_EQ(Text("seWidth"), QStringLiteral("25"));
}

TEST_F(TableEditorDialogTest, AFieldRenamesTheLineAndTheHeader) {
    AddDetailData(fDoc);
    Columns({"A", "B"});
    Open();
    Click("column2");
    Page("tabColumn");
    QQuickItem* fields = Item("cBoxFields");
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->property("currentIndex").toInt(), -1);
    // The second field, chosen with the arrow key on the closed list.
    fields->forceActiveFocus();
    KeyClick(fHost->Window(), Qt::Key_Down, Qt::NoModifier);
    KeyClick(fHost->Window(), Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(Col(2).Field(), QStringLiteral("Price"));
    EXPECT_EQ(Col(2).ColumnHead()->Text(), QStringLiteral("Price"));
    EXPECT_EQ(Col(2).ColumnRow()->Text(), QStringLiteral("Price"));
    EXPECT_EQ(fModel->columns(), (QStringList{"A", "Price"}));
    EXPECT_EQ(Item("column2")->property("text").toString(), QStringLiteral("Price"));
    EXPECT_EQ(Col(1).Field(), QString());
    SaveWindowPicture(fHost->Window(), QStringLiteral("table-column"));
}

TEST_F(TableEditorDialogTest, AlignmentButtonsFollowTheCell) {
    AddDetailData(fDoc);
    Columns({"A"});
    const struct {
        TKVTHorzAlign Align;
        std::array<bool, 3> Pressed;
    } cases[] = {{haLeft, {true, false, false}},
                 {haCenter, {false, true, false}},
                 {haRight, {false, false, true}},
                 {haJustify, {false, false, false}}};
    for (const auto& c : cases) {
        Col(1).ColumnRow()->SetHorzAlign(c.Align);
        Open();
        Page("tabColumn");
        EXPECT_EQ((std::array<bool, 3>{Checked("sbColHorzLeft"), Checked("sbColHorzCenter"),
                                       Checked("sbColHorzRight")}),
                  c.Pressed)
            << int(c.Align);
    }
    // A click presses one; a second click on it keeps it pressed.
    for (int i = 0; i < 2; ++i) {
        Click("sbColHorzCenter");
        EXPECT_EQ(Col(1).ColumnRow()->HorzAlign(), haCenter);
        EXPECT_TRUE(Checked("sbColHorzCenter"));
        EXPECT_FALSE(Checked("sbColHorzRight"));
    }
    Click("sbColVertBottom");
    EXPECT_EQ(Col(1).ColumnRow()->VertAlign(), vaBottom);
    EXPECT_EQ(Col(1).ColumnHead()->VertAlign(), vaCenter);
    Page("tabFooter");
    Click("SBFRight");
    EXPECT_EQ(Col(1).ColumnFoot()->HorzAlign(), haRight);
    EXPECT_EQ(Col(1).ColumnHead()->HorzAlign(), haLeft);
}

TEST_F(TableEditorDialogTest, EachSwatchSetsOnlyItsColour) {
    AddDetailData(fDoc);
    Columns({"A"});
    Open();
    const auto colours = [&] {
        const TVLRColumn& c = Col(1);
        return std::array<TAlphaColor, 6>{c.ColumnRow()->BackColor(),  c.ColumnRow()->FontColor(),
                                          c.ColumnHead()->BackColor(), c.ColumnHead()->FontColor(),
                                          c.ColumnFoot()->BackColor(), c.ColumnFoot()->FontColor()};
    };
    const struct {
        const char* Tab;
        const char* Swatch;
        size_t Slot;
    } cases[] = {{"tabColumn", "ShColColor", 0}, {"tabColumn", "ShColFontColor", 1},
                 {"tabHeader", "ShHColor", 2},   {"tabHeader", "ShHeadFontColor", 3},
                 {"tabFooter", "ShFColor", 4},   {"tabFooter", "ShFFontColor", 5}};
    TAlphaColor next = 0x80102030;
    for (const auto& c : cases) {
        Page(c.Tab);
        auto expected = colours();
        // Cancelled: nothing changes.
        fDialogs.ColorAnswer.reset();
        Click(c.Swatch);
        EXPECT_EQ(colours(), expected) << c.Swatch;
        // Chosen: that colour alone, alpha and all, and the swatch shows it.
        fDialogs.ColorAnswer = ++next;
        Click(c.Swatch);
        expected[c.Slot] = next;
        EXPECT_EQ(colours(), expected) << c.Swatch;
        EXPECT_EQ(Item(c.Swatch)->property("color").value<QColor>().rgba(), next) << c.Swatch;
    }
}

TEST_F(TableEditorDialogTest, ControlsWriteTheirCellOnly) {
    AddDetailData(fDoc);
    Columns({"A"});
    Open();
    TVLRColumn& c = Col(1);
    const struct {
        const char* Tab;
        const char* Control;
        std::function<bool()> Value;
    } toggles[] = {
        {"tabColumn", "ckFillCol", [&] { return c.ColumnRow()->FillBackground(); }},
        {"tabColumn", "ckColBold", [&] { return c.ColumnRow()->Bold(); }},
        {"tabColumn", "ckColItalic", [&] { return c.ColumnRow()->Italic(); }},
        {"tabColumn", "ckColUnderline", [&] { return c.ColumnRow()->Underline(); }},
        {"tabColumn", "ckWrapText", [&] { return c.ColumnRow()->WrapText(); }},
        {"tabColumn", "ckFixed", [&] { return c.FixedWidth(); }},
        {"tabHeader", "CBVisibleHead", [&] { return c.ColumnHead()->Visible(); }},
        {"tabHeader", "ckHeadFill", [&] { return c.ColumnHead()->FillBackground(); }},
        {"tabHeader", "ckHeadBold", [&] { return c.ColumnHead()->Bold(); }},
        {"tabHeader", "ckHeadItalic", [&] { return c.ColumnHead()->Italic(); }},
        {"tabHeader", "ckHeadUnderline", [&] { return c.ColumnHead()->Underline(); }},
        {"tabFooter", "ckFootFill", [&] { return c.ColumnFoot()->FillBackground(); }},
        {"tabFooter", "ckFootBold", [&] { return c.ColumnFoot()->Bold(); }},
        {"tabFooter", "ckFootItalic", [&] { return c.ColumnFoot()->Italic(); }},
        {"tabFooter", "ckFootUnderline", [&] { return c.ColumnFoot()->Underline(); }},
    };
    TPaintCounter paints;
    fDoc.Attach(&paints);
    for (const auto& t : toggles) {
        Page(t.Tab);
        const bool before = t.Value();
        paints.Count = 0;
        Click(t.Control);
        EXPECT_EQ(t.Value(), !before) << t.Control;
        EXPECT_EQ(Checked(t.Control), !before) << t.Control;
        // Each change paints at most once.
        EXPECT_LE(paints.Count, 1) << t.Control;
        Click(t.Control);
        EXPECT_EQ(t.Value(), before) << t.Control;
    }
    fDoc.Detach(&paints);

    const struct {
        const char* Tab;
        const char* Box;
        const char* Typed;
        std::function<float()> Value;
        float Expected;
    } numbers[] = {
        {"tabColumn", "seColHeight", "12.5", [&] { return c.ColumnRow()->Height(); }, 12.5f},
        {"tabColumn", "seColHeight", "0.2", [&] { return c.ColumnRow()->Height(); }, 1},
        {"tabColumn", "seColFontHeight", "4", [&] { return c.ColumnRow()->FontHeight(); }, 4},
        {"tabColumn", "seRowInterline", "9", [&] { return c.ColumnRow()->Interline(); }, 3},
        {"tabColumn", "seRowInterline", "0", [&] { return c.ColumnRow()->Interline(); }, 0.2f},
        {"tabHeader", "seHeightHead", "7", [&] { return c.ColumnHead()->Height(); }, 7},
        {"tabHeader", "seHeadFontHeight", "0", [&] { return c.ColumnHead()->FontHeight(); }, 1},
        {"tabHeader", "seHeadInterline", "1.5", [&] { return c.ColumnHead()->Interline(); }, 1.5f},
        {"tabFooter", "seHeightFoot", "9", [&] { return c.ColumnFoot()->Height(); }, 9},
        {"tabFooter", "seFootFontHeight", "5", [&] { return c.ColumnFoot()->FontHeight(); }, 5},
    };
    for (const auto& n : numbers) {
        Page(n.Tab);
        TypeInto(*fHost, QString::fromLatin1(n.Box), QString::fromLatin1(n.Typed));
        EXPECT_NEAR(n.Value(), n.Expected, 1e-4) << n.Box << " " << n.Typed;
        // The box shows what the cell keeps.
        EXPECT_NEAR(Text(n.Box).toDouble(), n.Expected, 0.01) << n.Box << " " << n.Typed;
    }

    Page("tabFooter");
    Click("rcMax");
    EXPECT_EQ(c.ColumnFoot()->Footer(), foMax);
    Click("rcStdDev");
    EXPECT_EQ(c.ColumnFoot()->Footer(), foStdDev);
    EXPECT_TRUE(Checked("rcStdDev"));
    EXPECT_FALSE(Checked("rcMax"));
    TypeInto(*fHost, QStringLiteral("edFooterFormat"), QStringLiteral("0.000"));
    EXPECT_EQ(c.ColumnFoot()->Format(), QStringLiteral("0.000"));
    EXPECT_EQ(c.Format(), QString());
    SaveWindowPicture(fHost->Window(), QStringLiteral("table-footer"));
    Page("tabHeader");
    TypeInto(*fHost, QStringLiteral("edHeaderText"), QStringLiteral("Amount"));
    EXPECT_EQ(c.ColumnHead()->Text(), QStringLiteral("Amount"));
    Page("tabColumn");
    TypeInto(*fHost, QStringLiteral("edFormat"), QStringLiteral("#,##0.00"));
    EXPECT_EQ(c.Format(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(c.ColumnFoot()->Format(), QStringLiteral("0.000"));
}

TEST_F(TableEditorDialogTest, AddDeleteAndMove) {
    AddDetailData(fDoc);
    Columns({"A", "B", "C"});
    Open();
    Click("column3");
    EXPECT_TRUE(Enabled("butUp"));
    EXPECT_FALSE(Enabled("butDown"));
    Click("butUp");
    EXPECT_EQ(Heads(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(fModel->selected(), 1);
    Click("butDown");
    Click("butDown");
    EXPECT_EQ(Heads(), (QStringList{"A", "B", "C"}));
    // Insert adds from anywhere in the dialog, a text field included.
    fDialogs.Inputs = {QStringLiteral("D")};
    Click("edHeaderText");
    ASSERT_TRUE(Item("edHeaderText")->hasActiveFocus());
    KeyClick(fHost->Window(), Qt::Key_Insert, Qt::NoModifier);
    EXPECT_EQ(Heads(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(fModel->selected(), 3);
    EXPECT_EQ(Text("edHeaderText"), QStringLiteral("D"));
    // An empty answer adds nothing.
    fDialogs.Inputs = {QString()};
    Click("butAdd");
    EXPECT_EQ(fTable->ColumnCount(), 4);
    Click("column2");
    Click("butDelete");
    EXPECT_EQ(Heads(), (QStringList{"A", "C", "D"}));
    EXPECT_EQ(fModel->selected(), 0);
    EXPECT_EQ(Text("edHeaderText"), QStringLiteral("A"));
}

// A tool may free the table while the dialog is open: the controls then change nothing.
TEST_F(TableEditorDialogTest, AFreedTableLeavesTheControlsHarmless) {
    AddDetailData(fDoc);
    Columns({"A"});
    Open();
    fDoc.ClearSelection(false);
    Click("ckHeadBold");
    Click("butDelete");
    fModel->setWidth(20);
    fModel->pickColor(0, true);
    EXPECT_EQ(fTable->ColumnCount(), 1);
    EXPECT_FALSE(Col(1).ColumnHead()->Bold());
}

} // namespace
} // namespace kvt::test
