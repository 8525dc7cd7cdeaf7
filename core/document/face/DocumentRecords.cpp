// The document's own records: the binary header and data records, the JSON document object
// and the internal clipboard stream.

#include "core/document/face/DocumentRecords.h"

#include "core/document/face/FrontEndOperations.h"
#include "core/document/files/DocumentFile.h"
#include "core/document/items/DimStyle.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/document/items/LibSymbol.h"
#include "core/document/merge/MergeState.h"
#include "core/document/parts/DocumentLayers.h"
#include "core/document/parts/DocumentSelection.h"
#include "core/document/parts/DocumentUnits.h"
#include "core/document/settings/BackSurf.h"
#include "core/document/settings/Measure.h"
#include "core/document/settings/Settings.h"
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
    bW.WriteInt32(KVTFormatVersion);
    WriteOrdinal<int16_t>(bW, fUnitPart.EditorMode());
    WriteOrdinal<int16_t>(bW, fUnitPart.Units());
    WriteOrdinal<int32_t>(bW, fUnitPart.Angle());
    fUnitPart.Measure()->WriteData(bW);
    fHost.BackSurf()->WriteData(bW);
    fHost.Settings()->WriteData(bW);
    fMergePart.PrintInfo()->WriteData(bW);
    fMergePart.Data()->WriteData(bW);
}

void TVLRDocumentRecords::ReadBaseData(TBinaryReader& bR) {
    // The version is checked before anything is emptied: a refused file changes nothing.
    const int32_t version = bR.ReadInt32();
    CheckDocumentVersion(version);
    fHost.Clear(KVTReadClear, true);
    fReadedVer = version;
    fUnitPart.SetEditorMode(ReadOrdinal<int16_t>(bR, emInteractive, "editor mode"));
    if (HasDimStyles(fUnitPart.EditorMode())) fHost.Clear({cleBaseStyle}, true);
    fUnitPart.SetUnits(ReadOrdinal<int16_t>(bR, unYd, "units"));
    fUnitPart.SetAngle(
        version >= KVTAngleVersion ? ReadOrdinal<int32_t>(bR, ag270, "label angle") : ag0);
    fUnitPart.Measure()->ReadData(version, bR);
    fHost.BackSurf()->ReadData(version, bR);
    fHost.Settings()->ReadData(version, bR);
    fMergePart.PrintInfo()->ReadData(version, bR);
    fMergePart.Data()->ReadData(version, bR);
}

// --- Binary data record ----------------------------------------------------------------------

void TVLRDocumentRecords::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fLayerPart.Count());
    for (const auto& layer : fLayerPart.Layers())
        layer->WriteData(bW);
    if (HasDimStyles(fUnitPart.EditorMode())) {
        bW.WriteInt32(fLayerPart.StyleCount());
        for (const auto& style : fLayerPart.Styles())
            style->WriteData(bW);
    } else {
        // Labels and flowcharts have no dimensions; their styles stay in memory only.
        bW.WriteInt32(0);
    }
    bW.WriteInt32(fMergePart.CounterCount());
    for (const auto& counter : fMergePart.Counters())
        counter->WriteData(bW);
    fHost.CleanLibray();
}

void TVLRDocumentRecords::ReadData(TBinaryReader& bR) {
    const int32_t layers = bR.ReadRecordCount(KVTMinLayerRecord, "layer count");
    for (int32_t i = 0; i < layers; ++i)
        TVLRLayer::Create(fHost.Face())->ReadData(fReadedVer, bR);
    const int32_t styles = bR.ReadRecordCount(KVTMinDimStyleRecord, "dimension style count");
    for (int32_t i = 0; i < styles; ++i)
        TVLRDimStyle::Create(fHost.Face(), false)->ReadData(fReadedVer, bR);
    const int32_t counters = bR.ReadRecordCount(KVTMinCounterRecord, "counter count");
    for (int32_t i = 0; i < counters; ++i)
        TVLRCounter::Create(fMergePart.Owner())->ReadData(fReadedVer, bR);
    // Every item constructor, the active layer and every dimension rely on layer 1 and on a
    // style; a file without them gets the defaults back.
    fHost.CreateDefaults();
}

// --- JSON document object --------------------------------------------------------------------

