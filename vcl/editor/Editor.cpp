#include "vcl/editor/Editor.h"

#include "core/document/LibSymbol.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "draw/document/Shared.h"
#include "draw/editing/ZoomModel.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/editor/EditorCursors.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace kvt {

namespace {

// A scroll bar as the geometry's scroll targets read it.
TEditorScrollBar BarState(const QScrollBar& aBar) {
    return {aBar.isEnabled(), aBar.minimum(), aBar.maximum(), aBar.pageStep(), aBar.value()};
}

QToolButton* SmallButton(QWidget* aParent) {
    auto* b = new QToolButton(aParent);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(7);
    b->setFont(f);
    b->setFocusPolicy(Qt::NoFocus);
    b->hide();
    return b;
}

} // namespace

// --- Status cell ---

TVLRInfoEd::TVLRInfoEd(QWidget* aParent, TKVTTypeInfo aType) : QWidget(aParent), fModel(aType) {
    hide();
}

void TVLRInfoEd::SetState(TKVTStateInfo aValue) {
    if (fModel.SetState(aValue)) update();
}

void TVLRInfoEd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    fModel.Paint(p, width(), height());
}

// --- Surface ---

TVLRBackEditor::TVLRBackEditor(TVLRBaseEditor* aEditor) : QWidget(aEditor), fEditor(aEditor) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Composed characters arrive as committed input-method text.
    setAttribute(Qt::WA_InputMethodEnabled);
}

TEditorGeometry& TVLRBackEditor::Geometry() {
    return fEditor->Geometry();
}
TVLRDraw& TVLRBackEditor::Drw() {
    return fEditor->Drw();
}
TKVTChanges TVLRBackEditor::Changes() const {
    return fEditor->Changes();
}
void TVLRBackEditor::SetChanges(TKVTChanges aValue) {
    fEditor->SetChanges(aValue);
}
bool TVLRBackEditor::Inserting() const {
    return fEditor->Inserting();
}
void TVLRBackEditor::SetInserting(bool aValue) {
    fEditor->SetInserting(aValue);
}
TSurfaceInput& TVLRBackEditor::Input() {
    return fEditor->Input();
}
TKeyCommands& TVLRBackEditor::Keys() {
    return fEditor->Keys();
}
TSurfaceOverlays& TVLRBackEditor::Overlays() {
    return fEditor->Overlays();
}
TInPlaceTextEditor& TVLRBackEditor::TextEditor() {
    return fEditor->TextEditor();
}
int32_t TVLRBackEditor::CursorNumber() const {
    return fEditor->CursorNumber();
}
void TVLRBackEditor::SetCursorNumber(int32_t aNumber) {
    fEditor->SetCursor(aNumber);
}
int32_t TVLRBackEditor::Paints() const {
    return fEditor->Paints();
}
int32_t TVLRBackEditor::RepaintRequests() const {
    return fEditor->RepaintRequests();
}
int32_t TVLRBackEditor::Relayouts() const {
    return fEditor->Relayouts();
}
void TVLRBackEditor::DrawEditor() {
    fEditor->DrawEditor();
}
void TVLRBackEditor::DrawShape() {
    fEditor->DrawShape();
}
void TVLRBackEditor::DrawRulers() {
    fEditor->DrawRulers();
}
QRegion TVLRBackEditor::RulerRegion() const {
    return fEditor->RulerRegion();
}
const TEditorLayerCache& TVLRBackEditor::LayerCache() const {
    return fEditor->LayerCache();
}
void TVLRBackEditor::Relayout() {
    fEditor->Relayout();
}
void TVLRBackEditor::DrawLinkPointColor() {
    fEditor->DrawLinkPointColor();
}
void TVLRBackEditor::KeyPress(const QString& aText) {
    fEditor->KeyPress(aText);
}

void TVLRBackEditor::ReadDpi() {
    Geometry().SetDpi(logicalDpiX(), logicalDpiY());
    Drw().SetDpix(Geometry().DpiX());
    Drw().SetDpiy(Geometry().DpiY());
}

void TVLRBackEditor::resizeEvent(QResizeEvent*) {
    fEditor->ShowZoom();
    fEditor->Relayout();
}

void TVLRBackEditor::paintEvent(QPaintEvent* aEvent) {
    fLastPaintRegion = aEvent->region();
    QPainter p(this);
    // Qt scales the canvas by the device-pixel ratio itself: the pass works in logical pixels.
    fEditor->Paint(p, QRectF(rect()), 1.0f);
}

