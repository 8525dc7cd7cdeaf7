// The document's set-up call through the Widgets dialogs: the label-sheet and drawing-sheet
// dialogs run modally through the dialog services, OK writes their values into the document
// in one batch, Cancel writes nothing (but counters added meanwhile stay).

#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"
#include "draw/document/Shared.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/DocumentDialogsVCL.h"
#include "vcl/dialogs/Drawing.h"
#include "vcl/dialogs/Labelling.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class SheetSetUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        doc.SetDialogs(std::make_unique<TVLRDocumentDialogsVCL>(&doc));
    }
    QStringList CounterNames() const {
        QStringList names;
        for (int i = 1; i <= doc.CounterCount(); ++i)
            names << doc.Counter(i)->Name();
        return names;
    }
    TScriptedServices services;
    TDialogServicesScope scope{services};
    TVLRShared doc;
};

TEST_F(SheetSetUpTest, LabellingCancelKeepsCountersAndOkHandsBackTheSheet) {
    doc.SetEditorMode(emLabelling);
    doc.SetUnits(unMM);
    doc.Measure()->SetPaperName(QStringLiteral("A4"));
    services.Inputs = {QStringLiteral("Batch")};
    services.OnExec = [](QDialog& aDialog) {
        auto& f = dynamic_cast<TfLabelling&>(aDialog);
        EXPECT_EQ(fLabelling, &f);
        QTest::mouseClick(f.butAddCounter, Qt::LeftButton);
        f.seWidth->setText(QStringLiteral("99"));
        return int(QDialog::Rejected);
    };
    doc.EditProperties();
    EXPECT_EQ(fLabelling, nullptr);
    EXPECT_EQ(CounterNames(), QStringList{QStringLiteral("Batch")});
    EXPECT_FLOAT_EQ(doc.Measure()->Width(), 60);
    EXPECT_TRUE(services.Log.contains(QStringLiteral("Exec kvt::TfLabelling")));

    doc.Data()->SetJson(QStringLiteral(R"({"Rows":[{"Name":"a","Copies":2}],"Other":[]})"));
    services.OnExec = [](QDialog& aDialog) {
        auto& f = dynamic_cast<TfLabelling&>(aDialog);
        f.edName->setText(QStringLiteral("Parcels"));
        f.seWidth->setText(QStringLiteral("70"));
        f.seHeight->setText(QStringLiteral("40"));
        f.seGapX->setText(QStringLiteral("2.5"));
        f.seGapY->setText(QStringLiteral("3"));
        f.seMargLeft->setText(QStringLiteral("6"));
        f.seMargTop->setText(QStringLiteral("8"));
        f.seRows->setText(QStringLiteral("2"));
        f.seColumns->setText(QStringLiteral("2"));
        f.edFirstRow->setText(QStringLiteral("2"));
        f.edFirstCol->setText(QStringLiteral("2"));
        f.edNumLabs->setText(QStringLiteral("12"));
        f.edRepetition->setText(QStringLiteral("3"));
        f.RaBuHor->click();
        f.cbPapers->setCurrentIndex(UserPaperIndex());
        f.sePaperWidth->setText(QStringLiteral("250"));
        f.sePaperHeight->setText(QStringLiteral("120.5"));
        f.cbData->setCurrentIndex(f.cbData->findText(QStringLiteral("Rows")));
        f.cbFieldRepeat->setCurrentIndex(f.cbFieldRepeat->findText(QStringLiteral("Copies")));
        f.ckLinkData->setChecked(true);
        f.ckSaveJson->setChecked(true);
        return int(QDialog::Accepted);
    };
    doc.EditProperties();
    const TVLRMeasure& m = *doc.Measure();
    EXPECT_EQ(m.LabelName(), QStringLiteral("Parcels"));
    EXPECT_FALSE(m.ContinousPaper());
    EXPECT_EQ(doc.PrintInfo()->Orientation(), poLandscape);
    EXPECT_FLOAT_EQ(m.Width(), 70);
    EXPECT_FLOAT_EQ(m.Height(), 40);
    EXPECT_EQ(m.PaperName(), KVTPapers[size_t(UserPaperIndex())].name);
    EXPECT_FLOAT_EQ(m.PaperWidth(), 250);
    EXPECT_FLOAT_EQ(m.PaperHeight(), 120.5f);
    EXPECT_FLOAT_EQ(m.GapColumns(), 2.5f);
    EXPECT_FLOAT_EQ(m.GapRows(), 3);
    EXPECT_FLOAT_EQ(m.MarginLeft(), 6);
    EXPECT_FLOAT_EQ(m.MarginTop(), 8);
    EXPECT_EQ(m.Rows(), 2);
    EXPECT_EQ(m.Columns(), 2);
    EXPECT_EQ(doc.PrintInfo()->FirstRow(), 2);
    EXPECT_EQ(doc.PrintInfo()->FirstCol(), 2);
    EXPECT_EQ(doc.PrintInfo()->NumLabs(), 12);
    EXPECT_EQ(doc.PrintInfo()->Repetition(), 3);
    EXPECT_EQ(doc.Data()->DataSel(), QStringLiteral("Rows"));
    EXPECT_EQ(doc.Data()->FieldRepeat(), QStringLiteral("Copies"));
    EXPECT_TRUE(doc.Data()->LinkData());
    EXPECT_TRUE(doc.Data()->SaveJson());
}

TEST_F(SheetSetUpTest, DrawingOkWritesBackAndCancelChangesNothing) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetPaperName(QStringLiteral("A4"));
    const int64_t scale = 12345678901234; // more digits than a float holds
    ASSERT_LE(scale, doc.Measure()->GetMaxDrawScale());
    services.OnExec = [&](QDialog& aDialog) {
        auto& f = dynamic_cast<TfDrawing&>(aDialog);
        EXPECT_EQ(fDrawing, &f);
        f.edName->setText(QStringLiteral("Site plan"));
        f.seScale->setText(QString::number(scale));
        f.edTitle->setText(QStringLiteral("Ground floor"));
        f.edAuthor->setText(QStringLiteral("Ann"));
        f.edDate->setText(QStringLiteral("2026-12-15"));
        f.edPromoter->setText(QStringLiteral("City"));
        f.edProject->setText(QStringLiteral("P-7"));
        f.memNote->setPlainText(QStringLiteral("Two\nlines"));
        return int(QDialog::Rejected);
    };
    doc.EditProperties();
    EXPECT_EQ(fDrawing, nullptr);
    EXPECT_EQ(doc.Measure()->DrawScale(), 1);
    EXPECT_TRUE(doc.Measure()->Title().isEmpty());

    const auto script = services.OnExec;
    services.OnExec = [&](QDialog& aDialog) {
        script(aDialog);
        return int(QDialog::Accepted);
    };
    doc.EditProperties();
    const TVLRMeasure& m = *doc.Measure();
    EXPECT_EQ(m.DrawScale(), scale);
    EXPECT_EQ(m.LabelName(), QStringLiteral("Site plan"));
    EXPECT_EQ(QStringList({m.Title(), m.Author(), m.Date(), m.Promoter(), m.Note(), m.Project()}),
              QStringList({"Ground floor", "Ann", "2026-12-15", "City", "Two\nlines", "P-7"}));
    EXPECT_EQ(m.PaperName(), QStringLiteral("A4"));
    EXPECT_TRUE(services.Log.contains(QStringLiteral("Exec kvt::TfDrawing")));
}

} // namespace
} // namespace kvt::test