TJson TVLRDocumentRecords::GetJson() {
    TJson doc = TJson::object();
    doc["Version"] = KVTFormatVersion;
    SetJsonOrdinal(doc, "EditorMode", fUnitPart.EditorMode());
    SetJsonOrdinal(doc, "Units", fUnitPart.Units());
    SetJsonOrdinal(doc, "Angle", fUnitPart.Angle());
    fUnitPart.Measure()->WriteJson(doc);
    fHost.BackSurf()->WriteJson(doc);
    fHost.Settings()->WriteJson(doc);
    fMergePart.PrintInfo()->WriteJson(doc);
    fMergePart.Data()->WriteJson(doc);
    TJson symbols = TJson::array();
    for (const auto& symbol : fHost.SymbolList())
        symbols.push_back(symbol->WriteJson());
    doc["Symbols"] = std::move(symbols);
    TJson layers = TJson::array();
    for (const auto& layer : fLayerPart.Layers())
        layer->WriteJson(layers);
    doc["Layers"] = std::move(layers);
    if (HasDimStyles(fUnitPart.EditorMode())) {
        TJson styles = TJson::array();
        for (const auto& style : fLayerPart.Styles())
            style->WriteJson(styles);
        doc["DimStyles"] = std::move(styles);
    }
    TJson counters = TJson::array();
    for (const auto& counter : fMergePart.Counters())
        counter->WriteJson(counters);
    doc["Counters"] = std::move(counters);
    TJson items = TJson::array();
    for (const auto& item : fHost.ItemList())
        items.push_back(item->WriteJson());
    doc["Items"] = std::move(items);
    return doc;
}

QString TVLRDocumentRecords::GetJsonString(bool Compact) {
    return JsonToString(GetJson(), Compact ? -1 : 2);
}

void TVLRDocumentRecords::ReadJson(const TJson& aJson) {
    if (!aJson.is_object())
        throw EReadError(QStringLiteral("Not a document: JSON text is not an object"));
    const int32_t version = JsonInt32(aJson, "Version");
    CheckDocumentVersion(version);
    fHost.Clear(KVTReadClear, true);
    fReadMessages.clear();
    // A JSON document read last decides the version, as a binary one does.
    fReadedVer = version;
    fUnitPart.SetEditorMode(JsonOrdinal(aJson, "EditorMode", emInteractive));
    if (HasDimStyles(fUnitPart.EditorMode())) fHost.Clear({cleBaseStyle}, true);
    fUnitPart.SetUnits(JsonOrdinal(aJson, "Units", unYd));
    fUnitPart.SetAngle(version >= KVTAngleVersion ? JsonOrdinal(aJson, "Angle", ag270) : ag0);
    fUnitPart.Measure()->ReadJson(version, SubObject(aJson, "Measures"));
    fHost.BackSurf()->ReadJson(version, SubObject(aJson, "BackSurface"));
    fHost.Settings()->ReadJson(version, SubObject(aJson, "Settings"));
    fMergePart.PrintInfo()->ReadJson(version, SubObject(aJson, "PrintInfo"));
    fMergePart.Data()->ReadJson(version, SubObject(aJson, "Data"));

    const TJson& symbols = SubArray(aJson, "Symbols");
    for (const TJson& definition : symbols) {
        std::unique_ptr<TVLRBaseLibSymbol> symbol = fFrontEnd.NewLibSymbol();
        if (!symbol)
            throw EReadError(QStringLiteral(
                "The document holds symbol definitions and this program reads none"));
        QString message;
        // A definition that does not parse is dropped whole; the rest of the document reads.
        if (!symbol->ParseJson(definition, message)) {
            fReadMessages.append(message);
            continue;
        }
        fHost.AddSymbol(std::move(symbol), true);
    }
    for (const TJson& layer : SubArray(aJson, "Layers"))
        TVLRLayer::Create(fHost.Face())->ReadJson(version, layer);
    if (HasDimStyles(fUnitPart.EditorMode()))
        for (const TJson& style : SubArray(aJson, "DimStyles"))
            TVLRDimStyle::Create(fHost.Face(), false)->ReadJson(version, style);
    for (const TJson& counter : SubArray(aJson, "Counters"))
        TVLRCounter::Create(fMergePart.Owner())->ReadJson(version, counter);
    fHost.CreateDefaults();
}

// --- Clipboard -------------------------------------------------------------------------------

void TVLRDocumentRecords::CopySelection() {
    // Written aside first: an item that cannot be stored leaves the previous copy in place.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    writer.WriteInt32(fSelectionPart.Count());
    for (TVLRBaseItem* item : fSelectionPart.List())
        item->Write(writer);
    buffer.close();
    fMemCopy = std::move(bytes);
}

} // namespace kvt
