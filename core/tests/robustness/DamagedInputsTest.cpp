// Damaged inputs of every kind the readers take: each ends in a read error or a loaded
// document, never in a crash or a sanitizer report, and a failed document load leaves the open
// document as it was. The damage is deterministic: cuts and byte flips of files the test saves
// itself, numbers swapped for extreme ones, and the hand-made files of data/robustness.

#include "core/barcodes/BarcodeItem.h"
#include "core/barcodes/DataMatrixItem.h"
#include "core/barcodes/PDF417Item.h"
#include "core/barcodes/QRCodeItem.h"
#include "core/geo/GML.h"
#include "core/geo/GPX.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/barcodes/polytext/PolyTextFront.h"
#include "core/tests/document/DocumentFileUtil.h"
#include "core/tests/items/ItemsTestLabel.h"
#include "core/tests/symbols/SymbolLabel.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace kvt::test {
namespace {

template <class TBase> class TCodeOf : public TBase {
public:
    using TBase::TBase;
    void Draw(TVLRBaseDraw&) override {}
    void Print(TVLRBaseDraw&) override {}
};

// The item tests' front end with the code items, the poly-text and placed symbols besides.
class TAllKindsLabel : public TItemsTestLabel {
public:
    TVLRBaseItem* CreateItemOfKind(TKVTItemType aKind, bool aPreview) override {
        switch (aKind) {
        case itBarcode: return NewItem<TCodeOf<TVLRBaseBarcode>>(aPreview);
        case itPDF417: return NewItem<TCodeOf<TVLRBasePDF417>>(aPreview);
        case itQRCode: return NewItem<TCodeOf<TVLRBaseQRCode>>(aPreview);
        case itDataMatrix: return NewItem<TCodeOf<TVLRBaseDataMatrix>>(aPreview);
        case itPolyText: return NewItem<TPolyText>(aPreview);
        case itSymbol: return NewItem<TTestSymbol>(aPreview);
        default: return TItemsTestLabel::CreateItemOfKind(aKind, aPreview);
        }
    }
    std::unique_ptr<TVLRBaseLibrary> NewLibrary() override {
        return std::make_unique<TVLRLibrary>();
    }
    std::unique_ptr<TVLRBaseLibSymbol> NewLibSymbol() override {
        return std::make_unique<TVLRLibSymbol>();
    }
};

// A document with one item of every kind the front end makes and a symbol definition.
void Fill(TAllKindsLabel& aDoc) {
    aDoc.SetEditorMode(emDrawing);
    auto def = std::make_unique<TVLRLibSymbol>();
    def->SetGuid(QStringLiteral("{P-1}"));
    def->SetName(QStringLiteral("Pump"));
    def->Circle(0, 0, 3).LinkPoint(1, 0);
    aDoc.AddSymbol(std::move(def), true);
    for (int k = itPoint; k <= itRichText; ++k) {
        if (k == itLink) continue;
        TVLRBaseItem* item = aDoc.CreateItemOfKind(static_cast<TKVTItemType>(k), false);
        ASSERT_NE(item, nullptr) << k;
        item->SetBase(1, 1000 * k, 2000);
        item->SetBase(2, 1000 * k + 20000, 12000);
        if (auto* symbol = dynamic_cast<TTestSymbol*>(item))
            symbol->SetSymbol(aDoc.CurrentLibSym());
        item->UpdateBounds();
    }
    aDoc.CalcPending();
}

QByteArray Saved(TVLRBaseLabel& aDoc, bool aJson) {
    return SavedDocument(aDoc, aJson);
}

// The deterministic damage of one input: cuts at a stride, then single and double byte flips.
std::vector<QByteArray> Damaged(const QByteArray& aGood, int aFlips, uint32_t aSeed) {
    std::vector<QByteArray> out;
    const qsizetype stride = std::max<qsizetype>(1, aGood.size() / 80);
    for (qsizetype n = 0; n < aGood.size(); n += stride)
        out.push_back(aGood.left(n));
    std::mt19937 random(aSeed);
    std::uniform_int_distribution<qsizetype> at(0, aGood.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < aFlips; ++i) {
        QByteArray bad = aGood;
        for (int f = 0; f <= i % 2; ++f)
            bad[at(random)] = static_cast<char>(byte(random));
        out.push_back(bad);
    }
    return out;
}

// JSON text with its numbers, one at a time, replaced by extreme ones.
std::vector<QByteArray> ExtremeNumbers(const QByteArray& aJson, int aCount) {
    static const char* extremes[] = {"2147483647", "-2147483648", "4294967295",          "255",
                                     "-1",         "1e300",       "9223372036854775807", "32767"};
    std::vector<QByteArray> out;
    const QString text = QString::fromUtf8(aJson);
    const QRegularExpression number(QStringLiteral(R"([:\[,]\s*(-?\d+(?:\.\d+)?))"));
    int i = 0;
    for (auto it = number.globalMatch(text); it.hasNext() && i < aCount; ++i) {
        const auto m = it.next();
        QString bad = text;
        bad.replace(m.capturedStart(1), m.capturedLength(1),
                    QString::fromLatin1(extremes[i % std::size(extremes)]));
        out.push_back(bad.toUtf8());
    }
    return out;
}

QByteArray FileBytes(const QString& aPath) {
    QFile f(aPath);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << aPath.toStdString();
    return f.readAll();
}

const QString kHandMade = QStringLiteral(VELLORA_TEST_DATA "/robustness/");

class DamagedInputs : public ::testing::Test {
protected:
    void SetUp() override {
        Fill(source);
        open.AddBaseLine(0, 0, 5000, 5000);
        open.AddToSelection(open.GetItem(1), false);
    }

