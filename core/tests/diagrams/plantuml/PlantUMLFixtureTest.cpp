// Whole PlantUML files written the way people write them: themes, skin parameters, titles,
// activations, fragments, notes, swim lanes, class bodies, style blocks and calendar lines.

#include "core/diagrams/DiagramImport.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

std::unique_ptr<TVLRDiagramModel> LoadPlantUML(const char* name) {
    const TFixture fixture = ReadFixture("diagrams/plantuml", name);
    EXPECT_EQ(KVTDiagramFormatFromExt(fixture.Path), dgPlantUML);
    EXPECT_EQ(KVTDetectDiagramFormat(fixture.Text), dgPlantUML);
    // These files read without a warning, so the strict form returns the same model.
    return KVTParseDiagram(fixture.Text, dgAuto, true);
}

// A file with lines the readers do not understand (unread) or statements they know but cannot
// draw (unheld: activations, frames, dividers): it is read leniently, each of those lines is
// reported with its number in the file, and the strict form refuses the file.
std::unique_ptr<TVLRDiagramModel> LoadReporting(const char* name,
                                                const std::vector<int32_t>& unread,
                                                const std::vector<int32_t>& unheld = {}) {
    const TFixture fixture = ReadFixture("diagrams/plantuml", name);
    EXPECT_THROW(KVTParseDiagram(fixture.Text, dgAuto, true), EKVTDiagramParseError) << name;
    auto m = KVTParseDiagram(fixture.Text, dgAuto, false);
    std::vector<int32_t> reported = unread;
    reported.insert(reported.end(), unheld.begin(), unheld.end());
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(DiagnosticLines(*m), reported) << name;
    for (const TKVTDiagramDiagnostic& d : m->Diagnostics()) {
        EXPECT_EQ(d.Severity, dsWarning);
        const bool known = std::find(unheld.begin(), unheld.end(), d.Line) != unheld.end();
        EXPECT_EQ(d.Code,
                  known ? S("PLANTUML_UNSUPPORTED_STATEMENT") : S("PLANTUML_UNRECOGNIZED_LINE"))
            << d.Line;
        EXPECT_EQ(d.MessageText, known ? S("The statement is recognized but is not rendered.")
                                       : S("The line was not recognized and was ignored."))
            << d.Line;
    }
    return m;
}

TEST(PlantUMLFixtures, CheckoutSequence) {
    // The message with an activation mark behind its receiver is not read.
    const auto m = LoadReporting("sequence_checkout.puml", {32}, {14, 18, 21, 23, 24, 30, 31, 33});
    EXPECT_EQ(m->Kind(), dkSequence);
    EXPECT_EQ(m->Title(), S("Checkout <b>flow</b>"));
    EXPECT_EQ(Participants(*m),
              L({"C=Customer", "Shop=Web Shop", "Payment=Payment", "DB=Order DB"}));
    EXPECT_EQ(
        Events(*m),
        L({"C>Shop:Place order filled", "Shop>DB:INSERT order filled",
           "DB>Shop:order id dotted filled", "Shop>Payment:authorize(amount) open",
           "Payment>Shop:approved dotted open", "note right of Payment,:3-D Secure\r\nmay apply",
           "Payment>Shop:declined cross", "Shop>C:Confirmation mail filled",
           "note over C,Shop:The mail contains\r\nthe <b>invoice</b>"}));
    EXPECT_TRUE(m->Nodes().isEmpty());
    ASSERT_EQ(m->Diagnostics().size(), 9);
    EXPECT_EQ(m->Diagnostics()[7].SourceText, S("C -> Shop ++ : Return item"));
}

