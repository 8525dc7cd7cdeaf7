#include "examples/designer/MainWindow.h"

#include "core/document/commands/LayersCmd.h"
#include "core/document/commands/SheetCmd.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/editing/DrawingTools.h"
#include "core/foundation/Act.h"
#include "core/foundation/DiagramFormat.h"
#include "core/foundation/Msg.h"
#include "core/mcp/MCPServer.h"
#include "core/rtl/Exception.h"
#include "draw/document/ExportFormat.h"
#include "draw/document/Jobs.h"
#include "examples/common/DocumentRecords.h"
#include "vcl/controls/ViewLibrary.h"
#include "vcl/dialogs/BackMargins.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/ListAsk.h"
#include "vcl/dialogs/ListVal.h"
#include "vcl/dialogs/PrintProgress.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/editor/Editor.h"
#include "vcl/inspector/Inspector.h"
#include "vcl/module/Startup.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QUuid>
#include <initializer_list>
#include <iterator>

namespace kvt {

namespace {

const QString kDocumentFilter =
    QStringLiteral("Documents (*.eti *.json);;Diagram texts (*.mmd *.mermaid *.puml *.plantuml)");
const QString kImportFilter =
    QStringLiteral("Mermaid (*.mmd *.mermaid);;PlantUML (*.puml *.plantuml *.pu *.wsd);;"
                   "GML (*.gml);;GPX (*.gpx)");

// The outlines a flowchart shape is drawn with, in their order.
const char* const kFlowOutlines[] = {
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Terminator"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Process"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Document"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Multiple documents"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Decision"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Data"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Database"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Predefined process"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Manual input"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Manual operation"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Preparation"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Ellipse"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Start"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "Step"),
    QT_TRANSLATE_NOOP("kvt::TMainWindow", "End"),
};
static_assert(std::size(kFlowOutlines) == size_t(ftEnd) + 1);

} // namespace

TMainWindow::TMainWindow(QWidget* aParent)
    : QMainWindow(aParent), fRecords(std::make_unique<TDocumentRecords>()) {
    fDoc = new TVelloraVCL(this);
    fEditor = new TVLREditor(this);
    fEditor->SetLabel(fDoc);
    setCentralWidget(fEditor);

    fInspector = new TVLRInspector(this);
    fInspector->SetVellora(fDoc);
    auto* inspectorDock = new QDockWidget(tr("Inspector"), this);
    inspectorDock->setObjectName(QStringLiteral("inspectorDock"));
    inspectorDock->setWidget(fInspector);
    addDockWidget(Qt::RightDockWidgetArea, inspectorDock);

    fLibrary = new TVLRViewLibrary(this);
    fLibrary->SetVellora(fDoc);
    fLibraryDock = new QDockWidget(tr("Symbols"), this);
    fLibraryDock->setObjectName(QStringLiteral("libraryDock"));
    fLibraryDock->setWidget(fLibrary);
    addDockWidget(Qt::LeftDockWidgetArea, fLibraryDock);
    fLibraryDock->hide();

    fMcp = new TVLRMCPServer(this);
    fMcp->SetDrawLabel(fDoc);

    fActionCell = new QLabel(this);
    fStateCell = new QLabel(this);
    fMcpCell = new QLabel(this);
    statusBar()->addWidget(fActionCell);
    statusBar()->addWidget(fStateCell, 1);
    statusBar()->addPermanentWidget(fMcpCell);
    connect(fDoc, &TVelloraVCL::OnInfoMsg, this,
            [this](QObject*, const QString& aAction, const QString& aState) {
                fActionCell->setText(aAction);
                fStateCell->setText(aState);
            });
    // Every change of the history, also one made outside the window's commands (an agent
    // replacing the document through the MCP server, and the undo of that).
    connect(fDoc, &TVelloraVCL::OnUndoRedoEvent, this, [this] { FollowDocument(); });

    // Message boxes and dialogs carry the program's name, not its file name.
    QGuiApplication::setApplicationDisplayName(tr("Vellora Designer"));

    BuildFileMenu();
    BuildEditMenu();
    BuildInsertMenu();
    BuildDocumentMenu();
    BuildViewMenu();
    BuildToolsMenu();
    BuildToolBars();
    inspectorDock->toggleViewAction()->setObjectName(QStringLiteral("actInspector"));
    fLibraryDock->toggleViewAction()->setObjectName(QStringLiteral("actLibrary"));
    Action(QStringLiteral("menuView"))
        ->menu()
        ->addActions({inspectorDock->toggleViewAction(), fLibraryDock->toggleViewAction()});

    const QSettings settings;
    if (!restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray()))
        resize(1280, 800);
    restoreState(settings.value(QStringLiteral("window/state")).toByteArray());
    fLibraryDock->hide();
    fDoc->NewDocument(emLabelling);
    AttachRecords();
    UpdateMode();
    UpdateUndo();
    UpdateTitle();
}

