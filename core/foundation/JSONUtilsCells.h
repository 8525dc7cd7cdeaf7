#pragma once

// Writing rows and cells for the inspector-row builders (JSONUtils.cpp, JSONUtilsItems.cpp).
// Not for other callers: items describe their properties through the TJSONUtils builders.
//
// A cell is written in a fixed key order: "Prop", "Name", "P", "Value", "C", then the standard
// placement "T" 0, "AT" 1, "TV" 12 (changed in place by the modifiers), then the further keys
// in the order the builder adds them.

#include "core/foundation/ItemCells.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "core/rtl/Json.h"

#include <QString>
#include <string>

namespace kvt::insrow {

// A pixel quantity given at 96 dpi, at the inspector's resolution.
inline int32_t Px(int32_t v) {
    return ScalePos(v, TJSONUtils::DPI);
}

// Captions: a property text or a dialog text of the catalogue.
inline QString Prop(const char* key) {
    return TVLRMsg::GetPropValue(QString::fromLatin1(key));
}
inline QString Dialog(const char* key) {
    return TVLRMsg::GetDialogsValue(QString::fromLatin1(key));
}

// Values in their row representation.
inline TJson Val(float v) {
    return JsonFromSingle(v);
}
inline TJson Val(const QString& s) {
    return JsonFromQString(s);
}
inline TJson Val(bool b) {
    return TJson(b);
}
inline TJson Val(int32_t i) {
    return TJson(i);
}
// ARGB colours as unsigned 0..4294967295.
inline TJson Color(TAlphaColor c) {
    return TJson(static_cast<uint32_t>(c));
}
inline TJson Alpha(TAlphaColor c) {
    return TJson(static_cast<int32_t>(c >> 24));
}
// Enumerations as their ordinals.
template <typename E> inline TJson Ord(E e) {
    return TJson(static_cast<int32_t>(e));
}

inline std::string Key(const char* stem, int k) {
    return std::string(stem) + std::to_string(k);
}

inline TJson NewRow(int32_t kind, int32_t type, int32_t n, int32_t h) {
    TJson row = TJson::object();
    row["Kind"] = kind;
    row["Type"] = type;
    row["N"] = n;
    row["H"] = Px(h);
    return row;
}

// Cell k of a row: writes the cell with standard placement, then lets the builder change it.
class TCell {
public:
    TCell(TJson& row, int k, TKVTInsProp prop, TKVTInsCol col, const QString& name, int32_t p,
          TJson value, TJson value2 = TJson())
        : fRow(row), fK(k) {
        Set("Prop", static_cast<int32_t>(prop));
        Set("Name", JsonFromQString(name));
        Set("P", p);
        Set("Value", std::move(value));
        // The one cell of a two-part editor carries its second value under the next number.
        if (!value2.is_null()) fRow[Key("Value", k + 1)] = std::move(value2);
        Set("C", static_cast<int32_t>(col));
        Set("T", 0);
        Set("AT", 1);
        Set("TV", Px(12));
    }

    // A cell of an item row at its named address (ItemCells.h).
    TCell(TJson& row, int k, TItemCell cell, TKVTInsCol col, const QString& name, TJson value,
          TJson value2 = TJson())
        : TCell(row, k, cell.Prop, col, name, cell.Id, std::move(value), std::move(value2)) {}

    // The caption line: top (at 96 dpi), left alignment, no caption at all.
    TCell& T(int32_t t) { return Set("T", Px(t)); }
    TCell& Left() { return Set("AT", 0); }
    TCell& TV(int32_t tv) { return Set("TV", Px(tv)); }
    // T -1 (a marker, never scaled): the cell draws no caption and its editor uses the cell.
    TCell& NoTitle() { return Set("T", -1); }
    // The same without "AT", and the editor top.
    TCell& NoCaption(int32_t tv) {
        NoTitle();
        NoAT();
        return TV(tv);
    }
    TCell& NoAT() {
        fRow.erase(Key("AT", fK));
        return *this;
    }

    TCell& List(TKVListProp list) { return Set("List", static_cast<int32_t>(list)); }
    // Number settings of a float cell in the order F, FE, I, M, X.
    TCell& Numbers(const char* f, const char* fe, double i, double m, double x) {
        Set("F", f);
        Set("FE", fe);
        Set("I", i);
        Set("M", m);
        return Set("X", x);
    }
    // An alpha cell: "000", 0 to 255.
    TCell& AlphaRange() {
        Set("F", "000");
        Set("FE", "000");
        Set("M", 0);
        return Set("X", 255);
    }
    TCell& Set(const char* stem, TJson value) {
        fRow[Key(stem, fK)] = std::move(value);
        return *this;
    }

private:
    TJson& fRow;
    int fK;
};

// The second font row: the font list across the full width on its first line, the style check
// boxes under it. An underline number of 0 or less leaves the underline box out.
inline TJson FontStyleRow(int32_t kind, int32_t type, const QString& name, int32_t nameNumber,
                          bool bold, int32_t boldNumber, bool italic, int32_t italicNumber,
                          bool underline, int32_t underlineNumber) {
    const bool withUnderline = underlineNumber > 0;
    TJson row = NewRow(kind, type, withUnderline ? 4 : 3, 70);
    TCell(row, 1, ipList, ic11, Prop("FontName"), nameNumber, Val(name)).Left().TV(14).List(lpFont);
    TCell(row, 2, ipBool, ic13, Prop("Bold"), boldNumber, Val(bold)).T(36).TV(48);
    TCell(row, 3, ipBool, ic23, Prop("Italic"), italicNumber, Val(italic)).T(36).TV(48);
    if (withUnderline)
        TCell(row, 4, ipBool, ic33, Prop("Underline"), underlineNumber, Val(underline))
            .T(36)
            .TV(48);
    return row;
}

} // namespace kvt::insrow
