#pragma once

// The table editing dialog: the columns of the selected table, their field, width share and
// the formats of the header, row and footer lines. Every change goes into the table at once
// through TEdTableModel; there is no OK or Cancel.

#include "draw/dialogs/EdTableModel.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kvt {

class TColorSwatch;
class TVLRSpinEditFloat;

class TfEdTable : public QDialog {
    Q_OBJECT
public:
    explicit TfEdTable(QWidget* aParent = nullptr);
    ~TfEdTable() override;

    void Ini(TVLRBaseLabel* aLab);
    void FillLanguage();
    void FillFonts();
    // Loads the selected column into the controls.
    void ShowColumn();
    TEdTableModel& Model() { return *fModel; }

    // The controls of one cell line (rows, header, footer).
    struct TLine {
        QComboBox* Font = nullptr;
        TVLRSpinEditFloat* FontHeight = nullptr;
        TColorSwatch* FontColor = nullptr;
        QToolButton* Bold = nullptr;
        QToolButton* Italic = nullptr;
        QToolButton* Underline = nullptr;
        QToolButton* Align[3] = {nullptr, nullptr, nullptr};
        QButtonGroup* AlignGroup = nullptr;
        QCheckBox* Fill = nullptr;
        TColorSwatch* BackColor = nullptr;
        TVLRSpinEditFloat* Height = nullptr;
        TVLRSpinEditFloat* Interline = nullptr;
        QLabel* labFont = nullptr;
        QLabel* labFontHeight = nullptr;
        QLabel* labColor = nullptr;
        QLabel* labHeight = nullptr;
        QLabel* labInterline = nullptr;
    };

    QListWidget* listColumns = nullptr;
    QPushButton* butAdd = nullptr;
    QPushButton* butDelete = nullptr;
    QToolButton* SBUp = nullptr;
    QToolButton* SBDown = nullptr;
    QTabWidget* PColumns = nullptr;
    QComboBox* CBoxFields = nullptr;
    QLineEdit* edFormat = nullptr;
    TVLRSpinEditFloat* seWidth = nullptr;
    QCheckBox* ckFixed = nullptr;
    QCheckBox* ckWrapText = nullptr;
    QCheckBox* CBVisibleHead = nullptr;
    QLineEdit* edHeaderText = nullptr;
    QButtonGroup* RGCalc = nullptr;
    QLineEdit* edFooterFormat = nullptr;
    TLine Row, Head, Foot;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QWidget* BuildLine(TLine& aLine, int aIndex, bool aInterline);
    void Refresh();
    void AddClick();

    // The Widgets dialogs the model asks when the document has none installed.
    std::unique_ptr<IVLRDocumentDialogs> fOwnDialogs;
    std::unique_ptr<TEdTableModel> fModel;
    QLabel* labField = nullptr;
    QLabel* labFormat = nullptr;
    QLabel* labWidth = nullptr;
    QLabel* labTitle = nullptr;
    QLabel* labFooterFormat = nullptr;
    QWidget* fCalcBox = nullptr;
};

// The open table dialog, while one is open.
inline TfEdTable* fEdTable = nullptr;

} // namespace kvt
