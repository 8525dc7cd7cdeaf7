#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TEST(MermaidSequenceLine, AliasThenMessage) {
    TVLRDiagramModel model;
    TVLRMermaidParser::ParseSequenceLine(S("participant A as Alice"), model);
    TVLRMermaidParser::ParseSequenceLine(S("A->>B: hi"), model);
    EXPECT_EQ(Participants(model), L({"A=Alice", "B=B"}));
    ASSERT_EQ(model.SeqEvents().size(), 1);
    const TKVTSeqEvent& e = model.SeqEvents()[0];
    EXPECT_EQ(e.EventType, seMessage);
    EXPECT_EQ(e.FromActor, S("A"));
    EXPECT_EQ(e.ToActor, S("B"));
    EXPECT_EQ(e.Text, S("hi"));
    EXPECT_FALSE(e.Dotted);
    EXPECT_EQ(e.Arrow, saFilled);
}

TEST(MermaidSequenceLine, Participants) {
    const struct {
        const char* line;
        QStringList participants;
    } cases[] = {
        {"participant Alice", L({"Alice=Alice"})},
        {"actor Bob", L({"Bob=Bob"})},
        {"PARTICIPANT A AS Alice Smith", L({"A=Alice Smith"})},
        {"participant \"Web Server\"", L({"Web Server=Web Server"})},
        {"participant db.main-1 as \"Main <br>DB\"", L({"db.main-1=Main \r\nDB"})},
        {"create participant Carol", L({"Carol=Carol"})},
        {"create actor D as Dana", L({"D=Dana"})},
        {"participant", L({})},
        {"participant two words", L({})},
    };
    for (const auto& c : cases) {
        TVLRDiagramModel model;
        TVLRMermaidParser::ParseSequenceLine(S(c.line), model);
        EXPECT_EQ(Participants(model), c.participants) << c.line;
    }
}

TEST(MermaidSequenceLine, Messages) {
    const struct {
        const char* line;
        const char* from;
        const char* to;
        const char* text;
        bool dotted;
        TKVTSeqArrow arrow;
    } cases[] = {
        {"A->>B: filled", "A", "B", "filled", false, saFilled},
        {"A-->>B: dotted filled", "A", "B", "dotted filled", true, saFilled},
        {"A->B: open", "A", "B", "open", false, saOpen},
        {"A-->B: dotted open", "A", "B", "dotted open", true, saOpen},
        {"A-xB: cross", "A", "B", "cross", false, saCross},
        {"A--xB: dotted cross", "A", "B", "dotted cross", true, saCross},
        {"A-)B: async", "A", "B", "async", false, saOpen},
        {"A--)B: dotted async", "A", "B", "dotted async", true, saOpen},
        {"  Web-App ->> api.v2 :  GET /items  ", "Web-App", "api.v2", "GET /items", false,
         saFilled},
        {"A->>B:", "A", "B", "", false, saFilled},
        {"A->>+B: activate", "A", "B", "activate", false, saFilled},
        {"B-->>-A: deactivate", "B", "A", "deactivate", true, saFilled},
        {"Ann ->>+ Bo: spaced activation", "Ann", "Bo", "spaced activation", false, saFilled},
        {"Bo -->>- Ann: spaced deactivation", "Bo", "Ann", "spaced deactivation", true, saFilled},
    };
    for (const auto& c : cases) {
        TVLRDiagramModel model;
        TVLRMermaidParser::ParseSequenceLine(S(c.line), model);
        ASSERT_EQ(model.SeqEvents().size(), 1) << c.line;
        const TKVTSeqEvent& e = model.SeqEvents()[0];
        EXPECT_EQ(e.EventType, seMessage) << c.line;
        EXPECT_EQ(e.FromActor, S(c.from)) << c.line;
        EXPECT_EQ(e.ToActor, S(c.to)) << c.line;
        EXPECT_EQ(e.Text, S(c.text)) << c.line;
        EXPECT_EQ(e.Dotted, c.dotted) << c.line;
        EXPECT_EQ(e.Arrow, c.arrow) << c.line;
        EXPECT_TRUE(e.NotePosition.isEmpty()) << c.line;
    }
}

TEST(MermaidSequenceLine, NotRecognised) {
    for (const char* line : {"A->>B hi", "A=>B: x", "->>B: x", "A->>: x", "Note A: x",
                             "Note over : x", "loop every minute"}) {
        TVLRDiagramModel model;
        TVLRMermaidParser::ParseSequenceLine(S(line), model);
        EXPECT_TRUE(model.SeqEvents().isEmpty()) << line;
        EXPECT_TRUE(model.Participants().isEmpty()) << line;
    }
}

TEST(MermaidSequenceLine, Notes) {
    const struct {
        const char* line;
        const char* position;
        const char* from;
        const char* to;
        const char* text;
    } cases[] = {
        {"Note over A,B: shared", "over", "A", "B", "shared"},
        {"Note over A , B : spaced", "over", "A", "B", "spaced"},
        {"NOTE RIGHT OF A: loud", "right of", "A", "", "loud"},
        {"note left of Web-App: lower", "left of", "Web-App", "", "lower"},
        {"Note right of A: line<br/>two", "right of", "A", "", "line\r\ntwo"},
    };
    for (const auto& c : cases) {
        TVLRDiagramModel model;
        TVLRMermaidParser::ParseSequenceLine(S(c.line), model);
        ASSERT_EQ(model.SeqEvents().size(), 1) << c.line;
        const TKVTSeqEvent& e = model.SeqEvents()[0];
        EXPECT_EQ(e.EventType, seNote) << c.line;
        EXPECT_EQ(e.NotePosition, S(c.position)) << c.line;
        EXPECT_EQ(e.FromActor, S(c.from)) << c.line;
        EXPECT_EQ(e.ToActor, S(c.to)) << c.line;
        EXPECT_EQ(e.Text, S(c.text)) << c.line;
        // Only the first participant of a note is added.
        EXPECT_EQ(Participants(model), QStringList{S(c.from) + u'=' + S(c.from)}) << c.line;
    }
}

} // namespace
