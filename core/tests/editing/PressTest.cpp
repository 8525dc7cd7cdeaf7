// The press of the editor: what each drawing tool creates from its picked points, what the
// creation step sends, the typed radius and the documents that ignore presses.

#include "EditingFixture.h"

using namespace kvt;
using namespace kvt::test;

namespace {

struct TPressCase {
    const char* Name;
    TKVTEdAction Action;
    std::vector<std::pair<int64_t, int64_t>> Presses;
    const char* Call;
    bool Crossings;
    bool Paint;
};

// Every tool that completes from its presses: the factory call, whether an intersection pass
// is asked for and whether the batch paints.
const TPressCase kPressCases[] = {
    {"point", eaPoint, {{10, 20}}, "Point(10,20)", false, true},
    {"line", eaLine, {{10, 20}, {30, 5}}, "Line(10,20,30,5)", true, true},
    {"arrow", eaArrowLine, {{10, 20}, {30, 5}}, "ArrowLine(10,20,30,5)", true, true},
    // Drawn from the lower right: the corner at the smaller coordinates, positive size.
    {"rect", eaRectangle, {{300, 400}, {100, 150}}, "Rectangle(100,150,200,250)", true, true},
    {"arc", eaArc, {{0, 0}, {10, 10}, {20, 0}}, "Arc(0,0,10,10,20,0)", true, true},
    // Centre first, wherever the second press lies; radius 5 rounded from 5.0.
    {"circlePR", eaCirclePR, {{100, 100}, {97, 96}}, "Circle(100,100,5)", true, true},
    {"circle2P", eaCircle2P, {{50, 60}, {10, 20}}, "Circle2P(10,20,50,60)", true, true},
    {"circle3P", eaCircle3P, {{0, 0}, {10, 10}, {20, 0}}, "Circle3P(0,0,10,10,20,0)", true, true},
    {"ellipse", eaEllipse, {{100, 100}, {70, 0}, {0, 120}}, "Ellipse(100,100,30,20)", true, true},
    {"sectorPR", eaSectorPR, {{100, 100}, {97, 96}}, "Sector(100,100,5,0,360)", false, true},
    {"level", eaLevel, {{100, 100}, {97, 96}}, "Level(100,100,5)", false, true},
    {"paragraph", eaParagraph, {{40, 40}, {10, 20}}, "Paragraph(10,20,30,20)", false, false},
    {"richtext", eaRichText, {{10, 20}, {40, 40}}, "RichText(10,20,30,20)", false, false},
    {"flow", eaFlow, {{10, 20}, {40, 40}}, "Flow(10,20,30,20,0)", false, false},
    {"polytext", eaPolyText, {{7, 8}}, "PolyText(7,8)", false, true},
    {"package", eaPackage, {{10, 20}, {40, 40}}, "Package(10,20,30,20)", false, true},
    {"dim", eaDim, {{0, 0}, {100, 0}, {50, 30}}, "Dim(0,0,100,0,50,30)", false, true},
};

class PressTableTest : public EditingTest, public ::testing::WithParamInterface<TPressCase> {};

TEST_P(PressTableTest, CreatesFromPicksAsOneUndoStep) {
    const TPressCase& c = GetParam();
    doc.SetAction(c.Action);
    editor.Reset();
    for (const auto& [x, y] : c.Presses)
        Press(x, y);
    ASSERT_EQ(doc.Calls, QStringList{QString::fromLatin1(c.Call)});
    EXPECT_EQ(doc.Engine->Requests, c.Crossings ? 1 : 0);
    ASSERT_EQ(doc.SelectionCount(), 1);
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    EXPECT_EQ(TAct::NumPoints(), 0);
    const auto changes = editor.Changes();
    EXPECT_EQ(std::count(changes.begin(), changes.end(), chPaint), c.Paint ? 1 : 0);
    EXPECT_EQ(changes.back(), chCursor);
    // The batch made the creation one undo group.
    doc.Undo();
    EXPECT_EQ(doc.ItemsCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, PressTableTest, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditingTest, InspectorEditorsAndCodeTexts) {
    struct TCase {
        TKVTEdAction Action;
        int64_t Prop, Number;
        const char* Text;
    };
    const TCase cases[] = {
        {eaParagraph, ipMemo, 1, nullptr},
        {eaRichText, ipMemo, 1, nullptr},
        {eaFlow, ipMemo, 2, nullptr},
        {eaPDF417, ipMemo, 10, "PDF417"},
        {eaDataMatrix, ipMemo, 11, "DataMatrix"},
        {eaQRCode, ipMemo, 12, "QRCode"},
        {eaPolyText, ipPolyText, 2, nullptr},
    };
    TRecordingObserver inspector(duInspector);
    inspector.Watch(&doc);
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Action));
        TAct::ClearState();
        doc.SetAction(c.Action);
        doc.Texts.clear();
        inspector.Reset();
        Press(10, 10);
        Press(40, 40);
        const auto it = std::find_if(inspector.Notices.begin(), inspector.Notices.end(),
                                     [](const auto& n) { return n.Change == chEditInspect; });
        ASSERT_NE(it, inspector.Notices.end());
        EXPECT_EQ(it->Value.fInt1, c.Prop);
        EXPECT_EQ(it->Value.fInt2, c.Number);
        EXPECT_TRUE(it->Value.fBool);
        if (c.Text) {
            EXPECT_EQ(doc.Texts.value(0), QString::fromLatin1(c.Text));
        }
    }
    TAct::ClearState();
    doc.SetAction(eaBarcode);
    doc.Texts.clear();
    Press(5, 5);
    EXPECT_EQ(doc.Texts, QStringList{"123456|" + QString::number(btCODE39)});
}

