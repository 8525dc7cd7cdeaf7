// The row builders against hand-written fixtures (core/tests/data/rows/<Builder>.json). Each
// fixture holds one or more calls, each with the rows expected at 96 and at 144 dpi. Captions
// come from captions.ini, which sets every caption the builders use to the name of its
// catalogue key ("pro.PenWidth"), so the fixtures also show which key a cell asks for.

#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace kvt;

namespace {

const QString kDir = QStringLiteral(VELLORA_TEST_DATA "/rows/");

TJson LoadFixture(const QString& name) {
    QFile file(kDir + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name.toStdString();
        return TJson::object();
    }
    return ParseJson(file.readAll());
}

std::string Stem(const std::string& key) {
    size_t end = key.size();
    while (end > 0 && key[end - 1] >= '0' && key[end - 1] <= '9')
        --end;
    return key.substr(0, end);
}

// The number settings and the values of float cells are numbers: 15 and 15.0 are the same.
// Every other number of a row is an integer and must be built as one.
bool NumberKey(const TJson& row, const std::string& key) {
    const std::string stem = Stem(key);
    if (stem == "M" || stem == "X" || stem == "I") return true;
    if (stem != "Value") return false;
    const std::string k = key.substr(stem.size());
    const TJson* prop = JsonFind(row, "Prop" + k);
    return prop && *prop == static_cast<int>(ipFloat);
}

void ExpectValue(const TJson& want, const TJson& got, bool number, const std::string& at) {
    if (want.is_number()) {
        ASSERT_TRUE(got.is_number()) << at << ": " << got.dump();
        if (want.is_number_integer() && !number) {
            EXPECT_TRUE(got.is_number_integer()) << at << " must be an integer: " << got.dump();
        }
        if (want.is_number_integer() && got.is_number_integer())
            EXPECT_EQ(got.get<int64_t>(), want.get<int64_t>()) << at;
        else
            EXPECT_EQ(got.get<double>(), want.get<double>()) << at;
        return;
    }
    EXPECT_EQ(got, want) << at;
}

// Same rows, same keys in the same order, same values.
void ExpectRows(const TJson& want, const TJson& got, const std::string& at) {
    ASSERT_TRUE(got.is_array()) << at;
    ASSERT_EQ(got.size(), want.size()) << at << "\n" << got.dump();
    for (size_t i = 0; i < want.size(); ++i) {
        const std::string rowAt = at + " row " + std::to_string(i + 1);
        std::vector<std::string> wantKeys, gotKeys;
        for (auto it = want[i].begin(); it != want[i].end(); ++it)
            wantKeys.push_back(it.key());
        for (auto it = got[i].begin(); it != got[i].end(); ++it)
            gotKeys.push_back(it.key());
        EXPECT_EQ(gotKeys, wantKeys) << rowAt << "\n" << got[i].dump();
        for (auto it = want[i].begin(); it != want[i].end(); ++it) {
            const TJson* value = JsonFind(got[i], it.key());
            if (!value) continue; // reported by the key lists
            ExpectValue(it.value(), *value, NumberKey(want[i], it.key()), rowAt + " " + it.key());
        }
    }
}

struct BuilderCase {
    const char* Builder; // fixture file
    const char* Call;    // entry in the fixture
    std::function<void(TJson&)> Build;
};

const QString kU = QString::fromUtf8("\xC3\x91"
                                     "and\xC3\xBA");

const std::vector<BuilderCase>& Cases() {
    using T = TJSONUtils;
    static const std::vector<BuilderCase> cases = {
        {"AddPropAlignHV", "main", [](TJson& r) { T::AddPropAlignHV(r, haCenter, vaBottom, 7); }},
        {"AddPropAngle", "plain",
         [](TJson& r) { T::AddPropAngle(r, ag90, "abc", false, false, ntStyle2); }},
        {"AddPropAngle", "text",
         [](TJson& r) { T::AddPropAngle(r, ag180, kU, true, false, ntStyle2); }},
        {"AddPropAngle", "style",
         [](TJson& r) { T::AddPropAngle(r, ag270, "x", true, true, ntStyle2); }},
        {"AddPropAngleData", "angle",
         [](TJson& r) { T::AddPropAngleData(r, ag90, "F1", true, false); }},
        {"AddPropAngleData", "data",
         [](TJson& r) { T::AddPropAngleData(r, ag90, "Price", false, true); }},
        {"AddPropAngleData", "both",
         [](TJson& r) { T::AddPropAngleData(r, ag180, "Price", true, true); }},
        {"AddPropAngleData", "neither",
         [](TJson& r) { T::AddPropAngleData(r, ag0, "", false, false); }},
        {"AddPropBack", "main", [](TJson& r) { T::AddPropBack(r, 0x80FF0000, true, 3, 4, 5); }},
        {"AddPropBackBarcode", "main",
         [](TJson& r) { T::AddPropBackBarcode(r, 0xFF000000, 0xFFFFFFFF, false); }},
        {"AddPropBorder", "main", [](TJson& r) { T::AddPropBorder(r, 0.5f, 0xFF000000); }},
        {"AddPropCenter", "main",
         [](TJson& r) { T::AddPropCenter(r, 12.5f, 7.25f, 200000, 100000, 3, 4, 1, unCM); }},
        {"AddPropRadios", "main",
         [](TJson& r) { T::AddPropRadios(r, 1.5f, 2.5f, 508000, 254000, 5, 6, 1, unINCH); }},
        {"AddPropData", "main",
         [](TJson& r) { T::AddPropData(r, "Name", "0.00", lpFieldNum, 2, 3); }},
        {"AddPropDataPackage", "main",
         [](TJson& r) { T::AddPropDataPackage(r, "Ref", "40x30x20", lpFieldTxt, 4, 5); }},
        {"AddPropDataNutri", "main", [](TJson& r) { T::AddPropDataNutri(r, "Score", 6, 7, 3); }},
        {"AddPropFont", "scale",
         [](TJson& r) {
             T::AddPropFont(r, "Arial", 3.5f, 1.25f, 0xFF0000FF, true, false, true, 11, 12, 2, 13,
                            14, 15, 16);
         }},
        {"AddPropFont", "spacing",
         [](TJson& r) {
             T::AddPropFont(r, "Arial", 3.5f, 1.5f, 0xFF0000FF, true, false, true, 11, 12, 3, 13,
                            14, 15, 0);
         }},
        {"AddPropFont", "plain",
         [](TJson& r) {
             T::AddPropFont(r, "Arial", 3.5f, 9.0f, 0xFF0000FF, true, false, true, 11, 12, 0, 13,
                            14, 15, -1);
         }},
        {"AddPropID", "main", [](TJson& r) { T::AddPropID(r, "Item-1"); }},
        {"AddPropLayer", "main", [](TJson& r) { T::AddPropLayer(r, 2); }},
        {"AddPropLine", "afterBorder",
         [](TJson& r) {
             T::AddPropBorder(r, 0.25f, 0xFF112233);
             T::AddPropLine(r, ii22, 4);
         }},
        {"AddPropMemo", "main", [](TJson& r) { T::AddPropMemo(r, "Notes", "line 1\nline 2", 9); }},
        {"AddPropPadding", "main", [](TJson& r) { T::AddPropPadding(r, 1.5f, 0.75f); }},
        {"AddPropPoint", "main",
         [](TJson& r) {
             T::AddPropPoint(r, 2.5f, -1.5f, 3, 4, 100, -5000000, -2000000, 5000000, 3000000, "X",
                             "Y", iyPoint, unM, false);
         }},
        {"AddPropWidthHeight", "main",
         [](TJson& r) { T::AddPropWidthHeight(r, 40, 30, 1, 1000, 2000, 500000, 400000, unMM); }},
        {"AddPropRadio", "new",
         [](TJson& r) { T::AddPropRadio(r, 0, 50000, 2.5f, 3, 1, iyRadio, unMM); }},
        {"AddPropRadio", "intoCenter",
         [](TJson& r) {
             T::AddPropCenter(r, 12.5f, 7.25f, 200000, 100000, 3, 4, 1, unCM);
             T::AddPropRadio(r, 0, 50000, 2.5f, 5, 1, iyCenter, unCM);
         }},
        {"AddPropRadioAngle", "main",
         [](TJson& r) { T::AddPropRadioAngle(r, 2.5f, 0.5f, 20, 0.25f, ag90); }},
        {"AddPropSize", "main", [](TJson& r) { T::AddPropSize(r, 3, 4.5f, 7, 8); }},

        {"AddPropLevel", "main",
         [](TJson& r) { T::AddPropLevel(r, 0x80FF0000, 30, 200, 75, ltRadialHorz); }},
        {"AddPropBarcode", "main",
         [](TJson& r) {
             T::AddPropBarcode(r, "5901234123457", "EAN", "Arial", btCODE128B, 0.33f, 15, 2.5f,
                               1.5f, true, false, ag90, haCenter);
         }},
        {"AddPropRank", "main",
         [](TJson& r) {
             T::AddPropRank(r, 0x40C0C0C0, true, 10, 7, rtStar, rpVertLeft, "Stars", false, 0);
         }},
        {"AddPropRank", "gapReplacesLineType",
         [](TJson& r) {
             T::AddPropBorder(r, 0.5f, 0xFF000000);
             T::AddPropLine(r, ii21, 1);
             T::AddPropRank(r, 0x40C0C0C0, true, 10, 7, rtStar, rpVertLeft, "Stars", true, 2.5f);
         }},
        {"AddPropDataMatrix", "main",
         [](TJson& r) { T::AddPropDataMatrix(r, "HELLO", 0.5f, 0.75f, 1); }},
        {"AddPropPDF417", "main", [](TJson& r) { T::AddPropPDF417(r, "HELLO", 0.5f, 0.75f, 1); }},
        {"AddPropQRCode", "main", [](TJson& r) { T::AddPropQRCode(r, "HELLO", 0.5f, 0.75f, 1); }},
        {"AddPropDim", "main", [](TJson& r) { T::AddPropDim(r, "<>", true); }},
        {"AddPropDimStyle", "main", [](TJson& r) { T::AddPropDimStyle(r, 1); }},
        {"AddPropFontsPackage", "main", [](TJson& r) { T::AddPropFontsPackage(r, 3, 2.5f); }},
        {"AddPropColsPackage", "main",
         [](TJson& r) { T::AddPropColsPackage(r, 0xFF000000, 0xFFFF0000, poSolidDim, "0.0"); }},
        {"AddPropSizePackage", "main",
         [](TJson& r) { T::AddPropSizePackage(r, 400, 300, 200, "A", "B", "C"); }},
        {"AddPropImage", "main",
         [](TJson& r) {
             T::AddPropImage(r, "logo.png", "Photo", true, false, ifGrayScale, pfCircle, 12, 15);
         }},
        {"AddPropLink", "main",
         [](TJson& r) {
             T::AddPropLink(r, ttArrow, ttFillRhombus, 0xFF00FF00, 0xFF0000FF, 1, 2, 3, 4);
         }},
        {"AddPropNutri", "main",
         [](TJson& r) {
             T::AddPropNutri(r, "Nutri-Score", 1, 0.5f, 0.25f, 2, 0xFFFFFFFF, 0xFF000000,
                             0xFF808080, 0xFF038141, 0xFF85BB2F, 0xFFFECB02, 0xFFEE8100, 0xFFE63E11,
                             true, false);
         }},
        {"AddPropPolyText", "qr",
         [](TJson& r) {
             T::AddPropPolyText(r, "Orders", poQR, btEAN8, 0.5f, 0.5f, 1.25f, false, true, ag270);
         }},
        {"AddPropSector", "main", [](TJson& r) { T::AddPropSector(r, 45, 270); }},
        {"AddPropSymbol", "main", [](TJson& r) { T::AddPropSymbol(r, 90, 1.5f); }},
        {"AddPropTable", "main",
         [](TJson& r) { T::AddPropTable(r, "Lines", gtBoth, true, 0.3f, 0xFF808080); }},
        {"AddPropTableTitle", "main",
         [](TJson& r) {
             T::AddPropTableTitle(r, "Invoice", "Tahoma", true, false, true, false, true,
                                  0xFF000000, 0x80FFFFFF, 8, 4);
         }},
        {"AddPropArrowLine", "main",
         [](TJson& r) { T::AddPropArrowLine(r, tpBelow, "10 m", false); }},
    };
    return cases;
}

// Captions from captions.ini; DPI back to its start value afterwards.
class RowBuilders : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(kDir + QStringLiteral("captions.ini")); }
    void TearDown() override {
        TVLRMsg::LoadResources(QString());
        TJSONUtils::DPI = 0;
    }
    TJson Build(const std::function<void(TJson&)>& build, int32_t dpi) {
        TJSONUtils::DPI = dpi;
        TJson rows = TJson::array();
        build(rows);
        return rows;
    }
};

