#pragma once

// The document component of the Quick front end, as the QML type VelloraDocument: the shared
// document with its published values as lower-camel properties, its notify events and its
// jobs' progress as signals, and the Quick dialogs installed when it lives in a QML engine.
// Events that hand values back (OnGetListValues, OnGetFontListEvent, OnReadSymEvent,
// OnGMLCoordinateTransform) stay the document's callbacks for C++: a QML signal returns
// nothing.

#include "core/document/items/Item.h"
#include "core/foundation/EditorEnums.h"
#include "draw/document/Shared.h"
#include "fmx/document/DocumentPartsFMX.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QPrinter;
class QQmlEngine;

namespace kvt {

class TVelloraFMX;
class TVLRPrintRun;
class TVLRPrintCloser;

// Makes the document dialogs of a document that lives in aEngine; the module's start-up sets it
// (the dialogs live in a layer above this one).
using TVLRQuickDialogsFactory =
    std::function<std::unique_ptr<IVLRDocumentDialogs>(TVelloraFMX& aDoc, QQmlEngine& aEngine)>;

class TVelloraFMX : public TVLRShared, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(VelloraDocument)
    Q_PROPERTY(int units READ UnitsValue WRITE SetUnitsValue NOTIFY unitsChanged)
    Q_PROPERTY(bool layerZOrder READ LayerZOrder WRITE setLayerZOrder NOTIFY layerZOrderChanged)
    // Whether the document differs from what it was read or saved as: a program asks before it
    // loses it. Undo back to where it was read or saved makes it false again.
    Q_PROPERTY(bool modified READ ChangedSinceSave NOTIFY undoRedo)
    Q_PROPERTY(QString languageFileName READ LanguageFileName WRITE setLanguageFileName NOTIFY
                   languageFileNameChanged)
    Q_PROPERTY(bool editable READ Editable WRITE setEditable NOTIFY editableChanged)
    Q_PROPERTY(QString imageFolder READ ImageFolder WRITE setImageFolder NOTIFY imageFolderChanged)
    Q_PROPERTY(
        QString openImgFolder READ OpenImgFolder WRITE setOpenImgFolder NOTIFY openImgFolderChanged)
    Q_PROPERTY(
        QString libraryFolder READ LibraryFolder WRITE setLibraryFolder NOTIFY libraryFolderChanged)
    Q_PROPERTY(
        int editorMode READ EditorModeValue WRITE SetEditorModeValue NOTIFY editorModeChanged)
    Q_PROPERTY(kvt::TVLRMeasureFMX* measure READ MeasurePart CONSTANT)
    Q_PROPERTY(kvt::TVLRMappingFMX* mapping READ MappingPart CONSTANT)
    Q_PROPERTY(kvt::TVLRBackSurfFMX* backSurf READ BackSurfPart CONSTANT)
    Q_PROPERTY(kvt::TVLRSettingsFMX* settings READ SettingsPart CONSTANT)
    Q_PROPERTY(kvt::TVLROptionsFMX* options READ OptionsPart CONSTANT)
    Q_PROPERTY(kvt::TVLRDataFMX* data READ DataPart CONSTANT)
    // The print under way (print(), a preview's or a window's print): whether one runs, what
    // it is doing in words and the part done, 0 to 1.
    Q_PROPERTY(bool printing READ Printing NOTIFY printProgressChanged)
    Q_PROPERTY(QString printStatus READ PrintStatus NOTIFY printProgressChanged)
    Q_PROPERTY(double printDone READ PrintDone NOTIFY printProgressChanged)

public:
    // The editing actions as QML names them: each action's name with a capital first letter
    // (QML reads only capitalised enumeration keys), for setAction. A new built-in tool's
    // action is added here as well (QML reads names the meta-object compiler sees).
    enum EdAction {
        EaNone = kvt::eaNone,
        EaSelection = kvt::eaSelection,
        EaMove = kvt::eaMove,
        EaPoint = kvt::eaPoint,
        EaLine = kvt::eaLine,
        EaArrowLine = kvt::eaArrowLine,
        EaRectangle = kvt::eaRectangle,
        EaPolyline = kvt::eaPolyline,
        EaArc = kvt::eaArc,
        EaPolygon = kvt::eaPolygon,
        EaBezier = kvt::eaBezier,
        EaCirclePR = kvt::eaCirclePR,
        EaCircle2P = kvt::eaCircle2P,
        EaCircle3P = kvt::eaCircle3P,
        EaEllipse = kvt::eaEllipse,
        EaText = kvt::eaText,
        EaEdText = kvt::eaEdText,
        EaMoveText = kvt::eaMoveText,
        EaParagraph = kvt::eaParagraph,
        EaRichText = kvt::eaRichText,
        EaTrim = kvt::eaTrim,
        EaJoin = kvt::eaJoin,
        EaExtend = kvt::eaExtend,
        EaEquidist = kvt::eaEquidist,
        EaBarcode = kvt::eaBarcode,
        EaPDF417 = kvt::eaPDF417,
        EaDataMatrix = kvt::eaDataMatrix,
        EaQRCode = kvt::eaQRCode,
        EaImage = kvt::eaImage,
        EaFlow = kvt::eaFlow,
        EaLink = kvt::eaLink,
        EaPolyLink = kvt::eaPolyLink,
        EaTable = kvt::eaTable,
        EaPolyText = kvt::eaPolyText,
        EaRank = kvt::eaRank,
        EaNutriScore = kvt::eaNutriScore,
        EaLevel = kvt::eaLevel,
        EaSymbol = kvt::eaSymbol,
        EaDim = kvt::eaDim,
        EaDimRad1 = kvt::eaDimRad1,
        EaDimRad2 = kvt::eaDimRad2,
        EaDimDia1 = kvt::eaDimDia1,
        EaDimDia2 = kvt::eaDimDia2,
        EaSectorPR = kvt::eaSectorPR,
        EaSector2P = kvt::eaSector2P,
        EaSector3P = kvt::eaSector3P,
        EaPackage = kvt::eaPackage,
        EaDimAng = kvt::eaDimAng,
    };
    Q_ENUM(EdAction)
    static_assert(int{EaDimAng} == int{kvt::kLastEdAction},
                  "QML's actions end before the last tool");

