#include "fmx/editor/EditorFMX.h"

#include "core/document/items/Item.h"
#include "core/document/items/LibSymbol.h"
#include "core/document/settings/BackSurf.h"
#include "core/document/settings/Measure.h"
#include "core/document/settings/Settings.h"
#include "core/foundation/Act.h"
#include "core/foundation/Units.h"
#include "core/items/RichText.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorCursorTable.h"
#include "draw/editor/EditorSettingsApply.h"
#include "fmx/controls/InfoEdFMX.h"
#include "fmx/controls/ResButtonFMX.h"
#include "fmx/dialogs/QuickDialogs.h"
#include "fmx/document/DeletionHoldFMX.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/editor/BackEditorFMX.h"

#include <QCursor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

int ModifiersOf(TShiftState aShift) {
    int m = 0;
    if (aShift.Contains(ssShift)) m |= Qt::ShiftModifier;
    if (aShift.Contains(ssCtrl)) m |= Qt::ControlModifier;
    if (aShift.Contains(ssAlt)) m |= Qt::AltModifier;
    return m;
}

int ButtonValue(TMouseButton aButton) {
    switch (aButton) {
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

// The Quick editor's cursors: the platform's arrow and sizing shapes, the pointing hand for
// the link tools and the cross for every other tool.
Qt::CursorShape CursorShape(int32_t aNumber) {
    if (const auto shape = SystemCursorShape(aNumber)) return *shape;
    const char* family = EditorCursorFamily(aNumber);
    return family != nullptr && qstrcmp(family, "link") == 0 ? Qt::PointingHandCursor
                                                             : Qt::CrossCursor;
}

} // namespace

TEditorFMXHooks& EditorFMXHooks() {
    static TEditorFMXHooks hooks;
    return hooks;
}

// --- Construction ---

TVLREditorFMX::TVLREditorFMX(QQuickItem* aParent)
    : QQuickItem(aParent), TEditorCore(static_cast<IEditorPort&>(*this)) {
    setFlag(ItemHasContents, false);
    // Every conversion at 96 dpi; without a document a label of 200 × 200 pixels.
    SetDpi(TVLRBackEditorFMX::kDpi, TVLRBackEditorFMX::kDpi);
    Geometry().SetLabel(200, 200, 200000, 200000);
    Geometry().Scroll().gapScroll = 10;
    fZoomItems = TZoomModel::ListCaptions();
    // The settings objects live as long as the editor, whoever reads them.
    for (QObject* part : std::initializer_list<QObject*>{&fRulersFMX, &fGridFMX, &fSelColorsFMX})
        QQmlEngine::setObjectOwnership(part, QQmlEngine::CppOwnership);
    AddCtrls();
    fIni = false;
}

TVLREditorFMX::~TVLREditorFMX() {
    DScroll().fReady = false;
    QObject::disconnect(fGoneLink);
    Watch(nullptr);
}

QQuickItem* TVLREditorFMX::CreateQml(const QString& aType) {
    QQmlEngine* engine = qmlEngine(this);
    if (engine == nullptr) return nullptr;
    QQmlComponent component(engine);
    component.setData(QStringLiteral("import Vellora\n%1 {}\n").arg(aType).toUtf8(),
                      QUrl(QStringLiteral("qrc:/Vellora/editor/%1Host.qml").arg(aType)));
    auto* item = qobject_cast<QQuickItem*>(component.create(qmlContext(this)));
    if (item == nullptr) return nullptr;
    item->setParent(this);
    item->setVisible(false);
    return item;
}

QQmlEngine* TVLREditorFMX::Engine() const {
    for (const QQuickItem* item = this; item != nullptr; item = item->parentItem())
        if (QQmlEngine* engine = qmlEngine(item)) return engine;
    return fBaseLab != nullptr ? qmlEngine(fBaseLab.data()) : nullptr;
}

void TVLREditorFMX::AddControl(QQuickItem* aControl, int32_t aRow, int32_t aColumn,
                               int32_t aRowSpan, int32_t aColSpan) {
    if (!fLayout.AddCell(aControl, aRow, aColumn, aRowSpan, aColSpan)) return;
    if (aControl == nullptr) return;
    // The editor owns its controls, not only shows them.
    aControl->setParent(this);
    aControl->setParentItem(this);
}

void TVLREditorFMX::AddCtrls() {
    // Children go last to first; the surface's geometry is rebuilt with it.
    if (fBackEdit != nullptr) DScroll().fReady = false;
    const auto drop = [](auto*& aItem) {
        if (aItem == nullptr) return;
        aItem->setParentItem(nullptr);
        delete aItem;
        aItem = nullptr;
    };
    drop(fEbRotate);
    drop(fEbSettings);
    drop(fInfoEdSnap);
    drop(fInfoEdOrto);
    drop(fEbUnits);
    drop(fEbZoom);
    drop(fBackEdit);
    drop(fVertScroll);
    drop(fHorzScroll);
    fLayout.Clear();

    fHorzScroll = CreateQml(QStringLiteral("EditorScrollBar"));
    if (fHorzScroll != nullptr) {
        fHorzScroll->setProperty("orientation", Qt::Horizontal);
        connect(fHorzScroll, SIGNAL(positionChanged()), this, SLOT(OnHorzMoved()));
    }
    AddControl(fHorzScroll, 3, 3, 1, 1);
    fVertScroll = CreateQml(QStringLiteral("EditorScrollBar"));
    if (fVertScroll != nullptr) {
        fVertScroll->setProperty("orientation", Qt::Vertical);
        connect(fVertScroll, SIGNAL(positionChanged()), this, SLOT(OnVertMoved()));
    }
    AddControl(fVertScroll, 2, 4, 1, 1);
    fBackEdit = new TVLRBackEditorFMX(*this);
    AddControl(fBackEdit, 0, 0, 3, 4);
    fEbZoom = CreateQml(QStringLiteral("EditorZoomCombo"));
    if (fEbZoom != nullptr) {
        fEbZoom->setProperty("model", fZoomItems);
        fEbZoom->setProperty("currentIndex", ZoomIndex());
        connect(fEbZoom, SIGNAL(activated(int)), this, SLOT(OnZoomChosen(int)));
    }
    AddControl(fEbZoom, 3, 0, 1, 1);
    fEbUnits = CreateQml(QStringLiteral("EditorUnitsButton"));
    if (fEbUnits != nullptr) {
        fEbUnits->setCursor(QCursor(Qt::PointingHandCursor));
        connect(fEbUnits, SIGNAL(clicked()), this, SLOT(OnClickUnits()));
    }
    AddControl(fEbUnits, 3, 1, 1, 1);
    fInfoEdOrto = new TVLRInfoEdFMX(nullptr, tiOrto);
    AddControl(fInfoEdOrto, 3, 2, 1, 1);
    fInfoEdSnap = new TVLRInfoEdFMX(nullptr, tiSnapToGrid);
    AddControl(fInfoEdSnap, 3, 4, 1, 1);
    fEbSettings = new TResButtonFMX();
    fEbSettings->SetResName(QStringLiteral("SETTINGS"));
    // The dialog opens after the click has been handled.
    connect(fEbSettings, &TResButtonFMX::clicked, this, &TVLREditorFMX::editSettings,
            Qt::QueuedConnection);
    AddControl(fEbSettings, 0, 4, 1, 1);
    fEbRotate = new TResButtonFMX();
    fEbRotate->SetResName(QStringLiteral("ROTATE"));
    connect(fEbRotate, &TResButtonFMX::pressed, this, &TVLREditorFMX::ClickRotate);
    AddControl(fEbRotate, 1, 4, 1, 1);

    ShowZoom();
    if (Vellora() != nullptr) {
        ShowUnits();
        Vellora()->Measure()->SendInfo();
    }
    AdjustCtrls();
}

void TVLREditorFMX::UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) {
    if (aChange != chSelSymbol) {
        TEditorCore::UpdateCtrl(aChange, aValue);
        return;
    }
    const TDeletionHold keep(this);
    TEditorCore::UpdateCtrl(aChange, aValue);
}

