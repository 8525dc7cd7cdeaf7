// Dimension styles: the document's default style, IDs, the setters' limits and Changed mark,
// Assign, and the binary and JSON records against a hand-derived fixture.

#include "core/document/items/DimStyle.h"

#include "RecordTestUtil.h"
#include "TestLabel.h"
#include "core/rtl/RecordPrimitives.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

const char* const kMetricHex = R"(
    02 00                     # ID 2
    06 4D 65 74 72 69 63      # Name "Metric"
    33 22 11 FF               # DimColor $FF112233
    66 55 44 FF               # FillColor $FF445566
    99 88 77 FF               # ExtColor $FF778899
    CC BB AA FF               # HeadColor $FFAABBCC
    03 00 01 00 0B 00         # DimLineType ii21, ExtLineType ii0505, HeadType ttCross
    C4 09 00 00               # head size 2500
    0C 00                     # ArrowOpen 12
    5E 01 00 00 FA 00 00 00   # pen widths 350, 250
    01 00 01 01               # Bold, Italic, Underline, Strikeout
    AC 0D 00 00               # font height 3500
    04 4D 6F 6E 6F            # FontName "Mono"
    FF 00 00 FF               # FontColor $FF0000FF
    02 00 02 00               # TextPos tpMiddle, RadialStyle rs03
    E8 03 00 00 58 1B 00 00   # break 1000, space 7000
    A0 0F 00 00 20 03 00 00   # extension size 4000, gap 800
    04 30 2E 30 30            # Format "0.00"
    01 52                     # Prefix "R"
    03 20 6D 6D               # Suffix " mm"
    02 00                     # Units unCM
)";

const char* const kMetricJson =
    R"({"ID":2,"Name":"Metric","DimColor":{"R":17,"G":34,"B":51,"A":255},)"
    R"("FillColor":{"R":68,"G":85,"B":102,"A":255},"ExtColor":{"R":119,"G":136,"B":153,"A":255},)"
    R"("HeadColor":{"R":170,"G":187,"B":204,"A":255},"DimLineType":3,"DimPenWidth":0.35,)"
    R"("ExtLineType":1,"ExtPenWidth":0.25,"HeadType":11,"HeadSize":2.5,"ArrowOpen":12,)"
    R"("Font":{"Name":"Mono","Bold":true,"Italic":false,"Underline":true,"Strikeout":true,)"
    R"("FontHeight":3.5,"FontColor":{"R":0,"G":0,"B":255,"A":255}},"TextPos":2,)"
    R"("RadialStyle":2,"DimBreak":1,"DimSpace":7,"ExtSize":4,"ExtGap":0.8,)"
    R"("Format":"0.00","Prefix":"R","Suffix":" mm","Unit":2})";

// Offsets in the fixture.
constexpr int kDimLineTypeAt = 25, kExtLineTypeAt = 27, kHeadTypeAt = 29, kHeadSizeAt = 31,
              kArrowOpenAt = 35, kDimPenAt = 37, kFontHeightAt = 49, kTextPosAt = 62,
              kRadialAt = 64, kBreakAt = 66, kExtSizeAt = 74, kExtGapAt = 78, kUnitsAt = 93;

class DimStyleTest : public ::testing::Test {
protected:
    TVLRDimStyle* Metric() {
        TVLRDimStyle* s =
            TVLRDimStyle::Create(&doc, "Metric", 0xFF112233u, 0xFF445566u, true, false);
        s->SetExtColor(0xFF778899u);
        s->SetHeadColor(0xFFAABBCCu);
        s->SetDimLineType(ii21);
        s->SetExtLineType(ii0505);
        s->SetHeadType(ttCross);
        s->SetHeadSize(2.5f);
        s->SetArrowOpen(12);
        s->SetDimPenWidth(0.35f);
        s->SetExtPenWidth(0.25f);
        s->SetBold(true);
        s->SetUnderline(true);
        s->SetStrikeout(true);
        s->SetFontHeight(3.5f);
        s->SetFontName("Mono");
        s->SetFontColor(0xFF0000FFu);
        s->SetTextPos(tpMiddle);
        s->SetRadialStyle(rs03);
        s->SetDimBreak(1);
        s->SetDimSpace(7);
        s->SetExtSize(4);
        s->SetExtGap(0.8f);
        s->SetFormat("0.00");
        s->SetPrefix("R");
        s->SetSuffix(" mm");
        s->SetUnits(unCM);
        return s;
    }
    static QByteArray Bytes(const TVLRDimStyle& aStyle) {
        return Written([&](TBinaryWriter& w) { aStyle.WriteData(w); });
    }
    static std::string Json(const TVLRDimStyle& aStyle) {
        TJson a = TJson::array();
        aStyle.WriteJson(a);
        return JsonToString(a[0]).toStdString();
    }
    TVLRDimStyle* Read(const QByteArray& aBytes) {
        TVLRDimStyle* s = TVLRDimStyle::Create(&doc, false);
        EXPECT_TRUE(ReadAll(aBytes, [&](TBinaryReader& r) { s->ReadData(KVTFormatVersion, r); }));
        return s;
    }
    TVLRDimStyle* ReadJson(const std::string& aText) {
        TVLRDimStyle* s = TVLRDimStyle::Create(&doc, false);
        s->ReadJson(KVTFormatVersion, ParseJson(QByteArray::fromStdString(aText)));
        return s;
    }

