#include "core/diagrams/DiagramModel.h"
#include "core/document/items/Layer.h"
#include "core/items/ArrowLine.h"
#include "core/items/Flow.h"
#include "core/items/Link.h"
#include "core/items/Para.h"
#include "core/items/Text.h"
#include "draw/tests/factory/FactoryFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kvt::test {

namespace {

// One event of a sequence diagram, its other fields at their defaults; no receiver is null.
TKVTSeqEvent SeqEvent(TKVTSeqEventType aType, const char* aFrom, const char* aTo,
                      const char* aText) {
    TKVTSeqEvent e;
    e.EventType = aType;
    e.FromActor = QString::fromUtf8(aFrom);
    e.ToActor = aTo ? QString::fromUtf8(aTo) : QString();
    e.Text = QString::fromUtf8(aText);
    return e;
}

using TXY = std::pair<int64_t, int64_t>;
using TAnchors = std::pair<int16_t, int16_t>;
using Arrow = TKVTDiagEdgeArrow;

class LayoutTest : public ::testing::Test {
protected:
    void Node(const QString& aID, int8_t aSide = 0, const QString& aText = {},
              TKVTFlowType aShape = ftProcess) {
        model.AddNode(aID, aText.isEmpty() ? aID : aText, aShape, true, aSide);
    }
    void Edge(const QString& aFrom, const QString& aTo, const QString& aText = {},
              bool aDotted = false, Arrow aArrow = Arrow::eaArrow,
              Arrow aFromArrow = Arrow::eaNone) {
        model.AddEdge(aFrom, aTo, aText, aDotted, aArrow, aFromArrow);
    }
    TVLRBaseItem* ShapeOf(const QString& aID) {
        const int32_t inId = model.GetNodeInId(aID);
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
            if (doc.Item(i)->InID() == inId && inId != 0) return doc.Item(i);
        return nullptr;
    }
    std::pair<int64_t, int64_t> TopLeft(const QString& aID) {
        TVLRBaseItem* s = ShapeOf(aID);
        EXPECT_NE(s, nullptr) << aID.toStdString();
        return s ? std::pair{s->GetPoint(1).bX, s->GetPoint(1).bY} : std::pair<int64_t, int64_t>{};
    }
    std::vector<TVLRBaseLink*> Links() {
        std::vector<TVLRBaseLink*> links;
        for (TVLRBaseItem* i : ItemsOf(doc, itLink))
            links.push_back(dynamic_cast<TVLRBaseLink*>(i));
        return links;
    }
    // The two defining points of a line or arrow line.
    static TPoints Ends(TVLRBaseItem* aItem) {
        const auto all = CoordsOf(*aItem);
        return TPoints(all.begin(), all.begin() + 2);
    }
    std::pair<float, float> Paper() {
        return {doc.Measure()->PaperWidth(), doc.Measure()->PaperHeight()};
    }

    TFactoryLabel doc;
    TVLRDiagramModel model;
};

} // namespace

// --- Flow ------------------------------------------------------------------------------------

TEST_F(LayoutTest, TopDownChainWithAndWithoutTitle) {
    for (const bool titled : {false, true}) {
        SCOPED_TRACE(titled);
        doc.Clear(TKVTClearOpts{cleAll}, false);
        model.Clear();
        Node("A"), Node("B"), Node("C");
        Edge("A", "B"), Edge("B", "C");
        if (titled) model.SetTitle(QStringLiteral("Chain"));
        F::DrawFlowDiagram(doc, model);
        const int64_t dy = titled ? 10000 : 0;
        EXPECT_EQ(TopLeft("A"), TXY(10000, 10000 + dy));
        EXPECT_EQ(TopLeft("B"), TXY(10000, 44000 + dy));
        EXPECT_EQ(TopLeft("C"), TXY(10000, 78000 + dy));
        const auto links = Links();
        ASSERT_EQ(links.size(), 2u);
        for (TVLRBaseLink* l : links) {
            EXPECT_EQ(l->FromIndex(), 11);
            EXPECT_EQ(l->ToIndex(), 3);
            EXPECT_EQ(l->LinkType(), ltDirLine);
            EXPECT_EQ(l->ToType(), ttFillArrow);
            EXPECT_EQ(l->FromType(), ttNone);
        }
        // The title does not enter the paper.
        EXPECT_EQ(Paper(), std::make_pair(60.0f, 106.0f + dy / 1000.0f));
        const auto texts = ItemsOf(doc, itText);
        ASSERT_EQ(texts.size(), titled ? 1u : 0u);
        if (titled) {
            EXPECT_EQ(CoordsOf(*texts[0])[0], TXY(10000, 10000));
            EXPECT_EQ(dynamic_cast<IKVTFont*>(texts[0])->GetFontHeight(), 6.0f);
            EXPECT_TRUE(dynamic_cast<IKVTFont*>(texts[0])->GetBold());
        }
    }
}

