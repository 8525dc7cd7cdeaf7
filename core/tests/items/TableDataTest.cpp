// A table filled from a detail of the data source: the same orders and lines once as an SQLite
// file read through Qt SQL and once as a JSON source. Rows, footer statistics, the print
// state's counters and the print positions.

#include "core/document/merge/Data.h"
#include "core/rtl/Format.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/items/TableFixture.h"
#include "core/tests/merge_common/MergeDb.h"

#include <memory>

namespace kvt::test {
namespace {

// Order 1 has the eight prices of the footer cases, order 2 no lines, order 3 three lines,
// order 4 more lines than the usual 50 positions.
const double kPrices1[] = {2, 4, 4, 4, 5, 5, 7, 9};
const double kPrices3[] = {1.5, 2.5, 3.5};

std::vector<TLineRow> Lines(int32_t aExtra) {
    std::vector<TLineRow> lines;
    for (const double p : kPrices1)
        lines.push_back({1, 1, p});
    for (const double p : kPrices3)
        lines.push_back({3, 1, p});
    for (int32_t i = 0; i < aExtra; ++i)
        lines.push_back({4, i, 1.0});
    return lines;
}

QString JsonOf(const std::vector<TLineRow>& aLines) {
    QString json = QStringLiteral("{\"orders\":[");
    for (int id = 1; id <= 4; ++id) {
        json += QStringLiteral("%1{\"id\":%2,\"lines\":[").arg(id > 1 ? "," : "").arg(id);
        bool first = true;
        for (const TLineRow& l : aLines)
            if (l.OrderId == id) {
                json += QStringLiteral("%1{\"qty\":%2,\"price\":%3}")
                            .arg(first ? "" : ",")
                            .arg(l.Qty)
                            .arg(l.Price);
                first = false;
            }
        json += QStringLiteral("]}");
    }
    return json + QStringLiteral("]}");
}

enum TSource { srcSqlite, srcJson };

// The document's data source over one of the two sources, positioned on order 1.
class TableData : public TableTest, public ::testing::WithParamInterface<TSource> {
protected:
    void SetUp() override {
        TableTest::SetUp();
        const std::vector<TLineRow> lines = Lines(120);
        TVLRData& d = *doc->Data();
        if (GetParam() == srcSqlite) {
            if (!db) {
                std::vector<TOrderRow> orders = DefaultOrders();
                orders.push_back({4, QStringLiteral("Dan"), 1.0, true, 1, QByteArray()});
                db = std::make_unique<TMergeDb>(orders, lines);
            }
            master = std::make_unique<TSqlDataSet>(
                db->Db(), QStringLiteral("SELECT id FROM orders ORDER BY id"),
                QStringLiteral("orders"));
            detail = std::make_unique<TSqlDataSet>(
                db->Db(),
                QStringLiteral("SELECT qty, price FROM lines WHERE order_id = :id ORDER BY rowid"),
                master.get(), QStringLiteral("Lines"));
            master->Open();
            detail->Open();
            TVLRDatasetItem* b = d.Datasets()->Add();
            b->SetDataset(master.get());
            b->DataDetails()->Add()->SetDataset(detail.get());
        } else {
            d.SetJson(JsonOf(lines));
        }
        d.SetDataSel(QStringLiteral("orders"));
        d.SetLinkData(true);
        d.SetFormatSettings(DefaultFormatSettings());
        d.Reset();
    }

    // The document first: its bindings point at the datasets.
    void TearDown() override { doc.reset(); }

    // A table fed by the lines, one "price" column per footer statistic.
    TTable* PriceTable(std::initializer_list<TKVTFooter> aFooters) {
        TTable* t = NewTable(50000);
        t->SetDetail(QStringLiteral("lines"));
        for (const TKVTFooter f : aFooters) {
            TVLRColumn* c = t->AddColumn(QStringLiteral("Price"), QStringLiteral("price"));
            c->SetFormat(QStringLiteral("0.00"));
            c->ColumnFoot()->SetFooter(f);
            c->ColumnFoot()->SetFormat(QStringLiteral("0.00"));
        }
        return t;
    }

