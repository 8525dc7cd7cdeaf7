#include "core/foundation/Act.h"

#include "core/editing/DrawingTools.h"
#include "core/foundation/Msg.h"
#include "core/rtl/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

using namespace kvt;

namespace {

// Catalogue and tracker are process-wide: every test starts and ends with both at their
// start-up state. The tracker runs the steps of the editor's tools' list.
class ActTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseDrawingTools();
        TVLRMsg::LoadResources(QString());
        TAct::ClearState();
    }
    void TearDown() override {
        TAct::ClearState();
        TVLRMsg::LoadResources(QString());
    }

    static std::vector<std::pair<int64_t, int64_t>> Points() {
        std::vector<std::pair<int64_t, int64_t>> out;
        for (int32_t i = 0; i < TAct::NumPoints(); ++i)
            out.emplace_back(TAct::GetPointX(i), TAct::GetPointY(i));
        return out;
    }
    using Pts = std::vector<std::pair<int64_t, int64_t>>;
};

struct Step {
    TKVTEdState State;
    TKVTDrawType Draw;
};

} // namespace

TEST_F(ActTest, StartUpStateAndReset) {
    EXPECT_EQ(TAct::fCurAction, eaNone);
    EXPECT_EQ(TAct::fCurState, edPickPoint);
    EXPECT_EQ(TAct::fCurEditor, seDraw);
    EXPECT_EQ(TAct::GetBaseX(1), 0);
    EXPECT_EQ(TAct::GetInfo().aAction, QString());

    TAct::fPoints.emplace_back(1, 2);
    TAct::fPos1 = 3;
    TAct::fPos2 = 4;
    TAct::fMoveType = mtSE;
    const TKVTSInfo info = TAct::Reset();
    EXPECT_EQ(info.aAction, "Selection");
    EXPECT_EQ(info.sState, "Select point");
    EXPECT_EQ(TAct::NumPoints(), 0);
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    EXPECT_EQ(TAct::fCurState, edPickPoint);
    EXPECT_EQ(TAct::fCurEditor, seSelect);
    EXPECT_EQ(TAct::fDrawType, dtNone);
    EXPECT_EQ(TAct::fMoveType, mtNone);
    EXPECT_EQ(TAct::fPos1, 0);
    EXPECT_EQ(TAct::fPos2, 0);
    for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(TAct::BaseX(i), -1);
        EXPECT_EQ(TAct::BaseY(i), -1);
        EXPECT_EQ(TAct::IntX(i), -1);
        EXPECT_EQ(TAct::IntY(i), -1);
        EXPECT_EQ(TAct::SinX(i), -1.0f);
        EXPECT_EQ(TAct::SinY(i), -1.0f);
    }
}

TEST_F(ActTest, LineIsPickedInTwoSteps) {
    TAct::Reset();
    TKVTSInfo info = TAct::SetCurAction(eaLine);
    EXPECT_EQ(TAct::fCurState, edPickFirst);
    EXPECT_EQ(TAct::fCurEditor, seDraw);
    EXPECT_EQ(TAct::fCurLastAction, eaLine);
    EXPECT_EQ(info.aAction, "Draw Line");
    EXPECT_EQ(info.sState, "Select first point");

    info = TAct::AddPoint(0, 0);
    EXPECT_EQ(TAct::fCurState, edPickSecond);
    EXPECT_EQ(TAct::fDrawType, dtLine);
    EXPECT_EQ(info.aAction, "Draw Line");
    EXPECT_EQ(info.sState, "Select second point");

    info = TAct::AddPoint(10, -5);
    EXPECT_EQ(TAct::fCurState, edEnd);
    EXPECT_EQ(TAct::fDrawType, dtNone);
    EXPECT_EQ(info.sState, QString());
    EXPECT_EQ(Points(), (Pts{{0, 0}, {10, -5}}));
}

