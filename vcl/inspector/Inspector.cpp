#include "vcl/inspector/Inspector.h"

#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "vcl/dialogs/FormDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>

namespace kvt {

namespace {

TColor ToTColor(const QColor& c) {
    return static_cast<TColor>((c.blue() << 16) | (c.green() << 8) | c.red());
}

// Draws the list box's entries the way the cells show them; plain lists as the style does.
class TComboDelegate : public QStyledItemDelegate {
public:
    TComboDelegate(TVLRBaseInspector& aOwner, QComboBox* aCombo)
        : QStyledItemDelegate(aCombo), fOwner(aOwner) {}

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        const TKVListProp list = fOwner.ComboEntries().List;
        if (!InspectorListOwnerDrawn(list)) {
            QStyledItemDelegate::paint(aPainter, aOption, aIndex);
            return;
        }
        const bool selected = aOption.state.testFlag(QStyle::State_Selected) ||
                              aOption.state.testFlag(QStyle::State_HasFocus);
        const TPaintOps ops = TInspectorPainter::ComboDrawItem(
            list, aIndex.row(), aIndex.data().toString(), aOption.rect, selected,
            fOwner.PaintColors(), 0xFF000000u, 0xFFFFFFFFu);
        aPainter->save();
        TInspectorPainter::Replay(*aPainter, ops, fOwner.ValueFont(), fOwner.CaptionFont(),
                                  fOwner.ValueFont());
        aPainter->restore();
    }

private:
    TVLRBaseInspector& fOwner;
};

// The entry the user chose or typed; -1 when a typed text matches none.
int ComboIndex(QComboBox* aCombo) {
    if (!aCombo->isEditable()) return aCombo->currentIndex();
    return aCombo->findText(aCombo->currentText(), Qt::MatchExactly);
}

} // namespace

TVLRBaseInspector::TVLRBaseInspector(QWidget* aParent) : QAbstractScrollArea(aParent) {
    // Every pixel is painted from the rows: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fRows.fScrollBarsize = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    GetDPIs();
    fEditFont = QFont(QStringLiteral("Verdana"));
    fEditFont.setPointSize(9);
    fComboList = new QComboBox(this);
    fComboList->hide();
    fComboList->setItemDelegate(new TComboDelegate(*this, fComboList));
    fComboList->installEventFilter(this);
    fComboList->view()->installEventFilter(this);
    viewport()->setMouseTracking(true);
    // The Widgets inspector leaves the rating out; the Quick one the Nutri-Score label.
    fInsTypes = InspectorItemGroupsWithout(iyDataImage, iyRank);
    const int width = ScalePos(240, fRows.fDPIX);
    setMinimumWidth(width);
    setMaximumWidth(width);
    resize(width, 240);
    fButPresColor = fSelButColor;
    if (QApplication::palette() != style()->standardPalette()) GetStyleColors();
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            &TVLRBaseInspector::OnScrollAction);
}

void TVLRBaseInspector::SetVellora(TVLRBaseLabel* aValue) {
    if (aValue == Document()) return;
    Watch(aValue);
    // The rows stand for the old document's selection: another document must not take
    // their edits. Without a document they stay shown, and nothing can be edited.
    if (aValue != nullptr) ClearShown();
}

void TVLRBaseInspector::GetDPIs() {
    fRows.SetDPI(logicalDpiX(), logicalDpiY());
    fValueFont = InspectorValueFont(fRows.fDPIY);
    fCaptionFont = InspectorCaptionFont(fRows.fDPIY);
}

void TVLRBaseInspector::GetStyleColors() {
    const QPalette p = QApplication::palette();
    fBackColor = ToTColor(p.color(QPalette::Base));
    fTitleColor = ToTColor(p.color(QPalette::Text));
    fValueColor = ToTColor(p.color(QPalette::Text));
    fEditColor = ToTColor(p.color(QPalette::Base));
    fSelColor = ToTColor(p.color(QPalette::Highlight));
    fSelButColor = ToTColor(p.color(QPalette::Highlight));
    fSelTextColor = ToTColor(p.color(QPalette::HighlightedText));
    fButColor = ToTColor(p.color(QPalette::Button));
    fButPresColor = ToTColor(p.color(QPalette::Mid));
    fCapButColor = ToTColor(p.color(QPalette::ButtonText));
    fCapButPresColor = ToTColor(p.color(QPalette::HighlightedText));
    fCheckBorder = fValueColor;
    fCheckLine = ToTColor(p.color(QPalette::Text));
}

