// The roads by which the designer window replaces or changes its document, walked as a user
// walks them in a session: each one keeps an unsaved change or asks about it first. New,
// Open, Import and Quit ask before a changed document goes, and Quit before it stops an
// export under way; the label-sheet, data-source, layers, dimension-style, value-list,
// question and background-margin dialogs, the table and polytext editors and the drawing
// order make changes that mark the title, undo and redo by keys, and stay marked through a
// print, a preview and an export; typed records merge as many labels as they hold and are
// not dropped by a save without a word; an export started before the document is replaced is
// written whole; Open recent lists what Open reads; a damaged document is told in one line.
// An agent that loads a drawing through the window's MCP server in place of the user's
// unsaved sheet leaves the title marked and the user's file alone, and Edit > Undo brings the
// sheet back.

#include "core/document/items/DimStyle.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/document/settings/Measure.h"
#include "core/mcp/MCPServer.h"
#include "core/rtl/Json.h"
#include "draw/document/MapComposer.h"
#include "draw/factory/Factory.h"
#include "draw/mcp/ToolSettings.h"
#include "draw/tests/common/DrawTesting.h"
#include "draw/tests/common/SampleSession.h"
#include "examples/designer/MainWindow.h"
#include "examples/tests/WindowSession.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/BackMargins.h"
#include "vcl/dialogs/DimStls.h"
#include "vcl/dialogs/EdPoly.h"
#include "vcl/dialogs/EdTable.h"
#include "vcl/dialogs/JsonData.h"
#include "vcl/dialogs/Labelling.h"
#include "vcl/dialogs/Layers.h"
#include "vcl/dialogs/ListAsk.h"
#include "vcl/dialogs/ListVal.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/editor/Editor.h"
#include "vcl/preview/Preview.h"
#include "vcl/preview/PreviewForm.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// Two records typed under the name of the sample's database.
const QString kTwoRecords = QStringLiteral(
    R"({"Customers":[{"number":7,"name":"Ann Typed","street":"1 Road","city":"Town",)"
    R"("url":"https://x.example/7"},{"number":8,"name":"Bob Typed","street":"2 Road",)"
    R"("city":"Town","url":"https://x.example/8"}]})");

// Sends every request to a closed port of this machine.
class TNoNetwork : public QNetworkAccessManager {
protected:
    QNetworkReply* createRequest(Operation aOp, const QNetworkRequest& aRequest,
                                 QIODevice* aData) override {
        QNetworkRequest request(aRequest);
        request.setUrl(QUrl(QStringLiteral("http://127.0.0.1:1/")));
        return QNetworkAccessManager::createRequest(aOp, request, aData);
    }
};

// The Cancel button of a form's OK / Cancel box.
QPushButton* CancelOf(QDialog& aForm) {
    for (auto* box : aForm.findChildren<QDialogButtonBox*>())
        if (QPushButton* b = box->button(QDialogButtonBox::Cancel)) return b;
    return nullptr;
}

class DocumentRoadsTest : public TWindowSession<> {
protected:
    DocumentRoadsTest() : TWindowSession("document-roads-test") {}
    // A menu entry, and the events it leaves to run.
    void Trigger(const char* aName) {
        TWindowSession::Trigger(aName);
        QCoreApplication::processEvents();
    }
    // The sample opened through the menu, not marked changed.
    void OpenSample() {
        ASSERT_NO_FATAL_FAILURE(TWindowSession::OpenSample());
        ASSERT_FALSE(w->isWindowModified());
    }
    // A drawing of two flow shapes and a link, not saved.
    void DrawTwoShapesAndALink() {
        Trigger("actNewDrawing");
        Doc().BeginUpdate(true);
        TVLRBaseItem* from = TVLRFactory::AddFlow(Doc(), 20, 20, 40, 20, ftProcess);
        TVLRBaseItem* to = TVLRFactory::AddFlow(Doc(), 100, 70, 40, 20, ftDecision);
        ASSERT_NE(TVLRFactory::AddLink(Doc(), from->ID(), to->ID(), 2, 0, ltDirLine), nullptr);
        Doc().EndUpdate();
        QCoreApplication::processEvents();
        ASSERT_EQ(Doc().ItemsCount(), 3);
        ASSERT_TRUE(w->isWindowModified());
        ASSERT_TRUE(w->Action(QStringLiteral("actUndo"))->isEnabled());
    }
    // The label sheet's columns typed as a user types them, then OK.
    std::function<int(QDialog&)> SetColumns(const QString& aColumns) {
        return [aColumns](QDialog& aDialog) -> int {
            auto* sheet = dynamic_cast<TfLabelling*>(&aDialog);
            if (sheet == nullptr) return int(QDialog::Rejected);
            sheet->seColumns->selectAll();
            QTest::keyClicks(sheet->seColumns, aColumns);
            QTest::mouseClick(sheet->butOK, Qt::LeftButton);
            return aDialog.result();
        };
    }
    // Records typed in Document → Data source…, then picked on the label sheet's data page.
    void TypeAndPickRecords() {
        services.OnExec = [](QDialog& aDialog) -> int {
            if (auto* json = dynamic_cast<TfJsonData*>(&aDialog)) {
                json->MemJson->clear();
                QTest::keyClicks(json->MemJson, kTwoRecords);
                QTest::mouseClick(json->butOK, Qt::LeftButton);
                return aDialog.result();
            }
            if (auto* sheet = dynamic_cast<TfLabelling*>(&aDialog)) {
                // The typed records' entry: the last of that name in the list.
                int pick = -1;
                for (int i = 0; i < sheet->cbData->count(); ++i)
                    if (sheet->cbData->itemText(i) == QLatin1String("Customers")) pick = i;
                EXPECT_GE(pick, 0);
                sheet->cbData->setCurrentIndex(pick);
                QTest::mouseClick(sheet->butOK, Qt::LeftButton);
                return aDialog.result();
            }
            return int(QDialog::Rejected);
        };
        Trigger("actDataSource");
        Trigger("actLabelSheet");
        services.OnExec = nullptr;
    }
    // Quit with Cancel: true when it asked and the window stayed.
    bool QuitAsksAndStays() {
        services.Log.clear();
        services.Answers = {mbCancel};
        const bool closed = w->close();
        return !closed && services.Log.size() == 1 &&
               services.Log[0].startsWith(QStringLiteral("Confirmation "));
    }
};

TEST_F(DocumentRoadsTest, EveryRoadThatReplacesTheDocumentAsksFirst) {
    const QString flowchart = kSamples + QStringLiteral("/flowchart.mmd");
    struct TRoad {
        const char* Name;
        std::function<void()> Take; // the road, its file picked where it needs one
    };
    const TRoad roads[] = {
        {"New label sheet", [&] { Trigger("actNewLabels"); }},
        {"New drawing", [&] { Trigger("actNewDrawing"); }},
        {"Open",
         [&] {
             services.Files = {kSamples + QStringLiteral("/labels.json")};
             Trigger("actOpen");
         }},
        {"Import",
         [&] {
             services.Files = {flowchart};
             Trigger("actImport");
         }},
        {"Quit", [&] { EXPECT_FALSE(w->close()); }},
    };
    for (const TRoad& road : roads) {
        SCOPED_TRACE(road.Name);
        DrawTwoShapesAndALink();
        ASSERT_FALSE(HasFatalFailure());
        const QString title = w->windowTitle();
        // Cancel: the drawing stays, changed, with its history.
        services.Log.clear();
        services.Answers = {mbCancel};
        road.Take();
        // Asked once (Import after its file is picked).
        EXPECT_EQ(services.Log.filter(QStringLiteral("Confirmation Save the changes")).size(), 1)
            << services.Log.join(u'\n').toStdString();
        EXPECT_EQ(Doc().ItemsCount(), 3);
        EXPECT_EQ(Doc().EditorMode(), emDrawing);
        EXPECT_TRUE(w->isWindowModified());
        EXPECT_EQ(w->windowTitle(), title);
        EXPECT_TRUE(w->Action(QStringLiteral("actUndo"))->isEnabled());
        Doc().MarkSaved();
    }

    // Import answered No: the diagram takes the drawing's place, under no file name (a save
    // asks for one rather than writing over another file).
    const QString saved = File(QStringLiteral("drawing.eti"));
    DrawTwoShapesAndALink();
    ASSERT_TRUE(w->SaveFile(saved));
    TVLRFactory::AddRectangle(Doc(), 5, 5, 20, 10);
    ASSERT_TRUE(w->isWindowModified());
    services.Answers = {mbNo};
    services.Files = {flowchart};
    Trigger("actImport");
    EXPECT_EQ(Doc().EditorMode(), emFlowChart);
    EXPECT_GT(Doc().ItemsCount(), 3);
    EXPECT_TRUE(w->FileName().isEmpty());
    EXPECT_EQ(QFileInfo(saved).size() > 0, true);
}

// The layers and dimension-styles windows change the drawing while they are open; closed, what
// they changed is an edit: the title marked, one undo step each, redo bringing it again.
TEST_F(DocumentRoadsTest, LayersAndDimensionStylesChangesAreEdits) {
    DrawTwoShapesAndALink();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(w->SaveFile(File(QStringLiteral("layers.eti"))));
    ASSERT_FALSE(w->isWindowModified());
    const int32_t layers = Doc().GetLayersCount();
    services.OnExec = [layers](QDialog& aDialog) -> int {
        if (auto* form = qobject_cast<TfLayers*>(&aDialog)) {
            form->butAdd->click();
            form->DoubleClickCell(layers + 1, TLayersModel::lcActive);
        } else if (auto* styles = qobject_cast<TfDimStls*>(&aDialog)) {
            styles->edFormat->setText(QStringLiteral("0.000"));
        }
        return int(QDialog::Rejected);
    };
    Trigger("actLayers");
    ASSERT_EQ(Doc().GetLayersCount(), layers + 1);
    ASSERT_EQ(Doc().GetActiveLayer(), Doc().GetLayer(layers + 1));
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(w->Action(QStringLiteral("actUndo"))->isEnabled());
    Trigger("actDimStyles");
    ASSERT_EQ(Doc().GetActiveDimStyle()->Format(), QStringLiteral("0.000"));

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Doc().GetActiveDimStyle()->Format().isEmpty());
    EXPECT_EQ(Doc().GetLayersCount(), layers + 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().GetLayersCount(), layers);
    EXPECT_EQ(Doc().GetActiveLayer(), Doc().GetLayer(1));
    EXPECT_FALSE(w->isWindowModified());
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Doc().GetLayersCount(), layers + 1);
    EXPECT_EQ(Doc().GetActiveLayer(), Doc().GetLayer(layers + 1));
    EXPECT_TRUE(w->isWindowModified());
}

