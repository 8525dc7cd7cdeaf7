// The tools that change existing things: any property of one item that its kind supports, and
// the document's layers.

#include "core/barcodes/BarcodeItem.h"
#include "core/document/commands/DimStylesCmd.h"
#include "core/document/commands/ItemRecordCmd.h"
#include "core/document/commands/LayersCmd.h"
#include "core/document/face/Document.h"
#include "core/document/items/DimStyle.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/items/Circle.h"
#include "core/items/Dim.h"
#include "core/symbols/Symbol.h"
#include "draw/mcp/CreationTools.h"
#include "draw/mcp/MCPDefaultTools.h"
#include "draw/mcp/ToolFramework.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kvt::mcptools {

namespace {

std::optional<TKVTAngle> AngleFromName(const QString& aName) {
    const QString n = aName.trimmed().toLower();
    const char* const names[][2] = {
        {"0", "ag0"}, {"90", "ag90"}, {"180", "ag180"}, {"270", "ag270"}};
    for (int i = 0; i < 4; ++i)
        if (n == QLatin1String(names[i][0]) || n == QLatin1String(names[i][1]))
            return static_cast<TKVTAngle>(i);
    return std::nullopt;
}

// The arguments of modify_item, read and checked before anything changes. Colours and words
// a table does not know are refused (each named), so that the count is what changed.
class TItemChanges {
public:
    explicit TItemChanges(const TJson& aArgs) : fArgs(aArgs) {}

    QString Text(const char* aName) { return ArgStr(fArgs, aName, QString()); }
    float Number(const char* aName, float aDefault) { return ArgFloat(fArgs, aName, aDefault); }
    int32_t Integer(const char* aName) { return ArgInt(fArgs, aName, -1); }

    std::optional<TAlphaColor> Color(const char* aName) {
        const QString t = Text(aName);
        if (t.isEmpty()) return std::nullopt;
        const std::optional<TAlphaColor> c = TryParseColorArg(t);
        if (!c) Invalid(aName, t, QStringLiteral("is no colour (use #RRGGBB or #AARRGGBB)"));
        return c;
    }
    QString Word(const char* aName, const QStringList& aKnown) {
        const QString t = Text(aName);
        // An empty word is no word of the list either.
        const TJson* given = JsonFind(fArgs, aName);
        if (t.isEmpty() && (given == nullptr || !given->is_string())) return t;
        if (!IsKnownName(aKnown, t)) {
            Invalid(aName, t,
                    QStringLiteral("must be one of ") + aKnown.join(QStringLiteral(", ")));
            return QString();
        }
        return t;
    }
    std::optional<TKVTAngle> Angle() {
        const QString t = Text("angle");
        const TJson* given = JsonFind(fArgs, "angle");
        if (t.isEmpty() && (given == nullptr || !given->is_string())) return std::nullopt;
        const std::optional<TKVTAngle> a = AngleFromName(t);
        if (!a) Invalid("angle", t, QStringLiteral("must be one of 0, 90, 180, 270"));
        return a;
    }

    const QStringList& Errors() const { return fErrors; }

private:
    void Invalid(const char* aName, const QString& aValue, const QString& aWhy) {
        fErrors << QStringLiteral("Argument \"%1\" value \"%2\" %3")
                       .arg(QLatin1String(aName), aValue, aWhy);
    }

