// The tool catalogue's dimensions: descriptions and input schemas.

#include "draw/mcp/ToolCatalogue.h"

namespace kvt::mcpcatalogue {

namespace {

// --- Dimensions ---

TJson WithDimProperties(TJson aSchema) {
    TJson& p = aSchema["properties"];
    AddPair(p, "text", S("Custom text (overrides auto-measured value)"));
    AddPair(p, "text_measure", I("1=auto-calculate distance/angle as text, 0=use custom text"));
    AddPair(p, "show_extension", I("1=show extension lines, 0=hide"));
    AddPair(p, "text_pos", E("Text position on dimension line", TextPosNames()));
    AddPair(p, "head_type", E("Terminator/arrow type at dimension ends", TermTypeNames()));
    AddPair(p, "dim_color", S("Dimension line color #RRGGBB"));
    AddPair(p, "ext_color", S("Extension line color #RRGGBB"));
    AddPair(p, "head_color", S("Arrow/terminator color #RRGGBB"));
    AddPair(p, "font_name", S("Text font name"));
    AddPair(p, "font_height", N("Text font height in mm"));
    AddPair(p, "font_color", S("Text color #RRGGBB"));
    AddPair(p, "dim_pen_width", N("Dimension line width in mm"));
    AddPair(p, "ext_pen_width", N("Extension line width in mm"));
    AddPair(p, "head_size", N("Arrow/terminator size in mm"));
    AddPair(p, "prefix", S("Text prefix (e.g. R for radius, empty string to clear)"));
    AddPair(p, "suffix", S("Text suffix (e.g. tolerance value, empty string to clear)"));
    AddPair(p, "format", S("Number format string (e.g. \"0.00\", \"0.0\")"));
    return aSchema;
}

TJson Schema_add_dim_linear() {
    return WithDimProperties(
        Obj({{"x1", N("Start X of measured segment")},
             {"y1", N("Start Y of measured segment")},
             {"x2", N("End X of measured segment")},
             {"y2", N("End Y of measured segment")},
             {"text_x", N("X position for dimension text (default: midpoint)")},
             {"text_y", N("Y position for dimension text (default: above line)")}}));
}
TJson Schema_add_dim_angle() {
    return WithDimProperties(Obj({{"x1", N("Line 1 start X")},
                                  {"y1", N("Line 1 start Y")},
                                  {"x2", N("Line 1 end X")},
                                  {"y2", N("Line 1 end Y")},
                                  {"x3", N("Line 2 start X")},
                                  {"y3", N("Line 2 start Y")},
                                  {"x4", N("Line 2 end X")},
                                  {"y4", N("Line 2 end Y")},
                                  {"text_x", N("X position for angle text")},
                                  {"text_y", N("Y position for angle text")}}));
}
TJson Schema_add_dim_radial() {
    return WithDimProperties(
        Obj({{"center_x", N("Circle center X")},
             {"center_y", N("Circle center Y")},
             {"radius", N("Circle radius")},
             {"angle", N("Angle in degrees where the dimension line points (default: 45)")},
             {"style", I("Style: 1=line from center to edge (internal), 2=external arrow with "
                         "horizontal text")}}));
}
TJson Schema_add_dim_diameter() {
    return WithDimProperties(
        Obj({{"center_x", N("Circle center X")},
             {"center_y", N("Circle center Y")},
             {"radius", N("Circle radius")},
             {"angle", N("Angle in degrees for the dimension line (default: 45)")},
             {"style", I("Style: 1=line through center with arrows both ends, 2=external arrow "
                         "with horizontal text")}}));
}

const TCatalogueEntry kDimensionCatalogue[] = {
    {"add_dim_linear",
     R"(Add a linear dimension (horizontal, vertical or aligned) between two points. Auto-detects orientation. Shows measured distance with extension lines and arrows.)",
     Schema_add_dim_linear, mcptools::AddDimLinear},
    {"add_dim_angle",
     R"(Add an angular dimension between two lines. Each line defined by two points. Shows the angle in degrees with an arc.)",
     Schema_add_dim_angle, mcptools::AddDimAngle},
    {"add_dim_radial",
     R"(Add a radial dimension (radius) to a circle. Style 1: internal line from center to edge. Style 2: external arrow with horizontal text. Shows "R" prefix by default.)",
     Schema_add_dim_radial, mcptools::AddDimRadial},
    {"add_dim_diameter",
     R"(Add a diameter dimension to a circle. Style 1: line through center with arrows at both edges. Style 2: external arrow with horizontal text. Shows "dia" prefix by default.)",
     Schema_add_dim_diameter, mcptools::AddDimDiameter},
};

} // namespace

std::span<const TCatalogueEntry> DimensionTools() {
    return kDimensionCatalogue;
}

} // namespace kvt::mcpcatalogue
