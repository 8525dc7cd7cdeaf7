#include "fmx/preview/PreviewFMX.h"

#include "draw/preview/PreviewPaint.h"
#include "fmx/document/VelloraFMX.h"

#include <QGuiApplication>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStyleHints>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

int32_t Rounded(qreal aValue) {
    return static_cast<int32_t>(std::nearbyint(aValue));
}

// A Quick Controls bar of the control's engine, over the control's edge; nullptr outside one.
QQuickItem* MakeBar(QQuickItem& aOwner, Qt::Orientation aOrientation) {
    QQmlContext* context = qmlContext(&aOwner);
    if (context == nullptr || context->engine() == nullptr) return nullptr;
    QQmlComponent component(context->engine());
    component.setData("import QtQuick.Controls\n"
                      "ScrollBar { policy: ScrollBar.AlwaysOn; visible: false; z: 1 }\n",
                      QUrl());
    auto* bar = qobject_cast<QQuickItem*>(component.create(context));
    if (bar == nullptr) return nullptr;
    bar->setParent(&aOwner);
    bar->setParentItem(&aOwner);
    bar->setProperty("orientation", static_cast<int>(aOrientation));
    return bar;
}

} // namespace

TVLRPreviewFMX::TVLRPreviewFMX(QQuickItem* aParent) : QQuickPaintedItem(aParent) {
    // An unattached control paints nothing, not even its back colour.
    setFillColor(Qt::transparent);
    setOpaquePainting(false);
    setAcceptedMouseButtons(Qt::NoButton);
    ReadResolution();
}

TVLRPreviewFMX::~TVLRPreviewFMX() {
    Watch(nullptr);
}

TVelloraFMX* TVLRPreviewFMX::Vellora() const {
    // The document clears the watch when it goes first; the pointer follows the object.
    return Document() ? fBaseLab.data() : nullptr;
}

void TVLRPreviewFMX::SetVellora(TVelloraFMX* aDocument) {
    if (aDocument == Vellora()) return;
    if (fBaseLab) disconnect(fBaseLab, &QObject::destroyed, this, nullptr);
    if (aDocument) PreparePreviewRun(*aDocument);
    Watch(aDocument);
    fBaseLab = aDocument;
    // A document that goes first leaves nothing to show.
    if (aDocument)
        connect(aDocument, &QObject::destroyed, this, [this] {
            fPage = QImage();
            update();
            emit velloraChanged();
        });
    Relayout();
    emit velloraChanged();
}

void TVLRPreviewFMX::SetViewType(TKVTViewType aValue) {
    if (aValue == fViewType) return;
    fViewType = aValue;
    Relayout();
    emit viewTypeChanged();
}

void TVLRPreviewFMX::SetViewTypeValue(int aValue) {
    if (aValue < vtFitPage || aValue > vtZoomPage) return;
    SetViewType(static_cast<TKVTViewType>(aValue));
}

void TVLRPreviewFMX::SetBackColor(const QColor& aValue) {
    if (aValue == fBackColor) return;
    fBackColor = aValue;
    update();
    emit backColorChanged();
}

void TVLRPreviewFMX::SetMargin(int32_t aValue) {
    if (aValue == fMargin) return;
    fMargin = aValue;
    emit marginChanged();
}

bool TVLRPreviewFMX::HorzScrollBarVisible() const {
    return fLayout.ContentWidth > Rounded(width());
}

bool TVLRPreviewFMX::VertScrollBarVisible() const {
    return fLayout.ContentHeight > Rounded(height());
}

int32_t TVLRPreviewFMX::DMX() const {
    // The bars lie over the control: the page moves by half a bar to stay centred beside it.
    return fLayout.MarginLeft - fHorzScrollPos - (VertScrollBarVisible() ? fScrollBarSize / 2 : 0);
}

int32_t TVLRPreviewFMX::DMY() const {
    const int32_t bar = fBarH ? Rounded(fBarH->implicitHeight()) : fScrollBarSize;
    return fLayout.MarginTop - fVertScrollPos - (HorzScrollBarVisible() ? bar / 2 : 0);
}

float TVLRPreviewFMX::FX() const {
    return PreviewUnitScale(Vellora(), fDpix, fLayout.ZScale);
}

float TVLRPreviewFMX::FY() const {
    return PreviewUnitScale(Vellora(), fDpiy, fLayout.ZScale);
}

