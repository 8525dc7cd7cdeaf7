#include "fmx/editor/BackEditorFMX.h"

#include "core/items/RichText.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/editing/RichToolbar.h"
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
#include <QWheelEvent>
#include <cmath>

namespace kvt {

namespace {

TShiftState ShiftOf(Qt::KeyboardModifiers aMods, Qt::MouseButtons aButtons = {}) {
    TShiftState s;
    if (aMods & Qt::ShiftModifier) s.Include(ssShift);
    if (aMods & Qt::ControlModifier) s.Include(ssCtrl);
    if (aMods & Qt::AltModifier) s.Include(ssAlt);
    if (aButtons & Qt::LeftButton) s.Include(ssLeft);
    if (aButtons & Qt::RightButton) s.Include(ssRight);
    if (aButtons & Qt::MiddleButton) s.Include(ssMiddle);
    return s;
}

TMouseButton ButtonOf(Qt::MouseButton aButton) {
    switch (aButton) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

QPoint PointOf(const QPointF& aPos) {
    return {static_cast<int>(std::floor(aPos.x())), static_cast<int>(std::floor(aPos.y()))};
}

} // namespace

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

TEditorGeometry& TVLRBackEditorFMX::Geometry() {
    return fEditor->Geometry();
}
TVLRDraw& TVLRBackEditorFMX::Drw() {
    return fEditor->Drw();
}
TKVTChanges TVLRBackEditorFMX::Changes() const {
    return fEditor->Changes();
}
void TVLRBackEditorFMX::SetChanges(TKVTChanges aValue) {
    fEditor->SetChanges(aValue);
}
TSurfaceInput& TVLRBackEditorFMX::Input() {
    return fEditor->Input();
}
TKeyCommands& TVLRBackEditorFMX::Keys() {
    return fEditor->Keys();
}
TSurfaceOverlays& TVLRBackEditorFMX::Overlays() {
    return fEditor->Overlays();
}
TInPlaceTextEditor& TVLRBackEditorFMX::TextEditor() {
    return fEditor->TextEditor();
}
bool TVLRBackEditorFMX::Inserting() const {
    return fEditor->Inserting();
}
void TVLRBackEditorFMX::SetInserting(bool aValue) {
    fEditor->SetInserting(aValue);
}
int32_t TVLRBackEditorFMX::CursorNumber() const {
    return fEditor->CursorNumber();
}
void TVLRBackEditorFMX::SetCursorNumber(int32_t aNumber) {
    fEditor->SetCursor(aNumber);
}
void TVLRBackEditorFMX::DrawEditor() {
    fEditor->DrawEditor();
}
void TVLRBackEditorFMX::DrawShape() {
    fEditor->DrawShape();
}
void TVLRBackEditorFMX::Relayout() {
    fEditor->Relayout();
}
void TVLRBackEditorFMX::DrawLinkPointColor() {
    fEditor->DrawLinkPointColor();
}
void TVLRBackEditorFMX::KeyPress(const QString& aText) {
    fEditor->KeyPress(aText);
}
int32_t TVLRBackEditorFMX::Paints() const {
    return fEditor->Paints();
}
int32_t TVLRBackEditorFMX::RepaintRequests() const {
    return fEditor->RepaintRequests();
}
int32_t TVLRBackEditorFMX::Relayouts() const {
    return fEditor->Relayouts();
}
const TEditorLayerCache& TVLRBackEditorFMX::LayerCache() const {
    return fEditor->LayerCache();
}

void TVLRBackEditorFMX::geometryChange(const QRectF& aNew, const QRectF& aOld) {
    QQuickPaintedItem::geometryChange(aNew, aOld);
    if (aNew.size() == aOld.size()) return;
    fEditor->ShowZoom();
    fEditor->Relayout();
}

void TVLRBackEditorFMX::paint(QPainter* aPainter) {
    fEditor->Paint(*aPainter, QRectF(0, 0, width(), height()), 1.0f);
}

void TVLRBackEditorFMX::Render(QImage& aImage) {
    QPainter p(&aImage);
    fEditor->Paint(p, QRectF(0, 0, width(), height()), 1.0f);
}

// --- Pointer ---

void TVLRBackEditorFMX::mousePressEvent(QMouseEvent* e) {
    forceActiveFocus(Qt::MouseFocusReason);
    const QPoint p = PointOf(e->position());
    Input().MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    e->accept();
}

void TVLRBackEditorFMX::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = PointOf(e->position());
    Input().MouseMove(ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TVLRBackEditorFMX::hoverMoveEvent(QHoverEvent* e) {
    const QPoint p = PointOf(e->position());
    Input().MouseMove(ShiftOf(e->modifiers()), p.x(), p.y());
}

// A release outside the surface ends the drag at the nearest point of the surface.
void TVLRBackEditorFMX::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = PointOf(e->position());
    const int32_t x =
        std::clamp(p.x(), 0, std::max(0, static_cast<int32_t>(std::lround(width())) - 1));
    const int32_t y =
        std::clamp(p.y(), 0, std::max(0, static_cast<int32_t>(std::lround(height())) - 1));
    Input().MouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), x, y);
}

