#include "core/rtl/SqlDataSet.h"
#include "core/tests/merge_common/MergeDb.h"
#include "draw/items/Codes2D.h"
#include "draw/tests/document/SharedFixture.h"
#include "draw/tests/items/ItemsFixture.h"

#include <set>
#include <utility>

namespace kvt::test {
namespace {

class SharedMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.Measure()->SetWidth(20);
        doc.Measure()->SetHeight(10);
        doc.Measure()->SetRows(3);
        doc.Measure()->SetColumns(4);
    }

    TVLRQRCode* Code(TKVTFillType aFill, const QString& aName) {
        auto* code = doc.NewItem<TVLRQRCode>(false);
        code->SetBase(1, 1000, 1000);
        code->SetData(aFill, aName, QString());
        doc.CalcPending();
        return code;
    }

    TVLRShared doc;
    TScriptedDialogs& dialogs = InstallScripted(doc);
};

TEST_F(SharedMergeTest, NothingBoundMakesNoCloneAndShowsNothing) {
    doc.NewItem<TVLRQRCode>(false);
    // Clones of an earlier preparation go all the same.
    doc.NewItem<TVLRQRCode>(true);
    ASSERT_EQ(doc.GetPreviewCount(), 1);
    doc.CheckPrintData();
    EXPECT_EQ(doc.GetPreviewCount(), 0);
    EXPECT_TRUE(dialogs.Log.isEmpty());
}

// The preparation makes no clone; filling a sheet makes one stand-in per bound, printable item,
// whatever the sheet's twelve slots, and each label the sheet draws (the two records') finds
// its record in the stand-ins as it is drawn.
TEST_F(SharedMergeTest, EveryBoundPrintableItemHasOneStandInFilledAsEachLabelIsDrawn) {
    BindSampleData(doc);
    TVLRQRCode* a = Code(ftField, QStringLiteral("len"));
    TVLRQRCode* b = Code(ftField, QStringLiteral("len"));
    Code(ftField, QStringLiteral("len"))->SetOptions({lopPrint});   // hidden
    Code(ftField, QStringLiteral("len"))->SetOptions({lopVisible}); // not printed
    Code(ftNone, QString());                                        // not bound

    doc.CheckPrintData();
    EXPECT_EQ(doc.GetPreviewCount(), 0);
    ASSERT_EQ(doc.PrintInfo()->LabelsToPrint(), 2);
    doc.GoToPage(1, true, false);
    ASSERT_EQ(doc.GetPreviewCount(), 2);
    for (int32_t n = 0; n < 2; ++n) {
        const TVLRBaseItem* standIn = doc.GetPreview(n + 1);
        EXPECT_EQ(standIn->aRow(), KEachCell);
        EXPECT_EQ(dynamic_cast<const IKVTData&>(*standIn).FillName(),
                  dynamic_cast<IKVTData&>(n == 0 ? *a : *b).FillName());
        EXPECT_EQ(doc.PreviewClone((n == 0 ? a : b)->InID(), 3, 4), standIn);
    }
    QStringList drawn;
    doc.VisitPageLabels([&](int32_t aRow, int32_t aCol) {
        for (TVLRQRCode* item : {a, b}) {
            auto* standIn = dynamic_cast<TVLRQRCode*>(
                doc.PreviewClone(item->InID(), int16_t(aRow), int16_t(aCol)));
            ASSERT_NE(standIn, nullptr);
            drawn << QStringLiteral("%1,%2 %3").arg(aRow).arg(aCol).arg(standIn->Code());
        }
    });
    EXPECT_EQ(drawn, QStringList({"1,1 1234 mm", "1,1 1234 mm", "1,2 99 mm", "1,2 99 mm"}));
    EXPECT_EQ(doc.ItemsCount(), 5);
    EXPECT_TRUE(dialogs.Log.isEmpty());

    // A second preparation drops the stand-ins; the sheet filled again has its own.
    doc.CheckPrintData();
    EXPECT_EQ(doc.GetPreviewCount(), 0);
    doc.GoToPage(1, true, false);
    EXPECT_EQ(doc.GetPreviewCount(), 2);
}

TEST_F(SharedMergeTest, ListsThenQuestionsOnlyActiveOnesInIndexOrder) {
    TVLRData& d = *doc.Data();
    for (const char* name : {"L1", "L2", "L3"})
        d.CreateListVal()->SetName(QString::fromLatin1(name));
    struct {
        const char* Name;
        TKVTAskType Type;
    } questions[] = {{"Q1", atNumber}, {"Q2", atText}, {"Q3", atInteger}};
    for (const auto& q : questions) {
        TKVAskField* field = d.CreateAskField();
        field->SetName(QString::fromLatin1(q.Name));
        field->SetAskType(q.Type);
        field->SetQuestion(QStringLiteral("Ask ") + QString::fromLatin1(q.Name));
    }
    d.Questions(1)->SetAnsNumber(1.25);
    d.Questions(2)->SetAnsText(QStringLiteral("before"));
    // L2 and Q3 inactive.
    for (int32_t i : {1, 3}) {
        d.ListVal(i)->SetActive(true);
        d.Questions(i == 3 ? 2 : 1)->SetActive(true);
    }

    dialogs.Ok = false;
    doc.GetListValues();
    doc.GetAskValues();
    EXPECT_EQ(dialogs.Log, QStringList({"List L1", "List L3", "Answer Q1", "Text Ask Q2"}));
    EXPECT_EQ(dialogs.Shown, QStringList({"Answer:", "before"}));
    // Cancelled: the stored answers stay.
    EXPECT_EQ(d.Questions(1)->AnsNumber(), 1.25);
    EXPECT_EQ(d.Questions(2)->AnsText(), "before");
    EXPECT_EQ(d.ListVal(1)->AnsText(), "");

    dialogs.Ok = true;
    doc.GetListValues();
    doc.GetAskValues();
    EXPECT_EQ(d.Questions(1)->AnsNumber(), 2.5);
    EXPECT_EQ(d.Questions(2)->AnsText(), "typed");
    EXPECT_EQ(d.ListVal(1)->AnsText(), "chosen L1");
    EXPECT_EQ(d.ListVal(2)->AnsText(), "");
    EXPECT_EQ(d.ListVal(3)->AnsText(), "chosen L3");
}

