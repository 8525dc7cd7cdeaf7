// The binary and JSON records of the four code items.

#include "CodeItemFixture.h"
#include "core/rtl/Exception.h"
#include "core/tests/document/RecordTestUtil.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace kvt::test {
namespace {

template <class T> QByteArray Record(T* item) {
    return Written([&](TBinaryWriter& w) { item->WriteData(w); });
}

// Reads a record written by WriteData (the kind first, as the stream container reads it).
template <class T> T* ReadBack(CodeItems& f, const QByteArray& bytes, TKVTReadType how = rdNormal) {
    T* item = f.doc.NewItem<T>(false);
    EXPECT_TRUE(ReadAll(bytes, [&](TBinaryReader& r) {
        r.ReadInt32();
        item->ReadData(1, r, how);
    }));
    return item;
}

std::vector<std::string> KeysAfter(const TJson& o, const std::string& last2DKey) {
    std::vector<std::string> keys;
    bool after = false;
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (after) keys.push_back(it.key());
        if (it.key() == last2DKey) after = true;
    }
    return keys;
}

TEST_F(CodeItems, GoldenRecordTails) {
    // Everything after the 2D header, derived from the record tables by hand.
    auto* q = New<TQRCodeItem>();
    EXPECT_TRUE(Record(q).endsWith(Hex(R"(
        0000        # fEncoding Int16 Automatic
        2C010000    # fBarHeight 300
        2C010000    # fBarWidth 300
        D0070000    # fPaddingX 2000
        D0070000    # fPaddingY 2000
        00000000    # fFactor 0.0
        02 5152     # fCode "QR"
        00 00       # fField, fFormat
        0000        # fFillType Int16
        0000 0000   # fHorzAlign, fVertAlign Int16
    )")));
    EXPECT_TRUE(Record(q).startsWith(Hex("0F000000")));

    auto* d = New<TDataMatrixItem>();
    EXPECT_TRUE(Record(d).endsWith(Hex(R"(
        00000000 00 # fDMSize Int32, fDMShape Byte
        2C010000 2C010000 D0070000 D0070000   # height, width, paddings
        00000000    # fFactor
        07 444D6174726978   # "DMatrix"
        00 00 0000 0000 0000
    )")));
    EXPECT_TRUE(Record(d).startsWith(Hex("0E000000")));

    auto* p = New<TPDF417Item>();
    EXPECT_TRUE(Record(p).endsWith(Hex(R"(
        09000000    # fCorrecLevel Auto
        58020000    # fBarHeight 600 before
        2C010000    # fBarWidth 300
        B80B0000 00000000   # paddings 3000, 0
        00000000    # fFactor
        00          # fTruncated
        0000 0000   # fRows, fCols Int16
        07 506466436F6465   # "PdfCode"
        00 00 0000 0000 0000
    )")));
    EXPECT_TRUE(Record(p).startsWith(Hex("0D000000")));

    auto* b = New<TBarcodeItem>();
    EXPECT_TRUE(Record(b).endsWith(Hex(R"(
        04000000 01000000 00000000   # btCODE39 (4), ctMod10 (1), at128None
        0000                         # fHorzAlign Int16
        2C010000 10270000 00000000 B80B0000 00000000 # width, height, distance, paddings
        05 417269616C                # "Arial"
        B80B0000                     # font height 3000
        00004040                     # factor 3.0
        01 00 00                     # show number, checksum, ignore parentheses
        00 00 00 0000                # code, field, format, fill type
    )")));
    EXPECT_TRUE(Record(b).startsWith(Hex("0C000000")));
}

TEST_F(CodeItems, BinaryAndJsonRoundTrips) {
    auto* q = New<TQRCodeItem>();
    auto* d = New<TDataMatrixItem>();
    auto* p = New<TPDF417Item>();
    auto* b = New<TBarcodeItem>();
    Batch([&] {
        q->SetCode(QStringLiteral("caf\u00E9 \u4E2D"));
        q->SetFactor(1.5f);
        q->SetData(ftNone, QStringLiteral("~Name"), QStringLiteral("F"));
        q->SetAngle(ag90);
        d->SetCode(QStringLiteral("\u00C4pfel 12"));
        p->SetCode(QStringLiteral("Label 77"));
        p->SetRows(6);
        p->SetTruncated(true);
        p->SetVertAlign(vaBottom);
        b->SetCodeType(btCODE128AUTO);
        b->SetCode(QStringLiteral("AB12345678"));
        b->SetPaddingY(1.25f);
    });
    EXPECT_EQ(Record(ReadBack<TQRCodeItem>(*this, Record(q))), Record(q));
    EXPECT_EQ(Record(ReadBack<TDataMatrixItem>(*this, Record(d))), Record(d));
    auto* p2 = ReadBack<TPDF417Item>(*this, Record(p));
    EXPECT_EQ(Record(p2), Record(p));
    EXPECT_EQ(p2->CodeWords(), p->CodeWords());
    EXPECT_EQ(Record(ReadBack<TBarcodeItem>(*this, Record(b))), Record(b));

    // JSON: the same object again, and binary -> JSON -> binary unchanged.
    CodeItems& f = *this;
    const auto json = [&](auto* src, auto* dst) {
        f.Batch([&] { dst->ReadJson(1, src->WriteJson()); });
        EXPECT_EQ(JsonToString(dst->WriteJson()), JsonToString(src->WriteJson()));
        EXPECT_EQ(Record(dst).mid(40), Record(src).mid(40));
    };
    json(q, New<TQRCodeItem>());
    json(d, New<TDataMatrixItem>());
    json(p, New<TPDF417Item>());
    json(b, New<TBarcodeItem>());
    EXPECT_EQ(JsonString(q->WriteJson(), "Code"), QStringLiteral("cafe \u4E2D"));
    TJson accented = q->WriteJson();
    accented["Code"] = JsonFromQString(QStringLiteral("\u00E1\u00E9"));
    auto* q3 = New<TQRCodeItem>();
    q3->ReadJson(1, accented);
    EXPECT_EQ(q3->Code(), QStringLiteral("\u00E1\u00E9")); // the reader keeps accents
}

TEST_F(CodeItems, JsonKeysInRecordOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(KeysAfter(New<TQRCodeItem>()->WriteJson(), "FillColor"),
              (V{"Encoding", "BarWidth", "BarHeight", "HorzAlign", "VertAlign", "PaddingX",
                 "PaddingY", "Factor", "Code", "Data"}));
    EXPECT_EQ(KeysAfter(New<TDataMatrixItem>()->WriteJson(), "FillColor"),
              (V{"DMSize", "DMShape", "BarWidth", "BarHeight", "HorzAlign", "VertAlign", "PaddingX",
                 "PaddingY", "Factor", "Code", "Data"}));
    EXPECT_EQ(KeysAfter(New<TPDF417Item>()->WriteJson(), "FillColor"),
              (V{"CorrecLevel", "BarWidth", "BarHeight", "HorzAlign", "VertAlign", "PaddingX",
                 "PaddingY", "Factor", "Truncated", "Rows", "Cols", "Code", "Data"}));
    EXPECT_EQ(KeysAfter(New<TBarcodeItem>()->WriteJson(), "FillColor"),
              (V{"CodeType", "CheckType", "HorzAlign", "AutoType128", "BarWidth", "BarHeight",
                 "Distance", "PaddingX", "PaddingY", "Factor", "Code", "IgnoreParentheses",
                 "CheckSum", "ShowNumber", "Font", "Data"}));
    auto* q = New<TQRCodeItem>();
    q->SetPaddingX(1.23456f);
    q->SetBarWidth(0.456f);
    const TJson o = q->WriteJson();
    EXPECT_EQ(JsonDouble(o, "PaddingX"), 1.235);
    // A module is held in micrometres: the file keeps every one of them, or it reopens wider.
    EXPECT_EQ(JsonDouble(o, "BarWidth"), 0.456);
}

// A module of any length reopens to the micrometre from either file: past 16 m a Single holds
// no longer every micrometre of it, and a side derived through the factor stops at the longest
// a record holds instead of wrapping round to nothing.
TEST_F(CodeItems, LongModulesReopenToTheMicrometre) {
    struct TCase {
        float Width, Factor;
        int32_t BaseHeight;
    };
    const TCase cases[] = {
        {0.3f, 234289.8f, 70286939},
        {0.3f, 123456.78f, 37037034},
        {51467.2f, 58.6f, INT32_MAX},
    };
    const auto reopen = [&](auto* item, const TCase& c) {
        Batch([&] {
            item->SetBarWidth(c.Width);
            item->SetFactor(c.Factor);
        });
        ASSERT_EQ(item->BaseBarHeight(), c.BaseHeight);
        using T = std::remove_pointer_t<decltype(item)>;
        EXPECT_EQ(ReadBack<T>(*this, Record(item))->BaseBarHeight(), c.BaseHeight);
        auto* json = New<T>();
        Batch([&] { json->ReadJson(1, item->WriteJson()); });
        EXPECT_EQ(json->BaseBarHeight(), c.BaseHeight);
        EXPECT_EQ(json->BaseBarWidth(), item->BaseBarWidth());
        EXPECT_EQ(JsonToString(json->WriteJson()), JsonToString(item->WriteJson()));
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " mm, factor " << c.Factor);
        reopen(New<TQRCodeItem>(), c);
        reopen(New<TDataMatrixItem>(), c);
        reopen(New<TPDF417Item>(), c);
    }
    // A Data Matrix's factor sets the module height below the setters' least side.
    reopen(New<TDataMatrixItem>(), TCase{0.3f, 0.5f, 150});
    // What a file says is read to the micrometre by every kind.
    const auto read = [&](auto* item) {
        TJson o = item->WriteJson();
        o["BarWidth"] = 16384.001;
        o["BarHeight"] = 100000.003;
        Batch([&] { item->ReadJson(1, o); });
        EXPECT_EQ(item->BaseBarWidth(), 16384001);
        EXPECT_EQ(item->BaseBarHeight(), 100000003);
    };
    read(New<TQRCodeItem>());
    read(New<TDataMatrixItem>());
    read(New<TPDF417Item>());
    read(New<TBarcodeItem>());
}

TEST_F(CodeItems, ReadersHoldModuleWidthAndFactorToTheSettersLimits) {
    auto* b = New<TBarcodeItem>();
    TJson o = b->WriteJson();
    o["BarWidth"] = 0.05;
    o["Factor"] = 9;
    o["CodeType"] = int(btEAN13);
    auto* b2 = New<TBarcodeItem>();
    b2->ReadJson(1, o);
    EXPECT_EQ(b2->BaseBarWidth(), 120);
    EXPECT_FLOAT_EQ(b2->GetFactor(), 3.0f);

    // The binary reader holds a module width to the setter's minimum as well, a damaged
    // negative one included.
    QByteArray rec = Record(b);
    const QByteArray width = Hex("2C010000 10270000");
    const qsizetype at = rec.lastIndexOf(width);
    ASSERT_GT(at, 0);
    for (const char* stored :
         {"32000000", "00000080", "78000000", "79000000"}) { // 50, -2^31, 120, 121
        QByteArray bad = rec;
        bad.replace(at, 4, Hex(stored));
        const int32_t read = ReadBack<TBarcodeItem>(*this, bad)->BaseBarWidth();
        EXPECT_EQ(read, QByteArray(stored) == "79000000" ? 121 : 120) << stored;
    }
}

// Stored enumerations outside their ordinals are damaged records: the read fails naming the
// field, in both forms, and never leaves an enumeration value the encoders do not know.
TEST_F(CodeItems, EnumerationsOutsideTheirOrdinalsAreReadErrors) {
    const auto refuses = [](auto* item, const QByteArray& bytes) {
        try {
            ReadAll(bytes, [&](TBinaryReader& r) {
                r.ReadInt32();
                item->ReadData(1, r, rdNormal);
            });
        } catch (const EReadError& e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    const auto patched = [](QByteArray rec, qsizetype fromEnd, const char* bytes) {
        const QByteArray patch = Hex(bytes);
        rec.replace(rec.size() - fromEnd, patch.size(), patch);
        return rec;
    };
    // Offsets from the end of the default records (see GoldenRecordTails).
    const QByteArray qr = Record(New<TQRCodeItem>());
    const QByteArray dm = Record(New<TDataMatrixItem>());
    const QByteArray pdf = Record(New<TPDF417Item>());
    const QByteArray bar = Record(New<TBarcodeItem>());
    const struct {
        const char* Field;
        std::function<QString()> Read;
    } binary[] = {
        {"Encoding", [&] { return refuses(New<TQRCodeItem>(), patched(qr, 33, "FF7F")); }},
        {"Encoding", [&] { return refuses(New<TQRCodeItem>(), patched(qr, 33, "0600")); }},
        {"HorzAlign", [&] { return refuses(New<TQRCodeItem>(), patched(qr, 4, "0400")); }},
        {"VertAlign", [&] { return refuses(New<TQRCodeItem>(), patched(qr, 2, "0300")); }},
        {"DMSize", [&] { return refuses(New<TDataMatrixItem>(), patched(dm, 41, "FFFFFFFF")); }},
        {"DMSize", [&] { return refuses(New<TDataMatrixItem>(), patched(dm, 41, "2C010000")); }},
        {"DMShape", [&] { return refuses(New<TDataMatrixItem>(), patched(dm, 37, "FF")); }},
        {"CorrecLevel", [&] { return refuses(New<TPDF417Item>(), patched(pdf, 45, "FF000000")); }},
        {"CorrecLevel", [&] { return refuses(New<TPDF417Item>(), patched(pdf, 45, "FFFFFFFF")); }},
        {"CodeType", [&] { return refuses(New<TBarcodeItem>(), patched(bar, 56, "FF000000")); }},
        {"CheckType", [&] { return refuses(New<TBarcodeItem>(), patched(bar, 52, "00010000")); }},
        {"FillType", [&] { return refuses(New<TBarcodeItem>(), patched(bar, 2, "FF7F")); }},
    };
    for (const auto& c : binary)
        EXPECT_TRUE(c.Read().contains(QLatin1String(c.Field)))
            << c.Field << ": " << c.Read().toStdString();

    const struct {
        const char* Key;
        int64_t Value;
        std::function<TVLRBaseItem*()> Make;
    } json[] = {
        {"CorrecLevel", 255, [&] { return New<TPDF417Item>(); }},
        {"CorrecLevel", -1, [&] { return New<TPDF417Item>(); }},
        {"Encoding", 32767, [&] { return New<TQRCodeItem>(); }},
        {"DMSize", 300, [&] { return New<TDataMatrixItem>(); }},
        {"DMSize", 4294967295LL, [&] { return New<TDataMatrixItem>(); }},
        {"DMShape", 2, [&] { return New<TDataMatrixItem>(); }},
        {"CodeType", 255, [&] { return New<TBarcodeItem>(); }},
        {"AutoType128", 99, [&] { return New<TBarcodeItem>(); }},
        {"VertAlign", 3, [&] { return New<TQRCodeItem>(); }},
    };
    for (const auto& c : json) {
        TVLRBaseItem* item = c.Make();
        TJson o = item->WriteJson();
        o[c.Key] = c.Value;
        try {
            item->ReadJson(1, o);
            ADD_FAILURE() << c.Key << " " << c.Value << " was read";
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Key))) << e.Message().toStdString();
        }
    }
}

TEST_F(CodeItems, AStoredCodeTheEncoderRefusesLoadsAsAnInvalidItem) {
    auto* d = New<TDataMatrixItem>();
    TJson o = d->WriteJson();
    o["Code"] = JsonFromQString(QString(4000, u'x'));
    auto* d2 = New<TDataMatrixItem>();
    EXPECT_NO_THROW(d2->ReadJson(1, o));
    EXPECT_FALSE(d2->IsValid());
    EXPECT_EQ(d2->CodeText().size(), 4000);
    EXPECT_EQ(ReadBack<TDataMatrixItem>(*this, Record(d2))->IsValid(), false);

    o["Code"] = JsonFromQString(QStringLiteral("\u4E2D"));
    auto* d3 = New<TDataMatrixItem>();
    EXPECT_NO_THROW(d3->ReadJson(1, o));
    EXPECT_FALSE(d3->IsValid());
}

TEST_F(CodeItems, PasteMovesOneNudgeStepAndSelectsSilently) {
    const auto check = [&](auto* src, auto* pasted) {
        const int64_t step = doc.BaseMoveInc();
        EXPECT_EQ(pasted->GetPoint(1).bX, src->GetPoint(1).bX + step);
        EXPECT_EQ(pasted->GetPoint(1).bY, src->GetPoint(1).bY + step);
        EXPECT_EQ(pasted->GetPoint(2).bX, pasted->GetPoint(1).bX + pasted->BarCodeWidthBase());
        EXPECT_TRUE(doc.Selected(pasted));
    };
    auto* q = New<TQRCodeItem>();
    check(q, ReadBack<TQRCodeItem>(*this, Record(q), rdPaste));
    auto* d = New<TDataMatrixItem>();
    check(d, ReadBack<TDataMatrixItem>(*this, Record(d), rdPaste));
    auto* p = New<TPDF417Item>();
    check(p, ReadBack<TPDF417Item>(*this, Record(p), rdPaste));
    auto* b = New<TBarcodeItem>();
    check(b, ReadBack<TBarcodeItem>(*this, Record(b), rdPaste));
}

} // namespace
} // namespace kvt::test