TMainWindow::~TMainWindow() {
    fMcp->Stop();
    // A PDF run still writing is cancelled and joined before its printer goes.
    fPdfRuns.clear();
    ReleaseRecords();
    // The controls let go of the document before it goes.
    fEditor->SetLabel(nullptr);
    fInspector->SetVellora(nullptr);
    fLibrary->SetVellora(nullptr);
}

QAction* TMainWindow::Action(const QString& aName) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName() == aName) return a;
    for (QMenu* m : menuBar()->findChildren<QMenu*>())
        if (m->objectName() == aName) return m->menuAction();
    return nullptr;
}

QAction* TMainWindow::Add(QMenu* aMenu, const QString& aName, const QString& aText,
                          void (TMainWindow::*aSlot)(), const QKeySequence& aKey) {
    QAction* a = aMenu->addAction(aText);
    a->setObjectName(aName);
    a->setShortcut(aKey);
    connect(a, &QAction::triggered, this, aSlot);
    return a;
}

void TMainWindow::BuildFileMenu() {
    QMenu* m = menuBar()->addMenu(tr("&File"));
    m->setObjectName(QStringLiteral("menuFile"));
    Add(m, QStringLiteral("actNewLabels"), tr("New &label sheet"), &TMainWindow::NewLabels,
        QKeySequence::New);
    Add(m, QStringLiteral("actNewDrawing"), tr("New &drawing"), &TMainWindow::NewDrawing);
    Add(m, QStringLiteral("actOpen"), tr("&Open…"), &TMainWindow::Open, QKeySequence::Open);
    fRecent = m->addMenu(tr("Open &recent"));
    fRecent->setObjectName(QStringLiteral("menuRecent"));
    connect(fRecent, &QMenu::aboutToShow, this, &TMainWindow::FillRecent);
    Add(m, QStringLiteral("actSave"), TVLRMsg::GetDialogsValue(QStringLiteral("Save")),
        &TMainWindow::Save, QKeySequence::Save);
    Add(m, QStringLiteral("actSaveAs"), tr("Save &as…"), &TMainWindow::SaveAs,
        QKeySequence::SaveAs);
    m->addSeparator();
    Add(m, QStringLiteral("actImport"), tr("&Import…"), &TMainWindow::Import);
    QMenu* exports = m->addMenu(tr("&Export"));
    exports->setObjectName(QStringLiteral("menuExport"));
    // The page formats, then the drawing's own (SVG).
    for (const TVLRExportFormat& f : ExportFormats(TVLRExportRows::All)) {
        const QString caption = QLatin1String(f.Caption);
        QAction* a = exports->addAction(caption + QStringLiteral("…"));
        a->setObjectName(QStringLiteral("actExport") + caption);
        connect(a, &QAction::triggered, this, [this, f] { Export(f); });
    }
    Add(m, QStringLiteral("actSymbols"), tr("Open symbol &library…"),
        &TMainWindow::OpenSymbolLibrary);
    m->addSeparator();
    Add(m, QStringLiteral("actPreview"), tr("Print pre&view…"), &TMainWindow::PrintPreview);
    Add(m, QStringLiteral("actPrint"), tr("&Print…"), &TMainWindow::Print, QKeySequence::Print);
    m->addSeparator();
    QAction* quit = m->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    quit->setObjectName(QStringLiteral("actQuit"));
}

