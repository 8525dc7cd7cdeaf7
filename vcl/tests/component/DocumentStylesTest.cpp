// The layers and dimension-styles windows opened through the document: the modal-edit guard
// while they are open, the dimensions recomputed after closing for the styles that changed
// only, one repaint, and one undo step for each window.

#include "core/document/items/DimStyle.h"
#include "core/document/items/Layer.h"
#include "core/foundation/Msg.h"
#include "core/items/Dim.h"
#include "draw/factory/Factory.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/BackMargins.h"
#include "vcl/dialogs/DimStls.h"
#include "vcl/dialogs/Layers.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/tests/common/EditDocument.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class DocumentStylesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        fSaved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        doc.SetEditorMode(emDrawing);
        dim = dynamic_cast<TVLRBaseDim*>(
            TVLRFactory::AddBaseDim(doc, 10000, 10000, 50000, 10000, 30000, 5000));
        if (dim) dim->CalcValues(0);
        paints.Watch(&doc);
    }
    void TearDown() override { QLocale::setDefault(fSaved); }

    QLocale fSaved;
    TScriptedServices services;
    TDialogServicesScope scope{services};
    TVelloraVCL doc;
    TVLRBaseDim* dim = nullptr;
    TNoticeCounter paints{duPreview, chPaint};
};

TEST_F(DocumentStylesTest, ClosingRecomputesTheChangedStylesOnly) {
    ASSERT_NE(dim, nullptr);
    const QString measured = dim->DText();
    ASSERT_EQ(measured, QStringLiteral("40.00"));
    // A change made behind the window's back, marked as already handled.
    TVLRDimStyle& style = *doc.GetActiveDimStyle();
    style.SetFormat(QStringLiteral("0.0"));
    style.ResetChanged();

    // A rename alone changes no drawing: nothing is recomputed.
    services.OnExec = [&](QDialog& aDialog) {
        EXPECT_EQ(doc.ModalEditCount(), 1);
        auto* form = qobject_cast<TfDimStls*>(&aDialog);
        EXPECT_EQ(fDimStls, form);
        if (!form) return int(QDialog::Rejected);
        form->cbDimStyles->lineEdit()->selectAll();
        QTest::keyClicks(form->cbDimStyles->lineEdit(), QStringLiteral("Plan"));
        return int(QDialog::Rejected);
    };
    paints.Count = 0;
    doc.EditDimStyles();
    EXPECT_EQ(style.Name(), QStringLiteral("Plan"));
    EXPECT_EQ(dim->DText(), measured);
    EXPECT_EQ(paints.Count, 1);
    EXPECT_EQ(doc.ModalEditCount(), 0);
    EXPECT_EQ(fDimStls, nullptr);

    // An edit of the style's format reaches its dimensions once the window closes.
    services.OnExec = [&](QDialog& aDialog) {
        auto* form = qobject_cast<TfDimStls*>(&aDialog);
        if (!form) return int(QDialog::Rejected);
        form->edFormat->setText(QStringLiteral("0.000"));
        EXPECT_EQ(dim->DText(), measured); // not while the window is open
        return int(QDialog::Rejected);
    };
    paints.Count = 0;
    doc.EditDimStyles();
    EXPECT_EQ(dim->DText(), QStringLiteral("40.000"));
    EXPECT_FALSE(style.Changed());
    EXPECT_EQ(paints.Count, 1);
}

TEST_F(DocumentStylesTest, LayersWindowEditsTheDocument) {
    services.OnExec = [&](QDialog& aDialog) {
        EXPECT_EQ(doc.ModalEditCount(), 1);
        auto* form = qobject_cast<TfLayers*>(&aDialog);
        EXPECT_NE(form, nullptr);
        if (!form) return int(QDialog::Rejected);
        form->butAdd->click();
        form->DoubleClickCell(2, TLayersModel::lcActive);
        return int(QDialog::Rejected);
    };
    paints.Count = 0;
    doc.EditLayers();
    EXPECT_EQ(doc.GetLayersCount(), 2);
    EXPECT_EQ(doc.GetActiveLayer(), doc.GetLayer(2));
    EXPECT_EQ(paints.Count, 1);
    EXPECT_EQ(services.Log, QStringList{QStringLiteral("Exec kvt::TfLayers")});
}

