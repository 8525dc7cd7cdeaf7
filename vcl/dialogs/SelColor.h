#pragma once

// The colour picker: an ARGB colour whose red, green and blue come from the platform colour
// dialog (opened with the form and by a click on the swatch) and whose alpha comes from the
// alpha field. The swatch shows a partly transparent colour over the form's background.

#include "draw/dialogs/SelColorModel.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;

namespace kvt {

class TfSelColor;
class TVLRBaseLabel;

// The swatch: paints the form's premultiplied bitmap; a click opens the colour dialog.
class TSelColorSwatch : public QWidget {
public:
    explicit TSelColorSwatch(TfSelColor* aForm);

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;

private:
    TfSelColor* fForm;
};

class TfSelColor : public QDialog {
    Q_OBJECT
public:
    explicit TfSelColor(QWidget* aParent = nullptr);

    // aDocument: whose dialogs the colour dialog is asked through.
    void Ini(TAlphaColor aColor, TVLRBaseLabel* aDocument = nullptr);
    void FillLanguage();
    TAlphaColor Color() const { return fModel.Color(); }
    // The platform dialog on the colour without its alpha; a confirmed colour is taken with
    // the alpha field's value.
    void OpenColorDialog();
    // Clears the bitmap to the colour and repaints the swatch.
    void DrawColor();
    const QImage& Bitmap() const { return fBitmap; }

    TSelColorSwatch* paintColor = nullptr;
    QLabel* labAlpha = nullptr;
    QSpinBox* seAlpha = nullptr;
    QPushButton* butOK = nullptr;
    QPushButton* butCancel = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    TSelColorModel fModel;
    TVLRBaseLabel* fDocument = nullptr;
    QImage fBitmap;
    bool fFilling = false;
};

// The open colour picker, while one is open.
inline TfSelColor* fSelColor = nullptr;

} // namespace kvt
