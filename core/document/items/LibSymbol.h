#pragma once

// What the document knows of library symbols: a symbol definition it can hold in its symbol
// list (header, link points, device conversions and the record list), the base of the records
// that make up a definition, and a symbol library. The symbol layer fills these in with the
// records, the definitions' binary and JSON forms, the builder and the library files.

#include "core/foundation/BaseDraw.h"
#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kvt {

class TVLRBaseLabel;
class TVLRBaseLibSymbol;

// Record kinds are TKVTSymEle (core/foundation/Types.h), stored as Int32.
constexpr int32_t KVTSymEleCount = syFontScale + 1;

// A link point of a definition in base units.
struct TKVLk {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TKVLk&) const = default;
};

// Counts in the binary forms are Int16. Writing a larger list would corrupt the stream, so it
// raises EWriteError; a count read back must be non-negative and fit in the bytes left
// (entries of aEntrySize bytes), else EReadError "Damaged definition".
int16_t SymCount16(size_t n, const char* what);
int32_t ReadSymCount16(TBinaryReader& bR, int64_t aEntrySize, const char* what);

// One record of a definition's display list. Point accessors speak the owner's display unit;
// device conversions go through the owner's. A record never outlives its owner.
class TVLRBaseSym {
public:
    TVLRBaseSym(TVLRBaseLibSymbol* aOwner, TKVTSymEle aType) : fType(aType), fOwner(aOwner) {}
    virtual ~TVLRBaseSym() = default;
    TVLRBaseSym(const TVLRBaseSym&) = delete;
    TVLRBaseSym& operator=(const TVLRBaseSym&) = delete;

    TKVTSymEle SymType() const { return fType; }
    TVLRBaseLibSymbol* Owner() const { return fOwner; }

    virtual float GetPointX(int32_t) const { return 0; }
    virtual void SetPointX(int32_t, float) {}
    virtual float GetPointY(int32_t) const { return 0; }
    virtual void SetPointY(int32_t, float) {}
    float PointX(int32_t Index) const { return GetPointX(Index); }
    float PointY(int32_t Index) const { return GetPointY(Index); }

    virtual float DrawX(int32_t, const TVLRBaseDraw&) const { return 0; }
    virtual int32_t PrintX(int32_t, const TVLRBaseDraw&) const { return 0; }
    virtual float DrawY(int32_t, const TVLRBaseDraw&) const { return 0; }
    virtual int32_t PrintY(int32_t, const TVLRBaseDraw&) const { return 0; }
    virtual float PointMMX(int32_t, const TVLRBaseDraw&) const { return 0; }
    virtual float PointMMY(int32_t, const TVLRBaseDraw&) const { return 0; }

    // The element object: "Type" first, then the keys of the kind.
    virtual void WriteJson(TJson& jo) const = 0;
    // The kind as Int32, then the payload.
    virtual void WriteData(TBinaryWriter& bW) const = 0;
    // The payload after the kind, stored as read.
    virtual void ReadData(int16_t aVersion, TBinaryReader& bR) = 0;

protected:
    TKVTSymEle fType;
    TVLRBaseLibSymbol* fOwner;
};

// A symbol definition: header, link points, records, bounds. Geometry is kept in base units;
// fUnits only decides the unit that accessors and the builder speak.
class TVLRBaseLibSymbol {
public:
    TVLRBaseLibSymbol() = default;
    virtual ~TVLRBaseLibSymbol();
    TVLRBaseLibSymbol(const TVLRBaseLibSymbol&) = delete;
    TVLRBaseLibSymbol& operator=(const TVLRBaseLibSymbol&) = delete;

    const QString& Guid() const { return fGuid; }
    void SetGuid(const QString& aValue) { fGuid = aValue; }
    const QString& Name() const { return fName; }
    // Trimmed; only when different.
    void SetName(const QString& aValue);
    const QString& Category() const { return fCategory; }
    void SetCategory(const QString& aValue) { fCategory = aValue; }
    const QString& Note() const { return fNote; }
    void SetNote(const QString& aValue) { fNote = aValue; }
    TKVTUnits Units() const { return fUnits; }
    // Changes the display unit only; no coordinate is converted.
    void SetUnits(TKVTUnits aValue) { fUnits = aValue; }
    bool NotDrawScale() const { return fNotDrawScale; }
    void SetNotDrawScale(bool aValue) { fNotDrawScale = aValue; }
    bool Active() const { return fActive; }
    void SetActive(bool aValue) { fActive = aValue; }
    bool OpenPath() const { return fOpenPath; }
    int16_t Version() const { return fVersion; }

    int32_t BInsertX() const { return fInsertX; }
    void SetBInsertX(int32_t aValue) { fInsertX = aValue; }
    int32_t BInsertY() const { return fInsertY; }
    void SetBInsertY(int32_t aValue) { fInsertY = aValue; }
    float GetInsertX() const;
    float GetInsertY() const;
    void SetInsertX(float aValue);
    void SetInsertY(float aValue);
    float InsertX() const { return GetInsertX(); }
    float InsertY() const { return GetInsertY(); }

    const TKVTRect& Bounds() const { return fBounds; }
    int64_t BLeft() const { return fBounds.Left; }
    int64_t BTop() const { return fBounds.Top; }
    int64_t BRight() const { return fBounds.Right; }
    int64_t BBottom() const { return fBounds.Bottom; }
    int32_t BTX() const { return fTx; }
    int32_t BTY() const { return fTy; }
    float GetTx() const;
    float GetTy() const;

