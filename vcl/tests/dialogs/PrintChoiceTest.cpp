// The print-time choice dialogs and the colour picker: what they open on, what they read back,
// and the swatch's half-transparent pixels.

#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/SelAnswer.h"
#include "vcl/dialogs/SelColor.h"
#include "vcl/dialogs/SelListText.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class PrintChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(QString()); }
    TScriptedServices services;
    TDialogServicesScope scope{services};
};

TEST_F(PrintChoiceTest, ListTextOpensOnTheCurrentOrFirstAndHasNoCancel) {
    TVLRShared doc;
    ASSERT_TRUE(doc.Data()->AddListVal(QStringLiteral("Fruit")));
    TKVValList& list = *doc.Data()->ListVal(1);
    list.AssignValues({QStringLiteral("apple"), QStringLiteral("pear")});
    list.SetAnsText(QStringLiteral("plum"));
    TfSelListText form;
    form.Ini(doc, list);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select Text"));
    EXPECT_EQ(form.labTitle->text(), QStringLiteral("Fruit"));
    EXPECT_EQ(form.GetText(), QStringLiteral("apple"));
    EXPECT_EQ(form.findChildren<QPushButton*>().size(), 1);
    doc.OnGetListValues = [](QObject*, const QString&, QStringList& aItems, bool& aHandled) {
        aItems << QStringLiteral("plum") << QStringLiteral("fig");
        aHandled = true;
    };
    form.Ini(doc, list);
    EXPECT_EQ(form.cbListVal->count(), 2);
    EXPECT_EQ(form.GetText(), QStringLiteral("plum"));
}

TEST_F(PrintChoiceTest, AnswerFieldByTypeNegativesIncluded) {
    TVLRShared doc;
    ASSERT_TRUE(doc.Data()->AddAskVal(QStringLiteral("Q")));
    TKVAskField& q = *doc.Data()->Questions(1);
    q.SetQuestion(QStringLiteral("Outside temperature?"));
    q.SetAnsInt(-4);
    q.SetAnsNumber(-3.5);
    q.SetAskType(atInteger);
    TfSelAnswer form;
    form.Ini(q);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Answer"));
    EXPECT_EQ(form.labQuestion->text(), QStringLiteral("Outside temperature?"));
    EXPECT_EQ(form.seNumber->text(), QStringLiteral("-4"));
    EXPECT_EQ(form.GetInteger(), -4);
    EXPECT_TRUE(form.DTDate->isHidden());
    // Typed by the user: a negative whole number stays negative.
    form.seNumber->selectAll();
    QTest::keyClicks(form.seNumber, QStringLiteral("-17"));
    EXPECT_EQ(form.GetInteger(), -17);
    q.SetAskType(atNumber);
    form.Ini(q);
    EXPECT_EQ(form.seNumber->Digits(), 2);
    EXPECT_DOUBLE_EQ(form.GetNumber(), -3.5);
    EXPECT_EQ(form.GetInteger(), -3);
    q.SetAskType(atDateTime);
    q.SetAnsDateTime(EncodeDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    form.Ini(q);
    EXPECT_TRUE(form.seNumber->isHidden());
    EXPECT_FALSE(form.DTDate->isHidden());
    EXPECT_EQ(form.DTDate->date(), QDate(2026, 1, 2));
    EXPECT_EQ(form.DTHora->time(), QTime(3, 4, 5));
    form.DTDate->setDate(QDate(2027, 6, 30));
    form.DTHora->setTime(QTime(21, 15, 9, 500));
    const QDateTime both = DateTimeToQDateTime(form.GetDateTime());
    EXPECT_EQ(both, QDateTime(QDate(2027, 6, 30), QTime(21, 15, 9, 0)));
}

TEST_F(PrintChoiceTest, ColourPickerKeepsAlphaThroughTheDialog) {
    {
        // Blue confirmed in the dialog that opens with the form.
        services.Color = QColor(0, 0, 255);
        TfSelColor form;
        form.Ini(0x80FF0000);
        EXPECT_EQ(form.seAlpha->value(), 128);
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(services.Log, QStringList{QStringLiteral("Color #ff0000")});
        EXPECT_EQ(form.Color(), 0x800000FFu);
        form.seAlpha->setValue(0);
        EXPECT_EQ(form.Color(), 0x000000FFu);
    }
    {
        // Cancelled: the colour stays, also after a click on the swatch.
        services.Log.clear();
        services.Color.reset();
        TfSelColor form;
        form.Ini(0x4000FF00);
        form.show();
        QApplication::processEvents();
        QTest::mouseClick(form.paintColor, Qt::LeftButton);
        EXPECT_EQ(services.Log.size(), 2);
        EXPECT_EQ(form.Color(), 0x4000FF00u);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Color"));
    }
}

TEST_F(PrintChoiceTest, HalfTransparentSwatchShowsTheFormThrough) {
    TfSelColor form;
    form.Ini(0x80FF0000);
    form.show();
    QApplication::processEvents();
    const QImage shot = form.grab().toImage();
    const QPoint at = form.paintColor->geometry().center();
    const QColor pixel = shot.pixelColor(at);
    const QColor back = form.palette().color(QPalette::Window);
    // Red at half strength over the background: each channel halfway between.
    EXPECT_NEAR(pixel.red(), (255 * 128 + back.red() * 127) / 255, 2);
    EXPECT_NEAR(pixel.green(), back.green() * 127 / 255, 2);
    EXPECT_NEAR(pixel.blue(), back.blue() * 127 / 255, 2);
}

} // namespace
} // namespace kvt::test
