#include "core/rtl/RecordPrimitives.h"

#include "core/tests/rtl/QtPrinters.h"
#include "core/tests/rtl/RecordBuffer.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

enum TTestColour { tcRed, tcGreen, tcBlue, tcGrey };
enum TTestKind { tkNone, tkPoint, tkLine, tkArc };

using Record = RecordBuffer;

TEST(RecordPrimitives, FormatVersionLeadsAsInt32) {
    Record r;
    r.writer.WriteInt32(KVTFormatVersion);
    EXPECT_EQ(r.Hex(), QByteArray("800c0000"));
}

TEST(RecordPrimitives, OrdinalsUseTheWidthTheRecordNames) {
    Record r;
    WriteOrdinal<uint8_t>(r.writer, tcBlue);
    WriteOrdinal<int16_t>(r.writer, tcGrey);
    WriteOrdinal<int32_t>(r.writer, tkLine);
    WriteOrdinal<uint16_t>(r.writer, tcGreen);
    EXPECT_EQ(r.Hex(), QByteArray("02"
                                  "0300"
                                  "02000000"
                                  "0100"));
    r.Rewind();
    EXPECT_EQ(ReadOrdinal<uint8_t>(r.reader, tcGrey), tcBlue);
    EXPECT_EQ(ReadOrdinal<int16_t>(r.reader, tcGrey), tcGrey);
    EXPECT_EQ(ReadOrdinal<int32_t>(r.reader, tkNone, tkArc), tkLine);
    EXPECT_EQ(ReadOrdinal<uint16_t>(r.reader, tcGrey), tcGreen);
}

TEST(RecordPrimitives, StoredOrdinalsOutsideTheEnumerationAreRefused) {
    const struct {
        const char* name;
        const char* hex;
        std::function<void(TBinaryReader&)> read;
    } cases[] = {
        {"byte past the last", "04", [](TBinaryReader& r) { ReadOrdinal<uint8_t>(r, tcGrey); }},
        {"byte 255", "ff", [](TBinaryReader& r) { ReadOrdinal<uint8_t>(r, tcGrey); }},
        {"negative Int16", "ffff", [](TBinaryReader& r) { ReadOrdinal<int16_t>(r, tcGrey); }},
        {"huge Int32", "ffffff7f", [](TBinaryReader& r) { ReadOrdinal<int32_t>(r, tkArc); }},
        {"below first", "00000000",
         [](TBinaryReader& r) { ReadOrdinal<int32_t>(r, tkPoint, tkArc, "item kind"); }},
        {"truncated", "01", [](TBinaryReader& r) { ReadOrdinal<int16_t>(r, tcGrey); }},
    };
    for (const auto& c : cases) {
        Record r(c.hex);
        EXPECT_THROW(c.read(r.reader), EReadError) << c.name;
    }
    Record r("00000000");
    try {
        ReadOrdinal<int32_t>(r.reader, tkPoint, tkArc, "item kind");
    } catch (const EReadError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("item kind"))) << e.what();
    }
}

TEST(RecordPrimitives, JsonOrdinalsAreCheckedIntegers) {
    TJson o;
    SetJsonOrdinal(o, "Units", tcBlue);
    o["Bad"] = 7;
    o["Neg"] = -1;
    o["Null"] = nullptr;
    EXPECT_EQ(JsonToUtf8(o), QByteArray(R"({"Units":2,"Bad":7,"Neg":-1,"Null":null})"));
    EXPECT_EQ(JsonOrdinal(o, "Units", tcGrey), tcBlue);
    EXPECT_EQ(JsonOrdinal(o, "Missing", tcGrey), tcRed);
    EXPECT_EQ(JsonOrdinal(o, "Null", tcRed, tcGrey, tcGreen), tcGreen);
    EXPECT_EQ(JsonOrdinal(o, "Missing", tkPoint, tkArc), tkPoint);
    EXPECT_THROW(JsonOrdinal(o, "Bad", tcGrey), EReadError);
    EXPECT_THROW(JsonOrdinal(o, "Neg", tcGrey), EReadError);
    EXPECT_FALSE(o.contains("Missing"));
}

} // namespace
} // namespace kvt
