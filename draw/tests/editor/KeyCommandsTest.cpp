// The editor's keys on a real document: selecting with Tab, the mode keys, moving and sizing
// the selection, deleting a picked point, copying; the input box's typing, caret keys and
// evaluation into points and values; aligning the selection to the guides in several units.

#include "SurfaceTesting.h"
#include "core/document/items/Item.h"

#include <Qt>

using namespace kvt;
using namespace kvt::test;

namespace {

void Type(TTestSurface& s, const QString& aText) {
    for (QChar c : aText)
        s.keys.KeyPress(c);
}

TEST(KeyCommandsTest, TabSelectsAlsoInADocumentThatCannotBeEdited) {
    TTestSurface s;
    TVLRBaseItem* a = s.Line(10, 10, 20, 10);
    TVLRBaseItem* b = s.Line(10, 20, 20, 20);
    s.doc.SetSelection(a, isSelected);
    s.doc.SetEditable(false);
    s.keys.KeyDown(Qt::Key_Tab, {});
    EXPECT_EQ(s.doc.Select(), b);
    s.keys.KeyDown(Qt::Key_Backtab, {ssShift});
    EXPECT_EQ(s.doc.Select(), a);
    s.keys.KeyDown(Qt::Key_Backtab, {ssShift, ssCtrl}); // not Shift alone: next
    EXPECT_EQ(s.doc.Select(), b);
    // Other keys need an editable document.
    s.keys.KeyDown(Qt::Key_F8, {});
    EXPECT_FALSE(s.core.OrtoLines());
    s.doc.SetEditable(true);
    s.keys.KeyDown(Qt::Key_F8, {});
    EXPECT_TRUE(s.core.OrtoLines());
    s.keys.KeyDown(Qt::Key_F9, {});
    EXPECT_TRUE(s.core.Snap().Contains(snGrid));
    s.keys.KeyDown(Qt::Key_F9, {});
    EXPECT_FALSE(s.core.Snap().Contains(snGrid));
}

TEST(KeyCommandsTest, ArrowsMoveAndSizeTheSelection) {
    struct TCase {
        int Key;
        TShiftState Shift;
        bool Grid;
        QString Call; // empty: nothing sent
    };
    const TCase cases[] = {
        {Qt::Key_Left, {ssCtrl}, false, QStringLiteral("MoveSelection -2 0")},
        {Qt::Key_Down, {ssCtrl}, false, QStringLiteral("MoveSelection 0 1")},
        {Qt::Key_Left, {ssCtrl}, true, QStringLiteral("Move 1 0 10000 0 key")},
        {Qt::Key_Up, {ssCtrl}, true, QStringLiteral("Move 0 1 0 10000 key")},
        {Qt::Key_Right, {ssShift}, false, QStringLiteral("MoveSize 2 2")},
        {Qt::Key_Left, {ssShift}, false, QStringLiteral("MoveSize 2 1")},
        {Qt::Key_Down, {ssShift}, false, QStringLiteral("MoveSize 1 4")},
        {Qt::Key_Left, {}, false, QString()},
        {Qt::Key_Left, {ssAlt}, false, QString()},
        {Qt::Key_X, {ssCtrl}, false, QString()},
    };
    for (const TCase& c : cases) {
        TTestSurface s;
        s.Line(23, 10, 40, 30);
        s.doc.SetSelection(s.doc.GetItem(1), isSelected);
        s.core.SetMoveX(2);
        if (c.Grid) s.core.SetSnap({snGrid});
        s.Take();
        s.keys.KeyDown(c.Key, c.Shift);
        const QStringList log = s.Take();
        if (c.Call.isEmpty())
            EXPECT_TRUE(log.isEmpty()) << log.join(u'|').toStdString();
        else
            EXPECT_EQ(log, QStringList{c.Call});
    }
}

TEST(KeyCommandsTest, GridMovesGoToTheNextGridLine) {
    TTestSurface s;
    TVLRBaseItem* line = s.Line(23, 10, 40, 30);
    s.doc.SetSelection(line, isSelected);
    s.core.SetSnap({snGrid});
    const int64_t x0 = line->GetPoint(1).bX;
    ASSERT_NEAR(x0, 23000, 200);
    s.keys.KeyDown(Qt::Key_Left, {ssCtrl});
    EXPECT_EQ(line->GetPoint(1).bX, 20000);
    s.keys.KeyDown(Qt::Key_Left, {ssCtrl});
    EXPECT_EQ(line->GetPoint(1).bX, 10000);
    // Without the grid Ctrl+Left moves by MoveX, 1 mm.
    s.core.SetSnap({});
    s.keys.KeyDown(Qt::Key_Left, {ssCtrl});
    EXPECT_EQ(line->GetPoint(1).bX, 9000);
    // Shift+Right widens a resizable item by MoveX, Shift+Left narrows it.
    s.Start(eaRectangle);
    s.Click(s.Px(50000, 20000));
    s.Click(s.Px(80000, 50000));
    s.doc.SetAction(eaSelection);
    s.input.SetInserting(false);
    s.doc.SetSelection(s.doc.GetItem(s.doc.GetItemsCount()), isSelected);
    s.core.SetMoveX(2);
    const int64_t left = s.doc.SelectionBounds(1);
    const int64_t right = s.doc.SelectionBounds(2);
    s.keys.KeyDown(Qt::Key_Right, {ssShift});
    EXPECT_EQ(s.doc.SelectionBounds(2), right + 2000);
    EXPECT_EQ(s.doc.SelectionBounds(1), left);
    s.keys.KeyDown(Qt::Key_Left, {ssShift});
    s.keys.KeyDown(Qt::Key_Left, {ssShift});
    EXPECT_EQ(s.doc.SelectionBounds(2), right - 2000);
}

TEST(KeyCommandsTest, DeleteRemovesThePickedPointOrTheSelection) {
    TTestSurface s;
    s.Start(eaPolyline);
    for (int i = 0; i < 4; ++i)
        s.Click(s.Px(10000 + i * 10000, i % 2 ? 30000 : 10000));
    s.input.MouseDown(mbRight, {}, s.Px(40000, 30000).x(), s.Px(40000, 30000).y());
    s.doc.SetAction(eaSelection);
    s.input.SetInserting(false);
    ASSERT_EQ(s.doc.GetItemsCount(), 1);
    TVLRBaseItem* poly = s.doc.GetItem(1);
    ASSERT_EQ(poly->NumPoints(), 4);
    s.doc.SetSelection(poly, isSelected);
    TAct::fPos1 = 3;
    s.keys.KeyDown(Qt::Key_Delete, {});
    ASSERT_EQ(s.doc.GetItemsCount(), 1);
    EXPECT_EQ(poly->NumPoints(), 3);
    EXPECT_EQ(poly->GetPoint(3).bX, s.geom.BaseMMX(s.Px(40000, 0).x()));
    TAct::fPos1 = 0;
    s.doc.SetSelection(poly, isSelected);
    s.keys.KeyDown(Qt::Key_Delete, {});
    EXPECT_EQ(s.doc.GetItemsCount(), 0);
}

TEST(KeyCommandsTest, CtrlCCopiesAlsoWhileATextIsEdited) {
    TTestSurface s;
    s.Line(10, 10, 20, 20);
    s.doc.SetSelection(s.doc.GetItem(1), isSelected);
    TAct::fDrawType = dtText;
    s.keys.KeyDown(Qt::Key_C, {ssCtrl});
    TAct::fDrawType = dtNone;
    s.keys.KeyDown(Qt::Key_V, {ssCtrl});
    EXPECT_EQ(s.doc.GetItemsCount(), 2);
}

TEST(KeyCommandsTest, TypedPointsAreAbsoluteOrRelativeToTheLast) {
    TTestSurface s;
    s.Start(eaPolyline);
    struct TStep {
        QString Text;
        int64_t X, Y;
    };
    // "@" with no base point yet would start at the origin; the first relative point here
    // comes after an absolute one.
    const TStep steps[] = {{QStringLiteral("10,20"), 10000, 20000},
                           {QStringLiteral("@5,5"), 15000, 25000},
                           {QStringLiteral("@"), 15000, 25000},
                           {QStringLiteral("12,5"), 12000, 5000},
                           {QStringLiteral("3000000,10"), 3000000000, 10000}};
    for (const TStep& st : steps) {
        s.Take();
        Type(s, st.Text);
        EXPECT_EQ(s.input.Box().Text(), st.Text);
        s.keys.KeyDown(Qt::Key_Return, {});
        EXPECT_EQ(s.Take(), QStringList{QStringLiteral("Pick %1 %2 2117").arg(st.X).arg(st.Y)})
            << st.Text.toStdString();
        EXPECT_TRUE(s.input.Box().Text().isEmpty());
        EXPECT_FALSE(s.input.Box().Open());
    }
}

TEST(KeyCommandsTest, TypedPointsMoveTheAnchorOnlyWhereItStartsAnOutline) {
    TTestSurface s;
    // A line's first point becomes the outline's anchor.
    s.Start(eaLine);
    Type(s, QStringLiteral("10,10"));
    s.keys.KeyDown(Qt::Key_Return, {});
    EXPECT_EQ(s.input.PO, s.Px(10000, 10000));
    EXPECT_EQ(s.input.LP, s.Px(10000, 10000));
    // A rectangle's typed corner leaves the anchor where it was.
    s.Start(eaRectangle);
    s.input.PO = QPoint(1, 1);
    s.Take();
    // The base point of relative input survives the change of action.
    Type(s, QStringLiteral("@5,5"));
    s.keys.KeyDown(Qt::Key_Return, {});
    EXPECT_EQ(s.Take(), QStringList{QStringLiteral("Pick 15000 15000 2117")});
    EXPECT_EQ(s.input.PO, QPoint(1, 1));
    EXPECT_EQ(s.input.LP, s.Px(15000, 15000));
}

// The outline's anchor follows a typed point where the point starts an outline: the first
// point of a line or polyline, every next point of a polyline, polygon or curve, and any point
// of an action that is not drawing (the equidistant copy's distance).
TEST(KeyCommandsTest, TypedPointsMoveTheAnchorByTheThreeRules) {
    struct TCase {
        TKVTEdAction Action;
        std::vector<QPoint> Clicks; // millimetres, before the typed point
        bool Anchors;
    };
    const TCase cases[] = {
        {eaArrowLine, {}, true},
        {eaPolygon, {}, true},
        {eaLine, {{10, 10}}, false},
        {eaPolyline, {{10, 10}}, true},
        {eaBezier, {{10, 10}, {20, 30}}, true},
        {eaRectangle, {}, false},
        {eaCirclePR, {}, false},
        {eaEquidist, {{10, 50}}, true},
    };
    for (const TCase& c : cases) {
        TTestSurface s;
        if (c.Action == eaEquidist) s.Line(10, 50, 90, 50);
        s.Start(c.Action);
        for (QPoint mm : c.Clicks)
            s.Click(s.Px(mm.x() * 1000, mm.y() * 1000));
        s.input.SetInserting(true);
        s.input.PO = QPoint(1, 1);
        Type(s, QStringLiteral("40,30"));
        s.keys.KeyDown(Qt::Key_Return, {});
        EXPECT_EQ(s.input.LP, s.Px(40000, 30000)) << int(c.Action);
        EXPECT_EQ(s.input.PO, c.Anchors ? s.Px(40000, 30000) : QPoint(1, 1)) << int(c.Action);
    }
}

// Display values become base units with halves to the even neighbour: 1/16 inch is 1587.5 um,
// 3/16 inch 4762.5 um.
TEST(KeyCommandsTest, TypedInchesRoundHalvesToEven) {
    TTestSurface s;
    s.doc.SetUnits(unINCH);
    s.geom.SetUnits(unINCH);
    s.Start(eaLine);
    Type(s, QStringLiteral("0.0625,0.1875"));
    s.keys.KeyDown(Qt::Key_Return, {});
    EXPECT_EQ(s.Take(), QStringList{QStringLiteral("Pick 1588 4762 2117")});
}

TEST(KeyCommandsTest, RelativeInputWithoutABasePointStartsAtTheOrigin) {
    TTestSurface s;
    s.Start(eaLine);
    Type(s, QStringLiteral("@5,5"));
    s.keys.KeyDown(Qt::Key_Enter, {});
    EXPECT_EQ(s.Take(), QStringList{QStringLiteral("Pick 5000 5000 2117")});
    // "@" alone before any point is refused: nothing sent, the text stays.
    TTestSurface t;
    t.Start(eaLine);
    Type(t, QStringLiteral("@"));
    t.keys.KeyDown(Qt::Key_Return, {});
    EXPECT_TRUE(t.Take().isEmpty());
    EXPECT_EQ(t.input.Box().Text(), QStringLiteral("@"));
}

TEST(KeyCommandsTest, TypedValuesGoThroughTheValueForm) {
    TTestSurface s;
    s.Start(eaCirclePR);
    s.Click(s.Px(40000, 40000));
    s.Take();
    Type(s, QStringLiteral("12.5"));
    s.keys.KeyDown(Qt::Key_Return, {});
    EXPECT_EQ(s.Take(), QStringList{QStringLiteral("PickValue 12500")});
    // Beyond the 32-bit typed-value form: refused, nothing sent.
    Type(s, QStringLiteral("3000000"));
    s.keys.KeyDown(Qt::Key_Return, {});
    EXPECT_TRUE(s.Take().isEmpty());
}

TEST(KeyCommandsTest, TheBoxAcceptsOnlyItsSyntax) {
    struct TCase {
        QString Typed;
        QString Kept;
    };
    const TCase cases[] = {
        {QStringLiteral("1e3"), QStringLiteral("13")},
        {QStringLiteral("1.2.3"), QStringLiteral("1.23")},
        {QStringLiteral("1.2,3.4"), QStringLiteral("1.2,3.4")},
        {QStringLiteral("@@1,,2"), QStringLiteral("@1,2")},
        {QStringLiteral("1 000"), QStringLiteral("1000")},
        {QStringLiteral("-5"), QStringLiteral("5")}, // "-" only in relative input
        {QStringLiteral("@-5,-3"), QStringLiteral("@-5,-3")},
        {QStringLiteral("@--5"), QStringLiteral("@-5")},
        {QStringLiteral("<<"), QStringLiteral("<")},
    };
    for (const TCase& c : cases) {
        TTestSurface s;
        s.Start(eaLine);
        Type(s, c.Typed);
        EXPECT_EQ(s.input.Box().Text(), c.Kept) << c.Typed.toStdString();
    }
    // No typing without the option or outside an action taking typed values.
    TTestSurface s;
    s.Start(eaLine);
    s.core.SetEditorOptions({});
    Type(s, QStringLiteral("12"));
    EXPECT_TRUE(s.input.Box().Text().isEmpty());
    s.core.SetEditorOptions({eoInput});
    s.input.SetInserting(false);
    Type(s, QStringLiteral("12"));
    EXPECT_TRUE(s.input.Box().Text().isEmpty());
}

TEST(KeyCommandsTest, EscapeEndsTheActionAlsoWhileTypedValuesAreTaken) {
    TTestSurface s;
    s.Start(eaLine);
    s.Click(s.Px(10000, 10000));
    ASSERT_EQ(TAct::fCurState, edPickSecond);
    s.keys.KeyDown(Qt::Key_F4, {}); // nothing
    EXPECT_EQ(TAct::fCurAction, eaLine);
    s.keys.KeyDown(Qt::Key_Escape, {});
    EXPECT_NE(TAct::fCurState, edPickSecond);
    EXPECT_EQ(s.doc.GetItemsCount(), 0);
}

TEST(KeyCommandsTest, CaretKeysStopAtTheEnds) {
    TTestSurface s;
    s.Start(eaLine);
    Type(s, QStringLiteral("12"));
    EXPECT_TRUE(s.input.Box().Open());
    const int32_t shapes = s.shapes;
    s.keys.KeyDown(Qt::Key_Right, {}); // at the end
    s.keys.KeyDown(Qt::Key_Delete, {});
    EXPECT_EQ(s.input.Box().Text(), QStringLiteral("12"));
    EXPECT_EQ(s.shapes, shapes);
    s.keys.KeyDown(Qt::Key_Left, {});
    s.keys.KeyDown(Qt::Key_Left, {});
    s.keys.KeyDown(Qt::Key_Left, {}); // at 0
    s.keys.KeyDown(Qt::Key_Backspace, {});
    EXPECT_EQ(s.input.Box().Pos(), 0);
    EXPECT_EQ(s.input.Box().Text(), QStringLiteral("12"));
    s.keys.KeyDown(Qt::Key_Delete, {});
    EXPECT_EQ(s.input.Box().Text(), QStringLiteral("2"));
    s.keys.KeyDown(Qt::Key_Right, {});
    s.keys.KeyDown(Qt::Key_Backspace, {});
    EXPECT_TRUE(s.input.Box().Text().isEmpty());
    // While typed values are taken, the commands are not: Ctrl+C, Delete reach the box only.
    s.Line(10, 10, 20, 20);
    s.Start(eaLine);
    s.doc.SetSelection(s.doc.GetItem(1), isSelected);
    s.keys.KeyDown(Qt::Key_Delete, {});
    EXPECT_EQ(s.doc.GetItemsCount(), 1);
}

// While an action takes typed values, the keys after Tab and the mode keys belong to the
// box: the selection commands are not performed.
TEST(KeyCommandsTest, WhileTypedValuesAreTakenTheCommandsWait) {
    struct TCase {
        int Key;
        TShiftState Shift;
    };
    const TCase cases[] = {{Qt::Key_Left, {ssCtrl}}, {Qt::Key_Right, {ssShift}},
                           {Qt::Key_C, {ssCtrl}},    {Qt::Key_V, {ssCtrl}},
                           {Qt::Key_Delete, {}},     {Qt::Key_Up, {ssCtrl}}};
    for (const TCase& c : cases) {
        TTestSurface s;
        TVLRBaseItem* line = s.Line(10, 10, 20, 20);
        s.keys.KeyDown(Qt::Key_C, {ssCtrl}); // a copy on the clipboard for Ctrl+V
        s.Start(eaRectangle);
        s.doc.SetSelection(line, isSelected);
        s.Take();
        s.keys.KeyDown(c.Key, c.Shift);
        EXPECT_TRUE(s.Take().isEmpty()) << c.Key;
        EXPECT_EQ(s.doc.GetItemsCount(), 1) << c.Key;
        EXPECT_EQ(s.doc.GetItem(1)->GetPoint(1).bX, line->GetPoint(1).bX);
    }
    // Tab still selects.
    TTestSurface s;
    TVLRBaseItem* a = s.Line(10, 10, 20, 10);
    TVLRBaseItem* b = s.Line(10, 20, 20, 20);
    s.Start(eaRectangle);
    s.doc.SetSelection(a, isSelected);
    s.keys.KeyDown(Qt::Key_Tab, {});
    EXPECT_EQ(s.doc.Select(), b);
}

TEST(KeyCommandsTest, AlignmentPutsTheEdgeOnTheGuideInEveryUnit) {
    struct TCase {
        TKVTUnits Units;
        int64_t Guide; // thousandths of the display unit
        int64_t Edge;  // expected left edge, base units
    };
    const TCase cases[] = {{unMM, 50000, 50000}, {unCM, 5000, 50000}, {unINCH, 2000, 50800}};
    for (const TCase& c : cases) {
        TTestSurface s;
        TVLRBaseItem* line = s.Line(10, 10, 40, 30);
        s.doc.SetUnits(c.Units);
        s.geom.SetUnits(c.Units);
        s.doc.SetSelection(line, isSelected);
        s.rulers.SetAlignLeft(c.Guide);
        s.rulers.SetAlignTop(c.Guide);
        s.keys.AlignSelectedLeft();
        EXPECT_NEAR(s.doc.SelectionBounds(1), c.Edge, 2) << int(c.Units);
        s.keys.AlignSelectedTop();
        EXPECT_NEAR(s.doc.SelectionBounds(3), c.Edge, 2) << int(c.Units);
        s.keys.AlignSelectedBottom();
        EXPECT_NEAR(s.doc.SelectionBounds(4), c.Edge, 2) << int(c.Units);
        // Already on the guide: nothing is sent.
        s.Take();
        s.keys.AlignSelectedBottom();
        EXPECT_TRUE(s.Take().isEmpty());
    }
}

} // namespace
