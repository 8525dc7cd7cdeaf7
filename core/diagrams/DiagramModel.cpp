#include "core/diagrams/DiagramModel.h"

namespace kvt {

void TVLRDiagramModel::Clear() {
    fKind = dkFlowChart;
    fDirection = fdTopDown;
    fTitle.clear();
    fNodes.clear();
    fNodeIndex.clear();
    fEdges.clear();
    fParticipants.clear();
    fParticipantIndex.clear();
    fSeqEvents.clear();
    fDiagnostics.clear();
    ++fRevision;
}

int32_t TVLRDiagramModel::AddNode(const QString& aID, const QString& aText, TKVTFlowType aShape,
                                  bool aHasShape, int8_t aSide, TAlphaColor aBackColor,
                                  bool aHasBackColor) {
    if (aID.isEmpty()) return -1;

    const auto found = fNodeIndex.constFind(aID);
    if (found == fNodeIndex.constEnd()) {
        TKVTDiagNode node;
        node.ID = aID;
        node.Text = !aText.isEmpty() ? aText : (aHasShape ? QString() : aID);
        node.Shape = aShape;
        node.HasShape = aHasShape;
        node.Side = aSide;
        node.BackColor = aBackColor;
        node.HasBackColor = aHasBackColor;
        const auto position = static_cast<int32_t>(fNodes.size());
        fNodes.append(std::move(node));
        fNodeIndex.insert(aID, position);
        ++fRevision;
        return position;
    }

    const int32_t position = found.value();
    TKVTDiagNode& node = fNodes[position];
    if (aHasShape && !node.HasShape) {
        // A placeholder met as an edge end takes its first shaped declaration.
        node.Shape = aShape;
        node.HasShape = true;
        if (!aText.isEmpty()) node.Text = aText;
        ++fRevision;
    } else if (node.Text == node.ID && !aText.isEmpty() && aText != aID) {
        node.Text = aText;
        ++fRevision;
    }
    return position;
}

int32_t TVLRDiagramModel::NodeIndexOf(const QString& aID) const {
    return fNodeIndex.value(aID, -1);
}

void TVLRDiagramModel::SetNodeInId(const QString& aID, int32_t aInId) {
    const int32_t position = NodeIndexOf(aID);
    if (position >= 0) fNodes[position].InId = aInId;
}

int32_t TVLRDiagramModel::GetNodeInId(const QString& aID) const {
    const int32_t position = NodeIndexOf(aID);
    return position >= 0 ? fNodes[position].InId : 0;
}

void TVLRDiagramModel::AddEdge(const QString& aFrom, const QString& aTo, const QString& aText,
                               bool aDotted, TKVTDiagEdgeArrow aArrow,
                               TKVTDiagEdgeArrow aFromArrow) {
    if (aFrom.isEmpty() || aTo.isEmpty()) return;
    TKVTDiagEdge edge;
    edge.FromID = aFrom;
    edge.ToID = aTo;
    edge.Text = aText;
    edge.Dotted = aDotted;
    edge.FromArrow = aFromArrow;
    edge.Arrow = aArrow;
    fEdges.append(std::move(edge));
    ++fRevision;
}

void TVLRDiagramModel::AddParticipant(const QString& aID, const QString& aDisplay) {
    if (aID.isEmpty()) return;
    const qsizetype position = fParticipantIndex.value(aID, -1);
    if (position >= 0) {
        TKVTSeqParticipant& participant = fParticipants[position];
        // A bare mention never undoes an alias given earlier.
        if (!aDisplay.isEmpty() && aDisplay != aID && participant.Display != aDisplay) {
            participant.Display = aDisplay;
            ++fRevision;
        }
        return;
    }
    fParticipantIndex.insert(aID, fParticipants.size());
    fParticipants.append({aID, aDisplay.isEmpty() ? aID : aDisplay});
    ++fRevision;
}

void TVLRDiagramModel::AddSeqEvent(const TKVTSeqEvent& aEvent) {
    fSeqEvents.append(aEvent);
    ++fRevision;
}

void TVLRDiagramModel::AddDiagnostic(TKVTDiagramDiagnosticSeverity aSeverity, int32_t aLine,
                                     const QString& aCode, const QString& aMessage,
                                     const QString& aSource) {
    fDiagnostics.append({aSeverity, aLine, aCode, aMessage, aSource});
}

bool TVLRDiagramModel::HasDiagnostics(TKVTDiagramDiagnosticSeverity aMinimumSeverity) const {
    for (const TKVTDiagramDiagnostic& diagnostic : fDiagnostics) {
        if (diagnostic.Severity >= aMinimumSeverity) return true;
    }
    return false;
}

} // namespace kvt
