// The measure: setters with their limits, side effects and notices in every editor mode, the
// paper table lookups, the drawing-scale limits, and the binary and JSON records.

#include "RecordTestUtil.h"
#include "TestLabel.h"
#include "core/document/base/DocumentErrors.h"
#include "core/foundation/Units.h"
#include "core/rtl/RecordPrimitives.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

constexpr int64_t kMaxScaleA4 = 31055124703214; // largest Int64 div 297000

class MeasureTest : public ::testing::Test {
protected:
    void SetUp() override { preview.Watch(&doc); }
    // The mode and unit of a case, then a clean slate for what the setter does.
    void Prepare(TKVTEditorMode aMode, TKVTUnits aUnits) {
        doc.SetEditorMode(aMode);
        doc.SetUnits(aUnits);
        Settle();
    }
    void Settle() {
        doc.SetModified(false);
        preview.Reset();
    }
    int Measures() const {
        int n = 0;
        for (TKVChange ch : preview.Changes())
            n += ch == chMeasure;
        return n;
    }

    TTestLabel doc;
    TRecordingObserver preview{duPreview};
    TVLRMeasure& m = *doc.Measure();
};

using Stored = std::function<int64_t(const TVLRMeasure&)>;
int64_t LabelW(const TVLRMeasure& m) {
    return m.GetSize(mtLabelWidth, false);
}
int64_t LabelH(const TVLRMeasure& m) {
    return m.GetSize(mtLabelHeight, false);
}
int64_t PaperW(const TVLRMeasure& m) {
    return m.GetSize(mtPaperWidth, false);
}

struct TSetterCase {
    const char* Name;
    TKVTEditorMode Mode;
    TKVTUnits Units;
    std::function<void(TVLRMeasure&)> Set;
    Stored Get;
    int64_t Expected;
    bool Modified;
    bool Notice;
    // A second stored value the setter changes (or keeps), when there is one.
    Stored Other = nullptr;
    int64_t OtherExpected = 0;
};

} // namespace

TEST_F(MeasureTest, NewMeasureHasTheDefaults) {
    EXPECT_EQ(LabelW(m), 60000);
    EXPECT_EQ(LabelH(m), 35000);
    EXPECT_EQ(m.Columns(), 3);
    EXPECT_EQ(m.Rows(), 7);
    EXPECT_EQ(PaperW(m), 210000);
    EXPECT_EQ(m.GetSize(mtPaperHeight, false), 297000);
    EXPECT_EQ(m.GetSize(mtMarginLeft, false), 5000);
    EXPECT_EQ(m.GetSize(mtMarginTop, false), 10000);
    EXPECT_EQ(m.GetSize(mtGapHorz, false), 4000);
    EXPECT_EQ(m.GetSize(mtGapVert, false), 4000);
    EXPECT_EQ(m.PaperSize(), 9);
    EXPECT_EQ(m.PaperName(), "A4");
    EXPECT_EQ(m.DrawScale(), 1);
    EXPECT_EQ(m.LabelName(), "My label");
    EXPECT_TRUE(m.IncludeUnit());
    EXPECT_FALSE(m.ContinousPaper());
}

