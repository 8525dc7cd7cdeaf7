// The document keeps its label sheet whole: steps that would take labels off the paper are
// refused with the reason and change nothing, size steps keep the rows and columns that still
// fit, the paper has a largest side, a roll is one label a page, and both readers take what the
// writers stored as it stands and refuse what no sheet holds.

#include "TestLabel.h"
#include "core/document/base/DocumentErrors.h"
#include "core/document/settings/Measure.h"
#include "core/document/settings/SheetFit.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"
#include "core/tests/document/DocumentFileUtil.h"
#include "core/tests/document/SampleSheet.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// The refusal's message, empty when the step was taken.
QString Refusal(const std::function<void()>& aStep) {
    try {
        aStep();
    } catch (const EInvalidOperation& e) {
        return e.Message();
    }
    return {};
}

TEST(SheetWholeTest, LayoutStepsThatLeaveThePaperAreRefusedAndChangeNothing) {
    struct TCase {
        const char* Name;
        std::function<void(TVLRMeasure&)> Step;
        const char* Reason; // a part of the message
    };
    const TCase cases[] = {
        {"a ninth row", [](TVLRMeasure& m) { m.SetRows(9); }, "9 rows of labels 37 mm high"},
        {"a fourth column", [](TVLRMeasure& m) { m.SetColumns(4); }, "4 columns"},
        {"a left margin", [](TVLRMeasure& m) { m.SetMarginLeft(1); }, "reach 211 mm"},
        {"a negative top margin", [](TVLRMeasure& m) { m.SetMarginTop(-1); },
         "the top margin of -1 mm"},
        {"a gap between the columns", [](TVLRMeasure& m) { m.SetGapRows(0.5f); }, "reach 211 mm"},
        {"a gap between the rows", [](TVLRMeasure& m) { m.SetGapColumns(1); }, "8 rows"},
        {"a paper too narrow for one label", [](TVLRMeasure& m) { m.SetPaperWidth(60); },
         "1 column of labels 70 mm wide"},
        {"a paper past the largest side", [](TVLRMeasure& m) { m.SetPaperHeight(1200.5f); },
         "1200.5 mm high, and a side is at most 1200 mm"},
        {"a label past the largest paper", [](TVLRMeasure& m) { m.SetWidth(1201); },
         "1201 mm wide, and a side is at most 1200 mm"},
        {"a paper of 163.84 m", [](TVLRMeasure& m) { m.SetPaperSizeMM(163840, 163840); },
         "163840 mm wide"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLabel doc;
        SetSampleSheet(doc);
        doc.MarkSaved();
        const QByteArray before = SavedDocument(doc);
        const QString why = Refusal([&] { c.Step(*doc.Measure()); });
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.Reason))) << why.toStdString();
        EXPECT_EQ(SavedDocument(doc), before);
        EXPECT_FALSE(doc.ChangedSinceSave());
    }
}

// A larger label or a smaller paper keeps the rows and columns that still fit, never more than
// it had; the label may take a paper larger than itself up to the largest side.
TEST(SheetWholeTest, SizeStepsKeepTheRowsAndColumnsThatFit) {
    struct TCase {
        const char* Name;
        std::function<void(TVLRMeasure&)> Step;
        int32_t Rows, Columns;
        int64_t PaperWidth, PaperHeight;
    };
    const TCase cases[] = {
        {"labels 100 x 80 mm", [](TVLRMeasure& m) { m.SetLabelSizeMM(100, 80); }, 3, 2, 210000,
         297000},
        {"A5 paper", [](TVLRMeasure& m) { m.SetPaperName(QStringLiteral("A5")); }, 5, 2, 148000,
         210000},
        {"landscape paper", [](TVLRMeasure& m) { m.SetPaperSizeMM(297, 210); }, 5, 3, 297000,
         210000},
        {"a label wider than the paper", [](TVLRMeasure& m) { m.SetWidth(400); }, 8, 1, 400000,
         297000},
        {"smaller labels keep the counts", [](TVLRMeasure& m) { m.SetLabelSizeMM(20, 10); }, 8, 3,
         210000, 297000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLabel doc;
        SetSampleSheet(doc);
        c.Step(*doc.Measure());
        const TVLRMeasure& m = *doc.Measure();
        EXPECT_EQ(m.Rows(), c.Rows);
        EXPECT_EQ(m.Columns(), c.Columns);
        EXPECT_EQ(m.GetSize(mtPaperWidth, false), c.PaperWidth);
        EXPECT_EQ(m.GetSize(mtPaperHeight, false), c.PaperHeight);
        EXPECT_EQ(m.SheetFitError(), QString());
    }
}

// The paper's largest side bounds the labels of a page before any job makes one.
TEST(SheetWholeTest, ThePaperBoundsTheLabelsOfAPage) {
    TTestLabel doc;
    TVLRMeasure& m = *doc.Measure();
    {
        TVLRMeasure::TChange sheet(m);
        m.SetPaperSizeMM(1200, 1200);
        m.SetLabelSizeMM(5, 5);
        m.SetMarginLeft(0);
        m.SetMarginTop(0);
        m.SetGapRows(0);
        m.SetGapColumns(0);
        m.SetRows(240);
        m.SetColumns(240);
        sheet.Commit();
    }
    EXPECT_EQ(m.SheetFitError(), QString());
    EXPECT_FALSE(Refusal([&] { m.SetRows(241); }).isEmpty());
    EXPECT_FALSE(Refusal([&] { m.SetPaperWidth(1200.01f); }).isEmpty());
    EXPECT_EQ(m.Rows() * m.Columns(), 57600);
    EXPECT_EQ(m.GetSize(mtPaperWidth, false), KMaxPaperSide);

    // A file that stores a larger paper does not open, in either form.
    TTestLabel small;
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "JSON" : "binary");
        QByteArray saved = SavedDocument(small, json);
        const QByteArray a4 = MeasureRecord(*small.Measure());
        QByteArray huge;
        if (json) {
            TJson j = ParseJson(saved);
            j["Measures"]["PaperWidth"] = 163840000;
            j["Measures"]["PaperHeight"] = 163840000;
            saved = QByteArray::fromStdString(j.dump());
        } else {
            TVLRMeasure big(nullptr);
            big.Assign(*small.Measure());
            big.SetBasePaperWidth(1300000);
            const qsizetype at = saved.indexOf(a4);
            ASSERT_GE(at, 0);
            saved.replace(at, a4.size(), MeasureRecord(big));
        }
        TTestLabel read;
        try {
            LoadDocument(read, saved, json);
            ADD_FAILURE() << "a paper past the largest side was read";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("a side is at most 1200 mm")))
                << e.Message().toStdString();
        }
    }
}

