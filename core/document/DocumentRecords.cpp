// The document's own records: the binary header and data records, the JSON document object
// and the internal clipboard stream.

#include "core/document/Document.h"
#include "core/document/DocumentFile.h"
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

void TVLRBaseLabel::WriteBaseData(TBinaryWriter& bW) const {
    bW.WriteInt32(KVTFormatVersion);
    WriteOrdinal<int16_t>(bW, fUnitState.fEditorMode);
    WriteOrdinal<int16_t>(bW, fUnitState.fUnits);
    WriteOrdinal<int32_t>(bW, fUnitState.fAngle);
    fUnitState.fMeasure->WriteData(bW);
    fBackSurf->WriteData(bW);
    fSettings->WriteData(bW);
    fMergeState.fPrintInfo->WriteData(bW);
    fMergeState.fData->WriteData(bW);
}

void TVLRBaseLabel::ReadBaseData(TBinaryReader& bR) {
    // The version is checked before anything is emptied: a refused file changes nothing.
    const int32_t version = bR.ReadInt32();
    CheckDocumentVersion(version);
    Clear(KVTReadClear, true);
    fReadedVer = version;
    fUnitState.fEditorMode = ReadOrdinal<int16_t>(bR, emInteractive, "editor mode");
    if (HasDimStyles(fUnitState.fEditorMode)) Clear({cleBaseStyle}, true);
    fUnitState.fUnits = ReadOrdinal<int16_t>(bR, unYd, "units");
    fUnitState.fAngle =
        version >= KVTAngleVersion ? ReadOrdinal<int32_t>(bR, ag270, "label angle") : ag0;
    fUnitState.fMeasure->ReadData(version, bR);
    fBackSurf->ReadData(version, bR);
    fSettings->ReadData(version, bR);
    fMergeState.fPrintInfo->ReadData(version, bR);
    fMergeState.fData->ReadData(version, bR);
}

// --- Binary data record ----------------------------------------------------------------------

void TVLRBaseLabel::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(GetLayersCount());
    for (const auto& layer : fLayerState.fLayers)
        layer->WriteData(bW);
    if (HasDimStyles(fUnitState.fEditorMode)) {
        bW.WriteInt32(GetDimStylesCount());
        for (const auto& style : fLayerState.fDimStyles)
            style->WriteData(bW);
    } else {
        // Labels and flowcharts have no dimensions; their styles stay in memory only.
        bW.WriteInt32(0);
    }
    bW.WriteInt32(GetCounterCount());
    for (const auto& counter : fMergeState.fCounters)
        counter->WriteData(bW);
    CleanLibray();
}

void TVLRBaseLabel::ReadData(TBinaryReader& bR) {
    const int32_t layers = bR.ReadRecordCount(KVTMinLayerRecord, "layer count");
    for (int32_t i = 0; i < layers; ++i)
        TVLRLayer::Create(this)->ReadData(fReadedVer, bR);
    const int32_t styles = bR.ReadRecordCount(KVTMinDimStyleRecord, "dimension style count");
    for (int32_t i = 0; i < styles; ++i)
        TVLRDimStyle::Create(this, false)->ReadData(fReadedVer, bR);
    const int32_t counters = bR.ReadRecordCount(KVTMinCounterRecord, "counter count");
    for (int32_t i = 0; i < counters; ++i)
        TVLRCounter::Create(this)->ReadData(fReadedVer, bR);
    // Every item constructor, the active layer and every dimension rely on layer 1 and on a
    // style; a file without them gets the defaults back.
    CreateDefaults();
}

// --- JSON document object --------------------------------------------------------------------