TEST_F(ActTest, FirstStateOfEveryAction) {
    struct Case {
        TKVTEdAction Action;
        TKVTEdState State;   // edPackage: unchanged
        TKVTStEditor Editor; // seEditProp: unchanged
        TKVTDrawType Draw;   // dtSector: unchanged
        bool Last;
    };
    const Case cases[] = {
        {eaNone, edPackage, seEditProp, dtSector, false},
        {eaSelection, edPickPoint, seSelect, dtNone, false},
        {eaMove, edPackage, seDrag, dtSector, false},
        {eaMoveText, edPackage, seDrag, dtSector, false},
        {eaPoint, edPickPoint, seDraw, dtSector, true},
        {eaText, edPickPoint, seDraw, dtSector, true},
        {eaQRCode, edPickPoint, seDraw, dtSector, true},
        {eaSymbol, edPickPoint, seDraw, dtSector, true},
        {eaLine, edPickFirst, seDraw, dtNone, true},
        {eaArrowLine, edPickFirst, seDraw, dtNone, true},
        {eaRectangle, edPickFirst, seDraw, dtSector, true},
        {eaBezier, edPickFirst, seDraw, dtSector, true},
        {eaFlow, edPickFirst, seDraw, dtSector, true},
        {eaDim, edPickFirst, seDraw, dtSector, true},
        {eaPackage, edPickFirst, seDraw, dtSector, true},
        {eaCirclePR, edPickCenter, seDraw, dtSector, true},
        {eaEllipse, edPickCenter, seDraw, dtSector, true},
        {eaLevel, edPickCenter, seDraw, dtSector, true},
        {eaSectorPR, edPickCenter, seDraw, dtSector, true},
        {eaEdText, edEditing, seDraw, dtText, true},
        {eaTrim, edPickRef, seEditProp, dtSector, true},
        {eaExtend, edPickRef, seEditProp, dtSector, true},
        {eaEquidist, edPickRef, seEditProp, dtSector, true},
        {eaJoin, edFirstRef, seEditProp, dtSector, true},
        {eaDimAng, edFirstRef, seEditProp, dtSector, true},
        {eaLink, edPickFirst, seDraw, dtLink, true},
        {eaPolyLink, edPickFirst, seDraw, dtPolyLink, true},
        {eaDimRad1, edPickCircle, seDraw, dtSector, true},
        {eaDimDia2, edPickCircle, seDraw, dtSector, true},
        {eaBarcode, edPickPoint, seDraw, dtSector, true},
        {eaPDF417, edPickPoint, seDraw, dtSector, true},
        {eaDataMatrix, edPickPoint, seDraw, dtSector, true},
        {eaPolyText, edPickPoint, seDraw, dtSector, true},
        {eaPolyline, edPickFirst, seDraw, dtSector, true},
        {eaArc, edPickFirst, seDraw, dtSector, true},
        {eaPolygon, edPickFirst, seDraw, dtSector, true},
        {eaCircle2P, edPickFirst, seDraw, dtSector, true},
        {eaCircle3P, edPickFirst, seDraw, dtSector, true},
        {eaParagraph, edPickFirst, seDraw, dtSector, true},
        {eaRichText, edPickFirst, seDraw, dtSector, true},
        {eaImage, edPickFirst, seDraw, dtSector, true},
        {eaTable, edPickFirst, seDraw, dtSector, true},
        {eaRank, edPickFirst, seDraw, dtSector, true},
        {eaNutriScore, edPickFirst, seDraw, dtSector, true},
        {eaSector2P, edPickFirst, seDraw, dtSector, true},
        {eaSector3P, edPickFirst, seDraw, dtSector, true},
        {eaDimRad2, edPickCircle, seDraw, dtSector, true},
        {eaDimDia1, edPickCircle, seDraw, dtSector, true},
    };
    // Every action has its row.
    std::set<int> covered;
    for (const auto& c : cases)
        covered.insert(c.Action);
    EXPECT_EQ(covered.size(), size_t(eaDimAng) + 1);
    for (const auto& c : cases) {
        TAct::fCurAction = c.Action;
        TAct::fCurState = edPackage;
        TAct::fCurEditor = seEditProp;
        TAct::fDrawType = dtSector;
        TAct::fCurLastAction = eaNone;
        TAct::SelFirstState();
        EXPECT_EQ(TAct::fCurAction, c.Action);
        EXPECT_EQ(TAct::fCurState, c.State) << int(c.Action);
        EXPECT_EQ(TAct::fCurEditor, c.Editor) << int(c.Action);
        EXPECT_EQ(TAct::fDrawType, c.Draw) << int(c.Action);
        EXPECT_EQ(TAct::fCurLastAction, c.Last ? c.Action : eaNone) << int(c.Action);
    }
}