TEST(PlantUMLFixtures, OrderActivity) {
    const auto m = LoadPlantUML("activity_order.puml");
    EXPECT_EQ(m->Kind(), dkFlowChart);
    EXPECT_EQ(m->Direction(), fdTopDown);
    EXPECT_EQ(m->Title(), S("Order handling"));
    EXPECT_EQ(Nodes(*m), L({"n1=", "n2=Receive order", "n3=In stock?", "n4=Reserve items",
                            "n5=Order from supplier", "n6=Items left to pack?", "n7=Pack item",
                            "n8=Ship parcel", "n9=Send invoice", "n10="}));
    EXPECT_EQ(FlowTypes(*m),
              (QList<TKVTFlowType>{ftStart, ftProcess, ftDecision, ftProcess, ftProcess, ftDecision,
                                   ftProcess, ftProcess, ftProcess, ftEnd}));
    EXPECT_EQ(Edges(*m), L({"n1>n2 none/arrow", "n2>n3 none/arrow", "n3>n4:yes none/arrow",
                            "n3>n5:no none/arrow", "n5>n6 none/arrow", "n4>n6 none/arrow",
                            "n6>n7:yes none/arrow", "n7>n6 none/arrow", "n6>n8:done none/arrow",
                            "n8>n9 none/arrow", "n9>n10 none/arrow"}));
}

TEST(PlantUMLFixtures, ShopClasses) {
    const auto m = LoadPlantUML("class_shop.puml");
    EXPECT_EQ(m->Kind(), dkFlowChart);
    EXPECT_EQ(m->Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(*m),
              L({"Entity=Entity", "Order=Order", "OrderLine=OrderLine", "Payable=Payable",
                 "Status=Status", "billing=billing", "Invoice=Invoice"}));
    EXPECT_EQ(FlowTypes(*m), (QList<TKVTFlowType>{ftProcess, ftProcess, ftProcess, ftEllipse,
                                                  ftData, ftPredefined, ftProcess}));
    EXPECT_EQ(Edges(*m),
              L({"Entity>Order arrow/none", "Order>OrderLine:contains fill/none",
                 "Order>Payable dotted none/arrow", "Order>Status:state none/arrow",
                 "Invoice>Order rhombus/none", "Invoice>Payable:uses dotted none/arrow"}));
}

TEST(PlantUMLFixtures, DoorStates) {
    // A transition with a direction in its arrow is not read.
    const auto m = LoadReporting("state_door.puml", {15});
    EXPECT_EQ(m->Kind(), dkFlowChart);
    EXPECT_EQ(m->Direction(), fdTopDown);
    EXPECT_EQ(Nodes(*m), L({"Open=Door is open", "Closed=Closed", "Unlocked=Unlocked",
                            "Locked=Locked", "__start__=", "__end__="}));
    EXPECT_EQ(Edges(*m), L({"__start__>Unlocked none/arrow", "Unlocked>Locked:lock none/arrow",
                            "Locked>Unlocked:unlock none/arrow", "__start__>Closed none/arrow",
                            "Closed>Open:open none/arrow", "Open>Closed:close none/arrow",
                            "Closed>__end__ none/arrow"}));
}

TEST(PlantUMLFixtures, ReleaseMindMap) {
    const auto m = LoadPlantUML("mindmap_release.puml");
    EXPECT_EQ(m->Kind(), dkMindMap);
    EXPECT_EQ(m->Title(), S("Release plan"));
    EXPECT_EQ(Nodes(*m), L({"mind_1=Release 2.0", "mind_2=Features", "mind_3=Import PlantUML",
                            "mind_4=Export SVG", "mind_5=Bugs", "mind_6=Docs", "mind_7=Manual",
                            "mind_8=Website"}));
    EXPECT_EQ(Sides(*m), (QList<int>{0, 1, 1, 1, 1, -1, -1, -1}));
    EXPECT_EQ(Colors(*m), (QList<TAlphaColor>{0xFFFFFFFFu, 0xFFDDEEFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                              0xFFFF8888u, 0xFFDDEEFFu, 0xFFFFFFFFu, 0xFFDDEEFFu}));
    EXPECT_EQ(Edges(*m),
              L({"mind_1>mind_2 none/none", "mind_2>mind_3 none/none", "mind_2>mind_4 none/none",
                 "mind_1>mind_5 none/none", "mind_1>mind_6 none/none", "mind_6>mind_7 none/none",
                 "mind_1>mind_8 none/none"}));
}

