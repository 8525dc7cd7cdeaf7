#include "vcl/editor/Editor.h"

#include "core/document/BackSurf.h"
#include "core/document/Item.h"
#include "core/document/Measure.h"
#include "core/document/Settings.h"
#include "core/foundation/Act.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "core/items/RichText.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/editing/EditorSettingsApply.h"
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
    fOverlays.SetTextEditor(&fText);
    ReadDpi();
}

void TVLRBackEditor::ReadDpi() {
    fGeom.SetDpi(logicalDpiX(), logicalDpiY());
    fDrw.SetDpix(fGeom.DpiX());
    fDrw.SetDpiy(fGeom.DpiY());
}

void TVLRBackEditor::SetCursorNumber(int32_t aNumber) {
    fCursor = aNumber;
    setCursor(EditorCursor(aNumber));
}

void TVLRBackEditor::DrawEditor() {
    if (!fGeom.Scroll().fReady) return;
    ++fRepaints;
    // Whatever asked for it may have changed what the items show without telling the
    // document's watchers.
    fLayer.Invalidate();
    update();
    fChanges = {};
}

void TVLRBackEditor::DrawRulers() {
    if (!fGeom.Scroll().fReady) return;
    ++fRepaints;
    update(RulerRegion());
    fChanges = {};
}

QRegion TVLRBackEditor::RulerRegion() const {
    const TKVTShowRulers vis = fEditor->Rulers().Visible();
    const TKVTDimScroll& s = fGeom.Scroll();
    const int w = width();
    const int h = height();
    QRegion r;
    if (vis.Contains(rvLeft)) r += QRect(0, 0, s.lRuler, h);
    if (vis.Contains(rvRight)) r += QRect(w - s.rRuler, 0, s.rRuler, h);
    if (vis.Contains(rvTop)) r += QRect(0, 0, w, s.tRuler);
    if (vis.Contains(rvBottom)) r += QRect(0, h - s.bRuler, w, s.bRuler);
    return r;
}

void TVLRBackEditor::DrawShape() {
    update();
}

void TVLRBackEditor::DrawLinkPointColor() {
    fDrw.aLinkPoint = ColorToARGB(fEditor->SelectionColors().LinkPoint());
}

void TVLRBackEditor::Relayout() {
    fGeom.SetZoom(fEditor->ZScale());
    fGeom.SetDrawScale(fEditor->DrawScale());
    fGeom.SetUnits(fEditor->Units());
    TEditorScrollBar horz;
    TEditorScrollBar vert;
    horz.Position = fEditor->HorzScroll()->value();
    vert.Position = fEditor->VertScroll()->value();
    const TEditorLayoutInput in = fEditor->LayoutInput();
    if (!fGeom.Resize(in, horz, vert, fEditor->Gap())) return;
    ++fRelayouts;
    fChanges = {ceLeftRightRuler, ceTopBottomRuler};
    // The bars follow without running their handlers: the geometry already holds the positions.
    const auto apply = [](QScrollBar* aBar, const TEditorScrollBar& aState) {
        const QSignalBlocker block(aBar);
        aBar->setRange(aState.Minimum, aState.Maximum);
        aBar->setPageStep(std::max(aState.PageStep, 1));
        aBar->setSingleStep(10);
        aBar->setValue(aState.Position);
        aBar->setEnabled(aState.Enabled);
    };
    apply(fEditor->HorzScroll(), horz);
    apply(fEditor->VertScroll(), vert);
    DrawEditor();
}

void TVLRBackEditor::resizeEvent(QResizeEvent*) {
    fEditor->ShowZoom();
    Relayout();
}

void TVLRBackEditor::PaintOn(QPainter& aPainter, float aDeviceScale) {
    ++fPaints;
    TEditorPaintState state = fEditor->PaintState();
    state.DeviceScale = aDeviceScale;
    fDrw.aWarnings.clear();
    TEditorPaint::PaintCached(aPainter, QRectF(rect()), fDrw, fPaint, state, &fOverlays, fLayer);
}

