#include "fmx/inspector/InspectorFMX.h"

#include "core/document/settings/Settings.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "fmx/dialogs/QuickDialogs.h"
#include "fmx/document/DeletionHoldFMX.h"

#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

// The inspector's width unless its own width or a layout gives it another.
constexpr qreal kWidth = 240;
// The scroll bar's width until the Quick Controls one is made.
constexpr int32_t kBarWidth = 12;

TAlphaColor ToAlpha(const QColor& aColor) {
    return static_cast<TAlphaColor>(aColor.rgba());
}

// Makes a Quick Controls child from QML text in the item's engine; nothing outside an engine.
QQuickItem* MakeChild(QQuickItem& aParent, const QByteArray& aQml) {
    QQmlEngine* engine = qmlEngine(&aParent);
    if (engine == nullptr) return nullptr;
    QQmlComponent component(engine);
    component.setData(aQml, QUrl());
    QObject* made = component.create(qmlContext(&aParent));
    auto* item = qobject_cast<QQuickItem*>(made);
    if (item == nullptr) {
        delete made;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(&aParent);
    item->setParentItem(&aParent);
    return item;
}

} // namespace

TVLRInspectorFMX::TVLRInspectorFMX(QQuickItem* aParent) : QQuickPaintedItem(aParent) {
    setFlag(ItemHasContents, true);
    setFlag(ItemAcceptsInputMethod, true);
    setFlag(ItemIsFocusScope, false);
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    // Quick coordinates are device-independent: the rows are laid out at 96 dpi, and the row
    // builders write their heights for that resolution.
    fRows.fScrollBarsize = kBarWidth;
    fRows.SetDPI(96, 96);
    TJSONUtils::DPI = fRows.fDPIX;
    fProfile = QuickInspectorProfile();
    // The Quick inspector leaves the Nutri-Score label out; the Widgets one the rating.
    fInsTypes = InspectorItemGroupsWithout(iyDataImage, iyNutriScore);
    // Set here, not only when declared in QML, so that an inspector made in code writes with
    // its own fonts too.
    fValueFont = QFont(QStringLiteral("Tahoma"));
    fValueFont.setStyleHint(QFont::SansSerif);
    fValueFont.setPixelSize(11);
    fCaptionFont = fValueFont;
    fCaptionFont.setBold(true);
    fEditFont = QFont(QStringLiteral("Verdana"));
    fEditFont.setStyleHint(QFont::SansSerif);
    fEditFont.setPointSize(9);
    fEditor.SetTextSigns(kQuickTextSigns);
    fEditor.SetTextFilterWithoutCode(true);
    setImplicitWidth(kWidth);
    setImplicitHeight(kWidth);
    setHeight(kWidth);
}

TVLRInspectorFMX::~TVLRInspectorFMX() {
    disconnect(fGoneConnection);
    disconnect(fFocusConnection);
}

// --- Document and notices ---

void TVLRInspectorFMX::setVellora(TVelloraFMX* aValue) {
    if (aValue == fVellora) return;
    disconnect(fGoneConnection);
    Watch(aValue);
    fVellora = aValue;
    // Rows of another document must not be edited into this one.
    ClearShown();
    if (aValue)
        fGoneConnection =
            connect(aValue, &QObject::destroyed, this, &TVLRInspectorFMX::DocumentGone);
    emit velloraChanged();
}

void TVLRInspectorFMX::DocumentGone() {
    // The document has detached its observers on its way out.
    fVellora = nullptr;
    ClearShown();
    emit velloraChanged();
}

void TVLRInspectorFMX::ShowScrollBar() {
    if (fScrollBar == nullptr) return;
    fSettingBar = true;
    if (fRows.GetVertScrollBarVisible()) {
        // The bar counts rows: its whole length is every row, its handle the rows that fit.
        const double n = fRows.fNumRows;
        fScrollBar->setProperty("size", fRows.fVisibleRows / n);
        fScrollBar->setProperty("stepSize", 1.0 / n);
        fScrollBar->setProperty("position", fRows.fTopIndex / n);
        fScrollBar->setVisible(true);
    } else {
        fScrollBar->setVisible(false);
        fScrollBar->setProperty("position", 0.0);
        fScrollBar->setProperty("size", 0.0);
    }
    fSettingBar = false;
}

