#pragma once

// Rules that the Mermaid and the PlantUML readers share in how they fill the model: generated
// IDs and line numbers, UML relation heads, state pseudo-states, sequence events, and the open
// ancestors of a tree nested by indentation.

#include "core/diagrams/DiagramModel.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace kvt {

// A generated node ID: the reader's fixed prefix followed by a decimal counter.
QString DiagramNumberedID(const char* aPrefix, int64_t aCounter);

// The 1-based line number of entry aIndex of a line list, for diagnostics.
int32_t DiagramLineNumber(qsizetype aIndex);

// Records that a line of the text was not understood and left out of the model: a warning
// with the line's number, the code aCode and the line itself, so that nothing is dropped
// silently. Every reader reports through this one routine.
void ReportUnreadDiagramLine(TVLRDiagramModel& aModel, int32_t aLine, const QString& aCode,
                             const QString& aSource);

// The heads of a UML relation token: an arrow at the side of "<" or ">" (the generalisation
// triangle is drawn like a plain arrow), then a rhombus at the side of "*" (filled) or "o".
void UmlRelationEnds(QStringView aToken, TKVTDiagEdgeArrow& aFrom, TKVTDiagEdgeArrow& aTo);

// The node of one end of a state transition, returning its ID: "[*]" is the one shared start
// node as the source and the one shared end node as the target; any other name is a
// placeholder that a declaration before or after completes.
QString AddStateTransitionEnd(TVLRDiagramModel& aModel, const QString& aName, bool aSource);

// A sequence message; both of its ends become participants.
void AddSeqMessage(TVLRDiagramModel& aModel, const QString& aFrom, const QString& aTo,
                   const QString& aText, bool aDotted, TKVTSeqArrow aArrow);

// A sequence note ("right of", "left of" or "over"); its first participant is added.
void AddSeqNote(TVLRDiagramModel& aModel, const QString& aPosition, const QString& aFirst,
                const QString& aSecond, const QString& aText);

// The open ancestors of a tree nested by indentation: each entry a weight and a node ID.
class TDiagramOpenTree {
public:
    // Closes the entries at least as deep as aWeight and returns the parent ID (empty at top).
    QString ParentFor(qsizetype aWeight) {
        while (!fOpen.empty() && fOpen.back().Weight >= aWeight)
            fOpen.pop_back();
        return fOpen.empty() ? QString() : fOpen.back().ID;
    }
    void Push(qsizetype aWeight, const QString& aID) { fOpen.push_back({aWeight, aID}); }

private:
    struct TEntry {
        qsizetype Weight;
        QString ID;
    };
    std::vector<TEntry> fOpen;
};

} // namespace kvt
