// The default tool set: the catalogue of 59 tools in registration order, each with its
// description, input schema and handler, and its registration on a server.

#include "draw/mcp/MCPDefaultTools.h"

#include "draw/mcp/ToolFramework.h"

#include <QPointer>
#include <algorithm>
#include <iterator>

namespace kvt {

// --- Schemas -------------------------------------------------------------------------------------
// Sizes that go to millimetre setters say so whatever the document's units.

namespace {

struct P {
    const char* Name;
    TJson Schema;
};

// Sizes, widths and counts cannot be negative, whichever tool takes them.
bool IsSize(std::string_view aName) {
    static constexpr std::string_view kSizes[] = {
        "bar_height",      "bar_width",    "columns",
        "dim_pen_width",   "draw_scale",   "ext_pen_width",
        "font_height",     "font_size",    "gap",
        "gap_columns",     "gap_rows",     "head_size",
        "height",          "image_height", "image_width",
        "label_height",    "label_width",  "max_symbols",
        "padding_x",       "padding_y",    "paper_height",
        "paper_height_mm", "paper_width",  "paper_width_mm",
        "pen_width",       "radio",        "radius",
        "radius_x",        "radius_y",     "rows",
        "size_from",       "size_height",  "size_length",
        "size_to",         "size_width",   "width"};
    return std::find(std::begin(kSizes), std::end(kSizes), aName) != std::end(kSizes);
}

// Font heights in millimetres: text is measured in 32-bit thousandths of the height, so a
// height the measuring could not hold is refused with the other arguments.
constexpr double kMaxFontHeightMM = 10000;

bool IsFontHeight(std::string_view aName) {
    return aName == "font_height" || aName == "font_size";
}

// The schema with the bounds of its sizes and font heights, which the argument check applies.
TJson Bounded(TJson aSchema) {
    if (!aSchema.contains("properties")) return aSchema;
    for (auto& [name, property] : aSchema["properties"].items()) {
        // A copy: adding members moves the ones there.
        const TJson* typeMember = JsonFind(property, "type");
        const std::string type = typeMember != nullptr && typeMember->is_string()
                                     ? typeMember->get<std::string>()
                                     : std::string();
        if (type == "array" && name == "points")
            AddPair(property, "maxItems", TJson(2 * MCPMaxToolPoints));
        if (type != "number" && type != "integer") continue;
        if (IsSize(name))
            AddPair(property, "minimum", TJson(0));
        else if (type == "number")
            AddPair(property, "minimum", TJson(-MCPMaxToolNumber));
        if (IsFontHeight(name))
            AddPair(property, "maximum", kMaxFontHeightMM);
        else if (type == "number")
            AddPair(property, "maximum", TJson(MCPMaxToolNumber));
    }
    return aSchema;
}

TJson Obj(std::initializer_list<P> aProperties, QStringList aRequired = {}) {
    TJson s = SchemaObject();
    TJson properties = TJson::object();
    for (const P& p : aProperties)
        AddPair(properties, p.Name, p.Schema);
    AddPair(s, "properties", std::move(properties));
    if (!aRequired.isEmpty()) AddPair(s, "required", JsonStringArray(aRequired));
    return s;
}

TJson S(const char* d) {
    return SchemaString(QString::fromUtf8(d));
}
TJson N(const char* d) {
    return SchemaNumber(QString::fromUtf8(d));
}
TJson I(const char* d) {
    return SchemaInteger(QString::fromUtf8(d));
}
TJson B(const char* d) {
    return SchemaBoolean(QString::fromUtf8(d));
}
TJson E(const char* d, const QStringList& v) {
    return SchemaEnum(QString::fromUtf8(d), v);
}
TJson A(const char* d, const char* t) {
    return SchemaArray(QString::fromUtf8(d), t);
}
QStringList L(std::initializer_list<const char*> aNames) {
    QStringList l;
    for (const char* n : aNames)
        l << QString::fromLatin1(n);
    return l;
}

TJson NoArguments() {
    return Obj({});
}

TJson IndexOrId(const char* aIndex, const char* aId) {
    return Obj({{"index", I(aIndex)}, {"id", S(aId)}});
}

// --- Drawing information and set-up ---

TJson Schema_begin_update() {
    return NoArguments();
}
TJson Schema_end_update() {
    return NoArguments();
}
TJson Schema_get_drawing_info() {
    return NoArguments();
}
TJson Schema_list_items() {
    return NoArguments();
}
TJson Schema_get_item() {
    return IndexOrId("Item index (0-based)",
                     "Item ID (used when index is not given or out of range)");
}
TJson Schema_setup_drawing() {
    return Obj({
        {"paper_width_mm", N("Paper width in mm (uses SetPaperSizeMM). E.g. 297 for A4 landscape")},
        {"paper_height_mm",
         N("Paper height in mm (uses SetPaperSizeMM). E.g. 210 for A4 landscape")},
        {"width", N("Label/drawing area width in current units (alternative to paper_width_mm)")},
        {"height",
         N("Label/drawing area height in current units (alternative to paper_height_mm)")},
        {"units", E("Measurement units. In labelling/flowchart mode only mm, inch, cm are "
                    "available. In drawing mode all units are available including dm, m, ft, yd",
                    UnitsNames())},
        {"mode", E("Editor mode: labelling (labels/stickers, units: mm/inch/cm), flowchart (flow "
                   "diagrams, units: mm/inch/cm), drawing (technical drawings with scale 1:N, all "
                   "units available), interactive",
                   EditorModeNames())},
        {"draw_scale", I("Drawing scale factor N for 1:N scale (only applies in "
                         "drawing/interactive mode). E.g. 20 means scale 1:20")},
    });
}
TJson Schema_set_paper() {
    return Obj({
        {"paper_name", S("Standard paper name (e.g. \"A4\", \"A3\", \"Letter\", \"Legal\"). Sets "
                         "paper dimensions automatically.")},
        {"paper_width",
         N("Custom paper width in mm, in current units in labelling mode (overrides paper_name)")},
        {"paper_height",
         N("Custom paper height in mm, in current units in labelling mode (overrides paper_name)")},
        {"label_width", N("Label width in mm, in current units in labelling mode")},
        {"label_height", N("Label height in mm, in current units in labelling mode")},
        {"margin_left", N("Left margin in current units")},
        {"margin_top", N("Top margin in current units")},
        {"rows", I("Number of label rows per sheet")},
        {"columns", I("Number of label columns per sheet")},
        {"gap_rows", N("Gap between label rows in current units")},
        {"gap_columns", N("Gap between label columns in current units")},
    });
}
TJson Schema_set_map_background() {
    return Obj(
        {
            {"latitude", N("Center latitude in decimal degrees (WGS84)")},
            {"longitude", N("Center longitude in decimal degrees (WGS84)")},
            {"zoom", I("Map zoom level 0-20 (default: 15). Higher = more detail. 10=city, "
                       "15=streets, 18=buildings")},
            {"provider", E("Map tile provider (default: openstreetmap)", MapProviderNames())},
            {"layer", I("Layer index (0-based) to assign the map background to (default: 0)")},
            {"image_width", I("Map image width in pixels (default: 1024)")},
            {"image_height", I("Map image height in pixels (default: 768)")},
            {"show_center", B("Draw a red crosshair at the map center (default: false)")},
        },
        L({"latitude", "longitude"}));
}
TJson Schema_set_image_folder() {
    return Obj({{"folder",
                 S("Folder path where images are stored. If empty, returns the current folder.")}});
}
TJson Schema_clear_drawing() {
    return Obj({{"all", B("If true, clear everything including layers and settings. If false "
                          "(default), only clear items.")}});
}
TJson Schema_delete_item() {
    return IndexOrId("Item index (0-based)",
                     "Item ID (used when index is not given or out of range)");
}

// --- Item modification and layers ---

TJson Schema_modify_item() {
    return Obj({
        {"index", I("Item index (0-based)")},
        {"id", S("Item ID (used when index is not given)")},
        {"color", S("Stroke color as #RRGGBB or #AARRGGBB")},
        {"pen_width", N("Stroke width in mm")},
        {"x", N("X of the first point in current units")},
        {"y", N("Y of the first point in current units")},
        {"x2", N("X of the second point in current units")},
        {"y2", N("Y of the second point in current units")},
        {"layer", I("Layer index (1-based) to move the item to")},
        {"back_color", S("Fill/background color as #RRGGBB or #AARRGGBB")},
        {"filled", I("1=filled with back_color, 0=not filled")},
        {"radio",
         N("Corner radius (rectangles) or radius (circles, sectors, gauges) in current units")},
        {"line_type", E("Line style", LineTypeNames())},
        {"font_name", S("Font name (e.g. Arial)")},
        {"font_height", N("Font height in mm")},
        {"font_color", S("Font color as #RRGGBB")},
        {"bold", I("1=bold, 0=regular")},
        {"italic", I("1=italic, 0=upright")},
        {"underline", I("1=underlined, 0=not underlined")},
        {"scale_x", N("Horizontal text scale (1.0 = normal)")},
        {"horz_align", E("Horizontal alignment", L({"left", "center", "right", "justify"}))},
        {"vert_align", E("Vertical alignment", L({"top", "center", "bottom"}))},
        {"padding_x", N("Horizontal padding in mm")},
        {"padding_y", N("Vertical padding in mm")},
        {"width", N("Width in current units")},
        {"height", N("Height in current units")},
        {"center_x", N("Center X in current units")},
        {"center_y", N("Center Y in current units")},
        {"from_type", E("Start terminator", TermTypeNames())},
        {"to_type", E("End terminator", TermTypeNames())},
        {"from_color", S("Start terminator color as #RRGGBB")},
        {"to_color", S("End terminator color as #RRGGBB")},
        {"size_from", N("Start terminator size in mm")},
        {"size_to", N("End terminator size in mm")},
        {"text", S("Label text of arrow lines and gauges, custom text of dimensions")},
        {"angle", E("Rotation in degrees", L({"0", "90", "180", "270"}))},
        {"barcode_type", E("Symbology of 1D barcodes", BarTypeNames())},
        {"start_angle", N("Sector start angle in degrees")},
        {"sweep_angle", N("Sector sweep angle in degrees")},
        {"sym_angle", N("Symbol rotation in degrees (0-360)")},
        {"scale", N("Symbol scale factor (1.0 = original size)")},
        {"text_measure", I("Dimensions: 1=show the measured value, 0=show the custom text")},
        {"show_extension", I("Dimensions: 1=show extension lines, 0=hide")},
        {"text_pos",
         E("Dimensions: text position on the dimension line (changes the shared dimension style)",
           TextPosNames())},
        {"head_type", E("Dimensions: terminator/arrow type (changes the shared dimension style)",
                        TermTypeNames())},
        {"dim_color",
         S("Dimensions: dimension line color #RRGGBB (changes the shared dimension style)")},
        {"ext_color",
         S("Dimensions: extension line color #RRGGBB (changes the shared dimension style)")},
        {"head_color",
         S("Dimensions: arrow/terminator color #RRGGBB (changes the shared dimension style)")},
        {"dim_pen_width",
         N("Dimensions: dimension line width in mm (changes the shared dimension style)")},
        {"ext_pen_width",
         N("Dimensions: extension line width in mm (changes the shared dimension style)")},
        {"head_size",
         N("Dimensions: arrow/terminator size in mm (changes the shared dimension style)")},
        {"prefix", S("Dimensions: text prefix (changes the shared dimension style)")},
        {"suffix", S("Dimensions: text suffix (changes the shared dimension style)")},
        {"format",
         S("Dimensions: number format such as \"0.00\" (changes the shared dimension style)")},
    });
}
TJson Schema_list_layers() {
    return NoArguments();
}
TJson Schema_add_layer() {
    return Obj({
        {"name", S("Layer name")},
        {"color", S("Default stroke color as #RRGGBB")},
        {"back_color", S("Default background color as #RRGGBB")},
        {"pen_width", N("Default pen width in mm")},
        {"visible", I("0=hidden, 1=visible (default)")},
        {"selectable", I("0=items locked, 1=selectable (default)")},
        {"printable", I("0=not printed, 1=printed (default)")},
    });
}
TJson Schema_modify_layer() {
    return Obj(
        {
            {"index", I("Layer index (1-based)")},
            {"name", S("Layer name")},
            {"color", S("Default stroke color as #RRGGBB")},
            {"back_color", S("Default background color as #RRGGBB")},
            {"pen_width", N("Default pen width in mm")},
            {"fill", I("1=fill shapes, 0=do not fill")},
            {"font_name", S("Default font name")},
            {"font_height", N("Default font height in mm")},
            {"font_color", S("Default font color as #RRGGBB")},
            {"bold", I("1=bold, 0=regular")},
            {"italic", I("1=italic, 0=upright")},
            {"visible", I("1=visible, 0=hidden")},
            {"selectable", I("1=selectable, 0=locked")},
            {"printable", I("1=printed, 0=not printed")},
        },
        L({"index"}));
}
TJson Schema_set_active_layer() {
    return Obj({{"index", I("Layer index (1-based)")}}, L({"index"}));
}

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
    return Obj(
        {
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
        },
        L({"x", "y", "width", "height"}));
}
TJson Schema_add_circle() {
    return FillProps(Obj({{"x", N("Center X in current units")},
                          {"y", N("Center Y in current units")},
                          {"radius", N("Radius in current units")}},
                         L({"x", "y", "radius"})),
                     "Fill: 1=filled, 0=not filled. Default: filled");
}
TJson Schema_add_ellipse() {
    return FillProps(Obj({{"x", N("Center X in current units")},
                          {"y", N("Center Y in current units")},
                          {"radius_x", N("Horizontal radius in current units")},
                          {"radius_y", N("Vertical radius in current units")}},
                         L({"x", "y", "radius_x", "radius_y"})),
                     "Fill: 1=filled, 0=not filled. Default: filled");
}
TJson Schema_add_sector() {
    return Obj({{"x", N("Center X in current units")},
                {"y", N("Center Y in current units")},
                {"radius", N("Radius in current units")},
                {"start_angle", N("Start angle in degrees")},
                {"sweep_angle", N("Sweep angle in degrees")},
                {"color", S("Color as #RRGGBB")}},
               L({"x", "y", "radius", "start_angle", "sweep_angle"}));
}
TJson Schema_add_point() {
    return Obj({{"x", N("X position in current units")},
                {"y", N("Y position in current units")},
                {"color", S("Color as #RRGGBB")}},
               L({"x", "y"}));
}
TJson Schema_add_line() {
    return Obj({{"x1", N("Start X in current units")},
                {"y1", N("Start Y in current units")},
                {"x2", N("End X in current units")},
                {"y2", N("End Y in current units")},
                {"color", S("Color as #RRGGBB")},
                {"pen_width", N("Line width in mm")},
                {"line_type", E("Line style", LineTypeNames())}},
               L({"x1", "y1", "x2", "y2"}));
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
                {"font_color", S("Font color as #RRGGBB")}},
               L({"x1", "y1", "x2", "y2"}));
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
                {"color", S("Color as #RRGGBB hex string")}},
               L({"cx", "cy", "radius", "start_angle", "end_angle"}));
}
TJson Schema_add_bezier() {
    return Obj({{"points", A("Flat array of control points [x1,y1,x2,y2,...] in current units (min "
                             "4 points = 8 values)",
                             "number")},
                {"color", S("Color as #RRGGBB hex string")}},
               L({"points"}));
}

