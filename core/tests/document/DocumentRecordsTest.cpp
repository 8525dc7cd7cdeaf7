// The document's own records: the header and data records against a hand-derived fixture, the
// JSON document object, dimension styles by mode, old versions, embedded symbols and the
// internal clipboard.

#include "DocumentFileUtil.h"
#include "RecordDocs.h"
#include "RecordTestUtil.h"
#include "TestFiles.h"
#include "core/document/files/DocumentFile.h"
#include "core/foundation/Msg.h"
#include "core/rtl/RecordPrimitives.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::FileBytes;
using test::Hex;
using test::Keys;
using test::ReadAll;
using test::TRecLinkItem;
using test::TRecordLabel;
using test::Written;

QByteArray HeaderAndData(TVLRBaseLabel& aDoc) {
    return Written([&](TBinaryWriter& w) {
        aDoc.WriteBaseData(w);
        aDoc.WriteData(w);
    });
}

// Reads a header and data record the way the container does.
void ReadHeaderAndData(TVLRBaseLabel& aDoc, const QByteArray& aBytes) {
    aDoc.ReadBracket(false, true, [&] {
        ReadAll(aBytes, [&](TBinaryReader& r) {
            aDoc.ReadBaseData(r);
            aDoc.ReadData(r);
        });
    });
}

class DocumentRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(QString()); }
    void TearDown() override { TVLRMsg::LoadResources(QString()); }
    TRecordLabel doc;
};

// A new labelling document, field by field from the record tables: the header, the five
// settings records with their defaults, one "Default" layer, no styles, no counters.
const char* const kNewLabellingHex = R"(
    80 0C 00 00     # version 3200
    00 00           # editor mode emLabelling
    00 00           # units mm
    00 00 00 00     # angle ag0
    # measure
    08 4D 79 20 6C 61 62 65 6C  # LabelName "My label"
    00 00                       # Author, Note ""
    60 EA 00 00  B8 88 00 00    # label 60000 x 35000
    88 13 00 00  10 27 00 00    # margins left 5000, top 10000
    07 00 00 00  03 00 00 00    # rows 7, columns 3
    A0 0F 00 00  A0 0F 00 00    # gaps 4000, 4000
    50 34 03 00  28 88 04 00    # paper 210000 x 297000
    09 00                       # PaperSize 9
    02 41 34                    # PaperName "A4"
    01 00 00 00 00 00 00 00     # DrawScale 1 (Int64)
    00                          # ContinousPaper
    00                          # LabelType ltRect
    00 00 00 00                 # inner circle
    00                          # Format ""
    01                          # IncludeUnit
    # background surface
    00              # FileImage ""
    FF FF FF FF     # Color white
    FF FF FF FF     # ToColor white
    00 00 00 00     # Style
    00              # Print
    # settings
    00 00 00 FF     # TermColor black
    FF FF FF FF     # FillTermColor white
    C4 09 00 00     # terminator 2500 um
    88 13 00 00     # link gap 5000 um
    # print info
    01 00 00 00     # Repetition 1
    00              # Orientation portrait
    01 00 00 00     # Copies 1
    # data source
    00 00           # DataType dtyNone (Int16)
    00              # LinkData false
    00              # DataSel ""
    00              # FieldRepeat ""
    00              # SaveJson false: no JSON text follows
    00 00           # CsvSep scvNone (Int16)
    02 00           # CsvQuote scqDoubleQuotes (Int16)
    00              # CsvFileName ""
    01              # CsvHeader true
    00 00 00 00     # no CSV fields
    00 00 00 00     # no value lists
    00 00 00 00     # no questions
    # data record
    01 00 00 00     # one layer
    07 44 65 66 61 75 6C 74   # Name "Default"
    00 00 00 FF               # Color $FF000000
    FF FF FF FF               # BackColor $FFFFFFFF
    00 00 00 00               # Bold, Italic, Underline, Strikeout
    10 27 00 00               # font height 10000
    05 41 72 69 61 6C         # FontName "Arial"
    00 00 00 FF               # FontColor
    0F 00 00 00               # Options: Visible, Print, Selectable, Export
    00 00                     # ZPos
    64 00 00 00               # pen width 100
    00 00 00 00               # LineType iiSolid
    01                        # Fill
    00 00 00 00     # no dimension styles
    00 00 00 00     # no counters
)";

TEST_F(DocumentRecordsTest, NewLabellingDocumentMatchesTheFixtures) {
    EXPECT_EQ(HeaderAndData(doc).toHex(' '), Hex(kNewLabellingHex).toHex(' '));

    const TJson golden =
        ParseJson(FileBytes(QStringLiteral(VELLORA_TEST_DATA "/document/new_labelling.json")));
    const TJson json = doc.GetJson();
    EXPECT_EQ(Keys(json), Keys(golden));
    EXPECT_FALSE(json.contains("DimStyles"));
    EXPECT_EQ(JsonToString(json, 2).toStdString(), JsonToString(golden, 2).toStdString());
    const QString compact = doc.GetJsonString(true);
    EXPECT_FALSE(compact.contains(u'\n'));
    EXPECT_FALSE(compact.contains(QLatin1String(": ")));
    EXPECT_EQ(ParseJson(compact), golden);
    EXPECT_TRUE(doc.GetJsonString(false).contains(u'\n'));
}

