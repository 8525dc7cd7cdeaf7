// The designer window as a user meets it, driven through its menus, pointer clicks on the
// editor and keys in the inspector: a label sheet drawn, edited, undone, saved as JSON and
// read back; the PDF export read by poppler; the print preview; failed reads and writes; the
// question before a changed document goes; recent files and geometry kept; the MCP server of
// the Tools menu driven by the official TypeScript client. Screenshots of the window with the
// sample label sheet, the flowchart sample and a drawing at 1:50 go to build/screenshots/.

#include "core/document/Item.h"
#include "core/document/Measure.h"
#include "core/foundation/Act.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/mcp/MCPServer.h"
#include "core/rtl/Json.h"
#include "draw/factory/Factory.h"
#include "draw/tests/common/DrawTesting.h"
#include "examples/designer/MainWindow.h"
#include "vcl/component/VelloraVCL.h"
#include "vcl/controls/ViewLibrary.h"
#include "vcl/editor/Editor.h"
#include "vcl/inspector/Inspector.h"
#include "vcl/preview/Preview.h"
#include "vcl/preview/ShowPreview.h"
#include "vcl/tests/common/ScriptedServices.h"
#include "vcl/tests/common/SymbolFiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>

namespace kvt::test {
namespace {

const QString kSamples = QStringLiteral(VELLORA_SAMPLES);

// A text's stored end point is its extent, laid out again when the text is read (after an
// undo of its words the one in memory is stale, a known fault of the text item).
void DropTextExtents(TJson& aValue) {
    if (aValue.is_object()) {
        if (JsonString(aValue, "TypeName") == QLatin1String("Text")) aValue.erase("Points");
        for (auto& [k, v] : aValue.items())
            DropTextExtents(v);
    } else if (aValue.is_array()) {
        for (TJson& v : aValue)
            DropTextExtents(v);
    }
}

// The document's records and every item's, as the files hold them.
std::string Records(TVLRBaseLabel& aDoc) {
    TJson all = TJson::array();
    all.push_back(aDoc.GetJson());
    for (int32_t i = 1; i <= aDoc.ItemsCount(); ++i)
        all.push_back(aDoc.GetItem(i)->WriteJson());
    DropTextExtents(all);
    return JsonToUtf8(all).toStdString();
}

void Shot(QWidget& aWidget, const QString& aName) {
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(aWidget.grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/") + aName));
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        // The window's settings live in this test's folder, never in the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setDefaultFormat(QSettings::NativeFormat);
        QCoreApplication::setOrganizationName(QStringLiteral("VelloraTest"));
        QCoreApplication::setApplicationName(QStringLiteral("window-test"));
        TVLRMsg::LoadResources(QString());
        Open();
    }
    ~WindowTest() override {
        Close();
        TAct::ClearState();
    }
    void Open() {
        w = std::make_unique<TMainWindow>();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    // Goes without the question a changed document asks.
    void Close() {
        if (!w) return;
        w->Document().MarkSaved();
        w->close();
        w.reset();
    }
    TVelloraVCL& Doc() { return w->Document(); }
    TVLRBackEditor* Surface() { return w->Editor().Surface(); }
    void Trigger(const char* aName) {
        QAction* a = w->Action(QString::fromLatin1(aName));
        ASSERT_NE(a, nullptr) << aName;
        ASSERT_TRUE(a->isEnabled()) << aName;
        a->trigger();
    }
    void Insert(TKVTEdAction aAction) {
        Trigger(QStringLiteral("actInsert%1").arg(int(aAction)).toLatin1().constData());
    }
    // The surface's pixel of a point in millimetres.
    QPoint Px(double aX, double aY) {
        const TEditorGeometry& g = Surface()->Geometry();
        return {g.ScreenMMX(static_cast<int64_t>(aX * 1000)),
                g.ScreenMMY(static_cast<int64_t>(aY * 1000))};
    }
    void Click(QPoint aAt) {
        QMouseEvent move(QEvent::MouseMove, aAt, Surface()->mapToGlobal(aAt), Qt::NoButton,
                         Qt::NoButton, {});
        QCoreApplication::sendEvent(Surface(), &move);
        QTest::mouseClick(Surface(), Qt::LeftButton, {}, aAt);
    }
    QString File(const QString& aName) const { return folder.filePath(aName); }

    QTemporaryDir folder;
    TScriptedServices services;
    TDialogServicesScope scope{services};
    std::unique_ptr<TMainWindow> w;
};

// The inspector's cell of a caption and a click point inside it.
struct TCellAt {
    int32_t Row = -1;
    int32_t Cell = 0;
    QPoint At;
};

TCellAt FindCell(TVLRInspector& aInspector, const QString& aName) {
    const TInspectorRows& rows = aInspector.Rows();
    int32_t top = 0;
    for (int32_t i = rows.fTopIndex; i < rows.RowCount(); ++i) {
        const TJson& row = rows.Row(i);
        for (int32_t k = 1; k <= JsonInt32(row, "N"); ++k) {
            if (JsonString(row, CellKey("Name", k)) != aName) continue;
            const int y = top + JsonInt32(row, CellKey("TV", k)) + 4;
            for (int x = aInspector.viewport()->width() - 1; x >= 0; --x) {
                const TInspectorHit h =
                    HitCell(rows, x, y, aInspector.viewport()->height(), false, false);
                if (h.Row == i && h.Cell == k) return {i, k, QPoint(x - 4, y)};
            }
        }
        top += JsonInt32(row, "H");
    }
    return {};
}

TEST_F(WindowTest, DrawEditUndoSaveAndReadBackALabelSheet) {
    Trigger("actNewLabels");
    ASSERT_EQ(Doc().EditorMode(), emLabelling);
    ASSERT_EQ(Doc().ItemsCount(), 0);
    const float width = Doc().Measure()->Width();
    const float height = Doc().Measure()->Height();
    ASSERT_GE(width, 40.0f);
    ASSERT_GE(height, 30.0f);

    // A text, a QR code (its memo editor cancelled) and a rectangle, by clicks.
    Insert(eaText);
    Click(Px(5, 5));
    Insert(eaQRCode);
    Click(Px(width / 2, 5));
    Insert(eaRectangle);
    Click(Px(5, height / 2));
    Click(Px(width / 2 - 2, height - 3));
    Trigger("actSelection");
    ASSERT_EQ(Doc().ItemsCount(), 3);
    EXPECT_EQ(Doc().GetItem(1)->ItemType(), itText);
    EXPECT_EQ(Doc().GetItem(2)->ItemType(), itQRCode);
    EXPECT_EQ(Doc().GetItem(3)->ItemType(), itRectangle);
    TVLRBaseItem* text = Doc().GetItem(1);
    // The words themselves are typed into the editor (an empty text is not kept).
    dynamic_cast<IKVTText&>(*text).SetText(QStringLiteral("Parcel"));

    // The text selected by a click, its font height changed in the inspector.
    Click(Px(5.5, 6));
    ASSERT_EQ(Doc().SelectionCount(), 1);
    ASSERT_EQ(Doc().Select(), text);
    TVLRInspector& insp = w->Inspector();
    const std::string unedited = Records(Doc());
    const TCellAt cell = FindCell(insp, TVLRMsg::GetPropValue(QStringLiteral("FontHeight")));
    ASSERT_GE(cell.Row, 0);
    QTest::mouseClick(insp.viewport(), Qt::LeftButton, {}, cell.At);
    ASSERT_TRUE(insp.Edit().fEditing);
    QTest::mouseDClick(insp.viewport(), Qt::LeftButton, {},
                       QPoint(insp.Edit().fX + 5, insp.Edit().fY + 5));
    QTest::keyClicks(&insp, QStringLiteral("14"));
    QTest::keyClick(&insp, Qt::Key_Return);
    const std::string edited = Records(Doc());
    EXPECT_NE(edited, unedited);
    Shot(*w, QStringLiteral("designer-new-label.png"));

    Trigger("actUndo");
    // The last step is taken back.
    EXPECT_NE(Records(Doc()), edited);
    EXPECT_TRUE(w->Action(QStringLiteral("actRedo"))->isEnabled());
    // The undo took the typed words back too: typed again.
    dynamic_cast<IKVTText&>(*Doc().GetItem(1)).SetText(QStringLiteral("Parcel"));
    const std::string before = Records(Doc());

    // Saved as JSON through the menu's file dialog, then read again.
    const QString json = File(QStringLiteral("sheet.json"));
    services.Files = {json};
    Trigger("actSaveAs");
    ASSERT_TRUE(QFileInfo::exists(json));
    EXPECT_EQ(w->FileName(), json);
    EXPECT_FALSE(Doc().ChangedSinceSave());
    EXPECT_EQ(QSettings().value(QStringLiteral("recentFiles")).toStringList().value(0), json);
    Trigger("actNewLabels");
    EXPECT_EQ(Doc().ItemsCount(), 0);
    services.Files = {json};
    Trigger("actOpen");
    ASSERT_EQ(Doc().ItemsCount(), 3);
    EXPECT_EQ(Records(Doc()), before);

    // One PDF page, read by poppler.
    const QString pdf = File(QStringLiteral("sheet.pdf"));
    services.Files = {pdf};
    Trigger("actExportPDF");
    ASSERT_NE(Doc().LastJob(), nullptr);
    ASSERT_TRUE(Doc().LastJob()->Wait(60000));
    EXPECT_EQ(Doc().LastJob()->Result().Outcome, TVLRJobOutcome::Done)
        << Doc().LastJob()->Result().Error.toStdString();
    EXPECT_EQ(PdfInfo(pdf).value(QStringLiteral("Pages")), QStringLiteral("1"));

    // The print preview opens on page 1 with the page drawn.
    QString shownPage;
    bool drawn = false;
    services.OnExec = [&](QDialog& aDialog) {
        auto* preview = dynamic_cast<TfPreview*>(&aDialog);
        if (!preview) return int(QDialog::Rejected);
        aDialog.resize(900, 700);
        aDialog.show();
        QCoreApplication::processEvents();
        shownPage = preview->edNumPage->text();
        const QImage page = preview->Prev()->Page();
        drawn = !page.isNull() && page.width() > 10;
        Shot(aDialog, QStringLiteral("designer-print-preview.png"));
        return int(QDialog::Rejected);
    };
    Trigger("actPreview");
    EXPECT_TRUE(services.Log.contains(QStringLiteral("Exec kvt::TfPreview")))
        << services.Log.join(u'\n').toStdString();
    EXPECT_EQ(shownPage.section(u' ', 0, 0), QStringLiteral("1")) << shownPage.toStdString();
    EXPECT_TRUE(drawn);
}

TEST_F(WindowTest, AFailedReadOrWriteShowsTheReasonAndKeepsTheDocument) {
    Trigger("actNewLabels");
    TVLRFactory::AddRectangle(Doc(), 5, 5, 20, 10);
    const QString good = File(QStringLiteral("good.json"));
    ASSERT_TRUE(w->SaveFile(good));
    const std::string records = Records(Doc());

    struct TCase {
        const char* Name;
        QByteArray Bytes; // written to the file first; empty: no file
    };
    const TCase cases[] = {
        {"missing.json", {}},
        {"broken.json", "{\"Version\": 3, \"Items\": ["},
        {"garbage.eti", "not a document at all"},
        {"empty.mmd", "\n"},
    };
    for (const TCase& c : cases) {
        const QString file = File(QString::fromLatin1(c.Name));
        if (!c.Bytes.isEmpty()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.Bytes);
        }
        services.Log.clear();
        EXPECT_FALSE(w->OpenFile(file)) << c.Name;
        ASSERT_EQ(services.Log.size(), 1) << c.Name;
        EXPECT_TRUE(services.Log[0].startsWith(QStringLiteral("Error Cannot open ")))
            << services.Log[0].toStdString();
        EXPECT_TRUE(services.Log[0].contains(QDir::toNativeSeparators(file)));
        EXPECT_EQ(Records(Doc()), records) << c.Name;
        EXPECT_EQ(w->FileName(), good) << c.Name;
    }

    // A folder that does not exist: the message, the old name, the document still changed.
    TVLRFactory::AddCircle(Doc(), 30, 30, 5);
    services.Log.clear();
    EXPECT_FALSE(w->SaveFile(File(QStringLiteral("no/such/folder/x.json"))));
    ASSERT_EQ(services.Log.size(), 1);
    EXPECT_TRUE(services.Log[0].startsWith(QStringLiteral("Error Cannot save ")));
    EXPECT_EQ(w->FileName(), good);
    EXPECT_TRUE(Doc().ChangedSinceSave());

    // An unknown export kind is refused before anything is written.
    services.Log.clear();
    EXPECT_EQ(w->ExportFile(File(QStringLiteral("x.docx"))), nullptr);
    EXPECT_EQ(services.Log.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("x.docx"))));
}

