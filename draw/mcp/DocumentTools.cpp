// The tools that inspect the document and set it up: update batches, drawing information,
// item listing and lookup, units and mode, paper, map background, image folder, clearing and
// deleting.

#include "core/barcodes/BarcodeItem.h"
#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/LayersCmd.h"
#include "core/document/commands/ReplaceCmd.h"
#include "core/document/commands/SetupCmd.h"
#include "core/document/commands/SheetCmd.h"
#include "core/document/face/Document.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Mapping.h"
#include "core/document/settings/Measure.h"
#include "draw/document/MapComposer.h"
#include "draw/document/Shared.h"
#include "draw/mcp/MCPDefaultTools.h"
#include "draw/mcp/ToolFramework.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <optional>
#include <vector>

namespace kvt::mcptools {

namespace {

TJson Single(float aValue) {
    return JsonFromSingle(aValue);
}

// Opens an update batch unless one is open (an agent's begin_update), and closes what it
// opened also when the tool fails.
class TToolUpdate {
public:
    explicit TToolUpdate(TVLRBaseLabel& aDoc)
        : fDoc(aDoc), fOpened(!aDoc.States().Contains(lsUpdating)) {
        if (fOpened) fDoc.BeginUpdate(true);
    }
    ~TToolUpdate() {
        if (fOpened) fDoc.EndUpdate();
    }
    TToolUpdate(const TToolUpdate&) = delete;
    TToolUpdate& operator=(const TToolUpdate&) = delete;

private:
    TVLRBaseLabel& fDoc;
    bool fOpened;
};

bool DrawingMode(const TVLRBaseLabel& aDoc) {
    return aDoc.EditorMode() == emDrawing || aDoc.EditorMode() == emInteractive;
}

// What every description of an item says of it: its kind, a 1D code's symbology, its colour,
// its layer. Read on the document's thread; written anywhere.
struct TItemKind {
    TKVTItemType Type;
    std::optional<TKVTBarType> BarType;
    TAlphaColor Color;
    std::optional<QString> Layer;

    static TItemKind Of(const TVLRBaseItem& aItem) {
        TItemKind kind{aItem.ItemType(), std::nullopt, aItem.Color(), std::nullopt};
        if (const auto* bar = dynamic_cast<const TVLRBaseBarcode*>(&aItem))
            kind.BarType = bar->CodeType();
        if (aItem.Layer() != nullptr) kind.Layer = aItem.Layer()->Name();
        return kind;
    }

    // Gives the members to aMember(key, text) in their order: type, barcode_type, color (with
    // aWithColor), layer.
    template <class TMember> void EachMember(bool aWithColor, TMember aMember) const {
        aMember("type", ItemTypeName(Type));
        if (BarType) aMember("barcode_type", BarTypeName(*BarType));
        if (aWithColor) aMember("color", ColorToHex(Color));
        if (Layer) aMember("layer", *Layer);
    }

    void AddTo(TJson& aObject, bool aWithColor) const {
        EachMember(aWithColor, [&aObject](const char* aKey, const QString& aText) {
            AddPair(aObject, aKey, aText);
        });
    }

