// The value-list and question dialogs' models over a real document: which list is shown, when
// the grid is written back and what deleting selects.

#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "draw/document/Shared.h"
#include "draw/dialogs/ListAskModel.h"
#include "draw/dialogs/ListValModel.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

QStringList Values(TVLRShared& aDoc, int aList) {
    return aDoc.Data()->ListVal(aList)->Values();
}

class DataListsModelTest : public ::testing::Test {
protected:
    void AddList(const char* aName, QStringList aValues) {
        ASSERT_TRUE(Doc.Data()->AddListVal(QString::fromLatin1(aName)));
        Doc.Data()->ListVal(Doc.Data()->NumListVal())->AssignValues(aValues);
    }
    TVLRShared Doc;
};

TEST_F(DataListsModelTest, NoListsMeansNothingShownAndNoValueAdded) {
    TListValModel m(*Doc.Data());
    m.Ini();
    EXPECT_EQ(m.Index(), -1);
    EXPECT_EQ(m.Rows(), QStringList{QString()});
    EXPECT_FALSE(m.AddValue());
    EXPECT_EQ(m.Rows().size(), 1);
    EXPECT_FALSE(m.DeleteList());
}

TEST_F(DataListsModelTest, NewListReusesItsEmptyRowThenAppends) {
    TListValModel m(*Doc.Data());
    m.Ini();
    EXPECT_EQ(m.AddList(QString()), anNone);
    ASSERT_EQ(m.AddList(QStringLiteral("Sizes")), anAdded);
    EXPECT_EQ(m.Index(), 0);
    EXPECT_TRUE(m.AddValue());
    EXPECT_EQ(m.Rows().size(), 1);
    EXPECT_TRUE(m.AddValue());
    EXPECT_EQ(m.Rows().size(), 2);
    EXPECT_EQ(m.Row(), 1);
    m.SetValue(0, QStringLiteral("S"));
    m.SetValue(1, QStringLiteral("M"));
    // Names compare without regard to case; the shown list keeps its edits meanwhile.
    EXPECT_EQ(m.AddList(QStringLiteral("SIZES")), anSameName);
    EXPECT_EQ(Doc.Data()->NumListVal(), 1);
    m.Close();
    EXPECT_EQ(Values(Doc, 1), (QStringList{QStringLiteral("S"), QStringLiteral("M")}));
}

TEST_F(DataListsModelTest, EditsAreSavedBeforeAnotherListOrANewOne) {
    AddList("A", {QStringLiteral("a1")});
    AddList("B", {QStringLiteral("b1"), QStringLiteral("b2")});
    TListValModel m(*Doc.Data());
    m.Ini();
    EXPECT_EQ(m.Names(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    m.SetValue(0, QStringLiteral("a1*"));
    m.Choose(1);
    EXPECT_EQ(Values(Doc, 1), QStringList{QStringLiteral("a1*")});
    EXPECT_EQ(m.Rows(), Values(Doc, 2));
    EXPECT_FALSE(m.Modified());
    m.SetRow(0);
    m.DeleteValue();
    ASSERT_EQ(m.AddList(QStringLiteral("C")), anAdded);
    EXPECT_EQ(Values(Doc, 2), QStringList{QStringLiteral("b2")});
    // A one-row grid keeps its row, emptied; an emptied grid stores no values.
    m.Choose(0);
    m.DeleteValue();
    EXPECT_EQ(m.Rows(), QStringList{QString()});
    m.Close();
    EXPECT_TRUE(Values(Doc, 1).isEmpty());
}

TEST_F(DataListsModelTest, DeletingSelectsThePreviousListAndSavesNothingIntoIt) {
    AddList("A", {QStringLiteral("a")});
    AddList("B", {QStringLiteral("b")});
    AddList("C", {QStringLiteral("c")});
    TListValModel m(*Doc.Data());
    m.Ini();
    m.Choose(2);
    m.SetValue(0, QStringLiteral("edited"));
    ASSERT_TRUE(m.DeleteList());
    // The previous list is shown with its own values: the deleted grid went with its list.
    EXPECT_EQ(m.Index(), 1);
    EXPECT_EQ(m.Rows(), QStringList{QStringLiteral("b")});
    m.Choose(0);
    ASSERT_TRUE(m.DeleteList());
    EXPECT_EQ(m.Index(), 0); // the first went: the new first
    EXPECT_EQ(m.Names(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(Values(Doc, 1), QStringList{QStringLiteral("b")});
    ASSERT_TRUE(m.DeleteList());
    EXPECT_EQ(m.Index(), -2);
    EXPECT_EQ(m.Rows(), QStringList{QString()});
    EXPECT_FALSE(m.AddValue());
    EXPECT_EQ(Doc.Data()->NumListVal(), 0);
}

TEST_F(DataListsModelTest, QuestionsChangeAtOnceAndDeleteClearsTheFields) {
    TListAskModel m(*Doc.Data());
    m.Ini();
    EXPECT_EQ(m.Index(), -1);
    m.SetText(QStringLiteral("ignored"));
    EXPECT_EQ(m.Text(), QString());
    ASSERT_EQ(m.Add(QStringLiteral("Date")), anAdded);
    EXPECT_EQ(m.Add(QStringLiteral("date")), anSameName);
    EXPECT_EQ(m.Type(), -1);
    m.SetText(QStringLiteral("Delivery date?"));
    m.SetType(atDateTime);
    const TKVAskField* date = Doc.Data()->Questions(1);
    EXPECT_EQ(date->Question(), QStringLiteral("Delivery date?"));
    EXPECT_EQ(date->AskType(), atDateTime);
    ASSERT_EQ(m.Add(QStringLiteral("Qty")), anAdded);
    m.SetType(atInteger);
    // Reopened: both questions as they were left.
    TListAskModel again(*Doc.Data());
    again.Ini();
    EXPECT_EQ(again.Text(), QStringLiteral("Delivery date?"));
    EXPECT_EQ(again.Type(), int(atDateTime));
    again.Choose(1);
    EXPECT_EQ(again.Type(), int(atInteger));
    ASSERT_TRUE(again.Delete());
    EXPECT_EQ(again.Index(), 0);
    EXPECT_EQ(again.Text(), QStringLiteral("Delivery date?"));
    ASSERT_TRUE(again.Delete());
    EXPECT_EQ(again.Text(), QString());
    EXPECT_EQ(again.Type(), -1);
    EXPECT_EQ(Doc.Data()->NumQuestions(), 0);
    EXPECT_FALSE(again.Delete());
}

} // namespace
