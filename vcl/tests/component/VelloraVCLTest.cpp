// The Widgets document component: its Qt properties and signals, the dialogs the package's
// start-up wires into it, the guard they hold against MCP tool calls, the language reload of
// Loaded, the settings dialog the start-up wires into an editor, and controls that outlive
// their document.

#include "vcl/document/VelloraVCL.h"

#include "core/document/items/LibSymbol.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/document/settings/Settings.h"
#include "core/foundation/Msg.h"
#include "core/mcp/MCPServer.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/ColorSwatch.h"
#include "vcl/dialogs/DocumentDialogsVCL.h"
#include "vcl/dialogs/JsonData.h"
#include "vcl/dialogs/SelAnswer.h"
#include "vcl/dialogs/SelListText.h"
#include "vcl/dialogs/Settings.h"
#include "vcl/editor/Editor.h"
#include "vcl/inspector/Inspector.h"
#include "vcl/module/Startup.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {
namespace {

class VelloraVCLTest : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(QString()); }
    // The catalogue is process-wide: every test leaves it English.
    void TearDown() override { TVLRMsg::LoadResources(QString()); }
    TScriptedServices services;
    TDialogServicesScope scope{services};
};

TEST_F(VelloraVCLTest, PropertiesInOrderWithTheirDefaults) {
    TVelloraVCL doc;
    const QMetaObject* meta = doc.metaObject();
    QStringList names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    EXPECT_EQ(names, (QStringList{"Options", "Units", "LayerZOrder", "LanguageFileName", "Editable",
                                  "ImageFolder", "OpenImgFolder", "LibraryFolder", "EditorMode"}));
    EXPECT_EQ(doc.property("Units").toInt(), int(unMM));
    EXPECT_FALSE(doc.property("LayerZOrder").toBool());
    EXPECT_TRUE(doc.property("Editable").toBool());
    EXPECT_EQ(doc.property("EditorMode").toInt(), int(emLabelling));
    // Interactive mode reads not editable and keeps the stored flag.
    EXPECT_TRUE(doc.setProperty("EditorMode", int(emInteractive)));
    EXPECT_FALSE(doc.property("Editable").toBool());
    doc.setProperty("EditorMode", int(emDrawing));
    EXPECT_TRUE(doc.property("Editable").toBool());
    doc.setProperty("Units", int(unCM));
    EXPECT_EQ(doc.Units(), unCM);
    doc.setProperty("Units", 99); // no such unit: ignored
    EXPECT_EQ(doc.Units(), unCM);
    doc.setProperty("Options", uint(1u << loUndoRedo));
    EXPECT_TRUE(doc.Options().Contains(loUndoRedo));
    EXPECT_FALSE(doc.Options().Contains(loUniqueID));
    doc.setProperty("ImageFolder", QStringLiteral("/pictures"));
    EXPECT_EQ(doc.ImageFolder(), QStringLiteral("/pictures"));
    // The objects are copied in; nothing replaces them.
    TVelloraVCL other;
    other.Settings()->SetTermSize(7.5f);
    const TVLRSettings* mine = doc.Settings();
    doc.SetSettings(other.Settings());
    doc.SetSettings(nullptr);
    EXPECT_EQ(doc.Settings(), mine);
    EXPECT_EQ(doc.Settings()->TermSize(), 7.5f);
    // The screen's logical resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(doc.DPIX(), int(screen->logicalDotsPerInchX()));
    EXPECT_EQ(doc.DPIY(), int(screen->logicalDotsPerInchY()));
}

