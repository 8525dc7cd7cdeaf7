#pragma once

// The Mermaid reader: class operations only, no instance data. Parse is the entry point; the
// line readers and kind readers are public because other readers build on them (the block
// reader on ParseFlowLine, the PlantUML C4 kind on ParseC4) and tests drive them directly.

#include "core/diagrams/DiagramModel.h"

#include <QString>
#include <QStringList>
#include <span>

namespace kvt {

class TVLRMermaidParser {
public:
    // Skips a frontmatter block, then hands the text to the reader of the diagram kind named
    // by a header line, or reads it line by line as a flowchart or sequence diagram. Records
    // warnings in the model; never raises for bad input.
    static void Parse(const QString& aText, TVLRDiagramModel& aModel);

    // Flowchart (and the building blocks the mind map and block readers share).
    static bool DecodeShape(const QString& aSpec, TKVTFlowType& aShape, QString& aText);
    static void ParseFlowLine(const QString& aLine, TVLRDiagramModel& aModel);

    // Sequence diagram, one line at a time.
    static void ParseSequenceLine(const QString& aLine, TVLRDiagramModel& aModel);

    // Kind readers: each takes all body lines (after any frontmatter, header included).
    static void ParseState(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseClass(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseMindMap(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseER(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseRequirements(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseGitGraph(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseTimeline(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseJourney(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseC4(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseArchitecture(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParsePie(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseSankey(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParsePacket(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseQuadrant(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseXYChart(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseRadar(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseKanban(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseTreemap(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseBlock(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseVenn(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseTreeView(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseIshikawa(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseGantt(const QStringList& aLines, TVLRDiagramModel& aModel);
};

// The C4 model macros of a text, read for both languages: a line that is none of them is
// reported under aUnreadCode, the language's code for a line that was not recognized.
void ReadC4Macros(const QStringList& aLines, TVLRDiagramModel& aModel, const QString& aUnreadCode);

using TMermaidKindReader = void (*)(const QStringList& aLines, TVLRDiagramModel& aModel);

// One header line that selects a kind reader. The trimmed line is compared ignoring case:
// it must equal Prefix when Pattern is null, otherwise start with Prefix and match Pattern.
struct TMermaidHeader {
    const char* Prefix;
    const char* Pattern;
    TMermaidKindReader Reader; // null while the reader of that kind is not built in
};

// The header table in the order the headers are tested (MermaidHeaders.cpp).
std::span<const TMermaidHeader> MermaidHeaders();

// The headers of kinds that are not read (their readers are null), tested after the table
// above and only on the first statement line of the body, as the language itself tells
// kinds, so that a flowchart node named "info" stays a node.
std::span<const TMermaidHeader> MermaidUnreadHeaders();

} // namespace kvt
