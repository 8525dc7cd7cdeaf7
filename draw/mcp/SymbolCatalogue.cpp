// The tool catalogue's symbols and symbol libraries: descriptions and input schemas.

#include "draw/mcp/ToolCatalogue.h"

namespace kvt::mcpcatalogue {

namespace {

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
                {"scale", N("Scale factor from 0.1 to 100 (1.0 = original size)", 0.1, 100)},
                {"filename", S("Symbol library file path (.lyp). If provided with name/guid, loads "
                               "the symbol automatically")},
                {"name", S("Symbol name in the library file")},
                {"guid", S("Symbol GUID in the library file (takes precedence over name)")}});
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

const TCatalogueEntry kSymbolCatalogue[] = {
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
};

} // namespace

std::span<const TCatalogueEntry> SymbolTools() {
    return kSymbolCatalogue;
}

} // namespace kvt::mcpcatalogue
