#include "core/document/items/LibSymbol.h"

#include "core/foundation/Units.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/Rounding.h"

namespace kvt {

namespace {

// Written as the definition's record version and the library's format version; readers
// accept any value.
constexpr int16_t KVTSymbolRecordVersion = 1;
constexpr int32_t KVTLibraryVersion = 3200;

} // namespace

int16_t SymCount16(size_t n, const char* what) {
    if (n > static_cast<size_t>(INT16_MAX))
        throw EWriteError(QStringLiteral("Too many %1 to write: %2 (at most 32767)")
                              .arg(QLatin1String(what))
                              .arg(static_cast<qulonglong>(n)));
    return static_cast<int16_t>(n);
}

int32_t ReadSymCount16(TBinaryReader& bR, int64_t aEntrySize, const char* what) {
    const int16_t n = bR.ReadInt16();
    const int64_t left = bR.Remaining();
    if (n < 0 || (left >= 0 && static_cast<int64_t>(n) * aEntrySize > left))
        throw EReadError(QStringLiteral("Damaged definition: %1 count %2 exceeds the record")
                             .arg(QLatin1String(what))
                             .arg(n));
    return n;
}

TVLRBaseLibSymbol::~TVLRBaseLibSymbol() = default;

void TVLRBaseLibSymbol::SetName(const QString& aValue) {
    if (aValue != fName) fName = aValue.trimmed();
}

float TVLRBaseLibSymbol::GetInsertX() const {
    return GetValue(fInsertX, fUnits);
}
float TVLRBaseLibSymbol::GetInsertY() const {
    return GetValue(fInsertY, fUnits);
}
void TVLRBaseLibSymbol::SetInsertX(float aValue) {
    fInsertX = ClampInt32(SetValue(aValue, fUnits));
}
void TVLRBaseLibSymbol::SetInsertY(float aValue) {
    fInsertY = ClampInt32(SetValue(aValue, fUnits));
}
float TVLRBaseLibSymbol::GetTx() const {
    return GetValue(fTx, fUnits);
}
float TVLRBaseLibSymbol::GetTy() const {
    return GetValue(fTy, fUnits);
}

TVLRBaseSym* TVLRBaseLibSymbol::GetItem(int32_t Index) const {
    if (Index < 1 || Index > GetItemsCount()) return nullptr;
    return fItems[static_cast<size_t>(Index - 1)].get();
}

TVLRBaseSym* TVLRBaseLibSymbol::AppendItem(std::unique_ptr<TVLRBaseSym> aItem) {
    TVLRBaseSym* raw = aItem.get();
    fItems.push_back(std::move(aItem));
    return raw;
}

TKVLk TVLRBaseLibSymbol::GetLink(int32_t Index) const {
    if (Index < 1 || Index > GetNumLinks()) return {};
    return fLinks[static_cast<size_t>(Index - 1)];
}

void TVLRBaseLibSymbol::SetLink(int32_t Index, const TKVLk& aValue) {
    if (Index < 1 || Index > GetNumLinks()) return;
    fLinks[static_cast<size_t>(Index - 1)] = aValue;
}

void TVLRBaseLibSymbol::SetNumLinks(int32_t n) {
    fLinks.resize(n < 0 ? 0 : static_cast<size_t>(n));
}

void TVLRBaseLibSymbol::AddBaseLink(int32_t X, int32_t Y) {
    fLinks.push_back({X, Y});
}

void TVLRBaseLibSymbol::AddNewLink(float X, float Y) {
    fLinks.push_back({ClampInt32(SetValue(X, fUnits)), ClampInt32(SetValue(Y, fUnits))});
}

void TVLRBaseLibSymbol::Clear() {
    fItems.clear();
    fLinks.clear();
}

// --- Device conversions --------------------------------------------------------------------

namespace {
float DrawAt(const TVLRBaseLibSymbol& s, int64_t v, int32_t dpi, const TVLRBaseDraw& dw) {
    if (s.Unscaled()) return static_cast<float>(static_cast<double>(i64::Mul(v, dpi)) / 25400.0);
    return static_cast<float>(dw.DrawFromBase(v, dpi));
}
} // namespace

float TVLRBaseLibSymbol::DrawX(int64_t aValue, const TVLRBaseDraw& dw) const {
    return DrawAt(*this, aValue, dw.Dpix(), dw);
}
float TVLRBaseLibSymbol::DrawY(int64_t aValue, const TVLRBaseDraw& dw) const {
    return DrawAt(*this, aValue, dw.Dpiy(), dw);
}
int32_t TVLRBaseLibSymbol::PrintX(int64_t aValue, const TVLRBaseDraw& dw) const {
    return ClampInt32(Round(DrawX(aValue, dw)));
}
int32_t TVLRBaseLibSymbol::PrintY(int64_t aValue, const TVLRBaseDraw& dw) const {
    return ClampInt32(Round(DrawY(aValue, dw)));
}

float TVLRBaseLibSymbol::DrawMM(int64_t aValue, const TVLRBaseDraw& dw) const {
    if (Unscaled()) return static_cast<float>(static_cast<double>(aValue) / 1000.0);
    const int64_t scale = dw.DrawScale() == 0 ? 1 : dw.DrawScale();
    return static_cast<float>(static_cast<double>(aValue) /
                              (static_cast<double>(scale) * 1000.0));
}

float TVLRBaseLibSymbol::Draw(int32_t aPos, int32_t dpi) const {
    const int32_t v = aPos == 2 ? fInsertY : fInsertX;
    return static_cast<float>(static_cast<double>(v) * dpi / 25400.0);
}

int32_t TVLRBaseLibSymbol::Print(int32_t aPos, int32_t dpi) const {
    return ClampInt32(Round(Draw(aPos, dpi)));
}

// --- Header record -------------------------------------------------------------------------

void TVLRBaseLibSymbol::WriteHeader(TBinaryWriter& bW) const {
    bW.WriteInt16(KVTSymbolRecordVersion);
    bW.WriteString(fGuid);
    bW.WriteString(fName);
    bW.WriteString(fCategory);
    bW.WriteString(fNote);
    bW.WriteBoolean(fActive);
    bW.WriteInt16(static_cast<int16_t>(fUnits));
    bW.WriteBoolean(fNotDrawScale);
    bW.WriteInt32(fInsertX);
    bW.WriteInt32(fInsertY);
    bW.WriteInt16(SymCount16(fLinks.size(), "link points"));
    for (const TKVLk& link : fLinks) {
        bW.WriteInt32(link.X);
        bW.WriteInt32(link.Y);
    }
}

void TVLRBaseLibSymbol::ReadHeader(TBinaryReader& bR) {
    fVersion = bR.ReadInt16();
    fGuid = bR.ReadString();
    fName = bR.ReadString();
    fCategory = bR.ReadString();
    fNote = bR.ReadString();
    fActive = bR.ReadBoolean();
    // A unit the system does not know would be used as a factor index everywhere.
    fUnits = ReadOrdinal<int16_t>(bR, unYd, "symbol unit");
    fNotDrawScale = bR.ReadBoolean();
    fInsertX = bR.ReadInt32();
    fInsertY = bR.ReadInt32();
    const int32_t n = ReadSymCount16(bR, 8, "link point");
    fLinks.clear();
    fLinks.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t x = bR.ReadInt32();
        const int32_t y = bR.ReadInt32();
        fLinks.push_back({x, y});
    }
}

// --- Library -------------------------------------------------------------------------------

TVLRBaseLibSymbol* TVLRBaseLibrary::GetSymbol(int32_t Index) const {
    if (Index < 1 || Index > GetNumSymbols()) return nullptr;
    return fSymbols[static_cast<size_t>(Index - 1)].get();
}

void TVLRBaseLibrary::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(KVTLibraryVersion);
    bW.WriteString(fCategory);
}

void TVLRBaseLibrary::ReadData(int32_t, TBinaryReader& bR) {
    fCategory = bR.ReadString();
}

} // namespace kvt