TEST_F(RowBuilders, MatchTheFixtures) {
    for (const BuilderCase& c : Cases()) {
        const TJson fixture = LoadFixture(QString::fromLatin1(c.Builder));
        const TJson* call = JsonFind(fixture, c.Call);
        ASSERT_NE(call, nullptr) << c.Builder << " has no " << c.Call;
        ASSERT_TRUE(JsonFind(*call, "96")) << c.Builder << " " << c.Call;
        for (auto it = call->begin(); it != call->end(); ++it) {
            const int32_t dpi = std::stoi(it.key());
            ExpectRows(it.value(), Build(c.Build, dpi),
                       std::string(c.Builder) + " " + c.Call + " at " + it.key());
        }
    }
}

TEST_F(RowBuilders, EveryFixtureIsUsedAndEveryBuilderHasOneAt144) {
    std::map<std::string, std::set<std::string>> used;
    for (const BuilderCase& c : Cases())
        used[c.Builder].insert(c.Call);
    const QStringList files = QDir(kDir).entryList({QStringLiteral("*.json")}, QDir::Files);
    EXPECT_EQ(files.size(), 42); // one per builder
    for (const QString& file : files) {
        const std::string builder = file.chopped(5).toStdString();
        const TJson fixture = LoadFixture(file.chopped(5));
        bool has144 = false;
        for (auto it = fixture.begin(); it != fixture.end(); ++it) {
            EXPECT_TRUE(used[builder].count(it.key())) << builder << " " << it.key() << " unused";
            has144 = has144 || JsonFind(it.value(), "144");
        }
        EXPECT_TRUE(has144) << builder;
    }
}

