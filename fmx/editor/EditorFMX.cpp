#include "fmx/editor/EditorFMX.h"

#include "core/document/BackSurf.h"
#include "core/document/Item.h"
#include "core/document/LibSymbol.h"
#include "core/document/Measure.h"
#include "core/document/Settings.h"
#include "core/foundation/Act.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "core/items/RichText.h"
#include "draw/document/Shared.h"
#include "draw/editing/EditorSettingsApply.h"
#include "fmx/controls/InfoEdFMX.h"
#include "fmx/controls/ResButtonFMX.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/editor/BackEditorFMX.h"

#include <QCursor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

// The zoom combo's index of a level: 0..13 the fixed ones, 14 the blank, 15..17 the fits.
int32_t ComboIndex(TKVTZoom aZoom) {
    return aZoom <= zm500 ? static_cast<int32_t>(aZoom) : static_cast<int32_t>(aZoom) + 1;
}

std::optional<TKVTZoom> ComboZoom(int32_t aIndex) {
    if (aIndex >= 0 && aIndex <= 13) return static_cast<TKVTZoom>(aIndex);
    if (aIndex >= 15 && aIndex <= 17) return static_cast<TKVTZoom>(aIndex - 1);
    return std::nullopt;
}

// The catalogue texts of the three fit items.
QStringList FitCaptions() {
    return {TVLRMsg::GetPropValue(QStringLiteral("Width")),
            TVLRMsg::GetPropValue(QStringLiteral("Height")),
            TVLRMsg::GetDialogsValue(QStringLiteral("Fit"))};
}

} // namespace

TEditorFMXHooks& EditorFMXHooks() {
    static TEditorFMXHooks hooks;
    return hooks;
}

// --- Construction ---

TVLREditorFMX::TVLREditorFMX(QQuickItem* aParent) : QQuickItem(aParent) {
    setFlag(ItemHasContents, false);
    for (int z = zm25; z <= zm500; ++z)
        fZoomItems << QStringLiteral("%1 %").arg(TZoomModel::Tag(static_cast<TKVTZoom>(z)));
    fZoomItems << QStringLiteral("     ");
    fZoomItems << FitCaptions();
    // The settings objects live as long as the editor, whoever reads them.
    for (QObject* part : std::initializer_list<QObject*>{&fRulersFMX, &fGridFMX, &fSelColorsFMX})
        QQmlEngine::setObjectOwnership(part, QQmlEngine::CppOwnership);
    AddCtrls();
    fIni = false;
    TAct::Reset();
}

TVLREditorFMX::~TVLREditorFMX() {
    fBackEdit->DScroll().fReady = false;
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
    if (fBackEdit != nullptr) fBackEdit->DScroll().fReady = false;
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
    fBackEdit = new TVLRBackEditorFMX(this);
    fBackEdit->DrawLinkPointColor();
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

void TVLREditorFMX::componentComplete() {
    QQuickItem::componentComplete();
    // In an engine now: the QML sub-controls can be made.
    AddCtrls();
}

// --- Layout ---

void TVLREditorFMX::AdjustCtrls() {
    const bool zoom = fOptions.Contains(eoZoom);
    const bool units = fOptions.Contains(eoUnits);
    fLayout.SetColumnSize(0, zoom ? 70 : 0);
    fLayout.SetColumnSize(1, units ? 30 : 0);
    const bool orto = fOptions.Contains(eoShowOrto);
    fLayout.SetColumnSize(2, orto ? 22 : 0);
    if (orto && fInfoEdOrto->State() != siNone) fInfoEdOrto->SetState(fOrtoLines ? siOn : siOff);
    fLayout.SetRowSize(0, fOptions.Contains(eoSettings) ? 22 : 0);
    fLayout.SetRowSize(1, fOptions.Contains(eoRotate) ? 22 : 0);
    if (fOptions.Contains(eoShowSnapToGrid) && fInfoEdSnap->State() != siNone)
        fInfoEdSnap->SetState(fSnap.Contains(snGrid) ? siOn : siOff);
    fBackEdit->Drw().aDrawLinkPto = fOptions.Contains(eoDrawLinkPoints);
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
        if (control == fInfoEdSnap && !fOptions.Contains(eoShowSnapToGrid)) shown = false;
        control->setVisible(shown);
    }
}

