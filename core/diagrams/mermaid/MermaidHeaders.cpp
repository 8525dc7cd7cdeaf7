// The header lines that hand a Mermaid text to a kind reader, in the order they are tested.
// Kinds that are not read have a table of their own (null readers): their header is still
// recognised and reported instead of being read as a flowchart of junk nodes.

#include "core/diagrams/mermaid/MermaidParser.h"

namespace kvt {

namespace {

using P = TVLRMermaidParser;

constexpr TMermaidHeader kHeaders[] = {
    {"statediagram", R"(^stateDiagram(?:-v2)?$)", &P::ParseState},
    {"classdiagram", R"(^classDiagram(?:-v2)?$)", &P::ParseClass},
    {"mindmap", nullptr, &P::ParseMindMap},
    {"erdiagram", nullptr, &P::ParseER},
    {"requirementdiagram", nullptr, &P::ParseRequirements},
    {"gitgraph", R"(^gitGraph(?:\s|:|$))", &P::ParseGitGraph},
    {"timeline", R"(^timeline(?:\s+(?:TD|LR))?$)", &P::ParseTimeline},
    {"journey", nullptr, &P::ParseJourney},
    {"c4", R"(^C4(?:Context|Container|Component|Dynamic|Deployment))", &P::ParseC4},
    {"pie", R"(^pie(?:\s|$))", &P::ParsePie},
    {"sankey", R"(^sankey(?:-beta)?$)", &P::ParseSankey},
    {"packet", R"(^packet(?:-beta)?$)", &P::ParsePacket},
    {"kanban", nullptr, &P::ParseKanban},
    {"architecture-beta", nullptr, &P::ParseArchitecture},
    {"treemap", R"(^treemap(?:-beta)?$)", &P::ParseTreemap},
    {"block", R"(^block(?:-beta)?$)", &P::ParseBlock},
    {"quadrantchart", nullptr, &P::ParseQuadrant},
    {"xychart", R"(^xychart(?:-beta)?(?:\s+horizontal)?$)", &P::ParseXYChart},
    {"radar-beta", nullptr, &P::ParseRadar},
    {"venn-beta", nullptr, &P::ParseVenn},
    {"ishikawa-beta", nullptr, &P::ParseIshikawa},
    {"treeview-beta", nullptr, &P::ParseTreeView},
    {"gantt", nullptr, &P::ParseGantt},
};

constexpr TMermaidHeader kUnreadHeaders[] = {
    {"info", R"(^info(?:\s|$))", nullptr},
    {"zenuml", R"(^zenuml(?:\s|$))", nullptr},
    {"wardley", R"(^wardley(?:-beta)?(?:\s|$))", nullptr},
    {"eventmodeling", R"(^eventmodeling(?:-beta)?(?:\s|$))", nullptr},
    {"cynefin", R"(^cynefin(?:-beta)?(?:\s|$))", nullptr},
    {"railroad", R"(^railroad(?:-[\w-]+)?(?:\s|$))", nullptr},
};

} // namespace

std::span<const TMermaidHeader> MermaidHeaders() {
    return kHeaders;
}

std::span<const TMermaidHeader> MermaidUnreadHeaders() {
    return kUnreadHeaders;
}

} // namespace kvt