TEST_F(VelloraVCLTest, EachNotifyEventEmitsItsSignalOnce) {
    auto doc = std::make_unique<TVelloraVCL>();
    TVLRBaseLabel& core = *doc;
    int counts[8] = {};
    QObject::connect(doc.get(), &TVelloraVCL::OnAfterPrint, [&](QObject*) { ++counts[0]; });
    QObject::connect(doc.get(), &TVelloraVCL::OnBeforePrint, [&](QObject*) { ++counts[1]; });
    QObject::connect(doc.get(), &TVelloraVCL::OnInfoMsg,
                     [&](QObject*, const QString&, const QString&) { ++counts[2]; });
    QObject::connect(doc.get(), &TVelloraVCL::OnUndoRedoEvent,
                     [&](QObject*, bool, bool) { ++counts[3]; });
    QObject::connect(doc.get(), &TVelloraVCL::OnComposeImage, [&](QObject*) { ++counts[4]; });
    QObject::connect(doc.get(), &TVelloraVCL::OnSelectItem,
                     [&](QObject*, TVLRBaseItem*) { ++counts[5]; });
    QObject::connect(doc.get(), &TVelloraVCL::OnUnSelectItem,
                     [&](QObject*, TVLRBaseItem*) { ++counts[6]; });
    QObject::connect(doc.get(), &TVelloraVCL::OnLabelRotate, [&](QObject*) { ++counts[7]; });
    // The document raises its events through its own members.
    core.OnAfterPrint(&core);
    core.OnBeforePrint(&core);
    core.OnInfoMsg(&core, QStringLiteral("a"), QStringLiteral("s"));
    core.OnUndoRedoEvent(&core, true, false);
    static_cast<TVLRShared&>(*doc).OnComposeImage(&core);
    core.OnSelectItem(&core, nullptr);
    core.OnUnSelectItem(&core, nullptr);
    core.OnLabelRotate(&core);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(counts[i], 1) << i;
    // A real selection round: one select and one unselect.
    TVLRBaseItem* item = doc->AddBaseRectangle(1000, 1000, 20000, 10000);
    ASSERT_NE(item, nullptr);
    doc->AddToSelection(item, true);
    doc->ClearSelection(true);
    EXPECT_EQ(counts[5], 2);
    EXPECT_EQ(counts[6], 2);
    // Items unselected while the document goes raise nothing on the half-gone component.
    doc->AddToSelection(item, true);
    doc.reset();
    EXPECT_EQ(counts[6], 2);
}

TEST_F(VelloraVCLTest, LoadedReloadsTheLanguageBeforeReportingTheState) {
    const QString german = QStringLiteral(VELLORA_VCL_TEST_DATA "/lang-de.ini");
    struct {
        QString File;
        const char* Ok;
        const char* Action;
        const char* State;
    } const cases[] = {
        {QString(), "Ok", "Selection", "Select point"},
        {german, "Übernehmen", "Auswahl", "Punkt wählen"},
    };
    for (const auto& c : cases) {
        TVelloraVCL doc;
        QStringList infos;
        QObject::connect(&doc, &TVelloraVCL::OnInfoMsg,
                         [&](QObject* aSender, const QString& aAction, const QString& aState) {
                             EXPECT_EQ(aSender, &doc);
                             infos << aAction + QLatin1Char('|') + aState;
                         });
        doc.SetLoading(true);
        doc.setProperty("LanguageFileName", c.File);
        EXPECT_TRUE(infos.isEmpty());
        doc.Loaded();
        EXPECT_FALSE(doc.Loading());
        EXPECT_EQ(TVLRMsg::GetDialogsValue(QStringLiteral("Ok")), QString::fromUtf8(c.Ok));
        EXPECT_EQ(infos, QStringList{QString::fromUtf8(c.Action) + QLatin1Char('|') +
                                     QString::fromUtf8(c.State)});
    }
}

