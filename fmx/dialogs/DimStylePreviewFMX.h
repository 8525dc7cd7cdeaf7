#pragma once

// The dimension-style dialog's sample drawing as a QML item, VelloraDimStylePreview: the
// shared sample painter over the dialog's active style, 640 x 575, drawn again whenever the
// dialog shows a change. VelloraTermSample is one line-end sample for the head-type list.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kvt {

class TDimStlsQuick;

class TDimStylePreviewFMX : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(VelloraDimStylePreview)
    Q_PROPERTY(QObject* styles READ styles WRITE setStyles NOTIFY stylesChanged)

public:
    explicit TDimStylePreviewFMX(QQuickItem* aParent = nullptr);

    QObject* styles() const;
    void setStyles(QObject* aStyles);
    void paint(QPainter* aPainter) override;

signals:
    void stylesChanged();

private:
    TDimStlsQuick* fStyles = nullptr;
    // Set while a paint runs: a repaint asked from inside painting is dropped.
    bool fDrawing = false;
};

class TTermSampleFMX : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(VelloraTermSample)
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY sampleChanged)
    Q_PROPERTY(QColor stroke READ stroke WRITE setStroke NOTIFY sampleChanged)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY sampleChanged)

public:
    explicit TTermSampleFMX(QQuickItem* aParent = nullptr);

    int kind() const { return fKind; }
    void setKind(int aKind);
    QColor stroke() const { return fStroke; }
    void setStroke(const QColor& aColor);
    QColor fill() const { return fFill; }
    void setFill(const QColor& aColor);
    void paint(QPainter* aPainter) override;

signals:
    void sampleChanged();

private:
    int fKind = 0;
    QColor fStroke = Qt::black;
    QColor fFill = Qt::white;
};

} // namespace kvt
