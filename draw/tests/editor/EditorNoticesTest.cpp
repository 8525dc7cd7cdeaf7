// The editor's answers to document notices: the cursor and action start of every editor
// action, chDraw's starts, the notices it ignores and the label's first size.

#include "draw/editor/EditorNotices.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TEST(EditorNoticesTest, CursorTable) {
    struct Case {
        TKVTEdAction Action;
        TKVTEdState State;
        std::optional<int32_t> Cursor;
        bool Start;
    };
    const std::optional<int32_t> same;
    const Case cases[] = {
        {eaNone, edPickPoint, same, false},    {eaMove, edPickPoint, same, false},
        {eaSelection, edPickPoint, 0, false},  {eaPoint, edPickPoint, 43, true},
        {eaArrowLine, edPickFirst, 11, true},  {eaRectangle, edPickFirst, 9, true},
        {eaBezier, edPickFirst, 31, true},     {eaArc, edPickFirst, 42, true},
        {eaLevel, edPickCenter, 32, true},     {eaSector2P, edPickFirst, 34, true},
        {eaCircle3P, edPickFirst, 35, true},   {eaEllipse, edPickFirst, 36, true},
        {eaText, edPickPoint, 8, true},        {eaText, edEditing, 0, false},
        {eaText, edPickFirst, same, false},    {eaEdText, edEditing, 0, false},
        {eaEdText, edPickPoint, same, false},  {eaRichText, edPickFirst, 12, true},
        {eaTrim, edPickNextRef, 19, false},    {eaTrim, edTrim, 33, false},
        {eaTrim, edExtend, same, false},       {eaExtend, edExtend, 33, false},
        {eaJoin, edPickFirst, 19, false},      {eaEquidist, edPickRef, 48, false},
        {eaEquidist, edPickSide, 49, false},   {eaEquidist, edPick1Distance, same, false},
        {eaBarcode, edPickPoint, 13, true},    {eaPDF417, edPickPoint, 23, true},
        {eaDataMatrix, edPickPoint, 24, true}, {eaQRCode, edPickPoint, 24, true},
        {eaImage, edPickFirst, 15, true},      {eaFlow, edPickFirst, 39, true},
        {eaLink, edPickFirst, 7, false},       {eaTable, edPickFirst, 16, true},
        {eaPolyText, edPickPoint, 18, true},   {eaRank, edPickFirst, 41, true},
        {eaNutriScore, edPickFirst, 44, true}, {eaSymbol, edPickPoint, 10, true},
        {eaDim, edPickFirst, 46, true},        {eaDimAng, edPickSecond, 46, false},
        {eaDim, edPickSide, 49, false},        {eaDim, edPickThird, same, false},
        {eaDimDia2, edPickCenter, 50, true},   {eaPackage, edPickFirst, 45, true},
    };
    for (const Case& c : cases) {
        const TEditorCursorReaction r = TEditorNotices::CursorFor(c.Action, c.State);
        EXPECT_EQ(r.Cursor, c.Cursor) << int(c.Action) << "/" << int(c.State);
        EXPECT_EQ(r.Start, c.Start) << int(c.Action) << "/" << int(c.State);
    }
}

TEST(EditorNoticesTest, CursorSideEffects) {
    const auto selection = TEditorNotices::CursorFor(eaSelection, edPickPoint);
    EXPECT_TRUE(selection.EndInput);
    EXPECT_TRUE(selection.ResetRef);
    EXPECT_TRUE(TEditorNotices::CursorFor(eaText, edPickPoint).EmptyText);
    EXPECT_TRUE(TEditorNotices::CursorFor(eaText, edEditing).EditText);
    const auto edText = TEditorNotices::CursorFor(eaEdText, edEditing);
    EXPECT_TRUE(edText.EndInput && edText.ClearBitText);
    // Connectors reset their feedback on the first pick and keep the first end on the next.
    EXPECT_EQ(TEditorNotices::CursorFor(eaLink, edPickFirst).ResetPoints, true);
    EXPECT_EQ(TEditorNotices::CursorFor(eaLink, edPickSecond).ResetPoints, false);
    EXPECT_EQ(TEditorNotices::CursorFor(eaLink, edPickNext).ResetPoints, std::nullopt);
    EXPECT_EQ(TEditorNotices::CursorFor(eaPolyLink, edPickNext).ResetPoints, false);
}

TEST(EditorNoticesTest, DrawStartsShapeInputOnly) {
    EXPECT_TRUE(TEditorNotices::DrawReaction(eaSelection, edPickPoint).EndInput);
    EXPECT_TRUE(TEditorNotices::DrawReaction(eaText, edPickPoint).StartText);
    const auto equidist = TEditorNotices::DrawReaction(eaEquidist, edPick1Distance);
    EXPECT_TRUE(equidist.Start);
    EXPECT_EQ(equidist.Cursor, 47);
    EXPECT_FALSE(TEditorNotices::DrawReaction(eaEquidist, edPickRef).Start);
    for (TKVTEdAction a : {eaLine, eaTable, eaPackage, eaDimAng, eaSector3P})
        EXPECT_TRUE(TEditorNotices::DrawReaction(a, edPickFirst).Start) << int(a);
    for (TKVTEdAction a : {eaPoint, eaBarcode, eaQRCode, eaSymbol, eaLink, eaPolyText})
        EXPECT_FALSE(TEditorNotices::DrawReaction(a, edPickFirst).Start) << int(a);
}

TEST(EditorNoticesTest, IgnoredNoticesAndLabelSize) {
    for (TKVChange c :
         {chAligns, chInspect, chEditInspect, chEndInspect, chInspectPoint, chPickSel})
        EXPECT_EQ(TEditorNotices::Kind(c), TEditorNoticeKind::Ignore) << int(c);
    EXPECT_EQ(TEditorNotices::Kind(chSelCur), TEditorNoticeKind::SelCur);
    const TEditorLabelSize s = TEditorNotices::LabelSize(100000, 50000, 96, 96, 20);
    EXPECT_EQ(s.WidthPx, 378);
    EXPECT_EQ(s.HeightPx, 189);
    EXPECT_EQ(s.ScaledWidth, 2000000);
    EXPECT_FLOAT_EQ(s.HeightMM, 50.0f);
    // Half a pixel rounds up here, not to even.
    EXPECT_EQ(TEditorNotices::LabelSize(127, 381, 100, 100, 1).WidthPx, 1);
    EXPECT_EQ(TEditorNotices::LabelSize(127, 381, 100, 100, 1).HeightPx, 2);
}

} // namespace