TEST_F(MeasureTest, SettersStoreClampAndReport) {
    const auto Margin = [](const TVLRMeasure& x) -> int64_t {
        return x.GetSize(mtMarginLeft, false);
    };
    const auto Gap = [](const TVLRMeasure& x) -> int64_t { return x.GetSize(mtGapHorz, false); };
    const auto Rows = [](const TVLRMeasure& x) -> int64_t { return x.Rows(); };
    const auto Cols = [](const TVLRMeasure& x) -> int64_t { return x.Columns(); };
    const auto Inner = [](const TVLRMeasure& x) -> int64_t {
        return SetBaseValue(x.InnerCircle());
    };
    const TSetterCase cases[] = {
        {"width below the minimum", emLabelling, unMM, [](auto& x) { x.SetWidth(2); }, LabelW, 5000,
         true, true, PaperW, 210000},
        {"width in inches on a sheet", emLabelling, unINCH, [](auto& x) { x.SetWidth(2); }, LabelW,
         50800, true, true, PaperW, 210000},
        {"unchanged width", emLabelling, unMM, [](auto& x) { x.SetWidth(60); }, LabelW, 60000,
         false, false},
        {"width of a drawing is mm, paper follows", emDrawing, unM,
         [](auto& x) { x.SetWidth(100); }, LabelW, 100000, true, true, PaperW, 100000},
        {"width of a flowchart in inches is still mm", emFlowChart, unINCH,
         [](auto& x) { x.SetWidth(100); }, LabelW, 100000, true, true, PaperW, 100000},
        {"height of a drawing, paper follows", emInteractive, unCM,
         [](auto& x) { x.SetHeight(50); }, LabelH, 50000, true, true,
         [](const TVLRMeasure& x) -> int64_t { return x.GetSize(mtPaperHeight, false); }, 50000},
        {"paper width on a sheet: label stays, no notice", emLabelling, unMM,
         [](auto& x) { x.SetPaperWidth(200); }, PaperW, 200000, true, false, LabelW, 60000},
        {"paper width of a flowchart below the minimum", emFlowChart, unMM,
         [](auto& x) { x.SetPaperWidth(2); }, PaperW, 5000, true, true, LabelW, 5000},
        {"paper width of a flowchart: label follows", emFlowChart, unMM,
         [](auto& x) { x.SetPaperWidth(150); }, PaperW, 150000, true, true, LabelW, 150000},
        {"left margin below the minimum", emDrawing, unMM, [](auto& x) { x.SetMarginLeft(-10); },
         Margin, -5000, true, false},
        {"left margin in cm", emLabelling, unCM, [](auto& x) { x.SetMarginLeft(1.5f); }, Margin,
         15000, true, false},
        {"margin of a drawing in metres counts mm", emDrawing, unM,
         [](auto& x) { x.SetMarginLeft(3); }, Margin, 3000, true, false},
        {"negative row gap", emLabelling, unMM, [](auto& x) { x.SetGapRows(-1); }, Gap, 0, true,
         false},
        {"rows 0", emLabelling, unMM, [](auto& x) { x.SetRows(0); }, Rows, 1, true, false},
        {"columns -5", emLabelling, unMM, [](auto& x) { x.SetColumns(-5); }, Cols, 1, true, false},
        {"unchanged rows", emLabelling, unMM, [](auto& x) { x.SetRows(7); }, Rows, 7, false, false},
        {"inner circle beyond the width", emLabelling, unMM, [](auto& x) { x.SetInnerCircle(100); },
         Inner, 60000, true, true},
        {"negative inner circle", emLabelling, unMM, [](auto& x) { x.SetInnerCircle(-1); }, Inner,
         0, true, true},
    };
    for (const TSetterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLabel fresh;
        TRecordingObserver watcher(duPreview);
        watcher.Watch(&fresh);
        fresh.SetEditorMode(c.Mode);
        fresh.SetUnits(c.Units);
        fresh.Measure()->SetBaseInnerCircle(1000); // so that 0 is a change
        fresh.SetModified(false);
        watcher.Reset();
        c.Set(*fresh.Measure());
        EXPECT_EQ(c.Get(*fresh.Measure()), c.Expected);
        EXPECT_EQ(fresh.Modified(), c.Modified);
        const auto changes = watcher.Changes();
        EXPECT_EQ(std::count(changes.begin(), changes.end(), chMeasure), c.Notice ? 1 : 0);
        if (c.Other) {
            EXPECT_EQ(c.Other(*fresh.Measure()), c.OtherExpected);
        }
    }
}

TEST_F(MeasureTest, SizesReadInTheUnitsOfTheMode) {
    Prepare(emLabelling, unINCH);
    m.SetBaseWidth(25400);
    EXPECT_FLOAT_EQ(m.Width(), 1.0f);
    EXPECT_FLOAT_EQ(m.MarginLeft(), 5000 / 25400.0f);
    Prepare(emDrawing, unM);
    m.SetBaseWidth(120000);
    EXPECT_FLOAT_EQ(m.Width(), 120.0f); // millimetres
    m.SetBaseGapRows(4000);
    EXPECT_FLOAT_EQ(m.GapRows(), 4.0f); // large units fall back to mm
    m.SetDrawScale(100);
    EXPECT_FLOAT_EQ(m.WidthUnits(), 12.0f); // 120 mm at 1:100 is 12 m, no fallback
}

