// The drawing-sheet and background-margins dialogs on a real document: what they show, the
// area text in two locales, papers and orientation, the whole-number scale, what OK writes
// back and what Cancel leaves; and pictures of the sheet dialogs for a person to look at.

#include "core/document/items/Layer.h"
#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"
#include "draw/document/Shared.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/BackMargins.h"
#include "vcl/dialogs/Drawing.h"
#include "vcl/dialogs/Labelling.h"
#include "vcl/tests/common/ScriptedServices.h"
#include "vcl/tests/dialogs/DialogTesting.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

void Leave(QWidget* aEdit) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(aEdit, &out);
}

class SheetDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        doc.SetEditorMode(emDrawing);
        doc.Measure()->SetPaperName(QStringLiteral("A4"));
    }
    TScriptedServices services;
    TDialogServicesScope scope{services};
    TVLRShared doc;
};

TEST_F(SheetDialogsTest, DrawingShowsTheAreaAtTheScaleInTheLocalesForm) {
    doc.SetUnits(unM);
    doc.Measure()->SetDrawScale(100);
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "Drawing Area: 21.00 m x 29.70 m"},
        {"de_DE", "Drawing Area: 21,00 m x 29,70 m"},
    };
    for (const auto& [locale, text] : cases) {
        TfDrawing form;
        form.SetLocale(QLocale(QString::fromLatin1(locale)));
        form.Ini(doc);
        EXPECT_EQ(form.labDrawArea->text(), QString::fromUtf8(text)) << locale;
    }
    TfDrawing form;
    form.SetLocale(QLocale(QStringLiteral("en_US")));
    form.Ini(doc);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("    Drawing properties"));
    EXPECT_EQ(form.seScale->text(), QStringLiteral("100"));
    EXPECT_EQ(form.labUnitWidth->text(), QStringLiteral("mm"));
    EXPECT_EQ(form.seScale->MaxValue(), double(doc.Measure()->GetMaxDrawScale()));
    form.seScale->setText(QStringLiteral("50"));
    EXPECT_EQ(form.labDrawArea->text(), QStringLiteral("Drawing Area: 10.50 m x 14.85 m"));
    form.RaBuHor->click();
    EXPECT_EQ(form.labDrawArea->text(), QStringLiteral("Drawing Area: 14.85 m x 10.50 m"));
    // A scale beyond what the paper holds shows the largest one when left.
    form.seScale->setText(QStringLiteral("99999999999999999"));
    Leave(form.seScale);
    EXPECT_EQ(form.seScale->text(), QString::number(doc.Measure()->GetMaxDrawScale()));
}

TEST_F(SheetDialogsTest, FlowchartsHaveNoScaleOrArea) {
    doc.SetEditorMode(emFlowChart);
    TfDrawing form;
    form.Ini(doc);
    form.show();
    EXPECT_FALSE(form.seScale->isVisible());
    EXPECT_FALSE(form.labDrawArea->isVisible());
    EXPECT_TRUE(form.labDrawArea->text().isEmpty());
    form.sePaperWidth->setText(QStringLiteral("100"));
    EXPECT_TRUE(form.labDrawArea->text().isEmpty());
    EXPECT_TRUE(form.cbPapers->isVisible());
}

TEST_F(SheetDialogsTest, DrawingPapersAndOrientation) {
    doc.SetUnits(unM);
    TfDrawing form;
    form.Ini(doc);
    EXPECT_EQ(form.cbPapers->currentText(), QStringLiteral("A4"));
    EXPECT_FALSE(form.sePaperWidth->isEnabled());
    form.RaBuHor->click();
    form.cbPapers->setCurrentIndex(PaperIndex("A3"));
    EXPECT_EQ(form.sePaperWidth->text(), QStringLiteral("420.00"));
    EXPECT_EQ(form.sePaperHeight->text(), QStringLiteral("297.00"));
    // The user size: the fields are free, and turning swaps what they hold.
    form.cbPapers->setCurrentIndex(UserPaperIndex());
    EXPECT_TRUE(form.sePaperWidth->isEnabled());
    form.sePaperWidth->setText(QStringLiteral("123.5"));
    form.sePaperHeight->setText(QStringLiteral("77"));
    form.RaBuVer->click();
    EXPECT_EQ(form.sePaperWidth->text(), QStringLiteral("77.00"));
    EXPECT_EQ(form.sePaperHeight->text(), QStringLiteral("123.50"));
    const TVLRDrawingValues v = form.GetValues();
    EXPECT_TRUE(v.Vertical);
    EXPECT_FLOAT_EQ(v.PaperWidth, 77);
    EXPECT_FLOAT_EQ(v.PaperHeight, 123.5f);
    EXPECT_EQ(v.PaperIndex, UserPaperIndex());
}