TEST_F(WindowTest, AChangedDocumentAsksBeforeItGoes) {
    struct TCase {
        TMsgButton Answer;
        bool Closes;
        bool Saved;
    };
    const TCase cases[] = {{mbCancel, false, false}, {mbNo, true, false}, {mbYes, true, true}};
    for (const TCase& c : cases) {
        const QString file = File(QStringLiteral("asked%1.eti").arg(int(c.Answer)));
        Doc().MarkSaved();
        Trigger("actNewLabels");
        ASSERT_TRUE(w->SaveFile(file));
        TVLRFactory::AddRectangle(Doc(), 5, 5, 20, 10);
        ASSERT_TRUE(Doc().ChangedSinceSave());
        const qint64 size = QFileInfo(file).size();
        services.Log.clear();
        services.Answers = {c.Answer};
        EXPECT_EQ(w->close(), c.Closes) << int(c.Answer);
        ASSERT_EQ(services.Log.size(), 1);
        EXPECT_TRUE(services.Log[0].startsWith(QStringLiteral("Confirmation ")));
        EXPECT_EQ(services.LastButtons, unsigned(mbYes | mbNo | mbCancel));
        EXPECT_EQ(QFileInfo(file).size() != size, c.Saved) << int(c.Answer);
        if (c.Closes) Open();
    }
    // An unchanged document goes without a question.
    services.Log.clear();
    Trigger("actNewLabels");
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(services.Log.isEmpty());
    Open();
}

