// The label sheet kept whole over every step that changes it: a turn of the sheet left and
// right as one undo step, and random, seeded sequences of every sheet step (the measure's
// setters, a change of several values at once, the roll, the units, the editor mode, the turns,
// a measure no document owns assigned or set, a document assigned, values given while the
// component loads, undo and redo) on the bundled sample's sheet and on a new document. After
// each step the sheet fits its paper, or the step was refused and the document is byte for
// byte what it was; undo gives the document before the step, redo the one after; and saving,
// opening and saving again gives the same bytes in both file forms.

#include "EditingFixture.h"
#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/SetupCmd.h"
#include "core/document/commands/SheetCmd.h"
#include "core/document/settings/Measure.h"
#include "core/document/settings/SheetFit.h"
#include "core/foundation/Papers.h"
#include "core/rtl/Json.h"
#include "core/tests/document/DocumentFileUtil.h"
#include "core/tests/document/SampleSheet.h"

#include <QFile>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

namespace kvt::test {
namespace {

// The sheet of the bundled sample file, read by the measure's own reader.
void ReadSampleSheet(TVLRBaseLabel& aDoc) {
    QFile file(QStringLiteral(VELLORA_SAMPLES "/labels.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TJson json = ParseJson(file.readAll());
    aDoc.SetEditorMode(emLabelling);
    aDoc.SetUnits(static_cast<TKVTUnits>(JsonInt32(json, "Units")));
    aDoc.Measure()->ReadJson(3200, json["Measures"]);
}

struct TSheetView {
    int64_t PaperWidth, PaperHeight, LabelWidth, LabelHeight, MarginLeft, MarginTop, GapAcross,
        GapDown;
    int32_t Rows, Columns;
    bool operator==(const TSheetView&) const = default;
};

TSheetView ViewOf(const TVLRMeasure& m) {
    return {m.GetSize(mtPaperWidth, false), m.GetSize(mtPaperHeight, false),
            m.GetSize(mtLabelWidth, false), m.GetSize(mtLabelHeight, false),
            m.GetSize(mtMarginLeft, false), m.GetSize(mtMarginTop, false),
            m.GetSize(mtGapHorz, false),    m.GetSize(mtGapVert, false),
            m.Rows(),                       m.Columns()};
}

// The sample (3 columns by 8 rows of 70 x 37 mm, 0.5 mm from the top of A4) turned each way:
// the paper turns under the labels, so the columns become rows, the top margin the left one
// turning left, and the room right of the labels (none) the top one; turning right the left
// margin becomes the top one and the room below the labels (0.5 mm) the left one.
TEST_F(EditingTest, ATurnOfTheSheetTurnsItsRowsColumnsMarginsAndGaps) {
    struct TCase {
        const char* Name;
        bool Left;
        TSheetView Turned;
    };
    const TCase cases[] = {
        {"left", true, {297000, 210000, 37000, 70000, 500, 0, 0, 0, 3, 8}},
        {"right", false, {297000, 210000, 37000, 70000, 500, 0, 0, 0, 3, 8}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TEditLabel sample;
        ReadSampleSheet(sample);
        const TSheetView upright = ViewOf(*sample.Measure());
        ASSERT_EQ(upright, (TSheetView{210000, 297000, 70000, 37000, 0, 500, 0, 0, 8, 3}));
        if (c.Left)
            sample.RotateLeft();
        else
            sample.RotateRight();
        EXPECT_EQ(ViewOf(*sample.Measure()), c.Turned);
        EXPECT_EQ(sample.Measure()->SheetFitError(), QString());
        // Three more turns the same way give the upright sheet back.
        for (int turn = 0; turn < 3; ++turn)
            c.Left ? sample.RotateLeft() : sample.RotateRight();
        EXPECT_EQ(ViewOf(*sample.Measure()), upright);
    }

    // Margins and gaps of their own: each side keeps its room through the turn.
    TEditLabel doc;
    TVLRMeasure& m = *doc.Measure();
    {
        TVLRMeasure::TChange sheet(m);
        m.SetBaseMarginLeft(3000);
        m.SetBaseMarginTop(7000);
        m.SetBaseGapRows(2000);   // between the columns of a row
        m.SetBaseGapColumns(1000); // between the rows of a column
        m.SetRows(5);
        m.SetColumns(2);
        sheet.Commit();
    }
    // Across: 3 + 2 x 60 + 2 = 125 mm of 210, 85 mm to the right; down: 7 + 5 x 35 + 4 x 1 =
    // 186 mm of 297, 111 mm below.
    doc.RotateLeft();
    EXPECT_EQ(ViewOf(m), (TSheetView{297000, 210000, 35000, 60000, 7000, 85000, 1000, 2000, 2, 5}));
    doc.RotateRight();
    doc.RotateRight();
    EXPECT_EQ(ViewOf(m), (TSheetView{297000, 210000, 35000, 60000, 111000, 3000, 1000, 2000, 2, 5}));
}

// A turn is one undo step that keeps the history before it: undoing two turns gives the
// upright sheet and the items where they stood, a third undo takes back the step before the
// turns, and redo brings all three again.
TEST_F(EditingTest, ATurnOfTheSheetIsOneUndoStepThatKeepsTheHistory) {
    TEditLabel doc;
    ReadSampleSheet(doc);
    doc.Add(itRectangle, {1000, 2000, 30000, 20000});
    doc.MarkSaved();
    const int32_t base = doc.UndoCount();
    std::vector<QByteArray> states{SavedDocument(doc)};
    {
        // A step of the sheet, as the label-sheet dialog records it.
        const TVLRSheetCmd::TStep step(doc);
        doc.Measure()->SetMarginTop(0.25f);
    }
    states.push_back(SavedDocument(doc));
    // The inspector shows the selected item as it stands after each turn.
    doc.SetSelection(doc.GetItem(doc.GetItemsCount()), isSelected);
    TRecordingObserver inspector(duInspector);
    inspector.Watch(&doc);
    doc.RotateLeft();
    EXPECT_THAT(inspector.Changes(), testing::Contains(chSelect));
    states.push_back(SavedDocument(doc));
    inspector.Reset();
    doc.RotateRight();
    EXPECT_THAT(inspector.Changes(), testing::Contains(chSelect));
    states.push_back(SavedDocument(doc));
    ASSERT_EQ(doc.UndoCount(), base + 3);
    for (size_t i = states.size() - 1; i-- > 0;) {
        SCOPED_TRACE(testing::Message() << "undo to state " << i);
        doc.Undo();
        EXPECT_EQ(SavedDocument(doc), states[i]);
    }
    EXPECT_FALSE(doc.ChangedSinceSave());
    EXPECT_EQ(doc.Measure()->GetSize(mtPaperWidth, false), 210000);
    for (size_t i = 1; i < states.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "redo to state " << i);
        doc.Redo();
        EXPECT_EQ(SavedDocument(doc), states[i]);
    }
}

// --- Random sequences ---------------------------------------------------------------------

using TRng = std::mt19937;

float Uniform(TRng& aRng, float aLow, float aHigh) {
    // Halves of a unit, as the dialogs step them, and now and then a value beyond.
    const int steps = static_cast<int>((aHigh - aLow) * 2);
    return aLow + static_cast<float>(std::uniform_int_distribution<int>(0, steps)(aRng)) / 2.0f;
}

int32_t Count(TRng& aRng) {
    return std::uniform_int_distribution<int32_t>(-2, 12)(aRng);
}

// Every value of a sheet, set by the setters as the label-sheet dialog and the tools set them.
void RandomSheet(TVLRMeasure& m, TRng& r) {
    m.SetContinousPaper(std::bernoulli_distribution(0.2)(r));
    m.SetWidth(Uniform(r, 5, 120));
    m.SetHeight(Uniform(r, 5, 80));
    m.SetPaperWidth(Uniform(r, 100, 400));
    m.SetPaperHeight(Uniform(r, 100, 400));
    if (!m.ContinousPaper()) {
        m.SetMarginLeft(Uniform(r, 0, 10));
        m.SetMarginTop(Uniform(r, 0, 10));
        m.SetGapRows(Uniform(r, 0, 5));
        m.SetGapColumns(Uniform(r, 0, 5));
        m.SetRows(Count(r));
        m.SetColumns(Count(r));
    }
}

// A measure no document owns with the document's sheet and then random values of its own;
// now and then one far larger than any sheet.
void LooseSheet(TVLRMeasure& aLoose, const TVLRMeasure& aFrom, TRng& r) {
    aLoose.Assign(aFrom);
    RandomSheet(aLoose, r);
    if (std::bernoulli_distribution(0.2)(r)) {
        aLoose.SetPaperSizeMM(10000, 10000);
        aLoose.SetRows(2000);
        aLoose.SetColumns(2000);
    }
}

struct TStep {
    const char* Name;
    std::function<void(TVLRBaseLabel&, TVLRMeasure&, TRng&)> Do;
    // The step is recorded as one undo step of the sheet (a turn records its own; undo and
    // redo walk the history).
    bool Recorded = true;
};

const std::vector<TStep>& Steps() {
    static const std::vector<TStep> steps = {
        {"label width", [](auto&, auto& m, auto& r) { m.SetWidth(Uniform(r, 0, 320)); }},
        {"label height", [](auto&, auto& m, auto& r) { m.SetHeight(Uniform(r, 0, 320)); }},
        {"paper width", [](auto&, auto& m, auto& r) { m.SetPaperWidth(Uniform(r, 0, 1100)); }},
        {"paper height", [](auto&, auto& m, auto& r) { m.SetPaperHeight(Uniform(r, 0, 1100)); }},
        // The draws in their own statements: the order in which a call's arguments are
        // worked out differs between compilers, and so would the sequence.
        {"label size in mm",
         [](auto&, auto& m, auto& r) {
             const float width = Uniform(r, 0, 250);
             m.SetLabelSizeMM(width, Uniform(r, 0, 250));
         }},
        {"paper size in mm",
         [](auto&, auto& m, auto& r) {
             const float width = Uniform(r, 0, 1100);
             m.SetPaperSizeMM(width, Uniform(r, 0, 1100));
         }},
        {"paper name",
         [](auto&, auto& m, auto& r) {
             const auto i = std::uniform_int_distribution<size_t>(0, KVTPapers.size() - 1)(r);
             m.SetPaperName(KVTPapers[i].name);
         }},
        {"left margin", [](auto&, auto& m, auto& r) { m.SetMarginLeft(Uniform(r, -10, 40)); }},
        {"top margin", [](auto&, auto& m, auto& r) { m.SetMarginTop(Uniform(r, -10, 40)); }},
        {"row gap", [](auto&, auto& m, auto& r) { m.SetGapRows(Uniform(r, -2, 20)); }},
        {"column gap", [](auto&, auto& m, auto& r) { m.SetGapColumns(Uniform(r, -2, 20)); }},
        {"rows", [](auto&, auto& m, auto& r) { m.SetRows(Count(r)); }},
        {"columns", [](auto&, auto& m, auto& r) { m.SetColumns(Count(r)); }},
        {"roll", [](auto&, auto& m, auto&) { m.SetContinousPaper(!m.ContinousPaper()); }},
        {"label type",
         [](auto&, auto& m, auto&) {
             m.SetLabelType(m.LabelType() == ltCircle ? ltRect : ltCircle);
         }},
        {"turn left", [](auto& d, auto&, auto&) { d.RotateLeft(); }, false},
        {"turn right", [](auto& d, auto&, auto&) { d.RotateRight(); }, false},
        {"units", [](auto& d, auto&, auto&) { d.SetUnits(d.Units() == unMM ? unINCH : unMM); }},
        {"editor mode",
         [](auto& d, auto&, auto&) {
             d.SetEditorMode(d.EditorMode() == emLabelling ? emDrawing : emLabelling);
         }},
        {"a sheet at once",
         [](auto&, auto& m, auto& r) {
             // As the label-sheet dialog and the tools set it: every value, then one check.
             TVLRMeasure::TChange sheet(m);
             RandomSheet(m, r);
             sheet.Commit();
         }},
        {"assign a loose measure",
         [](auto& d, auto& m, auto& r) {
             TVLRMeasure loose(nullptr);
             LooseSheet(loose, m, r);
             d.Measure()->Assign(loose);
         }},
        {"set the measure",
         [](auto& d, auto& m, auto& r) {
             TVLRMeasure loose(nullptr);
             LooseSheet(loose, m, r);
             d.SetMeasure(&loose);
         }},
        {"assign a document",
         [](auto& d, auto&, auto& r) {
             // A document still loading holds its sheet unchecked.
             TTestLabel source;
             source.SetEditorMode(d.EditorMode());
             source.SetUnits(d.Units());
             source.SetLoading(true);
             TVLRMeasure loose(nullptr);
             LooseSheet(loose, *d.Measure(), r);
             source.SetMeasure(&loose);
             d.Assign(source);
         }},
        {"load",
         [](auto& d, auto&, auto& r) {
             d.SetLoading(true);
             RandomSheet(*d.Measure(), r);
             d.Loaded();
         }},
        {"undo", [](auto& d, auto&, auto&) { d.Undo(); }, false},
        {"redo", [](auto& d, auto&, auto&) { d.Redo(); }, false},
    };
    return steps;
}

void ExpectRoundTripsEqual(TVLRBaseLabel& aDoc) {
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "JSON" : "binary");
        const QByteArray saved = SavedDocument(aDoc, json);
        TEditLabel opened;
        ASSERT_NO_THROW(LoadDocument(opened, saved, json));
        EXPECT_EQ(opened.Measure()->SheetFitError(), QString());
        EXPECT_EQ(SavedDocument(opened, json), saved);
    }
}

void RunSteps(TVLRBaseLabel& aDoc, uint32_t aSeed, int aSteps) {
    TRng rng(aSeed);
    TVLRMeasure& m = *aDoc.Measure();
    int refused = 0;
    // The documents before and after each recorded step that changed it, to be undone and
    // redone.
    std::vector<std::pair<QByteArray, QByteArray>> undo;
    std::vector<std::pair<QByteArray, QByteArray>> redo;
    for (int i = 0; i < aSteps; ++i) {
        const auto& steps = Steps();
        const TStep& step = steps[std::uniform_int_distribution<size_t>(0, steps.size() - 1)(rng)];
        SCOPED_TRACE(testing::Message() << "seed " << aSeed << ", step " << i << ": " << step.Name);
        const QByteArray before = SavedDocument(aDoc);
        const std::string name = step.Name;
        if (name == "undo" && undo.empty()) continue;
        if (name == "redo" && redo.empty()) continue;
        try {
            if (step.Recorded) {
                // The mode, the units and the sheet as one step, as the tools record them.
                const TVLRSetupCmd::TStep record(aDoc);
                step.Do(aDoc, m, rng);
            } else
                step.Do(aDoc, m, rng);
        } catch (const EInvalidOperation& e) {
            ++refused;
            EXPECT_FALSE(e.Message().isEmpty());
            EXPECT_EQ(SavedDocument(aDoc), before) << "refused with a change";
            EXPECT_FALSE(aDoc.Loading());
        }
        const QByteArray after = SavedDocument(aDoc);
        if (name == "undo") {
            EXPECT_EQ(after, undo.back().first) << "undone";
            redo.push_back(undo.back());
            undo.pop_back();
        } else if (name == "redo") {
            EXPECT_EQ(after, redo.back().second) << "redone";
            undo.push_back(redo.back());
            redo.pop_back();
        } else if (after != before) {
            undo.emplace_back(before, after);
            redo.clear();
        }
        ASSERT_EQ(m.SheetFitError(), QString());
        ExpectRoundTripsEqual(aDoc);
        if (testing::Test::HasFatalFailure()) return;
    }
    // The sequence tried steps the sheet refuses, not only steps that fit.
    EXPECT_GT(refused, 0);
}

TEST_F(EditingTest, EverySheetStepLeavesTheSheetWholeAndItsFilesEqual) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        {
            TEditLabel sample;
            ReadSampleSheet(sample);
            sample.Add(itRectangle, {1000, 2000, 30000, 20000});
            RunSteps(sample, seed, 60);
        }
        {
            TEditLabel fresh;
            RunSteps(fresh, seed + 1000, 60);
        }
        if (HasFatalFailure()) return;
    }
}

} // namespace
} // namespace kvt::test
