// The tool catalogue's text along a circle, pictures, tables, gauges, packages, flow elements and
// links: descriptions and input schemas.

#include "draw/mcp/ToolCatalogue.h"

namespace kvt::mcpcatalogue {

namespace {

TJson Schema_add_polytext() {
    return Obj(
        {{"x", N("X position in current units")},
         {"y", N("Y position in current units")},
         {"text",
          S("Text (or code data for barcode/qr/datamatrix) rendered along the circular path")},
         {"radius", N("Radius of the circular path in current units")},
         {"poly_type",
          E("Content type rendered along the path", L({"text", "barcode", "qr", "datamatrix"}))},
         {"barcode_type", E("Barcode symbology when poly_type=barcode", BarTypeNames())},
         {"color", S("Color as #RRGGBB")},
         {"back_color", S("Background color as #RRGGBB (enables fill)")},
         {"angle", I("Rotation angle: 0, 90, 180 or 270 degrees")}});
}

// --- Diagram and special items ---

TJson Boxed(std::initializer_list<P> aMore, QStringList aRequired,
            const char* aWidth = "Width in current units",
            const char* aHeight = "Height in current units") {
    TJson s = Obj({{"x", N("X position in current units")},
                   {"y", N("Y position in current units")},
                   {"width", N(aWidth)},
                   {"height", N(aHeight)}},
                  aRequired);
    TJson& p = s["properties"];
    for (const P& m : aMore)
        AddPair(p, m.Name, m.Schema);
    return s;
}

TJson Schema_add_image() {
    return Boxed({{"filename", S("Image file name or full path (PNG, JPG, BMP, GIF). If relative, "
                                 "resolved against ImageFolder.")},
                  {"folder", S("Set the ImageFolder before adding the image. Subsequent images "
                               "will use this folder too.")}},
                 L({"filename"}));
}
TJson Schema_add_table() {
    return Boxed({{"color", S("Color as #RRGGBB")}}, {});
}
TJson Schema_add_level() {
    return Obj({{"x", N("Center X in current units")},
                {"y", N("Center Y in current units")},
                {"radius", N("Radius in current units")},
                {"level_type",
                 E("Gauge style: fluid (filled level) or radial (needle), horizontal or vertical",
                   L({"fluid_horz", "fluid_vert", "radial_horz", "radial_vert"}))},
                {"value", N("Current value to display")},
                {"maximum", N("Maximum value of the gauge")},
                {"text", S("Text label shown with the value")},
                {"color", S("Outline color as #RRGGBB")},
                {"value_color", S("Fill/needle color as #RRGGBB")},
                {"font_name", S("Font name for the value text")},
                {"font_height", N("Font height in mm")},
                {"font_color", S("Text color as #RRGGBB")}});
}
TJson Schema_add_rank() {
    return Boxed(
        {{"rank_type", E("Shape of the rating marks", L({"square", "circle", "star", "rhombus"}))},
         {"position", I("Current rating value (number of filled marks)")},
         {"maximum", I("Total number of marks (e.g. 5 for a 5-star rating)")},
         {"rank_pos", E("Fill direction/orientation",
                        L({"horz_left", "horz_right", "vert_left", "vert_right"}))},
         {"gap", N("Gap between marks in mm")},
         {"draw_empty", I("1=draw unfilled marks with empty_color, 0=hide them")},
         {"color", S("Filled marks color as #RRGGBB")},
         {"empty_color", S("Unfilled marks color as #RRGGBB")}},
        {});
}
TJson Schema_add_nutriscore() {
    return Boxed({{"value", E("Nutri-Score grade to highlight", L({"A", "B", "C", "D", "E"}))},
                  {"nutri_type", E("Visual style", L({"style1", "style2"}))},
                  {"title", S("Title text (default: NUTRI-SCORE)")},
                  {"show_title", I("1=show title, 0=hide")},
                  {"black_white", I("1=black and white rendering, 0=color")}},
                 L({"value"}));
}
TJson Schema_add_package() {
    return Boxed(
        {{"size_width", N("Real package width shown as dimension text")},
         {"size_length", N("Real package length shown as dimension text")},
         {"size_height", N("Real package height shown as dimension text")},
         {"style", E("Rendering style: wireframe or solid box, with or without dimension texts, or "
                     "flat part with drills/slots",
                     L({"wireframe", "wireframe_dim", "solid", "solid_dim", "part_drill",
                        "part_drill_dim"}))},
         {"data",
          S("Text notation describing width, height, drills and slots (for part_drill styles)")},
         {"radio", N("Corner radius")},
         {"color", S("Line color as #RRGGBB")},
         {"box_color", S("Box fill color as #RRGGBB")},
         {"font_color", S("Dimension text color as #RRGGBB")}},
        {}, "Drawing width in current units", "Drawing height in current units");
}
TJson Schema_add_flow() {
    return Boxed(
        {{"flow_type", E("Flowchart element type",
                         L({"terminator", "process", "document", "multidocument", "decision",
                            "data", "database", "predefined", "manualinput", "manualoperation",
                            "preparation", "ellipse", "start", "step", "end"}))},
         {"text", S("Text label inside the element")},
         {"color", S("Color as #RRGGBB")}},
        {});
}
TJson Schema_add_link() {
    return Obj({{"from_id", S("ID of source element")},
                {"to_id", S("ID of target element")},
                {"from_connector",
                 I("Connector position index on source element (0=auto). Standard rectangular "
                   "shapes have 16 positions: 1=top-left, 2=top-1/4, 3=top-center, 4=top-3/4, "
                   "5=top-right, 6=right-1/4, 7=right-center, 8=right-3/4, 9=bottom-right, "
                   "10=bottom-3/4, 11=bottom-center, 12=bottom-1/4, 13=bottom-left, 14=left-3/4, "
                   "15=left-center, 16=left-1/4. Decision (diamond): 3=top, 7=right, 11=bottom, "
                   "15=left. Symbols use their defined link_point indices (1-based)")},
                {"to_connector", I("Connector position index on target element (0=auto). Same "
                                   "numbering as from_connector")},
                {"link_type",
                 E("Connection routing type",
                   L({"direct", "lrtb", "tblr", "step", "arc", "curve", "polyline", "round"}))},
                {"from_type", E("Arrow/terminator style at source end", TermTypeNames())},
                {"to_type", E("Arrow/terminator style at target end", TermTypeNames())},
                {"line_style", E("Line dash style", LineTypeNames())},
                {"color", S("Line color as #RRGGBB or #AARRGGBB")},
                {"pen_width", N("Line width in mm")},
                {"from_color", S("Terminator color at source end #RRGGBB")},
                {"to_color", S("Terminator color at target end #RRGGBB")}},
               L({"from_id", "to_id"}));
}

const TCatalogueEntry kSpecialCatalogue[] = {
    {"add_image",
     R"(Add an image at (x,y) with width and height. Supports PNG, JPG, BMP, GIF. Filename can be absolute or relative to ImageFolder. Use folder param to set ImageFolder first.)",
     Schema_add_image, mcptools::AddImage},
    {"add_table", R"(Add a table element at (x,y) with given width and height.)", Schema_add_table,
     mcptools::AddTable},
    {"add_polytext",
     R"(Add text (or a barcode/QR/DataMatrix) rendered along a circular path at (x,y) with given radius. Typical for round labels and stamps.)",
     Schema_add_polytext, mcptools::AddPolyText},
    {"add_level",
     R"(Add a level/gauge indicator (fluid fill or radial needle) at center (x,y) with radius, showing a value against a maximum.)",
     Schema_add_level, mcptools::AddLevel},
    {"add_rank",
     R"(Add a rating element (stars, circles, squares or rhombus) showing position out of maximum (e.g. 3 of 5 stars).)",
     Schema_add_rank, mcptools::AddRank},
    {"add_nutriscore",
     R"(Add a Nutri-Score food rating graphic (A-E scale) at (x,y) with given width and height.)",
     Schema_add_nutriscore, mcptools::AddNutriScore},
    {"add_package",
     R"(Add a package/box element (wireframe or solid, with optional dimension texts, or a flat part with drills/slots) for packaging and technical drawings.)",
     Schema_add_package, mcptools::AddPackage},
    {"add_flow",
     R"(Add a flowchart element (process, decision, terminator, document, database, etc) at (x,y) with text label.)",
     Schema_add_flow, mcptools::AddFlow},
    {"add_link",
     R"(Add a connection/link between two flow elements or symbols by their IDs. Routing types: direct (straight line), lrtb (left-right-top-bottom orthogonal), tblr (top-bottom-left-right), step (Manhattan/right-angle routing), arc (circular curve), curve (Bezier), polyline (multi-segment), round (rounded corners). Supports arrow/terminator styles at both ends, line style, colors, and specific connector positions on each element.)",
     Schema_add_link, mcptools::AddLink},
};

} // namespace

std::span<const TCatalogueEntry> SpecialTools() {
    return kSpecialCatalogue;
}

} // namespace kvt::mcpcatalogue
