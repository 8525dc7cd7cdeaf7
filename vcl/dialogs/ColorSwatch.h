#pragma once

// A colour swatch of the editing dialogs: shows one colour; any mouse button opens the picker
// through its handler.

#include <QColor>
#include <QFrame>
#include <functional>

namespace kvt {

class TColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit TColorSwatch(QWidget* aParent = nullptr);

    QColor Color() const { return fColor; }
    void SetColor(const QColor& aColor);

    std::function<void()> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;

private:
    QColor fColor = Qt::white;
};

} // namespace kvt
