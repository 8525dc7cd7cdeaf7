#pragma once

// The drawing-sheet set-up dialog of flowcharts and technical drawings: name, paper and
// orientation, the drawing scale with the real-world area the paper covers, and the title
// block. Nothing changes in the document while it is open; GetValues is handed back on OK.

#include "draw/dialogs/DrawingModel.h"
#include "vcl/dialogs/FieldEdits.h"

#include <QDialog>
#include <QLocale>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kvt {

class TVLRBaseLabel;
class TVLRSpinEditFloat;

class TfDrawing : public QDialog {
    Q_OBJECT
public:
    explicit TfDrawing(QWidget* aParent = nullptr);
    ~TfDrawing() override;

    void Ini(TVLRBaseLabel& aDocument);
    void FillLanguage();
    TVLRDrawingValues GetValues() const;
    // The separators of the area text and the number fields (the user's unless set).
    void SetLocale(const QLocale& aLocale);
    const TDrawingModel* Model() const { return fModel.get(); }

    QLineEdit* edName = nullptr;
    QComboBox* cbPapers = nullptr;
    TVLRSpinEditFloat* sePaperWidth = nullptr;
    TVLRSpinEditFloat* sePaperHeight = nullptr;
    QLabel* labUnitWidth = nullptr;
    QLabel* labUnitHeight = nullptr;
    QRadioButton* RaBuVer = nullptr;
    QRadioButton* RaBuHor = nullptr;
    QLabel* labScale = nullptr;
    TVLRSpinEditFloat* seScale = nullptr;
    QLabel* labDrawArea = nullptr;
    QLineEdit* edAuthor = nullptr;
    QLineEdit* edPromoter = nullptr;
    QLineEdit* edDate = nullptr;
    QLineEdit* edTitle = nullptr;
    QLineEdit* edProject = nullptr;
    QPlainTextEdit* memNote = nullptr;
    QPushButton* butOK = nullptr;
    QPushButton* butCancel = nullptr;

private:
    void ShowPaper();
    void ShowArea();

    TVLRBaseLabel* fDocument = nullptr;
    std::unique_ptr<TDrawingModel> fModel;
    TFieldEdits fEdits;
    bool fFilling = false;
    QLocale fLocale;
};

// The open drawing-sheet dialog, while one is open.
inline TfDrawing* fDrawing = nullptr;

} // namespace kvt