void TMainWindow::BuildEditMenu() {
    QMenu* m = menuBar()->addMenu(tr("&Edit"));
    m->setObjectName(QStringLiteral("menuEdit"));
    TVelloraVCL* d = fDoc;
    const auto add = [&](QMenu* aMenu, const char* aName, const QString& aText, auto aCall,
                         const QKeySequence& aKey = {}) {
        QAction* a = aMenu->addAction(aText, aKey, this, aCall);
        a->setObjectName(QString::fromLatin1(aName));
        return a;
    };
    add(
        m, "actUndo", tr("&Undo"), [d] { d->Undo(); }, QKeySequence::Undo);
    QAction* redo = add(
        m, "actRedo", tr("&Redo"), [d] { d->Redo(); }, QKeySequence::Redo);
    // Ctrl+Shift+Z redoes on every platform, besides the platform's own key.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)))
        redoKeys << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    redo->setShortcuts(redoKeys);
    m->addSeparator();
    add(
        m, "actCut", tr("Cu&t"), [d] { d->CutSelection(); }, QKeySequence::Cut);
    add(
        m, "actCopy", tr("&Copy"), [d] { d->CopySelection(); }, QKeySequence::Copy);
    add(
        m, "actPaste", tr("&Paste"), [d] { d->PasteSelection(); }, QKeySequence::Paste);
    add(m, "actDelete", tr("&Delete"), [d] { d->DeleteSelection(); });
    add(
        m, "actSelectAll", tr("Select &all"), [d] { d->SelectAll(); }, QKeySequence::SelectAll);
    QMenu* arrange = m->addMenu(tr("A&rrange"));
    arrange->setObjectName(QStringLiteral("menuArrange"));
    add(arrange, "actFront", tr("Bring to &front"), [d] { d->BringToFront(); });
    add(arrange, "actBack", tr("Send to &back"), [d] { d->SendToBack(); });
    arrange->addSeparator();
    add(arrange, "actAlignLeft", tr("Align &left"), [d] { d->AlignObjects(oaLeft); });
    add(arrange, "actAlignRight", tr("Align &right"), [d] { d->AlignObjects(oaRight); });
    add(arrange, "actAlignTop", tr("Align &top"), [d] { d->AlignObjects(oaTop); });
    add(arrange, "actAlignBottom", tr("Align &bottom"), [d] { d->AlignObjects(oaBottom); });
    add(arrange, "actCenterH", tr("Centre &horizontally"), [d] { d->CenterHorizontal(); });
    add(arrange, "actCenterV", tr("Centre &vertically"), [d] { d->CenterVertical(); });
    add(arrange, "actSameWidth", tr("Same &width"), [d] { d->SameWidth(); });
    add(arrange, "actSameHeight", tr("Same h&eight"), [d] { d->SameHeight(); });
    arrange->addSeparator();
    add(arrange, "actRotateLeft", tr("Rotate left"), [d] { d->RotateLeft(); });
    add(arrange, "actRotateRight", tr("Rotate right"), [d] { d->RotateRight(); });
}

