#include "vcl/inspector/Inspector.h"

#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace kvt {

namespace {

TColor ToTColor(const QColor& c) {
    return static_cast<TColor>((c.blue() << 16) | (c.green() << 8) | c.red());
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
    fComboList = new QComboBox(this);
    fComboList->hide();
    fEdit.Reset();
    ResetValue();
    fTimer = new QTimer(this);
    fTimer->setInterval(100);
    connect(fTimer, &QTimer::timeout, this, &TVLRBaseInspector::OnTimer);
    viewport()->setMouseTracking(true);
    fInsTypesBase = InspectorAllBaseGroups();
    // The Widgets inspector leaves the rating out; the Quick one the Nutri-Score label.
    fInsTypes = InspectorItemGroupsWithout(iyDataImage, iyRank);
    fOptions = {ioEditTextOnCreate, ioMouseWheel};
    const int width = ScalePos(240, fRows.fDPIX);
    setMinimumWidth(width);
    setMaximumWidth(width);
    resize(width, 240);
    fButPresColor = fSelButColor;
    if (QApplication::palette() != style()->standardPalette()) GetStyleColors();
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            &TVLRBaseInspector::OnScrollAction);
}

TVLRBaseInspector::~TVLRBaseInspector() {
    Watch(nullptr);
    fEdit.fEditing = false;
    fRows.Clear();
}

void TVLRBaseInspector::SetVellora(TVLRBaseLabel* aValue) {
    if (aValue == Document()) return;
    Watch(aValue);
    // The rows stand for the old document's selection: another document must not take
    // their edits. Without a document they stay shown, and nothing can be edited.
    if (aValue != nullptr) ClearShown();
}

void TVLRBaseInspector::ClearShown() {
    fTimer->stop();
    if (fComboList->isVisible()) fComboList->hide();
    fEdit.Reset();
    fBackEdit = QImage();
    fRows.Clear();
    FillInspector(true);
}

void TVLRBaseInspector::GetDPIs() {
    fRows.SetDPI(logicalDpiX(), logicalDpiY());
    ft = InspectorValueFont(fRows.fDPIY);
    ftb = InspectorCaptionFont(fRows.fDPIY);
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

void TVLRBaseInspector::UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) {
    AnswerInspectorNotice(*this, InspectorNotice(fRows, Document(), aChange, aValue, fInsTypesBase,
                                                 fInsTypes, fOptions));
}

void TVLRBaseInspector::FillInspector(bool aReset) {
    FillInspectorRows(fRows, fEdit, aReset, viewport()->height());
    UpdateScrollBars();
    viewport()->update();
}

void TVLRBaseInspector::UpdateScrollBars() {
    fRows.UpdateScrollBars();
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
    const int32_t top = fRows.fTopIndex;
    bool go = false;
    LeavingInspectorEditor(fEditor, fEdit, [&] {
        fRows.fEditing = fEdit.fEditing;
        go = fRows.Scroll(code, thumb);
        fEdit.fEditing = fRows.fEditing;
    });
    RowsMoved(top);
    fInScrollAction = true;
    if (go) UpdateVertScroll();
    // The bar shows the first row, clamped to its range, whatever the action asked.
    bar->setSliderPosition(std::clamp(fRows.fTopIndex, 0, bar->maximum()));
    fInScrollAction = false;
}

void TVLRBaseInspector::RowsMoved(int32_t aTopBefore) {
    // The list box stands over the cell it was opened on: it closes with the rows' move, as
    // the in-place editor does.
    if (fRows.fTopIndex != aTopBefore && fComboList->isVisible()) fComboList->hide();
}

void TVLRBaseInspector::scrollContentsBy(int, int) {
    // The rows scroll by fTopIndex, not by moving pixels.
}

void TVLRBaseInspector::wheelEvent(QWheelEvent* aEvent) {
    aEvent->accept();
    const int delta = aEvent->angleDelta().y();
    if (delta == 0 || !fOptions.Contains(ioMouseWheel) || fRows.fRightGap <= 4) return;
    const int32_t top = fRows.fTopIndex;
    LeavingInspectorEditor(fEditor, fEdit, [&] {
        fRows.fEditing = fEdit.fEditing;
        fRows.Wheel(delta, QApplication::wheelScrollLines());
        fEdit.fEditing = fRows.fEditing;
    });
    RowsMoved(top);
    UpdateVertScroll();
}

