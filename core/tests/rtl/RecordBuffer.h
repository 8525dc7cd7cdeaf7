#pragma once

// A buffer written by one writer and read back by one reader, for tests of stored records.

#include "core/rtl/BinaryStream.h"

#include <QBuffer>
#include <QByteArray>

namespace kvt {

struct RecordBuffer {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    TBinaryWriter writer{&buffer};
    TBinaryReader reader{&buffer};
    RecordBuffer() { buffer.open(QIODevice::ReadWrite); }
    explicit RecordBuffer(const char* hex) : bytes(QByteArray::fromHex(hex)) {
        buffer.open(QIODevice::ReadOnly);
    }
    QByteArray Hex() const { return bytes.toHex(); }
    void Rewind() { buffer.seek(0); }
};

} // namespace kvt