TEST_F(ActTest, PicksAdvanceEachAction) {
    struct Case {
        TKVTEdAction Action;
        std::vector<Step> Steps; // state and rubber band after each pick
    };
    const Case cases[] = {
        {eaSelection, {{edSelectDrag, dtSelRect}, {edPickPoint, dtNone}}},
        {eaPoint, {{edEnd, dtNone}}},
        {eaBarcode, {{edEnd, dtNone}}},
        {eaPolyText, {{edEnd, dtNone}}},
        {eaText, {{edEnd, dtText}, {edEnd, dtNone}}},
        {eaLine, {{edPickSecond, dtLine}, {edEnd, dtNone}}},
        {eaArrowLine, {{edPickSecond, dtLine}, {edEnd, dtNone}}},
        {eaDim, {{edPickSecond, dtLine}, {edPickSide, dtNone}, {edEnd, dtNone}}},
        {eaRectangle, {{edPickSecond, dtRect}, {edEnd, dtNone}}},
        {eaParagraph, {{edPickSecond, dtRect}, {edEnd, dtNone}}},
        {eaImage, {{edPickSecond, dtRect}, {edEnd, dtNone}}},
        {eaPackage, {{edPickSecond, dtRect}, {edEnd, dtNone}}},
        {eaCircle2P, {{edPickSecond, dtCircle2P}, {edEnd, dtNone}}},
        {eaSector2P, {{edPickSecond, dtCircle2P}, {edEnd, dtNone}}},
        {eaArc, {{edPickSecond, dtCircle2P}, {edPickThird, dtArc3P}, {edEnd, dtNone}}},
        {eaCircle3P, {{edPickSecond, dtCircle2P}, {edPickThird, dtCircle3P}, {edEnd, dtNone}}},
        {eaSector3P, {{edPickSecond, dtCircle2P}, {edPickThird, dtCircle3P}, {edEnd, dtNone}}},
        {eaCirclePR, {{edPickRadio, dtCircle}, {edEnd, dtNone}}},
        {eaLevel, {{edPickRadio, dtCircle}, {edEnd, dtNone}}},
        {eaEllipse, {{edPickRadioX, dtEllipse}, {edPickRadioY, dtEllipse}, {edEnd, dtNone}}},
        {eaPolyline, {{edPickNext, dtLine}, {edPickNext, dtLine}, {edPickNext, dtLine}}},
        {eaPolygon, {{edPickNext, dtLine}, {edPickNext, dtLine}}},
        {eaJoin, {{edSecondRef, dtNone}, {edEnd, dtNone}}},
        {eaDimAng, {{edSecondRef, dtNone}, {edPickSide, dtNone}, {edEnd, dtNone}}},
        {eaDimRad1, {{edEnd, dtDimRad1}}},
        {eaDimRad2, {{edEnd, dtDimRad2}}},
        {eaDimDia1, {{edEnd, dtDimDia1}}},
        {eaDimDia2, {{edEnd, dtDimDia2}}},
        {eaPDF417, {{edEnd, dtNone}}},
        {eaDataMatrix, {{edEnd, dtNone}}},
        {eaQRCode, {{edEnd, dtNone}}},
        {eaSymbol, {{edEnd, dtNone}}},
        {eaRichText, {{edPickSecond, dtRect}, {edEnd, dtNone}}},
        {eaTable, {{edPickSecond, dtRect}, {edEnd, dtNone}}},
        {eaRank, {{edPickSecond, dtRect}, {edEnd, dtNone}}},
        {eaNutriScore, {{edPickSecond, dtRect}, {edEnd, dtNone}}},
        {eaSectorPR, {{edPickRadio, dtCircle}, {edEnd, dtNone}}},
        // These only store the point.
        {eaTrim, {{edPickRef, dtNone}, {edPickRef, dtNone}}},
        {eaExtend, {{edPickRef, dtNone}}},
        {eaLink, {{edPickFirst, dtLink}}},
        {eaPolyLink, {{edPickFirst, dtPolyLink}}},
        {eaEdText, {{edEditing, dtText}}},
        {eaMove, {{edPickPoint, dtNone}}},
        {eaMoveText, {{edPickPoint, dtNone}}},
        {eaNone, {{edPickPoint, dtNone}}},
    };
    for (const auto& c : cases) {
        TAct::Reset();
        TAct::SetCurAction(c.Action);
        int64_t x = 0;
        for (const Step& s : c.Steps) {
            x += 1000;
            TAct::AddPoint(x, 2 * x);
            EXPECT_EQ(TAct::fCurState, s.State) << int(c.Action) << " pick " << x / 1000;
            EXPECT_EQ(TAct::fDrawType, s.Draw) << int(c.Action) << " pick " << x / 1000;
        }
        EXPECT_EQ(TAct::NumPoints(), int32_t(c.Steps.size())) << int(c.Action);
    }
}

