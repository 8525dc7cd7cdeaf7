// Whether a label sheet's labels lie on its paper, and the row and column counts the document
// readers take: the sheets of the bundled sample upright and turned, sheets that exactly fill
// their paper (in millimetres and in inches), and sheets that pass it by a margin, a gap, a
// label or a row.

#include "core/document/settings/SheetFit.h"

#include "TestLabel.h"
#include "core/document/base/DocumentErrors.h"
#include "core/document/settings/Measure.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Json.h"
#include "core/tests/document/SampleSheet.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

// The bundled sample: 8 x 3 labels of 70 x 37 mm on A4, 0.5 mm from the top, no gaps.
TSheetLayout Sample() {
    TSheetLayout s;
    s.PaperWidth = 210000;
    s.PaperHeight = 297000;
    s.LabelWidth = 70000;
    s.LabelHeight = 37000;
    s.MarginLeft = 0;
    s.MarginTop = 500;
    s.Rows = 8;
    s.Columns = 3;
    return s;
}

TEST(SheetFitTest, SheetsOnTheirPaperAndOffIt) {
    struct TCase {
        const char* Name;
        std::function<void(TSheetLayout&)> Change;
        const char* Reason; // empty: fits
    };
    const TCase cases[] = {
        {"the sample, three columns filling the width", [](TSheetLayout&) {}, ""},
        {"the sample turned landscape",
         [](TSheetLayout& s) { std::swap(s.PaperWidth, s.PaperHeight); },
         "The labels do not fit the paper: 8 rows of labels 37 mm high, with the margin and the "
         "gaps, reach 296.5 mm, and the paper is 210 mm high"},
        {"a label 5000 mm wide",
         [](TSheetLayout& s) {
             s.LabelWidth = 5000000;
             s.Columns = 1;
         },
         "The labels do not fit the paper: 1 column of labels 5000 mm wide, with the margin and "
         "the gaps, reach 5000 mm, and the paper is 210 mm wide"},
        {"a left margin of -5 mm", [](TSheetLayout& s) { s.MarginLeft = -5000; },
         "The labels do not fit the paper: the left margin of -5 mm puts the first column off "
         "the paper"},
        {"a top margin of -0.5 mm", [](TSheetLayout& s) { s.MarginTop = -500; },
         "The labels do not fit the paper: the top margin of -0.5 mm puts the first row off the "
         "paper"},
        {"a 1 mm left margin pushing the last column over",
         [](TSheetLayout& s) { s.MarginLeft = 1000; },
         "The labels do not fit the paper: 3 columns of labels 70 mm wide, with the margin and the "
         "gaps, reach 211 mm, and the paper is 210 mm wide"},
        {"a 1 mm gap between the columns", [](TSheetLayout& s) { s.GapAcross = 1000; },
         "The labels do not fit the paper: 3 columns of labels 70 mm wide, with the margin and the "
         "gaps, reach 212 mm, and the paper is 210 mm wide"},
        {"a gap between the rows still on the paper", [](TSheetLayout& s) { s.GapDown = 71; }, ""},
        {"a gap between the rows taking the last row over",
         [](TSheetLayout& s) { s.GapDown = 100; },
         "The labels do not fit the paper: 8 rows of labels 37 mm high, with the margin and the "
         "gaps, reach 297.2 mm, and the paper is 297 mm high"},
        {"a ninth row", [](TSheetLayout& s) { s.Rows = 9; },
         "The labels do not fit the paper: 9 rows of labels 37 mm high, with the margin and the "
         "gaps, reach 333.5 mm, and the paper is 297 mm high"},
        {"the page filled to the micrometre", [](TSheetLayout& s) { s.MarginTop = 1000; }, ""},
        // Letter, 3 x 10 labels of 2.625 x 1 in, 0.375 in and 1 in margins, 0.125 in between
        // the columns: both sides filled exactly.
        {"a letter sheet filled exactly in inches",
         [](TSheetLayout& s) {
             s.PaperWidth = 215900;
             s.PaperHeight = 279400;
             s.LabelWidth = 66675;
             s.LabelHeight = 25400;
             s.MarginLeft = 9525;
             s.MarginTop = 25400;
             s.GapAcross = 3175;
             s.Rows = 10;
         },
         ""},
        {"three thirds of the paper, each rounded up to the micrometre",
         [](TSheetLayout& s) {
             s.PaperWidth = 100000;
             s.LabelWidth = 33334;
             s.MarginLeft = 0;
         },
         ""},
        {"a roll, whatever counts and margins it keeps",
         [](TSheetLayout& s) {
             s.Roll = true;
             s.PaperWidth = s.LabelWidth = 115000;
             s.PaperHeight = s.LabelHeight = 150000;
             s.MarginLeft = -5000;
             s.GapDown = 4000;
             s.Rows = 7;
         },
         ""},
        {"a roll label wider than its paper",
         [](TSheetLayout& s) {
             s.Roll = true;
             s.LabelWidth = 300000;
         },
         "The labels do not fit the paper: 1 column of labels 300 mm wide, with the margin and "
         "the gaps, reach 300 mm, and the paper is 210 mm wide"},
        {"a roll label the size of its paper",
         [](TSheetLayout& s) {
             s = TSheetLayout();
             s.PaperWidth = s.LabelWidth = 100000;
             s.PaperHeight = s.LabelHeight = 50000;
         },
         ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSheetLayout s = Sample();
        c.Change(s);
        EXPECT_EQ(SheetFitError(s).toStdString(), std::string(c.Reason));
    }
}

TEST(SheetFitTest, MeasureIsCheckedAsItPrintsAndOnlyOnALabelSheet) {
    TTestLabel doc;
    SetSampleSheet(doc);
    TVLRMeasure& m = *doc.Measure();
    EXPECT_EQ(m.SheetFitError(), QString());
    // The row gap parts the columns of a row when the sheet prints: a gap that takes the last
    // column off the paper is refused.
    try {
        m.SetGapRows(1);
        ADD_FAILURE() << "a gap past the paper was taken";
    } catch (const EInvalidOperation& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("3 columns"))) << e.Message().toStdString();
    }
    EXPECT_EQ(m.GetSize(mtGapHorz, false), 0);
    EXPECT_EQ(m.SheetFitError(), QString());
    // A drawing is one label the size of its paper.
    doc.SetEditorMode(emDrawing);
    EXPECT_EQ(doc.Measure()->SheetFitError(), QString());
}

