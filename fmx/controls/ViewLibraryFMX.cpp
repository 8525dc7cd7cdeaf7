#include "fmx/controls/ViewLibraryFMX.h"

#include "core/symbols/SymbolLibrary.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/dialogs/SymbolPaint.h"
#include "fmx/document/VelloraFMX.h"

#include <QHoverEvent>
#include <QJSEngine>
#include <QMouseEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>

namespace kvt {

namespace {

int32_t Rounded(qreal aValue) {
    return static_cast<int32_t>(std::nearbyint(aValue));
}

// A Quick Controls item of the view's engine made from aQml; nullptr outside an engine.
QQuickItem* MakeChild(QQuickItem& aOwner, const QByteArray& aQml) {
    QQmlContext* context = qmlContext(&aOwner);
    if (context == nullptr || context->engine() == nullptr) return nullptr;
    QQmlComponent component(context->engine());
    component.setData(aQml, QUrl());
    auto* item = qobject_cast<QQuickItem*>(component.create(context));
    if (item == nullptr) return nullptr;
    item->setParent(&aOwner);
    item->setParentItem(&aOwner);
    return item;
}

} // namespace

TVLRViewLibraryFMX::TVLRViewLibraryFMX(QQuickItem* aParent) : QQuickPaintedItem(aParent) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
    setOpaquePainting(false);
    ReadResolution();
}

TVLRViewLibraryFMX::~TVLRViewLibraryFMX() = default;

void TVLRViewLibraryFMX::SetVellora(TVelloraFMX* aDocument) {
    if (aDocument == fBaseLab) return;
    fBaseLab = aDocument;
    fSymLib = aDocument ? std::make_unique<TVLRLibrary>() : nullptr;
    fNumSym = fIdxSymbol = fIdxPosition = fIdxLastPos = 0;
    fGrid = {};
    fThumbs.clear();
    UpdateScrollBars();
    emit velloraChanged();
    emit loaded();
}

void TVLRViewLibraryFMX::SetColor(const QColor& aValue) {
    if (aValue == fColor) return;
    fColor = aValue;
    update();
    emit lookChanged();
}

void TVLRViewLibraryFMX::SetFrameColor(const QColor& aValue) {
    if (aValue == fFrameColor) return;
    fFrameColor = aValue;
    update();
    emit lookChanged();
}

void TVLRViewLibraryFMX::SetSelectionColor(const QColor& aValue) {
    if (aValue == fSelectionColor) return;
    fSelectionColor = aValue;
    update();
    emit lookChanged();
}

void TVLRViewLibraryFMX::SetGap(int32_t aValue) {
    fGap = std::max(0, aValue);
    emit lookChanged();
}

void TVLRViewLibraryFMX::SetSymbolWidth(int32_t aValue) {
    fSymbolWidth = std::max(kMinSymbolCell, aValue);
    emit lookChanged();
}

void TVLRViewLibraryFMX::SetSymbolHeight(int32_t aValue) {
    fSymbolHeight = std::max(kMinSymbolCell, aValue);
    emit lookChanged();
}

void TVLRViewLibraryFMX::SetShowHintOnMove(bool aValue) {
    fShowHintOnMove = aValue;
    if (!aValue) ShowHint(QString(), 0, 0);
    emit lookChanged();
}

void TVLRViewLibraryFMX::ReadResolution() {
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    fDpix = fDpiy = std::max(1, Rounded(ratio * 96.0));
}

void TVLRViewLibraryFMX::componentComplete() {
    QQuickPaintedItem::componentComplete();
    fBar = MakeChild(*this, "import QtQuick.Controls\n"
                            "ScrollBar { orientation: Qt.Vertical; policy: ScrollBar.AlwaysOn;"
                            " visible: false; z: 1 }\n");
    if (QQmlContext* context = qmlContext(this); context && context->engine()) {
        QQmlComponent component(context->engine());
        component.setData("import QtQuick.Controls\nToolTip { delay: 0 }\n", QUrl());
        fHint = component.create(context);
        if (fHint) {
            fHint->setParent(this);
            fHint->setProperty("parent", QVariant::fromValue<QQuickItem*>(this));
        }
    }
    fScrollBarSize = fBar ? Rounded(fBar->implicitWidth()) : 0;
    if (fBar) {
        const QMetaObject* meta = fBar->metaObject();
        const QMetaMethod moved = meta->method(meta->indexOfSignal("positionChanged()"));
        const int slot = metaObject()->indexOfSlot("onBarMoved()");
        if (moved.isValid() && slot >= 0) connect(fBar, moved, this, metaObject()->method(slot));
    }
    PlaceBar();
}

TSymbolGridInput TVLRViewLibraryFMX::GridInput() const {
    return {Rounded(width()), Rounded(height()), fNumSym, fSymbolWidth, fSymbolHeight, fGap,
            fScrollBarSize};
}