TEST_F(ActTest, FlowRubberBandFollowsTheShape) {
    const std::pair<TKVTFlowType, TKVTDrawType> cases[] = {
        {ftTerminator, dtTerminator},
        {ftProcess, dtRect},
        {ftDocument, dtDocument},
        {ftMultiDocument, dtDocument},
        {ftDecision, dtDiamond},
        {ftData, dtData},
        {ftDatabase, dtRect},
        {ftPredefined, dtRect},
        {ftManualInput, dtRect},
        {ftManualOperation, dtRect},
        {ftPreparation, dtHexagon},
        {ftEllipse, dtFlowEllipse},
        {ftStart, dtStart},
        {ftStep, dtStep},
        {ftEnd, dtEnd},
    };
    for (const auto& [flow, band] : cases) {
        TAct::Reset();
        TAct::fCurFlowType = flow;
        TAct::SetCurAction(eaFlow);
        TAct::AddPoint(50, 60);
        EXPECT_EQ(TAct::fDrawType, band) << int(flow);
        TAct::AddPoint(10, 20);
        EXPECT_EQ(TAct::fCurState, edEnd);
        EXPECT_EQ(Points(), (Pts{{10, 20}, {50, 60}}));
    }
}

TEST_F(ActTest, CornerToolsNormaliseCentreToolsKeepTheCentre) {
    struct Case {
        TKVTEdAction Action;
        Pts Expected;
    };
    // Picked from the lower right to the upper left: (100, 200), then (10, 20); then, for the
    // second group, (100, 20) then (10, 200).
    const Case cases[] = {
        {eaRectangle, {{10, 20}, {100, 200}}}, {eaTable, {{10, 20}, {100, 200}}},
        {eaRichText, {{10, 20}, {100, 200}}},  {eaCircle2P, {{10, 20}, {100, 200}}},
        {eaCirclePR, {{100, 200}, {10, 20}}},  {eaSectorPR, {{100, 200}, {10, 20}}},
        {eaLevel, {{100, 200}, {10, 20}}},
    };
    for (const auto& c : cases) {
        TAct::Reset();
        TAct::SetCurAction(c.Action);
        TAct::AddPoint(100, 200);
        TAct::AddPoint(10, 20);
        EXPECT_EQ(TAct::fCurState, edEnd) << int(c.Action);
        EXPECT_EQ(Points(), c.Expected) << int(c.Action);
    }

    TAct::Reset();
    TAct::SetCurAction(eaNutriScore);
    TAct::AddPoint(100, 20);
    TAct::AddPoint(10, 200);
    EXPECT_EQ(Points(), (Pts{{10, 20}, {100, 200}}));

    // The radius of a circle by centre and radius is the rounded distance of the two picks.
    TAct::Reset();
    TAct::SetCurAction(eaCirclePR);
    TAct::AddPoint(100, 100);
    TAct::AddPoint(40, 30);
    EXPECT_EQ(TAct::Distance(1, 0), 92); // sqrt(60^2 + 70^2) = 92.2
}