TEST_F(LayoutTest, RowsAreCentredAgainstTheWidest) {
    Node("A"), Node("B"), Node("C");
    Edge("A", "B"), Edge("A", "C");
    F::DrawFlowDiagram(doc, model);
    EXPECT_EQ(TopLeft("A").first, 37500);
    EXPECT_EQ(TopLeft("B").first, 10000);
    EXPECT_EQ(TopLeft("C").first, 65000);
    EXPECT_EQ(TopLeft("C").second, 44000);
}

TEST_F(LayoutTest, CyclesAndUnknownEnds) {
    Node("A"), Node("B");
    Edge("A", "B"), Edge("B", "A"), Edge("A", "ghost");
    F::DrawFlowDiagram(doc, model);
    EXPECT_EQ(TopLeft("A").second, 10000);
    EXPECT_EQ(TopLeft("B").second, 44000);
    const auto links = Links();
    ASSERT_EQ(links.size(), 2u); // the edge to no node is drawn nowhere
    TVLRBaseLink* back = links[1];
    EXPECT_EQ(back->LinkType(), ltPolyline);
    EXPECT_EQ(back->FromIndex(), 15);
    EXPECT_EQ(back->ToIndex(), 15);
    ASSERT_EQ(back->NumLinkPoints(), 2);
    // 27.5 mm left of the centres (x 30000), at each centre's height.
    EXPECT_EQ(back->LinkPoint(1).bX, 2500);
    EXPECT_EQ(back->LinkPoint(1).bY, 53000);
    EXPECT_EQ(back->LinkPoint(2).bY, 19000);
}

// Within one level a link leaves by the side facing its target, either way along the level,
// instead of crossing both shapes.
TEST_F(LayoutTest, SameLevelLinksLeaveByTheFacingSides) {
    struct TCase {
        TKVTFlowDirection Direction;
        int16_t Forward[2]; // B to C: C placed after B
        int16_t Backward[2];
    };
    const TCase cases[] = {
        {fdTopDown, {7, 15}, {15, 7}},
        {fdLeftRight, {11, 3}, {3, 11}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Direction));
        doc.Clear(TKVTClearOpts{cleAll}, false);
        model.Clear();
        model.SetDirection(c.Direction);
        Node("A"), Node("B"), Node("C");
        Edge("A", "B"), Edge("A", "C"), Edge("B", "C"), Edge("C", "B");
        F::DrawFlowDiagram(doc, model);
        const bool leftRight = c.Direction == fdLeftRight;
        EXPECT_LT(leftRight ? TopLeft("B").second : TopLeft("B").first,
                  leftRight ? TopLeft("C").second : TopLeft("C").first);
        const auto links = Links();
        ASSERT_EQ(links.size(), 4u);
        EXPECT_EQ(links[2]->FromIndex(), c.Forward[0]);
        EXPECT_EQ(links[2]->ToIndex(), c.Forward[1]);
        EXPECT_EQ(links[3]->FromIndex(), c.Backward[0]);
        EXPECT_EQ(links[3]->ToIndex(), c.Backward[1]);
    }
}

TEST_F(LayoutTest, EdgesToUnknownNodesCountForNoInDegree) {
    // Without the ghost edge counting, B stays a root and lands on level 0 beside A.
    Node("A"), Node("B");
    Edge("ghost", "B"), Edge("B", "B");
    F::DrawFlowDiagram(doc, model);
    EXPECT_EQ(TopLeft("B").second, 10000);
    EXPECT_EQ(TopLeft("B").first, 65000);
}

