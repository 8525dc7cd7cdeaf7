// The document core: construction defaults, the 1-based accessors, layers, dimension styles,
// IDs, symbols, counters, the editing action, the diagram hook and the life-cycle hooks.

#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/Cmd.h"
#include "core/document/items/KindServices.h"
#include "core/foundation/Act.h"
#include "core/foundation/Msg.h"
#include "core/tests/document/TestGuards.h"
#include "core/tests/document/TestLabel.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <type_traits>

using namespace kvt;
using namespace kvt::test;

// The base document cannot be created: it is abstract and its constructor is protected.
static_assert(std::is_abstract_v<TVLRBaseLabel>);
static_assert(!std::is_constructible_v<TVLRBaseLabel, QObject*>);
static_assert(std::is_constructible_v<TTestLabel>);

// A const document hands out only const settings objects.
static_assert(
    std::is_same_v<decltype(std::declval<const TTestLabel&>().Measure()), const TVLRMeasure*>);
static_assert(
    std::is_same_v<decltype(std::declval<const TTestLabel&>().Settings()), const TVLRSettings*>);
static_assert(
    std::is_same_v<decltype(std::declval<const TTestLabel&>().BackSurf()), const TVLRBackSurf*>);
static_assert(std::is_same_v<decltype(std::declval<const TTestLabel&>().Data()), const TVLRData*>);
static_assert(std::is_same_v<decltype(std::declval<TTestLabel&>().Measure()), TVLRMeasure*>);

namespace {

class DocumentCoreTest : public ::testing::Test {
protected:
    TTrackerGuard tracker; // first: set before and reset after everything else
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        KVTSetDiagramLoader(nullptr);
    }
    void TearDown() override {
        TVLRMsg::LoadResources(QString());
        KVTSetDiagramLoader(nullptr);
    }
    TTestLabel doc;
};

// A symbol definition with only what the document uses.
class TTestSymbol : public TVLRBaseLibSymbol {
public:
    explicit TTestSymbol(const QString& aGuid, int* aFreed = nullptr) : fFreed(aFreed) {
        SetGuid(aGuid);
    }
    ~TTestSymbol() override {
        if (fFreed) ++*fFreed;
    }
    void UpdateBounds() override { ++Bounds; }
    void AdjustTranslate() override { ++Translates; }
    QString JsonDef() override { return QString(); }
    std::unique_ptr<TVLRBaseLibSymbol> Clone() override {
        return std::make_unique<TTestSymbol>(Guid());
    }
    TJson WriteJson() override { return TJson::object(); }
    bool ParseJson(const TJson&, QString&) override { return true; }
    void WriteData(TBinaryWriter&) override {}
    void ReadData(TBinaryReader&) override {}

    int Bounds = 0;
    int Translates = 0;

private:
    int* fFreed;
};

// A data-bound item, bound the plain way (no markers).
class TDataItem : public TTestItem, public IKVTData {
public:
    TDataItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestItem(aOwner, itText, aPreview) {}
    TKVTFillType FillType() const override { return fFill; }
    QString FillName() const override { return fName; }
    QString SymFillName() const override { return fName; }
    QString GetFormat() const override { return fFormat; }
    void SetData(TKVTFillType aFill, const QString& aName, const QString& aFormat) override {
        fFill = aFill;
        fName = aName;
        fFormat = aFormat;
    }
    TKVTFillType fFill = ftNone;
    QString fName, fFormat;
};

} // namespace

// --- Construction --------------------------------------------------------------------------

TEST_F(DocumentCoreTest, NewDocumentDefaults) {
    EXPECT_EQ(doc.LayersCount(), 1);
    EXPECT_EQ(doc.GetLayer(1)->Name(), "Default");
    EXPECT_EQ(doc.GetLayer(1)->Color(), 0xFF000000u);
    EXPECT_EQ(doc.GetLayer(1)->BackColor(), 0xFFFFFFFFu);
    EXPECT_EQ(doc.DimStylesCount(), 1);
    EXPECT_EQ(doc.GetDimStyle(1)->Name(), "Default");
    EXPECT_EQ(doc.GetDimStyle(1)->ID(), 1);
    EXPECT_EQ(doc.GetDimStyle(1)->DimColor(), 0xFF808080u);
    EXPECT_EQ(doc.GetDimStyle(1)->FillColor(), 0xFF808080u);
    EXPECT_EQ(doc.ActiveLayer(), doc.GetLayer(1));
    EXPECT_EQ(doc.ActiveDimStyle(), doc.GetDimStyle(1));
    EXPECT_EQ(doc.ItemsCount(), 0);
    EXPECT_EQ(doc.CounterCount(), 0);
    EXPECT_EQ(doc.SymbolCount(), 0);
    EXPECT_EQ(doc.SelectionCount(), 0);
    EXPECT_EQ(doc.SelPointCount(), 0);
    EXPECT_EQ(doc.Units(), unMM);
    EXPECT_EQ(doc.EditorMode(), emLabelling);
    EXPECT_EQ(doc.Options(), (TVelloraOptions{loUniqueID, loUndoRedo}));
    EXPECT_TRUE(doc.States().IsEmpty());
    EXPECT_EQ(doc.IdxLayerBack(), -1);
    EXPECT_EQ(doc.ReadedVersion(), 0);
    EXPECT_EQ(doc.Angle(), ag0);
    EXPECT_TRUE(doc.Editable());
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.Update());
    EXPECT_FALSE(doc.LayerZOrder());
    EXPECT_EQ(doc.CurrentLibSym(), nullptr);
    EXPECT_TRUE(doc.IsUndoEmpty());
    EXPECT_TRUE(doc.IsRedoEmpty());
    EXPECT_EQ(doc.Measure()->LabelName(), "My label");
    EXPECT_EQ(doc.NextID(), 1);
    EXPECT_EQ(doc.NextID(), 2);
}

