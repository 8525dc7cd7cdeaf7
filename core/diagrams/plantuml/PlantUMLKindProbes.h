#pragma once

// The content probes that tell the kind of a PlantUML text without a kind marker, as a table
// of rows that DetectKind tries on each trimmed line in order (PlantUMLKindProbes.cpp).

#include "core/diagrams/plantuml/PlantUMLParser.h"

#include <QString>
#include <cstdint>
#include <span>

namespace kvt {

// What a line that a probe matches does to the scan.
enum TPumlProbeStep : uint8_t {
    psDecide,         // the text is of the probe's kind; the scan ends
    psSequence,       // the text reads as a sequence so far; a later deciding line still wins
    psSkipInSequence, // once it reads as a sequence: the line is its own statement, no hint
    psNoteInSequence, // once it reads as a sequence: a note, a block unless it holds a colon
};

// One probe: a pattern on the trimmed line, or a test where a pattern would not say the same.
struct TPumlKindProbe {
    TPumlProbeStep Step;
    TVLRPlantUMLParser::TPumlKind Kind;
    const char* Pattern; // null when Test decides
    bool IgnoreCase;
    bool (*Test)(const QString& aTrimmed); // null when Pattern decides
};

// The probes in the order they are tried; the first that matches a line decides for it.
std::span<const TPumlKindProbe> PumlKindProbes();

} // namespace kvt