TEST_F(DocumentRoadsTest, ALabelSheetChangeIsAnEditThatPrintPreviewAndExportKeep) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Doc().Measure()->Columns(), 3);
    services.OnExec = SetColumns(QStringLiteral("2"));
    Trigger("actLabelSheet");
    ASSERT_EQ(Doc().Measure()->Columns(), 2);
    // An edit: the title marked, one undo step.
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("[*]")));
    EXPECT_TRUE(w->Action(QStringLiteral("actUndo"))->isEnabled());

    // Ctrl+Z takes it back, Ctrl+Shift+Z brings it again.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().Measure()->Columns(), 3);
    EXPECT_TRUE(w->Action(QStringLiteral("actRedo"))->isEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Doc().Measure()->Columns(), 2);
    EXPECT_TRUE(w->isWindowModified());

    // Print (no printer here), the preview and a PDF export: the change is still unsaved, and
    // Quit asks about it.
    services.OnExec = nullptr;
    services.Printer = QStringLiteral("Office");
    struct TRun {
        const char* Name;
        std::function<void()> Take;
    };
    const QString pdf = File(QStringLiteral("sheet.pdf"));
    const TRun runs[] = {
        {"Print", [&] { Trigger("actPrint"); }},
        {"Print preview", [&] { Trigger("actPreview"); }},
        {"Export PDF",
         [&] {
             services.Files = {pdf};
             Trigger("actExportPDF");
             ASSERT_TRUE(WaitForFile(pdf));
         }},
    };
    for (const TRun& run : runs) {
        SCOPED_TRACE(run.Name);
        run.Take();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->isWindowModified());
        EXPECT_TRUE(Doc().ChangedSinceSave());
        EXPECT_TRUE(QuitAsksAndStays());
        EXPECT_EQ(Doc().Measure()->Columns(), 2);
    }
}

