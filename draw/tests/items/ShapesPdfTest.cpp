// The closed shapes, the gauge and the package printed through the paper face into a PDF:
// read back at the printer's resolution, each inks where the recorded operations put it.

#include "draw/items/Circle.h"
#include "draw/items/Level.h"
#include "draw/items/Package.h"
#include "draw/items/Polygon.h"
#include "draw/items/Rectangle.h"
#include "draw/tests/items/ShapesFixture.h"

#include <QPdfWriter>
#include <QTemporaryDir>

namespace kvt::test {
namespace {

// The extent of the fills an item recorded.
QRectF FillBounds(const TVLROpLog& aLog) {
    std::vector<QPointF> points;
    for (const TVLROp& op : aLog.Ops) {
        if (op.Name == "FillPath") {
            for (const QPointF& p : PathPoints(op))
                points.push_back(p);
        } else if (op.Name.startsWith("Fill")) {
            points.emplace_back(op.Args[0], op.Args[1]);
            points.emplace_back(op.Args[2], op.Args[3]);
        }
    }
    return PointsBounds(points);
}

// The painted pixels of the page within r grown by a margin.
QRect InkBounds(const QImage& aPage, const QRectF& r, int aMargin) {
    QRect ink;
    const QRect window = r.toAlignedRect().adjusted(-aMargin, -aMargin, aMargin, aMargin);
    for (int y = window.top(); y <= window.bottom(); ++y)
        for (int x = window.left(); x <= window.right(); ++x)
            if (Painted(aPage, x, y)) ink = ink.united(QRect(x, y, 1, 1));
    return ink;
}

TEST(ShapesPdf, EachKindInksWhereItsRecordingPutsIt) {
    TDrawTestLabel doc;
    std::vector<TVLR2DItem*> items;
    // A grid of 30 mm cells from (5, 5) mm.
    const auto cell = [](int i, int64_t dx, int64_t dy) {
        return std::pair<int64_t, int64_t>{5000 + (i % 3) * 33000 + dx,
                                           5000 + (i / 3) * 33000 + dy};
    };
    const auto box = [&](TKVTItemType kind, int i, int64_t w, int64_t h) {
        const auto [x, y] = cell(i, 0, 0);
        return doc.Make(kind, {x, y, x + w, y + h});
    };
    items.push_back(static_cast<TVLR2DItem*>(box(itRectangle, 0, 28000, 20000)));
    static_cast<TVLRRectangle*>(items.back())->SetBaseRadio(4000);
    auto* poly = doc.NewItem<TVLRPolygon>(3, false);
    {
        const auto [x, y] = cell(1, 0, 0);
        poly->AssignPoints({{x, y + 25000}, {x + 14000, y}, {x + 28000, y + 25000}});
        poly->Update();
    }
    items.push_back(poly);
    items.push_back(static_cast<TVLR2DItem*>(box(itCircle, 2, 26000, 26000)));
    items.push_back(static_cast<TVLR2DItem*>(box(itEllipse, 3, 28000, 16000)));
    auto* sector = static_cast<TVLRSector*>(box(itSector, 4, 26000, 26000));
    sector->SetAngleStart(0);
    sector->SetAngleGap(180);
    items.push_back(sector);
    auto* level = static_cast<TVLRLevel*>(box(itLevel, 5, 26000, 26000));
    level->SetValue(100);
    items.push_back(level);
    auto* package = static_cast<TVLRPackage*>(box(itPackage, 6, 28000, 28000));
    package->SetSizeHeight(20);
    package->SetFontHeightSize(2);
    package->CalcValues(0);
    items.push_back(package);
    for (TVLR2DItem* item : items) {
        item->SetFilled(true);
        item->SetBackColor(0xFF404040u);
        item->SetPenWidth(0);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shapes.pdf"));
    const int offset = 20;
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        TVLRPainterGraphics graphics(&painter);
        TVLRPainterTextCanvas text(&painter);
        TRecordingContext ctx(300);
        ctx.draw.aG = &graphics;
        ctx.draw.aC = &text;
        ctx.draw.SetDX(offset);
        ctx.draw.SetDY(offset);
        for (TVLR2DItem* item : items)
            item->Print(ctx.draw);
    }
    const QImage page = PdfPage(path, 1, 300);
    ASSERT_FALSE(page.isNull());
    for (TVLR2DItem* item : items) {
        TRecordingContext rec(300);
        rec.draw.SetDX(offset);
        rec.draw.SetDY(offset);
        item->Print(rec.draw);
        const QRectF want = FillBounds(rec.log);
        ASSERT_FALSE(want.isEmpty()) << int(item->ItemType());
        const QRect ink = InkBounds(page, want, 12);
        EXPECT_NEAR(ink.left(), want.left(), 1) << int(item->ItemType());
        EXPECT_NEAR(ink.top(), want.top(), 1) << int(item->ItemType());
        EXPECT_NEAR(ink.right() + 1, want.right(), 1) << int(item->ItemType());
        EXPECT_NEAR(ink.bottom() + 1, want.bottom(), 1) << int(item->ItemType());
    }
}

} // namespace
} // namespace kvt::test
