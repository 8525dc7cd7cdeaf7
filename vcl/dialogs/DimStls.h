#pragma once

// The dimension-styles window: picks, adds, renames and deletes the document's dimension
// styles and edits the active one with a live sample drawing. Every edit goes to the style at
// once; there is no OK and no Cancel, and the caller recomputes the changed styles' dimensions
// after the window closes.

#include "draw/dialogs/DimStlsModel.h"
#include "vcl/dialogs/FieldEdits.h"

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QToolButton;

namespace kvt {

class TColorSwatch;
class TVLRBaseLabel;
class TVLRSpinEditFloat;

// The paint box of the sample: shows the form's bitmap.
class TDimStylePaintBox : public QWidget {
public:
    TDimStylePaintBox(QWidget* aParent, const QImage& aBitmap, const bool& aDrawing);

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    const QImage& fBitmap;
    const bool& fDrawing;
};

class TfDimStls : public QDialog {
    Q_OBJECT
public:
    explicit TfDimStls(QWidget* aParent = nullptr);
    ~TfDimStls() override;

    // Binds the window to the document, fills the lists and shows the active style.
    void Ini(TVLRBaseLabel& aDocument);
    // Copies the active style into the controls and draws the sample.
    void ShowStyle();
    // The sample drawn again in the active style.
    void Draw();
    const QImage& Bitmap() const { return fBmp; }
    TDimStlsModel& Model() const { return *fModel; }
    // Whether Ini has bound the window to a document.
    bool Bound() const { return fModel != nullptr; }

    // A head-type glyph (its entry's text is never drawn) over the entry's background.
    static void DrawHeadGlyph(QPainter& aPainter, const QRect& R, int aType, bool aSelected,
                              const QColor& aWindow, TAlphaColor aHead, TAlphaColor aFill);

    QComboBox* cbDimStyles = nullptr;
    QComboBox* cbFontName = nullptr;
    TVLRSpinEditFloat* seFontHeight = nullptr;
    TColorSwatch* ShColFontColor = nullptr;
    QToolButton* SBColBold = nullptr;
    QToolButton* SBColItalic = nullptr;
    QToolButton* SBColUnderline = nullptr;
    QLineEdit* edPrefix = nullptr;
    QLineEdit* edFormat = nullptr;
    QLineEdit* edSuffix = nullptr;
    QComboBox* cbLineType = nullptr;
    QComboBox* cbPosText = nullptr;
    QComboBox* cbHeadType = nullptr;
    TVLRSpinEditFloat* seHeadSize = nullptr;
    TVLRSpinEditFloat* seArrowOpen = nullptr;
    TColorSwatch* shDimColor = nullptr;
    TColorSwatch* shExtColor = nullptr;
    TColorSwatch* shFillColor = nullptr;
    TColorSwatch* shHeadColor = nullptr;
    TVLRSpinEditFloat* seExtSize = nullptr;
    TVLRSpinEditFloat* seExtGap = nullptr;
    TVLRSpinEditFloat* seDimBreak = nullptr;
    TVLRSpinEditFloat* seDimPenWidth = nullptr;
    TVLRSpinEditFloat* seExtPenWidth = nullptr;
    QPushButton* seAddStyle = nullptr;
    QPushButton* seDelStyle = nullptr;
    QPushButton* butOK = nullptr;
    TDimStylePaintBox* paintLab = nullptr;

private:
    void FillLanguage();
    void FillFonts();
    void Connect();
    // Runs a style setter unless the window itself is filling controls, then draws.
    template <class F> void Edit(F&& aSet);
    void EditColor(TColorSwatch* aSwatch, TDimStlsModel::TColor aField);
    void AddStyle();
    void DeleteStyle();

    std::unique_ptr<TDimStlsModel> fModel;
    TFieldEdits fEdits;
    TVLRBaseLabel* fLabel = nullptr;
    bool fIntro = false;
    // Set from creation until the first style is shown, while drawing and while closing: the
    // sample is neither drawn nor painted meanwhile.
    bool fDrawing = true;
    QImage fBmp;
    QLabel* fCaptions[20] = {};
};

// The window while it is open.
inline TfDimStls* fDimStls = nullptr;

} // namespace kvt