void TVLRPreviewFMX::ReadResolution() {
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    fDpix = fDpiy = std::max(1, Rounded(ratio * 96.0));
}

void TVLRPreviewFMX::componentComplete() {
    QQuickPaintedItem::componentComplete();
    AddCtrls();
    Relayout();
}

void TVLRPreviewFMX::AddCtrls() {
    delete fBarH;
    delete fBarV;
    fBarH = MakeBar(*this, Qt::Horizontal);
    fBarV = MakeBar(*this, Qt::Vertical);
    fScrollBarSize = fBarV ? Rounded(fBarV->implicitWidth()) : 0;
    const auto watch = [this](QQuickItem* aBar, bool aHorizontal) {
        if (aBar == nullptr) return;
        const QMetaObject* meta = aBar->metaObject();
        const QMetaMethod moved = meta->method(meta->indexOfSignal("positionChanged()"));
        const int slot =
            metaObject()->indexOfSlot(aHorizontal ? "onHorzBarMoved()" : "onVertBarMoved()");
        if (moved.isValid() && slot >= 0) connect(aBar, moved, this, metaObject()->method(slot));
    };
    watch(fBarH, true);
    watch(fBarV, false);
}

void TVLRPreviewFMX::AdjustSizes() {
    const int32_t w = Rounded(width());
    const int32_t h = Rounded(height());
    if (w <= 0 || h <= 0) return;
    fReady = false;
    if (const TVelloraFMX* doc = Vellora()) {
        TPreviewLayoutInput in = PreviewLayoutInputOf(*doc, w, h, fMargin, fViewType, fDpix, fDpiy);
        in.BarRoom = fScrollBarSize;
        // The two-page and zoom types keep the page as it was, once there is one.
        const bool keep = (fViewType == vtTwoPages || fViewType == vtZoomPage) && fLayout.cw > 0;
        if (!keep) {
            if (fViewType == vtTwoPages || fViewType == vtZoomPage) in.ViewType = vtFitPage;
            // A paper without size (or no room for it) shows no page.
            fLayout = PreviewLayout(in).value_or(TPreviewLayout{});
        }
    }
    fReady = true;
    emit layoutChanged();
}

void TVLRPreviewFMX::Relayout() {
    fReady = false;
    AdjustSizes();
    fReady = true;
    UpdateScrollBars();
    redraw();
}

void TVLRPreviewFMX::UpdatePreview() {
    fReady = false;
    AdjustSizes();
    fReady = true;
    redraw();
}

void TVLRPreviewFMX::UpdateScrollBars() {
    if (fSettingBars) return;
    fSettingBars = true;
    const bool horz = Vellora() && HorzScrollBarVisible();
    const bool vert = Vellora() && VertScrollBarVisible();
    const int32_t w = Rounded(width());
    const int32_t h = Rounded(height());
    fHorzScrollPos = horz ? ClampScroll(fHorzScrollPos, fLayout.ContentWidth, w) : 0;
    fVertScrollPos = vert ? ClampScroll(fVertScrollPos, fLayout.ContentHeight, h) : 0;
    const auto set = [](QQuickItem* aBar, bool aShown, int32_t aContent, int32_t aClient,
                        int32_t aPos) {
        if (aBar == nullptr) return;
        aBar->setVisible(aShown);
        if (!aShown || aContent <= 0) return;
        aBar->setProperty("size", static_cast<qreal>(aClient) / aContent);
        aBar->setProperty("stepSize", static_cast<qreal>(aClient) / 10 / aContent);
        aBar->setProperty("position", static_cast<qreal>(aPos) / aContent);
    };
    set(fBarH, horz, fLayout.ContentWidth, w, fHorzScrollPos);
    set(fBarV, vert, fLayout.ContentHeight, h, fVertScrollPos);
    PlaceBars();
    fSettingBars = false;
    emit scrolled();
    update();
}

void TVLRPreviewFMX::PlaceBars() {
    const qreal w = width();
    const qreal h = height();
    const qreal bh = fBarH ? fBarH->implicitHeight() : 0;
    const qreal bw = fBarV ? fBarV->implicitWidth() : 0;
    if (fBarV) {
        fBarV->setPosition(QPointF(w - bw, 0));
        fBarV->setSize(QSizeF(bw, std::max<qreal>(0, h - (fBarH && fBarH->isVisible() ? bh : 0))));
    }
    if (fBarH) {
        fBarH->setPosition(QPointF(0, h - bh));
        fBarH->setSize(QSizeF(std::max<qreal>(0, w - (fBarV && fBarV->isVisible() ? bw : 0)), bh));
    }
}

