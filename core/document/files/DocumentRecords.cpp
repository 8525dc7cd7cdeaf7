// The document's own records: the binary header and data records, the JSON document object
// and the internal clipboard stream.

#include "core/document/files/DocumentRecords.h"

#include "core/document/face/Document.h"
#include "core/document/files/DocumentFile.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>

namespace kvt {

namespace {

// The angle field came with version 3100.
constexpr int32_t KVTAngleVersion = 3100;

// What a document read empties first; the drawing modes also drop the default style, since
// the stored styles replace it.
const TKVTClearOpts KVTReadClear{cleItems,   cleLayers,   cleBaseLayer, cleCounters,
                                 cleSymbols, cleUndoRedo, cleDimStyles};

bool HasDimStyles(TKVTEditorMode aMode) {
    return aMode == emDrawing || aMode == emInteractive;
}

// A sub-object of the document object; a missing one reads as an object without members.
const TJson& SubObject(const TJson& aDoc, std::string_view aKey) {
    static const TJson empty = TJson::object();
    const TJson* found = JsonObject(aDoc, aKey);
    return found ? *found : empty;
}

const TJson& SubArray(const TJson& aDoc, std::string_view aKey) {
    static const TJson empty = TJson::array();
    const TJson* found = JsonArray(aDoc, aKey);
    return found ? *found : empty;
}

} // namespace

// --- Binary header record --------------------------------------------------------------------

void TVLRDocumentRecords::WriteBaseData(TBinaryWriter& bW) const {
    auto& d = Document();
    bW.WriteInt32(KVTFormatVersion);
    WriteOrdinal<int16_t>(bW, d.UnitState().EditorMode());
    WriteOrdinal<int16_t>(bW, d.UnitState().Units());
    WriteOrdinal<int32_t>(bW, d.UnitState().Angle());
    d.UnitState().Measure()->WriteData(bW);
    d.BackSurf()->WriteData(bW);
    d.Settings()->WriteData(bW);
    d.MergeState().PrintInfo()->WriteData(bW);
    d.MergeState().Data()->WriteData(bW);
}

void TVLRDocumentRecords::ReadBaseData(TBinaryReader& bR) {
    auto& d = Document();
    // The version is checked before anything is emptied: a refused file changes nothing.
    const int32_t version = bR.ReadInt32();
    CheckDocumentVersion(version);
    d.Clear(KVTReadClear, true);
    fReadedVer = version;
    d.UnitState().SetEditorMode(ReadOrdinal<int16_t>(bR, emInteractive, "editor mode"));
    if (HasDimStyles(d.UnitState().EditorMode())) d.Clear({cleBaseStyle}, true);
    d.UnitState().SetUnits(ReadOrdinal<int16_t>(bR, unYd, "units"));
    d.UnitState().SetAngle(
        version >= KVTAngleVersion ? ReadOrdinal<int32_t>(bR, ag270, "label angle") : ag0);
    d.UnitState().Measure()->ReadData(version, bR);
    d.BackSurf()->ReadData(version, bR);
    d.Settings()->ReadData(version, bR);
    d.MergeState().PrintInfo()->ReadData(version, bR);
    d.MergeState().Data()->ReadData(version, bR);
}

// --- Binary data record ----------------------------------------------------------------------

void TVLRDocumentRecords::WriteData(TBinaryWriter& bW) {
    auto& d = Document();
    bW.WriteInt32(d.GetLayersCount());
    for (const auto& layer : d.LayerState().Layers())
        layer->WriteData(bW);
    if (HasDimStyles(d.UnitState().EditorMode())) {
        bW.WriteInt32(d.GetDimStylesCount());
        for (const auto& style : d.LayerState().Styles())
            style->WriteData(bW);
    } else {
        // Labels and flowcharts have no dimensions; their styles stay in memory only.
        bW.WriteInt32(0);
    }
    bW.WriteInt32(d.GetCounterCount());
    for (const auto& counter : d.MergeState().Counters())
        counter->WriteData(bW);
    d.CleanLibray();
}

void TVLRDocumentRecords::ReadData(TBinaryReader& bR) {
    auto& d = Document();
    const int32_t layers = bR.ReadRecordCount(KVTMinLayerRecord, "layer count");
    for (int32_t i = 0; i < layers; ++i)
        TVLRLayer::Create(&d)->ReadData(fReadedVer, bR);
    const int32_t styles = bR.ReadRecordCount(KVTMinDimStyleRecord, "dimension style count");
    for (int32_t i = 0; i < styles; ++i)
        TVLRDimStyle::Create(&d, false)->ReadData(fReadedVer, bR);
    const int32_t counters = bR.ReadRecordCount(KVTMinCounterRecord, "counter count");
    for (int32_t i = 0; i < counters; ++i)
        TVLRCounter::Create(&d)->ReadData(fReadedVer, bR);
    // Every item constructor, the active layer and every dimension rely on layer 1 and on a
    // style; a file without them gets the defaults back.
    d.CreateDefaults();
}

// --- JSON document object --------------------------------------------------------------------

TJson TVLRDocumentRecords::GetJson() {
    auto& d = Document();
    TJson doc = TJson::object();
    doc["Version"] = KVTFormatVersion;
    SetJsonOrdinal(doc, "EditorMode", d.UnitState().EditorMode());
    SetJsonOrdinal(doc, "Units", d.UnitState().Units());
    SetJsonOrdinal(doc, "Angle", d.UnitState().Angle());
    d.UnitState().Measure()->WriteJson(doc);
    d.BackSurf()->WriteJson(doc);
    d.Settings()->WriteJson(doc);
    d.MergeState().PrintInfo()->WriteJson(doc);
    d.MergeState().Data()->WriteJson(doc);
    TJson symbols = TJson::array();
    for (const auto& symbol : d.SymbolList())
        symbols.push_back(symbol->WriteJson());
    doc["Symbols"] = std::move(symbols);
    TJson layers = TJson::array();
    for (const auto& layer : d.LayerState().Layers())
        layer->WriteJson(layers);
    doc["Layers"] = std::move(layers);
    if (HasDimStyles(d.UnitState().EditorMode())) {
        TJson styles = TJson::array();
        for (const auto& style : d.LayerState().Styles())
            style->WriteJson(styles);
        doc["DimStyles"] = std::move(styles);
    }
    TJson counters = TJson::array();
    for (const auto& counter : d.MergeState().Counters())
        counter->WriteJson(counters);
    doc["Counters"] = std::move(counters);
    TJson items = TJson::array();
    for (const auto& item : d.ItemList())
        items.push_back(item->WriteJson());
    doc["Items"] = std::move(items);
    return doc;
}

QString TVLRDocumentRecords::GetJsonString(bool Compact) {
    return JsonToString(GetJson(), Compact ? -1 : 2);
}

void TVLRDocumentRecords::ReadJson(const TJson& aJson) {
    auto& d = Document();
    if (!aJson.is_object())
        throw EReadError(QStringLiteral("Not a document: JSON text is not an object"));
    const int32_t version = JsonInt32(aJson, "Version");
    CheckDocumentVersion(version);
    d.Clear(KVTReadClear, true);
    fReadMessages.clear();
    // A JSON document read last decides the version, as a binary one does.
    fReadedVer = version;
    d.UnitState().SetEditorMode(JsonOrdinal(aJson, "EditorMode", emInteractive));
    if (HasDimStyles(d.UnitState().EditorMode())) d.Clear({cleBaseStyle}, true);
    d.UnitState().SetUnits(JsonOrdinal(aJson, "Units", unYd));
    d.UnitState().SetAngle(version >= KVTAngleVersion ? JsonOrdinal(aJson, "Angle", ag270) : ag0);
    d.UnitState().Measure()->ReadJson(version, SubObject(aJson, "Measures"));
    d.BackSurf()->ReadJson(version, SubObject(aJson, "BackSurface"));
    d.Settings()->ReadJson(version, SubObject(aJson, "Settings"));
    d.MergeState().PrintInfo()->ReadJson(version, SubObject(aJson, "PrintInfo"));
    d.MergeState().Data()->ReadJson(version, SubObject(aJson, "Data"));

    const TJson& symbols = SubArray(aJson, "Symbols");
    for (const TJson& definition : symbols) {
        std::unique_ptr<TVLRBaseLibSymbol> symbol = d.NewLibSymbol();
        if (!symbol)
            throw EReadError(QStringLiteral(
                "The document holds symbol definitions and this program reads none"));
        QString message;
        // A definition that does not parse is dropped whole; the rest of the document reads.
        if (!symbol->ParseJson(definition, message)) {
            fReadMessages.append(message);
            continue;
        }
        d.AddSymbol(std::move(symbol), true);
    }
    for (const TJson& layer : SubArray(aJson, "Layers"))
        TVLRLayer::Create(&d)->ReadJson(version, layer);
    if (HasDimStyles(d.UnitState().EditorMode()))
        for (const TJson& style : SubArray(aJson, "DimStyles"))
            TVLRDimStyle::Create(&d, false)->ReadJson(version, style);
    for (const TJson& counter : SubArray(aJson, "Counters"))
        TVLRCounter::Create(&d)->ReadJson(version, counter);
    d.CreateDefaults();
}

// --- Clipboard -------------------------------------------------------------------------------

void TVLRDocumentRecords::CopySelection() {
    auto& d = Document();
    // Written aside first: an item that cannot be stored leaves the previous copy in place.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    writer.WriteInt32(d.GetSelectionCount());
    for (TVLRBaseItem* item : d.SelectionState().List())
        item->Write(writer);
    buffer.close();
    fMemCopy = std::move(bytes);
}

} // namespace kvt