void TVLREditorFMX::geometryChange(const QRectF& aNew, const QRectF& aOld) {
    QQuickItem::geometryChange(aNew, aOld);
    if (!fIni) UpdateLayout();
}

TEditorLayoutInput TVLREditorFMX::LayoutInput() const {
    TEditorLayoutInput in;
    in.ClientWidth = static_cast<int32_t>(std::lround(width()));
    in.ClientHeight = static_cast<int32_t>(std::lround(height()));
    in.SurfaceWidth = static_cast<int32_t>(std::lround(fBackEdit->width()));
    in.SurfaceHeight = static_cast<int32_t>(std::lround(fBackEdit->height()));
    in.Margin = fMargin;
    in.LabelPos = fLabelPos;
    in.Rulers = fRulers.Visible();
    in.RulerSize = fRulers.Size();
    in.BarExtent = kBarExtent;
    in.ThumbMin = 0;
    return in;
}

TEditorPaintState TVLREditorFMX::PaintState() const {
    TEditorPaintState s;
    s.Document = Vellora();
    s.Geometry = &fBackEdit->Geometry();
    s.MarginColor = fMarginColor;
    s.BackColor = fBackColor;
    s.Zoom = fZScale;
    s.Focused = fBackEdit->hasActiveFocus();
    s.ShowDispWidthHandle = fOptions.Contains(eoResizeDataText);
    s.GridStyle = const_cast<TVLREditorFMX*>(this)->fGrid.Style();
    s.Input = fBackEdit->Input().PaintBox();
    return s;
}

// --- Document ---

TVLRShared* TVLREditorFMX::Vellora() const {
    // The document goes first at times: the observer link it clears decides.
    return Document() != nullptr ? fLab : nullptr;
}

TVelloraFMX* TVLREditorFMX::VelloraFMX() const {
    return Vellora() != nullptr ? fBaseLab.data() : nullptr;
}

void TVLREditorFMX::SetVelloraFMX(TVelloraFMX* aValue) {
    SetLabel(aValue);
}

void TVLREditorFMX::SetLabel(TVLRShared* aValue) {
    if (aValue == Vellora()) return;
    QObject::disconnect(fGoneLink);
    fLab = aValue;
    fBaseLab = qobject_cast<TVelloraFMX*>(aValue);
    // Watch detaches from the old document and attaches to the new one, which at once reports
    // its label size.
    Watch(aValue);
    if (aValue != nullptr) {
        fGoneLink = connect(aValue, &QObject::destroyed, this, &TVLREditorFMX::DocumentGone);
        aValue->SetShowDispWidthHandle(fOptions.Contains(eoResizeDataText));
        ShowUnits();
        ShowZoom();
    } else {
        fBackEdit->DrawEditor();
    }
    emit velloraChanged();
}

void TVLREditorFMX::DocumentGone() {
    fLab = nullptr;
    fBaseLab.clear();
    ShowUnits();
    fBackEdit->DrawEditor();
    emit velloraChanged();
}

int64_t TVLREditorFMX::DrawScale() const {
    const TVLRShared* doc = Vellora();
    return doc != nullptr ? std::max<int64_t>(doc->Measure()->DrawScale(), 1) : 1;
}

TKVTUnits TVLREditorFMX::Units() const {
    const TVLRShared* doc = Vellora();
    return doc != nullptr ? doc->Units() : unMM;
}

// --- Properties ---

void TVLREditorFMX::SetGap(int32_t aValue) {
    if (aValue == fGap) return;
    fGap = std::clamp(aValue, 0, 30);
    fBackEdit->Geometry().SetGap(fGap);
    emit settingsChanged();
}

void TVLREditorFMX::SetSizeRef(int32_t aValue) {
    if (aValue == fSizeRef) return;
    fSizeRef = std::clamp(aValue, 2, 24);
    emit settingsChanged();
}

void TVLREditorFMX::SetSizePoint(int32_t aValue) {
    if (aValue != fSizePoint) fSizePoint = std::clamp(aValue, 1, 24);
}

void TVLREditorFMX::SetMargin(int32_t aValue) {
    if (aValue == fMargin) return;
    fMargin = std::clamp(aValue, 0, 100);
    fBackEdit->Relayout();
    emit settingsChanged();
}

void TVLREditorFMX::SetMarginColor(TColor aValue) {
    if (aValue == fMarginColor) return;
    fMarginColor = aValue;
    fBackEdit->DrawEditor();
    emit settingsChanged();
}

