#pragma once

// The poly-text editing dialog: the elements of the selected poly-text item with their text,
// format, identifier, font and field. Every change goes into the item at once through
// TEdPolyModel; the dialog has only its close box.

#include "draw/dialogs/EdPolyModel.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace kvt {

class TColorSwatch;
class TVLRSpinEditFloat;

class TfEdPoly : public QDialog {
    Q_OBJECT
public:
    explicit TfEdPoly(QWidget* aParent = nullptr);
    ~TfEdPoly() override;

    void Ini(TVLRBaseLabel* aDocument);
    void FillLanguage();
    void FillFonts();
    // Loads the selected element into the controls.
    void ShowColumn();
    TEdPolyModel& Model() { return *fModel; }

    QListWidget* listColumns = nullptr;
    QPushButton* butAdd = nullptr;
    QPushButton* butDelete = nullptr;
    QToolButton* SBUp = nullptr;
    QToolButton* SBDown = nullptr;
    QLineEdit* edText = nullptr;
    QLineEdit* edFormat = nullptr;
    QLineEdit* edIA = nullptr;
    QCheckBox* ckAddParenthesis = nullptr;
    QCheckBox* ckFill = nullptr;
    QComboBox* cBoxColFont = nullptr;
    TVLRSpinEditFloat* seColFontHeight = nullptr;
    TColorSwatch* ShColFontColor = nullptr;
    TColorSwatch* ShColColor = nullptr;
    QToolButton* SBColBold = nullptr;
    QToolButton* SBColItalic = nullptr;
    QToolButton* SBColUnderline = nullptr;
    QComboBox* CBoxFields = nullptr;
    QMenu* PopMenu = nullptr;
    QAction* menuClear = nullptr;
    QLabel* labText = nullptr;
    QLabel* labFormat = nullptr;
    QLabel* labFont = nullptr;
    QLabel* labFontColor = nullptr;
    QLabel* labFontHeight = nullptr;
    QLabel* labField = nullptr;
    QLabel* labIA = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void Refresh();
    void AddClick();

    // The Widgets dialogs the model asks when the document has none installed.
    std::unique_ptr<IVLRDocumentDialogs> fOwnDialogs;
    std::unique_ptr<TEdPolyModel> fModel;
};

// The open poly-text dialog, while one is open.
inline TfEdPoly* fEdPoly = nullptr;

} // namespace kvt
