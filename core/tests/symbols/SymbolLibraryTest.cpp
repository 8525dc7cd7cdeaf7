// Symbol libraries and their files: the category list, the load filter, look-ups, loading one
// definition into a document, safe saving and damaged files.

#include "AllKinds.h"
#include "SymbolLabel.h"
#include "SymbolTestUtil.h"

#include "core/rtl/Exception.h"
#include "core/symbols/SymGeometry.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class SymbolLibrary : public ::testing::Test {
protected:
    // The Pumps library: categories Valves, none, valves, Motors.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pumps.SetCategory(QStringLiteral("Pumps"));
        const char* categories[] = {"Valves", "", "valves", "Motors"};
        int n = 0;
        for (const char* c : categories) {
            TVLRLibSymbol* s = pumps.AddSymbol(QStringLiteral("Sym%1").arg(++n), QString::fromUtf8(c),
                                               QStringLiteral("note"), unMM, 1, 2);
            s->Circle(0, 0, n).LinkPoint(1, 0);
        }
        file = dir.filePath(QStringLiteral("pumps.lyp"));
        pumps.SaveToFile(file);
    }
    QByteArray FileContent() const {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir;
    TVLRLibrary pumps;
    QString file;
};

const char* kPumpsList = "Pumps\r\nPumps/Valves\r\nPumps/Motors\r\n";

TEST_F(SymbolLibrary, FileLayout) {
    const QByteArray bytes = FileContent();
    TBytes head;
    head.str(QString::fromLatin1(kPumpsList)).i32(3200).str(QStringLiteral("Pumps")).i32(4);
    ASSERT_TRUE(bytes.startsWith(head.b));
    // Then the definitions' records, in list order.
    QByteArray rest = bytes.mid(head.b.size());
    for (int32_t i = 1; i <= 4; ++i) {
        const QByteArray record = WriteDef(*pumps.Symbol(i));
        EXPECT_TRUE(rest.startsWith(record)) << i;
        rest = rest.mid(record.size());
    }
    EXPECT_TRUE(rest.isEmpty());
    EXPECT_EQ(TVLRLibrary::CategoryList(file), QString::fromLatin1(kPumpsList));
}

// A whole library file written byte by byte from the file and record tables: a library named
// Tanks with the definition of every record kind, a definition in inches with a multi-byte
// name, and one without a category. Read, it gives the definitions; written again, the same
// bytes.
TEST_F(SymbolLibrary, HandMadeFileReadsAndWritesBackByteForByte) {
    TBytes file;
    file.str(QStringLiteral("Tanks\r\nTanks/Valves\r\nTanks/Gauges\r\n"));
    file.i32(3200).str(QStringLiteral("Tanks")).i32(3);
    file.b += AllKindsGolden(); // category Valves
    // Header: version, GUID, name, category, note, active, units (inches), not draw scale,
    // insertion point, no links; two records: a pen width and a circle.
    file.i16(1).str(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));
    file.str(QStringLiteral("Manomètre")).str(QStringLiteral("Gauges")).str(QString());
    file.bo(false).i16(unINCH).bo(true).i32(-254).i32(25400).i16(0);
    file.i32(2).i32(0).i32(350).i32(14).i64(0).i64(0).i64(12700);
    // No category, no records, one link point.
    file.i16(1).str(QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}"));
    file.str(QStringLiteral("Blank")).str(QString()).str(QStringLiteral("n")).bo(true).i16(unMM);
    file.bo(false).i32(0).i32(0).i16(1).i32(7).i32(-7).i32(0);

    const QString path = dir.filePath(QStringLiteral("tanks.lyp"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file.b);
    }
    EXPECT_EQ(TVLRLibrary::CategoryList(path),
              QStringLiteral("Tanks\r\nTanks/Valves\r\nTanks/Gauges\r\n"));
    TVLRLibrary lib;
    lib.LoadFromFile(path, QStringLiteral("*"));
    EXPECT_EQ(lib.Category(), QStringLiteral("Tanks"));
    ASSERT_EQ(lib.NumSymbols(), 3);
    EXPECT_EQ(WriteDef(*lib.Symbol(1)), AllKindsGolden());
    const TVLRBaseLibSymbol* gauge = lib.Symbol(2);
    EXPECT_EQ(gauge->Name(), QStringLiteral("Manomètre"));
    EXPECT_EQ(gauge->Units(), unINCH);
    EXPECT_TRUE(gauge->NotDrawScale());
    EXPECT_EQ(gauge->BInsertX(), -254);
    ASSERT_EQ(gauge->ItemsCount(), 2);
    EXPECT_EQ(gauge->Item(2)->SymType(), syCircle);
    EXPECT_FLOAT_EQ(gauge->Item(2)->GetPointX(3), 0.5f); // 12.7 mm in inches
    const TVLRBaseLibSymbol* blank = lib.Symbol(3);
    EXPECT_EQ(blank->Category(), QString());
    EXPECT_EQ(blank->ItemsCount(), 0);
    ASSERT_EQ(blank->NumLinks(), 1);
    EXPECT_EQ(blank->Link(1), (TKVLk{7, -7}));

    const QString again = dir.filePath(QStringLiteral("again.lyp"));
    lib.SaveToFile(again);
    QFile f(again);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toHex(' '), file.b.toHex(' '));

    // The category filter on the read file, and one definition by name into a document.
    TVLRLibrary gauges;
    gauges.LoadFromFile(path, QStringLiteral("tanks/gauges"));
    ASSERT_EQ(gauges.NumSymbols(), 1);
    EXPECT_EQ(gauges.Symbol(1)->Guid(), gauge->Guid());
    TSymbolLabel doc;
    EXPECT_TRUE(doc.LoadSymbolByName(path, QStringLiteral("MANOMÈTRE")));
    ASSERT_EQ(doc.SymbolCount(), 1);
    EXPECT_EQ(WriteDef(*doc.Symbol(1)), WriteDef(*lib.Symbol(2)));
}

