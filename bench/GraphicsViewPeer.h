#pragma once

// The peer the editor's frame is measured against: the primitives of one pass as the items of a
// QGraphicsScene (lines, rectangles, ellipses and paths with the pass's pens and brushes, captions
// as simple text items filled in their colour), each under the matrix it was captured under,
// drawn by QGraphicsView::render. What a program built on Qt's own item view would draw.

#include "bench/BareReplay.h"

#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <memory>

namespace kvt::bench {

class TGraphicsViewPeer {
public:
    TGraphicsViewPeer(const std::vector<TPrimitive>& aPrims, int aWidth, int aHeight)
        : fScene(0, 0, aWidth, aHeight) {
        fScene.setItemIndexMethod(QGraphicsScene::BspTreeIndex);
        for (const TPrimitive& prim : aPrims)
            fScene.addItem(Item(prim));
        fView = std::make_unique<QGraphicsView>(&fScene);
        fView->setFrameShape(QFrame::NoFrame);
        fView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        fView->setSceneRect(0, 0, aWidth, aHeight);
        fView->setRenderHint(QPainter::Antialiasing);
        fView->setAttribute(Qt::WA_DontShowOnScreen);
        fView->resize(aWidth, aHeight);
        fView->show();
    }

    // The whole view into the painter's device, on this thread.
    void Render(QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        fView->render(&p, QRectF(QPointF(), fView->viewport()->size()), fView->viewport()->rect());
    }
    int Items() const { return int(fScene.items().size()); }

private:
    static QGraphicsItem* Item(const TPrimitive& prim) {
        const TVLRPaint& paint = prim.Paint;
        const QColor colour = QColor::fromRgba(paint.Color());
        const auto& a = prim.Args;
        if (prim.Kind == 'T') {
            auto* text = new QGraphicsSimpleTextItem(prim.Text);
            QFont font(prim.Font.Family);
            font.setPixelSize(std::max(1, int(std::lround(prim.Font.Size))));
            font.setBold(prim.Font.Bold);
            font.setItalic(prim.Font.Italic);
            text->setFont(font);
            text->setBrush(colour);
            text->setPen(Qt::NoPen);
            // The item's top left at its origin: moved so that its baseline starts at (x, y).
            text->setTransform(
                QTransform::fromTranslate(a[0], a[1] - QFontMetricsF(font).ascent()) * prim.Matrix);
            return text;
        }
        QAbstractGraphicsShapeItem* shape = nullptr;
        QGraphicsLineItem* line = nullptr;
        switch (prim.Kind) {
        case 'L': line = new QGraphicsLineItem(QLineF(a[0], a[1], a[2], a[3])); break;
        case 'R': shape = new QGraphicsRectItem(prim.Rect); break;
        case 'O': shape = new QGraphicsEllipseItem(prim.Rect); break;
        case 'Q': {
            QPainterPath path;
            path.addRoundedRect(prim.Rect, a[0], a[1]);
            shape = new QGraphicsPathItem(path);
            break;
        }
        case 'A': {
            QPainterPath path;
            path.arcMoveTo(prim.Rect, -a[0]);
            path.arcTo(prim.Rect, -a[0], -a[1]);
            shape = new QGraphicsPathItem(path);
            break;
        }
        default: shape = new QGraphicsPathItem(prim.Path);
        }
        const QPen pen = paint.Style() == psFill ? QPen(Qt::NoPen) : ReplayPen(paint, true, true);
        if (line) {
            line->setPen(pen);
            line->setTransform(prim.Matrix);
            return line;
        }
        shape->setPen(pen);
        shape->setBrush(paint.Style() == psStroke ? QBrush() : QBrush(colour));
        shape->setTransform(prim.Matrix);
        return shape;
    }

    QGraphicsScene fScene;
    std::unique_ptr<QGraphicsView> fView;
};

} // namespace kvt::bench