// --- Texts and codes ---

TJson Schema_add_text() {
    return Obj(
        {{"x", N("X position in current units")},
         {"y", N("Y position in current units")},
         {"text", S("Text content")},
         {"font_name", S("Font family name (e.g. \"Arial\")")},
         {"font_size", N("Font size in mm")},
         {"color", S("Text color as #RRGGBB hex string")},
         {"horz_align",
          E("Horizontal alignment relative to insertion point (x,y): left=text starts at point, "
            "center=text centered on point, right=text ends at point",
            L({"left", "center", "right"}))},
         {"vert_align", E("Vertical alignment relative to insertion point (x,y): top=text below "
                          "point, center=text centered on point, bottom=text above point",
                          L({"top", "center", "bottom"}))}},
        L({"x", "y", "text"}));
}
TJson Schema_add_richtext() {
    return Obj({{"x", N("X position in current units")},
                {"y", N("Y position in current units")},
                {"width", N("Width in current units")},
                {"height", N("Height in current units")},
                {"richtext", S("Rich text with tags: <B>, <I>, <U>, <S>, <FN:name>, <FS:size>, "
                               "<FC:#color>, <BC:#color>, <BR>, <L>, <C>, <R>")},
                {"color", S("Default color as #RRGGBB")},
                {"horz_align", E("Horizontal text alignment within the box",
                                 L({"left", "center", "right", "justify"}))},
                {"vert_align",
                 E("Vertical text alignment within the box", L({"top", "center", "bottom"}))}},
               L({"x", "y", "width", "height", "richtext"}));
}
TJson Schema_add_paragraph() {
    return Obj({{"x", N("X position in current units")},
                {"y", N("Y position in current units")},
                {"width", N("Width in current units")},
                {"height", N("Height in current units")},
                {"text", S("Paragraph text")},
                {"color", S("Color as #RRGGBB")},
                {"horz_align", E("Horizontal text alignment within the paragraph box",
                                 L({"left", "center", "right", "justify"}))},
                {"vert_align", E("Vertical text alignment within the paragraph box",
                                 L({"top", "center", "bottom"}))}},
               L({"x", "y", "width", "height"}));
}
TJson Schema_add_barcode() {
    return Obj({{"x", N("X position in current units")},
                {"y", N("Y position in current units")},
                {"code", S("Barcode data value")},
                {"barcode_type", E("Barcode symbology", BarTypeNames())},
                {"color", S("Bar color as #RRGGBB")},
                {"back_color", S("Background color as #RRGGBB")},
                {"bar_width", N("Width of the narrowest bar in mm")},
                {"bar_height", N("Height of bars in mm")},
                {"padding_x", N("Horizontal padding in mm")},
                {"padding_y", N("Vertical padding in mm")},
                {"show_number", I("1=show human-readable number below bars, 0=hide")},
                {"checksum", I("1=add checksum digit, 0=no checksum")},
                {"font_name", S("Font for human-readable text")},
                {"font_height", N("Font height in mm")}},
               L({"x", "y", "code"}));
}
TJson Code2D(const char* aCode, const char* aColor) {
    return Obj({{"x", N("X position in current units")},
                {"y", N("Y position in current units")},
                {"code", S(aCode)},
                {"color", S(aColor)},
                {"back_color", S("Background color as #RRGGBB")},
                {"bar_width", N("Module width in mm")},
                {"bar_height", N("Module height in mm")},
                {"ratio", N("Module size ratio/scale factor")},
                {"padding_x", N("Horizontal quiet zone in mm")},
                {"padding_y", N("Vertical quiet zone in mm")}},
               L({"x", "y", "code"}));
}
TJson Schema_add_qrcode() {
    return Code2D("QR code data (URL, text, etc)", "Module color as #RRGGBB");
}
TJson Schema_add_datamatrix() {
    return Code2D("DataMatrix data", "Module color as #RRGGBB");
}
TJson Schema_add_pdf417() {
    return Code2D("PDF417 data", "Bar color as #RRGGBB");
}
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
         {"angle", I("Rotation angle: 0, 90, 180 or 270 degrees")}},
        L({"x", "y", "text"}));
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
                 L({"x", "y", "width", "height", "filename"}));
}
TJson Schema_add_table() {
    return Boxed({{"color", S("Color as #RRGGBB")}}, L({"x", "y", "width", "height"}));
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
                {"font_color", S("Text color as #RRGGBB")}},
               L({"x", "y", "radius"}));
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
        L({"x", "y", "width", "height"}));
}
TJson Schema_add_nutriscore() {
    return Boxed({{"value", E("Nutri-Score grade to highlight", L({"A", "B", "C", "D", "E"}))},
                  {"nutri_type", E("Visual style", L({"style1", "style2"}))},
                  {"title", S("Title text (default: NUTRI-SCORE)")},
                  {"show_title", I("1=show title, 0=hide")},
                  {"black_white", I("1=black and white rendering, 0=color")}},
                 L({"x", "y", "width", "height", "value"}));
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
        L({"x", "y", "width", "height"}), "Drawing width in current units",
        "Drawing height in current units");
}
TJson Schema_add_flow() {
    return Boxed(
        {{"flow_type", E("Flowchart element type",
                         L({"terminator", "process", "document", "multidocument", "decision",
                            "data", "database", "predefined", "manualinput", "manualoperation",
                            "preparation", "ellipse", "start", "step", "end"}))},
         {"text", S("Text label inside the element")},
         {"color", S("Color as #RRGGBB")}},
        L({"x", "y", "width", "height", "flow_type"}));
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

// --- Symbols ---

TJson Schema_load_symbol_library() {
    return Obj({{"filename", S("Symbol library file path (.lyp)")},
                {"name", S("Symbol name")},
                {"guid", S("Symbol GUID (takes precedence over name)")}},
               L({"filename"}));
}
TJson Schema_add_symbol() {
    return Obj({{"x", N("Insertion point X in current units")},
                {"y", N("Insertion point Y in current units")},
                {"angle", N("Rotation angle in degrees (0-360)")},
                {"scale", N("Scale factor (1.0 = original size)")},
                {"filename", S("Symbol library file path (.lyp). If provided with name/guid, loads "
                               "the symbol automatically")},
                {"name", S("Symbol name in the library file")},
                {"guid", S("Symbol GUID in the library file (takes precedence over name)")}},
               L({"x", "y"}));
}
TJson Schema_create_symbol() {
    TJson commands =
        A("Array of drawing commands executed sequentially. Style/font commands affect all "
          "subsequent geometry until changed. Coordinates are relative to the insertion point.",
          "object");
    AddPair(
        commands["items"], "description",
        R"(Each command is an object with "type" and type-specific parameters. STYLE commands (affect subsequent geometry): {"type":"fore_color","color":"#RRGGBB"}, {"type":"back_color","color":"#RRGGBB"}, {"type":"filled","value":true}, {"type":"line_type","style":"solid|dashed|dotted|dashdot|dashdotdot"}, {"type":"line_width","width":0.5}, {"type":"round_cap","value":true}, {"type":"scale_pen","value":true}, {"type":"not_draw_scale","value":true}, {"type":"path","value":true}. FONT commands: {"type":"font_color","color":"#RRGGBB"}, {"type":"font_name","name":"Arial"}, {"type":"font_height","height":4}, {"type":"font_bold","value":true}, {"type":"font_italic","value":true}, {"type":"font_underline","value":true}, {"type":"font_scale","value":1.5}. GEOMETRY commands: {"type":"line","x1":0,"y1":0,"x2":5,"y2":5}, {"type":"circle","x":0,"y":0,"r":3}, {"type":"ellipse","x":0,"y":0,"rx":3,"ry":2}, {"type":"sector","x":0,"y":0,"r":3,"start":0,"sweep":90}, {"type":"rectangle","x1":-2,"y1":-2,"x2":2,"y2":2,"r":0}, {"type":"arc","x1":0,"y1":0,"x2":5,"y2":0,"x3":2.5,"y3":-3}, {"type":"text","x":0,"y":0,"text":"N","halign":"center","valign":"center","angle":0}, {"type":"polygon","points":[x1,y1,x2,y2,...]}, {"type":"polyline","points":[x1,y1,x2,y2,...]}, {"type":"bezier","points":[x1,y1,x2,y2,...],"closed":true}. LINK POINTS: {"type":"link_point","x":0,"y":5} adds connector attachment points.)");
    return Obj({{"name", S("Symbol name")},
                {"category", S("Category of the library (the library name)")},
                {"note", S("Description of the symbol")},
                {"units", E("Units of all command coordinates",
                            L({"mm", "cm", "dm", "m", "inch", "ft", "yd"}))},
                {"insert_x", N("X coordinate of insertion point (default 0)")},
                {"insert_y", N("Y coordinate of insertion point (default 0)")},
                {"filename", S("Optional .lyp file path to save the symbol. If omitted, symbol is "
                               "set as current for immediate placement")},
                {"commands", std::move(commands)}},
               L({"name", "commands"}));
}
TJson Schema_save_symbol_library() {
    return Obj(
        {{"filename", S("Symbol library file path (.lyp) to write")},
         {"category", S("Category written as the library name (default \"*\" keeps the default "
                        "name); all symbols are written whatever it is")}},
        L({"filename"}));
}
TJson Schema_create_symbol_library_from_image() {
    return Obj(
        {{"image_filename", S("Path to the source image that contains multiple symbols/icons to "
                              "extract. Optional if image_base64 is provided.")},
         {"image_base64", S("Base64-encoded attached image content. Use this when the client sends "
                            "the image as an attachment instead of a file path.")},
         {"image_media_type", S("MIME type of image_base64, e.g. image/jpeg or image/png. Required "
                                "when using image_base64.")},
         {"image_name", S("Optional original attached filename, used only for context/logging.")},
         {"output_filename", S("Path to the output symbol library file (.lyp).")},
         {"category",
          S("Default category assigned to generated symbols when the AI does not provide one.")},
         {"units", E("Default units for generated symbol geometry",
                     L({"mm", "cm", "dm", "m", "inch", "ft", "yd"}))},
         {"max_symbols", I("Maximum number of symbols to generate from the image (default 24).")},
         {"instructions", S("Optional extra instructions for the AI, e.g. naming conventions or "
                            "which icons to keep.")}},
        L({"output_filename"}));
}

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
             {"text_y", N("Y position for dimension text (default: above line)")}},
            L({"x1", "y1", "x2", "y2"})));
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
                                  {"text_y", N("Y position for angle text")}},
                                 L({"x1", "y1", "x2", "y2", "x3", "y3", "x4", "y4"})));
}
TJson Schema_add_dim_radial() {
    return WithDimProperties(
        Obj({{"center_x", N("Circle center X")},
             {"center_y", N("Circle center Y")},
             {"radius", N("Circle radius")},
             {"angle", N("Angle in degrees where the dimension line points (default: 45)")},
             {"style", I("Style: 1=line from center to edge (internal), 2=external arrow with "
                         "horizontal text")}},
            L({"center_x", "center_y", "radius"})));
}
TJson Schema_add_dim_diameter() {
    return WithDimProperties(
        Obj({{"center_x", N("Circle center X")},
             {"center_y", N("Circle center Y")},
             {"radius", N("Circle radius")},
             {"angle", N("Angle in degrees for the dimension line (default: 45)")},
             {"style", I("Style: 1=line through center with arrows both ends, 2=external arrow "
                         "with horizontal text")}},
            L({"center_x", "center_y", "radius"})));
}

