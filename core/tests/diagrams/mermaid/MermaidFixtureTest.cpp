// Whole Mermaid files written the way people write them: headers with semicolons, frontmatter,
// styling statements, activations, multiplicities and mixed indentation.

#include "core/diagrams/DiagramImport.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

std::unique_ptr<TVLRDiagramModel> Load(const char* name) {
    const TFixture fixture = ReadFixture("diagrams/mermaid", name);
    EXPECT_EQ(KVTDiagramFormatFromExt(fixture.Path), dgMermaid);
    return KVTParseDiagram(fixture.Text, KVTDiagramFormatFromExt(fixture.Path));
}

TEST(MermaidFixtures, ReleasePipelineFlowchart) {
    const auto m = Load("flowchart_release_pipeline.mmd");
    EXPECT_EQ(m->Kind(), dkFlowChart);
    EXPECT_EQ(m->Direction(), fdTopDown);
    EXPECT_EQ(Nodes(*m), L({"Start=Push to main", "Lint=Run linters", "Build=Build artefacts",
                            "Tests=Tests green?", "Package=Package release",
                            "Notify=Notify the author", "Stage=Staging DB", "Canary=Canary",
                            "Prod=Promote", "Rollback=Roll back", "Done=Released"}));
    const TKVTFlowType shapes[] = {ftTerminator,  ftProcess,         ftPredefined, ftDecision,
                                   ftData,        ftManualInput,     ftDatabase,   ftStart,
                                   ftPreparation, ftManualOperation, ftEnd};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(m->Nodes()[i].Shape, shapes[i]) << i;
    EXPECT_EQ(Edges(*m), L({"Start>Lint none/arrow", "Lint>Build none/arrow",
                            "Build>Tests none/arrow", "Tests>Package:yes none/arrow",
                            "Tests>Notify:no none/arrow", "Notify>Start dotted none/arrow",
                            "Package>Stage none/arrow", "Package>Canary none/arrow",
                            "Stage>Prod:smoke passes none/arrow", "Canary>Rollback none/cross",
                            "Prod>Done none/arrow", "Rollback>Notify none/none"}));
    // Styling is reported as not drawn; the class assignment alone names a node again.
    EXPECT_EQ(Codes(*m), L({"MERMAID_UNSUPPORTED_STATEMENT@3", "MERMAID_UNSUPPORTED_STATEMENT@4",
                            "MERMAID_UNSUPPORTED_STATEMENT@13", "MERMAID_UNSUPPORTED_STATEMENT@14",
                            "MERMAID_UNSUPPORTED_STATEMENT@18", "MERMAID_UNRECOGNIZED_LINE@21",
                            "MERMAID_UNSUPPORTED_STATEMENT@23", "MERMAID_UNSUPPORTED_STATEMENT@24",
                            "MERMAID_UNSUPPORTED_STATEMENT@25"}));
}

TEST(MermaidFixtures, FrontmatterAndElkFlowchart) {
    const auto m = Load("flowchart_frontmatter.mmd");
    EXPECT_EQ(m->Direction(), fdLeftRight);
    EXPECT_TRUE(m->Title().isEmpty());
    EXPECT_EQ(Nodes(*m), L({"ticket=New ticket\r\n(email or portal)", "triage=Severity?",
                            "oncall=Page on-call", "queue=Team queue", "backlog=Backlog",
                            "resolved=Resolved"}));
    EXPECT_EQ(Edges(*m), L({"ticket>triage none/arrow", "triage>oncall:P1 none/arrow",
                            "triage>queue:P2 none/arrow", "triage>backlog:P3 & P4 none/arrow",
                            "oncall>resolved none/arrow", "queue>resolved none/arrow",
                            "backlog>resolved dotted none/arrow"}));
    EXPECT_TRUE(m->Diagnostics().isEmpty());
}

