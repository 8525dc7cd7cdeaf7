// save_drawing and load_drawing as tools/call runs them: the file is written from a record of
// the document, and read into a document of its own, by the preparation on the HTTP worker;
// the step on the document's thread only sets the save point, or reads the record in.

#include "McpToolsFixture.h"
#include "core/document/commands/ReplaceCmd.h"
#include "core/document/face/ItemFactory.h"
#include "core/document/files/DocumentFile.h"
#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"
#include "draw/factory/Factory.h"
#include "draw/items/ItemKinds.h"

#include <QBuffer>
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

// A drawing of aItems items of several kinds, a fifth of them on a second layer, with flows
// joined by connectors, a dimension and a placed symbol of a definition the drawing holds.
void SeedMixed(TToolsFixture& aSource, int aItems) {
    TVLRBaseLabel& aDoc = *aSource.Doc;
    ASSERT_FALSE(F::IsError(aSource.Call(
        QStringLiteral("create_symbol"),
        TJson{
            {"name", "Valve"},
            {"commands",
             R"([{"type":"rect","x":-2,"y":-2,"w":4,"h":4},{"type":"link_point","x":0,"y":2}])"}})));
    TVLRLayer* second = aDoc.AddLayer();
    aDoc.BeginUpdate(false);
    int32_t lastFlow = 0;
    for (int i = 0; i < aItems; ++i) {
        const int64_t x = (i % 100) * 2000, y = (i / 100) * 2000;
        switch (i % 5) {
        case 0: TVLRFactory::AddBaseRectangle(aDoc, x, y, 1500, 1500); break;
        case 1: TVLRFactory::AddBaseText(aDoc, x, y); break;
        case 2: {
            const int32_t flow =
                TVLRFactory::AddBaseFlow(aDoc, x, y, 1500, 1000, ftProcess)->InID();
            if (lastFlow != 0) TVLRFactory::AddBaseLink(aDoc, lastFlow, flow, 1, 3, ltDirLine);
            lastFlow = flow;
            ++i;
            break;
        }
        default: TVLRFactory::AddBaseEllipse(aDoc, x, y, 700, 500)->SetLayer(second); break;
        }
    }
    TVLRFactory::AddBaseQRCode(aDoc, 0, 0, QStringLiteral("moved"));
    TVLRFactory::AddBaseDim(aDoc, 0, 0, 5000, 0, 2500, 1000);
    TVLRFactory::AddBaseSymbol(aDoc, 3000, 3000);
    aDoc.EndUpdate();
}

QByteArray RecordOf(TVLRBaseLabel& aDoc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aDoc.CalcPending();
    aDoc.SaveToStream(&buffer);
    return bytes;
}

// Counts the items the document it serves creates.
class TCountingKinds : public IVLRItemFactory {
public:
    TVLRBaseItem* CreateItem(TVLRBaseLabel& aDocument, TKVTItemType aKind, bool aPreview) override {
        ++Made;
        return fKinds.CreateItem(aDocument, aKind, aPreview);
    }
    int Made = 0;

private:
    TVLRItemKinds fKinds;
};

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

// The items read in the preparation move into the drawing: the step creates none, and the
// drawing is what reading the file's record in place of it gives (the same record, the same
// save point), one undo step that gives the drawing before back byte for byte.
TEST(McpFileToolsSplit, LoadMovesTheItemsReadInThePreparation) {
    // The binary file at full size; the JSON one, slower to write and read, smaller.
    const struct {
        const char* Name;
        int Items;
    } cases[] = {{"many.eti", 20000}, {"some.json", 500}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        TToolsFixture source;
        SeedMixed(source, c.Items);
        const QString path = dir.filePath(QLatin1String(c.Name));
        source.Doc->SaveToFile(path, DocumentFormatOf(path));
    }
    for (const auto& c : cases) {
        const char* name = c.Name;
        SCOPED_TRACE(name);
        TToolsFixture f;
        f.OpenFolder(dir.path());
        Seed(*f.Doc, 3);
        auto owned = std::make_unique<TCountingKinds>();
        TCountingKinds* kinds = owned.get();
        f.Doc->SetItemFactory(std::move(owned));
        const QByteArray before = RecordOf(*f.Doc);

        // The drawing as the whole record of the file read in its place leaves it.
        TToolsFixture old;
        old.OpenFolder(dir.path());
        {
            TVLRShared read;
            read.LoadFromFile(dir.filePath(QLatin1String(name)));
            QByteArray record = RecordOf(read);
            QBuffer buffer(&record);
            buffer.open(QIODevice::ReadOnly);
            old.Doc->LoadFromStream(&buffer);
        }
        const QByteArray expected = RecordOf(*old.Doc);

        TJson r;
        {
            // The document read in the preparation goes with the step.
            const TMCPToolApply apply = PrepareOf(f, "load_drawing")(TJson{{"filename", name}}, {});
            kinds->Made = 0;
            r = apply(f.Doc.get());
        }
        ASSERT_FALSE(F::IsError(r)) << Text(r);
        EXPECT_EQ(kinds->Made, 0);
        ASSERT_EQ(f.Doc->ItemsCount(), old.Doc->ItemsCount());
        EXPECT_EQ(RecordOf(*f.Doc), expected);
        // What is shown is not the file the window has open.
        EXPECT_TRUE(f.Doc->ChangedSinceSave());
        // Every item is the drawing's own: its layer is one of the drawing's, its ID counted
        // there.
        bool placed = false;
        for (const auto& item : f.Doc->ItemList()) {
            ASSERT_EQ(item->KVLab(), f.Doc.get());
            ASSERT_GE(f.Doc->LayerIdx(item->Layer()), 0);
            if (const auto* symbol = dynamic_cast<const IVLRSymbolItem*>(item.get())) {
                ASSERT_NE(symbol->Symbol(), nullptr);
                EXPECT_EQ(symbol->Symbol(), f.Doc->SymbolList().front().get());
                placed = true;
            }
        }
        EXPECT_TRUE(placed);
        EXPECT_TRUE(f.Doc->RepeatID(f.Doc->ItemList().back()->ID(), nullptr));

        f.Doc->Undo();
        EXPECT_EQ(RecordOf(*f.Doc), before);
        f.Doc->Redo();
        EXPECT_EQ(RecordOf(*f.Doc), expected);
    }
}

} // namespace
} // namespace kvt::test