TEST_F(DocumentCoreTest, ComposeImageIsTheFrontEndsWork) {
    try {
        doc.ComposeImage("40.4", "-3.7", 12, 800, 600);
        FAIL() << "no exception";
    } catch (const ENotSupportedException& e) {
        EXPECT_EQ(e.Message(), "Map composition is not implemented by this Vellora class");
    }
}

// --- Accessors -----------------------------------------------------------------------------

TEST_F(DocumentCoreTest, AccessorsCountFromOne) {
    TVLRBaseItem* a = doc.AddBaseLine(0, 0, 1000, 1000);
    TVLRBaseItem* b = doc.AddBaseRectangle(0, 0, 1000, 1000);
    EXPECT_EQ(doc.GetItem(0), nullptr);
    EXPECT_EQ(doc.GetItem(1), a);
    EXPECT_EQ(doc.GetItem(2), b);
    EXPECT_EQ(doc.GetItem(3), nullptr);
    EXPECT_EQ(doc.GetDimStyle(0), nullptr);
    EXPECT_EQ(doc.GetDimStyle(2), nullptr);
    EXPECT_EQ(doc.GetCounter(1), nullptr);
    EXPECT_EQ(doc.GetSymbol(1), nullptr);

    TVLRLayer* second = doc.AddLayer();
    EXPECT_EQ(doc.GetLayer(2), second);
    EXPECT_EQ(doc.GetLayer(0), doc.GetLayer(1));
    EXPECT_EQ(doc.GetLayer(3), doc.GetLayer(1));

    EXPECT_THROW(doc.GetSelection(1), EListError);
    doc.AddToSelection(b, false);
    EXPECT_EQ(doc.GetSelection(1), b);
    EXPECT_THROW(doc.GetSelection(0), EListError);
    EXPECT_THROW(doc.GetSelection(2), EListError);

    // A negative index is the list's range error, for every accessor.
    EXPECT_THROW(doc.GetItem(-1), EListError);
    EXPECT_THROW(doc.GetLayer(-1), EListError);
    EXPECT_THROW(doc.GetDimStyle(-1), EListError);
    EXPECT_THROW(doc.GetCounter(-1), EListError);
    EXPECT_THROW(doc.GetSymbol(-1), EListError);
    EXPECT_THROW(doc.GetSelection(-1), EListError);

    EXPECT_EQ(doc.GetSelPoint(1).Item, nullptr);
    EXPECT_EQ(doc.GetSelPoint(-1).Item, nullptr);
    EXPECT_EQ(doc.GetSelPoint(1).SelType, stNone);
    EXPECT_EQ(doc.GetRefLine(1).bX1, 0);
    EXPECT_EQ(doc.GetRefLine(5).bX2, 0);
}

TEST_F(DocumentCoreTest, NamesOfLayersAndStyles) {
    doc.AddLayer();
    TVLRDimStyle::Create(&doc, "Second", 0xFF808080u, 0xFF808080u, true, false);
    QStringList names{"stale"};
    doc.GetLayersNames(names);
    EXPECT_EQ(names, (QStringList{"Default", "New Layer"}));
    doc.GetDimStylesNames(names);
    EXPECT_EQ(names, (QStringList{"Default", "Second"}));
}

// --- Layers --------------------------------------------------------------------------------

