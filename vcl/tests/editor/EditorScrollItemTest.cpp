// The scroll notice of the Widgets editor: the current item's centre goes to the middle of the
// view, clamped to the bar's range, as the Quick editor does (both use one rule).

#include "core/document/Item.h"
#include "core/document/Measure.h"
#include "core/foundation/Act.h"
#include "draw/document/Shared.h"
#include "vcl/editor/Editor.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

TEST(EditorScrollItemTest, ScrollNoticeCentresTheItem) {
    TVLRShared doc;
    doc.Measure()->SetLabelSizeMM(100, 600);
    TVLREditor ed;
    ed.resize(600, 400);
    ed.SetLabel(&doc);
    ed.show();
    ASSERT_TRUE(ed.Surface()->DScroll().fReady);
    ASSERT_TRUE(ed.VertScroll()->isEnabled());
    const int32_t h = ed.Surface()->height();
    // The centre far below the view, near the top and near the end.
    for (const int64_t y : {int64_t{300000}, int64_t{20000}, int64_t{590000}}) {
        SCOPED_TRACE(y);
        TVLRBaseItem* item = doc.AddBaseLine(10000, y - 5000, 30000, y + 5000);
        ASSERT_NE(item, nullptr);
        doc.ScrollItem(item);
        const auto& g = ed.Surface()->Geometry();
        const auto& s = g.Scroll();
        const int32_t want = std::clamp(g.ScreenMMY(item->CenterPoint().Y) + s.sPosY - h / 2, 0,
                                        ed.VertScroll()->maximum());
        EXPECT_EQ(ed.VertScroll()->value(), want);
        if (want > 0 && want < ed.VertScroll()->maximum()) {
            EXPECT_NEAR(g.ScreenMMY(item->CenterPoint().Y), h / 2, 1);
        }
    }
    ed.SetLabel(nullptr);
    TAct::ClearState();
}

} // namespace