    explicit TVelloraFMX(QObject* aOwner = nullptr);
    ~TVelloraFMX() override;

    // The enumerated values as QML sees them; values outside the enumeration are ignored.
    int UnitsValue() const { return Units(); }
    void SetUnitsValue(int aValue);
    int EditorModeValue() const { return EditorMode(); }
    void SetEditorModeValue(int aValue);
    // Setters that notify QML, once per change.
    void setLayerZOrder(bool aValue);
    void setLanguageFileName(const QString& aValue);
    void setEditable(bool aValue);
    void setImageFolder(const QString& aValue);
    void setOpenImgFolder(const QString& aValue);
    void setLibraryFolder(const QString& aValue);

    // Tells QML of each published value above that differs from what it was last told: the
    // document may change them itself (read from a file, an editor's units button, a dialog).
    void ValuesChanged();

    // The six published parts as QML reads them; they tell QML of a change when the document
    // repaints, its measure changes, or it is read or set up anew through this class.
    TVLRMeasureFMX* MeasurePart() const { return fMeasurePart; }
    TVLRMappingFMX* MappingPart() const { return fMappingPart; }
    TVLRBackSurfFMX* BackSurfPart() const { return fBackSurfPart; }
    TVLRSettingsFMX* SettingsPart() const { return fSettingsPart; }
    TVLROptionsFMX* OptionsPart() const { return fOptionsPart; }
    TVLRDataFMX* DataPart() const { return fDataPart; }