TEST_F(DocumentRoadsTest, TypedRecordsAreAnEditAndMergeAsManyLabelsAsTheyHold) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    TypeAndPickRecords();
    EXPECT_EQ(Doc().Data()->Json().left(14), QStringLiteral("{\"Customers\":["));
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(QuitAsksAndStays());

    // The preview: one page, the two records on labels 1 and 2 and nothing after them.
    QString shownPage;
    QStringList shown;
    services.OnExec = [&](QDialog& aDialog) {
        if (auto* preview = dynamic_cast<TfPreview*>(&aDialog)) {
            shownPage = preview->edNumPage->text();
            shown = PreviewTexts(Doc());
        }
        return int(QDialog::Rejected);
    };
    Trigger("actPreview");
    EXPECT_EQ(shownPage, QStringLiteral("1 / 1"));
    EXPECT_EQ(shown.count(QStringLiteral("Ann Typed")), 1) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown.count(QStringLiteral("Bob Typed")), 1) << shown.join(u'|').toStdString();
    // The run left the document's counter as designed.
    ASSERT_GE(Doc().CounterCount(), 1);
    EXPECT_EQ(Doc().Counter(1)->NumTo(), 1000);

    const QString pdf = File(QStringLiteral("typed.pdf"));
    services.Files = {pdf};
    Trigger("actExportPDF");
    ASSERT_TRUE(WaitForFile(pdf));
    EXPECT_EQ(PdfInfo(pdf).value(QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(w->isWindowModified());

    // Undone (the pick changed nothing: the records were typed under the name picked), the
    // sample's database is the source again, as it was.
    Trigger("actUndo");
    EXPECT_TRUE(Doc().Data()->Json().isEmpty());
    EXPECT_FALSE(w->Action(QStringLiteral("actUndo"))->isEnabled());
    Trigger("actPreview");
    EXPECT_EQ(shownPage, QStringLiteral("1 / 42"));
}

TEST_F(DocumentRoadsTest, ASaveDropsTypedRecordsOnlyWhenTheUserSaysSo) {
    struct TCase {
        TMsgButton Answer;
        bool Written;
        bool Kept; // the records read back with the file
    };
    const TCase cases[] = {{mbCancel, false, false}, {mbNo, true, false}, {mbYes, true, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Answer));
        Close();
        Open();
        QFile::remove(File(QStringLiteral("labels.json")));
        OpenSample();
        ASSERT_FALSE(HasFatalFailure());
        TypeAndPickRecords();
        const QString file = File(QStringLiteral("typed%1.json").arg(int(c.Answer)));
        services.Log.clear();
        services.Answers = {c.Answer};
        services.Files = {file};
        Trigger("actSaveAs");
        ASSERT_EQ(services.Log.size(), 2) << services.Log.join(u'\n').toStdString();
        EXPECT_TRUE(services.Log[1].startsWith(QStringLiteral("Confirmation The records typed")))
            << services.Log[1].toStdString();
        EXPECT_EQ(QFileInfo::exists(file), c.Written);
        EXPECT_EQ(w->isWindowModified(), !c.Written);
        if (!c.Written) continue;
        if (c.Answer == mbNo) {
            // Said once: the next save of the same records does not ask again.
            services.Log.clear();
            Trigger("actSave");
            EXPECT_TRUE(services.Log.isEmpty()) << services.Log.join(u'\n').toStdString();
        }
        // Read back beside the database: the typed records, or the database's customers.
        QStringList shown;
        services.OnExec = [&](QDialog& aDialog) {
            if (dynamic_cast<TfPreview*>(&aDialog)) shown = PreviewTexts(Doc());
            return int(QDialog::Rejected);
        };
        ASSERT_TRUE(w->OpenFile(file));
        Trigger("actPreview");
        EXPECT_EQ(shown.contains(QStringLiteral("Ann Typed")), c.Kept)
            << shown.join(u'|').toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("name"))) << shown.join(u'|').toStdString();
        services.OnExec = nullptr;
        if (c.Answer != mbNo) continue;
        // The same records typed into the document read back are its own: asked about again.
        TypeAndPickRecords();
        services.Log.clear();
        services.Answers = {mbCancel};
        services.Files = {File(QStringLiteral("again.json"))};
        Trigger("actSaveAs");
        EXPECT_EQ(services.Log.filter(QStringLiteral("Confirmation The records typed")).size(), 1)
            << services.Log.join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("again.json"))));
    }
}