    // The members as JSON text, each after a comma.
    void WriteTo(std::string& aOut, bool aWithColor) const {
        EachMember(aWithColor, [&aOut](const char* aKey, const QString& aText) {
            aOut += ",\"";
            aOut += aKey;
            aOut += "\":";
            AppendJsonString(aText.toStdString(), aOut);
        });
    }
};

} // namespace

TJson BeginUpdate(TMCPToolCallContext& c) {
    c.Doc.BeginUpdate(true);
    if (c.Server) c.Server->SetToolBatch(true);
    return ToolTextResult(QStringLiteral("BeginUpdate called - batch mode active"), false);
}

TJson EndUpdate(TMCPToolCallContext& c) {
    if (c.Server) c.Server->SetToolBatch(false);
    c.Doc.EndUpdate();
    return ToolTextResult(
        QStringLiteral("EndUpdate called - %1 items in drawing").arg(c.Doc.ItemsCount()), false);
}

namespace {

// The unit the measure's label and paper sizes are given in: the document's own in labelling
// mode (the large units counting as millimetres), millimetres in the other modes.
TKVTUnits SheetSizeUnits(const TVLRBaseLabel& aDoc) {
    return aDoc.EditorMode() == emLabelling ? aDoc.ValUnits(true) : unMM;
}

// A stored length in millimetres.
float Millimetres(int32_t aBase) {
    return static_cast<float>(aBase / 1000.0);
}

} // namespace

TJson GetDrawingInfo(TMCPToolCallContext& c) {
    const TVLRBaseLabel& doc = c.Doc;
    const TVLRMeasure& m = *doc.Measure();
    TJson paper = TJson::object();
    AddPair(paper, "paper_name", m.PaperName());
    AddPair(paper, "paper_width_mm", Single(Millimetres(m.GetSize(mtPaperWidth, false))));
    AddPair(paper, "paper_height_mm", Single(Millimetres(m.GetSize(mtPaperHeight, false))));
    AddPair(paper, "label_width", Single(m.Width()));
    AddPair(paper, "label_height", Single(m.Height()));
    AddPair(paper, "margin_left", Single(m.MarginLeft()));
    AddPair(paper, "margin_top", Single(m.MarginTop()));
    AddPair(paper, "rows", m.Rows());
    AddPair(paper, "columns", m.Columns());
    AddPair(paper, "gap_rows", Single(m.GapRows()));
    AddPair(paper, "gap_columns", Single(m.GapColumns()));

    TJson info = TJson::object();
    AddPair(info, "units", UnitsName(doc.Units()));
    AddPair(info, "editor_mode", EditorModeName(doc.EditorMode()));
    AddPair(info, "items_count", doc.ItemsCount());
    AddPair(info, "layers_count", doc.LayersCount());
    AddPair(info, "selection_count", doc.SelectionCount());
    AddPair(info, "paper", std::move(paper));
    AddPair(info, "draw_scale", DrawingMode(doc) ? m.DrawScale() : int64_t{1});
    AddPair(info, "available_units",
            DrawingMode(doc) ? "mm, inch, cm, dm, m, ft, yd" : "mm, inch, cm");
    return ToolDataResult(info, info);
}

namespace {

// What the listing says of one item.
struct TListedItem {
    QString Id;
    TItemKind Kind;
};

std::vector<TListedItem> ReadListing(const TVLRBaseLabel& aDoc) {
    std::vector<TListedItem> listed;
    const int32_t count = aDoc.ItemsCount();
    listed.reserve(static_cast<size_t>(count));
    for (int32_t i = 1; i <= count; ++i) {
        const TVLRBaseItem* item = aDoc.GetItem(i);
        listed.push_back({item->ID(), TItemKind::Of(*item)});
    }
    return listed;
}

// The listing's result, written as text: the items once as JSON, which are both its text and
// its structured content. A listing is asked for often and is long; no JSON values are built
// for it.
QByteArray ListingText(const std::vector<TListedItem>& aListed) {
    std::string items = "[";
    items.reserve(aListed.size() * 96 + 2);
    for (size_t index = 0; index < aListed.size(); ++index) {
        const TListedItem& listed = aListed[index];
        if (index > 0) items += ',';
        items += "{\"index\":";
        items += std::to_string(index);
        items += ",\"id\":";
        AppendJsonString(listed.Id.toStdString(), items);
        listed.Kind.WriteTo(items, true);
        items += '}';
    }
    items += ']';
    std::string result = R"({"content":[{"type":"text","text":)";
    result.reserve(items.size() * 2 + 64);
    AppendJsonString(items, result);
    result += R"(}],"structuredContent":{"items":)";
    result += items;
    result += "}}";
    return QByteArray(result.data(), static_cast<qsizetype>(result.size()));
}

} // namespace

TJson ListItems(TMCPToolCallContext& c) {
    return ParseJson(ListingText(ReadListing(c.Doc)));
}

TMCPDefaultApply PrepareListItems(TMCPToolPrepareContext& c) {
    // Only the reading waits for the document's thread; the answer is written here.
    auto listed = std::make_shared<std::vector<TListedItem>>();
    if (std::optional<TJson> refusal = OnDocument(
            c.Server, c.Args, c.Stop,
            [listed](TMCPToolCallContext& call) { *listed = ReadListing(call.Doc); }))
        return TMCPAnswered{std::move(*refusal)};
    return TMCPAnswered::Written(ListingText(*listed));
}

TJson GetItem(TMCPToolCallContext& c) {
    const int32_t index = ArgInt(c.Args, "index", -1);
    const QString id = ArgStr(c.Args, "id", QString());
    TVLRBaseItem* item = nullptr;
    if (index >= 0 && index < c.Doc.ItemsCount())
        item = c.Doc.GetItem(index + 1);
    else if (!id.isEmpty())
        item = FindItemById(c.Doc, id);
    if (item == nullptr && !id.isEmpty())
        return ToolTextResult(QStringLiteral("Item \"%1\" not found").arg(id), true);
    if (item == nullptr)
        return ToolTextResult(
            QStringLiteral("Item not found. Provide index (0-based) or id parameter."), true);
    TJson record = item->WriteJson();
    TItemKind::Of(*item).AddTo(record, false);
    return ToolDataResult(record, record);
}

TJson SetupDrawing(TMCPToolCallContext& c) {
    const QString units = ArgStr(c.Args, "units", QString());
    const QString mode = ArgStr(c.Args, "mode", QString());
    const float width = ArgFloat(c.Args, "width", 0);
    const float height = ArgFloat(c.Args, "height", 0);
    const float paperWidth = ArgFloat(c.Args, "paper_width_mm", 0);
    const float paperHeight = ArgFloat(c.Args, "paper_height_mm", 0);
    const int64_t drawScale = ArgInt64(c.Args, "draw_scale", 0);

    TVLRBaseLabel& doc = c.Doc;
    TVLRMeasure& m = *doc.Measure();
    // The labels on the sheet, and its paper unless the call gives the paper.
    const bool paperGiven = paperWidth > 0 && paperHeight > 0;
    const auto sheetOf = [&m, paperGiven] {
        return std::array<int32_t, 4>{m.Rows(), m.Columns(),
                                      paperGiven ? 0 : m.GetSize(mtPaperWidth, false),
                                      paperGiven ? 0 : m.GetSize(mtPaperHeight, false)};
    };
    const std::array<int32_t, 4> sheetBefore = sheetOf();
    try {
        // The mode, the unit and the sizes are one undo step; a refusal of any of them
        // leaves the step, which puts back all of them and records nothing.
        const TVLRSetupCmd::TStep step(doc);
        TToolUpdate update(doc);
        // The mode decides which units it keeps, so the units go first.
        if (!units.isEmpty()) doc.SetUnits(UnitsFromName(units));
        if (!mode.isEmpty()) doc.SetEditorMode(EditorModeFromName(mode));
        if (paperWidth > 0 && paperHeight > 0) {
            m.SetPaperSizeMM(paperWidth, paperHeight);
        } else if (width > 0 && height > 0) {
            TVLRMeasure::TChange size(m);
            m.SetWidth(width);
            m.SetHeight(height);
            size.CommitLabelSize();
        }
        if (drawScale > 0) m.SetDrawScale(DrawingMode(doc) ? drawScale : 1);
    } catch (const EInvalidOperation& e) {
        // A sheet that would not fit its paper: the document stays as it was.
        return ToolTextResult(e.Message(), true);
    }
    // The sizes with the unit they are in, which is not the document's unit outside labelling
    // or for the large units.
    QString text = QStringLiteral("Drawing configured: %1 x %2 %3, mode=%4")
                       .arg(FormatFixed(m.Width(), 1), FormatFixed(m.Height(), 1),
                            UnitsName(SheetSizeUnits(doc)), EditorModeName(doc.EditorMode()));
    if (DrawingMode(doc)) text += QStringLiteral(", scale=1:%1").arg(m.DrawScale());
    // A label size that its sheet did not hold changed the sheet (fewer labels, a larger
    // paper): the answer says what the sheet became.
    if (doc.EditorMode() == emLabelling && sheetOf() != sheetBefore)
        text += QStringLiteral(", sheet: %1 x %2 labels on %3 x %4 mm paper")
                    .arg(m.Rows())
                    .arg(m.Columns())
                    .arg(FormatFixed(Millimetres(m.GetSize(mtPaperWidth, false)), 1),
                         FormatFixed(Millimetres(m.GetSize(mtPaperHeight, false)), 1));
    return ToolTextResult(text, false);
}

TJson SetPaper(TMCPToolCallContext& c) {
    const QString paperName = ArgStr(c.Args, "paper_name", QString());
    const float paperWidth = ArgFloat(c.Args, "paper_width", 0);
    const float paperHeight = ArgFloat(c.Args, "paper_height", 0);
    const float labelWidth = ArgFloat(c.Args, "label_width", 0);
    const float labelHeight = ArgFloat(c.Args, "label_height", 0);
    const float marginLeft = ArgFloat(c.Args, "margin_left", -1);
    const float marginTop = ArgFloat(c.Args, "margin_top", -1);
    const int32_t rows = ArgInt(c.Args, "rows", 0);
    const int32_t columns = ArgInt(c.Args, "columns", 0);
    const float gapRows = ArgFloat(c.Args, "gap_rows", -1);
    const float gapColumns = ArgFloat(c.Args, "gap_columns", -1);

    TVLRMeasure& m = *c.Doc.Measure();
    {
        // The sheet is one undo step.
        const TVLRSheetCmd::TStep step(c.Doc);
        TToolUpdate update(c.Doc);
        // One change of the sheet, checked whole: the values given fit together or none is
        // taken. An explicit paper size overrides the one the name set.
        TVLRMeasure::TChange sheet(m);
        if (!paperName.isEmpty()) m.SetPaperName(paperName);
        if (paperWidth > 0) m.SetPaperWidth(paperWidth);
        if (paperHeight > 0) m.SetPaperHeight(paperHeight);
        if (labelWidth > 0) m.SetWidth(labelWidth);
        if (labelHeight > 0) m.SetHeight(labelHeight);
        if (marginLeft >= 0) m.SetMarginLeft(marginLeft);
        if (marginTop >= 0) m.SetMarginTop(marginTop);
        if (rows > 0) m.SetRows(rows);
        if (columns > 0) m.SetColumns(columns);
        if (gapRows >= 0) m.SetGapRows(gapRows);
        if (gapColumns >= 0) m.SetGapColumns(gapColumns);
        try {
            sheet.Commit();
        } catch (const EInvalidOperation& e) {
            return ToolTextResult(e.Message(), true);
        }
    }
    QString text =
        QStringLiteral("Paper: %1 %2 x %3 mm, label: %4 x %5, margins: L=%6 T=%7")
            .arg(m.PaperName(), FormatFixed(Millimetres(m.GetSize(mtPaperWidth, false)), 1),
                 FormatFixed(Millimetres(m.GetSize(mtPaperHeight, false)), 1),
                 FormatFixed(m.Width(), 1), FormatFixed(m.Height(), 1),
                 FormatFixed(m.MarginLeft(), 1), FormatFixed(m.MarginTop(), 1));
    if (m.Rows() > 1 || m.Columns() > 1)
        text += QStringLiteral(", layout: %1x%2 gap: %3 x %4")
                    .arg(m.Rows())
                    .arg(m.Columns())
                    .arg(FormatFixed(m.GapRows(), 1), FormatFixed(m.GapColumns(), 1));
    return ToolTextResult(text, false);
}

std::optional<TJson> StartMapBackground(TMCPToolCallContext& c) {
    auto* shared = dynamic_cast<TVLRShared*>(&c.Doc);
    if (shared == nullptr)
        return ToolTextResult(
            QStringLiteral("set_map_background requires a VCL label (TVelloraVCL)"), true);
    const float latitude = ArgFloat(c.Args, "latitude", 0);
    const float longitude = ArgFloat(c.Args, "longitude", 0);
    const int32_t zoom = ArgInt(c.Args, "zoom", 15);
    const QString providerName =
        ArgStr(c.Args, "provider", QStringLiteral("openstreetmap")).toLower();
    const int32_t imageWidth = ArgInt(c.Args, "image_width", 1024);
    const int32_t imageHeight = ArgInt(c.Args, "image_height", 768);
    const bool showCenter = ArgBool(c.Args, "show_center", false);
    if (latitude == 0 && longitude == 0)
        return ToolTextResult(QStringLiteral("latitude and longitude are required"), true);
    // Refused here, before the image folder or the mapping change, rather than halfway by the
    // map composition.
    if (latitude < -90 || latitude > 90)
        throw EMCPToolArgument(
            QStringLiteral("Argument \"latitude\" must be a number between -90 and 90"));
    if (longitude < -180 || longitude > 180)
        throw EMCPToolArgument(
            QStringLiteral("Argument \"longitude\" must be a number between -180 and 180"));
    if (zoom < 0 || zoom > 20)
        throw EMCPToolArgument(
            QStringLiteral("Argument \"zoom\" must be an integer between 0 and 20"));
    for (const auto& [name, side] :
         {std::pair{"image_width", imageWidth}, std::pair{"image_height", imageHeight}})
        if (side < 1 || side > TVLRMapComposer::kMaxSide)
            throw EMCPToolArgument(
                QStringLiteral("Argument \"%1\" must be an integer between 1 and %2")
                    .arg(QLatin1String(name))
                    .arg(TVLRMapComposer::kMaxSide));

    TVLRBaseLabel& doc = c.Doc;
    if (doc.ImageFolder().isEmpty()) {
        // The map picture needs a folder: one the tools may write, never one of their own
        // choosing (with file tools off this refuses before anything changed).
        TMCPToolSettings writable = MCPToolSettings(c.Server.data());
        writable.ReadFolders.clear();
        doc.SetImageFolder(ResolveToolFolder(writable, QStringLiteral("maps")));
    }
    TVLRMapping& mapping = *doc.Mapping();
    mapping.SetProvider(MapProviderFromName(providerName));
    mapping.SetShowCenter(showCenter);
    // The composer reads the centre as the document's own text form, with a decimal comma.
    QString latText = FormatFixed(latitude, 6);
    QString lonText = FormatFixed(longitude, 6);
    latText.replace(QLatin1Char('.'), QLatin1Char(','));
    lonText.replace(QLatin1Char('.'), QLatin1Char(','));
    shared->ComposeImage(latText, lonText, zoom, imageWidth, imageHeight);

    const QString file = mapping.FileName();
    if (file.isEmpty() || !QFileInfo::exists(file)) return std::nullopt;
    return AttachMapBackground(c);
}

TJson AttachMapBackground(TMCPToolCallContext& c) {
    const int32_t layerIndex = ArgInt(c.Args, "layer", 0);
    const float latitude = ArgFloat(c.Args, "latitude", 0);
    const float longitude = ArgFloat(c.Args, "longitude", 0);
    const QString providerName =
        ArgStr(c.Args, "provider", QStringLiteral("openstreetmap")).toLower();
    const bool showCenter = ArgBool(c.Args, "show_center", false);
    TVLRBaseLabel& doc = c.Doc;
    TVLRMapping& mapping = *doc.Mapping();
    const int32_t zoom = ArgInt(c.Args, "zoom", 15);
    const QString file = mapping.FileName();
    const int32_t used = layerIndex >= 0 && layerIndex < doc.LayersCount() ? layerIndex : 0;
    // The map on its layer is one undo step.
    const TVLRLayersCmd::TStep step(doc);
    TVLRLayer& layer = *doc.GetLayer(used + 1);
    TKVLayerOpts options = layer.Options();
    options.Include(lopVisible).Include(lopMap).Include(lopPrintBack).Include(lopExportBack);
    options.Exclude(lopImage);
    layer.SetOptions(options);
    layer.SetFileImg(file);
    layer.SetMapProvider(mapping.Provider());
    layer.SetMapZoom(static_cast<int16_t>(zoom));
    layer.SetMapLatitude(latitude);
    layer.SetMapLongitude(longitude);
    layer.SetShowMapCenter(showCenter);
    return ToolTextResult(
        QStringLiteral("Map loaded: provider=%1 center=(%2, %3) zoom=%4 on layer %5. File: %6")
            .arg(providerName, FormatFixed(latitude, 6), FormatFixed(longitude, 6))
            .arg(zoom)
            .arg(used)
            .arg(file),
        false);
}

TJson SetMapBackgroundStarted(TMCPToolCallContext&) {
    return ToolTextResult(
        QStringLiteral(
            "Map download initiated. Use OnComposeImage event to know when it completes."),
        false);
}

TJson SetMapBackground(TMCPToolCallContext& c) {
    if (std::optional<TJson> answer = StartMapBackground(c)) return *answer;
    return SetMapBackgroundStarted(c);
}

TJson SetImageFolder(TMCPToolCallContext& c) {
    const QString folder = ArgStr(c.Args, "folder", QString());
    if (folder.isEmpty())
        return ToolTextResult(
            QStringLiteral("Current image folder: \"%1\"").arg(c.Doc.ImageFolder()), false);
    const QString resolved = ResolveToolFolder(MCPToolSettings(c.Server.data()), folder);
    c.Doc.SetImageFolder(resolved);
    return ToolTextResult(QStringLiteral("Image folder set to: \"%1\"").arg(resolved), false);
}

TJson ClearDrawing(TMCPToolCallContext& c) {
    const bool all = ArgBool(c.Args, "all", false);
    // One undo step gives the drawing back.
    TVLRReplaceCmd::Replace(c.Doc, [&] {
        c.Doc.Clear(all ? TKVTClearOpts{cleAll} : TKVTClearOpts{cleItems}, true);
        return true;
    });
    return ToolTextResult(QStringLiteral("Drawing cleared"), false);
}

TJson DeleteItem(TMCPToolCallContext& c) {
    const int32_t index = ArgInt(c.Args, "index", -1);
    const QString id = ArgStr(c.Args, "id", QString());
    if (index >= 0 && index < c.Doc.ItemsCount()) {
        c.Doc.DeleteItem(c.Doc.GetItem(index + 1), true);
        return ToolTextResult(QStringLiteral("Item at index %1 deleted").arg(index), false);
    }
    if (id.isEmpty()) return ToolTextResult(QStringLiteral("Provide index or id parameter"), true);
    TVLRBaseItem* item = FindItemById(c.Doc, id);
    if (item == nullptr)
        return ToolTextResult(QStringLiteral("Item \"%1\" not found").arg(id), true);
    c.Doc.DeleteItem(item, true);
    return ToolTextResult(QStringLiteral("Item \"%1\" deleted").arg(id), false);
}

} // namespace kvt::mcptools