QColor TVLRBaseInspector::Resolve(TColor aColor) const {
    const auto raw = static_cast<uint32_t>(aColor);
    if ((raw & 0xFF000000u) == 0xFF000000u) {
        const QPalette& p = palette();
        switch (raw & 0xFFu) {
        case 5: return p.color(QPalette::Base);
        case 8: return p.color(QPalette::Text);
        case 13: return p.color(QPalette::Highlight);
        case 14: return p.color(QPalette::HighlightedText);
        case 15: return p.color(QPalette::Button);
        case 18: return p.color(QPalette::ButtonText);
        default: break;
        }
    }
    const TAlphaColor c = ColorToTAlphaColor(aColor, 255);
    // The platform colour keeps red in its low byte.
    return (raw & 0xFF000000u) == 0 ? QColor(raw & 0xFF, (raw >> 8) & 0xFF, (raw >> 16) & 0xFF)
                                    : QColor::fromRgba(c);
}

TInspectorColors TVLRBaseInspector::PaintColors() const {
    TInspectorColors c;
    c.Back = Resolve(fBackColor);
    c.Title = Resolve(fTitleColor);
    c.Value = Resolve(fValueColor);
    c.Edit = Resolve(fEditColor);
    c.Sel = Resolve(fSelColor);
    c.SelBut = Resolve(fSelButColor);
    c.SelText = Resolve(fSelTextColor);
    c.Arrow = Resolve(fArrowColor);
    c.But = Resolve(fButColor);
    c.ButPres = Resolve(fButPresColor);
    c.CapBut = Resolve(fCapButColor);
    c.CapButPres = Resolve(fCapButPresColor);
    c.CheckBorder = Resolve(fCheckBorder);
    c.CheckLine = Resolve(fCheckLine);
    return c;
}

void TVLRBaseInspector::SetBackColor(TColor aValue) {
    if (aValue == fBackColor) return;
    fBackColor = aValue;
    viewport()->update();
}

void TVLRBaseInspector::SetTitleColor(TColor aValue) {
    if (aValue == fTitleColor) return;
    fTitleColor = aValue;
    viewport()->update();
}

void TVLRBaseInspector::SetValueColor(TColor aValue) {
    if (aValue == fValueColor) return;
    fValueColor = aValue;
    viewport()->update();
}

void TVLRBaseInspector::Assign(const TVLRBaseInspector& aSource) {
    fOptions = aSource.fOptions;
    fInsTypesBase = aSource.fInsTypesBase;
    fInsTypes = aSource.fInsTypes;
    fTitleColor = aSource.fTitleColor;
    fValueColor = aSource.fValueColor;
    fEditColor = aSource.fEditColor;
    fSelColor = aSource.fSelColor;
    fSelButColor = aSource.fSelButColor;
    fArrowColor = aSource.fArrowColor;
    viewport()->update();
}

void TVLRBaseInspector::ShowScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    if (fRows.GetVertScrollBarVisible()) {
        const QSignalBlocker block(bar);
        bar->setRange(0, std::max(0, fRows.fNumRows - fRows.fVisibleRows));
        bar->setPageStep(fRows.fVisibleRows);
        bar->setSingleStep(1);
        bar->setValue(std::clamp(fRows.fTopIndex, 0, bar->maximum()));
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void TVLRBaseInspector::UpdateVertScroll() {
    if (fRows.fTopIndex == fRows.fLastTopIndex) return;
    QScrollBar* bar = verticalScrollBar();
    const int shown = std::clamp(fRows.fTopIndex, 0, bar->maximum());
    if (fInScrollAction)
        bar->setSliderPosition(shown);
    else {
        const QSignalBlocker block(bar);
        bar->setValue(shown);
    }
    fRows.fLastTopIndex = fRows.fTopIndex;
    viewport()->update();
}

void TVLRBaseInspector::OnScrollAction(int aAction) {
    QScrollBar* bar = verticalScrollBar();
    TInspectorScroll code;
    int thumb = 0;
    switch (aAction) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_THUMBPOSITION;
        thumb = bar->minimum();
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_THUMBPOSITION;
        thumb = bar->maximum();
        break;
    case QAbstractSlider::SliderMove:
        code = SB_THUMBTRACK;
        thumb = bar->sliderPosition();
        break;
    default: return;
    }
    const bool go = ScrollRows(code, thumb);
    fInScrollAction = true;
    if (go) UpdateVertScroll();
    // The bar shows the first row, clamped to its range, whatever the action asked.
    bar->setSliderPosition(std::clamp(fRows.fTopIndex, 0, bar->maximum()));
    fInScrollAction = false;
}