    // Records, 1-based; nullptr outside 1 to ItemsCount.
    TVLRBaseSym* GetItem(int32_t Index) const;
    TVLRBaseSym* Item(int32_t Index) const { return GetItem(Index); }
    int32_t GetItemsCount() const { return static_cast<int32_t>(fItems.size()); }
    int32_t ItemsCount() const { return GetItemsCount(); }
    // Takes a complete record over at the end of the list.
    TVLRBaseSym* AppendItem(std::unique_ptr<TVLRBaseSym> aItem);

    // Link points, 1-based; (0, 0) outside 1 to NumLinks.
    TKVLk GetLink(int32_t Index) const;
    TKVLk Link(int32_t Index) const { return GetLink(Index); }
    void SetLink(int32_t Index, const TKVLk& aValue);
    int32_t GetNumLinks() const { return static_cast<int32_t>(fLinks.size()); }
    int32_t NumLinks() const { return GetNumLinks(); }
    void SetNumLinks(int32_t n);
    void AddBaseLink(int32_t X, int32_t Y);
    // In the definition's unit.
    void AddNewLink(float X, float Y);

    // Drops every record and link point.
    void Clear();

    // A base value on a device. Unscaled (no drawing scale) when NotDrawScale is set on a
    // millimetre definition.
    bool Unscaled() const { return fNotDrawScale && fUnits == unMM; }
    float DrawX(int64_t aValue, const TVLRBaseDraw& dw) const;
    float DrawY(int64_t aValue, const TVLRBaseDraw& dw) const;
    int32_t PrintX(int64_t aValue, const TVLRBaseDraw& dw) const;
    int32_t PrintY(int64_t aValue, const TVLRBaseDraw& dw) const;
    float DrawMM(int64_t aValue, const TVLRBaseDraw& dw) const;
    // The insertion point (aPos 2: Y, else X) in pixels at dpi, without drawing scale.
    float Draw(int32_t aPos, int32_t dpi) const;
    int32_t Print(int32_t aPos, int32_t dpi) const;

    virtual void UpdateBounds() = 0;
    virtual void AdjustTranslate() = 0;
    // The definition as compact JSON text.
    virtual QString JsonDef() = 0;
    virtual std::unique_ptr<TVLRBaseLibSymbol> Clone() = 0;
    virtual TJson WriteJson() = 0;
    // True when aJson describes a valid definition (then read into this one); otherwise False
    // with the reason in aMsg.
    virtual bool ParseJson(const TJson& aJson, QString& aMsg) = 0;
    // The base bodies write and read the header record; the symbol layer adds the records.
    virtual void WriteData(TBinaryWriter& bW) = 0;
    virtual void ReadData(TBinaryReader& bR) = 0;

    // Set by the document's library clean-up while it finds the definitions in use; never
    // stored.
    bool fUsed = false;

protected:
    void WriteHeader(TBinaryWriter& bW) const;
    void ReadHeader(TBinaryReader& bR);

    QString fName;
    QString fCategory;
    QString fNote;
    TKVTUnits fUnits = unMM;
    bool fNotDrawScale = false;
    int32_t fInsertX = 0;
    int32_t fInsertY = 0;
    bool fActive = false;
    bool fOpenPath = false;
    QString fGuid;
    std::vector<std::unique_ptr<TVLRBaseSym>> fItems;
    TKVTRect fBounds;
    int16_t fVersion = 0;
    int32_t fTx = 0;
    int32_t fTy = 0;
    std::vector<TKVLk> fLinks;
};

// Header record (library name) and the list of definitions of a symbol library. The document
// asks its front end for one (NewLibrary) when it loads a single definition from a library file.
class TVLRBaseLibrary {
public:
    TVLRBaseLibrary() = default;
    virtual ~TVLRBaseLibrary() = default;
    TVLRBaseLibrary(const TVLRBaseLibrary&) = delete;
    TVLRBaseLibrary& operator=(const TVLRBaseLibrary&) = delete;

    const QString& Category() const { return fCategory; }
    void SetCategory(const QString& aValue) { fCategory = aValue; }

    void Clear() { fSymbols.clear(); }
    // 1-based; nullptr outside 1 to NumSymbols.
    TVLRBaseLibSymbol* GetSymbol(int32_t Index) const;
    TVLRBaseLibSymbol* Symbol(int32_t Index) const { return GetSymbol(Index); }
    int32_t GetNumSymbols() const { return static_cast<int32_t>(fSymbols.size()); }
    int32_t NumSymbols() const { return GetNumSymbols(); }

    // Int32 format version 3200, then the library name.
    virtual void WriteData(TBinaryWriter& bW);
    // The library name; the version is not compared with anything.
    virtual void ReadData(int32_t aVersion, TBinaryReader& bR);

    // Reads the library file and adds a copy of the first definition whose Guid (or Name)
    // equals the one given, without regard to case, to aLabel with AddSymbol(copy, True).
    // False when none matches.
    virtual bool LoadSymGuidFromFile(const QString& aFile, const QString& aGuid,
                                     TVLRBaseLabel* aLabel) = 0;
    virtual bool LoadSymNameFromFile(const QString& aFile, const QString& aName,
                                     TVLRBaseLabel* aLabel) = 0;

protected:
    QString fCategory;
    std::vector<std::unique_ptr<TVLRBaseLibSymbol>> fSymbols;
};

} // namespace kvt