void TVLRViewLibraryFMX::LoadSymbols(const QString& aFileName, const QString& aCategory) {
    fIdxSymbol = fIdxPosition = fIdxLastPos = 0;
    fThumbs.clear();
    const auto finish = [this] {
        fNumSym = fSymLib ? fSymLib->NumSymbols() : 0;
        fGrid = fNumSym > 0 ? SymbolGrid(GridInput()) : TSymbolGrid{};
        AdjustSizes();
        UpdateScrollBars();
        emit selectionChanged();
        emit loaded();
    };
    if (fSymLib) fSymLib->Clear();
    const bool room = Rounded(width()) > 0 && Rounded(height()) > 0;
    try {
        if (fSymLib && room) LoadViewSymbols(*fSymLib, fBaseLab, aFileName, aCategory);
    } catch (...) {
        fSymLib->Clear();
        finish();
        throw;
    }
    finish();
}

QString TVLRViewLibraryFMX::CategoryList(const QString& aFileName) const {
    return fSymLib ? TVLRLibrary::CategoryList(aFileName) : QString();
}

namespace {

// Runs aCall for QML: its exception becomes a JavaScript error in aObject's engine (an
// exception must not cross the engine); outside an engine it goes on to the caller.
template <class F> auto ForQml(const QObject* aObject, F&& aCall) -> decltype(aCall()) {
    QJSEngine* engine = qjsEngine(aObject);
    if (!engine) return aCall();
    try {
        return aCall();
    } catch (const std::exception& e) {
        engine->throwError(QString::fromUtf8(e.what()));
    }
    return decltype(aCall())();
}

} // namespace

void TVLRViewLibraryFMX::loadSymbols(const QString& aFileName, const QString& aCategory) {
    ForQml(this, [&] { LoadSymbols(LocalFileName(aFileName), aCategory); });
}

QString TVLRViewLibraryFMX::getCatList(const QString& aFileName) const {
    return ForQml(this, [&] { return CategoryList(LocalFileName(aFileName)); });
}

std::unique_ptr<TVLRBaseLibSymbol> TVLRViewLibraryFMX::Selection() const {
    TVLRBaseLibSymbol* s = fSymLib && fIdxSymbol > 0 ? fSymLib->Symbol(fIdxSymbol) : nullptr;
    return s ? s->Clone() : nullptr;
}

void TVLRViewLibraryFMX::AdjustSizes() {
    fVertScrollPos = 0;
    if (Rounded(width()) <= 0 || Rounded(height()) <= 0 || fGrid.Cols <= 0) return;
    fGrid = SymbolLayout(fGrid.Cols, fGrid.Rows, Rounded(width()), GridInput());
}

int32_t TVLRViewLibraryFMX::MaxScroll() const {
    return std::max(0, fGrid.ContentHeight - Rounded(height()));
}

void TVLRViewLibraryFMX::UpdateScrollBars() {
    const bool shown = fGrid.ContentHeight > Rounded(height()) && fGrid.Cols > 0;
    fVertScrollPos = 0;
    if (fBar) {
        fSettingBar = true;
        fBar->setVisible(shown);
        if (shown) {
            const qreal content = fGrid.ContentHeight;
            fBar->setProperty("size", height() / content);
            fBar->setProperty("stepSize", (fSymbolHeight + fGap) / content);
            fBar->setProperty("position", 0.0);
        }
        fSettingBar = false;
    }
    PlaceBar();
    emit scrolled();
    update();
}

void TVLRViewLibraryFMX::PlaceBar() {
    if (fBar == nullptr) return;
    const qreal bw = fBar->implicitWidth();
    fBar->setPosition(QPointF(width() - bw, 0));
    fBar->setSize(QSizeF(bw, height()));
}

void TVLRViewLibraryFMX::SetVertScrollPos(int32_t aValue) {
    // Whole rows: the bar's step is one cell and its gap.
    const int32_t step = std::max(1, fSymbolHeight + fGap);
    const int32_t lastTop = (MaxScroll() + step - 1) / step;
    const int32_t top = std::clamp(
        static_cast<int32_t>(std::nearbyint(static_cast<double>(aValue) / step)), 0, lastTop);
    const int32_t pos = top * step;
    if (fBar && !fSettingBar && fGrid.ContentHeight > 0) {
        fSettingBar = true;
        fBar->setProperty("position", static_cast<qreal>(pos) / fGrid.ContentHeight);
        fSettingBar = false;
    }
    if (pos == fVertScrollPos) return;
    fVertScrollPos = pos;
    emit scrolled();
    update();
}

void TVLRViewLibraryFMX::onBarMoved() {
    if (fSettingBar || fBar == nullptr) return;
    const int32_t raw = Rounded(fBar->property("position").toReal() * fGrid.ContentHeight);
    SetVertScrollPos(raw);
}

QString TVLRViewLibraryFMX::HintText() const {
    return fHint && fHint->property("visible").toBool() ? fHint->property("text").toString()
                                                        : QString();
}

void TVLRViewLibraryFMX::ShowHint(const QString& aText, qreal x, qreal y) {
    if (fHint == nullptr) return;
    if (aText.isEmpty()) {
        fHint->setProperty("visible", false);
        return;
    }
    fHint->setProperty("text", aText);
    fHint->setProperty("x", x + 12);
    fHint->setProperty("y", y + 16);
    fHint->setProperty("visible", true);
}

