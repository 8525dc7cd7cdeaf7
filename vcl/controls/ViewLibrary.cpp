#include "vcl/controls/ViewLibrary.h"

#include "core/document/face/Document.h"
#include "core/symbols/SymbolLibrary.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/dialogs/SymbolPaint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace kvt {

TVLRBaseViewLib::TVLRBaseViewLib(QWidget* aParent)
    : QAbstractScrollArea(aParent), fSymLib(std::make_unique<TVLRLibrary>()) {
    fDPIX = logicalDpiX();
    fDPIY = logicalDpiY();
    fScrollBarSize = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    fColor = palette().color(QPalette::Window);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

TVLRBaseViewLib::~TVLRBaseViewLib() = default;

void TVLRBaseViewLib::SetVellora(TVLRBaseLabel* aDocument) {
    fBaseLab = aDocument;
}

void TVLRBaseViewLib::SetGap(int32_t aValue) {
    fGap = std::max(0, aValue);
}

void TVLRBaseViewLib::SetSymbolWidth(int32_t aValue) {
    fSymbolWidth = std::max(kMinSymbolCell, aValue);
}

void TVLRBaseViewLib::SetSymbolHeight(int32_t aValue) {
    fSymbolHeight = std::max(kMinSymbolCell, aValue);
}

TSymbolGridInput TVLRBaseViewLib::GridInput() const {
    // The area inside the frame, as it is before any bar: a view not shown yet has no
    // viewport of its own size, and the grid counts its columns without the bar.
    const QRect inner = contentsRect();
    return {inner.width(), inner.height(), fNumSym,       fSymbolWidth,
            fSymbolHeight, fGap,           fScrollBarSize};
}

int32_t TVLRBaseViewLib::MaxHeight() const {
    return std::max(0, fGrid.ContentHeight - contentsRect().height());
}

void TVLRBaseViewLib::LoadSymbols(const QString& aFileName, const QString& aCategory) {
    fReady = false;
    fIdxSymbol = fIdxPosition = fIdxLastPos = 0;
    fSymLib->Clear();
    const bool room = !contentsRect().isEmpty();
    const auto finish = [this] {
        fNumSym = fSymLib->NumSymbols();
        fGrid = fNumSym > 0 ? SymbolGrid(GridInput()) : TSymbolGrid{};
        AdjustSizes();
        fReady = true;
        UpdateScrollBars();
        Draw();
    };
    try {
        if (room) LoadViewSymbols(*fSymLib, fBaseLab, aFileName, aCategory);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

QString TVLRBaseViewLib::GetCatList(const QString& aFileName) const {
    return TVLRLibrary::CategoryList(aFileName);
}

std::unique_ptr<TVLRBaseLibSymbol> TVLRBaseViewLib::GetSelection() const {
    TVLRBaseLibSymbol* s = fIdxSymbol > 0 ? fSymLib->Symbol(fIdxSymbol) : nullptr;
    return s ? s->Clone() : nullptr;
}

void TVLRBaseViewLib::AdjustSizes() {
    fVertScrollPos = 0;
    const QRect inner = contentsRect();
    if (inner.isEmpty() || fGrid.Cols <= 0) return;
    const bool bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const int32_t width = inner.width() - (bar ? fScrollBarSize : 0);
    fGrid = SymbolLayout(fGrid.Cols, fGrid.Rows, width, GridInput());
}

void TVLRBaseViewLib::UpdateScrollBars() {
    if (fSettingBars) return;
    fSettingBars = true;
    const int32_t client = contentsRect().height();
    const bool wanted = fGrid.ContentHeight > client;
    const Qt::ScrollBarPolicy policy = wanted ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy) {
        setVerticalScrollBarPolicy(policy);
        AdjustSizes(); // centred again in the width the bar leaves
    }
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, wanted ? MaxHeight() : 0);
    v->setPageStep(std::max(1, client));
    v->setSingleStep(fSymbolHeight + fGap);
    v->setValue(fVertScrollPos);
    fVertScrollPos = v->value();
    fSettingBars = false;
}

void TVLRBaseViewLib::Draw() {
    if (!fReady) return;
    fReady = false;
    // The viewport's size as the bar leaves it, also before the view is first shown.
    const bool bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const QSize size = contentsRect().size() - QSize(bar ? fScrollBarSize : 0, 0);
    if (!size.isEmpty()) {
        ++fRenders;
        if (fBackSurf.size() != size) fBackSurf = QImage(size, QImage::Format_ARGB32_Premultiplied);
        fBackSurf.fill(fColor);
        if (fGrid.ContentHeight > 0 && fGrid.Cols > 0 && fSymLib->NumSymbols() > 0) {
            QPainter painter(&fBackSurf);
            TVLRPainterCanvas canvas(&painter);
            TVLRPainterTextCanvas text(&painter);
            TVLRPaint paint;
            paint.SetAntiAlias(true);
            canvas.Translate(0.0f, static_cast<float>(-fVertScrollPos));
            TVLRDraw d;
            PrepareSymbolDraw(d, canvas, &text, paint, fDPIX, fDPIY);
            // Only the rows crossing the viewport.
            for (const TSymbolCell& cell : SymbolCellsIn(fGrid, GridInput(), fVertScrollPos,
                                                         fVertScrollPos + size.height())) {
                const QRectF box(cell.x, cell.y, fSymbolWidth, fSymbolHeight);
                PaintSymbolCellFrame(canvas, paint, box, cell.Index == fIdxSymbol,
                                     fFrameColor.rgba(), fSelectionColor.rgba());
                if (const TVLRBaseLibSymbol* sym = fSymLib->Symbol(cell.Index))
                    PaintSymbolFitted(d, canvas, paint, *sym, static_cast<float>(cell.x),
                                      static_cast<float>(cell.y), fSymbolWidth, fSymbolHeight);
            }
        }
    }
    fReady = true;
    viewport()->update();
}

void TVLRBaseViewLib::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    if (!fReady || fBackSurf.isNull()) {
        p.fillRect(viewport()->rect(), fColor);
        return;
    }
    p.fillRect(viewport()->rect(), fColor);
    p.drawImage(QPoint(0, 0), fBackSurf);
}