void TMainWindow::BuildInsertMenu() {
    QMenu* m = menuBar()->addMenu(tr("&Insert"));
    m->setObjectName(QStringLiteral("menuInsert"));
    auto* tools = new QActionGroup(this);
    QAction* select = m->addAction(TVLRMsg::GetActionsValue(QStringLiteral("Selection")));
    select->setObjectName(QStringLiteral("actSelection"));
    select->setCheckable(true);
    tools->addAction(select);
    connect(select, &QAction::triggered, this, [this] { fDoc->SetAction(eaSelection); });
    m->addSeparator();
    // The tools' list names each tool and its group: a submenu per group, in the list's order.
    QMenu* sub = nullptr;
    TVLRToolGroup group = TVLRToolGroup::None;
    for (const TVLRDrawingTool* tool : MenuTools()) {
        if (sub == nullptr || tool->Menu.Group != group) {
            group = tool->Menu.Group;
            sub = m->addMenu(ToolGroupTitle(group));
            sub->setObjectName(QStringLiteral("menuInsert") + ToolGroupName(group));
        }
        QAction* a = sub->addAction(ToolCaption(*tool));
        a->setObjectName(QStringLiteral("actInsert%1").arg(int(tool->Action)));
        a->setIconText(ToolButtonText(*tool));
        a->setCheckable(true);
        tools->addAction(a);
        const TKVTEdAction action = tool->Action;
        connect(a, &QAction::triggered, this, [this, action] { fDoc->SetAction(action); });
        if (action == eaFlow) {
            // The flowchart tool draws the outline chosen last: each outline has its entry.
            QMenu* outlines = sub->addMenu(tr("Flowchart &outlines"));
            outlines->setObjectName(QStringLiteral("menuInsertFlowOutlines"));
            for (int t = 0; t <= ftEnd; ++t) {
                QAction* o = outlines->addAction(tr(kFlowOutlines[t]));
                o->setObjectName(QStringLiteral("actFlowOutline%1").arg(t));
                const auto type = static_cast<TKVTFlowType>(t);
                connect(o, &QAction::triggered, this, [this, type] { fDoc->FlowAction(type); });
            }
        }
        if (action == eaImage) {
            QAction* map = sub->addAction(tr("&Map picture…"));
            map->setObjectName(QStringLiteral("actInsertMap"));
            connect(map, &QAction::triggered, this, &TMainWindow::InsertMap);
        }
    }
    // The checked tool follows the document's action, set from here, the editor or an agent.
    connect(fDoc, &TVelloraVCL::OnInfoMsg, this, [this, select] {
        const TKVTEdAction now = fDoc->Action();
        QAction* a = Action(QStringLiteral("actInsert%1").arg(int(now)));
        if (a)
            a->setChecked(true);
        else if (now == eaSelection)
            select->setChecked(true);
    });
}

void TMainWindow::BuildDocumentMenu() {
    QMenu* m = menuBar()->addMenu(tr("&Document"));
    m->setObjectName(QStringLiteral("menuDocument"));
    TVelloraVCL* d = fDoc;
    const auto add = [&](const char* aName, const QString& aText, auto aCall) {
        QAction* a = m->addAction(aText, this, aCall);
        a->setObjectName(QString::fromLatin1(aName));
        return a;
    };
    add("actLabelSheet", tr("&Label sheet…"), [d] { d->EditProperties(); });
    add("actDrawingSheet", tr("&Drawing sheet…"), [d] { d->EditProperties(); });
    add("actLayers", tr("La&yers…"), [d] { d->EditLayers(); });
    add("actDimStyles", tr("Dimension &styles…"), [d] { d->EditDimStyles(); });
    // The margins of the active layer, the one new items go to.
    add("actBackMargins", tr("&Background margins…"), [this, d] {
        // The margins are the layer's: a change is one step of the layers.
        const TVLRLayersCmd::TStep step(*d);
        EditBackMargins(*d, d->ActiveLayerIndex() + 1, this);
    });
    m->addSeparator();
    add("actDataSource", tr("Data so&urce…"), [this] { DataSource(); });
    add("actValueLists", tr("&Value lists…"),
        [this] { SheetStep([this] { ShowListVal(*fDoc, this); }); });
    add("actQuestions", tr("&Questions…"),
        [this] { SheetStep([this] { ShowListAsk(*fDoc, this); }); });
    m->addSeparator();
    add("actEditorSettings", tr("&Editor settings…"), [this] { fEditor->EditSettings(); });
}