TEST(SheetFitTest, CountsGoUpToWhatTheSmallestLabelsFill) {
    EXPECT_EQ(SheetCountLimit(297000), 59);
    EXPECT_EQ(SheetCountLimit(210000), 42);
    EXPECT_EQ(SheetCountLimit(5000), 1);
    EXPECT_EQ(SheetCountLimit(-1), 1);
    // Label positions are 16-bit.
    EXPECT_EQ(SheetCountLimit(int64_t(2147483647)), KMaxSheetCount);
}

// The stored counts a reader takes: up to what the smallest labels fill on the stored paper; a
// count beyond is a load error that names the field, in both records.
TEST(SheetFitTest, ReadersRefuseCountsNoPaperHolds) {
    struct TCase {
        const char* Field;
        int32_t Rows;
        int32_t Columns;
        bool Refused;
    };
    const TCase cases[] = {
        {"Columns", 8, 65535, true}, {"Rows", 16711688, 3, true}, {"Rows", 60, 3, true},
        {"Columns", 8, 43, true},    {"", 59, 42, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Rows) + " x " + std::to_string(c.Columns));
        // A measure of no document takes any count; its labels are the smallest, without
        // margins or gaps, so that 59 rows by 42 columns fill A4.
        TVLRMeasure sheet(nullptr);
        TVLRMeasure* const source = &sheet;
        sheet.SetPaperName(QStringLiteral("A4"));
        sheet.SetBaseWidth(KMinLabelSide);
        sheet.SetBaseHeight(KMinLabelSide);
        sheet.SetBaseMarginLeft(0);
        sheet.SetBaseMarginTop(0);
        sheet.SetBaseGapRows(0);
        sheet.SetBaseGapColumns(0);
        sheet.SetRows(c.Rows);
        sheet.SetColumns(c.Columns);

        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            TBinaryWriter w(&buffer);
            source->WriteData(w);
        }
        TJson parent = TJson::object();
        source->WriteJson(parent);
        const TJson json = ParseJson(JsonToUtf8(parent))["Measures"];

        const std::function<void(TVLRMeasure&)> readers[] = {
            [&](TVLRMeasure& m) {
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                TBinaryReader r(&buffer);
                m.ReadData(3200, r);
            },
            [&](TVLRMeasure& m) { m.ReadJson(3200, json); },
        };
        for (const auto& read : readers) {
            TTestLabel target;
            if (!c.Refused) {
                read(*target.Measure());
                EXPECT_EQ(target.Measure()->Rows(), c.Rows);
                EXPECT_EQ(target.Measure()->Columns(), c.Columns);
                continue;
            }
            try {
                read(*target.Measure());
                ADD_FAILURE() << "read without an error";
            } catch (const EReadError& e) {
                EXPECT_TRUE(e.Message().contains(QLatin1String(c.Field)))
                    << e.Message().toStdString();
            }
        }
    }
}

} // namespace
