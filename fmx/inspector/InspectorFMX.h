#pragma once

// The property inspector of the Quick front end, as the QML type VelloraInspector: the rows of
// the items selected in a VelloraDocument, shown and edited by TInspectorCore, with a Quick
// Controls scroll bar and list box. It is 240 wide unless its width or a layout gives it
// another; the cells spread over the width it has.

#include "draw/inspector/InspectorCore.h"
#include "fmx/document/VelloraFMX.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kvt {

class TVLRInspectorFMX : public QQuickPaintedItem, public TInspectorCore {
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

    // A key pressed in the list box, aShown the entry it shows: true when the inspector took
    // it (Enter chose the entry, Escape closed the list on the cell's value).
    Q_INVOKABLE bool listKey(int aKey, int aModifiers, int aShown);
    // The list box's own key moved it to entry aShown: chosen at once.
    Q_INVOKABLE void listMoved(int aShown);

    // The scroll bar moved: its position gives the first row shown.
    void UpdateVertScroll();
    bool GetVertScrollBarVisible() const { return fRows.GetVertScrollBarVisible(); }
    // The colours of the application palette.
    void GetStyleColors();
    TInspectorColors PaintColors() const override;

    // The Quick Controls children, once the item lives in an engine.
    QQuickItem* ScrollBar() const { return fScrollBar; }
    QQuickItem* ComboList() const { return fComboList; }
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
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void hoverMoveEvent(QHoverEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    bool event(QEvent* aEvent) override;
    void inputMethodEvent(QInputMethodEvent* aEvent) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery aQuery) const override;

    // --- TInspectorCore's platform calls ---
    QSize ClientSize() const override;
    // A painted item repaints whole.
    void Repaint(const QRect&) override { update(); }
    void ShowScrollBar() override;
    void ShowList(const QRect& aBox) override;
    void HideList() override;
    void FocusCells() override { forceActiveFocus(Qt::MouseFocusReason); }
    IVLRDocumentDialogs* Dialogs(std::unique_ptr<IVLRDocumentDialogs>& aOwn) override;
    TFormatSettings Format() const override { return TFormatSettings::FromLocale(QLocale()); }
    // The press releases its grab before a dialog runs its own event loop.
    void PressDialog(int32_t aRow, int32_t aCell) override;
    qreal EditImageRatio() const override;

private slots:
    void OnScrollPosition();
    void OnComboActivated(int aIndex);

private:
    void DocumentGone();
    // Whether an item is the inspector or one of its own (the list box and its drop-down).
    bool Holds(const QQuickItem* aItem) const;
    // The window's focus moved: out of the inspector, it closes the open list.
    void OnActiveFocusItem();
    // The Quick Controls children, made in the item's engine.
    void AddCtrls();

    QPointer<TVelloraFMX> fVellora;
    QMetaObject::Connection fGoneConnection;
    QMetaObject::Connection fFocusConnection;
    TAlphaColor fTitleColor = 0xFF000000u, fValueColor = 0xFF0000FFu, fEditColor = 0xFFFFFFFFu,
                fSelColor = 0xFF000080u, fSelTextColor = 0xFFFFFFFFu, fSelButColor = 0xFF008080u,
                fArrowColor = 0xFF808080u, fBackColor = 0xFFFFFFFFu;
    // Button faces readable without a style: grey faces, the pressed one in the selection's
    // button colour.
    TAlphaColor fButColor = 0xFFC0C0C0u, fButPresColor = 0xFF008080u, fCapButColor = 0xFF000000u,
                fCapButPresColor = 0xFF008080u, fCheckBorder = 0xFF808080u,
                fCheckLine = 0xFF000000u;
    QQuickItem* fScrollBar = nullptr;
    QQuickItem* fComboList = nullptr;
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
