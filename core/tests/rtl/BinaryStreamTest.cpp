#include "core/rtl/BinaryStream.h"

#include "core/rtl/Exception.h"
#include "core/tests/rtl/QtPrinters.h"
#include "core/tests/rtl/SequentialDevice.h"

#include <QBuffer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace kvt {
namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

QByteArray Written(const std::function<void(TBinaryWriter&)>& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter w(&buffer);
    write(w);
    return bytes;
}

TEST(BinaryStream, NumbersAreLittleEndian) {
    const struct {
        const char* name;
        std::function<void(TBinaryWriter&)> write;
        const char* hex;
    } cases[] = {
        {"Boolean true", [](TBinaryWriter& w) { w.WriteBoolean(true); }, "01"},
        {"Boolean false", [](TBinaryWriter& w) { w.WriteBoolean(false); }, "00"},
        {"Int16 -2", [](TBinaryWriter& w) { w.WriteInt16(-2); }, "feff"},
        {"UInt16", [](TBinaryWriter& w) { w.WriteUInt16(0xABCD); }, "cdab"},
        {"Int32", [](TBinaryWriter& w) { w.WriteInt32(0x01020304); }, "04030201"},
        {"Int32 -1", [](TBinaryWriter& w) { w.WriteInt32(-1); }, "ffffffff"},
        {"UInt32 colour", [](TBinaryWriter& w) { w.WriteUInt32(0xFF102030u); }, "302010ff"},
        {"Int64", [](TBinaryWriter& w) { w.WriteInt64(-25400); }, "c89cffffffffffff"},
        {"Single 1", [](TBinaryWriter& w) { w.WriteSingle(1.0f); }, "0000803f"},
        {"Double -2", [](TBinaryWriter& w) { w.WriteDouble(-2.0); }, "00000000000000c0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(c.write).toHex(), QByteArray(c.hex)) << c.name;
}

TEST(BinaryStream, EveryValueRoundTrips) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    TBinaryWriter w(&buffer);
    w.WriteBoolean(true);
    w.WriteByte(200);
    w.WriteInt16(std::numeric_limits<int16_t>::min());
    w.WriteUInt16(65535);
    w.WriteInt32(std::numeric_limits<int32_t>::min());
    w.WriteUInt32(4294967295u);
    w.WriteInt64(std::numeric_limits<int64_t>::min());
    w.WriteUInt64(std::numeric_limits<uint64_t>::max());
    w.WriteSingle(0.1f);
    w.WriteDouble(-1e300);
    w.WriteString(QStringLiteral("Grüße, 世界 \U0001F600"));
    w.WriteString(QString());
    w.WriteBytes(QByteArray("\0\1\2", 3));
    buffer.seek(0);

    TBinaryReader r(&buffer);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.ReadByte(), 200);
    EXPECT_EQ(r.ReadInt16(), std::numeric_limits<int16_t>::min());
    EXPECT_EQ(r.ReadUInt16(), 65535);
    EXPECT_EQ(r.ReadInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(r.ReadUInt32(), 4294967295u);
    EXPECT_EQ(r.ReadInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(r.ReadUInt64(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(r.ReadSingle(), 0.1f);
    EXPECT_EQ(r.ReadDouble(), -1e300);
    EXPECT_EQ(r.ReadString(), QStringLiteral("Grüße, 世界 \U0001F600"));
    EXPECT_EQ(r.ReadString(), QString());
    EXPECT_EQ(r.ReadBytes(3), QByteArray("\0\1\2", 3));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.Remaining(), 0);
}

TEST(BinaryStream, NanAndInfinityKeepTheirBits) {
    const double values[] = {std::numeric_limits<double>::infinity(), -0.0,
                             std::numeric_limits<double>::quiet_NaN()};
    for (double v : values) {
        QByteArray bytes = Written([v](TBinaryWriter& w) { w.WriteDouble(v); });
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const double back = TBinaryReader(&buffer).ReadDouble();
        EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(v));
    }
}

TEST(BinaryStream, AnyNonZeroByteReadsTrue) {
    QByteArray bytes = Hex("000102ff80");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader r(&buffer);
    EXPECT_FALSE(r.ReadBoolean());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(r.ReadBoolean());
}

TEST(BinaryStream, StringLengthPrefixInSevenBitGroups) {
    const struct {
        QString text;
        const char* prefix;
    } cases[] = {
        {QString(), "00"},
        {QString(127, u'a'), "7f"},
        {QString(128, u'a'), "8001"},
        {QString(200, u'a'), "c801"},
        {QString(16384, u'a'), "808001"},
        {QString(64, QChar(0x00F1)), "8001"}, // 64 two-byte characters: 128 bytes
    };
    for (const auto& c : cases) {
        const QByteArray out = Written([&](TBinaryWriter& w) { w.WriteString(c.text); });
        const QByteArray prefix = Hex(c.prefix);
        EXPECT_EQ(out.left(prefix.size()).toHex(), QByteArray(c.prefix)) << c.text.size();
        EXPECT_EQ(out.size(), prefix.size() + c.text.toUtf8().size());

        QByteArray copy = out;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(TBinaryReader(&buffer).ReadString(), c.text);
    }
    EXPECT_EQ(Written([](TBinaryWriter& w) { w.WriteString(QStringLiteral("ñ")); }).toHex(),
              QByteArray("02c3b1"));
}

// Reading each kind from a stream that stops short raises a read error, never reads beyond.
TEST(BinaryStream, TruncatedStreamRaisesReadError) {
    const struct {
        const char* name;
        const char* hex;
        std::function<void(TBinaryReader&)> read;
    } cases[] = {
        {"empty Boolean", "", [](TBinaryReader& r) { r.ReadBoolean(); }},
        {"Int16", "01", [](TBinaryReader& r) { r.ReadInt16(); }},
        {"Int32", "010203", [](TBinaryReader& r) { r.ReadInt32(); }},
        {"UInt32", "", [](TBinaryReader& r) { r.ReadUInt32(); }},
        {"Int64", "01020304050607", [](TBinaryReader& r) { r.ReadInt64(); }},
        {"Single", "0000", [](TBinaryReader& r) { r.ReadSingle(); }},
        {"Double", "00000000", [](TBinaryReader& r) { r.ReadDouble(); }},
        {"string body", "05616263", [](TBinaryReader& r) { r.ReadString(); }},
        {"length prefix cut", "80", [](TBinaryReader& r) { r.ReadString(); }},
        {"bytes", "0102", [](TBinaryReader& r) { r.ReadBytes(3); }},
        {"negative bytes", "0102", [](TBinaryReader& r) { r.ReadBytes(-1); }},
        {"skip", "0102", [](TBinaryReader& r) { r.Skip(3); }},
    };
    for (const auto& c : cases) {
        QByteArray bytes = Hex(c.hex);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TBinaryReader r(&buffer);
        EXPECT_THROW(c.read(r), EReadError) << c.name;

        SequentialDevice pipe(Hex(c.hex));
        TBinaryReader s(&pipe);
        EXPECT_THROW(c.read(s), EReadError) << c.name << " (sequential)";
    }
}

TEST(BinaryStream, HugeDeclaredLengthsAreRefusedWithoutAllocating) {
    const struct {
        const char* name;
        const char* hex;
    } cases[] = {
        {"2^31", "8080808008"},
        {"2^32 - 1", "ffffffff0f"},
        {"2^31 - 1 with 3 bytes left", "ffffffff07616263"},
        {"six groups", "ffffffffff01"},
    };
    for (const auto& c : cases) {
        QByteArray bytes = Hex(c.hex);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        try {
            TBinaryReader(&buffer).ReadString();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EReadError& e) {
            EXPECT_FALSE(e.Message().isEmpty());
        }
        // A pipe cannot say what is left: the reader stops at the real end of the data.
        SequentialDevice pipe(Hex(c.hex));
        EXPECT_THROW(TBinaryReader(&pipe).ReadString(), EReadError) << c.name;
    }
}

TEST(BinaryStream, LongStringFromSequentialDevice) {
    const QString text(200000, u'x');
    SequentialDevice pipe(Written([&](TBinaryWriter& w) { w.WriteString(text); }));
    EXPECT_EQ(TBinaryReader(&pipe).ReadString(), text);
}

TEST(BinaryStream, CountMustLieWithinItsLimit) {
    const struct {
        int32_t stored;
        int32_t limit;
        bool ok;
    } cases[] = {{0, 10, true},
                 {10, 10, true},
                 {11, 10, false},
                 {-1, 10, false},
                 {std::numeric_limits<int32_t>::max(), 1000, false}};
    for (const auto& c : cases) {
        QByteArray bytes = Written([&](TBinaryWriter& w) { w.WriteInt32(c.stored); });
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TBinaryReader r(&buffer);
        if (c.ok)
            EXPECT_EQ(r.ReadCount(c.limit), c.stored);
        else
            EXPECT_THROW(r.ReadCount(c.limit, "layer count"), EReadError) << c.stored;
    }
}

TEST(BinaryStream, SkipMovesPastBytes) {
    QByteArray bytes = Hex("0102030405");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader r(&buffer);
    r.Skip(3);
    EXPECT_EQ(r.ReadByte(), 4);
    EXPECT_EQ(r.Remaining(), 1);

    SequentialDevice pipe(Hex("0102030405"));
    TBinaryReader s(&pipe);
    s.Skip(4);
    EXPECT_EQ(s.ReadByte(), 5);
    EXPECT_EQ(s.Remaining(), -1);
}

TEST(BinaryStream, FailedWriteRaisesWriteError) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly); // refuses every write
    TBinaryWriter w(&buffer);
    EXPECT_THROW(w.WriteInt32(1), EWriteError);
    EXPECT_THROW(w.WriteString(QStringLiteral("x")), EWriteError);
    EXPECT_NO_THROW(w.WriteBytes(QByteArray())); // nothing to write is no failure
}

} // namespace
} // namespace kvt
