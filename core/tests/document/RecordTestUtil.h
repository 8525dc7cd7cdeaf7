#pragma once

// Helpers of the record tests: bytes written by a record writer, a record read back from
// bytes, hex fixtures written with comments, and the check that every truncation of a record
// is refused.

#include "core/rtl/BinaryStream.h"
#include "core/rtl/Exception.h"
#include "core/tests/rtl/QtPrinters.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <cctype>
#include <gtest/gtest.h>

namespace kvt::test {

// Hex digits of an annotated fixture: "#" starts a comment up to the end of the line.
inline QByteArray Hex(const char* aAnnotated) {
    QByteArray digits;
    bool comment = false;
    for (const char* p = aAnnotated; *p; ++p) {
        if (*p == '\n') comment = false;
        if (*p == '#') comment = true;
        if (!comment && std::isxdigit(static_cast<unsigned char>(*p))) digits.append(*p);
    }
    return QByteArray::fromHex(digits);
}

template <class F> QByteArray Written(F&& aWrite) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    aWrite(writer);
    return bytes;
}

// Reads aBytes with aRead; False when bytes were left over.
template <class F> bool ReadAll(const QByteArray& aBytes, F&& aRead) {
    QByteArray copy = aBytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    aRead(reader);
    return reader.AtEnd();
}

// Every proper prefix of the record raises EReadError.
template <class F> void ExpectEveryTruncationRefused(const QByteArray& aBytes, F&& aRead) {
    for (qsizetype n = 0; n < aBytes.size(); ++n)
        EXPECT_THROW(ReadAll(aBytes.left(n), aRead), EReadError) << "prefix of " << n << " bytes";
}

} // namespace kvt::test
