#pragma once

// What every record class of a definition shares: creation on an owner (appended only once it
// is complete, so a failed read never leaves half a record behind), the kind table that maps
// ordinals and JSON types to classes, and the unit conversions of the owner.

#include "core/document/base/CoordLimits.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/LibSymbol.h"
#include "core/foundation/Units.h"
#include "core/rtl/Json.h"

#include <QString>
#include <initializer_list>
#include <memory>

namespace kvt {

// Class operations of a record class T on top of its base B: Create appends a new record with
// the class defaults; Read reads the payload after the kind; MakeSym fills one from a JSON
// element (T::LoadJson answers whether the element held what the class needs).
template <class T, class B = TVLRBaseSym> class TVLRSymOf : public B {
public:
    using B::B;

    static T* Create(TVLRBaseLibSymbol* aOwner) {
        return static_cast<T*>(aOwner->AppendItem(std::make_unique<T>(aOwner)));
    }
    static T* Read(TVLRBaseLibSymbol* aOwner, int16_t aVersion, TBinaryReader& bR) {
        auto record = std::make_unique<T>(aOwner);
        record->ReadData(aVersion, bR);
        return static_cast<T*>(aOwner->AppendItem(std::move(record)));
    }
    static bool MakeSym(int16_t, const TJson& aJson, TVLRBaseLibSymbol* aOwner) {
        auto record = std::make_unique<T>(aOwner);
        if (!record->LoadJson(aJson)) return false;
        aOwner->AppendItem(std::move(record));
        return true;
    }
};

// --- Kind table ----------------------------------------------------------------------------

struct TSymKindInfo {
    TKVTSymEle Kind;
    const char* JsonType;
    // A state record: skipped by the JSON reader inside a path.
    bool IsState;
    TVLRBaseSym* (*Read)(TVLRBaseLibSymbol*, int16_t, TBinaryReader&);
    bool (*MakeSym)(int16_t, const TJson&, TVLRBaseLibSymbol*);
};

// The entry of a kind ordinal; nullptr outside 0 to 23.
const TSymKindInfo* SymKindInfo(int32_t aKind);
// The entry whose JSON type equals aType without regard to case; nullptr when none.
const TSymKindInfo* SymKindByJson(QStringView aType);
// The JSON "Type" of a kind.
const char* SymJsonType(TKVTSymEle aKind);
// "<Type> element wrong defined".
QString SymElementError(TKVTSymEle aKind);

// --- Shared helpers ------------------------------------------------------------------------

// True when every key is present in the object.
bool JsonHasKeys(const TJson& aJson, std::initializer_list<const char*> aKeys);

// A base value in the owner's unit and back.
inline float OwnerValue(const TVLRBaseSym& s, int64_t v) {
    return GetValue(v, s.Owner()->Units());
}
inline int64_t OwnerBase(const TVLRBaseSym& s, float v) {
    return ClampBaseCoord(SetValue(v, s.Owner()->Units()));
}

// Starts an element object: "Type" first.
inline void BeginJson(TJson& jo, TKVTSymEle aKind) {
    jo["Type"] = SymJsonType(aKind);
}

} // namespace kvt