void TVLREditorFMX::componentComplete() {
    QQuickItem::componentComplete();
    // In an engine now: the QML sub-controls can be made.
    AddCtrls();
}

// --- Layout ---

void TVLREditorFMX::AdjustCtrls() {
    const TKVTEditorOptions options = Options();
    fLayout.ShowOptions(options);
    if (options.Contains(eoShowOrto) && fInfoEdOrto->State() != siNone)
        fInfoEdOrto->SetState(OrtoLines() ? siOn : siOff);
    if (options.Contains(eoShowSnapToGrid) && fInfoEdSnap->State() != siNone)
        fInfoEdSnap->SetState(Snap().Contains(snGrid) ? siOn : siOff);
    UpdateLayout();
}

void TVLREditorFMX::UpdateLayout() {
    const auto w = static_cast<float>(width());
    const auto h = static_cast<float>(height());
    for (int32_t i = 0; i < fLayout.CellCount(); ++i) {
        auto* control = static_cast<QQuickItem*>(fLayout.Cell(i).Control);
        if (control == nullptr) continue;
        const QRectF r = fLayout.CellRect(i, w, h);
        control->setPosition(r.topLeft());
        control->setSize(r.size());
        bool shown = r.width() > 0 && r.height() > 0;
        if (control == fInfoEdSnap && !Options().Contains(eoShowSnapToGrid)) shown = false;
        control->setVisible(shown);
    }
}