void TVLRBackEditor::paintEvent(QPaintEvent* aEvent) {
    fLastPaintRegion = aEvent->region();
    QPainter p(this);
    // Qt scales the canvas by the device-pixel ratio itself: the pass works in logical pixels.
    PaintOn(p, 1.0f);
}

void TVLRBackEditor::Render(QImage& aImage) {
    QPainter p(&aImage);
    PaintOn(p, 1.0f);
}

// --- Editor ---

TVLRBaseEditor::TVLRBaseEditor(QWidget* aParent) : QWidget(aParent) {
    TAct::Reset();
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
    fBackEdit->DrawLinkPointColor();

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
    connect(fEbUnits, &QToolButton::clicked, this, &TVLRBaseEditor::ClickUnits);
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
    connect(fEbRotate, &QToolButton::clicked, this, [this] {
        if (TVLRShared* doc = Vellora()) doc->RotateLeft();
    });
    connect(fEbRotate, &QToolButton::customContextMenuRequested, this, [this] {
        if (TVLRShared* doc = Vellora()) doc->RotateRight();
    });

    fIni = false;
    AdjustCtrls();
    ShowZoom();
}

TVLRBaseEditor::~TVLRBaseEditor() {
    fBackEdit->DScroll().fReady = false;
    Watch(nullptr);
}

int64_t TVLRBaseEditor::DrawScale() const {
    const TVLRShared* doc = Vellora();
    return doc ? std::max<int64_t>(doc->Measure()->DrawScale(), 1) : 1;
}

TKVTUnits TVLRBaseEditor::Units() const {
    const TVLRShared* doc = Vellora();
    return doc ? doc->Units() : unMM;
}

int32_t TVLRBaseEditor::BarExtent() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int32_t TVLRBaseEditor::ThumbMin() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, this);
}

TEditorLayoutInput TVLRBaseEditor::LayoutInput() const {
    TEditorLayoutInput in;
    in.ClientWidth = width();
    in.ClientHeight = height();
    in.SurfaceWidth = fBackEdit->width();
    in.SurfaceHeight = fBackEdit->height();
    in.Margin = fMargin;
    in.LabelPos = fLabelPos;
    in.Rulers = fRulers.Visible();
    in.RulerSize = fRulers.Size();
    in.BarExtent = BarExtent();
    in.ThumbMin = ThumbMin();
    return in;
}

TEditorPaintState TVLRBaseEditor::PaintState() const {
    TEditorPaintState s;
    s.Document = Vellora();
    s.Geometry = &fBackEdit->Geometry();
    s.MarginColor = fMarginColor;
    s.BackColor = fBackColor;
    s.Zoom = fZScale;
    s.Focused = fBackEdit->hasFocus();
    s.ShowDispWidthHandle = fOptions.Contains(eoResizeDataText);
    s.GridStyle = fGrid.Style();
    s.GridStepColor = fGrid.StepColor();
    s.GridUnitsColor = fGrid.UnitsColor();
    s.GridIncX = fGrid.BaseIncX();
    s.GridIncY = fGrid.BaseIncY();
    s.RefLineColor = fSelColors.RefLine;
    s.RulersLook = RulersLook(fRulers, fSelColors, Vellora(), Units());
    s.Input = fBackEdit->Input().PaintBox();
    return s;
}

// --- Attaching ---

void TVLRBaseEditor::SetLabel(TVLRShared* aValue) {
    if (aValue == Vellora()) return;
    fBaseLab = aValue;
    // Watch detaches from the old document and attaches to the new one, which at once reports
    // its label size.
    Watch(aValue);
    if (aValue) {
        aValue->SetShowDispWidthHandle(fOptions.Contains(eoResizeDataText));
        ShowUnits();
        ShowZoom();
    } else {
        fBackEdit->DrawEditor();
    }
}

// --- Layout ---