void TMainWindow::BuildViewMenu() {
    QMenu* m = menuBar()->addMenu(tr("&View"));
    m->setObjectName(QStringLiteral("menuView"));
    TVLREditor* e = fEditor;
    QAction* a = m->addAction(tr("Zoom &in"), QKeySequence::ZoomIn, this, [e] { e->IncZoom(); });
    a->setObjectName(QStringLiteral("actZoomIn"));
    a = m->addAction(tr("Zoom &out"), QKeySequence::ZoomOut, this, [e] { e->DecZoom(); });
    a->setObjectName(QStringLiteral("actZoomOut"));
    a = m->addAction(tr("&Fit"), this, [e] { e->SetZoom(zmFitAll); });
    a->setObjectName(QStringLiteral("actZoomFit"));
    m->addSeparator();
    a = m->addAction(tr("&Rulers"));
    a->setObjectName(QStringLiteral("actRulers"));
    a->setCheckable(true);
    a->setChecked(!e->Rulers().Visible().IsEmpty());
    connect(a, &QAction::toggled, this, [e](bool aOn) {
        e->Rulers().SetVisible(aOn ? TKVTShowRulers{rvLeft, rvTop} : TKVTShowRulers{});
    });
    a = m->addAction(tr("&Grid"));
    a->setObjectName(QStringLiteral("actGrid"));
    a->setCheckable(true);
    a->setChecked(e->Grid().Style() != gdNone);
    connect(a, &QAction::toggled, this,
            [e](bool aOn) { e->Grid().SetStyle(aOn ? gdPoints : gdNone); });
    m->addSeparator();
}

void TMainWindow::BuildToolsMenu() {
    QMenu* m = menuBar()->addMenu(tr("&Tools"));
    m->setObjectName(QStringLiteral("menuTools"));
    QAction* a = m->addAction(tr("&MCP server"));
    a->setObjectName(QStringLiteral("actMcp"));
    a->setCheckable(true);
    connect(a, &QAction::toggled, this, &TMainWindow::ToggleMcp);
    Add(m, QStringLiteral("actMcpSettings"), tr("MCP server &settings…"),
        &TMainWindow::McpSettings);
}

void TMainWindow::BuildToolBars() {
    QToolBar* file = addToolBar(tr("File"));
    file->setObjectName(QStringLiteral("fileToolBar"));
    for (const char* name :
         {"actNewLabels", "actOpen", "actSave", "actUndo", "actRedo", "actPreview"})
        file->addAction(Action(QString::fromLatin1(name)));
    QToolBar* insert = addToolBar(tr("Insert"));
    insert->setObjectName(QStringLiteral("insertToolBar"));
    insert->addAction(Action(QStringLiteral("actSelection")));
    // The buttons show the short name, the menus the whole action: the bar fits the window,
    // wide enough for every tool with a button.
    for (const TVLRDrawingTool* tool : MenuTools())
        if (tool->Menu.Bar != TVLRToolButton::None)
            insert->addAction(Action(QStringLiteral("actInsert%1").arg(int(tool->Action))));
}

void TMainWindow::NewLabels() {
    if (!MaySwitchDocument()) return;
    ReleaseRecords();
    fDoc->NewDocument(emLabelling);
    fFileName.clear();
    fFile.Clear();
    fDroppedRecords.clear();
    AttachRecords();
    UpdateMode();
    UpdateTitle();
}

void TMainWindow::NewDrawing() {
    if (!MaySwitchDocument()) return;
    ReleaseRecords();
    fDoc->NewDocument(emDrawing);
    fFileName.clear();
    fFile.Clear();
    fDroppedRecords.clear();
    AttachRecords();
    UpdateMode();
    UpdateTitle();
}

void TMainWindow::Open() {
    if (!MaySwitchDocument()) return;
    if (const auto file =
            DialogServices().OpenFile(tr("Open"), LastFolder(), kDocumentFilter, this))
        OpenFile(*file);
}

bool TMainWindow::OpenFile(const QString& aFileName) {
    return ReadDocument(aFileName, tr("Cannot open"));
}

bool TMainWindow::ReadDocument(const QString& aFileName, const QString& aFailure) {
    // The records of the document shown go with it; a failed read binds them again.
    ReleaseRecords();
    try {
        fDoc->OpenDocument(aFileName);
    } catch (const Exception& e) {
        Failed(aFailure, aFileName, e.Message());
        AttachRecords();
        return false;
    }
    // A diagram text is not a document file: saving it asks for a name.
    fFileName = KVTDiagramFormatFromExt(aFileName) != dgAuto ? QString() : aFileName;
    if (fFileName.isEmpty())
        fFile.Clear();
    else
        fFile.Take(fFileName);
    // What the user chose to save without belonged to the document that went.
    fDroppedRecords.clear();
    AttachRecords();
    // Nothing of the document read is selected: the inspector shows it, not the item that
    // was selected in the one before.
    fDoc->ClearSelection(true);
    // A document opens whole in the view; the fit follows the window until the user zooms.
    fEditor->SetZoom(zmFitAll);
    Remember(aFileName);
    UpdateMode();
    UpdateTitle();
    return true;
}