void TVLREditorFMX::geometryChange(const QRectF& aNew, const QRectF& aOld) {
    QQuickItem::geometryChange(aNew, aOld);
    if (!fIni) UpdateLayout();
}

// --- Document ---

TVelloraFMX* TVLREditorFMX::VelloraFMX() const {
    return Vellora() != nullptr ? fBaseLab.data() : nullptr;
}

void TVLREditorFMX::SetVelloraFMX(TVelloraFMX* aValue) {
    SetLabel(aValue);
}

void TVLREditorFMX::SetLabel(TVLRShared* aValue) {
    if (aValue == Vellora()) return;
    QObject::disconnect(fGoneLink);
    fBaseLab = qobject_cast<TVelloraFMX*>(aValue);
    if (aValue != nullptr)
        fGoneLink = connect(aValue, &QObject::destroyed, this, &TVLREditorFMX::DocumentGone);
    TEditorCore::SetLabel(aValue);
    emit velloraChanged();
}

void TVLREditorFMX::DocumentGone() {
    fBaseLab.clear();
    TEditorCore::DocumentGone();
    emit velloraChanged();
}

// --- Properties ---

QColor TVLREditorFMX::MarginQColor() const {
    return QColor(QRgb(ColorToARGB(MarginColor())));
}

void TVLREditorFMX::SetMarginQColor(const QColor& aValue) {
    SetMarginColor(AlphaColorToColor(aValue.rgba()));
}

void TVLREditorFMX::SetLabelPositionValue(int aValue) {
    if (aValue == lbTopLeft || aValue == lbCenter) SetLabelPos(static_cast<TMLVelloraPos>(aValue));
}

void TVLREditorFMX::SetOptionsValue(int aValue) {
    SetEditorOptions(TKVTEditorOptions::FromMask(static_cast<uint16_t>(aValue & 0x0FFF)));
}

void TVLREditorFMX::SetSnapValue(int aValue) {
    SetSnap(TKVTSnapOptions::FromMask(static_cast<uint16_t>(aValue & 0x01FF)));
}

// --- Zoom ---

void TVLREditorFMX::SetZoomValue(int aValue) {
    if (aValue >= zm25 && aValue <= zmFitAll) SetZoom(static_cast<TKVTZoom>(aValue));
}

int32_t TVLREditorFMX::ZoomIndex() const {
    return TZoomModel::ListIndex(Zoom());
}

void TVLREditorFMX::zoomChosen(int aIndex) {
    if (const auto zoom = TZoomModel::ListZoom(aIndex)) SetZoom(*zoom);
    // The blank item selects nothing: the combo shows the level in use again.
    if (fEbZoom != nullptr) fEbZoom->setProperty("currentIndex", ZoomIndex());
}

void TVLREditorFMX::FillLanguage() {
    fZoomItems = TZoomModel::ListCaptions();
    if (fEbZoom != nullptr) {
        fEbZoom->setProperty("model", fZoomItems);
        fEbZoom->setProperty("currentIndex", ZoomIndex());
    }
}

// --- Commands ---

void TVLREditorFMX::ClickRotate(int aButton) {
    if (aButton == Qt::RightButton || aButton == Qt::LeftButton) Rotate(aButton == Qt::RightButton);
}

