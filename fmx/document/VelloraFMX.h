#pragma once

// The document component of the Quick front end, as the QML type VelloraDocument: the shared
// document with its published values as lower-camel properties, its notify events and its
// jobs' progress as signals, and the Quick dialogs installed when it lives in a QML engine.
// Events that hand values back (OnGetListValues, OnGetFontListEvent, OnReadSymEvent,
// OnGMLCoordinateTransform) stay the document's callbacks for C++: a QML signal returns
// nothing.

#include "core/document/Item.h"
#include "draw/document/Shared.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class QQmlEngine;

namespace kvt {

class TVelloraFMX;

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

public:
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

    // The factory of the Quick dialogs; without one no dialogs are installed.
    static void SetQuickDialogsFactory(TVLRQuickDialogsFactory aFactory);

    // QQmlParserStatus: a document declared in QML is Loading until its properties are set,
    // then Loaded once.
    void classBegin() override;
    void componentComplete() override;

    // --- What QML calls ---
    Q_INVOKABLE void loadFromFile(const QString& aFileName);
    Q_INVOKABLE void saveToFile(const QString& aFileName);
    Q_INVOKABLE void print();
    Q_INVOKABLE void exportDoc(int aKind, const QString& aFileName, int aPage, double aScale,
                               int aQuality, bool aCheckData, bool aTransparent, bool aFit);
    Q_INVOKABLE void editProperties() { EditProperties(); }
    Q_INVOKABLE void editLayers() { EditLayers(); }
    Q_INVOKABLE void editDimStyles() { EditDimStyles(); }
    Q_INVOKABLE void preview() { Preview(); }
    Q_INVOKABLE void addSymbolDef() { AddSymbolDef(); }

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
    void printFinished(bool ok, const QString& message);
    void exportFinished(bool ok, const QString& message);

private:
    // The document's event members, each raising its signal (or nothing).
    void ConnectEvents(bool aOn);
    // Connects the job the last Print or ExportDoc started to the job signals.
    void WatchLastJob(bool aPrint);
    void InstallQuickDialogs();

    bool fLoadedOnce = false;
};

} // namespace kvt
