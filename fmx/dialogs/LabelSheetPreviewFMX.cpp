#include "fmx/dialogs/LabelSheetPreviewFMX.h"

#include "fmx/dialogs/LabellingQuick.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace kvt {

namespace {

const QColor kBox = QColor::fromRgba(0xFF808080);
const QColor kPaper = QColor::fromRgba(0xFFFFFFFF);
const QColor kSkipped = QColor::fromRgba(0xFFFFFFE0);
const QColor kPrinted = QColor::fromRgba(0xFFADD8E6);

} // namespace

TLabelSheetPreviewFMX::TLabelSheetPreviewFMX(QQuickItem* aParent) : QQuickPaintedItem(aParent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(QCursor(Qt::PointingHandCursor));
}

QObject* TLabelSheetPreviewFMX::sheet() const {
    return fSheet;
}

void TLabelSheetPreviewFMX::setSheet(QObject* aSheet) {
    auto* sheet = qobject_cast<TLabellingQuick*>(aSheet);
    if (sheet == fSheet) return;
    if (fSheet) disconnect(fSheet, nullptr, this, nullptr);
    fSheet = sheet;
    if (fSheet) connect(fSheet, &TLabellingQuick::changed, this, [this] { update(); });
    update();
    emit sheetChanged();
}

void TLabelSheetPreviewFMX::paint(QPainter* aPainter) {
    aPainter->fillRect(boundingRect(), kBox);
    if (!fSheet) return;
    // A sheet without a size shows the empty box.
    const TLabelSheetPreview preview = fSheet->Preview(int(width()), int(height()));
    if (!preview.Valid) return;
    aPainter->fillRect(preview.Sheet, kPaper);
    aPainter->setPen(Qt::black);
    for (const TLabelSheetCell& cell : preview.Labels) {
        aPainter->setBrush(cell.Fill == LabelSkipped ? kSkipped : kPrinted);
        aPainter->drawRect(cell.Rect);
    }
}

void TLabelSheetPreviewFMX::mousePressEvent(QMouseEvent* aEvent) {
    if (!fSheet) return;
    fSheet->clickPreview(aEvent->position(), int(width()), int(height()));
    aEvent->accept();
}

} // namespace kvt
