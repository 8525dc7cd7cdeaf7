#pragma once

// The layers window: a grid of the document's layers edited in place (name, font, font height,
// pen width; colours, the active layer and the option checks by double click), buttons that
// add, delete and move layers, the layer-order check and a menu for a layer's background.
// Every change goes to the document at once; there is no OK and no Cancel.

#include "draw/dialogs/LayersModel.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace kvt {

class TVLRBaseLabel;
class TVLRLayer;
class TVLRSpinEditFloat;

class TfLayers : public QDialog {
    Q_OBJECT
public:
    explicit TfLayers(QWidget* aParent = nullptr);
    ~TfLayers() override;

    void Ini(TVLRBaseLabel& aDocument);
    // Fills every row; with aSelectLast the last row becomes current.
    void ReadLayers(bool aSelectLast);
    void ShowLayer(int aRow);

    // The row (1-based, -1 for none) and column chosen last.
    int Row() const { return fRow; }
    int Column() const { return fCol; }
    TLayersModel& Model() const { return *fModel; }
    // Chooses a cell as a click does: stores it and places its editor.
    void SelectCell(int aRow, int aColumn);
    void DoubleClickCell(int aRow, int aColumn);
    // The swatch bitmap: 56 pixels wide, 4 lower than a row.
    const QImage& Swatch() const { return fSwatch; }

    QTableWidget* sgLayers = nullptr;
    QLineEdit* edName = nullptr;
    QComboBox* cbData = nullptr;
    TVLRSpinEditFloat* spinFloat = nullptr;
    QPushButton* butAdd = nullptr;
    QPushButton* butDelete = nullptr;
    QPushButton* butOK = nullptr;
    QToolButton* SBUp = nullptr;
    QToolButton* SBDown = nullptr;
    QCheckBox* ckLayerZPos = nullptr;
    QMenu* PopLayer = nullptr;
    QAction* miApply = nullptr;
    QAction* miBackImage = nullptr;
    QAction* miBackMap = nullptr;
    QAction* miBackMargins = nullptr;
    QAction* miPrintBack = nullptr;
    QAction* miExportBack = nullptr;

    void AddLayer();
    void DeleteLayer();
    void MoveUp();
    void MoveDown();
    void ApplyValues();
    void BackImage();
    void BackMap();
    void BackMargins();
    void TogglePrintBack();
    void ToggleExportBack();
    // The font, value and name editors hand their text over as they close.
    void FontPicked(const QString& aName);
    void ValueChanged();
    // Checks the print and export items from the current layer, as opening the menu does.
    void CheckMenu();

private:
    friend class TLayersDelegate; // paints from the swatch bitmap
    void FillLanguage();
    void UpdateButtons();
    void HideEditors();
    void LeaveEditor();
    void NameCommitted(int aRow, const QString& aText);
    // Closes the name editor, setting the name typed when aCommit; False when it was closed.
    bool CloseName(bool aCommit);
    // Runs a document operation; its error is shown and nothing else happens.
    bool Try(const std::function<void()>& aAction);
    bool HasRow() const { return fModel && fRow >= 1 && fRow <= fModel->RowCount(); }

    std::unique_ptr<TLayersModel> fModel;
    TVLRBaseLabel* fLabel = nullptr;
    bool fFilling = false;
    int fRow = -1;
    int fCol = 0;
    // The row whose name the name editor holds; -1 when it is closed.
    int fNameRow = -1;
    QImage fSwatch;
};

} // namespace kvt