TEST_F(SymbolLibrary, LoadFilterByCategoryPath) {
    struct Case {
        const char* category;
        std::vector<const char*> names;
    } cases[] = {
        {"*", {"Sym1", "Sym2", "Sym3", "Sym4"}},
        {"Pumps/VALVES", {"Sym1", "Sym3"}},
        {"Pumps", {"Sym2"}},
        {"pumps/motors", {"Sym4"}},
        {"Pumps/", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        TVLRLibrary lib;
        lib.LoadFromFile(file, QString::fromUtf8(c.category));
        EXPECT_EQ(lib.Category(), QStringLiteral("Pumps"));
        ASSERT_EQ(lib.NumSymbols(), static_cast<int32_t>(c.names.size())) << c.category;
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(lib.Symbol(static_cast<int32_t>(i + 1))->Name(), QString::fromUtf8(c.names[i]));
        EXPECT_EQ(lib.CurrentSymbol(), nullptr);
    }
    // Only ASCII letters fold in the filter.
    TVLRLibrary lib;
    lib.SetCategory(QStringLiteral("Öl"));
    lib.AddSymbol(QStringLiteral("a"), QStringLiteral("Äste"), {}, unMM, 0, 0);
    const QString other = dir.filePath(QStringLiteral("oil.lyp"));
    lib.SaveToFile(other);
    lib.LoadFromFile(other, QStringLiteral("öl/äSTE"));
    EXPECT_EQ(lib.NumSymbols(), 0);
    lib.LoadFromFile(other, QStringLiteral("Öl/ÄSTE"));
    EXPECT_EQ(lib.NumSymbols(), 1);
}

TEST_F(SymbolLibrary, LoadedDefinitionsEqualTheSavedOnes) {
    TVLRLibrary lib;
    lib.LoadFromFile(file, QStringLiteral("*"));
    for (int32_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(WriteDef(*lib.Symbol(i)), WriteDef(*pumps.Symbol(i)));
        // Read definitions come with bounds.
        EXPECT_EQ(lib.Symbol(i)->BRight(), i * 1000);
    }
}

TEST_F(SymbolLibrary, LookUpsIgnoreCase) {
    pumps.Symbol(3)->SetName(QStringLiteral("Äbc"));
    pumps.Symbol(4)->SetName(QStringLiteral("äBC"));
    EXPECT_TRUE(pumps.FindSymbolByName(QStringLiteral("äbc")));
    EXPECT_EQ(pumps.CurrentSymbol(), pumps.Symbol(3));
    EXPECT_TRUE(pumps.FindSymbolByGuid(pumps.Symbol(2)->Guid().toLower()));
    EXPECT_EQ(pumps.CurrentSymbol(), pumps.Symbol(2));
    EXPECT_FALSE(pumps.FindSymbolByName(QStringLiteral("none")));
    EXPECT_EQ(pumps.CurrentSymbol(), pumps.Symbol(2));
    EXPECT_EQ(pumps.Symbol(0), nullptr);
    EXPECT_EQ(pumps.Symbol(5), nullptr);
}

TEST_F(SymbolLibrary, LoadingOneDefinitionIntoADocument) {
    TSymbolLabel doc;
    const QString guid = pumps.Symbol(2)->Guid();
    // The document already holds the GUID: nothing changes, the answer is still true.
    auto mine = std::make_unique<TVLRLibSymbol>();
    mine->SetGuid(guid.toLower());
    mine->SetName(QStringLiteral("Mine"));
    TVLRBaseLibSymbol* held = mine.get();
    doc.AddSymbol(std::move(mine), true);
    TVLRLibrary lib;
    EXPECT_TRUE(lib.LoadSymGuidFromFile(file, guid, &doc));
    EXPECT_EQ(doc.SymbolCount(), 1);
    EXPECT_EQ(doc.Symbol(1), held);
    EXPECT_EQ(held->Name(), QStringLiteral("Mine"));
    EXPECT_EQ(lib.NumSymbols(), 0);
    // A new one is copied in; the library keeps nothing.
    EXPECT_TRUE(lib.LoadSymNameFromFile(file, QStringLiteral("SYM4"), &doc));
    ASSERT_EQ(doc.SymbolCount(), 2);
    EXPECT_EQ(doc.Symbol(2)->Guid(), pumps.Symbol(4)->Guid());
    EXPECT_EQ(WriteDef(*doc.Symbol(2)), WriteDef(*pumps.Symbol(4)));
    EXPECT_EQ(lib.NumSymbols(), 0);
    EXPECT_FALSE(lib.LoadSymGuidFromFile(file, QStringLiteral("{nope}"), &doc));
    // Through the document and its front end's factory.
    EXPECT_TRUE(doc.LoadSymbolByGuid(file, pumps.Symbol(1)->Guid()));
    EXPECT_EQ(doc.SymbolCount(), 3);
    EXPECT_FALSE(doc.LoadSymbolByName(dir.filePath(QStringLiteral("missing.lyp")), QStringLiteral("Sym1")));
    EXPECT_NE(dynamic_cast<TVLRLibSymbol*>(doc.NewLibSymbol().get()), nullptr);

    // AssignLib copies the document's definitions; from an empty document it empties the list.
    TVLRLibrary copy;
    copy.SetCategory(QStringLiteral("Keep"));
    copy.AssignLib(&doc);
    ASSERT_EQ(copy.NumSymbols(), 3);
    EXPECT_NE(copy.Symbol(1), doc.Symbol(1));
    EXPECT_EQ(copy.Symbol(2)->Guid(), doc.Symbol(2)->Guid());
    TSymbolLabel empty;
    copy.AssignLib(&empty);
    EXPECT_EQ(copy.NumSymbols(), 0);
    EXPECT_EQ(copy.Category(), QStringLiteral("Keep"));
}

TEST_F(SymbolLibrary, SavingReplacesOnlyWhenComplete) {
    TVLRLibrary small;
    small.SetCategory(QStringLiteral("Small"));
    small.SaveToFile(file);
    EXPECT_EQ(TVLRLibrary::CategoryList(file), QStringLiteral("Small\r\n"));
    const QByteArray saved = FileContent();
    // A polyline longer than the record can count cannot be written: the old file stays.
    TVLRLibSymbol* s = small.AddSymbol(QStringLiteral("big"), {}, {}, unMM, 0, 0);
    TVLRSymPolyline::Create(s)->SetNumPoints(40000);
    EXPECT_THROW(small.SaveToFile(file), EWriteError);
    EXPECT_EQ(FileContent(), saved);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("pumps.lyp")});
    EXPECT_THROW(small.SaveToFile(dir.filePath(QStringLiteral("no/such/dir.lyp"))), EWriteError);
}

