// The PlantUML readers take any text: random and malformed input must neither raise nor break
// the model's invariants. Run under the sanitizers, these tests also catch memory errors.

#include "core/diagrams/DiagramImport.h"
#include "core/diagrams/DiagramText.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

using P = TVLRPlantUMLParser;

// The model's invariants; the findings of the PlantUML reader itself are the fallback warning,
// lines it did not understand and statements it knows but cannot draw, each with the number
// of a line of the text.
void ExpectSoundPumlModel(const TVLRDiagramModel& m, const QString& text) {
    ASSERT_NO_FATAL_FAILURE(ExpectSoundModel(m, text));
    const qsizetype lineCount = SplitDiagramLines(text).size();
    for (const TKVTDiagramDiagnostic& d : m.Diagnostics()) {
        if (d.Code == u"PLANTUML_UNRECOGNIZED_LINE" || d.Code == u"PLANTUML_PATH_TOO_DEEP" ||
            d.Code == u"PLANTUML_UNSUPPORTED_STATEMENT") {
            ASSERT_GE(d.Line, 1) << text.toStdString();
            ASSERT_LE(d.Line, lineCount) << text.toStdString();
            continue;
        }
        ASSERT_TRUE(d.Code == u"PLANTUML_KIND_FALLBACK" || d.Code == u"DIAGRAM_EMPTY_RESULT")
            << d.Code.toStdString();
    }
}

// Runs the dispatcher and every kind reader on the text; any exception fails.
void ReadWithEveryPlantReader(const QString& text) {
    static constexpr TDiagramReader readers[] = {
        &P::ParseSequence,  &P::ParseActivity,   &P::ParseState, &P::ParseMindMap,
        &P::ParseArchimate, &P::ParseStructure,  &P::ParseC4,    &P::ParseTiming,
        &P::ParseNetwork,   &P::ParseChronology, &P::ParseData,  &P::ParseSalt,
        &P::ParseGrammar,   &P::ParseFiles,      &P::ParseDitaa, &P::ParseChen,
        &P::ParseGantt};
    try {
        TVLRDiagramModel parsed;
        P::Parse(text, parsed);
        ExpectSoundPumlModel(parsed, text);
        const auto entry = KVTParseDiagram(text, dgPlantUML);
        ASSERT_TRUE(entry);
        ExpectSoundPumlModel(*entry, text);

        const QStringList lines = SplitDiagramLines(text);
        const P::TPumlKind kind = P::DetectKind(lines);
        ASSERT_LE(kind, P::pkGantt);
        for (auto reader : readers) {
            TVLRDiagramModel model;
            reader(lines, model);
            ExpectSoundPumlModel(model, text);
        }
    } catch (const std::exception& e) {
        FAIL() << "raised " << e.what() << " on: " << text.toStdString();
    }
}

