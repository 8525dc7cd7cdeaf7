// The poly-text dialog on a real document: adding, listing, deleting and moving elements,
// which handlers batch their write, the field and font lists, and an item freed meanwhile.

#include "core/barcodes/PolyText.h"
#include "core/barcodes/PolyTextElement.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/ColorSwatch.h"
#include "vcl/dialogs/EdPoly.h"
#include "vcl/tests/common/EditDocument.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class EdPolyTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        poly = dynamic_cast<TVLRBasePoly*>(doc.AddBasePolyText(10000, 10000));
        ASSERT_NE(poly, nullptr);
        while (poly->ItemCount() > 0)
            poly->Remove(1);
        doc.AddToSelection(poly, false);
        doc.Attach(&paints);
    }
    void TearDown() override { doc.Detach(&paints); }
    QStringList Texts() const {
        QStringList l;
        for (int i = 1; i <= poly->ItemCount(); ++i)
            l << poly->GetItem(i)->Text();
        return l;
    }
    // The user clicks entry aIndex of the list.
    static void Pick(TfEdPoly& f, int aIndex) {
        f.listColumns->setCurrentRow(aIndex);
        emit f.listColumns->itemClicked(f.listColumns->item(aIndex));
    }
    QStringList Listed(const TfEdPoly& f) const {
        QStringList l;
        for (int i = 0; i < f.listColumns->count(); ++i)
            l << f.listColumns->item(i)->text();
        return l;
    }

    TVLRShared doc;
    TVLRBasePoly* poly = nullptr;
    TScriptedServices services;
    TDialogServicesScope scope{services};
    TNoticeCounter paints{duPreview, chPaint};
};

TEST_F(EdPolyTextTest, ItemWithoutElementsAsksAtOnce) {
    {
        TfEdPoly form;
        form.Ini(&doc);
        EXPECT_EQ(services.Log, QStringList{QStringLiteral("Input Add Text / Name")});
        EXPECT_EQ(poly->ItemCount(), 0);
        EXPECT_EQ(form.listColumns->count(), 0);
        EXPECT_FALSE(form.SBUp->isEnabled() || form.SBDown->isEnabled());
        EXPECT_EQ(form.windowTitle(),
                  QStringLiteral("    ") + TVLRMsg::GetPropValue(QStringLiteral("PolyText")));
    }
    services.Inputs = {QStringLiteral("  Lot ")};
    TfEdPoly form;
    form.Ini(&doc);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("  Lot ")});
    // As typed right after Add, trimmed once the text is edited or the dialog opens again.
    EXPECT_EQ(Listed(form), QStringList{QStringLiteral("  Lot ")});
    EXPECT_EQ(form.edText->text(), QStringLiteral("  Lot "));
    form.edText->setText(QStringLiteral(" Lot 2 "));
    EXPECT_EQ(Listed(form), QStringList{QStringLiteral("Lot 2")});
    TfEdPoly again;
    again.Ini(&doc);
    EXPECT_EQ(Listed(again), QStringList{QStringLiteral("Lot 2")});
}

TEST_F(EdPolyTextTest, NewElementInheritsTheLastLook) {
    TVLRDataPoly* first = poly->AddElement(QStringLiteral("A"), QString());
    first->SetField(QStringLiteral("~Name"));
    first->SetFontName(QStringLiteral("Courier New"));
    first->SetFontHeight(4.5f);
    first->SetFontColor(0xFF112233u);
    first->SetBold(true);
    first->SetItalic(true);
    first->SetUnderline(true);
    TfEdPoly form;
    form.Ini(&doc);
    services.Inputs = {QStringLiteral("B")};
    QTest::keyClick(form.edFormat, Qt::Key_Insert);
    ASSERT_EQ(poly->ItemCount(), 2);
    const TVLRDataPoly* e = poly->GetItem(2);
    EXPECT_EQ(e->Text(), QStringLiteral("B"));
    EXPECT_EQ(e->FontName(), QStringLiteral("Courier New"));
    EXPECT_FLOAT_EQ(e->FontHeight(), 4.5f);
    EXPECT_EQ(e->FontColor(), 0xFF112233u);
    EXPECT_TRUE(e->Bold() && e->Italic() && e->Underline());
    EXPECT_TRUE(e->Field().isEmpty());
    EXPECT_EQ(form.listColumns->currentRow(), 1);
}

