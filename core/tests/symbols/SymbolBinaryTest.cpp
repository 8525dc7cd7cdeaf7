// The binary record of a definition: byte for byte against the record tables, round trips,
// copies, and damaged input.

#include "AllKinds.h"

#include "core/rtl/Exception.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TEST(SymbolBinary, AllKindsMatchTheHandDerivedRecord) {
    std::unique_ptr<TVLRLibSymbol> def = AllKinds();
    const QByteArray golden = AllKindsGolden();
    EXPECT_EQ(WriteDef(*def).toHex(' '), golden.toHex(' '));

    std::unique_ptr<TVLRLibSymbol> back = ReadDef(golden);
    EXPECT_EQ(back->Version(), 1);
    EXPECT_EQ(back->Note(), QStringLiteral("Ø 20"));
    EXPECT_TRUE(back->Active());
    EXPECT_EQ(back->BInsertY(), -2500);
    EXPECT_EQ(back->Link(2), (TKVLk{0, 1234}));
    ASSERT_EQ(back->ItemsCount(), 24);
    for (int32_t k = 0; k < 24; ++k)
        EXPECT_EQ(back->Item(k + 1)->SymType(), k);
    EXPECT_EQ(static_cast<TVLRSymRect*>(back->Item(17))->fRadio, 500);  // the radius survives
    EXPECT_EQ(static_cast<TVLRSymArc*>(back->Item(19))->BaseRadio(), 1000);
    EXPECT_EQ(WriteDef(*back), golden);
}

TEST(SymbolBinary, CloneKeepsEverythingAndSetsVersionOne) {
    std::unique_ptr<TVLRLibSymbol> def = AllKinds();
    def->Path(true);  // an open path is never copied
    ASSERT_TRUE(def->OpenPath());
    def->fUsed = true;
    std::unique_ptr<TVLRBaseLibSymbol> copy = def->Clone();
    EXPECT_EQ(copy->Guid(), def->Guid());
    EXPECT_EQ(copy->Version(), 1);
    EXPECT_FALSE(copy->OpenPath());
    EXPECT_FALSE(copy->fUsed);
    EXPECT_EQ(WriteDef(*copy), WriteDef(*def));
}

TEST(SymbolBinary, UnknownKindIsADamagedDefinition) {
    TVLRLibSymbol one;
    one.Line(1, 2, 3, 4);
    QByteArray bytes = WriteDef(one);
    // Two records declared: the line, then kind 24 with a plausible payload.
    bytes[bytes.size() - 4 - 4 * 8 - 4] = 2;
    bytes.append(TBytes().i32(24).i64(0).b);
    try {
        ReadDef(bytes);
        FAIL() << "read";
    } catch (const EReadError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Damaged definition"))) << e.what();
    }
    // Read into an existing definition: the records read before stay, nothing half-read.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader bR(&buffer);
    TVLRLibSymbol into;
    EXPECT_THROW(into.ReadData(bR), EReadError);
    EXPECT_EQ(into.ItemsCount(), 1);
}

TEST(SymbolBinary, OversizedCountsFailBeforeAllocating) {
    const QByteArray golden = AllKindsGolden();
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray manyRecords = golden;
    const qsizetype countAt = golden.indexOf(TBytes().i32(24).i32(0).b);
    ASSERT_GT(countAt, 0);
    manyRecords.replace(countAt, 4, TBytes().i32(0x7FFFFFFF).b);
    QByteArray negLinks = golden;
    const qsizetype linksAt = golden.indexOf(TBytes().i16(2).i32(500).b);
    negLinks.replace(linksAt, 2, TBytes().i16(-1).b);
    QByteArray manyPoints = golden;
    const qsizetype pointsAt = golden.indexOf(TBytes().i32(17).bo(true).i16(3).b);
    manyPoints.replace(pointsAt + 5, 2, TBytes().i16(32767).b);
    QByteArray longString = golden;
    longString.replace(2, 1, QByteArray("\xff\xff\xff\xff\x07", 5));
    for (const Case& c : {Case{"records", manyRecords}, Case{"links", negLinks},
                          Case{"points", manyPoints}, Case{"string", longString}})
        EXPECT_THROW(ReadDef(c.bytes), EReadError) << c.what;
}

// Random truncations and byte changes: a result or an EReadError, never a crash (the
// sanitizer build watches memory).
TEST(SymbolBinary, MutatedRecordsNeverCrash) {
    const QByteArray golden = AllKindsGolden();
    QRandomGenerator rng(20261214);
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = golden;
        if (round % 3 == 0) {
            bytes.truncate(rng.bounded(static_cast<int>(golden.size())));
        } else {
            const int changes = 1 + rng.bounded(4);
            for (int i = 0; i < changes; ++i)
                bytes[rng.bounded(static_cast<int>(bytes.size()))] =
                    static_cast<char>(rng.bounded(256));
        }
        try {
            std::unique_ptr<TVLRLibSymbol> def = ReadDef(bytes);
            def->WriteJson();
            def->Clone();
        } catch (const EReadError&) {
            ++failures;
        }
    }
    EXPECT_GT(failures, 1000);
}

} // namespace
} // namespace kvt::test
