#pragma once

// The background-margin dialog's state for QML: a layer's four image margins in the
// document's units, each kept within 0 .. 1000; written to the layer by the caller on OK.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <array>

class QQmlEngine;

namespace kvt {

class TVLRBaseLabel;
class TVLRLayer;

class TBackMarginsQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double top READ top NOTIFY changed)
    Q_PROPERTY(double left READ left NOTIFY changed)
    Q_PROPERTY(double bottom READ bottom NOTIFY changed)
    Q_PROPERTY(double right READ right NOTIFY changed)

public:
    enum TSide { msTop, msLeft, msBottom, msRight };

    explicit TBackMarginsQuick(const TVLRLayer& aLayer, QObject* aParent = nullptr);

    double top() const { return fValues[msTop]; }
    double left() const { return fValues[msLeft]; }
    double bottom() const { return fValues[msBottom]; }
    double right() const { return fValues[msRight]; }
    Q_INVOKABLE void setMargin(int aSide, double aValue);
    // Left, right, bottom, top: the order the layer takes them in.
    void WriteTo(TVLRLayer& aLayer) const;

signals:
    void changed();

private:
    std::array<double, 4> fValues{};
};

// The dialog on the background margins of aDocument's layer aLayer (from 1) in aEngine; true
// when written on OK.
bool QuickEditMargins(QQmlEngine& aEngine, TVLRBaseLabel& aDocument, int aLayer);

} // namespace kvt