void TMainWindow::DataSource() {
    // The typed records are the document's: a change is one undo step.
    SheetStep([this] { fDoc->EditJsonData(); });
}

void TMainWindow::SheetStep(const std::function<void()>& aDialog) {
    const TVLRSheetCmd::TStep step(*fDoc);
    aDialog();
}

void TMainWindow::Import() {
    const auto file = DialogServices().OpenFile(tr("Import"), LastFolder(), kImportFilter, this);
    // A diagram text replaces the document, as Open does: a changed one is asked about first.
    if (file && (!ImportReplaces(*file) || MaySwitchDocument())) ImportFile(*file);
}

bool TMainWindow::ImportReplaces(const QString& aFileName) {
    const QString suffix = QFileInfo(aFileName).suffix().toLower();
    return suffix != QLatin1String("gml") && suffix != QLatin1String("gpx");
}

bool TMainWindow::ImportFile(const QString& aFileName) {
    // Geodata is placed on the document shown; anything else is read in its place.
    if (ImportReplaces(aFileName)) return ReadDocument(aFileName, tr("Cannot import"));
    try {
        fDoc->ImportDocument(aFileName);
    } catch (const Exception& e) {
        Failed(tr("Cannot import"), aFileName, e.Message());
        return false;
    }
    // Geodata is no document Open reads: it is not among the recent files, only its folder
    // is the next dialog's.
    QSettings().setValue(QStringLiteral("lastFolder"), QFileInfo(aFileName).absolutePath());
    UpdateMode();
    UpdateTitle();
    return true;
}

void TMainWindow::Export(const TVLRExportFormat& aFormat) {
    const QString base =
        fFileName.isEmpty() ? QStringLiteral("drawing") : QFileInfo(fFileName).completeBaseName();
    const QString suffix = QLatin1String(aFormat.Suffix);
    if (const auto file =
            DialogServices().SaveFile(tr("Export"), LastFolder() + u'/' + base + u'.' + suffix,
                                      QLatin1String(aFormat.Filter), suffix, this))
        ExportFile(*file);
}

TVLRJob* TMainWindow::ExportFile(const QString& aFileName) {
    AttachRecords();
    TVLRJob* job = nullptr;
    try {
        // A format the printer writes takes the whole run; any other, the page or the drawing.
        const TVLRExportFormat* format = ExportFormatOfFile(aFileName);
        job = format && format->WholeRun ? ExportRun(aFileName) : fDoc->ExportDocument(aFileName);
    } catch (const Exception& e) {
        Failed(tr("Cannot export"), aFileName, e.Message());
        return nullptr;
    }
    QSettings().setValue(QStringLiteral("lastFolder"), QFileInfo(aFileName).absolutePath());
    if (job)
        Watch(job, tr("Cannot export"), aFileName);
    else
        statusBar()->showMessage(tr("Wrote %1").arg(QDir::toNativeSeparators(aFileName)), 5000);
    return job;
}

TVLRJob* TMainWindow::ExportRun(const QString& aFileName) {
    std::erase_if(fPdfRuns, [](const TPdfRun& r) { return r.Job->IsSettled(); });
    TPdfRun run;
    run.Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    run.Printer->setOutputFormat(QPrinter::PdfFormat);
    run.Printer->setResolution(600);
    run.Printer->setOutputFileName(QFileInfo(aFileName).absoluteFilePath());
    run.Printer->setCreator(QCoreApplication::applicationName());
    TVLRPrintOptions options;
    options.Printer = run.Printer.get();
    run.Job = TVLRPrintJob::Start(*fDoc, options);
    fPdfRuns.push_back(std::move(run));
    return fPdfRuns.back().Job.get();
}

