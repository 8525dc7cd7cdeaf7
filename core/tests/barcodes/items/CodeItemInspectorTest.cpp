// The inspector rows of the four code items: which row types each offers to a selection, the
// rows each builds from its own state, and the angle and data rows of a multiple selection.

#include "CodeItemFixture.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/rtl/Json.h"

#include <functional>
#include <utility>

namespace kvt::test {
namespace {

using TRowType = std::pair<int32_t, int32_t>; // Kind, Type

std::vector<TRowType> TypesOf(const TJson& aRows, size_t aFrom = 0) {
    std::vector<TRowType> out;
    for (size_t i = aFrom; i < aRows.size(); ++i)
        out.emplace_back(JsonInt32(aRows[i], "Kind"), JsonInt32(aRows[i], "Type"));
    return out;
}

// The value of the cell captioned with the property's text ("Code"), looked up across all rows;
// null (and a failure) when no row has it.
TJson Cell(const TJson& aRows, const char* aProp) {
    const QString name = TVLRMsg::GetPropValue(QString::fromLatin1(aProp));
    for (const TJson& row : aRows) {
        const int32_t n = JsonInt32(row, "N");
        for (int32_t c = 1; c <= n; ++c)
            if (JsonString(row, "Name" + std::to_string(c)) == name)
                return row.at("Value" + std::to_string(c));
    }
    ADD_FAILURE() << "no cell " << aProp << " in " << JsonToUtf8(aRows).toStdString();
    return TJson();
}

TKVTInpectorBaseTypes AllBase() {
    return TKVTInpectorBaseTypes::FromMask(static_cast<TKVTInpectorBaseTypes::Storage>(~0ull));
}
TKVTInpectorTypes AllKinds() {
    return TKVTInpectorTypes::FromMask(static_cast<TKVTInpectorTypes::Storage>(~0ull));
}

struct TKindCase {
    const char* name;
    std::function<TVLRCodeItem*(CodeItems&)> make;
    bool twoD;
    const char16_t* code; // as the code row shows it
};

const std::vector<TKindCase>& Kinds() {
    static const std::vector<TKindCase> kinds = {
        {"1D",
         [](CodeItems& f) -> TVLRCodeItem* {
             auto* b = f.New<TBarcodeItem>();
             b->SetCodeType(btCODE128B);
             b->SetCode(QStringLiteral("AB-12"));
             return b;
         },
         false, u"AB-12"},
        {"PDF417",
         [](CodeItems& f) -> TVLRCodeItem* {
             auto* p = f.New<TPDF417Item>();
             p->SetCode(QStringLiteral("Gr\u00FC\u00DFe \u20AC5"));
             return p;
         },
         true, u"Gr\u00FC\u00DFe \u20AC5"},
        {"QR",
         [](CodeItems& f) -> TVLRCodeItem* {
             auto* q = f.New<TQRCodeItem>();
             q->SetCode(QStringLiteral("Canci\u00F3n \u00D1"));
             return q;
         },
         true, u"Cancion \u00D1"},
        {"DataMatrix",
         [](CodeItems& f) -> TVLRCodeItem* {
             auto* d = f.New<TDataMatrixItem>();
             d->SetCode(QStringLiteral("\u20AC 5"));
             return d;
         },
         true, u"\u20AC 5"},
    };
    return kinds;
}

TEST_F(CodeItems, EachKindOffersItsRowTypes) {
    for (const TKindCase& k : Kinds()) {
        TVLRCodeItem* item = k.make(*this);
        TKVTInpectorBaseTypes base = AllBase();
        TKVTInpectorTypes kinds = AllKinds();
        item->CheckProp(base, kinds);
        const TKVTInpectorBaseTypes expected =
            k.twoD ? TKVTInpectorBaseTypes{iyID, iyLayer, iy1D, iyAngle, iyData, iyMemo, iyPadding,
                                           iyAlignHorzVert, iyBackBarcode}
                   : TKVTInpectorBaseTypes{iyID, iyLayer, iy1D, iyAngle, iyPadding, iyBackBarcode};
        EXPECT_EQ(base, expected) << k.name;
        EXPECT_EQ(kinds, TKVTInpectorTypes{iyBarcode}) << k.name;
    }
}

TEST_F(CodeItems, RowsShowTheItemsOwnState) {
    for (const TKindCase& k : Kinds()) {
        SCOPED_TRACE(k.name);
        TVLRCodeItem* item = k.make(*this);
        item->SetColor(0xFF112233u);
        item->SetBackColor(0xFF445566u);
        item->SetFilled(true);
        item->SetPaddingX(1.5f);
        item->SetPaddingY(2.5f);
        item->SetAngle(ag90);
        item->SetData(ftField, QStringLiteral("Customer"), QString());
        TKVTInpectorBaseTypes base = AllBase();
        TKVTInpectorTypes kinds = AllKinds();
        item->CheckProp(base, kinds);

        TJson head = TJson::array(), rows = TJson::array();
        item->TVLR2DItem::JsonInspector(base, kinds, head);
        item->JsonInspector(base, kinds, rows);
        const size_t common = head.size();
        ASSERT_GE(rows.size(), common);
        EXPECT_EQ(TJson(rows.begin(), rows.begin() + long(common)), head)
            << "the 2D item's rows come first";

        // The item's own rows, in their fixed order: background, padding, (alignment, data
        // with the angle), then the code rows.
        std::vector<TRowType> own = TypesOf(rows, common);
        std::vector<TRowType> expectedHead = {{1, iyBackBarcode}, {1, iyPadding}};
        if (k.twoD) {
            expectedHead.push_back({1, iyAlignHorzVert});
            expectedHead.push_back({1, iyData});
        }
        ASSERT_GT(own.size(), expectedHead.size());
        EXPECT_EQ(std::vector<TRowType>(own.begin(), own.begin() + long(expectedHead.size())),
                  expectedHead);
        for (size_t i = expectedHead.size(); i < own.size(); ++i)
            EXPECT_EQ(own[i], TRowType(2, iyBarcode)) << i;

        EXPECT_EQ(JsonToUInt64(Cell(rows, "Color")), 0xFF112233u);
        EXPECT_EQ(JsonToUInt64(Cell(rows, "BackColor")), 0xFF445566u);
        EXPECT_TRUE(JsonToBool(Cell(rows, "Fill")));
        EXPECT_NEAR(JsonToDouble(Cell(rows, "PaddingX")), 1.5, 1e-6);
        EXPECT_NEAR(JsonToDouble(Cell(rows, "PaddingY")), 2.5, 1e-6);
        // The code as the user typed it (decoded from the code page), accents dropped by QR.
        EXPECT_EQ(JsonToQString(Cell(rows, "Code")), QString::fromUtf16(k.code));
        EXPECT_NEAR(JsonToDouble(Cell(rows, "BarWidth")), item->GetBarWidth(), 1e-6);
        EXPECT_NEAR(JsonToDouble(Cell(rows, "BarHeight")), item->GetBarHeight(), 1e-6);
        EXPECT_NEAR(JsonToDouble(Cell(rows, "Factor")), item->GetFactor(), 1e-6);
        EXPECT_EQ(JsonToInt32(Cell(rows, "Angle")), int32_t(ag90));
        if (k.twoD) {
            EXPECT_EQ(JsonToQString(Cell(rows, "Field")), "Customer");
        }
    }
}

TEST_F(CodeItems, OneDimensionalRowsCarryTheSymbology) {
    auto* b = New<TBarcodeItem>();
    b->SetCodeType(btEAN13);
    b->SetShowNumber(false);
    b->SetHorzAlign(haRight);
    TKVTInpectorBaseTypes base = AllBase();
    TKVTInpectorTypes kinds = AllKinds();
    b->CheckProp(base, kinds);
    TJson rows = TJson::array();
    b->JsonInspector(base, kinds, rows);
    EXPECT_EQ(JsonToInt32(Cell(rows, "Barcode")), int32_t(btEAN13));
    EXPECT_EQ(JsonToQString(Cell(rows, "FontName")), b->GetFontName());
    EXPECT_NEAR(JsonToDouble(Cell(rows, "FontHeight")), b->GetFontHeight(), 1e-6);
    EXPECT_EQ(JsonToInt32(Cell(rows, "Align")), int32_t(haRight));
    EXPECT_EQ(JsonToInt32(Cell(rows, "Angle")), int32_t(b->GetAngle()));
    EXPECT_EQ(TJSONUtils::PosProp(rows, 1, iyData), -1) << "the 1D barcode offers no data row";
}

// Rows an earlier selected item left, the row types asked for, and what a 2D code adds.
TEST_F(CodeItems, AngleAndDataRowsOfAMultipleSelection) {
    struct TAdded {
        int32_t type;
        int32_t cells;
    };
    const struct {
        const char* name;
        bool angleRow, dataRow;
        TKVTInpectorBaseTypes asked;
        std::vector<TAdded> added;
    } cases[] = {
        {"empty, both", false, false, {iyAngle, iyData}, {{iyData, 2}}},
        {"empty, data", false, false, {iyData}, {{iyData, 1}}},
        {"empty, angle", false, false, {iyAngle}, {{iyAngle, 1}}},
        {"angle row, both", true, false, {iyAngle, iyData}, {{iyData, 1}}},
        {"data row, both", false, true, {iyAngle, iyData}, {{iyAngle, 1}}},
        {"data row, angle", false, true, {iyAngle}, {{iyAngle, 1}}},
        {"angle row, data", true, false, {iyData}, {{iyData, 1}}},
        // No row type twice: a third selected item adds nothing.
        {"angle row, angle", true, false, {iyAngle}, {}},
        {"data row, data", false, true, {iyData}, {}},
        {"both rows, both", true, true, {iyAngle, iyData}, {}},
    };
    for (const TKindCase& k : Kinds()) {
        if (!k.twoD) continue;
        TVLRCodeItem* item = k.make(*this);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.name);
            TJson rows = TJson::array();
            if (c.angleRow) TJSONUtils::AddPropAngleData(rows, ag0, QString(), true, false);
            if (c.dataRow) TJSONUtils::AddPropAngleData(rows, ag0, QString(), false, true);
            const size_t before = rows.size();
            item->JsonInspector(c.asked, {}, rows);
            ASSERT_EQ(rows.size() - before, c.added.size());
            for (size_t i = 0; i < c.added.size(); ++i) {
                EXPECT_EQ(JsonInt32(rows[before + i], "Type"), c.added[i].type);
                EXPECT_EQ(JsonInt32(rows[before + i], "N"), c.added[i].cells);
            }
        }
    }
}

TEST_F(CodeItems, ASelectionOfOneKindShowsEachRowOnce) {
    for (const TKindCase& k : Kinds()) {
        SCOPED_TRACE(k.name);
        TVLRCodeItem* first = k.make(*this);
        TKVTInpectorBaseTypes base = AllBase();
        TKVTInpectorTypes kinds = AllKinds();
        first->CheckProp(base, kinds);
        TJson rows = TJson::array();
        first->JsonInspector(base, kinds, rows);
        const std::vector<TRowType> one = TypesOf(rows);
        TJson more = rows;
        for (int i = 0; i < 2; ++i)
            k.make(*this)->JsonInspector(base, kinds, more);
        std::vector<TRowType> added = TypesOf(more, rows.size());
        // The item's angle row beside a data row that another kind may have built without one.
        if (k.twoD) {
            ASSERT_EQ(added.size(), 1u);
            EXPECT_EQ(added[0], TRowType(1, iyAngle));
        } else {
            EXPECT_TRUE(added.empty());
        }
        EXPECT_EQ(TypesOf(more, 0).size(), one.size() + added.size());
    }
}

} // namespace
} // namespace kvt::test