void TVLRBaseInspector::scrollContentsBy(int, int) {
    // The rows scroll by fTopIndex, not by moving pixels.
}

void TVLRBaseInspector::wheelEvent(QWheelEvent* aEvent) {
    aEvent->accept();
    if (WheelRows(aEvent->angleDelta().y(), QApplication::wheelScrollLines())) UpdateVertScroll();
}

bool TVLRBaseInspector::event(QEvent* aEvent) {
    if (TakesShortcut(*aEvent)) return true;
    if (aEvent->type() == QEvent::ScreenChangeInternal)
        fRows.DisplayChange(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    return QAbstractScrollArea::event(aEvent);
}

void TVLRBaseInspector::resizeEvent(QResizeEvent* aEvent) {
    QAbstractScrollArea::resizeEvent(aEvent);
    if (viewport()->width() > 0 && viewport()->height() > 0) {
        fSurface = true;
        // A resize always goes back to the first row.
        FillInspector(true);
    }
}

void TVLRBaseInspector::paintEvent(QPaintEvent* aEvent) {
    if (!fSurface) return;
    QPainter p(viewport());
    p.setClipRegion(aEvent->region());
    Paint(p);
}

void TVLRBaseInspector::Repaint(const QRect& aBox) {
    if (!fSurface) return;
    if (aBox.isNull())
        viewport()->update();
    else
        viewport()->update(aBox);
}

IVLRDocumentDialogs* TVLRBaseInspector::Dialogs(std::unique_ptr<IVLRDocumentDialogs>& aOwn) {
    return &DocumentDialogsOf(Document(), aOwn);
}

void TVLRBaseInspector::ShowList(const QRect& aBox) {
    QComboBox* combo = fComboList;
    combo->hide();
    combo->disconnect(this);
    if (combo->lineEdit()) combo->lineEdit()->disconnect(this);
    combo->setEditable(true);
    combo->clear();
    combo->addItems(ComboEntries().Items);
    if (InspectorListOwnerDrawn(ComboEntries().List)) combo->setEditable(false);
    combo->setCurrentIndex(ComboEntries().Current);
    if (combo->currentIndex() < 0 && combo->isEditable()) combo->setEditText(QString());
    // Attached after filling: only the user's changes apply.
    connect(combo, &QComboBox::activated, this, &TVLRBaseInspector::OnComboChosen);
    if (combo->isEditable()) {
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, &TVLRBaseInspector::OnComboChosen);
        combo->lineEdit()->installEventFilter(this);
    }
    combo->setGeometry(aBox);
    combo->show();
    combo->setFocus(Qt::OtherFocusReason);
}

bool TVLRBaseInspector::Holds(const QWidget* aWidget) const {
    // A popup's parent is the widget that opened it: the list box's drop-down is the list's.
    for (; aWidget != nullptr; aWidget = aWidget->parentWidget())
        if (aWidget == this) return true;
    return false;
}

