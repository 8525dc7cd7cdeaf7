// The tool catalogue's drawing information and set-up, item changes and layers: descriptions and
// input schemas.

#include "draw/mcp/ToolCatalogue.h"

namespace kvt::mcpcatalogue {

namespace {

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
        {"scale", N("Symbol scale factor from 0.1 to 100 (1.0 = original size)", 0.1, 100)},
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

const TCatalogueEntry kDocumentCatalogue[] = {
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
    {"delete_item", R"(Delete an item by its index (0-based) or ID string.)", Schema_delete_item,
     mcptools::DeleteItem},
    {"modify_item",
     R"(Modify properties of an existing item by index (0-based) or ID. Supports: color, pen_width, back_color, filled, radio, line_type, font (name/height/color/bold/italic/underline), alignment, padding, width/height, center, terminators, text, angle, barcode_type for 1D barcodes, and layer assignment. Only properties present in the arguments are changed.)",
     Schema_modify_item, mcptools::ModifyItem},
    {"list_layers",
     R"(List all layers with their properties: name, color, visibility, selectability, print, fill, background image.)",
     Schema_list_layers, mcptools::ListLayers},
    {"add_layer", R"(Add a new layer with optional name, color, pen_width and visibility options.)",
     Schema_add_layer, mcptools::AddLayer},
    {"modify_layer",
     R"(Modify properties of an existing layer by index (1-based). Supports: name, color, back_color, pen_width, fill, font properties, visible, selectable, printable.)",
     Schema_modify_layer, mcptools::ModifyLayer},
    {"set_active_layer",
     R"(Set the active layer by index (1-based). New items will be added to this layer.)",
     Schema_set_active_layer, mcptools::SetActiveLayer},
};

} // namespace

std::span<const TCatalogueEntry> DocumentTools() {
    return kDocumentCatalogue;
}

} // namespace kvt::mcpcatalogue