TJson TVLRBaseLabel::GetJson() {
    TJson doc = TJson::object();
    doc["Version"] = KVTFormatVersion;
    SetJsonOrdinal(doc, "EditorMode", fUnitState.fEditorMode);
    SetJsonOrdinal(doc, "Units", fUnitState.fUnits);
    SetJsonOrdinal(doc, "Angle", fUnitState.fAngle);
    fUnitState.fMeasure->WriteJson(doc);
    fBackSurf->WriteJson(doc);
    fSettings->WriteJson(doc);
    fMergeState.fPrintInfo->WriteJson(doc);
    fMergeState.fData->WriteJson(doc);
    TJson symbols = TJson::array();
    for (const auto& symbol : fSymbols)
        symbols.push_back(symbol->WriteJson());
    doc["Symbols"] = std::move(symbols);
    TJson layers = TJson::array();
    for (const auto& layer : fLayerState.fLayers)
        layer->WriteJson(layers);
    doc["Layers"] = std::move(layers);
    if (HasDimStyles(fUnitState.fEditorMode)) {
        TJson styles = TJson::array();
        for (const auto& style : fLayerState.fDimStyles)
            style->WriteJson(styles);
        doc["DimStyles"] = std::move(styles);
    }
    TJson counters = TJson::array();
    for (const auto& counter : fMergeState.fCounters)
        counter->WriteJson(counters);
    doc["Counters"] = std::move(counters);
    TJson items = TJson::array();
    for (const auto& item : fItems)
        items.push_back(item->WriteJson());
    doc["Items"] = std::move(items);
    return doc;
}

QString TVLRBaseLabel::GetJsonString(bool Compact) {
    return JsonToString(GetJson(), Compact ? -1 : 2);
}

void TVLRBaseLabel::ReadJson(const TJson& aJson) {
    if (!aJson.is_object())
        throw EReadError(QStringLiteral("Not a document: JSON text is not an object"));
    const int32_t version = JsonInt32(aJson, "Version");
    CheckDocumentVersion(version);
    Clear(KVTReadClear, true);
    fReadMessages.clear();
    // A JSON document read last decides the version, as a binary one does.
    fReadedVer = version;
    fUnitState.fEditorMode = JsonOrdinal(aJson, "EditorMode", emInteractive);
    if (HasDimStyles(fUnitState.fEditorMode)) Clear({cleBaseStyle}, true);
    fUnitState.fUnits = JsonOrdinal(aJson, "Units", unYd);
    fUnitState.fAngle = version >= KVTAngleVersion ? JsonOrdinal(aJson, "Angle", ag270) : ag0;
    fUnitState.fMeasure->ReadJson(version, SubObject(aJson, "Measures"));
    fBackSurf->ReadJson(version, SubObject(aJson, "BackSurface"));
    fSettings->ReadJson(version, SubObject(aJson, "Settings"));
    fMergeState.fPrintInfo->ReadJson(version, SubObject(aJson, "PrintInfo"));
    fMergeState.fData->ReadJson(version, SubObject(aJson, "Data"));

    const TJson& symbols = SubArray(aJson, "Symbols");
    for (const TJson& definition : symbols) {
        std::unique_ptr<TVLRBaseLibSymbol> symbol = NewLibSymbol();
        if (!symbol)
            throw EReadError(QStringLiteral(
                "The document holds symbol definitions and this program reads none"));
        QString message;
        // A definition that does not parse is dropped whole; the rest of the document reads.
        if (!symbol->ParseJson(definition, message)) {
            fReadMessages.append(message);
            continue;
        }
        AddSymbol(std::move(symbol), true);
    }
    for (const TJson& layer : SubArray(aJson, "Layers"))
        TVLRLayer::Create(this)->ReadJson(version, layer);
    if (HasDimStyles(fUnitState.fEditorMode))
        for (const TJson& style : SubArray(aJson, "DimStyles"))
            TVLRDimStyle::Create(this, false)->ReadJson(version, style);
    for (const TJson& counter : SubArray(aJson, "Counters"))
        TVLRCounter::Create(this)->ReadJson(version, counter);
    CreateDefaults();
}

// --- Clipboard -------------------------------------------------------------------------------

void TVLRBaseLabel::CopySelection() {
    // Written aside first: an item that cannot be stored leaves the previous copy in place.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    writer.WriteInt32(GetSelectionCount());
    for (TVLRBaseItem* item : fSelectionState.fItems)
        item->Write(writer);
    buffer.close();
    fMemCopy = std::move(bytes);
}

} // namespace kvt