    // One file for the whole suite (filling it is the slow part); the connection outlives
    // every test's datasets.
    static void TearDownTestSuite() { db.reset(); }
    static inline std::unique_ptr<TMergeDb> db;
    std::unique_ptr<TSqlDataSet> master;
    std::unique_ptr<TSqlDataSet> detail;
};

TEST_P(TableData, RowsAndFooterStatistics) {
    const struct {
        TKVTFooter Footer;
        const char* Text;
    } cases[] = {{foCount, "8.00"},    {foMin, "2.00"},    {foMax, "9.00"},
                 {foSum, "40.00"},     {foMean, "5.00"},   {foMedian, "4.50"},
                 {foVariance, "4.57"}, {foStdDev, "2.14"}, {foNone, ""}};
    TTable* t =
        PriceTable({foCount, foMin, foMax, foSum, foMean, foMedian, foVariance, foStdDev, foNone});
    t->FillTable(true, false);
    const std::vector<int32_t> editor = t->PosDraw();
    ASSERT_TRUE(t->GetIsData());
    t->FillData(true);
    EXPECT_EQ(t->PrintCount(), 8);
    EXPECT_EQ(t->DrawState(), dsPrint);
    EXPECT_EQ(t->UpdateIndex(), -1);
    for (int32_t r = 1; r <= 8; ++r)
        EXPECT_EQ(t->GetColumn(1)->GetLineTxt(r + 2).aTxt, FormatFloat(u"0.00", kPrices1[r - 1]))
            << "row " << r;
    for (int32_t i = 1; i <= t->ColumnCount(); ++i)
        EXPECT_EQ(t->GetColumn(i)->GetLineTxt(2).aTxt, QString::fromLatin1(cases[i - 1].Text))
            << "footer " << int(cases[i - 1].Footer);
    EXPECT_EQ(t->PosCount(), 2 + 1 + 8);
    EXPECT_EQ(t->LineCount(), 8 + 3);
    EXPECT_EQ(t->PosDraw(), editor) << "the editor layout is kept";
}

TEST_P(TableData, DetailWithoutRowsLeavesTheLines) {
    TTable* t = PriceTable({foSum});
    TVLRColumn* c = t->GetColumn(1);
    c->AssignTxtLine(QStringLiteral("kept"), 3);
    c->AssignTxtLine(QStringLiteral("footer"), 2);
    doc->Data()->Next();
    EXPECT_FALSE(t->GetIsData());
    t->FillData(true);
    EXPECT_EQ(t->PrintCount(), 0);
    EXPECT_EQ(t->DrawState(), dsPrint);
    EXPECT_EQ(c->GetLineTxt(3).aTxt, QStringLiteral("kept"));
    EXPECT_EQ(c->GetLineTxt(2).aTxt, QStringLiteral("footer"));
}

TEST_P(TableData, LineCountOfThePrintRun) {
    const struct {
        bool FixedSize;
        int32_t Lines;
    } cases[] = {{true, 7}, {false, 6}};
    for (const auto& k : cases) {
        TTable* t = PriceTable({foSum});
        t->Title()->SetVisible(true);
        t->SetFixedSize(k.FixedSize);
        doc->Data()->SetPos(3);
        t->FillData(true);
        ASSERT_EQ(t->PrintCount(), 3);
        EXPECT_EQ(t->LineCount(), k.Lines) << k.FixedSize;
        EXPECT_EQ(t->GetColumn(1)->GetLineTxt(5).aTxt, QStringLiteral("3.50"));
    }
}

TEST_P(TableData, PrintPositionsOnlyGrowAndMinusOneEndsTheRows) {
    const struct {
        bool Header;
        int32_t PrintCount;
    } cases[] = {{true, 2}, {false, 3}};
    for (const auto& k : cases) {
        TTable* t = PriceTable({foNone});
        t->GetColumn(1)->ColumnHead()->SetVisible(k.Header);
        t->FillData(true);
        ASSERT_EQ(t->PrintCount(), 8);
        t->SetLinePos(2, 700);
        t->SetLinePos(2, 500);
        EXPECT_EQ(t->GetLinePos(2), 700) << "the print table only grows";
        t->SetLinePos(2, -1);
        EXPECT_EQ(t->PrintCount(), k.PrintCount) << k.Header;
        EXPECT_EQ(t->GetLinePos(2), 0);
        t->SetDrawState(dsLabel);
        t->SetLinePos(2, 500);
        EXPECT_EQ(t->GetLinePos(2), 500) << "the editor's table takes any value";
    }
}

// More rows than the usual 50 positions: the print table holds a position for every line
// the renderers walk.
TEST_P(TableData, LongDetailGetsEveryPrintPosition) {
    TTable* t = PriceTable({foCount});
    t->Title()->SetVisible(true);
    doc->Data()->SetPos(4);
    t->FillData(true);
    ASSERT_EQ(t->PrintCount(), 120);
    EXPECT_EQ(t->GetColumn(1)->GetLineTxt(2).aTxt, QStringLiteral("120.00"));
    EXPECT_EQ(t->GetColumn(1)->GetLineTxt(122).aTxt, QStringLiteral("1.00"));
    const int32_t lines = t->LineCount();
    EXPECT_EQ(lines, 124);
    ASSERT_GE(t->PosPrint().size(), static_cast<size_t>(std::max(lines, t->PosCount())));
    for (int32_t i = 0; i < lines; ++i)
        t->SetLinePos(i, 1000 * (i + 1));
    EXPECT_EQ(t->GetLinePos(lines - 1), 1000 * lines);
}

INSTANTIATE_TEST_SUITE_P(Sources, TableData, ::testing::Values(srcSqlite, srcJson),
                         [](const ::testing::TestParamInfo<TSource>& aInfo) {
                             return aInfo.param == srcSqlite ? std::string("Sqlite")
                                                             : std::string("Json");
                         });

} // namespace
} // namespace kvt::test
