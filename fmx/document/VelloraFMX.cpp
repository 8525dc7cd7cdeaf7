#include "fmx/document/VelloraFMX.h"

#include "core/document/files/DocumentFile.h"
#include "core/document/merge/Data.h"
#include "core/editing/DrawingTools.h"
#include "core/rtl/Exception.h"
#include "draw/document/DocumentEvents.h"
#include "draw/document/ExportFormat.h"
#include "draw/document/PrintRun.h"
#include "draw/mcp/MCPDefaultTools.h"
#include "fmx/document/DeletionHoldFMX.h"

#include <QJSEngine>
#include <QKeyEvent>
#include <QPrinter>
#include <QQmlEngine>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

namespace kvt {

namespace {

TVLRQuickDialogsFactory& QuickDialogsFactory() {
    static TVLRQuickDialogsFactory factory;
    return factory;
}

// The Quick dialogs as the document uses them: they ask no list values and no questions at
// print time, so the stored answers serve. The document is held while one of them is open (the
// code that opened it still holds the document): a deletion asked for meanwhile closes it as
// cancelled and takes place once that code has returned.
class TQuickDialogs : public IVLRDocumentDialogs {
private:
    // aCall's answer, or none (a cancel) when the document was asked to go meanwhile.
    template <class F> auto Held(F&& aCall) {
        const TDeletionHold keep(&fDocument);
        if constexpr (std::is_void_v<decltype(aCall())>) {
            aCall();
        } else {
            auto answer = aCall();
            if (keep.DeletionHeld()) return decltype(answer){};
            return answer;
        }
    }