TEST_F(DocumentRoadsTest, ValueListsAndQuestionsAreEditsThatUndoAndSave) {
    // Each dialog: a new entry named through its Add button, then OK or Cancel.
    struct TDialog {
        const char* Action;
        std::function<QPushButton*(QDialog&, bool)> Add; // the dialog's OK or Cancel button
        std::function<QStringList()> Names;
    };
    const auto names = [this](bool aLists) {
        QStringList n;
        TVLRData& d = *Doc().Data();
        for (int32_t i = 1; i <= (aLists ? d.NumListVal() : d.NumQuestions()); ++i)
            n << (aLists ? d.ListVal(i)->Name() : d.Questions(i)->Name());
        return n;
    };
    const TDialog dialogs[] = {
        {"actValueLists",
         [](QDialog& aDialog, bool aOk) -> QPushButton* {
             auto* f = dynamic_cast<TfListVal*>(&aDialog);
             if (f == nullptr) return nullptr;
             QTest::mouseClick(f->butAdd, Qt::LeftButton);
             return aOk ? f->butOK : CancelOf(*f);
         },
         [&] { return names(true); }},
        {"actQuestions",
         [](QDialog& aDialog, bool aOk) -> QPushButton* {
             auto* f = dynamic_cast<TfListAsk*>(&aDialog);
             if (f == nullptr) return nullptr;
             QTest::mouseClick(f->butAdd, Qt::LeftButton);
             QTest::keyClicks(f->memQuest, QStringLiteral("Which size?"));
             return aOk ? f->butOK : CancelOf(*f);
         },
         [&] { return names(false); }},
    };
    for (const TDialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.Action);
        Close();
        Open();
        QFile::remove(File(QStringLiteral("labels.json")));
        OpenSample();
        ASSERT_FALSE(HasFatalFailure());
        const QStringList before = dialog.Names();
        for (const bool ok : {false, true}) {
            services.Inputs = {QStringLiteral("Sizes")};
            services.OnExec = [&](QDialog& aDialog) -> int {
                QPushButton* close = dialog.Add(aDialog, ok);
                if (close == nullptr) return int(QDialog::Rejected);
                QTest::mouseClick(close, Qt::LeftButton);
                return aDialog.result();
            };
            Trigger(dialog.Action);
            services.OnExec = nullptr;
        }
        // Cancel kept the document as it was; OK added the entry as one marked, undoable edit.
        ASSERT_EQ(dialog.Names(), before + QStringList{QStringLiteral("Sizes")});
        EXPECT_TRUE(w->isWindowModified());
        EXPECT_TRUE(QuitAsksAndStays());
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(dialog.Names(), before);
        EXPECT_FALSE(w->isWindowModified());
        EXPECT_FALSE(w->Action(QStringLiteral("actUndo"))->isEnabled());
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(dialog.Names(), before + QStringList{QStringLiteral("Sizes")});
        EXPECT_TRUE(w->isWindowModified());

        // Saved, the entry is in the file.
        Trigger("actSave");
        EXPECT_FALSE(w->isWindowModified());
        Trigger("actNewLabels");
        ASSERT_TRUE(w->OpenFile(File(QStringLiteral("labels.json"))));
        EXPECT_EQ(dialog.Names(), before + QStringList{QStringLiteral("Sizes")});
    }
}

