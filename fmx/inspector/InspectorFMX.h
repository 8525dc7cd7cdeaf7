#pragma once

// The property inspector of the Quick front end, as the QML type VelloraInspector: the rows of
// the items selected in a VelloraDocument, painted by the shared inspector painter, edited in
// place by the shared in-place editor, with a Quick Controls scroll bar and list box. It is
// always 240 wide.

#include "core/document/Document.h"
#include "core/foundation/Coords.h"
#include "draw/editing/InPlaceEditor.h"
#include "draw/editing/InspectorActions.h"
#include "draw/editing/InspectorController.h"
#include "draw/editing/InspectorPainter.h"
#include "draw/editing/InspectorRows.h"
#include "fmx/document/VelloraFMX.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace kvt {

class TVLRInspectorFMX : public QQuickPaintedItem, public TVLRObserver {
    Q_OBJECT
    QML_NAMED_ELEMENT(VelloraInspector)
    Q_PROPERTY(kvt::TVelloraFMX* vellora READ vellora WRITE setVellora NOTIFY velloraChanged)
    Q_PROPERTY(uint inspectPropBase READ inspectPropBase WRITE setInspectPropBase NOTIFY
                   inspectPropBaseChanged)
    Q_PROPERTY(uint inspectProp READ inspectProp WRITE setInspectProp NOTIFY inspectPropChanged)
    Q_PROPERTY(uint options READ options WRITE setOptions NOTIFY optionsChanged)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY backColorChanged)
    Q_PROPERTY(QColor titleColor READ titleColor WRITE setTitleColor NOTIFY titleColorChanged)
    Q_PROPERTY(QColor valueColor READ valueColor WRITE setValueColor NOTIFY valueColorChanged)
    Q_PROPERTY(QColor editColor READ editColor WRITE setEditColor NOTIFY editColorChanged)
    Q_PROPERTY(QColor selColor READ selColor WRITE setSelColor NOTIFY selColorChanged)
    Q_PROPERTY(QColor selButColor READ selButColor WRITE setSelButColor NOTIFY selButColorChanged)
    Q_PROPERTY(QColor arrowColor READ arrowColor WRITE setArrowColor NOTIFY arrowColorChanged)

public:
    explicit TVLRInspectorFMX(QQuickItem* aParent = nullptr);
    ~TVLRInspectorFMX() override;

    // --- Observer ---
    TKVDestUpdate TypeDest() const override { return duInspector; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) override;

    // --- Properties ---
    TVelloraFMX* vellora() const { return fVellora; }
    void setVellora(TVelloraFMX* aValue);
    uint inspectPropBase() const { return fInsTypesBase.Mask(); }
    void setInspectPropBase(uint aValue);
    uint inspectProp() const { return fInsTypes.Mask(); }
    void setInspectProp(uint aValue);
    uint options() const { return fOptions.Mask(); }
    void setOptions(uint aValue);
    QColor backColor() const { return QColor::fromRgba(fBackColor); }
    void setBackColor(const QColor& aValue);
    QColor titleColor() const { return QColor::fromRgba(fTitleColor); }
    void setTitleColor(const QColor& aValue);
    QColor valueColor() const { return QColor::fromRgba(fValueColor); }
    void setValueColor(const QColor& aValue);
    QColor editColor() const { return QColor::fromRgba(fEditColor); }
    void setEditColor(const QColor& aValue);
    QColor selColor() const { return QColor::fromRgba(fSelColor); }
    void setSelColor(const QColor& aValue);
    QColor selButColor() const { return QColor::fromRgba(fSelButColor); }
    void setSelButColor(const QColor& aValue);
    QColor arrowColor() const { return QColor::fromRgba(fArrowColor); }
    void setArrowColor(const QColor& aValue);

    TKVTInpectorBaseTypes InspectPropBase() const { return fInsTypesBase; }
    TKVTInpectorTypes InspectProp() const { return fInsTypes; }
    TKVInspectorOptions Options() const { return fOptions; }

    // --- Rows, scrolling and painting ---
    // Counts, scroll bar and a repaint; with aReset from the first row, the editor closed.
    void FillInspector(bool aReset);
    void UpdateScrollBars();
    // The scroll bar moved: its position gives the first row shown.
    void UpdateVertScroll();
    bool GetVertScrollBarVisible() const { return fRows.GetVertScrollBarVisible(); }
    bool LocatePos(int16_t aKind, int16_t aPos, int32_t aType) {
        return fRows.LocatePos(aKind, aPos, aType);
    }
    // The colours of the application palette.
    void GetStyleColors();
    TInspectorColors PaintColors() const;
    // What a full paint draws.
    TPaintOps PaintOps() const;
    // The in-place editor's image over its cell.
    void DrawEdit();
    const QFont& ValueFont() const { return fValueFont; }
    const QFont& CaptionFont() const { return fCaptionFont; }
    const QFont& EditFont() const { return fEditFont; }

    // --- Editing ---
    // Opens the editor of a cell (row index from 0, cell from 1) by its editor kind.
    void PropEditor(int32_t aRow, int32_t aCell);
    // The in-place editor or the list box on a cell of a row shown.
    void Edit(int32_t aRow, int32_t aCell);
    // Entry aIndex chosen in the list box.
    void ComboChosen(int aIndex);
    void UpdateNumberProp() { fEditor.UpdateNumberProp(); }
    void IncValue() { fEditor.IncValue(); }
    void DecValue() { fEditor.DecValue(); }
    void IniTimer(TTimerType aDirection);
    void OnTimer();
    void PasteFromClipBoard();
    // A press at (aX, aY) in item coordinates.
    void MouseDown(int32_t aX, int32_t aY);

    const TInspectorRows& Rows() const { return fRows; }
    TInspectorRows& Rows() { return fRows; }
    const TDataEdit& EditState() const { return fEdit; }
    TInPlaceEditor& InPlaceEditor() { return fEditor; }
    const TJson& JsonV() const { return fJsonV; }
    const QImage& BackEdit() const { return fBackEdit; }
    QTimer& Timer() { return fTimer; }
    TTimerType TypeTimer() const { return fTypeTimer; }
    // The Quick Controls children, once the item lives in an engine.
    QQuickItem* ScrollBar() const { return fScrollBar; }
    QQuickItem* ComboList() const { return fComboList; }
    const TInspectorList& ComboEntries() const { return fComboEntries; }
    int32_t ScrollBarSize() const { return fRows.fScrollBarsize; }