// --- Diagrams, export and files ---

TJson Schema_load_gantt() {
    return Obj({{"code", S("Gantt chart text")}}, L({"code"}));
}
TJson Schema_load_diagram() {
    return Obj(
        {{"code", S("Diagram source text: Mermaid (flowchart, sequence, state, class, mindmap, ER, "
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
                {"format", E("Export format", L({"pdf", "png", "bmp", "gif", "jpeg", "xps"}))},
                {"scale", N("Scale factor (default: 1.0)")},
                {"quality", I("Image quality 0-100 for JPEG (default: 95)")},
                {"transparent", B("Transparent PNG background (default: false)")}},
               L({"filename", "format"}));
}
TJson Schema_save_drawing() {
    return Obj({{"filename", S("Output file path")},
                {"format", E("File format (default: json)", L({"json", "binary"}))}},
               L({"filename"}));
}
TJson Schema_load_drawing() {
    return Obj({{"filename", S("Input file path (.json or .eti)")}}, L({"filename"}));
}

} // namespace

namespace {

struct TCatalogueEntry {
    const char* Name;
    const char* Description;
    TJson (*Schema)();
    TMCPDefaultTool Handler; // nullptr: not available in this build yet
};

const TCatalogueEntry
    kCatalogue[] =
        {
            {"begin_update",
             R"(Start batch mode - call before adding many elements for better performance. Must be paired with end_update.)",
             Schema_begin_update, mcptools::BeginUpdate},
            {"end_update",
             R"(End batch mode - refreshes the editor after all elements have been added. Pair with begin_update.)",
             Schema_end_update, mcptools::EndUpdate},
            {"get_drawing_info",
             R"(Get current drawing state: paper/label dimensions, margins, units, editor mode, draw scale (1:N), item count, layers, selection.)",
             Schema_get_drawing_info, mcptools::GetDrawingInfo},
            {"list_items", R"(List all items in the drawing with their type, ID, color and layer.)",
             Schema_list_items, mcptools::ListItems},
            {"get_item",
             R"(Get the full properties of a single item (as JSON) by its index (0-based) or ID.)",
             Schema_get_item, mcptools::GetItem},
            {"setup_drawing",
             R"(Configure drawing: measurement units (mm, inch, cm...), editor mode (labelling for labels/stickers, flowchart for flow diagrams, drawing for technical drawings), label/area dimensions, and draw scale (1:N, only for drawing/interactive mode).)",
             Schema_setup_drawing, mcptools::SetupDrawing},
            {"set_paper",
             R"(Configure paper/sheet properties: standard paper size (A4, A3, Letter...), custom paper dimensions, label dimensions, margins, and multi-label layout (rows, columns, gaps for printing multiple labels per sheet).)",
             Schema_set_paper, mcptools::SetPaper},
            {"set_map_background",
             R"(Download a map from an online tile service (OpenStreetMap, Google Maps, ESRI, CartoDB, IGN, SIGPAC, etc.) and set it as background of a layer. Specify center coordinates (lat/lon), zoom level and provider.)",
             Schema_set_map_background, mcptools::SetMapBackground},
            {"set_image_folder",
             R"(Set or query the image folder path. Images added with relative filenames are resolved against this folder.)",
             Schema_set_image_folder, mcptools::SetImageFolder},
            {"clear_drawing",
             R"(Clear all items from the drawing. Set all=true to also reset layers and settings.)",
             Schema_clear_drawing, mcptools::ClearDrawing},
            {"delete_item", R"(Delete an item by its index (0-based) or ID string.)",
             Schema_delete_item, mcptools::DeleteItem},
            {"modify_item",
             R"(Modify properties of an existing item by index (0-based) or ID. Supports: color, pen_width, back_color, filled, radio, line_type, font (name/height/color/bold/italic/underline), alignment, padding, width/height, center, terminators, text, angle, barcode_type for 1D barcodes, and layer assignment. Only properties present in the arguments are changed.)",
             Schema_modify_item, mcptools::ModifyItem},
            {"list_layers",
             R"(List all layers with their properties: name, color, visibility, selectability, print, fill, background image.)",
             Schema_list_layers, mcptools::ListLayers},
            {"add_layer",
             R"(Add a new layer with optional name, color, pen_width and visibility options.)",
             Schema_add_layer, mcptools::AddLayer},
            {"modify_layer",
             R"(Modify properties of an existing layer by index (1-based). Supports: name, color, back_color, pen_width, fill, font properties, visible, selectable, printable.)",
             Schema_modify_layer, mcptools::ModifyLayer},
            {"set_active_layer",
             R"(Set the active layer by index (1-based). New items will be added to this layer.)",
             Schema_set_active_layer, mcptools::SetActiveLayer},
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
            {"add_arc",
             R"(Add an arc at center (cx,cy) with radius and start/end angles in degrees.)",
             Schema_add_arc, mcptools::AddArc},
            {"add_bezier",
             R"(Add a Bezier curve from control points [x1,y1,...] (min 4 control points = 8 values).)",
             Schema_add_bezier, mcptools::AddBezier},
            {"add_text",
             R"(Add a text element at (x,y) with optional font name, font size and color.)",
             Schema_add_text, mcptools::AddText},
            {"add_richtext",
             R"(Add a rich text element with formatting tags. Supports: <B>, <I>, <U>, <S>, <FN:name>, <FS:size>, <FC:#color>, <BC:#color>, <BR>, <L>, <C>, <R>.)",
             Schema_add_richtext, mcptools::AddRichText},
            {"add_paragraph", R"(Add a paragraph text block at (x,y) with given width and height.)",
             Schema_add_paragraph, mcptools::AddParagraph},
            {"add_barcode",
             R"(Add a 1D barcode (EAN13, CODE128, CODE39, etc) at (x,y) with given code value.)",
             Schema_add_barcode, mcptools::AddBarcode},
            {"add_qrcode", R"(Add a QR code at (x,y) encoding the given text/URL.)",
             Schema_add_qrcode, mcptools::AddQRCode},
            {"add_datamatrix", R"(Add a DataMatrix 2D code at (x,y) encoding the given data.)",
             Schema_add_datamatrix, mcptools::AddDataMatrix},
            {"add_pdf417",
             R"(Add a PDF417 2D barcode at (x,y) encoding the given data. Suitable for documents, IDs, transport tickets.)",
             Schema_add_pdf417, mcptools::AddPDF417},
            {"add_image",
             R"(Add an image at (x,y) with width and height. Supports PNG, JPG, BMP, GIF. Filename can be absolute or relative to ImageFolder. Use folder param to set ImageFolder first.)",
             Schema_add_image, mcptools::AddImage},
            {"add_table", R"(Add a table element at (x,y) with given width and height.)",
             Schema_add_table, mcptools::AddTable},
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
            {"load_symbol_library",
             R"(Load a symbol from a library file (.lyp) by name or GUID. The symbol becomes the current symbol ready to be placed with add_symbol.)",
             Schema_load_symbol_library, mcptools::LoadSymbolLibrary},
            {"add_symbol",
             R"(Add a symbol at (x,y) with optional angle and scale. If filename + name/guid are provided, the symbol is loaded automatically. Otherwise, use load_symbol_library first.)",
             Schema_add_symbol, mcptools::AddSymbol},
            {"create_symbol",
             R"(Create a new symbol by defining its geometry and appearance with drawing commands. Commands are executed sequentially: style commands (colors, line settings, fonts) affect all subsequent geometry. Geometry coordinates are relative to the insertion point. Use link_point to add connector attachment points. If filename is provided, saves to .lyp file; otherwise sets as current symbol for immediate placement with add_symbol.)",
             Schema_create_symbol, mcptools::CreateSymbol},
            {"save_symbol_library",
             R"(Save all symbols from the current drawing as a symbol library file (.lyp). The category names the library; all symbols are written.)",
             Schema_save_symbol_library, mcptools::SaveSymbolLibrary},
            {"create_symbol_library_from_image",
             R"(Analyze an input image with the configured AI provider, generate multiple reusable symbols, and save them as a .lyp symbol library file. Returns success only if the output file is created.)",
             Schema_create_symbol_library_from_image, mcptools::CreateSymbolLibraryFromImage},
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
            {"load_gantt", R"(Parse and render a Gantt chart from text data into the drawing.)",
             Schema_load_gantt, mcptools::LoadGantt},
            {"load_diagram",
             R"(Load a Mermaid (flowchart, sequence, state, class, mindmap, ER, requirements, Git Graph, timeline, journey, C4, pie, Sankey, packet, Kanban, architecture, block, treemap, quadrant, XY, radar, Venn, Ishikawa, TreeView, Gantt) or PlantUML (sequence, activity, state, MindMap/WBS, structural UML, object, C4, timing, network, chronology, JSON/YAML, Salt, EBNF/regex, files tree, Ditaa, Chen ER, Gantt) diagram from its source text, replacing the current drawing.)",
             Schema_load_diagram, mcptools::LoadDiagram},
            {"export_svg",
             R"(Export the drawing as SVG. Types: current_unit (with measures in drawing units), no_measures (without dimension annotations), factor (scaled by factor), factor_px (scaled in pixels). If filename is empty, returns SVG as inline text.)",
             Schema_export_svg, mcptools::ExportSvg},
            {"render_preview",
             R"(Render the current drawing as an inline PNG image. Use it after editing to visually verify layout, clipping, overlaps and text readability.)",
             Schema_render_preview, mcptools::RenderPreview},
            {"export_document",
             R"(Export the drawing as PDF, PNG, BMP, GIF, JPEG, or XPS to a file.)",
             Schema_export_document, mcptools::ExportDocument},
            {"save_drawing", R"(Save the current drawing to a file in JSON or binary format.)",
             Schema_save_drawing, mcptools::SaveDrawing},
            {"load_drawing", R"(Load a drawing from a file (.json or .eti).)", Schema_load_drawing,
             mcptools::LoadDrawing},
};

TJson RunTool(const QPointer<TVLRMCPServer>& aServer, const QString& aName, const TJson& aSchema,
              TMCPDefaultTool aHandler, TVLRBaseLabel* aDoc, const TJson& aArgs) {
    if (aHandler == nullptr)
        return ToolTextResult(QStringLiteral("Tool \"%1\" is not available yet").arg(aName), true);
    // Every argument is checked before the tool changes anything.
    try {
        CheckToolArguments(aSchema, aArgs);
        TMCPToolCallContext call{aServer, *aDoc, aArgs};
        return aHandler(call);
    } catch (const EMCPToolArgument& e) {
        return ToolTextResult(e.Message(), true);
    }
}

} // namespace

const QStringList& MCPDefaultToolNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const TCatalogueEntry& e : kCatalogue)
            list << QString::fromLatin1(e.Name);
        return list;
    }();
    return names;
}

bool MCPDefaultToolImplemented(const QString& aName) {
    for (const TCatalogueEntry& e : kCatalogue)
        if (aName == QLatin1String(e.Name)) return e.Handler != nullptr;
    return false;
}

void KVTMCPRegisterDefaultTools(TVLRMCPServer* aServer) {
    if (aServer == nullptr) return;
    const QPointer<TVLRMCPServer> server(aServer);
    for (const TCatalogueEntry& e : kCatalogue) {
        const QString name = QString::fromLatin1(e.Name);
        TJson schema = Bounded(e.Schema());
        const TMCPDefaultTool handler = e.Handler;
        aServer->RegisterTool(
            name, QString::fromUtf8(e.Description), schema,
            [server, name, schema, handler](TVLRBaseLabel* aDoc, const TJson& aArgs) {
                return RunTool(server, name, schema, handler, aDoc, aArgs);
            });
    }
}

void KVTMCPInstallDefaultTools() {
    MCPSetDefaultToolsRegistration(&KVTMCPRegisterDefaultTools);
}

} // namespace kvt