// ---- Rows that other builders extend ---------------------------------------------------------

TEST_F(RowBuilders, LineNeedsABorderRowAndAddsOnce) {
    TJson rows = Build([](TJson& r) { TJSONUtils::AddPropID(r, "a"); }, 96);
    const TJson before = rows;
    TJSONUtils::AddPropLine(rows, ii21, 1);
    EXPECT_EQ(rows, before);

    TJSONUtils::AddPropBorder(rows, 1, 0xFF000000);
    TJSONUtils::AddPropLine(rows, ii21, 1);
    const TJson once = rows;
    TJSONUtils::AddPropLine(rows, ii44, 2);
    EXPECT_EQ(rows, once);
    EXPECT_EQ(rows[1]["N"], 3);
    EXPECT_EQ(rows[1]["Value3"], static_cast<int>(ii21));
}

TEST_F(RowBuilders, LineOnTheFirstBorderRowOnly) {
    TJson rows = Build(
        [](TJson& r) {
            TJSONUtils::AddPropBorder(r, 1, 0);
            TJSONUtils::AddPropBorder(r, 2, 0);
            TJSONUtils::AddPropLine(r, ii11, 3);
        },
        96);
    EXPECT_EQ(rows[0]["N"], 3);
    EXPECT_EQ(rows[1]["N"], 2);
    EXPECT_EQ(JsonFind(rows[1], "Prop3"), nullptr);
}