void TMainWindow::Watch(TVLRJob* aJob, const QString& aWhat, const QString& aFileName) {
    const auto report = [this, aWhat, aFileName](const TVLRJobResult& r) {
        if (r.Outcome == TVLRJobOutcome::Failed)
            Failed(aWhat, aFileName, r.Error);
        else if (r.Outcome == TVLRJobOutcome::Done && !aFileName.isEmpty())
            statusBar()->showMessage(tr("Wrote %1").arg(QDir::toNativeSeparators(aFileName)), 5000);
    };
    std::erase_if(fJobs, [](const QPointer<TVLRJob>& j) { return !j || j->IsSettled(); });
    fJobs.emplace_back(aJob);
    // A job refused at its start comes back finished.
    if (aJob->IsSettled())
        report(aJob->Result());
    else
        connect(aJob, &TVLRJob::Finished, this, report);
}

void TMainWindow::PrintPreview() {
    AttachRecords();
    fDoc->Preview();
}

void TMainWindow::Print() {
    AttachRecords();
    TVLRBasePrintInfo& info = *fDoc->PrintInfo();
    TVLRPrintOptions choice;
    if (!ChoosePrinter(choice)) return;
    choice.Copies = info.Copies();
    // The range offered ends with the run's last page.
    if (!DialogServices().ChoosePrint(choice, PrintRunPages(*fDoc), 0, this)) return;
    info.SetPrinterName(choice.PrinterName);
    fDoc->PrintWith(choice);
    TVLRJob* job = fDoc->LastJob();
    if (!job) return;
    std::erase_if(fJobs, [](const QPointer<TVLRJob>& j) { return !j || j->IsSettled(); });
    fJobs.emplace_back(job);
    const int32_t pages =
        choice.FromPage > 0 ? choice.ToPage - choice.FromPage + 1 : info.PagesToPrint();
    auto* progress = new TPrintProgress(*job, choice.PrinterName, pages, this);
    progress->OnFinished = [this, printer = choice.PrinterName](const TVLRJobResult& aResult) {
        statusBar()->showMessage(TPrintProgress::Outcome(aResult, printer), 10000);
    };
    // What the print system says of the job later, however late.
    progress->OnReported = [this](const QString& aSaid) { statusBar()->showMessage(aSaid); };
}

void TMainWindow::InsertMap() {
    // A map extract as large as the label (the drawing's label area) at its top left corner,
    // one undo step like a picture drawn with the mouse.
    const TVLRMeasure& measure = *fDoc->Measure();
    const int64_t w = measure.GetSize(mtLabelWidth, false);
    const int64_t h = measure.GetSize(mtLabelHeight, false);
    fDoc->BeginUpdate(true);
    TVLRBaseItem* item = nullptr;
    try {
        item = fDoc->AddBaseImage(0, 0, w, h, true, QString());
    } catch (const Exception& e) {
        fDoc->EndUpdate();
        Failed(tr("Cannot insert the map"), QString(), e.Message());
        return;
    }
    if (item) fDoc->SetSelection(item, isSelected);
    fDoc->EndUpdate();
}

void TMainWindow::OpenSymbolLibrary() {
    if (const auto file = DialogServices().OpenFile(tr("Symbol library"), LastFolder(),
                                                    QStringLiteral("Symbol libraries (*.*)"), this))
        OpenLibrary(*file);
}

bool TMainWindow::OpenLibrary(const QString& aFileName) {
    if (!QFileInfo(aFileName).isFile()) {
        Failed(tr("Cannot open"), aFileName, tr("No such file"));
        return false;
    }
    try {
        fLibrary->LoadSymbols(aFileName, QStringLiteral("*"));
    } catch (const Exception& e) {
        Failed(tr("Cannot open"), aFileName, e.Message());
        return false;
    }
    fLibraryDock->show();
    return true;
}