TEST_F(SheetDialogsTest, BackMarginsShowTheLayersMarginsAndWriteThemOnOk) {
    TVLRLayer& layer = *doc.Layer(1);
    layer.SetImgMarTop(1.5f);
    layer.SetImgMarLeft(2);
    layer.SetImgMarBottom(3);
    layer.SetImgMarRight(4.25f);
    TfBackMargins form;
    form.Ini(doc, 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Back Margins"));
    EXPECT_EQ(form.labBottom->text(), QStringLiteral("Bottom"));
    EXPECT_EQ(QStringList({form.seMarginTop->text(), form.seMarginLeft->text(),
                           form.seMarginBottom->text(), form.seMarginRight->text()}),
              QStringList({"1.50", "2.00", "3.00", "4.25"}));
    // A negative margin reads as none once the field is left.
    form.seMarginTop->clear();
    QTest::keyClicks(form.seMarginTop, QStringLiteral("-3"));
    Leave(form.seMarginTop);
    EXPECT_EQ(form.seMarginTop->text(), QStringLiteral("0.00"));

    const auto edit = [](QDialog& aDialog, int aResult) {
        auto& f = dynamic_cast<TfBackMargins&>(aDialog);
        EXPECT_EQ(fBackMargins, &f);
        f.seMarginTop->setText(QStringLiteral("5"));
        f.seMarginLeft->setText(QStringLiteral("6"));
        f.seMarginBottom->setText(QStringLiteral("7"));
        f.seMarginRight->setText(QStringLiteral("8.5"));
        return aResult;
    };
    services.OnExec = [&](QDialog& aDialog) { return edit(aDialog, QDialog::Rejected); };
    EXPECT_FALSE(EditBackMargins(doc, 1));
    EXPECT_EQ(fBackMargins, nullptr);
    EXPECT_EQ(std::vector<float>({layer.ImgMarTop(), layer.ImgMarLeft(), layer.ImgMarBottom(),
                                  layer.ImgMarRight()}),
              std::vector<float>({1.5f, 2, 3, 4.25f}));
    services.OnExec = [&](QDialog& aDialog) { return edit(aDialog, QDialog::Accepted); };
    EXPECT_TRUE(EditBackMargins(doc, 1));
    EXPECT_EQ(std::vector<float>({layer.ImgMarTop(), layer.ImgMarLeft(), layer.ImgMarBottom(),
                                  layer.ImgMarRight()}),
              std::vector<float>({5, 6, 7, 8.5f}));
    EXPECT_EQ(services.Log.count(QStringLiteral("Exec kvt::TfBackMargins")), 2);
}

TEST_F(SheetDialogsTest, Screenshots) {
    TVLRShared labels;
    labels.SetEditorMode(emLabelling);
    labels.SetUnits(unMM);
    labels.Measure()->SetPaperName(QStringLiteral("A4"));
    labels.Measure()->SetLabelName(QStringLiteral("Shipping labels"));
    labels.PrintInfo()->SetFirstRow(3);
    labels.PrintInfo()->SetFirstCol(2);
    for (const char* name : {"Serial", "Batch"}) {
        TVLRCounter* c = TVLRCounter::Create(&labels);
        c->SetName(QString::fromLatin1(name));
        c->SetNumTo(500);
        c->SetTextBefore(QStringLiteral("No. "));
    }
    ASSERT_TRUE(
        labels.Data()->SetCsvData(QStringLiteral(VELLORA_VCL_TEST_DATA "/csv/semicolon_quoted.csv"),
                                  true, scvSemicolon, scqDoubleQuotes));
    labels.Data()->SetDataSel(QStringLiteral("CsvFile"));
    labels.Data()->SetCsvField(2, ftInt);
    labels.Data()->SetFieldRepeat(QStringLiteral("Qty"));
    TfLabelling label;
    label.Ini(labels);
    label.resize(760, 480);
    const char* const pages[] = {"label_sheet_dimensions", "label_sheet_printing",
                                 "label_sheet_data"};
    for (int page = 0; page < 3; ++page) {
        label.pcPages->setCurrentIndex(page);
        Shot(label, QString::fromLatin1(pages[page]));
    }

    doc.SetUnits(unM);
    doc.Measure()->SetDrawScale(100);
    doc.Measure()->SetLabelName(QStringLiteral("Site plan"));
    doc.Measure()->SetTitle(QStringLiteral("Ground floor"));
    doc.Measure()->SetAuthor(QStringLiteral("A. Builder"));
    doc.Measure()->SetNote(QStringLiteral("All sizes in metres."));
    TfDrawing drawing;
    drawing.SetLocale(QLocale(QStringLiteral("en_US")));
    drawing.Ini(doc);
    Shot(drawing, QStringLiteral("drawing_sheet"));

    doc.Layer(1)->SetImgMarLeft(5);
    doc.Layer(1)->SetImgMarTop(2.5f);
    TfBackMargins margins;
    margins.Ini(doc, 1);
    Shot(margins, QStringLiteral("background_margins"));
}

} // namespace
} // namespace kvt::test