signals:
    void velloraChanged();
    void inspectPropBaseChanged();
    void inspectPropChanged();
    void optionsChanged();
    void backColorChanged();
    void titleColorChanged();
    void valueColorChanged();
    void editColorChanged();
    void selColorChanged();
    void selButColorChanged();
    void arrowColorChanged();

protected:
    void componentComplete() override;
    void paint(QPainter* aPainter) override;
    void geometryChange(const QRectF& aNew, const QRectF& aOld) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void hoverMoveEvent(QHoverEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    bool event(QEvent* aEvent) override;
    void inputMethodEvent(QInputMethodEvent* aEvent) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery aQuery) const override;

private slots:
    void OnScrollPosition();
    void OnComboActivated(int aIndex);

private:
    class TApply : public IInspectorApply {
    public:
        explicit TApply(TVLRInspectorFMX& aOwner) : fOwner(aOwner) {}
        TJson ApplyEdit(const char* aKey, const TJson& aValue) override;
        void DrawEdit() override { fOwner.DrawEdit(); }
        void Draw(int32_t, int32_t) override { fOwner.update(); }

    private:
        TVLRInspectorFMX& fOwner;
    };

    // The rows, the editor and the list box forget everything shown.
    void ClearShown();
    void DocumentGone();
    // The Quick Controls children, made in the item's engine.
    void AddCtrls();
    void ShowList(const TJson& aRow, int32_t aCell, const QRect& aBox);
    void HideList();
    // A dialog of a cell, opened once the press that asked for it has returned.
    void PostPropEditor(int32_t aRow, int32_t aCell);
    TJson ApplyCell(int32_t aRow, int32_t aCell, const char* aKey, const TJson& aValue,
                    bool aKeepGiven = false);
    TFormatSettings Format() const;

    QPointer<TVelloraFMX> fVellora;
    QMetaObject::Connection fGoneConnection;
    TInspectorRows fRows;
    TDataEdit fEdit;
    TJson fJsonV = TJson::object();
    TApply fApply{*this};
    TInPlaceEditor fEditor{fEdit, fApply};
    QImage fBackEdit;
    QFont fValueFont, fCaptionFont, fEditFont;
    TKVTInpectorBaseTypes fInsTypesBase;
    TKVTInpectorTypes fInsTypes;
    TKVInspectorOptions fOptions;
    TAlphaColor fTitleColor = 0xFF000000u, fValueColor = 0xFF0000FFu, fEditColor = 0xFFFFFFFFu,
                fSelColor = 0xFF000080u, fSelTextColor = 0xFFFFFFFFu, fSelButColor = 0xFF008080u,
                fArrowColor = 0xFF808080u, fBackColor = 0xFFFFFFFFu;
    // Button faces readable without a style: grey faces, the pressed one in the selection's
    // button colour.
    TAlphaColor fButColor = 0xFFC0C0C0u, fButPresColor = 0xFF008080u, fCapButColor = 0xFF000000u,
                fCapButPresColor = 0xFF008080u, fCheckBorder = 0xFF808080u,
                fCheckLine = 0xFF000000u;
    QTimer fTimer;
    TTimerType fTypeTimer = ttNumUp;
    bool fImgMap = false;
    QQuickItem* fScrollBar = nullptr;
    QQuickItem* fComboList = nullptr;
    TInspectorList fComboEntries;
    bool fSettingBar = false;
};

// One entry of the inspector's list box, painted as the cells show it: marker samples and
// field signs by the shared entry painter, other lists as plain text.
class TVLRInspectorEntryFMX : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(VelloraInspectorEntry)
    Q_PROPERTY(kvt::TVLRInspectorFMX* inspector MEMBER fInspector NOTIFY changed)
    Q_PROPERTY(int list MEMBER fList NOTIFY changed)
    Q_PROPERTY(int index MEMBER fIndex NOTIFY changed)
    Q_PROPERTY(QString text MEMBER fText NOTIFY changed)
    Q_PROPERTY(bool selected MEMBER fSelected NOTIFY changed)

public:
    explicit TVLRInspectorEntryFMX(QQuickItem* aParent = nullptr);
    void paint(QPainter* aPainter) override;

signals:
    void changed();

private:
    TVLRInspectorFMX* fInspector = nullptr;
    int fList = 0;
    int fIndex = -1;
    QString fText;
    bool fSelected = false;
};

} // namespace kvt
