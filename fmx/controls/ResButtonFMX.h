#pragma once

// A Quick button whose glyph is a PNG of the module's resources, found by name as given, in
// lower case or in upper case (the editor's "SETTINGS" and "ROTATE").

#include "core/rtl/Exception.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>

namespace kvt {

// A glyph name that no resource answers.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

class TResButtonFMX : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString resName READ ResName WRITE SetResName)
public:
    explicit TResButtonFMX(QQuickItem* aParent = nullptr);

    QString ResName() const { return fResName; }
    // Loads the glyph of a new name; an empty name clears it. An unknown name raises
    // EResNotFound, keeping the name and the previous glyph.
    void SetResName(const QString& aValue);
    const QImage& Glyph() const { return fGlyph; }
    // How many times a glyph was read.
    int32_t Reads() const { return fReads; }
    // The resource path of a glyph name, or empty.
    static QString FindResource(const QString& aName);

    void paint(QPainter* aPainter) override;

signals:
    // The button pressed (the left or the right one).
    void pressed(int button);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    void LoadGlyph();

    QString fResName;
    QImage fGlyph;
    int32_t fReads = 0;
    bool fDown = false;
};

} // namespace kvt
