// The sheet rule holds on every road into a document's measure, not only in its setters: a
// measure no document owns handed to the document, a document assigned from another, a copy
// made inside a sheet step, and the values a component is given while it loads each end in a
// sheet that fits or are refused with the reason and change nothing. Rows and columns mean
// nothing outside labelling, a label side below the smallest and a page of one label larger
// than a sheet are decided by the one fit rule, and what the document holds saves and opens
// again.

#include "TestLabel.h"
#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/SheetCmd.h"
#include "core/document/settings/Measure.h"
#include "core/document/settings/SheetFit.h"
#include "core/rtl/Json.h"
#include "core/tests/document/DocumentFileUtil.h"
#include "core/tests/document/SampleSheet.h"

#include <functional>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// 2000 x 2000 labels of 5 mm on paper of 10 m, no margins or gaps: every label lies on the
// paper, but no sheet is that large.
void SetHugeSheet(TVLRMeasure& m) {
    TVLRMeasure::TChange sheet(m);
    m.SetPaperSizeMM(10000, 10000);
    m.SetLabelSizeMM(5, 5);
    m.SetMarginLeft(0);
    m.SetMarginTop(0);
    m.SetGapRows(0);
    m.SetGapColumns(0);
    m.SetRows(2000);
    m.SetColumns(2000);
    sheet.Commit();
}

// Saved in both forms, the document opens again with the same sheet and saves the same bytes.
void ExpectSavesAndOpens(TVLRBaseLabel& aDoc) {
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "JSON" : "binary");
        const QByteArray saved = SavedDocument(aDoc, json);
        TTestLabel opened;
        ASSERT_NO_THROW(LoadDocument(opened, saved, json));
        EXPECT_EQ(MeasureRecord(*opened.Measure()), MeasureRecord(*aDoc.Measure()));
        EXPECT_EQ(SavedDocument(opened, json), saved);
    }
}

// Each road tries to put the huge sheet into the sample's labelling document.
TEST(SheetRoadsTest, EveryRoadIntoTheMeasureRefusesASheetNoPaperTakes) {
    struct TRoad {
        const char* Name;
        std::function<void(TTestLabel&)> Go;
    };
    const TRoad roads[] = {
        {"SetMeasure from a measure no document owns",
         [](TTestLabel& d) {
             TVLRMeasure loose(nullptr);
             loose.Assign(*d.Measure());
             SetHugeSheet(loose);
             d.SetMeasure(&loose);
         }},
        {"the document's Assign",
         [](TTestLabel& d) {
             // A document still loading holds its sheet unchecked.
             TTestLabel source;
             source.SetLoading(true);
             SetHugeSheet(*source.Measure());
             d.Assign(source);
         }},
        {"a sheet step around a bare Assign",
         [](TTestLabel& d) {
             TVLRMeasure loose(nullptr);
             loose.Assign(*d.Measure());
             SetHugeSheet(loose);
             const TVLRSheetCmd::TStep step(d);
             d.Measure()->Assign(loose);
         }},
        {"setters while the component loads",
         [](TTestLabel& d) {
             d.SetLoading(true);
             SetHugeSheet(*d.Measure());
             d.Loaded();
         }},
        {"setters while the component loads, ended without Loaded",
         [](TTestLabel& d) {
             d.SetLoading(true);
             SetHugeSheet(*d.Measure());
             d.SetLoading(false);
         }},
    };
    for (const TRoad& road : roads) {
        SCOPED_TRACE(road.Name);
        TTestLabel doc;
        SetSampleSheet(doc);
        doc.MarkSaved();
        const QByteArray sheet = MeasureRecord(*doc.Measure());
        const int32_t steps = doc.UndoCount();
        QString why;
        try {
            road.Go(doc);
        } catch (const EInvalidOperation& e) {
            why = e.Message();
        }
        EXPECT_TRUE(why.contains(QStringLiteral("a side is at most 1200 mm"))) << why.toStdString();
        EXPECT_EQ(MeasureRecord(*doc.Measure()), sheet);
        EXPECT_EQ(doc.UndoCount(), steps);
        EXPECT_FALSE(doc.Loading());
        ExpectSavesAndOpens(doc);
    }
}

// Values that only fit together are taken together: with the margins the loading road gives
// (kept aside until Loaded), and inside a change that nests another.
TEST(SheetRoadsTest, ASheetThatFitsIsTakenWhole) {
    TTestLabel loading;
    loading.SetLoading(true);
    {
        TVLRMeasure& m = *loading.Measure();
        m.SetPaperSizeMM(100, 100);
        m.SetLabelSizeMM(20, 20);
        m.SetMarginLeft(10);
        m.SetMarginTop(10);
        m.SetGapRows(0);
        m.SetGapColumns(0);
        m.SetRows(4);
        m.SetColumns(4);
    }
    EXPECT_NO_THROW(loading.Loaded());
    const TVLRMeasure& l = *loading.Measure();
    EXPECT_EQ(l.Rows(), 4);
    EXPECT_EQ(l.GetSize(mtMarginLeft, false), 10000);
    EXPECT_EQ(l.SheetFitError(), QString());

    // Twenty rows of the sample's 37 mm labels fit only once the labels are 10 mm high; each
    // value is set by its own change within the outer one, and only the outer one checks.
    TTestLabel doc;
    SetSampleSheet(doc);
    TVLRMeasure& m = *doc.Measure();
    {
        TVLRMeasure::TChange sheet(m);
        m.SetRows(20);
        {
            TVLRMeasure::TChange inner(m);
            m.SetColumns(6);
            inner.Commit();
        }
        m.SetLabelSizeMM(35, 10);
        EXPECT_NO_THROW(sheet.Commit());
    }
    EXPECT_EQ(m.Rows(), 20);
    EXPECT_EQ(m.Columns(), 6);
    EXPECT_EQ(m.SheetFitError(), QString());
}

