// The poly-text item's binary record and JSON object.

#include "PolyTextFixture.h"
#include "core/rtl/Exception.h"
#include "core/tests/document/RecordTestUtil.h"

#include <string>

namespace kvt::test {
namespace {

QByteArray PolyTextRecord(TPolyText* p) {
    return Written([&](TBinaryWriter& w) { p->WriteData(w); });
}

// The record without its kind and common header.
QByteArray Tail(TPolyText* p) {
    const QByteArray header = Written([&](TBinaryWriter& w) { p->TVLRBaseItem::WriteData(w); });
    return PolyTextRecord(p).mid(4 + header.size());
}

TPolyText* ReadPolyTextBack(PolyTexts& f, const QByteArray& bytes, int32_t version = 3010) {
    TPolyText* p = f.doc.NewItem<TPolyText>(false);
    f.Batch([&] {
        EXPECT_TRUE(ReadAll(bytes, [&](TBinaryReader& r) {
            r.ReadInt32();
            p->ReadData(version, r, rdNormal);
        }));
    });
    return p;
}

TPolyText* TwoElements(PolyTexts& f) {
    TPolyText* p = f.New();
    f.Batch([&] {
        p->SetData(QStringLiteral("\u00ACOrders"));
        p->AddElement(QStringLiteral("AB"), {});
        TVLRDataPoly* e = p->AddElement(QStringLiteral("12"), {});
        e->SetIA(QStringLiteral("01"));
        e->SetAddParenthesis(true);
        e->SetField(QStringLiteral("~Lot"));
    });
    return p;
}

TEST_F(PolyTexts, GoldenRecordWithTwoElements) {
    TPolyText* p = TwoElements(*this);
    EXPECT_TRUE(PolyTextRecord(p).startsWith(Hex("14000000"))); // kind 20
    EXPECT_EQ(Tail(p), Hex(R"(
        0000 0000 0000              # fType poText, fHorzAlign, fVertAlign Int16
        00000000 00000000 00000000  # fPaddingX, fPaddingY, fRadio
        08 C2AC 4F7264657273        # fData "¬Orders" (UTF-8)
        04000000 01000000 00000000  # fCodeType btCODE39, fCheckType ctMod10, f128Auto
        0000                        # fEncoding Int16
        00000000 00                 # fDMSize Int32, fDMShape Byte
        2C010000 10270000 00000000  # fBarWidth 300, fBarHeight 10000, fDistance
        00004040                    # fFactor 3.0
        01 00 01                    # fShowNumber, fCheckSum, fFill
        FFFFFFFF                    # fBackColor
        02000000                    # element count
        70170000 00 FFFFFFFF        # FontHeight 6000, FillBackground, BackColor
        00 00 00 00                 # Bold, Italic, Underline, Strikeout
        05 417269616C               # FontName "Arial"
        000000FF                    # FontColor
        02 4142                     # Text "AB"
        00 00 00 00 0000            # AddParenthesis, Field, IA, Format, fill type
        70170000 00 FFFFFFFF 00 00 00 00 05 417269616C 000000FF
        02 3132                     # Text "12"
        01 03 4C6F74 02 3031 00     # AddParenthesis, Field "Lot", IA "01", Format
        0100                        # ftField
    )"));
    TPolyText* back = ReadPolyTextBack(*this, PolyTextRecord(p));
    EXPECT_EQ(PolyTextRecord(back), PolyTextRecord(p));
    EXPECT_EQ(back->GetCode(), QStringLiteral("AB(01)12"));
    EXPECT_TRUE(back->GetItem(2)->IsBound());
}

TEST_F(PolyTexts, OlderRecordsHaveNoDataMatrixSizeAndShape) {
    TPolyText* p = TwoElements(*this);
    const QByteArray header = Written([&](TBinaryWriter& w) { p->TVLRBaseItem::WriteData(w); });
    // Kind, header, 3 x Int16, 3 x Int32, the data set (9 bytes), 3 x Int32 and an Int16.
    const qsizetype at = 4 + header.size() + 6 + 12 + 9 + 12 + 2;
    QByteArray old = PolyTextRecord(p);
    ASSERT_EQ(old.mid(at, 5), Hex("00000000 00"));
    old.remove(at, 5);
    TPolyText* back = ReadPolyTextBack(*this, old, 3000);
    EXPECT_EQ(back->DMSize(), 0);
    EXPECT_EQ(back->DMShape(), 0);
    EXPECT_EQ(PolyTextRecord(back), PolyTextRecord(p));
}

TEST_F(PolyTexts, DamagedElementCountsAreRefused) {
    TPolyText* p = TwoElements(*this);
    const QByteArray good = PolyTextRecord(p);
    const QByteArray count = Hex("02000000");
    const QByteArray header = Written([&](TBinaryWriter& w) { p->TVLRBaseItem::WriteData(w); });
    // The fields before the count: 69 bytes with the 9-byte data set.
    const qsizetype at = 4 + header.size() + 69;
    ASSERT_EQ(good.mid(at, 4), count);
    for (const char* bad : {"FFFFFFFF", "00000100", "FFFFFF7F"}) {
        QByteArray damaged = good;
        damaged.replace(at, 4, Hex(bad));
        TPolyText* q = doc.NewItem<TPolyText>(false);
        EXPECT_THROW(ReadAll(damaged,
                             [&](TBinaryReader& r) {
                                 r.ReadInt32();
                                 q->ReadData(3010, r, rdNormal);
                             }),
                     EReadError)
            << bad;
    }
}

TEST_F(PolyTexts, AnOverlongDataMatrixStillLoadsAndPaints) {
    TPolyText* p = New();
    Batch([&] { p->AddElement(QString(4000, u'x'), {}); });
    // Switched without a recalculation, as a stored document would hold it.
    p->SetPolyType(poDataMatrix);
    const QByteArray bytes = PolyTextRecord(p);
    TPolyText* back = nullptr;
    EXPECT_NO_THROW(back = ReadPolyTextBack(*this, bytes));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->IsValid());
    EXPECT_TRUE(back->InvalidReason().contains(QStringLiteral("MakeCodeword Error")))
        << back->InvalidReason().toStdString();
    EXPECT_EQ(back->Rows(), 0);
    EXPECT_TRUE(back->DataM().empty());
    QStringList defs, body;
    EXPECT_NO_THROW(back->WriteSVG(defs, body, svCurrentUnit, 1.0f, false));
    EXPECT_EQ(body.size(), 1); // the frame only
    EXPECT_NO_THROW(back->ReadJson(1, p->WriteJson()));
    EXPECT_FALSE(back->IsValid());
}

TEST_F(PolyTexts, JsonRoundTripsEveryKindAndUnit) {
    for (TKVTUnits unit : {unMM, unINCH, unCM, unDM, unM, unFt, unYd})
        for (TKVTPolyType kind : {poText, poBarcode, poQR, poDataMatrix}) {
            doc.SetUnits(unit);
            const std::string what =
                "unit " + std::to_string(unit) + " kind " + std::to_string(kind);
            TPolyText* p = TwoElements(*this);
            Batch([&] {
                p->SetPolyType(kind);
                p->SetPaddingX(1.25f);
                p->SetPaddingY(0.75f);
                p->SetBaseRadio(1500);
                p->SetFactor(kind == poBarcode ? 2.5f : 1.5f);
                p->SetBarWidth(0.254f);
                p->SetBarHeight(kind == poBarcode ? 12.7f : 0.381f);
                p->SetDistance(0.254f);
            });
            const TJson j = p->WriteJson();
            TPolyText* q = doc.NewItem<TPolyText>(false);
            Batch([&] { q->ReadJson(1, j); });
            EXPECT_EQ(q->WriteJson(), j) << what;
            EXPECT_EQ(q->BasePaddingX(), 1250) << what;
            EXPECT_EQ(q->BasePaddingY(), 750) << what;
            EXPECT_EQ(q->GetFactor(), p->GetFactor()) << what;
            EXPECT_EQ(q->BaseBarWidth(), p->BaseBarWidth()) << what;
            EXPECT_EQ(q->BaseBarHeight(), p->BaseBarHeight()) << what;
            if (kind != poText) {
                // Three decimals: 0.254 mm is not cut to 0.25 mm.
                EXPECT_EQ(p->BaseBarWidth(), 254) << what;
                EXPECT_DOUBLE_EQ(j["BarWidth"].get<double>(), 0.254) << what;
                EXPECT_DOUBLE_EQ(j["Distance"].get<double>(), 0.254) << what;
            }
            if (unit == unMM) {
                EXPECT_EQ(PolyTextRecord(q), PolyTextRecord(p)) << what;
            }
        }
    doc.SetUnits(unMM);
}

} // namespace
} // namespace kvt::test
