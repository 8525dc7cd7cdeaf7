// The editor settings dialog over its model: every control filled, limits before values,
// texts, swatches and the model it gives back.

#include "vcl/dialogs/Settings.h"

#include "core/foundation/Msg.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/ColorSwatch.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        model.RightRuler = true;
        model.LeftRuler = false;
        model.ShowSizes = true;
        model.SizeColor = 0x0000FF;
        model.OrtoLines = true;
        model.Gap = 12;
        model.SnapTangent = true;
        model.SnapCross = true;
        model.GridMin = 1;
        model.GridMax = 50;
        model.GridX = 100; // outside the limits: brought to the top
        model.GridY = 2.5f;
        model.MoveMin = 0.5f;
        model.MoveMax = 20;
        model.MoveX = 0.1f; // below: brought to the bottom
        model.MoveY = 3;
        model.GridStyle = gdLines;
        model.GridColor = 0x00FF00;
        model.TermColor = 0x123456;
        model.FillTermColor = TColor(0xFF00000D); // a system colour
        model.TermSize = 4.5f;
    }
    TEditorSettingsModel model;
    TScriptedServices services;
    TDialogServicesScope scope{services};
};

TEST_F(SettingsTest, FillsEveryControlWithLimitsFirst) {
    TfSettings form;
    form.Ini(model);
    EXPECT_FALSE(form.ckLeftRuler->isChecked());
    EXPECT_TRUE(form.ckTopRuler->isChecked());
    EXPECT_TRUE(form.ckRightRuler->isChecked());
    EXPECT_TRUE(form.cbShowSizes->isChecked());
    EXPECT_TRUE(form.ckOrtoLines->isChecked());
    EXPECT_TRUE(form.ckTangentPoint->isChecked());
    EXPECT_FALSE(form.ckEndPoint->isChecked());
    EXPECT_EQ(form.SEGap->value(), 12);
    EXPECT_EQ(form.seGridX->Value(), 50);
    EXPECT_EQ(form.seGridY->Value(), 2.5);
    EXPECT_EQ(form.seMoveX->Value(), 0.5);
    EXPECT_EQ(form.seMoveY->Value(), 3);
    EXPECT_EQ(form.seMoveX->MaxValue(), 20);
    EXPECT_TRUE(form.RGridItems[2]->isChecked());
    EXPECT_EQ(form.spinEdTermSize->Value(), 4.5);
    EXPECT_EQ(form.spinEdTermSize->MinValue(), 0.5);
    EXPECT_EQ(form.spinEdTermSize->MaxValue(), 10);
    EXPECT_EQ(form.shSizeColor->Color(), QColor(255, 0, 0));
    EXPECT_EQ(form.shpTermColor->Color(), QColor(0x56, 0x34, 0x12));
    // Untouched, the model comes back as it went in but for the values the limits moved.
    TEditorSettingsModel expected = model;
    expected.GridX = 50;
    expected.MoveX = 0.5f;
    const TEditorSettingsModel back = form.Model();
    EXPECT_EQ(back.GridX, expected.GridX);
    EXPECT_EQ(back.MoveX, expected.MoveX);
    EXPECT_EQ(back.FillTermColor, model.FillTermColor);
    EXPECT_EQ(back.TermColor, model.TermColor);
    EXPECT_EQ(back.GridStyle, gdLines);
    EXPECT_EQ(back.SnapCross, true);
    EXPECT_EQ(back.LeftRuler, false);
    EXPECT_EQ(back.Gap, 12);
}

TEST_F(SettingsTest, TextsOfTheTable) {
    TfSettings form;
    form.Ini(model);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("    Editor settings"));
    const std::pair<QString, const char*> texts[] = {
        {form.ckOrtoLines->text(), "Ortogonal Lines (F8)"},
        {form.gbLineTerm->title(), "Start - end flow lines"},
        {form.labFillTermColor->text(), "Fill Color"},
        {form.labTermSize->text(), "Size (mm)"},
        {form.labGap->text(), "Tolerance selection"},
        {form.ckSnap->text(), "Snap To Grid"},
        {form.ckRefSymbol->text(), "Ref. Symbol"},
        {form.RGrid->title(), "Grid"},
        {form.RGridItems[1]->text(), "Points"},
        {form.labAlignTextColor->text(), "Align text color"},
        {form.cbShowSizes->text(), "Show sizes in rulers"},
    };
    for (const auto& [shown, expected] : texts)
        EXPECT_EQ(shown, QString::fromLatin1(expected));
}

TEST_F(SettingsTest, SwatchClickTakesAConfirmedColourOnly) {
    TfSettings form;
    form.Ini(model);
    services.Color = QColor(0, 0, 255);
    QTest::mouseClick(form.shpGridColor, Qt::LeftButton);
    EXPECT_EQ(services.Log.last(), QStringLiteral("Color #00ff00"));
    services.Color.reset();
    QTest::mouseClick(form.shpTermColor, Qt::LeftButton);
    EXPECT_EQ(services.Log.last(), QStringLiteral("Color #563412"));
    const TEditorSettingsModel back = form.Model();
    EXPECT_EQ(back.GridColor, 0xFF0000);
    EXPECT_EQ(back.TermColor, 0x123456);
}

} // namespace
} // namespace kvt::test