TEST(MermaidFixtures, LoginSequence) {
    const auto m = Load("sequence_login.mmd");
    EXPECT_EQ(m->Kind(), dkSequence);
    EXPECT_EQ(m->Title(), S("Login with a one-time code"));
    EXPECT_EQ(Participants(*m), L({"U=User", "W=Web app", "A=Auth service", "DB=Database"}));

    EXPECT_EQ(Events(*m),
              L({"U>W:Open /login filled", "W>U:Login form dotted filled",
                 "U>W:Submit name and password filled", "W>A:POST /session filled",
                 "A>DB:SELECT user filled", "DB>A:row dotted filled", "A>U:Send code (SMS) open",
                 "U>W:Enter code filled", "W>A:Verify code filled", "A>W:200 + token dotted filled",
                 "note right of W,:Token kept in a\r\nsecure cookie", "A>W:401 dotted cross",
                 "W>A:Refresh token filled", "note over U,W:Session established"}));
    EXPECT_EQ(m->SeqEvents()[11].Arrow, saCross);
    EXPECT_TRUE(m->SeqEvents()[11].Dotted);
    EXPECT_EQ(Codes(*m),
              L({"MERMAID_UNSUPPORTED_STATEMENT@2", "MERMAID_UNSUPPORTED_STATEMENT@15",
                 "MERMAID_UNSUPPORTED_STATEMENT@21", "MERMAID_UNSUPPORTED_STATEMENT@23",
                 "MERMAID_UNSUPPORTED_STATEMENT@24", "MERMAID_UNSUPPORTED_STATEMENT@26"}));
}

TEST(MermaidFixtures, OrderStates) {
    const auto m = Load("state_order.mmd");
    EXPECT_EQ(m->Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(*m),
              L({"__start__=", "Draft=The order can still be edited", "Submitted=Submitted",
                 "Review=Review", "Checking=Checking", "Approved=Approved", "Rejected=Rejected",
                 "__end__=", "Payment=Waiting for payment", "pay_choice=pay_choice", "Paid=Paid",
                 "Cancelled=Cancelled"}));
    EXPECT_EQ(m->Edges().size(), 14);
    EXPECT_EQ(DescribeEdge(m->Edges()[9]), S("pay_choice>Paid:[amount paid] none/arrow"));
    EXPECT_EQ(DescribeEdge(m->Edges()[13]), S("Rejected>Draft:edit none/arrow"));
    EXPECT_TRUE(m->Diagnostics().isEmpty());
}

TEST(MermaidFixtures, ShopClasses) {
    const auto m = Load("class_shop.mmd");
    EXPECT_EQ(m->Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(*m),
              L({"Customer=Customer", "Order=Order", "OrderLine=OrderLine", "Money=Money",
                 "Payable=Payable", "Status=Status", "Product=Product",
                 "DigitalProduct=DigitalProduct", "PhysicalProduct=PhysicalProduct", "Cart=Cart"}));
    EXPECT_EQ(ShapeOf(*m, S("Status")), ftData);
    EXPECT_EQ(
        Edges(*m),
        L({"Customer>Order:places none/arrow", "Order>OrderLine:contains fill/none",
           "Order>Status rhombus/none", "Order>Payable dotted none/arrow",
           "OrderLine>Product none/arrow", "Product>DigitalProduct arrow/none",
           "Product>PhysicalProduct arrow/none", "Cart>Product:refers to dotted none/arrow"}));
    EXPECT_TRUE(m->Diagnostics().isEmpty());
}

TEST(MermaidFixtures, LibraryEntities) {
    const auto m = Load("er_library.mmd");
    EXPECT_EQ(m->Title(), S("Library loans"));
    EXPECT_EQ(Nodes(*m),
              L({"MEMBER=MEMBER", "LOAN=LOAN", "BOOK=BOOK", "COPY=COPY", "AUTHOR=AUTHOR"}));
    EXPECT_EQ(Edges(*m), L({"MEMBER>LOAN:borrows  [||--o{] none/none",
                            "BOOK>COPY:has copies  [||--o{] none/none",
                            "COPY>LOAN:is lent in  [||--o{] none/none",
                            "AUTHOR>BOOK:writes  [}|..|{] dotted none/none"}));
    EXPECT_TRUE(m->Diagnostics().isEmpty());
}

