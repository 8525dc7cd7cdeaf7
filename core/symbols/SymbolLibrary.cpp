#include "core/symbols/SymbolLibrary.h"

#include "core/document/face/Document.h"
#include "core/rtl/Exception.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace kvt {

namespace {

// The whole file: definitions are then read from memory, and every count in it is bounded by
// the bytes actually there.
QByteArray FileBytes(const QString& aFilename) {
    QFile file(aFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(
            QStringLiteral("Cannot open file \"%1\": %2").arg(aFilename, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EReadError(
            QStringLiteral("Cannot read file \"%1\": %2").arg(aFilename, file.errorString()));
    return bytes;
}

// The load filter ignores the case of ASCII letters only.
bool SameTextAscii(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// Reads the category list, the format version, the header record and the definition count.
int32_t ReadPreamble(TBinaryReader& bR, TVLRBaseLibrary& aLibrary) {
    bR.ReadString();
    const int32_t version = bR.ReadInt32();
    aLibrary.ReadData(version, bR);
    const int64_t left = bR.Remaining();
    const int32_t n = bR.ReadInt32();
    // A definition record takes at least 24 bytes (header with empty strings, no records).
    if (n < 0 || (left >= 0 && static_cast<int64_t>(n) * 24 > left))
        throw EReadError(QStringLiteral("Damaged library: definition count %1 exceeds the file")
                             .arg(n));
    return n;
}

} // namespace

TVLRLibSymbol* TVLRLibrary::AddSymbol(const QString& aName, const QString& aCategory,
                                      const QString& aNote, TKVTUnits aUnit, float aInsertX,
                                      float aInsertY) {
    std::unique_ptr<TVLRLibSymbol> symbol =
        TVLRLibSymbol::AddSymbol(aName, aCategory, aNote, aUnit, aInsertX, aInsertY);
    TVLRLibSymbol* raw = symbol.get();
    fSymbols.push_back(std::move(symbol));
    return raw;
}

void TVLRLibrary::AssignLib(TVLRBaseLabel* Source) {
    fCurrentSym = nullptr;
    Clear();
    if (!Source) return;
    for (int32_t i = 1; i <= Source->SymbolCount(); ++i)
        if (TVLRBaseLibSymbol* symbol = Source->Symbol(i)) fSymbols.push_back(symbol->Clone());
}

QString TVLRLibrary::CategoryPath(const TVLRBaseLibSymbol& aSymbol) const {
    if (aSymbol.Category().isEmpty()) return fCategory;
    return fCategory + QLatin1Char('/') + aSymbol.Category();
}

QString TVLRLibrary::CategoryList(const QString& aFilename) {
    QFile file(aFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(
            QStringLiteral("Cannot open file \"%1\": %2").arg(aFilename, file.errorString()));
    TBinaryReader bR(&file);
    return bR.ReadString();
}

bool TVLRLibrary::FindSymbolByGuid(const QString& aGuid) {
    for (const auto& symbol : fSymbols)
        if (symbol->Guid().compare(aGuid, Qt::CaseInsensitive) == 0) {
            fCurrentSym = dynamic_cast<TVLRLibSymbol*>(symbol.get());
            return true;
        }
    return false;
}

bool TVLRLibrary::FindSymbolByName(const QString& aName) {
    for (const auto& symbol : fSymbols)
        if (symbol->Name().compare(aName, Qt::CaseInsensitive) == 0) {
            fCurrentSym = dynamic_cast<TVLRLibSymbol*>(symbol.get());
            return true;
        }
    return false;
}

void TVLRLibrary::LoadFromFile(const QString& aFilename, const QString& aCategory) {
    fCurrentSym = nullptr;
    Clear();
    QByteArray bytes = FileBytes(aFilename);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(&buffer, aCategory);
}

void TVLRLibrary::LoadFromStream(QIODevice* aStream, const QString& aCategory) {
    TBinaryReader bR(aStream);
    const int32_t n = ReadPreamble(bR, *this);
    const bool all = aCategory == QLatin1String("*");
    for (int32_t i = 0; i < n; ++i) {
        std::unique_ptr<TVLRLibSymbol> symbol = TVLRLibSymbol::Read(bR);
        if (all || SameTextAscii(CategoryPath(*symbol), aCategory))
            fSymbols.push_back(std::move(symbol));
    }
}

bool TVLRLibrary::LoadOneFromFile(const QString& aFilename, const QString& aKey, bool aByGuid,
                                  TVLRBaseLabel* aLabel) {
    fCurrentSym = nullptr;
    Clear();
    QByteArray bytes = FileBytes(aFilename);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader bR(&buffer);
    const int32_t n = ReadPreamble(bR, *this);
    for (int32_t i = 0; i < n; ++i) {
        std::unique_ptr<TVLRLibSymbol> symbol = TVLRLibSymbol::Read(bR);
        const QString& value = aByGuid ? symbol->Guid() : symbol->Name();
        if (value.compare(aKey, Qt::CaseInsensitive) != 0) continue;
        if (aLabel) aLabel->AddSymbol(symbol->Clone(), true);
        return true;
    }
    return false;
}

bool TVLRLibrary::LoadSymGuidFromFile(const QString& aFilename, const QString& aGuid,
                                      TVLRBaseLabel* aLabel) {
    return LoadOneFromFile(aFilename, aGuid, true, aLabel);
}

bool TVLRLibrary::LoadSymNameFromFile(const QString& aFilename, const QString& aName,
                                      TVLRBaseLabel* aLabel) {
    return LoadOneFromFile(aFilename, aName, false, aLabel);
}

void TVLRLibrary::SaveToFile(const QString& aFilename) {
    QSaveFile file(aFilename);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(
            QStringLiteral("Cannot create file \"%1\": %2").arg(aFilename, file.errorString()));
    SaveToStream(&file);
    if (!file.commit())
        throw EWriteError(
            QStringLiteral("Cannot write file \"%1\": %2").arg(aFilename, file.errorString()));
}

void TVLRLibrary::SaveToStream(QIODevice* aStream) {
    QStringList lines{fCategory};
    for (const auto& symbol : fSymbols) {
        if (symbol->Category().isEmpty()) continue;
        const QString path = CategoryPath(*symbol);
        if (!lines.contains(path, Qt::CaseInsensitive)) lines.append(path);
    }
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");

    TBinaryWriter bW(aStream);
    bW.WriteString(text);
    WriteData(bW);
    bW.WriteInt32(static_cast<int32_t>(fSymbols.size()));
    for (const auto& symbol : fSymbols)
        symbol->WriteData(bW);
}

} // namespace kvt
