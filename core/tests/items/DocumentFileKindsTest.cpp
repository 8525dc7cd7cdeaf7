// Whole documents of the real item kinds through the document file's two forms, and the
// internal clipboard with them: every kind comes back as its own class with the same record.

#include "core/document/files/DocumentFile.h"
#include "core/rtl/Json.h"
#include "core/tests/document/DocumentFileUtil.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"

namespace kvt::test {
namespace {

QByteArray Saved(TVLRBaseLabel& aDoc, bool aJson) {
    return SavedDocument(aDoc, aJson);
}
void Load(TVLRBaseLabel& aDoc, const QByteArray& aBytes, bool aJson) {
    LoadDocument(aDoc, aBytes, aJson);
}

class DocumentFileKindsTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        const int64_t line[] = {1000, 2000, 31000, 4000};
        doc->AddBaseLine(line[0], line[1], line[2], line[3]);
        const int64_t poly[] = {0, 0, 10000, 5000, 20000, 0, 30000, 7000};
        doc->AddBasePolyLine(poly);
        doc->AddBaseRectangle(5000, 5000, 20000, 12000);
        const int64_t polygon[] = {0, 0, 9000, 0, 4500, 8000};
        doc->AddBasePolygon(polygon);
        const int64_t bezier[] = {0, 0, 1000, 4000, 3000, 4000, 4000, 0};
        doc->AddBaseBezier(bezier);
        doc->Make(itPoint, {50000, 50000}); // the front end's own point among them
    }
};

TEST_F(DocumentFileKindsTest, RealKindsRoundTripThroughBothForms) {
    const QByteArray binary = Saved(*doc, false);
    TItemsTestLabel fromBinary;
    Load(fromBinary, binary, false);
    ASSERT_EQ(fromBinary.ItemsCount(), 6);
    EXPECT_TRUE(dynamic_cast<TLine*>(fromBinary.GetItem(1)));
    EXPECT_TRUE(dynamic_cast<TPolyLine*>(fromBinary.GetItem(2)));
    EXPECT_TRUE(dynamic_cast<TRectangle*>(fromBinary.GetItem(3)));
    EXPECT_TRUE(dynamic_cast<TPolygon*>(fromBinary.GetItem(4)));
    EXPECT_TRUE(dynamic_cast<TBezier*>(fromBinary.GetItem(5)));
    for (int32_t i = 1; i <= 6; ++i)
        EXPECT_EQ(RecordOf(*fromBinary.GetItem(i)), RecordOf(*doc->GetItem(i))) << i;

    const QByteArray json = Saved(fromBinary, true);
    TItemsTestLabel fromJson;
    Load(fromJson, json, true);
    EXPECT_EQ(Saved(fromJson, false).toHex(' '), binary.toHex(' '));
    TItemsTestLabel again;
    Load(again, Saved(fromJson, false), false);
    EXPECT_EQ(JsonToString(again.GetJson(), 2).toStdString(),
              JsonToString(ParseJson(json), 2).toStdString());
}

TEST_F(DocumentFileKindsTest, PastedKindsMoveOneStepAndKeepTheirRecords) {
    for (int32_t i = 1; i <= 5; ++i)
        doc->AddToSelection(doc->GetItem(i), false);
    doc->CopySelection();
    doc->ClearSelection(false);
    doc->PasteSelection();
    ASSERT_EQ(doc->ItemsCount(), 11);
    EXPECT_EQ(doc->SelectionCount(), 5);
    const int64_t step = doc->BaseMoveInc();
    for (int32_t i = 1; i <= 5; ++i) {
        TVLRBaseItem* original = doc->GetItem(i);
        TVLRBaseItem* pasted = doc->GetItem(6 + i);
        EXPECT_EQ(typeid(*pasted), typeid(*original));
        EXPECT_NE(pasted->InID(), original->InID());
        ASSERT_EQ(pasted->Points().size(), original->Points().size());
        for (size_t p = 0; p < original->Points().size(); ++p) {
            EXPECT_EQ(pasted->Points()[p].bX, original->Points()[p].bX + step);
            EXPECT_EQ(pasted->Points()[p].bY, original->Points()[p].bY + step);
        }
    }
}

} // namespace
} // namespace kvt::test
