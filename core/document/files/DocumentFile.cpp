#include "core/document/files/DocumentFile.h"

#include "core/document/face/Document.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

namespace kvt {

TKVTExt DocumentFormatOf(const QString& aFileName) {
    return QFileInfo(aFileName).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0
               ? lfJSON
               : lfBin;
}

void CheckDocumentVersion(int32_t aVersion) {
    // The first four bytes of any other kind of file read as a version no program wrote.
    constexpr int32_t kNoDocument = 1000000;
    if (aVersion < 1 || aVersion >= kNoDocument)
        throw EReadError(QStringLiteral("The file is not a Vellora document"));
    if (aVersion > KVTFormatVersion)
        throw EReadError(QStringLiteral("Unsupported document version %1 (this program reads "
                                        "versions up to %2)")
                             .arg(aVersion)
                             .arg(KVTFormatVersion));
}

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
    if (low < itPoint || low > itRichText)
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
    if (low < itPoint || low > itRichText)
        throw EReadError(QStringLiteral("Unknown item \"Type\" %1").arg(stored));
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
    for (const auto* list : {&d.SelectionState().List(), &d.SelectionState().Links()})
        for (TVLRBaseItem* item : *list)
            marked.push_back({item, item->State()});
    const std::vector<TVLRBaseItem*> selection = d.SelectionState().List(),
                                     links = d.SelectionState().Links();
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
        d.SelectionState().List() = selection;
        d.SelectionState().Links() = links;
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
