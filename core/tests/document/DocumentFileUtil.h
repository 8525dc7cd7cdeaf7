#pragma once

// A whole document through the file container in memory: the binary form or the JSON form.

#include "core/document/face/Document.h"
#include "core/document/settings/Measure.h"
#include "core/rtl/BinaryStream.h"

#include <QBuffer>
#include <QByteArray>
#include <cstdint>

namespace kvt::test {

inline QByteArray SavedDocument(TVLRBaseLabel& aDoc, bool aJson = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (aJson)
        aDoc.SaveJsonToStream(&buffer);
    else
        aDoc.SaveToStream(&buffer);
    return bytes;
}

// Reads from a buffer of its own (QBuffer needs a mutable array).
inline void LoadDocument(TVLRBaseLabel& aDoc, const QByteArray& aBytes, bool aJson = false) {
    QByteArray copy = aBytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    if (aJson)
        aDoc.LoadJsonFromStream(&buffer);
    else
        aDoc.LoadFromStream(&buffer);
}

// The measure's binary record, as the binary document holds it.
inline QByteArray MeasureRecord(const TVLRMeasure& aMeasure) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter w(&buffer);
    aMeasure.WriteData(w);
    return bytes;
}

// aSaved, a binary document holding aMeasure's record, with the rows and columns that record
// stores replaced, as another writer might have stored them. Empty when the record is not in it.
inline QByteArray WithStoredCounts(QByteArray aSaved, const TVLRMeasure& aMeasure, int32_t aRows,
                                   int32_t aColumns) {
    const QByteArray record = MeasureRecord(aMeasure);
    const qsizetype at = aSaved.indexOf(record);
    if (at < 0) return {};
    // The counts follow the three texts, the label's sides and the margins.
    QByteArray head;
    QBuffer buffer(&head);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter w(&buffer);
    w.WriteString(aMeasure.LabelName());
    w.WriteString(aMeasure.Author());
    w.WriteString(aMeasure.Note());
    for (int i = 0; i < 4; ++i)
        w.WriteInt32(0);
    const int32_t counts[] = {aRows, aColumns};
    aSaved.replace(at + head.size(), 8, QByteArray(reinterpret_cast<const char*>(counts), 8));
    return aSaved;
}

} // namespace kvt::test