TEST_F(EditingTest, BezierOfThreePressesHoldsSevenPoints) {
    doc.SetAction(eaBezier);
    Press(0, 0);
    Press(10, 5); // controls at round(10/3)=3, round(20/3)=7; round(5/3)=2, round(10/3)=3
    Press(11, 5); // one third of 1 is 0, two thirds round to 1
    EXPECT_TRUE(doc.Calls.isEmpty()); // only the right button creates it
    doc.RightButton(100, 100, 0, {});
    EXPECT_EQ(doc.Calls, QStringList{"Bezier(0,0,3,2,7,3,10,5,10,5,11,5,11,5)"});
    EXPECT_EQ(doc.Engine->Requests, 1);
    EXPECT_EQ(TAct::fCurAction, eaSelection);
}

TEST_F(EditingTest, HalvesRoundToEvenInBezierControls) {
    doc.SetAction(eaBezier);
    Press(0, 0);
    Press(3, 0); // thirds exactly 1 and 2
    Press(6, 0);
    doc.RightButton(100, 100, 0, {});
    EXPECT_EQ(doc.Calls, QStringList{"Bezier(0,0,1,0,2,0,3,0,4,0,5,0,6,0)"});
}

TEST_F(EditingTest, PolyToolRightButtonBeforeFirstPressCancels) {
    doc.SetAction(eaPolyline);
    doc.RightButton(10, 10, 0, {});
    EXPECT_TRUE(doc.Calls.isEmpty());
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    doc.SetAction(eaPolygon);
    Press(0, 0);
    Press(10, 0);
    Press(10, 10);
    doc.RightButton(10, 10, 0, {});
    EXPECT_EQ(doc.Calls, QStringList{"Polygon(0,0,10,0,10,10)"});
}

TEST_F(EditingTest, TextHandsOverToTextEntry) {
    doc.SetAction(eaText);
    Press(5, 6);
    EXPECT_EQ(doc.Calls, QStringList{"Text(5,6)"});
    EXPECT_EQ(TAct::fCurAction, eaEdText);
    EXPECT_EQ(TAct::fCurState, edEditing);
    EXPECT_EQ(doc.SelectionCount(), 1);
}

TEST_F(EditingTest, DimensionSendsCursorBeforeDrawOnSide) {
    doc.SetAction(eaDim);
    Press(0, 0);
    editor.Reset();
    Press(100, 0);
    EXPECT_EQ(TAct::fCurState, edPickSide);
    EXPECT_EQ(editor.Changes(), (std::vector<TKVChange>{chCursor, chDraw}));
}

