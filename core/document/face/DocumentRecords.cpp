// The document's own records: the binary header and data records, the JSON document object
// and the internal clipboard stream.

#include "core/document/face/DocumentRecords.h"

#include "core/document/face/Document.h"
#include "core/document/face/FrontEndOperations.h"
#include "core/document/face/RecordsHost.h"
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
#include "core/foundation/ItemKindList.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>

namespace kvt {

TVLRBaseLabel& TVLRDocumentRecords::Document() {
    return *fHost.Face();
}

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

// Whether the file keeps the dimension styles: a drawing always does; a label sheet or a
// flowchart keeps them in memory only, unless it holds a dimension, which is laid out and drawn
// with its style.
bool KeepsDimStyles(TKVTEditorMode aMode,
                    const std::vector<std::unique_ptr<TVLRBaseItem>>& aItems) {
    return HasDimStyles(aMode) || std::any_of(aItems.begin(), aItems.end(), [](const auto& item) {
               return item->ItemType() == itDim;
           });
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
    fUnitPart.SetAngle(version >= KVTAngleVersion ? ReadOrdinal<int32_t>(bR, ag270, "label angle")
                                                  : ag0);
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
    if (KeepsDimStyles(fUnitPart.EditorMode(), fHost.ItemList())) {
        bW.WriteInt32(fLayerPart.StyleCount());
        for (const auto& style : fLayerPart.Styles())
            style->WriteData(bW);
    } else {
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
        TVLRLayer::Create(fHost.ItemHost())->ReadData(fReadedVer, bR);
    const int32_t styles = bR.ReadRecordCount(KVTMinDimStyleRecord, "dimension style count");
    // The stored styles replace the default one, which a label sheet or a flowchart kept.
    if (styles > 0) fHost.Clear({cleBaseStyle}, true);
    for (int32_t i = 0; i < styles; ++i)
        TVLRDimStyle::Create(fHost.ItemHost(), false)->ReadData(fReadedVer, bR);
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
    if (KeepsDimStyles(fUnitPart.EditorMode(), fHost.ItemList())) {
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
        TVLRLayer::Create(fHost.ItemHost())->ReadJson(version, layer);
    const TJson& styles = SubArray(aJson, "DimStyles");
    if (!styles.empty()) fHost.Clear({cleBaseStyle}, true);
    for (const TJson& style : styles)
        TVLRDimStyle::Create(fHost.ItemHost(), false)->ReadJson(version, style);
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

// --- Streams and the clipboard, on the whole document ------------------------------------

namespace {

// The version that leads a binary document, looked at without consuming it, so that a file
// this reader refuses never opens the read bracket.
int32_t PeekVersion(QIODevice* aStream) {
    const QByteArray head = aStream->peek(4);
    if (head.size() < 4)
        throw EReadError(QStringLiteral("Not a document: the stream ends before its version"));
    return qFromLittleEndian<int32_t>(head.constData());
}

// Reads JSON text for its first fault only: events are taken and dropped, the reader's
// message on a fault is kept.
class TJsonFaultFinder : public nlohmann::json_sax<TJson> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& aError) override {
        Message = QString::fromUtf8(aError.what());
        return false;
    }
    QString Message;
};

// Where a document's text stops being JSON and why, in one line: the line and column, and the
// reader's reason without the text it had read there (a picture's base64 runs to thousands of
// characters). Empty when the text reads whole.
QString JsonFault(const QByteArray& aText) {
    TJsonFaultFinder finder;
    // The event reader keeps its nesting in a list, not on the stack: any depth is safe here.
    TJson::sax_parse(aText.constData(), aText.constData() + aText.size(), &finder);
    if (finder.Message.isEmpty()) return QString();
    static const QRegularExpression at(QStringLiteral("at line (\\d+), column (\\d+): (.*)$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = at.match(finder.Message);
    if (!m.hasMatch()) return finder.Message.left(200);
    QString reason = m.captured(3);
    // "syntax error while parsing value - invalid string: ...; last read: '...'"
    if (const qsizetype dash = reason.indexOf(QLatin1String(" - ")); dash >= 0)
        reason.remove(0, dash + 3);
    if (const qsizetype read = reason.indexOf(QLatin1String("; last read:")); read >= 0)
        reason.truncate(read);
    return QStringLiteral("Not valid JSON at line %1, column %2: %3")
        .arg(m.captured(1), m.captured(2), reason.simplified().left(200));
}

} // namespace

// --- Items -----------------------------------------------------------------------------------

TVLRBaseItem* TVLRDocumentRecords::CreateFromStream(TBinaryReader& aReader, int32_t aVersion,
                                                    TKVTReadType aReadType) {
    const int32_t stored = aReader.ReadInt32();
    const int32_t low = stored & 0xFF;
    if (!IsItemKind(low))
        throw EReadError(QStringLiteral("Unknown item kind %1 in stream").arg(stored));
    TVLRBaseItem* item =
        Document().CreateItemOfKind(static_cast<TKVTItemType>(low), aReadType == rdPreview);
    if (!item)
        throw EReadError(QStringLiteral("No item class for kind %1 in this program").arg(low));
    item->ReadData(aVersion, aReader, aReadType);
    return item;
}

TVLRBaseItem* TVLRDocumentRecords::CreateFromJson(const TJson& aObj, int32_t aVersion) {
    if (!aObj.is_object())
        throw EReadError(QStringLiteral("An item of \"Items\" is not an object"));
    const int32_t stored = JsonInt32(aObj, "Type");
    // As in the binary records, the low byte names the kind.
    const int32_t low = stored & 0xFF;
    if (!IsItemKind(low)) throw EReadError(QStringLiteral("Unknown item \"Type\" %1").arg(stored));
    TVLRBaseItem* item = Document().CreateItemOfKind(static_cast<TKVTItemType>(low), false);
    if (!item)
        throw EReadError(QStringLiteral("No item class for kind %1 in this program").arg(low));
    item->ReadJson(aVersion, aObj);
    return item;
}

// --- Clipboard -------------------------------------------------------------------------------

void TVLRDocumentRecords::PasteStream(const QByteArray& aBytes) {
    auto& d = Document();
    // Nothing copied yet: nothing to paste, and the selection stays.
    if (aBytes.isEmpty()) return;
    // The pasted items become the selection, without a notice of their own; a paste that fails
    // gives the selection back as it was.
    struct TMarked {
        TVLRBaseItem* Item;
        TKVTItemState State;
    };
    std::vector<TMarked> marked;
    for (const auto* list : {&fSelectionPart.List(), &fSelectionPart.Links()})
        for (TVLRBaseItem* item : *list)
            marked.push_back({item, item->State()});
    const std::vector<TVLRBaseItem*> selection = fSelectionPart.List(),
                                     links = fSelectionPart.Links();
    d.Clear({cleSelection}, false);
    // A copy: reading must not depend on bytes that a callback could replace meanwhile.
    QByteArray bytes = aBytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    try {
        d.ReadBracket(true, false, [&] {
            const int32_t count = reader.ReadRecordCount(KVTMinItemRecord, "item count");
            for (int32_t i = 0; i < count; ++i)
                CreateFromStream(reader, KVTFormatVersion, rdPaste);
        });
    } catch (...) {
        fSelectionPart.List() = selection;
        fSelectionPart.Links() = links;
        for (const TMarked& m : marked)
            m.Item->SetItemState(m.State);
        d.FillSelPoints();
        throw;
    }
    d.EndUpdateSelection();
}

// --- Binary container ------------------------------------------------------------------------

void TVLRDocumentRecords::WriteHead(TBinaryWriter& aWriter) {
    auto& d = Document();
    WriteBaseData(aWriter);
    WriteData(aWriter);
    aWriter.WriteInt32(d.GetSymbolCount());
    for (const auto& symbol : d.SymbolList())
        symbol->WriteData(aWriter);
}

void TVLRDocumentRecords::ReadHead(TBinaryReader& aReader) {
    ReadBaseData(aReader);
    ReadData(aReader);
    const int32_t symbols = aReader.ReadRecordCount(KVTMinSymbolRecord, "symbol count");
    for (int32_t i = 0; i < symbols; ++i) {
        std::unique_ptr<TVLRBaseLibSymbol> symbol = Document().NewLibSymbol();
        if (!symbol)
            throw EReadError(QStringLiteral(
                "The document holds symbol definitions and this program reads none"));
        symbol->ReadData(aReader);
        Document().AddSymbol(std::move(symbol), false);
    }
}

void TVLRDocumentRecords::SaveToStream(QIODevice* aStream) {
    auto& d = Document();
    TBinaryWriter writer(aStream);
    WriteHead(writer);
    writer.WriteInt32(d.GetItemsCount());
    for (const auto& item : d.ItemList())
        item->Write(writer);
}

void TVLRDocumentRecords::LoadFromStream(QIODevice* aStream) {
    CheckDocumentVersion(PeekVersion(aStream));
    TBinaryReader reader(aStream);
    Document().LoadKeeping([&] {
        Document().ReadBracket(false, true, [&] {
            ReadHead(reader);
            const int32_t items = reader.ReadRecordCount(KVTMinItemRecord, "item count");
            for (int32_t i = 0; i < items; ++i)
                CreateFromStream(reader, fReadedVer, rdNormal);
            // What the readers leave to a later calculation (a code's width, a text's measured
            // extent) is done before the read closes, undo recording still off: the loaded
            // records are the ones the next save writes.
            Document().CalcPending();
        });
    });
}

// --- JSON container --------------------------------------------------------------------------

void TVLRDocumentRecords::SaveJsonToStream(QIODevice* aStream) {
    const QByteArray text = JsonToUtf8(GetJson(), 2);
    if (aStream->write(text) != text.size())
        throw EWriteError(
            QStringLiteral("Cannot write to the stream: %1").arg(aStream->errorString()));
}

void TVLRDocumentRecords::LoadJsonFromStream(QIODevice* aStream) {
    const QByteArray text = aStream->readAll();
    TJson doc;
    try {
        doc = ParseJson(text);
    } catch (const EReadError&) {
        const QString fault = JsonFault(text);
        if (fault.isEmpty()) throw;
        throw EReadError(fault);
    }
    if (!doc.is_object())
        throw EReadError(QStringLiteral("Not a document: JSON text is not an object"));
    const int32_t version = JsonInt32(doc, "Version");
    CheckDocumentVersion(version);
    Document().LoadKeeping([&] {
        Document().ReadBracket(false, true, [&] {
            ReadJson(doc);
            if (const TJson* items = JsonArray(doc, "Items"))
                for (const TJson& item : *items)
                    CreateFromJson(item, version);
            Document().CalcPending(); // as for the binary form
        });
    });
}

} // namespace kvt