void TVLRPreviewFMX::onHorzBarMoved() {
    BarMoved(true);
}

void TVLRPreviewFMX::onVertBarMoved() {
    BarMoved(false);
}

void TVLRPreviewFMX::BarMoved(bool aHorizontal) {
    if (fSettingBars) return;
    QQuickItem* bar = aHorizontal ? fBarH : fBarV;
    const int32_t content = aHorizontal ? fLayout.ContentWidth : fLayout.ContentHeight;
    const int32_t pos = Rounded(bar->property("position").toReal() * content);
    fSettingBars = true;
    if (aHorizontal)
        SetHorzScrollPos(pos);
    else
        SetVertScrollPos(pos);
    fSettingBars = false;
}

void TVLRPreviewFMX::SetHorzScrollPos(int32_t aValue) {
    const int32_t pos =
        HorzScrollBarVisible() ? ClampScroll(aValue, fLayout.ContentWidth, Rounded(width())) : 0;
    if (pos == fHorzScrollPos) return;
    fHorzScrollPos = pos;
    if (fBarH && !fSettingBars && fLayout.ContentWidth > 0)
        fBarH->setProperty("position", static_cast<qreal>(pos) / fLayout.ContentWidth);
    emit scrolled();
    update();
}

void TVLRPreviewFMX::SetVertScrollPos(int32_t aValue) {
    const int32_t pos =
        VertScrollBarVisible() ? ClampScroll(aValue, fLayout.ContentHeight, Rounded(height())) : 0;
    if (pos == fVertScrollPos) return;
    fVertScrollPos = pos;
    if (fBarV && !fSettingBars && fLayout.ContentHeight > 0)
        fBarV->setProperty("position", static_cast<qreal>(pos) / fLayout.ContentHeight);
    emit scrolled();
    update();
}

void TVLRPreviewFMX::redraw() {
    if (!fReady) return;
    TVelloraFMX* doc = Vellora();
    fReady = false;
    if (doc && fLayout.cw > 0 && fLayout.ch > 0) {
        ++fRenders;
        RenderPreviewPage(*doc, fLayout, {fDpix, fDpiy, fDpix / 96.0, true}, fPage);
    } else {
        fPage = QImage();
    }
    fReady = true;
    update();
}

void TVLRPreviewFMX::UpdateCtrl(TKVChange aChange, const TKVChangeValue&) {
    switch (aChange) {
    case chMeasure: Relayout(); break;
    case chPaint:
    case chDraw: UpdatePreview(); break;
    default: break;
    }
}

void TVLRPreviewFMX::paint(QPainter* aPainter) {
    if (!Vellora() || fLayout.ContentWidth < 1 || fLayout.ContentHeight < 1) return;
    aPainter->fillRect(QRectF(0, 0, width(), height()), fBackColor);
    if (fPage.isNull()) return;
    aPainter->drawImage(QPointF(DMX(), DMY()), fPage);
}

void TVLRPreviewFMX::geometryChange(const QRectF& aNew, const QRectF& aOld) {
    QQuickPaintedItem::geometryChange(aNew, aOld);
    if (aNew.size() == aOld.size()) return;
    PlaceBars();
    if (Rounded(aNew.width()) > 0 && Rounded(aNew.height()) > 0) Relayout();
}

void TVLRPreviewFMX::itemChange(ItemChange aChange, const ItemChangeData& aValue) {
    QQuickPaintedItem::itemChange(aChange, aValue);
    if (aChange != ItemSceneChange && aChange != ItemDevicePixelRatioHasChanged) return;
    const int32_t before = fDpix;
    ReadResolution();
    if (fDpix != before) Relayout();
}

void TVLRPreviewFMX::wheelEvent(QWheelEvent* aEvent) {
    const QPoint angle = aEvent->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    aEvent->accept();
    if (delta == 0 || aEvent->modifiers().testFlag(Qt::ControlModifier)) return;
    const bool across = aEvent->modifiers() == Qt::ShiftModifier;
    const int step = 10 * QGuiApplication::styleHints()->wheelScrollLines();
    if (across)
        SetHorzScrollPos(fHorzScrollPos + (delta < 0 ? step : -step));
    else
        SetVertScrollPos(fVertScrollPos + (delta < 0 ? step : -step));
}

} // namespace kvt
