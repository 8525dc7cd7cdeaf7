#pragma once

// The editor settings dialog: rulers, grid, move steps, snaps, pick tolerance, orthogonal
// mode, the colours of grid, rulers and guide lines, and the document's flow-line
// terminators. It edits a TEditorSettingsModel only: the editor fills the model and writes it
// back on OK, so the dialog never sees the editor.

#include "draw/editor/EditorSettingsModel.h"
#include "vcl/dialogs/FieldEdits.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kvt {

class TColorSwatch;
class TVLRBaseLabel;
class TVLRSpinEditFloat;

class TfSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfSettings(QWidget* aParent = nullptr);

    // The texts, then every control from the model; the limits of the grid and move steps
    // before their values.
    // aDocument: whose dialogs the colour dialog is asked through.
    void Ini(const TEditorSettingsModel& aModel, TVLRBaseLabel* aDocument = nullptr);
    void FillLanguage();
    // The model given to Ini with the controls' values.
    TEditorSettingsModel Model() const;
    // The number fields' table over the working copy.
    const TFieldTable& Fields() const { return fFields; }
    // A swatch's handler: the colour dialog on its colour; a confirmed colour is taken.
    void SwatchMouseDown(TColorSwatch* aSwatch);

    QCheckBox* ckLeftRuler = nullptr;
    QCheckBox* ckTopRuler = nullptr;
    QCheckBox* ckRightRuler = nullptr;
    QCheckBox* ckBottomRuler = nullptr;
    QCheckBox* cbShowSizes = nullptr;
    QCheckBox* cbShowRefLines = nullptr;
    QCheckBox* cbShowAlignLines = nullptr;
    QCheckBox* ckOrtoLines = nullptr;
    QCheckBox* ckSnap = nullptr;
    QCheckBox* ckPoint = nullptr;
    QCheckBox* ckEndPoint = nullptr;
    QCheckBox* ckMiddlePoint = nullptr;
    QCheckBox* ckCenterPoint = nullptr;
    QCheckBox* ckTangentPoint = nullptr;
    QCheckBox* ckPerpendicularPoint = nullptr;
    QCheckBox* ckRefSymbol = nullptr;
    QCheckBox* ckCrossPoint = nullptr;
    QGroupBox* RGrid = nullptr;
    std::array<QRadioButton*, 3> RGridItems{};
    QSpinBox* SEGap = nullptr;
    TVLRSpinEditFloat* seMoveX = nullptr;
    TVLRSpinEditFloat* seMoveY = nullptr;
    TVLRSpinEditFloat* seGridX = nullptr;
    TVLRSpinEditFloat* seGridY = nullptr;
    QGroupBox* gbLineTerm = nullptr;
    TVLRSpinEditFloat* spinEdTermSize = nullptr;
    TColorSwatch* shpGridColor = nullptr;
    TColorSwatch* shpUnitColor = nullptr;
    TColorSwatch* shSizeColor = nullptr;
    TColorSwatch* shRefLinesColor = nullptr;
    TColorSwatch* shAlignLinesColor = nullptr;
    TColorSwatch* shAlignTextColor = nullptr;
    TColorSwatch* shpTermColor = nullptr;
    TColorSwatch* shpFillTermColor = nullptr;
    QLabel* labGap = nullptr;
    QLabel* labMoveX = nullptr;
    QLabel* labMoveY = nullptr;
    QLabel* labGridX = nullptr;
    QLabel* labGridY = nullptr;
    QLabel* labGridColor = nullptr;
    QLabel* labUnitColor = nullptr;
    QLabel* labSizeColor = nullptr;
    QLabel* labRefLinesColor = nullptr;
    QLabel* labAlignLinesColor = nullptr;
    QLabel* labAlignTextColor = nullptr;
    QLabel* labTermColor = nullptr;
    QLabel* labFillTermColor = nullptr;
    QLabel* labTermSize = nullptr;
    QPushButton* butOK = nullptr;
    QPushButton* butCancel = nullptr;

private:
    // The swatches in one order, with the platform colour each holds (system colours too).
    std::array<TColorSwatch*, 8> Swatches() const;
    void SetSwatch(TColorSwatch* aSwatch, TColor aColor);
    TColor SwatchColor(const TColorSwatch* aSwatch) const;

    // The working copy the number fields edit through the field table.
    TEditorSettingsModel fModel;
    TFieldTable fFields;
    TFieldEdits fEdits;
    bool fFilling = false;
    TVLRBaseLabel* fDocument = nullptr;
    std::array<TColor, 8> fColors{};
};

} // namespace kvt
