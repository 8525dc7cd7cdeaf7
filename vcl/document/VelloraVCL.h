#pragma once

// The document component of the Widgets front end, the package's ground floor: the shared
// document with its published properties as Qt properties, its notify events as signals, the
// Widgets dialogs installed (made by the factory the package's start-up sets, as the dialogs
// live in the layers above), the screen's resolution recorded and the default MCP tools made
// the servers' default. Events that hand values back (OnGetListValues, OnGetFontListEvent,
// OnReadSymEvent, OnGMLCoordinateTransform) stay the document's callbacks.

#include "core/document/items/Item.h"
#include "draw/document/Shared.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace kvt {

class TVLRJob;
class TVelloraVCL;

// Makes the dialogs of a new document; KVTVclStartup sets it.
using TVLRWidgetsDialogsFactory = std::function<std::unique_ptr<IVLRDocumentDialogs>(TVelloraVCL&)>;

class TVelloraVCL : public TVLRShared {
    Q_OBJECT
    Q_PROPERTY(uint Options READ OptionsMask WRITE SetOptionsMask)
    Q_PROPERTY(int Units READ UnitsValue WRITE SetUnitsValue)
    Q_PROPERTY(bool LayerZOrder READ LayerZOrder WRITE SetLayerZOrder)
    Q_PROPERTY(QString LanguageFileName READ LanguageFileName WRITE SetLanguageFileName)
    Q_PROPERTY(bool Editable READ Editable WRITE SetEditable)
    Q_PROPERTY(QString ImageFolder READ ImageFolder WRITE SetImageFolder)
    Q_PROPERTY(QString OpenImgFolder READ OpenImgFolder WRITE SetOpenImgFolder)
    Q_PROPERTY(QString LibraryFolder READ LibraryFolder WRITE SetLibraryFolder)
    Q_PROPERTY(int EditorMode READ EditorModeValue WRITE SetEditorModeValue)

public:
    explicit TVelloraVCL(QObject* aOwner = nullptr);
    ~TVelloraVCL() override;

    // The enumerated properties as Qt sees them.
    uint OptionsMask() const { return Options().Mask(); }
    void SetOptionsMask(uint aValue) {
        SetOptions(TVelloraOptions::FromMask(static_cast<TVelloraOptions::Storage>(aValue)));
    }
    int UnitsValue() const { return Units(); }
    void SetUnitsValue(int aValue);
    int EditorModeValue() const { return EditorMode(); }
    void SetEditorModeValue(int aValue);

    // --- What a designer window asks of its document ---
    // An empty document of aMode, counted as saved.
    void NewDocument(TKVTEditorMode aMode);
    // Reads a document file (JSON for ".json", the binary form otherwise) or a diagram text
    // (".mmd", ".puml", ...). The file is read into a scratch document first: one that cannot
    // be read throws (the reason in the message) and leaves the open document as it was.
    void OpenDocument(const QString& aFileName);
    // Places GML or GPX geodata over a map on the open document (a diagram text replaces it,
    // as OpenDocument does). Throws when the file cannot be imported.
    void ImportDocument(const QString& aFileName);
    // JSON for a ".json" name, the binary form otherwise; the document then counts as saved.
    // Throws when the file cannot be written (the old file stays whole).
    void SaveDocument(const QString& aFileName);
    // Starts the export of the kind the suffix names (".pdf", ".xps", ".png", ".jpg", ".bmp",
    // ".gif") and returns its job; an ".svg" is written at once (nullptr). Throws for another
    // suffix.
    TVLRJob* ExportDocument(const QString& aFileName);
    // Every item a click could select.
    void SelectAll();
    // Copies the selection to the internal clipboard and deletes it, as one step.
    void CutSelection();
    // The JSON print-merge data in its dialog; on OK a changed text becomes the data's.
    void EditJsonData();

    // The factory every document made afterwards takes its dialogs from (none: a document
    // without dialogs, which shows nothing and changes nothing when asked).
    static void SetDialogsFactory(TVLRWidgetsDialogsFactory aFactory);

signals:
    // The document's notify events; the document's own event members raise these.
    void OnAfterPrint(QObject* Sender);
    void OnBeforePrint(QObject* Sender);
    void OnInfoMsg(QObject* Sender, const QString& Action, const QString& State);
    void OnUndoRedoEvent(QObject* Sender, bool emptyUndo, bool emptyRedo);
    void OnComposeImage(QObject* Sender);
    void OnSelectItem(QObject* Sender, kvt::TVLRBaseItem* aItem);
    void OnUnSelectItem(QObject* Sender, kvt::TVLRBaseItem* aItem);
    void OnLabelRotate(QObject* Sender);

private:
    // The document's event members, each raising its signal (or nothing).
    void ConnectEvents(bool aOn);
};

} // namespace kvt