TEST(PlantUMLFixtures, ServiceYaml) {
    const auto m = LoadPlantUML("data_service.puml");
    EXPECT_EQ(m->Kind(), dkMindMap);
    EXPECT_EQ(Nodes(*m),
              L({"data_root=Data", "data_1=service", "data_2=name\r\norders", "data_3=port\r\n8080",
                 "data_4=replicas\r\n-1", "data_5=env", "data_6=DEBUG\r\nfalse", "data_7=-verbose",
                 "data_8=owners", "data_9=\"Ann\"", "data_10=Bob"}));
    EXPECT_EQ(Edges(*m),
              L({"data_root>data_1 none/none", "data_1>data_2 none/none", "data_1>data_3 none/none",
                 "data_1>data_4 none/none", "data_1>data_5 none/none", "data_5>data_6 none/none",
                 "data_5>data_7 none/none", "data_1>data_8 none/none", "data_8>data_9 none/none",
                 "data_8>data_10 none/none"}));
}

TEST(PlantUMLFixtures, ReleaseGantt) {
    const auto m = LoadPlantUML("gantt_release.puml");
    EXPECT_EQ(m->Kind(), dkFlowChart);
    EXPECT_EQ(m->Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(*m),
              L({"puml_gantt_project=Project\r\nstarts 2024-03-01", "puml_gantt_section_1=Build",
                 "puml_gantt_task_1=Design\r\nlasts 5 days",
                 "puml_gantt_task_2=Implementation\r\nlasts 10 days", "puml_gantt_section_2=Verify",
                 "puml_gantt_task_3=Testing\r\nstarts at [Implementation]'s end",
                 "puml_gantt_task_4=Release\r\nhappens at [Testing]'s end"}));
    EXPECT_EQ(Edges(*m), L({"puml_gantt_section_1>puml_gantt_task_1 none/none",
                            "puml_gantt_section_1>puml_gantt_task_2 none/none",
                            "puml_gantt_task_1>puml_gantt_task_2:end none/arrow",
                            "puml_gantt_section_2>puml_gantt_task_3 none/none",
                            "puml_gantt_task_2>puml_gantt_task_3:end none/arrow",
                            "puml_gantt_section_2>puml_gantt_task_4 none/none"}));
}

TEST(PlantUMLFixtures, BankingC4) {
    const auto m = LoadPlantUML("c4_banking.puml");
    EXPECT_EQ(m->Kind(), dkFlowChart);
    EXPECT_EQ(m->Direction(), fdLeftRight);
    EXPECT_EQ(m->Title(), S("Internet banking <i>containers</i>"));
    EXPECT_EQ(Nodes(*m),
              L({"customer=Personal Customer", "web=Web Application", "api=API Application",
                 "db=Database", "mail=E-mail System", "audit=audit"}));
    EXPECT_EQ(FlowTypes(*m), (QList<TKVTFlowType>{ftEllipse, ftProcess, ftProcess, ftDatabase,
                                                  ftProcess, ftProcess}));
    EXPECT_FALSE(m->Nodes().last().HasShape);
    EXPECT_EQ(Edges(*m), L({"customer>web:Uses none/arrow", "web>api:Calls none/arrow",
                            "db>api:Reads from and writes to none/arrow",
                            "api>mail:Sends e-mail using none/arrow", "api>audit none/arrow"}));
}

TEST(PlantUMLFixtures, OrderClassesWithStereotypesAndMultiplicities) {
    const auto m = LoadPlantUML("class_orders.puml");
    EXPECT_EQ(m->Kind(), dkFlowChart);
    // Stereotypes and generic parameters leave the IDs bare, so each class is one node;
    // commented-out relations add nothing.
    EXPECT_EQ(Nodes(*m),
              L({"Customer=Customer", "Order=Order", "OrderLine=OrderLine", "Product=Product Item",
                 "Repository=Repository<T>", "OrderStatus=OrderStatus"}));
    for (const TKVTDiagNode& n : m->Nodes())
        EXPECT_TRUE(n.HasShape) << n.ID.toStdString();
    EXPECT_EQ(Edges(*m),
              L({"Customer>Order:places none/arrow", "Order>OrderLine:contains fill/none",
                 "OrderLine>Product none/arrow", "Order>OrderStatus:status none/arrow",
                 "Repository>Order dotted arrow/none"}));
}

