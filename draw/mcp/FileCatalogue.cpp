// The tool catalogue's diagrams, export and files: descriptions and input schemas.

#include "draw/document/ExportFormat.h"
#include "draw/mcp/ToolCatalogue.h"
#include "draw/mcp/ToolLimits.h"

namespace kvt::mcpcatalogue {

namespace {

// --- Diagrams, export and files ---

// Diagram and chart source: longer than other texts, and still bounded.
TJson Code(const char* aDescription) {
    TJson s = S(aDescription);
    AddPair(s, "maxLength", TJson(MCPMaxCodeChars));
    return s;
}

TJson Schema_load_gantt() {
    return Obj({{"code", Code("Gantt chart text")}}, L({"code"}));
}
TJson Schema_load_diagram() {
    return Obj(
        {{"code", Code("Diagram source text: Mermaid (flowchart, sequence, state, class, mindmap, ER, "
                    "requirements, Git Graph, timeline, journey, C4, pie, Sankey, packet, Kanban, "
                    "architecture, block, treemap, quadrant, XY, radar, Venn, Ishikawa, TreeView, "
                    "Gantt) or PlantUML (sequence, activity, state, MindMap/WBS, structural UML, "
                    "object, C4, timing, network, chronology, JSON/YAML, Salt, EBNF/regex, files "
                    "tree, Ditaa, Chen ER, Gantt)")},
         {"format", E("Diagram language. auto (default) detects PlantUML by its @start... wrapper, "
                      "otherwise Mermaid.",
                      L({"auto", "mermaid", "plantuml"}))},
         {"strict", B("Reject unsupported or unrecognized input instead of loading a partial "
                      "diagram. Default false.")}},
        L({"code"}));
}
TJson Schema_export_svg() {
    return Obj(
        {{"filename",
          S("Output file path (if empty, returns SVG content as text in the response)")},
         {"export_type", E("How lengths are written: current_unit (with measures in drawing "
                           "units), no_measures (without dimension annotations), factor (scaled by "
                           "factor), factor_px (scaled in pixels)",
                           L({"current_unit", "no_measures", "factor", "factor_px"}))},
         {"factor", N("Scale factor (default: 1.0). Used with export_type=factor or factor_px")},
         {"with_ids", B("Include element IDs as attributes in SVG (default: true)")}});
}
TJson Schema_render_preview() {
    return Obj({{"scale", N("Preview scale factor greater than zero (default: 1.0)")},
                {"transparent", B("Transparent PNG background (default: false)")}});
}
TJson Schema_export_document() {
    return Obj({{"filename", S("Output file path")},
                {"format", E("Export format", ExportFormatNames())},
                {"scale", N("Scale factor (default: 1.0)")},
                {"quality", I("Image quality 0-100 for JPEG (default: 95)")},
                {"transparent", B("Transparent PNG background (default: false)")}},
               L({"filename"}));
}
TJson Schema_save_drawing() {
    return Obj({{"filename", S("Output file path")},
                {"format", E("File format (default: json)", L({"json", "binary"}))}},
               L({"filename"}));
}
TJson Schema_load_drawing() {
    return Obj({{"filename", S("Input file path (.json or .eti)")}}, L({"filename"}));
}

// The page formats of the export table by their captions: "PDF, PNG, …, or XPS".
QString Describe_export_document() {
    QStringList captions;
    for (const TVLRExportFormat& f : ExportFormats())
        captions << QLatin1String(f.Caption);
    QString list = captions.join(QStringLiteral(", "));
    if (captions.size() > 1) {
        const QString last = captions.takeLast();
        list = captions.join(QStringLiteral(", ")) +
               (captions.size() > 1 ? QStringLiteral(", or ") : QStringLiteral(" or ")) + last;
    }
    return QStringLiteral("Export the drawing as %1 to a file.").arg(list);
}

const TCatalogueEntry kFileCatalogue[] = {
    {"load_gantt", R"(Parse and render a Gantt chart from text data into the drawing.)",
     Schema_load_gantt, mcptools::LoadGantt},
    {"load_diagram",
     R"(Load a Mermaid (flowchart, sequence, state, class, mindmap, ER, requirements, Git Graph, timeline, journey, C4, pie, Sankey, packet, Kanban, architecture, block, treemap, quadrant, XY, radar, Venn, Ishikawa, TreeView, Gantt) or PlantUML (sequence, activity, state, MindMap/WBS, structural UML, object, C4, timing, network, chronology, JSON/YAML, Salt, EBNF/regex, files tree, Ditaa, Chen ER, Gantt) diagram from its source text, replacing the current drawing. At most 3000 nodes and links (in a sequence diagram: participants and messages) are drawn in one call; a larger diagram is refused with its count.)",
     Schema_load_diagram, mcptools::LoadDiagram},
    {"export_svg",
     R"(Export the drawing as SVG. Types: current_unit (with measures in drawing units), no_measures (without dimension annotations), factor (scaled by factor), factor_px (scaled in pixels). If filename is empty, returns SVG as inline text. A drawing of more than 4000 items is refused with its count.)",
     Schema_export_svg, mcptools::ExportSvg},
    {"render_preview",
     R"(Render the current drawing as an inline PNG image. Use it after editing to visually verify layout, clipping, overlaps and text readability.)",
     Schema_render_preview, mcptools::RenderPreview},
    {"export_document", nullptr, Schema_export_document, mcptools::ExportDocument,
     Describe_export_document},
    {"save_drawing", R"(Save the current drawing to a file in JSON or binary format.)",
     Schema_save_drawing, mcptools::SaveDrawing},
    {"load_drawing", R"(Load a drawing from a file (.json or .eti).)", Schema_load_drawing,
     mcptools::LoadDrawing},
};

} // namespace

std::span<const TCatalogueEntry> FileTools() {
    return kFileCatalogue;
}

} // namespace kvt::mcpcatalogue
