// The editor's settings objects: what each change asks of the editor, clamps of the ruler
// size, grid increments and move steps in every unit and scale, and Assign's exceptions.

#include "draw/editor/EditorSettings.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

struct TOwner : IEditorSettingsOwner {
    int Layouts = 0;
    int RulerRepaints = 0;
    int Invalidates = 0;
    int LinkPoints = 0;
    int64_t Scale = 1;
    TKVTUnits Unit = unMM;
    void UpdateRulers(bool aLayout) override { ++(aLayout ? Layouts : RulerRepaints); }
    void Invalidate() override { ++Invalidates; }
    void DrawLinkPointColor() override { ++LinkPoints; }
    int64_t DrawScale() const override { return Scale; }
    TKVTUnits Units() const override { return Unit; }
};

TEST(EditorSettingsTest, RulerChangesTellTheEditorWhatTheyNeed) {
    TOwner owner;
    TVLRRulers rulers(&owner);
    rulers.SetSize(10);
    EXPECT_EQ(rulers.Size(), 18);
    EXPECT_EQ(owner.Layouts, 1);
    rulers.SetSize(40);
    EXPECT_EQ(rulers.Size(), 30);
    EXPECT_EQ(owner.Layouts, 2);
    rulers.SetSize(30); // the value held: not even a relayout
    EXPECT_EQ(owner.Layouts, 2);
    rulers.SetMarkColor(0x00FF00);
    EXPECT_EQ(owner.RulerRepaints, 0);
    rulers.SetColor(0x123456);
    rulers.SetColor(0x123456);
    EXPECT_EQ(owner.RulerRepaints, 1);
    rulers.SetVisible({rvLeft, rvTop, rvRight});
    EXPECT_EQ(owner.Layouts, 3);
    rulers.SetVisible({rvLeft, rvTop, rvRight});
    EXPECT_EQ(owner.Layouts, 3);
    // Without an owner the setters only store.
    TVLRRulers alone;
    alone.SetSize(25);
    alone.SetVisible({});
    EXPECT_EQ(alone.Size(), 25);
    // Assign copies the settings, not the owner nor a guide being dragged, and tells nobody.
    alone.SetDraggingAlign(2);
    alone.Assign(rulers);
    EXPECT_EQ(alone.Color(), 0x123456);
    EXPECT_EQ(alone.Visible(), (TKVTShowRulers{rvLeft, rvTop, rvRight}));
    EXPECT_EQ(alone.DraggingAlign(), 2);
    EXPECT_EQ(owner.Layouts, 3);
}

TEST(EditorSettingsTest, GridIncrementsInUnitsAndScales) {
    struct Case {
        TKVTUnits Unit;
        int64_t Scale;
        float Set; // NaN: read the default
        float Read;
        float Min;
        float Max;
        int64_t BaseInc;
    };
    const float def = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {unMM, 1, 0.05f, 0.1f, 0.1f, 1000.0f, 100},
        {unMM, 1, 5000.0f, 1000.0f, 0.1f, 1000.0f, 1000000},
        {unINCH, 1, def, 10000.0f / 25400.0f, 100.0f / 25400.0f, 1000000.0f / 25400.0f, 10000},
        {unMM, 100, def, 1000.0f, 10.0f, 1000.0f, 1000000},
        {unMM, 20000, 7.0f, 2000.0f, 2000.0f, 2000.0f, 2000000}, // one value only
    };
    for (const Case& c : cases) {
        TOwner owner;
        owner.Unit = c.Unit;
        owner.Scale = c.Scale;
        TVLREditorGrid grid(&owner);
        if (c.Set == c.Set) grid.SetIncX(c.Set);
        EXPECT_NEAR(grid.IncX(), c.Read, c.Read * 1e-5f) << c.Unit << " 1:" << c.Scale;
        EXPECT_NEAR(grid.MinInc(), c.Min, c.Min * 1e-5f);
        EXPECT_NEAR(grid.MaxInc(), c.Max, c.Max * 1e-5f);
        EXPECT_EQ(grid.BaseIncX(), c.BaseInc);
    }
    TOwner owner;
    TVLREditorGrid grid(&owner);
    grid.SetStepColor(0x111111); // colours repaint nothing
    grid.SetStyle(gdLines);
    grid.SetStyle(gdLines);
    EXPECT_EQ(owner.Invalidates, 1);
}

TEST(EditorSettingsTest, MoveStepsShareTheGridsClamp) {
    int32_t step = 1000;
    EXPECT_FLOAT_EQ(TEditorSteps::Read(step, 1, unMM), 1.0f);
    step = 50; // stored below the range: raised when read
    EXPECT_FLOAT_EQ(TEditorSteps::Read(step, 1, unMM), 0.1f);
    EXPECT_EQ(step, 100);
    EXPECT_EQ(TEditorSteps::Write(5.0f, 1, unMM), 5000);
    EXPECT_EQ(TEditorSteps::Write(5.0f, 100, unMM), 100); // 50 truncated, then raised
    EXPECT_EQ(TEditorSteps::Write(-3.0f, 1, unMM), 100);
}

TEST(EditorSettingsTest, SelectionColoursAssignKeepsTwo) {
    TOwner owner;
    TVLRSelColors target(&owner);
    TVLRSelColors source;
    source.Center = 1;
    source.FixColor = 2;
    source.RefLine = 3;
    source.RefPoint = 4;
    source.SetLinkPoint(5);
    target.Assign(source);
    EXPECT_EQ(target.Center, 1);
    EXPECT_EQ(target.RefPoint, 4);
    EXPECT_EQ(target.LinkPoint(), 5);
    EXPECT_EQ(target.FixColor, 0x808080);
    EXPECT_EQ(target.RefLine, 0xFAE6E6);
    EXPECT_EQ(owner.LinkPoints, 0); // Assign tells nobody
    target.SetLinkPoint(0xFF0000);
    target.SetLinkPoint(0xFF0000);
    EXPECT_EQ(owner.LinkPoints, 1);
}

TEST(EditorSettingsTest, UnitsButtonCycles) {
    const auto cycle = [](TKVTEditorMode aMode) {
        QList<int> seen;
        TKVTUnits u = unMM;
        do {
            u = NextEditorUnit(aMode, u);
            seen << u;
        } while (u != unMM && seen.size() < 10);
        return seen;
    };
    EXPECT_EQ(cycle(emLabelling), (QList<int>{unINCH, unCM, unMM}));
    EXPECT_EQ(cycle(emFlowChart), (QList<int>{unINCH, unCM, unMM}));
    EXPECT_EQ(cycle(emDrawing), (QList<int>{unINCH, unCM, unDM, unM, unFt, unYd, unMM}));
    EXPECT_EQ(NextEditorUnit(emLabelling, unFt), unFt); // outside the cycle: stays
}

} // namespace
