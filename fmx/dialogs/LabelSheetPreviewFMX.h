#pragma once

// The label-sheet dialog's preview as a QML item, VelloraLabelSheetPreview: the sheet of its
// model drawn with the shared geometry in the Quick front end's colours; a click picks the
// first label to print.

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kvt {

class TLabellingQuick;

class TLabelSheetPreviewFMX : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(VelloraLabelSheetPreview)
    Q_PROPERTY(QObject* sheet READ sheet WRITE setSheet NOTIFY sheetChanged)

public:
    explicit TLabelSheetPreviewFMX(QQuickItem* aParent = nullptr);

    QObject* sheet() const;
    void setSheet(QObject* aSheet);
    void paint(QPainter* aPainter) override;

signals:
    void sheetChanged();

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;

private:
    TLabellingQuick* fSheet = nullptr;
};

} // namespace kvt
