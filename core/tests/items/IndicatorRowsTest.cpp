// The inspector rows of the level gauge, the rating and the Nutri-Score label: the row sets
// each keeps, and the rows each then offers.

#include "core/foundation/JSONUtils.h"
#include "core/rtl/Json.h"
#include "core/tests/items/ItemsFixture.h"

#include <vector>

namespace kvt::test {
namespace {

TEST_F(ItemsTest, IndicatorsKeepAndOfferTheirRows) {
    struct TRow {
        int32_t kind;
        int32_t type;
    };
    struct TCase {
        TKVTItemType item;
        TKVTInpectorBaseTypes base;
        TKVTInpectorTypes kind;
        std::vector<TRow> rows;
    };
    const TCase cases[] = {
        {itLevel,
         {iyID, iyLayer, iyFont, iy2D, iyBack, iyBorder, iyAngle, iyData, iyCenter},
         {iyLevel},
         {{1, iyBorder}, {1, iyCenter}, {1, iyFont}, {1, iyAngle}, {1, iyData}, {2, iyLevel}}},
        {itRank,
         {iyID, iyLayer, iy2D, iyBack, iyTwoPoint, iyBorder, iyWidthHeight},
         {iyRank},
         {{1, iyWidthHeight}, {2, iyRank}}},
        {itNutriScore,
         {iyID, iyLayer, iy2D, iyBack, iyTwoPoint, iyBorder, iyAngle, iyData, iyWidthHeight},
         {iyNutriScore},
         {{1, iyBorder}, {1, iyWidthHeight}, {2, iyNutriScore}, {1, iyData}, {1, iyAngle}}},
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        TVLRBaseItem* item = d.CreateItemOfKind(c.item, false);
        auto base = TKVTInpectorBaseTypes::FromMask(~0u);
        auto kind = TKVTInpectorTypes::FromMask(~0u);
        item->CheckProp(base, kind);
        EXPECT_TRUE(base == c.base) << int(c.item);
        EXPECT_TRUE(kind == c.kind) << int(c.item);
        TJson rows = TJson::array();
        item->FillInspector(base, kind, rows);
        for (const TRow& r : c.rows)
            EXPECT_FALSE(TJSONUtils::NotPropExists(rows, r.kind, r.type))
                << int(c.item) << ": row " << r.kind << '/' << r.type << '\n'
                << JsonToString(rows, 1).toStdString();
        // Asked again, no row comes twice.
        const size_t count = rows.size();
        item->FillInspector(base, kind, rows);
        EXPECT_EQ(rows.size(), count) << int(c.item);
    }
}

} // namespace
} // namespace kvt::test
