#pragma once

// The document's records and streams: writing and reading its base and data records and its
// JSON object, the binary and JSON containers, single item records and the internal clipboard.
// The document (TVLRBaseLabel) derives from this class, so these are its own operations; the
// file itself is read and written by LoadFromFile and SaveToFile (Document.h, bodies in
// DocumentFiles.cpp; the file form in files/DocumentFile.h). The records read and write the parts
// they are handed and ask the document for the rest through IVLRRecordsHost (RecordsHost.h, which
// the document's private adapter implements) and, for the symbols the front end makes, through
// IVLRFrontEndOperations. Bodies: DocumentRecords.cpp.

#include "core/foundation/Types.h"
#include "core/rtl/Json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class QIODevice;

namespace kvt {

class IVLRFrontEndOperations;
class IVLRRecordsHost;
class TBinaryReader;
class TBinaryWriter;
class TVLRBaseItem;
class TVLRBaseLabel;
class TVLRDocumentLayers;
class TVLRDocumentSelection;
class TVLRDocumentUnits;
class TVLRMergeState;

class TVLRDocumentRecords {
public:
    // --- Document records ---------------------------------------------
    // The readers run inside the read bracket and set the fields directly; a damaged record
    // raises EReadError. A version above KVTFormatVersion, or not positive, is refused before
    // anything changes. A document read without layers (or, in the drawing modes, without
    // dimension styles) gets the default layer (style) back.

    // Version, mode, units, angle and the measure, background, settings, print-layout and
    // data-source records.
    void WriteBaseData(TBinaryWriter& bW) const;
    void ReadBaseData(TBinaryReader& bR);
    // Layers, dimension styles (in labelling and flowchart mode only when the document holds a
    // dimension) and counters; then the library symbols that nothing uses are freed.
    void WriteData(TBinaryWriter& bW);
    void ReadData(TBinaryReader& bR);
    // The document object with the symbols and the items.
    TJson GetJson();
    // Its text; Compact: no line breaks or indentation.
    QString GetJsonString(bool Compact);
    // Reads the document object except its "Items". ReadedVersion follows its "Version".
    void ReadJson(const TJson& aJson);
    // What the last JSON read dropped (symbol definitions that did not parse), one message each.
    const QStringList& ReadMessages() const { return fReadMessages; }
    // The version of the last record read.
    int32_t ReadedVersion() const { return fReadedVer; }
    // The internal clipboard: the bytes of the last copy.
    const QByteArray& MemCopy() const { return fMemCopy; }
    // The selected items to the internal clipboard: Int32 count, then their records.
    void CopySelection();

    // --- Document file ---------------------------------------------------
    // The binary container: header and data records, the symbols (Int32 count, records), the
    // items (Int32 count, records led by their kind).
    void SaveToStream(QIODevice* aStream);
    void LoadFromStream(QIODevice* aStream);
    // The binary container up to the item count: header and data records and the symbols.
    void WriteHead(TBinaryWriter& aWriter);
    void ReadHead(TBinaryReader& aReader);
    // The JSON form: the document object of GetJson, items in "Items".
    void SaveJsonToStream(QIODevice* aStream);
    void LoadJsonFromStream(QIODevice* aStream);
    // One item record: the kind as an Int32 whose low byte names it, then the kind's record.
    TVLRBaseItem* CreateFromStream(TBinaryReader& aReader, int32_t aVersion,
                                   TKVTReadType aReadType);
    // One item object, created from its "Type".
    TVLRBaseItem* CreateFromJson(const TJson& aObj, int32_t aVersion);
    // Reads a clipboard stream (Int32 count, then item records) as a paste, inside the read
    // bracket, and selects what it pasted.
    void PasteStream(const QByteArray& aBytes);

protected:
    TVLRDocumentRecords(IVLRRecordsHost& aHost, IVLRFrontEndOperations& aFrontEnd,
                        TVLRDocumentUnits& aUnits, const TVLRDocumentLayers& aLayers,
                        TVLRMergeState& aMerge, TVLRDocumentSelection& aSelection)
        : fHost(aHost), fFrontEnd(aFrontEnd), fUnitPart(aUnits), fLayerPart(aLayers),
          fMergePart(aMerge), fSelectionPart(aSelection) {}
    ~TVLRDocumentRecords() = default;
    TVLRDocumentRecords(const TVLRDocumentRecords&) = delete;
    TVLRDocumentRecords& operator=(const TVLRDocumentRecords&) = delete;

    int32_t fReadedVer = 0;
    QStringList fReadMessages;
    QByteArray fMemCopy;

private:
    // The document as the container and clipboard bodies of DocumentRecords.cpp reach it.
    TVLRBaseLabel& Document();

    IVLRRecordsHost& fHost;
    IVLRFrontEndOperations& fFrontEnd;
    TVLRDocumentUnits& fUnitPart;
    const TVLRDocumentLayers& fLayerPart;
    TVLRMergeState& fMergePart;
    TVLRDocumentSelection& fSelectionPart;
};

} // namespace kvt
