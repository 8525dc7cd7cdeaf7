// The editor's pointer, wheel and keys driven through Qt on a real document: drawing by clicks
// at the geometry's pixels, moving, sizing by a grip and undoing; Tab keeping the focus; typed
// coordinates; the wheel with Shift; the symbol picker through the dialog services; screenshots
// of a selected polyline, a dashed rubber band, rulers with guides and the open input box.

#include "EditorDriving.h"
#include "core/document/items/Item.h"
#include "core/symbols/SymbolDefinition.h"
#include "draw/tests/common/DrawTesting.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QScrollBar>
#include <QWheelEvent>

using namespace kvt;
using namespace kvt::test;

namespace {

using EditorInputTest = EditorDriving;

TEST_F(EditorInputTest, DrawingActionsPickTheClickedBasePoints) {
    struct TCase {
        TKVTEdAction Action;
        std::vector<QPoint> Clicks; // millimetres
        bool FirstPoint;            // the first click is the item's first point
        // Before each later click, with the pointer on it: the draw type and the first
        // operation of the recorded outline.
        std::vector<TKVTDrawType> Types;
        QStringList Ops;
    };
    const QString line = QStringLiteral("DrawLine"), rect = QStringLiteral("DrawRect");
    const QString oval = QStringLiteral("DrawOval");
    const TCase cases[] = {
        {eaLine, {{10, 10}, {40, 30}}, true, {dtLine}, {line}},
        {eaArrowLine, {{10, 40}, {40, 45}}, true, {dtLine}, {line}},
        {eaRectangle, {{50, 10}, {80, 30}}, true, {dtRect}, {rect}},
        {eaCirclePR, {{30, 50}, {38, 56}}, true, {dtCircle}, {oval}},
        {eaCircle2P, {{60, 40}, {70, 45}}, false, {dtCircle2P}, {oval}},
        {eaCircle3P, {{60, 60}, {70, 65}, {65, 75}}, false, {dtCircle2P, dtCircle3P}, {oval, oval}},
        {eaArc,
         {{75, 50}, {85, 55}, {95, 50}},
         false,
         {dtCircle2P, dtArc3P},
         {oval, QStringLiteral("DrawArc")}},
        {eaEllipse, {{50, 70}, {60, 70}, {50, 75}}, false, {dtEllipse, dtEllipse}, {line, line}},
        {eaParagraph, {{5, 70}, {25, 78}}, false, {dtRect}, {rect}},
        // From the second point on, the picked path comes before the pointer's segment.
        {eaPolyline,
         {{10, 60}, {20, 70}, {30, 60}},
         true,
         {dtLine, dtLine},
         {line, QStringLiteral("DrawPath")}},
    };
    for (const TCase& c : cases) {
        const int32_t before = doc.GetItemsCount();
        doc.SetAction(c.Action);
        ASSERT_TRUE(ed.Inserting()) << int(c.Action);
        std::vector<QPoint> px;
        for (QPoint mm : c.Clicks) {
            px.push_back(Px(mm.x() * 1000, mm.y() * 1000));
            Move(px.back());
            if (const size_t k = px.size() - 1; k > 0) {
                EXPECT_EQ(TAct::fDrawType, c.Types[k - 1]) << int(c.Action) << " click " << k;
                TRecordingContext outline;
                ed.Overlays().DrawActionOutline(outline.canvas, outline.paint);
                ASSERT_FALSE(outline.log.Ops.empty()) << int(c.Action) << " click " << k;
                EXPECT_EQ(outline.log.Ops.front().Name, c.Ops[qsizetype(k - 1)])
                    << int(c.Action) << " click " << k;
            }
            Click(px.back());
        }
        if (c.Action == eaPolyline) // the right button ends the polyline
            QTest::mouseClick(Surface(), Qt::RightButton, {}, px.back());
        ASSERT_EQ(doc.GetItemsCount(), before + 1) << int(c.Action);
        TVLRBaseItem* item = doc.GetItem(doc.GetItemsCount());
        if (!c.FirstPoint) continue;
        // The circle's first click is its centre; the others' their first point.
        const TKVTPto first = c.Action == eaCirclePR
                                  ? TKVTPto{item->CenterPoint().X, item->CenterPoint().Y}
                                  : item->GetPoint(1);
        EXPECT_EQ(first.bX, Bx(px[0])) << int(c.Action);
        EXPECT_EQ(first.bY, By(px[0])) << int(c.Action);
        if (c.Action == eaLine || c.Action == eaPolyline) {
            const TKVTPto last = item->GetPoint(item->NumPoints());
            EXPECT_EQ(last.bX, Bx(px.back()));
            EXPECT_EQ(last.bY, By(px.back()));
        }
    }
}

TEST_F(EditorInputTest, MoveSizeByAGripUndoAndRedo) {
    doc.SetAction(eaLine);
    const QPoint a = Px(10000, 10000), b = Px(50000, 30000);
    Click(a);
    Move(b);
    EXPECT_EQ(TAct::fDrawType, dtLine);
    EXPECT_EQ(ed.Input().LP, b); // the outline follows the pointer
    Click(b);
    doc.SetAction(eaSelection);
    TVLRBaseItem* line = doc.GetItem(1);
    const int64_t x1 = line->GetPoint(1).bX;
    // Move the whole line by 20 px to the right.
    const QPoint mid = (a + b) / 2;
    Drag(mid, mid + QPoint(20, 0));
    const int64_t moved = Bx(mid + QPoint(20, 0)) - Bx(mid);
    EXPECT_EQ(line->GetPoint(1).bX, x1 + moved);
    // Drag the end grip: the end follows the pointer.
    const QPoint end = Px(line->GetPoint(2).bX, line->GetPoint(2).bY);
    doc.SetSelection(line, isSelected);
    const QPoint to = end + QPoint(30, 15);
    Drag(end + QPoint(2, 1), to);
    EXPECT_EQ(line->GetPoint(2).bX, Bx(to));
    EXPECT_EQ(line->GetPoint(2).bY, By(to));
    doc.Undo();
    EXPECT_NE(line->GetPoint(2).bX, Bx(to));
    doc.Redo();
    EXPECT_EQ(doc.GetItem(1)->GetPoint(2).bX, Bx(to));
}

TEST_F(EditorInputTest, TabSelectsAndKeepsTheFocus) {
    doc.SetAction(eaLine);
    Click(Px(10000, 10000));
    Click(Px(20000, 10000));
    doc.SetAction(eaLine);
    Click(Px(10000, 20000));
    Click(Px(20000, 20000));
    doc.SetAction(eaSelection);
    doc.SetSelection(doc.GetItem(1), isSelected);
    Surface()->setFocus();
    QTest::keyClick(Surface(), Qt::Key_Tab);
    EXPECT_EQ(doc.Select(), doc.GetItem(2));
    EXPECT_TRUE(Surface()->hasFocus() || QApplication::focusWidget() == Surface() ||
                QApplication::focusWidget() == nullptr);
    QTest::keyClick(Surface(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(doc.Select(), doc.GetItem(1));
    // Ctrl with a keypad arrow moves as Ctrl with an arrow.
    const int64_t x = doc.GetItem(1)->GetPoint(1).bX;
    QTest::keyClick(Surface(), Qt::Key_Right, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(doc.GetItem(1)->GetPoint(1).bX, x + 1000);
}

// F8 and F9 on the surface switch ortho and grid snapping and show it in the status cells;
// a cell hidden (siNone) stays hidden.
TEST_F(EditorInputTest, ModeKeysSwitchTheStatusCells) {
    Surface()->setFocus();
    ASSERT_EQ(ed.OrtoCell()->State(), siOff);
    QTest::keyClick(Surface(), Qt::Key_F8);
    EXPECT_TRUE(ed.OrtoLines());
    EXPECT_EQ(ed.OrtoCell()->State(), siOn);
    QTest::keyClick(Surface(), Qt::Key_F9);
    EXPECT_TRUE(ed.Snap().Contains(snGrid));
    EXPECT_EQ(ed.SnapCell()->State(), siOn);
    QTest::keyClick(Surface(), Qt::Key_F9);
    EXPECT_FALSE(ed.Snap().Contains(snGrid));
    EXPECT_EQ(ed.SnapCell()->State(), siOff);
    ed.SnapCell()->SetState(siNone);
    QTest::keyClick(Surface(), Qt::Key_F9);
    EXPECT_TRUE(ed.Snap().Contains(snGrid));
    EXPECT_EQ(ed.SnapCell()->State(), siNone);
    // The mode keys come before the typed-value keys: they work while a line is drawn.
    doc.SetAction(eaLine);
    ASSERT_TRUE(ed.Inserting());
    QTest::keyClick(Surface(), Qt::Key_F8);
    EXPECT_FALSE(ed.OrtoLines());
    EXPECT_EQ(ed.OrtoCell()->State(), siOff);
}

TEST_F(EditorInputTest, TypedCoordinatesAndTheOpenBox) {
    doc.SetAction(eaLine);
    Surface()->setFocus();
    QTest::keyClicks(Surface(), QStringLiteral("10,20"));
    EXPECT_TRUE(ed.Input().Box().Open());
    EXPECT_EQ(ed.Input().Box().Text(), QStringLiteral("10,20"));
    const TEditorInputBox box = ed.Input().PaintBox();
    EXPECT_NEAR(box.Box.center().x(), Surface()->width() / 2.0, 0.5);
    EXPECT_EQ(box.Box.top(), 2);
    QImage shot = Render();
    Save(shot, QStringLiteral("editor-input-box.png"));
    // Inside the white box: the typed text in black and the caret in red.
    int black = 0, red = 0;
    const QRect inside = box.Box.toAlignedRect().adjusted(1, 1, -1, -1);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() < 90 && c.green() < 90 && c.blue() < 90) ++black;
            if (c.red() > 200 && c.green() < 70 && c.blue() < 70) ++red;
        }
    EXPECT_GT(black, 20);
    EXPECT_GT(red, 5);
    // The box is as wide as the widest input from the start: longer text does not widen it.
    QTest::keyClicks(Surface(), QStringLiteral("888888"));
    EXPECT_EQ(ed.Input().PaintBox().Box, box.Box);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(Surface(), Qt::Key_Backspace);
    EXPECT_EQ(ed.Input().Box().Text(), QStringLiteral("10,20"));
    // The keypad's Enter, which comes with the keypad modifier.
    QTest::keyClick(Surface(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClicks(Surface(), QStringLiteral("@30,5"));
    QTest::keyClick(Surface(), Qt::Key_Return);
    ASSERT_EQ(doc.GetItemsCount(), 1);
    const TVLRBaseItem* line = doc.GetItem(1);
    EXPECT_EQ(line->GetPoint(1).bX, 10000);
    EXPECT_EQ(line->GetPoint(1).bY, 20000);
    EXPECT_EQ(line->GetPoint(2).bX, 40000);
    EXPECT_EQ(line->GetPoint(2).bY, 25000);
}

TEST_F(EditorInputTest, ShiftWheelScrollsAcrossOnePerEvent) {
    ed.SetZoom(zm400);
    QScrollBar* h = ed.HorzScroll();
    QScrollBar* v = ed.VertScroll();
    ASSERT_TRUE(h->isEnabled());
    ASSERT_TRUE(v->isEnabled());
    const int lines = QApplication::wheelScrollLines();
    const QPointF at(100, 100);
    const auto wheel = [&](QPoint aDelta, Qt::MouseButtons b, Qt::KeyboardModifiers m) {
        QWheelEvent e(at, Surface()->mapToGlobal(at), {}, aDelta, b, m, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Surface(), &e);
    };
    // Shift may turn the wheel horizontal: the moved component counts.
    wheel(QPoint(-120, 0), Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(h->value(), 10 * lines);
    EXPECT_EQ(v->value(), 0);
    // With the left button held as well, vertical.
    wheel(QPoint(0, -120), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(v->value(), 10 * lines);
    EXPECT_EQ(h->value(), 10 * lines);
    wheel(QPoint(0, 120), Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(int(ed.Zoom()), int(zm450)); // one step per event
}

TEST_F(EditorInputTest, SymbolPickerAddsTheChoiceAndKeepsTheCategory) {
    TScriptedServices services;
    TDialogServicesScope scope(services);
    doc.SetDialogs(std::make_unique<TScriptedPicker>(&doc, services));
    services.OnPickSymbol =
        [](TVLRBaseLabel&,
           QString& aCategory) -> std::optional<std::unique_ptr<TVLRBaseLibSymbol>> {
        aCategory = QStringLiteral("Arrows");
        auto s = std::make_unique<TVLRLibSymbol>();
        s->SetGuid(QStringLiteral("{5C1D2E3F-0000-4000-8000-000000000001}"));
        s->SetName(QStringLiteral("North"));
        return std::optional<std::unique_ptr<TVLRBaseLibSymbol>>(std::move(s));
    };
    const int32_t count = doc.GetSymbolCount();
    EXPECT_TRUE(ed.SelectSymbol());
    EXPECT_EQ(doc.GetSymbolCount(), count + 1);
    EXPECT_EQ(ed.LastCategory(), QStringLiteral("Arrows"));
    // The same definition again becomes the current one; nothing is added.
    EXPECT_TRUE(ed.SelectSymbol());
    EXPECT_EQ(doc.GetSymbolCount(), count + 1);
    // Cancel resets the action.
    services.OnPickSymbol = nullptr;
    doc.SetAction(eaLine);
    EXPECT_FALSE(ed.SelectSymbol());
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    EXPECT_EQ(ed.LastCategory(), QStringLiteral("Arrows"));
    // OK without a chosen symbol counts as Cancel.
    services.OnPickSymbol = [](TVLRBaseLabel&, QString& aCategory) {
        aCategory = QStringLiteral("Flags");
        return std::optional<std::unique_ptr<TVLRBaseLibSymbol>>(nullptr);
    };
    doc.SetAction(eaLine);
    EXPECT_FALSE(ed.SelectSymbol());
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    EXPECT_EQ(ed.LastCategory(), QStringLiteral("Arrows"));
    ASSERT_GE(services.Log.size(), 3);
    EXPECT_EQ(services.Log[1],
              QStringLiteral("Symbol ") + doc.LibraryFolder() + QStringLiteral(" / Arrows"));
    TVLREditor none;
    EXPECT_FALSE(none.SelectSymbol());
}

TEST_F(EditorInputTest, Screenshots) {
    ed.resize(1000, 700);
    ed.Grid().SetStyle(gdPoints);
    ed.Rulers().SetShowAlign(true);
    ed.Rulers().SetShowSize(true);
    ed.Rulers().SetAlignLeft(30000);
    ed.Rulers().SetAlignTop(45000);
    doc.SetAction(eaPolyline);
    for (QPoint mm : {QPoint(15, 15), QPoint(45, 25), QPoint(60, 60), QPoint(85, 40)}) {
        Move(Px(mm.x() * 1000, mm.y() * 1000));
        Click(Px(mm.x() * 1000, mm.y() * 1000));
    }
    QTest::mouseClick(Surface(), Qt::RightButton, {}, Px(85000, 40000));
    doc.SetAction(eaSelection);
    doc.SetSelection(doc.GetItem(1), isSelected);
    Save(Render(), QStringLiteral("editor-selected-polyline.png"));
    // A rubber band dragged up and to the left is dashed.
    const QPoint from = Px(90000, 70000), to = Px(50000, 50000);
    QTest::mousePress(Surface(), Qt::LeftButton, {}, from);
    Move(to, Qt::LeftButton);
    EXPECT_EQ(TAct::fDrawType, dtSelRect);
    const QImage band = Render();
    Save(band, QStringLiteral("editor-rubber-band.png"));
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, to);
    // The band's frame is drawn, dashed: its top edge holds painted and unpainted pixels.
    int painted = 0;
    for (int x = to.x() + 2; x < from.x() - 2; ++x)
        if (band.pixelColor(QPoint(x, to.y())) != QColor(Qt::white)) ++painted;
    EXPECT_GT(painted, 0);
    EXPECT_LT(painted, from.x() - to.x() - 4);
    Save(Render(), QStringLiteral("editor-rulers-guides.png"));
}

} // namespace