TEST_F(MeasureTest, MarginsGivenWhileLoadingApplyWhenLoaded) {
    doc.SetLoading(true);
    m.SetMarginLeft(1.5f);
    m.SetGapColumns(-3);
    EXPECT_EQ(m.GetSize(mtMarginLeft, false), 5000);
    doc.SetUnits(unCM); // the units come later in the stored properties
    doc.Loaded();
    EXPECT_EQ(m.GetSize(mtMarginLeft, false), 15000);
    EXPECT_EQ(m.GetSize(mtGapVert, false), 0);
}

TEST_F(MeasureTest, LabelPositionOnTheSheet) {
    // Row gap between the labels of a row, column gap between those of a column.
    m.SetBaseGapRows(3000);
    m.SetBaseGapColumns(2000);
    EXPECT_EQ(m.LabelPosition(1, 1), TKVTPto64(5000, 10000));
    EXPECT_EQ(m.LabelPosition(1, 3), TKVTPto64(5000 + 2 * 63000, 10000));
    EXPECT_EQ(m.LabelPosition(4, 2), TKVTPto64(5000 + 63000, 10000 + 3 * 37000));
}

TEST_F(MeasureTest, PaperNamesFromTheTable) {
    Prepare(emLabelling, unMM);
    m.SetPaperName("a3");
    EXPECT_EQ(m.PaperSize(), 8);
    EXPECT_EQ(PaperW(m), 297000);
    EXPECT_EQ(m.GetSize(mtPaperHeight, false), 420000);
    EXPECT_EQ(LabelW(m), 60000); // a sheet keeps its labels
    EXPECT_EQ(Measures(), 1);
    EXPECT_TRUE(doc.Modified());

    Settle();
    m.SetPaperName("User");
    EXPECT_EQ(m.PaperSize(), 256);
    EXPECT_EQ(PaperW(m), 297000);
    EXPECT_EQ(Measures(), 1);

    Settle();
    m.SetPaperName("Napkin");
    EXPECT_EQ(m.PaperName(), "Napkin");
    EXPECT_EQ(m.PaperSize(), 256);
    EXPECT_EQ(PaperW(m), 297000);
    EXPECT_EQ(Measures(), 0);
    EXPECT_TRUE(doc.Modified());

    // Off a sheet the label is the paper.
    Prepare(emFlowChart, unMM);
    m.SetPaperName("A5");
    EXPECT_EQ(LabelW(m), 148000);
    EXPECT_EQ(LabelH(m), 210000);
}

TEST_F(MeasureTest, PaperNameWhileReadingIsOnlyStored) {
    doc.AddState(lsReading);
    m.SetPaperName("A3");
    doc.RemoveState(lsReading);
    EXPECT_EQ(m.PaperName(), "A3");
    EXPECT_EQ(m.PaperSize(), 9);
    EXPECT_EQ(PaperW(m), 210000);
}

TEST_F(MeasureTest, ContinuousPaper) {
    m.SetContinousPaper(true);
    EXPECT_EQ(m.GetSize(mtMarginLeft, false), 0);
    EXPECT_EQ(m.GetSize(mtMarginTop, false), 0);
    EXPECT_EQ(m.GetSize(mtGapHorz, false), 0);
    EXPECT_EQ(m.GetSize(mtGapVert, false), 0);
    EXPECT_EQ(m.Rows(), 1);
    EXPECT_EQ(m.Columns(), 1);
    EXPECT_EQ(LabelW(m), 210000);
    EXPECT_EQ(LabelH(m), 297000);
    m.SetContinousPaper(false);
    EXPECT_FALSE(m.ContinousPaper());

    doc.SetEditorMode(emDrawing);
    EXPECT_TRUE(m.ContinousPaper());
    m.SetContinousPaper(false);
    EXPECT_TRUE(m.ContinousPaper());
}

TEST_F(MeasureTest, CircularLabels) {
    doc.BackSurf()->SetStyle(biGradHor);
    m.SetLabelType(ltCircle);
    EXPECT_EQ(LabelH(m), 60000);
    EXPECT_EQ(doc.BackSurf()->Style(), biNone);
    m.SetWidth(50);
    EXPECT_EQ(LabelH(m), 50000);
    m.SetHeight(40);
    EXPECT_EQ(LabelW(m), 40000);
    m.SetInnerCircle(10);
    doc.BackSurf()->SetStyle(biQuarter);
    EXPECT_EQ(doc.BackSurf()->Style(), biQuarter);
    m.SetLabelType(ltRect);
    EXPECT_EQ(m.InnerCircle(), 0.0f);
    EXPECT_EQ(doc.BackSurf()->Style(), biNone);
}

