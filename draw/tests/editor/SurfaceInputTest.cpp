// The surface's pointer input on a real document: the engine calls each press, drag and
// release makes, in order, with the tolerance and the points of the clicks; grips hit strictly
// inside their tolerance; snapping, ortho and the grid; guide drags; the wheel; the move filter;
// releases outside the label; the editor's events.

#include "SurfaceTesting.h"
#include "core/document/items/Item.h"
#include "draw/factory/Factory.h"

using namespace kvt;
using namespace kvt::test;

namespace {

// Tolerance the document gets: the gap (8 px at 100 % = 2117 um) at the drawing scale.
constexpr int32_t kTol = 2117;

TEST(SurfaceInputTest, ALineIsPickedAtTheBasePointsOfTheClicks) {
    TTestSurface s;
    s.Start(eaLine);
    const QPoint a = s.Px(10000, 10000);
    const QPoint b = s.Px(30000, 20000);
    const int64_t ax = s.geom.BaseMMX(a.x()), ay = s.geom.BaseMMY(a.y());
    const int64_t bx = s.geom.BaseMMX(b.x()), by = s.geom.BaseMMY(b.y());
    s.Click(a);
    // The outline follows the pointer from the first point.
    s.input.MouseMove({}, b.x() - 5, b.y());
    EXPECT_EQ(s.input.PO, a);
    EXPECT_EQ(s.input.LP, QPoint(b.x() - 5, b.y()));
    EXPECT_EQ(TAct::fDrawType, dtLine);
    s.Click(b);
    EXPECT_EQ(s.Take(), (QStringList{QStringLiteral("Pick %1 %2 %3").arg(ax).arg(ay).arg(kTol),
                                     QStringLiteral("Pick %1 %2 %3").arg(bx).arg(by).arg(kTol)}));
    ASSERT_EQ(s.doc.GetItemsCount(), 1);
    const TVLRBaseItem* line = s.doc.GetItem(1);
    EXPECT_EQ(line->GetPoint(1).bX, ax);
    EXPECT_EQ(line->GetPoint(1).bY, ay);
    EXPECT_EQ(line->GetPoint(2).bX, bx);
    EXPECT_EQ(line->GetPoint(2).bY, by);
    // The last picked point is the typed input's base point.
    EXPECT_EQ(s.input.Box().Input().OBX, bx);
    EXPECT_EQ(s.input.fLBaseY, by);
}

// The gap reaches the document at the drawing scale; beyond what a tolerance carries it
// stays the largest one, never wrapping into a negative tolerance that hits nothing.
TEST(SurfaceInputTest, TheToleranceIsTheGapAtTheDrawingScale) {
    struct TCase {
        int64_t Scale;
        int32_t Tolerance;
    };
    const TCase cases[] = {{1, kTol}, {100, kTol * 100}, {2000000, INT32_MAX}};
    for (const TCase& c : cases) {
        TTestSurface s;
        s.doc.SetEditorMode(emDrawing);
        s.SetLabel(100, 80, c.Scale);
        EXPECT_EQ(s.input.Tolerance(), c.Tolerance) << c.Scale;
        // A press 3 px beside a line selects it; a right press gets the whole tolerance.
        const int64_t k = 1000 * c.Scale; // a millimetre of the label
        TVLRBaseItem* line = s.doc.AddBaseLine(10 * k, 40 * k, 90 * k, 40 * k);
        s.doc.SetAction(eaSelection);
        const QPoint p = s.Px(50 * k, 40 * k) + QPoint(0, 3);
        s.Take();
        s.Click(p);
        EXPECT_EQ(s.doc.Select(), line) << c.Scale;
        s.doc.SetAction(eaSelection);
        s.Take();
        s.input.MouseDown(mbRight, {}, p.x(), p.y());
        const QStringList right = s.Take();
        ASSERT_EQ(right.size(), 1) << c.Scale;
        EXPECT_TRUE(right[0].endsWith(QStringLiteral(" %1").arg(int64_t{kTol} * c.Scale)))
            << right[0].toStdString();
    }
}

TEST(SurfaceInputTest, AGripIsHitStrictlyInsideFourPixels) {
    struct TCase {
        int Dx, Dy;
        bool Hit;
    };
    const TCase cases[] = {{3, 0, true},  {0, 3, true},   {3, 3, true}, {-3, 2, true},
                           {4, 0, false}, {0, -4, false}, {4, 4, false}};
    for (const TCase& c : cases) {
        TTestSurface s;
        s.Line(10, 10, 60, 40);
        s.doc.SetSelection(s.doc.GetItem(1), isSelected);
        const QPoint end = s.Px(60000, 40000);
        s.Take();
        const bool consumed = s.input.CheckDown(end.x() + c.Dx, end.y() + c.Dy);
        EXPECT_EQ(consumed, c.Hit) << c.Dx << "," << c.Dy;
        if (c.Hit) {
            EXPECT_EQ(TAct::fCurAction, eaMove);
            EXPECT_EQ(TAct::fMoveType, mtPoint);
            EXPECT_EQ(TAct::fPos1, 2);
        }
        // Hovering shows the move cursor only on a grip.
        s.doc.SetAction(eaSelection);
        s.input.CheckMove(end.x() + c.Dx, end.y() + c.Dy);
        EXPECT_EQ(s.cursor, c.Hit ? 37 : 0) << c.Dx << "," << c.Dy;
    }
}

TEST(SurfaceInputTest, ADisplayWidthGripHitsWithinEightPixelsAlsoWhileATextIsEdited) {
    struct TCase {
        TKVTEdAction Action;
        int Off;
        bool Hit;
    };
    const TCase cases[] = {{eaSelection, 7, true},
                           {eaSelection, 8, false},
                           {eaEdText, -7, true},
                           {eaEdText, 8, false}};
    for (const TCase& c : cases) {
        TTestSurface s;
        TVLRBaseItem* item = s.Line(10, 10, 60, 40);
        TVLRBaseLabel::TKVSelectionValue disp;
        disp.X1 = 30;
        disp.Y1 = 30;
        disp.SelType = stDispWidth;
        disp.Item = item;
        TVLRBaseLabel::TKVSelectionValue size = disp;
        size.X1 = 50;
        size.SelType = stSizePoint;
        size.Pos = 1;
        s.doc.SetSelPoints({size, disp});
        TAct::SetCurAction(c.Action);
        const QPoint g(s.geom.CoordDX(30, true), s.geom.CoordDY(30, true));
        EXPECT_EQ(s.input.CheckDown(g.x() + c.Off, g.y()), c.Hit) << c.Off;
        EXPECT_EQ(TAct::fMoveType == mtDispWidth, c.Hit) << c.Off;
        if (c.Action == eaEdText) {
            // While a text is edited no other grip reacts.
            const QPoint p(s.geom.CoordDX(50, true), s.geom.CoordDY(30, true));
            TAct::SetCurAction(eaEdText);
            EXPECT_FALSE(s.input.CheckDown(p.x() + 1, p.y()));
        }
    }
}

TEST(SurfaceInputTest, DraggingAGripSendsAbsolutePositionsAndEndsOnRelease) {
    TTestSurface s;
    s.Line(10, 10, 60, 40);
    s.doc.SetSelection(s.doc.GetItem(1), isSelected);
    const QPoint end = s.Px(60000, 40000);
    s.Take();
    s.input.MouseDown(mbLeft, {}, end.x() + 1, end.y());
    const QPoint to(end.x() + 40, end.y() + 20);
    s.input.MouseMove({ssLeft}, to.x(), to.y());
    s.input.MouseUp(mbLeft, {}, to.x(), to.y());
    const int64_t bx = s.geom.BaseMMX(to.x()), by = s.geom.BaseMMY(to.y());
    EXPECT_EQ(s.Take(), (QStringList{QStringLiteral("Move %1 %2 0 0").arg(bx).arg(by),
                                     QStringLiteral("Up %1 %2").arg(bx).arg(by)}));
    EXPECT_EQ(s.doc.GetItem(1)->GetPoint(2).bX, bx);
    EXPECT_EQ(s.doc.GetItem(1)->GetPoint(2).bY, by);
    EXPECT_EQ(s.doc.GetItem(1)->GetPoint(1).bX, s.geom.BaseMMX(s.Px(10000, 0).x()));
}

TEST(SurfaceInputTest, DraggingALinesEndWithTangentSnapReferencesTheOtherEnd) {
    TTestSurface s;
    s.Line(10, 10, 60, 40);
    const TKVTPto first = s.doc.GetItem(1)->GetPoint(1);
    s.doc.SetSelection(s.doc.GetItem(1), isSelected);
    s.core.SetSnap({snTangent});
    const QPoint end = s.Px(60000, 40000);
    s.input.MouseDown(mbLeft, {}, end.x(), end.y());
    ASSERT_EQ(TAct::fPos1, 2);
    s.input.MouseMove({ssLeft}, end.x() + 30, end.y() + 9);
    EXPECT_EQ(s.input.fRef.lbX, first.bX);
    EXPECT_EQ(s.input.fRef.lbY, first.bY);
}

TEST(SurfaceInputTest, ATextReleasedWithinTwoPixelsIsAClick) {
    struct TCase {
        int Off;
        bool Click;
    };
    for (const TCase c : {TCase{2, true}, TCase{-2, true}, TCase{3, false}}) {
        TTestSurface s;
        TVLRBaseItem* text = TVLRFactory::AddText(s.doc, 20, 20);
        ASSERT_NE(text, nullptr);
        s.doc.SetSelection(text, isSelected);
        s.doc.SetAction(eaEdText);
        ASSERT_EQ(TAct::fCurAction, eaEdText);
        const QPoint p = s.Px(text->CenterPoint().X, text->CenterPoint().Y);
        s.Take();
        s.input.MouseDown(mbLeft, {}, p.x(), p.y());
        ASSERT_EQ(TAct::fCurAction, eaMoveText) << c.Off;
        s.input.MouseUp(mbLeft, {}, p.x() + c.Off, p.y());
        const QStringList log = s.Take();
        if (c.Click) {
            EXPECT_EQ(TAct::fCurAction, eaEdText) << c.Off;
            EXPECT_TRUE(log.filter(QStringLiteral("Up ")).isEmpty()) << c.Off;
        } else {
            EXPECT_EQ(log.filter(QStringLiteral("Up ")).size(), 1) << c.Off;
        }
    }
}

TEST(SurfaceInputTest, MovingObjectsSendsEachStepAsPreviousMinusNew) {
    TTestSurface s;
    s.Line(10, 10, 60, 40);
    const TVLRBaseItem* line = s.doc.GetItem(1);
    const TKVTPto p1 = line->GetPoint(1);
    // Press on the middle of the line: the engine selects it and starts a move.
    const QPoint mid = s.Px(35000, 25000);
    s.Take();
    s.input.MouseDown(mbLeft, {}, mid.x(), mid.y());
    ASSERT_EQ(TAct::fCurAction, eaMove);
    ASSERT_EQ(TAct::fMoveType, mtObjects);
    const QPoint steps[] = {mid + QPoint(10, 0), mid + QPoint(10, 0), mid + QPoint(25, 8)};
    QPoint last = mid;
    QStringList expected{s.log.first()};
    for (const QPoint& p : steps) {
        s.input.MouseMove({ssLeft}, p.x(), p.y());
        if (p == last) continue; // no step: nothing sent
        expected << QStringLiteral("Move %1 %2 -1 -1")
                        .arg(s.geom.BaseMMX(last.x()) - s.geom.BaseMMX(p.x()))
                        .arg(s.geom.BaseMMY(last.y()) - s.geom.BaseMMY(p.y()));
        last = p;
    }
    s.input.MouseUp(mbLeft, {}, last.x(), last.y());
    expected
        << QStringLiteral("Up %1 %2").arg(s.geom.BaseMMX(last.x())).arg(s.geom.BaseMMY(last.y()));
    EXPECT_EQ(s.Take(), expected);
    EXPECT_EQ(line->GetPoint(1).bX - p1.bX, s.geom.BaseMMX(last.x()) - s.geom.BaseMMX(mid.x()));
    EXPECT_EQ(line->GetPoint(1).bY - p1.bY, s.geom.BaseMMY(last.y()) - s.geom.BaseMMY(mid.y()));
}

TEST(SurfaceInputTest, RightPressOnlyInsideTheLabelAlsoWhileDrawing) {
    TTestSurface s;
    s.Start(eaLine);
    s.input.MouseDown(mbRight, {}, 20, 20); // on the rulers: outside the label
    EXPECT_TRUE(s.Take().isEmpty());
    EXPECT_TRUE(s.events.isEmpty());
    const QPoint p = s.Px(20000, 20000);
    s.input.MouseDown(mbRight, {}, p.x(), p.y());
    EXPECT_EQ(s.Take(), QStringList{QStringLiteral("Right %1 %2 %3")
                                        .arg(s.geom.BaseMMX(p.x()))
                                        .arg(s.geom.BaseMMY(p.y()))
                                        .arg(kTol)});
    // The middle button raises the event only.
    s.input.MouseDown(mbMiddle, {}, p.x(), p.y());
    EXPECT_TRUE(s.Take().isEmpty());
    EXPECT_EQ(s.events.size(), 2);
}

TEST(SurfaceInputTest, EventsCarryDisplayUnitsAndStayInsideTheLabel) {
    TTestSurface s;
    s.doc.SetAction(eaSelection);
    const QPoint p = s.Px(20000, 30000);
    s.input.MouseMove({}, p.x(), p.y());
    s.input.MouseMove({}, 5, 5);
    s.input.MouseUp(mbLeft, {}, p.x(), p.y());
    s.input.MouseUp(mbLeft, {}, 5, 5);
    ASSERT_EQ(s.events.size(), 2);
    EXPECT_EQ(s.events[0], QStringLiteral("1 %1 %2")
                               .arg(s.geom.WorldX(p.x(), true), 0, 'f', 2)
                               .arg(s.geom.WorldY(p.y(), true), 0, 'f', 2));
    EXPECT_TRUE(s.events[0].startsWith(QStringLiteral("1 20.")));
    EXPECT_TRUE(s.events[1].startsWith(QStringLiteral("2 ")));
}

TEST(SurfaceInputTest, GuideDragStoresWholeUnitsNeverBelowZero) {
    TTestSurface s;
    s.rulers.SetShowAlign(true);
    s.rulers.SetAlignLeft(20000);
    const int32_t gx = s.geom.CoordDX(20.0f, true);
    s.input.MouseDown(mbLeft, {}, gx + 5, 10); // on the top ruler, 5 px off the marker
    ASSERT_EQ(s.rulers.DraggingAlign(), 1);
    s.input.MouseMove({ssLeft}, 2, 10); // left of the label
    EXPECT_EQ(s.rulers.AlignLeft(), 0);
    s.input.MouseMove({ssLeft}, s.geom.CoordDX(12.4f, true), 10);
    EXPECT_EQ(s.rulers.AlignLeft(), 12000);
    s.input.MouseUp(mbLeft, {}, 0, 0);
    EXPECT_EQ(s.rulers.DraggingAlign(), 0);
    EXPECT_TRUE(s.Take().isEmpty());
    // 6 px off misses; the left ruler drags the horizontal guide.
    s.input.MouseDown(mbLeft, {}, gx + 6, 10);
    EXPECT_EQ(s.rulers.DraggingAlign(), 0);
    const int32_t gy = s.geom.CoordDY(10.0f, true);
    s.input.MouseDown(mbLeft, {}, 5, gy - 3);
    EXPECT_EQ(s.rulers.DraggingAlign(), 2);
}

TEST(SurfaceInputTest, WheelKeysCompareAsWholeSets) {
    struct TCase {
        TShiftState Shift;
        int32_t Delta;
        QString First;
        int Count;
    };
    const TCase cases[] = {
        {{}, -120, QStringLiteral("v10"), 3},
        {{}, 120, QStringLiteral("v-10"), 3},
        {{ssShift}, -120, QStringLiteral("h10"), 3},
        {{ssShift, ssLeft}, -120, QStringLiteral("v10"), 3}, // a button held: vertical
        {{ssShift, ssCtrl}, 120, QStringLiteral("v-10"), 3},
        {{ssCtrl}, 120, QStringLiteral("zoom+"), 1},
        {{ssCtrl}, -120, QStringLiteral("zoom-"), 1},
    };
    for (const TCase& c : cases) {
        TTestSurface s;
        s.input.Wheel(c.Delta, c.Shift);
        ASSERT_EQ(s.window.size(), c.Count) << c.First.toStdString();
        EXPECT_EQ(s.window.first(), c.First);
    }
    TTestSurface off;
    off.core.SetEditorOptions({});
    off.input.Wheel(120, {});
    EXPECT_TRUE(off.window.isEmpty());
}

TEST(SurfaceInputTest, SnappedEndIsPickedExactly) {
    TTestSurface s;
    s.Line(10, 10, 40, 30);
    const TKVTPto end = s.doc.GetItem(1)->GetPoint(2);
    s.core.SetSnap({snEnd});
    s.Start(eaLine);
    const QPoint start = s.Px(70000, 60000);
    s.Click(start);
    const QPoint near = s.Px(end.bX, end.bY) + QPoint(2, -1);
    s.input.MouseMove({}, near.x(), near.y());
    ASSERT_TRUE(s.input.fRef.draw);
    EXPECT_EQ(s.input.LP, s.Px(end.bX, end.bY));
    s.Take();
    s.Click(near);
    ASSERT_EQ(s.doc.GetItemsCount(), 2);
    const TVLRBaseItem* second = s.doc.GetItem(2);
    EXPECT_EQ(second->GetPoint(2).bX, end.bX);
    EXPECT_EQ(second->GetPoint(2).bY, end.bY);
}

TEST(SurfaceInputTest, SnapKindsAreTriedInTheirFixedOrder) {
    const auto order = [](std::initializer_list<TKVTSnap> aKinds) {
        QStringList l;
        for (TKVTSnap k : aKinds)
            l << QStringLiteral("Search %1").arg(int(k));
        return l;
    };
    TTestSurface s;
    s.core.SetSnap(
        {snPoint, snMiddle, snCenter, snEnd, snRefSymbol, snCross, snTangent, snPerpendicular});
    // Drawing: tangent and perpendicular are tried on their own.
    s.Start(eaLine);
    s.Click(s.Px(10000, 10000));
    s.engine_->LogSearch = true;
    s.Take();
    s.input.MouseMove({}, s.Px(60000, 60000).x(), s.Px(60000, 60000).y());
    EXPECT_EQ(s.Take(), order({snEnd, snMiddle, snCenter, snTangent, snPerpendicular, snPoint,
                               snCross, snRefSymbol}));
    // A point move of a rectangle (not one two-point item): no tangent, no perpendicular.
    s.engine_->LogSearch = false;
    s.doc.SetAction(eaSelection);
    s.input.SetInserting(false);
    TVLRBaseItem* a = s.Line(10, 70, 30, 75);
    s.Line(40, 70, 60, 75);
    s.doc.SetSelection(a, isSelected);
    s.doc.AddToSelection(s.doc.GetItem(s.doc.GetItemsCount()), true);
    TAct::SetMove(mtPoint, 1);
    s.input.LP = s.Px(10000, 70000);
    s.engine_->LogSearch = true;
    s.Take();
    s.input.MouseMove({ssLeft}, s.Px(15000, 72000).x(), s.Px(15000, 72000).y());
    const QStringList searched = s.Take().filter(QStringLiteral("Search"));
    EXPECT_EQ(searched, order({snEnd, snMiddle, snCenter, snPoint, snCross, snRefSymbol}));
    // The end of one line: perpendicular only together with tangent.
    s.doc.SetSelection(a, isSelected);
    TAct::SetMove(mtPoint, 1);
    s.core.SetSnap({snPerpendicular, snEnd});
    s.input.LP = s.Px(10000, 70000);
    s.Take();
    s.input.MouseMove({ssLeft}, s.Px(14000, 71000).x(), s.Px(14000, 71000).y());
    EXPECT_EQ(s.Take().filter(QStringLiteral("Search")), order({snEnd}));
    s.core.SetSnap({snPerpendicular, snTangent});
    TAct::SetMove(mtPoint, 1);
    s.input.MouseMove({ssLeft}, s.Px(16000, 72000).x(), s.Px(16000, 72000).y());
    EXPECT_EQ(s.Take().filter(QStringLiteral("Search")), order({snTangent, snPerpendicular}));
}

TEST(SurfaceInputTest, OrthoAndGridConstrainThePicks) {
    {
        TTestSurface s;
        s.core.SetOrtoLines(true);
        s.Start(eaLine);
        const QPoint a = s.Px(10000, 10000);
        s.Click(a);
        s.input.MouseMove({}, a.x() + 60, a.y() + 7); // mostly horizontal
        EXPECT_EQ(s.input.LP, QPoint(a.x() + 60, a.y()));
        s.Click(a + QPoint(60, 7));
        const TVLRBaseItem* line = s.doc.GetItem(1);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetPoint(2).bY, line->GetPoint(1).bY);
    }
    {
        TTestSurface s;
        s.core.SetSnap({snGrid}); // 10 mm grid
        s.Start(eaLine);
        s.Click(s.Px(14000, 16000));
        s.Click(s.Px(26000, 44000));
        const TVLRBaseItem* line = s.doc.GetItem(1);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetPoint(1).bX, 10000);
        EXPECT_EQ(line->GetPoint(1).bY, 20000);
        EXPECT_EQ(line->GetPoint(2).bX, 30000);
        EXPECT_EQ(line->GetPoint(2).bY, 40000);
    }
}

