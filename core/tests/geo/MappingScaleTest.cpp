#include "core/document/settings/Mapping.h"
#include "core/tests/document/TestLabel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kvt;

namespace {

TEST(MappingScale, ApplyScaleChangesTheDrawingScaleOnce) {
    test::TTestLabel doc;
    doc.SetEditorMode(emDrawing);
    TVLRMapping& m = *doc.Mapping();
    m.SetZoom(15);
    ASSERT_TRUE(m.LoadMap("40", "-3", 800, 600));
    const double scale = m.Scale();
    ASSERT_GT(scale, 0);
    m.ApplyScale();
    const int64_t expected = static_cast<int64_t>(std::nearbyint(scale * 96 * 1000000 / 25400));
    EXPECT_EQ(doc.Measure()->DrawScale(), expected);
    EXPECT_EQ(m.Scale(), 0);
    doc.Measure()->SetDrawScale(3);
    m.ApplyScale(); // nothing pending: no change
    EXPECT_EQ(doc.Measure()->DrawScale(), 3);
}

TEST(MappingScale, DocumentPropertyCopiesThroughAssign) {
    test::TTestLabel doc;
    TVLRMapping other(nullptr);
    other.SetZoom(12);
    other.SetFileName("x.png");
    doc.SetMapping(&other);
    EXPECT_EQ(doc.Mapping()->Zoom(), 12);
    EXPECT_TRUE(doc.Mapping()->FileName().isEmpty());
    EXPECT_EQ(doc.Mapping()->Owner(), &doc);
}

} // namespace