    QObject& fDocument;
    std::unique_ptr<IVLRDocumentDialogs> fDialogs;

public:
    TQuickDialogs(QObject& aDocument, std::unique_ptr<IVLRDocumentDialogs> aDialogs)
        : fDocument(aDocument), fDialogs(std::move(aDialogs)) {}
    std::optional<TVLRLabellingValues> Labelling(TVLRShared& aDocument) override {
        return Held([&] { return fDialogs->Labelling(aDocument); });
    }
    std::optional<TVLRDrawingValues> Drawing(TVLRShared& aDocument) override {
        return Held([&] { return fDialogs->Drawing(aDocument); });
    }
    bool Layers(TVLRShared& aDocument) override {
        return Held([&] { return fDialogs->Layers(aDocument); });
    }
    bool DimStyles(TVLRShared& aDocument) override {
        return Held([&] { return fDialogs->DimStyles(aDocument); });
    }
    void Preview(TVLRShared& aDocument) override {
        Held([&] { fDialogs->Preview(aDocument); });
    }
    std::optional<QString> JsonText(const QString& aText) override {
        return Held([&] { return fDialogs->JsonText(aText); });
    }
    void ErrorMessage(const QString& aText) override {
        Held([&] { fDialogs->ErrorMessage(aText); });
    }
    bool Map(TVLRShared& aDocument, int32_t aWidth, int32_t aHeight) override {
        return Held([&] { return fDialogs->Map(aDocument, aWidth, aHeight); });
    }
    std::optional<bool> BackgroundMap(TVLRShared& aDocument, int32_t aWidth,
                                      int32_t aHeight) override {
        return Held([&] { return fDialogs->BackgroundMap(aDocument, aWidth, aHeight); });
    }
    bool BackgroundMargins(TVLRShared& aDocument, int32_t aLayer) override {
        return Held([&] { return fDialogs->BackgroundMargins(aDocument, aLayer); });
    }
    std::optional<std::unique_ptr<TVLRBaseLibSymbol>> PickSymbol(TVLRShared& aDocument,
                                                                 QString& aCategory) override {
        return Held([&] { return fDialogs->PickSymbol(aDocument, aCategory); });
    }
    bool EditorSettings(TVLRShared& aDocument, TEditorSettingsModel& aModel) override {
        return Held([&] { return fDialogs->EditorSettings(aDocument, aModel); });
    }
    std::optional<QString> PictureFile(const QString& aFolder, const QString& aFilter) override {
        return Held([&] { return fDialogs->PictureFile(aFolder, aFilter); });
    }
    std::optional<QString> ListValue(TVLRShared&, const TKVValList&) override { return {}; }
    std::optional<QString> TextAnswer(const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<TVLRAnswer> Answer(const TKVAskField&) override { return {}; }
    void MessageBox(const QString& aText) override {
        Held([&] { fDialogs->MessageBox(aText); });
    }
    std::optional<TAlphaColor> PickColor(TAlphaColor aColor) override {
        return Held([&] { return fDialogs->PickColor(aColor); });
    }
    std::optional<QString> ToolbarFont(TVLRShared& aDocument, const QRectF& aButton) override {
        return Held([&] { return fDialogs->ToolbarFont(aDocument, aButton); });
    }
    std::optional<int32_t> ToolbarSize(const QRectF& aButton) override {
        return Held([&] { return fDialogs->ToolbarSize(aButton); });
    }
    std::optional<QString> MemoText(const QString& aText, bool aRich) override {
        return Held([&] { return fDialogs->MemoText(aText, aRich); });
    }
    bool EditTable(TVLRShared& aDocument) override {
        return Held([&] { return fDialogs->EditTable(aDocument); });
    }
    bool EditPolyText(TVLRShared& aDocument) override {
        return Held([&] { return fDialogs->EditPolyText(aDocument); });
    }
};

} // namespace

// Passes the document's repaint and measure notices on to the parts QML reads.
class TVelloraFMX::TPartsObserver : public IKVObserver {
public:
    explicit TPartsObserver(TVelloraFMX& aDoc) : fDoc(aDoc) {}
    TKVDestUpdate TypeDest() const override { return duPreview; }
    void UpdateCtrl(TKVChange, const TKVChangeValue&) override { fDoc.PartsChanged(); }

private:
    TVelloraFMX& fDoc;
};

TVelloraFMX::TVelloraFMX(QObject* aOwner)
    : TVLRShared(aOwner), fMeasurePart(new TVLRMeasureFMX(*this, this)),
      fMappingPart(new TVLRMappingFMX(*this, this)),
      fBackSurfPart(new TVLRBackSurfFMX(*this, this)),
      fSettingsPart(new TVLRSettingsFMX(*this, this)),
      fOptionsPart(new TVLROptionsFMX(*this, this)), fDataPart(new TVLRDataFMX(*this, this)),
      fPartsObserver(std::make_unique<TPartsObserver>(*this)) {
    // Quick coordinates are device-independent: 96 logical dots per inch on every screen.
    SetDPI(96, 96);
    // This front end's paper: pictures converted pixel by pixel, the printer asked for 1200 dpi,
    // flowcharts and black-and-white Nutri-Scores as the editor shows them, a 2D code
    // poly-text's box two paddings higher than its symbol.
    TVLRPaperProfile profile;
    profile.PixelPictureFilters = true;
    profile.PrintDpi = 1200;
    profile.FlowPrintAsScreen = true;
    profile.NutriBlackWhiteFrame = true;
    profile.PolyCodeBoxPaddedTwice = true;
    SetPaperProfile(profile);
    KVTMCPInstallDefaultTools();
    ConnectEvents(true);
    Attach(fPartsObserver.get());
    fShown = ShownValues();
}

TVelloraFMX::~TVelloraFMX() {
    // The core goes on raising events while it takes itself apart; the signals are gone by
    // then.
    ConnectEvents(false);
    Detach(fPartsObserver.get());
}

TVelloraFMX::TShownValues TVelloraFMX::ShownValues() const {
    return {Units(),       EditorMode(),    Editable(),     LayerZOrder(), LanguageFileName(),
            ImageFolder(), OpenImgFolder(), LibraryFolder()};
}

void TVelloraFMX::ValuesChanged() {
    const TShownValues now = ShownValues();
    const TShownValues before = std::exchange(fShown, now);
    if (now.Units != before.Units) emit unitsChanged();
    if (now.EditorMode != before.EditorMode) emit editorModeChanged();
    if (now.Editable != before.Editable) emit editableChanged();
    if (now.LayerZOrder != before.LayerZOrder) emit layerZOrderChanged();
    if (now.LanguageFileName != before.LanguageFileName) emit languageFileNameChanged();
    if (now.ImageFolder != before.ImageFolder) emit imageFolderChanged();
    if (now.OpenImgFolder != before.OpenImgFolder) emit openImgFolderChanged();
    if (now.LibraryFolder != before.LibraryFolder) emit libraryFolderChanged();
}

void TVelloraFMX::PartsChanged() {
    ValuesChanged();
    for (TVLRDocumentPartFMX* part : std::initializer_list<TVLRDocumentPartFMX*>{
             fMeasurePart, fMappingPart, fBackSurfPart, fSettingsPart, fOptionsPart, fDataPart})
        emit part->changed();
}

TVLRQuickDialogsFactory TVelloraFMX::SetQuickDialogsFactory(TVLRQuickDialogsFactory aFactory) {
    return std::exchange(QuickDialogsFactory(), std::move(aFactory));
}

void TVelloraFMX::SetUnitsValue(int aValue) {
    if (aValue < unMM || aValue > unYd || aValue == Units()) return;
    // A sheet of labels or a flowchart keeps millimetres for the large units.
    const TKVTUnits before = Units();
    SetUnits(static_cast<TKVTUnits>(aValue));
    if (Units() == before) return;
    // The parts' lengths read in the new units.
    PartsChanged();
}

void TVelloraFMX::SetEditorModeValue(int aValue) {
    if (aValue < emLabelling || aValue > emInteractive || aValue == EditorMode()) return;
    // The interactive mode is never editable; a mode may not take the document's units.
    SetEditorMode(static_cast<TKVTEditorMode>(aValue));
    PartsChanged();
}

void TVelloraFMX::setLayerZOrder(bool aValue) {
    if (aValue == LayerZOrder()) return;
    SetLayerZOrder(aValue);
    ValuesChanged();
}

void TVelloraFMX::setLanguageFileName(const QString& aValue) {
    if (aValue == LanguageFileName()) return;
    SetLanguageFileName(aValue);
    ValuesChanged();
}

void TVelloraFMX::setEditable(bool aValue) {
    // Editable reads the stored flag and the mode: a change of the flag alone may change
    // nothing QML sees.
    SetEditable(aValue);
    ValuesChanged();
}

void TVelloraFMX::setImageFolder(const QString& aValue) {
    if (aValue == ImageFolder()) return;
    SetImageFolder(aValue);
    ValuesChanged();
}

void TVelloraFMX::setOpenImgFolder(const QString& aValue) {
    if (aValue == OpenImgFolder()) return;
    SetOpenImgFolder(aValue);
    ValuesChanged();
}

void TVelloraFMX::setLibraryFolder(const QString& aValue) {
    if (aValue == LibraryFolder()) return;
    SetLibraryFolder(aValue);
    ValuesChanged();
}

void TVelloraFMX::classBegin() {
    SetLoading(true);
}

void TVelloraFMX::componentComplete() {
    InstallQuickDialogs();
    if (fLoadedOnce) return;
    fLoadedOnce = true;
    try {
        Loaded();
    } catch (const Exception& e) {
        // A sheet that does not fit is refused and the sheet before loading kept.
        qWarning("Vellora document: %s", qPrintable(e.Message()));
    }
    // Records declared with the document are bound once it has loaded: the dataset named
    // then takes the kind of its binding.
    Data()->SetDataSel(Data()->DataSel());
    PartsChanged();
}

void TVelloraFMX::InstallQuickDialogs() {
    QQmlEngine* engine = qmlEngine(this);
    if (!engine || !QuickDialogsFactory() || Dialogs()) return;
    if (auto dialogs = QuickDialogsFactory()(*this, *engine))
        SetDialogs(std::make_unique<TQuickDialogs>(*this, std::move(dialogs)));
}

void TVelloraFMX::Print() {
    PrintWith({});
}

void TVelloraFMX::PrintWith(const TVLRPrintOptions& aOptions) {
    TVLRPrintOptions options = aOptions;
    if (fPrinter && !options.Printer) options.Printer = fPrinter;
    TVLRShared::PrintWith(options);
    // The printer the end names: the one chosen, else the caller's, else the document's.
    QString printer = options.PrinterName;
    if (printer.isEmpty() && options.Printer) printer = options.Printer->printerName();
    if (printer.isEmpty()) printer = PrintInfo()->PrinterName();
    WatchJob(LastJob(), true, printer);
}

TVLRPrintRun* TVelloraFMX::ShownPrint() const {
    for (auto it = fPrints.rbegin(); it != fPrints.rend(); ++it)
        if (*it && (*it)->Running()) return *it;
    return nullptr;
}

bool TVelloraFMX::Printing() const {
    return ShownPrint() != nullptr;
}

QString TVelloraFMX::PrintStatus() const {
    const TVLRPrintRun* run = ShownPrint();
    return run ? run->Status() : QString();
}

double TVelloraFMX::PrintDone() const {
    const TVLRPrintRun* run = ShownPrint();
    return run ? run->Done() : 0.0;
}

void TVelloraFMX::cancelPrint() {
    for (const QPointer<TVLRPrintRun>& run : fPrints)
        if (run) run->Cancel();
}

TVLRPrintCloser* TVelloraFMX::Closer() {
    if (!fCloser) {
        fCloser = new TVLRPrintCloser(this);
        connect(fCloser, &TVLRPrintCloser::Settled, this, &TVelloraFMX::printSettled);
        connect(fCloser, &TVLRPrintCloser::CloseNow, this, &TVelloraFMX::closeNow);
    }
    return fCloser;
}

int TVelloraFMX::closing() {
    return static_cast<int>(Closer()->Closing());
}

void TVelloraFMX::answerClose(bool aStop) {
    Closer()->Answer(aStop);
}

bool TVelloraFMX::closeWaits() {
    return Closer()->CloseWaits();
}

void TVelloraFMX::acknowledgePrint() {
    for (const QPointer<TVLRPrintRun>& run : std::vector(fPrints))
        if (run && !run->Running()) run->Acknowledge();
}

void TVelloraFMX::ExportDoc(TKVTExport aKind, const QString& aFileName, int32_t aPage, float aScale,
                            int16_t aQuality, bool aCheckData, bool aTransparent, bool aFit) {
    TVLRShared::ExportDoc(aKind, aFileName, aPage, aScale, aQuality, aCheckData, aTransparent,
                          aFit);
    WatchJob(LastJob(), false);
}

template <class F> void TVelloraFMX::ForQml(F&& aCall) {
    QJSEngine* engine = qjsEngine(this);
    if (!engine) {
        aCall();
        return;
    }
    try {
        aCall();
    } catch (const std::exception& e) {
        engine->throwError(QString::fromUtf8(e.what()));
    }
}

void TVelloraFMX::Posted(void (TVelloraFMX::*aCall)()) {
    QMetaObject::invokeMethod(
        this,
        [this, aCall] {
            // No JavaScript caller waits any more: the user is told in the dialogs' own way.
            try {
                (this->*aCall)();
            } catch (const std::exception& e) {
                if (Dialogs()) Dialogs()->ErrorMessage(QString::fromUtf8(e.what()));
            }
            PartsChanged();
        },
        Qt::QueuedConnection);
}

void TVelloraFMX::loadFromFile(const QString& aFileName) {
    ForQml([&] { LoadFromFile(LocalFileName(aFileName)); });
    PartsChanged();
}

void TVelloraFMX::saveToFile(const QString& aFileName) {
    const QString fileName = LocalFileName(aFileName);
    ForQml([&] { SaveToFile(fileName, DocumentFormatOf(fileName)); });
}

void TVelloraFMX::undo() {
    ForQml([this] { Undo(); });
}

void TVelloraFMX::redo() {
    ForQml([this] { Redo(); });
}

void TVelloraFMX::setAction(int aAction) {
    // A built-in action, or the action of a tool registered since.
    if (aAction < eaNone || aAction > UINT8_MAX ||
        (aAction > kLastEdAction && DrawingTool(static_cast<TKVTEdAction>(aAction)) == nullptr))
        return;
    ForQml([&] { SetAction(static_cast<TKVTEdAction>(aAction)); });
}

void TVelloraFMX::print() {
    ForQml([this] { Print(); });
}

void TVelloraFMX::exportDoc(int aKind, const QString& aFileName, int aPage, double aScale,
                            int aQuality, bool aCheckData, bool aTransparent, bool aFit) {
    if (!FindExportFormat(aKind)) {
        emit exportFinished(false, QStringLiteral("Unknown export kind"));
        return;
    }
    ForQml([&] {
        ExportDoc(static_cast<TKVTExport>(aKind), LocalFileName(aFileName), aPage,
                  static_cast<float>(aScale), static_cast<int16_t>(std::clamp(aQuality, -1, 100)),
                  aCheckData, aTransparent, aFit);
    });
}

void TVelloraFMX::editProperties() {
    Posted(&TVelloraFMX::EditProperties);
}

void TVelloraFMX::editLayers() {
    Posted(&TVelloraFMX::EditLayers);
}

void TVelloraFMX::editDimStyles() {
    Posted(&TVelloraFMX::EditDimStyles);
}

void TVelloraFMX::preview() {
    Posted(&TVelloraFMX::Preview);
}

void TVelloraFMX::addSymbolDef() {
    Posted(&TVelloraFMX::AddSymbolDef);
}

struct TVelloraFMX::TPrintTeller {
    QPointer<TVLRJob> Job;
    QPointer<TVLRPrintRun> Run;
    QPointer<TVLRPrintRun> Teller;
    // The teller followed the job to its end: nothing is left for the document to say.
    bool Done = false;
    bool Quiet() const { return Teller != nullptr || Done; }
};

void TVelloraFMX::WatchJob(TVLRJob* aJob, bool aPrint, const QString& aPrinter) {
    TVLRJob* job = aJob;
    if (!job) return;
    connect(job, &TVLRJob::Progressed, this,
            [this](int32_t aDone, int32_t aTotal) { emit progress(aDone, aTotal); });
    if (!aPrint) {
        connect(job, &TVLRJob::Finished, this, [this](const TVLRJobResult& aResult) {
            emit exportFinished(aResult.Outcome == TVLRJobOutcome::Done, aResult.Error);
        });
        // The finishing notice is always posted, also for a job refused at start: it arrives
        // after these connections.
        return;
    }
    std::erase_if(fPrints, [](const QPointer<TVLRPrintRun>& r) { return !r; });
    std::erase_if(fTellers, [](const std::shared_ptr<TPrintTeller>& t) { return !t->Run; });
    auto* run = new TVLRPrintRun(*job, aPrinter, this);
    fPrints.emplace_back(run);
    auto told = std::make_shared<TPrintTeller>();
    told->Job = job;
    told->Run = run;
    fTellers.push_back(told);
    Closer()->Add(run);
    connect(run, &TVLRPrintRun::Changed, this, &TVelloraFMX::printProgressChanged);
    connect(run, &TVLRPrintRun::Finished, this,
            [this, run, told](const TVLRJobResult& aResult, const QString& aText,
                              TVLRPrintLevel aLevel) {
                if (!told->Quiet())
                    emit printFinished(aResult.Outcome == TVLRJobOutcome::Done, aText,
                                       static_cast<int>(aLevel));
                // Kept while the print system holds the job and its end is not acknowledged.
                if (!run->Watching() && run->Acknowledged()) run->deleteLater();
            });
    const auto drop = [run] {
        if (!run->Running() && !run->Watching() && run->Acknowledged()) run->deleteLater();
    };
    connect(run, &TVLRPrintRun::AcknowledgedChanged, run, drop);
    connect(run, &TVLRPrintRun::Reported, this,
            [this, drop, told](const QString& aText, TVLRPrintLevel aLevel, bool aEnded) {
                if (!told->Quiet()) emit printReported(aText, static_cast<int>(aLevel), aEnded);
                if (aEnded) drop();
            });
    emit printProgressChanged();
}

void TVelloraFMX::LeaveTellingTo(TVLRJob* aJob, TVLRPrintRun* aTeller) {
    if (aJob == nullptr || aTeller == nullptr) return;
    const auto it = std::find_if(fTellers.begin(), fTellers.end(),
                                 [aJob](const std::shared_ptr<TPrintTeller>& t) {
                                     return t->Job == aJob && t->Run && !t->Teller;
                                 });
    if (it == fTellers.end()) return;
    const std::shared_ptr<TPrintTeller> told = *it;
    told->Teller = aTeller;
    connect(aTeller, &TVLRPrintRun::Finished, told->Run,
            [told] {
                if (told->Teller && !told->Teller->Watching()) told->Done = true;
            });
    connect(aTeller, &TVLRPrintRun::Reported, told->Run,
            [told](const QString&, TVLRPrintLevel, bool aEnded) {
                if (aEnded) told->Done = true;
            });
    connect(aTeller, &TVLRPrintRun::AcknowledgedChanged, told->Run, [told] {
        if (told->Teller && told->Teller->Acknowledged() && told->Run) told->Run->Acknowledge();
    });
    // A teller gone without showing the end: the end is no longer waited for.
    connect(aTeller, &QObject::destroyed, told->Run, [told] {
        if (told->Run && !told->Run->Running() && !told->Run->Acknowledged())
            told->Run->Acknowledge();
    });
}

void TVelloraFMX::ConnectEvents(bool aOn) {
    TVLRBaseLabel& doc = *this;
    if (!aOn) {
        ClearDocumentEvents(*this);
        return;
    }
    doc.OnAfterPrint = [this](QObject*) { emit afterPrint(); };
    doc.OnBeforePrint = [this](QObject*) { emit beforePrint(); };
    doc.OnInfoMsg = [this](QObject*, const QString& aAction, const QString& aState) {
        emit infoMsg(aAction, aState);
    };
    doc.OnUndoRedoEvent = [this](QObject*, bool aEmptyUndo, bool aEmptyRedo) {
        emit undoRedo(aEmptyUndo, aEmptyRedo);
    };
    TVLRShared::OnComposeImage = [this](QObject*) { emit composeImage(); };
    doc.OnSelectItem = [this](QObject*, TVLRBaseItem* aItem) { emit selectItem(aItem); };
    doc.OnUnSelectItem = [this](QObject*, TVLRBaseItem* aItem) { emit unSelectItem(aItem); };
    doc.OnLabelRotate = [this](QObject*) { emit labelRotate(); };
}

bool TakeUndoRedoKey(TVLRBaseLabel* aDocument, const QKeyEvent& aEvent) {
    const bool undo = aEvent.matches(QKeySequence::Undo);
    if (!undo && !aEvent.matches(QKeySequence::Redo)) return false;
    if (!aDocument || !aDocument->GetEditable()) return true;
    if (undo && !aDocument->IsUndoEmpty())
        aDocument->Undo();
    else if (!undo && !aDocument->IsRedoEmpty())
        aDocument->Redo();
    return true;
}

} // namespace kvt
