#include "core/diagrams/DiagramModel.h"

#include <gtest/gtest.h>
#include <type_traits>
#include <utility>

using namespace kvt;

namespace {

using Arrow = TKVTDiagEdgeArrow;

TEST(DiagramModel, NewAndClearedModelsAreEmpty) {
    TVLRDiagramModel model;
    EXPECT_EQ(model.Kind(), dkFlowChart);
    EXPECT_EQ(model.Direction(), fdTopDown);

    model.SetKind(dkSequence);
    model.SetDirection(fdLeftRight);
    model.SetTitle(QStringLiteral("T"));
    model.AddNode(QStringLiteral("A"), {}, ftProcess, false);
    model.AddEdge(QStringLiteral("A"), QStringLiteral("B"), {}, false, Arrow::eaArrow);
    model.AddParticipant(QStringLiteral("P"), {});
    model.AddSeqEvent({});
    model.AddDiagnostic(dsInfo, 1, QStringLiteral("C"), QStringLiteral("M"), {});
    model.Clear();

    EXPECT_EQ(model.Kind(), dkFlowChart);
    EXPECT_EQ(model.Direction(), fdTopDown);
    EXPECT_TRUE(model.Title().isEmpty());
    EXPECT_TRUE(model.Nodes().isEmpty());
    EXPECT_TRUE(model.Edges().isEmpty());
    EXPECT_TRUE(model.Participants().isEmpty());
    EXPECT_TRUE(model.SeqEvents().isEmpty());
    EXPECT_TRUE(model.Diagnostics().isEmpty());
    EXPECT_EQ(model.NodeIndexOf(QStringLiteral("A")), -1);
    // The index starts again from position 0.
    EXPECT_EQ(model.AddNode(QStringLiteral("Z"), {}, ftProcess, false), 0);
}

TEST(DiagramModel, NewNodeText) {
    struct Case {
        const char* text;
        bool hasShape;
        const char* expected;
    };
    const Case cases[] = {
        {"", false, "N"}, // placeholder shows its ID
        {"", true, ""},   // a declared node keeps its empty label
        {"Label", false, "Label"},
        {"Label", true, "Label"},
    };
    for (const Case& c : cases) {
        TVLRDiagramModel model;
        EXPECT_EQ(model.AddNode(QStringLiteral("N"), QString::fromUtf8(c.text), ftDecision,
                                c.hasShape, -1, 0xFF112233u, true),
                  0);
        const TKVTDiagNode& node = model.Nodes()[0];
        EXPECT_EQ(node.Text, QString::fromUtf8(c.expected)) << c.text << c.hasShape;
        EXPECT_EQ(node.Shape, ftDecision);
        EXPECT_EQ(node.HasShape, c.hasShape);
        EXPECT_EQ(node.Side, -1);
        EXPECT_EQ(node.BackColor, 0xFF112233u);
        EXPECT_TRUE(node.HasBackColor);
        EXPECT_EQ(node.InId, 0);
    }
}

TEST(DiagramModel, MergeRules) {
    struct Call {
        const char* text;
        TKVTFlowType shape;
        bool hasShape;
    };
    struct Case {
        const char* name;
        std::vector<Call> calls;
        const char* text;
        TKVTFlowType shape;
        bool hasShape;
    };
    const Case cases[] = {
        {"placeholder becomes shaped",
         {{"", ftProcess, false}, {"Start", ftTerminator, true}},
         "Start",
         ftTerminator,
         true},
        {"shaped without text keeps the ID text",
         {{"", ftProcess, false}, {"", ftDecision, true}},
         "A",
         ftDecision,
         true},
        {"first shaped wins",
         {{"First", ftDecision, true}, {"Second", ftProcess, true}},
         "First",
         ftDecision,
         true},
        {"an empty declared label is not relabelled",
         {{"", ftProcess, true}, {"", ftProcess, false}, {"Later", ftData, true}},
         "",
         ftProcess,
         true},
        {"later label on a placeholder",
         {{"", ftProcess, false}, {"Named", ftProcess, false}},
         "Named",
         ftProcess,
         false},
        {"label never replaces a real label",
         {{"Real", ftProcess, false}, {"Other", ftProcess, false}},
         "Real",
         ftProcess,
         false},
        {"label equal to the ID changes nothing",
         {{"", ftProcess, false}, {"A", ftData, false}},
         "A",
         ftProcess,
         false},
        {"shaped placeholder with no text keeps its labelled text",
         {{"", ftProcess, false}, {"Named", ftProcess, false}, {"", ftStart, true}},
         "Named",
         ftStart,
         true},
    };
    for (const Case& c : cases) {
        TVLRDiagramModel model;
        for (const Call& call : c.calls)
            EXPECT_EQ(model.AddNode(QStringLiteral("A"), QString::fromUtf8(call.text), call.shape,
                                    call.hasShape),
                      0)
                << c.name;
        ASSERT_EQ(model.Nodes().size(), 1) << c.name;
        const TKVTDiagNode& node = model.Nodes()[0];
        EXPECT_EQ(node.Text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(node.Shape, c.shape) << c.name;
        EXPECT_EQ(node.HasShape, c.hasShape) << c.name;
    }
}

TEST(DiagramModel, MergeKeepsSideColourAndInId) {
    TVLRDiagramModel model;
    model.AddNode(QStringLiteral("A"), {}, ftProcess, false, 1, 0xFF000001u, true);
    model.SetNodeInId(QStringLiteral("A"), 42);
    model.AddNode(QStringLiteral("A"), QStringLiteral("X"), ftData, true, -1, 0xFF000002u, false);
    const TKVTDiagNode& node = model.Nodes()[0];
    EXPECT_EQ(node.Side, 1);
    EXPECT_EQ(node.BackColor, 0xFF000001u);
    EXPECT_TRUE(node.HasBackColor);
    EXPECT_EQ(node.InId, 42);
    EXPECT_EQ(node.Shape, ftData);
}

TEST(DiagramModel, IdsAreExactAndEmptyIdsRefused) {
    TVLRDiagramModel model;
    EXPECT_EQ(model.AddNode({}, QStringLiteral("x"), ftProcess, true), -1);
    EXPECT_EQ(model.AddNode(QStringLiteral("a"), {}, ftProcess, false), 0);
    EXPECT_EQ(model.AddNode(QStringLiteral("A"), {}, ftProcess, false), 1);
    EXPECT_EQ(model.AddNode(QStringLiteral("a "), {}, ftProcess, false), 2);
    EXPECT_EQ(model.AddNode(QStringLiteral("a"), {}, ftProcess, false), 0);
    EXPECT_EQ(model.Nodes().size(), 3);
    EXPECT_EQ(model.NodeIndexOf(QStringLiteral("A")), 1);
    EXPECT_EQ(model.NodeIndexOf(QStringLiteral("b")), -1);
}

TEST(DiagramModel, InIdOfUnknownNode) {
    TVLRDiagramModel model;
    model.AddNode(QStringLiteral("A"), {}, ftProcess, false);
    model.SetNodeInId(QStringLiteral("B"), 7);
    EXPECT_EQ(model.GetNodeInId(QStringLiteral("B")), 0);
    EXPECT_EQ(model.GetNodeInId(QStringLiteral("A")), 0);
    model.SetNodeInId(QStringLiteral("A"), 7);
    EXPECT_EQ(model.GetNodeInId(QStringLiteral("A")), 7);
}

TEST(DiagramModel, Edges) {
    TVLRDiagramModel model;
    model.AddEdge({}, QStringLiteral("B"), {}, false, Arrow::eaArrow);
    model.AddEdge(QStringLiteral("A"), {}, {}, false, Arrow::eaArrow);
    EXPECT_TRUE(model.Edges().isEmpty());

    for (int i = 0; i < 2; ++i)
        model.AddEdge(QStringLiteral("A"), QStringLiteral("Ghost"), QStringLiteral("t"), true,
                      Arrow::eaCircle);
    ASSERT_EQ(model.Edges().size(), 2);
    for (const TKVTDiagEdge& edge : model.Edges()) {
        EXPECT_EQ(edge.FromID, QStringLiteral("A"));
        EXPECT_EQ(edge.ToID, QStringLiteral("Ghost"));
        EXPECT_EQ(edge.Text, QStringLiteral("t"));
        EXPECT_TRUE(edge.Dotted);
        EXPECT_EQ(edge.FromArrow, Arrow::eaNone);
        EXPECT_EQ(edge.Arrow, Arrow::eaCircle);
    }
    // Edges neither need nor create nodes.
    EXPECT_TRUE(model.Nodes().isEmpty());
}

// The lists are read-only from outside: every edge goes through AddEdge, which drops an edge
// with an empty end and counts the change.
static_assert(
    std::is_const_v<std::remove_reference_t<decltype(std::declval<TVLRDiagramModel&>().Edges())>>);
static_assert(
    std::is_const_v<std::remove_reference_t<decltype(std::declval<TVLRDiagramModel&>().Nodes())>>);
static_assert(std::is_const_v<
              std::remove_reference_t<decltype(std::declval<TVLRDiagramModel&>().Participants())>>);
static_assert(std::is_const_v<
              std::remove_reference_t<decltype(std::declval<TVLRDiagramModel&>().SeqEvents())>>);
static_assert(std::is_const_v<
              std::remove_reference_t<decltype(std::declval<TVLRDiagramModel&>().Diagnostics())>>);

TEST(DiagramModel, EdgesWithBothHeads) {
    TVLRDiagramModel model;
    const uint64_t start = model.Revision();
    model.AddEdge({}, QStringLiteral("B"), {}, false, Arrow::eaArrow, Arrow::eaFillRhombus);
    model.AddEdge(QStringLiteral("A"), {}, {}, true, Arrow::eaNone, Arrow::eaArrow);
    EXPECT_TRUE(model.Edges().isEmpty());
    EXPECT_EQ(model.Revision(), start);

    model.AddEdge(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("t"), true,
                  Arrow::eaCross, Arrow::eaRhombus);
    EXPECT_EQ(model.Revision(), start + 1);
    ASSERT_EQ(model.Edges().size(), 1);
    EXPECT_EQ(model.Edges()[0].FromArrow, Arrow::eaRhombus);
    EXPECT_EQ(model.Edges()[0].Arrow, Arrow::eaCross);
    EXPECT_TRUE(model.Edges()[0].Dotted);
}

TEST(DiagramModel, Participants) {
    TVLRDiagramModel model;
    model.AddParticipant({}, QStringLiteral("Nobody"));
    model.AddParticipant(QStringLiteral("A"), {});
    model.AddParticipant(QStringLiteral("B"), QStringLiteral("Bob"));
    model.AddParticipant(QStringLiteral("A"), QStringLiteral("Alice"));
    model.AddParticipant(QStringLiteral("A"), {});
    model.AddParticipant(QStringLiteral("A"), QStringLiteral("A"));
    ASSERT_EQ(model.Participants().size(), 2);
    EXPECT_EQ(model.Participants()[0].ID, QStringLiteral("A"));
    EXPECT_EQ(model.Participants()[0].Display, QStringLiteral("Alice"));
    EXPECT_EQ(model.Participants()[1].Display, QStringLiteral("Bob"));
}

TEST(DiagramModel, ParticipantsAfterClear) {
    TVLRDiagramModel model;
    model.AddParticipant(QStringLiteral("A"), {});
    model.AddParticipant(QStringLiteral("B"), {});
    // Clearing empties the index too: later calls find only what the list holds.
    model.Clear();
    model.AddParticipant(QStringLiteral("D"), {});
    model.AddParticipant(QStringLiteral("D"), QStringLiteral("Dan"));
    ASSERT_EQ(model.Participants().size(), 1);
    EXPECT_EQ(model.Participants()[0].Display, QStringLiteral("Dan"));

    TVLRDiagramModel many;
    for (int i = 0; i < 3000; ++i)
        many.AddParticipant(QStringLiteral("P%1").arg(i), {});
    for (int i = 0; i < 3000; i += 7)
        many.AddParticipant(QStringLiteral("P%1").arg(i), QStringLiteral("Name %1").arg(i));
    ASSERT_EQ(many.Participants().size(), 3000);
    EXPECT_EQ(many.Participants()[2996].Display, QStringLiteral("Name 2996"));
    EXPECT_EQ(many.Participants()[2997].Display, QStringLiteral("P2997"));
    many.Clear();
    many.AddParticipant(QStringLiteral("P1"), {});
    EXPECT_EQ(many.Participants().size(), 1);
}

TEST(DiagramModel, DiagnosticsBySeverity) {
    TVLRDiagramModel model;
    EXPECT_FALSE(model.HasDiagnostics(dsInfo));
    model.AddDiagnostic(dsInfo, 3, QStringLiteral("X_INFO"), QStringLiteral("m"),
                        QStringLiteral("src"));
    EXPECT_TRUE(model.HasDiagnostics(dsInfo));
    EXPECT_FALSE(model.HasDiagnostics(dsWarning));
    model.AddDiagnostic(dsError, 0, QStringLiteral("X_ERROR"), QStringLiteral("m"), {});
    EXPECT_TRUE(model.HasDiagnostics(dsWarning));
    EXPECT_TRUE(model.HasDiagnostics(dsError));
    const TKVTDiagramDiagnostic& first = model.Diagnostics()[0];
    EXPECT_EQ(first.Severity, dsInfo);
    EXPECT_EQ(first.Line, 3);
    EXPECT_EQ(first.Code, QStringLiteral("X_INFO"));
    EXPECT_EQ(first.MessageText, QStringLiteral("m"));
    EXPECT_EQ(first.SourceText, QStringLiteral("src"));
}

TEST(DiagramModel, RevisionMovesOnlyOnChange) {
    TVLRDiagramModel model;
    model.AddNode(QStringLiteral("A"), {}, ftProcess, false);
    model.AddParticipant(QStringLiteral("P"), QStringLiteral("Pat"));
    uint64_t r = model.Revision();

    model.AddNode(QStringLiteral("A"), {}, ftProcess, false); // names it again
    model.AddParticipant(QStringLiteral("P"), {});
    model.AddParticipant(QStringLiteral("P"), QStringLiteral("Pat"));
    EXPECT_EQ(model.Revision(), r);

    model.AddNode(QStringLiteral("A"), QStringLiteral("Start"), ftStart, true);
    EXPECT_GT(model.Revision(), r);
    r = model.Revision();
    model.AddParticipant(QStringLiteral("P"), QStringLiteral("Patricia"));
    EXPECT_GT(model.Revision(), r);
}

} // namespace
