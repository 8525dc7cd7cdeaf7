#pragma once

// The Quick print-preview control, as the QML type VelloraPreview: one printed page of a
// document on its paper, every label cell of the page the document's print information names
// with the printable items (bound items showing the cell's record), fitted to the control by
// page or by width. It watches the document and lays out or renders again on its notices;
// whoever pages through the run calls redraw().
//
// The page is rendered once into a picture of its size on screen; painting copies it at the
// scroll position, so scrolling never renders again. The scroll bars are Quick Controls bars
// over the control's right and bottom edges; the page keeps room for them whether shown or not.

#include "core/document/face/Document.h"
#include "draw/preview/PreviewLayout.h"
#include "fmx/document/VelloraFMX.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <cstdint>

namespace kvt {

class TVLRPreviewFMX : public QQuickPaintedItem, public TVLRObserver {
    Q_OBJECT
    QML_NAMED_ELEMENT(VelloraPreview)
    Q_PROPERTY(kvt::TVelloraFMX* vellora READ Vellora WRITE SetVellora NOTIFY velloraChanged)
    Q_PROPERTY(int viewType READ ViewTypeValue WRITE SetViewTypeValue NOTIFY viewTypeChanged)
    Q_PROPERTY(QColor backColor READ BackColor WRITE SetBackColor NOTIFY backColorChanged)
    Q_PROPERTY(int margin READ Margin WRITE SetMargin NOTIFY marginChanged)
    Q_PROPERTY(int contentWidth READ ContentWidth NOTIFY layoutChanged)
    Q_PROPERTY(int contentHeight READ ContentHeight NOTIFY layoutChanged)
    Q_PROPERTY(int horzScrollPos READ HorzScrollPos WRITE SetHorzScrollPos NOTIFY scrolled)
    Q_PROPERTY(int vertScrollPos READ VertScrollPos WRITE SetVertScrollPos NOTIFY scrolled)

public:
    explicit TVLRPreviewFMX(QQuickItem* aParent = nullptr);
    ~TVLRPreviewFMX() override;

    // The document shown and watched; nullptr once it is gone.
    TVelloraFMX* Vellora() const;
    void SetVellora(TVelloraFMX* aDocument);
    TKVTViewType ViewType() const { return fViewType; }
    void SetViewType(TKVTViewType aValue);
    int ViewTypeValue() const { return fViewType; }
    void SetViewTypeValue(int aValue);
    // Around the paper; a change takes effect at the next paint.
    QColor BackColor() const { return fBackColor; }
    void SetBackColor(const QColor& aValue);
    // The least distance between the paper and the edges; takes effect at the next layout.
    int32_t Margin() const { return fMargin; }
    void SetMargin(int32_t aValue);

    int32_t ContentWidth() const { return fLayout.ContentWidth; }
    int32_t ContentHeight() const { return fLayout.ContentHeight; }
    const TPreviewLayout& Layout() const { return fLayout; }
    int32_t HorzScrollPos() const { return fHorzScrollPos; }
    int32_t VertScrollPos() const { return fVertScrollPos; }
    // Offsets kept within the content; a change repaints without rendering.
    void SetHorzScrollPos(int32_t aValue);
    void SetVertScrollPos(int32_t aValue);
    // The room the page keeps for a bar: the vertical bar's width, rounded.
    int32_t ScrollBarSize() const { return fScrollBarSize; }
    bool HorzScrollBarVisible() const;
    bool VertScrollBarVisible() const;
    // Where the paper's corner lies in the control.
    int32_t DMX() const;
    int32_t DMY() const;
    // Pixels per display unit for the renderers, zoom included.
    float FX() const;
    float FY() const;
    // The screen's resolution: the window's pixel ratio x 96, rounded.
    int32_t Dpix() const { return fDpix; }
    int32_t Dpiy() const { return fDpiy; }
    // The rendered page and how often it was rendered.
    const QImage& Page() const { return fPage; }
    int32_t Renders() const { return fRenders; }
    // The bars (Quick Controls ScrollBar), once the control lives in a QML engine.
    QQuickItem* HorzBar() const { return fBarH; }
    QQuickItem* VertBar() const { return fBarV; }

    // Renders the page again at the current layout.
    Q_INVOKABLE void redraw();
    // Lays the page out again and renders it (the bars stay as they are).
    void UpdatePreview();

    TKVDestUpdate TypeDest() const override { return duPreview; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) override;

    void paint(QPainter* aPainter) override;
    void componentComplete() override;

signals:
    void velloraChanged();
    void viewTypeChanged();
    void backColorChanged();
    void marginChanged();
    void layoutChanged();
    void scrolled();

protected:
    void geometryChange(const QRectF& aNew, const QRectF& aOld) override;
    void itemChange(ItemChange aChange, const ItemChangeData& aValue) override;
    void wheelEvent(QWheelEvent* aEvent) override;

private slots:
    // The bars' position notices.
    void onHorzBarMoved();
    void onVertBarMoved();

private:
    void AddCtrls();
    void AdjustSizes();
    void UpdateScrollBars();
    void Relayout();
    void PlaceBars();
    void ReadResolution();
    void BarMoved(bool aHorizontal);

    bool fReady = false;
    QPointer<TVelloraFMX> fBaseLab;
    QImage fPage;
    QColor fBackColor{0x80, 0x80, 0x80};
    TKVTViewType fViewType = vtFitPage;
    int32_t fMargin = 10;
    TPreviewLayout fLayout;
    int32_t fHorzScrollPos = 0;
    int32_t fVertScrollPos = 0;
    int32_t fScrollBarSize = 0;
    int32_t fDpix = 96;
    int32_t fDpiy = 96;
    int32_t fRenders = 0;
    bool fSettingBars = false;
    QQuickItem* fBarH = nullptr;
    QQuickItem* fBarV = nullptr;
};

} // namespace kvt
