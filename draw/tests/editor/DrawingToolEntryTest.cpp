// A tool the library does not have, added by its entry alone: chosen, pressed, moved and
// released through the editor object over a real document, it shows its name, step and
// cursor, draws its band and makes its item, like a built-in tool. Nothing else knows of it.

#include "SurfaceTesting.h"
#include "core/document/items/Item.h"
#include "core/editing/DrawingTools.h"
#include "core/foundation/Msg.h"
#include "core/rtl/Exception.h"
#include "draw/editor/EditorNotices.h"
#include "draw/tests/common/MirrorLineTool.h"

#include <QTemporaryDir>

using namespace kvt;
using namespace kvt::test;

namespace {

class DrawingToolEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        LoadMirrorNames(dir);
    }
    void TearDown() override { TVLRMsg::LoadResources(QString()); }

    QTemporaryDir dir;
};

TEST_F(DrawingToolEntryTest, ARegisteredToolDrawsThroughTheEditor) {
    const TVLRDrawingToolEntry entry(kMirrorTool);
    TTestSurface s;
    s.Start(kMirrorLine);
    // Chosen: its name and first step in the prompt, its cursor on the surface.
    EXPECT_EQ(s.doc.Info().aAction, QStringLiteral("Mirrored line"));
    EXPECT_EQ(s.doc.Info().sState, QStringLiteral("Pick the centre"));
    s.core.Notice(chCursor, TKVChangeValue{});
    EXPECT_EQ(s.cursor, 40);

    // Pressed at the centre and moved: the band follows the pointer from it.
    const QPoint centre = s.Px(40000, 30000);
    const QPoint end = s.Px(50000, 35000);
    const int64_t cx = s.geom.BaseMMX(centre.x()), cy = s.geom.BaseMMY(centre.y());
    const int64_t ex = s.geom.BaseMMX(end.x()), ey = s.geom.BaseMMY(end.y());
    s.Click(centre);
    EXPECT_EQ(TAct::fCurState, edPickSecond);
    EXPECT_EQ(TAct::fDrawType, dtLine);
    EXPECT_EQ(s.doc.Info().sState, QStringLiteral("Pick an end"));
    s.core.Notice(chCursor, TKVChangeValue{});
    EXPECT_EQ(s.cursor, 41);
    const int32_t repaints = s.shapes;
    s.input.MouseMove({}, end.x(), end.y());
    EXPECT_GT(s.shapes, repaints);
    EXPECT_EQ(s.input.PO, centre);
    EXPECT_EQ(s.input.LP, end);

    // Released at the end: its item, one undo step, and the tracker back at selection.
    s.Click(end);
    EXPECT_EQ(s.Take(), (QStringList{QStringLiteral("Pick %1 %2 %3").arg(cx).arg(cy).arg(2117),
                                     QStringLiteral("Pick %1 %2 %3").arg(ex).arg(ey).arg(2117)}));
    ASSERT_EQ(s.doc.GetItemsCount(), 1);
    const TVLRBaseItem* line = s.doc.GetItem(1);
    EXPECT_EQ(line->ItemType(), itLine);
    EXPECT_EQ(line->GetPoint(1).bX, 2 * cx - ex);
    EXPECT_EQ(line->GetPoint(1).bY, 2 * cy - ey);
    EXPECT_EQ(line->GetPoint(2).bX, ex);
    EXPECT_EQ(line->GetPoint(2).bY, ey);
    EXPECT_TRUE(s.doc.Selected(const_cast<TVLRBaseItem*>(line)));
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    s.doc.Undo();
    EXPECT_EQ(s.doc.GetItemsCount(), 0);
}

TEST_F(DrawingToolEntryTest, AnEntryLastsAsLongAsItsRegistration) {
    {
        const TVLRDrawingToolEntry entry(kMirrorTool);
        ASSERT_NE(DrawingTool(kMirrorLine), nullptr);
        EXPECT_EQ(TEditorNotices::CursorFor(kMirrorLine, edPickCenter).Cursor, 40);
        EXPECT_TRUE(TEditorNotices::DrawReaction(kMirrorLine, edPickSecond).Start);
        // One entry per action: neither the same tool again nor a built-in action.
        EXPECT_THROW(TVLRDrawingToolEntry{kMirrorTool}, Exception);
        TVLRDrawingTool line = kMirrorTool;
        line.Action = eaLine;
        EXPECT_THROW(TVLRDrawingToolEntry{line}, Exception);
        TVLRDrawingTool nameless = kMirrorTool;
        nameless.Action = static_cast<TKVTEdAction>(kLastEdAction + 2);
        nameless.Steps.Name = nullptr;
        EXPECT_THROW(TVLRDrawingToolEntry{nameless}, Exception);
    }
    EXPECT_EQ(DrawingTool(kMirrorLine), nullptr);
    EXPECT_EQ(TEditorNotices::CursorFor(kMirrorLine, edPickCenter).Cursor, std::nullopt);
    // The built-in line tool is as it was.
    EXPECT_EQ(DrawingTool(eaLine)->Steps.First, edPickFirst);
}

} // namespace