// A roll prints one label a page: it takes no rows, columns, margins or gaps, and a file an
// older version stored with counts beside its roll opens as the roll it printed.
TEST(SheetWholeTest, ARollIsOneLabelAPageInTheDocumentAndItsFiles) {
    TTestLabel doc;
    TVLRMeasure& m = *doc.Measure();
    m.SetContinousPaper(true);
    m.SetLabelSizeMM(70, 37);
    const QByteArray roll = MeasureRecord(m);
    for (const auto& step : std::vector<std::function<void()>>{
             [&] { m.SetRows(8); }, [&] { m.SetColumns(2); }, [&] { m.SetMarginLeft(1); },
             [&] { m.SetMarginTop(1); }, [&] { m.SetGapRows(1); }, [&] { m.SetGapColumns(1); }}) {
        EXPECT_TRUE(Refusal(step).contains(QStringLiteral("one label a page")));
        EXPECT_EQ(MeasureRecord(m), roll);
    }
    // What the document holds it saves, and opens again equal.
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "JSON" : "binary");
        const QByteArray saved = SavedDocument(doc, json);
        TTestLabel read;
        LoadDocument(read, saved, json);
        EXPECT_EQ(SavedDocument(read, json), saved);
    }

    // Rows 8 and margins stored with the roll (37 mm high: a sheet would hold at most 7).
    TJson older = ParseJson(SavedDocument(doc, true));
    older["Measures"]["Rows"] = 8;
    older["Measures"]["MarginTop"] = 3;
    TTestLabel read;
    LoadDocument(read, QByteArray::fromStdString(older.dump()), true);
    EXPECT_EQ(MeasureRecord(*read.Measure()), roll);
}

// A round label on a roll keeps the sides it stored, whatever order the reader meets them in.
TEST(SheetWholeTest, ARoundLabelOnARollReadsBackItsSides) {
    TTestLabel doc;
    TVLRMeasure& m = *doc.Measure();
    m.SetLabelType(ltCircle);
    m.SetContinousPaper(true);
    m.SetLabelSizeMM(70, 37);
    ASSERT_EQ(m.GetSize(mtLabelWidth, false), 70000);
    ASSERT_EQ(m.GetSize(mtLabelHeight, false), 37000);
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "JSON" : "binary");
        const QByteArray saved = SavedDocument(doc, json);
        TTestLabel read;
        LoadDocument(read, saved, json);
        EXPECT_EQ(read.Measure()->GetSize(mtLabelWidth, false), 70000);
        EXPECT_EQ(read.Measure()->GetSize(mtLabelHeight, false), 37000);
        EXPECT_EQ(read.Measure()->GetSize(mtPaperWidth, false), 70000);
        EXPECT_EQ(read.Measure()->GetSize(mtPaperHeight, false), 37000);
        EXPECT_EQ(SavedDocument(read, json), saved);
    }
}

// A stored count below one is no sheet: both readers refuse it with the counts they allow.
TEST(SheetWholeTest, StoredCountsBelowOneAreLoadErrors) {
    struct TCase {
        const char* Field;
        int32_t Value;
        const char* Message;
    };
    const TCase cases[] = {
        {"Columns", 0, "Invalid Columns in record: 0 (allowed 1 to 42 on paper 210 mm wide)"},
        {"Columns", -1, "Invalid Columns in record: -1 (allowed 1 to 42 on paper 210 mm wide)"},
        {"Rows", -5, "Invalid Rows in record: -5 (allowed 1 to 59 on paper 297 mm high)"},
    };
    for (const TCase& c : cases) {
        for (const bool json : {false, true}) {
            SCOPED_TRACE(std::string(c.Field) + " " + std::to_string(c.Value) +
                         (json ? " JSON" : " binary"));
            TTestLabel doc;
            SetSampleSheet(doc);
            QByteArray saved = SavedDocument(doc, json);
            if (json) {
                TJson j = ParseJson(saved);
                j["Measures"][c.Field] = c.Value;
                saved = QByteArray::fromStdString(j.dump());
            } else {
                const bool rows = std::string(c.Field) == "Rows";
                const TVLRMeasure& m = *doc.Measure();
                saved = WithStoredCounts(saved, m, rows ? c.Value : m.Rows(),
                                         rows ? m.Columns() : c.Value);
                ASSERT_FALSE(saved.isEmpty());
            }
            TTestLabel read;
            try {
                LoadDocument(read, saved, json);
                ADD_FAILURE() << "read without an error";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Message)))
                    << e.Message().toStdString();
            }
        }
    }
}

} // namespace
} // namespace kvt::test
