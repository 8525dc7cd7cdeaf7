#include "vcl/preview/Preview.h"

#include "draw/document/Shared.h"
#include "draw/preview/PreviewPaint.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace kvt {

TVLRBasePreview::TVLRBasePreview(QWidget* aParent) : QAbstractScrollArea(aParent) {
    fDPIX = logicalDpiX();
    fDPIY = logicalDpiY();
    fColor = palette().color(QPalette::Window);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport is painted whole from the page image; the framework erases nothing.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

TVLRBasePreview::~TVLRBasePreview() {
    Watch(nullptr);
}

TVLRShared* TVLRBasePreview::Vellora() const {
    return dynamic_cast<TVLRShared*>(Document());
}

void TVLRBasePreview::SetVellora(TVLRShared* aDocument) {
    if (aDocument == Document()) return;
    if (aDocument) PreparePreviewRun(*aDocument);
    Watch(aDocument);
    Relayout();
}

void TVLRBasePreview::SetViewType(TKVTViewType aValue) {
    if (aValue == fViewType) return;
    fViewType = aValue;
    Relayout();
}

void TVLRBasePreview::SetColor(const QColor& aValue) {
    fColor = aValue;
    viewport()->update();
}

bool TVLRBasePreview::HorzScrollBarWanted() const {
    return fLayout.ContentWidth > ClientSize().width();
}

bool TVLRBasePreview::VertScrollBarWanted() const {
    return fLayout.ContentHeight > ClientSize().height();
}

float TVLRBasePreview::FX() const {
    return PreviewUnitScale(Vellora(), fDPIX, fLayout.ZScale);
}

float TVLRBasePreview::FY() const {
    return PreviewUnitScale(Vellora(), fDPIY, fLayout.ZScale);
}

void TVLRBasePreview::AdjustSizes() {
    const TVLRShared* doc = Vellora();
    const QSize client = ClientSize();
    if (doc == nullptr || client.isEmpty()) return;
    const TPreviewLayoutInput in = PreviewLayoutInputOf(*doc, client.width(), client.height(),
                                                        fMargin, fViewType, fDPIX, fDPIY);
    if (const auto l = PreviewLayout(in)) fLayout = *l;
    fReady = true;
}

void TVLRBasePreview::Relayout() {
    fReady = false;
    AdjustSizes();
    UpdateScrollBars();
}

void TVLRBasePreview::UpdatePreview() {
    fReady = false;
    AdjustSizes();
    Draw();
}

QSize TVLRBasePreview::ClientSize() const {
    // Computed, not read from the viewport: a control not shown yet has no viewport of its
    // size, and a bar shown in this pass has not resized it yet.
    const int32_t bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize s = contentsRect().size();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) s.rwidth() -= bar;
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) s.rheight() -= bar;
    return s;
}

void TVLRBasePreview::UpdateScrollBars() {
    // A bar shown or hidden changes the client area, so the page is laid out once more; the
    // bars are not flipped back in the same pass (a page that fits only without its bar would
    // flip them forever): such a bar stays, with nothing to scroll.
    if (fSettingBars) return;
    fSettingBars = true;
    const bool horz = Vellora() && HorzScrollBarWanted();
    const bool vert = Vellora() && VertScrollBarWanted();
    const Qt::ScrollBarPolicy hp = horz ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const Qt::ScrollBarPolicy vp = vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (hp != horizontalScrollBarPolicy() || vp != verticalScrollBarPolicy()) {
        setHorizontalScrollBarPolicy(hp);
        setVerticalScrollBarPolicy(vp);
        AdjustSizes();
    }
    const QSize client = ClientSize();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, horz ? std::max(0, fLayout.ContentWidth - client.width()) : 0);
    h->setPageStep(std::max(1, client.width()));
    h->setSingleStep(1);
    h->setValue(horz ? fHorzScrollPos : 0);
    v->setRange(0, vert ? std::max(0, fLayout.ContentHeight - client.height()) : 0);
    v->setPageStep(std::max(1, client.height()));
    v->setSingleStep(1);
    v->setValue(vert ? fVertScrollPos : 0);
    fHorzScrollPos = h->value();
    fVertScrollPos = v->value();
    fSettingBars = false;
    Draw();
}

void TVLRBasePreview::Draw() {
    if (!fReady) return;
    TVLRShared* doc = Vellora();
    fReady = false;
    if (doc && fLayout.cw > 0 && fLayout.ch > 0) {
        ++fRenders;
        // The page is drawn at the screen's own pixels, sharp at any scale factor.
        const qreal ratio = viewport()->devicePixelRatioF();
        if (fPage.devicePixelRatio() != ratio) fPage = QImage();
        RenderPreviewPage(*doc, fLayout, {fDPIX, fDPIY, ratio}, fPage);
    }
    fReady = true;
    viewport()->update();
}

void TVLRBasePreview::UpdateCtrl(TKVChange aChange, const TKVChangeValue&) {
    switch (aChange) {
    case chMeasure: Relayout(); break;
    case chPaint:
    case chDraw: UpdatePreview(); break;
    default: break;
    }
}

void TVLRBasePreview::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    if (!Vellora() || fPage.isNull() || fLayout.cw <= 0) {
        p.fillRect(viewport()->rect(), fColor);
        return;
    }
    if (!fReady) return;
    p.fillRect(viewport()->rect(), fBackColor);
    p.drawImage(QPoint(DMX(), DMY()), fPage);
}

void TVLRBasePreview::resizeEvent(QResizeEvent* aEvent) {
    QAbstractScrollArea::resizeEvent(aEvent);
    if (ClientSize().isEmpty()) return;
    Relayout();
}

void TVLRBasePreview::scrollContentsBy(int, int) {
    if (fSettingBars) return;
    fHorzScrollPos = horizontalScrollBar()->value();
    fVertScrollPos = verticalScrollBar()->value();
    viewport()->update();
}

void TVLRBasePreview::wheelEvent(QWheelEvent* aEvent) {
    const Qt::KeyboardModifiers mods = aEvent->modifiers();
    const QPoint angle = aEvent->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    aEvent->accept();
    if (delta == 0 || mods.testFlag(Qt::ControlModifier)) return;
    const bool across = mods == Qt::ShiftModifier;
    if (across ? !HorzScrollBarWanted() : !VertScrollBarWanted()) return;
    QScrollBar* bar = across ? horizontalScrollBar() : verticalScrollBar();
    const int step = 10 * QApplication::wheelScrollLines();
    const int32_t content = across ? fLayout.ContentWidth : fLayout.ContentHeight;
    const int32_t client = across ? ClientSize().width() : ClientSize().height();
    bar->setValue(ClampScroll(static_cast<int64_t>(bar->value()) + (delta < 0 ? step : -step),
                              content, client));
}

} // namespace kvt
