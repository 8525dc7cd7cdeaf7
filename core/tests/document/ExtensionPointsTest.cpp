// The extension points the document declares for the layers above it: the editing engine its
// own editing members forward to, and the map composer behind ComposeImage. Without one
// installed the document behaves as it did alone.

#include "core/document/base/DocumentErrors.h"
#include "core/tests/document/TestGuards.h"
#include "core/tests/document/TestLabel.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

using namespace kvt;
using namespace kvt::test;

namespace {

// Counts the calls per member, in a log that outlives the engine (the document frees it).
using TCallLog = std::map<std::string, int>;

class TCountingEngine : public IVLREditingEngine {
public:
    TCountingEngine(TCallLog& aLog, TVLRBaseLabel& aExpected) : fLog(aLog), fExpected(aExpected) {}
    void Attach(const TVLREditedParts& aParts) override {
        ++fLog["Attach"];
        fParts.emplace(aParts);
    }
    // The parts the document handed over, once installed.
    const std::optional<TVLREditedParts>& Parts() const { return fParts; }
    void FillSelPoints(TVLRBaseLabel& aDocument) override {
        Note("FillSelPoints", aDocument);
        TVLRBaseLabel::TKVSelectionValue grip;
        grip.Item = aDocument.GetSelectionCount() ? aDocument.GetSelection(1) : nullptr;
        grip.Pos = 1;
        aDocument.SetSelPoints({grip});
    }
    void CheckIntersetions(TVLRBaseLabel& aDocument) override {
        Note("CheckIntersetions", aDocument);
        aDocument.SetIntersections({TIntSecPoint{{}, 1, 2}});
    }
    void TerminarThread(TVLRBaseLabel& aDocument) override { Note("TerminarThread", aDocument); }
    void CalcDimValues(TVLRBaseLabel& aDocument) override { Note("CalcDimValues", aDocument); }

private:
    void Note(const std::string& aName, TVLRBaseLabel& aDocument) {
        EXPECT_EQ(&aDocument, &fExpected) << aName;
        EXPECT_TRUE(fParts) << aName << " before the engine got the document's parts";
        ++fLog[aName];
    }
    TCallLog& fLog;
    TVLRBaseLabel& fExpected;
    std::optional<TVLREditedParts> fParts;
};

class TRecordingComposer : public IVLRMapComposer {
public:
    void ComposeImage(TVLRBaseLabel&, const QString& aLatitude, const QString& aLongitude,
                      int32_t aZoom, int32_t aWidth, int32_t aHeight) override {
        Call = QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(aLatitude, aLongitude)
                   .arg(aZoom)
                   .arg(aWidth)
                   .arg(aHeight);
    }
    QString Call;
};

class ExtensionPointsTest : public ::testing::Test {
protected:
    TTrackerGuard tracker;
    TCallLog log;
};

} // namespace

TEST_F(ExtensionPointsTest, WithoutAnEngineTheEditingMembersDoNothing) {
    TTestLabel doc;
    ASSERT_EQ(doc.EditingEngine(), nullptr);
    doc.FillSelPoints();
    doc.CheckIntersetions();
    doc.CalcDimValues();
    doc.TerminarThread();
    EXPECT_EQ(doc.SelPointCount(), 0);
    EXPECT_TRUE(doc.Intersections().empty());
}

TEST_F(ExtensionPointsTest, TheEditingMembersForwardToTheInstalledEngine) {
    {
        TTestLabel doc;
        doc.SetEditingEngine(std::make_unique<TCountingEngine>(log, doc));
        TVLRBaseItem* line = doc.AddBaseLine(0, 0, 1000, 1000);
        doc.AddToSelection(line, false);
        log.clear();

        doc.FillSelPoints();
        doc.CheckIntersetions();
        doc.CalcDimValues();
        EXPECT_EQ(log, (TCallLog{{"FillSelPoints", 1},
                                 {"CheckIntersetions", 1},
                                 {"CalcDimValues", 1}}));
        // What the engine hands back is what the document shows.
        ASSERT_EQ(doc.SelPointCount(), 1);
        EXPECT_EQ(doc.GetSelPoint(1).Item, line);
        ASSERT_EQ(doc.Intersections().size(), 1u);
        EXPECT_EQ(doc.Intersections()[0].fID2, 2);
        // Freeing an item takes it out of the grips the engine made.
        doc.Clear({cleItems}, false);
        EXPECT_EQ(doc.SelPointCount(), 0);
        log.clear();
    }
    // The document stops the engine's worker before it goes.
    EXPECT_EQ(log["TerminarThread"], 1);
}

TEST_F(ExtensionPointsTest, InstallingReplacesAndNullRemoves) {
    TCallLog other;
    TTestLabel doc;
    doc.SetEditingEngine(std::make_unique<TCountingEngine>(log, doc));
    doc.SetEditingEngine(std::make_unique<TCountingEngine>(other, doc));
    doc.CalcDimValues();
    EXPECT_EQ(log["CalcDimValues"], 0);
    EXPECT_EQ(other["CalcDimValues"], 1);
    doc.SetEditingEngine(nullptr);
    doc.CalcDimValues();
    EXPECT_EQ(other["CalcDimValues"], 1);
}

// The parts an engine steps are those of the document it is installed on, handed over once:
// the order it gives the selection is the one that document shows, and no other document's.
TEST_F(ExtensionPointsTest, TheEngineStepsThePartsOfItsOwnDocument) {
    TCallLog otherLog;
    TTestLabel doc, other;
    auto engine = std::make_unique<TCountingEngine>(log, doc);
    const TCountingEngine& installed = *engine;
    other.SetEditingEngine(std::make_unique<TCountingEngine>(otherLog, other));
    doc.SetEditingEngine(std::move(engine));
    EXPECT_EQ(log["Attach"], 1);
    ASSERT_TRUE(installed.Parts());
    EXPECT_EQ(&installed.Parts()->History, &std::as_const(doc).History());
    EXPECT_NE(&installed.Parts()->History, &std::as_const(other).History());

    TVLRBaseItem* a = doc.AddBaseLine(0, 0, 1000, 1000);
    TVLRBaseItem* b = doc.AddBaseLine(0, 1000, 1000, 0);
    TVLRBaseItem* elsewhere = other.AddBaseLine(0, 0, 1000, 1000);
    doc.AddToSelection(a, false);
    doc.AddToSelection(b, false);
    other.AddToSelection(elsewhere, false);
    installed.Parts()->Selection.SetOrder({b, a});
    EXPECT_EQ(doc.GetSelection(1), b);
    EXPECT_EQ(doc.GetSelection(2), a);
    EXPECT_EQ(other.GetSelection(1), elsewhere);
}

TEST_F(ExtensionPointsTest, ComposeImageGoesToTheInstalledComposer) {
    TTestLabel doc;
    EXPECT_THROW(doc.ComposeImage("40.4", "-3.7", 12, 800, 600), ENotSupportedException);
    auto composer = std::make_unique<TRecordingComposer>();
    TRecordingComposer* raw = composer.get();
    doc.SetMapComposer(std::move(composer));
    doc.ComposeImage("40.4", "-3.7", 12, 800, 600);
    EXPECT_EQ(raw->Call, "40.4 -3.7 12 800 600");
}
