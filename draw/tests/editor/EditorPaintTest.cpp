// One paint of the drawing surface, recorded: the order of its steps, what it skips, zoom
// against handles, the device-pixel scale, the input box, and an item whose renderer raises.

#include "draw/editor/EditorPaint.h"

#include "core/document/items/Layer.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorGeometry.h"
#include "draw/factory/Factory.h"
#include "draw/items/Rectangle.h"
#include "draw/tests/common/DrawTesting.h"
#include "draw/tests/editor/PaintTesting.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace kvt;
using namespace kvt::test;

namespace {

// Overlays that note when they ran: their name and how many operations were recorded then.
struct TNotingOverlays : IEditorOverlays {
    explicit TNotingOverlays(const TVLROpLog& aLog) : Log(aLog) {}
    const TVLROpLog& Log;
    QStringList Calls;
    std::vector<size_t> At;
    bool Action = false;
    void Note(const char* aName) {
        Calls << QString::fromLatin1(aName);
        At.push_back(Log.Ops.size());
    }
    void DrawGrid(TVLRCanvas&, TVLRPaint&) override { Note("grid"); }
    void DrawRefLines(TVLRCanvas&, TVLRDraw&) override { Note("reflines"); }
    void DrawRichTextToolbar(TVLRCanvas&) override { Note("toolbar"); }
    void PaintRulers(TVLRCanvas&) override { Note("rulers"); }
    void DrawAlignLines(TVLRCanvas&) override { Note("align"); }
    void DrawSelPoints(TVLRCanvas&) override { Note("handles"); }
    bool ActionInProgress() const override { return Action; }
    void DrawActionOutline(TVLRCanvas&, TVLRPaint&) override { Note("outline"); }
    bool SnapMarkerShown() const override { return true; }
    void DrawSnapMarker(TVLRCanvas&, TVLRPaint&) override { Note("snap"); }
};

class EditorPaintTest : public TPaintFixture {
protected:
    // Ops between the pass's Scale and the matching Restore: what the items drew.
    static size_t ItemOps(const TVLROpLog& aLog) {
        size_t first = 0, last = 0;
        for (size_t i = 0; i < aLog.Ops.size(); ++i) {
            if (first == 0 && aLog.Ops[i].Name == QLatin1String("Scale")) first = i;
            if (aLog.Ops[i].Name == QLatin1String("Restore")) last = i;
        }
        return last - first;
    }
    TRecordingContext ctx;
    const QRectF dest{0, 0, 400, 300};
};

TEST_F(EditorPaintTest, WithoutADocumentOnlyTheMarginColour) {
    state.Document = nullptr;
    TNotingOverlays overlays(ctx.log);
    TEditorPaint::Paint(ctx.canvas, dest, ctx.draw, ctx.paint, state, &overlays);
    ASSERT_EQ(ctx.log.Ops.size(), 1u);
    EXPECT_TRUE(OpMatches(ctx.log.Ops[0], QStringLiteral("DrawRect 0 0 400 300")));
    EXPECT_TRUE(ctx.log.Ops[0].State.contains(QStringLiteral("#FFC0C0C0")))
        << ctx.log.Ops[0].Line().toStdString();
    EXPECT_TRUE(overlays.Calls.isEmpty());
}

TEST_F(EditorPaintTest, StepsInOrder) {
    TVLRFactory::AddRectangle(doc, 10, 10, 20, 10);
    state.GridStyle = gdLines;
    TNotingOverlays overlays(ctx.log);
    overlays.Action = true;
    TEditorPaint::Paint(ctx.canvas, dest, ctx.draw, ctx.paint, state, &overlays);
    const auto& ops = ctx.log.Ops;
    ASSERT_GE(ops.size(), 6u);
    EXPECT_TRUE(OpMatches(ops[0], QStringLiteral("DrawRect 0 0 400 300")));
    EXPECT_EQ(ops[1].Name, QStringLiteral("Save"));
    EXPECT_TRUE(OpMatches(ops[2], QStringLiteral("Translate 33 33")));
    EXPECT_TRUE(OpMatches(ops[3], QStringLiteral("Scale 1 1")));
    // No back margins and no background picture: the label rectangle once, in the label colour.
    const QRectF label = ArgsRect(ops[4]);
    EXPECT_EQ(ops[4].Name, QStringLiteral("DrawRect"));
    EXPECT_NEAR(label.width(), doc.Measure()->GetSize(mtLabelWidth, false) * 96.0 / 25400, 1e-3);
    EXPECT_TRUE(ops[4].State.contains(QStringLiteral("#FFFFFFFF")));
    EXPECT_EQ(overlays.Calls, (QStringList{"grid", "reflines", "toolbar", "rulers", "align",
                                           "handles", "outline", "snap"}));
    // Grid and reference lines under zoom, the overlays after the restore.
    size_t restore = 0;
    for (size_t i = 0; i < ops.size(); ++i)
        if (ops[i].Name == QLatin1String("Restore")) restore = i;
    EXPECT_LT(overlays.At[1], restore);
    EXPECT_GT(overlays.At[2], restore);
    EXPECT_GT(ItemOps(ctx.log), 2u); // the rectangle drew
    EXPECT_EQ(ctx.draw.State(), dsLabel);
    EXPECT_FLOAT_EQ(ctx.draw.MMyToPto(), 96.0f / 25.4f);
}

TEST_F(EditorPaintTest, HiddenItemsAndLayersAreSkipped) {
    TVLRBaseItem* item = TVLRFactory::AddRectangle(doc, 10, 10, 20, 10);
    TEditorPaint::Paint(ctx.canvas, dest, ctx.draw, ctx.paint, state);
    const size_t drawn = ItemOps(ctx.log);
    struct Case {
        TKVLayerOpts Layer;
        TKVLayerOpts Item;
        bool Drawn;
    };
    const Case cases[] = {
        {{lopVisible, lopPrint}, {lopVisible}, true},
        {{lopPrint}, {lopVisible, lopPrint}, false},
        {{lopVisible}, {lopPrint}, false},
    };
    for (const Case& c : cases) {
        item->Layer()->SetOptions(c.Layer);
        item->SetOptions(c.Item);
        TRecordingContext again;
        TEditorPaint::Paint(again.canvas, dest, again.draw, again.paint, state);
        EXPECT_EQ(ItemOps(again.log), c.Drawn ? drawn : 2u); // 2: the label rectangle and Save
    }
}

TEST_F(EditorPaintTest, ZoomScalesItemsNotOverlaysAndDeviceScaleIsDividedOut) {
    TVLRFactory::AddRectangle(doc, 10, 10, 10, 10);
    state.Zoom = 2.0f;
    geometry.SetZoom(2.0f);
    state.DeviceScale = 1.5f;
    TNotingOverlays overlays(ctx.log);
    TEditorPaint::Paint(ctx.canvas, dest, ctx.draw, ctx.paint, state, &overlays);
    const auto& ops = ctx.log.Ops;
    EXPECT_TRUE(OpMatches(ops[2], QStringLiteral("Translate 22 22")));
    EXPECT_TRUE(OpMatches(ops[3], QStringLiteral("Scale 1.333333 1.333333")));
    // After the restore, a scale of 1 / 1.5 so the overlays land on device pixels.
    size_t restore = 0;
    for (size_t i = 0; i < ops.size(); ++i)
        if (ops[i].Name == QLatin1String("Restore")) restore = i;
    ASSERT_LT(restore + 1, ops.size());
    EXPECT_TRUE(OpMatches(ops[restore + 1], QStringLiteral("Scale 0.666667 0.666667")));
    EXPECT_EQ(overlays.At[2], restore + 2);
    EXPECT_FLOAT_EQ(ctx.draw.SC(), 2.0f);
}

TEST_F(EditorPaintTest, InputBoxCentresTextAndPlacesTheCaret) {
    state.Input.Open = true;
    state.Input.Text = QStringLiteral("12.5");
    state.Input.Box = QRectF(100, 0, 80, 20);
    state.Input.Height = 20;
    state.Input.Font.Family = QStringLiteral("DejaVu Sans");
    state.Input.Font.Size = 12;
    for (int32_t pos : {0, 2}) {
        state.Input.Pos = pos;
        TRecordingContext c;
        TEditorPaint::Paint(c.canvas, dest, c.draw, c.paint, state);
        const auto text = Named(c.log, QStringLiteral("DrawText"));
        const auto lines = Named(c.log, QStringLiteral("DrawLine"));
        ASSERT_EQ(text.size(), 1u);
        ASSERT_FALSE(lines.empty());
        const float width = state.Input.Font.MeasureText(state.Input.Text);
        const double px = 140 - width / 2.0;
        EXPECT_NEAR(text[0]->Args[0], px, 1e-3);
        const double before = pos == 0 ? 0 : state.Input.Font.MeasureText(QStringLiteral("12"));
        EXPECT_TRUE(OpMatches(
            *lines.back(), QStringLiteral("DrawLine %1 2 %1 18").arg(px + before + 1, 0, 'f', 4)));
    }
}

TEST_F(EditorPaintTest, AFailingRendererCostsOnlyItsItem) {
    TVLRFactory::AddRectangle(doc, 10, 10, 20, 10);
    TVLRBaseItem* bad = doc.NewItem<TFailingRectangle>(doc.GetLayer(1), false);
    TVLRFactory::AddRectangle(doc, 40, 10, 20, 10);
    TEditorPaint::Paint(ctx.canvas, dest, ctx.draw, ctx.paint, state);
    ASSERT_EQ(ctx.draw.aWarnings.size(), 1u);
    EXPECT_EQ(ctx.draw.aWarnings[0].ItemID, bad->GetID());
    EXPECT_EQ(ctx.draw.aWarnings[0].Message, QStringLiteral("renderer failed"));
    // Saves and restores stay paired: the pass ends on its own state.
    int depth = 0;
    for (const TVLROp& op : ctx.log.Ops) {
        if (op.Name == QLatin1String("Save")) ++depth;
        if (op.Name == QLatin1String("Restore")) --depth;
    }
    EXPECT_EQ(depth, 0);
}

} // namespace