TEST_F(MeasureTest, DrawScaleLimits) {
    m.SetDrawScale(500); // labelling: always 1
    EXPECT_EQ(m.DrawScale(), 1);

    Prepare(emDrawing, unMM);
    EXPECT_EQ(m.GetMaxDrawScale(), kMaxScaleA4);
    try {
        m.SetDrawScale(0);
        FAIL() << "scale 0 accepted";
    } catch (const EArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), "Drawing scale must be between 1:1 and 1:31055124703214 for the "
                               "current paper size");
    }
    EXPECT_THROW(m.SetDrawScale(kMaxScaleA4 + 1), EArgumentOutOfRangeException);
    EXPECT_EQ(m.DrawScale(), 1);
    EXPECT_FALSE(doc.Modified());
    m.SetDrawScale(kMaxScaleA4);
    EXPECT_EQ(m.DrawScale(), kMaxScaleA4);
    EXPECT_EQ(Measures(), 1);
    EXPECT_TRUE(doc.Modified());
}

TEST_F(MeasureTest, SizeTheScaleCannotHoldChangesNothing) {
    Prepare(emDrawing, unMM);
    m.SetDrawScale(kMaxScaleA4);
    Settle();
    struct TAttempt {
        std::function<void()> Set;
        int64_t Maximum;
    };
    const int64_t for298 = 30950912875351; // largest Int64 div 298000
    const TAttempt attempts[] = {
        {[&] { m.SetHeight(298); }, for298},
        {[&] { m.SetPaperHeight(298); }, for298},
        {[&] { m.SetPaperSizeMM(210, 298); }, for298},
        {[&] { m.SetLabelSizeMM(298, 100); }, for298},
        {[&] { m.SetPaperName("A3"); }, INT64_MAX / 420000},
    };
    for (const TAttempt& a : attempts) {
        try {
            a.Set();
            ADD_FAILURE() << "size accepted";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Drawing scale 1:31055124703214 cannot be "
                                                  "represented with Int64 base coordinates for "
                                                  "this paper size; maximum is 1:%1")
                                       .arg(a.Maximum));
        }
        EXPECT_EQ(LabelH(m), 297000);
        EXPECT_EQ(m.GetSize(mtPaperHeight, false), 297000);
        EXPECT_EQ(m.PaperName(), "A4");
        EXPECT_FALSE(doc.Modified());
        EXPECT_EQ(Measures(), 0);
    }
    m.SetHeight(200); // smaller paper is fine
    EXPECT_EQ(LabelH(m), 200000);
}

TEST_F(MeasureTest, ScaledSizes) {
    Prepare(emDrawing, unMM);
    EXPECT_EQ(m.GetSize(mtGapHorz, false), 0);
    m.SetDrawScale(10000);
    // 297 mm at 1:10,000 is 2,970 m: beyond Int32 micrometres.
    EXPECT_EQ(m.GetScaledSize(mtLabelHeight), int64_t{2970000000});
    EXPECT_EQ(m.GetSize(mtLabelHeight, true), INT32_MAX);
    EXPECT_EQ(m.GetSize(mtLabelWidth, true), 2100000000);
    m.SetDrawScale(kMaxScaleA4);
    EXPECT_EQ(m.GetScaledSize(mtLabelHeight), 297000 * kMaxScaleA4);
}

TEST_F(MeasureTest, ResetKeepsTheSheet) {
    m.SetTitle("T");
    m.SetAuthor("A");
    m.SetLabelType(ltCircle);
    m.SetFormat("0.0");
    m.SetIncludeUnit(false);
    m.SetRows(2);
    m.Reset();
    EXPECT_TRUE(m.Title().isEmpty());
    EXPECT_TRUE(m.Author().isEmpty());
    EXPECT_EQ(m.LabelType(), ltRect);
    EXPECT_TRUE(m.Format().isEmpty());
    EXPECT_TRUE(m.IncludeUnit());
    EXPECT_EQ(m.Rows(), 2);
    EXPECT_EQ(LabelH(m), 60000); // the circle made it square
}

TEST_F(MeasureTest, AssignCopiesTheFieldsAndKeepsItsDocument) {
    TTestLabel other;
    other.Measure()->SetTitle("Plan");
    other.Measure()->SetRows(4);
    other.Measure()->SetPaperName("A5");
    m.Assign(*other.Measure());
    EXPECT_EQ(m.Title(), "Plan");
    EXPECT_EQ(m.Rows(), 4);
    EXPECT_EQ(PaperW(m), 148000);
    doc.SetModified(false);
    other.SetModified(false);
    m.SetRows(5);
    EXPECT_TRUE(doc.Modified());
    EXPECT_FALSE(other.Modified());
    EXPECT_EQ(other.Measure()->Rows(), 4);
}

