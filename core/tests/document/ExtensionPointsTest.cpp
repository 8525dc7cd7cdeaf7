// The extension points the document declares for the layers above it: the editing engine its
// own editing members forward to, and the map composer behind ComposeImage. Without one
// installed the document behaves as it did alone.

#include "core/document/base/DocumentErrors.h"
#include "core/tests/document/TestGuards.h"
#include "core/tests/document/TestLabel.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

using namespace kvt;
using namespace kvt::test;

namespace {

// Counts the calls per member, in a log that outlives the engine (the document frees it).
using TCallLog = std::map<std::string, int>;

class TCountingEngine : public IVLREditingEngine {
public:
    TCountingEngine(TCallLog& aLog, TVLRBaseLabel& aExpected) : fLog(aLog), fExpected(aExpected) {}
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
        ++fLog[aName];
    }
    TCallLog& fLog;
    TVLRBaseLabel& fExpected;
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

TEST_F(ExtensionPointsTest, ComposeImageGoesToTheInstalledComposer) {
    TTestLabel doc;
    EXPECT_THROW(doc.ComposeImage("40.4", "-3.7", 12, 800, 600), ENotSupportedException);
    auto composer = std::make_unique<TRecordingComposer>();
    TRecordingComposer* raw = composer.get();
    doc.SetMapComposer(std::move(composer));
    doc.ComposeImage("40.4", "-3.7", 12, 800, 600);
    EXPECT_EQ(raw->Call, "40.4 -3.7 12 800 600");
}