TEST(MermaidFixtures, ReleaseMindMap) {
    const auto m = Load("mindmap_release.mmd");
    EXPECT_EQ(m->Kind(), dkMindMap);
    EXPECT_EQ(Nodes(*m), L({"mind_1=Release 2.0", "mind_2=Features", "mind_3=Dark mode",
                            "mind_4=Offline sync", "mind_5=Export to PDF", "mind_6=Fixes",
                            "mind_7=Crash on start", "mind_8=Memory leak", "mind_9=Docs",
                            "mind_10=User guide", "mind_11=API reference"}));
    EXPECT_EQ(ShapeOf(*m, S("mind_1")), ftEllipse);
    EXPECT_EQ(ShapeOf(*m, S("mind_8")), ftPreparation);
    EXPECT_EQ(Edges(*m),
              L({"mind_1>mind_2 none/none", "mind_2>mind_3 none/none", "mind_2>mind_4 none/none",
                 "mind_2>mind_5 none/none", "mind_1>mind_6 none/none", "mind_6>mind_7 none/none",
                 "mind_6>mind_8 none/none", "mind_1>mind_9 none/none", "mind_9>mind_10 none/none",
                 "mind_9>mind_11 none/none"}));
}

TEST(MermaidFixtures, BrakeRequirements) {
    const auto m = Load("requirements_brakes.mmd");
    EXPECT_EQ(Nodes(*m), L({"brake_req=The car stops within 40 m from 100 km/h.",
                            "response_req=Brake response below 150 ms", "abs_req=ABS is mandatory.",
                            "brake_unit=brake_unit", "bench_test=bench_test"}));
    EXPECT_EQ(ShapeOf(*m, S("abs_req")), ftDecision);
    EXPECT_EQ(ShapeOf(*m, S("bench_test")), ftProcess);
    EXPECT_EQ(Edges(*m), L({"brake_req>response_req:contains none/arrow",
                            "brake_req>abs_req:derives none/arrow",
                            "brake_unit>brake_req:satisfies none/arrow",
                            "bench_test>response_req:verifies none/arrow",
                            "abs_req>brake_unit:traces dotted none/arrow"}));
}

TEST(MermaidFixtures, FlowchartLinkForms) {
    // A one-line header with statements after semicolons, then every link form of the language.
    const auto m = Load("flowchart_link_forms.mmd");
    EXPECT_EQ(m->Direction(), fdLeftRight);
    EXPECT_EQ(m->NodeIndexOf(S("graph")), -1);
    EXPECT_EQ(Nodes(*m), L({"intake=Intake form", "review=Complete?", "plan=Plan store",
                            "audit=Audit trail", "sync=Sync job", "mirror=Mirror",
                            "stale=Stale copy", "archive=Archive", "purge=Purge"}));
    EXPECT_EQ(Edges(*m), L({"intake>review none/arrow", "review>intake:No none/arrow",
                            "review>plan:Yes none/arrow", "plan>audit dotted none/none",
                            "plan>sync arrow/arrow", "sync>mirror circle/circle",
                            "mirror>stale cross/cross", "audit>archive:signed off none/none",
                            "archive>purge none/arrow", "purge>intake:later dotted none/arrow"}));
    EXPECT_EQ(Codes(*m), L({"MERMAID_UNSUPPORTED_STATEMENT@9", "MERMAID_UNSUPPORTED_STATEMENT@10",
                            "MERMAID_UNSUPPORTED_STATEMENT@12", "MERMAID_UNSUPPORTED_STATEMENT@14",
                            "MERMAID_UNSUPPORTED_STATEMENT@15"}));
}

TEST(MermaidFixtures, PaymentClasses) {
    const auto m = Load("class_interfaces.mmd");
    EXPECT_EQ(m->Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(*m), L({"Invoice=Invoice (draft or final)", "Line=Line", "Money=Money",
                            "Quote=Quote", "IPayable=IPayable"}));
    EXPECT_EQ(Edges(*m), L({"Invoice>Line:holds fill/fill", "Invoice>Quote arrow/arrow",
                            "Invoice>Money none/arrow", "IPayable>Invoice none/none",
                            "Line>Money:priced in dotted none/arrow"}));
    EXPECT_TRUE(m->Diagnostics().isEmpty());
}

