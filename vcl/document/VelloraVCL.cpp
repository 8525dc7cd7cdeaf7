#include "vcl/document/VelloraVCL.h"

#include "core/document/files/DocumentFile.h"
#include "core/document/merge/Data.h"
#include "core/foundation/DiagramFormat.h"
#include "core/geo/GeoImport.h"
#include "core/rtl/Exception.h"
#include "draw/document/DocumentEvents.h"
#include "draw/document/ExportFormat.h"
#include "draw/document/MapComposer.h"
#include "draw/mcp/MCPDefaultTools.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace kvt {

namespace {

TVLRWidgetsDialogsFactory& WidgetsDialogsFactory() {
    static TVLRWidgetsDialogsFactory factory;
    return factory;
}

} // namespace

TVelloraVCL::TVelloraVCL(QObject* aOwner) : TVLRShared(aOwner) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        SetDPI(static_cast<int32_t>(screen->logicalDotsPerInchX()),
               static_cast<int32_t>(screen->logicalDotsPerInchY()));
    if (const TVLRWidgetsDialogsFactory& factory = WidgetsDialogsFactory())
        SetDialogs(factory(*this));
    KVTMCPInstallDefaultTools();
    ConnectEvents(true);
}

TVelloraVCL::~TVelloraVCL() {
    // The core goes on raising events while it takes itself apart; the signals are gone by
    // then.
    ConnectEvents(false);
}

void TVelloraVCL::SetDialogsFactory(TVLRWidgetsDialogsFactory aFactory) {
    WidgetsDialogsFactory() = std::move(aFactory);
}

void TVelloraVCL::SetUnitsValue(int aValue) {
    if (aValue >= unMM && aValue <= unYd) SetUnits(static_cast<TKVTUnits>(aValue));
}

void TVelloraVCL::SetEditorModeValue(int aValue) {
    if (aValue >= emLabelling && aValue <= emInteractive)
        SetEditorMode(static_cast<TKVTEditorMode>(aValue));
}

void TVelloraVCL::NewDocument(TKVTEditorMode aMode) {
    ResetAction();
    New();
    SetEditorMode(aMode);
    MarkSaved();
}

namespace {

// Reads aFileName into aDocument by its kind; throws with the reason.
void ReadInto(TVLRShared& aDocument, const QFileInfo& aFile) {
    if (!aFile.isFile()) throw EReadError(QStringLiteral("No such file"));
    aDocument.SetImageFolder(aFile.absolutePath());
    if (KVTDiagramFormatFromExt(aFile.fileName()) != dgAuto) {
        // A diagram is a flowchart: its sheet is the paper the layout sizes to the diagram.
        aDocument.SetEditorMode(emFlowChart);
        if (!aDocument.LoadFromDiagram(aFile.absoluteFilePath(), dgAuto))
            throw Exception(QStringLiteral("Not a diagram text this program can read"));
    } else {
        aDocument.LoadFromFile(aFile.absoluteFilePath());
    }
}

} // namespace

void TVelloraVCL::OpenDocument(const QString& aFileName) {
    const QFileInfo file(aFileName);
    // A document file that cannot be read leaves the open document as it was by itself. A
    // diagram is laid out on a fresh sheet, so it is tried on a scratch document first (diagram
    // texts are small): one that lays out nothing keeps the open document.
    const bool diagram = KVTDiagramFormatFromExt(file.fileName()) != dgAuto;
    if (diagram) {
        TVLRShared scratch;
        ReadInto(scratch, file);
    }
    ResetAction();
    if (diagram) New();
    const QString folder = ImageFolder();
    try {
        ReadInto(*this, file);
    } catch (...) {
        SetImageFolder(folder);
        throw;
    }
    MarkSaved();
}

void TVelloraVCL::ImportDocument(const QString& aFileName) {
    const QString suffix = QFileInfo(aFileName).suffix().toLower();
    if (suffix != QLatin1String("gml") && suffix != QLatin1String("gpx")) {
        OpenDocument(aFileName);
        return;
    }
    if (!QFileInfo(aFileName).isFile()) throw EReadError(QStringLiteral("No such file"));
    // Geodata lands on a map, which the composer fetches; both are installed on first use.
    if (!GeoImporter()) InstallGeoImporter(*this);
    if (!MapComposer()) InstallMapComposer(*this);
    const bool done = suffix == QLatin1String("gml")
                          ? LoadFromGML(aFileName, 15, mpOpenStreetMap, gmtLayerBackground)
                          : LoadFromGPX(aFileName, 15, mpOpenStreetMap, gmtLayerBackground);
    if (!done) throw Exception(QStringLiteral("No geodata this program can place"));
}

void TVelloraVCL::SaveDocument(const QString& aFileName) {
    SaveToFile(aFileName, DocumentFormatOf(aFileName));
}

TVLRJob* TVelloraVCL::ExportDocument(const QString& aFileName) {
    const TVLRExportFormat* f = ExportFormatOfFile(aFileName, TVLRExportRows::All);
    if (!f) throw Exception(QStringLiteral("Not a format this program writes: ") + aFileName);
    // A drawing format is written at once; a page goes to the export job.
    if (f->Rule == TVLRExportRule::Drawing) {
        f->Writer.Drawing(*this, aFileName);
        return nullptr;
    }
    ExportDoc(*f->Kind, aFileName, 0, ExportFileScale(*f), 90, true, false, false);
    return LastJob();
}

void TVelloraVCL::SelectAll() {
    ResetAction();
    ClearSelection(false);
    constexpr int64_t kFar = int64_t(1) << 50;
    if (!SearchRectangle(TKVTRect(-kFar, -kFar, kFar, kFar), false)) ChangeValue(chSelect);
}

void TVelloraVCL::CutSelection() {
    if (SelectionCount() == 0) return;
    CopySelection();
    DeleteSelection();
}

void TVelloraVCL::EditJsonData() {
    if (!Dialogs()) return;
    const auto text = Dialogs()->JsonText(Data()->Json());
    // Compared exactly: a change of letter case alone is a change of the data.
    if (text && *text != Data()->Json()) Data()->SetJson(*text);
}

void TVelloraVCL::ConnectEvents(bool aOn) {
    TVLRBaseLabel& doc = *this;
    if (!aOn) {
        ClearDocumentEvents(*this);
        return;
    }
    doc.OnAfterPrint = [this](QObject* aSender) { emit OnAfterPrint(aSender); };
    doc.OnBeforePrint = [this](QObject* aSender) { emit OnBeforePrint(aSender); };
    doc.OnInfoMsg = [this](QObject* aSender, const QString& aAction, const QString& aState) {
        emit OnInfoMsg(aSender, aAction, aState);
    };
    doc.OnUndoRedoEvent = [this](QObject* aSender, bool aEmptyUndo, bool aEmptyRedo) {
        emit OnUndoRedoEvent(aSender, aEmptyUndo, aEmptyRedo);
    };
    TVLRShared::OnComposeImage = [this](QObject* aSender) { emit OnComposeImage(aSender); };
    doc.OnSelectItem = [this](QObject* aSender, TVLRBaseItem* aItem) {
        emit OnSelectItem(aSender, aItem);
    };
    doc.OnUnSelectItem = [this](QObject* aSender, TVLRBaseItem* aItem) {
        emit OnUnSelectItem(aSender, aItem);
    };
    doc.OnLabelRotate = [this](QObject* aSender) { emit OnLabelRotate(aSender); };
}

} // namespace kvt