    // Loads every input into the open document: a failure leaves it byte-equal.
    void LoadEach(const std::vector<QByteArray>& aInputs, bool aJson) {
        for (size_t i = 0; i < aInputs.size(); ++i) {
            const QByteArray before = Saved(open, false);
            const int32_t undo = open.UndoCount();
            try {
                LoadDocument(open, aInputs[i], aJson);
            } catch (const Exception&) {
                EXPECT_EQ(Saved(open, false), before) << "input " << i;
                EXPECT_EQ(open.UndoCount(), undo) << "input " << i;
                continue;
            }
            // A loaded document is usable: it saves and takes a new item.
            Saved(open, aJson);
            open.AddBaseLine(0, 0, 10, 10);
        }
    }

    TAllKindsLabel source;
    TAllKindsLabel open;
};

TEST_F(DamagedInputs, BinaryDocuments) {
    LoadEach(Damaged(Saved(source, false), 150, 1), false);
}

TEST_F(DamagedInputs, JsonDocuments) {
    const QByteArray json = Saved(source, true);
    std::vector<QByteArray> inputs = Damaged(json, 100, 2);
    for (QByteArray& extreme : ExtremeNumbers(json, 300))
        inputs.push_back(std::move(extreme));
    for (const QString& name : QDir(kHandMade).entryList({QStringLiteral("*.json")}))
        inputs.push_back(FileBytes(kHandMade + name));
    LoadEach(inputs, true);
}

TEST_F(DamagedInputs, PasteStreamsAndSingleItems) {
    for (int i = 1; i <= source.ItemsCount(); ++i)
        source.AddToSelection(source.GetItem(i), false);
    source.CopySelection();
    QByteArray clipboard;
    {
        QBuffer buffer(&clipboard);
        buffer.open(QIODevice::WriteOnly);
        TBinaryWriter writer(&buffer);
        writer.WriteInt32(source.ItemsCount());
        for (int i = 1; i <= source.ItemsCount(); ++i)
            source.GetItem(i)->Write(writer);
    }
    for (const QByteArray& bad : Damaged(clipboard, 200, 3)) {
        const int32_t items = open.ItemsCount();
        try {
            open.PasteStream(bad);
        } catch (const Exception&) {
            EXPECT_EQ(open.ItemsCount(), items);
        }
    }
    for (int i = 1; i <= source.ItemsCount(); ++i) {
        QByteArray record;
        QBuffer buffer(&record);
        buffer.open(QIODevice::WriteOnly);
        TBinaryWriter writer(&buffer);
        writer.WriteInt32(KVTFormatVersion);
        source.GetItem(i)->Write(writer);
        for (QByteArray& bad : Damaged(record, 20, 100 + i)) {
            const int32_t items = open.ItemsCount();
            QBuffer in(&bad);
            in.open(QIODevice::ReadOnly);
            try {
                open.CreateElementFromStream(&in);
            } catch (const Exception&) {
                EXPECT_EQ(open.ItemsCount(), items);
            }
        }
    }
}

TEST_F(DamagedInputs, DataSources) {
    const QByteArray json =
        R"([{"Name":"Ann","Qty":3,"Price":1.5},{"Name":"Bob","Qty":-7,"Price":1e9}])";
    const QByteArray csv = "Name;Qty;Price\r\nAnn;3;1.5\r\n\"Bob\";-7;1e9\r\n";
    for (const QByteArray& bad : Damaged(json, 100, 4)) {
        try {
            open.Data()->SetJson(QString::fromUtf8(bad));
        } catch (const Exception&) {
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.csv"));
    for (const QByteArray& bad : Damaged(csv, 100, 5)) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bad);
        f.close();
        try {
            open.Data()->SetCsvData(path, true, scvSemicolon, scqDoubleQuotes);
        } catch (const Exception&) {
        }
    }
}

TEST_F(DamagedInputs, SymbolLibraries) {
    TVLRLibrary library;
    library.SetCategory(QStringLiteral("Pumps"));
    library.AddSymbol(QStringLiteral("Pump"), QStringLiteral("Valves"), QString(), unMM, 1, 2)
        ->Circle(0, 0, 3)
        .LinkPoint(1, 0);
    QByteArray lyp;
    {
        QBuffer buffer(&lyp);
        buffer.open(QIODevice::WriteOnly);
        library.SaveToStream(&buffer);
    }
    for (QByteArray& bad : Damaged(lyp, 200, 6)) {
        TVLRLibrary target;
        QBuffer in(&bad);
        in.open(QIODevice::ReadOnly);
        try {
            target.LoadFromStream(&in, QStringLiteral("*"));
        } catch (const Exception&) {
        }
    }
}

TEST_F(DamagedInputs, Geodata) {
    const QString geo = QStringLiteral(VELLORA_TEST_DATA "/geo/");
    const auto each = [](const std::vector<QByteArray>& aInputs, auto aParse) {
        for (const QByteArray& bad : aInputs) {
            try {
                aParse(QString::fromUtf8(bad));
            } catch (const Exception&) {
            }
        }
    };
    const auto gml = [](const QString& t) {
        TKVTGMLData d;
        TVLRGMLParser::ParseText(t, d);
    };
    const auto gpx = [](const QString& t) {
        TKVTGPXData d;
        TVLRGPXParser::ParseText(t, d);
    };
    each(Damaged(FileBytes(geo + QStringLiteral("town-planning-curves.gml")), 100, 7), gml);
    each(Damaged(FileBytes(geo + QStringLiteral("phone-track.gpx")).left(20000), 100, 8), gpx);
    for (const QString& name : QDir(kHandMade).entryList({QStringLiteral("*.gml")}))
        each({FileBytes(kHandMade + name)}, gml);
    for (const QString& name : QDir(kHandMade).entryList({QStringLiteral("*.gpx")}))
        each({FileBytes(kHandMade + name)}, gpx);
    // Markup nested tens of thousands deep inside a name, as a hand-built file holds it.
    const QByteArray deep = "<b>" + QByteArray("<b>").repeated(60000);
    each({"<gpx><wpt lat=\"1\" lon=\"1\"><name>" + deep + "</name></wpt></gpx>"}, gpx);
    each({"<gml:FeatureCollection xmlns:gml=\"g\">" + deep + "</gml:FeatureCollection>"}, gml);
}

} // namespace
} // namespace kvt::test
