#pragma once

// A whole document through the file container in memory: the binary form or the JSON form.

#include "core/document/face/Document.h"

#include <QBuffer>
#include <QByteArray>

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

} // namespace kvt::test
