#include "vcl/controls/SpinEditFloat.h"

#include "vcl/controls/Beep.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace kvt {

// --- TVLRUpDown ---------------------------------------------------------------------------------

TVLRUpDown::TVLRUpDown(QWidget* aParent) : QWidget(aParent) {
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

TVLRUpDown::~TVLRUpDown() {
    OnClick = nullptr;
}

int TVLRUpDown::ButtonWidth(const QWidget* aWidget) {
    return std::min(aWidget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, aWidget),
                    16);
}

void TVLRUpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int half = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        style()->drawControl(QStyle::CE_PushButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &painter, this);
    }
}

void TVLRUpDown::mousePressEvent(QMouseEvent* aEvent) {
    if (aEvent->button() != Qt::LeftButton) return;
    if (OnClick) OnClick(aEvent->position().y() < height() / 2.0);
}

// --- TVLRSpinEditFloat --------------------------------------------------------------------------

TVLRSpinEditFloat::TVLRSpinEditFloat(QWidget* aParent) : QLineEdit(aParent) {
    fModel.SetLocale(locale());
    setText(fModel.EmptyText());
    fButton = new TVLRUpDown(this);
    fButton->OnClick = [this](bool aUpper) {
        if (focusPolicy() & Qt::TabFocus) setFocus(Qt::OtherFocusReason);
        if (aUpper)
            UpClick();
        else
            DownClick();
    };
    fButton->show();
    connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
        if (!fSilent && OnChange) OnChange(this);
    });
    // The smaller text height of the system and the control font, four borders and 8 pixels.
    const int textHeight =
        std::min(QFontMetrics(QApplication::font()).height(), fontMetrics().height());
    setMinimumHeight(textHeight + 4 + 8);
    PlaceButton();
}

TVLRSpinEditFloat::~TVLRSpinEditFloat() = default;

void TVLRSpinEditFloat::SetLocale(const QLocale& aLocale) {
    setLocale(aLocale);
    fModel.SetLocale(aLocale);
    ShowValue();
}

void TVLRSpinEditFloat::SetDigits(int aValue) {
    if (fModel.SetDigits(aValue)) ShowValue();
}

void TVLRSpinEditFloat::SetPrecision(int aValue) {
    if (fModel.SetPrecision(aValue)) ShowValue();
}

void TVLRSpinEditFloat::SetValue(double aValue) {
    setText(fModel.ValueText(aValue));
}

void TVLRSpinEditFloat::SetAsInteger(qlonglong aValue) {
    setText(fModel.IntText(aValue));
}

void TVLRSpinEditFloat::ShowValue() {
    setText(fModel.ShowValue(text()));
}

void TVLRSpinEditFloat::Assign(const TVLRSpinEditFloat& aSource) {
    fModel.Increment = aSource.Increment();
    if (fModel.Digits() != aSource.Digits()) {
        // Stored as the source has them, without the whole-number mode's step rule.
        const double increment = fModel.Increment;
        fModel.SetDigits(aSource.Digits());
        fModel.Increment = increment;
    }
    fModel.SetPrecision(aSource.Precision());
    SetValue(aSource.Value());
}

void TVLRSpinEditFloat::UpClick() {
    if (isReadOnly()) {
        KVTBeep();
        return;
    }
    setText(fModel.Step(text(), true));
}

void TVLRSpinEditFloat::DownClick() {
    if (isReadOnly()) {
        KVTBeep();
        return;
    }
    setText(fModel.Step(text(), false));
}

TSpinEditState TVLRSpinEditFloat::State() const {
    TSpinEditState s;
    s.Text = text();
    if (hasSelectedText()) {
        s.SelStart = selectionStart();
        s.SelLength = static_cast<int32_t>(selectionLength());
    } else {
        s.SelStart = cursorPosition();
    }
    return s;
}

void TVLRSpinEditFloat::SetState(const TSpinEditState& aState) {
    if (aState.Text != text()) setText(aState.Text);
    if (aState.SelLength > 0)
        setSelection(aState.SelStart, aState.SelLength);
    else
        setCursorPosition(aState.SelStart);
}