TEST_F(DocumentCoreTest, LayerExchangeAndActiveLayer) {
    TVLRLayer* l2 = doc.AddLayer();
    TVLRLayer* l3 = doc.AddLayer();
    EXPECT_EQ(l2->Name(), "New Layer");
    EXPECT_EQ(doc.LayerIdx(l3), 2);
    EXPECT_EQ(doc.LayerIdx(nullptr), -1);

    // Layer 1 never moves.
    EXPECT_FALSE(doc.ExchangeLayers(1, 2));
    EXPECT_FALSE(doc.ExchangeLayers(2, 4));
    EXPECT_EQ(doc.GetLayer(2), l2);
    EXPECT_TRUE(doc.ExchangeLayers(2, 3));
    EXPECT_EQ(doc.GetLayer(2), l3);
    EXPECT_EQ(doc.GetLayer(3), l2);

    EXPECT_FALSE(doc.SetActiveLayer(1)); // already active
    EXPECT_FALSE(doc.SetActiveLayer(0));
    EXPECT_FALSE(doc.SetActiveLayer(4));
    EXPECT_TRUE(doc.SetActiveLayer(3));
    EXPECT_EQ(doc.ActiveLayer(), l2);
    EXPECT_FALSE(doc.SetActiveLayer(3));
}

TEST_F(DocumentCoreTest, ExchangingLayersReordersItemsWhenDrawnByLayer) {
    TVLRLayer* l2 = doc.AddLayer();
    TVLRLayer* l3 = doc.AddLayer();
    TVLRBaseItem* onTop = doc.AddBaseLine(0, 0, 1, 1);
    onTop->SetLayer(l3);
    TVLRBaseItem* below = doc.AddBaseLine(0, 0, 1, 1);
    below->SetLayer(l2);
    doc.SetLayerZOrder(true);
    EXPECT_EQ(doc.GetItem(1), below);
    ASSERT_TRUE(doc.ExchangeLayers(2, 3));
    EXPECT_EQ(doc.GetItem(1), onTop);
}

TEST_F(DocumentCoreTest, BackgroundLayerFollowsExchange) {
    TVLRLayer* l2 = doc.AddLayer();
    doc.AddLayer();
    l2->SetOptions({lopVisible, lopImage});
    EXPECT_EQ(doc.IdxLayerBack(), 2);
    EXPECT_TRUE(doc.NeedReadImg());
    ASSERT_TRUE(doc.ExchangeLayers(2, 3));
    EXPECT_EQ(doc.IdxLayerBack(), 3);
    EXPECT_THROW(l2->SetOptions({lopVisible, lopImage, lopMap}), EInvalidOperation);
    EXPECT_EQ(l2->Options(), (TKVLayerOpts{lopVisible, lopImage}));
}

// --- Dimension styles ----------------------------------------------------------------------

TEST_F(DocumentCoreTest, ActiveDimensionStyleIsZeroBased) {
    EXPECT_FALSE(doc.SetActiveDimStyle(int16_t{0})); // already active
    EXPECT_FALSE(doc.SetActiveDimStyle(int16_t{1})); // only one style
    TVLRDimStyle* second =
        TVLRDimStyle::Create(&doc, "Section", 0xFF808080u, 0xFF808080u, true, false);
    EXPECT_EQ(second->ID(), 2);
    EXPECT_EQ(doc.DimIdx(second), 1);
    EXPECT_TRUE(doc.SetActiveDimStyle(int16_t{1}));
    EXPECT_EQ(doc.ActiveDimStyle(), second);
    EXPECT_FALSE(doc.SetActiveDimStyle(int16_t{-1}));

    EXPECT_FALSE(doc.SetActiveDimStyle(QStringLiteral("SECTION"))); // already active
    EXPECT_TRUE(doc.SetActiveDimStyle(QStringLiteral("default")));
    EXPECT_EQ(doc.ActiveDimStyleIndex(), 0);
    EXPECT_FALSE(doc.SetActiveDimStyle(QStringLiteral("missing")));

    EXPECT_EQ(doc.GetDimStyleById(2), second);
    EXPECT_EQ(doc.GetDimStyleById(9), nullptr);
}

TEST_F(DocumentCoreTest, StyleIDsFollowTheLargest) {
    TVLRDimStyle* active = TVLRDimStyle::Create(&doc, "A", 1, 2, true, true);
    EXPECT_EQ(doc.ActiveDimStyle(), active);
    TVLRDimStyle* unnumbered = TVLRDimStyle::Create(&doc, false);
    EXPECT_EQ(unnumbered->ID(), 0);
    EXPECT_EQ(unnumbered->Name(), "Default");
    EXPECT_EQ(TVLRDimStyle::Create(&doc, true)->ID(), 3);
}

// --- IDs -----------------------------------------------------------------------------------

TEST_F(DocumentCoreTest, RepeatIDIgnoresCaseAndTheItemItself) {
    TVLRBaseItem* a = doc.AddBaseLine(0, 0, 1, 1);
    TVLRBaseItem* b = doc.AddBaseLine(0, 0, 1, 1);
    a->SetID("Gate");
    EXPECT_TRUE(doc.RepeatID("GATE", b));
    EXPECT_FALSE(doc.RepeatID("gate", a));
    EXPECT_FALSE(doc.RepeatID("Door", b));
}