void TVLRBackEditor::Render(QImage& aImage) {
    QPainter p(&aImage);
    fEditor->Paint(p, QRectF(rect()), 1.0f);
}

// --- Editor ---

TVLRBaseEditor::TVLRBaseEditor(QWidget* aParent)
    : QWidget(aParent), TEditorCore(static_cast<IEditorPort&>(*this)) {
    fHorzScroll = new QScrollBar(Qt::Horizontal, this);
    fVertScroll = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {fHorzScroll, fVertScroll}) {
        bar->setSingleStep(10);
        bar->setPageStep(50);
        bar->setRange(0, 0);
    }
    connect(fHorzScroll, &QScrollBar::valueChanged, this, &TVLRBaseEditor::ChangeScrollHorz);
    connect(fVertScroll, &QScrollBar::valueChanged, this, &TVLRBaseEditor::ChangeScrollVert);
    fBackEdit = new TVLRBackEditor(this);
    fBackEdit->ReadDpi();

    fEbZoom = SmallButton(this);
    fEbZoom->setPopupMode(QToolButton::MenuButtonPopup);
    fPopZoom = new QMenu(fEbZoom);
    auto* group = new QActionGroup(fPopZoom);
    group->setExclusive(true);
    const auto addItem = [&](const QString& aCaption, int32_t aTag) {
        QAction* a = fPopZoom->addAction(aCaption);
        a->setData(aTag);
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, aTag] { ZoomMenuChosen(aTag); });
    };
    for (int z = zm25; z <= zm500; ++z) {
        const int32_t tag = TZoomModel::Tag(static_cast<TKVTZoom>(z));
        addItem(QStringLiteral("%1 %").arg(tag), tag);
    }
    fPopZoom->addSeparator()->setData(0);
    addItem(TVLRMsg::GetPropValue(QStringLiteral("Width")), 1);
    addItem(TVLRMsg::GetPropValue(QStringLiteral("Height")), 2);
    addItem(TVLRMsg::GetDialogsValue(QStringLiteral("Fit")), 3);
    fEbZoom->setMenu(fPopZoom);
    connect(fPopZoom, &QMenu::aboutToShow, this, &TVLRBaseEditor::PopUpZoom);
    connect(fEbZoom, &QToolButton::clicked, this, [this] { fEbZoom->showMenu(); });

    fEbUnits = SmallButton(this);
    connect(fEbUnits, &QToolButton::clicked, this, [this] { ClickUnits(); });
    fInfoEdOrto = new TVLRInfoEd(this, tiOrto);
    fInfoEdSnap = new TVLRInfoEd(this, tiSnapToGrid);
    fEbSettings = SmallButton(this);
    fEbSettings->setIcon(QIcon(EditorButtonPicture(QStringLiteral("settings"))));
    fEbSettings->setToolTip(TVLRMsg::GetEditorValue(QStringLiteral("Settings")));
    connect(fEbSettings, &QToolButton::clicked, this, &TVLRBaseEditor::EditSettings);
    fEbRotate = SmallButton(this);
    fEbRotate->setIcon(QIcon(EditorButtonPicture(QStringLiteral("rotate"))));
    // The left button turns the sheet left, the right button right.
    fEbRotate->setToolTip(tr("Turn the sheet by 90°: click to the left, right-click to the right"));
    fEbRotate->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fEbRotate, &QToolButton::clicked, this, [this] { Rotate(false); });
    connect(fEbRotate, &QToolButton::customContextMenuRequested, this, [this] { Rotate(true); });

    fIni = false;
    AdjustCtrls();
    ShowZoom();
}

TVLRBaseEditor::~TVLRBaseEditor() {
    DScroll().fReady = false;
    Watch(nullptr);
}

int32_t TVLRBaseEditor::BarExtent() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int32_t TVLRBaseEditor::ThumbMin() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, this);
}

// --- Layout ---