// --- Records -------------------------------------------------------------------------------

namespace {

const char* kLabellingRecord = R"(
    03 4C 61 62                 # LabelName "Lab"
    03 41 6E 6E                 # Author "Ann"
    01 4E                       # Note "N"
    60 EA 00 00  B8 88 00 00    # label width 60000, height 35000
    88 13 00 00  10 27 00 00    # margins left 5000, top 10000
    07 00 00 00  03 00 00 00    # rows 7, columns 3
    A0 0F 00 00  A0 0F 00 00    # gaps 4000, 4000
    50 34 03 00  28 88 04 00    # paper 210000 x 297000
    09 00                       # PaperSize 9
    02 41 34                    # PaperName "A4"
    01 00 00 00 00 00 00 00     # DrawScale 1 (Int64)
    00                          # ContinousPaper
    00                          # LabelType ltRect (Byte)
    00 00 00 00                 # inner circle
    03 30 2E 30                 # Format "0.0"
    01                          # IncludeUnit
)";

const char* kDrawingRecord = R"(
    04 50 6C 61 6E              # LabelName "Plan"
    03 41 6E 6E                 # Author "Ann"
    00                          # Note ""
    28 88 04 00  A0 68 06 00    # label 297000 x 420000 (the paper)
    00 00 00 00  00 00 00 00    # margins
    01 00 00 00  01 00 00 00    # one row, one column
    00 00 00 00  00 00 00 00    # gaps
    28 88 04 00  A0 68 06 00    # paper 297000 x 420000
    08 00                       # PaperSize 8
    02 41 33                    # PaperName "A3"
    64 00 00 00 00 00 00 00     # DrawScale 100
    01                          # ContinousPaper
    00                          # LabelType
    00 00 00 00                 # inner circle
    00                          # Format ""
    01                          # IncludeUnit
    01 50                       # Promoter "P"
    02 50 72                    # Project "Pr"
    01 54                       # Title "T"
    01 44                       # Date "D"
    07 00 00 00                 # PlanNumber 7
)";

void FillLabelling(TVLRMeasure& m) {
    m.SetLabelName("Lab");
    m.SetAuthor("Ann");
    m.SetNote("N");
    m.SetFormat("0.0");
}

void FillDrawing(TTestLabel& doc) {
    doc.SetEditorMode(emDrawing);
    TVLRMeasure& m = *doc.Measure();
    m.SetLabelName("Plan");
    m.SetAuthor("Ann");
    m.SetPaperName("A3");
    m.SetDrawScale(100);
    m.SetPromoter("P");
    m.SetProject("Pr");
    m.SetTitle("T");
    m.SetDate("D");
    m.SetPlanNumber(7);
}

QByteArray RecordOf(const TVLRMeasure& m) {
    return Written([&](TBinaryWriter& w) { m.WriteData(w); });
}

QString JsonOf(const TVLRMeasure& m) {
    TJson parent = TJson::object();
    m.WriteJson(parent);
    return JsonToString(parent);
}

} // namespace

TEST_F(MeasureTest, BinaryRecordInEachMode) {
    FillLabelling(m);
    EXPECT_EQ(RecordOf(m).toHex(' '), Hex(kLabellingRecord).toHex(' '));

    TTestLabel drawing;
    FillDrawing(drawing);
    EXPECT_EQ(RecordOf(*drawing.Measure()).toHex(' '), Hex(kDrawingRecord).toHex(' '));
}

TEST_F(MeasureTest, BinaryRecordReadsBack) {
    TTestLabel drawing;
    drawing.SetEditorMode(emDrawing);
    TVLRMeasure& d = *drawing.Measure();
    ASSERT_TRUE(ReadAll(Hex(kDrawingRecord), [&](TBinaryReader& r) { d.ReadData(3200, r); }));
    EXPECT_EQ(d.LabelName(), "Plan");
    EXPECT_EQ(d.GetSize(mtLabelHeight, false), 420000);
    EXPECT_EQ(d.PaperName(), "A3");
    EXPECT_EQ(d.DrawScale(), 100);
    EXPECT_EQ(d.Project(), "Pr");
    EXPECT_EQ(d.PlanNumber(), 7);
    EXPECT_EQ(RecordOf(d), Hex(kDrawingRecord));

    ASSERT_TRUE(ReadAll(Hex(kLabellingRecord), [&](TBinaryReader& r) { m.ReadData(3200, r); }));
    EXPECT_EQ(m.Format(), "0.0");
    EXPECT_EQ(RecordOf(m), Hex(kLabellingRecord));
}