    TTestLabel doc;
};

QByteArray Patched(const char* aHex, int aAt, const QByteArray& aPatch) {
    QByteArray bytes = Hex(aHex);
    bytes.replace(aAt, aPatch.size(), aPatch);
    return bytes;
}

} // namespace

TEST_F(DimStyleTest, TheNewDocumentsStyle) {
    ASSERT_EQ(doc.GetDimStylesCount(), 1);
    const TVLRDimStyle& s = *doc.GetDimStyle(1);
    EXPECT_EQ(s.ID(), 1);
    EXPECT_EQ(s.Name(), "Default");
    for (TAlphaColor c : {s.DimColor(), s.FillColor(), s.ExtColor(), s.HeadColor()})
        EXPECT_EQ(c, 0xFF808080u);
    EXPECT_EQ(s.HeadType(), ttFillArrow);
    EXPECT_FLOAT_EQ(s.HeadSize(), 1.5f);
    EXPECT_EQ(s.FontName(), "Arial");
    EXPECT_FLOAT_EQ(s.FontHeight(), 4);
    EXPECT_EQ(s.TextPos(), tpAbove);
    EXPECT_FLOAT_EQ(s.ExtSize(), 5);
    EXPECT_FLOAT_EQ(s.ExtGap(), 1.5f);
    EXPECT_FALSE(s.Changed());
}

TEST_F(DimStyleTest, NextIdIsAboveTheLargest) {
    EXPECT_EQ(TVLRDimStyle::Create(&doc, true)->ID(), 2);
    // Styles with IDs 3 and 7 (read from a record) give the next one 8.
    Read(Patched(kMetricHex, 0, QByteArray("\x03\x00", 2)));
    Read(Patched(kMetricHex, 0, QByteArray("\x07\x00", 2)));
    EXPECT_EQ(TVLRDimStyle::Create(&doc, true)->ID(), 8);
}

TEST_F(DimStyleTest, SettersClampAndMarkChanged) {
    TVLRDimStyle& s = *doc.GetDimStyle(1);
    struct TCase {
        const char* Name;
        std::function<void()> Set;
        std::function<float()> Get;
        float Expected;
        bool Changed;
    };
    const TCase cases[] = {
        {"head size 0.1", [&] { s.SetHeadSize(0.1f); }, [&] { return s.HeadSize(); }, 0.5f, true},
        {"head size 12", [&] { s.SetHeadSize(12); }, [&] { return s.HeadSize(); }, 10, true},
        {"same head size", [&] { s.SetHeadSize(10); }, [&] { return s.HeadSize(); }, 10, false},
        {"dim pen 5", [&] { s.SetDimPenWidth(5); }, [&] { return s.DimPenWidth(); }, 2, true},
        {"ext pen 0", [&] { s.SetExtPenWidth(0); }, [&] { return s.ExtPenWidth(); }, 0.1f, false},
        {"arrow open 30", [&] { s.SetArrowOpen(30); }, [&] { return float(s.ArrowOpen()); }, 22,
         true},
        {"arrow open 0", [&] { s.SetArrowOpen(0); }, [&] { return float(s.ArrowOpen()); }, 4, true},
        {"font 0.5", [&] { s.SetFontHeight(0.5f); }, [&] { return s.FontHeight(); }, 0.8f, true},
        {"font 20", [&] { s.SetFontHeight(20); }, [&] { return s.FontHeight(); }, 15, true},
        {"break -1", [&] { s.SetDimBreak(-1); }, [&] { return s.DimBreak(); }, 0, false},
        {"break 11", [&] { s.SetDimBreak(11); }, [&] { return s.DimBreak(); }, 10, true},
        {"space 40", [&] { s.SetDimSpace(40); }, [&] { return s.DimSpace(); }, 40, true},
        {"ext size 2 lowers the gap", [&] { s.SetExtSize(2); }, [&] { return s.ExtGap(); }, 1,
         true},
        {"ext size 30", [&] { s.SetExtSize(30); }, [&] { return s.ExtSize(); }, 25, true},
        {"gap 20 with size 25", [&] { s.SetExtGap(20); }, [&] { return s.ExtGap(); }, 15, true},
        {"gap -2", [&] { s.SetExtGap(-2); }, [&] { return s.ExtGap(); }, 0, true},
        {"size 3, then gap 5",
         [&] {
             s.SetExtSize(3);
             s.SetExtGap(5);
         },
         [&] { return s.ExtGap(); }, 2, true},
        {"same colour", [&] { s.SetDimColor(0xFF808080u); }, [] { return 0.f; }, 0, false},
        {"colour", [&] { s.SetDimColor(0xFF000000u); }, [] { return 0.f; }, 0, true},
        {"same name", [&] { s.SetName("Default"); }, [] { return 0.f; }, 0, false},
        {"name", [&] { s.SetName("Other"); }, [] { return 0.f; }, 0, false},
    };
    for (const TCase& c : cases) {
        s.ResetChanged();
        doc.SetModified(false);
        c.Set();
        EXPECT_FLOAT_EQ(c.Get(), c.Expected) << c.Name;
        EXPECT_EQ(s.Changed(), c.Changed) << c.Name;
        EXPECT_FALSE(doc.Modified()) << c.Name;
    }
    EXPECT_EQ(s.Name(), "Other");
}

