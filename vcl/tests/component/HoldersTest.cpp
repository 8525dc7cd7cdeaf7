// The holders that carry the document and MCP server components on Designer forms: their
// properties and enumerations as a form file stores them, the one loading stretch, the run-time
// and design-time faces, controls attached by documentName, stored bindings bound when the
// application attaches its datasets, and a server that never starts in design mode.

#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/merge_common/MergeDb.h"
#include "vcl/component/MCPServerHolder.h"
#include "vcl/component/VelloraVCLHolder.h"
#include "vcl/controls/ViewLibrary.h"
#include "vcl/dialogs/DataSettings.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/editor/Editor.h"
#include "vcl/inspector/Inspector.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QApplication>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class HoldersTest : public ::testing::Test {
protected:
    void TearDown() override { TVLRMsg::LoadResources(QString()); }
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(HoldersTest, EnumerationsKeepTheDocumentsOrdinalsByName) {
    struct Case {
        const QMetaObject* Meta;
        const char* Property;
        std::vector<std::pair<const char*, int>> Keys;
    };
    const Case cases[] = {
        {&TVelloraVCLHolder::staticMetaObject,
         "Units",
         {{"unMM", unMM},
          {"unINCH", unINCH},
          {"unCM", unCM},
          {"unDM", unDM},
          {"unM", unM},
          {"unFt", unFt},
          {"unYd", unYd}}},
        {&TVelloraVCLHolder::staticMetaObject,
         "EditorMode",
         {{"emLabelling", emLabelling},
          {"emFlowChart", emFlowChart},
          {"emDrawing", emDrawing},
          {"emInteractive", emInteractive}}},
        {&TVLRMCPServerHolder::staticMetaObject,
         "AIProvider",
         {{"aiAnthropic", aiAnthropic},
          {"aiOpenAI", aiOpenAI},
          {"aiGemini", aiGemini},
          {"aiOpenRouter", aiOpenRouter}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Property);
        const QMetaProperty p = c.Meta->property(c.Meta->indexOfProperty(c.Property));
        ASSERT_TRUE(p.isEnumType());
        const QMetaEnum e = p.enumerator();
        ASSERT_EQ(e.keyCount(), int(c.Keys.size()));
        for (const auto& [key, value] : c.Keys)
            EXPECT_EQ(e.keyToValue(key), value) << key;
    }
}

TEST_F(HoldersTest, SecretsAreNotDesignable) {
    const QMetaObject& meta = TVLRMCPServerHolder::staticMetaObject;
    QStringList designable;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        if (meta.property(i).isDesignable())
            designable << QString::fromLatin1(meta.property(i).name());
    EXPECT_EQ(designable,
              (QStringList{"Port", "BindAddress", "EndpointPath", "ServerName", "ServerVersion",
                           "AllowedOrigins", "LogPayloads", "MaxRequestBytes", "ToolListCacheTTL",
                           "Instructions", "AIProvider", "AIModel", "AIMaxTokens", "Active",
                           "documentName"}));
    TVLRMCPServerHolder holder;
    holder.setProperty("AuthToken", QStringLiteral("s3cret"));
    EXPECT_EQ(holder.server()->AuthToken(), QStringLiteral("s3cret"));
}

TEST_F(HoldersTest, PropertiesReachTheDocumentInOneLoad) {
    TVelloraVCLHolder holder;
    auto* doc = holder.findChild<TVelloraVCL*>();
    ASSERT_NE(doc, nullptr);
    int loads = 0;
    // Loaded reports the reset texts once.
    QObject::connect(doc, &TVelloraVCL::OnInfoMsg, [&] { ++loads; });
    // As setupUi does it: by property name, enumerations by key.
    holder.setProperty("Units", QStringLiteral("unINCH"));
    holder.setProperty("EditorMode", QStringLiteral("emDrawing"));
    holder.setProperty("PaperName", QStringLiteral("LETTER"));
    holder.setProperty("ImageFolder", QStringLiteral("/srv/img"));
    holder.setProperty("DataJson", QStringLiteral(R"({"people":[{"name":"Ann"}]})"));
    EXPECT_TRUE(doc->Loading() == false && loads == 0); // nothing reached the document yet
    EXPECT_EQ(doc->Units(), unMM);

    // An application reading document() in its constructor gets it loaded, once.
    EXPECT_EQ(holder.document(), doc);
    const int afterLoad = loads;
    EXPECT_GE(afterLoad, 1);
    Settle();
    EXPECT_EQ(holder.document(), doc);
    EXPECT_EQ(loads, afterLoad);
    EXPECT_FALSE(doc->Loading());
    EXPECT_EQ(doc->Units(), unINCH);
    EXPECT_EQ(doc->EditorMode(), emDrawing);
    EXPECT_EQ(doc->ImageFolder(), QStringLiteral("/srv/img"));
    // The paper takes the table's size, not only its name.
    EXPECT_EQ(doc->Measure()->PaperName(), QStringLiteral("LETTER"));
    EXPECT_EQ(doc->Measure()->GetSize(mtPaperWidth, false), 215900);
    EXPECT_EQ(doc->Measure()->GetSize(mtPaperHeight, false), 279400);
    ASSERT_EQ(doc->Data()->Datasets()->Count(), 1);
    EXPECT_EQ(doc->Data()->Datasets()->Items(0)->Caption(), QStringLiteral("people"));

    // Afterwards a property goes straight through.
    holder.setProperty("Units", QStringLiteral("unCM"));
    EXPECT_EQ(doc->Units(), unCM);
}

TEST_F(HoldersTest, BadStoredValuesDoNotStopTheForm) {
    TVelloraVCLHolder holder;
    holder.SetDataJson(QStringLiteral("[1, 2]"));
    holder.SetDataBindings(QStringLiteral("{not bindings"));
    holder.SetPaperName(QStringLiteral("No such paper"));
    TVelloraVCL* doc = nullptr;
    EXPECT_NO_THROW(doc = holder.document());
    EXPECT_EQ(doc->Data()->Datasets()->Count(), 0);
    EXPECT_EQ(doc->Measure()->GetSize(mtPaperWidth, false), 210000);
    // The form keeps what it stores.
    EXPECT_EQ(holder.DataBindings(), QStringLiteral("{not bindings"));
}

TEST_F(HoldersTest, RunTimeHiddenDesignTimeShown) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* doc = new TVelloraVCLHolder;
    auto* server = new TVLRMCPServerHolder;
    layout->addWidget(doc);
    layout->addWidget(server);
    window.show();
    Settle();
    for (QWidget* w : {static_cast<QWidget*>(doc), static_cast<QWidget*>(server)}) {
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->sizeHint(), QSize(0, 0));
    }
    doc->SetDesignMode(true);
    server->SetDesignMode(true);
    Settle();
    for (QWidget* w : {static_cast<QWidget*>(doc), static_cast<QWidget*>(server)}) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_GT(w->sizeHint().width(), 0);
    }
    EXPECT_TRUE(doc->document()->Designing());
}