void TMainWindow::ToggleMcp(bool aOn) {
    if (!aOn) {
        fMcp->Stop();
        fMcpCell->clear();
        return;
    }
    QSettings settings;
    QString token = settings.value(QStringLiteral("mcp/token")).toString();
    if (token.isEmpty()) {
        // A random token, kept: the agent's configuration names it once.
        token = QUuid::createUuid().toString(QUuid::Id128);
        settings.setValue(QStringLiteral("mcp/token"), token);
    }
    fMcp->SetPort(static_cast<uint16_t>(settings.value(QStringLiteral("mcp/port"), 3001).toUInt()));
    fMcp->SetAuthToken(token);
    try {
        fMcp->Start();
    } catch (const Exception& e) {
        Failed(tr("Cannot start the MCP server"), QString(), e.Message());
        const QSignalBlocker block(Action(QStringLiteral("actMcp")));
        Action(QStringLiteral("actMcp"))->setChecked(false);
        return;
    }
    fMcpCell->setText(tr("MCP: %1 (token %2)").arg(McpUrl(), token));
}

void TMainWindow::McpSettings() {
    QSettings settings;
    IDialogServices& s = DialogServices();
    // Cancel on either box keeps the settings as they were.
    const auto port =
        s.InputQuery(tr("MCP server"), tr("Port (0: any free port)"),
                     settings.value(QStringLiteral("mcp/port"), 3001).toString(), this);
    if (!port) return;
    bool ok = false;
    const uint value = port->toUInt(&ok);
    if (!ok || value > 65535) {
        Failed(tr("Not a port"), QString(), *port);
        return;
    }
    const auto token = s.InputQuery(tr("MCP server"), tr("Bearer token"),
                                    settings.value(QStringLiteral("mcp/token")).toString(), this);
    if (!token) return;
    settings.setValue(QStringLiteral("mcp/port"), value);
    settings.setValue(QStringLiteral("mcp/token"), *token);
    if (fMcp->Active()) { // the new settings take effect at once
        ToggleMcp(false);
        ToggleMcp(true);
    }
}

QString TMainWindow::McpUrl() const {
    if (!fMcp->Active()) return QString();
    return QStringLiteral("http://%1:%2%3")
        .arg(fMcp->BindAddress())
        .arg(fMcp->ListeningPort())
        .arg(fMcp->EndpointPath());
}

void TMainWindow::UpdateTitle() {
    const QString name = fFileName.isEmpty() ? tr("Untitled") : QFileInfo(fFileName).fileName();
    setWindowTitle(name + QStringLiteral("[*] — Vellora Designer"));
    setWindowModified(fDoc->ChangedSinceSave());
}

void TMainWindow::UpdateUndo() {
    Action(QStringLiteral("actUndo"))->setEnabled(!fDoc->IsUndoEmpty());
    Action(QStringLiteral("actRedo"))->setEnabled(!fDoc->IsRedoEmpty());
    setWindowModified(fDoc->ChangedSinceSave());
}

void TMainWindow::AttachRecords() {
    fRecordsOf = fDoc->Data();
    const QString failure = fRecords->Attach(*fDoc, fFileName);
    if (!failure.isEmpty()) statusBar()->showMessage(failure, 10000);
}

void TMainWindow::ReleaseRecords() {
    fRecordsOf = nullptr;
    fRecords->Release(*fDoc);
}

void TMainWindow::FollowDocument() {
    // A document read in place of the one shown comes with data settings of its own: the
    // records bound for the one before go, and those it names are bound, as soon as the read
    // tells of itself (an undo gives the typed records the file does not hold back after that,
    // as a user types them after opening the file). The window's own reads release the records
    // first and bind them once the file name is known.
    if (fRecordsOf && fDoc->Data() != fRecordsOf) {
        ReleaseRecords();
        AttachRecords();
    }
    UpdateMode();
}

void TMainWindow::UpdateMode() {
    const bool labels = fDoc->EditorMode() == emLabelling;
    Action(QStringLiteral("actLabelSheet"))->setEnabled(labels);
    Action(QStringLiteral("actDrawingSheet"))->setEnabled(!labels);
    Action(QStringLiteral("actDimStyles"))->setEnabled(fDoc->EditorMode() == emDrawing);
    UpdateUndo();
}

} // namespace kvt