TEST_F(SymbolLibrary, MissingAndDamagedFiles) {
    TVLRLibrary lib;
    lib.LoadFromFile(file, QStringLiteral("*"));
    EXPECT_THROW(lib.LoadFromFile(dir.filePath(QStringLiteral("missing.lyp")), QStringLiteral("*")),
                 EReadError);
    EXPECT_EQ(lib.NumSymbols(), 0);
    EXPECT_THROW(TVLRLibrary::CategoryList(dir.filePath(QStringLiteral("missing.lyp"))), EReadError);

    // Cut inside the third definition: the two before it stay.
    const QByteArray bytes = FileContent();
    QByteArray cut = bytes;
    cut.chop(WriteDef(*pumps.Symbol(4)).size() + 10);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cut);
    f.close();
    EXPECT_THROW(lib.LoadFromFile(file, QStringLiteral("*")), EReadError);
    EXPECT_EQ(lib.NumSymbols(), 2);
    // A count far beyond the file fails before anything is read.
    QByteArray huge = bytes;
    const qsizetype countAt = bytes.indexOf(TBytes().i32(3200).str(QStringLiteral("Pumps")).i32(4).b) + 10;
    huge.replace(countAt, 4, TBytes().i32(0x7FFFFFFF).b);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(huge);
    f.close();
    EXPECT_THROW(lib.LoadFromFile(file, QStringLiteral("*")), EReadError);
    EXPECT_EQ(lib.NumSymbols(), 0);
}

// Random truncations and byte changes of a whole library file: a result or an EReadError.
TEST_F(SymbolLibrary, MutatedFilesNeverCrash) {
    const QByteArray bytes = FileContent();
    QRandomGenerator rng(1214);
    TSymbolLabel doc;
    int failures = 0;
    for (int round = 0; round < 1500; ++round) {
        QByteArray mutated = bytes;
        if (round % 3 == 0) {
            mutated.truncate(rng.bounded(static_cast<int>(bytes.size())));
        } else {
            for (int i = 0, n = 1 + rng.bounded(6); i < n; ++i)
                mutated[rng.bounded(static_cast<int>(mutated.size()))] = static_cast<char>(rng.bounded(256));
        }
        QBuffer buffer(&mutated);
        buffer.open(QIODevice::ReadOnly);
        TVLRLibrary lib;
        try {
            lib.LoadFromStream(&buffer, QStringLiteral("*"));
            TVLRLibrary again;
            again.AssignLib(&doc);
        } catch (const EReadError&) {
            ++failures;
        }
    }
    EXPECT_GT(failures, 300);
}

} // namespace
} // namespace kvt::test