TEST_F(DocumentRecordsTest, StylesAreWrittenOnlyInTheDrawingModes) {
    doc.SetEditorMode(emDrawing);
    TVLRDimStyle::Create(&doc, QStringLiteral("Second"), 0xFF0000FFu, 0xFF0000FFu, true, false);
    TVLRDimStyle::Create(&doc, QStringLiteral("Third"), 0xFF00FF00u, 0xFF00FF00u, true, false);
    const QByteArray drawing = HeaderAndData(doc);
    EXPECT_EQ(doc.GetJson()["DimStyles"].size(), 3u);

    // Read back, the stored styles replace the default one.
    TRecordLabel drawingCopy;
    drawingCopy.GetDimStyle(1)->SetName(QStringLiteral("Replaced"));
    ReadHeaderAndData(drawingCopy, drawing);
    ASSERT_EQ(drawingCopy.DimStylesCount(), 3);
    EXPECT_EQ(drawingCopy.GetDimStyle(1)->Name(), QStringLiteral("Default"));
    EXPECT_EQ(drawingCopy.GetDimStyle(3)->Name(), QStringLiteral("Third"));
    EXPECT_EQ(HeaderAndData(drawingCopy), drawing);

    // Switched to labelling: a count of 0, the styles kept in memory.
    doc.SetEditorMode(emLabelling);
    const QByteArray labelling = HeaderAndData(doc);
    EXPECT_EQ(labelling.right(8), QByteArray(8, '\0'));
    EXPECT_EQ(doc.DimStylesCount(), 3);
    EXPECT_FALSE(doc.GetJson().contains("DimStyles"));

    // A labelling file keeps the reader's default style.
    TRecordLabel labellingCopy;
    labellingCopy.GetDimStyle(1)->SetName(QStringLiteral("Kept"));
    ReadHeaderAndData(labellingCopy, labelling);
    ASSERT_EQ(labellingCopy.DimStylesCount(), 1);
    EXPECT_EQ(labellingCopy.GetDimStyle(1)->Name(), QStringLiteral("Kept"));
}

// A label sheet or a flowchart that holds a dimension keeps the styles in its file: the
// dimension is laid out and drawn with its style, and opened with the default one it would
// take another size and look.
TEST_F(DocumentRecordsTest, ADimensionKeepsTheStylesInEveryMode) {
    for (const TKVTEditorMode mode : {emLabelling, emFlowChart, emDrawing})
        for (const bool json : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << (json ? " JSON" : " binary"));
            TRecordLabel source;
            source.SetEditorMode(mode);
            source.GetDimStyle(1)->SetFontHeight(12);
            TVLRDimStyle::Create(&source, QStringLiteral("Second"), 0xFF0000FFu, 0xFF0000FFu,
                                 true, false);
            source.Make(itDim, {0, 0, 40000, 0});
            const QByteArray saved = test::SavedDocument(source, json);

            TRecordLabel copy;
            copy.GetDimStyle(1)->SetName(QStringLiteral("Replaced"));
            test::LoadDocument(copy, saved, json);
            ASSERT_EQ(copy.DimStylesCount(), 2);
            EXPECT_EQ(copy.GetDimStyle(1)->Name(), QStringLiteral("Default"));
            EXPECT_EQ(copy.GetDimStyle(1)->GetBaseFontHeight(), 12000);
            EXPECT_EQ(copy.GetDimStyle(2)->Name(), QStringLiteral("Second"));
            EXPECT_EQ(copy.GetDimStyle(2)->ID(), 2);
            EXPECT_EQ(test::SavedDocument(copy, json), saved);
        }
}

TEST_F(DocumentRecordsTest, Version3000ReadsNoAngle) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(100);
    const QByteArray current = HeaderAndData(doc);
    // Version 3000: no angle field, the drawing scale an Int32.
    QByteArray old = current;
    old.replace(0, 4, Hex("B8 0B 00 00"));
    old.remove(8, 4);
    const qsizetype at = old.indexOf(Hex("64 00 00 00 00 00 00 00"));
    ASSERT_GT(at, 8);
    old.replace(at, 8, Hex("64 00 00 00"));

    TRecordLabel reader;
    reader.ReadBracket(false, true, [&] {
        ASSERT_TRUE(ReadAll(old, [&](TBinaryReader& r) {
            reader.ReadBaseData(r);
            reader.ReadData(r);
        }));
    });
    EXPECT_EQ(reader.ReadedVersion(), 3000);
    EXPECT_EQ(reader.Angle(), ag0);
    EXPECT_EQ(reader.EditorMode(), emDrawing);
    EXPECT_EQ(reader.Measure()->DrawScale(), 100);
    EXPECT_EQ(HeaderAndData(reader), current);
}

