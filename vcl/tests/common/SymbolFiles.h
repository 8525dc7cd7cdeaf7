#pragma once

// Symbol-library files for the tests of the library view and the symbol picker: small
// definitions (a framed cross of 10 x 8 mm) under a library name and categories of choice.

#include "core/symbols/SymbolLibrary.h"

#include <QDir>
#include <QString>
#include <utility>
#include <vector>

namespace kvt::test {

struct TSymbolSpec {
    QString Name;
    QString Category;
};

// A definition of aName in aCategory: a 10 x 8 mm frame with its diagonals, in millimetres.
inline TVLRLibSymbol* AddCrossSymbol(TVLRLibrary& aLib, const QString& aName,
                                     const QString& aCategory) {
    TVLRLibSymbol* s =
        aLib.AddSymbol(aName, aCategory, QStringLiteral("note of ") + aName, unMM, 0, 0);
    s->Rectangle(0, 0, 10, 8).Line(0, 0, 10, 8).Line(0, 8, 10, 0);
    s->UpdateBounds();
    s->AdjustTranslate();
    return s;
}

// Writes aFile in aDir: library aLibName with the given symbols; the file's path.
inline QString WriteLibrary(const QDir& aDir, const QString& aFile, const QString& aLibName,
                            const std::vector<TSymbolSpec>& aSymbols) {
    TVLRLibrary lib;
    lib.SetCategory(aLibName);
    for (const TSymbolSpec& s : aSymbols)
        AddCrossSymbol(lib, s.Name, s.Category);
    const QString path = aDir.filePath(aFile);
    lib.SaveToFile(path);
    return path;
}

// n symbols "S1" .. "Sn" in one category.
inline std::vector<TSymbolSpec> Numbered(int n, const QString& aCategory) {
    std::vector<TSymbolSpec> v;
    for (int i = 1; i <= n; ++i)
        v.push_back({QStringLiteral("S%1").arg(i), aCategory});
    return v;
}

} // namespace kvt::test
