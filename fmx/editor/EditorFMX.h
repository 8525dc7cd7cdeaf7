#pragma once

// The Quick editor control, as the QML type VelloraEditor: a drawing surface with scroll bars,
// a zoom combo, a units button, two status cells and two picture buttons, placed on a grid of
// four rows and five columns, watching one VelloraDocument. The editing logic is the one the
// Widgets editor runs (draw/editing); this type holds the Quick items and their wiring.

#include "core/document/Document.h"
#include "draw/editing/EditorController.h"
#include "draw/editing/EditorGeometry.h"
#include "draw/editing/EditorNotices.h"
#include "draw/editing/EditorPaint.h"
#include "draw/editing/EditorSettings.h"
#include "draw/editing/EditorSettingsModel.h"
#include "draw/editing/ZoomModel.h"
#include "fmx/editor/EditorLayoutGrid.h"
#include "fmx/editor/EditorPartsFMX.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;

namespace kvt {

class TVelloraFMX;
class TVLRShared;
class TVLRBackEditorFMX;
class TVLRInfoEdFMX;
class TResButtonFMX;
class TVLRBaseLibSymbol;
class TVLRBaseItem;

// The dialogs the editor opens, installed by the front end's dialog services (the integrator
// wires them); an unset hook cancels its action.
struct TEditorFMXHooks {
    // The symbol picker: nothing on Cancel, else the chosen definition (null: none chosen);
    // aCategory in and out is the category shown last.
    std::function<std::optional<std::unique_ptr<TVLRBaseLibSymbol>>(TVLRShared& aDocument,
                                                                    QString& aCategory)>
        PickSymbol;
    // The colour dialog: aDone gets the colour on OK, nothing on Cancel; aFrom is the surface
    // that asks.
    std::function<void(QQuickItem& aFrom, const QColor& aInitial,
                       std::function<void(std::optional<QColor>)> aDone)>
        PickColor;
    // The font names the toolbar's picker offers.
    std::function<QStringList(const TVLRShared* aDocument)> FontFamilies;
    // A refused keystroke.
    std::function<void()> Beep;
    // The settings dialog over the editor's settings: true (and the model changed) on OK.
    std::function<bool(QQmlEngine& aEngine, TEditorSettingsModel& aModel)> EditSettings;
};
TEditorFMXHooks& EditorFMXHooks();

class TVLREditorFMX : public QQuickItem,
                      public TVLRObserver,
                      public IEditorSettingsOwner,
                      private IEditorView {
    Q_OBJECT
    QML_NAMED_ELEMENT(VelloraEditor)
    Q_PROPERTY(kvt::TVelloraFMX* vellora READ VelloraFMX WRITE SetVelloraFMX NOTIFY velloraChanged)
    Q_PROPERTY(int gap READ Gap WRITE SetGap NOTIFY settingsChanged)
    Q_PROPERTY(int sizeRef READ SizeRef WRITE SetSizeRef NOTIFY settingsChanged)
    Q_PROPERTY(double moveX READ MoveXValue WRITE SetMoveXValue NOTIFY settingsChanged)
    Q_PROPERTY(double moveY READ MoveYValue WRITE SetMoveYValue NOTIFY settingsChanged)
    Q_PROPERTY(int snap READ SnapValue WRITE SetSnapValue NOTIFY settingsChanged)
    Q_PROPERTY(bool ortoLines READ OrtoLines WRITE SetOrtoLines NOTIFY settingsChanged)
    Q_PROPERTY(int margin READ Margin WRITE SetMargin NOTIFY settingsChanged)
    Q_PROPERTY(QColor marginColor READ MarginQColor WRITE SetMarginQColor NOTIFY settingsChanged)
    Q_PROPERTY(int zoom READ ZoomValue WRITE SetZoomValue NOTIFY zoomChanged)
    Q_PROPERTY(int labelPosition READ LabelPositionValue WRITE SetLabelPositionValue NOTIFY
                   settingsChanged)
    Q_PROPERTY(int options READ OptionsValue WRITE SetOptionsValue NOTIFY settingsChanged)
    Q_PROPERTY(bool enabledMouseFilter READ EnabledMouseFilter WRITE SetEnabledMouseFilter NOTIFY
                   settingsChanged)
    Q_PROPERTY(bool showRefLines READ ShowRefLines WRITE SetShowRefLines NOTIFY settingsChanged)
    // The settings objects, each with its own change notice.
    Q_PROPERTY(kvt::TVLRRulersFMX* rulers READ RulersFMX CONSTANT)
    Q_PROPERTY(kvt::TVLRGridFMX* grid READ GridFMX CONSTANT)
    Q_PROPERTY(kvt::TVLRSelColorsFMX* selectionColors READ SelColorsFMX CONSTANT)

public:
    explicit TVLREditorFMX(QQuickItem* aParent = nullptr);
    ~TVLREditorFMX() override;

    // --- Observer ---
    TKVDestUpdate TypeDest() const override { return duEditor; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) override;

    // --- Document ---
    TVLRShared* Vellora() const override;
    TVelloraFMX* VelloraFMX() const;
    void SetLabel(TVLRShared* aValue);
    void SetVelloraFMX(TVelloraFMX* aValue);
    int64_t DrawScale() const override;
    TKVTUnits Units() const override;

    // --- Settings owner ---
    void UpdateRulers(bool aFull) override;
    void Invalidate() override;
    void DrawLinkPointColor() override;

    // --- Properties ---
    int32_t Gap() const { return fGap; }
    void SetGap(int32_t aValue);
    int32_t SizeRef() const { return fSizeRef; }
    void SetSizeRef(int32_t aValue);
    int32_t SizePoint() const { return fSizePoint; }
    void SetSizePoint(int32_t aValue);
    int32_t Margin() const { return fMargin; }
    void SetMargin(int32_t aValue);
    TColor MarginColor() const { return fMarginColor; }
    void SetMarginColor(TColor aValue);
    QColor MarginQColor() const;
    void SetMarginQColor(const QColor& aValue);
    TColor BackColor() const { return fBackColor; }
    TMLVelloraPos LabelPosition() const { return fLabelPos; }
    void SetLabelPos(TMLVelloraPos aValue);
    int LabelPositionValue() const { return fLabelPos; }
    void SetLabelPositionValue(int aValue);
    TKVTZoom Zoom() const { return fZoom; }
    void SetZoom(TKVTZoom aValue);
    int ZoomValue() const { return fZoom; }
    void SetZoomValue(int aValue);
    float ZScale() const { return fZScale; }
    TKVTEditorOptions Options() const { return fOptions; }
    void SetEditorOptions(TKVTEditorOptions aValue);
    int OptionsValue() const { return fOptions.Mask(); }
    void SetOptionsValue(int aValue);
    TKVTSnapOptions Snap() const { return fSnap; }
    void SetSnap(TKVTSnapOptions aValue);
    int SnapValue() const { return fSnap.Mask(); }
    void SetSnapValue(int aValue);
    bool OrtoLines() const { return fOrtoLines; }
    void SetOrtoLines(bool aValue);
    bool ShowRefLines() const { return fShowRefLines; }
    void SetShowRefLines(bool aValue);
    float MoveX();
    float MoveY();
    void SetMoveX(float aValue);
    void SetMoveY(float aValue);
    double MoveXValue() { return MoveX(); }
    double MoveYValue() { return MoveY(); }
    void SetMoveXValue(double aValue) { SetMoveX(static_cast<float>(aValue)); }
    void SetMoveYValue(double aValue) { SetMoveY(static_cast<float>(aValue)); }
    float MinMoveValue() const;
    float MaxMoveValue() const;
    bool EnabledMouseFilter() const;
    void SetEnabledMouseFilter(bool aValue);

    TVLRRulers& Rulers() override { return fRulers; }
    TVLREditorGrid& Grid() { return fGrid; }
    TVLRSelColors& SelectionColors() { return fSelColors; }
    TVLRRulersFMX* RulersFMX() { return &fRulersFMX; }
    TVLRGridFMX* GridFMX() { return &fGridFMX; }
    TVLRSelColorsFMX* SelColorsFMX() { return &fSelColorsFMX; }

    // --- Layout ---
    // Places a control on the grid and parents it; ignored beyond nine cells.
    void AddControl(QQuickItem* aControl, int32_t aRow, int32_t aColumn, int32_t aRowSpan,
                    int32_t aColSpan);
    // (Re)builds the sub-controls; the QML ones (bars, combo, units button) only in an engine.
    void AddCtrls();
    // The options onto the tracks and the controls' visibility, then UpdateLayout.
    void AdjustCtrls();
    void UpdateLayout();
    const TEditorLayoutGrid& LayoutGrid() const { return fLayout; }

    // --- Zoom ---
    void IncZoom();
    void DecZoom();
    void ShowZoom() override;
    // The zoom combo's items and its index; a chosen index (14, the blank, does nothing).
    const QStringList& ZoomItems() const { return fZoomItems; }
    int32_t ZoomIndex() const;
    void zoomChosen(int aIndex);
    void FillLanguage();

    // --- Commands ---
    void ShowUnits() override;
    QString UnitsCaption() const { return fUnitsCaption; }
    void clickUnits();
    void ClickRotate(int aButton);
    // A batch: no repaint until its end, which repaints once.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return fUpdating; }
    void IniEdition(bool aInserting);
    void ScrollToItem(TVLRBaseItem* aItem);
    float SizeSelection(int16_t aKind) const;
    void InputKeyDown(int aKey, TShiftState aShift);
    void ResetInputText(bool aRedraw);
    void ValidateImputText(bool aReset);
    void PasteFromClipBoard();
    void AlignSelectedLeft();
    void AlignSelectedRight();
    void AlignSelectedTop();
    void AlignSelectedBottom();
    // The symbol picker: on OK with a symbol the definition joins the document; otherwise the
    // action is reset and the result is false.
    bool SelectSymbol() override;
    QString LastCategory() const { return fLastCat; }
    // Copies the settings and the document (attached) of another editor.
    void Assign(const TVLREditorFMX& aSource);
    // The settings dialog: fills the model, runs the dialog, on OK writes back in one batch.
    // Without a dialog of its own the editor opens the installed one (the hooks') in the QML
    // engine it lives in.
    std::function<bool(TEditorSettingsModel&)> SettingsDialog;
    void editSettings();
    TEditorSettingsModel SettingsModel();
    void ApplySettings(const TEditorSettingsModel& aModel);
    void PartsChanged();

    // --- Scrolling (the bars' handlers; values in pixels) ---
    void ChangeScrollHorz(int32_t aValue);
    void ChangeScrollVert(int32_t aValue);
    const TEditorScrollBar& HorzBar() const { return fHorzBar; }
    const TEditorScrollBar& VertBar() const { return fVertBar; }
    // The geometry's bars onto the editor's state and the Quick bars.
    void SetBars(const TEditorScrollBar& aHorz, const TEditorScrollBar& aVert);

    // --- Children ---
    TVLRBackEditorFMX* Surface() const { return fBackEdit; }
    QQuickItem* HorzScroll() const { return fHorzScroll; }
    QQuickItem* VertScroll() const { return fVertScroll; }
    QQuickItem* ZoomCombo() const { return fEbZoom; }
    QQuickItem* UnitsButton() const { return fEbUnits; }
    TVLRInfoEdFMX* OrtoCell() const { return fInfoEdOrto; }
    TVLRInfoEdFMX* SnapCell() const { return fInfoEdSnap; }
    TResButtonFMX* SettingsButton() const { return fEbSettings; }
    TResButtonFMX* RotateButton() const { return fEbRotate; }
    // The bar thickness the layout and the fit levels count.
    static constexpr int32_t kBarExtent = 22;
    TEditorLayoutInput LayoutInput() const;
    TEditorPaintState PaintState() const;

    void componentComplete() override;
    // The QML engine of the editor's scene, else its document's.
    QQmlEngine* Engine() const;

public slots:
    // The zoom combo's chosen index, the units button, the settings button.
    void OnZoomChosen(int aIndex) { zoomChosen(aIndex); }
    void OnClickUnits() { clickUnits(); }
    void OnHorzMoved() { BarMoved(true); }
    void OnVertMoved() { BarMoved(false); }

signals:
    void velloraChanged();
    void settingsChanged();
    void zoomChanged();
    // The surface's pointer events, positions in the document's display units.
    void mouseDown(int button, int modifiers, double x, double y);
    void mouseUp(int button, int modifiers, double x, double y);
    void mouseMove(int modifiers, double x, double y);

protected:
    void geometryChange(const QRectF& aNew, const QRectF& aOld) override;

private:
    friend class TFMXSurfaceOwner;
    QQuickItem* CreateQml(const QString& aType);
    // --- Editor view (what the notice reactions use) ---
    void SetBackColor(TColor aValue) override { fBackColor = aValue; }
    TEditorGeometry& SurfaceGeometry() override;
    TSurfaceInput& SurfaceInput() override;
    TVLRDraw& SurfaceDrw() override;
    void SetSurfaceChanges(TKVTChanges aValue) override;
    void SurfaceRepaint() override;
    void SurfaceRelayout() override;
    void ScrollItem(const TKVTBase& aCentre) override;
    void SetSurfaceCursor(int32_t aNumber) override;
    void FocusSurface() override;
    void SyncBar(QQuickItem* aBar, const TEditorScrollBar& aState, int32_t aTotal);
    void BarMoved(bool aHorizontal);
    void DocumentGone();

    QPointer<TVelloraFMX> fBaseLab;
    TVLRShared* fLab = nullptr;
    QMetaObject::Connection fGoneLink;
    TVLRBackEditorFMX* fBackEdit = nullptr;
    QQuickItem* fHorzScroll = nullptr;
    QQuickItem* fVertScroll = nullptr;
    QQuickItem* fEbZoom = nullptr;
    QQuickItem* fEbUnits = nullptr;
    TVLRInfoEdFMX* fInfoEdOrto = nullptr;
    TVLRInfoEdFMX* fInfoEdSnap = nullptr;
    TResButtonFMX* fEbSettings = nullptr;
    TResButtonFMX* fEbRotate = nullptr;
    TVLRRulers fRulers{this};
    TVLREditorGrid fGrid{this};
    TVLRSelColors fSelColors{this};
    TVLRRulersFMX fRulersFMX{fRulers};
    TVLRGridFMX fGridFMX{fGrid};
    TVLRSelColorsFMX fSelColorsFMX{fSelColors};
    TEditorLayoutGrid fLayout;
    TEditorScrollBar fHorzBar;
    TEditorScrollBar fVertBar;
    bool fSyncingBars = false;
    QStringList fZoomItems;
    QString fUnitsCaption = QStringLiteral("mm");
    TColor fBackColor = 0xFFFFFF;
    TColor fMarginColor = 0xC0C0C0;
    TMLVelloraPos fLabelPos = lbTopLeft;
    int32_t fMoveX = 1000;
    int32_t fMoveY = 1000;
    TKVTSnapOptions fSnap;
    bool fOrtoLines = false;
    TKVTZoom fZoom = zm100;
    float fZScale = 1.0f;
    int32_t fMargin = 15;
    int32_t fSizeRef = 6;
    int32_t fSizePoint = 3;
    TKVTEditorOptions fOptions = {eoZoom,     eoUnits,          eoSettings, eoRotate,
                                  eoShowOrto, eoShowSnapToGrid, eoInput,    eoMouseWheel};
    int32_t fGap = 8;
    QString fLastCat;
    bool fShowRefLines = false;
    bool fIni = true;
    bool fUpdating = false;
    TEditorController fControl{*this};
};

} // namespace kvt