TEST_F(DocumentRecordsTest, RecordsWithoutLayersOrStylesGetTheDefaultsBack) {
    doc.SetEditorMode(emDrawing);
    QByteArray bytes = Written([&](TBinaryWriter& w) { doc.WriteBaseData(w); });
    bytes += Hex("00 00 00 00  00 00 00 00  00 00 00 00"); // no layers, styles, counters
    TRecordLabel reader;
    ReadHeaderAndData(reader, bytes);
    ASSERT_EQ(reader.LayersCount(), 1);
    ASSERT_EQ(reader.DimStylesCount(), 1);
    EXPECT_EQ(reader.ActiveLayer(), reader.GetLayer(1));
    EXPECT_EQ(reader.ActiveDimStyle(), reader.GetDimStyle(1));
    EXPECT_NE(reader.Make(itLine, {0, 0, 10, 10}), nullptr);

    TJson json = doc.GetJson();
    json["Layers"] = TJson::array();
    json["DimStyles"] = TJson::array();
    TRecordLabel jsonReader;
    jsonReader.ReadBracket(false, true, [&] { jsonReader.ReadJson(json); });
    EXPECT_EQ(jsonReader.LayersCount(), 1);
    EXPECT_EQ(jsonReader.DimStylesCount(), 1);
}

TEST_F(DocumentRecordsTest, JsonKeysInOrderAndVersionFollowed) {
    doc.SetEditorMode(emInteractive);
    const TJson json = doc.GetJson();
    EXPECT_EQ(Keys(json), (QStringList{"Version", "EditorMode", "Units", "Angle", "Measures",
                                       "BackSurface", "Settings", "PrintInfo", "Data", "Symbols",
                                       "Layers", "DimStyles", "Counters", "Items"}));
    TRecordLabel reader;
    reader.ReadBracket(false, true, [&] { reader.ReadJson(json); });
    EXPECT_EQ(reader.ReadedVersion(), KVTFormatVersion);
    EXPECT_EQ(reader.EditorMode(), emInteractive);
    EXPECT_EQ(reader.GetJson(), json);
}

TEST_F(DocumentRecordsTest, JsonSymbolsEnterOncePerGuidAndBrokenOnesAreDropped) {
    TJson json = doc.GetJson();
    json["Symbols"] =
        ParseJson(QByteArray(R"([{"Guid":"{A}","Name":"First"},{"Guid":"{a}","Name":"Again"},)"
                             R"({"Guid":"{B}","Broken":true},{"Guid":"{C}","Name":"Third"}])"));
    TRecordLabel reader;
    reader.ReadBracket(false, true, [&] { reader.ReadJson(json); });
    ASSERT_EQ(reader.SymbolCount(), 2);
    EXPECT_EQ(reader.GetSymbol(1)->Name(), QStringLiteral("First"));
    EXPECT_EQ(reader.GetSymbol(2)->Guid(), QStringLiteral("{C}"));
    EXPECT_EQ(reader.ReadMessages(), QStringList{QStringLiteral("Circle element wrong defined")});

    // A front end without a symbol reader refuses a document that holds definitions.
    TRecordLabel without;
    without.ReadsSymbols = false;
    without.Make(itLine, {0, 0, 5, 5});
    EXPECT_THROW(without.ReadBracket(false, true, [&] { without.ReadJson(json); }), EReadError);
    EXPECT_EQ(without.LayersCount(), 1);
    EXPECT_EQ(without.DimStylesCount(), 1);
    json["Symbols"] = TJson::array();
    EXPECT_NO_THROW(without.ReadBracket(false, true, [&] { without.ReadJson(json); }));
}

// --- Clipboard -----------------------------------------------------------------------------

TEST_F(DocumentRecordsTest, CopyOfNothingIsFourZeroBytes) {
    doc.Make(itLine, {0, 0, 10, 10});
    doc.CopySelection();
    EXPECT_EQ(doc.MemCopy(), QByteArray(4, '\0'));
}

