// The document file: whole documents through the binary and JSON containers and back, files
// written aside, and damaged, truncated and foreign input that must end in a clear read error
// with a usable document.

#include "core/document/files/DocumentFile.h"

#include "DocumentFileUtil.h"
#include "RecordDocs.h"
#include "RecordTestUtil.h"
#include "TestFiles.h"
#include "core/foundation/Msg.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace kvt {
namespace {

using test::FileBytes;
using test::Hex;
using test::kPixel;
using test::TRecLinkItem;
using test::TRecordLabel;
using test::TRecSymbol;
using test::TRecSymbolItem;

QByteArray Saved(TVLRBaseLabel& aDoc) {
    return test::SavedDocument(aDoc);
}
void Load(TVLRBaseLabel& aDoc, const QByteArray& aBytes) {
    test::LoadDocument(aDoc, aBytes);
}
QByteArray SavedJson(TVLRBaseLabel& aDoc) {
    return test::SavedDocument(aDoc, true);
}
void LoadJson(TVLRBaseLabel& aDoc, const QByteArray& aBytes) {
    test::LoadDocument(aDoc, aBytes, true);
}

class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        doc.SetImageFolder(folder.path());
    }
    void TearDown() override { TVLRMsg::LoadResources(QString()); }

    // A document with something in every part: layers with an embedded image and a map, two
    // counters, the data source of the merge fixtures (lists and questions), two placed
    // symbols, a connector and one generic item of every other kind.
    void Fill(TRecordLabel& aDoc) {
        aDoc.SetImageFolder(folder.path());
        TVLRLayer* image = TVLRLayer::Create(&aDoc);
        image->SetName(QStringLiteral("Image"));
        TKVLayerOpts o = image->Options();
        image->SetOptions(o.Include(lopImage));
        image->SetFileImg(kPixel);
        const QByteArray png = FileBytes(kPixel);
        image->SetFileImgSize(static_cast<int32_t>(png.size()));
        std::copy(png.begin(), png.end(), image->ImageBytes().begin());
        image->SetEmbeded(true);
        image->SetImgMarLeft(2);
        TVLRLayer* map = TVLRLayer::Create(&aDoc);
        map->SetName(QStringLiteral("Map"));
        o = map->Options();
        map->SetOptions(o.Include(lopMap));
        map->SetMapZoom(12);
        map->SetMapProvider(mpCartoDB);
        map->SetMapLatitude(40.4168);
        map->SetMapLongitude(-3.7038);
        for (int i = 0; i < 2; ++i) {
            TVLRCounter* c = TVLRCounter::Create(&aDoc);
            c->SetName(QStringLiteral("Counter%1").arg(i + 1));
            c->SetNumFrom(10 * i + 1);
            c->SetNumTo(500);
            c->SetStep(i + 1);
        }
        QFile data(QStringLiteral(VELLORA_TEST_DATA "/merge/labelling_source.hex"));
        EXPECT_TRUE(data.open(QIODevice::ReadOnly));
        test::ReadAll(Hex(data.readAll().constData()),
                      [&](TBinaryReader& r) { aDoc.Data()->ReadData(KVTFormatVersion, r); });
        EXPECT_GT(aDoc.Data()->NumListVal(), 0);
        EXPECT_GT(aDoc.Data()->NumQuestions(), 0);
        for (const char* guid : {"{S-1}", "{S-2}"}) {
            auto symbol = std::make_unique<TRecSymbol>();
            symbol->SetGuid(QString::fromLatin1(guid));
            symbol->SetName(QStringLiteral("Symbol %1").arg(QLatin1String(guid)));
            aDoc.AddSymbol(std::move(symbol), true);
            auto* placed = static_cast<TRecSymbolItem*>(aDoc.CreateItemOfKind(itSymbol, false));
            placed->fGuid = QString::fromLatin1(guid);
            placed->SetSymbol(aDoc.CurrentLibSym());
            placed->AssignCoords(std::vector<int64_t>{3000, 4000});
        }
        int64_t x = 1000;
        for (int k = itPoint; k <= itRichText; ++k) {
            const auto kind = static_cast<TKVTItemType>(k);
            if (kind == itSymbol || kind == itLink) continue;
            TVLRBaseItem* item = aDoc.Make(kind, {x, 2000, x + 5000, 7000, x + 2500, 9000});
            item->SetID(QStringLiteral("Item%1").arg(k));
            item->SetLayer(aDoc.GetLayer(1 + k % 3));
            x += 1000;
        }
        auto* link = static_cast<TRecLinkItem*>(aDoc.CreateItemOfKind(itLink, false));
        link->fFrom = aDoc.GetItem(3)->InID();
        link->fTo = aDoc.GetItem(4)->InID();
        aDoc.SetEditorMode(emLabelling);
    }

    QTemporaryDir folder;
    TRecordLabel doc;
};