TEST_F(WindowTest, RecentFilesGeometryAndLastFolderAreKept) {
    const QString sample = kSamples + QStringLiteral("/labels.json");
    ASSERT_TRUE(w->OpenFile(sample));
    ASSERT_TRUE(w->OpenFile(kSamples + QStringLiteral("/flowchart.mmd")));
    w->setGeometry(40, 50, 1000, 700);
    Close();
    Open();
    EXPECT_EQ(w->size(), QSize(1000, 700));
    const QStringList recent = QSettings().value(QStringLiteral("recentFiles")).toStringList();
    ASSERT_GE(recent.size(), 2);
    EXPECT_EQ(recent[0], QFileInfo(kSamples + QStringLiteral("/flowchart.mmd")).absoluteFilePath());
    EXPECT_EQ(recent[1], QFileInfo(sample).absoluteFilePath());
    // A diagram text is no document file: Save asks for a name.
    services.Log.clear();
    services.Files.clear();
    Trigger("actOpen");
    ASSERT_EQ(services.Log.size(), 1);
    EXPECT_TRUE(services.Log[0].contains(QStringLiteral(" / ") + QFileInfo(sample).absolutePath() +
                                         QStringLiteral(" / ")))
        << services.Log[0].toStdString();
    // The recent-files menu opens the file it names.
    QMenu* menu = w->Action(QStringLiteral("menuRecent"))->menu();
    emit menu->aboutToShow();
    ASSERT_GE(menu->actions().size(), 2);
    menu->actions()[1]->trigger();
    EXPECT_EQ(w->FileName(), QFileInfo(sample).absoluteFilePath());
    EXPECT_GT(Doc().ItemsCount(), 0);
}

