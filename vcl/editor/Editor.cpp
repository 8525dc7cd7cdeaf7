#include "vcl/editor/Editor.h"

#include "core/document/items/LibSymbol.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorPanelLayout.h"
#include "draw/editor/ZoomModel.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/FormDialogs.h"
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

void TVLRBackEditor::resizeEvent(QResizeEvent*) {
    fEditor->SurfaceResized();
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
    SetDpi(fBackEdit->logicalDpiX(), fBackEdit->logicalDpiY());

    fEbZoom = SmallButton(this);
    fEbZoom->setPopupMode(QToolButton::MenuButtonPopup);
    fPopZoom = new QMenu(fEbZoom);
    auto* group = new QActionGroup(fPopZoom);
    group->setExclusive(true);
    const QStringList captions = TZoomModel::ListCaptions();
    for (int32_t i = 0; i < captions.size(); ++i) {
        const auto zoom = TZoomModel::ListZoom(i);
        if (!zoom) {
            fPopZoom->addSeparator()->setData(0);
            continue;
        }
        const int32_t tag = TZoomModel::Tag(*zoom);
        QAction* a = fPopZoom->addAction(captions[i]);
        a->setData(tag);
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, tag] { ZoomMenuChosen(tag); });
    }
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

int32_t TVLRBaseEditor::HorzBarLeftMargin() const {
    return fHorzScroll->x();
}

int32_t TVLRBaseEditor::BarExtent() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int32_t TVLRBaseEditor::ThumbMin() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, this);
}

// --- Layout ---

void TVLRBaseEditor::AdjustCtrls() {
    const TKVTEditorOptions options = Options();
    fEbZoom->setVisible(options.Contains(eoZoom));
    fEbUnits->setVisible(options.Contains(eoUnits));
    fInfoEdOrto->setVisible(options.Contains(eoShowOrto));
    if (options.Contains(eoShowOrto)) Show(TEditorShow::Orto);
    fEbSettings->setVisible(options.Contains(eoSettings));
    fEbRotate->setVisible(options.Contains(eoRotate));
    fInfoEdSnap->setVisible(options.Contains(eoShowSnapToGrid));
    if (options.Contains(eoShowSnapToGrid)) Show(TEditorShow::Snap);
    const TEditorPanelLayout l =
        TEditorPanelLayout::Place(options, width(), height(), BarExtent(), DpiX(), DpiY());
    fHorzScroll->setGeometry(l.HorzBar);
    fVertScroll->setGeometry(l.VertBar);
    fBackEdit->setGeometry(l.Surface);
    fEbZoom->setGeometry(l.Zoom);
    fEbUnits->setGeometry(l.Units);
    fInfoEdOrto->setGeometry(l.Orto);
    fEbSettings->setGeometry(l.Settings);
    fEbRotate->setGeometry(l.Rotate);
    fInfoEdSnap->setGeometry(l.Snap);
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
    const QStringList captions = TZoomModel::ListCaptions();
    for (QAction* a : fPopZoom->actions())
        if (const auto zoom = TZoomModel::FromTag(a->data().toInt()))
            a->setText(captions[TZoomModel::ListIndex(*zoom)]);
}

void TVLRBaseEditor::EditSettings() {
    TVLRShared* doc = Vellora();
    if (doc == nullptr) return;
    TEditorSettingsModel model = SettingsModel();
    std::unique_ptr<IVLRDocumentDialogs> own;
    if (Dialogs(own)->EditorSettings(*doc, model)) ApplySettingsBatch(model);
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

IVLRDocumentDialogs* TVLRBaseEditor::Dialogs(std::unique_ptr<IVLRDocumentDialogs>& aOwn) {
    return &DocumentDialogsOf(Vellora(), aOwn);
}

void TVLRBaseEditor::Beep() {
    DialogServices().Beep();
}

} // namespace kvt
