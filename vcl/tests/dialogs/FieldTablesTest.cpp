// The Widgets dialogs bound to their models' field tables: every field of a table has one edit,
// with the field's range, digits, step and enabled state, also after edits that move a range;
// the Quick pages are checked against the same tables in the Quick dialog tests.

#include "core/document/merge/Counter.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"
#include "draw/document/Shared.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/DimStls.h"
#include "vcl/dialogs/Drawing.h"
#include "vcl/dialogs/FieldEdits.h"
#include "vcl/dialogs/Labelling.h"
#include "vcl/dialogs/Layers.h"
#include "vcl/dialogs/Settings.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace kvt::test {
namespace {

// Each field of aTable is shown by exactly one control of aForm of its kind with the field's
// settings, value and enabled state, its caption on its label or button; no control names a
// field the table lacks. With aCaptions, each captioned field's label (its buddy) or button shows
// the field's caption.
void ExpectEditsFollow(const QWidget& aForm, const TFieldTable& aTable, bool aCaptions = false) {
    std::map<QString, const QWidget*> controls;
    for (const QWidget* c : aForm.findChildren<QWidget*>()) {
        const QString id = c->property(TFieldEdits::IdProperty).toString();
        if (id.isEmpty()) continue;
        EXPECT_TRUE(controls.emplace(id, c).second) << "two controls for " << id.toStdString();
    }
    EXPECT_EQ(controls.size(), aTable.Fields().size());
    std::map<const QWidget*, QString> captions;
    for (const QLabel* l : aForm.findChildren<QLabel*>())
        if (l->buddy() != nullptr) captions[l->buddy()] = l->text();
    for (const TDialogField& f : aTable.Fields()) {
        SCOPED_TRACE(f.Id.toStdString());
        const auto it = controls.find(f.Id);
        ASSERT_NE(it, controls.end());
        const QWidget* c = it->second;
        EXPECT_EQ(c->isEnabled(), f.IsEnabled());
        switch (f.Kind) {
        case fkNumber: {
            const auto* e = qobject_cast<const TVLRSpinEditFloat*>(c);
            ASSERT_NE(e, nullptr);
            const TFieldRange range = f.Range();
            EXPECT_EQ(e->MinValue(), range.Min);
            EXPECT_EQ(e->MaxValue(), range.Max);
            EXPECT_EQ(e->Digits(), f.Decimals);
            EXPECT_EQ(e->Increment(), f.Step);
            break;
        }
        case fkText: {
            const auto* e = qobject_cast<const QLineEdit*>(c);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->text(), f.GetText());
            break;
        }
        case fkChoice: {
            const auto* box = qobject_cast<const QComboBox*>(c);
            ASSERT_NE(box, nullptr);
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            EXPECT_EQ(items, f.Items());
            EXPECT_EQ(box->currentIndex(), f.GetIndex());
            break;
        }
        case fkCheck: {
            const auto* button = qobject_cast<const QAbstractButton*>(c);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isChecked(), f.GetChecked());
            captions[c] = button->text();
            break;
        }
        case fkColor: ADD_FAILURE() << "no colour control expected"; break;
        }
        if (aCaptions && !f.Caption().isEmpty()) EXPECT_EQ(captions[c], f.Caption());
    }
}

// The fields of both tables, for a form that shows two.
TFieldTable Joined(const TFieldTable& aFirst, const TFieldTable& aSecond) {
    TFieldTable joined;
    for (const TFieldTable* t : {&aFirst, &aSecond})
        for (const TDialogField& f : t->Fields())
            joined.Add(f);
    return joined;
}

class FieldTablesTest : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(QString()); }
    TScriptedServices services;
    TDialogServicesScope scope{services};
    TVLRShared doc;
};

