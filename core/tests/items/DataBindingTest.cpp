// How a field reference picked by the user binds a data-bound item.
#include "core/items/DataBinding.h"

#include <gtest/gtest.h>

using namespace kvt;

TEST(DataBindingTest, ReferencesBindByTheirMarker)
{
    struct Case {
        TKVTFillType given;
        QString reference;
        TBindingMarkers markers;
        TKVTFillType type;
        QString field;
    };
    const Case cases[] = {
        {ftNone, "~Qty", TBindingMarkers::All, ftField, "Qty"},
        {ftNone, "@C", TBindingMarkers::All, ftCounter, "C"},
        {ftNone, "{price", TBindingMarkers::All, ftJson, "price"},
        {ftNone, "?Who", TBindingMarkers::All, ftAsk, "Who"},
        {ftNone, "=Sizes", TBindingMarkers::All, ftList, "Sizes"},
        {ftCsv, "=Sizes", TBindingMarkers::NoList, ftCsv, "=Sizes"},
        {ftCsv, "^Col", TBindingMarkers::All, ftCsv, "^Col"},
        {ftNone, "-Unassign-", TBindingMarkers::All, ftNone, ""},
        {ftField, "Unassign", TBindingMarkers::All, ftNone, ""},
        {ftField, "UnassignedQty", TBindingMarkers::All, ftField, "UnassignedQty"},
        {ftField, "~Unassigned", TBindingMarkers::All, ftField, "Unassigned"},
        {ftNone, "", TBindingMarkers::All, ftNone, ""},
        {ftCsv, "6Photo", TBindingMarkers::Image, ftImg64, "Photo"},
        {ftCsv, "[Logo", TBindingMarkers::Image, ftField, "Logo"},
        {ftCsv, "~Logo", TBindingMarkers::Image, ftCsv, "~Logo"},
        {ftCsv, "-Unassign-", TBindingMarkers::Image, ftNone, ""},
        {ftNone, "6Photo", TBindingMarkers::All, ftNone, "6Photo"},
    };
    for (const Case& c : cases) {
        const TDataBinding b = ParseDataBinding(c.given, c.reference, c.markers);
        EXPECT_EQ(b.FillType, c.type) << c.reference.toStdString();
        EXPECT_EQ(b.Field, c.field) << c.reference.toStdString();
    }
}