TEST(MermaidFixtures, DoorStates) {
    const auto m = Load("state_notes.mmd");
    EXPECT_EQ(Nodes(*m),
              L({"__start__=", "Closed=Closed", "Open=Open", "Locked=Locked", "__end__="}));
    EXPECT_EQ(Edges(*m), L({"__start__>Closed none/arrow", "Closed>Open:push none/arrow",
                            "Open>Closed:release none/arrow", "Open>Locked none/arrow",
                            "Locked>__end__ none/arrow"}));
    EXPECT_TRUE(m->Diagnostics().isEmpty());
}

TEST(MermaidFixtures, ClassMembersAndAnnotationsOnLinesOfTheirOwn) {
    const auto m = Load("class_members.mmd");
    EXPECT_EQ(Shapes(*m), L({"Creature:process?", "Penguin:process?", "Lion:process?",
                             "Feeder:process", "Keeper:process"}));
    EXPECT_EQ(Edges(*m),
              L({"Creature>Penguin arrow/none", "Creature>Lion arrow/none",
                 "Keeper>Feeder dotted none/arrow", "Keeper>Creature:looks after none/arrow"}));
    // Members and annotations describe classes: nothing is reported, and the member that
    // holds ".." is no relation.
    EXPECT_EQ(DiagnosticTexts(*m), QStringList());
}

TEST(MermaidFixtures, MindMapWithMarkdownStringsOverSeveralLines) {
    const auto m = Load("mindmap_markdown.mmd");
    EXPECT_EQ(Texts(*m), L({"mind_1=`**Trip** planning|across two lines`",
                            "mind_2=`Getting there by *train*`", "mind_3=Buy tickets",
                            "mind_4=`Where to|sleep`", "mind_5=Hotel near the station",
                            "mind_6=Local dishes"}));
    EXPECT_EQ(Shapes(*m), L({"mind_1:ellipse", "mind_2:process", "mind_3:process",
                             "mind_4:process", "mind_5:process", "mind_6:process"}));
    // The lines that go on a string, written at the left margin, start no trees of their own.
    EXPECT_EQ(Edges(*m), L({"mind_1>mind_2 none/none", "mind_2>mind_3 none/none",
                            "mind_1>mind_4 none/none", "mind_4>mind_5 none/none",
                            "mind_1>mind_6 none/none"}));
}

TEST(MermaidFixtures, DirectiveAccessibilityAndQuotedTextsWithCrLf) {
    const auto m = Load("flowchart_accessible_quoted.mmd");
    EXPECT_EQ(m->Direction(), fdTopDown);
    EXPECT_EQ(Texts(*m), L({"start=submit(order)", "check=items[0] in stock?",
                            "pay=Paiement (carte)", "wait=Attendre l'arrivée",
                            "ship=Expédition [entrepôt]"}));
    EXPECT_EQ(Shapes(*m), L({"start:terminator", "check:decision", "pay:data", "wait:predefined",
                             "ship:database"}));
    EXPECT_EQ(Edges(*m), L({"start>check none/arrow", "check>pay:Oui none/arrow",
                            "check>wait:Non none/arrow", "pay>ship none/arrow",
                            "wait>check dotted none/arrow"}));
    // The two accessibility statements are not drawn; the directive is configuration.
    EXPECT_EQ(Codes(*m), L({"MERMAID_UNSUPPORTED_STATEMENT@8", "MERMAID_UNSUPPORTED_STATEMENT@9"}));
}

TEST(MermaidFixtures, StrictModeAcceptsCleanFiles) {
    for (const char* name : {"flowchart_frontmatter.mmd", "state_order.mmd", "class_shop.mmd",
                             "er_library.mmd", "mindmap_release.mmd", "requirements_brakes.mmd",
                             "class_interfaces.mmd", "state_notes.mmd", "class_members.mmd",
                             "mindmap_markdown.mmd"}) {
        const QString text = ReadFixture("diagrams/mermaid", name).Text;
        EXPECT_NO_THROW(KVTParseDiagram(text, dgAuto, true)) << name;
    }
}

} // namespace
