// A Quick document holds the drawing package's classes: every kind it reads from either file
// form is the class the drawing package's table creates, and its records come back byte for
// byte.

#include "core/rtl/Json.h"
#include "draw/items/Barcode.h"
#include "draw/items/Text.h"
#include "fmx/tests/items/FmxItemsFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <typeinfo>

namespace kvt::test {
namespace {

QByteArray FileBytes(const QString& aPath) {
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every kind a document can hold.
constexpr TKVTItemType kAllKinds[] = {
    itPoint,   itLine, itArrowLine, itPolyLine, itArc,     itRectangle,  itPolygon, itCircle,
    itEllipse, itText, itPara,      itBarcode,  itPDF417,  itDataMatrix, itQRCode,  itImage,
    itFlow,    itLink, itTable,     itPolyText, itRank,    itNutriScore, itLevel,   itSymbol,
    itBezier,  itDim,  itSector,    itPackage,  itRichText};
static_assert(std::size(kAllKinds) == 29);

TEST(FmxKinds, EveryKindLoadsAsTheDrawingClassAndSavesTheSameRecords) {
    TVelloraFMX doc;
    // The item tests' samples (settings away from their defaults), and an item of each kind
    // they leave out, made as the editor makes it.
    std::set<int> kinds;
    for (TVLRBaseItem* item : MakeSampleItems(doc))
        kinds.insert(int(item->ItemType()));
    for (TKVTItemType kind : kAllKinds) {
        if (kinds.count(int(kind))) continue;
        TVLRBaseItem* item = nullptr;
        switch (kind) {
        case itText:
            item = doc.AddBaseText(5 * kMM, 60 * kMM);
            dynamic_cast<TVLRText&>(*item).SetText(QStringLiteral("Label"));
            break;
        case itBarcode:
            item = doc.AddBaseBarcode(5 * kMM, 70 * kMM, "5901234123457", btEAN13);
            break;
        case itPDF417: item = doc.AddBasePDF417(5 * kMM, 90 * kMM, "PDF 417"); break;
        case itDataMatrix: item = doc.AddBaseDataMatrix(40 * kMM, 90 * kMM, "DM"); break;
        case itQRCode: item = doc.AddBaseQRCode(60 * kMM, 90 * kMM, QStringLiteral("QR")); break;
        default: item = CreateItemOfKind(doc, kind, false); break;
        }
        ASSERT_NE(item, nullptr) << int(kind);
        item->CalcValues(2);
        kinds.insert(int(item->ItemType()));
    }
    ASSERT_EQ(kinds.size(), 29u);

    QTemporaryDir dir;
    for (const char* ext : {"eti", "json"}) {
        const QString first = dir.filePath(QStringLiteral("first.") + ext);
        const QString second = dir.filePath(QStringLiteral("second.") + ext);
        doc.saveToFile(first);
        TVelloraFMX again;
        again.loadFromFile(first);
        ASSERT_EQ(again.ItemsCount(), doc.ItemsCount()) << ext;
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i) {
            EXPECT_EQ(KindOf(again.GetItem(i)), KindOf(doc.GetItem(i))) << ext << " " << i;
            EXPECT_EQ(JsonToUtf8(again.GetItem(i)->WriteJson()).toStdString(),
                      JsonToUtf8(doc.GetItem(i)->WriteJson()).toStdString())
                << ext << " " << doc.GetItem(i)->ID().toStdString();
        }
        again.saveToFile(second);
        const QByteArray a = FileBytes(first), b = FileBytes(second);
        ASSERT_FALSE(a.isEmpty()) << ext;
        EXPECT_TRUE(a == b) << ext << ": the second save differs from the first";
    }
}

// Items made in code outside an update batch wait for their layout; a save writes them laid
// out, as a reader recalculates them: the file equals the one saved after the batch's end and
// reads back to the same records.
TEST(FmxKinds, ADocumentBuiltInCodeSavesLaidOutPoints) {
    QTemporaryDir dir;
    for (const char* ext : {"eti", "json"}) {
        SCOPED_TRACE(ext);
        TVelloraFMX doc;
        dynamic_cast<TVLRText&>(*doc.AddBaseText(5 * kMM, 20 * kMM))
            .SetText(QStringLiteral("Built in code"));
        doc.AddBaseBarcode(5 * kMM, 40 * kMM, "5901234123457", btEAN13);
        doc.AddBaseQRCode(60 * kMM, 40 * kMM, QStringLiteral("QR in code"));
        const QString early = dir.filePath(QStringLiteral("early.") + ext);
        doc.saveToFile(early);
        doc.BeginUpdate(false);
        doc.EndUpdate();
        const QString late = dir.filePath(QStringLiteral("late.") + ext);
        doc.saveToFile(late);
        const QByteArray a = FileBytes(early), b = FileBytes(late);
        ASSERT_FALSE(a.isEmpty());
        EXPECT_TRUE(a == b) << "the early save holds points of items not yet laid out";
        TVelloraFMX again;
        again.loadFromFile(early);
        ASSERT_EQ(again.ItemsCount(), doc.ItemsCount());
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
            EXPECT_EQ(JsonToUtf8(again.GetItem(i)->WriteJson()).toStdString(),
                      JsonToUtf8(doc.GetItem(i)->WriteJson()).toStdString())
                << i;
    }
}

} // namespace
} // namespace kvt::test