// --- Round trips ---------------------------------------------------------------------------

TEST_F(DocumentFileTest, WholeDocumentsRoundTripThroughBothForms) {
    Fill(doc);
    const QByteArray binary = Saved(doc);
    ASSERT_EQ(doc.SymbolCount(), 2); // both in use: nothing cleaned away

    // Binary -> JSON -> binary: the same bytes.
    TRecordLabel fromBinary;
    Load(fromBinary, binary);
    EXPECT_EQ(fromBinary.ItemsCount(), doc.ItemsCount());
    EXPECT_EQ(fromBinary.LayersCount(), 3);
    EXPECT_EQ(fromBinary.CounterCount(), 2);
    EXPECT_EQ(fromBinary.SymbolCount(), 2);
    auto* placed = dynamic_cast<TRecSymbolItem*>(fromBinary.GetItem(2));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->Symbol(), fromBinary.GetSymbol(2)); // re-attached after reading
    const QByteArray json = SavedJson(fromBinary);
    TRecordLabel fromJson;
    LoadJson(fromJson, json);
    EXPECT_EQ(Saved(fromJson).toHex(' '), binary.toHex(' '));

    // JSON -> binary -> JSON: key for key.
    const TJson first = ParseJson(json);
    TRecordLabel viaBinary;
    Load(viaBinary, Saved(fromJson));
    EXPECT_EQ(JsonToString(viaBinary.GetJson(), 2).toStdString(),
              JsonToString(first, 2).toStdString());
    EXPECT_EQ(viaBinary.ReadedVersion(), KVTFormatVersion);
}

TEST_F(DocumentFileTest, DrawingDocumentsKeepTheirStyles) {
    doc.SetEditorMode(emDrawing);
    TVLRDimStyle::Create(&doc, QStringLiteral("Second"), 0xFF0000FFu, 0xFF0000FFu, true, false);
    doc.Make(itDim, {0, 0, 1000, 0, 500, 500});
    const QByteArray binary = Saved(doc);
    TRecordLabel copy;
    Load(copy, binary);
    EXPECT_EQ(copy.DimStylesCount(), 2);
    TRecordLabel viaJson;
    LoadJson(viaJson, SavedJson(copy));
    EXPECT_EQ(Saved(viaJson), binary);
}

TEST_F(DocumentFileTest, FilesByExtensionAndPythonReadsTheJson) {
    Fill(doc);
    const QString eti = folder.filePath(QStringLiteral("doc.eti"));
    const QString json = folder.filePath(QStringLiteral("doc.JSON"));
    doc.SaveToFile(eti, lfBin);
    doc.SaveToFile(json, lfJSON);
    EXPECT_EQ(FileBytes(eti), Saved(doc));
    EXPECT_EQ(DocumentFormatOf(json), lfJSON);
    EXPECT_EQ(DocumentFormatOf(eti), lfBin);
    for (const QString& file : {eti, json}) {
        TRecordLabel copy;
        copy.LoadFromFile(file);
        EXPECT_TRUE(Saved(copy) == Saved(doc)) << file.toStdString();
    }

    // A real JSON reader takes the file and sees the keys in order (the styles too: the label
    // sheet holds a dimension).
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json,sys\n"
                                 "d=json.load(open(sys.argv[1]),object_pairs_hook=lambda p:p)\n"
                                 "print(','.join(k for k,_ in d))\n"
                                 "print(len(dict(d)['Items']))"),
                  json});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(out.size(), 2);
    EXPECT_EQ(out[0], QStringLiteral("Version,EditorMode,Units,Angle,Measures,BackSurface,"
                                     "Settings,PrintInfo,Data,Symbols,Layers,DimStyles,Counters,Items"));
    EXPECT_EQ(out[1].toInt(), doc.ItemsCount());
}

TEST_F(DocumentFileTest, FailedSaveKeepsTheOldFile) {
    const QString file = folder.filePath(QStringLiteral("keep.eti"));
    doc.Make(itLine, {0, 0, 10, 10});
    doc.SaveToFile(file, lfBin);
    const QByteArray before = FileBytes(file);
    // An item of more points than a record can hold fails the save part way.
    std::vector<int64_t> coords(2 * 40000, 5);
    doc.Make(itPolyLine, coords);
    EXPECT_THROW(doc.SaveToFile(file, lfBin), EWriteError);
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_THROW(doc.SaveToFile(folder.filePath(QStringLiteral("no/such/dir/x.eti")), lfBin),
                 EWriteError);
    TRecordLabel reader;
    EXPECT_THROW(reader.LoadFromFile(folder.filePath(QStringLiteral("missing.eti"))), EReadError);
}