// A drawing is one label a page: rows and columns are stored as 1 by its setters, the paper
// tools and the readers, so a drawing file that kept a sheet's counts beside a paper of
// 1.48 km opens as the one page it is and saves and opens again.
TEST(SheetRoadsTest, ADrawingHasOneRowAndOneColumnOnEveryRoad) {
    TTestLabel doc;
    doc.SetEditorMode(emDrawing);
    TVLRMeasure& m = *doc.Measure();
    m.SetRows(24);
    m.SetColumns(5);
    EXPECT_EQ(m.Rows(), 1);
    EXPECT_EQ(m.Columns(), 1);
    {
        TVLRMeasure::TChange sheet(m);
        m.SetPaperSizeMM(1480000, 1000);
        m.SetRows(24);
        m.SetColumns(2147483647);
        sheet.Commit();
    }
    EXPECT_EQ(m.Rows(), 1);
    EXPECT_EQ(m.Columns(), 1);

    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "JSON" : "binary");
        TTestLabel drawing;
        drawing.SetEditorMode(emDrawing);
        drawing.Measure()->SetPaperSizeMM(1480000, 1000);
        QByteArray saved = SavedDocument(drawing, json);
        const QByteArray record = MeasureRecord(*drawing.Measure());
        // The counts as an older writer kept them.
        if (json) {
            TJson j = ParseJson(saved);
            j["Measures"]["Rows"] = 24;
            j["Measures"]["Columns"] = 2147483647;
            saved = QByteArray::fromStdString(j.dump());
        } else {
            saved = WithStoredCounts(saved, *drawing.Measure(), 24, 2147483647);
            ASSERT_FALSE(saved.isEmpty());
        }
        TTestLabel opened;
        ASSERT_NO_THROW(LoadDocument(opened, saved, json));
        EXPECT_EQ(opened.Measure()->Rows(), 1);
        EXPECT_EQ(opened.Measure()->Columns(), 1);
        EXPECT_EQ(MeasureRecord(*opened.Measure()), record);
        ExpectSavesAndOpens(opened);
    }
}

// One label a page is made once, whatever its size: a roll and a sheet of one label may be
// larger than the largest sheet, on the setters' road and through the files.
TEST(SheetRoadsTest, OneLabelAPageIsExemptFromThePaperBound) {
    struct TCase {
        const char* Name;
        std::function<void(TVLRMeasure&)> Set;
    };
    const TCase cases[] = {
        {"a roll of 2 m",
         [](TVLRMeasure& m) {
             m.SetContinousPaper(true);
             m.SetPaperSizeMM(1500, 2000);
         }},
        {"one label of 1.5 m",
         [](TVLRMeasure& m) {
             TVLRMeasure::TChange sheet(m);
             m.SetRows(1);
             m.SetColumns(1);
             m.SetMarginLeft(0);
             m.SetMarginTop(0);
             m.SetLabelSizeMM(1500, 1300);
             m.SetPaperSizeMM(1500, 1300);
             sheet.Commit();
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLabel doc;
        ASSERT_NO_THROW(c.Set(*doc.Measure()));
        EXPECT_GT(doc.Measure()->GetSize(mtPaperHeight, false), KMaxPaperSide);
        EXPECT_EQ(doc.Measure()->SheetFitError(), QString());
        ExpectSavesAndOpens(doc);
    }
}

// A label side below 5 mm is no sheet, in the rule every road asks (the label-sheet dialog
// hands it the sides as typed).
TEST(SheetRoadsTest, NoLabelSideIsBelowTheSmallest) {
    TSheetLayout small;
    small.PaperWidth = small.PaperHeight = 100000;
    small.LabelWidth = 4900;
    small.LabelHeight = 20000;
    EXPECT_EQ(SheetFitError(small), QStringLiteral("The labels are too small to print: they are "
                                                   "4.9 mm wide and 20 mm high, and a side is at "
                                                   "least 5 mm"));
    small.LabelWidth = 5000;
    EXPECT_EQ(SheetFitError(small), QString());
}

// The inner circle of a round label stays within the label: a label made smaller than its
// circle takes the circle down with it at once, so the document saves what it holds and opens
// it again as it was.
TEST(SheetRoadsTest, AnInnerCircleShrinksWithItsLabelAndReadsBackAsSaved) {
    TTestLabel doc;
    TVLRMeasure& m = *doc.Measure();
    {
        TVLRMeasure::TChange sheet(m);
        m.SetRows(1);
        m.SetColumns(1);
        m.SetLabelType(ltCircle);
        m.SetLabelSizeMM(40, 40);
        sheet.Commit();
    }
    m.SetInnerCircle(30);
    ASSERT_EQ(m.GetSize(mtLabelWidth, false), 40000);
    m.SetWidth(20);
    EXPECT_FLOAT_EQ(m.InnerCircle(), 20.0f);
    ExpectSavesAndOpens(doc);
}

} // namespace
} // namespace kvt::test
