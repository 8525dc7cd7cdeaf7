#pragma once

// Conventions shared by every binary and JSON record: the format version that leads a document,
// enumerations stored by ordinal in the width each record names, sets stored as their bit mask.

#include "core/rtl/BinaryStream.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Json.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace kvt {

// Written at the start of every document and undo item stream. Readers receive the version
// found there and read a field only when the version is at least the one that introduced it.
constexpr int32_t KVTFormatVersion = 3200;

// --- Enumerations by ordinal -----------------------------------------------------------------

namespace detail {

template <typename W> void WriteWidth(TBinaryWriter& w, W v) {
    if constexpr (std::is_same_v<W, uint8_t>)
        w.WriteByte(v);
    else if constexpr (std::is_same_v<W, int16_t>)
        w.WriteInt16(v);
    else if constexpr (std::is_same_v<W, uint16_t>)
        w.WriteUInt16(v);
    else if constexpr (std::is_same_v<W, int32_t>)
        w.WriteInt32(v);
    else if constexpr (std::is_same_v<W, uint32_t>)
        w.WriteUInt32(v);
    else
        static_assert(sizeof(W) == 0, "stored widths are Byte, Int16, UInt16, Int32, UInt32");
}

template <typename W> W ReadWidth(TBinaryReader& r) {
    if constexpr (std::is_same_v<W, uint8_t>)
        return r.ReadByte();
    else if constexpr (std::is_same_v<W, int16_t>)
        return r.ReadInt16();
    else if constexpr (std::is_same_v<W, uint16_t>)
        return r.ReadUInt16();
    else if constexpr (std::is_same_v<W, int32_t>)
        return r.ReadInt32();
    else if constexpr (std::is_same_v<W, uint32_t>)
        return r.ReadUInt32();
    else
        static_assert(sizeof(W) == 0, "stored widths are Byte, Int16, UInt16, Int32, UInt32");
}

template <typename E> E CheckedOrdinal(int64_t stored, E first, E last, std::string_view what) {
    if (stored < static_cast<int64_t>(first) || stored > static_cast<int64_t>(last))
        throw EReadError(QStringLiteral("Invalid %1 in record: %2 (allowed %3 to %4)")
                             .arg(QString::fromUtf8(what.data(), qsizetype(what.size())))
                             .arg(stored)
                             .arg(static_cast<int64_t>(first))
                             .arg(static_cast<int64_t>(last)));
    return static_cast<E>(stored);
}

} // namespace detail

// Stores the ordinal of `value` in the width W (uint8_t, int16_t, uint16_t, int32_t).
template <typename W, typename E> void WriteOrdinal(TBinaryWriter& w, E value) {
    static_assert(std::is_enum_v<E>);
    detail::WriteWidth<W>(w, static_cast<W>(value));
}

// Reads an ordinal stored in the width W. A stored value outside [first, last] is a damaged or
// foreign record and raises EReadError: it never becomes an enumeration value the code does not
// know.
template <typename W, typename E>
E ReadOrdinal(TBinaryReader& r, E first, E last, std::string_view what = "value") {
    static_assert(std::is_enum_v<E>);
    return detail::CheckedOrdinal<E>(detail::ReadWidth<W>(r), first, last, what);
}

// The usual case: ordinals from 0 to `last`.
template <typename W, typename E>
E ReadOrdinal(TBinaryReader& r, E last, std::string_view what = "value") {
    return ReadOrdinal<W, E>(r, static_cast<E>(0), last, what);
}

// JSON records store ordinals as integers. A missing key or null reads as `def` (the first
// ordinal unless given); a value outside [first, last] raises EReadError.
template <typename E> void SetJsonOrdinal(TJson& object, const char* key, E value) {
    static_assert(std::is_enum_v<E>);
    object[key] = static_cast<int32_t>(value);
}

template <typename E>
E JsonOrdinal(const TJson& object, std::string_view key, E first, E last, E def) {
    const TJson* v = JsonFind(object, key);
    if (!v || v->is_null()) return def;
    return detail::CheckedOrdinal<E>(JsonInt32(object, key), first, last, key);
}

template <typename E> E JsonOrdinal(const TJson& object, std::string_view key, E first, E last) {
    return JsonOrdinal<E>(object, key, first, last, first);
}

// Ordinals from 0 to `last`; missing reads as 0.
template <typename E> E JsonOrdinal(const TJson& object, std::string_view key, E last) {
    return JsonOrdinal<E>(object, key, static_cast<E>(0), last, static_cast<E>(0));
}

// --- Sets by bit mask ------------------------------------------------------------------------
// S is a set type with a Storage type, Mask() and FromMask(); its width is the stored width.
// Unknown bits are kept, so a record written back holds what it was read with.

template <typename S> void WriteSet(TBinaryWriter& w, const S& set) {
    detail::WriteWidth<typename S::Storage>(w, set.Mask());
}

template <typename S> S ReadSet(TBinaryReader& r) {
    return S::FromMask(detail::ReadWidth<typename S::Storage>(r));
}

} // namespace kvt