TEST(SurfaceInputTest, FilterDropsNearEarlyMovesOfSelectedItemsAndForgetsOnRelease) {
    int64_t now = 0;
    TTestSurface s(100, 80, [&now] { return now; });
    s.input.SetEnabledMouseFilter(true);
    s.Line(10, 10, 60, 40);
    const QPoint mid = s.Px(35000, 25000);
    s.Take();
    s.input.MouseDown(mbLeft, {}, mid.x(), mid.y());
    s.input.MouseMove({ssLeft}, mid.x() + 30, mid.y()); // first move: passed
    now += 10;
    s.input.MouseMove({ssLeft}, mid.x() + 40, mid.y()); // 10 px, 10 ms: dropped
    now += 70;
    s.input.MouseMove({ssLeft}, mid.x() + 45, mid.y()); // late enough: passed
    s.input.MouseUp(mbLeft, {}, mid.x() + 45, mid.y());
    const QStringList log = s.Take();
    EXPECT_EQ(log.filter(QStringLiteral("Move ")).size(), 2) << log.join(u'|').toStdString();
    // After the release the next drag's first move passes at once.
    s.input.MouseDown(mbLeft, {}, mid.x() + 45, mid.y());
    s.input.MouseMove({ssLeft}, mid.x() + 47, mid.y());
    EXPECT_EQ(s.Take().filter(QStringLiteral("Move ")).size(), 1);
}

