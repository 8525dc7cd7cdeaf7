#pragma once

// The background-margins dialog: the four margins that inset a layer's background picture or
// map from the drawing. It changes nothing itself; EditBackMargins writes them on OK.

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;

namespace kvt {

class TVLRBaseLabel;
class TVLRLayer;
class TVLRSpinEditFloat;

class TfBackMargins : public QDialog {
    Q_OBJECT
public:
    explicit TfBackMargins(QWidget* aParent = nullptr);

    // The captions and the layer's margins (layer from 1).
    void Ini(TVLRBaseLabel& aDocument, int32_t aLayer);
    void Ini(const TVLRLayer& aLayer);
    void FillLanguage();

    TVLRSpinEditFloat* seMarginTop = nullptr;
    TVLRSpinEditFloat* seMarginLeft = nullptr;
    TVLRSpinEditFloat* seMarginBottom = nullptr;
    TVLRSpinEditFloat* seMarginRight = nullptr;
    QLabel* labTop = nullptr;
    QLabel* labLeft = nullptr;
    QLabel* labBottom = nullptr;
    QLabel* labRight = nullptr;
    QPushButton* butOK = nullptr;
    QPushButton* butCancel = nullptr;
};

// The open margins dialog, while one is open.
inline TfBackMargins* fBackMargins = nullptr;

// Runs the dialog on layer aLayer (from 1) of aDocument through the dialog services; on OK sets
// the layer's left, right, bottom and top margins, in that order. True on OK.
bool EditBackMargins(TVLRBaseLabel& aDocument, int32_t aLayer, QWidget* aParent = nullptr);
// Runs the dialog on aLayer of aDocument through the dialog services and changes nothing: the
// left, right, bottom and top margins on OK. The layers dialog sets them through its model.
std::optional<std::array<float, 4>>
AskBackMargins(TVLRBaseLabel& aDocument, const TVLRLayer& aLayer, QWidget* aParent = nullptr);

} // namespace kvt