TEST_F(RowBuilders, RadioFillsATwoCellRowOnce) {
    TJson rows = Build(
        [](TJson& r) {
            TJSONUtils::AddPropCenter(r, 1, 2, 1000, 1000, 1, 2, 1, unMM);
            TJSONUtils::AddPropRadio(r, 0, 1000, 3, 7, 1, iyCenter, unMM);
        },
        96);
    const TJson once = rows;
    TJSONUtils::AddPropRadio(rows, 0, 9000, 4, 8, 1, iyCenter, unMM);
    EXPECT_EQ(rows, once);
}

// A second item of a selection asking for its own radius row finds the one-cell row of the
// first: nothing is added, and no cell 2 made of a lone "C2" appears.
TEST_F(RowBuilders, RadioLeavesAOneCellRowAlone) {
    TJson rows =
        Build([](TJson& r) { TJSONUtils::AddPropRadio(r, 0, 1000, 3, 7, 1, iyRadio, unMM); }, 96);
    const TJson once = rows;
    TJSONUtils::AddPropRadio(rows, 0, 1000, 4, 7, 1, iyRadio, unMM);
    EXPECT_EQ(rows, once);
    EXPECT_EQ(JsonFind(rows[0], "C2"), nullptr);
}

TEST_F(RowBuilders, PointOfASecondItemOverwritesOnlyTheValues) {
    TJson rows = Build(
        [](TJson& r) {
            TJSONUtils::AddPropPoint(r, 1, 2, 1, 2, 1, 0, 0, 1000, 1000, "X", "Y", iyPoint, unMM,
                                     false);
        },
        96);
    TJson expected = rows;
    expected[0]["Value1"] = 5;
    expected[0]["Value2"] = 6.5;
    TJSONUtils::AddPropPoint(rows, 5, 6.5f, 8, 9, 500, -9, -9, 9, 9, "P", "Q", iyPoint, unM, false);
    ASSERT_EQ(rows.size(), 1u);
    ExpectRows(expected, rows, "second item");

    TJSONUtils::AddPropPoint(rows, 7, 8, 3, 4, 1, 0, 0, 1000, 1000, "X", "Y", iyPoint, unMM, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["P1"], 3);
    EXPECT_EQ(rows[0]["Value1"].get<double>(), 5.0);
}

