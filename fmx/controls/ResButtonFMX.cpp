#include "fmx/controls/ResButtonFMX.h"

#include <QCursor>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

namespace kvt {

namespace {

// Where the module's build places the glyphs of fmx/controls/res.
const QString kGlyphFolder = QStringLiteral(":/Vellora/controls/res/");

} // namespace

TResButtonFMX::TResButtonFMX(QQuickItem* aParent) : QQuickPaintedItem(aParent) {
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setCursor(QCursor(Qt::PointingHandCursor));
}

QString TResButtonFMX::FindResource(const QString& aName) {
    for (const QString& name : {aName, aName.toLower(), aName.toUpper()}) {
        const QString path = kGlyphFolder + name + QStringLiteral(".png");
        if (QFile::exists(path)) return path;
    }
    return {};
}

void TResButtonFMX::SetResName(const QString& aValue) {
    if (aValue == fResName) return;
    fResName = aValue;
    LoadGlyph();
}

void TResButtonFMX::LoadGlyph() {
    if (fResName.isEmpty()) {
        fGlyph = QImage();
        update();
        return;
    }
    const QString path = FindResource(fResName);
    if (path.isEmpty())
        throw EResNotFound(QStringLiteral("RCDATA resource \"%1\" not found.").arg(fResName));
    ++fReads;
    fGlyph = QImage(path);
    update();
}

void TResButtonFMX::paint(QPainter* aPainter) {
    const QRectF r(0, 0, width(), height());
    aPainter->fillRect(r, fDown ? QColor(0xD0, 0xD0, 0xD0) : QColor(0xF0, 0xF0, 0xF0));
    aPainter->setPen(QColor(0xA0, 0xA0, 0xA0));
    aPainter->drawRect(r.adjusted(0, 0, -1, -1));
    if (fGlyph.isNull()) return;
    // Margins of 2, the glyph stretched into the rest.
    aPainter->setRenderHint(QPainter::SmoothPixmapTransform);
    aPainter->drawImage(r.adjusted(2, 2, -2, -2), fGlyph);
}

void TResButtonFMX::mousePressEvent(QMouseEvent* aEvent) {
    fDown = true;
    update();
    emit pressed(static_cast<int>(aEvent->button()));
    aEvent->accept();
}

void TResButtonFMX::mouseReleaseEvent(QMouseEvent* aEvent) {
    const bool inside = contains(aEvent->position());
    fDown = false;
    update();
    if (inside && aEvent->button() == Qt::LeftButton) emit clicked();
    aEvent->accept();
}

} // namespace kvt