    // The printer Print sends the document to, as the application set it up (a printer
    // dialog's choice, a PDF file); not owned, and it must outlive the jobs printing on it.
    // nullptr: the printer the print information names.
    void SetPrinter(QPrinter* aPrinter) { fPrinter = aPrinter; }
    QPrinter* Printer() const { return fPrinter; }
    // Starts the print job on SetPrinter's printer, or on the one the print information names.
    // The jobs of both report through progress and printFinished / exportFinished.
    void Print() override;
    // Print with what the user chose at print time; the document's printer (SetPrinter) when
    // set takes the pages.
    void PrintWith(const TVLRPrintOptions& aOptions);
    // A print of the document whose end another window tells (a preview, through the run it
    // follows aJob with): while aTeller lives the document says nothing of the job, neither
    // printFinished nor printReported, and the end counts as acknowledged once aTeller's is.
    // A teller gone before the job left the print system leaves what comes later to the
    // document's signals again. A job the document does not print is left alone.
    void LeaveTellingTo(TVLRJob* aJob, TVLRPrintRun* aTeller);
    void ExportDoc(TKVTExport aKind, const QString& aFileName, int32_t aPage, float aScale,
                   int16_t aQuality, bool aCheckData, bool aTransparent, bool aFit) override;

    bool Printing() const;
    QString PrintStatus() const;
    double PrintDone() const;

    // Editing an existing symbol definition is not offered here.
    void EditSymbolDef() {}

    // The factory of the Quick dialogs; without one no dialogs are installed. The Quick dialogs
    // ask no list values and no questions before printing (the stored answers serve); dialogs
    // an application installs itself with SetDialogs are asked. Answers the factory it replaces,
    // for whoever puts it back.
    static TVLRQuickDialogsFactory SetQuickDialogsFactory(TVLRQuickDialogsFactory aFactory);

    // QQmlParserStatus: a document declared in QML is Loading until its properties are set,
    // then Loaded once.
    void classBegin() override;
    void componentComplete() override;

    // --- What QML calls ---
    // A failure becomes a JavaScript error at the call (an exception must not cross the QML
    // engine); called from C++ outside an engine they throw as the document does. A file name
    // may also be a file: URL, as Qt.resolvedUrl and the file dialogs give it.
    Q_INVOKABLE void loadFromFile(const QString& aFileName);
    Q_INVOKABLE void saveToFile(const QString& aFileName);
    // The jobs run on their own thread; their end comes as printFinished / exportFinished.
    Q_INVOKABLE void print();
    // Cancels the print under way: nothing reaches the printer, or the print system withdraws
    // the job it received; its end comes as printFinished.
    Q_INVOKABLE void cancelPrint();
    // The rule a window that prints keeps when it is asked to close (TVLRPrintCloser):
    // closing() answers 0 (close now), 1 (a print runs: ask "A print or an export is still
    // running. Stop it and quit?" and give the answer to answerClose) or 2 (a print's end is
    // still to be shown: the close comes again as closeNow). answerClose(true) cancels the
    // prints; the close goes on, as closeNow, once their ends were acknowledged.
    // acknowledgePrint(): the window has shown the ends of the prints that ended.
    Q_INVOKABLE int closing();
    Q_INVOKABLE void answerClose(bool stop);
    // A close waits for the prints (answered Stop, or asked while an end was still to show).
    Q_INVOKABLE bool closeWaits();
    Q_INVOKABLE void acknowledgePrint();
    Q_INVOKABLE void exportDoc(int aKind, const QString& aFileName, int aPage, double aScale,
                               int aQuality, bool aCheckData, bool aTransparent, bool aFit);
    // The dialogs run their own event loop: the calls are posted, so that the pointer or key
    // event that asked for one has been handled (and its grab released) when it opens.
    Q_INVOKABLE void editProperties();
    Q_INVOKABLE void editLayers();
    Q_INVOKABLE void editDimStyles();
    Q_INVOKABLE void preview();
    Q_INVOKABLE void addSymbolDef();
    // The document's undo and redo; the editor and the inspector also take the platform's
    // undo and redo keys.
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    // Starts the editing action aAction (an EdAction, or the action of a tool registered at run
    // time) in the editors of the document; any other value is ignored.
    Q_INVOKABLE void setAction(int aAction);

signals:
    void unitsChanged();
    void layerZOrderChanged();
    void languageFileNameChanged();
    void editableChanged();
    void imageFolderChanged();
    void openImgFolderChanged();
    void libraryFolderChanged();
    void editorModeChanged();

