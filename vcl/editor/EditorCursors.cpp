#include "vcl/editor/EditorCursors.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <array>

namespace kvt {

namespace {

constexpr int32_t kLastNumber = kLastToolCursor;

// The numbered shapes, loaded once: a slot without a picture holds the cross.
const std::array<QCursor, kLastNumber + 1>& LoadedCursors() {
    static const std::array<QCursor, kLastNumber + 1> cursors = [] {
        std::array<QCursor, kLastNumber + 1> all;
        all.fill(QCursor(Qt::CrossCursor));
        for (const TEditorCursorEntry& e : EditorCursorTable()) {
            const QPixmap picture(EditorCursorPicture(e.Picture));
            if (!picture.isNull())
                all[size_t(e.Number)] = QCursor(picture, e.HotSpot.x(), e.HotSpot.y());
        }
        return all;
    }();
    return cursors;
}

} // namespace

QString EditorCursorPicture(const char* aPicture) {
    return QStringLiteral(":/vellora/editor/cursors/%1.png").arg(QLatin1String(aPicture));
}

QCursor EditorCursor(int32_t aNumber) {
    if (const auto shape = SystemCursorShape(aNumber)) return QCursor(*shape);
    if (aNumber < 0 || aNumber > kLastNumber) return QCursor(Qt::CrossCursor);
    return LoadedCursors()[size_t(aNumber)];
}

QPixmap EditorButtonPicture(const QString& aName) {
    QPixmap picture(QStringLiteral(":/vellora/editor/%1.png").arg(aName));
    if (!picture.isNull()) picture.setMask(picture.createMaskFromColor(Qt::white));
    return picture;
}

} // namespace kvt
