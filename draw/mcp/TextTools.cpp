// The tools that create one text or code item: single-line texts, rich-text and paragraph
// boxes, 1D barcodes, QR, Data Matrix and PDF417 codes, and poly-texts.

#include "core/barcodes/BarcodeItem.h"
#include "core/barcodes/CodeItem.h"
#include "core/barcodes/PolyText.h"
#include "core/document/face/Document.h"
#include "core/document/items/Item.h"
#include "core/items/Para.h"
#include "core/items/RichText.h"
#include "core/items/Text.h"
#include "draw/factory/Factory.h"
#include "draw/mcp/CreationTools.h"
#include "draw/mcp/MCPDefaultTools.h"

namespace kvt::mcptools {

TKVTAngle AngleFromDegrees(int32_t aDegrees) {
    switch (aDegrees) {
    case 90: return ag90;
    case 180: return ag180;
    case 270: return ag270;
    default: return ag0;
    }
}

namespace {

void ApplyBackColor(TVLRBaseItem& aItem, const QString& aColor) {
    if (auto* back = As<IKVTBack>(&aItem))
        ApplyColor(
            aColor, [&] { return back->GetBackColor(); },
            [&](TAlphaColor c) { back->SetBackColor(c); });
}

// The box alignments; aJustify tells whether the box offers "justify".
void ApplyAlign(TVLRBaseItem& aItem, const TJson& aArgs, bool aJustify) {
    auto* align = As<IKVTAlign>(&aItem);
    if (align == nullptr) return;
    const int32_t h = WordIndex(Str(aArgs, "horz_align"), {"left", "center", "right", "justify"});
    const TKVTHorzAlign horz[] = {haLeft, haCenter, haRight, haJustify};
    if (h >= 0 && (h < 3 || aJustify)) align->SetHorzAlign(horz[h]);
    const int32_t v = WordIndex(Str(aArgs, "vert_align"), {"top", "center", "bottom"});
    const TKVTVertAlign vert[] = {vaTop, vaCenter, vaBottom};
    if (v >= 0) align->SetVertAlign(vert[v]);
}

// The module and quiet-zone arguments shared by the code tools (millimetres).
void ApplyModules(TVLRBaseItem& aItem, const TJson& aArgs) {
    const float barWidth = ArgFloat(aArgs, "bar_width", -1);
    const float barHeight = ArgFloat(aArgs, "bar_height", -1);
    const float paddingX = ArgFloat(aArgs, "padding_x", -1);
    const float paddingY = ArgFloat(aArgs, "padding_y", -1);
    if (auto* bar = As<IKVTBar1D2D>(&aItem)) {
        if (barWidth > 0) bar->SetBarWidth(barWidth);
        if (barHeight > 0) bar->SetBarHeight(barHeight);
    }
    if (auto* padding = As<IKVTPadding>(&aItem)) {
        if (paddingX >= 0) padding->SetPaddingX(paddingX);
        if (paddingY >= 0) padding->SetPaddingY(paddingY);
    }
}

enum class TCode2D { QR, DataMatrix, PDF417 };

TJson Add2D(TMCPToolCallContext& c, TCode2D aKind) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const QString code = Str(c.Args, "code");
    const QString color = Str(c.Args, "color"), backColor = Str(c.Args, "back_color");
    const float ratio = ArgFloat(c.Args, "ratio", -1);
    TVLRBaseItem* item = nullptr;
    QString kind;
    switch (aKind) {
    case TCode2D::QR:
        item = TVLRFactory::AddQRCode(c.Doc, x, y, code);
        kind = QStringLiteral("QR Code");
        break;
    case TCode2D::DataMatrix:
        item = TVLRFactory::AddDataMatrix(c.Doc, x, y, CodeBytes(code));
        kind = QStringLiteral("DataMatrix");
        break;
    case TCode2D::PDF417:
        item = TVLRFactory::AddPDF417(c.Doc, x, y, CodeBytes(code));
        kind = QStringLiteral("PDF417");
        break;
    }
    ApplyItemColor(*item, color);
    ApplyBackColor(*item, backColor);
    ApplyModules(*item, c.Args);
    // The item derives the module height from the width and this factor.
    if (auto* bar = As<IKVTBar1D2D>(item); bar != nullptr && ratio > 0) bar->SetFactor(ratio);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("%1 added: id=%2 code=\"%3\" at (%4, %5)")
                              .arg(kind, item->GetID(), code, F1(x), F1(y)),
                          false);
}

} // namespace

TJson AddText(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const QString text = Str(c.Args, "text");
    const QString fontName = Str(c.Args, "font_name");
    const float fontSize = ArgFloat(c.Args, "font_size", 0);
    const QString color = Str(c.Args, "color");
    TVLRBaseItem* item = TVLRFactory::AddText(c.Doc, x, y);
    if (auto* t = As<TVLRBaseText>(item)) {
        if (!text.isEmpty()) t->SetText(text);
        if (!fontName.isEmpty()) t->SetFontName(fontName);
        // Millimetres; the text keeps at least 1 mm.
        if (fontSize > 0) t->SetFontHeight(fontSize);
        ApplyItemColor(*item, color);
        // "Text color": the glyphs are what a reader sees of a text.
        ApplyColor(
            color, [&] { return t->GetFontColor(); }, [&](TAlphaColor v) { t->SetFontColor(v); });
    }
    ApplyAlign(*item, c.Args, false);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Text added: id=%1 at (%2, %3) text=\"%4\"")
                              .arg(item->GetID(), F1(x), F1(y), text),
                          false);
}