// The IDs are counted as items come and go and change their ID: every way of doing so leaves
// RepeatID answering as a search of the item list would.
TEST_F(DocumentCoreTest, RepeatIDFollowsItemsThatComeGoAndChange) {
    const auto repeated = [this](const char* aID) {
        int32_t holders = 0;
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
            holders +=
                doc.GetItem(i)->ID().compare(QString::fromLatin1(aID), Qt::CaseInsensitive) == 0;
        return holders;
    };
    TVLRBaseItem* a = doc.AddBaseLine(0, 0, 1, 1);
    TVLRBaseItem* b = doc.AddBaseLine(0, 0, 1, 1);
    a->SetID("Gate");
    ASSERT_EQ(repeated("gate"), 1);
    EXPECT_TRUE(doc.RepeatID("gate", b));

    a->SetID("Door"); // renamed: the old ID is free
    EXPECT_FALSE(doc.RepeatID("Gate", b));
    EXPECT_TRUE(doc.RepeatID("DOOR", b));

    doc.DeleteItem(a, true); // gone, and back by undo
    EXPECT_FALSE(doc.RepeatID("Door", b));
    doc.Undo();
    EXPECT_TRUE(doc.RepeatID("Door", b));
    EXPECT_EQ(repeated("door"), 1);

    // Copied and pasted: the copies take names of their own; the original keeps its own.
    doc.AddToSelection(doc.GetItem(doc.ItemsCount()), false);
    doc.CopySelection();
    doc.PasteSelection();
    for (int32_t i = 1; i <= doc.ItemsCount(); ++i) {
        const QString id = doc.GetItem(i)->ID();
        EXPECT_EQ(doc.RepeatID(id, doc.GetItem(i)), repeated(id.toLatin1().constData()) > 1)
            << id.toStdString();
    }

    // A saved and reloaded document counts what it read, and nothing of what it held before.
    QBuffer saved;
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    doc.SaveToStream(&saved);
    saved.close();
    TVLRBaseItem* extra = doc.AddBaseLine(0, 0, 1, 1);
    extra->SetID("Only before");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    doc.LoadFromStream(&saved);
    EXPECT_FALSE(doc.RepeatID("Only before", nullptr));
    EXPECT_TRUE(doc.RepeatID("door", nullptr));
}

// --- Symbols -------------------------------------------------------------------------------

TEST_F(DocumentCoreTest, AddSymbolKeepsOnePerGuid) {
    int freed = 0; // counts the duplicates only: the document outlives this variable
    auto first = std::make_unique<TTestSymbol>("{AB-1}");
    TTestSymbol* kept = first.get();
    EXPECT_EQ(doc.AddSymbol(std::move(first), true), nullptr);
    EXPECT_EQ(doc.SymbolCount(), 1);
    EXPECT_EQ(doc.CurrentLibSym(), kept);
    EXPECT_EQ(kept->Bounds, 1);
    EXPECT_EQ(kept->Translates, 1);

    EXPECT_EQ(doc.AddSymbol(std::make_unique<TTestSymbol>("{ab-1}", &freed), true), nullptr);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(doc.SymbolCount(), 1);
    EXPECT_EQ(doc.GetSymbol(1), kept);

    // Without aDeleteIfExists the caller gets its symbol back.
    doc.SetCurrentLibSym(nullptr);
    auto back = doc.AddSymbol(std::make_unique<TTestSymbol>("{AB-1}", &freed), false);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(doc.CurrentLibSym(), kept);
}

TEST_F(DocumentCoreTest, SymbolLookupsLastAndFirstMatch) {
    // Two symbols of the same GUID only reach the list around AddSymbol; the lookups still
    // differ in which one they pick.
    auto* a = new TTestSymbol("{G}");
    doc.AddSymbol(std::unique_ptr<TVLRBaseLibSymbol>(a), true);
    auto* b = new TTestSymbol("{x}");
    doc.AddSymbol(std::unique_ptr<TVLRBaseLibSymbol>(b), true);
    b->SetGuid("{g}");

    EXPECT_TRUE(doc.SymbolByGuid("{G}"));
    EXPECT_EQ(doc.CurrentLibSym(), b); // the last match wins
    EXPECT_TRUE(doc.FindSymbolByGuid("{G}"));
    EXPECT_EQ(doc.CurrentLibSym(), a); // the first match
    EXPECT_FALSE(doc.SymbolByGuid("{none}"));
    EXPECT_FALSE(doc.FindSymbolByGuid("{none}"));
    EXPECT_EQ(doc.CurrentLibSym(), a);
}

