#pragma once

// The property inspector: an owner-drawn grid of the properties that all selected items of the
// watched document share. The rows and their geometry live in TInspectorRows, the drawing in
// TInspectorPainter; this control watches the document, scrolls and replays the drawing.

#include "core/document/Document.h"
#include "core/foundation/Colors.h"
#include "core/foundation/Coords.h"
#include "draw/editing/InPlaceEditor.h"
#include "draw/editing/InspectorActions.h"
#include "draw/editing/InspectorController.h"
#include "draw/editing/InspectorPainter.h"
#include "draw/editing/InspectorRows.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QImage>

class QComboBox;
class QTimer;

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

class TVLRBaseInspector : public QAbstractScrollArea, public TVLRObserver {
    Q_OBJECT
public:
    explicit TVLRBaseInspector(QWidget* aParent = nullptr);
    ~TVLRBaseInspector() override;

    // --- Observer ---
    TKVDestUpdate TypeDest() const override { return duInspector; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) override;

    TVLRBaseLabel* Vellora() const { return Document(); }
    void SetVellora(TVLRBaseLabel* aValue);

    TKVTInpectorBaseTypes InspectPropBase() const { return fInsTypesBase; }
    void SetInspectPropBase(TKVTInpectorBaseTypes aValue) { fInsTypesBase = aValue; }
    TKVTInpectorTypes InspectProp() const { return fInsTypes; }
    void SetInspectProp(TKVTInpectorTypes aValue) { fInsTypes = aValue; }
    TKVInspectorOptions Options() const { return fOptions; }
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

    // Counts, scroll bar and a repaint; with aReset from the first row.
    void FillInspector(bool aReset);
    // Repaints one row (-1: all shown) or one cell of it (-1: all).
    void Draw(int32_t aRow, int32_t aCell);
    // The in-place editor's image over its cell.
    void DrawEdit();
    void UpdateLinkedProp(const TJson& aResult);
    bool LocatePos(int16_t aKind, int16_t aPos, int32_t aType) {
        return fRows.LocatePos(aKind, aPos, aType);
    }
    void UpdateScrollBars();
    void UpdateVertScroll();
    // The screen's resolution and the fonts; the unit with the bar formula.
    void GetDPIs();
    // The colours of an application palette that is not the style's own.
    void GetStyleColors();

    // What painting reads, resolved to colours.
    TInspectorColors PaintColors() const;
    // The operations of a full paint of the client area.
    TPaintOps PaintOps() const;
    const QFont& ValueFont() const { return ft; }
    const QFont& CaptionFont() const { return ftb; }

    const TInspectorRows& Rows() const { return fRows; }
    TInspectorRows& Rows() { return fRows; }
    TDataEdit& Edit() { return fEdit; }
    QComboBox* ComboList() const { return fComboList; }
    TInPlaceEditor& InPlaceEditor() { return fEditor; }
    const TJson& JsonV() const { return fJsonV; }
    QTimer* Timer() const { return fTimer; }
    TTimerType TypeTimer() const { return fTypeTimer; }
    bool ImgMap() const { return fImgMap; }

    // --- Editing ---
    // Opens the editor of a cell (row index from 0, cell from 1) by its editor kind.
    virtual void PropEditor(int32_t aRow, int32_t aCell);
    // Starts the in-place editor or the list editor of a cell of a row shown.
    void Edit(int32_t aRow, int32_t aCell);
    void OnComboChange();
    void OnComboTextChange();
    void OnComboDrawTextChange();
    void UpdateNumberProp() { fEditor.UpdateNumberProp(); }
    void ResetValue();
    // The inspector lost the focus: the editors close.
    void ExitControl();
    void IncValue() { fEditor.IncValue(); }
    void DecValue() { fEditor.DecValue(); }
    void IniTimer(TTimerType aDirection);
    // One tick of the value repeat.
    void OnTimer();
    void PasteFromClipBoard();
    // Whether aKey may be typed into a code cell of the first selected item.
    bool KeyBarcodeValid(QChar aKey) const;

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

private:
    // The editor's view of this inspector.
    class TApply : public IInspectorApply {
    public:
        explicit TApply(TVLRBaseInspector& aOwner) : fOwner(aOwner) {}
        TJson ApplyEdit(const char* aKey, const TJson& aValue) override;
        void DrawEdit() override { fOwner.DrawEdit(); }
        void Draw(int32_t aRow, int32_t aCell) override { fOwner.Draw(aRow, aCell); }

    private:
        TVLRBaseInspector& fOwner;
    };

    // UpdateProp of aValue under aKey for cell aCell of row aRow; the stored value goes into
    // the rebuilt row under aTarget unless aKeepGiven, and the linked cells are refreshed.
    // Answers the stored value, or null when nothing was applied.
    TJson ApplyCell(int32_t aRow, int32_t aCell, const char* aKey, const TJson& aValue,
                    bool aKeepGiven = false);
    void ShowList(const TJson& aRow, int32_t aCell, const QRect& aBox);
    void MouseDown(int32_t aX, int32_t aY);
    void ClickAlign(int32_t aRow, int32_t aCell, int32_t aButton);
    void ListChanged(const TInspectorChoice& aChoice, bool aDrawOnStop);
    void OnScrollAction(int aAction);
    // The rows, the editors and the value repeat forget everything shown.
    void ClearShown();
    // Closes the list box when the first row shown is no longer aTopBefore.
    void RowsMoved(int32_t aTopBefore);
    QColor Resolve(TColor aColor) const;
    QRect CellRect(int32_t aRow, int32_t aCell) const;

protected:
    TInspectorRows fRows;
    TDataEdit fEdit;
    QImage fBackEdit;
    QFont ft, ftb;
    QComboBox* fComboList = nullptr;
    TKVTInpectorBaseTypes fInsTypesBase;
    TKVTInpectorTypes fInsTypes;
    TKVInspectorOptions fOptions;
    TColor fTitleColor = clBlack, fValueColor = clBlue, fEditColor = clWhite, fSelColor = clNavy,
           fSelButColor = clTeal, fSelTextColor = clWhite, fArrowColor = clGray,
           fBackColor = clWindow;
    // Button and check-box colours. An inspector made in code gets readable defaults too,
    // not black faces and frames.
    TColor fButColor = clSilver, fButPresColor = clTeal, fCapButColor = clBlack,
           fCapButPresColor = clBlack, fCheckBorder = clGray, fCheckLine = clBlack;
    bool fSurface = false;
    bool fInScrollAction = false;
    TApply fApply{*this};
    TInPlaceEditor fEditor{fEdit, fApply};
    TJson fJsonV = TJson::object();
    bool fImgMap = false;
    QTimer* fTimer = nullptr;
    TTimerType fTypeTimer = ttNumUp;
    // The list the list editor shows, with the value it started from.
    TInspectorList fComboList_;
};

// The published face: properties for Designer and QML.
class TVLRInspector : public TVLRBaseInspector {
    Q_OBJECT
    Q_PROPERTY(QObject* Vellora READ VelloraObject WRITE SetVelloraObject)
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