void TVLREditorFMX::Assign(const TVLREditorFMX& aSource) {
    SetLabel(aSource.Vellora());
    TEditorCore::Assign(aSource);
    AdjustCtrls();
    PartsChanged();
    emit settingsChanged();
    emit zoomChanged();
}

void TVLREditorFMX::editSettings() {
    if (Vellora() == nullptr) return;
    // An editor let go while the dialog is open closes it and goes afterwards.
    const TDeletionHold keep(this);
    TEditorSettingsModel model = SettingsModel();
    const QPointer<TVLREditorFMX> self(this);
    std::unique_ptr<IVLRDocumentDialogs> own;
    IVLRDocumentDialogs* dialogs = Dialogs(own);
    if (dialogs == nullptr || !dialogs->EditorSettings(*Vellora(), model)) return;
    // The dialog ran an event loop: the editor or its document may have gone meanwhile.
    if (self == nullptr || Vellora() == nullptr) return;
    ApplySettingsBatch(model);
    PartsChanged();
}

// The settings objects changed wholesale (dialog, Assign): QML reads them again.
void TVLREditorFMX::PartsChanged() {
    emit fRulersFMX.changed();
    emit fGridFMX.changed();
    emit fSelColorsFMX.changed();
}

void TVLREditorFMX::ApplySettings(const TEditorSettingsModel& aModel) {
    TEditorCore::ApplySettings(aModel);
    PartsChanged();
}

// --- Scrolling ---

void TVLREditorFMX::SyncBar(QQuickItem* aBar, const TEditorScrollBar& aState, int32_t aTotal) {
    if (aBar == nullptr) return;
    fSyncingBars = true;
    const double total = aState.Enabled && aTotal > 0 ? aTotal : 0.0;
    const double visible = total - (aState.Maximum - aState.Minimum);
    aBar->setProperty("size", total > 0 ? visible / total : 1.0);
    aBar->setProperty("position", total > 0 ? aState.Position / total : 0.0);
    aBar->setProperty("stepSize", total > 0 ? 10.0 / total : 0.0);
    aBar->setEnabled(aState.Enabled);
    fSyncingBars = false;
}

void TVLREditorFMX::BarMoved(bool aHorizontal) {
    if (fSyncingBars) return;
    QQuickItem* bar = aHorizontal ? fHorzScroll : fVertScroll;
    const auto& s = DScroll();
    const int32_t total = aHorizontal ? s.totWidth : s.totHeight;
    const int32_t value =
        static_cast<int32_t>(std::lround(bar->property("position").toDouble() * total));
    if (aHorizontal)
        ChangeScrollHorz(value);
    else
        ChangeScrollVert(value);
}

void TVLREditorFMX::ChangeScroll(bool aHorizontal, int32_t aValue) {
    auto& s = DScroll();
    TEditorScrollBar& bar = aHorizontal ? fHorzBar : fVertBar;
    if (!s.fReady || !bar.Enabled) return;
    bar.Position = std::clamp(aValue, 0, std::max(0, aHorizontal ? s.sMaxW : s.sMaxH));
    SyncBar(aHorizontal ? fHorzScroll : fVertScroll, bar, aHorizontal ? s.totWidth : s.totHeight);
    ScrollMoved(aHorizontal, bar.Position);
}

// --- Port ---

TEditorFrame TVLREditorFMX::Frame() const {
    TEditorFrame f;
    f.ClientWidth = static_cast<int32_t>(std::lround(width()));
    f.ClientHeight = static_cast<int32_t>(std::lround(height()));
    if (fBackEdit != nullptr) {
        f.SurfaceWidth = static_cast<int32_t>(std::lround(fBackEdit->width()));
        f.SurfaceHeight = static_cast<int32_t>(std::lround(fBackEdit->height()));
        f.Focused = fBackEdit->hasActiveFocus();
    }
    f.BarExtent = kBarExtent;
    f.ThumbMin = 0;
    f.Horz = fHorzBar;
    f.Vert = fVertBar;
    return f;
}

void TVLREditorFMX::Repaint(const QRegion&) {
    if (fBackEdit != nullptr) fBackEdit->update();
}

void TVLREditorFMX::ShowCursor(int32_t aNumber) {
    fBackEdit->setCursor(QCursor(CursorShape(aNumber)));
}

void TVLREditorFMX::Focus() {
    fBackEdit->forceActiveFocus();
}