TEST(SurfaceInputTest, TheFilterLeavesDrawingAndDisabledMovesAlone) {
    int64_t now = 0;
    // Switched off: every move of a selected item reaches the document.
    TTestSurface off(100, 80, [&now] { return now; });
    off.Line(10, 10, 60, 40);
    const QPoint mid = off.Px(35000, 25000);
    off.input.MouseDown(mbLeft, {}, mid.x(), mid.y());
    off.Take();
    for (int i = 1; i <= 3; ++i)
        off.input.MouseMove({ssLeft}, mid.x() + 2 * i, mid.y());
    EXPECT_EQ(off.Take().filter(QStringLiteral("Move ")).size(), 3);
    // Switched on, drawing: the outline follows each move, however near and early.
    TTestSurface on(100, 80, [&now] { return now; });
    on.input.SetEnabledMouseFilter(true);
    on.Start(eaLine);
    const QPoint a = on.Px(10000, 10000);
    on.Click(a);
    for (int i = 1; i <= 3; ++i) {
        on.input.MouseMove({}, a.x() + 30 + i, a.y() + 9);
        EXPECT_EQ(on.input.LP, QPoint(a.x() + 30 + i, a.y() + 9));
    }
}

TEST(SurfaceInputTest, OrthoProjectsOntoTheNearerAxisOfThePreviousPoint) {
    struct TCase {
        QPoint Off; // pointer from the first point, pixels
        bool Horizontal;
    };
    const TCase cases[] = {{{60, 7}, true},
                           {{-60, -7}, true},
                           {{7, 60}, false},
                           {{-7, -60}, false},
                           {{30, 30}, false}};
    for (const TCase& c : cases) {
        TTestSurface s;
        s.core.SetOrtoLines(true);
        s.Start(eaLine);
        const QPoint a = s.Px(50000, 40000);
        s.Click(a);
        const QPoint p = a + c.Off;
        s.input.MouseMove({}, p.x(), p.y());
        const QPoint want = c.Horizontal ? QPoint(p.x(), a.y()) : QPoint(a.x(), p.y());
        EXPECT_EQ(s.input.LP, want) << c.Off.x() << "," << c.Off.y();
        s.Click(p);
        const TVLRBaseItem* line = s.doc.GetItem(1);
        ASSERT_NE(line, nullptr);
        if (c.Horizontal) {
            EXPECT_EQ(line->GetPoint(2).bY, line->GetPoint(1).bY);
            EXPECT_EQ(line->GetPoint(2).bX, s.geom.BaseMMX(p.x()));
        } else {
            EXPECT_EQ(line->GetPoint(2).bX, line->GetPoint(1).bX);
            EXPECT_EQ(line->GetPoint(2).bY, s.geom.BaseMMY(p.y()));
        }
    }
}