TEST_F(ActTest, BezierAddsControlPointsAtThirds) {
    TAct::Reset();
    TAct::SetCurAction(eaBezier);
    TAct::AddPoint(0, 0);
    TAct::AddPoint(10, 5);
    TAct::AddPoint(-1, -4);
    // Thirds: (3.33, 1.67) -> (3, 2), (6.67, 3.33) -> (7, 3); from (10, 5) by (-11, -9):
    // (-3.67, -3) -> (6, 2), (-7.33, -6) -> (3, -1).
    EXPECT_EQ(Points(), (Pts{{0, 0}, {3, 2}, {7, 3}, {10, 5}, {6, 2}, {3, -1}, {-1, -4}}));
    EXPECT_EQ(TAct::fCurState, edPickNext);
    // Picks carry coordinates only; their validity flag is never set.
    for (const TKVTBPoint& p : TAct::fPoints)
        EXPECT_FALSE(p.IsValid);

    // Huge coordinates neither overflow nor lose the endpoint.
    TAct::Reset();
    TAct::SetCurAction(eaBezier);
    TAct::AddPoint(INT64_MIN, INT64_MAX);
    TAct::AddPoint(INT64_MAX, INT64_MIN);
    EXPECT_EQ(TAct::NumPoints(), 4);
    EXPECT_EQ(TAct::GetPointX(3), INT64_MAX);
    EXPECT_EQ(TAct::GetPointY(3), INT64_MIN);
}

TEST_F(ActTest, SetLastActionFinishesOrLeavesTheAction) {
    // A polyline with nothing picked returns to selection, since it is the last action.
    TAct::Reset();
    TAct::SetCurAction(eaPolyline);
    TKVTSInfo info = TAct::SetLastAction();
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    EXPECT_EQ(TAct::fCurState, edPickPoint);
    EXPECT_EQ(TAct::fCurEditor, seSelect);
    EXPECT_EQ(info.aAction, "Selection");

    // Once a point is picked, it ends the polyline: the document creates it from the points.
    TAct::SetCurAction(eaPolyline);
    TAct::AddPoint(1, 1);
    TAct::AddPoint(5, 1);
    info = TAct::SetLastAction();
    EXPECT_EQ(TAct::fCurAction, eaPolyline);
    EXPECT_EQ(TAct::fCurState, edEnd);
    EXPECT_EQ(TAct::fCurEditor, seSelect);
    EXPECT_EQ(TAct::NumPoints(), 2);
    EXPECT_EQ(info.aAction, "Draw Polyline");
    EXPECT_EQ(info.sState, QString());

    // Leaving selection or a move returns to the last drawing action; leaving that, to
    // selection.
    TAct::Reset();
    TAct::SetCurAction(eaLine);
    TAct::AddPoint(1, 1);
    TAct::SetMove(mtObjects, 0);
    TAct::SetLastAction();
    EXPECT_EQ(TAct::fCurAction, eaLine);
    EXPECT_EQ(TAct::fCurState, edPickFirst);
    EXPECT_EQ(TAct::NumPoints(), 0);
    TAct::SetLastAction();
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    TAct::SetLastAction();
    EXPECT_EQ(TAct::fCurAction, eaLine);

    // With no drawing action to return to, leaving a move or a text move goes to selection
    // instead of staying in the move.
    for (const TKVTEdAction temporary : {eaMove, eaMoveText}) {
        TAct::ClearState();
        TAct::Reset();
        TAct::SetActionState(temporary, edPickPoint);
        TAct::SelFirstState();
        info = TAct::SetLastAction();
        EXPECT_EQ(TAct::fCurAction, eaSelection) << int(temporary);
        EXPECT_EQ(TAct::fCurEditor, seSelect) << int(temporary);
        EXPECT_EQ(TAct::fCurLastAction, eaNone) << int(temporary);
        EXPECT_EQ(info.aAction, "Selection") << int(temporary);
    }
}

TEST_F(ActTest, SetMoveStatusTexts) {
    const std::pair<TKVTMoveType, const char*> cases[] = {
        {mtObjects, "Objects"}, {mtSE, "Objects"},   {mtNW, "Objects"},   {mtText, "Objects"},
        {mtRadio, "Radio"},     {mtRadioY, "Radio"}, {mtBezier, "Point"}, {mtBezierCtrl, "Point"},
        {mtPolyPoint, "Point"}, {mtArc, "Point"},    {mtNone, ""},        {mtLinkCurve, ""},
        {mtDispWidth, ""},
    };
    for (const auto& [type, state] : cases) {
        TAct::Reset();
        TAct::SetCurAction(eaRectangle);
        const TKVTSInfo info = TAct::SetMove(type, 7);
        EXPECT_EQ(info.aAction, "Move") << int(type);
        EXPECT_EQ(info.sState, QString::fromUtf8(state)) << int(type);
        EXPECT_EQ(TAct::fCurAction, eaMove);
        EXPECT_EQ(TAct::fMoveType, type);
        EXPECT_EQ(TAct::fPos1, 7);
        EXPECT_EQ(TAct::fCurEditor, seDrag);
    }
}