TEST_F(LayoutTest, LeftRightMindMapGrowsToBothSides) {
    model.SetKind(dkMindMap);
    model.SetDirection(fdLeftRight);
    Node("R"), Node("L", -1), Node("S", +1);
    Edge("R", "L"), Edge("R", "S");
    F::DrawFlowDiagram(doc, model);
    EXPECT_EQ(TopLeft("R").first, 65000);
    EXPECT_EQ(TopLeft("L").first, 10000);
    EXPECT_EQ(TopLeft("S").first, 120000);
    const auto links = Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(std::make_pair(links[0]->FromIndex(), links[0]->ToIndex()), TAnchors(15, 7));
    EXPECT_EQ(std::make_pair(links[1]->FromIndex(), links[1]->ToIndex()), TAnchors(7, 15));
    EXPECT_EQ(links[0]->LinkType(), ltCurve);
}

TEST_F(LayoutTest, LeftRightBackEdgeRunsBelowTheShapes) {
    model.SetDirection(fdLeftRight);
    Node("A"), Node("B");
    Edge("A", "B", QStringLiteral("go")), Edge("B", "A", QStringLiteral("back"));
    F::DrawFlowDiagram(doc, model);
    EXPECT_EQ(TopLeft("B"), TXY(65000, 10000));
    const auto links = Links();
    EXPECT_EQ(links[0]->FromIndex(), 7);
    EXPECT_EQ(links[0]->ToIndex(), 15);
    EXPECT_EQ(links[1]->FromIndex(), 11);
    EXPECT_EQ(links[1]->LinkPoint(1).bY, 19000 + 17000);
    const auto labels = ItemsOf(doc, itText);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(CoordsOf(*labels[0])[0], TXY(57500, 19000));
    EXPECT_EQ(CoordsOf(*labels[1])[0], TXY(57500, 36000));
}

TEST_F(LayoutTest, FontFitting) {
    struct TCase {
        QString Text;
        TKVTFlowType Shape;
        int32_t Height;
    };
    const TCase cases[] = {
        {QString(), ftProcess, 4000},
        {QStringLiteral("   "), ftProcess, 4000},
        {QStringLiteral("Start"), ftTerminator, 4000},
        {QString(30, u'x'), ftProcess, 2000},
        {QString(200, u'x'), ftDecision, 1500},
        // Many short words wrap onto more lines than the height allows at 4 mm.
        {QStringLiteral("a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h"),
         ftProcess, 2750},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(F::FitFlowFontHeight(c.Text, c.Shape), c.Height) << c.Text.toStdString();
}

TEST_F(LayoutTest, EdgeLabelsAndArrows) {
    Node("A"), Node("B");
    Edge("A", "B", QString(100, u'w'), true, Arrow::eaArrow, Arrow::eaNone);
    F::DrawFlowDiagram(doc, model);
    const auto links = Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->LineType(), ii0505);
    EXPECT_EQ(links[0]->FromType(), ttNone);
    EXPECT_EQ(links[0]->ToType(), ttFillArrow);
    const auto labels = ItemsOf(doc, itText);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(dynamic_cast<IKVTFont*>(labels[0])->GetFontHeight(), 2.5f);
    EXPECT_EQ(CoordsOf(*labels[0])[0], TXY(30000, 36000));
    EXPECT_EQ(dynamic_cast<IKVTAlign*>(labels[0])->GetHorzAlign(), haCenter);

    struct TArrowCase {
        Arrow A;
        TKVTTermType End, Start;
    };
    for (const TArrowCase& c : {TArrowCase{Arrow::eaCross, ttCross, ttCross},
                                TArrowCase{Arrow::eaCircle, ttFillCircle, ttFillCircle},
                                TArrowCase{Arrow::eaRhombus, ttRhombus, ttRhombus},
                                TArrowCase{Arrow::eaFillRhombus, ttFillRhombus, ttFillRhombus},
                                TArrowCase{static_cast<Arrow>(42), ttFillArrow, ttNone}}) {
        doc.Clear(TKVTClearOpts{cleAll}, false);
        TVLRDiagramModel m;
        m.AddNode(QStringLiteral("A"), {}, ftProcess, true);
        m.AddNode(QStringLiteral("B"), {}, ftProcess, true);
        m.AddEdge(QStringLiteral("A"), QStringLiteral("B"), {}, false, c.A, c.A);
        F::DrawFlowDiagram(doc, m);
        const auto l = Links();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0]->ToType(), c.End);
        EXPECT_EQ(l[0]->FromType(), c.Start);
    }
}