void TVLRInspectorFMX::UpdateVertScroll() {
    if (fSettingBar || fScrollBar == nullptr || fRows.fNumRows <= 0) return;
    const double position = fScrollBar->property("position").toDouble();
    const auto top = static_cast<int32_t>(std::clamp<double>(
        std::nearbyint(position * fRows.fNumRows), 0, fRows.fNumRows - fRows.fVisibleRows));
    if (top == fRows.fTopIndex) return;
    ScrollRows(SB_THUMBTRACK, top);
    update();
}

// --- Properties ---

void TVLRInspectorFMX::setInspectPropBase(uint aValue) {
    const auto value = TKVTInpectorBaseTypes::FromMask(aValue);
    if (value == fInsTypesBase) return;
    fInsTypesBase = value;
    emit inspectPropBaseChanged();
}

void TVLRInspectorFMX::setInspectProp(uint aValue) {
    const auto value = TKVTInpectorTypes::FromMask(aValue);
    if (value == fInsTypes) return;
    fInsTypes = value;
    emit inspectPropChanged();
}

void TVLRInspectorFMX::setOptions(uint aValue) {
    const auto value = TKVInspectorOptions::FromMask(static_cast<uint8_t>(aValue));
    if (value == fOptions) return;
    fOptions = value;
    emit optionsChanged();
}

void TVLRInspectorFMX::setBackColor(const QColor& aValue) {
    if (ToAlpha(aValue) == fBackColor) return;
    fBackColor = ToAlpha(aValue);
    update();
    emit backColorChanged();
}

// The other colours show at the next paint.
void TVLRInspectorFMX::setTitleColor(const QColor& aValue) {
    if (ToAlpha(aValue) == fTitleColor) return;
    fTitleColor = ToAlpha(aValue);
    emit titleColorChanged();
}

void TVLRInspectorFMX::setValueColor(const QColor& aValue) {
    if (ToAlpha(aValue) == fValueColor) return;
    fValueColor = ToAlpha(aValue);
    emit valueColorChanged();
}

void TVLRInspectorFMX::setEditColor(const QColor& aValue) {
    if (ToAlpha(aValue) == fEditColor) return;
    fEditColor = ToAlpha(aValue);
    emit editColorChanged();
}

void TVLRInspectorFMX::setSelColor(const QColor& aValue) {
    if (ToAlpha(aValue) == fSelColor) return;
    fSelColor = ToAlpha(aValue);
    emit selColorChanged();
}

void TVLRInspectorFMX::setSelButColor(const QColor& aValue) {
    if (ToAlpha(aValue) == fSelButColor) return;
    fSelButColor = ToAlpha(aValue);
    emit selButColorChanged();
}

void TVLRInspectorFMX::setArrowColor(const QColor& aValue) {
    if (ToAlpha(aValue) == fArrowColor) return;
    fArrowColor = ToAlpha(aValue);
    emit arrowColorChanged();
}

void TVLRInspectorFMX::GetStyleColors() {
    const QPalette p = QGuiApplication::palette();
    fBackColor = fEditColor = ToAlpha(p.color(QPalette::Base));
    fValueColor = fTitleColor = ToAlpha(p.color(QPalette::Text));
    fSelColor = ToAlpha(p.color(QPalette::Highlight));
    fSelTextColor = ToAlpha(p.color(QPalette::HighlightedText));
    fButColor = ToAlpha(p.color(QPalette::Button));
    fButPresColor = ToAlpha(p.color(QPalette::Mid));
    fCapButColor = ToAlpha(p.color(QPalette::ButtonText));
    fCapButPresColor = ToAlpha(p.color(QPalette::HighlightedText));
    fCheckBorder = fCheckLine = fValueColor;
}

