// The tool catalogue's shapes and lines: descriptions and input schemas.

#include "draw/mcp/ToolCatalogue.h"

namespace kvt::mcpcatalogue {

namespace {

// --- Shapes and lines ---

TJson FillProps(TJson aSchema, const char* aFilled) {
    TJson& p = aSchema["properties"];
    AddPair(p, "color", S("Stroke color as #RRGGBB"));
    AddPair(p, "back_color", S("Fill/background color as #RRGGBB"));
    AddPair(p, "pen_width", N("Stroke width in mm"));
    AddPair(p, "filled", I(aFilled));
    return aSchema;
}

TJson Schema_add_rectangle() {
    return Obj({
        {"x", N("X position (top-left) in current units")},
        {"y", N("Y position (top-left) in current units")},
        {"width", N("Width in current units")},
        {"height", N("Height in current units")},
        {"color", S("Stroke color as #RRGGBB")},
        {"back_color", S("Fill/background color as #RRGGBB")},
        {"pen_width", N("Stroke width in mm")},
        {"radio", N("Corner radius (0 = sharp corners)")},
        {"filled",
         I("Fill: 1=filled with back_color, 0=not filled (transparent). Default: filled")},
    });
}
TJson Schema_add_circle() {
    return FillProps(Obj({{"x", N("Center X in current units")},
                          {"y", N("Center Y in current units")},
                          {"radius", N("Radius in current units")}}),
                     "Fill: 1=filled, 0=not filled. Default: filled");
}
TJson Schema_add_ellipse() {
    return FillProps(Obj({{"x", N("Center X in current units")},
                          {"y", N("Center Y in current units")},
                          {"radius_x", N("Horizontal radius in current units")},
                          {"radius_y", N("Vertical radius in current units")}}),
                     "Fill: 1=filled, 0=not filled. Default: filled");
}
TJson Schema_add_sector() {
    return Obj({{"x", N("Center X in current units")},
                {"y", N("Center Y in current units")},
                {"radius", N("Radius in current units")},
                {"start_angle", N("Start angle in degrees")},
                {"sweep_angle", N("Sweep angle in degrees")},
                {"color", S("Color as #RRGGBB")}});
}
TJson Schema_add_point() {
    return Obj({{"x", N("X position in current units")},
                {"y", N("Y position in current units")},
                {"color", S("Color as #RRGGBB")}});
}
TJson Schema_add_line() {
    return Obj({{"x1", N("Start X in current units")},
                {"y1", N("Start Y in current units")},
                {"x2", N("End X in current units")},
                {"y2", N("End Y in current units")},
                {"color", S("Color as #RRGGBB")},
                {"pen_width", N("Line width in mm")},
                {"line_type", E("Line style", LineTypeNames())}});
}
TJson Schema_add_arrow_line() {
    return Obj({{"x1", N("Start X in current units")},
                {"y1", N("Start Y in current units")},
                {"x2", N("End X in current units")},
                {"y2", N("End Y in current units")},
                {"color", S("Line color as #RRGGBB")},
                {"pen_width", N("Line width in mm")},
                {"from_type", E("Start terminator", TermTypeNames())},
                {"to_type", E("End terminator", TermTypeNames())},
                {"from_color", S("Start terminator color as #RRGGBB")},
                {"to_color", S("End terminator color as #RRGGBB")},
                {"text", S("Text label on the line")},
                {"text_pos", E("Text position relative to line", TextPosNames())},
                {"text_measure", I("1=show measured distance as text, 0=use custom text")},
                {"font_name", S("Font name (e.g. Arial)")},
                {"font_height", N("Font height in mm")},
                {"font_color", S("Font color as #RRGGBB")}});
}
TJson Schema_add_polyline() {
    return Obj(
        {{"points", A("Flat array of coordinates [x1,y1,x2,y2,...] in current units", "number")},
         {"color", S("Color as #RRGGBB hex string")}},
        L({"points"}));
}
TJson Schema_add_polygon() {
    return Obj(
        {{"points",
          A("Flat array of vertex coordinates [x1,y1,x2,y2,...] in current units (min 3 vertices)",
            "number")},
         {"color", S("Color as #RRGGBB hex string")}},
        L({"points"}));
}
TJson Schema_add_arc() {
    return Obj({{"cx", N("Center X in current units")},
                {"cy", N("Center Y in current units")},
                {"radius", N("Radius in current units")},
                {"start_angle", N("Start angle in degrees")},
                {"end_angle", N("End angle in degrees")},
                {"color", S("Color as #RRGGBB hex string")}});
}
TJson Schema_add_bezier() {
    return Obj({{"points", A("Flat array of control points [x1,y1,x2,y2,...] in current units (min "
                             "4 points = 8 values)",
                             "number")},
                {"color", S("Color as #RRGGBB hex string")}},
               L({"points"}));
}

const TCatalogueEntry kShapeCatalogue[] = {
    {"add_rectangle",
     R"(Add a rectangle to the drawing at position (x,y) with given width and height in current units.)",
     Schema_add_rectangle, mcptools::AddRectangle},
    {"add_circle", R"(Add a circle at center (x,y) with given radius in current units.)",
     Schema_add_circle, mcptools::AddCircle},
    {"add_ellipse",
     R"(Add an ellipse at center (x,y) with horizontal and vertical radii in current units.)",
     Schema_add_ellipse, mcptools::AddEllipse},
    {"add_sector",
     R"(Add a circular sector (pie slice) at center (x,y) with radius, start angle and sweep angle.)",
     Schema_add_sector, mcptools::AddSector},
    {"add_point",
     R"(Add a point at (x,y). Points are useful as anchors to connect links (add_link) at arbitrary positions.)",
     Schema_add_point, mcptools::AddPoint},
    {"add_line", R"(Add a straight line from (x1,y1) to (x2,y2) in current units.)",
     Schema_add_line, mcptools::AddLine},
    {"add_arrow_line",
     R"(Add a line with arrow terminators from (x1,y1) to (x2,y2) in current units.)",
     Schema_add_arrow_line, mcptools::AddArrowLine},
    {"add_polyline",
     R"(Add a multi-segment polyline from an array of [x1,y1,x2,y2,...] coordinates.)",
     Schema_add_polyline, mcptools::AddPolyline},
    {"add_polygon",
     R"(Add a closed polygon from an array of [x1,y1,x2,y2,...] vertex coordinates (min 3 vertices).)",
     Schema_add_polygon, mcptools::AddPolygon},
    {"add_arc", R"(Add an arc at center (cx,cy) with radius and start/end angles in degrees.)",
     Schema_add_arc, mcptools::AddArc},
    {"add_bezier",
     R"(Add a Bezier curve from control points [x1,y1,...] (min 4 control points = 8 values).)",
     Schema_add_bezier, mcptools::AddBezier},
};

} // namespace

std::span<const TCatalogueEntry> ShapeTools() {
    return kShapeCatalogue;
}

} // namespace kvt::mcpcatalogue