bool TVLRBaseInspector::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // The drop-down's keys: Enter and Escape as in the box; an entry the keys move to is a
    // change of the list and applies at once, as in the box (the pointer only shows one).
    if (aWatched == fComboList->view() && aEvent->type() == QEvent::KeyPress &&
        fComboList->isVisible()) {
        QAbstractItemView* view = fComboList->view();
        auto* key = static_cast<QKeyEvent*>(aEvent);
        if (ListKey(key->key(), key->modifiers(), view->currentIndex().row())) return true;
        if (InspectorListKey(key->key(), key->modifiers()) != lkShow)
            return QAbstractScrollArea::eventFilter(aWatched, aEvent);
        const int before = view->currentIndex().row();
        static_cast<QObject*>(view)->event(aEvent);
        const int after = view->currentIndex().row();
        if (after != before) {
            fComboList->hidePopup();
            ListMoved(after);
        }
        return true;
    }
    const bool box = aWatched == fComboList ||
                     (fComboList->lineEdit() != nullptr && aWatched == fComboList->lineEdit());
    // The focus going from the open list box to another control (a press in the editor, a
    // field) closes the list, as it does from the cells; its drop-down is still the list, and
    // a focus dropped to no widget (the list box's own line edit going) goes nowhere.
    if (box && aEvent->type() == QEvent::FocusOut && fComboList->isVisible() &&
        static_cast<QFocusEvent*>(aEvent)->reason() != Qt::PopupFocusReason &&
        QApplication::focusWidget() != nullptr && !Holds(QApplication::focusWidget()))
        ExitControl();
    if (!box || aEvent->type() != QEvent::KeyPress || !fComboList->isVisible())
        return QAbstractScrollArea::eventFilter(aWatched, aEvent);
    auto* key = static_cast<QKeyEvent*>(aEvent);
    if (ListKey(key->key(), key->modifiers(), ComboIndex(fComboList))) return true;
    // A typed text names an entry as it goes: the editable lists' own.
    if (fComboList->isEditable()) return false;
    // The list box's own key: the entry it moves to comes as a change (activated) and applies
    // at once; a key it has no use for goes no further.
    static_cast<QObject*>(fComboList)->event(aEvent);
    return true;
}

void TVLRBaseInspector::HideList() {
    if (fComboList->isVisible()) fComboList->hide();
}

void TVLRBaseInspector::OnComboChosen() {
    ComboChosen(ComboIndex(fComboList));
}

void TVLRBaseInspector::mousePressEvent(QMouseEvent* aEvent) {
    const QPoint p = aEvent->position().toPoint();
    MouseDown(p.x(), p.y());
}

void TVLRBaseInspector::mouseMoveEvent(QMouseEvent* aEvent) {
    const QPoint p = aEvent->position().toPoint();
    switch (CursorAt(p.x(), p.y())) {
    case icHand: viewport()->setCursor(Qt::PointingHandCursor); break;
    case icDefault: viewport()->setCursor(Qt::ArrowCursor); break;
    case icKeep: break;
    }
}

void TVLRBaseInspector::mouseReleaseEvent(QMouseEvent*) {
    MouseUp();
}

void TVLRBaseInspector::mouseDoubleClickEvent(QMouseEvent* aEvent) {
    // The second press of a double click is a click too; an open editor then selects its
    // whole text.
    const QPoint p = aEvent->position().toPoint();
    MouseDoubleClick(p.x(), p.y());
}

void TVLRBaseInspector::keyPressEvent(QKeyEvent* aEvent) {
    if (!InspectorKeyDown(fEditor, fEdit, aEvent->key(), aEvent->modifiers(), aEvent->text())) {
        QAbstractScrollArea::keyPressEvent(aEvent);
        return;
    }
    aEvent->accept();
}

void TVLRBaseInspector::keyReleaseEvent(QKeyEvent* aEvent) {
    fEditor.KeyUp(aEvent->key(), aEvent->modifiers());
    QAbstractScrollArea::keyReleaseEvent(aEvent);
}

void TVLRBaseInspector::focusOutEvent(QFocusEvent* aEvent) {
    QAbstractScrollArea::focusOutEvent(aEvent);
    // The list box takes the focus from the inspector while it is open.
    if (fComboList->isVisible() &&
        (fComboList->hasFocus() || fComboList->isAncestorOf(QApplication::focusWidget())))
        return;
    ExitControl();
}

TVLRInspector::TVLRInspector(QWidget* aParent) : TVLRBaseInspector(aParent) {
    TJSONUtils::DPI = fRows.fDPIX;
}

} // namespace kvt