TEST_F(EditingTest, NonEditableDocumentIgnoresPressesAndTypedRadius) {
    doc.SetEditable(false);
    doc.SetAction(eaLine);
    const TKVTSInfo before = doc.Info();
    editor.Reset();
    Press(0, 0);
    Press(10, 10);
    EXPECT_TRUE(doc.Calls.isEmpty());
    EXPECT_EQ(TAct::NumPoints(), 0);
    EXPECT_EQ(doc.Info().sState, before.sState);
    EXPECT_TRUE(editor.Changes().empty());

    doc.SetEditable(true);
    doc.SetAction(eaCirclePR);
    Press(100, 100);
    doc.SetEditable(false);
    doc.PickEditor(25, {}, false);
    EXPECT_TRUE(doc.Calls.isEmpty());

    // Selection still works.
    doc.SetEditable(true);
    TVLRBaseItem* r = doc.Add(itRectangle, {0, 0, 100, 100});
    doc.SetEditable(false);
    doc.SetAction(eaSelection);
    Press(50, 50);
    EXPECT_TRUE(doc.Selected(r));
}

TEST_F(EditingTest, TypedRadiusCreatesCentredCircleWithoutPaint) {
    doc.SetAction(eaCirclePR);
    Press(100, 200);
    editor.Reset();
    doc.PickEditor(25, {}, false);
    EXPECT_EQ(doc.Calls, QStringList{"Circle(100,200,25)"});
    const auto changes = editor.Changes();
    EXPECT_EQ(std::count(changes.begin(), changes.end(), chPaint), 0);
    EXPECT_EQ(TAct::fCurAction, eaSelection);
}

TEST_F(EditingTest, RadiusDimensionNeedsACircleUnderThePress) {
    auto* circle = doc.AddSized(itCircle, 0, 0, 200, 200);
    (void)circle;
    doc.SetAction(eaDimRad1);
    Press(1000, 1000);
    EXPECT_TRUE(doc.Calls.isEmpty());
    EXPECT_EQ(TAct::fCurState, edPickCircle);
    Press(150, 100, 5);
    ASSERT_EQ(doc.Calls, QStringList{"DimRadial1(100,100,100)"});
    ASSERT_EQ(doc.Angles.size(), 1u);
    EXPECT_EQ(doc.Angles[0], 0.0f);
}

TEST_F(EditingTest, LinkToolPassesBothEnds) {
    doc.LinkAction(ltDirLine);
    Press(7, 2);
    EXPECT_TRUE(doc.Calls.isEmpty());
    Press(9, 3);
    EXPECT_EQ(doc.Calls, QStringList{"Link(7,9,2,3," + QString::number(ltDirLine) + ")"});
}

// The angle between two sides of one polygon: neighbours only, the closing segment included.
TEST_F(EditingTest, AngularDimensionNeighbourRule) {
    struct TCase {
        std::pair<int64_t, int64_t> A, B;
        bool Creates;
    };
    // Square 0..100: segment 1 top, 2 right, 3 bottom, 4 (closing) left.
    const TCase cases[] = {
        {{50, 0}, {99, 50}, true},  // 1 and 2
        {{50, 0}, {50, 99}, false}, // 1 and 3: not neighbours
        {{0, 50}, {50, 0}, true},   // closing 4 and 1
        {{50, 0}, {50, 0}, false},  // the same side twice
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.A.first * 1000 + c.B.second);
        doc.Calls.clear();
        TAct::ClearState();
        TAct::Reset();
        doc.Clear({cleAll}, false);
        doc.Add(itPolygon, {0, 0, 100, 0, 100, 100, 0, 100});
        doc.SetAction(eaDimAng);
        Press(c.A.first, c.A.second, 2);
        Press(c.B.first, c.B.second, 2);
        Press(200, 200);
        EXPECT_EQ(!doc.Calls.isEmpty(), c.Creates);
        EXPECT_EQ(TAct::fCurAction, eaSelection);
        EXPECT_EQ(doc.SelectionCount(), 0);
    }
}

TEST_F(EditingTest, AngularDimensionOverTwoLines) {
    doc.Add(itLine, {0, 0, 100, 0});
    doc.Add(itLine, {0, 0, 0, 100});
    doc.SetAction(eaDimAng);
    Press(50, 0, 2);
    Press(0, 50, 2);
    Press(30, 30);
    EXPECT_EQ(doc.Calls, QStringList{"DimAngle(0,0,100,0,0,0,0,100,30,30)"});
}

} // namespace