void TVLRBaseViewLib::resizeEvent(QResizeEvent* aEvent) {
    QAbstractScrollArea::resizeEvent(aEvent);
    if (contentsRect().isEmpty()) return;
    fReady = false;
    AdjustSizes();
    fReady = true;
    UpdateScrollBars();
    Draw();
}

void TVLRBaseViewLib::scrollContentsBy(int, int) {
    if (fSettingBars) return;
    fVertScrollPos = std::clamp(verticalScrollBar()->value(), 0, MaxHeight());
    Draw();
}

void TVLRBaseViewLib::mousePressEvent(QMouseEvent* aEvent) {
    QAbstractScrollArea::mousePressEvent(aEvent);
    if (fIdxPosition > 0) {
        fIdxSymbol = fIdxPosition;
        Draw();
    }
}

void TVLRBaseViewLib::mouseMoveEvent(QMouseEvent* aEvent) {
    const QPoint at = aEvent->position().toPoint();
    const auto hit = SymbolHit(fGrid, GridInput(), fVertScrollPos, at.x(), at.y());
    if (!hit) return;
    if (*hit > 0) {
        fIdxPosition = *hit;
        if (fIdxPosition == fIdxLastPos) return;
        fIdxLastPos = fIdxPosition;
        const TVLRBaseLibSymbol* sym = fSymLib->Symbol(fIdxPosition);
        if (sym == nullptr) return;
        if (fShowHintOnMove)
            QToolTip::showText(aEvent->globalPosition().toPoint(), sym->Name(), this);
        if (OnChangePos) OnChangePos(this, sym->Name(), sym->Note(), sym->Units());
        ChangePos(sym->Name(), sym->Note(), sym->Units());
        return;
    }
    fIdxPosition = fIdxLastPos = 0;
    if (OnChangePos) OnChangePos(this, QString(), QString(), unMM);
    ChangePos(QString(), QString(), unMM);
}

void TVLRBaseViewLib::ChangePos(const QString&, const QString&, TKVTUnits) {}

} // namespace kvt