TEST_F(DocumentCoreTest, LoadSymbolNeedsAFileAndALibrary) {
    EXPECT_FALSE(doc.LoadSymbolByGuid("/no/such/file.lyp", "{G}"));
    EXPECT_FALSE(doc.LoadSymbolByName("/no/such/file.lyp", "Pump"));
    QTemporaryDir dir;
    const QString file = dir.filePath("lib.lyp");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The core document offers no library reader.
    EXPECT_FALSE(doc.LoadSymbolByGuid(file, "{G}"));
}

// --- Counters ------------------------------------------------------------------------------

TEST_F(DocumentCoreTest, CounterLookups) {
    TVLRCounter* c1 = TVLRCounter::Create(&doc);
    c1->SetName("Serial");
    TVLRCounter* c2 = TVLRCounter::Create(&doc);
    c2->SetName("Batch");
    EXPECT_EQ(doc.CounterCount(), 2);
    EXPECT_EQ(doc.GetCounter(2), c2);
    EXPECT_EQ(c1->NumFrom(), 1);
    EXPECT_EQ(c1->NumTo(), 100);
    EXPECT_EQ(doc.FindCounter("serial"), c1);
    EXPECT_EQ(doc.FindCounter("none"), nullptr);
    EXPECT_TRUE(doc.CounterName("BATCH", c1));
    EXPECT_FALSE(doc.CounterName("batch", c2));
    EXPECT_TRUE(doc.CounterName("batch", nullptr));
    EXPECT_EQ(doc.CounterValue("none"), "");
}

TEST_F(DocumentCoreTest, RemoveCounterUnbindsOnlyExactNames) {
    TVLRCounter* counter = TVLRCounter::Create(&doc);
    counter->SetName("count");
    auto* exact = doc.NewItem<TDataItem>(false);
    exact->SetData(ftCounter, "count", "000");
    auto* otherCase = doc.NewItem<TDataItem>(false);
    otherCase->SetData(ftCounter, "Count", "");
    auto* field = doc.NewItem<TDataItem>(false);
    field->SetData(ftField, "count", "");

    TTestLabel other;
    EXPECT_FALSE(doc.RemoveCounter(TVLRCounter::Create(&other)));
    EXPECT_FALSE(doc.RemoveCounter(nullptr));

    EXPECT_TRUE(doc.RemoveCounter(counter));
    EXPECT_EQ(doc.CounterCount(), 0);
    EXPECT_EQ(exact->FillType(), ftNone);
    EXPECT_EQ(exact->FillName(), "");
    EXPECT_EQ(exact->GetFormat(), "");
    EXPECT_EQ(otherCase->FillType(), ftCounter);
    EXPECT_EQ(field->FillType(), ftField);
}

// --- Editing action ------------------------------------------------------------------------

TEST_F(DocumentCoreTest, SetActionNotifiesAndReportsTexts) {
    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    editor.Reset();
    QStringList infos;
    doc.OnInfoMsg = [&](QObject* sender, const QString& a, const QString& s) {
        EXPECT_EQ(sender, &doc);
        infos << a + "|" + s;
    };

    doc.SetAction(eaLine);
    EXPECT_EQ(doc.GetAction(), eaLine);
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chCursor});
    ASSERT_EQ(infos.size(), 1);
    EXPECT_EQ(doc.Info().aAction, TAct::GetInfo().aAction);

    // The same action again changes nothing.
    doc.SetAction(eaLine);
    EXPECT_EQ(editor.Notices.size(), 1u);
    EXPECT_EQ(infos.size(), 1);

    // The symbol action always asks for a symbol.
    doc.SetAction(eaSymbol);
    doc.SetAction(eaSymbol);
    EXPECT_EQ(editor.Changes(), (std::vector<TKVChange>{chCursor, chSelSymbol, chSelSymbol}));
    EXPECT_EQ(infos.size(), 2);
}

TEST_F(DocumentCoreTest, EditTextNeedsASelectedText) {
    doc.SetAction(eaLine);
    doc.SetAction(eaEdText);
    EXPECT_EQ(doc.GetAction(), TAct::fCurAction);
    EXPECT_NE(doc.GetAction(), eaEdText);

    TVLRBaseItem* text = doc.AddBaseText(1000, 1000);
    doc.AddToSelection(text, false);
    doc.SetAction(eaEdText);
    EXPECT_EQ(doc.GetAction(), eaEdText);
}

TEST_F(DocumentCoreTest, ResetActionClearsTheSelection) {
    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    TVLRBaseItem* line = doc.AddBaseLine(0, 0, 1, 1);
    doc.AddToSelection(line, false);
    editor.Reset();
    doc.ResetAction();
    EXPECT_EQ(doc.SelectionCount(), 0);
    EXPECT_EQ(line->State(), isNormal);
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chSelCur});
}