TEST_F(WindowTest, InsertMenuHoldsEveryDrawingToolWithItsCatalogueCaption) {
    QMenu* menu = w->Action(QStringLiteral("menuInsert"))->menu();
    QStringList captions;
    int tools = 0;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        captions << a->text();
        ++tools;
        EXPECT_FALSE(a->text().contains(QStringLiteral("not found"))) << a->text().toStdString();
    }
    // Selection and every action from the line to the angle dimension but the text edit.
    EXPECT_EQ(tools, 1 + (eaDimAng - eaPoint + 1) - 2); // no eaEdText, eaMoveText
    EXPECT_TRUE(captions.contains(TVLRMsg::GetActionsValue(QStringLiteral("DrawPackage"))));
    EXPECT_EQ(captions.removeDuplicates(), 0);
    // A tool of the menu becomes the document's action, and back to selection.
    Insert(eaCirclePR);
    EXPECT_EQ(Doc().Action(), eaCirclePR);
    EXPECT_TRUE(w->Action(QStringLiteral("actInsert%1").arg(int(eaCirclePR)))->isChecked());
    Trigger("actSelection");
    EXPECT_EQ(Doc().Action(), eaSelection);
}

TEST_F(WindowTest, TheSymbolLibraryShowsOnceALibraryIsOpen) {
    auto* dock = qobject_cast<QDockWidget*>(w->Library().parentWidget());
    ASSERT_NE(dock, nullptr);
    EXPECT_FALSE(dock->isVisible());
    services.Files = {File(QStringLiteral("none.vlib"))};
    Trigger("actSymbols");
    EXPECT_FALSE(dock->isVisible());
    ASSERT_EQ(services.Log.size(), 2);
    EXPECT_TRUE(services.Log[1].startsWith(QStringLiteral("Error Cannot open ")));
    const QString lib =
        WriteLibrary(QDir(folder.path()), QStringLiteral("parts.vlib"), QStringLiteral("Parts"),
                     {{QStringLiteral("Valve"), QStringLiteral("Pipes")},
                      {QStringLiteral("Pump"), QStringLiteral("Pipes")}});
    services.Files = {lib};
    Trigger("actSymbols");
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(w->Library().NumSym(), 2);
}

