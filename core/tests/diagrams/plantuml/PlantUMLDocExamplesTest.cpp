// The examples of the language reference, one file per diagram kind as people copy them:
// start markers of every kind, titles, skin parameters, comments and block comments, colours,
// quoted names with aliases, multi-line notes, swim lanes, composite states, style-free mind
// maps and outlines, data, wireframes, grammars, file trees, drawings, Chen diagrams and
// Gantt charts; also CRLF line ends with accented names, and a byte order mark in the text.

#include "core/diagrams/DiagramImport.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

// One example file and the model it reads into: nodes as "ID=Text" and edges (participants
// and events for a sequence), and the lines reported as not understood.
struct TDocExample {
    const char* file;
    TKVTDiagramKind kind;
    const char* title;
    TKVTFlowDirection direction;
    QStringList items;
    QStringList links;
    std::vector<int32_t> unread;
};

std::unique_ptr<TVLRDiagramModel> LoadExample(const char* file) {
    const TFixture fixture = ReadFixture("diagrams/plantuml/docs", file);
    EXPECT_EQ(KVTDiagramFormatFromExt(fixture.Path), dgPlantUML) << file;
    EXPECT_EQ(KVTDetectDiagramFormat(fixture.Text), dgPlantUML) << file;
    return KVTParseDiagram(fixture.Text, dgAuto, false);
}

} // namespace