TEST_F(DocumentCoreTest, TextObjectOfTheFirstSelectedText) {
    EXPECT_EQ(doc.GetTextObject(), nullptr);
    TVLRBaseItem* line = doc.AddBaseLine(0, 0, 1, 1);
    doc.AddToSelection(line, false);
    EXPECT_EQ(doc.GetTextObject(), nullptr);
}

TEST_F(DocumentCoreTest, EditableOutsideInteractiveMode) {
    EXPECT_TRUE(doc.GetEditable());
    doc.SetEditorMode(emInteractive);
    EXPECT_FALSE(doc.GetEditable());
    doc.SetEditorMode(emDrawing);
    EXPECT_TRUE(doc.GetEditable());
    doc.SetEditable(false);
    EXPECT_FALSE(doc.GetEditable());
}

// --- Diagram text --------------------------------------------------------------------------

TEST_F(DocumentCoreTest, DiagramTextGoesToTheRegisteredLoader) {
    EXPECT_FALSE(doc.LoadFromDiagramText("graph TD; A-->B", dgMermaid));

    QString seen;
    KVTSetDiagramLoader([](TVLRBaseLabel*, const QString&, TKVTDiagramFormat) { return false; });
    KVTSetDiagramLoader([&](TVLRBaseLabel* d, const QString& text, TKVTDiagramFormat f) {
        EXPECT_EQ(d, &doc);
        EXPECT_EQ(f, dgPlantUML);
        seen = text;
        return true;
    });
    EXPECT_TRUE(doc.LoadFromDiagramText("@startuml", dgPlantUML));
    EXPECT_EQ(seen, "@startuml");
}

TEST_F(DocumentCoreTest, DiagramFileFormatAndEncoding) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        TKVTDiagramFormat format;
        QString text;
    };
    const Case cases[] = {
        {"a.MMD", "graph TD", dgMermaid, "graph TD"},
        {"b.puml", "@startuml \xC3\xA9", dgPlantUML, QStringLiteral("@startuml \u00E9")},
        {"c.wsd", "x", dgPlantUML, "x"},
        {"d.txt", "caf\xE9", dgAuto, QStringLiteral("caf\u00E9")}, // not UTF-8: Windows-1252
    };
    TKVTDiagramFormat gotFormat = dgAuto;
    QString gotText;
    KVTSetDiagramLoader([&](TVLRBaseLabel*, const QString& text, TKVTDiagramFormat f) {
        gotFormat = f;
        gotText = text;
        return true;
    });
    for (const Case& c : cases) {
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        EXPECT_TRUE(doc.LoadFromDiagram(f.fileName(), dgAuto)) << c.name;
        EXPECT_EQ(gotFormat, c.format) << c.name;
        EXPECT_EQ(gotText, c.text) << c.name;
    }
    // A given language wins over the extension.
    EXPECT_TRUE(doc.LoadFromDiagram(dir.filePath("a.MMD"), dgPlantUML));
    EXPECT_EQ(gotFormat, dgPlantUML);
    EXPECT_FALSE(doc.LoadFromDiagram(dir.filePath("missing.mmd"), dgAuto));
}

// --- Life-cycle and copying ----------------------------------------------------------------

TEST_F(DocumentCoreTest, LoadedReloadsTextsOutsideTheDesigner) {
    QTemporaryDir dir;
    const QString lng = dir.filePath("es.lng");
    QFile f(lng);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Info]\ninfNewLayer=Capa nueva\n");
    f.close();

    int infos = 0;
    doc.OnInfoMsg = [&](QObject*, const QString&, const QString&) { ++infos; };
    doc.SetDesigning(true);
    doc.SetLoading(true);
    doc.SetLngFileName(lng); // a name that changes reloads at once
    EXPECT_EQ(TVLRMsg::GetInfoValue("NewLayer"), "Capa nueva");
    TVLRMsg::LoadResources(QString());
    doc.Loaded();
    EXPECT_FALSE(doc.Loading());
    EXPECT_EQ(infos, 0);
    EXPECT_EQ(TVLRMsg::GetInfoValue("NewLayer"), "New Layer");

    doc.SetDesigning(false);
    doc.Loaded();
    EXPECT_EQ(infos, 1);
    EXPECT_EQ(TVLRMsg::GetInfoValue("NewLayer"), "Capa nueva");
    EXPECT_EQ(doc.AddLayer()->Name(), "Capa nueva");
}

