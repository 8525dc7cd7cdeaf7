#include "fmx/document/VelloraFMX.h"

#include "draw/mcp/MCPDefaultTools.h"

#include <QQmlEngine>

namespace kvt {

namespace {

TVLRQuickDialogsFactory& QuickDialogsFactory() {
    static TVLRQuickDialogsFactory factory;
    return factory;
}

} // namespace

TVelloraFMX::TVelloraFMX(QObject* aOwner) : TVLRShared(aOwner) {
    // Quick coordinates are device-independent: 96 logical dots per inch on every screen.
    SetDPI(96, 96);
    // This front end's paper: pictures converted pixel by pixel, the printer asked for 1200 dpi,
    // flowcharts as the editor shows them.
    TVLRPaperProfile profile;
    profile.PixelPictureFilters = true;
    profile.PrintDpi = 1200;
    profile.FlowPrintAsScreen = true;
    SetPaperProfile(profile);
    KVTMCPInstallDefaultTools();
    ConnectEvents(true);
}

TVelloraFMX::~TVelloraFMX() {
    // The core goes on raising events while it takes itself apart; the signals are gone by
    // then.
    ConnectEvents(false);
}

void TVelloraFMX::SetQuickDialogsFactory(TVLRQuickDialogsFactory aFactory) {
    QuickDialogsFactory() = std::move(aFactory);
}

void TVelloraFMX::SetUnitsValue(int aValue) {
    if (aValue < unMM || aValue > unYd || aValue == Units()) return;
    SetUnits(static_cast<TKVTUnits>(aValue));
    emit unitsChanged();
}

void TVelloraFMX::SetEditorModeValue(int aValue) {
    if (aValue < emLabelling || aValue > emInteractive || aValue == EditorMode()) return;
    SetEditorMode(static_cast<TKVTEditorMode>(aValue));
    emit editorModeChanged();
}

void TVelloraFMX::setLayerZOrder(bool aValue) {
    if (aValue == LayerZOrder()) return;
    SetLayerZOrder(aValue);
    emit layerZOrderChanged();
}

void TVelloraFMX::setLanguageFileName(const QString& aValue) {
    if (aValue == LanguageFileName()) return;
    SetLanguageFileName(aValue);
    emit languageFileNameChanged();
}

void TVelloraFMX::setEditable(bool aValue) {
    if (aValue == Editable()) return;
    SetEditable(aValue);
    emit editableChanged();
}

void TVelloraFMX::setImageFolder(const QString& aValue) {
    if (aValue == ImageFolder()) return;
    SetImageFolder(aValue);
    emit imageFolderChanged();
}

void TVelloraFMX::setOpenImgFolder(const QString& aValue) {
    if (aValue == OpenImgFolder()) return;
    SetOpenImgFolder(aValue);
    emit openImgFolderChanged();
}

void TVelloraFMX::setLibraryFolder(const QString& aValue) {
    if (aValue == LibraryFolder()) return;
    SetLibraryFolder(aValue);
    emit libraryFolderChanged();
}

void TVelloraFMX::classBegin() {
    SetLoading(true);
}

void TVelloraFMX::componentComplete() {
    InstallQuickDialogs();
    if (fLoadedOnce) return;
    fLoadedOnce = true;
    Loaded();
}

void TVelloraFMX::InstallQuickDialogs() {
    QQmlEngine* engine = qmlEngine(this);
    if (engine && QuickDialogsFactory() && !Dialogs())
        SetDialogs(QuickDialogsFactory()(*this, *engine));
}

void TVelloraFMX::loadFromFile(const QString& aFileName) {
    LoadFromFile(aFileName);
}

void TVelloraFMX::saveToFile(const QString& aFileName) {
    SaveToFile(aFileName,
               aFileName.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ? lfJSON : lfBin);
}

void TVelloraFMX::print() {
    Print();
    WatchLastJob(true);
}

void TVelloraFMX::exportDoc(int aKind, const QString& aFileName, int aPage, double aScale,
                            int aQuality, bool aCheckData, bool aTransparent, bool aFit) {
    if (aKind < exPDF || aKind > exJPEG) {
        emit exportFinished(false, QStringLiteral("Unknown export kind"));
        return;
    }
    ExportDoc(static_cast<TKVTExport>(aKind), aFileName, aPage, static_cast<float>(aScale),
              static_cast<int16_t>(aQuality), aCheckData, aTransparent, aFit);
    WatchLastJob(false);
}

void TVelloraFMX::WatchLastJob(bool aPrint) {
    TVLRJob* job = LastJob();
    if (!job) return;
    connect(job, &TVLRJob::Progressed, this,
            [this](int32_t aDone, int32_t aTotal) { emit progress(aDone, aTotal); });
    connect(job, &TVLRJob::Finished, this, [this, aPrint](const TVLRJobResult& aResult) {
        const bool ok = aResult.Outcome == TVLRJobOutcome::Done;
        if (aPrint)
            emit printFinished(ok, aResult.Error);
        else
            emit exportFinished(ok, aResult.Error);
    });
    // The finishing notice is always posted, also for a job refused at start: it arrives
    // after these connections.
}

void TVelloraFMX::ConnectEvents(bool aOn) {
    TVLRBaseLabel& doc = *this;
    if (!aOn) {
        doc.OnAfterPrint = nullptr;
        doc.OnBeforePrint = nullptr;
        doc.OnInfoMsg = nullptr;
        doc.OnUndoRedoEvent = nullptr;
        TVLRShared::OnComposeImage = nullptr;
        doc.OnSelectItem = nullptr;
        doc.OnUnSelectItem = nullptr;
        doc.OnLabelRotate = nullptr;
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

} // namespace kvt
