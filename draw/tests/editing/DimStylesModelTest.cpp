// The dimension-styles dialog's rules: the values a style keeps for what is typed, the style
// list through adding, picking, renaming and deleting, and the Changed marks the recomputation
// after closing works from.

#include "core/document/DimStyle.h"
#include "core/document/KindServices.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "draw/editing/DimStlsModel.h"
#include "draw/factory/Factory.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

using M = TDimStlsModel;

TEST(DimStylesModelTest, TypedNumbersShowWhatTheStyleKeeps) {
    struct Case {
        M::TNumber field;
        double typed;
        float shown;
    };
    const Case cases[] = {
        {M::dnExtSize, 30, 25.0f},      {M::dnExtSize, 1, 2.0f},
        {M::dnDimPenWidth, 0.05, 0.1f}, {M::dnExtPenWidth, 0.05, 0.1f},
        {M::dnDimPenWidth, 3, 2.0f},    {M::dnArrowOpen, 2, 4.0f},
        {M::dnArrowOpen, 30, 22.0f},    {M::dnArrowOpen, 12.5, 12.0f},
        {M::dnArrowOpen, 1e9, 22.0f},   {M::dnFontHeight, 0, 0.8f},
        {M::dnFontHeight, 20, 15.0f},   {M::dnHeadSize, 0.1, 0.5f},
        {M::dnHeadSize, 11, 10.0f},     {M::dnDimBreak, 12, 10.0f},
        {M::dnDimBreak, 0.05, 0.05f},
    };
    for (const Case& c : cases) {
        TVLRShared doc;
        M model(doc);
        EXPECT_FLOAT_EQ(model.SetNumber(c.field, c.typed), c.shown)
            << int(c.field) << " " << c.typed;
        EXPECT_FLOAT_EQ(model.Number(c.field), c.shown);
    }
}

TEST(DimStylesModelTest, GapFollowsTheExtensionSize) {
    TVLRShared doc;
    M model(doc);
    EXPECT_FLOAT_EQ(model.SetNumber(M::dnExtGap, 2.5), 2.5f);
    model.SetNumber(M::dnExtSize, 3);
    EXPECT_FLOAT_EQ(model.Number(M::dnExtGap), 2.0f);
    const std::pair<double, float> sizes[] = {{25, 15.0f}, {5, 4.0f}};
    for (const auto& [size, gap] : sizes) {
        model.SetNumber(M::dnExtSize, size);
        EXPECT_FLOAT_EQ(model.SetNumber(M::dnExtGap, 20), gap) << size;
    }
}

TEST(DimStylesModelTest, OpeningLeavesTheStylesAsStored) {
    TVLRShared doc;
    TVLRDimStyle& style = *doc.GetActiveDimStyle();
    style.SetExtPenWidth(0.125f);
    ASSERT_TRUE(style.Changed());
    M model(doc);
    EXPECT_FALSE(style.Changed());
    EXPECT_FLOAT_EQ(model.Number(M::dnExtPenWidth), 0.125f);
    // A rename is no drawing change.
    model.Rename(QStringLiteral("Renamed"));
    EXPECT_EQ(style.Name(), QStringLiteral("Renamed"));
    EXPECT_FALSE(style.Changed());
    EXPECT_EQ(model.Names(), QStringList{TVLRMsg::GetPropValue(QStringLiteral("Default"))});
    model.SetNumber(M::dnHeadSize, 2);
    EXPECT_TRUE(style.Changed());
}

TEST(DimStylesModelTest, ColoursAreStoredOpaque) {
    TVLRShared doc;
    M model(doc);
    const M::TColor fields[] = {M::dcFont, M::dcDim, M::dcExt, M::dcFill, M::dcHead};
    for (M::TColor field : fields) {
        model.SetColor(field, 0x00123456u);
        EXPECT_EQ(model.Color(field), 0xFF123456u) << int(field);
    }
}

TEST(DimStylesModelTest, AddPickAndDelete) {
    TVLRShared doc;
    M model(doc);
    ASSERT_EQ(model.Index(), 0);
    const QString first = model.Names().first();
    EXPECT_FALSE(model.Add(QString()));
    EXPECT_EQ(doc.GetDimStylesCount(), 1);

    // A repeated name is a second style with its own ID, active and selected.
    ASSERT_TRUE(model.Add(QStringLiteral("Fine")));
    ASSERT_TRUE(model.Add(QStringLiteral("Fine")));
    EXPECT_EQ(doc.GetDimStylesCount(), 3);
    EXPECT_EQ(model.Names(), (QStringList{first, "Fine", "Fine"}));
    EXPECT_EQ(model.Index(), 2);
    EXPECT_EQ(doc.GetActiveDimStyle(), doc.GetDimStyle(3));
    EXPECT_EQ(doc.GetDimStyle(2)->ID(), 2);
    EXPECT_EQ(doc.GetDimStyle(3)->ID(), 3);
    EXPECT_EQ(doc.GetDimStyle(3)->Name(), QStringLiteral("Fine"));

    // Picking the active entry changes nothing; another entry makes its style active.
    EXPECT_FALSE(model.Select(2));
    ASSERT_TRUE(model.Select(1));
    EXPECT_EQ(doc.GetActiveDimStyle(), doc.GetDimStyle(2));

    // The style of ID 1 is refused before anything is asked.
    ASSERT_TRUE(model.Select(0));
    EXPECT_EQ(model.DeleteCheck(), M::ddDefault);

    // Deleting another style moves its dimensions to the first style.
    ASSERT_TRUE(model.Select(1));
    auto* dim = dynamic_cast<IVLRDimItem*>(
        TVLRFactory::AddBaseDim(doc, 10000, 10000, 50000, 10000, 30000, 5000));
    ASSERT_NE(dim, nullptr);
    dim->SetDimStyle(doc.GetDimStyle(2));
    EXPECT_EQ(model.DeleteCheck(), M::ddAsk);
    ASSERT_TRUE(model.Delete());
    EXPECT_EQ(model.Names(), (QStringList{first, "Fine"}));
    EXPECT_EQ(model.Index(), 0);
    EXPECT_EQ(doc.GetActiveDimStyle(), doc.GetDimStyle(1));
    EXPECT_EQ(dim->DimStyle(), doc.GetDimStyle(1));
    ASSERT_TRUE(model.Select(1));
    EXPECT_EQ(doc.GetActiveDimStyle()->ID(), 3);
}

} // namespace