TEST_F(DocumentFileTest, SavedOrLoadedFilesLeaveTheDocumentUnmodified) {
    doc.Make(itLine, {0, 0, 10, 10});
    const struct {
        TKVTExt Ext;
        const char* Name;
    } cases[] = {{lfBin, "plain.eti"}, {lfJSON, "plain.json"}};
    for (const auto& c : cases) {
        doc.SetModified(true);
        EXPECT_THROW(doc.SaveToFile(folder.filePath(QStringLiteral("no/such/dir/x")), c.Ext),
                     EWriteError);
        EXPECT_TRUE(doc.Modified()) << c.Name;
        const QString file = folder.filePath(QLatin1String(c.Name));
        doc.SaveToFile(file, c.Ext);
        EXPECT_FALSE(doc.Modified()) << c.Name;
        TRecordLabel copy;
        copy.SetModified(true);
        copy.LoadFromFile(file);
        EXPECT_FALSE(copy.Modified()) << c.Name;
    }
}

// --- Damaged input -------------------------------------------------------------------------

// What a failed read must leave: one layer, one style, no items, undo recording on.
void ExpectUsableEmpty(TVLRBaseLabel& aDoc) {
    EXPECT_EQ(aDoc.LayersCount(), 1);
    EXPECT_EQ(aDoc.DimStylesCount(), 1);
    EXPECT_EQ(aDoc.ItemsCount(), 0);
    EXPECT_TRUE(aDoc.Options().Contains(loUndoRedo));
    EXPECT_FALSE(aDoc.States().Contains(lsReading));
    EXPECT_EQ(aDoc.ActiveLayer(), aDoc.GetLayer(1));
}

TEST_F(DocumentFileTest, EveryTruncationIsAReadError) {
    TRecordLabel small;
    const QByteArray fresh = Saved(small);
    Fill(doc);
    const QByteArray whole = Saved(doc);
    TRecordLabel reader;
    for (const QByteArray* bytes : {&fresh, &whole}) {
        for (qsizetype n = 4; n < bytes->size(); ++n) {
            EXPECT_THROW(Load(reader, bytes->left(n)), EReadError) << "prefix " << n;
            if (reader.LayersCount() != 1 || reader.ItemsCount() != 0) {
                ADD_FAILURE() << "prefix " << n << " left a broken document";
                ExpectUsableEmpty(reader);
                break;
            }
        }
    }
    ExpectUsableEmpty(reader);
    // A prefix too short for the version changes nothing.
    reader.Make(itLine, {0, 0, 1, 1});
    for (qsizetype n = 0; n < 4; ++n)
        EXPECT_THROW(Load(reader, fresh.left(n)), EReadError);
    EXPECT_EQ(reader.ItemsCount(), 1);
}

TEST_F(DocumentFileTest, RefusedVersionsLeaveTheDocumentAsItWas) {
    const QByteArray fresh = Saved(doc);
    TRecordLabel reader;
    reader.SetEditorMode(emDrawing);
    reader.Make(itLine, {0, 0, 10, 10});
    for (const char* version : {"81 0C 00 00", "00 00 00 00", "FF FF FF FF", "00 00 00 80"}) {
        QByteArray bytes = fresh;
        bytes.replace(0, 4, Hex(version));
        EXPECT_THROW(Load(reader, bytes), EReadError) << version;
        EXPECT_EQ(reader.ItemsCount(), 1);
        EXPECT_EQ(reader.EditorMode(), emDrawing);
    }
    TJson json = doc.GetJson();
    for (int32_t version : {3201, 0, -5}) {
        json["Version"] = version;
        EXPECT_THROW(LoadJson(reader, JsonToUtf8(json)), EReadError) << version;
        EXPECT_EQ(reader.ItemsCount(), 1);
    }
    json.erase("Version");
    EXPECT_THROW(LoadJson(reader, JsonToUtf8(json)), EReadError);
    EXPECT_THROW(LoadJson(reader, QByteArray("[1,2]")), EReadError);
    EXPECT_THROW(LoadJson(reader, QByteArray("{\"Version\":3200")), EReadError);
    EXPECT_EQ(reader.ItemsCount(), 1);
}