void TVLREditorFMX::SetBars(const TEditorScrollBar& aHorz, const TEditorScrollBar& aVert) {
    const auto& s = DScroll();
    // The Quick bars run over the scrollable pixels: the range ends at the last page's start.
    fHorzBar = aHorz;
    fVertBar = aVert;
    fHorzBar.Maximum = aHorz.Enabled ? s.sMaxW : 0;
    fVertBar.Maximum = aVert.Enabled ? s.sMaxH : 0;
    SyncBar(fHorzScroll, fHorzBar, s.totWidth);
    SyncBar(fVertScroll, fVertBar, s.totHeight);
}

void TVLREditorFMX::ScrollTo(bool aHorizontal, int32_t aValue) {
    ChangeScroll(aHorizontal, aValue);
}

// The current item's centre in the middle of the view, clamped to the scroll range: the
// position itself, not half of it. (The Widgets editor's scroll notice moves half the offset,
// as that front end's rule says: see TEditorGeometry::ScrollItemTarget.)
void TVLREditorFMX::CentreOn(const TKVTBase& aCentre) {
    const auto& g = Geometry();
    const auto& s = g.Scroll();
    const int32_t cw = static_cast<int32_t>(fBackEdit->width());
    const int32_t ch = static_cast<int32_t>(fBackEdit->height());
    if (fVertBar.Enabled) ChangeScrollVert(g.ScreenMMY(aCentre.Y) + s.sPosY - ch / 2);
    if (fHorzBar.Enabled) ChangeScrollHorz(g.ScreenMMX(aCentre.X) + s.sPosX - cw / 2);
}

void TVLREditorFMX::Show(TEditorShow aWhat) {
    switch (aWhat) {
    case TEditorShow::Zoom:
        // The combo follows every zoom change, by code, keys or the wheel too.
        if (fEbZoom != nullptr && fEbZoom->property("currentIndex").toInt() != ZoomIndex())
            fEbZoom->setProperty("currentIndex", ZoomIndex());
        break;
    case TEditorShow::ZoomSet: emit zoomChanged(); break;
    case TEditorShow::Units:
        if (fEbUnits != nullptr) fEbUnits->setProperty("text", UnitsCaption());
        // The units button, among others, changes the document's units.
        if (TVelloraFMX* doc = VelloraFMX()) doc->ValuesChanged();
        break;
    case TEditorShow::Snap:
        if (fInfoEdSnap->State() != siNone)
            fInfoEdSnap->SetState(Snap().Contains(snGrid) ? siOn : siOff);
        emit settingsChanged();
        break;
    case TEditorShow::Orto:
        if (fInfoEdOrto->State() != siNone) fInfoEdOrto->SetState(OrtoLines() ? siOn : siOff);
        emit settingsChanged();
        break;
    case TEditorShow::Options:
        if (!fIni) AdjustCtrls();
        emit settingsChanged();
        break;
    case TEditorShow::Settings: emit settingsChanged(); break;
    }
}

void TVLREditorFMX::PointerEvent(TSurfaceEvent aKind, TMouseButton aButton, TShiftState aShift,
                                 float aX, float aY) {
    switch (aKind) {
    case TSurfaceEvent::Down:
        emit mouseDown(ButtonValue(aButton), ModifiersOf(aShift), aX, aY);
        break;
    case TSurfaceEvent::Move: emit mouseMove(ModifiersOf(aShift), aX, aY); break;
    case TSurfaceEvent::Up: emit mouseUp(ButtonValue(aButton), ModifiersOf(aShift), aX, aY); break;
    }
}

IVLRDocumentDialogs* TVLREditorFMX::Dialogs(std::unique_ptr<IVLRDocumentDialogs>& aOwn) {
    return QuickDialogsOf(fBaseLab, *this, aOwn);
}

void TVLREditorFMX::ToolbarRequested(TInPlaceTextEditor::TToolbarRequest aRequest) {
    QMetaObject::invokeMethod(
        this,
        [this, aRequest] {
            const TDeletionHold keep(this);
            AskToolbarPicker(aRequest);
        },
        Qt::QueuedConnection);
}

void TVLREditorFMX::Beep() {
    if (EditorFMXHooks().Beep) EditorFMXHooks().Beep();
}

} // namespace kvt