void TVLRBaseEditor::AdjustCtrls() {
    const int32_t dx = DpiX();
    const int32_t dy = DpiY();
    const TKVTEditorOptions options = Options();
    const bool zoom = options.Contains(eoZoom);
    const bool units = options.Contains(eoUnits);
    fEbZoom->setVisible(zoom);
    fEbUnits->setVisible(units);
    int32_t left = 0;
    if (zoom) left += ScalePos(2, dx) + ScalePos(60, dx);
    if (units) left += ScalePos(2, dx) + ScalePos(40, dx);
    const bool orto = options.Contains(eoShowOrto);
    fInfoEdOrto->setVisible(orto);
    if (orto) Show(TEditorShow::Orto);
    fOrtoLeft = left + ScalePos(2, dx);
    if (orto) left += BarExtent();
    left += ScalePos(4, dx);
    fHorzLeft = left;
    fEbSettings->setVisible(options.Contains(eoSettings));
    fEbRotate->setVisible(options.Contains(eoRotate));
    fVertTop = 2;
    if (fEbSettings->isVisibleTo(this)) fVertTop += ScalePos(24, dy) + 2;
    if (fEbRotate->isVisibleTo(this)) fVertTop += ScalePos(24, dy) + 2;
    const bool snap = options.Contains(eoShowSnapToGrid);
    fInfoEdSnap->setVisible(snap);
    if (snap) Show(TEditorShow::Snap);
    PlaceChildren();
}

// The bars keep the margins the panel gave them: the horizontal one 4 above and below and the
// vertical bar's width + 8 on the right, the vertical one 4 on each side; the surface fills
// the rest less 2 on every side.
void TVLRBaseEditor::PlaceChildren() {
    const int32_t w = width();
    const int32_t h = height();
    const int32_t bar = BarExtent();
    const int32_t dx = DpiX();
    const int32_t dy = DpiY();
    const int32_t hTop = h - 4 - bar;
    fHorzScroll->setGeometry(fHorzLeft, hTop, std::max(0, w - fHorzLeft - (bar + 8)), bar);
    const int32_t vLeft = w - 4 - bar;
    fVertScroll->setGeometry(vLeft, fVertTop, bar, std::max(0, hTop - 4 - 3 - fVertTop));
    fBackEdit->setGeometry(2, 2, std::max(0, vLeft - 4 - 4), std::max(0, hTop - 4 - 4));
    const int32_t zoomW = ScalePos(60, dx);
    fEbZoom->setGeometry(ScalePos(2, dx), hTop - 2, zoomW, bar + 4);
    const int32_t unitsLeft =
        fEbZoom->isVisibleTo(this) ? ScalePos(2, dx) + zoomW + ScalePos(2, dx) : ScalePos(2, dx);
    fEbUnits->setGeometry(unitsLeft, hTop - 2, ScalePos(40, dx), bar + 4);
    fInfoEdOrto->setGeometry(fOrtoLeft, hTop, bar, bar);
    const int32_t buttonH = ScalePos(24, dy);
    fEbSettings->setGeometry(vLeft - 2, ScalePos(2, dy), bar + 4, buttonH);
    const int32_t rotateTop = fEbSettings->isVisibleTo(this)
                                  ? ScalePos(2, dy) + buttonH + ScalePos(2, dy)
                                  : ScalePos(2, dy);
    fEbRotate->setGeometry(vLeft - 2, rotateTop, bar + 4, buttonH);
    fInfoEdSnap->setGeometry(vLeft, hTop, bar, bar);
}

void TVLRBaseEditor::resizeEvent(QResizeEvent*) {
    if (fIni) return;
    AdjustCtrls();
}

// --- Zoom ---

void TVLRBaseEditor::ZoomMenuChosen(int32_t aTag) {
    if (const auto zoom = TZoomModel::FromTag(aTag)) SetZoom(*zoom);
}

void TVLRBaseEditor::PopUpZoom() {
    const int32_t tag = TZoomModel::Tag(Zoom());
    for (QAction* a : fPopZoom->actions()) {
        if (a->isCheckable() && a->data().toInt() == tag) {
            a->setChecked(true);
            break;
        }
    }
}

void TVLRBaseEditor::FillLanguage() {
    for (QAction* a : fPopZoom->actions()) {
        switch (a->data().toInt()) {
        case 1: a->setText(TVLRMsg::GetPropValue(QStringLiteral("Width"))); break;
        case 2: a->setText(TVLRMsg::GetPropValue(QStringLiteral("Height"))); break;
        case 3: a->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Fit"))); break;
        default: break;
        }
    }
}

void TVLRBaseEditor::EditSettings() {
    if (!Vellora() || !SettingsDialog) return;
    TEditorSettingsModel model = SettingsModel();
    if (SettingsDialog(model)) ApplySettingsBatch(model);
}

void TVLRBaseEditor::Assign(const TVLRBaseEditor& aSource) {
    TEditorCore::Assign(aSource);
    AdjustCtrls();
}