void TVLRViewLibraryFMX::PointerMove(qreal x, qreal y) {
    const auto hit = SymbolHit(fGrid, GridInput(), fVertScrollPos, Rounded(x), Rounded(y));
    if (!hit) return;
    if (*hit > 0) {
        fIdxPosition = *hit;
        if (fIdxPosition == fIdxLastPos) return;
        fIdxLastPos = fIdxPosition;
        const TVLRBaseLibSymbol* sym = fSymLib ? fSymLib->Symbol(fIdxPosition) : nullptr;
        if (sym == nullptr) return;
        ShowHint(fShowHintOnMove ? sym->Name() : QString(), x, y);
        emit changePos(sym->Name(), sym->Note(), sym->Units());
        return;
    }
    const bool reported = fIdxLastPos != 0 || fIdxPosition != 0;
    fIdxPosition = fIdxLastPos = 0;
    ShowHint(QString(), 0, 0);
    // Over nothing is told once, until the pointer is over a symbol again.
    if (reported) emit changePos(QString(), QString(), unMM);
}

void TVLRViewLibraryFMX::PointerPress(qreal x, qreal y) {
    PointerMove(x, y);
    if (fIdxPosition <= 0) return;
    fIdxSymbol = fIdxPosition;
    update();
    emit selectionChanged();
}

void TVLRViewLibraryFMX::hoverMoveEvent(QHoverEvent* aEvent) {
    PointerMove(aEvent->position().x(), aEvent->position().y());
}

void TVLRViewLibraryFMX::hoverLeaveEvent(QHoverEvent*) {
    ShowHint(QString(), 0, 0);
}

void TVLRViewLibraryFMX::mousePressEvent(QMouseEvent* aEvent) {
    aEvent->accept();
    PointerPress(aEvent->position().x(), aEvent->position().y());
}

void TVLRViewLibraryFMX::wheelEvent(QWheelEvent* aEvent) {
    const int delta = aEvent->angleDelta().y();
    aEvent->accept();
    if (delta == 0) return;
    const int32_t step = fSymbolHeight + fGap;
    SetVertScrollPos(fVertScrollPos + (delta < 0 ? step : -step));
}

const QImage& TVLRViewLibraryFMX::Thumbnail(int32_t aIndex) {
    const qreal ratio = fDpix / 96.0;
    const QSize cell(fSymbolWidth, fSymbolHeight);
    if (cell != fThumbCell || ratio != fThumbRatio) {
        fThumbs.clear();
        fThumbCell = cell;
        fThumbRatio = ratio;
    }
    auto it = fThumbs.find(aIndex);
    if (it == fThumbs.end()) {
        const TVLRBaseLibSymbol* sym = fSymLib->Symbol(aIndex);
        ++fThumbRenders;
        it = fThumbs.insert(
            aIndex, sym ? SymbolThumbnail(*sym, fSymbolWidth, fSymbolHeight, fDpix, fDpiy, ratio)
                        : QImage());
    }
    return *it;
}

void TVLRViewLibraryFMX::paint(QPainter* aPainter) {
    fCellsPainted = 0;
    if (Rounded(width()) < 1 || fGrid.ContentHeight < 1 || fGrid.Cols < 1) return;
    aPainter->fillRect(QRectF(0, 0, width(), height()), fColor);
    if (!fSymLib || fSymLib->NumSymbols() == 0) return;
    aPainter->save();
    aPainter->translate(0, -fVertScrollPos);
    TVLRPainterCanvas canvas(aPainter);
    TVLRPaint paint;
    for (const TSymbolCell& cell :
         SymbolCellsIn(fGrid, GridInput(), fVertScrollPos, fVertScrollPos + Rounded(height()))) {
        const QImage& thumb = Thumbnail(cell.Index);
        if (thumb.isNull())
            aPainter->fillRect(QRect(cell.x, cell.y, fSymbolWidth, fSymbolHeight), Qt::white);
        else
            aPainter->drawImage(QPoint(cell.x, cell.y), thumb);
        PaintSymbolCellFrame(canvas, paint, QRectF(cell.x, cell.y, fSymbolWidth, fSymbolHeight),
                             cell.Index == fIdxSymbol, fFrameColor.rgba(), fSelectionColor.rgba(),
                             false);
        ++fCellsPainted;
    }
    aPainter->restore();
}

void TVLRViewLibraryFMX::geometryChange(const QRectF& aNew, const QRectF& aOld) {
    QQuickPaintedItem::geometryChange(aNew, aOld);
    if (aNew.size() == aOld.size()) return;
    PlaceBar();
    if (Rounded(aNew.width()) == 0 || Rounded(aNew.height()) == 0) return;
    // The column count stays until the next load; the grid is centred again.
    AdjustSizes();
    UpdateScrollBars();
}

void TVLRViewLibraryFMX::itemChange(ItemChange aChange, const ItemChangeData& aValue) {
    QQuickPaintedItem::itemChange(aChange, aValue);
    if (aChange == ItemSceneChange || aChange == ItemDevicePixelRatioHasChanged) {
        ReadResolution();
        update();
    }
}

} // namespace kvt
