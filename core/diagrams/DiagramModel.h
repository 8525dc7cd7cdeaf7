#pragma once

// The diagram model that every diagram-text reader fills and the diagram layouts read: nodes
// with an index by ID, edges, sequence participants and events, and the readers' diagnostics.

#include "core/foundation/Types.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>

namespace kvt {

enum TKVTDiagramKind : uint8_t { dkFlowChart, dkSequence, dkMindMap, dkIshikawa };

enum TKVTFlowDirection : uint8_t { fdTopDown, fdLeftRight };

// Scoped: its value names (eaNone) clash with TKVTEdAction in core/foundation/Types.h.
enum class TKVTDiagEdgeArrow : uint8_t {
    eaArrow,
    eaNone,
    eaCross,
    eaCircle,
    eaRhombus,
    eaFillRhombus
};

enum TKVTSeqEventType : uint8_t { seMessage, seNote };

enum TKVTSeqArrow : uint8_t { saFilled, saOpen, saCross, saNone };

// Ordered: a higher value is more severe.
enum TKVTDiagramDiagnosticSeverity : uint8_t { dsInfo, dsWarning, dsError };

struct TKVTDiagNode {
    QString ID;
    int32_t InId = 0; // the drawing item a layout made for this node, 0 until then
    QString Text;
    TKVTFlowType Shape = ftProcess;
    bool HasShape = false; // false: a placeholder met as an edge end
    int8_t Side = 0;       // -1/+1: side of a spine or mind map, 0 otherwise
    TAlphaColor BackColor = 0;
    bool HasBackColor = false;
};

struct TKVTDiagEdge {
    QString FromID;
    QString ToID;
    QString Text;
    bool Dotted = false;
    TKVTDiagEdgeArrow FromArrow = TKVTDiagEdgeArrow::eaNone;
    TKVTDiagEdgeArrow Arrow = TKVTDiagEdgeArrow::eaNone;
};

struct TKVTSeqParticipant {
    QString ID;
    QString Display;
};

struct TKVTSeqEvent {
    TKVTSeqEventType EventType = seMessage;
    QString FromActor;
    QString ToActor;
    QString Text;
    bool Dotted = false;
    TKVTSeqArrow Arrow = saFilled;
    QString NotePosition; // notes only: "right of", "left of" or "over"
};

struct TKVTDiagramDiagnostic {
    TKVTDiagramDiagnosticSeverity Severity = dsInfo;
    int32_t Line = 0; // 1-based line of the text, 0 when no single line is concerned
    QString Code;
    QString MessageText;
    QString SourceText;
};

class TVLRDiagramModel {
public:
    TVLRDiagramModel() = default;

    // Back to the state of a new model.
    void Clear();

    TKVTDiagramKind Kind() const { return fKind; }
    void SetKind(TKVTDiagramKind aKind) { fKind = aKind; }
    TKVTFlowDirection Direction() const { return fDirection; }
    void SetDirection(TKVTFlowDirection aDirection) { fDirection = aDirection; }
    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& aTitle) { fTitle = aTitle; }

    // The lists are filled through the operations below only, which keep the index by ID, drop
    // edges with an empty end and count every change; readers and layouts see them read-only.
    const QList<TKVTDiagNode>& Nodes() const { return fNodes; }
    const QList<TKVTDiagEdge>& Edges() const { return fEdges; }
    const QList<TKVTSeqParticipant>& Participants() const { return fParticipants; }
    const QList<TKVTSeqEvent>& SeqEvents() const { return fSeqEvents; }
    const QList<TKVTDiagramDiagnostic>& Diagnostics() const { return fDiagnostics; }

    // Adds a node or merges into the node of that ID (a placeholder takes the first shaped
    // declaration; a label replaces only a label still equal to the ID). Returns the node's
    // position, -1 for an empty ID.
    int32_t AddNode(const QString& aID, const QString& aText, TKVTFlowType aShape, bool aHasShape,
                    int8_t aSide = 0, TAlphaColor aBackColor = 0, bool aHasBackColor = false);
    int32_t NodeIndexOf(const QString& aID) const;
    void SetNodeInId(const QString& aID, int32_t aInId);
    int32_t GetNodeInId(const QString& aID) const;

    // Appends an edge when both ends are given, with aArrow at its end and aFromArrow at its
    // start; nodes are not checked. The one way an edge enters the model.
    void AddEdge(const QString& aFrom, const QString& aTo, const QString& aText, bool aDotted,
                 TKVTDiagEdgeArrow aArrow,
                 TKVTDiagEdgeArrow aFromArrow = TKVTDiagEdgeArrow::eaNone);
    // Adds a participant, or renames an existing one when aDisplay is a real alias.
    void AddParticipant(const QString& aID, const QString& aDisplay);
    void AddSeqEvent(const TKVTSeqEvent& aEvent);
    void AddDiagnostic(TKVTDiagramDiagnosticSeverity aSeverity, int32_t aLine, const QString& aCode,
                       const QString& aMessage, const QString& aSource);
    bool HasDiagnostics(TKVTDiagramDiagnosticSeverity aMinimumSeverity) const;

    // Counts the changes made to nodes, edges, participants and events through the operations
    // above, merges and renames included. A reader compares it before and after a statement
    // to tell whether the statement did anything.
    uint64_t Revision() const { return fRevision; }

private:
    TKVTDiagramKind fKind = dkFlowChart;
    TKVTFlowDirection fDirection = fdTopDown;
    QString fTitle;
    QList<TKVTDiagNode> fNodes;
    QHash<QString, int32_t> fNodeIndex;
    QList<TKVTDiagEdge> fEdges;
    QList<TKVTSeqParticipant> fParticipants;
    // Position of each participant by ID, so that a long message list is read in linear time.
    QHash<QString, qsizetype> fParticipantIndex;
    QList<TKVTSeqEvent> fSeqEvents;
    QList<TKVTDiagramDiagnostic> fDiagnostics;
    uint64_t fRevision = 0;
};

} // namespace kvt
