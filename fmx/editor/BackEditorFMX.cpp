#include "fmx/editor/BackEditorFMX.h"

#include "core/items/RichText.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/editor/RichToolbar.h"
#include "fmx/document/DeletionHoldFMX.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/editor/EditorFMX.h"

#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTransform>
#include <QWheelEvent>
#include <cmath>

namespace kvt {

// --- Surface ---

TVLRBackEditorFMX::TVLRBackEditorFMX(TVLREditorFMX* aEditor)
    : QQuickPaintedItem(nullptr), fEditor(aEditor) {
    setFlag(ItemIsFocusScope, false);
    setFlag(ItemAcceptsInputMethod, true);
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    setAcceptHoverEvents(true);
    setOpaquePainting(true);
}

void TVLRBackEditorFMX::geometryChange(const QRectF& aNew, const QRectF& aOld) {
    QQuickPaintedItem::geometryChange(aNew, aOld);
    if (aNew.size() != aOld.size()) fEditor->SurfaceResized();
}

void TVLRBackEditorFMX::paint(QPainter* aPainter) {
    // The scene graph hands a picture in device pixels that is not marked with the window's
    // ratio but scaled by the painter: the pass then draws, at the device's resolution, into a
    // picture of its own that says so, which lands pixel on pixel.
    const QPaintDevice* device = aPainter->device();
    const qreal marked = device ? device->devicePixelRatioF() : 1.0;
    const QTransform m = aPainter->worldTransform();
    const bool scaledOnly = m.type() <= QTransform::TxScale && m.m11() == m.m22() && m.m11() > 0;
    const qreal ratio = scaledOnly ? marked * m.m11() : marked;
    if (ratio == marked) {
        fEditor->Paint(*aPainter, QRectF(0, 0, width(), height()), 1.0f);
        return;
    }
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio)));
    if (pixels.isEmpty()) return;
    if (fFrame.size() != pixels) fFrame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    fFrame.setDevicePixelRatio(ratio);
    Render(fFrame, aPainter->renderHints());
    aPainter->drawImage(QPointF(0, 0), fFrame);
}

void TVLRBackEditorFMX::Render(QImage& aImage, QPainter::RenderHints aHints) {
    QPainter p(&aImage);
    p.setRenderHints(aHints);
    fEditor->Paint(p, QRectF(0, 0, width(), height()), 1.0f);
}

// --- Pointer and keys ---

void TVLRBackEditorFMX::mousePressEvent(QMouseEvent* e) {
    forceActiveFocus(Qt::MouseFocusReason);
    fEditor->PointerPress(*e);
    e->accept();
}

void TVLRBackEditorFMX::mouseMoveEvent(QMouseEvent* e) {
    fEditor->PointerMove(*e);
}

void TVLRBackEditorFMX::hoverMoveEvent(QHoverEvent* e) {
    fEditor->PointerMove(*e);
}

void TVLRBackEditorFMX::mouseReleaseEvent(QMouseEvent* e) {
    fEditor->PointerRelease(*e);
}

void TVLRBackEditorFMX::mouseDoubleClickEvent(QMouseEvent* e) {
    fEditor->PointerDoubleClick(*e);
    e->accept();
}

void TVLRBackEditorFMX::wheelEvent(QWheelEvent* e) {
    e->setAccepted(fEditor->WheelEvent(*e));
}

// Tab and Backtab cycle the selection: the focus stays here.
void TVLRBackEditorFMX::keyPressEvent(QKeyEvent* e) {
    if (!TakeUndoRedoKey(fEditor->Vellora(), *e)) fEditor->KeyEvent(*e);
    e->accept();
}

void TVLRBackEditorFMX::inputMethodEvent(QInputMethodEvent* e) {
    fEditor->KeyPress(e->commitString());
    e->accept();
}

QVariant TVLRBackEditorFMX::inputMethodQuery(Qt::InputMethodQuery aQuery) const {
    if (aQuery == Qt::ImEnabled) return true;
    return QQuickPaintedItem::inputMethodQuery(aQuery);
}

// --- Rich-text toolbar ---