TEST(PlantUMLFixtures, LoginSequenceWithUnlabelledReplies) {
    // The activation and the frame are reported, not drawn.
    const auto m = LoadReporting("sequence_login.puml", {}, {14, 19});
    EXPECT_EQ(m->Kind(), dkSequence);
    EXPECT_EQ(m->Title(), S("Sign-in"));
    EXPECT_EQ(Participants(*m),
              L({"User=User", "Web=Web App", "Auth=Auth Service", "Users=Users"}));
    EXPECT_EQ(Events(*m), L({"User>Web:open sign-in page filled", "Web>User: filled",
                             "User>Web:submit credentials filled", "Web>Auth: filled",
                             "Auth>Users:find user filled", "Users>Auth: dotted filled",
                             "Auth>Web:token dotted filled", "Web>User: open"}));
    EXPECT_EQ(m->SeqEvents().last().Arrow, saOpen);
}

TEST(PlantUMLFixtures, SequenceWithReversedRepliesNotesAndLoops) {
    // Replies written right to left, notes and loop headers with ".." or "--" in their prose
    // keep the text a sequence diagram.
    const auto m = LoadReporting("sequence_replies.puml", {8}, {10, 13});
    EXPECT_EQ(m->Kind(), dkSequence);
    EXPECT_EQ(m->Title(), S("Token refresh"));
    EXPECT_EQ(Participants(*m), L({"Alice=Alice", "Bob=Bob"}));
    // The reply written right to left is not read by the sequence reader, and reported.
    EXPECT_EQ(Events(*m), L({"Alice>Bob:Authentication Request filled",
                             "Bob>Alice:Authentication Response dotted filled",
                             "Alice>Bob:Another authentication Request filled",
                             "note right of Bob,:checking the token...", "Alice>Bob:refresh filled",
                             "Bob>Alice:new token dotted filled",
                             "note left of Alice,:Sessions end\r\nafter -- at most -- 8 hours."}));
    EXPECT_TRUE(m->Nodes().isEmpty());
}

TEST(PlantUMLFixtures, RestaurantUseCasesWithLongerArrows) {
    const auto m = LoadPlantUML("usecase_restaurant.puml");
    EXPECT_EQ(m->Kind(), dkFlowChart);
    EXPECT_EQ(m->Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(*m), L({"g=Guest", "Professional=Professional", "c=Chef", "fc=Food Critic",
                            "Restaurant=Restaurant", "UC1=Eat Food", "UC2=Pay for Food",
                            "UC3=Drink", "UC4=Review"}));
    EXPECT_EQ(FlowTypes(*m),
              (QList<TKVTFlowType>{ftEllipse, ftPredefined, ftEllipse, ftEllipse, ftPredefined,
                                   ftEllipse, ftEllipse, ftEllipse, ftEllipse}));
    EXPECT_EQ(Edges(*m), L({"fc>UC4 none/arrow", "g>UC1 none/arrow", "g>UC2 none/arrow",
                            "g>UC3:optional dotted none/arrow", "c>Restaurant arrow/fill"}));
}

TEST(PlantUMLFixtures, ClassTreeWithKeywordNamedClass) {
    const auto m = LoadPlantUML("class_tree.puml");
    EXPECT_EQ(m->Kind(), dkFlowChart);
    EXPECT_EQ(Nodes(*m), L({"Node=Node", "Leaf=Leaf", "Branch=Branch", "Object=Object"}));
    EXPECT_FALSE(m->Nodes().last().HasShape); // met only as a relation end
    EXPECT_EQ(Edges(*m), L({"Object>Node arrow/none", "Node>Leaf arrow/none",
                            "Node>Branch arrow/none", "Branch>Node:children rhombus/none"}));
}

} // namespace
