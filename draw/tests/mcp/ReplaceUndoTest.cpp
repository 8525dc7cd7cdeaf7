// The tools that replace or empty the whole drawing, on a document with the user's unsaved
// work: one undo gives that work back whole (items, layers, sheet, mode, typed records that the
// file would not keep), redo the agent's drawing again, and the document reads as changed
// throughout, since neither is what its file holds.

#include "McpToolsFixture.h"
#include "core/document/items/Item.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/rtl/Exception.h"
#include "draw/factory/Factory.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const char* const kTypedRecords = R"({"customers":[{"name":"Ann"},{"name":"Bo"}]})";

// The user's label sheet: saved once to user.eti, then changed without saving.
struct TUserWork {
    TUserWork() {
        TMCPToolSettings s;
        s.ReadFolders = {Dir.path()};
        s.WriteFolders = {Dir.path()};
        SetMCPToolSettings(*f.Server, s);
        // The agent's drawing, written by another document.
        TVLRShared agent;
        agent.SetEditorMode(emDrawing);
        TVLRFactory::AddBaseCircle(agent, 50000, 30000, 8000)->SetID("agents");
        agent.SaveToFile(Dir.filePath(QStringLiteral("agent.json")), lfJSON);
        QFile damaged(Dir.filePath(QStringLiteral("damaged.json")));
        EXPECT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("{\"Version\": 3, \"Items\": [");
    }
    TVLRShared& Doc() { return *f.Doc; }
    // The user's document, changed since it was saved unless aSaved.
    void Draw(bool aSaved) {
        Doc().SetEditorMode(emLabelling);
        TVLRFactory::AddBaseRectangle(Doc(), 10000, 10000, 30000, 20000)->SetID("box");
        Doc().SaveToFile(Dir.filePath(QStringLiteral("user.eti")), lfBin);
        if (aSaved) return;
        TVLRFactory::AddBaseLine(Doc(), 0, 0, 40000, 40000)->SetID("diag");
        Doc().AddLayer();
        Doc().Measure()->SetRows(3);
        Doc().Data()->SetJson(QString::fromLatin1(kTypedRecords));
        ASSERT_FALSE(Doc().Data()->SaveJson()) << "the records are the user's alone";
        ASSERT_TRUE(Doc().ChangedSinceSave());
    }
    QTemporaryDir Dir;
    TToolsFixture f;
};

struct TReplacement {
    const char* Tool;
    TJson Args;
};

const TReplacement kReplacements[] = {
    {"load_drawing", {{"filename", "agent.json"}}},
    {"load_diagram", {{"code", "graph TD\nA-->B\nB-->C"}}},
    {"load_gantt",
     {{"code", "gantt\ntitle Plan\nsection A\nTask one :a1, 2024-01-01, 3d\nTask two :after a1, "
               "2d"}}},
    {"clear_drawing", TJson::object()},
    {"clear_drawing", {{"all", true}}},
};

TEST(McpReplaceUndo, UndoGivesTheUsersUnsavedDocumentBackAndRedoTheAgents) {
    for (const TReplacement& r : kReplacements) {
        SCOPED_TRACE(std::string(r.Tool) + " " + Compact(r.Args));
        TUserWork w;
        w.Draw(false);
        const std::string users = DocumentRecordsText(w.Doc());
        const TJson result = w.f.Call(QString::fromLatin1(r.Tool), r.Args);
        ASSERT_FALSE(F::IsError(result)) << Text(result);
        const std::string agents = DocumentRecordsText(w.Doc());
        ASSERT_NE(agents, users);
        EXPECT_TRUE(w.Doc().ChangedSinceSave()) << "what is shown is not the saved file";
        ASSERT_EQ(w.Doc().UndoCount(), 1);

        w.Doc().Undo();
        EXPECT_EQ(DocumentRecordsText(w.Doc()), users);
        EXPECT_EQ(w.Doc().EditorMode(), emLabelling);
        EXPECT_EQ(w.Doc().Data()->Json(), QString::fromLatin1(kTypedRecords));
        EXPECT_FALSE(w.Doc().Data()->SaveJson());
        EXPECT_TRUE(w.Doc().ChangedSinceSave()) << "the user's work is still unsaved";
        EXPECT_TRUE(w.Doc().IsUndoEmpty());

        w.Doc().Redo();
        EXPECT_EQ(DocumentRecordsText(w.Doc()), agents);
        EXPECT_TRUE(w.Doc().ChangedSinceSave());
        w.Doc().Undo();
        EXPECT_EQ(DocumentRecordsText(w.Doc()), users);
        EXPECT_EQ(w.Doc().Data()->Json(), QString::fromLatin1(kTypedRecords));
    }
}