QColor TVLREditorFMX::MarginQColor() const {
    return QColor(QRgb(ColorToARGB(fMarginColor)));
}

void TVLREditorFMX::SetMarginQColor(const QColor& aValue) {
    SetMarginColor(AlphaColorToColor(aValue.rgba()));
}

void TVLREditorFMX::SetLabelPos(TMLVelloraPos aValue) {
    if (aValue == fLabelPos) return;
    fLabelPos = aValue;
    fBackEdit->Relayout();
    emit settingsChanged();
}

void TVLREditorFMX::SetLabelPositionValue(int aValue) {
    if (aValue == lbTopLeft || aValue == lbCenter) SetLabelPos(static_cast<TMLVelloraPos>(aValue));
}

void TVLREditorFMX::SetEditorOptions(TKVTEditorOptions aValue) {
    if (aValue == fOptions) return;
    fOptions = aValue;
    fBackEdit->Drw().aDrawLinkPto = fOptions.Contains(eoDrawLinkPoints);
    if (TVLRShared* doc = Vellora())
        doc->SetShowDispWidthHandle(fOptions.Contains(eoResizeDataText));
    if (!fIni) AdjustCtrls();
    emit settingsChanged();
}

void TVLREditorFMX::SetOptionsValue(int aValue) {
    SetEditorOptions(TKVTEditorOptions::FromMask(static_cast<uint16_t>(aValue & 0x0FFF)));
}

void TVLREditorFMX::SetSnap(TKVTSnapOptions aValue) {
    if (aValue == fSnap) return;
    fSnap = aValue;
    if (fInfoEdSnap->State() != siNone)
        fInfoEdSnap->SetState(fSnap.Contains(snGrid) ? siOn : siOff);
    emit settingsChanged();
}

void TVLREditorFMX::SetSnapValue(int aValue) {
    SetSnap(TKVTSnapOptions::FromMask(static_cast<uint16_t>(aValue & 0x01FF)));
}

void TVLREditorFMX::SetOrtoLines(bool aValue) {
    if (aValue == fOrtoLines) return;
    fOrtoLines = aValue;
    if (fInfoEdOrto->State() != siNone) fInfoEdOrto->SetState(fOrtoLines ? siOn : siOff);
    emit settingsChanged();
}

void TVLREditorFMX::SetShowRefLines(bool aValue) {
    if (aValue == fShowRefLines) return;
    fShowRefLines = aValue;
    emit settingsChanged();
}

float TVLREditorFMX::MoveX() {
    return Vellora() != nullptr ? TEditorSteps::Read(fMoveX, DrawScale(), Units()) : 0.0f;
}

float TVLREditorFMX::MoveY() {
    return Vellora() != nullptr ? TEditorSteps::Read(fMoveY, DrawScale(), Units()) : 0.0f;
}

void TVLREditorFMX::SetMoveX(float aValue) {
    if (Vellora() != nullptr) fMoveX = TEditorSteps::Write(aValue, DrawScale(), Units());
}

void TVLREditorFMX::SetMoveY(float aValue) {
    if (Vellora() != nullptr) fMoveY = TEditorSteps::Write(aValue, DrawScale(), Units());
}

float TVLREditorFMX::MinMoveValue() const {
    return Vellora() != nullptr ? TEditorSteps::Min(DrawScale(), Units()) : 0.0f;
}

float TVLREditorFMX::MaxMoveValue() const {
    return Vellora() != nullptr ? TEditorSteps::Max(DrawScale(), Units()) : 0.0f;
}

bool TVLREditorFMX::EnabledMouseFilter() const {
    return fBackEdit->Input().EnabledMouseFilter();
}

void TVLREditorFMX::SetEnabledMouseFilter(bool aValue) {
    if (aValue == EnabledMouseFilter()) return;
    fBackEdit->Input().SetEnabledMouseFilter(aValue);
    emit settingsChanged();
}

// --- Zoom ---

void TVLREditorFMX::SetZoom(TKVTZoom aValue) {
    if (aValue == fZoom || aValue > zmFitAll) return;
    fZoom = aValue;
    if (const auto factor = TZoomModel::Factor(aValue)) fZScale = *factor;
    ShowZoom(); // a fit level computes its factor first
    fBackEdit->Relayout();
    emit zoomChanged();
}

