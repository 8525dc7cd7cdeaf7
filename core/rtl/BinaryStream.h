#pragma once

// Binary records: little-endian numbers, one-byte Booleans and strings as a 7-bit-group byte
// count followed by UTF-8. Both classes work on a device they do not own.

#include <QByteArray>
#include <QString>
#include <cstdint>

class QIODevice;

namespace kvt {

class TBinaryWriter {
public:
    explicit TBinaryWriter(QIODevice* device) : fDevice(device) {}

    QIODevice* Device() const { return fDevice; }

    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    void WriteByte(uint8_t value);
    void WriteInt16(int16_t value);
    void WriteUInt16(uint16_t value);
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt64(int64_t value);
    void WriteUInt64(uint64_t value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    // The UTF-8 byte count in 7-bit groups, lowest group first, then the bytes.
    void WriteString(const QString& value);
    void Write7BitEncodedInt(uint32_t value);
    // Raw bytes, no length.
    void WriteBytes(const QByteArray& bytes);
    void WriteBytes(const char* data, int64_t count);

private:
    QIODevice* fDevice;
};

// Every read either returns a complete value or raises EReadError: the reader never reads past
// the end, and declared lengths are checked against what the device can still deliver before
// anything of that size is allocated.
class TBinaryReader {
public:
    explicit TBinaryReader(QIODevice* device) : fDevice(device) {}

    QIODevice* Device() const { return fDevice; }

    bool ReadBoolean() { return ReadByte() != 0; }
    uint8_t ReadByte();
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    float ReadSingle();
    double ReadDouble();
    QString ReadString();
    // A byte count in 7-bit groups; at most five bytes and never above 2^31 - 1.
    int32_t Read7BitEncodedInt();
    // Exactly `count` raw bytes.
    QByteArray ReadBytes(int64_t count);
    void Skip(int64_t count);
    // An Int32 count that must lie within [0, limit]; `what` names it in the message.
    int32_t ReadCount(int32_t limit, const char* what = "count");
    // An Int32 count of records that take at least aMinBytes each: refused when negative or
    // when the bytes left cannot hold that many, before the caller allocates or loops.
    int32_t ReadRecordCount(int64_t aMinBytes, const char* what = "count");

    // Bytes left before the end of a random-access device; -1 for a sequential one.
    int64_t Remaining() const;
    bool AtEnd() const;

private:
    template <typename T> T ReadLittleEndian();
    void ReadExact(char* data, int64_t count);
    void CheckAvailable(int64_t count) const;

    QIODevice* fDevice;
};

} // namespace kvt
