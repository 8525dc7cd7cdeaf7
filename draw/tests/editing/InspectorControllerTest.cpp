// The decisions both inspectors share, on the rows of a real selection.

#include "draw/editing/InspectorController.h"

#include "core/tests/editing/PropFixture.h"
#include "draw/tests/editing/InspectorTesting.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class InspectorControllerTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        inspector.Watch(nullptr);
    }

    // The first cell of the editor kind in the rows.
    static TInspectorCell First(const TInspectorRows& aRows, TKVTInsProp aKind) {
        for (int32_t r = 0; r < aRows.RowCount(); ++r)
            for (int32_t k = 1; k <= JsonInt32(aRows.Row(r), "N"); ++k)
                if (JsonInt32(aRows.Row(r), CellKey("Prop", k)) == aKind) return {r, k};
        return {};
    }

    TDPIGuard dpi{96};
};

// A colour goes into the row before the document answers; when the document takes nothing
// the row must go back, or it shows a colour no item has.
TEST_F(InspectorControllerTest, AColourTheDocumentRefusesLeavesTheRowAsItWas) {
    struct Case {
        bool Editable;
        bool Applied;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.Editable);
        doc.ClearSelection(false);
        TVLRBaseItem* rect = doc.Add(itRectangle);
        TInspectorRows rows;
        rows.Rebuild(&doc, InspectorAllBaseGroups(),
                     InspectorItemGroupsWithout(iyDataImage, iyRank));
        const TInspectorCell cell = First(rows, ipColor);
        ASSERT_GE(cell.Row, 0);
        const TJson before = rows.Row(cell.Row);
        const QByteArray state = StateOf(*rect);
        TAlphaColor color =
            static_cast<TAlphaColor>(JsonInt64(before, CellKey("Value", cell.Cell)));
        color ^= 0x00336699u;
        doc.SetEditable(c.Editable);
        TJson jsonV = TJson::object();
        ResetInspectorValue(jsonV);
        const TJson stored = ApplyInspectorColor(&doc, rows, jsonV, cell.Row, cell.Cell, color);
        EXPECT_EQ(!stored.is_null(), c.Applied);
        EXPECT_EQ(StateOf(*rect) != state, c.Applied);
        if (c.Applied)
            EXPECT_EQ(JsonInt64(rows.Row(cell.Row), CellKey("Value", cell.Cell)),
                      static_cast<int64_t>(color));
        else
            EXPECT_EQ(rows.Row(cell.Row), before);
        doc.SetEditable(true);
    }
}

} // namespace
} // namespace kvt::test
