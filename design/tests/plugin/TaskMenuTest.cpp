// The document holder's editors in Designer: its task menu, reached through a form editor's
// extension manager as Designer reaches it, with the dialogs answered by scripted services.
// Without a form window each choice is written to the holder directly.

#include "core/document/merge/Data.h"
#include "core/foundation/Papers.h"
#include "design/plugin/HolderTaskMenu.h"
#include "design/plugin/WidgetPlugins.h"
#include "design/tests/plugin/DesignerTesting.h"
#include "vcl/component/MCPServerHolder.h"
#include "vcl/component/VelloraVCLHolder.h"
#include "vcl/dialogs/DataSettings.h"
#include "vcl/dialogs/JsonData.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/editor/Editor.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {
namespace {

class TaskMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        plugins = VelloraWidgetPlugins(&owner);
        for (QDesignerCustomWidgetInterface* w : plugins)
            w->initialize(&core);
        holder.reset(static_cast<TVelloraVCLHolder*>(
            Plugin("kvt::TVelloraVCLHolder")->createWidget(nullptr)));
        menu = qt_extension<QDesignerTaskMenuExtension*>(core.extensionManager(), holder.get());
        ASSERT_NE(menu, nullptr);
    }
    QDesignerCustomWidgetInterface* Plugin(const char* aName) {
        for (QDesignerCustomWidgetInterface* w : plugins)
            if (w->name() == QLatin1String(aName)) return w;
        return nullptr;
    }
    void Trigger(const QString& aText) {
        const QList<QAction*> actions = menu->taskActions();
        const auto it = std::find_if(actions.begin(), actions.end(),
                                     [&](QAction* a) { return a->text() == aText; });
        ASSERT_NE(it, actions.end()) << aText.toStdString();
        (*it)->trigger();
    }

    QObject owner;
    TTestFormEditor core;
    QList<QDesignerCustomWidgetInterface*> plugins;
    std::unique_ptr<TVelloraVCLHolder> holder;
    QDesignerTaskMenuExtension* menu = nullptr;
    TScriptedServices services;
    TDialogServicesScope scope{services};
};

TEST_F(TaskMenuTest, HoldersAreInDesignModeAndTheMenuHasNoPreferredAction) {
    EXPECT_TRUE(holder->DesignMode());
    EXPECT_FALSE(holder->isHidden());
    EXPECT_TRUE(holder->document()->Designing());
    std::unique_ptr<TVLRMCPServerHolder> server(static_cast<TVLRMCPServerHolder*>(
        Plugin("kvt::TVLRMCPServerHolder")->createWidget(nullptr)));
    EXPECT_TRUE(server->DesignMode());
    // A form stored with Active opens no port inside Designer.
    server->setProperty("BindAddress", QStringLiteral("127.0.0.1"));
    server->setProperty("Active", true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(server->server()->Active());

    EXPECT_EQ(menu->preferredEditAction(), nullptr);
    QStringList texts;
    for (const QAction* a : menu->taskActions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Choose folder… (ImageFolder)", "Choose folder… (OpenImgFolder)",
                                  "Choose folder… (LibraryFolder)", "Choose language file…",
                                  "Edit JSON data…", "Paper size…", "Data settings…"}));
    // Other widgets have no such menu.
    TVLREditor editor;
    EXPECT_EQ(qt_extension<QDesignerTaskMenuExtension*>(core.extensionManager(), &editor), nullptr);
}

TEST_F(TaskMenuTest, EditJsonData) {
    holder->SetDataJson(QStringLiteral(R"({"old":[]})"));
    struct Case {
        const char* Typed;
        bool Ok;
        const char* Stored;
    };
    const Case cases[] = {
        {R"({ "a" : 1 })", true, R"({"a":1})"},
        {R"({"b":2})", false, R"({"a":1})"}, // Cancel
        {"[1, 2]", true, R"({"a":1})"},      // not an object: the dialog stays open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        services.Log.clear();
        int finished = -1;
        services.OnExec = [&](QDialog& d) {
            auto& json = dynamic_cast<TfJsonData&>(d);
            json.MemJson->setPlainText(QString::fromUtf8(c.Typed));
            if (!c.Ok) return int(QDialog::Rejected);
            QSignalSpy spy(&d, &QDialog::finished);
            json.butOK->click();
            finished = int(spy.count());
            return finished > 0 ? d.result() : int(QDialog::Rejected);
        };
        Trigger(QStringLiteral("Edit JSON data…"));
        EXPECT_EQ(holder->DataJson(), QString::fromUtf8(c.Stored));
        if (QString::fromUtf8(c.Typed).startsWith(QLatin1Char('['))) {
            EXPECT_EQ(finished, 0);
            EXPECT_TRUE(services.Log.contains(
                QStringLiteral("Message JSON is not valid")));
        }
    }
    EXPECT_EQ(holder->document()->Data()->Json(), QStringLiteral(R"({"a":1})"));
}