TEST(SurfaceInputTest, AMoveReleasedOutsideTheLabelIsClamped) {
    TTestSurface s;
    s.Line(10, 10, 60, 40);
    const QPoint mid = s.Px(35000, 25000);
    s.input.MouseDown(mbLeft, {}, mid.x(), mid.y());
    s.Take();
    s.input.MouseUp(mbLeft, {}, 2, s.height - 2);
    EXPECT_EQ(s.Take(), QStringList{QStringLiteral("Up 0 80000")});
    // Outside the label nothing else reaches the document.
    s.doc.SetAction(eaLine);
    s.input.MouseDown(mbLeft, {}, 2, 2);
    s.input.MouseMove({}, 3, 3);
    EXPECT_TRUE(s.Take().isEmpty());
}

TEST(SurfaceInputTest, ScrollingKeepsADragAnchored) {
    TTestSurface s;
    s.input.PO = QPoint(10, 10);
    s.input.LP = QPoint(10, 10);
    s.input.MoveScrollPoint(5, 5);
    EXPECT_EQ(s.input.PO, QPoint(10, 10));
    s.input.LP = QPoint(20, 20);
    s.input.MoveScrollPoint(5, -3);
    EXPECT_EQ(s.input.PO, QPoint(15, 7));
    EXPECT_FALSE(s.input.fDrawLast);
    s.input.ResetPoints(false);
    EXPECT_EQ(s.input.PO, QPoint(0, 0));
    EXPECT_EQ(s.input.LP, QPoint(0, 0));
}

} // namespace