TEST(McpReplaceUndo, UndoToTheSavedDocumentReadsUnchanged) {
    TUserWork w;
    w.Draw(true);
    ASSERT_FALSE(w.Doc().ChangedSinceSave());
    const std::string saved = DocumentRecordsText(w.Doc());
    ASSERT_FALSE(
        F::IsError(w.f.Call(QStringLiteral("load_drawing"), {{"filename", "agent.json"}})));
    // The agent's file is not the user's, though it was just read whole.
    EXPECT_TRUE(w.Doc().ChangedSinceSave());
    w.Doc().Undo();
    EXPECT_EQ(DocumentRecordsText(w.Doc()), saved);
    EXPECT_FALSE(w.Doc().ChangedSinceSave());
    w.Doc().Redo();
    EXPECT_TRUE(w.Doc().ChangedSinceSave());
}

TEST(McpReplaceUndo, EditsAfterTheReplacementReplayAcrossIt) {
    TUserWork w;
    w.Draw(false);
    const std::string users = DocumentRecordsText(w.Doc());
    ASSERT_FALSE(
        F::IsError(w.f.Call(QStringLiteral("load_drawing"), {{"filename", "agent.json"}})));
    // The user recolours the agent's circle, then steps back past the agent's load and forth.
    w.Doc().GetItem(1)->SetColor(0xFF00AA00u);
    const std::string recoloured = DocumentRecordsText(w.Doc());
    w.Doc().Undo();
    w.Doc().Undo();
    EXPECT_EQ(DocumentRecordsText(w.Doc()), users);
    w.Doc().Redo();
    w.Doc().Redo();
    EXPECT_EQ(DocumentRecordsText(w.Doc()), recoloured);
    EXPECT_EQ(w.Doc().GetItem(1)->Color(), 0xFF00AA00u);
    w.Doc().Undo();
    EXPECT_NE(w.Doc().GetItem(1)->Color(), 0xFF00AA00u);
}

TEST(McpReplaceUndo, WhatLeavesTheDrawingAloneLeavesTheHistoryAlone) {
    const TReplacement kept[] = {
        {"load_drawing", {{"filename", "damaged.json"}}},
        {"load_drawing", {{"filename", "gone.json"}}},
        {"load_gantt", {{"code", "nothing of a chart"}}},
        {"load_diagram", {{"code", "%% only a comment"}}},
    };
    for (const TReplacement& r : kept) {
        SCOPED_TRACE(std::string(r.Tool) + " " + Compact(r.Args));
        TUserWork w;
        w.Draw(false);
        const std::string users = DocumentRecordsText(w.Doc());
        const int32_t steps = w.Doc().UndoCount();
        ASSERT_GT(steps, 0);
        // A read that fails raises, and the server answers with its message.
        bool refused = true;
        try {
            const TJson result = w.f.Call(QString::fromLatin1(r.Tool), r.Args);
            refused = F::IsError(result);
        } catch (const Exception&) {
        }
        EXPECT_TRUE(refused);
        EXPECT_EQ(DocumentRecordsText(w.Doc()), users);
        EXPECT_EQ(w.Doc().UndoCount(), steps);
        EXPECT_EQ(w.Doc().Data()->Json(), QString::fromLatin1(kTypedRecords));
    }
}

} // namespace
} // namespace kvt::test