void TVLREditorFMX::SetZoomValue(int aValue) {
    if (aValue >= zm25 && aValue <= zmFitAll) SetZoom(static_cast<TKVTZoom>(aValue));
}

void TVLREditorFMX::IncZoom() {
    if (const auto next = TZoomModel::Step(fZScale, true)) SetZoom(*next);
}

void TVLREditorFMX::DecZoom() {
    if (const auto previous = TZoomModel::Step(fZScale, false)) SetZoom(*previous);
}

int32_t TVLREditorFMX::ZoomIndex() const {
    return ComboIndex(fZoom);
}

void TVLREditorFMX::zoomChosen(int aIndex) {
    if (const auto zoom = ComboZoom(aIndex)) SetZoom(*zoom);
    // The blank item selects nothing: the combo shows the level in use again.
    if (fEbZoom != nullptr) fEbZoom->setProperty("currentIndex", ZoomIndex());
}

void TVLREditorFMX::ShowZoom() {
    if (fZoom >= zmWidth) {
        const auto& s = fBackEdit->Geometry().Scroll();
        TZoomFitInput in;
        in.ClientWidth = static_cast<int32_t>(std::lround(width()));
        in.ClientHeight = static_cast<int32_t>(std::lround(height()));
        in.Margin = fMargin;
        in.BarExtent = kBarExtent;
        const auto rulers = fRulers.Visible();
        const int32_t rx = ScalePos(fRulers.Size(), TVLRBackEditorFMX::kDpi);
        in.RulersWidth = (rulers.Contains(rvLeft) ? rx : 0) + (rulers.Contains(rvRight) ? rx : 0);
        in.RulersHeight = (rulers.Contains(rvTop) ? rx : 0) + (rulers.Contains(rvBottom) ? rx : 0);
        in.LabelWidth = s.wLab;
        in.LabelHeight = s.hLab;
        fZScale = TZoomModel::Fit(fZoom, in, fZScale).Scale;
    }
    // The combo follows every zoom change, by code, keys or the wheel too.
    if (fEbZoom != nullptr && fEbZoom->property("currentIndex").toInt() != ZoomIndex())
        fEbZoom->setProperty("currentIndex", ZoomIndex());
}

void TVLREditorFMX::FillLanguage() {
    const QStringList fits = FitCaptions();
    for (int i = 0; i < 3; ++i)
        fZoomItems[15 + i] = fits[i];
    if (fEbZoom != nullptr) {
        fEbZoom->setProperty("model", fZoomItems);
        fEbZoom->setProperty("currentIndex", ZoomIndex());
    }
}

// --- Commands ---

void TVLREditorFMX::ShowUnits() {
    fUnitsCaption = SymUnit(Units(), false);
    if (fEbUnits != nullptr) fEbUnits->setProperty("text", fUnitsCaption);
}

void TVLREditorFMX::clickUnits() {
    TVLRShared* doc = Vellora();
    if (doc == nullptr) return;
    const TKVTUnits next = NextEditorUnit(doc->EditorMode(), doc->Units());
    if (next != doc->Units()) doc->SetUnits(next);
}

void TVLREditorFMX::ClickRotate(int aButton) {
    TVLRShared* doc = Vellora();
    if (doc == nullptr) return;
    if (aButton == Qt::RightButton)
        doc->RotateRight();
    else if (aButton == Qt::LeftButton)
        doc->RotateLeft();
}

void TVLREditorFMX::BeginUpdate() {
    fUpdating = true;
    fControl.BeginUpdate();
}

void TVLREditorFMX::EndUpdate() {
    fUpdating = false;
    fControl.EndUpdate();
}

void TVLREditorFMX::UpdateRulers(bool aFull) {
    fControl.UpdateRulers(aFull);
}

void TVLREditorFMX::Invalidate() {
    fBackEdit->update();
}

void TVLREditorFMX::DrawLinkPointColor() {
    fBackEdit->DrawLinkPointColor();
}

void TVLREditorFMX::IniEdition(bool aInserting) {
    fControl.IniEdition(aInserting);
}

float TVLREditorFMX::SizeSelection(int16_t aKind) const {
    TVLRShared* doc = Vellora();
    return doc != nullptr ? doc->SizeSelection(aKind) : -1.0f;
}

void TVLREditorFMX::InputKeyDown(int aKey, TShiftState aShift) {
    fBackEdit->Keys().KeyDown(aKey, aShift);
}