    const TJson& fArgs;
    QStringList fErrors;
};

QStringList HorzNames() {
    return {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right"),
            QStringLiteral("justify")};
}
QStringList VertNames() {
    return {QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom")};
}

} // namespace

TJson ModifyItem(TMCPToolCallContext& c) {
    TVLRBaseItem* item = nullptr;
    QString error;
    if (!FindItemArg(c.Doc, c.Args, item, error)) return ToolTextResult(error, true);

    TItemChanges a(c.Args);
    const auto color = a.Color("color");
    const float penWidth = a.Number("pen_width", -1);
    const float x = a.Number("x", -99999), y = a.Number("y", -99999);
    const float x2 = a.Number("x2", -99999), y2 = a.Number("y2", -99999);
    const int32_t layer = a.Integer("layer");
    const auto backColor = a.Color("back_color");
    const int32_t filled = a.Integer("filled");
    const float radio = a.Number("radio", -1);
    const QString lineType = a.Word("line_type", LineTypeNames());
    const QString fontName = a.Text("font_name");
    const float fontHeight = a.Number("font_height", 0);
    const auto fontColor = a.Color("font_color");
    const int32_t bold = a.Integer("bold"), italic = a.Integer("italic"),
                  underline = a.Integer("underline");
    const float scaleX = a.Number("scale_x", 0);
    const QString horz = a.Word("horz_align", HorzNames());
    const QString vert = a.Word("vert_align", VertNames());
    const float paddingX = a.Number("padding_x", -1), paddingY = a.Number("padding_y", -1);
    const float width = a.Number("width", 0), height = a.Number("height", 0);
    const float centerX = a.Number("center_x", -99999), centerY = a.Number("center_y", -99999);
    const QString fromType = a.Word("from_type", TermTypeNames());
    const QString toType = a.Word("to_type", TermTypeNames());
    const auto fromColor = a.Color("from_color");
    const auto toColor = a.Color("to_color");
    const float sizeFrom = a.Number("size_from", -1), sizeTo = a.Number("size_to", -1);
    const QString text = a.Text("text");
    const auto angle = a.Angle();
    const QString barcodeType = a.Word("barcode_type", BarTypeNames());
    const float startAngle = a.Number("start_angle", -99999),
                sweepAngle = a.Number("sweep_angle", -99999);
    const float symAngle = a.Number("sym_angle", -1);
    const float scale = a.Number("scale", 0);
    const int32_t textMeasure = a.Integer("text_measure"),
                  showExtension = a.Integer("show_extension");
    const QString textPos = a.Word("text_pos", TextPosNames());
    const QString headType = a.Word("head_type", TermTypeNames());
    const auto dimColor = a.Color("dim_color");
    const auto extColor = a.Color("ext_color");
    const auto headColor = a.Color("head_color");
    const float dimPenWidth = a.Number("dim_pen_width", -1),
                extPenWidth = a.Number("ext_pen_width", -1);
    const float headSize = a.Number("head_size", 0);
    const QString prefix = a.Text("prefix"), suffix = a.Text("suffix"), format = a.Text("format");
    if (!a.Errors().isEmpty())
        return ToolTextResult(
            a.Errors().join(QStringLiteral("; ")) + QStringLiteral(". Nothing was changed."), true);

    int count = 0;
    const auto apply = [&count](bool aApplies, auto&& aSet) {
        if (!aApplies) return;
        aSet();
        ++count;
    };
    auto* back = As<IKVTBack>(item);
    auto* radius = As<IKVTRadio>(item);
    auto* style = As<IKVTStyle>(item);
    auto* font = As<IKVTFont>(item);
    auto* align = As<IKVTAlign>(item);
    auto* padding = As<IKVTPadding>(item);
    auto* size = As<IKVTWidthHeight>(item);
    auto* center = As<IKVTCenter>(item);
    auto* term = As<IKVTSTerm>(item);
    auto* label = As<IKVTSText>(item);
    auto* rotation = As<IKVTAngle>(item);
    auto* bar = As<TVLRBaseBarcode>(item);
    auto* sector = As<TVLRBaseSector>(item);
    auto* symbol = As<TVLRBaseSymbol>(item);
    auto* dim = As<TVLRBaseDim>(item);
    TVLRDimStyle* dimStyle = dim != nullptr ? dim->DimStyle() : nullptr;
    // An item's layer and a dimension's shared style change outside the item: each is taken
    // as a step that the call's other changes join.
    std::optional<TVLRLayersCmd::TStep> layerStep;
    if (layer >= 1 && layer <= c.Doc.LayersCount()) layerStep.emplace(c.Doc);
    std::optional<TVLRDimStylesCmd::TStep> styleStep;
    if (dimStyle != nullptr) styleStep.emplace(c.Doc);
    // Many of the properties have no undo command of their own: the item's whole record is
    // taken too.
    const TVLRItemRecordCmd::TChange change(*item);

    // Some kinds take a setter their capability offers and keep nothing (a symbol draws in
    // its own colours, an arrow line's font has no width scale, an empty poly-text no room for
    // a corner): a value not held before that leaves the item's record as it was was not
    // applicable, and the item gets its old value back.
    QStringList notApplicable;
    const auto applyKept = [&](const char* aName, bool aApplies, auto&& aRead, auto aValue,
                               auto&& aWrite) {
        if (!aApplies) return;
        const auto before = aRead();
        if (before == aValue) {
            ++count;
            return;
        }
        const TJson record = item->WriteJson();
        aWrite(aValue);
        if (item->WriteJson() != record) {
            ++count;
            return;
        }
        aWrite(before);
        notApplicable << QLatin1String(aName);
    };
    applyKept(
        "color", color.has_value(), [&] { return item->Color(); }, color.value_or(0),
        [&](TAlphaColor v) { item->SetColor(v); });
    applyKept(
        "pen_width", penWidth >= 0, [&] { return item->PenWidth(); }, penWidth,
        [&](float v) { item->SetPenWidth(v); });
    // A point counts when the item holds it afterwards: a missing point, or one the kind
    // derives from its content (the second point of texts and codes), is not applied.
    const auto point = [&](float aValue, int32_t aIndex, bool aX) {
        if (aValue <= -99999 || item->NumPoints() < aIndex) return;
        if (aX)
            item->SetPointX(aIndex, aValue);
        else
            item->SetPointY(aIndex, aValue);
        const float now = aX ? item->GetPointX(aIndex) : item->GetPointY(aIndex);
        if (std::fabs(now - aValue) <= 0.001f * std::max(1.0f, std::fabs(aValue))) ++count;
    };
    point(x, 1, true);
    point(y, 1, false);
    point(x2, 2, true);
    point(y2, 2, false);
    apply(layer >= 1 && layer <= c.Doc.LayersCount(),
          [&] { item->SetLayer(c.Doc.GetLayer(layer)); });
    apply(back && backColor, [&] { back->SetBackColor(*backColor); });
    apply(back && filled >= 0, [&] { back->SetFilled(filled == 1); });
    applyKept(
        "radio", radius && radio >= 0, [&] { return radius->GetRadio(); }, radio,
        [&](float v) { radius->SetRadio(v); });
    apply(style && !lineType.isEmpty(), [&] { style->SetLineType(LineTypeFromName(lineType)); });
    apply(font && !fontName.isEmpty(), [&] { font->SetFontName(fontName); });
    apply(font && fontHeight > 0, [&] { font->SetFontHeight(fontHeight); });
    apply(font && fontColor, [&] { font->SetFontColor(*fontColor); });
    apply(font && bold >= 0, [&] { font->SetBold(bold == 1); });
    apply(font && italic >= 0, [&] { font->SetItalic(italic == 1); });
    apply(font && underline >= 0, [&] { font->SetUnderline(underline == 1); });
    applyKept(
        "scale_x", font && scaleX > 0, [&] { return font->GetScaleX(); }, scaleX,
        [&](float v) { font->SetScaleX(v); });
    apply(align && !horz.isEmpty(), [&] { align->SetHorzAlign(HorzAlignFromName(horz)); });
    apply(align && !vert.isEmpty(), [&] { align->SetVertAlign(VertAlignFromName(vert)); });
    apply(padding && paddingX >= 0, [&] { padding->SetPaddingX(paddingX); });
    apply(padding && paddingY >= 0, [&] { padding->SetPaddingY(paddingY); });
    apply(size && width > 0, [&] { size->SetWidth(width); });
    apply(size && height > 0, [&] { size->SetHeight(height); });
    apply(center && centerX > -99999, [&] { center->SetCenterX(centerX); });
    apply(center && centerY > -99999, [&] { center->SetCenterY(centerY); });
    apply(term && !fromType.isEmpty(), [&] { term->SetFromType(TermTypeFromName(fromType)); });
    apply(term && !toType.isEmpty(), [&] { term->SetToType(TermTypeFromName(toType)); });
    apply(term && fromColor, [&] { term->SetFromColor(*fromColor); });
    apply(term && toColor, [&] { term->SetToColor(*toColor); });
    apply(term && sizeFrom >= 0, [&] { term->SetSizeFrom(sizeFrom); });
    apply(term && sizeTo >= 0, [&] { term->SetSizeTo(sizeTo); });
    apply((label || dim) && !text.isEmpty(), [&] {
        if (label) label->SetText(text);
        if (dim) dim->SetText(text);
    });
    apply(rotation && angle, [&] { rotation->SetAngle(*angle); });
    apply(bar && !barcodeType.isEmpty(), [&] { bar->SetCodeType(BarTypeFromName(barcodeType)); });
    apply(sector && startAngle > -99999, [&] { sector->SetAngleStart(startAngle); });
    apply(sector && sweepAngle > -99999, [&] { sector->SetAngleGap(sweepAngle); });
    apply(symbol && symAngle >= 0, [&] { symbol->SetAngleRad(symAngle); });
    apply(symbol && scale > 0, [&] { symbol->SetScale(scale); });
    apply(dim && textMeasure >= 0, [&] { dim->SetTextMeasure(textMeasure == 1); });
    apply(dim && showExtension >= 0, [&] { dim->SetDimExt(showExtension == 1); });
    // The style is shared: these change every dimension drawn with it.
    apply(dimStyle && !textPos.isEmpty(), [&] { dimStyle->SetTextPos(TextPosFromName(textPos)); });
    apply(dimStyle && !headType.isEmpty(),
          [&] { dimStyle->SetHeadType(TermTypeFromName(headType)); });
    apply(dimStyle && dimColor, [&] { dimStyle->SetDimColor(*dimColor); });
    apply(dimStyle && extColor, [&] { dimStyle->SetExtColor(*extColor); });
    apply(dimStyle && headColor, [&] { dimStyle->SetHeadColor(*headColor); });
    apply(dimStyle && !fontName.isEmpty(), [&] { dimStyle->SetFontName(fontName); });
    apply(dimStyle && fontHeight > 0, [&] { dimStyle->SetFontHeight(fontHeight); });
    apply(dimStyle && fontColor, [&] { dimStyle->SetFontColor(*fontColor); });
    apply(dimStyle && dimPenWidth >= 0, [&] { dimStyle->SetDimPenWidth(dimPenWidth); });
    apply(dimStyle && extPenWidth >= 0, [&] { dimStyle->SetExtPenWidth(extPenWidth); });
    apply(dimStyle && headSize > 0, [&] { dimStyle->SetHeadSize(headSize); });
    apply(dimStyle && !prefix.isEmpty(), [&] { dimStyle->SetPrefix(prefix); });
    apply(dimStyle && !suffix.isEmpty(), [&] { dimStyle->SetSuffix(suffix); });
    apply(dimStyle && !format.isEmpty(), [&] { dimStyle->SetFormat(format); });
    if (dimStyle != nullptr && count > 0) c.Doc.CalcDimValues();

    const QString kind = ItemTypeName(item->ItemType());
    const QString skipped = notApplicable.join(QStringLiteral(", "));
    if (count == 0 && !skipped.isEmpty())
        return ToolTextResult(
            QStringLiteral("Item %1 (%2): not applicable: %3. No properties changed.")
                .arg(item->ID(), kind, skipped),
            false);
    if (count == 0)
        return ToolTextResult(
            QStringLiteral("Item %1 found (%2) but no properties changed. Check property names.")
                .arg(item->ID(), kind),
            false);
    if (!skipped.isEmpty())
        return ToolTextResult(
            QStringLiteral("Item %1 (%2) modified: %3 properties changed; not applicable: %4")
                .arg(item->ID(), kind)
                .arg(count)
                .arg(skipped),
            false);
    return ToolTextResult(QStringLiteral("Item %1 (%2) modified: %3 properties changed")
                                  .arg(item->ID(), kind)
                                  .arg(count) +
                              skipped,
                          false);
}

// --- Layers ---

namespace {

QString LayerRangeError(int32_t aIndex, int32_t aCount) {
    return QStringLiteral("Invalid layer index %1. Valid range: 1..%2").arg(aIndex).arg(aCount);
}

} // namespace

TJson ListLayers(TMCPToolCallContext& c) {
    TJson layers = TJson::array();
    const TVLRLayer* active = c.Doc.GetActiveLayer();
    for (int32_t i = 1; i <= c.Doc.LayersCount(); ++i) {
        const TVLRLayer& l = *c.Doc.GetLayer(i);
        TJson e = TJson::object();
        AddPair(e, "index", i);
        AddPair(e, "name", l.Name());
        AddPair(e, "color", ColorToHex(l.Color()));
        AddPair(e, "back_color", ColorToHex(l.BackColor()));
        AddPair(e, "pen_width", JsonFromSingle(l.PenWidth()));
        AddPair(e, "visible", l.Options().Contains(lopVisible));
        AddPair(e, "selectable", l.Options().Contains(lopSelectable));
        AddPair(e, "printable", l.Options().Contains(lopPrint));
        AddPair(e, "fill", l.Fill());
        if (!l.FileImg().isEmpty()) AddPair(e, "background_image", l.FileImg());
        if (&l == active) AddPair(e, "active", true);
        layers.push_back(std::move(e));
    }
    TJson result = ToolDataResult(layers, TJson::object());
    TJson structured = TJson::object();
    AddPair(structured, "layers", std::move(layers));
    result["structuredContent"] = std::move(structured);
    return result;
}

TJson AddLayer(TMCPToolCallContext& c) {
    const QString name = ArgStr(c.Args, "name", QString());
    const QString color = ArgStr(c.Args, "color", QString());
    const QString backColor = ArgStr(c.Args, "back_color", QString());
    const float penWidth = ArgFloat(c.Args, "pen_width", -1);
    const int32_t visible = ArgInt(c.Args, "visible", 1);
    const int32_t selectable = ArgInt(c.Args, "selectable", 1);
    const int32_t printable = ArgInt(c.Args, "printable", 1);
    if (!name.isEmpty() && name.trimmed().isEmpty())
        throw EMCPToolArgument(QStringLiteral("Argument \"name\" must not be blank"));

    // The new layer with its settings is one undo step.
    const TVLRLayersCmd::TStep step(c.Doc);
    TVLRLayer& layer = *c.Doc.AddLayer();
    if (!name.isEmpty()) layer.SetName(name);
    if (!color.isEmpty()) layer.SetColor(ParseColorArg(color, layer.Color()));
    if (!backColor.isEmpty()) layer.SetBackColor(ParseColorArg(backColor, layer.BackColor()));
    if (penWidth >= 0) layer.SetPenWidth(penWidth);
    TKVLayerOpts options{lopVisible, lopPrint, lopSelectable, lopExport};
    if (visible == 0) options.Exclude(lopVisible);
    if (selectable == 0) options.Exclude(lopSelectable);
    if (printable == 0) options.Exclude(lopPrint);
    layer.SetOptions(options);
    return ToolTextResult(QStringLiteral("Layer added: index=%1 name=\"%2\"")
                              .arg(c.Doc.LayersCount())
                              .arg(layer.Name()),
                          false);
}

TJson ModifyLayer(TMCPToolCallContext& c) {
    const int32_t index = ArgInt(c.Args, "index", -1);
    const QString name = ArgStr(c.Args, "name", QString());
    const QString color = ArgStr(c.Args, "color", QString());
    const QString backColor = ArgStr(c.Args, "back_color", QString());
    const float penWidth = ArgFloat(c.Args, "pen_width", -1);
    const int32_t fill = ArgInt(c.Args, "fill", -1);
    const QString fontName = ArgStr(c.Args, "font_name", QString());
    const float fontHeight = ArgFloat(c.Args, "font_height", -1);
    const QString fontColor = ArgStr(c.Args, "font_color", QString());
    const int32_t bold = ArgInt(c.Args, "bold", -1);
    const int32_t italic = ArgInt(c.Args, "italic", -1);
    const int32_t visible = ArgInt(c.Args, "visible", -1);
    const int32_t selectable = ArgInt(c.Args, "selectable", -1);
    const int32_t printable = ArgInt(c.Args, "printable", -1);
    if (index < 1 || index > c.Doc.LayersCount())
        return ToolTextResult(LayerRangeError(index, c.Doc.LayersCount()), true);
    if (!name.isEmpty() && name.trimmed().isEmpty())
        throw EMCPToolArgument(QStringLiteral("Argument \"name\" must not be blank"));

    const TVLRLayersCmd::TStep step(c.Doc);
    TVLRLayer& layer = *c.Doc.GetLayer(index);
    int count = 0;
    const auto apply = [&count](bool aApplies, auto&& aSet) {
        if (!aApplies) return;
        aSet();
        ++count;
    };
    apply(!name.isEmpty(), [&] { layer.SetName(name); });
    apply(!color.isEmpty(), [&] { layer.SetColor(ParseColorArg(color, layer.Color())); });
    apply(!backColor.isEmpty(),
          [&] { layer.SetBackColor(ParseColorArg(backColor, layer.BackColor())); });
    apply(penWidth >= 0, [&] { layer.SetPenWidth(penWidth); });
    apply(fill >= 0, [&] { layer.SetFill(fill == 1); });
    apply(!fontName.isEmpty(), [&] { layer.SetFontName(fontName); });
    apply(fontHeight > 0, [&] { layer.SetFontHeight(fontHeight); });
    apply(!fontColor.isEmpty(),
          [&] { layer.SetFontColor(ParseColorArg(fontColor, layer.FontColor())); });
    apply(bold >= 0, [&] { layer.SetBold(bold == 1); });
    apply(italic >= 0, [&] { layer.SetItalic(italic == 1); });
    TKVLayerOpts options = layer.Options();
    const auto option = [&](int32_t aValue, TKVLayerOp aOption) {
        apply(aValue >= 0, [&] {
            if (aValue == 1)
                options.Include(aOption);
            else
                options.Exclude(aOption);
        });
    };
    option(visible, lopVisible);
    option(selectable, lopSelectable);
    option(printable, lopPrint);
    layer.SetOptions(options);
    if (count == 0)
        return ToolTextResult(QStringLiteral("Layer %1 (\"%2\") found but no properties changed.")
                                  .arg(index)
                                  .arg(layer.Name()),
                              false);
    return ToolTextResult(QStringLiteral("Layer %1 (\"%2\") modified: %3 properties changed")
                              .arg(index)
                              .arg(layer.Name())
                              .arg(count),
                          false);
}

TJson SetActiveLayer(TMCPToolCallContext& c) {
    const int32_t index = ArgInt(c.Args, "index", -1);
    if (index < 1 || index > c.Doc.LayersCount())
        return ToolTextResult(LayerRangeError(index, c.Doc.LayersCount()), true);
    const TVLRLayersCmd::TStep step(c.Doc);
    if (!c.Doc.SetActiveLayer(static_cast<int16_t>(index)))
        return ToolTextResult(QStringLiteral("Could not set active layer to %1").arg(index), true);
    return ToolTextResult(QStringLiteral("Active layer set to %1 (\"%2\")")
                              .arg(index)
                              .arg(c.Doc.GetLayer(index)->Name()),
                          false);
}

} // namespace kvt::mcptools