TEST(PlantUMLRobustness, RandomTexts) {
    // Pieces of every syntax the readers know, plus characters that tend to break parsers.
    const char* const pieces[] = {"A",
                                  "B1",
                                  "x.y",
                                  "Größe",
                                  " ",
                                  "  ",
                                  "\t",
                                  "\n",
                                  "\n",
                                  "\n",
                                  "\r\n",
                                  "\r",
                                  "@startuml",
                                  "@enduml",
                                  "@startmindmap",
                                  "@startwbs",
                                  "@startjson",
                                  "@startyaml",
                                  "@startgantt",
                                  "@startsalt",
                                  "@startebnf",
                                  "@startfiles",
                                  "@startditaa",
                                  "@startchen",
                                  "@startchronology",
                                  "'",
                                  "!include x",
                                  "skinparam ",
                                  "title ",
                                  "hide ",
                                  "->",
                                  "-->",
                                  "->>",
                                  "-->>",
                                  "->x",
                                  "->o",
                                  "<-",
                                  ":",
                                  " : ",
                                  ";",
                                  "\"",
                                  "\"q\"",
                                  "participant ",
                                  "actor ",
                                  " as ",
                                  "#red",
                                  "note ",
                                  "note over ",
                                  "note left of ",
                                  "note right of ",
                                  "end note",
                                  "endnote",
                                  ",",
                                  "start",
                                  "stop",
                                  "end",
                                  "if (",
                                  ") then (",
                                  "else (",
                                  "endif",
                                  "while (",
                                  ") is (",
                                  "endwhile (",
                                  ")",
                                  "(",
                                  "[",
                                  "]",
                                  "{",
                                  "}",
                                  "|",
                                  "[*]",
                                  "state ",
                                  "class ",
                                  "abstract class ",
                                  "component ",
                                  "usecase ",
                                  "database ",
                                  "json ",
                                  "<|--",
                                  "--|>",
                                  "*--",
                                  "--*",
                                  "o--",
                                  "--o",
                                  "..",
                                  "..|>",
                                  "--",
                                  "left to right direction",
                                  "Rel_",
                                  "Rel(",
                                  "Person(",
                                  "Composition",
                                  "Access_rw",
                                  "*",
                                  "**",
                                  "***",
                                  "+",
                                  "++",
                                  "-",
                                  "--",
                                  "[#FF0000]",
                                  "[#Orange]",
                                  "_",
                                  "<style>",
                                  "</style>",
                                  "node {",
                                  ":depth(1) {",
                                  ":depth(99999999999) {",
                                  "BackgroundColor #CCCCCC",
                                  "<&star>",
                                  "<b>",
                                  "</b>",
                                  "<<s>>",
                                  "left side",
                                  "robust ",
                                  "concise ",
                                  "@0",
                                  "@100",
                                  " is ",
                                  "{high}",
                                  "nwdiag {",
                                  "network ",
                                  "address = ",
                                  "happens on ",
                                  "- ",
                                  "-3",
                                  "  - ",
                                  "\"k\": ",
                                  "= ",
                                  "::=",
                                  ":=",
                                  "/",
                                  "/src/",
                                  "<&folder>",
                                  "{d}",
                                  "{c}",
                                  "cBLU",
                                  "v",
                                  "^",
                                  "entity ",
                                  "relationship ",
                                  "attribute ",
                                  " -N- ",
                                  "-- S --",
                                  "[Task]",
                                  " starts at ",
                                  "'s end",
                                  " lasts 5 days",
                                  "Project starts ",
                                  "<br>",
                                  "&amp;",
                                  "\\n",
                                  "\xC3\xA9",
                                  "\xF0\x9F\x98\x80",
                                  "\x01",
                                  "\x7F"};
    ReadRandomPieceTexts(pieces, 20240611, 60, 1500, ReadWithEveryPlantReader);
}

TEST(PlantUMLRobustness, RandomCharacters) {
    ReadRandomCharacterTexts(11, 200, 400, 4, ReadWithEveryPlantReader);
}

