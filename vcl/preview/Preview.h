#pragma once

// The print-preview control: one printed page of a label document as it will come out of the
// printer, the paper and on it every label cell of the page with the printable items (bound
// items showing the cell's record). It shows the page the document's print information names;
// whoever pages through the run asks it to draw again.
//
// The page is rendered once into an image of the paper's size on screen; painting copies the
// visible part of it, so scrolling never renders again.

#include "core/document/face/Document.h"
#include "draw/preview/PreviewLayout.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <cstdint>

namespace kvt {

class TVLRShared;

class TVLRBasePreview : public QAbstractScrollArea, public TVLRObserver {
    Q_OBJECT
public:
    explicit TVLRBasePreview(QWidget* aParent = nullptr);
    ~TVLRBasePreview() override;

    // The document shown (the one watched); nullptr once it is gone.
    TVLRShared* Vellora() const;
    // Detaches from the document watched before and attaches to aDocument (nullptr: none).
    void SetVellora(TVLRShared* aDocument);
    TKVTViewType ViewType() const { return fViewType; }
    void SetViewType(TKVTViewType aValue);
    // Around the paper; takes effect at the next layout.
    QColor BackColor() const { return fBackColor; }
    void SetBackColor(const QColor& aValue) { fBackColor = aValue; }
    // The least distance between the paper and the edge; takes effect at the next layout.
    int32_t Margin() const { return fMargin; }
    void SetMargin(int32_t aValue) { fMargin = aValue; }
    // What an unattached control shows.
    QColor Color() const { return fColor; }
    void SetColor(const QColor& aValue);

    int32_t ContentWidth() const { return fLayout.ContentWidth; }
    int32_t ContentHeight() const { return fLayout.ContentHeight; }
    const TPreviewLayout& Layout() const { return fLayout; }
    bool Ready() const { return fReady; }
    int32_t HorzScrollPos() const { return fHorzScrollPos; }
    int32_t VertScrollPos() const { return fVertScrollPos; }
    bool HorzScrollBarWanted() const;
    bool VertScrollBarWanted() const;
    // Where the paper's corner lies in the viewport.
    int32_t DMX() const { return fLayout.MarginLeft - fHorzScrollPos; }
    int32_t DMY() const { return fLayout.MarginTop - fVertScrollPos; }
    // Pixels per display unit for the renderers, zoom included.
    float FX() const;
    float FY() const;
    int32_t DpiX() const { return fDPIX; }
    int32_t DpiY() const { return fDPIY; }

    // Lays the page out again and renders it.
    void UpdatePreview();
    // Renders the page again at the current layout.
    void Draw();
    // The rendered page (the paper on screen) and how often it was rendered.
    const QImage& Page() const { return fPage; }
    int32_t Renders() const { return fRenders; }

    TKVDestUpdate TypeDest() const override { return duPreview; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) override;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void AdjustSizes();
    void UpdateScrollBars();
    // The viewport's size as the bars of this pass leave it.
    QSize ClientSize() const;
    void Relayout();

    bool fReady = false;
    QImage fPage;
    QColor fBackColor{0x80, 0x80, 0x80};
    QColor fColor;
    int32_t fHorzScrollPos = 0;
    int32_t fVertScrollPos = 0;
    TKVTViewType fViewType = vtFitPage;
    int32_t fDPIX = 96;
    int32_t fDPIY = 96;
    int32_t fMargin = 10;
    TPreviewLayout fLayout;
    int32_t fRenders = 0;
    bool fSettingBars = false;
};

// The control as applications place it.
class TVLRPreview : public TVLRBasePreview {
    Q_OBJECT
    Q_PROPERTY(int ViewType READ ViewTypeValue WRITE SetViewTypeValue)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
public:
    using TVLRBasePreview::TVLRBasePreview;
    int ViewTypeValue() const { return ViewType(); }
    void SetViewTypeValue(int aValue) { SetViewType(static_cast<TKVTViewType>(aValue)); }
};

} // namespace kvt
