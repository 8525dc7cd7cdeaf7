// The dimension-styles dialog's rules: the values a style keeps for what is typed, the style
// list through adding, picking, renaming and deleting, and the Changed marks the recomputation
// after closing works from.

#include "core/document/items/DimStyle.h"
#include "core/document/items/KindServices.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "draw/dialogs/DimStlsModel.h"
#include "draw/factory/Factory.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

using DimM = TDimStlsModel;

TEST(DimStylesModelTest, TypedNumbersShowWhatTheStyleKeeps) {
    struct Case {
        DimM::TNumber field;
        double typed;
        float shown;
    };
    const Case cases[] = {
        {DimM::dnExtSize, 30, 25.0f},      {DimM::dnExtSize, 1, 2.0f},
        {DimM::dnDimPenWidth, 0.05, 0.1f}, {DimM::dnExtPenWidth, 0.05, 0.1f},
        {DimM::dnDimPenWidth, 3, 2.0f},    {DimM::dnArrowOpen, 2, 4.0f},
        {DimM::dnArrowOpen, 30, 22.0f},    {DimM::dnArrowOpen, 12.5, 12.0f},
        {DimM::dnArrowOpen, 1e9, 22.0f},   {DimM::dnFontHeight, 0, 0.8f},
        {DimM::dnFontHeight, 20, 15.0f},   {DimM::dnHeadSize, 0.1, 0.5f},
        {DimM::dnHeadSize, 11, 10.0f},     {DimM::dnDimBreak, 12, 10.0f},
        {DimM::dnDimBreak, 0.05, 0.05f},
    };
    for (const Case& c : cases) {
        TVLRShared doc;
        DimM model(doc);
        EXPECT_FLOAT_EQ(model.SetNumber(c.field, c.typed), c.shown)
            << int(c.field) << " " << c.typed;
        EXPECT_FLOAT_EQ(model.Number(c.field), c.shown);
    }
}

TEST(DimStylesModelTest, GapFollowsTheExtensionSize) {
    TVLRShared doc;
    DimM model(doc);
    EXPECT_FLOAT_EQ(model.SetNumber(DimM::dnExtGap, 2.5), 2.5f);
    model.SetNumber(DimM::dnExtSize, 3);
    EXPECT_FLOAT_EQ(model.Number(DimM::dnExtGap), 2.0f);
    const std::pair<double, float> sizes[] = {{25, 15.0f}, {5, 4.0f}};
    for (const auto& [size, gap] : sizes) {
        model.SetNumber(DimM::dnExtSize, size);
        EXPECT_FLOAT_EQ(model.SetNumber(DimM::dnExtGap, 20), gap) << size;
    }
}

TEST(DimStylesModelTest, OpeningLeavesTheStylesAsStored) {
    TVLRShared doc;
    TVLRDimStyle& style = *doc.GetActiveDimStyle();
    style.SetExtPenWidth(0.125f);
    ASSERT_TRUE(style.Changed());
    DimM model(doc);
    EXPECT_FALSE(style.Changed());
    EXPECT_FLOAT_EQ(model.Number(DimM::dnExtPenWidth), 0.125f);
    // A rename is no drawing change.
    model.Rename(QStringLiteral("Renamed"));
    EXPECT_EQ(style.Name(), QStringLiteral("Renamed"));
    EXPECT_FALSE(style.Changed());
    EXPECT_EQ(model.Names(), QStringList{TVLRMsg::GetPropValue(QStringLiteral("Default"))});
    model.SetNumber(DimM::dnHeadSize, 2);
    EXPECT_TRUE(style.Changed());
}

TEST(DimStylesModelTest, ColoursAreStoredOpaque) {
    TVLRShared doc;
    DimM model(doc);
    const DimM::TColor fields[] = {DimM::dcFont, DimM::dcDim, DimM::dcExt, DimM::dcFill, DimM::dcHead};
    for (DimM::TColor field : fields) {
        model.SetColor(field, 0x00123456u);
        EXPECT_EQ(model.Color(field), 0xFF123456u) << int(field);
    }
}

TEST(DimStylesModelTest, AddPickAndDelete) {
    TVLRShared doc;
    DimM model(doc);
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
    EXPECT_EQ(model.DeleteCheck(), DimM::ddDefault);

    // Deleting another style moves its dimensions to the first style.
    ASSERT_TRUE(model.Select(1));
    auto* dim = dynamic_cast<IVLRDimItem*>(
        TVLRFactory::AddBaseDim(doc, 10000, 10000, 50000, 10000, 30000, 5000));
    ASSERT_NE(dim, nullptr);
    dim->SetDimStyle(doc.GetDimStyle(2));
    EXPECT_EQ(model.DeleteCheck(), DimM::ddAsk);
    ASSERT_TRUE(model.Delete());
    EXPECT_EQ(model.Names(), (QStringList{first, "Fine"}));
    EXPECT_EQ(model.Index(), 0);
    EXPECT_EQ(doc.GetActiveDimStyle(), doc.GetDimStyle(1));
    EXPECT_EQ(dim->DimStyle(), doc.GetDimStyle(1));
    ASSERT_TRUE(model.Select(1));
    EXPECT_EQ(doc.GetActiveDimStyle()->ID(), 3);
}

} // namespace
