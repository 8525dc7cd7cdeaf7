#include "core/diagrams/DiagramImport.h"

#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TEST(DiagramImport, DetectFormatByContent) {
    const struct {
        const char* text;
        TKVTDiagramFormat format;
    } cases[] = {
        {"@startuml\nA -> B\n@enduml", dgPlantUML},
        {"graph TD\nA[\"mentions @startuml in a label\"] --> B", dgPlantUML},
        {"@STARTMINDMAP\n* root", dgPlantUML},
        {"  @startgantt", dgPlantUML},
        {"@startwbs", dgPlantUML},
        {"@startjson", dgPlantUML},
        {"@startyaml", dgPlantUML},
        {"@startchronology", dgPlantUML},
        {"@startsalt", dgPlantUML},
        {"@startebnf", dgPlantUML},
        {"@startregex", dgPlantUML},
        {"@startfiles", dgPlantUML},
        {"@startditaa", dgPlantUML},
        {"@startchen", dgPlantUML},
        {"@startuml(id=x)", dgPlantUML},
        {"@startumlx", dgMermaid}, // the word must end there
        {"@startdot", dgMermaid},  // not in the list
        {"@start uml", dgMermaid},
        {"graph TD\nA-->B", dgMermaid},
        {"", dgMermaid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVTDetectDiagramFormat(S(c.text)), c.format) << c.text;
}

TEST(DiagramImport, FormatFromExtension) {
    const struct {
        const char* name;
        TKVTDiagramFormat format;
    } cases[] = {
        {"flow.mmd", dgMermaid},
        {"C:\\Docs\\FLOW.MMD", dgMermaid},
        {"/home/u/chart.mermaid", dgMermaid},
        {"a.puml", dgPlantUML},
        {"a.PlantUML", dgPlantUML},
        {"a.pu", dgPlantUML},
        {"a.iuml", dgPlantUML},
        {"a.wsd", dgPlantUML},
        {"archive.mmd.txt", dgAuto},
        {"noext", dgAuto},
        {"dir.mmd/noext", dgAuto},
        {"dir.puml\\noext", dgAuto},
        {"trailing.", dgAuto},
        {"", dgAuto},
        {".mmd", dgMermaid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVTDiagramFormatFromExt(S(c.name)), c.format) << c.name;
}

TEST(DiagramImport, EmptyResult) {
    const auto model = KVTParseDiagram(QString(), dgAuto);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->Diagnostics().size(), 1);
    const TKVTDiagramDiagnostic& d = model->Diagnostics()[0];
    EXPECT_EQ(d.Severity, dsError);
    EXPECT_EQ(d.Line, 0);
    EXPECT_EQ(d.Code, S("DIAGRAM_EMPTY_RESULT"));
    EXPECT_EQ(d.MessageText, S("The diagram did not produce any renderable element."));
    EXPECT_TRUE(d.SourceText.isEmpty());
}

TEST(DiagramImport, ParticipantsAreNotEmpty) {
    const auto model = KVTParseDiagram(S("sequenceDiagram\nparticipant A"), dgMermaid, true);
    EXPECT_TRUE(model->Nodes().isEmpty());
    EXPECT_EQ(model->Participants().size(), 1);
    EXPECT_TRUE(model->Diagnostics().isEmpty());
}

TEST(DiagramImport, ReaderChosenByFormat) {
    // Mermaid text forced to PlantUML goes to the PlantUML reader, and the other way round.
    const auto mermaid = KVTParseDiagram(S("graph LR\nA-->B"), dgMermaid);
    EXPECT_EQ(mermaid->Edges().size(), 1);
    EXPECT_EQ(mermaid->Direction(), fdLeftRight);
    const auto detected = KVTParseDiagram(S("graph LR\nA-->B"), dgAuto);
    EXPECT_EQ(detected->Edges().size(), 1);

    // PlantUML text reaches the Mermaid reader only when that is asked for: its findings then
    // carry the Mermaid codes, and never otherwise.
    const QString plantUml = S("@startuml\nAlice -> Bob : hi\n@enduml");
    const auto hasMermaidCode = [](const TVLRDiagramModel& m) {
        for (const TKVTDiagramDiagnostic& d : m.Diagnostics())
            if (d.Code.startsWith(S("MERMAID_"))) return true;
        return false;
    };
    EXPECT_TRUE(hasMermaidCode(*KVTParseDiagram(plantUml, dgMermaid)));
    EXPECT_FALSE(hasMermaidCode(*KVTParseDiagram(plantUml, dgAuto)));
    EXPECT_FALSE(hasMermaidCode(*KVTParseDiagram(plantUml, dgPlantUML)));
}

TEST(DiagramImport, PlantUmlTextNeverCrashes) {
    // Whatever the PlantUML reader makes of it, the result is a model with diagnostics or
    // content, never an exception in non-strict mode.
    const auto model = KVTParseDiagram(S("@startuml\nAlice -> Bob : hi\n@enduml"), dgAuto);
    ASSERT_TRUE(model);
    EXPECT_TRUE(!model->Diagnostics().isEmpty() || !model->Participants().isEmpty() ||
                !model->Nodes().isEmpty());
}

// The message of the exception a strict parse raises, or "" when it returns a model.
QString StrictMessage(const char* text, TKVTDiagramFormat format = dgMermaid) {
    try {
        const auto model = KVTParseDiagram(S(text), format, true);
        EXPECT_TRUE(model);
        return QString();
    } catch (const EKVTDiagramParseError& e) {
        return e.Message();
    }
}

TEST(DiagramImport, StrictMode) {
    EXPECT_EQ(StrictMessage("graph TD\nA-->B"), QString());
    EXPECT_EQ(StrictMessage("graph TD\nA-->B\nA"),
              S("MERMAID_UNRECOGNIZED_LINE at line 3: The line was not recognized and was "
                "ignored."));
    EXPECT_EQ(StrictMessage("A-->B\nclassDef x fill:#fff\nA"),
              S("MERMAID_UNSUPPORTED_STATEMENT at line 2: The statement is recognized but is "
                "not rendered."));
    EXPECT_EQ(StrictMessage(""),
              S("DIAGRAM_EMPTY_RESULT: The diagram did not produce any renderable element."));
    // The reader's own warning comes before the empty result.
    EXPECT_EQ(StrictMessage("---\nclassDef x"),
              S("MERMAID_UNCLOSED_FRONTMATTER at line 1: Mermaid frontmatter has no closing "
                "--- delimiter."));
    // The exception is one of the library's own.
    EXPECT_THROW(KVTParseDiagram(S("%%"), dgMermaid, true), Exception);
}

TEST(DiagramImport, NonStrictKeepsAllDiagnostics) {
    const auto model = KVTParseDiagram(S("---\nclassDef x"), dgMermaid);
    EXPECT_EQ(Codes(*model), L({"MERMAID_UNCLOSED_FRONTMATTER@1", "MERMAID_UNSUPPORTED_STATEMENT@1",
                                "MERMAID_UNSUPPORTED_STATEMENT@2", "DIAGRAM_EMPTY_RESULT@0"}));
}

} // namespace