TEST_F(DocumentRoadsTest, OpenRecentListsOnlyWhatOpenReadsBack) {
    // A document opened, a diagram text imported in its place, geodata placed on that.
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    const QString track = QStringLiteral(VELLORA_GEODATA "/phone-track.gpx");
    const QString flowchart = kSamples + QStringLiteral("/flowchart.mmd");
    services.Files = {flowchart};
    Trigger("actImport");
    // The map under the track is asked of no server.
    auto* composer = dynamic_cast<TVLRMapComposer*>(Doc().MapComposer());
    ASSERT_NE(composer, nullptr);
    composer->SetNetworkAccess(std::make_unique<TNoNetwork>());
    services.Files = {track};
    Trigger("actImport");
    ASSERT_GT(Doc().ItemsCount(), 0);
    // The geodata's folder is where the next dialog starts.
    services.Files = {};
    Trigger("actImport");
    ASSERT_FALSE(services.Log.isEmpty());
    EXPECT_TRUE(services.Log.last().contains(QFileInfo(track).absolutePath()))
        << services.Log.last().toStdString();
    services.Log.clear();

    QMenu* recent = w->Action(QStringLiteral("menuRecent"))->menu();
    emit recent->aboutToShow();
    QStringList listed;
    for (QAction* a : recent->actions())
        listed << QDir::fromNativeSeparators(a->text());
    EXPECT_EQ(listed, (QStringList{QFileInfo(flowchart).absoluteFilePath(),
                                   File(QStringLiteral("labels.json"))}));
    // Every entry opens.
    for (QAction* a : recent->actions()) {
        SCOPED_TRACE(a->text().toStdString());
        Doc().MarkSaved();
        a->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(services.Log.filter(QStringLiteral("Error")).isEmpty())
            << services.Log.join(u'\n').toStdString();
    }
}

TEST_F(DocumentRoadsTest, QuitAsksBeforeItStopsAnExportUnderWay) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    // The whole merged run to PDF: Quit while it writes asks; Cancel lets it finish.
    const QString pdf = File(QStringLiteral("run.pdf"));
    services.Files = {pdf};
    Trigger("actExportPDF");
    services.Log.clear();
    services.Answers = {mbCancel};
    EXPECT_FALSE(w->close());
    ASSERT_EQ(services.Log.size(), 1) << services.Log.join(u'\n').toStdString();
    EXPECT_TRUE(services.Log[0].startsWith(QStringLiteral("Confirmation A print or an export")))
        << services.Log[0].toStdString();
    ASSERT_TRUE(WaitForFile(pdf));
    EXPECT_EQ(PdfInfo(pdf).value(QStringLiteral("Pages")), QStringLiteral("42"));
    // The file is in place a moment before the window hears that the job ended: it says so.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w->statusBar()->currentMessage().startsWith(QStringLiteral("Wrote")); },
        30000));
    // Done, nothing is asked.
    services.Log.clear();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(services.Log.isEmpty()) << services.Log.join(u'\n').toStdString();

    // Yes stops it: the window goes and no part of the file is left.
    w.reset();
    Open();
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    const QString stopped = File(QStringLiteral("stopped.pdf"));
    services.Files = {stopped};
    Trigger("actExportPDF");
    services.Log.clear();
    services.Answers = {mbYes};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(services.Log.size(), 1) << services.Log.join(u'\n').toStdString();
    w.reset();
    EXPECT_EQ(
        QDir(folder.path()).entryList({QStringLiteral("stopped*")}, QDir::Files | QDir::Hidden),
        QStringList());
}