void TVLRBaseEditor::AdjustCtrls() {
    const int32_t dx = DpiX();
    const int32_t dy = DpiY();
    const bool zoom = fOptions.Contains(eoZoom);
    const bool units = fOptions.Contains(eoUnits);
    fEbZoom->setVisible(zoom);
    fEbUnits->setVisible(units);
    int32_t left = 0;
    if (zoom) left += ScalePos(2, dx) + ScalePos(60, dx);
    if (units) left += ScalePos(2, dx) + ScalePos(40, dx);
    const bool orto = fOptions.Contains(eoShowOrto);
    fInfoEdOrto->setVisible(orto);
    if (orto && fInfoEdOrto->State() != siNone) fInfoEdOrto->SetState(fOrtoLines ? siOn : siOff);
    fOrtoLeft = left + ScalePos(2, dx);
    if (orto) left += BarExtent();
    left += ScalePos(4, dx);
    fHorzLeft = left;
    fEbSettings->setVisible(fOptions.Contains(eoSettings));
    fEbRotate->setVisible(fOptions.Contains(eoRotate));
    fVertTop = 2;
    if (fEbSettings->isVisibleTo(this)) fVertTop += ScalePos(24, dy) + 2;
    if (fEbRotate->isVisibleTo(this)) fVertTop += ScalePos(24, dy) + 2;
    const bool snap = fOptions.Contains(eoShowSnapToGrid);
    fInfoEdSnap->setVisible(snap);
    if (snap && fInfoEdSnap->State() != siNone)
        fInfoEdSnap->SetState(fSnap.Contains(snGrid) ? siOn : siOff);
    fBackEdit->Drw().aDrawLinkPto = fOptions.Contains(eoDrawLinkPoints);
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

// --- Properties ---

void TVLRBaseEditor::SetGap(int32_t aValue) {
    if (aValue == fGap) return;
    fGap = std::clamp(aValue, 0, 30);
    fBackEdit->Geometry().SetGap(fGap);
}

void TVLRBaseEditor::SetSizeRef(int32_t aValue) {
    if (aValue != fSizeRef) fSizeRef = std::clamp(aValue, 2, 24);
}

void TVLRBaseEditor::SetSizePoint(int32_t aValue) {
    if (aValue != fSizePoint) fSizePoint = std::clamp(aValue, 1, 24);
}

void TVLRBaseEditor::SetMargin(int32_t aValue) {
    if (aValue == fMargin) return;
    fMargin = std::clamp(aValue, 0, 100);
    fBackEdit->Relayout();
}

void TVLRBaseEditor::SetMarginColor(TColor aValue) {
    if (aValue == fMarginColor) return;
    fMarginColor = aValue;
    fBackEdit->DrawEditor();
}

void TVLRBaseEditor::SetLabelPos(TMLVelloraPos aValue) {
    if (aValue == fLabelPos) return;
    fLabelPos = aValue;
    fBackEdit->Relayout();
}

void TVLRBaseEditor::SetEditorOptions(TKVTEditorOptions aValue) {
    if (aValue == fOptions) return;
    fOptions = aValue;
    if (TVLRShared* doc = Vellora())
        doc->SetShowDispWidthHandle(fOptions.Contains(eoResizeDataText));
    AdjustCtrls();
}

void TVLRBaseEditor::SetSnap(TKVTSnapOptions aValue) {
    if (aValue == fSnap) return;
    fSnap = aValue;
    if (fInfoEdSnap->State() != siNone)
        fInfoEdSnap->SetState(fSnap.Contains(snGrid) ? siOn : siOff);
}

void TVLRBaseEditor::SetOrtoLines(bool aValue) {
    if (aValue == fOrtoLines) return;
    fOrtoLines = aValue;
    if (fInfoEdOrto->State() != siNone) fInfoEdOrto->SetState(fOrtoLines ? siOn : siOff);
}

float TVLRBaseEditor::MoveX() {
    return Vellora() ? TEditorSteps::Read(fMoveX, DrawScale(), Units()) : 0.0f;
}

float TVLRBaseEditor::MoveY() {
    return Vellora() ? TEditorSteps::Read(fMoveY, DrawScale(), Units()) : 0.0f;
}

void TVLRBaseEditor::SetMoveX(float aValue) {
    if (Vellora()) fMoveX = TEditorSteps::Write(aValue, DrawScale(), Units());
}

void TVLRBaseEditor::SetMoveY(float aValue) {
    if (Vellora()) fMoveY = TEditorSteps::Write(aValue, DrawScale(), Units());
}

float TVLRBaseEditor::MinMoveValue() const {
    return Vellora() ? TEditorSteps::Min(DrawScale(), Units()) : 0.0f;
}

float TVLRBaseEditor::MaxMoveValue() const {
    return Vellora() ? TEditorSteps::Max(DrawScale(), Units()) : 0.0f;
}

// --- Zoom ---

void TVLRBaseEditor::SetZoom(TKVTZoom aValue) {
    if (aValue == fZoom) return;
    fZoom = aValue;
    if (const auto factor = TZoomModel::Factor(aValue)) fZScale = *factor;
    ShowZoom(); // a fit level computes its factor first
    fBackEdit->Relayout();
}

void TVLRBaseEditor::IncZoom() {
    if (const auto next = TZoomModel::Step(fZScale, true)) SetZoom(*next);
}

void TVLRBaseEditor::DecZoom() {
    if (const auto previous = TZoomModel::Step(fZScale, false)) SetZoom(*previous);
}

void TVLRBaseEditor::ShowZoom() {
    if (fZoom >= zmWidth) {
        // The fit levels: the room the view leaves for the label.
        const auto& s = fBackEdit->Geometry().Scroll();
        TZoomFitInput in;
        in.ClientWidth = width();
        in.ClientHeight = height();
        in.Margin = fMargin;
        in.BarExtent = BarExtent();
        const auto rulers = fRulers.Visible();
        in.RulersWidth = (rulers.Contains(rvLeft) ? ScalePos(fRulers.Size(), DpiX()) : 0) +
                         (rulers.Contains(rvRight) ? ScalePos(fRulers.Size(), DpiX()) : 0);
        in.RulersHeight = (rulers.Contains(rvTop) ? ScalePos(fRulers.Size(), DpiY()) : 0) +
                          (rulers.Contains(rvBottom) ? ScalePos(fRulers.Size(), DpiY()) : 0);
        in.LabelWidth = s.wLab;
        in.LabelHeight = s.hLab;
        fZScale = TZoomModel::Fit(fZoom, in, fZScale).Scale;
    }
    fEbZoom->setText(TZoomModel::Caption(fZScale));
}

void TVLRBaseEditor::ZoomMenuChosen(int32_t aTag) {
    if (const auto zoom = TZoomModel::FromTag(aTag)) SetZoom(*zoom);
}

void TVLRBaseEditor::PopUpZoom() {
    const int32_t tag = TZoomModel::Tag(fZoom);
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

// --- Buttons ---

void TVLRBaseEditor::ShowUnits() {
    fEbUnits->setText(SymUnit(Units(), false));
}

void TVLRBaseEditor::ClickUnits() {
    TVLRShared* doc = Vellora();
    if (!doc) return;
    const TKVTUnits next = NextEditorUnit(doc->EditorMode(), doc->Units());
    if (next != doc->Units()) doc->SetUnits(next);
}

void TVLRBaseEditor::EditSettings() {
    if (!Vellora() || !SettingsDialog) return;
    TEditorSettingsModel model = SettingsModel();
    if (!SettingsDialog(model)) return;
    BeginUpdate();
    struct TEnd {
        TVLRBaseEditor* Editor;
        ~TEnd() { Editor->EndUpdate(); }
    } end{this};
    ApplySettings(model);
}

TEditorSettingsModel TVLRBaseEditor::SettingsModel() {
    return ReadEditorSettings(*this);
}

void TVLRBaseEditor::ApplySettings(const TEditorSettingsModel& aModel) {
    WriteEditorSettings(*this, aModel);
}

// --- Scrolling ---

void TVLRBaseEditor::ChangeScrollHorz(int aValue) {
    auto& s = fBackEdit->DScroll();
    if (!s.fReady) return;
    s.sPosX = std::min(aValue, s.sMaxW);
    fBackEdit->SetChanges({ceTopBottomRuler});
    fBackEdit->DrawEditor();
}

void TVLRBaseEditor::ChangeScrollVert(int aValue) {
    auto& s = fBackEdit->DScroll();
    if (!s.fReady) return;
    s.sPosY = std::min(aValue, s.sMaxH);
    fBackEdit->SetChanges({ceLeftRightRuler});
    fBackEdit->DrawEditor();
}

void TVLRBaseEditor::ScrollToItem(TVLRBaseItem* aItem) {
    if (!aItem) return;
    const TKVTBase c = aItem->CenterPoint();
    const auto& g = fBackEdit->Geometry();
    const TEditorScrollBar horz = BarState(*fHorzScroll);
    const TEditorScrollBar vert = BarState(*fVertScroll);
    const auto target =
        g.EnsureVisibleTarget(c.X, c.Y, fBackEdit->width(), fBackEdit->height(), horz, vert);
    if (target.Y) fVertScroll->setValue(*target.Y);
    if (target.X) fHorzScroll->setValue(*target.X);
}

// --- Batches and repaints ---

void TVLRBaseEditor::BeginUpdate() {
    fControl.BeginUpdate();
}

void TVLRBaseEditor::EndUpdate() {
    fControl.EndUpdate();
}

void TVLRBaseEditor::UpdateRulers(bool aFull) {
    fControl.UpdateRulers(aFull);
}

void TVLRBaseEditor::Invalidate() {
    fBackEdit->update();
}

void TVLRBaseEditor::DrawLinkPointColor() {
    fBackEdit->DrawLinkPointColor();
}

void TVLRBaseEditor::IniEdition(bool aInserting) {
    fControl.IniEdition(aInserting);
}

float TVLRBaseEditor::SizeSelection(int16_t aKind) const {
    TVLRShared* doc = Vellora();
    return doc ? doc->SizeSelection(aKind) : -1.0f;
}

void TVLRBaseEditor::Assign(const TVLRBaseEditor& aSource) {
    SetLabel(aSource.Vellora());
    fRulers.Assign(aSource.fRulers);
    fBackColor = aSource.fBackColor;
    fLabelPos = aSource.fLabelPos;
    fGrid.Assign(aSource.fGrid);
    fSnap = aSource.fSnap;
    fGap = aSource.fGap;
    fSizeRef = aSource.fSizeRef;
    fZoom = aSource.fZoom;
    fMarginColor = aSource.fMarginColor;
    fOptions = aSource.fOptions;
    fShowRefLines = aSource.fShowRefLines;
    SetEnabledMouseFilter(aSource.EnabledMouseFilter());
    AdjustCtrls();
}

// --- Notices ---

void TVLRBaseEditor::UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) {
    fControl.UpdateCtrl(aChange, aValue);
}

TEditorGeometry& TVLRBaseEditor::SurfaceGeometry() {
    return fBackEdit->Geometry();
}

TSurfaceInput& TVLRBaseEditor::SurfaceInput() {
    return fBackEdit->Input();
}

TVLRDraw& TVLRBaseEditor::SurfaceDrw() {
    return fBackEdit->Drw();
}

void TVLRBaseEditor::SetSurfaceChanges(TKVTChanges aValue) {
    fBackEdit->SetChanges(aValue);
}

void TVLRBaseEditor::SurfaceRepaint() {
    fBackEdit->DrawEditor();
}

void TVLRBaseEditor::SurfaceRepaintRulers() {
    fBackEdit->DrawRulers();
}

void TVLRBaseEditor::SurfaceRelayout() {
    fBackEdit->Relayout();
}

// The scroll bars run their handlers: the geometry follows their positions.
void TVLRBaseEditor::ScrollItem(const TKVTBase& aCentre) {
    const TEditorScrollBar horz = BarState(*fHorzScroll);
    const TEditorScrollBar vert = BarState(*fVertScroll);
    const auto target = fBackEdit->Geometry().ScrollItemTarget(
        aCentre.X, aCentre.Y, fBackEdit->width(), fBackEdit->height(), horz, vert);
    if (target.Y) fVertScroll->setValue(*target.Y);
    if (target.X) fHorzScroll->setValue(*target.X);
}

void TVLRBaseEditor::SetSurfaceCursor(int32_t aNumber) {
    fBackEdit->SetCursorNumber(aNumber);
}

void TVLRBaseEditor::FocusSurface() {
    fBackEdit->setFocus();
}

} // namespace kvt
