#include "core/rtl/BinaryStream.h"

#include "core/rtl/Exception.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <limits>

namespace kvt {

namespace {

// Sequential devices cannot tell how much is left, so long reads grow in steps of this size and
// only as far as the data really goes.
constexpr int64_t kChunk = 64 * 1024;

template <typename T> void Put(TBinaryWriter& w, T value) {
    const T le = qToLittleEndian(value);
    w.WriteBytes(reinterpret_cast<const char*>(&le), sizeof(T));
}

} // namespace

// --- TBinaryWriter ---------------------------------------------------------------------------

void TBinaryWriter::WriteByte(uint8_t value) {
    const char c = static_cast<char>(value);
    WriteBytes(&c, 1);
}

void TBinaryWriter::WriteInt16(int16_t value) {
    Put(*this, value);
}
void TBinaryWriter::WriteUInt16(uint16_t value) {
    Put(*this, value);
}
void TBinaryWriter::WriteInt32(int32_t value) {
    Put(*this, value);
}
void TBinaryWriter::WriteUInt32(uint32_t value) {
    Put(*this, value);
}
void TBinaryWriter::WriteInt64(int64_t value) {
    Put(*this, value);
}
void TBinaryWriter::WriteUInt64(uint64_t value) {
    Put(*this, value);
}
void TBinaryWriter::WriteSingle(float value) {
    Put(*this, std::bit_cast<uint32_t>(value));
}
void TBinaryWriter::WriteDouble(double value) {
    Put(*this, std::bit_cast<uint64_t>(value));
}

void TBinaryWriter::Write7BitEncodedInt(uint32_t value) {
    char buf[5];
    int n = 0;
    while (value >= 0x80) {
        buf[n++] = static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    buf[n++] = static_cast<char>(value);
    WriteBytes(buf, n);
}

void TBinaryWriter::WriteString(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    if (utf8.size() > std::numeric_limits<int32_t>::max())
        throw EWriteError(QStringLiteral("String too long to write (%1 bytes)").arg(utf8.size()));
    Write7BitEncodedInt(static_cast<uint32_t>(utf8.size()));
    WriteBytes(utf8);
}

void TBinaryWriter::WriteBytes(const QByteArray& bytes) {
    WriteBytes(bytes.constData(), bytes.size());
}

void TBinaryWriter::WriteBytes(const char* data, int64_t count) {
    if (count <= 0) return;
    if (!fDevice) throw EWriteError(QStringLiteral("No stream to write to"));
    const qint64 written = fDevice->write(data, count);
    if (written != count)
        throw EWriteError(
            QStringLiteral("Cannot write to the stream: %1").arg(fDevice->errorString()));
}

// --- TBinaryReader ---------------------------------------------------------------------------

int64_t TBinaryReader::Remaining() const {
    if (!fDevice) return 0;
    if (fDevice->isSequential()) return -1;
    const qint64 left = fDevice->size() - fDevice->pos();
    return left < 0 ? 0 : left;
}

bool TBinaryReader::AtEnd() const {
    return !fDevice || fDevice->atEnd();
}

void TBinaryReader::CheckAvailable(int64_t count) const {
    const int64_t left = Remaining();
    if (left >= 0 && count > left)
        throw EReadError(QStringLiteral("Unexpected end of stream: %1 bytes needed, %2 left")
                             .arg(count)
                             .arg(left));
}

void TBinaryReader::ReadExact(char* data, int64_t count) {
    if (!fDevice) throw EReadError(QStringLiteral("No stream to read from"));
    int64_t got = 0;
    while (got < count) {
        const qint64 n = fDevice->read(data + got, count - got);
        if (n <= 0) break;
        got += n;
    }
    if (got != count)
        throw EReadError(QStringLiteral("Unexpected end of stream: %1 bytes needed, %2 read")
                             .arg(count)
                             .arg(got));
}

uint8_t TBinaryReader::ReadByte() {
    char c;
    ReadExact(&c, 1);
    return static_cast<uint8_t>(c);
}

template <typename T> T TBinaryReader::ReadLittleEndian() {
    T v;
    ReadExact(reinterpret_cast<char*>(&v), sizeof(T));
    return qFromLittleEndian(v);
}

int16_t TBinaryReader::ReadInt16() {
    return ReadLittleEndian<int16_t>();
}
uint16_t TBinaryReader::ReadUInt16() {
    return ReadLittleEndian<uint16_t>();
}
int32_t TBinaryReader::ReadInt32() {
    return ReadLittleEndian<int32_t>();
}
uint32_t TBinaryReader::ReadUInt32() {
    return ReadLittleEndian<uint32_t>();
}
int64_t TBinaryReader::ReadInt64() {
    return ReadLittleEndian<int64_t>();
}
uint64_t TBinaryReader::ReadUInt64() {
    return ReadLittleEndian<uint64_t>();
}

float TBinaryReader::ReadSingle() {
    return std::bit_cast<float>(ReadUInt32());
}
double TBinaryReader::ReadDouble() {
    return std::bit_cast<double>(ReadUInt64());
}

int32_t TBinaryReader::Read7BitEncodedInt() {
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const uint8_t b = ReadByte();
        if (shift == 28 && b > 0x07)
            throw EReadError(
                QStringLiteral("Invalid string length in stream (2^31 bytes or more)"));
        value |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return static_cast<int32_t>(value);
    }
    return static_cast<int32_t>(value); // not reached: the fifth byte has no high bit
}

QString TBinaryReader::ReadString() {
    const int32_t length = Read7BitEncodedInt();
    if (length == 0) return QString();
    return QString::fromUtf8(ReadBytes(length));
}

QByteArray TBinaryReader::ReadBytes(int64_t count) {
    if (count < 0) throw EReadError(QStringLiteral("Invalid byte count %1").arg(count));
    if (count == 0) return QByteArray();
    CheckAvailable(count);
    QByteArray bytes;
    if (Remaining() >= 0) {
        bytes.resize(count);
        ReadExact(bytes.data(), count);
        return bytes;
    }
    // Sequential: the declared count is not trusted for the allocation.
    int64_t got = 0;
    while (got < count) {
        const int64_t step = std::min(kChunk, count - got);
        bytes.resize(got + step);
        ReadExact(bytes.data() + got, step);
        got += step;
    }
    return bytes;
}

void TBinaryReader::Skip(int64_t count) {
    if (count < 0) throw EReadError(QStringLiteral("Invalid byte count %1").arg(count));
    CheckAvailable(count);
    if (Remaining() >= 0) {
        if (!fDevice->seek(fDevice->pos() + count))
            throw EReadError(QStringLiteral("Cannot skip %1 bytes in the stream").arg(count));
        return;
    }
    char buf[4096];
    while (count > 0) {
        const int64_t step = std::min<int64_t>(count, sizeof buf);
        ReadExact(buf, step);
        count -= step;
    }
}

int32_t TBinaryReader::ReadCount(int32_t limit, const char* what) {
    const int32_t n = ReadInt32();
    if (n < 0 || n > limit)
        throw EReadError(QStringLiteral("Invalid %1 in stream: %2 (allowed 0 to %3)")
                             .arg(QString::fromUtf8(what))
                             .arg(n)
                             .arg(limit));
    return n;
}

int32_t TBinaryReader::ReadRecordCount(int64_t aMinBytes, const char* what) {
    const int32_t n = ReadInt32();
    const int64_t left = Remaining();
    if (n < 0 || (left >= 0 && int64_t{n} * (aMinBytes < 1 ? 1 : aMinBytes) > left))
        throw EReadError(QStringLiteral("Invalid %1 in stream: %2 (the %3 bytes left cannot hold them)")
                             .arg(QString::fromUtf8(what))
                             .arg(n)
                             .arg(left));
    return n;
}

} // namespace kvt