// Pickers and the colour dialog open after the press, once the pointer grab is released.
void TVLRBackEditorFMX::ShowToolbarPicker(TInPlaceTextEditor::TToolbarRequest aRequest) {
    void (TVLRBackEditorFMX::*show)() = nullptr;
    switch (aRequest) {
    case TInPlaceTextEditor::TToolbarRequest::FontList:
        show = &TVLRBackEditorFMX::ShowFontPopup;
        break;
    case TInPlaceTextEditor::TToolbarRequest::SizeMenu:
        show = &TVLRBackEditorFMX::ShowSizePopup;
        break;
    case TInPlaceTextEditor::TToolbarRequest::Color:
        show = &TVLRBackEditorFMX::PickToolbarColor;
        break;
    case TInPlaceTextEditor::TToolbarRequest::None: return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, show] {
            // The colour dialog runs its own event loop: an editor let go meanwhile closes it
            // and goes once the pick has returned.
            const TDeletionHold keep(fEditor);
            (this->*show)();
        },
        Qt::QueuedConnection);
}

QObject* TVLRBackEditorFMX::MakePopup(const QString& aType) {
    QQmlEngine* engine = fEditor->Engine();
    if (engine == nullptr) return nullptr;
    QQmlComponent component(engine);
    component.setData(QStringLiteral("import Vellora\n%1 {}\n").arg(aType).toUtf8(),
                      QUrl(QStringLiteral("qrc:/Vellora/editor/%1Host.qml").arg(aType)));
    QObject* popup = component.create(qmlContext(fEditor));
    if (popup == nullptr) return nullptr;
    popup->setParent(this);
    popup->setProperty("parent", QVariant::fromValue<QQuickItem*>(this));
    return popup;
}

void TVLRBackEditorFMX::OpenPopup(QObject* aPopup, int aButton) {
    const TRichToolbarModel& toolbar = fEditor->TextEditor().Toolbar();
    const auto& rects = toolbar.Rects();
    QPointF at(0, 0);
    if (toolbar.Visible() && aButton < static_cast<int>(rects.size()))
        at = rects[size_t(aButton)].bottomLeft();
    aPopup->setProperty("x", std::round(at.x()));
    aPopup->setProperty("y", std::round(at.y()));
    QMetaObject::invokeMethod(aPopup, "open");
}

void TVLRBackEditorFMX::ShowFontPopup() {
    if (!fEditor->SamePopupItem()) return;
    if (fFontPopup == nullptr) {
        fFontPopup = MakePopup(QStringLiteral("EditorFontPopup"));
        if (fFontPopup == nullptr) return;
        connect(fFontPopup, SIGNAL(chosen(QString)), this, SLOT(OnFontChosen(QString)));
    }
    const auto& families = EditorFMXHooks().FontFamilies;
    fFontPopup->setProperty("names", TRichToolbarModel::FontChoices(
                                         families ? families(fEditor->Vellora()) : QStringList()));
    OpenPopup(fFontPopup, 4);
}

void TVLRBackEditorFMX::ShowSizePopup() {
    if (!fEditor->SamePopupItem()) return;
    if (fSizePopup == nullptr) {
        fSizePopup = MakePopup(QStringLiteral("EditorSizePopup"));
        if (fSizePopup == nullptr) return;
        QVariantList sizes;
        for (int mm = TRichToolbarModel::kFirstSize; mm <= TRichToolbarModel::kLastSize; ++mm)
            sizes << QVariant(QVariantList{TRichToolbarModel::SizeCaption(mm), mm});
        fSizePopup->setProperty("sizes", sizes);
        connect(fSizePopup, SIGNAL(chosen(int)), this, SLOT(OnSizeChosen(int)));
    }
    OpenPopup(fSizePopup, 5);
}

// An empty name or a size of 0 applies nothing and leaves the picker open.
void TVLRBackEditorFMX::FontChosen(const QString& aName) {
    if (!TRichToolbarModel::FontNameFits(aName)) return;
    QMetaObject::invokeMethod(fFontPopup, "close");
    fEditor->ApplyToolbarFont(aName);
}

void TVLRBackEditorFMX::SizeChosen(int aMillimetres) {
    if (aMillimetres <= 0) return;
    QMetaObject::invokeMethod(fSizePopup, "close");
    fEditor->ApplyToolbarSize(aMillimetres);
}

void TVLRBackEditorFMX::PickToolbarColor() {
    if (!fEditor->SamePopupItem()) return;
    // The toolbar's colours are opaque.
    const TAlphaColor initial = fEditor->TextEditor().SelectionColor() | 0xFF000000u;
    std::unique_ptr<IVLRDocumentDialogs> own;
    IVLRDocumentDialogs* dialogs = fEditor->Dialogs(own);
    const std::optional<TAlphaColor> chosen =
        dialogs != nullptr ? dialogs->PickColor(initial) : std::nullopt;
    if (chosen) fEditor->ApplyToolbarColor(*chosen | 0xFF000000u);
}

} // namespace kvt