TJson AddRichText(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float width = ArgFloat(c.Args, "width", 50), height = ArgFloat(c.Args, "height", 20);
    const QString richText = Str(c.Args, "richtext");
    const QString color = Str(c.Args, "color");
    TVLRBaseItem* item = TVLRFactory::AddRichText(c.Doc, x, y, width, height);
    if (auto* r = As<TVLRBaseRichText>(item); r != nullptr && !richText.isEmpty())
        r->SetRichText(richText);
    ApplyItemColor(*item, color);
    ApplyAlign(*item, c.Args, true);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("RichText added: id=%1 at (%2, %3) size %4 x %5")
                              .arg(item->GetID(), F1(x), F1(y), F1(width), F1(height)),
                          false);
}

TJson AddParagraph(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float width = ArgFloat(c.Args, "width", 50), height = ArgFloat(c.Args, "height", 20);
    const QString text = Str(c.Args, "text");
    const QString color = Str(c.Args, "color");
    TVLRBaseItem* item = TVLRFactory::AddParagraph(c.Doc, x, y, width, height);
    if (auto* p = As<TVLRBasePara>(item); p != nullptr && !text.isEmpty()) p->SetText(text);
    ApplyItemColor(*item, color);
    ApplyAlign(*item, c.Args, true);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Paragraph added: id=%1 at (%2, %3) size %4 x %5")
                              .arg(item->GetID(), F1(x), F1(y), F1(width), F1(height)),
                          false);
}

TJson AddBarcode(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const QString code = ArgStr(c.Args, "code", QStringLiteral("123456789"));
    const QString type = ArgStr(c.Args, "barcode_type", QStringLiteral("CODE128"));
    const QString color = Str(c.Args, "color"), backColor = Str(c.Args, "back_color");
    const int32_t showNumber = ArgInt(c.Args, "show_number", -1);
    const int32_t checksum = ArgInt(c.Args, "checksum", -1);
    const QString fontName = Str(c.Args, "font_name");
    const float fontHeight = ArgFloat(c.Args, "font_height", -1);
    const QByteArray bytes = CodeBytes(code);
    TVLRBaseItem* item = TVLRFactory::AddBarcode(c.Doc, x, y, bytes, BarTypeFromName(type));
    ApplyItemColor(*item, color);
    ApplyBackColor(*item, backColor);
    ApplyModules(*item, c.Args);
    if (auto* bar = As<TVLRBaseBarcode>(item)) {
        ApplyFlag(showNumber, [&](bool v) { bar->SetShowNumber(v); });
        ApplyFlag(checksum, [&](bool v) { bar->SetCheckSum(v); });
        if (!fontName.isEmpty()) bar->SetFontName(fontName);
        if (fontHeight > 0) bar->SetFontHeight(fontHeight);
    }
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Barcode added: id=%1 type=%2 code=\"%3\" at (%4, %5)")
                              .arg(item->GetID(), type, code, F1(x), F1(y)),
                          false);
}

TJson AddQRCode(TMCPToolCallContext& c) {
    return Add2D(c, TCode2D::QR);
}

TJson AddDataMatrix(TMCPToolCallContext& c) {
    return Add2D(c, TCode2D::DataMatrix);
}

TJson AddPDF417(TMCPToolCallContext& c) {
    return Add2D(c, TCode2D::PDF417);
}

TJson AddPolyText(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float radius = ArgFloat(c.Args, "radius", 0);
    const QString text = Str(c.Args, "text");
    const QString polyType = Str(c.Args, "poly_type");
    const QString barType = Str(c.Args, "barcode_type");
    const QString color = Str(c.Args, "color"), backColor = Str(c.Args, "back_color");
    const TJson* angleMember = JsonFind(c.Args, "angle");
    const bool hasAngle = angleMember != nullptr && !angleMember->is_null();
    const int32_t angle = ArgInt(c.Args, "angle", 0);
    TVLRBaseItem* item = TVLRFactory::AddPolyText(c.Doc, x, y);
    auto* poly = As<TVLRBasePoly>(item);
    if (poly != nullptr) {
        const int32_t kind = WordIndex(polyType, {"text", "barcode", "qr", "datamatrix"});
        const TKVTPolyType kinds[] = {poText, poBarcode, poQR, poDataMatrix};
        if (kind >= 0) poly->SetPolyType(kinds[kind]);
        // The text is the content: one element holding it. (The item's data text names the
        // data set its field elements read; a new item has no fields to read it.)
        TVLRDataPoly* element = nullptr;
        if (!text.isEmpty()) element = poly->AddElement(text, QString());
        // Document units; the item keeps it within half its tallest element, which it
        // measures first.
        if (radius > 0) {
            item->CalcValues(2);
            poly->SetRadio(radius);
        }
        if (!barType.isEmpty()) poly->SetCodeType(BarTypeFromName(barType));
        ApplyItemColor(*item, color);
        if (element != nullptr) element->SetFontColor(item->Color());
        if (!backColor.isEmpty()) {
            ApplyBackColor(*item, backColor);
            poly->SetFilled(true);
        }
        if (hasAngle) poly->SetAngle(AngleFromDegrees(angle));
    }
    const float now = poly != nullptr ? poly->GetRadio() : radius;
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("PolyText added: id=%1 at (%2, %3) radius %4 text=\"%5\"")
                              .arg(item->GetID(), F1(x), F1(y), F1(now), text),
                          false);
}

} // namespace kvt::mcptools