TEST(PlantUMLRobustness, MalformedInput) {
    const QString longStars(20000, u'*');
    const QString longMinus(20000, u'-');
    const QString longBlanks(20000, u' ');
    const QString longWord(20000, u'a');
    QString deepData = S("@startyaml\n");
    for (int i = 0; i < 300; ++i)
        deepData += QString(i * 2, u' ') + S("k") + QString::number(i) + S(":\n");
    QString nested = S("@startuml\nstart\n");
    for (int i = 0; i < 500; ++i)
        nested += S("if (c) then (y)\nwhile (w)\n:a;\n");
    for (int i = 0; i < 500; ++i)
        nested += S("endwhile\nelse\nendif\n");

    const QString cases[] = {
        S("@startuml\nnote over A\nA -> B : x"),
        S("@startuml\nnote over ,\nend note\nnote left of\nend note"),
        S("@startuml\nendif\nendwhile\nelse\nstop\nstop"),
        S("@startuml\n[*] -> [*]\nstate \"\" as\n[*]"),
        S("@startuml\nclass \"\" as \nclass [] \n() -- []\n\"\" .. \"\"\n<|--|>"),
        S("@startuml\nRel_(a,b,c)\nRel_X( , , )\nRel_X(,,)"),
        S("@startmindmap\n** a\n* \n-\n+\n*[#]x\n*[]_ y\n<style>\n:depth(-1) {"),
        S("@startmindmap\n") + longStars + S(" deep\n* root\n") + longStars + S(" again\n** x"),
        S("@startmindmap\n") + longMinus + S(" left"),
        S("@startjson\n") + longBlanks + S("\"a\": 1\n\"b\":\n\t\t\t\tc\n-\n- -\n---"),
        deepData,
        nested,
        S("@startfiles\n/\n//\n/ / /\n/<>/<a>\n/a/\n/a"),
        S("@startsalt\n|||\n{+}\n\"\"|''|[]|.\n"),
        S("@startebnf\n=\n::=\n;\na ::= ;"),
        S("@startditaa\n|\n||\n| {c} |\n|cRED|\n| v ^ < > + - |\n"),
        S("@startchen\n}\n}\nentity \"\" {\nattribute\n\"\" -- \"\"\na -- b"),
        S("@startgantt\n[] starts at []'s end\n[a] starts at [a]'s end\n-- --\n----\n"
          "Project starts\n[x]"),
        S("@startuml\nrobust \"\" as\n@\nX is\nnwdiag {\nnetwork {\n}\n}"),
        S("@startuml\nRel_Flow(a") + longBlanks + S(", b") + longBlanks + S(", c") + longBlanks,
        S("@startuml\n") + longWord + S(" -> ") + longWord + S(" : x"),
        S("@startuml\nclass A\n") + longMinus,
        S("@startgantt\n--a") + longBlanks + S("b\n-- ") + longBlanks + S("c") + longBlanks +
            S("--\n") + longMinus,
        S("@startuml\nclass A\nA ") + longMinus + S("> B\nA ") + QString(20000, u'.') + S("|>"),
        S("@startuml\n") + longMinus + S(">") + longWord,
        // Block comments, stereotypes and quoted multiplicities at their limits.
        S("@startuml\n/'\n/'/\n'/'/\n/'/'\n/'") + longBlanks + S("'/") + longWord,
        S("@startuml\nclass A ") + QString(20000, u'<') + S(" B ") + QString(20000, u'>'),
        S("@startuml\nclass ") + QString(20000, u'"') + S(" --> ") + QString(20000, u'"'),
        S("@startuml\n\"") + longWord + S(" \"\" --> \"\" ") + longWord + S("\"\nA \"1..* -- B"),
        QString(QChar(0)) + S("@startuml\n") + QChar(0) + S("A -> B : x"),
        S("@startuml\n") + QChar(0xD800) + S(" -> ") + QChar(0xDC00) + S(" : x"),
        QStringLiteral("\uFEFF@startmindmap\n* a"),
        S("@start"),
        S("@startuml"),
        S(""),
    };
    for (const QString& text : cases) {
        ReadWithEveryPlantReader(text);
        if (HasFatalFailure()) return;
    }
}

TEST(PlantUMLRobustness, DeepStructuresStayCorrect) {
    // A thousand nested containers keep their chain, not just memory safety.
    QString yaml = S("@startyaml\n");
    for (int i = 0; i < 1000; ++i)
        yaml += QString(i, u' ') + S("k:\n");
    const auto m = KVTParseDiagram(yaml, dgAuto);
    ASSERT_EQ(m->Nodes().size(), 1001);
    ASSERT_EQ(m->Edges().size(), 1000);
    EXPECT_EQ(m->Edges().last().FromID, S("data_999"));
    EXPECT_EQ(m->Edges().last().ToID, S("data_1000"));
}

} // namespace
