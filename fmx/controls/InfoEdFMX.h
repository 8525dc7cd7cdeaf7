#pragma once

// The Quick editor's status cell (orthogonal lines, grid snapping): the shared state rules of
// TVLRInfoEdModel with the Quick editor's own look.

#include "draw/editor/InfoCell.h"

#include <QQuickPaintedItem>

namespace kvt {

class TVLRInfoEdFMX : public QQuickPaintedItem {
    Q_OBJECT
public:
    TVLRInfoEdFMX(QQuickItem* aParent, TKVTTypeInfo aType);

    TKVTStateInfo State() const { return fModel.State(); }
    // A cell in siNone keeps that state; a change repaints.
    void SetState(TKVTStateInfo aValue);
    TKVTTypeInfo InfType() const { return fModel.InfType(); }
    int32_t Size() const;
    int32_t AllSize() const;

    void paint(QPainter* aPainter) override;
    // The picture of a cell of aWidth × aHeight in aState (nothing in siNone).
    static void PaintCell(QPainter& aPainter, TKVTTypeInfo aType, TKVTStateInfo aState,
                          qreal aWidth, qreal aHeight);

private:
    TVLRInfoEdModel fModel;
};

} // namespace kvt
