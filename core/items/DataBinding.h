#pragma once
// How a data-bound item reads the field reference the user picked: the fill source from the
// reference's marker character, or the removal of the binding. Every data-bound kind binds
// through these routines so that one rule decides what unbinds.
#include "core/foundation/FillMarkers.h"
#include "core/foundation/Types.h"

#include <QString>

namespace kvt {

class IVLRItemHost;

// Which source markers a kind recognises: all five ("@" "{" "~" "=" "?"), all but the
// value-list marker "=" (gauges, ratings and Nutri-Score labels show numbers, not list texts),
// or the two of picture fields, "6" a Base64 text and "[" a binary field (images).
enum class TBindingMarkers { All, NoList, Image };

struct TDataBinding {
    TKVTFillType FillType = ftNone;
    QString Field;
    bool IsBound() const { return FillType != ftNone && !Field.isEmpty(); }
};

// True when the reference stands for removing the binding: the inspector's list entry
// ("-" + caption + "-") or the caption itself. A field whose name merely contains the caption
// (such as "UnassignedQty") binds normally.
bool IsUnassignReference(const QString& aReference);

// The binding that a reference gives: unbound for the unassign entry; the fill source of a
// leading marker and the name after it; otherwise the caller's fill source and the whole name.
TDataBinding ParseDataBinding(TKVTFillType aFillType, const QString& aReference,
                              TBindingMarkers aMarkers = TBindingMarkers::All);

// The fill source a bound item uses now: the stored one while the document's data source links
// data, ftNone otherwise.
TKVTFillType EffectiveFillType(IVLRItemHost* aHost, TKVTFillType aStored);

// The sources whose values DataNumValue and DataIntValue convert to numbers.
bool GivesNumber(TKVTFillType aFillType);

// The stored binding of the indicator kinds (level gauge, rating, Nutri-Score): they bind through
// the markers of numbers only, and answer the data interface alike.
struct TIndicatorBinding {
    TKVTFillType FillType = ftNone;
    QString Field;

    // Binds by the reference's marker (or unbinds); true when it is then bound.
    bool Bind(TKVTFillType aFillType, const QString& aReference);
    bool IsBound() const { return FillType != ftNone && !Field.isEmpty(); }
    // The source in use now (none while the document links no data).
    TKVTFillType Effective(IVLRItemHost* aHost) const;
    // The field with its source's marker in front.
    QString SymName() const;
    // Whether the document's data source can fill it now.
    bool Accepted(IVLRItemHost* aHost) const;
};

} // namespace kvt
