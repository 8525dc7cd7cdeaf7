// The merge run: preparing it, stepping label by label, positioning at a sheet and filling the
// preview clones of a sheet, checked against the label-by-label print path.

#include "TestLabel.h"
#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <random>

namespace kvt {
namespace {

using test::TTestDataItem;
using test::TTestLabel;

// The merge fixture: a 3 x 2 sheet whose first sheet starts at row 2, column 1, two copies of
// every record, a CSV file of ten records (id, copies) and one item bound to the id.
class MergePaging : public ::testing::Test {
protected:
    MergePaging() {
        doc.Measure()->SetRows(3);
        doc.Measure()->SetColumns(2);
        doc.PrintInfo()->SetFirstRow(2);
        doc.PrintInfo()->SetFirstCol(1);
        doc.PrintInfo()->SetRepetition(2);
        doc.Data()->SetFormatSettings(DefaultFormatSettings());
        QByteArray csv = "id,copies\n";
        for (int i = 1; i <= 10; ++i)
            csv += QByteArray::number(i) + ',' + QByteArray::number(i % 4) + '\n';
        const QString path = fDir.filePath(QStringLiteral("records.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv);
        f.close();
        doc.Data()->SetCsvData(path, true, scvComma, scqDoubleQuotes);
        doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
        doc.Data()->SetLinkData(true);
        item = doc.AddDataItem(ftJson, QStringLiteral("id"));
    }

    TVLRCounter* AddCounter(const QString& aName, int64_t aFrom, int64_t aTo, int16_t aRepeat = 1) {
        TVLRCounter* c = TVLRCounter::Create(&doc);
        c->SetName(aName);
        c->SetNumFrom(aFrom);
        c->SetNumTo(aTo);
        c->SetRepetition(aRepeat);
        c->CalcNumLabs();
        return c;
    }

    // The texts every data item shows, label by label, as printing reads them.
    std::vector<QStringList> PrintedLabels() {
        std::vector<QStringList> labels(1);
        doc.GoToPage(1, false, false);
        for (int32_t n = 1; n <= doc.PrintInfo()->LabelsToPrint(); ++n) {
            QStringList texts;
            for (int32_t i = 1; i <= doc.GetItemsCount(); ++i)
                if (auto* d = dynamic_cast<TTestDataItem*>(doc.GetItem(i)))
                    texts << (doc.Data()->IsValidData(d->Fill, d->Name)
                                  ? doc.DataValue(d->Name, d->Format, d->Fill)
                                  : QString());
            labels.push_back(texts);
            doc.NextData();
        }
        return labels;
    }

    // The label number of cell (row, col) of sheet aPage.
    int64_t LabelAt(int32_t aPage, int32_t aRow, int32_t aCol) {
        const TVLRBasePrintInfo& p = *doc.PrintInfo();
        const int64_t cols = doc.Measure()->Columns();
        if (aPage == 1) return (aRow - p.FirstRow()) * cols + (aCol - p.FirstCol()) + 1;
        return p.FirstPageLabels() + int64_t(p.LabelsPerPage()) * (aPage - 2) + (aRow - 1) * cols +
               aCol;
    }

    // Previews the sheets in this order and checks every label the sheet draws against the
    // printed labels: the texts its stand-ins hold as the label is drawn.
    void PreviewMatchesPrint(const std::vector<int32_t>& aPages) {
        doc.CheckPrintData();
        const std::vector<QStringList> printed = PrintedLabels();
        doc.CheckPrintData();
        const int64_t labels = doc.PrintInfo()->LabelsToPrint();
        for (int32_t page : aPages) {
            SCOPED_TRACE(testing::Message() << "sheet " << page);
            doc.GoToPage(page, true, false);
            // One stand-in per data item, in item order, whatever the sheet's size.
            std::vector<TTestDataItem*> standIns;
            for (int32_t i = 1; i <= doc.GetPreviewCount(); ++i)
                standIns.push_back(static_cast<TTestDataItem*>(doc.GetPreview(i)));
            ASSERT_EQ(standIns.size(), size_t(doc.GetItemsCount()));
            int32_t drawn = 0;
            doc.VisitPageLabels([&](int32_t aRow, int32_t aCol) {
                const int64_t n = LabelAt(page, aRow, aCol);
                ASSERT_GE(n, 1);
                ASSERT_LE(n, labels);
                QStringList texts;
                for (TTestDataItem* s : standIns)
                    texts << s->Filled.value(s->Filled.size() - 1, QStringLiteral("-"));
                EXPECT_EQ(texts, printed[size_t(n)]) << "cell " << aRow << "," << aCol;
                ++drawn;
            });
            const int64_t first = LabelAt(page, page == 1 ? doc.PrintInfo()->FirstRow() : 1,
                                          page == 1 ? doc.PrintInfo()->FirstCol() : 1);
            const int64_t onSheet =
                page == 1 ? doc.PrintInfo()->FirstPageLabels() : doc.PrintInfo()->LabelsPerPage();
            EXPECT_EQ(drawn, std::min<int64_t>(onSheet, labels - first + 1));
        }
    }

    QTemporaryDir fDir;
    TTestLabel doc;
    TTestDataItem* item;
};

TEST_F(MergePaging, SheetsOfTheCsvRun) {
    doc.CheckPrintData();
    const TVLRBasePrintInfo& p = *doc.PrintInfo();
    EXPECT_EQ(p.FillType(), ftCsv);
    EXPECT_EQ(p.LabelsToPrint(), 20);
    EXPECT_EQ(p.PagesToPrint(), 4);
    EXPECT_EQ(p.LastPageFill(), -1);
    EXPECT_EQ(doc.GetPreviewCount(), 0) << "none before a sheet is filled";
    doc.GoToPage(3, false, false);
    EXPECT_EQ(p.CurrentLabel(), 11);
    EXPECT_EQ(p.CurrentPage(), 3);
    EXPECT_EQ(doc.Data()->PosRepeat(), 1);
    EXPECT_EQ(doc.DataValue(QStringLiteral("id"), {}, ftJson), QStringLiteral("6"));
    doc.NextData();
    EXPECT_EQ(doc.Data()->PosRepeat(), 2);
    doc.GoToPage(2, false, false);
    EXPECT_EQ(p.CurrentLabel(), 5);
    EXPECT_EQ(doc.DataValue(QStringLiteral("id"), {}, ftJson), QStringLiteral("3"));
}

// A sheet asked for beyond the last one of the run is the last one, as a sheet below 1 is the
// first: the run never stands on a label it does not print.
TEST_F(MergePaging, PagesOutsideTheRunAreItsEnds) {
    for (bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "FieldRepeat" : "Repetition");
        doc.Data()->SetFieldRepeat(repeat ? QStringLiteral("copies") : QString());
        doc.CheckPrintData();
        const TVLRBasePrintInfo& p = *doc.PrintInfo();
        const int32_t last = p.PagesToPrint();
        ASSERT_GT(last, 1);
        const struct {
            int32_t asked;
            int32_t page;
        } cases[] = {{99, last},
                     {last + 1, last},
                     {std::numeric_limits<int32_t>::max(), last},
                     {0, 1},
                     {-5, 1}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.asked);
            doc.GoToPage(c.page, false, false);
            const int32_t label = p.CurrentLabel();
            const QString value = doc.DataValue(QStringLiteral("id"), {}, ftJson);
            doc.GoToPage(2, false, false); // elsewhere first, so nothing is kept by chance
            doc.GoToPage(c.asked, false, false);
            EXPECT_EQ(p.CurrentPage(), c.page);
            EXPECT_EQ(p.CurrentLabel(), label);
            EXPECT_LE(p.CurrentLabel(), p.LabelsToPrint());
            EXPECT_EQ(doc.DataValue(QStringLiteral("id"), {}, ftJson), value);
            doc.GoToPage(c.asked, true, false);
            EXPECT_EQ(p.LastPageFill(), c.page) << "the sheet filled is the one positioned";
        }
    }
}

TEST_F(MergePaging, KeepAndRefill) {
    doc.CheckPrintData();
    doc.GoToPage(3, false, false);
    doc.NextData(); // somewhere inside the sheet
    doc.GoToPage(3, true, true);
    const TVLRBasePrintInfo& p = *doc.PrintInfo();
    EXPECT_EQ(p.CurrentLabel(), 11) << "kept";
    EXPECT_EQ(p.LastPageFill(), 3) << "but filled";
    EXPECT_EQ(doc.Data()->PosRepeat(), 2) << "after the six labels of the sheet, one more";
    ASSERT_EQ(doc.GetPreviewCount(), 1) << "one stand-in for the six labels";
    const TVLRBaseItem* standIn = doc.GetPreview(1);
    doc.FillDataPage(3); // the sheet filled last: nothing
    EXPECT_EQ(doc.GetPreview(1), standIn);
    EXPECT_EQ(p.CurrentLabel(), 11) << "filling leaves the current label";
}

TEST_F(MergePaging, PreviewOutOfOrderMatchesPrint) {
    AddCounter(QStringLiteral("N"), 1, 1000, 3);
    doc.AddDataItem(ftCounter, QStringLiteral("N"));
    for (bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "FieldRepeat" : "Repetition");
        doc.Data()->SetFieldRepeat(repeat ? QStringLiteral("copies") : QString());
        PreviewMatchesPrint({3, 1, 2, 4, 2});
        EXPECT_EQ(doc.PrintInfo()->FillType(), ftCsvCount);
    }
}

TEST_F(MergePaging, CounterOnlyRun) {
    doc.Data()->SetLinkData(false);
    doc.Data()->SetDataSel(QString());
    doc.PrintInfo()->SetRepetition(1);
    doc.PrintInfo()->SetFirstRow(1);
    doc.PrintInfo()->SetNumLabs(10);
    item->SetData(ftCounter, QStringLiteral("C"), {});
    TVLRCounter* c = AddCounter(QStringLiteral("C"), 1, 50);
    doc.CheckPrintData();
    const TVLRBasePrintInfo& p = *doc.PrintInfo();
    EXPECT_EQ(p.FillType(), ftCounter);
    EXPECT_EQ(p.LabelsToPrint(), 50);
    EXPECT_TRUE(c->Active());
    doc.AddDataItem(ftCounter, QStringLiteral("c"));
    doc.CheckPrintData();
    EXPECT_EQ(p.LabelsToPrint(), 50) << "a second item on the same counter changes nothing";
    EXPECT_EQ(p.PagesToPrint(), 9);
    // Sheet 3 shown first carries its own numbers, not those of the sheet shown before.
    doc.GoToPage(3, false, false);
    EXPECT_EQ(p.CurrentLabel(), 13);
    EXPECT_EQ(doc.DataValue(QStringLiteral("C"), {}, ftCounter), QStringLiteral("13"));
    PreviewMatchesPrint({3, 1, 9, 2});
}

TEST_F(MergePaging, WithoutLinkingNumLabsTimesRepetition) {
    doc.Data()->SetLinkData(false);
    doc.PrintInfo()->SetNumLabs(7);
    doc.CheckPrintData();
    EXPECT_EQ(doc.PrintInfo()->LabelsToPrint(), 14);
    EXPECT_EQ(doc.PrintInfo()->FillType(), ftCsv) << "from the source's kind";
    EXPECT_EQ(doc.DataValue(QStringLiteral("id"), {}, ftJson), QStringLiteral("id"));
}

// A run of records prints each record once: a counter numbers as many labels as the records
// are, past its designed end or short of it, and its stored range stays as designed. Unlinked,
// the counter's own range is the run again.
TEST_F(MergePaging, JsonWithCountersAdvancesBoth) {
    doc.Data()->SetJson(QStringLiteral(R"({"r":[{"id":"a"},{"id":"b"},{"id":"c"}]})"));
    doc.Data()->SetDataSel(QStringLiteral("r"));
    doc.PrintInfo()->SetRepetition(1);
    TVLRCounter* c = AddCounter(QStringLiteral("N"), 5, 9);
    doc.AddDataItem(ftCounter, QStringLiteral("N"));
    const struct {
        int64_t To;
        int16_t Repeat;
        std::vector<QStringList> Labels;
    } cases[] = {
        {9, 1, {{}, {"a", "5"}, {"b", "6"}, {"c", "7"}}},
        {6, 1, {{}, {"a", "5"}, {"b", "6"}, {"c", "7"}}},
        {1000, 1, {{}, {"a", "5"}, {"b", "6"}, {"c", "7"}}},
        {5, 2, {{}, {"a", "5"}, {"b", "5"}, {"c", "6"}}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << "to " << t.To << " repeat " << t.Repeat);
        c->SetNumTo(t.To);
        c->SetRepetition(t.Repeat);
        doc.CheckPrintData();
        EXPECT_EQ(doc.PrintInfo()->FillType(), ftJsonCount);
        EXPECT_EQ(doc.PrintInfo()->LabelsToPrint(), 3);
        EXPECT_EQ(doc.PrintInfo()->PagesToPrint(), 1);
        EXPECT_EQ(PrintedLabels(), t.Labels);
        // Sheet 1 gone to again numbers from the start.
        doc.GoToPage(1, false, false);
        EXPECT_EQ(doc.DataValue(QStringLiteral("N"), {}, ftCounter), QStringLiteral("5"));
        EXPECT_EQ(c->NumFrom(), 5);
        EXPECT_EQ(c->NumTo(), t.To);
    }
    doc.Data()->SetLinkData(false);
    doc.PrintInfo()->SetNumLabs(1);
    c->SetNumTo(9);
    c->SetRepetition(1);
    doc.CheckPrintData();
    EXPECT_EQ(doc.PrintInfo()->LabelsToPrint(), 5);
    EXPECT_EQ(c->RunTo(), 9);
}

TEST_F(MergePaging, ListsAndQuestionsAreAskedAndActivated) {
    doc.Data()->AddListVal(QStringLiteral("Col"));
    doc.Data()->AddAskVal(QStringLiteral("Who"));
    doc.AddDataItem(ftList, QStringLiteral("col"));
    doc.CheckPrintData();
    EXPECT_TRUE(doc.Data()->HasList());
    EXPECT_FALSE(doc.Data()->HasQuest());
    EXPECT_TRUE(doc.Data()->GetListVal(1)->Active());
    EXPECT_EQ(doc.Calls.ListValues, 1);
    EXPECT_EQ(doc.Calls.AskValues, 0);
    // The list's answer is the run's: its clone stands in every cell, filled once; the
    // record's field changes label by label: its clone stands in each cell.
    doc.GoToPage(1, true, false);
    ASSERT_EQ(doc.GetPreviewCount(), 2);
    EXPECT_EQ(doc.GetPreview(1)->aRow(), KEachCell);
    EXPECT_EQ(doc.GetPreview(2)->aRow(), KEveryCell);
    EXPECT_EQ(static_cast<TTestDataItem*>(doc.GetPreview(2))->Filled.size(), 1);
    EXPECT_EQ(doc.PreviewClone(doc.GetPreview(2)->InID(), 2, 1), doc.GetPreview(2));
}

TEST_F(MergePaging, LargeSettingsSaturate) {
    doc.Data()->SetLinkData(false);
    doc.PrintInfo()->SetNumLabs(std::numeric_limits<int32_t>::max());
    doc.PrintInfo()->SetRepetition(1000);
    doc.CheckPrintData();
    const TVLRBasePrintInfo& p = *doc.PrintInfo();
    EXPECT_EQ(p.LabelsToPrint(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(p.PagesToPrint(), (std::numeric_limits<int32_t>::max() - 4) / 6 + 2);
    doc.GoToPage(std::numeric_limits<int32_t>::max(), true, false);
    // The last sheet: its first label is the one after the first sheet and all full ones.
    EXPECT_EQ(p.CurrentPage(), p.PagesToPrint());
    EXPECT_EQ(p.CurrentLabel(), 4 + int64_t(6) * (p.PagesToPrint() - 2) + 1);
}

// The copy table gives the same place as walking every label, on random layouts and copy
// counts, past the records too (a run longer than its records repeats the last one), from a
// JSON array and from a CSV file.
TEST(MergeSeek, MatchesWalking) {
    QTemporaryDir folder;
    for (const TKVTDataType kind : {dtyJson, dtyCsv}) {
        std::mt19937 rng(20261214);
        for (int round = 0; round < 60; ++round) {
            SCOPED_TRACE(testing::Message()
                         << (kind == dtyJson ? "JSON" : "CSV") << " round " << round);
            TTestLabel doc;
            const auto pick = [&](int lo, int hi) {
                return std::uniform_int_distribution<int>(lo, hi)(rng);
            };
            // Labels small enough for four rows and columns on the paper.
            doc.Measure()->SetLabelSizeMM(40, 30);
            doc.Measure()->SetRows(pick(1, 4));
            doc.Measure()->SetColumns(pick(1, 4));
            doc.PrintInfo()->SetFirstRow(pick(1, doc.Measure()->Rows()));
            doc.PrintInfo()->SetFirstCol(pick(1, doc.Measure()->Columns()));
            doc.PrintInfo()->SetNumLabs(pick(1, 90));
            const int records = pick(1, 12);
            QString json = QStringLiteral(R"({"r":[)");
            QByteArray csv = "id,n\n";
            for (int i = 0; i < records; ++i) {
                const int copies = pick(0, 4);
                json += QStringLiteral(R"(%1{"id":%2,"n":%3})")
                            .arg(i ? "," : "")
                            .arg(i + 1)
                            .arg(copies);
                csv += QByteArray::number(i + 1) + ',' + QByteArray::number(copies) + '\n';
            }
            json += QStringLiteral("]}");
            if (kind == dtyJson) {
                doc.Data()->SetJson(json);
                doc.Data()->SetDataSel(QStringLiteral("r"));
            } else {
                const QString path = folder.filePath(QStringLiteral("r%1.csv").arg(round));
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(csv);
                f.close();
                doc.Data()->SetCsvData(path, true, scvComma, scqDoubleQuotes);
                doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
            }
            doc.Data()->SetFieldRepeat(QStringLiteral("n"));
            doc.Data()->SetLinkData(true);
            TVLRCounter* c = TVLRCounter::Create(&doc);
            c->SetName(QStringLiteral("N"));
            c->SetRepetition(int16_t(pick(1, 3)));
            doc.AddDataItem(ftCounter, QStringLiteral("N"));
            doc.AddDataItem(kind == dtyJson ? ftJson : ftCsv, QStringLiteral("id"));
            doc.CheckPrintData();
            const TVLRBasePrintInfo& p = *doc.PrintInfo();
            ASSERT_EQ(doc.Data()->DataType(), kind);
            for (int32_t page = 1; page <= p.PagesToPrint() + 1; ++page) {
                doc.GoToPage(1, false, false);
                // A sheet beyond the run is its last one.
                const int32_t sheet = std::min(page, p.PagesToPrint());
                int64_t steps =
                    sheet == 1 ? 0
                               : std::min<int64_t>(p.FirstPageLabels() +
                                                       int64_t(p.LabelsPerPage()) * (sheet - 2),
                                                   p.LabelsToPrint());
                for (int64_t s = 0; s < steps; ++s)
                    doc.NextData();
                const auto state = [&] {
                    return std::make_tuple(doc.Data()->Pos(), doc.Data()->PosRepeat(),
                                           doc.Data()->RecordRepeat(), c->Value(), c->RepeatPos(),
                                           doc.Data()->CsvFields());
                };
                const auto walked = state();
                doc.GoToPage(page, false, false);
                EXPECT_EQ(state(), walked) << "sheet " << page;
                EXPECT_EQ(p.CurrentLabel(), steps + 1);
                // The label after the sheet's first is the walk's next one too.
                doc.NextData();
                const auto seekNext = state();
                doc.GoToPage(1, false, false);
                for (int64_t s = 0; s <= steps; ++s)
                    doc.NextData();
                EXPECT_EQ(seekNext, state()) << "after sheet " << page << "'s first label";
            }
        }
    }
}

// The last sheet of a run far longer than its records is placed at once, wherever the copies
// of its last record then stand: the walk would take billions of steps.
TEST(MergeSeek, TheLastSheetOfAVeryLongRunIsPlacedAtOnce) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("r.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("id,n\n1,2\n2,3\n3,7\n");
    f.close();
    TTestLabel doc;
    doc.Measure()->SetLabelSizeMM(40, 30);
    doc.Measure()->SetRows(4);
    doc.Measure()->SetColumns(3);
    doc.PrintInfo()->SetNumLabs(std::numeric_limits<int32_t>::max());
    doc.Data()->SetCsvData(path, true, scvComma, scqDoubleQuotes);
    doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
    doc.Data()->SetFieldRepeat(QStringLiteral("n"));
    doc.Data()->SetLinkData(true);
    doc.AddDataItem(ftCsv, QStringLiteral("id"));
    doc.CheckPrintData();
    const TVLRBasePrintInfo& p = *doc.PrintInfo();
    // A walk is asked at every label: the first ends it.
    struct TWalked {};
    bool walked = false;
    doc.SetRunInterrupt([&walked] {
        walked = true;
        throw TWalked();
    });
    try {
        doc.GoToPage(p.PagesToPrint(), false, false);
    } catch (const TWalked&) {
    }
    doc.SetRunInterrupt({});
    ASSERT_FALSE(walked) << "the labels before the sheet were walked";
    const int64_t steps = int64_t(12) * (p.PagesToPrint() - 1);
    EXPECT_EQ(p.CurrentLabel(), steps + 1);
    // Five labels go to the first two records; the third's seven copies then repeat.
    EXPECT_EQ(doc.Data()->Pos(), 4); // the header is line 1
    EXPECT_EQ(doc.Data()->PosRepeat(), (steps - 5) % 7 + 1);
    EXPECT_EQ(doc.Data()->CsvFields(), QStringList({QStringLiteral("3"), QStringLiteral("7")}));
}

} // namespace
} // namespace kvt