TEST_F(TaskMenuTest, PaperSizeListsTheTableSorted) {
    holder->SetPaperName(QStringLiteral("A4"));
    QStringList listed;
    QString preselected;
    services.OnExec = [&](QDialog& d) {
        auto& paper = dynamic_cast<TVLRPaperListDialog&>(d);
        for (int i = 0; i < paper.List->count(); ++i)
            listed << paper.List->item(i)->text();
        preselected = paper.Paper();
        paper.List->setCurrentRow(int(listed.indexOf(QStringLiteral("LETTER"))));
        return int(QDialog::Accepted);
    };
    Trigger(QStringLiteral("Paper size…"));
    QStringList table;
    for (const TKVTPaperType& p : KVTPapers)
        table << p.name;
    ASSERT_EQ(listed.size(), 27);
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()),
              QSet<QString>(table.begin(), table.end()));
    EXPECT_TRUE(
        std::is_sorted(listed.begin(), listed.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }));
    EXPECT_EQ(preselected, QStringLiteral("A4"));
    EXPECT_EQ(holder->PaperName(), QStringLiteral("LETTER"));

    services.OnExec = [](QDialog&) { return int(QDialog::Rejected); };
    Trigger(QStringLiteral("Paper size…"));
    EXPECT_EQ(holder->PaperName(), QStringLiteral("LETTER"));
}

TEST_F(TaskMenuTest, FolderPickersStartInThePropertysFolder) {
    QTemporaryDir start;
    QTemporaryDir chosen;
    ASSERT_TRUE(start.isValid() && chosen.isValid());
    struct Case {
        const char* Property;
        QString Current;
        bool Ok;
    };
    const Case cases[] = {
        {"ImageFolder", start.path(), true},
        {"OpenImgFolder", QString(), true},
        {"LibraryFolder", start.path(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Property);
        holder->setProperty(c.Property, c.Current);
        QString startedIn;
        services.OnExec = [&](QDialog& d) {
            auto& files = dynamic_cast<QFileDialog&>(d);
            startedIn = files.directory().absolutePath();
            EXPECT_EQ(files.fileMode(), QFileDialog::Directory);
            files.setDirectory(chosen.path());
            files.selectFile(chosen.path());
            return int(c.Ok ? QDialog::Accepted : QDialog::Rejected);
        };
        // Empty: where a file dialog given no folder starts.
        const QString startsIn =
            c.Current.isEmpty() ? QFileDialog().directory().absolutePath() : c.Current;
        Trigger(QStringLiteral("Choose folder… (%1)").arg(QLatin1String(c.Property)));
        EXPECT_EQ(startedIn, startsIn);
        EXPECT_EQ(holder->property(c.Property).toString(), c.Ok ? chosen.path() : c.Current);
    }
    EXPECT_EQ(holder->document()->ImageFolder(), chosen.path());
}

TEST_F(TaskMenuTest, LanguageFileIsAFilePicker) {
    const QString file = QStringLiteral(VELLORA_DESIGN_TEST_DATA "/TestForm.ui");
    services.OnExec = [&](QDialog& d) {
        auto& files = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(files.fileMode(), QFileDialog::ExistingFile);
        files.selectFile(file);
        return int(QDialog::Accepted);
    };
    Trigger(QStringLiteral("Choose language file…"));
    EXPECT_EQ(holder->LanguageFileName(), file);
}

TEST_F(TaskMenuTest, DataSettingsWriteTheBindings) {
    holder->SetDataJson(QStringLiteral(R"({"people":[{"name":"Ann","city":"Oslo"}]})"));
    services.OnExec = [](QDialog& d) {
        auto& dialog = dynamic_cast<TVLRDataSettingsDialog&>(d);
        EXPECT_EQ(dialog.DBDatasets->rowCount(), 1);
        EXPECT_EQ(dialog.DBFields->rowCount(), 2);
        // "city" off, "name" renamed.
        dialog.DBFields->item(1, TVLRDataSettingsDialog::colInclude)->setCheckState(Qt::Unchecked);
        dialog.DBFields->item(0, TVLRDataSettingsDialog::colAlias)->setText(QStringLiteral("Who"));
        return int(QDialog::Accepted);
    };
    Trigger(QStringLiteral("Data settings…"));
    const QString stored = holder->DataBindings();
    EXPECT_TRUE(stored.contains(QStringLiteral(R"("Caption":"Who")"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("city")));
    const TVLRDatasetItem* people = holder->document()->Data()->Datasets()->Items(0);
    ASSERT_EQ(people->Fields()->Count(), 1);
    EXPECT_EQ(people->Fields()->Items(0)->Caption(), QStringLiteral("Who"));

    // OK without a change and Cancel write nothing.
    for (const int answer : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        services.OnExec = [answer](QDialog&) { return answer; };
        Trigger(QStringLiteral("Data settings…"));
        EXPECT_EQ(holder->DataBindings(), stored);
    }
}

} // namespace
} // namespace kvt::test