TEST_F(RowBuilders, RankGapBeforeLineKeepsTheBorderHeightAndBlocksTheLine) {
    TJson rows = Build(
        [](TJson& r) {
            TJSONUtils::AddPropBorder(r, 0.5f, 0xFF000000);
            TJSONUtils::AddPropRank(r, 0, false, 5, 3, rtSquare, rpHorzLeft, "", true, 1.5f);
            TJSONUtils::AddPropLine(r, ii22, 1);
        },
        144);
    const TJson& border = rows[0];
    EXPECT_EQ(border["N"], 3);
    EXPECT_EQ(border["H"], 54);
    EXPECT_EQ(border["Prop3"], static_cast<int>(ipFloat));
    EXPECT_EQ(border["Value3"].get<double>(), 1.5);
    EXPECT_EQ(border["TV3"], 18);
}

TEST_F(RowBuilders, RankGapWithoutBorderRowAddsNothingMore) {
    const TJson without = Build(
        [](TJson& r) {
            TJSONUtils::AddPropRank(r, 0, false, 5, 3, rtSquare, rpHorzLeft, "", false, 0);
        },
        96);
    const TJson with = Build(
        [](TJson& r) {
            TJSONUtils::AddPropRank(r, 0, false, 5, 3, rtSquare, rpHorzLeft, "", true, 2);
        },
        96);
    EXPECT_EQ(with, without);
}

// ---- Variants ---------------------------------------------------------------------------------

TEST_F(RowBuilders, PolyTextBarHeightStepsByElementKind) {
    const struct {
        TKVTPolyType Kind;
        double Step;
    } cases[] = {{poQR, 0.01}, {poBarcode, 0.2}, {poText, 0.2}, {poDataMatrix, 0.2}};
    for (const auto& c : cases) {
        const TJson rows = Build(
            [&](TJson& r) {
                TJSONUtils::AddPropPolyText(r, "", c.Kind, btEAN13, 1, 1, 1, true, true, ag0);
            },
            96);
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[2]["I2"].get<double>(), c.Step) << int(c.Kind);
        EXPECT_EQ(rows[2]["I1"].get<double>(), 0.01);
    }
}