void TVLRSpinEditFloat::PressEnter() {
    QWidget* form = window();
    if (form == this) return;
    const TSpinEditState before = State();
    int clicked = 0;
    for (QObject* child : form->children()) {
        auto* button = qobject_cast<QPushButton*>(child);
        if (!button || !button->isDefault()) continue;
        button->setFocus(Qt::OtherFocusReason);
        button->click();
        ++clicked;
    }
    if (clicked == 0) {
        KVTBeep();
        return;
    }
    setFocus(Qt::OtherFocusReason);
    if (fAutoSelect)
        selectAll();
    else
        SetState(before);
}

void TVLRSpinEditFloat::keyPressEvent(QKeyEvent* aEvent) {
    if (aEvent->matches(QKeySequence::Paste) || aEvent->matches(QKeySequence::Cut)) {
        if (fModel.EditorEnabled && !isReadOnly()) QLineEdit::keyPressEvent(aEvent);
        aEvent->accept();
        return;
    }
    int32_t vk = 0;
    switch (aEvent->key()) {
    case Qt::Key_Up: vk = TSpinFloatModel::VK_UP; break;
    case Qt::Key_Down: vk = TSpinFloatModel::VK_DOWN; break;
    case Qt::Key_Delete: vk = TSpinFloatModel::VK_DELETE; break;
    case Qt::Key_Backspace: vk = TSpinFloatModel::VK_BACK; break;
    default: break;
    }
    if (vk == TSpinFloatModel::VK_UP || vk == TSpinFloatModel::VK_DOWN) {
        if (vk == TSpinFloatModel::VK_UP)
            UpClick();
        else
            DownClick();
        aEvent->accept();
        return;
    }
    if (vk != 0) {
        if (isReadOnly()) {
            QLineEdit::keyPressEvent(aEvent);
            return;
        }
        // Neither key may change a text that cannot be typed into.
        if (!fModel.EditorEnabled) {
            KVTBeep();
            aEvent->accept();
            return;
        }
        const TSpinKeyResult r = fModel.KeyDown(State(), vk);
        if (r.Action == skNone)
            SetState(r.State);
        else if (r.VirtualKey == TSpinFloatModel::VK_LEFT)
            cursorBackward(false);
        else if (r.VirtualKey == TSpinFloatModel::VK_RIGHT)
            cursorForward(false);
        else
            QLineEdit::keyPressEvent(aEvent);
        aEvent->accept();
        return;
    }
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(aEvent);
        return;
    }
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        PressEnter();
        aEvent->accept();
        return;
    }
    const QString typed = aEvent->text();
    if (typed.size() != 1 || (aEvent->modifiers() & Qt::ControlModifier && typed.at(0) >= u' ')) {
        QLineEdit::keyPressEvent(aEvent);
        return;
    }
    const TSpinKeyResult r = fModel.KeyPress(State(), typed.at(0));
    if (r.Beep) KVTBeep();
    if (r.Action == skPass) {
        QLineEdit::keyPressEvent(aEvent);
        return;
    }
    if (r.Reset) {
        // The reset of a whole selection is no change of its own.
        fSilent = true;
        setText(fModel.EmptyText());
        fSilent = false;
    }
    SetState(r.State);
    aEvent->accept();
}

void TVLRSpinEditFloat::focusInEvent(QFocusEvent* aEvent) {
    QLineEdit::focusInEvent(aEvent);
    fFocused = true;
    if (fAutoSelect && !(QApplication::mouseButtons() & Qt::LeftButton)) selectAll();
}

void TVLRSpinEditFloat::focusOutEvent(QFocusEvent* aEvent) {
    fFocused = false;
    ShowValue();
    QLineEdit::focusOutEvent(aEvent);
}

void TVLRSpinEditFloat::resizeEvent(QResizeEvent* aEvent) {
    QLineEdit::resizeEvent(aEvent);
    PlaceButton();
}

void TVLRSpinEditFloat::contextMenuEvent(QContextMenuEvent* aEvent) {
    QMenu* menu = createStandardContextMenu();
    if (!fModel.EditorEnabled) {
        for (QAction* action : menu->actions()) {
            const QString name = action->objectName();
            if (name == QLatin1String("edit-paste") || name == QLatin1String("edit-cut"))
                action->setEnabled(false);
        }
    }
    menu->exec(aEvent->globalPos());
    delete menu;
}

void TVLRSpinEditFloat::PlaceButton() {
    if (!fButton) return;
    const int w = TVLRUpDown::ButtonWidth(this);
    fButton->setGeometry(width() - w, 0, w, height());
    setTextMargins(0, 0, w, 0);
}

} // namespace kvt