TEST_F(FieldTablesTest, LabelSheet) {
    doc.SetEditorMode(emLabelling);
    TVLRCounter::Create(&doc)->SetName(QStringLiteral("Serial"));
    TfLabelling form;
    form.Ini(doc);
    // The sheet's numbers and the shown counter's.
    const TFieldTable table =
        Joined(Joined(form.Model()->Fields(), form.Model()->CounterFieldTable()),
               form.Model()->DataFields());
    ExpectEditsFollow(form, table, true);
    // The counter's numbers keep the table's ranges; typing one is an edit of the counter.
    form.seCounterStep->setText(QStringLiteral("25000"));
    EXPECT_EQ(form.Model()->Counter().Step, 20000);
    EXPECT_TRUE(form.butSaveCounter->isEnabled());
    form.seNumTo->setText(QStringLiteral("-5"));
    QTest::mouseClick(form.butSaveCounter, Qt::LeftButton);
    EXPECT_EQ(doc.Counter(1)->Step(), 20000);
    EXPECT_EQ(doc.Counter(1)->NumTo(), 0); // the least number the Widgets dialog takes
    // Margins as the table has them, not a range of the form's own.
    form.seMargLeft->setText(QStringLiteral("150"));
    EXPECT_FLOAT_EQ(form.Model()->Values().MargLeft, 100);
    // Fewer rows narrow the first row's range; a roll turns the sheet's fields off.
    form.seRows->setText(QStringLiteral("3"));
    form.cbContinousPaper->click();
    ExpectEditsFollow(form, table, true);
    EXPECT_EQ(form.edFirstRow->MaxValue(), 1);
    EXPECT_FALSE(form.seMargLeft->isEnabled());
    // The other controls write through the table: the name, the paper, the orientation.
    form.edName->setText(QStringLiteral("Shelf"));
    form.cbContinousPaper->click();
    form.cbPapers->setCurrentIndex(0);
    const float across = form.Model()->Values().PaperWidth;
    form.RaBuHor->click();
    EXPECT_FALSE(form.Model()->Values().Vertical);
    EXPECT_FLOAT_EQ(form.Model()->Values().PaperHeight, across);
    ExpectEditsFollow(form, table, true);
    EXPECT_EQ(form.GetValues().Name, QStringLiteral("Shelf"));
    EXPECT_FALSE(form.GetValues().Vertical);
}

TEST_F(FieldTablesTest, DrawingSheet) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetPaperName(QStringLiteral("A4"));
    TfDrawing form;
    form.Ini(doc);
    ExpectEditsFollow(form, form.Model()->Fields());
    form.cbPapers->setCurrentIndex(UserPaperIndex());
    ExpectEditsFollow(form, form.Model()->Fields());
    EXPECT_TRUE(form.sePaperWidth->isEnabled());
}

TEST_F(FieldTablesTest, DimensionStyles) {
    doc.SetEditorMode(emDrawing);
    TfDimStls form;
    form.Ini(doc);
    ExpectEditsFollow(form, form.Model().Fields());
    // A shorter extension lowers the gap's limit in the edit too.
    form.seExtSize->setText(QStringLiteral("3"));
    ExpectEditsFollow(form, form.Model().Fields());
    EXPECT_EQ(form.seExtGap->MaxValue(), 2);
}

TEST_F(FieldTablesTest, EditorSettings) {
    TEditorSettingsModel model;
    model.GridMin = 0.5f;
    model.GridMax = 40;
    model.Gap = 45;
    model.GridX = 0.1f;
    TfSettings form;
    form.Ini(model);
    // The tolerance is a whole-number box of its own kind.
    const TDialogField* gap = form.Fields().Find(u"gap");
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(form.SEGap->minimum(), gap->Range().Min);
    EXPECT_EQ(form.SEGap->maximum(), gap->Range().Max);
    TFieldTable numbers;
    for (const TDialogField& f : form.Fields().Fields())
        if (f.Id != u"gap") numbers.Add(f);
    ExpectEditsFollow(form, numbers);
    // What the dialog hands back lies within the ranges it shows.
    EXPECT_EQ(form.Model().Gap, 30);
    EXPECT_FLOAT_EQ(form.Model().GridX, 0.5f);
}

TEST_F(FieldTablesTest, Layers) {
    TfLayers form;
    form.Ini(doc);
    const TFieldTable table = form.Model().Fields(1);
    for (const int column : {TLayersModel::lcHeight, TLayersModel::lcPenWidth}) {
        form.SelectCell(1, column);
        const TDialogField* f = table.Find(TLayersModel::FieldId(column));
        ASSERT_NE(f, nullptr);
        SCOPED_TRACE(f->Id.toStdString());
        EXPECT_EQ(form.spinFloat->property(TFieldEdits::IdProperty).toString(), f->Id);
        EXPECT_EQ(form.spinFloat->MinValue(), f->Range().Min);
        EXPECT_EQ(form.spinFloat->MaxValue(), f->Range().Max);
        EXPECT_EQ(form.spinFloat->Increment(), f->Step);
        EXPECT_EQ(form.spinFloat->Digits(), f->Decimals);
    }
}

} // namespace
} // namespace kvt::test
