#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TVLRDiagramModel Sequence(std::initializer_list<const char*> lines) {
    return Read(&TVLRPlantUMLParser::ParseSequence, lines);
}

TEST(PlantUMLSequence, ParticipantsWithAliases) {
    TVLRDiagramModel m;
    m.SetDirection(fdLeftRight);
    TVLRPlantUMLParser::ParseSequence(
        L({"participant \"Web Server\" as WS", "WS -> DB : query", "actor User #red",
           "Database \"Store\"", "collections Items as I #LightBlue", "boundary B as",
           "control C as \"quoted alias\""}),
        m);
    EXPECT_EQ(m.Kind(), dkSequence);
    EXPECT_EQ(m.Direction(), fdLeftRight); // left as it was
    EXPECT_EQ(Participants(m),
              L({"WS=Web Server", "DB=DB", "User=User", "Store=Store", "I=Items"}));
    EXPECT_EQ(Events(m), L({"WS>DB:query filled"}));
    EXPECT_TRUE(m.Nodes().isEmpty());
    EXPECT_TRUE(m.Edges().isEmpty());
}

TEST(PlantUMLSequence, LaterAliasRenames) {
    const TVLRDiagramModel m =
        Sequence({"A -> B : x", "participant \"Alice Smith\" as A", "participant A"});
    EXPECT_EQ(Participants(m), L({"A=Alice Smith", "B=B"}));
}

TEST(PlantUMLSequence, MessageArrows) {
    const struct {
        const char* line;
        const char* event; // "" when the line adds nothing
    } cases[] = {
        {"A -> B : x", "A>B:x filled"},
        {"A --> B : x", "A>B:x dotted filled"},
        {"A ->> B : x", "A>B:x open"},
        {"A -->> B : ok", "A>B:ok dotted open"},
        {"A ->x B : lost", "A>B:lost cross"},
        {"A -->x B : lost", "A>B:lost dotted cross"},
        {"A ->>x B : lost", "A>B:lost cross"},
        {"A ->o B : x", "A>B:x filled"},
        {"A -->o B : x", "A>B:x dotted filled"},
        {"A->B:", "A>B: filled"},
        {"A -> B :  <b>bold</b> &amp; \"q\" ", "A>B:<b>bold</b> & \"q\" filled"},
        {"\"Web Server\" -> \"My DB\" : q", "Web Server>My DB:q filled"},
        {"svc.api -> db.main : read", "svc.api>db.main:read filled"},
        // A name that starts with the letter of a head stays whole.
        {"Alice->order: place", "Alice>order:place filled"},
        {"Alice->xray: scan", "Alice>xray:scan filled"},
        {"Alice->>oven : bake", "Alice>oven:bake open"},
        {"A ->x\"B\" : quoted", "A>B:quoted cross"},
        // A message without a label is an ordinary message with an empty text.
        {"A -> B", "A>B: filled"},
        {"Alice --> Bob", "Alice>Bob: dotted filled"},
        {"A->>B", "A>B: open"},
        {"A ->x B  ", "A>B: cross"},
        {"\"Web Server\" -> DB", "Web Server>DB: filled"},
        // Not messages.
        {"A -> B ++", ""},
        {"A -> B C", ""},
        {"B <- A : x", ""},
        {"A -> B ++ : x", ""},
        {"A ---> B : x", ""},
        {"A -> : x", ""},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = Sequence({c.line});
        EXPECT_EQ(Events(m), *c.event ? L({c.event}) : QStringList()) << c.line;
        EXPECT_EQ(m.Participants().isEmpty(), !*c.event) << c.line;
    }
}

TEST(PlantUMLSequence, OneLineNotes) {
    const TVLRDiagramModel m =
        Sequence({"note over A, B : shared", "Note Right Of \"Web Server\" : one<br>two",
                  "note left of C: ", "note over A,B:x"});
    EXPECT_EQ(Events(m), L({"note over A,B:shared", "note right of Web Server,:one\r\ntwo",
                            "note left of C,:", "note over A,B:x"}));
    // The second participant of a note is not added.
    EXPECT_EQ(Participants(m), L({"A=A", "Web Server=Web Server", "C=C"}));
}

TEST(PlantUMLSequence, BlockNotes) {
    const TVLRDiagramModel m = Sequence(
        {"note left of A", "  line one  ", "", "line <br> two", "A -> B : inside", "endnote",
         "End Note", "note over \"X Y\", B", "text", "end note", "note right of C", "end note"});
    EXPECT_EQ(Events(m), L({"note left of A,:line one\r\nline <br> two\r\nA -> B : inside\r\n"
                            "endnote",
                            "note over X Y,B:text", "note right of C,:"}));
    EXPECT_EQ(Participants(m), L({"A=A", "X Y=X Y", "C=C"}));
}

TEST(PlantUMLSequence, BlockNoteColours) {
    // A colour after the participants is no part of their names, as in a declaration.
    const TVLRDiagramModel m = Sequence({"A -> B : x", "note left of A #aqua", "text", "end note",
                                         "note over A, B #FFAAAA", "both", "end note",
                                         "note right of #red", "alone", "end note"});
    EXPECT_EQ(Events(m), L({"A>B:x filled", "note left of A,:text", "note over A,B:both",
                            "note right of #red,:alone"}));
    EXPECT_EQ(Participants(m), L({"A=A", "B=B", "#red=#red"}));
}

TEST(PlantUMLSequence, UnclosedNoteSwallowsTheRest) {
    const TVLRDiagramModel m =
        Sequence({"A -> B : before", "note over A", "A -> B : after", "participant Z"});
    EXPECT_EQ(Events(m), L({"A>B:before filled"}));
    EXPECT_EQ(Participants(m), L({"A=A", "B=B"}));
}

TEST(PlantUMLSequence, OtherStatementsAreDropped) {
    const TVLRDiagramModel m = Sequence(
        {"A -> B : one", "alt ok", "else failure", "end", "== Phase ==", "...", "|||", "activate A",
         "deactivate A", "return done", "ref over A : x", "group g", "B -> A : two", "delay"});
    EXPECT_EQ(Events(m), L({"A>B:one filled", "B>A:two filled"}));
}

} // namespace