void TVLREditorFMX::ResetInputText(bool aRedraw) {
    fBackEdit->Input().ResetInputText(aRedraw);
}

void TVLREditorFMX::ValidateImputText(bool aReset) {
    fBackEdit->TextEditor().ValidateImputText(aReset);
}

void TVLREditorFMX::AlignSelectedLeft() {
    fBackEdit->Keys().AlignSelectedLeft();
}

void TVLREditorFMX::AlignSelectedRight() {
    fBackEdit->Keys().AlignSelectedRight();
}

void TVLREditorFMX::AlignSelectedTop() {
    fBackEdit->Keys().AlignSelectedTop();
}

void TVLREditorFMX::AlignSelectedBottom() {
    fBackEdit->Keys().AlignSelectedBottom();
}

bool TVLREditorFMX::SelectSymbol() {
    TVLRShared* doc = Vellora();
    if (doc == nullptr) return false;
    QString category = fLastCat;
    std::optional<std::unique_ptr<TVLRBaseLibSymbol>> picked;
    if (EditorFMXHooks().PickSymbol) {
        const TModalEditGuard hold(doc);
        picked = EditorFMXHooks().PickSymbol(*doc, category);
    }
    // OK without a chosen symbol is no success: the action ends as on Cancel.
    if (!picked || !*picked) {
        doc->ResetAction();
        return false;
    }
    fLastCat = category;
    doc->AddSymbol(std::move(*picked), true);
    return true;
}

void TVLREditorFMX::Assign(const TVLREditorFMX& aSource) {
    SetLabel(aSource.Vellora());
    fRulers.Assign(aSource.fRulers);
    fBackColor = aSource.fBackColor;
    fLabelPos = aSource.fLabelPos;
    fGrid.Assign(aSource.fGrid);
    fSnap = aSource.fSnap;
    fGap = aSource.fGap;
    fBackEdit->Geometry().SetGap(fGap);
    fSizeRef = aSource.fSizeRef;
    fZoom = aSource.fZoom;
    fZScale = aSource.fZScale;
    fMarginColor = aSource.fMarginColor;
    fOptions = aSource.fOptions;
    fShowRefLines = aSource.fShowRefLines;
    SetEnabledMouseFilter(aSource.EnabledMouseFilter());
    AdjustCtrls();
    fBackEdit->Relayout();
    PartsChanged();
    emit settingsChanged();
    emit zoomChanged();
}

void TVLREditorFMX::editSettings() {
    if (Vellora() == nullptr) return;
    TEditorSettingsModel model = SettingsModel();
    const QPointer<TVLREditorFMX> self(this);
    if (SettingsDialog) {
        if (!SettingsDialog(model)) return;
    } else {
        QQmlEngine* engine = Engine();
        if (engine == nullptr || !EditorFMXHooks().EditSettings ||
            !EditorFMXHooks().EditSettings(*engine, model))
            return;
    }
    // The dialog ran an event loop: the editor or its document may have gone meanwhile.
    if (self == nullptr || Vellora() == nullptr) return;
    BeginUpdate();
    struct TEnd {
        TVLREditorFMX* Editor;
        ~TEnd() { Editor->EndUpdate(); }
    } end{this};
    ApplySettings(model);
}

// The settings objects changed wholesale (dialog, Assign): QML reads them again.
void TVLREditorFMX::PartsChanged() {
    emit fRulersFMX.changed();
    emit fGridFMX.changed();
    emit fSelColorsFMX.changed();
}

TEditorSettingsModel TVLREditorFMX::SettingsModel() {
    return ReadEditorSettings(*this);
}