    // The document's notify events.
    void afterPrint();
    void beforePrint();
    void infoMsg(const QString& action, const QString& state);
    void undoRedo(bool emptyUndo, bool emptyRedo);
    void selectItem(kvt::TVLRBaseItem* item);
    void unSelectItem(kvt::TVLRBaseItem* item);
    void labelRotate();
    void composeImage();
    // The running print or export job.
    void progress(int done, int total);
    // A print's end in the words every print road says it (PrintOutcomeText) and how loud
    // (level: 0 information, 1 warning, 2 error; TVLRPrintLevel). ok: the pages were handed
    // over, held or not.
    void printFinished(bool ok, const QString& message, int level);
    // What the print system said of a printed job after printFinished, however late: printed,
    // held, given up, a failed attempt it retries, the printer's message (level as above; a
    // warning or an error is for a message to the user). ended: nothing more comes.
    void printReported(const QString& message, int level, bool ended);
    // Every print has ended: a question asked about them is moot.
    void printSettled();
    // A close that waited for the prints may go on.
    void closeNow();
    void printProgressChanged();
    void exportFinished(bool ok, const QString& message);

private:
    class TPartsObserver;

    // The document's event members, each raising its signal (or nothing).
    void ConnectEvents(bool aOn);
    // Connects aJob to the job signals; a print's on aPrinter.
    void WatchJob(TVLRJob* aJob, bool aPrint, const QString& aPrinter = {});
    // The print under way shown by the print properties: the newest.
    TVLRPrintRun* ShownPrint() const;
    TVLRPrintCloser* Closer();
    void InstallQuickDialogs();
    // Tells QML that the six parts may have changed, and of the published values that did.
    void PartsChanged();
    // Runs aCall for QML: its exception becomes a JavaScript error in the calling engine.
    template <class F> void ForQml(F&& aCall);
    // Runs aCall after the current event has been handled; nothing once the document is gone.
    void Posted(void (TVelloraFMX::*aCall)());

    // The published values as QML was last told them.
    struct TShownValues {
        int Units = 0;
        int EditorMode = 0;
        bool Editable = false;
        bool LayerZOrder = false;
        QString LanguageFileName;
        QString ImageFolder;
        QString OpenImgFolder;
        QString LibraryFolder;
    };
    TShownValues ShownValues() const;

    TShownValues fShown;
    bool fLoadedOnce = false;
    QPrinter* fPrinter = nullptr;
    // The prints under way, oldest first.
    std::vector<QPointer<TVLRPrintRun>> fPrints;
    // Who tells a print's end and later news, per print job: the document unless another
    // window took it over (LeaveTellingTo).
    struct TPrintTeller;
    std::vector<std::shared_ptr<TPrintTeller>> fTellers;
    TVLRPrintCloser* fCloser = nullptr;
    TVLRMeasureFMX* fMeasurePart;
    TVLRMappingFMX* fMappingPart;
    TVLRBackSurfFMX* fBackSurfPart;
    TVLRSettingsFMX* fSettingsPart;
    TVLROptionsFMX* fOptionsPart;
    TVLRDataFMX* fDataPart;
    std::unique_ptr<TPartsObserver> fPartsObserver;
};

// The platform's undo and redo keys, as the controls that show aDocument take them: undoes or
// redoes one step of an editable document. True when aEvent is one of these keys.
bool TakeUndoRedoKey(TVLRBaseLabel* aDocument, const QKeyEvent& aEvent);

} // namespace kvt