// --- Port ---

TEditorFrame TVLRBaseEditor::Frame() const {
    TEditorFrame f;
    f.ClientWidth = width();
    f.ClientHeight = height();
    f.SurfaceWidth = fBackEdit->width();
    f.SurfaceHeight = fBackEdit->height();
    f.BarExtent = BarExtent();
    f.ThumbMin = ThumbMin();
    f.Focused = fBackEdit->hasFocus();
    f.Horz = BarState(*fHorzScroll);
    f.Vert = BarState(*fVertScroll);
    return f;
}

void TVLRBaseEditor::Repaint(const QRegion& aRegion) {
    if (aRegion.isEmpty())
        fBackEdit->update();
    else
        fBackEdit->update(aRegion);
}

void TVLRBaseEditor::ShowCursor(int32_t aNumber) {
    fBackEdit->setCursor(EditorCursor(aNumber));
}

void TVLRBaseEditor::Focus() {
    fBackEdit->setFocus();
}

// The bars follow without running their handlers: the geometry already holds the positions.
void TVLRBaseEditor::SetBars(const TEditorScrollBar& aHorz, const TEditorScrollBar& aVert) {
    const auto apply = [](QScrollBar* aBar, const TEditorScrollBar& aState) {
        const QSignalBlocker block(aBar);
        aBar->setRange(aState.Minimum, aState.Maximum);
        aBar->setPageStep(std::max(aState.PageStep, 1));
        aBar->setSingleStep(10);
        aBar->setValue(aState.Position);
        aBar->setEnabled(aState.Enabled);
    };
    apply(fHorzScroll, aHorz);
    apply(fVertScroll, aVert);
}

void TVLRBaseEditor::ScrollTo(bool aHorizontal, int32_t aValue) {
    (aHorizontal ? fHorzScroll : fVertScroll)->setValue(aValue);
}

// The scroll bars run their handlers: the geometry follows their positions.
void TVLRBaseEditor::CentreOn(const TKVTBase& aCentre) {
    const auto target =
        Geometry().ScrollItemTarget(aCentre.X, aCentre.Y, fBackEdit->width(), fBackEdit->height(),
                                    BarState(*fHorzScroll), BarState(*fVertScroll));
    if (target.Y) fVertScroll->setValue(*target.Y);
    if (target.X) fHorzScroll->setValue(*target.X);
}

void TVLRBaseEditor::Show(TEditorShow aWhat) {
    switch (aWhat) {
    case TEditorShow::Zoom: fEbZoom->setText(TZoomModel::Caption(ZScale())); break;
    case TEditorShow::Units: fEbUnits->setText(UnitsCaption()); break;
    case TEditorShow::Snap:
        if (fInfoEdSnap->State() != siNone)
            fInfoEdSnap->SetState(Snap().Contains(snGrid) ? siOn : siOff);
        break;
    case TEditorShow::Orto:
        if (fInfoEdOrto->State() != siNone) fInfoEdOrto->SetState(OrtoLines() ? siOn : siOff);
        break;
    case TEditorShow::Options: AdjustCtrls(); break;
    case TEditorShow::ZoomSet:
    case TEditorShow::Settings: break;
    }
}

void TVLRBaseEditor::PointerEvent(TSurfaceEvent aKind, TMouseButton aButton, TShiftState aShift,
                                  float aX, float aY) {
    switch (aKind) {
    case TSurfaceEvent::Down:
        if (OnMouseDown) OnMouseDown(fBackEdit, aButton, aShift, aX, aY);
        break;
    case TSurfaceEvent::Move:
        if (OnMouseMove) OnMouseMove(fBackEdit, aShift, aX, aY);
        break;
    case TSurfaceEvent::Up:
        if (OnMouseUp) OnMouseUp(fBackEdit, aButton, aShift, aX, aY);
        break;
    }
}

std::optional<std::unique_ptr<TVLRBaseLibSymbol>> TVLRBaseEditor::PickSymbol(TVLRShared& aDocument,
                                                                             QString& aCategory) {
    return DialogServices().PickSymbol(aDocument, aDocument.LibraryFolder(), aCategory, this);
}

void TVLRBaseEditor::ShowToolbarPicker(TInPlaceTextEditor::TToolbarRequest aRequest) {
    fBackEdit->ShowToolbarPicker(aRequest);
}

void TVLRBaseEditor::Beep() {
    DialogServices().Beep();
}

} // namespace kvt