TEST(PlantUMLDocExamples, ReadIntoTheModel) {
    const TDocExample examples[] = {
        {"act_doc.puml",
         dkFlowChart,
         "",
         fdTopDown,
         {"n1=", "n2=Graphviz installed?", "n3=process all\r\ndiagrams", "n4="},
         {"n1>n2 none/arrow", "n2>n3:yes none/arrow", "n2>n4:no none/arrow", "n3>n4 none/arrow"},
         {8, 9}},
        {"act_elseif.puml",
         dkFlowChart,
         "",
         fdTopDown,
         {"n1=", "n2=condition A", "n3=Text 1", "n4=Text 2", "n5=", "n6=Text else", "n7="},
         {"n1>n2 none/arrow", "n2>n3:yes none/arrow", "n3>n4 none/arrow", "n4>n5 none/arrow",
          "n2>n6:nothing none/arrow", "n6>n7 none/arrow"},
         {5}},
        {"act_lanes.puml",
         dkFlowChart,
         "",
         fdTopDown,
         {"n1=", "n2=foo1", "n3=foo2", "n4=foo3", "n5=foo4", "n6=foo5", "n7="},
         {"n1>n2 none/arrow", "n2>n3 none/arrow", "n3>n4 none/arrow", "n4>n5 none/arrow",
          "n5>n6 none/arrow", "n6>n7 none/arrow"},
         {}},
        {"act_while.puml",
         dkFlowChart,
         "",
         fdTopDown,
         {"n1=check filesize ?", "n2=read file", "n3=close file"},
         {"n1>n2:not empty none/arrow", "n2>n1 none/arrow", "n1>n3:empty none/arrow"},
         {}},
        {"archimate_doc.puml",
         dkFlowChart,
         "Archimate Sample - Internet Browser",
         fdLeftRight,
         {"businessActor=businessActor", "businessObject=businessObject",
          "applicationService=applicationService"},
         {"businessActor>businessObject:has fill/arrow",
          "applicationService>businessActor:serves none/arrow",
          "applicationService>businessObject:reads dotted none/arrow"},
         {7, 8, 9}},
        {"c4_doc.puml",
         dkFlowChart,
         "",
         fdLeftRight,
         {"personAlias=Label", "containerAlias=Label", "systemAlias=Label"},
         {"personAlias>containerAlias:Label none/arrow"},
         {}},
        {"chen_doc.puml",
         dkFlowChart,
         "",
         fdLeftRight,
         {"DIRECTOR=DIRECTOR", "CUSTOMER=CUSTOMER", "RENTED_TO=RENTED_TO"},
         {"RENTED_TO>CUSTOMER:1 none/none", "RENTED_TO>DIRECTOR:N none/none"},
         {3, 4, 5, 6, 8, 9, 10, 13, 16}},
        {"chrono_doc.puml",
         dkFlowChart,
         "",
         fdLeftRight,
         {"chronology_1=2020-07-01\r\nTask1", "chronology_2=2020-07-03\r\nTask2"},
         {"chronology_1>chronology_2 none/arrow"},
         {}},
        {"class_doc.puml",
         dkFlowChart,
         "",
         fdLeftRight,
         {"Class01=Class01", "Class02=Class02", "Class03=Class03", "Class04=Class04",
          "Class05=Class05", "Class06=Class06", "Class07=Class07", "Class08=Class08",
          "Class09=Class09", "Class10=Class10"},
         {"Class01>Class02 arrow/none", "Class03>Class04 fill/none", "Class05>Class06 rhombus/none",
          "Class07>Class08 dotted none/none", "Class09>Class10 none/none"},
         {}},
        {"class_full.puml",
         dkFlowChart,
         "",
         fdLeftRight,
         {"AbstractList=AbstractList", "List=List", "Collection=Collection",
          "AbstractCollection=AbstractCollection", "ArrayList=ArrayList", "TimeUnit=TimeUnit",
          "SuppressWarnings=SuppressWarnings", "Foo=Foo<? extends Element>",
          "Car #palegreen=Car #palegreen", "Car=Car", "Person=Person"},
         {"List>AbstractList arrow/none", "Collection>AbstractCollection arrow/none",
          "AbstractList>ArrayList arrow/none", "Car>Person:< owns none/none"},
         {3, 10, 11, 30, 33, 34}},
        {"component_doc.puml",
         dkFlowChart,
         "",
         fdLeftRight,
         {"First Component=First Component", "HTTP=HTTP", "Comp3=Last\r\ncomponent",
          "Comp4 [Last=Comp4 [Last", "Other Groups=Other Groups", "FTP=FTP", "MySql=MySql",
          "This is my folder=This is my folder"},
         {"First Component>HTTP:use dotted none/arrow", "First Component>FTP none/arrow"},
         {2, 6, 8, 13}},
        {"ditaa_doc.puml",
         dkFlowChart,
         "",
         fdLeftRight,
         {"ditaa_1=ditaa", "ditaa_2=Text", "ditaa_3=diagram", "ditaa_4=Document", "ditaa_5=!magic!",
          "ditaa_6=Lots of work"},
         {"ditaa_1>ditaa_2 none/arrow", "ditaa_2>ditaa_3 none/arrow", "ditaa_3>ditaa_4 none/arrow",
          "ditaa_4>ditaa_5 none/arrow", "ditaa_5>ditaa_6 none/arrow"},
         {}},
        {"ebnf_doc.puml",
         dkFlowChart,
         "Title",
         fdTopDown,
         {"grammar_1=digit_without_zero\r\n\"1\" | \"2\" | \"3\" | \"4\" | \"5\" | \"6\" | \"7\" | "
          "\"8\" | \"9\"",
          "grammar_2=digit\r\n\"0\" | digit_without_zero"},
         {"grammar_1>grammar_2 none/arrow"},
         {}},
        {"files_doc.puml",
         dkMindMap,
         "",
         fdLeftRight,
         {"files_root=/", "/abc.txt=abc.txt", "/foo=foo/", "/foo/bar.txt=bar.txt",
          "/foo/dummy.txt=dummy.txt", "/foo/sub=sub/", "/other=other/"},
         {"files_root>/abc.txt none/none", "files_root>/foo none/none",
          "/foo>/foo/bar.txt none/none", "/foo>/foo/dummy.txt none/none", "/foo>/foo/sub none/none",
          "files_root>/other none/none"},
         {7, 8, 9}},
        {"gantt_doc.puml",
         dkFlowChart,
         "",
         fdLeftRight,
         {"puml_gantt_project=Project\r\nstarts 2020-07-01",
          "puml_gantt_task_1=Prototype design\r\nlasts 15 days",
          "puml_gantt_task_2=Test prototype\r\nlasts 10 days", "puml_gantt_section_1=All example",
          "puml_gantt_task_3=Task 1 (1 day)\r\nlasts 1 day",
          "puml_gantt_task_4=T2 (5 days)\r\nlasts 5 days",
          "puml_gantt_task_5=Prototype completed\r\nhappens at [Test prototype]'s end"},
         {"puml_gantt_section_1>puml_gantt_task_3 none/none",
          "puml_gantt_section_1>puml_gantt_task_4 none/none",
          "puml_gantt_task_3>puml_gantt_task_4:end none/arrow",
          "puml_gantt_task_1>puml_gantt_task_2:end none/arrow",
          "puml_gantt_section_1>puml_gantt_task_5 none/none"},
         {}},
        {"json_doc.puml",
         dkMindMap,
         "",
         fdLeftRight,
         {"data_root=Data", "data_1=fruit\r\nApple", "data_2=size\r\nLarge",
          "data_3=color\r\nRed\", \"Green"},
         {"data_root>data_1 none/none", "data_root>data_2 none/none", "data_root>data_3 none/none"},
         {}},
        {"mindmap_colour.puml",
         dkMindMap,
         "",
         fdLeftRight,
         {"mind_1=Colors", "mind_2=Green", "mind_3=Rose", "mind_4=Blue"},
         {"mind_1>mind_2 none/none", "mind_1>mind_3 none/none", "mind_1>mind_4 none/none"},
         {}},
        {"mindmap_doc.puml",
         dkMindMap,
         "",
         fdLeftRight,
         {"mind_1=Debian", "mind_2=Ubuntu", "mind_3=Linux Mint", "mind_4=Kubuntu", "mind_5=Lubuntu",
          "mind_6=KDE Neon", "mind_7=LMDE", "mind_8=SolydXK", "mind_9=SteamOS",
          "mind_10=Raspbian with a very long name", "mind_11=Raspmbc => OSMC",
          "mind_12=Raspyfi => Volumio"},
         {"mind_1>mind_2 none/none", "mind_2>mind_3 none/none", "mind_2>mind_4 none/none",
          "mind_2>mind_5 none/none", "mind_2>mind_6 none/none", "mind_1>mind_7 none/none",
          "mind_1>mind_8 none/none", "mind_1>mind_9 none/none", "mind_1>mind_10 none/none",
          "mind_10>mind_11 none/none", "mind_10>mind_12 none/none"},
         {}},
        {"mindmap_sides.puml",
         dkMindMap,
         "",
         fdLeftRight,
         {"mind_1=OS", "mind_2=Ubuntu", "mind_3=Linux Mint", "mind_4=Kubuntu", "mind_5=LMDE",
          "mind_6=Windows 95", "mind_7=Windows 98", "mind_8=Windows NT", "mind_9=Windows 8"},
         {"mind_1>mind_2 none/none", "mind_2>mind_3 none/none", "mind_2>mind_4 none/none",
          "mind_1>mind_5 none/none", "mind_1>mind_6 none/none", "mind_1>mind_7 none/none",
          "mind_7>mind_8 none/none", "mind_8>mind_9 none/none"},
         {}},
        {"nwdiag_doc.puml",
         dkFlowChart,
         "",
         fdLeftRight,
         {"network_1=dmz", "web01=web01\r\naddress = \"210.x.x.1\"",
          "web02=web02\r\naddress = \"210.x.x.2\"", "network_2=internal", "db01=db01", "db02=db02"},
         {"network_1>web01 none/none", "network_1>web02 none/none", "network_2>web01 none/none",
          "network_2>web02 none/none", "network_2>db01 none/none", "network_2>db02 none/none"},
         {}},
        {"salt_doc.puml",
         dkFlowChart,
         "",
         fdTopDown,
         {"salt_1=Login", "salt_2=MyName   ", "salt_3=Password", "salt_4=****     ",
          "salt_5=Cancel", "salt_6=  OK   "},
         {"salt_1>salt_2 dotted none/none", "salt_2>salt_3 dotted none/none",
          "salt_3>salt_4 dotted none/none", "salt_4>salt_5 dotted none/none",
          "salt_5>salt_6 dotted none/none"},
         {}},
        {"seq_basic.puml",
         dkSequence,
         "",
         fdTopDown,
         {"Alice=Alice", "Bob=Bob"},
         {"Alice>Bob:Authentication Request filled",
          "Bob>Alice:Authentication Response dotted filled",
          "Alice>Bob:Another authentication Request filled"},
         {6}},
        {"seq_colour.puml",
         dkSequence,
         "",
         fdTopDown,
         {"Bob=Bob", "Alice=Alice", "L=I have a really\r\nlong name"},
         {"Alice>Bob:Authentication Request filled", "Bob>Alice:Authentication Response filled",
          "Bob>L:Log transaction filled"},
         {}},
        {"seq_crlf_accents.puml",
         dkSequence,
         "",
         fdTopDown,
         {"M=Señor Müller", "Zoë=Zoë"},
         {"M>Zoë:Grüße filled", "note right of Zoë,:Ärger"},
         {}},
        {"seq_decl.puml",
         dkSequence,
         "",
         fdTopDown,
         {"Foo=Participant", "Foo1=Actor", "Foo2=Boundary", "Foo3=Control", "Foo4=Entity",
          "Foo5=Database", "Foo6=Collections", "Foo7=Foo7"},
         {"Foo>Foo1:To actor filled", "Foo>Foo2:To boundary filled", "Foo>Foo3:To control filled",
          "Foo>Foo4:To entity filled", "Foo>Foo5:To database filled",
          "Foo>Foo6:To collections filled", "Foo>Foo7:To queue filled"},
         {9}},
        {"seq_full.puml",
         dkSequence,
         "Simple <b>communication</b> example",
         fdTopDown,
         {"User=User", "WS=Web Shop", "DB=Order DB"},
         {"User>WS:Place order filled", "WS>DB:INSERT filled", "DB>WS:id dotted filled",
          "WS>User:Confirmation dotted open", "WS>User:Error cross", "WS>WS:cleanup() filled"},
         {13, 16, 18, 20, 21, 22, 23, 25}},
        {"seq_notes.puml",
         dkSequence,
         "",
         fdTopDown,
         {"Alice=Alice", "Bob=Bob"},
         {"note left of Alice,:This is displayed\r\nleft of Alice.",
          "note right of Alice,:This is displayed right of Alice.",
          "note over Alice,:This is displayed over Alice.",
          "note over Bob,Alice:This is yet another\r\nexample of\r\na long note."},
         {13}},
        {"state_composite.puml",
         dkFlowChart,
         "",
         fdTopDown,
         {"__start__=", "NotShooting=NotShooting", "Idle=Idle", "Configuring=Configuring",
          "NewValueSelection=NewValueSelection", "NewValuePreview=NewValuePreview", "State1=State1",
          "State2=State2"},
         {"__start__>NotShooting none/arrow", "__start__>Idle none/arrow",
          "Idle>Configuring:EvConfig none/arrow", "Configuring>Idle:EvConfig none/arrow",
          "__start__>NewValueSelection none/arrow",
          "NewValueSelection>NewValuePreview:EvNewValue none/arrow",
          "NewValuePreview>NewValueSelection:EvNewValueRejected none/arrow",
          "NewValuePreview>NewValueSelection:EvNewValueSaved none/arrow",
          "State1>State2 none/arrow"},
         {}},
        {"state_doc.puml",
         dkFlowChart,
         "",
         fdTopDown,
         {"__start__=", "State1=State1", "__end__=", "State2=State2"},
         {"__start__>State1 none/arrow", "State1>__end__ none/arrow", "State1>State2 none/arrow",
          "State2>__end__ none/arrow"},
         {5, 6}},
        {"state_long.puml",
         dkFlowChart,
         "",
         fdTopDown,
         {"long1=Long State Name", "__start__=", "ProcessData=ProcessData"},
         {"__start__>long1 none/arrow", "long1>long1:New Data none/arrow",
          "long1>ProcessData:Enough Data none/arrow"},
         {3, 7}},
        {"timing_doc.puml",
         dkFlowChart,
         "",
         fdLeftRight,
         {"timing_1=Web User\r\nIdle", "timing_2=Web Browser\r\nIdle",
          "timing_3=Web User\r\nWaiting", "timing_4=Web Browser\r\nProcessing",
          "timing_5=Web Browser\r\nWaiting"},
         {"timing_1>timing_3:100 none/arrow", "timing_2>timing_4:100 none/arrow",
          "timing_4>timing_5:300 none/arrow"},
         {}},
        {"usecase_doc.puml",
         dkFlowChart,
         "",
         fdLeftRight,
         {"g=Guest", "Professional=Professional", "c=Chef", "fc=Food Critic",
          "Restaurant=Restaurant", "UC1=Eat Food", "UC2=Pay for Food", "UC3=Drink", "UC4=Review"},
         {"fc>UC4 none/arrow", "g>UC1 none/arrow", "g>UC2 none/arrow", "g>UC3 none/arrow"},
         {}},
        {"wbs_doc.puml",
         dkMindMap,
         "",
         fdLeftRight,
         {"mind_1=Business Process Modelling WBS", "mind_2=Launch the project",
          "mind_3=Complete Stakeholder Research", "mind_4=Initial Implementation Plan",
          "mind_5=Design phase", "mind_6=Model of AsIs Processes Completed",
          "mind_7=< Model of AsIs Processes Completed1",
          "mind_8=> Model of AsIs Processes Completed2",
          "mind_9=< Measure AsIs performance metrics", "mind_10=< Identify Quick Wins"},
         {"mind_1>mind_2 none/none", "mind_2>mind_3 none/none", "mind_2>mind_4 none/none",
          "mind_1>mind_5 none/none", "mind_5>mind_6 none/none", "mind_6>mind_7 none/none",
          "mind_6>mind_8 none/none", "mind_5>mind_9 none/none", "mind_5>mind_10 none/none"},
         {}},
        {"yaml_doc.puml",
         dkMindMap,
         "",
         fdLeftRight,
         {"data_root=Data", "data_1=fruit\r\nApple", "data_2=size\r\nLarge", "data_3=color",
          "data_4=Red", "data_5=Green"},
         {"data_root>data_1 none/none", "data_root>data_2 none/none", "data_root>data_3 none/none",
          "data_3>data_4 none/none", "data_3>data_5 none/none"},
         {}},
        {"json_person.puml",
         dkMindMap,
         "",
         fdLeftRight,
         {"data_root=Data", "data_1=firstName\r\nJohn", "data_2=lastName\r\nSmith",
          "data_3=isAlive\r\ntrue", "data_4=age\r\n27", "data_5=address",
          "data_6=streetAddress\r\n21 2nd Street", "data_7=city\r\nNew York", "data_8=state\r\nNY",
          "data_9=postalCode\r\n10021-3100", "data_10=phoneNumbers", "data_11=type\r\nhome",
          "data_12=number\r\n212 555-1234", "data_13=type\r\noffice",
          "data_14=number\r\n646 555-4567", "data_15=children", "data_16=spouse\r\nnull"},
         {"data_root>data_1 none/none", "data_root>data_2 none/none", "data_root>data_3 none/none",
          "data_root>data_4 none/none", "data_root>data_5 none/none", "data_5>data_6 none/none",
          "data_5>data_7 none/none", "data_5>data_8 none/none", "data_5>data_9 none/none",
          "data_root>data_10 none/none", "data_10>data_11 none/none", "data_10>data_12 none/none",
          "data_10>data_13 none/none", "data_10>data_14 none/none", "data_root>data_15 none/none",
          "data_root>data_16 none/none"},
         {}},
        {"mindmap_style.puml",
         dkMindMap,
         "",
         fdLeftRight,
         {"mind_1=Linux", "mind_2=NixOS", "mind_3=Debian", "mind_4=Ubuntu", "mind_5=Linux Mint",
          "mind_6=Kubuntu", "mind_7=Lubuntu", "mind_8=KDE Neon"},
         {"mind_1>mind_2 none/none", "mind_1>mind_3 none/none", "mind_3>mind_4 none/none",
          "mind_4>mind_5 none/none", "mind_4>mind_6 none/none", "mind_4>mind_7 none/none",
          "mind_4>mind_8 none/none"},
         {}},
        {"seq_activation.puml",
         dkSequence,
         "",
         fdTopDown,
         {"alice=alice", "bob=bob"},
         {"alice>bob:thanks filled"},
         {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"seq_border.puml",
         dkSequence,
         "",
         fdTopDown,
         {"A=A"},
         {"A>A:Internal call filled"},
         {2, 4, 7, 9, 11, 12, 13, 14}},
        {"seq_dividers.puml",
         dkSequence,
         "",
         fdTopDown,
         {"Alice=Alice", "Bob=Bob"},
         {"Alice>Bob:message 1 filled", "Bob>Alice:ok dotted filled", "Alice>Bob:message 2 filled",
          "Bob>Alice:ok dotted filled", "Alice>Bob:Authentication Request filled",
          "Bob>Alice:Good Bye ! dotted filled"},
         {4, 6, 8, 10}},
        {"state_concurrent.puml",
         dkFlowChart,
         "",
         fdTopDown,
         {"__start__=", "Active=Active", "NumLockOff=NumLockOff", "NumLockOn=NumLockOn",
          "CapsLockOff=CapsLockOff", "CapsLockOn=CapsLockOn", "ScrollLockOff=ScrollLockOff",
          "ScrollLockOn=ScrollLockOn"},
         {"__start__>Active none/arrow", "__start__>NumLockOff none/arrow",
          "NumLockOff>NumLockOn:EvNumLockPressed none/arrow",
          "NumLockOn>NumLockOff:EvNumLockPressed none/arrow", "__start__>CapsLockOff none/arrow",
          "CapsLockOff>CapsLockOn:EvCapsLockPressed none/arrow",
          "CapsLockOn>CapsLockOff:EvCapsLockPressed none/arrow",
          "__start__>ScrollLockOff none/arrow",
          "ScrollLockOff>ScrollLockOn:EvCapsLockPressed none/arrow"},
         {}},
        {"wbs_plus.puml",
         dkMindMap,
         "",
         fdLeftRight,
         {"mind_1=New Job", "mind_2=Decide on Job Requirements", "mind_3=Identity gaps",
          "mind_4=Review JDs", "mind_5=Sign-Up for courses", "mind_6=Volunteer", "mind_7=Reading",
          "mind_8=Checklist", "mind_9=Responsibilities", "mind_10=Location",
          "mind_11=CV Upload Done", "mind_12=CV Updated", "mind_13=Spelling & Grammar",
          "mind_14=Check dates", "mind_15=Skills", "mind_16=Recruitment sites chosen"},
         {"mind_1>mind_2 none/none", "mind_2>mind_3 none/none", "mind_2>mind_4 none/none",
          "mind_4>mind_5 none/none", "mind_4>mind_6 none/none", "mind_4>mind_7 none/none",
          "mind_2>mind_8 none/none", "mind_8>mind_9 none/none", "mind_8>mind_10 none/none",
          "mind_1>mind_11 none/none", "mind_11>mind_12 none/none", "mind_12>mind_13 none/none",
          "mind_12>mind_14 none/none", "mind_1>mind_15 none/none", "mind_11>mind_16 none/none"},
         {}},
        {"yaml_tabs.puml",
         dkMindMap,
         "",
         fdLeftRight,
         {"data_root=Data", "data_1=doe\r\na deer, a female deer",
          "data_2=ray\r\na drop of golden sun", "data_3=pi\r\n3.14159", "data_4=xmas\r\ntrue",
          "data_5=french-hens\r\n3", "data_6=calling-birds", "data_7=huey", "data_8=dewey",
          "data_9=louie", "data_10=fred", "data_11=xmas-fifth-day", "data_12=calling-birds\r\nfour",
          "data_13=french-hens\r\n3", "data_14=golden-rings\r\n5", "data_15=partridges",
          "data_16=count\r\n1", "data_17=location\r\na pear tree", "data_18=turtle-doves\r\ntwo"},
         {"data_root>data_1 none/none", "data_root>data_2 none/none", "data_root>data_3 none/none",
          "data_root>data_4 none/none", "data_root>data_5 none/none", "data_root>data_6 none/none",
          "data_6>data_7 none/none", "data_6>data_8 none/none", "data_6>data_9 none/none",
          "data_6>data_10 none/none", "data_root>data_11 none/none", "data_11>data_12 none/none",
          "data_11>data_13 none/none", "data_11>data_14 none/none", "data_11>data_15 none/none",
          "data_15>data_16 none/none", "data_15>data_17 none/none", "data_11>data_18 none/none"},
         {}},
        // A note written in quotes is whole on its line: the lines after it are read.
        {"act_notes.puml",
         dkFlowChart,
         "",
         fdTopDown,
         {"n1=", "n2=foo1", "n3=foo2", "n4="},
         {"n1>n2 none/arrow", "n2>n3 none/arrow", "n3>n4 none/arrow"},
         {}},
        {"state_notes.puml",
         dkFlowChart,
         "",
         fdTopDown,
         {"__start__=", "Active=Active", "Inactive=Inactive", "__end__="},
         {"__start__>Active none/arrow", "Active>Inactive none/arrow",
          "Inactive>__end__ none/arrow"},
         {}},
        {"usecase_notes.puml",
         dkFlowChart,
         "",
         fdLeftRight,
         {"User=User", "Use=Use", "Admin=Admin", "Start=Start", "N2=N2"},
         {"User>Use none/arrow", "Admin>Use none/arrow", "Start>N2 dotted none/none",
          "N2>Use dotted none/none"},
         {2, 3, 5}},
    };
    for (const TDocExample& e : examples) {
        SCOPED_TRACE(e.file);
        const auto m = LoadExample(e.file);
        EXPECT_EQ(m->Kind(), e.kind);
        EXPECT_EQ(m->Title(), S(e.title));
        EXPECT_EQ(m->Direction(), e.direction);
        const bool sequence = e.kind == dkSequence;
        EXPECT_EQ(sequence ? Participants(*m) : Nodes(*m), e.items);
        EXPECT_EQ(sequence ? Events(*m) : Edges(*m), e.links);
        EXPECT_EQ(DiagnosticLines(*m), e.unread);
        // Lines no reader understands, and statements a reader knows but cannot draw (an
        // activation, a frame, a fork): both are reported, never dropped.
        for (const TKVTDiagramDiagnostic& d : m->Diagnostics())
            EXPECT_TRUE(d.Code == S("PLANTUML_UNRECOGNIZED_LINE") ||
                        d.Code == S("PLANTUML_UNSUPPORTED_STATEMENT"))
                << d.Code.toStdString();
        ExpectSoundModel(*m, S(e.file));
    }
}

// What the table leaves out: shapes, sides and colours of the examples that carry them.
TEST(PlantUMLDocExamples, ShapesSidesAndColours) {
    const auto usecases = LoadExample("usecase_doc.puml");
    EXPECT_EQ(Shapes(*usecases), L({"g:ellipse", "Professional:predefined", "c:ellipse",
                                    "fc:ellipse", "Restaurant:predefined", "UC1:ellipse",
                                    "UC2:ellipse", "UC3:ellipse", "UC4:ellipse"}));

    const auto sides = LoadExample("mindmap_sides.puml");
    EXPECT_EQ(Sides(*sides), (QList<int>{0, 1, 1, 1, 1, -1, -1, -1, -1}));
    EXPECT_EQ(Shapes(*sides).first(), S("mind_1:ellipse"));

    // A WBS keeps its side marks as text; every line after the stars is on the right.
    const auto wbs = LoadExample("wbs_doc.puml");
    EXPECT_EQ(Sides(*wbs), (QList<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

    // Only the hexadecimal colour is taken; colour names after a hash sign are not.
    const auto colours = LoadExample("mindmap_colour.puml");
    QList<bool> given;
    for (const TKVTDiagNode& n : colours->Nodes())
        given.append(n.HasBackColor);
    EXPECT_EQ(given, (QList<bool>{false, false, true, false}));
    EXPECT_EQ(colours->Nodes()[2].BackColor, 0xFFFFBBCCu);

    // A style block: every node lightgreen, the nodes below the root (depth 1) white.
    const auto styled = LoadExample("mindmap_style.puml");
    EXPECT_EQ(Colors(*styled),
              (QList<TAlphaColor>{0xFF90EE90u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF90EE90u, 0xFF90EE90u,
                                  0xFF90EE90u, 0xFF90EE90u, 0xFF90EE90u}));

    const auto files = LoadExample("files_doc.puml");
    EXPECT_EQ(Shapes(*files), L({"files_root:predefined", "/abc.txt:document", "/foo:predefined",
                                 "/foo/bar.txt:document", "/foo/dummy.txt:document",
                                 "/foo/sub:predefined", "/other:predefined"}));

    // A shape tag on a line of its own tags no box: the drawing's boxes are all processes.
    const auto ditaa = LoadExample("ditaa_doc.puml");
    for (const TKVTDiagNode& n : ditaa->Nodes())
        EXPECT_EQ(n.Shape, ftProcess) << n.ID.toStdString();

    const auto chen = LoadExample("chen_doc.puml");
    EXPECT_EQ(Shapes(*chen), L({"DIRECTOR:database", "CUSTOMER:database", "RENTED_TO:decision"}));
}

// The examples without a line the readers leave out read the same in strict mode.
TEST(PlantUMLDocExamples, CleanExamplesPassStrictMode) {
    for (const char* file :
         {"act_lanes.puml", "act_while.puml", "c4_doc.puml", "class_doc.puml", "ebnf_doc.puml",
          "gantt_doc.puml", "json_doc.puml", "mindmap_doc.puml", "nwdiag_doc.puml", "salt_doc.puml",
          "seq_colour.puml", "seq_crlf_accents.puml", "state_composite.puml", "timing_doc.puml",
          "usecase_doc.puml", "wbs_doc.puml", "yaml_doc.puml"}) {
        const TFixture fixture = ReadFixture("diagrams/plantuml/docs", file);
        EXPECT_NO_THROW(KVTParseDiagram(fixture.Text, dgAuto, true)) << file;
    }
    // A frame around messages is not drawn: the strict form refuses it, naming its line.
    const TFixture full = ReadFixture("diagrams/plantuml/docs", "seq_full.puml");
    try {
        KVTParseDiagram(full.Text, dgAuto, true);
        ADD_FAILURE() << "seq_full.puml read strictly";
    } catch (const EKVTDiagramParseError& e) {
        EXPECT_EQ(e.Message(), S("PLANTUML_UNSUPPORTED_STATEMENT at line 13: The statement is "
                                 "recognized but is not rendered."));
    }
}

// A byte order mark that was decoded into the text (a file read without dropping it) leaves
// the start marker a marker: no line is reported and no node is made of it.
TEST(PlantUMLDocExamples, ByteOrderMarkBeforeTheStartMarker) {
    const char* const texts[] = {
        "@startuml\nAlice -> Bob : hi\n@enduml\n",
        "@startjson\n{\n\"a\": 1\n}\n@endjson\n",
        "@startebnf\nx = \"a\";\n@endebnf\n",
        "@startsalt\n{\n[OK] | [Cancel]\n}\n@endsalt\n",
        "@startmindmap\n* Root\n** Child\n@endmindmap\n",
    };
    for (const char* text : texts) {
        const QString plain = S(text);
        const auto expected = KVTParseDiagram(plain, dgAuto, false);
        const auto withMark = KVTParseDiagram(QChar(0xFEFF) + plain, dgAuto, true);
        EXPECT_TRUE(withMark->Diagnostics().isEmpty()) << text;
        EXPECT_EQ(Nodes(*withMark), Nodes(*expected)) << text;
        EXPECT_EQ(Events(*withMark), Events(*expected)) << text;
        EXPECT_EQ(withMark->Kind(), expected->Kind()) << text;
    }
    // Only the mark at the very start goes; the first line keeps everything else.
    TVLRDiagramModel model;
    EXPECT_EQ(TVLRPlantUMLParser::ContentLines(QChar(0xFEFF) + S("  A -> B : x"), model),
              L({"  A -> B : x"}));
}