TEST_F(LayoutTest, NodeShapesCarryIdTextColourAndFittedFont) {
    model.AddNode(QStringLiteral("n1"), QStringLiteral("Check stock"), ftDecision, true, 0,
                  0xFFAABBCCu, true);
    model.AddNode(QStringLiteral("n2"), QString(), ftData, true);
    F::DrawFlowDiagram(doc, model);
    auto* s1 = dynamic_cast<TVLRBaseFlow*>(ShapeOf("n1"));
    auto* s2 = dynamic_cast<TVLRBaseFlow*>(ShapeOf("n2"));
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(s1->ID(), QLatin1String("n1"));
    EXPECT_EQ(s1->Text(), QLatin1String("Check stock"));
    EXPECT_EQ(s1->FlowType(), ftDecision);
    EXPECT_EQ(s1->GetBackColor(), 0xFFAABBCCu);
    EXPECT_EQ(s1->GetFontHeight(),
              F::FitFlowFontHeight(QStringLiteral("Check stock"), ftDecision) / 1000.0f);
    EXPECT_EQ(CoordsOf(*s1)[1], TXY(50000, 28000));
}

// --- Sequence --------------------------------------------------------------------------------

TEST_F(LayoutTest, SequenceOfOneParticipant) {
    model.SetKind(dkSequence);
    model.AddParticipant(QStringLiteral("A"), QStringLiteral("Alice"));
    for (int i = 0; i < 3; ++i)
        model.AddSeqEvent(SeqEvent(seMessage, "A", "A", "self"));
    F::DrawSequenceDiagram(doc, model);
    const auto lines = ItemsOf(doc, itLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Ends(lines[0]), (TPoints{{27500, 20000}, {27500, 75500}}));
    EXPECT_EQ(lines[0]->Color(), 0xFF808080u);
    const auto boxes = ItemsOf(doc, itRectangle);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(CoordsOf(*boxes[1]), (TPoints{{10000, 75500}, {45000, 87500}}));
    EXPECT_EQ(ItemsOf(doc, itArrowLine).size(), 0u); // messages to oneself are skipped
    EXPECT_EQ(Paper(), std::make_pair(210.0f, 97.5f));
    // The layer keeps the layout's last defaults.
    const TVLRLayer& l = *doc.GetActiveLayer();
    EXPECT_EQ(l.FontName(), QLatin1String("Arial"));
    EXPECT_EQ(l.FontHeight(), 3.5f);
    EXPECT_EQ(l.PenWidth(), 0.2f);
    EXPECT_EQ(l.BackColor(), 0xFFE6E6FAu);
    EXPECT_EQ(l.Color(), 0xFF000000u);
}

