// Arrow lines and packages printed from a Quick document: the filled arrow's size and colours,
// and a package print that leaves the item's record as it was.

#include "core/rtl/Json.h"
#include "draw/items/ArrowLine.h"
#include "draw/items/Package.h"
#include "fmx/tests/items/FmxItemsFixture.h"

#include <cmath>
#include <numbers>

namespace kvt::test {
namespace {

class FmxArrowsTest : public FmxItemsTest {};

// A 3 mm filled arrow at 600 dpi: half size Round(3 x 23.622 / 2) = 35 px, its legs 70 px
// long at 22.5 degrees; filled in ToColor, outlined in the line's Color.
TEST_F(FmxArrowsTest, FilledArrowSizeAndColours) {
    auto* a = As<TVLRArrowLine>(doc->AddBaseArrowLine(10 * kMM, 20 * kMM, 50 * kMM, 20 * kMM));
    a->SetFromType(ttNone);
    a->SetToType(ttFillArrow);
    a->SetSizeTo(3);
    a->SetColor(0xFF112233u);
    a->SetToColor(0xFF00FF00u);
    a->SetPenWidth(0.2f);
    const TVLROpLog& log = Printed(*a, 600);
    const auto fills = OpsNamed(log, QStringLiteral("FillPath"));
    ASSERT_EQ(fills.size(), 1u) << log.Lines().join("\n").toStdString();
    EXPECT_TRUE(OpMatches(*fills[0], QStringLiteral("FillPath brush=#FF00FF00")));
    const QRectF head = PointsBounds(PathPoints(*fills[0]));
    const double tip = Px(50, 600);
    EXPECT_NEAR(head.right(), tip, 1.0);
    EXPECT_NEAR(tip - head.left(), 70 * std::cos(std::numbers::pi / 8), 1.0);
    EXPECT_NEAR(head.height(), 2 * 70 * std::sin(std::numbers::pi / 8), 1.0);
    bool outlined = false;
    for (const TVLROp& op : log.Ops)
        if (op.Name == "DrawPath" && PointsBounds(PathPoints(op)) == head)
            outlined = OpMatches(op, QStringLiteral("DrawPath pen=#FF112233"));
    EXPECT_TRUE(outlined) << log.Lines().join("\n").toStdString();
}

// Printing a package keeps its description and every other stored value: what it prints it
// works out in its own locals.
TEST_F(FmxArrowsTest, PackagePrintLeavesTheRecord) {
    auto* p = As<TVLRPackage>(doc->AddBasePackage(5 * kMM, 5 * kMM, 60 * kMM, 40 * kMM));
    p->SetSizeHeight(20);
    p->CalcValues(0);
    const QByteArray before = JsonToUtf8(p->WriteJson());
    for (int32_t dpi : {96, 1200})
        EXPECT_FALSE(Printed(*p, dpi).Ops.empty());
    EXPECT_EQ(JsonToUtf8(p->WriteJson()), before);
}

} // namespace
} // namespace kvt::test