TEST_F(DimStyleTest, AssignSkipsIdentityHeadAndExtensionSize) {
    TVLRDimStyle& source = *Metric();
    TTestLabel other;
    TVLRDimStyle& copy = *other.GetDimStyle(1);
    copy.Assign(source);
    EXPECT_EQ(copy.Owner(), &other);
    EXPECT_EQ(copy.Name(), "Metric");
    EXPECT_EQ(copy.ExtColor(), 0xFF778899u);
    EXPECT_EQ(copy.DimLineType(), ii21);
    EXPECT_FLOAT_EQ(copy.DimPenWidth(), 0.35f);
    EXPECT_EQ(copy.FontName(), "Mono");
    EXPECT_EQ(copy.TextPos(), tpMiddle);
    EXPECT_FLOAT_EQ(copy.ExtGap(), 0.8f);
    EXPECT_EQ(copy.Suffix(), " mm");
    EXPECT_EQ(copy.Units(), unCM);
    // Not copied.
    EXPECT_EQ(copy.ID(), 1);
    EXPECT_EQ(copy.HeadColor(), 0xFF808080u);
    EXPECT_FLOAT_EQ(copy.HeadSize(), 1.5f);
    EXPECT_EQ(copy.ArrowOpen(), 8);
    EXPECT_FALSE(copy.Strikeout());
    EXPECT_FLOAT_EQ(copy.ExtSize(), 5);
    EXPECT_TRUE(copy.Prefix().isEmpty());
    EXPECT_FALSE(copy.Changed());
}

TEST_F(DimStyleTest, AssignedGapBeyondTheSizeSurvivesTheRecord) {
    // The source's gap of 4 mm arrives without its size: 2 mm extension lines keep it.
    TVLRDimStyle* source = TVLRDimStyle::Create(&doc, true);
    source->SetExtGap(4);
    TVLRDimStyle* target = TVLRDimStyle::Create(&doc, true);
    target->SetExtSize(2);
    target->Assign(*source);
    ASSERT_FLOAT_EQ(target->ExtGap(), 4);
    const TVLRDimStyle* back = Read(Bytes(*target));
    EXPECT_FLOAT_EQ(back->ExtGap(), 4);
    EXPECT_FLOAT_EQ(back->ExtSize(), 2);
    EXPECT_EQ(Bytes(*back), Bytes(*target));
}

TEST_F(DimStyleTest, RecordsMatchTheFixture) {
    const TVLRDimStyle& metric = *Metric();
    const QByteArray golden = Hex(kMetricHex);
    EXPECT_EQ(Bytes(metric).toHex(' '), golden.toHex(' '));
    EXPECT_EQ(Json(metric), kMetricJson);

    TVLRDimStyle* back = Read(golden);
    EXPECT_FALSE(back->Changed());
    EXPECT_EQ(Bytes(*back), golden);
    TVLRDimStyle* viaJson = ReadJson(Json(*back));
    EXPECT_FALSE(viaJson->Changed());
    EXPECT_EQ(Bytes(*viaJson), golden);

    ExpectEveryTruncationRefused(golden, [&](TBinaryReader& r) {
        TVLRDimStyle::Create(&doc, false)->ReadData(KVTFormatVersion, r);
    });
}