TEST_F(DocumentCoreTest, AssignCopiesSettingsButNoContent) {
    TTestLabel source;
    source.SetOptions({loUndoRedo});
    source.SetImageFolder("/img");
    source.SetOpenImgFolder("/open");
    source.SetLibraryFolder("/lib");
    source.Data()->SetJson("{}");
    source.Measure()->SetTitle("Plan");
    source.AddBaseLine(0, 0, 1, 1);
    source.AddLayer();

    doc.Assign(source);
    EXPECT_EQ(doc.Options(), TVelloraOptions{loUndoRedo});
    EXPECT_EQ(doc.ImageFolder(), "/img");
    EXPECT_EQ(doc.OpenImgFolder(), "/open");
    EXPECT_EQ(doc.LibraryFolder(), "/lib");
    EXPECT_EQ(doc.Data()->Json(), "{}");
    EXPECT_EQ(doc.Measure()->Title(), "Plan");
    EXPECT_EQ(doc.ItemsCount(), 0);
    EXPECT_EQ(doc.LayersCount(), 1);

    // Writing a settings property copies; nullptr is ignored.
    doc.SetMeasure(nullptr);
    doc.SetData(nullptr);
    EXPECT_EQ(doc.Measure()->Title(), "Plan");
}

TEST_F(DocumentCoreTest, CopiedSettingsStayWithTheirOwnDocument) {
    doc.SetEditorMode(emDrawing);
    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    {
        TTestLabel source; // a labelling document, gone before the copy is used
        doc.Assign(source);
        doc.SetMeasure(source.Measure());
        doc.SetBackSurf(source.BackSurf());
        doc.SetSettings(source.Settings());
    }
    editor.Reset();
    // The measure still asks and notifies its own document: a drawing, where scales apply.
    doc.Measure()->SetDrawScale(5);
    EXPECT_EQ(doc.Measure()->DrawScale(), 5);
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chMeasure});
}

// --- Units and mode ------------------------------------------------------------------------

TEST_F(DocumentCoreTest, UnitsOfferedByTheMode) {
    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    editor.Reset();
    doc.SetUnits(unM);
    EXPECT_EQ(doc.Units(), unMM);
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chUnits});
    doc.SetUnits(unINCH);
    EXPECT_EQ(doc.Units(), unINCH);

    doc.SetEditorMode(emDrawing);
    doc.SetUnits(unM);
    EXPECT_EQ(doc.Units(), unM);
}

TEST_F(DocumentCoreTest, EditorModeSetsTheMeasure) {
    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    editor.Reset();
    doc.SetEditorMode(emFlowChart);
    EXPECT_EQ(doc.Measure()->LabelName(), "My drawing");
    EXPECT_TRUE(doc.Measure()->ContinousPaper());
    EXPECT_EQ(doc.Measure()->DrawScale(), 1);
    EXPECT_EQ(editor.Changes(), (std::vector<TKVChange>{chMeasure, chUnits}));
    editor.Reset();
    doc.SetEditorMode(emFlowChart);
    EXPECT_TRUE(editor.Notices.empty());
}

// --- Re-attaching kinds after a read -------------------------------------------------------

namespace {

class TLinkItem : public TTestItem, public IVLRConnectorItem {
public:
    TLinkItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestItem(aOwner, itLink, aPreview) {}
    int32_t FromID() const override { return 7; }
    int32_t ToID() const override { return 9; }
    void SetFromID(int32_t aID) override { From = aID; }
    void SetToID(int32_t aID) override { To = aID; }
    void UpdateBounds() override { ++Bounds; }
    int32_t From = 0, To = 0, Bounds = 0;
};

class TSymbolItem : public TTestItem, public IVLRSymbolItem {
public:
    TSymbolItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestItem(aOwner, itSymbol, aPreview) {}
    QString Guid() const override { return "{s}"; }
    TVLRBaseLibSymbol* Symbol() const override { return Sym; }
    void SetSymbol(TVLRBaseLibSymbol* aSymbol) override { Sym = aSymbol; }
    TVLRBaseLibSymbol* Sym = nullptr;
};

class TDimItem : public TTestItem, public IVLRDimItem {
public:
    TDimItem(TVLRBaseLabel* aOwner, int16_t aStored)
        : TTestItem(aOwner, itDim, false), Stored(aStored) {}
    int16_t DimStyleID() const override { return Stored; }
    TVLRDimStyle* DimStyle() const override { return Style; }
    void SetDimStyle(TVLRDimStyle* aStyle) override { Style = aStyle; }
    int16_t Stored;
    TVLRDimStyle* Style = nullptr;
};

} // namespace

TEST_F(DocumentCoreTest, AssignSymbolAndFlowLinksReattachesKinds) {
    auto* link = doc.NewItem<TLinkItem>(false);
    auto* symbol = doc.NewItem<TSymbolItem>(false);
    auto* stored = doc.NewItem<TDimItem>(int16_t{2});
    auto* lost = doc.NewItem<TDimItem>(int16_t{42});
    auto* def = new TTestSymbol("{S}");
    doc.AddSymbol(std::unique_ptr<TVLRBaseLibSymbol>(def), true);
    TVLRDimStyle* second = TVLRDimStyle::Create(&doc, true);

    doc.AssignSymbolAndFlowLinks();
    EXPECT_EQ(link->From, 7);
    EXPECT_EQ(link->To, 9);
    EXPECT_EQ(link->Bounds, 1);
    EXPECT_EQ(symbol->Sym, def);
    EXPECT_EQ(stored->Style, second);
    EXPECT_EQ(lost->Style, doc.GetDimStyle(1));
}