TEST_F(MeasureTest, OlderRecordsHoldAnInt32Scale) {
    QByteArray old = Hex(kDrawingRecord);
    const qsizetype at = old.indexOf(Hex("64 00 00 00 00 00 00 00"));
    old.replace(at, 8, Hex("64 00 00 00"));
    TTestLabel drawing;
    drawing.SetEditorMode(emDrawing);
    ASSERT_TRUE(ReadAll(old, [&](TBinaryReader& r) { drawing.Measure()->ReadData(3100, r); }));
    EXPECT_EQ(drawing.Measure()->DrawScale(), 100);
    EXPECT_EQ(drawing.Measure()->PlanNumber(), 7);
}

TEST_F(MeasureTest, ReadersApplyTheSetterLimits) {
    const auto patch = [](const char* aRecord, const char* aFrom, const char* aTo) {
        QByteArray bytes = Hex(aRecord);
        const qsizetype at = bytes.indexOf(Hex(aFrom));
        bytes.replace(at, Hex(aFrom).size(), Hex(aTo));
        return bytes;
    };
    struct TCase {
        const char* Name;
        TKVTEditorMode Mode;
        QByteArray Bytes;
        int32_t Rows;
        int32_t Columns;
        int64_t Scale;
    };
    const TCase cases[] = {
        {"scale in labelling", emLabelling,
         patch(kLabellingRecord, "01 00 00 00 00 00 00 00", "F4 01 00 00 00 00 00 00"), 7, 3, 1},
        {"scale 0 in a drawing", emDrawing,
         patch(kDrawingRecord, "64 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00"), 1, 1, 1},
        {"scale past the paper", emDrawing,
         patch(kDrawingRecord, "64 00 00 00 00 00 00 00", "FF FF FF FF FF FF FF 7F"), 1, 1,
         INT64_MAX / 420000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLabel fresh;
        fresh.SetEditorMode(c.Mode);
        TVLRMeasure& x = *fresh.Measure();
        ASSERT_TRUE(ReadAll(c.Bytes, [&](TBinaryReader& r) { x.ReadData(3200, r); }));
        EXPECT_EQ(x.Rows(), c.Rows);
        EXPECT_EQ(x.Columns(), c.Columns);
        EXPECT_EQ(x.DrawScale(), c.Scale);
    }
}

TEST_F(MeasureTest, TruncatedRecordsAreRefused) {
    ExpectEveryTruncationRefused(Hex(kLabellingRecord),
                                 [&](TBinaryReader& r) { m.ReadData(3200, r); });
    TTestLabel drawing;
    drawing.SetEditorMode(emDrawing);
    ExpectEveryTruncationRefused(Hex(kDrawingRecord),
                                 [&](TBinaryReader& r) { drawing.Measure()->ReadData(3200, r); });
}

TEST_F(MeasureTest, UnknownLabelTypeIsRefused) {
    QByteArray bytes = Hex(kLabellingRecord);
    bytes[bytes.indexOf(Hex("00 00 00 00 03 30 2E 30")) - 1] = 2; // the byte before the circle
    EXPECT_THROW(ReadAll(bytes, [&](TBinaryReader& r) { m.ReadData(3200, r); }), EReadError);
}

TEST_F(MeasureTest, JsonRecordInEachMode) {
    FillLabelling(m);
    EXPECT_EQ(JsonOf(m).toStdString(),
              R"({"Measures":{"LabelName":"Lab","Author":"Ann","Note":"N","LabelWidth":60,)"
              R"("LabelHeight":35,"MarginLeft":5,"MarginTop":10,"Rows":7,"Columns":3,)"
              R"("RowGap":4,"ColumnGap":4,"PaperWidth":210,"PaperHeight":297,)"
              R"("PaperSize":9,"PaperName":"A4","ContinousPaper":false,"LabelType":0,)"
              R"("InnerCircle":0,"Format":"0.0","IncludeUnit":true}})");

    TTestLabel drawing;
    FillDrawing(drawing);
    drawing.SetUnits(unM); // lengths stay in millimetres
    EXPECT_EQ(JsonOf(*drawing.Measure()).toStdString(),
              R"({"Measures":{"LabelName":"Plan","Author":"Ann","Note":"","LabelWidth":297,)"
              R"("LabelHeight":420,"MarginLeft":0,"MarginTop":0,"Rows":1,"Columns":1,)"
              R"("RowGap":0,"ColumnGap":0,"PaperWidth":297,"PaperHeight":420,)"
              R"("PaperSize":8,"PaperName":"A3","DrawScale":100,"ContinousPaper":true,)"
              R"("LabelType":0,"InnerCircle":0,"Format":"","IncludeUnit":true,)"
              R"("Promoter":"P","Project":"Pr","Title":"T","Date":"D","PlanNumber":7}})");
}

// Three decimals of an inch are 25.4 micrometres: an inch length takes the decimals that give
// its micrometres back.
TEST_F(MeasureTest, JsonLengthsInInchesReadBackExactly) {
    doc.SetUnits(unINCH);
    TJson parent = TJson::object();
    m.WriteJson(parent);
    EXPECT_EQ(JsonToString(parent["Measures"]["LabelWidth"]), "2.3622");  // 60 mm
    EXPECT_EQ(JsonToString(parent["Measures"]["MarginLeft"]), "0.19685"); // 5 mm
}

TEST_F(MeasureTest, BinaryToJsonToBinaryKeepsTheBytes) {
    struct TCase {
        TKVTEditorMode Mode;
        const char* Record;
    };
    for (const TCase& c :
         {TCase{emLabelling, kLabellingRecord}, TCase{emDrawing, kDrawingRecord}}) {
        SCOPED_TRACE(c.Mode);
        TTestLabel source, target;
        source.SetEditorMode(c.Mode);
        target.SetEditorMode(c.Mode);
        ASSERT_TRUE(
            ReadAll(Hex(c.Record), [&](TBinaryReader& r) { source.Measure()->ReadData(3200, r); }));
        TJson parent = TJson::object();
        source.Measure()->WriteJson(parent);
        target.Measure()->ReadJson(3200, ParseJson(JsonToUtf8(parent))["Measures"]);
        EXPECT_EQ(RecordOf(*target.Measure()).toHex(' '), Hex(c.Record).toHex(' '));
    }
}

TEST_F(MeasureTest, JsonReaderAppliesTheSetters) {
    Prepare(emLabelling, unMM);
    m.SetDrawScale(1);
    m.ReadJson(3200, ParseJson(QByteArray(
                         R"({"LabelWidth":2,"LabelHeight":30,"MarginLeft":3,"Rows":3,)"
                         R"("Columns":2,"RowGap":-1,"PaperWidth":100,"PaperHeight":150,)"
                         R"("DrawScale":500,"InnerCircle":9,"PaperName":"Odd","PaperSize":256})")));
    EXPECT_EQ(LabelW(m), 5000);
    EXPECT_EQ(LabelH(m), 30000);
    EXPECT_EQ(m.GetSize(mtMarginLeft, false), 3000);
    EXPECT_EQ(m.Rows(), 3);
    EXPECT_EQ(m.Columns(), 2);
    EXPECT_EQ(m.GetSize(mtGapHorz, false), 0);
    EXPECT_EQ(PaperW(m), 100000);
    EXPECT_EQ(m.DrawScale(), 1);
    EXPECT_EQ(SetBaseValue(m.InnerCircle()), 5000); // at most the width
    EXPECT_EQ(m.PaperName(), "Odd");
    EXPECT_EQ(m.PaperSize(), 256);

    // A drawing's scale is read after its paper, whatever scale the document had before.
    TTestLabel drawing;
    drawing.SetEditorMode(emDrawing);
    drawing.Measure()->SetDrawScale(kMaxScaleA4);
    drawing.Measure()->ReadJson(
        3200, ParseJson(QByteArray(
                  R"({"PaperWidth":1000,"PaperHeight":1000,"LabelWidth":1000,"LabelHeight":1000,)"
                  R"("DrawScale":0})")));
    EXPECT_EQ(drawing.Measure()->GetSize(mtPaperHeight, false), 1000000);
    EXPECT_EQ(drawing.Measure()->DrawScale(), 1);
}
