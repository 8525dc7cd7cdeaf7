#pragma once

// The property inspector: an owner-drawn grid of the properties that all selected items of the
// watched document share. What it shows and how it is edited is TInspectorCore's; this control
// turns the widget's events into its calls and hosts the scroll bar and the list box.

#include "core/foundation/Colors.h"
#include "draw/inspector/InspectorCore.h"

#include <QAbstractScrollArea>

class QComboBox;

namespace kvt {

// Colour values of the published colour properties (the platform's $00BBGGRR, system
// colours as $FF000000 + index).
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clWindow = static_cast<TColor>(0xFF000005u);

class TVLRBaseInspector : public QAbstractScrollArea, public TInspectorCore {
    Q_OBJECT
public:
    explicit TVLRBaseInspector(QWidget* aParent = nullptr);

    TVLRBaseLabel* Vellora() const { return Document(); }
    void SetVellora(TVLRBaseLabel* aValue);

    void SetInspectPropBase(TKVTInpectorBaseTypes aValue) { fInsTypesBase = aValue; }
    void SetInspectProp(TKVTInpectorTypes aValue) { fInsTypes = aValue; }
    void SetOptions(TKVInspectorOptions aValue) { fOptions = aValue; }

    TColor BackColor() const { return fBackColor; }
    void SetBackColor(TColor aValue);
    TColor TitleColor() const { return fTitleColor; }
    void SetTitleColor(TColor aValue);
    TColor ValueColor() const { return fValueColor; }
    void SetValueColor(TColor aValue);
    TColor EditColor() const { return fEditColor; }
    void SetEditColor(TColor aValue) { fEditColor = aValue; }
    TColor SelColor() const { return fSelColor; }
    void SetSelColor(TColor aValue) { fSelColor = aValue; }
    TColor SelButColor() const { return fSelButColor; }
    void SetSelButColor(TColor aValue) { fSelButColor = aValue; }
    TColor ArrowColor() const { return fArrowColor; }
    void SetArrowColor(TColor aValue) { fArrowColor = aValue; }
    TColor SelTextColor() const { return fSelTextColor; }

    // Copies the options, the two group sets and six colours; not BackColor, the document or
    // the rows.
    void Assign(const TVLRBaseInspector& aSource);

    void UpdateVertScroll();
    // The screen's resolution and the fonts; the unit with the bar formula.
    void GetDPIs();
    // The colours of an application palette that is not the style's own.
    void GetStyleColors();
    TInspectorColors PaintColors() const override;

    QComboBox* ComboList() const { return fComboList; }

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;

    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void scrollContentsBy(int aDx, int aDy) override;
    bool event(QEvent* aEvent) override;
    // The keys of the list box: Enter chooses, Escape cancels, and the others only move the
    // entry it shows.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

    // --- TInspectorCore's platform calls ---
    QSize ClientSize() const override { return viewport()->size(); }
    void Repaint(const QRect& aBox) override;
    void ShowScrollBar() override;
    void ShowList(const QRect& aBox) override;
    void HideList() override;
    void FocusCells() override { setFocus(Qt::MouseFocusReason); }
    IVLRDocumentDialogs* Dialogs(std::unique_ptr<IVLRDocumentDialogs>& aOwn) override;
    TFormatSettings Format() const override { return TFormatSettings::FromLocale(locale()); }
    // The in-place editor's image has the screen's pixels.
    qreal EditImageRatio() const override { return viewport()->devicePixelRatioF(); }

private:
    // The entry of the list box the user chose or typed.
    void OnComboChosen();
    void OnScrollAction(int aAction);
    QColor Resolve(TColor aColor) const;
    // Whether a widget is the inspector or one of its own (the list box and its drop-down).
    bool Holds(const QWidget* aWidget) const;

    QComboBox* fComboList = nullptr;
    TColor fTitleColor = clBlack, fValueColor = clBlue, fEditColor = clWhite, fSelColor = clNavy,
           fSelButColor = clTeal, fSelTextColor = clWhite, fArrowColor = clGray,
           fBackColor = clWindow;
    // Button and check-box colours. An inspector made in code gets readable defaults too,
    // not black faces and frames.
    TColor fButColor = clSilver, fButPresColor = clTeal, fCapButColor = clBlack,
           fCapButPresColor = clBlack, fCheckBorder = clGray, fCheckLine = clBlack;
    bool fSurface = false;
    bool fInScrollAction = false;
};

// The published face: properties for Designer and for code that sets them by name. The document
// is set in code or through documentName: Designer has no editor for an object property.
class TVLRInspector : public TVLRBaseInspector {
    Q_OBJECT
    Q_PROPERTY(QObject* Vellora READ VelloraObject WRITE SetVelloraObject DESIGNABLE false)
    Q_PROPERTY(uint InspectPropBase READ InspectPropBaseMask WRITE SetInspectPropBaseMask)
    Q_PROPERTY(uint InspectProp READ InspectPropMask WRITE SetInspectPropMask)
    Q_PROPERTY(uint Options READ OptionsMask WRITE SetOptionsMask)
    Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(int TitleColor READ TitleColor WRITE SetTitleColor)
    Q_PROPERTY(int ValueColor READ ValueColor WRITE SetValueColor)
    Q_PROPERTY(int EditColor READ EditColor WRITE SetEditColor)
    Q_PROPERTY(int SelColor READ SelColor WRITE SetSelColor)
    Q_PROPERTY(int SelButColor READ SelButColor WRITE SetSelButColor)
    Q_PROPERTY(int ArrowColor READ ArrowColor WRITE SetArrowColor)
    // The document holder of the same window this inspector shows, by object name.
    Q_PROPERTY(QString documentName MEMBER fDocumentName)

public:
    // Also makes the row builders work at this screen's resolution.
    explicit TVLRInspector(QWidget* aParent = nullptr);

    QObject* VelloraObject() const { return Vellora(); }
    void SetVelloraObject(QObject* aValue) { SetVellora(dynamic_cast<TVLRBaseLabel*>(aValue)); }
    uint InspectPropBaseMask() const { return InspectPropBase().Mask(); }
    void SetInspectPropBaseMask(uint aValue) {
        SetInspectPropBase(TKVTInpectorBaseTypes::FromMask(aValue));
    }
    uint InspectPropMask() const { return InspectProp().Mask(); }
    void SetInspectPropMask(uint aValue) { SetInspectProp(TKVTInpectorTypes::FromMask(aValue)); }
    uint OptionsMask() const { return Options().Mask(); }
    void SetOptionsMask(uint aValue) {
        SetOptions(TKVInspectorOptions::FromMask(static_cast<uint8_t>(aValue)));
    }

private:
    QString fDocumentName;
};

} // namespace kvt
