// Zoom levels: the menu's tags, steps from the factor shown, fit levels and the caption.

#include "draw/editor/ZoomModel.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

// A step goes from the factor shown to the fixed level next to it: from a fit level too, so
// zooming in from a fit enlarges and zooming out shrinks.
TEST(ZoomModelTest, StepsGoFromTheFactorShownToTheNextLevel) {
    struct Case {
        float Scale;
        std::optional<TKVTZoom> Up;
        std::optional<TKVTZoom> Down;
    };
    const Case cases[] = {
        {5.0f, std::nullopt, zm450}, // 500 %: the end
        {0.25f, zm50, std::nullopt}, // 25 %: the other end
        {1.0f, zm125, zm75},         {1.75f, zm200, zm150},
        {3.62f, zm400, zm350},                                    // a fit between two levels
        {0.3f, zm50, zm25},          {7.4f, std::nullopt, zm500}, // a fit above 500 %
        {0.12f, zm25, std::nullopt},                              // a fit below 25 %
        {1.004f, zm125, zm75}, // within half a percent of a level counts as the level
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TZoomModel::Step(c.Scale, true), c.Up) << c.Scale;
        EXPECT_EQ(TZoomModel::Step(c.Scale, false), c.Down) << c.Scale;
    }
}

TEST(ZoomModelTest, TagsAndFactors) {
    for (int z = zm25; z <= zmFitAll; ++z) {
        const auto zoom = static_cast<TKVTZoom>(z);
        EXPECT_EQ(TZoomModel::FromTag(TZoomModel::Tag(zoom)), zoom);
    }
    EXPECT_EQ(TZoomModel::Tag(zmHeight), 2);
    EXPECT_EQ(TZoomModel::FromTag(0), std::nullopt); // the separator
    EXPECT_EQ(TZoomModel::FromTag(110), std::nullopt);
    EXPECT_FLOAT_EQ(*TZoomModel::Factor(zm175), 1.75f);
    EXPECT_FALSE(TZoomModel::Factor(zmWidth).has_value());
    EXPECT_EQ(TZoomModel::Caption(1.0f), QStringLiteral("100 %"));
    EXPECT_EQ(TZoomModel::Caption(1.418f), QStringLiteral("142 %"));
    EXPECT_EQ(TZoomModel::Caption(0.333f), QStringLiteral("33 %"));
}

// The list both editors offer: the fixed levels, a blank separator that selects nothing, the
// fit levels; every level found at its index.
TEST(ZoomModelTest, ListOfLevels) {
    const QStringList captions = TZoomModel::ListCaptions();
    ASSERT_EQ(captions.size(), 18);
    EXPECT_EQ(captions[0], QStringLiteral("25 %"));
    EXPECT_EQ(captions[13], QStringLiteral("500 %"));
    EXPECT_EQ(captions.mid(15), (QStringList{QStringLiteral("Width"), QStringLiteral("Height"),
                                             QStringLiteral("Fit")}));
    for (int z = zm25; z <= zmFitAll; ++z) {
        const auto zoom = static_cast<TKVTZoom>(z);
        EXPECT_EQ(TZoomModel::ListZoom(TZoomModel::ListIndex(zoom)), zoom);
    }
    EXPECT_EQ(TZoomModel::ListIndex(zm500), 13);
    EXPECT_EQ(TZoomModel::ListIndex(zmWidth), 15);
    for (int32_t index : {-1, TZoomModel::kSeparator, 18})
        EXPECT_EQ(TZoomModel::ListZoom(index), std::nullopt) << index;
}

TEST(ZoomModelTest, FitLevels) {
    TZoomFitInput in;
    in.ClientWidth = 600;
    in.ClientHeight = 500;
    in.Margin = 15;
    in.BarExtent = 17;
    in.LabelWidth = 378; // 100 mm at 96 dpi
    in.LabelHeight = 189;
    const TZoomFit width = TZoomModel::Fit(zmWidth, in, 1.0f);
    EXPECT_NEAR(width.Scale, (600.0f - 30 - 34) / 378, 1e-6f);
    EXPECT_EQ(width.ScaledWidth, 536);
    EXPECT_FALSE(width.ScaledHeight.has_value());
    EXPECT_EQ(TZoomModel::Caption(width.Scale), QStringLiteral("142 %"));
    const TZoomFit height = TZoomModel::Fit(zmHeight, in, 1.0f);
    EXPECT_NEAR(height.Scale, (500.0f - 30 - 34) / 189, 1e-6f);
    // Fit page takes the smaller factor.
    EXPECT_FLOAT_EQ(TZoomModel::Fit(zmFitAll, in, 1.0f).Scale, width.Scale);
    in.RulersWidth = 18;
    EXPECT_NEAR(TZoomModel::Fit(zmWidth, in, 1.0f).Scale, (600.0f - 30 - 34 - 18) / 378, 1e-6f);
    // Fixed levels and a label of no size keep the factor.
    EXPECT_FLOAT_EQ(TZoomModel::Fit(zm200, in, 2.0f).Scale, 2.0f);
    in.LabelWidth = 0;
    EXPECT_FLOAT_EQ(TZoomModel::Fit(zmWidth, in, 1.5f).Scale, 1.5f);
    // A view with no room left (narrower than margins, bars and rulers) still shows the label.
    in.LabelWidth = 378;
    for (const int32_t client : {64, 40, 0}) {
        in.ClientWidth = client;
        in.ClientHeight = client;
        for (const TKVTZoom z : {zmWidth, zmHeight, zmFitAll})
            EXPECT_FLOAT_EQ(TZoomModel::Fit(z, in, 1.0f).Scale, TZoomModel::kMinFitScale)
                << client << " " << int(z);
    }
}

} // namespace