TEST_F(ActTest, EveryActionAndStepHasItsStatusText) {
    // Every action named by the tracker has a text (no "not found" in the status bar).
    for (int a = eaNone; a <= eaDimAng; ++a) {
        const TKVTSInfo info = TAct::SetActionState(TKVTEdAction(a), edPickFirst);
        EXPECT_NE(info.aAction, "not found") << a;
        EXPECT_EQ(info.aAction.isEmpty(), a == eaNone) << a;
    }
    for (int s = edPickPoint; s <= edPickCircle; ++s) {
        const TKVTSInfo info = TAct::SetActionState(eaLine, TKVTEdState(s));
        EXPECT_NE(info.sState, "not found") << s;
        const bool none = s == edSelectDrag || s == edPickRadio || s == edEnd || s == edExtend ||
                          s == edEquidist || s == edPackage;
        EXPECT_EQ(info.sState.isEmpty(), none) << s;
    }
    const std::pair<TKVTEdAction, const char*> names[] = {
        {eaFlow, "Draw Flow Diagram"},
        {eaDimRad1, "Draw Radial Dimension"},
        {eaDimRad2, "Draw Radial Dimension with Shelf"},
        {eaDimDia1, "Draw Diameter Dimension"},
        {eaDimDia2, "Draw Diameter Dimension with Shelf"},
        {eaPolyLink, "Draw Link"},
        {eaTrim, "Trime Lines"},
        {eaCirclePR, "Draw Circle Point and Radio"},
        {eaEdText, "Edit text"},
    };
    for (const auto& [action, text] : names)
        EXPECT_EQ(TAct::SetActionState(action, edEnd).aAction, QString::fromUtf8(text));
    EXPECT_EQ(TAct::SetActionState(eaDimDia1, edPickCircle).sState, "Select Circle");
    EXPECT_EQ(TAct::SetActionState(eaJoin, edSecondRef).sState, "Select Ref Lines");
}

TEST_F(ActTest, StatusTextsFollowTheLanguageFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    IniFile ini;
    ini.WriteString("Actions", "actDrawLine", QStringLiteral("Dibujar l\u00EDnea"));
    ini.WriteString("Actions", "actSelFirstPoint", "Elegir el primer punto");
    ini.SaveToFile(dir.filePath("es.ini"));
    TVLRMsg::LoadResources(dir.filePath("es.ini"));

    const TKVTSInfo info = TAct::SetCurAction(eaLine);
    EXPECT_EQ(info.aAction, QStringLiteral("Dibujar l\u00EDnea"));
    EXPECT_EQ(info.sState, "Elegir el primer punto");
}

TEST_F(ActTest, LinksRecordTheirEnds) {
    TAct::Reset();
    TAct::SetCurAction(eaLink);
    TAct::AddLink(11, 2);
    EXPECT_EQ(TAct::fCurState, edPickSecond);
    TAct::AddLink(12, 3);
    EXPECT_EQ(TAct::fCurState, edEnd);
    EXPECT_EQ(TAct::fDrawType, dtNone);
    EXPECT_EQ(std::make_tuple(TAct::fID1, TAct::fPos1, TAct::fID2, TAct::fPos2),
              std::make_tuple(11, int16_t(2), 12, int16_t(3)));
    TAct::AddLink(99, 9); // nothing more to pick
    EXPECT_EQ(TAct::fID2, 12);

    TAct::ClearState(); // Reset keeps the item IDs of the last link
    TAct::SetCurAction(eaPolyLink);
    TAct::AddLink(21, 1);
    EXPECT_EQ(TAct::fCurState, edPickNext);
    EXPECT_EQ(TAct::fDrawType, dtPolyLink);
    TAct::AddPoint(5, 5); // a route point
    TAct::AddLink(99, 9); // ignored while route points are picked
    EXPECT_EQ(TAct::fID2, 0);
    TAct::SetState(edEnd);
    TAct::AddLink(22, 4);
    EXPECT_EQ(TAct::fCurState, edEnd);
    EXPECT_EQ(TAct::fDrawType, dtNone);
    EXPECT_EQ(std::make_tuple(TAct::fID1, TAct::fPos1, TAct::fID2, TAct::fPos2),
              std::make_tuple(21, int16_t(1), 22, int16_t(4)));
    EXPECT_EQ(Points(), (Pts{{5, 5}}));

    TAct::ClearState();
    TAct::SetCurAction(eaLine);
    TAct::AddLink(31, 1);
    EXPECT_EQ(TAct::fCurState, edPickFirst);
    EXPECT_EQ(TAct::fID1, 0);
}

