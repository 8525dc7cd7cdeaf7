#include "core/document/DocumentFile.h"

#include "core/document/Document.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace kvt {

TKVTExt DocumentFormatOf(const QString& aFileName) {
    return QFileInfo(aFileName).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0
               ? lfJSON
               : lfBin;
}

void CheckDocumentVersion(int32_t aVersion) {
    if (aVersion < 1 || aVersion > KVTFormatVersion)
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

} // namespace

// --- Items -----------------------------------------------------------------------------------

TVLRBaseItem* TVLRBaseLabel::CreateItemOfKind(TKVTItemType aKind, bool aPreview) {
    return fItemFactory ? fItemFactory->CreateItem(*this, aKind, aPreview) : nullptr;
}

TVLRBaseItem* TVLRBaseLabel::CreateFromStream(TBinaryReader& aReader, int32_t aVersion,
                                              TKVTReadType aReadType) {
    const int32_t stored = aReader.ReadInt32();
    const int32_t low = stored & 0xFF;
    if (low < itPoint || low > itRichText)
        throw EReadError(QStringLiteral("Unknown item kind %1 in stream").arg(stored));
    TVLRBaseItem* item = CreateItemOfKind(static_cast<TKVTItemType>(low), aReadType == rdPreview);
    if (!item)
        throw EReadError(QStringLiteral("No item class for kind %1 in this program").arg(low));
    item->ReadData(aVersion, aReader, aReadType);
    return item;
}

TVLRBaseItem* TVLRBaseLabel::CreateFromJson(const TJson& aObj, int32_t aVersion) {
    if (!aObj.is_object()) throw EReadError(QStringLiteral("An item of \"Items\" is not an object"));
    const int32_t stored = JsonInt32(aObj, "Type");
    // As in the binary records, the low byte names the kind.
    const int32_t low = stored & 0xFF;
    if (low < itPoint || low > itRichText)
        throw EReadError(QStringLiteral("Unknown item \"Type\" %1").arg(stored));
    TVLRBaseItem* item = CreateItemOfKind(static_cast<TKVTItemType>(low), false);
    if (!item)
        throw EReadError(QStringLiteral("No item class for kind %1 in this program").arg(low));
    item->ReadJson(aVersion, aObj);
    return item;
}

// --- Clipboard -------------------------------------------------------------------------------

void TVLRBaseLabel::PasteSelection() {
    PasteStream(fMemCopy);
}

void TVLRBaseLabel::PasteStream(const QByteArray& aBytes) {
    // Nothing copied yet: nothing to paste, and the selection stays.
    if (aBytes.isEmpty()) return;
    // The pasted items become the selection, without a notice of their own.
    Clear({cleSelection}, false);
    // A copy: reading must not depend on bytes that a callback could replace meanwhile.
    QByteArray bytes = aBytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    ReadBracket(true, false, [&] {
        const int32_t count = reader.ReadRecordCount(KVTMinItemRecord, "item count");
        for (int32_t i = 0; i < count; ++i)
            CreateFromStream(reader, KVTFormatVersion, rdPaste);
    });
    EndUpdateSelection();
}

// --- Binary container ------------------------------------------------------------------------

void TVLRBaseLabel::SaveToStream(QIODevice* aStream) {
    TBinaryWriter writer(aStream);
    WriteBaseData(writer);
    WriteData(writer);
    writer.WriteInt32(GetSymbolCount());
    for (const auto& symbol : fSymbols)
        symbol->WriteData(writer);
    writer.WriteInt32(GetItemsCount());
    for (const auto& item : fItems)
        item->Write(writer);
}

void TVLRBaseLabel::LoadFromStream(QIODevice* aStream) {
    CheckDocumentVersion(PeekVersion(aStream));
    TBinaryReader reader(aStream);
    ReadBracket(false, true, [&] {
        ReadBaseData(reader);
        ReadData(reader);
        const int32_t symbols = reader.ReadRecordCount(KVTMinSymbolRecord, "symbol count");
        for (int32_t i = 0; i < symbols; ++i) {
            std::unique_ptr<TVLRBaseLibSymbol> symbol = NewLibSymbol();
            if (!symbol)
                throw EReadError(QStringLiteral(
                    "The document holds symbol definitions and this program reads none"));
            symbol->ReadData(reader);
            AddSymbol(std::move(symbol), false);
        }
        const int32_t items = reader.ReadRecordCount(KVTMinItemRecord, "item count");
        for (int32_t i = 0; i < items; ++i)
            CreateFromStream(reader, fReadedVer, rdNormal);
    });
}

// --- JSON container --------------------------------------------------------------------------

void TVLRBaseLabel::SaveJsonToStream(QIODevice* aStream) {
    const QByteArray text = JsonToUtf8(GetJson(), 2);
    if (aStream->write(text) != text.size())
        throw EWriteError(
            QStringLiteral("Cannot write to the stream: %1").arg(aStream->errorString()));
}

void TVLRBaseLabel::LoadJsonFromStream(QIODevice* aStream) {
    const TJson doc = ParseJson(aStream->readAll());
    if (!doc.is_object()) throw EReadError(QStringLiteral("Not a document: JSON text is not an object"));
    const int32_t version = JsonInt32(doc, "Version");
    CheckDocumentVersion(version);
    ReadBracket(false, true, [&] {
        ReadJson(doc);
        if (const TJson* items = JsonArray(doc, "Items"))
            for (const TJson& item : *items)
                CreateFromJson(item, version);
    });
}

// --- Files -----------------------------------------------------------------------------------

void TVLRBaseLabel::LoadFromFile(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(
            QStringLiteral("Cannot open %1: %2").arg(aFileName, file.errorString()));
    if (DocumentFormatOf(aFileName) == lfJSON)
        LoadJsonFromStream(&file);
    else
        LoadFromStream(&file);
}

void TVLRBaseLabel::SaveToFile(const QString& aFileName, TKVTExt aExt) {
    // Written beside the target and renamed over it on success: a failed save keeps the old
    // file whole.
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(
            QStringLiteral("Cannot write %1: %2").arg(aFileName, file.errorString()));
    if (aExt == lfJSON)
        SaveJsonToStream(&file);
    else
        SaveToStream(&file);
    if (!file.commit())
        throw EWriteError(
            QStringLiteral("Cannot write %1: %2").arg(aFileName, file.errorString()));
    // Only a file written whole holds the document's changes.
    fModified = false;
}

} // namespace kvt