TEST_F(HoldersTest, ControlsNamingTheHolderAreAttached) {
    QWidget window;
    // Controls before and after the holder, as a form may order them.
    auto* editor = new TVLREditor(&window);
    editor->setProperty("documentName", QStringLiteral("doc"));
    auto* holder = new TVelloraVCLHolder(&window);
    holder->setObjectName(QStringLiteral("doc"));
    auto* inspector = new TVLRInspector(&window);
    inspector->setProperty("documentName", QStringLiteral("doc"));
    auto* library = new TVLRViewLibrary(&window);
    library->setProperty("documentName", QStringLiteral("doc"));
    auto* other = new TVLRInspector(&window);
    other->setProperty("documentName", QStringLiteral("another"));
    auto* server = new TVLRMCPServerHolder(&window);
    server->setDocumentName(QStringLiteral("doc"));
    Settle();
    TVelloraVCL* doc = holder->document();
    EXPECT_EQ(editor->Vellora(), doc);
    EXPECT_EQ(inspector->Vellora(), doc);
    EXPECT_EQ(library->Vellora(), doc);
    EXPECT_EQ(other->Vellora(), nullptr);
    EXPECT_EQ(server->server()->DrawLabel(), doc);
    EXPECT_FALSE(server->server()->Active());
}

TEST_F(HoldersTest, ActiveServerStartsOnlyAtRunTime) {
    for (const bool designing : {true, false}) {
        SCOPED_TRACE(designing);
        TVLRMCPServerHolder holder;
        if (designing) holder.SetDesignMode(true);
        holder.setProperty("BindAddress", QStringLiteral("127.0.0.1"));
        holder.setProperty("Port", 0);
        holder.setProperty("Active", true);
        Settle();
        EXPECT_EQ(holder.server()->Active(), !designing);
        EXPECT_TRUE(holder.Active());
        // Switched into design mode, a running server stops.
        holder.SetDesignMode(true);
        EXPECT_FALSE(holder.server()->Active());
        EXPECT_EQ(holder.server()->ListeningPort(), 0);
    }
}