bool TVLRBaseInspector::event(QEvent* aEvent) {
    if (aEvent->type() == QEvent::ShortcutOverride) {
        // The keys of the open cell edit it, as in a line edit; the window's shortcuts for
        // them (Select All, Delete, Copy, Paste, the arrows) do not run meanwhile.
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        if (InspectorEditorTakesKey(fEdit, key->key(), key->modifiers())) {
            aEvent->accept();
            return true;
        }
    }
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

TPaintOps TVLRBaseInspector::PaintOps() const {
    const TInspectorColors colors = PaintColors();
    const TFormatSettings format = TFormatSettings::FromLocale(locale());
    return TInspectorPainter(fRows, colors, fOptions, Document(), viewport()->size(), format)
        .Paint();
}

void TVLRBaseInspector::paintEvent(QPaintEvent* aEvent) {
    if (!fSurface) return;
    QPainter p(viewport());
    p.setClipRegion(aEvent->region());
    TInspectorPainter::Replay(p, PaintOps(), ft, ftb);
    if (fRows.RowCount() == 0) {
        if (fComboList->isVisible()) fComboList->hide();
    } else if (fEdit.fEditing && !fBackEdit.isNull()) {
        p.drawImage(fEdit.fX, fEdit.fY, fBackEdit);
    }
}

QRect TVLRBaseInspector::CellRect(int32_t aRow, int32_t aCell) const {
    float posy = 0;
    for (int32_t i = std::max(0, fRows.fTopIndex); i < fRows.RowCount(); ++i) {
        const TJson& row = fRows.Row(i);
        const int32_t H = JsonInt32(row, "H");
        if (posy + static_cast<float>(H) > static_cast<float>(viewport()->height())) break;
        if (i == aRow) {
            if (aCell < 1) return QRect(0, static_cast<int>(posy), viewport()->width(), H);
            const auto col = static_cast<TKVTInsCol>(JsonInt32(row, CellKey("C", aCell)));
            const auto kind = static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", aCell)));
            const QRectF r(XPosCtrl(col, kind, fRows.fSize24),
                           posy + static_cast<float>(JsonInt32(row, CellKey("TV", aCell))),
                           WidthCtrl(col, kind, fRows.fSize24), HeightCtrl(kind, fRows.fDPIY));
            // Editors with buttons or boxes reach beyond the editor rectangle: the row is safe.
            return r.toAlignedRect().united(
                QRect(0, static_cast<int>(posy), viewport()->width(), H));
        }
        posy += static_cast<float>(H);
    }
    return QRect();
}

void TVLRBaseInspector::Draw(int32_t aRow, int32_t aCell) {
    if (!fSurface) return;
    if (aRow < 0) {
        viewport()->update();
        return;
    }
    const QRect r = CellRect(aRow, aCell);
    if (!r.isEmpty()) viewport()->update(r);
}

void TVLRBaseInspector::DrawEdit() {
    if (fEdit.fW <= 0 || fEdit.fH <= 0) return;
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(9);
    fBackEdit = QImage(fEdit.fW, fEdit.fH, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&fBackEdit);
    TInspectorPainter::Replay(
        p, TInspectorPainter::DrawEdit(fEdit, fBackEdit.size(), PaintColors(), fRows.fDPIX, font),
        ft, ftb, font);
    p.end();
    viewport()->update(QRect(fEdit.fX, fEdit.fY, fEdit.fW, fEdit.fH));
}

void TVLRBaseInspector::UpdateLinkedProp(const TJson& aResult) {
    for (const TInspectorCell& cell : fRows.UpdateLinkedProp(aResult))
        Draw(cell.Row, cell.Cell);
}

TVLRInspector::TVLRInspector(QWidget* aParent) : TVLRBaseInspector(aParent) {
    TJSONUtils::DPI = fRows.fDPIX;
}

} // namespace kvt