TEST_F(LayoutTest, SequenceMessagesAndNotes) {
    model.SetKind(dkSequence);
    for (const char* p : {"A", "B", "C"})
        model.AddParticipant(QString::fromLatin1(p), QString::fromLatin1(p));
    TKVTSeqEvent back = SeqEvent(seMessage, "B", "A", "reply");
    back.Arrow = saOpen;
    back.Dotted = true;
    model.AddSeqEvent(back);
    model.AddSeqEvent(SeqEvent(seMessage, "a", "B", "case"));
    TKVTSeqEvent over = SeqEvent(seNote, "A", "C", "n1");
    over.NotePosition = QStringLiteral("over");
    model.AddSeqEvent(over);
    TKVTSeqEvent overOne = SeqEvent(seNote, "A", nullptr, "n2");
    overOne.NotePosition = QStringLiteral("over");
    model.AddSeqEvent(overOne);
    TKVTSeqEvent plain = SeqEvent(seNote, "B", nullptr, "n3");
    model.AddSeqEvent(plain);
    F::DrawSequenceDiagram(doc, model);

    const auto lines = ItemsOf(doc, itLine);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]->GetPoint(1).bX, 105000);
    EXPECT_EQ(lines[2]->GetPoint(1).bX, 182500);
    const auto arrows = ItemsOf(doc, itArrowLine);
    ASSERT_EQ(arrows.size(), 1u); // "a" is not "A"
    EXPECT_EQ(Ends(arrows[0])[0], TXY(105000, 27500));
    EXPECT_EQ(Ends(arrows[0])[1], TXY(27500, 27500));
    auto* arrow = dynamic_cast<TVLRBaseArrowLine*>(arrows[0]);
    EXPECT_EQ(arrow->ToType(), ttArrow);
    EXPECT_EQ(arrow->FromType(), ttNone);
    EXPECT_EQ(arrow->LineType(), ii0505);

    // Boxes: 6 participant boxes, then the notes at rows 3, 4 and 5.
    const auto rects = ItemsOf(doc, itRectangle);
    ASSERT_EQ(rects.size(), 9u);
    EXPECT_EQ(CoordsOf(*rects[6])[0], TXY(85000, 52500));
    EXPECT_EQ(CoordsOf(*rects[7])[0], TXY(7500, 67500));
    EXPECT_EQ(CoordsOf(*rects[8])[0], TXY(124500, 82500));
    EXPECT_EQ(rects[6]->Color(), 0xFFDAA520u);
    EXPECT_EQ(dynamic_cast<IKVTBack*>(rects[6])->GetBackColor(), 0xFFFFFFE0u);
    const auto paras = ItemsOf(doc, itPara);
    // The message text spans A to B above the arrow.
    auto* text = dynamic_cast<TVLRBasePara*>(paras[6]);
    EXPECT_EQ(CoordsOf(*text), (TPoints{{27500, 22500}, {105000, 27500}}));
    EXPECT_EQ(text->GetVertAlign(), vaBottom);
}

TEST_F(LayoutTest, NotesBeyondTheOuterLifelinesWidenThePaper) {
    model.SetKind(dkSequence);
    model.AddParticipant(QStringLiteral("A"), QStringLiteral("A"));
    model.AddParticipant(QStringLiteral("B"), QStringLiteral("B"));
    TKVTSeqEvent left = SeqEvent(seNote, "A", nullptr, "left");
    left.NotePosition = QStringLiteral("left of");
    TKVTSeqEvent right = SeqEvent(seNote, "B", nullptr, "right");
    right.NotePosition = QStringLiteral("right of");
    model.AddSeqEvent(left);
    model.AddSeqEvent(right);
    F::DrawSequenceDiagram(doc, model);
    // Unshifted the left note would start at -32000 and the right one end at 242000.
    const auto rects = ItemsOf(doc, itRectangle);
    ASSERT_EQ(rects.size(), 6u);
    EXPECT_EQ(rects[4]->GetPoint(1).bX, 10000);
    EXPECT_EQ(rects[5]->GetPoint(2).bX, 284000);
    EXPECT_EQ(ItemsOf(doc, itLine)[0]->GetPoint(1).bX, 69500);
    EXPECT_FLOAT_EQ(Paper().first, 294.0f);
    // Every box lies inside the paper.
    for (TVLRBaseItem* r : rects) {
        EXPECT_GE(BoxOf(*r).X1, 0);
        EXPECT_LE(BoxOf(*r).X2, 294000);
    }
}

// --- Ishikawa --------------------------------------------------------------------------------

TEST_F(LayoutTest, IshikawaHeadAndTwoCategories) {
    model.SetKind(dkIshikawa);
    Node("Effect"), Node("People", -1), Node("Methods", +1);
    Edge("Effect", "People"), Edge("Effect", "Methods");
    F::DrawIshikawaDiagram(doc, model);
    EXPECT_EQ(TopLeft("Effect"), TXY(160000, 80000));
    EXPECT_EQ(TopLeft("People"), TXY(16000, 28000));
    EXPECT_EQ(TopLeft("Methods"), TXY(16000, 132000));
    const auto spine = ItemsOf(doc, itArrowLine);
    ASSERT_EQ(spine.size(), 1u);
    EXPECT_EQ(Ends(spine[0]), (TPoints{{10000, 88000}, {160000, 88000}}));
    const auto links = Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->FromIndex(), 11);
    EXPECT_EQ(links[0]->ToIndex(), 15);
    EXPECT_EQ(links[1]->FromIndex(), 3);
    EXPECT_EQ(links[1]->ToIndex(), 15);
    EXPECT_EQ(links[0]->LinkPoint(1).bX, 85000);
    EXPECT_EQ(links[0]->LinkPoint(1).bY, 88000);
    EXPECT_EQ(links[0]->ToType(), ttNone);
    EXPECT_EQ(links[0]->FromID(), model.GetNodeInId(QStringLiteral("People")));
    EXPECT_EQ(Paper(), std::make_pair(208.0f, 158.0f));
}