TEST_F(RowBuilders, TwoDimensionalCodesDifferOnlyInPropertyNumbers) {
    using Builder = void (*)(TJson&, const QString&, float, float, float);
    const struct {
        Builder Add;
        int Code, Width, Height, Factor;
    } codes[] = {
        {&TJSONUtils::AddPropDataMatrix, 11, 13, 14, 15},
        {&TJSONUtils::AddPropPDF417, 10, 10, 11, 12},
        {&TJSONUtils::AddPropQRCode, 12, 16, 17, 18},
    };
    TJson reference;
    for (const auto& c : codes) {
        TJson rows = Build([&](TJson& r) { c.Add(r, "data", 0.4f, 0.6f, 2); }, 96);
        EXPECT_EQ(rows[0]["P1"], c.Code);
        EXPECT_EQ(rows[1]["P1"], c.Width);
        EXPECT_EQ(rows[1]["P2"], c.Height);
        EXPECT_EQ(rows[1]["P3"], c.Factor);
        rows[0]["P1"] = rows[1]["P1"] = rows[1]["P2"] = rows[1]["P3"] = 0;
        if (reference.is_null()) reference = rows;
        EXPECT_EQ(rows, reference);
    }
}

TEST_F(RowBuilders, AlphaCellsTakeTheTopByte) {
    const TAlphaColor c = 0x80FF0000;
    const TJson rows = Build(
        [&](TJson& r) {
            TJSONUtils::AddPropBack(r, c, true, 1, 2, 3);
            TJSONUtils::AddPropLevel(r, c, 0, 0, 0, ltFluidHorz);
            TJSONUtils::AddPropRank(r, c, true, 1, 1, rtSquare, rpHorzLeft, "", false, 0);
            TJSONUtils::AddPropTableTitle(r, "", "", false, false, false, false, false, 0, c, 1, 1);
        },
        96);
    for (size_t i : {0u, 1u, 3u, 7u}) {
        EXPECT_EQ(rows[i]["Prop2"], static_cast<int>(ipAlpha)) << i;
        EXPECT_EQ(rows[i]["Value2"], 128) << i;
    }
}

// ---- Built-in texts and the written form ------------------------------------------------------

TEST_F(RowBuilders, WrittenTextOfARow) {
    TVLRMsg::LoadResources(QString());
    const TJson rows = Build(
        [](TJson& r) {
            TJSONUtils::AddPropBorder(r, 0.5f, 0xFFFFFFFF);
            TJSONUtils::AddPropSector(r, 0, 90);
            TJSONUtils::AddPropFont(r, "Arial", 3, 1, 0, false, false, false, 1, 2, 3, 4, 5, 6, 7);
        },
        96);
    const QByteArray text = JsonToUtf8(rows);
    EXPECT_TRUE(text.contains(R"("Name1":"Pen Width")"));
    EXPECT_TRUE(text.contains(R"("Value2":4294967295,)")); // unsigned, never -1
    EXPECT_TRUE(text.contains("\"F1\":\"0 \xC2\xB0\""));   // the degree sign U+00B0
    EXPECT_FALSE(text.contains("\xC2\xBA"));               // not the ordinal indicator
    EXPECT_TRUE(text.contains(R"("Name2":"Iterline")"));
    EXPECT_TRUE(text.contains(R"("I1":0.1,)"));
}

TEST_F(RowBuilders, NutriClassLettersAreNotTranslated) {
    const TJson rows = Build(
        [](TJson& r) {
            TJSONUtils::AddPropNutri(r, "", 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, false, false);
        },
        96);
    const char* letters[] = {"A", "B", "C", "D", "E"};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(rows[1]["Name" + std::to_string(k)], letters[k - 1]);
}

} // namespace