TEST_F(ActTest, NextStepAdvancesTextAndReferenceTools) {
    TAct::Reset();
    TAct::SetCurAction(eaText);
    TAct::AddPoint(3, 4);
    TAct::SetStateEditor(seSelect);
    TKVTSInfo info = TAct::NextStep(false);
    EXPECT_EQ(TAct::fCurAction, eaEdText);
    EXPECT_EQ(TAct::fCurState, edEditing);
    EXPECT_EQ(TAct::fDrawType, dtText);
    EXPECT_EQ(TAct::fCurEditor, seDraw);
    EXPECT_EQ(info.aAction, "Edit text");
    EXPECT_EQ(info.sState, "Editing");

    for (const auto& [action, last] : {std::pair{eaTrim, edTrim}, std::pair{eaExtend, edExtend}}) {
        TAct::Reset();
        TAct::SetCurAction(action);
        TAct::NextStep(false);
        EXPECT_EQ(TAct::fCurState, edPickNextRef);
        TAct::NextStep(false);
        EXPECT_EQ(TAct::fCurState, edPickNextRef);
        TAct::NextStep(true);
        EXPECT_EQ(TAct::fCurState, last);
    }

    TAct::Reset();
    TAct::SetCurAction(eaEquidist);
    TAct::NextStep(false);
    EXPECT_EQ(TAct::fCurState, edPick1Distance);
    TAct::fCurEditor = seSelect;
    TAct::AddPoint(0, 0);
    EXPECT_EQ(TAct::fCurState, edPick2Distance);
    EXPECT_EQ(TAct::fDrawType, dtLine);
    EXPECT_EQ(TAct::fCurEditor, seDraw);
    TAct::AddPoint(0, 250);
    EXPECT_EQ(TAct::fCurState, edPickSide);
    EXPECT_EQ(TAct::fDrawType, dtNone);
    EXPECT_EQ(TAct::Distance(0, 1), 250);
}

TEST_F(ActTest, DistanceBetweenPickedPoints) {
    struct Case {
        Pts Points;
        int64_t Expected;
    };
    const Case cases[] = {
        {{{5, 0}, {5, 123456789}}, 123456789}, // shared X: the exact difference of Y
        {{{-7, 40}, {93, 40}}, 100},           // shared Y
        {{{8, 8}, {8, 8}}, 0},                 // the same point
        {{{0, 0}, {3, 4}}, 5},
        {{{0, 0}, {1, 1}}, 1},                         // 1.414
        {{{0, 0}, {2, 3}}, 4},                         // 3.606
        {{{INT64_MIN, 0}, {INT64_MAX, 0}}, INT64_MAX}, // saturates, never overflows
    };
    for (const auto& c : cases) {
        TAct::fPoints.clear();
        for (const auto& [x, y] : c.Points)
            TAct::fPoints.emplace_back(x, y);
        EXPECT_EQ(TAct::Distance(0, 1), c.Expected);
        EXPECT_EQ(TAct::Distance(1, 0), c.Expected);
    }
    // Indexes outside the points read nothing.
    EXPECT_EQ(TAct::Distance(0, 2), 0);
    EXPECT_EQ(TAct::Distance(-1, 0), 0);
    EXPECT_EQ(TAct::GetPointX(2), 0);
    EXPECT_EQ(TAct::PointY(-1), 0);
}