// A newer document names its version; any other kind of file is said to be no document.
TEST_F(DocumentFileTest, RefusedVersionsSayWhatTheFileIs) {
    const QByteArray fresh = Saved(doc);
    struct TCase {
        const char* Start; // the file's first bytes
        const char* Says;
    };
    const TCase cases[] = {
        {"81 0C 00 00", "Unsupported document version 3201 (this program reads versions up to "
                        "3200)"},
        {"89 50 4E 47", "The file is not a Vellora document"}, // a PNG picture
        {"25 50 44 46", "The file is not a Vellora document"}, // a PDF file
        {"00 00 00 00", "The file is not a Vellora document"},
    };
    for (const TCase& c : cases) {
        QByteArray bytes = fresh;
        bytes.replace(0, 4, Hex(c.Start));
        TRecordLabel reader;
        try {
            Load(reader, bytes);
            ADD_FAILURE() << c.Start << " was read";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.Says)) << c.Start;
        }
    }
}

TEST_F(DocumentFileTest, ForeignValuesAndHugeCountsAreReadErrors) {
    doc.Make(itLine, {0, 0, 10, 10});
    const QByteArray bytes = Saved(doc);
    const qsizetype header =
        test::Written([&](TBinaryWriter& w) { TRecordLabel().WriteBaseData(w); }).size();
    const qsizetype itemCount = bytes.size() - test::RecordOf(*doc.GetItem(1)).size() - 4;
    const qsizetype symbolCount = itemCount - 4;
    const struct {
        const char* Name;
        qsizetype At;
        const char* Bytes;
    } cases[] = {
        {"editor mode 4", 4, "04 00"},
        {"units 7", 6, "07 00"},
        {"angle 4", 8, "04 00 00 00"},
        {"huge layer count", header, "FF FF FF 7F"},
        {"negative layer count", header, "FF FF FF FF"},
        {"huge symbol count", symbolCount, "00 00 00 10"},
        {"huge item count", itemCount, "FF FF FF 7F"},
        {"item kind 0", itemCount + 4, "00 00 00 00"},
        {"item kind 200", itemCount + 4, "C8 00 00 00"},
        {"item kind low byte 22", itemCount + 4, "16 FF 00 00"},
    };
    for (const auto& c : cases) {
        QByteArray damaged = bytes;
        const QByteArray patch = Hex(c.Bytes);
        damaged.replace(c.At, patch.size(), patch);
        TRecordLabel reader;
        EXPECT_THROW(Load(reader, damaged), EReadError) << c.Name;
        ExpectUsableEmpty(reader);
    }
    // The low byte names the kind: the upper bytes are not looked at.
    QByteArray upper = bytes;
    upper[itemCount + 5] = char(0x7F);
    TRecordLabel reader;
    Load(reader, upper);
    EXPECT_EQ(reader.ItemsCount(), 1);
}

TEST_F(DocumentFileTest, DamagedJsonItemsAreReadErrors) {
    doc.Make(itLine, {0, 0, 10, 10});
    const TJson good = doc.GetJson();
    const char* items[] = {R"([5])", R"([{"Type":0}])", R"([{"Type":99}])", R"([{"Type":"x"}])",
                           R"([{"Type":2,"Angle":9}])"};
    for (const char* text : items) {
        TJson bad = good;
        bad["Items"] = ParseJson(QByteArray(text));
        TRecordLabel reader;
        EXPECT_THROW(LoadJson(reader, JsonToUtf8(bad)), EReadError) << text;
        ExpectUsableEmpty(reader);
    }
    for (qsizetype n : {1, 10, 100, 400}) {
        TRecordLabel reader;
        EXPECT_THROW(LoadJson(reader, JsonToUtf8(good).left(n)), EReadError) << n;
        ExpectUsableEmpty(reader);
    }
}

TEST_F(DocumentFileTest, JsonItemKindsAreTheLowByteOfType) {
    TJson json = doc.GetJson();
    json["Items"] = ParseJson(QByteArray(
        R"([{"Type":257,"InID":4,"ID":"P","Points":[{"X":1,"Y":2}]},{"Type":514,"InID":5}])"));
    TRecordLabel reader;
    LoadJson(reader, JsonToUtf8(json));
    ASSERT_EQ(reader.ItemsCount(), 2);
    EXPECT_EQ(reader.GetItem(1)->ItemType(), itPoint);
    EXPECT_EQ(reader.GetItem(1)->GetPoint(1).bY, 2000);
    EXPECT_EQ(reader.GetItem(2)->ItemType(), itLine);
}