TEST_F(DocumentCoreTest, ClearingStylesReattachesDimensions) {
    TVLRDimStyle* second = TVLRDimStyle::Create(&doc, true);
    auto* dim = doc.NewItem<TDimItem>(int16_t{2});
    dim->SetDimStyle(second);
    doc.Clear({cleDimStyles}, false);
    EXPECT_EQ(doc.DimStylesCount(), 1);
    EXPECT_EQ(dim->Style, doc.GetDimStyle(1));
}

TEST_F(DocumentCoreTest, ClearingSymbolsDetachesSymbolItems) {
    auto* symbol = doc.NewItem<TSymbolItem>(false);
    auto* other = doc.NewItem<TSymbolItem>(false);
    auto* def = new TTestSymbol("{S}");
    doc.AddSymbol(std::unique_ptr<TVLRBaseLibSymbol>(def), true);
    TTestSymbol foreign("{F}"); // a definition the document does not hold
    symbol->SetSymbol(def);
    other->SetSymbol(&foreign);
    doc.Clear({cleSymbols}, false);
    EXPECT_EQ(doc.SymbolCount(), 0);
    EXPECT_EQ(symbol->Sym, nullptr); // never a freed definition
    EXPECT_EQ(other->Sym, &foreign);
}

// --- Clearing ------------------------------------------------------------------------------

TEST_F(DocumentCoreTest, ClearSelectionNotices) {
    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    TVLRBaseItem* line = doc.AddBaseLine(0, 0, 1, 1);
    doc.AddToSelection(line, false);
    editor.Reset();
    doc.Clear({cleSelection}, true);
    EXPECT_EQ(editor.Changes(), (std::vector<TKVChange>{chClearSelect, chSelect}));
    EXPECT_EQ(line->State(), isNormal);
    editor.Reset();
    doc.Clear({cleSelection}, true);
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chClearSelect});
}

TEST_F(DocumentCoreTest, ClearAllKeepsTheBaseLayerAndStyle) {
    TVLRLayer* base = doc.GetLayer(1);
    doc.AddLayer();
    TVLRDimStyle::Create(&doc, true);
    TVLRCounter::Create(&doc);
    doc.AddSymbol(std::make_unique<TTestSymbol>("{S}"), true);
    doc.Data()->SetLinkData(true);
    doc.Data()->SetJson("{}");
    doc.AddBaseLine(0, 0, 1, 1);
    bool cleared = false;
    doc.OnUndoRedoEvent = [&](QObject*, bool emptyUndo, bool emptyRedo) {
        cleared = emptyUndo && emptyRedo;
    };
    doc.Clear({cleAll}, true);
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(doc.IsUndoEmpty());
    EXPECT_EQ(doc.ItemsCount(), 0);
    EXPECT_EQ(doc.LayersCount(), 1);
    EXPECT_EQ(doc.GetLayer(1), base);
    EXPECT_EQ(doc.DimStylesCount(), 1);
    EXPECT_EQ(doc.CounterCount(), 0);
    EXPECT_EQ(doc.SymbolCount(), 0);
    EXPECT_EQ(doc.CurrentLibSym(), nullptr);
    EXPECT_FALSE(doc.Data()->LinkData());
    EXPECT_EQ(doc.Data()->Json(), "");
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.NextID(), 1);
}

TEST_F(DocumentCoreTest, ItemsOfAClearedLayerMoveToLayerOne) {
    TVLRLayer* second = doc.AddLayer();
    TVLRBaseItem* line = doc.AddBaseLine(0, 0, 1, 1);
    line->SetLayer(second);
    doc.Clear({cleLayers}, false);
    EXPECT_EQ(line->Layer(), doc.GetLayer(1));
    EXPECT_EQ(doc.ActiveLayer(), doc.GetLayer(1));
}

TEST_F(DocumentCoreTest, FreedItemsLeaveTheUndoCommands) {
    TVLRBaseItem* line = doc.AddBaseLine(0, 0, 1, 1);
    line->SetColor(0xFF00FF00u);
    ASSERT_EQ(doc.UndoCount(), 2);
    doc.Clear({cleItems}, false);
    EXPECT_EQ(doc.UndoCount(), 2);
    EXPECT_EQ(doc.UndoCommand(1)->Receiver(), nullptr);
    EXPECT_EQ(doc.UndoCommand(2)->Receiver(), nullptr);
    EXPECT_EQ(doc.UndoCommand(2)->ID(), 1);
}