TEST_F(LayoutTest, IshikawaSpreadOffsets) {
    struct TCase {
        int32_t Slot, Count;
        int64_t Offset;
    };
    for (const TCase& c : {TCase{0, 1, 0}, TCase{0, 2, -25000}, TCase{1, 2, 25000}, TCase{0, 3, 0},
                           TCase{1, 3, -50000}, TCase{2, 3, 50000}, TCase{3, 5, -100000},
                           TCase{4, 5, 100000}, TCase{2, 4, -75000}, TCase{3, 4, 75000}})
        EXPECT_EQ(F::IshikawaSpreadOffset(c.Slot, c.Count), c.Offset) << c.Slot << "/" << c.Count;
}

TEST_F(LayoutTest, IshikawaCausesSpreadSideways) {
    model.SetKind(dkIshikawa);
    Node("E"), Node("Cat", -1);
    for (const char* c : {"c1", "c2", "c3"})
        Node(QString::fromLatin1(c), -1), Edge("Cat", QString::fromLatin1(c));
    Edge("E", "Cat");
    F::DrawIshikawaDiagram(doc, model);
    // S = 3: bone 250000; the causes at 135000 - 69000 + (0, -50000, +50000).
    EXPECT_EQ(TopLeft("Cat").first, 66000);
    EXPECT_EQ(TopLeft("c1").first, 66000);
    EXPECT_EQ(TopLeft("c2").first, 16000);
    EXPECT_EQ(TopLeft("c3").first, 116000);
    EXPECT_EQ(TopLeft("E").first, 260000);
    EXPECT_EQ(TopLeft("c1").second, 166000 - 8000 - 3 * 26000);
    const auto spine = ItemsOf(doc, itArrowLine);
    EXPECT_EQ(Ends(spine[0]), (TPoints{{10000, 166000}, {260000, 166000}}));
    // No two boxes overlap.
    const auto shapes = ItemsOf(doc, itFlow);
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j)
            EXPECT_FALSE(BoxOf(*shapes[i]).Overlaps(BoxOf(*shapes[j])));
    // The cause links cross the gap at the elbow height of their parent's slot.
    const auto links = Links();
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0]->NumLinkPoints(), 2);
    // Above the spine: from the child's bottom to the parent's top, elbow at slot 0 of 1.
    const int64_t a = TopLeft("c1").second + 16000, b = TopLeft("Cat").second;
    EXPECT_EQ(links[0]->LinkPoint(1).bX, 66000 + 19000);
    EXPECT_EQ(links[0]->LinkPoint(1).bY, a + (b - a) / 2);
    EXPECT_EQ(links[0]->LinkPoint(2).bX, 66000 + 19000);
    EXPECT_EQ(links[0]->FromIndex(), 11);
    EXPECT_EQ(links[0]->ToIndex(), 3);
}

TEST_F(LayoutTest, IshikawaOddTrees) {
    model.SetKind(dkIshikawa);
    // X is listed before its parent P: a category of its own, still linked to P. A self edge
    // is no parent but is drawn.
    Node("H"), Node("X"), Node("P");
    Edge("H", "P"), Edge("P", "X"), Edge("X", "X");
    F::DrawIshikawaDiagram(doc, model);
    EXPECT_EQ(TopLeft("X").second, TopLeft("P").second);
    EXPECT_EQ(Links().size(), 3u);

    doc.Clear(TKVTClearOpts{cleAll}, false);
    TVLRDiagramModel single;
    single.SetKind(dkIshikawa);
    single.AddNode(QStringLiteral("Only"), QStringLiteral("Only"), ftProcess, true);
    F::DrawIshikawaDiagram(doc, single);
    const auto spine = ItemsOf(doc, itArrowLine);
    ASSERT_EQ(spine.size(), 1u);
    EXPECT_EQ(Ends(spine[0]), (TPoints{{10000, 62000}, {160000, 62000}}));
    EXPECT_EQ(doc.ItemsCount(), 2);
}

} // namespace kvt::test