// Qt sends this in place of the second press of a double click: that press never reaches the
// document's pick; the double click runs at the event's position.
void TVLRBackEditorFMX::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint p = PointOf(e->position());
    Input().DblClick(p.x(), p.y());
    e->accept();
}

void TVLRBackEditorFMX::wheelEvent(QWheelEvent* e) {
    if (!fEditor->Options().Contains(eoMouseWheel)) {
        e->ignore();
        return;
    }
    // Shift+wheel may arrive turned horizontal: the component that moved is the turn. One
    // notch is 120; a finer wheel's parts add up to notches.
    const QPoint d = e->angleDelta();
    fWheelRest += d.y() != 0 ? d.y() : d.x();
    const TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
    constexpr int32_t kNotch = 120;
    while (fWheelRest >= kNotch || fWheelRest <= -kNotch) {
        const int32_t notch = fWheelRest > 0 ? kNotch : -kNotch;
        fWheelRest -= notch;
        Input().Wheel(notch, shift);
    }
    e->accept();
}

// --- Keys ---

void TVLRBackEditorFMX::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    fEditor->InputKeyDown(e->key(), ShiftOf(mods));
    // Ctrl and Ctrl+Shift are commands, whatever text the platform gives them; Ctrl+Alt (AltGr)
    // types.
    if (mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier))
        KeyPress(e->text());
    // Tab and Backtab cycle the selection: the focus stays here.
    e->accept();
}

void TVLRBackEditorFMX::inputMethodEvent(QInputMethodEvent* e) {
    KeyPress(e->commitString());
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
        this, [this, show] { (this->*show)(); }, Qt::QueuedConnection);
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
    const auto& rects = TextEditor().Toolbar().Rects();
    QPointF at(0, 0);
    if (TextEditor().Toolbar().Visible() && aButton < static_cast<int>(rects.size()))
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
    QStringList names = EditorFMXHooks().FontFamilies
                            ? EditorFMXHooks().FontFamilies(fEditor->Vellora())
                            : QStringList();
    // The tag language has no escape: a name with "<" or ">" would break the text's tags.
    names.removeIf([](const QString& aName) {
        return aName.isEmpty() || aName.contains(u'<') || aName.contains(u'>');
    });
    fFontPopup->setProperty("names", names);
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
    if (aName.isEmpty() || aName.contains(u'<') || aName.contains(u'>')) return;
    QMetaObject::invokeMethod(fFontPopup, "close");
    if (fEditor->SamePopupItem()) TextEditor().ApplyFontNameToSelection(aName);
}

void TVLRBackEditorFMX::SizeChosen(int aMillimetres) {
    if (aMillimetres <= 0) return;
    QMetaObject::invokeMethod(fSizePopup, "close");
    if (fEditor->SamePopupItem()) TextEditor().ApplySizeToSelection(aMillimetres);
}

void TVLRBackEditorFMX::PickToolbarColor() {
    if (!fEditor->SamePopupItem() || !EditorFMXHooks().PickColor) return;
    const QColor initial = QColor(QRgb(TextEditor().SelectionColor()));
    EditorFMXHooks().PickColor(*this, initial, [this](std::optional<QColor> aColor) {
        if (!aColor || !fEditor->SamePopupItem()) return;
        TextEditor().ApplyColorToSelection(TAlphaColor(aColor->rgb()) | 0xFF000000u);
    });
}

} // namespace kvt