TEST_F(EdPolyTextTest, DeleteMoveAndEditsWithoutElements) {
    for (const char* t : {"A", "B", "C"})
        poly->AddElement(QString::fromLatin1(t), QString());
    TfEdPoly form;
    form.Ini(&doc);
    TEdPolyModel& m = form.Model();
    Pick(form, 2);
    EXPECT_TRUE(m.UpEnabled && form.SBUp->isEnabled());
    EXPECT_FALSE(m.DownEnabled || form.SBDown->isEnabled());
    QTest::mouseClick(form.SBUp, Qt::LeftButton);
    EXPECT_EQ(Texts(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(form.listColumns->currentRow(), 1);
    m.Select(0);
    m.MoveUp();
    EXPECT_EQ(Texts(), (QStringList{"A", "C", "B"}));
    Pick(form, 1);
    QTest::mouseClick(form.butDelete, Qt::LeftButton);
    EXPECT_EQ(Texts(), (QStringList{"A", "B"}));
    EXPECT_EQ(m.Selected, 0);
    EXPECT_EQ(form.edText->text(), QStringLiteral("A"));
    m.Delete();
    m.Delete();
    EXPECT_EQ(poly->ItemCount(), 0);
    EXPECT_FALSE(m.UpEnabled || m.DownEnabled);
    // The controls keep the last values; edits change nothing now.
    form.edText->setText(QStringLiteral("X"));
    form.SBColBold->click();
    m.ClearField();
    EXPECT_EQ(poly->ItemCount(), 0);
}

TEST_F(EdPolyTextTest, WhichHandlersBatch) {
    AddDetailData(doc);
    poly->SetData(QStringLiteral("\u00ACdb"));
    poly->AddElement(QStringLiteral("A"), QString());
    TfEdPoly form;
    form.Ini(&doc);
    services.Color = QColor(1, 2, 3);
    TVLRDataPoly* e = poly->GetItem(1);
    struct Case {
        const char* Name;
        bool Batched;
        std::function<void()> Act;
        std::function<bool()> Done;
    };
    const Case cases[] = {
        {"text", true, [&] { form.edText->setText(QStringLiteral("T")); },
         [&] { return e->Text() == QStringLiteral("T"); }},
        {"format", false, [&] { form.edFormat->setText(QStringLiteral("0.0")); },
         [&] { return e->Format() == QStringLiteral("0.0"); }},
        {"IA", true, [&] { form.edIA->setText(QStringLiteral("10")); },
         [&] { return e->IA() == QStringLiteral("10"); }},
        {"parenthesis", false, [&] { form.ckAddParenthesis->click(); },
         [&] { return e->AddParenthesis(); }},
        {"fill", true, [&] { form.ckFill->click(); }, [&] { return e->FillBackground(); }},
        {"font height", true, [&] { form.seColFontHeight->SetValue(9); },
         [&] { return qFuzzyCompare(e->FontHeight(), 9.0f); }},
        {"bold", true, [&] { form.SBColBold->click(); }, [&] { return e->Bold(); }},
        {"italic", true, [&] { form.SBColItalic->click(); }, [&] { return e->Italic(); }},
        {"underline", false, [&] { form.SBColUnderline->click(); }, [&] { return e->Underline(); }},
        {"field", false,
         [&] {
             form.CBoxFields->setCurrentIndex(1);
             emit form.CBoxFields->activated(1);
         },
         [&] { return e->SymFiled() == form.CBoxFields->itemText(1); }},
        {"font colour", true, [&] { form.ShColFontColor->OnMouseDown(); },
         [&] { return e->FontColor() == 0xFF010203u; }},
        {"back colour", true, [&] { form.ShColColor->OnMouseDown(); },
         [&] { return e->BackColor() == 0xFF010203u; }},
        {"clear field", false, [&] { form.menuClear->trigger(); },
         [&] { return e->Field().isEmpty() && form.CBoxFields->currentIndex() == -1; }},
    };
    ASSERT_GE(form.CBoxFields->count(), 2);
    for (const Case& k : cases) {
        // A change left pending: only a batch paints it now.
        doc.BeginUpdate(true);
        doc.EndUpdate();
        doc.ChangeState(lsUpdate, nullptr);
        paints.Count = 0;
        k.Act();
        EXPECT_TRUE(k.Done()) << k.Name;
        EXPECT_EQ(paints.Count, k.Batched ? 1 : 0) << k.Name;
    }
}

TEST_F(EdPolyTextTest, FieldsNotListedLeaveNoSelectionFontsShowTheirFamily) {
    AddDetailData(doc);
    poly->SetData(QStringLiteral("\u00ACdb"));
    TVLRDataPoly* a = poly->AddElement(QStringLiteral("A"), QString());
    a->SetField(QStringLiteral("~Code"));
    a->SetFontName(QStringLiteral("Arial"));
    TVLRDataPoly* b = poly->AddElement(QStringLiteral("B"), QString());
    b->SetField(QStringLiteral("~Nowhere"));
    b->SetFontName(QStringLiteral("No Such Font"));
    doc.OnGetFontListEvent = [](QObject*, QStringList& aList) {
        aList = {QStringLiteral("Arial"), QStringLiteral("Verdana")};
    };
    TfEdPoly form;
    form.Ini(&doc);
    QStringList fields;
    for (int i = 0; i < form.CBoxFields->count(); ++i)
        fields << form.CBoxFields->itemText(i);
    EXPECT_EQ(fields, (QStringList{"~Name", "~Code"}));
    EXPECT_EQ(form.CBoxFields->currentIndex(), 1);
    EXPECT_EQ(form.cBoxColFont->currentText(), QStringLiteral("Arial"));
    Pick(form, 1);
    EXPECT_EQ(form.CBoxFields->currentIndex(), -1);
    EXPECT_EQ(form.cBoxColFont->currentText(), QStringLiteral("No Such Font"));
    // Nothing of the element changed by showing it.
    EXPECT_EQ(b->FontName(), QStringLiteral("No Such Font"));
}

TEST_F(EdPolyTextTest, FreedItemLeavesTheHandlersHarmless) {
    poly->AddElement(QStringLiteral("A"), QString());
    TfEdPoly form;
    form.Ini(&doc);
    doc.ClearSelection(false);
    doc.AddToSelection(doc.AddBaseRectangle(0, 0, 10000, 10000), false);
    form.edText->setText(QStringLiteral("gone"));
    form.SBColBold->click();
    form.Model().Delete();
    form.Model().MoveDown();
    services.Inputs = {QStringLiteral("new")};
    EXPECT_FALSE(form.Model().Add());
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("A")});
    EXPECT_FALSE(poly->GetItem(1)->Bold());
}

TEST_F(EdPolyTextTest, Screenshot) {
    AddDetailData(doc);
    poly->SetData(QStringLiteral("\u00ACdb"));
    poly->AddElement(QStringLiteral("LOT "), QString());
    poly->AddElement(QStringLiteral("12345"), QString())->SetField(QStringLiteral("~Code"));
    TfEdPoly form;
    form.Ini(&doc);
    form.show();
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(form.grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/polytext_dialog.png")));
}

} // namespace
} // namespace kvt::test
