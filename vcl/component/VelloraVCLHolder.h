#pragma once

// The document component as a widget, so that a form laid out in Designer holds it: the holder
// owns a TVelloraVCL, carries its design-time properties and hands them to the document in one
// loading stretch, after the generated setupUi has run (a posted call) or at the first
// document() call, whichever comes first. In Designer it shows an icon and its name; at run
// time it hides itself and takes no layout space. Controls of the same window whose
// documentName is the holder's object name are attached to the document when it loads.

#include "draw/dialogs/DataSettingsModel.h"

#include <QString>
#include <QWidget>
#include <vector>

namespace kvt {

class TVelloraVCL;

class TVelloraVCLHolder : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TKVTUnits Units READ Units WRITE SetUnits)
    Q_PROPERTY(bool LayerZOrder READ LayerZOrder WRITE SetLayerZOrder)
    Q_PROPERTY(QString LanguageFileName READ LanguageFileName WRITE SetLanguageFileName)
    Q_PROPERTY(bool Editable READ Editable WRITE SetEditable)
    Q_PROPERTY(QString ImageFolder READ ImageFolder WRITE SetImageFolder)
    Q_PROPERTY(QString OpenImgFolder READ OpenImgFolder WRITE SetOpenImgFolder)
    Q_PROPERTY(QString LibraryFolder READ LibraryFolder WRITE SetLibraryFolder)
    Q_PROPERTY(TKVTEditorMode EditorMode READ EditorMode WRITE SetEditorMode)
    Q_PROPERTY(QString PaperName READ PaperName WRITE SetPaperName)
    Q_PROPERTY(QString DataJson READ DataJson WRITE SetDataJson)
    Q_PROPERTY(QString DataBindings READ DataBindings WRITE SetDataBindings)

public:
    // The document's enumerations with their ordinals, by name in a form file.
    enum TKVTUnits { unMM, unINCH, unCM, unDM, unM, unFt, unYd };
    Q_ENUM(TKVTUnits)
    enum TKVTEditorMode { emLabelling, emFlowChart, emDrawing, emInteractive };
    Q_ENUM(TKVTEditorMode)

    explicit TVelloraVCLHolder(QWidget* aParent = nullptr);
    ~TVelloraVCLHolder() override;

    // The document, loaded.
    TVelloraVCL* document();
    // Designer's face: shown, the document designing (no language file, no data checks).
    void SetDesignMode(bool aValue);
    bool DesignMode() const { return fDesignMode; }
    bool IsLoaded() const { return fLoaded; }

    TKVTUnits Units() const { return fUnits; }
    void SetUnits(TKVTUnits aValue);
    bool LayerZOrder() const { return fLayerZOrder; }
    void SetLayerZOrder(bool aValue);
    QString LanguageFileName() const { return fLanguageFileName; }
    void SetLanguageFileName(const QString& aValue);
    bool Editable() const { return fEditable; }
    void SetEditable(bool aValue);
    QString ImageFolder() const { return fImageFolder; }
    void SetImageFolder(const QString& aValue);
    QString OpenImgFolder() const { return fOpenImgFolder; }
    void SetOpenImgFolder(const QString& aValue);
    QString LibraryFolder() const { return fLibraryFolder; }
    void SetLibraryFolder(const QString& aValue);
    TKVTEditorMode EditorMode() const { return fEditorMode; }
    void SetEditorMode(TKVTEditorMode aValue);
    QString PaperName() const { return fPaperName; }
    void SetPaperName(const QString& aValue);
    QString DataJson() const { return fDataJson; }
    void SetDataJson(const QString& aValue);
    QString DataBindings() const { return fDataBindings; }
    void SetDataBindings(const QString& aValue);

    // The application's datasets; stored bindings naming one of them are bound now (or when
    // the document loads).
    void AttachDatasets(std::vector<TDataCandidate> aDatasets);
    const std::vector<TDataCandidate>& Datasets() const { return fDatasets; }
    // The candidates of the data-settings dialog: the attached datasets, then the tables of
    // the document's JSON data.
    std::vector<TDataCandidate> DataCandidates();
    // The data-settings dialog over the document's bindings; on OK the bindings (and
    // DataBindings) take its result. True on OK.
    bool ShowDataSettings(QWidget* aParent = nullptr);
    // The full name of an attached dataset, else its own name.
    QString DatasetName(const TDataSet* aDataset) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    void Load();
    void ApplyBindings();
    void AttachControls();

    TVelloraVCL* fDocument = nullptr;
    bool fLoaded = false;
    bool fDesignMode = false;
    std::vector<TDataCandidate> fDatasets;

    TKVTUnits fUnits = unMM;
    bool fLayerZOrder = false;
    QString fLanguageFileName;
    bool fEditable = true;
    QString fImageFolder;
    QString fOpenImgFolder;
    QString fLibraryFolder;
    TKVTEditorMode fEditorMode = emLabelling;
    QString fPaperName = QStringLiteral("A4");
    QString fDataJson;
    QString fDataBindings;
};

// A small glyph and the object name: how the holders show themselves in Designer.
void PaintHolder(QWidget& aHolder, const QString& aGlyph);

} // namespace kvt
