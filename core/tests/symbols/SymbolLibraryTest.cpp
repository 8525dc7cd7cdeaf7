// Symbol libraries and their files: the category list, the load filter, look-ups, loading one
// definition into a document, safe saving and damaged files.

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