// A preparation asks only for the lists and questions that printable items are bound to.
TEST_F(SharedMergeTest, PreparationAsksForTheListsAndQuestionsItemsUse) {
    TVLRData& d = *doc.Data();
    d.SetLinkData(true);
    for (const char* name : {"L1", "L2"})
        d.CreateListVal()->SetName(QString::fromLatin1(name));
    for (const char* name : {"Q1", "Q2"}) {
        TKVAskField* field = d.CreateAskField();
        field->SetName(QString::fromLatin1(name));
        field->SetAskType(atText);
        field->SetQuestion(QStringLiteral("Ask ") + QString::fromLatin1(name));
    }
    Code(ftList, QStringLiteral("L2"));
    Code(ftAsk, QStringLiteral("Q1"));
    Code(ftAsk, QStringLiteral("Q2"))->SetOptions({lopVisible}); // not printed: not asked

    doc.CheckPrintData();
    EXPECT_EQ(dialogs.Log, QStringList({"List L2", "Text Ask Q1"}));
    // An answer is the run's, not a label's: every slot of the sheet shows one clone of each
    // bound item.
    doc.GoToPage(1, true, false);
    ASSERT_EQ(doc.GetPreviewCount(), 2);
    for (int32_t i = 1; i <= 2; ++i) {
        const TVLRBaseItem* clone = doc.GetPreview(i);
        EXPECT_EQ(clone->aRow(), KEveryCell);
        EXPECT_EQ(doc.PreviewClone(clone->InID(), 3, 4), clone);
    }
}

// Codes bound to a field of a real SQLite file: the first sheet's labels show records 1 to 12
// in reading order (rows outside, columns inside), the second sheet's the next twelve.
TEST_F(SharedMergeTest, SheetsOfCodesBoundToAnSqliteFileShowTheirRecords) {
    std::vector<TOrderRow> orders;
    for (int i = 1; i <= 30; ++i)
        orders.push_back({i, QStringLiteral("Customer %1").arg(i), 1.0, true, 1, QByteArray()});
    TMergeDb db(orders, {});
    TSqlDataSet master(db.Db(), QStringLiteral("SELECT id, customer FROM orders ORDER BY id"),
                       QStringLiteral("Orders"));
    master.Open();
    doc.Data()->Datasets()->Add()->SetDataset(&master);
    doc.Data()->SetDataSel(QStringLiteral("Orders"));
    doc.Data()->SetLinkData(true);
    Code(ftField, QStringLiteral("customer"));

    doc.CheckPrintData();
    for (int32_t page : {1, 2}) {
        SCOPED_TRACE(page);
        doc.GoToPage(page, true, false);
        ASSERT_EQ(doc.GetPreviewCount(), 1);
        auto* standIn = dynamic_cast<TVLRQRCode*>(doc.GetPreview(1));
        ASSERT_NE(standIn, nullptr);
        int32_t drawn = 0;
        doc.VisitPageLabels([&](int32_t aRow, int32_t aCol) {
            const int32_t label = (aRow - 1) * 4 + aCol;
            EXPECT_EQ(standIn->Code(), QStringLiteral("Customer %1").arg((page - 1) * 12 + label));
            ++drawn;
        });
        EXPECT_EQ(drawn, 12);
    }
    doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
}

TEST(SharedPrinterTest, StoredNameFirstThenIndex) {
    const QStringList printers = {QStringLiteral("Office"), QStringLiteral("Labels")};
    struct TCase {
        const char* Name;
        int32_t Index;
        int32_t Row;
    } cases[] = {
        {"", 1, 1},      {"", 0, 0},       {"", -1, -1},
        {"", 2, -1},     {"Labels", 0, 1}, // the name wins over an index from another machine
        {"Gone", 0, -1},                   // a stored name not installed: nothing, not a guess
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TVLRShared::ResolvePrinter(printers, QString::fromLatin1(c.Name), c.Index),
                  c.Row);
    }
    EXPECT_EQ(TVLRShared::ResolvePrinter({}, QString(), 0), -1);
}

TEST(SharedPrinterTest, NoResolvablePrinterChangesNothing) {
    TVLRShared doc;
    doc.PrintInfo()->SetPrinterName(QStringLiteral("No such printer here"));
    doc.ResetPrinter();
    EXPECT_TRUE(doc.CurrentPrinter().isEmpty());
    doc.PrintInfo()->SetPrinterName(QString());
    doc.PrintInfo()->SetPrinterIndex(1000000);
    doc.ResetPrinter();
    EXPECT_TRUE(doc.CurrentPrinter().isEmpty());
}

} // namespace
} // namespace kvt::test
