// The tool catalogue's texts and codes: descriptions and input schemas.

#include "draw/mcp/ToolCatalogue.h"

namespace kvt::mcpcatalogue {

namespace {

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
                          L({"top", "center", "bottom"}))}});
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
                 E("Vertical text alignment within the box", L({"top", "center", "bottom"}))}});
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
                                 L({"top", "center", "bottom"}))}});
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
                {"font_height", N("Font height in mm")}});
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
               L({"code"}));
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

const TCatalogueEntry kTextCatalogue[] = {
    {"add_text", R"(Add a text element at (x,y) with optional font name, font size and color.)",
     Schema_add_text, mcptools::AddText},
    {"add_richtext",
     R"(Add a rich text element with formatting tags. Supports: <B>, <I>, <U>, <S>, <FN:name>, <FS:size>, <FC:#color>, <BC:#color>, <BR>, <L>, <C>, <R>.)",
     Schema_add_richtext, mcptools::AddRichText},
    {"add_paragraph", R"(Add a paragraph text block at (x,y) with given width and height.)",
     Schema_add_paragraph, mcptools::AddParagraph},
    {"add_barcode",
     R"(Add a 1D barcode (EAN13, CODE128, CODE39, etc) at (x,y) with given code value.)",
     Schema_add_barcode, mcptools::AddBarcode},
    {"add_qrcode", R"(Add a QR code at (x,y) encoding the given text/URL.)", Schema_add_qrcode,
     mcptools::AddQRCode},
    {"add_datamatrix", R"(Add a DataMatrix 2D code at (x,y) encoding the given data.)",
     Schema_add_datamatrix, mcptools::AddDataMatrix},
    {"add_pdf417",
     R"(Add a PDF417 2D barcode at (x,y) encoding the given data. Suitable for documents, IDs, transport tickets.)",
     Schema_add_pdf417, mcptools::AddPDF417},
};

} // namespace

std::span<const TCatalogueEntry> TextTools() {
    return kTextCatalogue;
}

} // namespace kvt::mcpcatalogue
