#pragma once

// The PlantUML reader: class operations only, no instance data. Parse drops the lines without
// diagram content, takes the title, decides the diagram kind and hands the remaining lines to
// the reader of that kind. The kind readers are public so that tests can drive them directly.

#include "core/diagrams/DiagramModel.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace kvt {

class TVLRPlantUMLParser {
public:
    enum TPumlKind : uint8_t {
        pkUnknown,
        pkSequence,
        pkActivity,
        pkState,
        pkMindMap,
        pkArchimate,
        pkStructure,
        pkC4,
        pkTiming,
        pkNetwork,
        pkChronology,
        pkData,
        pkSalt,
        pkGrammar,
        pkFiles,
        pkDitaa,
        pkChen,
        pkGantt
    };

    // Fills the model from a PlantUML text. Adds the warning "PLANTUML_KIND_FALLBACK" when the
    // kind could not be told and the sequence reader was used; never raises for bad input.
    static void Parse(const QString& aText, TVLRDiagramModel& aModel);

    // The steps of Parse, for callers and tests that need one of them alone.
    // The content lines of a text, unchanged (leading blanks kept): comment lines, start and
    // end markers, preprocessor lines and presentation commands are dropped, and title lines
    // are taken out into the model's title.
    static QStringList ContentLines(const QString& aText, TVLRDiagramModel& aModel);
    // The same lines at the positions of the text's lines (entry i is line i + 1), every
    // dropped line blank: the list Parse hands to the kind readers.
    static QStringList PositionedContentLines(const QString& aText, TVLRDiagramModel& aModel);
    // The kind named by a start marker anywhere in the whole text, pkUnknown when none names
    // one (the UML marker names none: a UML text is probed by DetectKind).
    static TPumlKind MarkerKind(const QString& aText);

    // The kind a text without a kind marker has, judged from its content lines. pkUnknown when
    // no line looks like any kind (the text is then read as a sequence diagram, with a warning).
    static TPumlKind DetectKind(const QStringList& aLines);

    // Kind readers. Each takes the content lines as Parse keeps them (untrimmed, in text
    // order) and only adds to the model.
    static void ParseSequence(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseActivity(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseState(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseMindMap(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseArchimate(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseStructure(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseC4(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseTiming(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseNetwork(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseChronology(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseData(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseSalt(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseGrammar(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseFiles(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseDitaa(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseChen(const QStringList& aLines, TVLRDiagramModel& aModel);
    static void ParseGantt(const QStringList& aLines, TVLRDiagramModel& aModel);
};

} // namespace kvt