TInspectorColors TVLRInspectorFMX::PaintColors() const {
    TInspectorColors c;
    c.Back = QColor::fromRgba(fBackColor);
    c.Title = QColor::fromRgba(fTitleColor);
    c.Value = QColor::fromRgba(fValueColor);
    c.Edit = QColor::fromRgba(fEditColor);
    c.Sel = QColor::fromRgba(fSelColor);
    c.SelBut = QColor::fromRgba(fSelButColor | 0xFF000000u);
    c.SelText = QColor::fromRgba(fSelTextColor);
    c.Arrow = QColor::fromRgba(fArrowColor);
    c.But = QColor::fromRgba(fButColor);
    // The pressed alignment button shows the selection's button colour.
    c.ButPres = c.SelBut;
    c.CapBut = QColor::fromRgba(fCapButColor);
    c.CapButPres = QColor::fromRgba(fCapButPresColor);
    c.CheckBorder = QColor::fromRgba(fCheckBorder);
    c.CheckLine = QColor::fromRgba(fCheckLine);
    return c;
}

// --- Lifecycle and geometry ---

void TVLRInspectorFMX::componentComplete() {
    QQuickPaintedItem::componentComplete();
    AddCtrls();
    GetStyleColors();
    FillInspector(false);
}

void TVLRInspectorFMX::AddCtrls() {
    delete fScrollBar;
    delete fComboList;
    fScrollBar = MakeChild(*this, "import QtQuick\nimport QtQuick.Controls\n"
                                  "ScrollBar { orientation: Qt.Vertical; "
                                  "policy: ScrollBar.AlwaysOn; visible: false }\n");
    fComboList = MakeChild(*this, "import Vellora\nVelloraInspectorList {}\n");
    if (fScrollBar) {
        const auto size = static_cast<int32_t>(std::nearbyint(fScrollBar->implicitWidth()));
        fRows.fScrollBarsize = size > 0 ? size : kBarWidth;
        fScrollBar->setWidth(fRows.fScrollBarsize);
        fScrollBar->setX(width() - fRows.fScrollBarsize);
        fScrollBar->setHeight(height());
        connect(fScrollBar, SIGNAL(positionChanged()), this, SLOT(OnScrollPosition()));
    }
    if (fComboList) {
        fComboList->setProperty("inspector", QVariant::fromValue(this));
        connect(fComboList, SIGNAL(activated(int)), this, SLOT(OnComboActivated(int)));
    }
}

void TVLRInspectorFMX::OnScrollPosition() {
    UpdateVertScroll();
}

void TVLRInspectorFMX::OnComboActivated(int aIndex) {
    ComboChosen(aIndex);
}

bool TVLRInspectorFMX::listKey(int aKey, int aModifiers, int aShown) {
    return ListKey(aKey, Qt::KeyboardModifiers(aModifiers), aShown);
}

void TVLRInspectorFMX::listMoved(int aShown) {
    ListMoved(aShown);
}

void TVLRInspectorFMX::geometryChange(const QRectF& aNew, const QRectF& aOld) {
    QQuickPaintedItem::geometryChange(aNew, aOld);
    // The cells spread over the width the item is given.
    fRows.fWidth = ClientSize().width();
    if (fScrollBar) {
        fScrollBar->setX(aNew.width() - fRows.fScrollBarsize);
        fScrollBar->setHeight(aNew.height());
    }
    // The rows that fit follow the height, the cells the width; the first row shown stays.
    if (aNew.size() != aOld.size()) FillInspector(false);
}

// --- Painting ---

QSize TVLRInspectorFMX::ClientSize() const {
    return QSize(static_cast<int>(std::lround(width())), static_cast<int>(height()));
}

void TVLRInspectorFMX::paint(QPainter* aPainter) {
    Paint(*aPainter);
}

