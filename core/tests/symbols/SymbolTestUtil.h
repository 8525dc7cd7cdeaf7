#pragma once

// Small helpers of the symbol tests: little-endian bytes written by hand (independent of the
// binary writer), binary round trips through memory, and a renderer state.

#include "core/foundation/BaseDraw.h"
#include "core/symbols/SymbolDefinition.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <cstring>
#include <memory>

namespace kvt::test {

// A byte string built field by field, as the record tables give them.
struct TBytes {
    QByteArray b;
    template <typename T> TBytes& le(T v) {
        for (size_t i = 0; i < sizeof(T); ++i)
            b.append(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    TBytes& i16(int16_t v) { return le(static_cast<uint16_t>(v)); }
    TBytes& i32(int32_t v) { return le(static_cast<uint32_t>(v)); }
    TBytes& u32(uint32_t v) { return le(v); }
    TBytes& i64(int64_t v) { return le(static_cast<uint64_t>(v)); }
    TBytes& f32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return le(u);
    }
    TBytes& bo(bool v) {
        b.append(v ? '\1' : '\0');
        return *this;
    }
    // Byte count in 7-bit groups, lowest first, then UTF-8.
    TBytes& str(const QString& s) {
        const QByteArray u = s.toUtf8();
        uint32_t n = static_cast<uint32_t>(u.size());
        do {
            uint8_t g = n & 0x7F;
            n >>= 7;
            if (n) g |= 0x80;
            b.append(static_cast<char>(g));
        } while (n);
        b.append(u);
        return *this;
    }
};

inline QByteArray WriteDef(TVLRBaseLibSymbol& aSymbol) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter bW(&buffer);
    aSymbol.WriteData(bW);
    return bytes;
}

inline std::unique_ptr<TVLRLibSymbol> ReadDef(QByteArray aBytes) {
    QBuffer buffer(&aBytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader bR(&buffer);
    return TVLRLibSymbol::Read(bR);
}

inline TVLRBaseDraw Renderer(int32_t aDpi, int64_t aScale) {
    TVLRBaseDraw dw;
    dw.SetDpix(aDpi);
    dw.SetDpiy(aDpi);
    dw.SetDrawScale(aScale);
    return dw;
}

} // namespace kvt::test