TEST_F(ActTest, PointOrdering) {
    TAct::fPoints = {{30, 1}, {10, 2}, {20, 3}};
    TAct::OrderPointsArc();
    EXPECT_EQ(Points(), (Pts{{10, 2}, {20, 3}, {30, 1}}));

    // Equal X values are not exchanged.
    TAct::fPoints = {{10, 1}, {10, 2}, {5, 3}};
    TAct::OrderPointsArc();
    EXPECT_EQ(Points(), (Pts{{5, 3}, {10, 2}, {10, 1}}));

    // Too few points are left alone; NormalizePoints touches only the first two.
    TAct::fPoints = {{9, 1}, {3, 2}};
    TAct::OrderPointsArc();
    EXPECT_EQ(Points(), (Pts{{9, 1}, {3, 2}}));
    TAct::fPoints = {{9, 1}, {3, 7}, {0, 0}};
    TAct::NormalizePoints();
    EXPECT_EQ(Points(), (Pts{{3, 1}, {9, 7}, {0, 0}}));
    TAct::fPoints = {{9, 1}};
    TAct::NormalizePoints();
    EXPECT_EQ(Points(), (Pts{{9, 1}}));
}

TEST_F(ActTest, ReferencePoints) {
    TAct::Reset();
    TAct::DataPto(1, 100, 200, 30, 0, 0.0f, 0.0f); // a picked circle: centre and radius
    TAct::DataBase(2, -5, -6);
    TAct::DataInt(3, 7, 8);
    TAct::DataSingle(3, 1.5f, 2.5f);
    TAct::DataPto(4, 1, 1, 1, 1, 1, 1); // ignored
    TAct::DataBase(0, 1, 1);            // ignored

    EXPECT_EQ(TAct::GetBaseX(1), 100);
    EXPECT_EQ(TAct::GetBaseY(1), 200);
    EXPECT_EQ(TAct::GetIntX(1), 30);
    EXPECT_EQ(TAct::GetSinX(1), 0.0f);
    EXPECT_EQ(TAct::GetBaseX(2), -5);
    EXPECT_EQ(TAct::GetBaseY(2), -6);
    EXPECT_EQ(TAct::GetIntX(2), -1); // untouched since Reset
    EXPECT_EQ(TAct::GetIntY(3), 8);
    EXPECT_EQ(TAct::GetSinY(3), 2.5f);
    EXPECT_EQ(TAct::GetBaseX(3), -1);
    for (const int32_t bad : {0, 4, -1}) {
        EXPECT_EQ(TAct::GetBaseX(bad), 0);
        EXPECT_EQ(TAct::GetIntY(bad), 0);
        EXPECT_EQ(TAct::GetSinX(bad), 0.0f);
    }
}

TEST_F(ActTest, ActionChangesAndPartialResets) {
    // A new tool never builds on the points of the one before.
    TAct::Reset();
    TAct::SetCurAction(eaLine);
    TAct::AddPoint(1, 1);
    TAct::SetCurAction(eaRectangle);
    EXPECT_EQ(TAct::NumPoints(), 0);
    EXPECT_EQ(TAct::fDrawType, dtNone);
    TAct::AddPoint(10, 10);
    TAct::AddPoint(20, 20);
    EXPECT_EQ(Points(), (Pts{{10, 10}, {20, 20}}));

    // ResetPoly keeps the dragged point's index, the editor sub-state and the last action.
    TAct::SetMove(mtPolyPoint, 3);
    TAct::fPos2 = 5;
    const TKVTSInfo info = TAct::ResetPoly();
    EXPECT_EQ(info.aAction, "Selection");
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    EXPECT_EQ(TAct::fCurState, edPickPoint);
    EXPECT_EQ(TAct::fCurEditor, seDrag);
    EXPECT_EQ(TAct::fCurLastAction, eaRectangle);
    EXPECT_EQ(TAct::fPos1, 3);
    EXPECT_EQ(TAct::fPos2, 0);
    EXPECT_EQ(TAct::NumPoints(), 0);

    TAct::ResetPos();
    EXPECT_EQ(TAct::fPos1, 0);

    // The integer and Single picks store nothing and give the current texts.
    TAct::SetCurAction(eaLine);
    const TKVTSInfo same = TAct::AddPointInt(1, 2, 3, 4);
    EXPECT_EQ(TAct::AddPointSin(1, 2, 3.0f, 4.0f).sState, same.sState);
    EXPECT_EQ(same.aAction, "Draw Line");
    EXPECT_EQ(TAct::NumPoints(), 0);
    EXPECT_EQ(TAct::fCurState, edPickFirst);
}