void TVLREditorFMX::ApplySettings(const TEditorSettingsModel& aModel) {
    WriteEditorSettings(*this, aModel);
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

void TVLREditorFMX::SetBars(const TEditorScrollBar& aHorz, const TEditorScrollBar& aVert) {
    const auto& s = fBackEdit->DScroll();
    // The Quick bars run over the scrollable pixels: the range ends at the last page's start.
    fHorzBar = aHorz;
    fVertBar = aVert;
    fHorzBar.Maximum = aHorz.Enabled ? s.sMaxW : 0;
    fVertBar.Maximum = aVert.Enabled ? s.sMaxH : 0;
    SyncBar(fHorzScroll, fHorzBar, s.totWidth);
    SyncBar(fVertScroll, fVertBar, s.totHeight);
}

void TVLREditorFMX::BarMoved(bool aHorizontal) {
    if (fSyncingBars) return;
    QQuickItem* bar = aHorizontal ? fHorzScroll : fVertScroll;
    const auto& s = fBackEdit->DScroll();
    const int32_t total = aHorizontal ? s.totWidth : s.totHeight;
    const int32_t value =
        static_cast<int32_t>(std::lround(bar->property("position").toDouble() * total));
    if (aHorizontal)
        ChangeScrollHorz(value);
    else
        ChangeScrollVert(value);
}

void TVLREditorFMX::ChangeScrollHorz(int32_t aValue) {
    auto& s = fBackEdit->DScroll();
    if (!s.fReady || !fHorzBar.Enabled) return;
    const int32_t v = std::clamp(aValue, 0, std::max(0, s.sMaxW));
    fHorzBar.Position = v;
    fBackEdit->Input().MoveScrollPoint(s.sPosX - v, 0);
    s.sPosX = v;
    SyncBar(fHorzScroll, fHorzBar, s.totWidth);
    fBackEdit->SetChanges({ceTopBottomRuler});
    fBackEdit->DrawEditor();
}

void TVLREditorFMX::ChangeScrollVert(int32_t aValue) {
    auto& s = fBackEdit->DScroll();
    if (!s.fReady || !fVertBar.Enabled) return;
    const int32_t v = std::clamp(aValue, 0, std::max(0, s.sMaxH));
    fVertBar.Position = v;
    fBackEdit->Input().MoveScrollPoint(0, s.sPosY - v);
    s.sPosY = v;
    SyncBar(fVertScroll, fVertBar, s.totHeight);
    fBackEdit->SetChanges({ceLeftRightRuler});
    fBackEdit->DrawEditor();
}

void TVLREditorFMX::ScrollToItem(TVLRBaseItem* aItem) {
    if (aItem == nullptr) return;
    const TKVTBase c = aItem->CenterPoint();
    const auto target = fBackEdit->Geometry().EnsureVisibleTarget(
        c.X, c.Y, static_cast<int32_t>(fBackEdit->width()),
        static_cast<int32_t>(fBackEdit->height()), fHorzBar, fVertBar);
    if (target.Y) ChangeScrollVert(*target.Y);
    if (target.X) ChangeScrollHorz(*target.X);
}

// The current item's centre in the middle of the view, clamped to the scroll range: the
// position itself, not half of it. (The Widgets editor's scroll notice moves half the offset,
// as that front end's rule says: see TEditorGeometry::ScrollItemTarget.)
void TVLREditorFMX::ScrollItem(const TKVTBase& aCentre) {
    const auto& g = fBackEdit->Geometry();
    const auto& s = g.Scroll();
    const int32_t cw = static_cast<int32_t>(fBackEdit->width());
    const int32_t ch = static_cast<int32_t>(fBackEdit->height());
    if (fVertBar.Enabled) ChangeScrollVert(g.ScreenMMY(aCentre.Y) + s.sPosY - ch / 2);
    if (fHorzBar.Enabled) ChangeScrollHorz(g.ScreenMMX(aCentre.X) + s.sPosX - cw / 2);
}

// --- Notices ---

void TVLREditorFMX::UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) {
    fControl.UpdateCtrl(aChange, aValue);
}

TEditorGeometry& TVLREditorFMX::SurfaceGeometry() {
    return fBackEdit->Geometry();
}

TSurfaceInput& TVLREditorFMX::SurfaceInput() {
    return fBackEdit->Input();
}

TVLRDraw& TVLREditorFMX::SurfaceDrw() {
    return fBackEdit->Drw();
}

void TVLREditorFMX::SetSurfaceChanges(TKVTChanges aValue) {
    fBackEdit->SetChanges(aValue);
}

void TVLREditorFMX::SurfaceRepaint() {
    fBackEdit->DrawEditor();
}

void TVLREditorFMX::SurfaceRelayout() {
    fBackEdit->Relayout();
}

void TVLREditorFMX::SetSurfaceCursor(int32_t aNumber) {
    fBackEdit->SetCursorNumber(aNumber);
}

void TVLREditorFMX::FocusSurface() {
    fBackEdit->forceActiveFocus();
}

} // namespace kvt
