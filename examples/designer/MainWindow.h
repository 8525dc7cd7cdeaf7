#pragma once

// The designer window: the editor in the centre, the inspector docked at the right, the
// symbol-library view at the left (shown once a library is open), all on one document. Menus
// and tool bars only call the components' operations.

#include "examples/common/DocumentFile.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDockWidget;
class QKeySequence;
class QLabel;
class QMenu;
class QPrinter;

namespace kvt {

class TVelloraVCL;
class TVLREditor;
class TVLRInspector;
class TVLRViewLibrary;
class TVLRMCPServer;
class TVLRJob;
class TVLRData;
class TDocumentRecords;
class TVLRPrintJob;
struct TVLRExportFormat;
struct TVLRPrintOptions;

class TMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainWindow(QWidget* aParent = nullptr);
    ~TMainWindow() override;

    TVelloraVCL& Document() const { return *fDoc; }
    TVLREditor& Editor() const { return *fEditor; }
    TVLRInspector& Inspector() const { return *fInspector; }
    TVLRViewLibrary& Library() const { return *fLibrary; }
    TVLRMCPServer& McpServer() const { return *fMcp; }
    // The window's action of that object name (as the menus hold it), or nullptr.
    QAction* Action(const QString& aName) const;
    // The file the document was read from or saved to; empty for a new one.
    const QString& FileName() const { return fFileName; }
    // The address an agent connects to while the MCP server runs; empty otherwise.
    QString McpUrl() const;

    // Each shows the system's message on failure and keeps the open document; true when done.
    bool OpenFile(const QString& aFileName);
    bool SaveFile(const QString& aFileName);
    bool ImportFile(const QString& aFileName);
    // Starts the export; the job (nullptr for SVG, or on failure). A PDF holds the whole
    // merged run, as the headless export writes it; the other kinds the page shown.
    TVLRJob* ExportFile(const QString& aFileName);
    bool OpenLibrary(const QString& aFileName);
    // Asks to save a changed document: false when the user cancels (or the save fails).
    bool MaySwitchDocument();

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;

private:
    QAction* Add(QMenu* aMenu, const QString& aName, const QString& aText,
                 void (TMainWindow::*aSlot)(), const QKeySequence& aKey = {});
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildInsertMenu();
    void BuildDocumentMenu();
    void BuildViewMenu();
    void BuildToolsMenu();
    void BuildToolBars();

    void NewLabels();
    void NewDrawing();
    void Open();
    void Save();
    void SaveAs();
    // Asks for a name and saves under it; false when cancelled or failed.
    bool SaveUnderName();
    void Import();
    // Whether importing aFileName replaces the document (a diagram text) rather than placing
    // geodata on it.
    static bool ImportReplaces(const QString& aFileName);
    // Reads a document or diagram text in place of the one shown; aFailure leads the message
    // when it cannot be read (the document shown then stays).
    bool ReadDocument(const QString& aFileName, const QString& aFailure);
    // Before a save: typed records the document is not set to keep are asked about (keep them,
    // save without them, or cancel); false when cancelled.
    bool MaySaveTypedRecords();
    void DataSource();
    // Runs a dialog that changes the sheet, its records, value lists or questions; what it
    // changed is one undo step.
    void SheetStep(const std::function<void()>& aDialog);
    // Asks for a file of aFormat and exports to it.
    void Export(const TVLRExportFormat& aFormat);
    void PrintPreview();
    void Print();
    // The printer a print opens on (the document's when installed, else the system's default),
    // after saying why the document's is not offered; false when the print system gave no
    // answer (which is said).
    bool ChoosePrinter(TVLRPrintOptions& aChoice);
    void InsertMap();
    void OpenSymbolLibrary();
    void FillRecent();
    void ToggleMcp(bool aOn);
    void McpSettings();

    // The whole merged run printed to a PDF file.
    TVLRJob* ExportRun(const QString& aFileName);
    // Tells the user when the job fails (also when it was refused at its start).
    void Watch(TVLRJob* aJob, const QString& aWhat, const QString& aFileName);
    // Whether a print or an export the window started is still under way.
    bool JobsRunning() const;
    void Failed(const QString& aWhat, const QString& aFile, const QString& aReason);
    void Remember(const QString& aFileName);
    // Takes aFileName off the recent files.
    void Forget(const QString& aFileName);
    QString LastFolder() const;
    void UpdateTitle();
    void UpdateUndo();
    void UpdateMode();
    // Binds the records the document names (see TDocumentRecords); a database that cannot be
    // read is told on the status bar, and the labels show their field names.
    void AttachRecords();
    void ReleaseRecords();
    // After a change of the undo history: the mode's actions, the undo actions and the title's
    // mark follow the document, and so do its records when it was replaced.
    void FollowDocument();

    TVelloraVCL* fDoc = nullptr;
    TVLREditor* fEditor = nullptr;
    TVLRInspector* fInspector = nullptr;
    TVLRViewLibrary* fLibrary = nullptr;
    QDockWidget* fLibraryDock = nullptr;
    TVLRMCPServer* fMcp = nullptr;
    QMenu* fRecent = nullptr;
    QLabel* fActionCell = nullptr;
    QLabel* fStateCell = nullptr;
    QLabel* fMcpCell = nullptr;
    QString fFileName;
    // The document file as the window last read or wrote it.
    TDocumentFile fFile;
    // Typed records the user chose to save without, in the document shown.
    QString fDroppedRecords;
    std::unique_ptr<TDocumentRecords> fRecords;
    // The data settings the records were bound for; nullptr while they are released.
    const TVLRData* fRecordsOf = nullptr;
    // The PDF runs under way, each with the printer it writes through (which outlives it).
    struct TPdfRun {
        std::unique_ptr<QPrinter> Printer;
        std::unique_ptr<TVLRPrintJob> Job;
    };
    std::vector<TPdfRun> fPdfRuns;
    // The other prints and exports started, while the document keeps them.
    std::vector<QPointer<TVLRJob>> fJobs;
};

} // namespace kvt
