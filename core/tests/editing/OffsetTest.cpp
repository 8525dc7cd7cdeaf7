// The offset copy of the equidistant tool, and the reference tools' completion without the
// drawing's trims.

#include "EditingFixture.h"
#include "core/document/items/Layer.h"
#include "core/items/Circle.h"
#include "core/tests/items/ItemsTestLabel.h"

using namespace kvt;
using namespace kvt::test;

namespace {

// Selects S as the reference, picks the distance d by two presses, then the side.
void OffsetCopy(TVLRBaseLabel& doc, TVLRBaseItem* S, int64_t d, int64_t sx, int64_t sy) {
    doc.SetAction(eaEquidist);
    doc.ClearSelection(false);
    doc.AddToSelection(S, false);
    TAct::fCurState = edPick1Distance;
    doc.PickEditor(0, 0, 0, {}, false);
    doc.PickEditor(d, 0, 0, {}, false);
    ASSERT_EQ(TAct::fCurState, edPickSide);
    doc.PickEditor(sx, sy, 0, {}, false);
}

TEST_F(EditingTest, OffsetCopiesByKind) {
    struct TCase {
        const char* Name;
        TKVTItemType Kind;
        std::vector<int64_t> Coords;
        int64_t D, SX, SY;
        const char* Call; // nullptr: nothing is created
    };
    const TCase cases[] = {
        {"circle out", itCircle, {0, 0, 200, 200}, 30, 500, 100, "Circle(100,100,130)"},
        {"circle in", itCircle, {0, 0, 200, 200}, 30, 100, 100, "Circle(100,100,70)"},
        // An inward offset past the centre would give a negative radius: none.
        {"circle past centre", itCircle, {0, 0, 200, 200}, 150, 100, 100, nullptr},
        {"sector", itSector, {0, 0, 200, 200}, 30, 500, 100, "Sector(100,100,130,0,360)"},
        {"ellipse in", itEllipse, {0, 0, 200, 100}, 20, 100, 50, "Ellipse(100,50,80,30)"},
        {"ellipse past", itEllipse, {0, 0, 200, 100}, 60, 100, 50, nullptr},
        {"rect in", itRectangle, {0, 0, 200, 100}, 10, 50, 50, "Rectangle(10,10,180,80)"},
        {"rect out", itRectangle, {0, 0, 200, 100}, 10, 500, 50, "Rectangle(-10,-10,220,120)"},
        {"rect inverted", itRectangle, {0, 0, 200, 100}, 50, 50, 50, nullptr},
        {"line", itLine, {0, 0, 100, 0}, 10, 50, 40, "Line(0,10,100,10)"},
        {"arrow line", itArrowLine, {0, 0, 100, 0}, 10, 50, 40, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc.Clear({cleAll}, false);
        TAct::ClearState();
        TAct::Reset();
        doc.Calls.clear();
        TVLRBaseItem* S = doc.Make(c.Kind, c.Coords);
        OffsetCopy(doc, S, c.D, c.SX, c.SY);
        if (c.Call)
            EXPECT_EQ(doc.Calls, QStringList{QString::fromLatin1(c.Call)});
        else
            EXPECT_TRUE(doc.Calls.isEmpty());
        EXPECT_EQ(doc.SelectionCount(), 0);
        EXPECT_EQ(TAct::fCurAction, eaSelection);
    }
}

// The offset copy of each kind that has one, from a source whose listed properties all differ
// from a new item's: the copy's record holds the source's value of every listed property, and
// one undo takes the copy away and leaves the source as it was.
TEST(OffsetCopyRecordTest, OffsetCopyIsOneUndoStep) {
    // The tools' steps, as the engine's installer gives them to the tracker.
    UseDrawingTools();
    TVLRMsg::LoadResources(QString());
    struct TCase {
        TKVTItemType Kind;
        std::vector<const char*> Keys; // the listed properties, by their record keys
    };
    const std::vector<const char*> lines = {"Layer", "Color", "PenWidth", "LineType"};
    const std::vector<const char*> shapes = {"Layer",  "Color",  "PenWidth",
                                             "Filled", "FillColor", "LineType"};
    const TCase cases[] = {
        {itPolygon, shapes},
        {itLine, lines},
        {itPolyLine, lines},
        {itArc, lines},
        {itRectangle, {"Layer", "Color", "FillColor", "Filled", "Radio", "PenWidth", "LineType"}},
        {itCircle, shapes},
        {itEllipse, shapes},
        {itSector,
         {"Layer", "Color", "PenWidth", "FillColor", "Filled", "Angle", "SweepAngle",
          "StartAngle", "LineType"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        TAct::ClearState();
        TAct::Reset();
        TItemsTestLabel doc;
        doc.SetEditingEngine(std::make_unique<TCountingEditingEngine>());
        TVLRBaseItem* S = nullptr;
        switch (c.Kind) {
        case itPolygon: S = doc.AddBasePolygon(std::vector<int64_t>{0, 0, 4000, 0, 4000, 3000}); break;
        case itLine: S = doc.AddBaseLine(0, 0, 4000, 0); break;
        case itPolyLine: S = doc.AddBasePolyLine(std::vector<int64_t>{0, 0, 4000, 0, 4000, 3000}); break;
        case itArc: S = doc.AddBaseArc(2000, 0, 4000, 2000, 2000, 4000); break;
        case itRectangle: S = doc.AddBaseRectangle(0, 0, 4000, 3000); break;
        case itCircle: S = doc.AddBaseCircle(2000, 2000, 2000); break;
        case itEllipse: S = doc.AddBaseEllipse(2000, 2000, 2000, 1000); break;
        default: S = doc.AddBaseSector(2000, 2000, 2000, 0.0f, 360.0f); break;
        }
        ASSERT_NE(S, nullptr);
        S->SetLayer(doc.AddLayer());
        S->SetColor(0xFF112233u);
        S->SetPenWidth(0.7f);
        if (auto* style = dynamic_cast<IKVTStyle*>(S)) style->SetLineType(ii0505);
        if (auto* back = dynamic_cast<IKVTBack*>(S)) {
            back->SetBackColor(0xFF445566u);
            back->SetFilled(!back->GetFilled());
        }
        if (auto* radio = dynamic_cast<IKVTRadio*>(S); radio && c.Kind == itRectangle)
            radio->SetBaseRadio(300);
        if (auto* sector = dynamic_cast<TVLRBaseSector*>(S)) {
            sector->SetAngle(ag90);
            sector->SetAngleStart(-30.0f);
            sector->SetAngleGap(120.0f);
        }
        const TJson source = S->WriteJson();
        doc.Clear({cleUndoRedo}, false);

        // From outside the source: every kind makes a copy on that side.
        OffsetCopy(doc, S, 500, 9000, 9000);
        ASSERT_EQ(doc.ItemsCount(), 2);
        const TJson copy = doc.GetItem(2)->WriteJson();
        for (const char* key : c.Keys) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(source.contains(key));
            EXPECT_EQ(JsonToString(copy[key]), JsonToString(source[key]));
        }
        doc.Undo();
        EXPECT_EQ(doc.ItemsCount(), 1);
        EXPECT_EQ(JsonToString(S->WriteJson()), JsonToString(source));
        EXPECT_TRUE(doc.IsUndoEmpty());
    }
}

TEST_F(EditingTest, ReferenceToolsWithoutSelectionChangeNothing) {
    TVLRBaseItem* line = doc.Add(itLine, {0, 0, 1000, 0});
    for (TKVTEdAction a : {eaTrim, eaExtend, eaJoin}) {
        TAct::SetCurAction(a);
        EXPECT_FALSE(doc.UpdateCurAction(line, 500, 0));
    }
    TAct::SetCurAction(eaLine);
    EXPECT_FALSE(doc.UpdateCurAction(line, 500, 0));
}

} // namespace
