// The committed test form, compiled by uic into this program and loaded by QUiLoader through
// the plugin: both give a document in inches on an A4 paper with the form's JSON data, the
// editor and inspector attached to it and the server bound to it and inactive.

#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "design/tests/plugin/DesignerTesting.h"
#include "ui_TestForm.h"
#include "vcl/component/MCPServerHolder.h"
#include "vcl/component/VelloraVCLHolder.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/editor/Editor.h"
#include "vcl/inspector/Inspector.h"

#include <QCoreApplication>
#include <QFile>
#include <QUiLoader>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {
namespace {

void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// What the form stores, as the document, the controls and the server show it.
void ExpectFormLoaded(QWidget& aForm) {
    auto* holder = aForm.findChild<TVelloraVCLHolder*>(QStringLiteral("doc"));
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->DesignMode());
    TVelloraVCL* doc = holder->document();
    EXPECT_EQ(doc->Units(), unINCH);
    EXPECT_EQ(doc->ImageFolder(), QStringLiteral("images"));
    EXPECT_EQ(doc->Measure()->PaperName(), QStringLiteral("A4"));
    EXPECT_EQ(doc->Measure()->GetSize(mtPaperWidth, false), 210000);
    EXPECT_EQ(doc->Measure()->GetSize(mtPaperHeight, false), 297000);
    EXPECT_TRUE(doc->Data()->Json().contains(QStringLiteral("Oslo")));
    ASSERT_EQ(doc->Data()->Datasets()->Count(), 1);
    EXPECT_EQ(doc->Data()->Datasets()->Items(0)->Caption(), QStringLiteral("people"));
    EXPECT_EQ(doc->Data()->Datasets()->Items(0)->Fields()->Count(), 2);

    auto* editor = aForm.findChild<TVLREditor*>(QStringLiteral("editor"));
    auto* inspector = aForm.findChild<TVLRInspector*>(QStringLiteral("inspector"));
    auto* server = aForm.findChild<TVLRMCPServerHolder*>(QStringLiteral("server"));
    ASSERT_TRUE(editor && inspector && server);
    EXPECT_EQ(editor->Vellora(), doc);
    EXPECT_EQ(inspector->Vellora(), doc);
    EXPECT_EQ(server->server()->DrawLabel(), doc);
    EXPECT_EQ(server->server()->ServerName(), QStringLiteral("form-server"));
    EXPECT_FALSE(server->server()->Active());
    EXPECT_FALSE(holder->isVisible());
}

TEST(FormTest, CompiledByUic) {
    QWidget form;
    Ui::TestForm ui;
    ui.setupUi(&form);
    form.show();
    Settle();
    ExpectFormLoaded(form);
}

TEST(FormTest, LoadedThroughThePlugin) {
    QUiLoader loader;
    loader.addPluginPath(DesignerPluginDir());
    QFile file(QStringLiteral(VELLORA_DESIGN_TEST_DATA "/TestForm.ui"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&file));
    ASSERT_NE(form, nullptr) << qPrintable(loader.errorString());
    form->resize(760, 480);
    form->show();
    Settle();
    ExpectFormLoaded(*form);
    const QString shot = ScreenshotPath(QStringLiteral("designer-form.png"));
    EXPECT_TRUE(form->grab().save(shot));
}

} // namespace
} // namespace kvt::test