TEST_F(VelloraVCLTest, InstalledDialogsAnswerTheDocumentsCalls) {
    // The component is the package's ground floor: its dialogs come from the start-up above.
    KVTVclStartup();
    TVelloraVCL doc;
    ASSERT_NE(dynamic_cast<TVLRDocumentDialogsVCL*>(doc.Dialogs()), nullptr);
    TVLRData& data = *doc.Data();
    ASSERT_TRUE(data.AddListVal(QStringLiteral("Size")));
    data.ListVal(1)->AssignValues({QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")});
    data.ListVal(1)->SetActive(true);
    for (const char* name : {"Note", "Offset"})
        ASSERT_TRUE(data.AddAskVal(QString::fromLatin1(name)));
    data.Questions(1)->SetAskType(atText);
    data.Questions(1)->SetActive(true);
    data.Questions(2)->SetAskType(atInteger);
    data.Questions(2)->SetAnsInt(3);
    data.Questions(2)->SetActive(true);

    services.OnExec = [&](QDialog& aDialog) {
        EXPECT_EQ(doc.ModalEditCount(), 1);
        if (auto* list = qobject_cast<TfSelListText*>(&aDialog)) {
            EXPECT_EQ(fSelListText, list);
            list->cbListVal->setCurrentIndex(2);
            return int(QDialog::Accepted);
        }
        if (auto* answer = qobject_cast<TfSelAnswer*>(&aDialog)) {
            answer->seNumber->SetValue(-4);
            return int(QDialog::Accepted);
        }
        ADD_FAILURE() << aDialog.metaObject()->className();
        return int(QDialog::Rejected);
    };
    services.Inputs = {QStringLiteral("Fragile")};
    doc.GetListValues();
    doc.GetAskValues();
    EXPECT_EQ(data.ListVal(1)->AnsText(), QStringLiteral("L"));
    EXPECT_EQ(data.Questions(1)->AnsText(), QStringLiteral("Fragile"));
    EXPECT_EQ(data.Questions(2)->AnsInt(), -4);
    EXPECT_EQ(doc.ModalEditCount(), 0);
    EXPECT_EQ(fSelListText, nullptr);
    EXPECT_EQ(fSelAnswer, nullptr);
    EXPECT_EQ(services.Log, (QStringList{QStringLiteral("Exec kvt::TfSelListText"),
                                         QStringLiteral("Input  / Answer:"),
                                         QStringLiteral("Exec kvt::TfSelAnswer")}));
    // Closed without OK, nothing is stored.
    services.OnExec = [](QDialog&) { return int(QDialog::Rejected); };
    doc.GetListValues();
    doc.GetAskValues();
    EXPECT_EQ(data.ListVal(1)->AnsText(), QStringLiteral("L"));
    EXPECT_EQ(data.Questions(2)->AnsInt(), -4);
}

// The document's Preview opens the preview window, holding the document while it is open.
TEST_F(VelloraVCLTest, PreviewOpensThePreviewWindow) {
    TVelloraVCL doc;
    int held = -1;
    services.OnExec = [&](QDialog&) {
        held = doc.ModalEditCount();
        return int(QDialog::Rejected);
    };
    doc.Preview();
    EXPECT_EQ(services.Log, QStringList{QStringLiteral("Exec kvt::TfPreview")});
    EXPECT_EQ(held, 1);
    EXPECT_EQ(doc.ModalEditCount(), 0);
}

TEST_F(VelloraVCLTest, SymbolDefinitionThroughTheJsonDialog) {
    TVelloraVCL doc;
    // The user names the new definition, then drops its element list, then cancels.
    const std::pair<const char*, const char*> edits[] = {
        {"\"Name\": \"\"", "\"Name\": \"Arrow\""},
        {"\"Def\": []", "\"Drawing\": []"},
    };
    int round = 0;
    services.OnExec = [&](QDialog& aDialog) {
        auto& form = dynamic_cast<TfJsonData&>(aDialog);
        if (round >= 2) return int(QDialog::Rejected);
        const auto& [from, to] = edits[round++];
        QString text = form.MemJson->toPlainText();
        EXPECT_TRUE(text.contains(QString::fromUtf8(from))) << text.toStdString();
        form.MemJson->setPlainText(text.replace(QString::fromUtf8(from), QString::fromUtf8(to)));
        QTest::mouseClick(form.butOK, Qt::LeftButton);
        return form.result();
    };
    doc.AddSymbolDef();
    ASSERT_EQ(doc.SymbolCount(), 1);
    EXPECT_EQ(doc.CurrentLibSym() ? doc.CurrentLibSym()->Name() : QString(),
              QStringLiteral("Arrow"));
    doc.AddSymbolDef();
    EXPECT_EQ(services.Log.last(), QStringLiteral("Error Def list not defined"));
    doc.AddSymbolDef();
    EXPECT_EQ(doc.SymbolCount(), 1);
    EXPECT_EQ(services.Log.count(QStringLiteral("Exec kvt::TfJsonData")), 3);
}

TEST_F(VelloraVCLTest, ADialogHoldsTheDocumentAgainstToolCalls) {
    TVelloraVCL doc;
    TVLRMCPServer server;
    server.SetDrawLabel(&doc);
    server.RegisterDefaultTools();
    const TJson call = ParseJson(QStringLiteral(
        R"({"jsonrpc":"2.0","id":7,"method":"tools/call","params":{"name":"add_layer",)"
        R"("arguments":{"name":"Agent"}}})"));
    const auto text = [](const std::optional<TJson>& aReply) {
        const TJson& content = (*aReply)["result"]["content"];
        return content.empty() ? QString() : FromUtf8(content[0]["text"].get<std::string>());
    };
    QString during;
    services.OnExec = [&](QDialog& aDialog) {
        EXPECT_EQ(fJsonData, qobject_cast<TfJsonData*>(&aDialog));
        during = text(server.ProcessJsonRpc(call, false));
        return int(QDialog::Rejected);
    };
    const int32_t layers = doc.LayersCount();
    doc.AddSymbolDef();
    EXPECT_EQ(during, QStringLiteral("Error: Document busy: a dialog is open"));
    EXPECT_EQ(doc.LayersCount(), layers);
    // Once the dialog is closed the same call goes through.
    EXPECT_TRUE(text(server.ProcessJsonRpc(call, false)).startsWith(QStringLiteral("Layer added")));
    EXPECT_EQ(doc.LayersCount(), layers + 1);
}

TEST_F(VelloraVCLTest, SettingsDialogOfTheEditor) {
    TVelloraVCL doc;
    doc.Settings()->SetTermColor(0x80102030);
    TVLRBaseEditor editor;
    editor.resize(400, 300);
    editor.SetLabel(&doc);
    const TKVTShowRulers before = editor.Rulers().Visible();
    ASSERT_TRUE(before.Contains(rvTop));
    services.Color = QColor(1, 2, 3);
    services.OnExec = [&](QDialog& aDialog) {
        auto& form = dynamic_cast<TfSettings&>(aDialog);
        EXPECT_EQ(doc.ModalEditCount(), 1);
        EXPECT_EQ(form.shpTermColor->Color(), QColor(0x10, 0x20, 0x30));
        QTest::mouseClick(form.ckTopRuler, Qt::LeftButton);
        QTest::mouseClick(form.shpGridColor, Qt::LeftButton);
        return int(QDialog::Rejected);
    };
    const TColor grid = editor.Grid().StepColor();
    editor.EditSettings();
    EXPECT_EQ(editor.Rulers().Visible(), before);
    EXPECT_EQ(editor.Grid().StepColor(), grid);
    EXPECT_EQ(doc.Settings()->TermColor(), 0x80102030u);
    services.OnExec = [&](QDialog& aDialog) {
        auto& form = dynamic_cast<TfSettings&>(aDialog);
        QTest::mouseClick(form.ckTopRuler, Qt::LeftButton);
        QTest::mouseClick(form.shpGridColor, Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    editor.EditSettings();
    TKVTShowRulers expected = before;
    expected.Exclude(rvTop);
    EXPECT_EQ(editor.Rulers().Visible(), expected);
    EXPECT_EQ(editor.Grid().StepColor(), 0x030201);
    // The half-transparent terminator colour comes back opaque.
    EXPECT_EQ(doc.Settings()->TermColor(), 0xFF102030u);
    editor.SetLabel(nullptr);
}

TEST_F(VelloraVCLTest, ControlsLetGoOfAFreedOrReplacedDocument) {
    auto first = std::make_unique<TVelloraVCL>();
    auto second = std::make_unique<TVelloraVCL>();
    first->AddBaseRectangle(1000, 1000, 20000, 10000);
    TVLRBaseEditor editor;
    TVLRInspector inspector;
    editor.resize(400, 300);
    inspector.resize(250, 300);
    editor.show();
    inspector.show();
    const int bare = first->ObserverCount();
    editor.SetLabel(first.get());
    inspector.SetVellora(first.get());
    EXPECT_EQ(first->ObserverCount(), bare + 2);
    editor.SetLabel(second.get());
    inspector.SetVellora(second.get());
    EXPECT_EQ(first->ObserverCount(), bare);
    EXPECT_EQ(second->ObserverCount(), bare + 2);
    EXPECT_EQ(editor.Vellora(), second.get());
    EXPECT_EQ(inspector.Vellora(), second.get());
    second.reset();
    EXPECT_EQ(editor.Vellora(), nullptr);
    EXPECT_EQ(inspector.Vellora(), nullptr);
    // Painting after the document went touches nothing of it.
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    editor.Surface()->Render(image);
    inspector.grab();
    editor.grab();
    QApplication::processEvents();
    // Back on the first document, which never heard of the second's end.
    editor.SetLabel(first.get());
    EXPECT_EQ(first->ObserverCount(), bare + 1);
    editor.SetLabel(nullptr);
    EXPECT_EQ(first->ObserverCount(), bare);
}

} // namespace
} // namespace kvt::test