TEST_F(DimStyleTest, ReadersRefuseUnknownOrdinals) {
    const struct {
        const char* Name;
        int At;
        const char* Key;
        int Value;
    } cases[] = {
        {"dim line type", kDimLineTypeAt, "DimLineType", 12},
        {"ext line type", kExtLineTypeAt, "ExtLineType", -1},
        {"head type", kHeadTypeAt, "HeadType", 12},
        {"text position", kTextPosAt, "TextPos", 6},
        {"radial style", kRadialAt, "RadialStyle", 4},
        {"units", kUnitsAt, "Unit", 7},
    };
    for (const auto& c : cases) {
        const int16_t v = static_cast<int16_t>(c.Value);
        const QByteArray bytes =
            Patched(kMetricHex, c.At, QByteArray(reinterpret_cast<const char*>(&v), 2));
        EXPECT_THROW(ReadAll(bytes,
                             [&](TBinaryReader& r) {
                                 TVLRDimStyle::Create(&doc, false)->ReadData(KVTFormatVersion, r);
                             }),
                     EReadError)
            << c.Name;
        TJson obj = ParseJson(QByteArray(kMetricJson));
        obj[c.Key] = c.Value;
        EXPECT_THROW(ReadJson(JsonToString(obj).toStdString()), EReadError) << c.Name;
    }
    // In range, "TextPos" 2 is tpMiddle.
    EXPECT_EQ(ReadJson(R"({"TextPos":2})")->TextPos(), tpMiddle);
}

TEST_F(DimStyleTest, ReadersKeepTheSetterLimits) {
    auto le32 = [](int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](int16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    const struct {
        const char* Name;
        int At;
        QByteArray Patch;
        std::function<float(const TVLRDimStyle&)> Get;
        float Expected;
    } cases[] = {
        {"arrow open 0", kArrowOpenAt, le16(0), [](auto& s) { return float(s.ArrowOpen()); }, 4},
        {"arrow open -300", kArrowOpenAt, le16(-300), [](auto& s) { return float(s.ArrowOpen()); },
         4},
        {"head size negative", kHeadSizeAt, le32(-5000), [](auto& s) { return s.HeadSize(); },
         0.5f},
        {"dim pen huge", kDimPenAt, le32(INT32_MAX), [](auto& s) { return s.DimPenWidth(); }, 2},
        {"font height 0", kFontHeightAt, le32(0), [](auto& s) { return s.FontHeight(); }, 0.8f},
        {"break negative", kBreakAt, le32(-1), [](auto& s) { return s.DimBreak(); }, 0},
        {"extension size huge", kExtSizeAt, le32(INT32_MAX), [](auto& s) { return s.ExtSize(); },
         25},
        {"extension size 0", kExtSizeAt, le32(0), [](auto& s) { return s.ExtSize(); }, 2},
        {"gap negative", kExtGapAt, le32(INT32_MIN), [](auto& s) { return s.ExtGap(); }, 0},
        // The gap keeps only its own range: a style given another's gap by Assign stores a
        // gap beyond its size, and reads back as it was written.
        {"gap beyond the size", kExtGapAt, le32(9000), [](auto& s) { return s.ExtGap(); }, 9},
        {"gap above 15 mm", kExtGapAt, le32(20000), [](auto& s) { return s.ExtGap(); }, 15},
    };
    for (const auto& c : cases) {
        const TVLRDimStyle& s = *Read(Patched(kMetricHex, c.At, c.Patch));
        EXPECT_FLOAT_EQ(c.Get(s), c.Expected) << c.Name;
    }
    const TVLRDimStyle& fromJson = *ReadJson(
        R"({"ArrowOpen":-70000,"HeadSize":-1,"ExtSize":100,"ExtGap":99,"Font":{"FontHeight":1e6}})");
    EXPECT_EQ(fromJson.ArrowOpen(), 4);
    EXPECT_FLOAT_EQ(fromJson.HeadSize(), 0.5f);
    EXPECT_FLOAT_EQ(fromJson.ExtSize(), 25);
    EXPECT_FLOAT_EQ(fromJson.ExtGap(), 15);
    EXPECT_FLOAT_EQ(fromJson.FontHeight(), 15);
    EXPECT_FALSE(fromJson.Changed());
}