TEST_F(DocumentRoadsTest, SendToBackAndBringToFrontAreEditsThatUndo) {
    const auto order = [this] {
        QList<int32_t> ids;
        for (int32_t i = 1; i <= Doc().ItemsCount(); ++i)
            ids << Doc().GetItem(i)->InID();
        return ids;
    };
    struct TCase {
        const char* Action;
        bool Last; // the item moved: the last drawn, or the first
    };
    for (const TCase& c : {TCase{"actBack", true}, TCase{"actFront", false}}) {
        SCOPED_TRACE(c.Action);
        Close();
        Open();
        OpenSample();
        ASSERT_FALSE(HasFatalFailure());
        const QList<int32_t> before = order();
        ASSERT_GE(before.size(), 3);
        TVLRBaseItem* item = Doc().GetItem(c.Last ? Doc().ItemsCount() : 1);
        const int32_t id = item->InID();
        Doc().SetSelection(item, isSelected);
        Trigger(c.Action);
        const QList<int32_t> after = order();
        ASSERT_EQ(c.Last ? after.first() : after.last(), id);
        EXPECT_TRUE(w->isWindowModified());
        EXPECT_TRUE(QuitAsksAndStays());

        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(order(), before);
        EXPECT_FALSE(w->isWindowModified());
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(order(), after);

        // The item deleted after its move and brought back: both steps undo in turn.
        Doc().SetSelection(Doc().GetItem(c.Last ? 1 : Doc().ItemsCount()), isSelected);
        Trigger("actDelete");
        ASSERT_EQ(Doc().ItemsCount(), before.size() - 1);
        Trigger("actUndo");
        EXPECT_EQ(order(), after);
        Trigger("actUndo");
        EXPECT_EQ(order(), before);
        EXPECT_FALSE(w->isWindowModified());
    }
}

TEST_F(DocumentRoadsTest, AnExportStartedBeforeTheDocumentIsReplacedIsWrittenWhole) {
    // The page export reads the sample's database on its own thread; the window lets go of
    // the records as soon as another document takes the place of the sample.
    struct TRoad {
        const char* Name;
        std::function<void()> Take;
    };
    const TRoad roads[] = {
        {"New label sheet", [&] { Trigger("actNewLabels"); }},
        {"New drawing", [&] { Trigger("actNewDrawing"); }},
        {"Open",
         [&] {
             services.Files = {kSamples + QStringLiteral("/flowchart.mmd")};
             Trigger("actOpen");
         }},
    };
    for (const TRoad& road : roads) {
        SCOPED_TRACE(road.Name);
        Close();
        Open();
        OpenSample();
        ASSERT_FALSE(HasFatalFailure());
        const QString png = File(QStringLiteral("page-%1.png").arg(road.Name));
        services.Files = {png};
        Trigger("actExportPNG");
        road.Take();
        ASSERT_TRUE(WaitForFile(png));
        QCoreApplication::processEvents();
        EXPECT_TRUE(services.Log.filter(QStringLiteral("Error")).isEmpty())
            << services.Log.join(u'\n').toStdString();
        // A picture a decoder reads.
        EXPECT_GT(QImage(png).width(), 0);
    }
}