qreal TVLRInspectorFMX::EditImageRatio() const {
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

// --- Editing ---

IVLRDocumentDialogs* TVLRInspectorFMX::Dialogs(std::unique_ptr<IVLRDocumentDialogs>& aOwn) {
    return QuickDialogsOf(fVellora, *this, aOwn);
}

void TVLRInspectorFMX::PressDialog(int32_t aRow, int32_t aCell) {
    QMetaObject::invokeMethod(
        this,
        [this, aRow, aCell] {
            // The dialog runs its own event loop: an inspector let go meanwhile closes it and
            // goes once the edit has returned.
            const TDeletionHold keep(this);
            PropEditor(aRow, aCell);
        },
        Qt::QueuedConnection);
}

void TVLRInspectorFMX::ShowList(const QRect& aBox) {
    HideList();
    if (fComboList == nullptr) return;
    fComboList->setProperty("listKind", int(ComboEntries().List));
    fComboList->setProperty("model", ComboEntries().Items);
    fComboList->setProperty("currentIndex", ComboEntries().Current);
    fComboList->setX(aBox.x());
    fComboList->setY(aBox.y());
    fComboList->setWidth(aBox.width());
    fComboList->setHeight(aBox.height());
    fComboList->setVisible(true);
    if (auto* popup = fComboList->property("popup").value<QObject*>())
        QMetaObject::invokeMethod(popup, "open");
    fComboList->forceActiveFocus(Qt::OtherFocusReason);
    if (window() != nullptr && !fFocusConnection)
        fFocusConnection = connect(window(), &QQuickWindow::activeFocusItemChanged, this,
                                   &TVLRInspectorFMX::OnActiveFocusItem);
}

bool TVLRInspectorFMX::Holds(const QQuickItem* aItem) const {
    // The list's drop-down lies in the window's overlay, not under the inspector.
    const QObject* popup = fComboList ? fComboList->property("popup").value<QObject*>() : nullptr;
    const auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    const QQuickItem* frame = content ? content->parentItem() : nullptr;
    for (; aItem != nullptr; aItem = aItem->parentItem())
        if (aItem == this || aItem == content || aItem == frame) return true;
    return false;
}

void TVLRInspectorFMX::OnActiveFocusItem() {
    // The focus leaving the inspector from its open list box (a press in the editor, another
    // control) closes the list, as it leaves from the cells.
    // The list's drop-down may have closed itself on the way.
    const QQuickItem* focused = window() ? window()->activeFocusItem() : nullptr;
    if (Opened() && focused != nullptr && !Holds(focused)) ExitControl();
}

void TVLRInspectorFMX::HideList() {
    if (fComboList == nullptr || !fComboList->isVisible()) return;
    const bool focused = fComboList->hasActiveFocus();
    if (auto* popup = fComboList->property("popup").value<QObject*>())
        QMetaObject::invokeMethod(popup, "close");
    fComboList->setVisible(false);
    // The keys come back to the cells.
    if (focused) forceActiveFocus(Qt::OtherFocusReason);
}

void TVLRInspectorFMX::mousePressEvent(QMouseEvent* aEvent) {
    aEvent->accept();
    const QPointF p = aEvent->position();
    MouseDown(static_cast<int32_t>(std::floor(p.x())), static_cast<int32_t>(std::floor(p.y())));
}

void TVLRInspectorFMX::mouseMoveEvent(QMouseEvent* aEvent) {
    aEvent->accept();
}

void TVLRInspectorFMX::mouseReleaseEvent(QMouseEvent* aEvent) {
    aEvent->accept();
    MouseUp();
}

void TVLRInspectorFMX::mouseDoubleClickEvent(QMouseEvent* aEvent) {
    // The second press of a double click is a press too; an open editor then selects its
    // whole text.
    aEvent->accept();
    const QPointF p = aEvent->position();
    MouseDoubleClick(static_cast<int32_t>(std::floor(p.x())),
                     static_cast<int32_t>(std::floor(p.y())));
}

void TVLRInspectorFMX::hoverMoveEvent(QHoverEvent* aEvent) {
    const QPointF p = aEvent->position();
    switch (CursorAt(static_cast<int32_t>(p.x()), static_cast<int32_t>(p.y()))) {
    case icHand: setCursor(Qt::PointingHandCursor); break;
    case icDefault: unsetCursor(); break;
    case icKeep: break;
    }
}

void TVLRInspectorFMX::keyPressEvent(QKeyEvent* aEvent) {
    // A cell being edited keeps its keys, and Undo while it has typing to take back;
    // otherwise undo and redo are the document's.
    if (!CellKeepsKey(*aEvent) && TakeUndoRedoKey(fVellora, *aEvent)) {
        aEvent->accept();
        return;
    }
    if (InspectorKeyDown(fEditor, fEdit, aEvent->key(), aEvent->modifiers(), aEvent->text()))
        aEvent->accept();
    else
        aEvent->ignore();
}

bool TVLRInspectorFMX::event(QEvent* aEvent) {
    if (TakesShortcut(*aEvent)) return true;
    return QQuickPaintedItem::event(aEvent);
}

void TVLRInspectorFMX::focusOutEvent(QFocusEvent* aEvent) {
    QQuickPaintedItem::focusOutEvent(aEvent);
    // The list box takes the focus from the inspector while it is open.
    if (fComboList && fComboList->hasActiveFocus()) return;
    ExitControl();
}

void TVLRInspectorFMX::keyReleaseEvent(QKeyEvent* aEvent) {
    fEditor.KeyUp(aEvent->key(), aEvent->modifiers());
    aEvent->accept();
}

void TVLRInspectorFMX::inputMethodEvent(QInputMethodEvent* aEvent) {
    aEvent->accept();
    if (fEdit.fEditing) InspectorTypeText(fEditor, aEvent->commitString());
}

QVariant TVLRInspectorFMX::inputMethodQuery(Qt::InputMethodQuery aQuery) const {
    switch (aQuery) {
    case Qt::ImEnabled: return fEdit.fEditing;
    case Qt::ImCursorRectangle: return QRectF(fEdit.fX, fEdit.fY, fEdit.fW, fEdit.fH);
    case Qt::ImSurroundingText: return fEdit.sVal;
    case Qt::ImCursorPosition: return fEdit.fPos;
    default: return QQuickPaintedItem::inputMethodQuery(aQuery);
    }
}

// --- List entries ---

TVLRInspectorEntryFMX::TVLRInspectorEntryFMX(QQuickItem* aParent) : QQuickPaintedItem(aParent) {
    connect(this, &TVLRInspectorEntryFMX::changed, this, [this] { update(); });
}

void TVLRInspectorEntryFMX::paint(QPainter* aPainter) {
    TInspectorColors colors;
    QFont font;
    TAlphaColor term = 0xFF000000u, fill = 0xFFFFFFFFu;
    if (fInspector) {
        colors = fInspector->PaintColors();
        font = fInspector->ValueFont();
        if (const TVLRBaseLabel* doc = fInspector->Document()) {
            term = doc->Settings()->TermColor();
            fill = doc->Settings()->FillTermColor();
        }
    }
    const QRect box(0, 0, static_cast<int>(width()), static_cast<int>(height()));
    const auto list = static_cast<TKVListProp>(fList);
    if (InspectorListOwnerDrawn(list)) {
        TInspectorPainter::Replay(*aPainter,
                                  TInspectorPainter::ComboDrawItem(list, fIndex, fText, box,
                                                                   fSelected, colors, term, fill),
                                  font, font, font);
        return;
    }
    aPainter->fillRect(box, fSelected ? colors.Sel : colors.Edit);
    aPainter->setPen(fSelected ? colors.SelText : colors.Value);
    aPainter->setFont(font);
    aPainter->drawText(box.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, fText);
}

} // namespace kvt