// The layers window's margins item opens the margins form on the chosen layer; its values reach
// that layer on OK only.
TEST_F(DocumentStylesTest, LayersWindowOpensTheMarginsFormOfTheChosenLayer) {
    doc.SetOptions({loBackImageLayer});
    for (const int result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        services.OnExec = [&](QDialog& aDialog) {
            if (auto* margins = qobject_cast<TfBackMargins*>(&aDialog)) {
                EXPECT_EQ(doc.ModalEditCount(), 2);
                margins->seMarginLeft->setText(QStringLiteral("6"));
                margins->seMarginTop->setText(QStringLiteral("5"));
                return result;
            }
            auto* form = qobject_cast<TfLayers*>(&aDialog);
            EXPECT_NE(form, nullptr);
            if (!form) return int(QDialog::Rejected);
            form->SelectCell(1, 0);
            form->CheckMenu();
            form->miBackMargins->trigger();
            return int(QDialog::Rejected);
        };
        services.Log.clear();
        doc.EditLayers();
        EXPECT_EQ(services.Log, QStringList({QStringLiteral("Exec kvt::TfLayers"),
                                             QStringLiteral("Exec kvt::TfBackMargins")}));
        const float expected = result == QDialog::Accepted ? 6.0f : 0.0f;
        EXPECT_FLOAT_EQ(doc.GetLayer(1)->ImgMarLeft(), expected) << result;
        EXPECT_FLOAT_EQ(doc.GetLayer(1)->ImgMarTop(), result == QDialog::Accepted ? 5.0f : 0.0f);
    }
}

// What each window changed is one undo step once it closes (by the platform's close: there is
// nothing else), the title's mark follows it, and redo brings it again.
TEST_F(DocumentStylesTest, EachWindowIsOneUndoStep) {
    ASSERT_NE(dim, nullptr);
    doc.Clear({cleUndoRedo}, false);
    doc.MarkSaved();
    services.OnExec = [&](QDialog& aDialog) {
        auto* form = qobject_cast<TfLayers*>(&aDialog);
        EXPECT_NE(form, nullptr);
        if (!form) return int(QDialog::Rejected);
        form->butAdd->click();
        form->butAdd->click();
        form->DoubleClickCell(3, TLayersModel::lcActive);
        return int(QDialog::Rejected);
    };
    doc.EditLayers();
    ASSERT_EQ(doc.GetLayersCount(), 3);
    EXPECT_TRUE(doc.ChangedSinceSave());
    services.OnExec = [&](QDialog& aDialog) {
        auto* form = qobject_cast<TfDimStls*>(&aDialog);
        EXPECT_NE(form, nullptr);
        if (!form) return int(QDialog::Rejected);
        form->edFormat->setText(QStringLiteral("0.000"));
        return int(QDialog::Rejected);
    };
    doc.EditDimStyles();
    ASSERT_EQ(dim->DText(), QStringLiteral("40.000"));

    doc.Undo();
    EXPECT_EQ(dim->DText(), QStringLiteral("40.00"));
    EXPECT_EQ(doc.GetLayersCount(), 3);
    doc.Undo();
    EXPECT_EQ(doc.GetLayersCount(), 1);
    EXPECT_EQ(doc.GetActiveLayer(), doc.GetLayer(1));
    EXPECT_FALSE(doc.ChangedSinceSave());
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(doc.GetLayersCount(), 3);
    EXPECT_EQ(doc.GetActiveLayer(), doc.GetLayer(3));
    EXPECT_EQ(dim->DText(), QStringLiteral("40.000"));
    EXPECT_TRUE(doc.ChangedSinceSave());
}

} // namespace
} // namespace kvt::test