TEST_F(DocumentRoadsTest, WhatTheTableAndPolytextEditorsChangeIsOneUndoStep) {
    // Each editor opened by a double click on its item, a part added through its Add button.
    struct TEditor {
        const char* Name;
        std::function<TVLRBaseItem*()> Draw;
        std::function<QPushButton*(QDialog&)> Add;
    };
    const TEditor editors[] = {
        {"Table", [&] { return TVLRFactory::AddTable(Doc(), 5, 5, 60, 20); },
         [](QDialog& aDialog) -> QPushButton* {
             auto* f = dynamic_cast<TfEdTable*>(&aDialog);
             return f ? f->butAdd : nullptr;
         }},
        {"Polytext", [&] { return TVLRFactory::AddPolyText(Doc(), 10, 10); },
         [](QDialog& aDialog) -> QPushButton* {
             auto* f = dynamic_cast<TfEdPoly*>(&aDialog);
             return f ? f->butAdd : nullptr;
         }},
    };
    const auto record = [](TVLRBaseItem* aItem) { return JsonToUtf8(aItem->WriteJson()); };
    for (const TEditor& editor : editors) {
        SCOPED_TRACE(editor.Name);
        Trigger("actNewLabels");
        Doc().BeginUpdate(true);
        TVLRBaseItem* item = editor.Draw();
        Doc().EndUpdate();
        ASSERT_NE(item, nullptr);
        Doc().MarkSaved();
        Doc().SetSelection(item, isSelected);
        QCoreApplication::processEvents();
        ASSERT_FALSE(w->isWindowModified());
        const QByteArray before = record(item);

        // Closed without a change: nothing is marked.
        services.OnExec = [](QDialog&) { return int(QDialog::Accepted); };
        ASSERT_TRUE(Doc().DoDblClick());
        QCoreApplication::processEvents();
        ASSERT_TRUE(services.Log.join(u' ').contains(QStringLiteral("Exec kvt::TfEd")))
            << services.Log.join(u'\n').toStdString();
        EXPECT_FALSE(w->isWindowModified());

        services.Inputs = {QStringLiteral("Price")};
        services.OnExec = [&](QDialog& aDialog) {
            if (QPushButton* add = editor.Add(aDialog)) QTest::mouseClick(add, Qt::LeftButton);
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(Doc().DoDblClick());
        QCoreApplication::processEvents();
        services.OnExec = nullptr;
        const QByteArray after = record(item);
        ASSERT_NE(after, before);
        EXPECT_TRUE(w->isWindowModified());
        EXPECT_TRUE(QuitAsksAndStays());
        // One step: Ctrl+Z gives the item back as it was, Ctrl+Shift+Z as the editor left it.
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(Doc().ItemsCount(), 1);
        EXPECT_EQ(record(Doc().GetItem(1)), before);
        EXPECT_FALSE(w->isWindowModified());
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(record(Doc().GetItem(1)), after);
        Doc().MarkSaved();
    }
}

TEST_F(DocumentRoadsTest, BackgroundMarginsAreAnEditThatUndoes) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    const TVLRLayer* layer = Doc().Layer(Doc().ActiveLayerIndex() + 1);
    ASSERT_NE(layer, nullptr);
    const float before = layer->ImgMarLeft();
    for (const bool ok : {false, true}) {
        services.OnExec = [ok](QDialog& aDialog) -> int {
            auto* f = dynamic_cast<TfBackMargins*>(&aDialog);
            if (f == nullptr) return int(QDialog::Rejected);
            f->seMarginLeft->selectAll();
            QTest::keyClicks(f->seMarginLeft, QStringLiteral("5"));
            QTest::mouseClick(ok ? f->butOK : f->butCancel, Qt::LeftButton);
            return aDialog.result();
        };
        Trigger("actBackMargins");
        services.OnExec = nullptr;
        if (!ok) {
            EXPECT_EQ(layer->ImgMarLeft(), before);
            EXPECT_FALSE(w->isWindowModified());
            EXPECT_FALSE(w->Action(QStringLiteral("actUndo"))->isEnabled());
        }
    }
    const float after = layer->ImgMarLeft();
    ASSERT_NE(after, before);
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(QuitAsksAndStays());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().Layer(Doc().ActiveLayerIndex() + 1)->ImgMarLeft(), before);
    EXPECT_FALSE(w->isWindowModified());
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Doc().Layer(Doc().ActiveLayerIndex() + 1)->ImgMarLeft(), after);
}