TEST_F(HoldersTest, StoredBindingsWaitForTheApplicationsDatasets) {
    TMergeDb db;
    TSqlDataSet orders(db.Db(), QStringLiteral("SELECT id, customer FROM orders"),
                       QStringLiteral("orders"));
    orders.Open();
    TVelloraVCLHolder holder;
    holder.SetDataBindings(QStringLiteral(
        R"([{"Caption":"Sales","Dataset":"module.orders","DataType":2,)"
        R"("Fields":[{"Name":"customer","Caption":"Buyer","FieldType":0}],"Details":[]}])"));
    TVelloraVCL* doc = holder.document();
    EXPECT_EQ(doc->Data()->Datasets()->Count(), 0);
    holder.AttachDatasets({{QStringLiteral("module.orders"), &orders, false, {}}});
    ASSERT_EQ(doc->Data()->Datasets()->Count(), 1);
    const TVLRDatasetItem* b = doc->Data()->Datasets()->Items(0);
    EXPECT_EQ(b->Dataset(), &orders);
    EXPECT_EQ(b->Caption(), QStringLiteral("Sales"));
    ASSERT_EQ(b->Fields()->Count(), 1);
    EXPECT_EQ(b->Fields()->Items(0)->Caption(), QStringLiteral("Buyer"));
}

// At run time the dialog offers the application's datasets and the JSON tables; OK writes the
// bindings in one go, and the form text follows.
TEST_F(HoldersTest, DataSettingsAtRunTime) {
    TMergeDb db;
    TSqlDataSet orders(db.Db(), QStringLiteral("SELECT id, customer FROM orders"),
                       QStringLiteral("orders"));
    orders.Open();
    TScriptedServices services;
    const TDialogServicesScope scope(services);
    TVelloraVCLHolder holder;
    holder.SetDataJson(QStringLiteral(R"({"people":[{"name":"Ann"}]})"));
    holder.AttachDatasets({{QStringLiteral("module.orders"), &orders, false, {}}});
    TVelloraVCL* doc = holder.document();
    const QString before = WriteDataBindings(*doc->Data()->Datasets());

    services.OnExec = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_FALSE(holder.ShowDataSettings());
    EXPECT_EQ(WriteDataBindings(*doc->Data()->Datasets()), before);

    services.OnExec = [](QDialog& d) {
        auto& dialog = dynamic_cast<TVLRDataSettingsDialog&>(d);
        EXPECT_EQ(dialog.DBDatasets->rowCount(), 2);
        EXPECT_EQ(dialog.DBDatasets->item(0, 2)->text(), QStringLiteral("module.orders"));
        dialog.DBDatasets->item(0, TVLRDataSettingsDialog::colInclude)->setCheckState(Qt::Checked);
        dialog.DBDatasets->item(0, TVLRDataSettingsDialog::colAlias)
            ->setText(QStringLiteral("Sales"));
        dialog.DBFields->item(0, TVLRDataSettingsDialog::colInclude)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(holder.ShowDataSettings());
    ASSERT_EQ(doc->Data()->Datasets()->Count(), 2);
    const TVLRDatasetItem* sales = doc->Data()->Datasets()->Items(1);
    EXPECT_EQ(sales->Caption(), QStringLiteral("Sales"));
    EXPECT_EQ(sales->Dataset(), &orders);
    ASSERT_EQ(sales->Fields()->Count(), 1);
    EXPECT_EQ(sales->Fields()->Items(0)->Name(), QStringLiteral("id"));
    EXPECT_TRUE(doc->Modified());
    EXPECT_TRUE(holder.DataBindings().contains(QStringLiteral(R"("Dataset":"module.orders")")));
}

} // namespace
} // namespace kvt::test