TEST_F(DocumentFileTest, RandomBitFlipsNeverBreakTheDocument) {
    Fill(doc);
    const QByteArray whole = Saved(doc);
    std::mt19937 random(20261214);
    std::uniform_int_distribution<qsizetype> at(0, whole.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    int refused = 0;
    for (int run = 0; run < 300; ++run) {
        QByteArray damaged = whole;
        for (int flips = 0; flips < 1 + run % 3; ++flips)
            damaged[at(random)] ^= char(1 << bit(random));
        TRecordLabel reader;
        try {
            Load(reader, damaged);
        } catch (const EReadError&) {
            ++refused;
            ExpectUsableEmpty(reader);
            continue;
        }
        EXPECT_GE(reader.LayersCount(), 1);
        EXPECT_GE(reader.DimStylesCount(), 1);
    }
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace kvt

namespace kvt {
namespace {

// What a failed load must leave exactly as it was: both forms of the document, the undo
// history, the selection, the modified flag; and what it must not do: notify anyone.
struct TOpenState {
    QByteArray Binary;
    QByteArray Json;
    int32_t Undo = 0;
    std::vector<TVLRBaseItem*> Selection;
    bool Modified = false;

    static TOpenState Of(TRecordLabel& aDoc) {
        TOpenState s{Saved(aDoc), SavedJson(aDoc), aDoc.UndoCount(), {}, aDoc.Modified()};
        for (int32_t i = 1; i <= aDoc.SelectionCount(); ++i)
            s.Selection.push_back(aDoc.GetSelection(i));
        return s;
    }
    bool operator==(const TOpenState&) const = default;
};

TEST_F(DocumentFileTest, AFailedLoadLeavesTheOpenDocumentAsItWas) {
    Fill(doc);
    const QByteArray binary = Saved(doc);
    const QByteArray json = SavedJson(doc);

    // The open document: another mode, units, data source, items, a selection and history.
    TRecordLabel open;
    open.SetEditorMode(emDrawing);
    open.SetUnits(unCM);
    open.Data()->SetJson(QStringLiteral("{\"Kept\":[{\"Name\":\"Ann\"}]}"));
    TVLRLayer::Create(&open)->SetName(QStringLiteral("Own layer"));
    TVLRBaseItem* line = open.Make(itLine, {0, 0, 5000, 5000});
    open.Make(itRectangle, {100, 100, 900, 900});
    open.AddToSelection(line, false);
    open.SetModified(true);
    const TOpenState before = TOpenState::Of(open);
    ASSERT_GT(before.Undo, 0);

    test::TRecordingObserver editor(duEditor);
    test::TRecordingObserver inspector(duInspector);
    editor.Watch(&open);
    inspector.Watch(&open);
    editor.Reset(); // attaching an editor sends it the label definition
    inspector.Reset();
    int undoEvents = 0;
    open.OnUndoRedoEvent = [&](QObject*, bool, bool) { ++undoEvents; };

    const auto expectKept = [&](const std::string& aWhat) {
        EXPECT_TRUE(TOpenState::Of(open) == before) << aWhat;
        EXPECT_TRUE(editor.Notices.empty()) << aWhat;
        EXPECT_TRUE(inspector.Notices.empty()) << aWhat;
        EXPECT_EQ(undoEvents, 0) << aWhat;
    };
    // Cuts after the header, inside the data record, the symbols and the items.
    for (qsizetype n = 8; n < binary.size(); n += 1 + n / 16) {
        EXPECT_THROW(Load(open, binary.left(n)), EReadError);
        expectKept("binary prefix " + std::to_string(n));
    }
    // JSON that parses and fails in an item, after the header and the data source are read.
    TJson bad = doc.GetJson();
    bad["Items"].push_back(ParseJson(QByteArray(R"({"Type":99})")));
    EXPECT_THROW(LoadJson(open, JsonToUtf8(bad)), EReadError);
    expectKept("JSON with a foreign item");
    for (qsizetype n : {json.size() / 2, json.size() - 2}) {
        EXPECT_THROW(LoadJson(open, json.left(n)), EReadError);
        expectKept("JSON prefix " + std::to_string(n));
    }

    // The document goes on working, and a good load replaces it and says so.
    open.Undo();
    EXPECT_EQ(open.ItemsCount(), 1);
    Load(open, binary);
    EXPECT_EQ(Saved(open), binary);
    EXPECT_EQ(open.UndoCount(), 0);
    EXPECT_EQ(open.SelectionCount(), 0);
    EXPECT_FALSE(editor.Notices.empty());
    EXPECT_GT(undoEvents, 0);
}

} // namespace
} // namespace kvt