TEST_F(DocumentRoadsTest, ADamagedDocumentIsToldInOneLineAndTheOpenOneStays) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    const int32_t items = Doc().ItemsCount();
    QFile sample(kSamples + QStringLiteral("/labels.json"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray whole = sample.readAll();
    ASSERT_GT(whole.size(), 5000);
    // Cut inside the logo's picture, and cut after a key.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"cut.json", whole.left(5000)},
        {"cut-key.json", whole.left(whole.indexOf("\"Items\"") + 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = File(QString::fromLatin1(c.Name));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.Bytes);
        out.close();
        services.Log.clear();
        services.Files = {file};
        Trigger("actOpen");
        ASSERT_EQ(services.Log.size(), 2) << services.Log.join(u'\n').toStdString();
        const QString message = services.Log[1];
        EXPECT_TRUE(message.startsWith(QStringLiteral("Error Cannot open ") +
                                       QDir::toNativeSeparators(file) + QStringLiteral(": ")))
            << message.toStdString();
        EXPECT_FALSE(message.contains(u'\n')) << message.toStdString();
        EXPECT_LT(message.size(), 300) << message.toStdString();
        EXPECT_TRUE(message.contains(QRegularExpression(QStringLiteral("line \\d+, column \\d+"))))
            << message.toStdString();
        EXPECT_EQ(Doc().ItemsCount(), items);
        EXPECT_EQ(w->FileName(), File(QStringLiteral("labels.json")));
    }
}

TEST_F(DocumentRoadsTest, AnAgentsLoadIsOneUndoStepAndLeavesTheUsersFileAlone) {
    // The agent's drawing, in the folder the server's file tools may read.
    Trigger("actNewDrawing");
    TVLRFactory::AddRectangle(Doc(), 30, 30, 60, 20);
    Doc().SaveToFile(File(QStringLiteral("agent.json")), lfJSON);
    QSettings().setValue(QStringLiteral("mcp/port"), 0); // any free port
    Trigger("actMcp");
    ASSERT_TRUE(w->McpServer().Active());
    TMCPToolSettings files;
    files.ReadFolders = {folder.path()};
    SetMCPToolSettings(w->McpServer(), files);

    // The user's sheet, changed and not saved: the sample merging its database, or the
    // records typed under the database's name, which the file does not keep.
    const struct {
        const char* Work;
        std::function<void()> Change;
        const char* Pages;
        const char* Merged;
    } works[] = {
        {"a rectangle", [&] { TVLRFactory::AddRectangle(Doc(), 5, 5, 20, 10); }, "1 / 42", nullptr},
        {"typed records", [&] { TypeAndPickRecords(); }, "1 / 1", "Ann Typed"},
    };
    for (const auto& work : works) {
        SCOPED_TRACE(work.Work);
        OpenSample();
        ASSERT_FALSE(HasFatalFailure());
        work.Change();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->isWindowModified());
        const std::string users = Doc().GetJsonString(true).toStdString();
        const QString typed = Doc().Data()->Json();
        const QString userFile = File(QStringLiteral("labels.json"));
        QFile file(userFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray userBytes = file.readAll();
        file.close();

        const std::optional<TJson> reply = w->McpServer().ProcessJsonRpc(
            ParseJson(QByteArrayLiteral(R"({"jsonrpc":"2.0","id":1,"method":"tools/call",)"
                                        R"("params":{"name":"load_drawing","arguments":)"
                                        R"({"filename":"agent.json"}}})")),
            false);
        QCoreApplication::processEvents();
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(JsonString((*reply)["result"]["content"][0], "text"),
                  QStringLiteral("Drawing loaded from: agent.json (1 items)"));

        // The agent's drawing is shown under the user's file name: marked, in its own mode.
        EXPECT_EQ(Doc().EditorMode(), emDrawing);
        EXPECT_EQ(Doc().ItemsCount(), 1);
        EXPECT_EQ(w->FileName(), userFile);
        EXPECT_TRUE(w->isWindowModified());
        EXPECT_TRUE(w->Action(QStringLiteral("actUndo"))->isEnabled());
        EXPECT_TRUE(w->Action(QStringLiteral("actDrawingSheet"))->isEnabled());
        EXPECT_FALSE(w->Action(QStringLiteral("actLabelSheet"))->isEnabled());

        // Edit > Undo: the user's sheet, still unsaved, merging what it merged; redo gives
        // the agent's drawing again.
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Doc().GetJsonString(true).toStdString(), users);
        EXPECT_EQ(Doc().Data()->Json(), typed);
        EXPECT_EQ(Doc().EditorMode(), emLabelling);
        EXPECT_TRUE(w->isWindowModified());
        EXPECT_TRUE(w->Action(QStringLiteral("actLabelSheet"))->isEnabled());
        EXPECT_TRUE(w->Action(QStringLiteral("actRedo"))->isEnabled());
        Trigger("actRedo");
        EXPECT_EQ(Doc().EditorMode(), emDrawing);
        EXPECT_EQ(Doc().ItemsCount(), 1);
        EXPECT_TRUE(w->isWindowModified());
        Trigger("actUndo");
        EXPECT_EQ(Doc().GetJsonString(true).toStdString(), users);
        QString shownPage;
        QStringList shown;
        services.OnExec = [&](QDialog& aDialog) {
            if (auto* preview = dynamic_cast<TfPreview*>(&aDialog)) {
                shownPage = preview->edNumPage->text();
                shown = PreviewTexts(Doc());
            }
            return int(QDialog::Rejected);
        };
        Trigger("actPreview");
        services.OnExec = nullptr;
        EXPECT_EQ(shownPage, QString::fromLatin1(work.Pages));
        if (work.Merged)
            EXPECT_EQ(shown.count(QString::fromLatin1(work.Merged)), 1)
                << shown.join(u'|').toStdString();

        // Nothing was written to the user's file.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), userBytes);
        Doc().MarkSaved();
    }
    Trigger("actMcp");
}

} // namespace
} // namespace kvt::test
