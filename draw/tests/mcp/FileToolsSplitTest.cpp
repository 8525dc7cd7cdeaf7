// save_drawing and load_drawing as tools/call runs them: the file is written from a record of
// the document, and read into a document of its own, by the preparation on the HTTP worker;
// the step on the document's thread only sets the save point, or reads the record in.

#include "McpToolsFixture.h"
#include "core/document/commands/ReplaceCmd.h"
#include "draw/factory/Factory.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TMCPToolPrepare PrepareOf(TToolsFixture& f, const char* aTool) {
    for (const TMCPToolDef& def : f.Server->Tools())
        if (def.Name == QLatin1String(aTool)) return def.Prepare;
    return {};
}

void Seed(TVLRBaseLabel& aDoc, int aItems) {
    for (int i = 0; i < aItems; ++i)
        TVLRFactory::AddBaseRectangle(aDoc, (i % 10) * 2000, (i / 10) * 2000, 1500, 1500);
}

TEST(McpFileToolsSplit, SaveWritesTheFileInThePreparation) {
    for (const char* format : {"json", "eti"}) {
        SCOPED_TRACE(format);
        QTemporaryDir dir;
        TToolsFixture f;
        f.OpenFolder(dir.path());
        Seed(*f.Doc, 25);
        const QString name = QStringLiteral("saved.%1").arg(QLatin1String(format));
        const TMCPToolPrepare prepare = PrepareOf(f, "save_drawing");
        ASSERT_TRUE(prepare);
        const TJson args = {{"filename", name.toStdString()},
                            {"format", std::string(format) == "eti" ? "binary" : "json"}};
        const TMCPToolApply apply = prepare(args, {});
        // The file is whole before the step on the document's thread runs.
        TVLRShared read;
        read.LoadFromFile(dir.filePath(name));
        EXPECT_EQ(read.ItemsCount(), 25);
        EXPECT_TRUE(f.Doc->ChangedSinceSave());
        const TJson r = apply(f.Doc.get());
        EXPECT_FALSE(F::IsError(r)) << Text(r);
        EXPECT_FALSE(f.Doc->ChangedSinceSave());

        // A drawing changed between the two is not taken for saved.
        const TMCPToolApply late =
            prepare({{"filename", ("late-" + name).toStdString()}, {"format", args["format"]}}, {});
        TVLRReplaceCmd::Replace(*f.Doc, [&] {
            Seed(*f.Doc, 1);
            return true;
        });
        EXPECT_FALSE(F::IsError(late(f.Doc.get())));
        EXPECT_TRUE(f.Doc->ChangedSinceSave());
    }
}

TEST(McpFileToolsSplit, LoadReadsTheFileInThePreparation) {
    QTemporaryDir dir;
    TToolsFixture f;
    f.OpenFolder(dir.path());
    {
        TVLRShared source;
        Seed(source, 30);
        source.SaveToFile(dir.filePath(QStringLiteral("drawing.json")), lfJSON);
    }
    QFile broken(dir.filePath(QStringLiteral("broken.json")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"Version\": 3200, \"Items\": [");
    broken.close();
    Seed(*f.Doc, 3);
    const TMCPToolPrepare prepare = PrepareOf(f, "load_drawing");
    ASSERT_TRUE(prepare);

    // A file that cannot be read fails in the preparation: the drawing is untouched.
    const int32_t undoBefore = f.Doc->UndoCount();
    EXPECT_ANY_THROW(prepare(TJson{{"filename", "broken.json"}}, {}));
    EXPECT_EQ(f.Doc->ItemsCount(), 3);
    EXPECT_EQ(f.Doc->UndoCount(), undoBefore);

    const TMCPToolApply apply = prepare(TJson{{"filename", "drawing.json"}}, {});
    // Read already: the file may go before the step runs.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("drawing.json"))));
    const TJson r = apply(f.Doc.get());
    EXPECT_EQ(F::Text(r), QStringLiteral("Drawing loaded from: drawing.json (30 items)"));
    EXPECT_EQ(f.Doc->ItemsCount(), 30);
    // One undo step gives the drawing before back.
    f.Doc->Undo();
    EXPECT_EQ(f.Doc->ItemsCount(), 3);
}

} // namespace
} // namespace kvt::test