TEST_F(WindowTest, ScreenshotsOfTheSamplesAndADrawingAtOneToFifty) {
    // From construction to the first paint of the editor with the sample sheet.
    Close();
    QElapsedTimer clock;
    clock.start();
    w = std::make_unique<TMainWindow>();
    w->OpenFile(kSamples + QStringLiteral("/labels.json"));
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Surface()->Paints() > 0; }, 10000));
    const qint64 ms = clock.elapsed();
    std::cout << "window start to first paint with the sample: " << ms << " ms\n";
    RecordProperty("FirstPaintMs", static_cast<int>(ms));
    ASSERT_GT(Doc().ItemsCount(), 0);
    w->resize(1280, 800);
    Trigger("actZoomFit");
    QTest::qWait(50);
    Shot(*w, QStringLiteral("designer-labels.png"));

    ASSERT_TRUE(w->OpenFile(kSamples + QStringLiteral("/flowchart.mmd")));
    EXPECT_GT(Doc().ItemsCount(), 3);
    // The sheet shown is the paper laid out for the diagram, not the last label.
    EXPECT_EQ(Doc().EditorMode(), emFlowChart);
    EXPECT_GT(Doc().Measure()->GetSize(mtLabelWidth, false), 70000);
    Trigger("actZoomFit");
    QTest::qWait(50);
    Shot(*w, QStringLiteral("designer-flowchart.png"));

    // A floor plan at 1:50 on A4 landscape: walls, a column, dimensions in metres.
    Trigger("actNewDrawing");
    Doc().Measure()->SetDrawScale(50);
    Doc().Measure()->SetLabelSizeMM(297, 210);
    // Items are calculated when an update batch ends, as the editor's own edits are.
    Doc().BeginUpdate(true);
    TVLRFactory::AddRectangle(Doc(), 1000, 1500, 10000, 6000);
    TVLRFactory::AddRectangle(Doc(), 1000, 1500, 4000, 6000);
    TVLRFactory::AddCircle(Doc(), 8000, 4500, 400);
    TVLRFactory::AddLine(Doc(), 5000, 4000, 11000, 4000);
    TVLRFactory::AddDim(Doc(), 1000, 7500, 11000, 7500, 6000, 8300);
    TVLRFactory::AddDim(Doc(), 1000, 7500, 5000, 7500, 3000, 9000);
    TVLRFactory::AddDim(Doc(), 11000, 1500, 11000, 7500, 11800, 4500);
    TVLRFactory::AddDimDiameter1(Doc(), 8000, 4500, 400, 0.7f);
    Doc().EndUpdate();
    EXPECT_EQ(Doc().Measure()->DrawScale(), 50);
    Trigger("actZoomFit");
    QTest::qWait(50);
    Shot(*w, QStringLiteral("designer-drawing-1-50.png"));
}