TEST_F(DocumentRecordsTest, PasteSelectsOnlyWhatItPasted) {
    TVLRBaseItem* point = doc.Make(itPoint, {1000, 1000});
    doc.AddToSelection(point, false);
    // Nothing copied yet: nothing happens and the selection stays.
    EXPECT_NO_THROW(doc.PasteSelection());
    EXPECT_EQ(doc.ItemsCount(), 1);
    ASSERT_EQ(doc.SelectionCount(), 1);
    EXPECT_EQ(doc.Selection(1), point);

    // Each paste replaces the selection by its own copy; the original is no longer selected.
    doc.CopySelection();
    for (int32_t run = 1; run <= 2; ++run) {
        doc.PasteSelection();
        ASSERT_EQ(doc.ItemsCount(), 1 + run);
        ASSERT_EQ(doc.SelectionCount(), 1) << run;
        EXPECT_EQ(doc.Selection(1), doc.GetItem(1 + run)) << run;
        EXPECT_EQ(point->State(), isNormal);
        // Every paste lands one nudge step from the copied item, not from the last paste.
        EXPECT_EQ(doc.GetItem(1 + run)->GetPoint(1).bX, 1000 + doc.BaseMoveInc()) << run;
    }
}

TEST_F(DocumentRecordsTest, CopyThenPasteAddsEqualItemsWithNewIDs) {
    TVLRBaseItem* line = doc.Make(itLine, {0, 0, 10, 10});
    TVLRBaseItem* rect = doc.Make(itRectangle, {5, 5, 50, 40});
    doc.Make(itCircle, {100, 100, 120, 100});
    line->SetID(QStringLiteral("Named"));
    doc.AddToSelection(rect, false);
    doc.AddToSelection(line, false);
    doc.CopySelection();
    // Int32 count, then the records in selection order, with no version.
    EXPECT_EQ(doc.MemCopy(), Hex("02 00 00 00") + test::RecordOf(*rect) + test::RecordOf(*line));

    const TJson rectJson = rect->WriteJson();
    const TJson lineJson = line->WriteJson();
    const int32_t maxBefore = doc.MaxID();
    doc.ClearSelection(false);
    doc.PasteSelection();
    ASSERT_EQ(doc.ItemsCount(), 5);
    const struct {
        TVLRBaseItem* Pasted;
        const TJson& Original;
    } cases[] = {{doc.GetItem(4), rectJson}, {doc.GetItem(5), lineJson}};
    for (const auto& c : cases) {
        TJson pasted = c.Pasted->WriteJson();
        EXPECT_GE(pasted["InID"].get<int32_t>(), maxBefore);
        EXPECT_NE(pasted["InID"], c.Original["InID"]);
        EXPECT_EQ(FromUtf8(pasted["ID"].get<std::string>()), c.Pasted->ID());
        EXPECT_FALSE(doc.RepeatID(c.Pasted->ID(), c.Pasted));
        TJson original = c.Original;
        for (TJson* o : {&pasted, &original}) {
            o->erase("InID");
            o->erase("ID");
        }
        EXPECT_EQ(pasted, original);
    }
    EXPECT_NE(doc.GetItem(5)->ID(), QStringLiteral("Named"));
}

TEST_F(DocumentRecordsTest, PastedConnectorsFollowThePastedEnds) {
    TVLRBaseItem* a = doc.Make(itRectangle, {0, 0, 10, 10});
    TVLRBaseItem* b = doc.Make(itRectangle, {50, 0, 60, 10});
    TVLRBaseItem* c = doc.Make(itRectangle, {90, 0, 99, 10});
    auto* ab = static_cast<TRecLinkItem*>(doc.CreateItemOfKind(itLink, false));
    ab->fFrom = a->InID();
    ab->fTo = b->InID();
    auto* ac = static_cast<TRecLinkItem*>(doc.CreateItemOfKind(itLink, false));
    ac->fFrom = a->InID();
    ac->fTo = c->InID();
    for (TVLRBaseItem* item :
         {a, b, static_cast<TVLRBaseItem*>(ab), static_cast<TVLRBaseItem*>(ac)})
        doc.AddToSelection(item, false);
    doc.CopySelection();
    doc.ClearSelection(false);
    doc.PasteSelection();
    ASSERT_EQ(doc.ItemsCount(), 9);
    const int32_t newA = doc.GetItem(6)->InID();
    const int32_t newB = doc.GetItem(7)->InID();
    auto* pastedAB = dynamic_cast<TRecLinkItem*>(doc.GetItem(8));
    auto* pastedAC = dynamic_cast<TRecLinkItem*>(doc.GetItem(9));
    ASSERT_TRUE(pastedAB && pastedAC);
    EXPECT_EQ(pastedAB->fFrom, newA);
    EXPECT_EQ(pastedAB->fTo, newB);
    EXPECT_EQ(pastedAC->fFrom, newA);
    EXPECT_EQ(pastedAC->fTo, c->InID()); // its end was not pasted
    // The originals are untouched, and a second paste maps to its own copies.
    EXPECT_EQ(ab->fFrom, a->InID());
    doc.PasteSelection();
    auto* again = dynamic_cast<TRecLinkItem*>(doc.GetItem(12));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->fFrom, doc.GetItem(10)->InID());
}

} // namespace
} // namespace kvt
