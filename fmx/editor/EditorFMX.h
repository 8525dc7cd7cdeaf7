#pragma once

// The Quick editor control, as the QML type VelloraEditor: a drawing surface with scroll bars,
// a zoom combo, a units button, two status cells and two picture buttons, placed on a grid of
// four rows and five columns, watching one VelloraDocument. The editor itself is draw/editor's
// TEditorCore, shared with the Widgets editor; this type holds the Quick items and answers the
// editor's platform calls.

#include "core/document/face/Document.h"
#include "draw/editor/EditorCore.h"
#include "draw/editor/EditorLayoutGrid.h"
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

// The platform's calls of the editor that are no dialogs, installed by the front end's start-up;
// an unset hook does nothing. The editor asks the user through its document's dialogs.
struct TEditorFMXHooks {
    // A refused keystroke.
    std::function<void()> Beep;
};
TEditorFMXHooks& EditorFMXHooks();

class TVLREditorFMX : public QQuickItem, public TEditorCore, private IEditorPort {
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

    // --- Document ---
    TVelloraFMX* VelloraFMX() const;
    void SetLabel(TVLRShared* aValue);
    void SetVelloraFMX(TVelloraFMX* aValue);

    // --- Properties as QML sees them ---
    QColor MarginQColor() const;
    void SetMarginQColor(const QColor& aValue);
    int LabelPositionValue() const { return LabelPosition(); }
    void SetLabelPositionValue(int aValue);
    int ZoomValue() const { return Zoom(); }
    void SetZoomValue(int aValue);
    int OptionsValue() const { return Options().Mask(); }
    void SetOptionsValue(int aValue);
    int SnapValue() const { return Snap().Mask(); }
    void SetSnapValue(int aValue);
    double MoveXValue() { return MoveX(); }
    double MoveYValue() { return MoveY(); }
    void SetMoveXValue(double aValue) { SetMoveX(static_cast<float>(aValue)); }
    void SetMoveYValue(double aValue) { SetMoveY(static_cast<float>(aValue)); }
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
    // The zoom combo's items and its index; a chosen index (14, the blank, does nothing).
    const QStringList& ZoomItems() const { return fZoomItems; }
    int32_t ZoomIndex() const;
    void zoomChosen(int aIndex);
    void FillLanguage();

    // --- Commands ---
    void clickUnits() { ClickUnits(); }
    void ClickRotate(int aButton);
    // Copies the settings and the document (attached) of another editor.
    void Assign(const TVLREditorFMX& aSource);
    // The settings dialog: fills the model, runs the document's settings dialog, on OK writes
    // back in one batch.
    void editSettings();
    // The dialogs the editor asks the user through: the document's, else ones made in aOwn in
    // the editor's QML engine.
    IVLRDocumentDialogs* Dialogs(std::unique_ptr<IVLRDocumentDialogs>& aOwn) override;
    void ApplySettings(const TEditorSettingsModel& aModel);
    void PartsChanged();

    // --- Scrolling (the bars' handlers; values in pixels) ---
    void ChangeScrollHorz(int32_t aValue) { ChangeScroll(true, aValue); }
    void ChangeScrollVert(int32_t aValue) { ChangeScroll(false, aValue); }
    const TEditorScrollBar& HorzBar() const { return fHorzBar; }
    const TEditorScrollBar& VertBar() const { return fVertBar; }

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

    void componentComplete() override;
    // The document's notices; the symbol picker one opens a dialog with its own event loop,
    // while which an editor let go stays until the notice has been handled.
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) override;
    // The QML engine of the editor's scene, else its document's.
    QQmlEngine* Engine() const;

public slots:
    // The zoom combo's chosen index, the units button, the settings button.
    void OnZoomChosen(int aIndex) { zoomChosen(aIndex); }
    void OnClickUnits() { ClickUnits(); }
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
    QQuickItem* CreateQml(const QString& aType);
    void ChangeScroll(bool aHorizontal, int32_t aValue);
    void SyncBar(QQuickItem* aBar, const TEditorScrollBar& aState, int32_t aTotal);
    void BarMoved(bool aHorizontal);
    void DocumentGone();
    // --- Port ---
    TEditorFrame Frame() const override;
    void Repaint(const QRegion& aRegion) override;
    void ShowCursor(int32_t aNumber) override;
    void Focus() override;
    void SetBars(const TEditorScrollBar& aHorz, const TEditorScrollBar& aVert) override;
    void ScrollTo(bool aHorizontal, int32_t aValue) override;
    void CentreOn(const TKVTBase& aCentre) override;
    void Show(TEditorShow aWhat) override;
    void PointerEvent(TSurfaceEvent aKind, TMouseButton aButton, TShiftState aShift, float aX,
                      float aY) override;
    void Beep() override;
    // The toolbar's pickers and colour dialog open after the press, once the pointer grab is
    // released; an editor let go meanwhile closes them and goes once the pick has returned.
    void ToolbarRequested(TInPlaceTextEditor::TToolbarRequest aRequest) override;

    QPointer<TVelloraFMX> fBaseLab;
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
    TVLRRulersFMX fRulersFMX{Rulers()};
    TVLRGridFMX fGridFMX{Grid()};
    TVLRSelColorsFMX fSelColorsFMX{SelectionColors()};
    TEditorLayoutGrid fLayout;
    TEditorScrollBar fHorzBar;
    TEditorScrollBar fVertBar;
    bool fSyncingBars = false;
    QStringList fZoomItems;
    bool fIni = true;
};

} // namespace kvt