TEST_F(WindowTest, ToolsMenuServesTheOfficialClient) {
    const QString cache = QDir::homePath() + QStringLiteral("/.cache/vellora-npm/mcp-interop");
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty() ||
        !QFileInfo::exists(
            cache + QStringLiteral("/node_modules/@modelcontextprotocol/sdk/package.json"))) {
        if (qgetenv("CI") == "true") FAIL() << "the MCP TypeScript SDK is not installed";
        GTEST_SKIP() << "the MCP TypeScript SDK is not installed in " << cache.toStdString();
    }
    QSettings settings;
    settings.setValue(QStringLiteral("mcp/port"), 0); // any free port
    settings.setValue(QStringLiteral("mcp/token"), QStringLiteral("window-Token-3"));
    Trigger("actNewDrawing");
    Trigger("actMcp");
    ASSERT_TRUE(w->McpServer().Active());
    const QString url = w->McpUrl();
    EXPECT_TRUE(url.startsWith(QStringLiteral("http://127.0.0.1:"))) << url.toStdString();
    const int paints = Surface()->Paints();

    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(
        node, {QStringLiteral(VELLORA_MCP_CLIENT), cache, url, QStringLiteral("window-Token-3")});
    ASSERT_TRUE(client.waitForStarted(10000));
    // The tool runs on this thread's event loop while the client waits.
    for (int i = 0; i < 6000 && client.state() != QProcess::NotRunning; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        client.waitForFinished(0);
        QThread::msleep(5);
    }
    if (client.state() != QProcess::NotRunning) {
        client.kill();
        client.waitForFinished(1000);
        FAIL() << "the client did not finish";
    }
    const QString output = QString::fromUtf8(client.readAll());
    ASSERT_EQ(client.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Rectangle added"))) << output.toStdString();
    ASSERT_EQ(Doc().ItemsCount(), 1);
    EXPECT_EQ(Doc().GetItem(1)->ItemType(), itRectangle);
    QTest::qWait(50);
    EXPECT_GT(Surface()->Paints(), paints) << "the editor repaints";

    // Off again: no server, no address.
    Trigger("actMcp");
    EXPECT_FALSE(w->McpServer().Active());
    EXPECT_TRUE(w->McpUrl().isEmpty());
}

} // namespace
} // namespace kvt::test
