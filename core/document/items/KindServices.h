#pragma once

// What the document calls on three item kinds that live in layers above it: after a document
// has been read it re-attaches connectors to their end items, symbol items to their
// definitions and dimension items to their styles. The kinds implement these next to their
// capability interfaces; the document finds them with dynamic_cast.

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLibSymbol;
struct TKVTPto;
class TVLRDimStyle;

// A connector: the numeric IDs (InID) of the items at its two ends, as stored in its record.
class IVLRConnectorItem {
public:
    virtual ~IVLRConnectorItem() = default;
    virtual int32_t FromID() const = 0;
    virtual int32_t ToID() const = 0;
    // Re-attach an end to the item with that numeric ID.
    virtual void SetFromID(int32_t aID) = 0;
    virtual void SetToID(int32_t aID) = 0;
    // Drops the ends whose items are about to be freed; the document calls it before it frees
    // any item, so that a connector never holds an item that is gone.
    virtual void ForgetEnds(const std::function<bool(const TVLRBaseItem*)>& aGoing) {
        (void)aGoing;
    }
};

// What the undo history reads and writes of a connector besides its ends: the colours and
// terminators of both ends and its route points (numbered from 1, Int64 micrometres).
class IVLRConnectorUndo {
public:
    virtual ~IVLRConnectorUndo() = default;
    virtual TAlphaColor FromColor() const = 0;
    virtual TAlphaColor ToColor() const = 0;
    virtual void SetFromColor(TAlphaColor aColor) = 0;
    virtual void SetToColor(TAlphaColor aColor) = 0;
    virtual TKVTTermType FromType() const = 0;
    virtual TKVTTermType ToType() const = 0;
    virtual void SetFromType(TKVTTermType aType) = 0;
    virtual void SetToType(TKVTTermType aType) = 0;
    virtual TKVTPto GetLinkPoint(int32_t aIndex) const = 0;
    // Moves route point aIndex; aCalc re-routes the connector. False outside the route.
    virtual bool SetBasePoint(int32_t aIndex, int64_t aX, int64_t aY, bool aCalc) = 0;
};

// A placed symbol: the Guid of the definition it shows and that definition.
class IVLRSymbolItem {
public:
    virtual ~IVLRSymbolItem() = default;
    virtual QString Guid() const = 0;
    virtual TVLRBaseLibSymbol* Symbol() const = 0;
    // Attaches a definition; nullptr detaches it (the document does so when it frees the
    // definition).
    virtual void SetSymbol(TVLRBaseLibSymbol* aSymbol) = 0;
};

// A dimension: the ID of its style as stored in its record, and the style it uses.
class IVLRDimItem {
public:
    virtual ~IVLRDimItem() = default;
    virtual int16_t DimStyleID() const = 0;
    virtual TVLRDimStyle* DimStyle() const = 0;
    // Attaches the style and recomputes the dimension.
    virtual void SetDimStyle(TVLRDimStyle* aStyle) = 0;
};

// The curve geometry that crossings, snapping and reference points read of the circle, arc
// and ellipse kinds; base units, angles in radians.

// A circle: its centre and radius.
class IVLRCircleGeometry {
public:
    virtual ~IVLRCircleGeometry() = default;
    virtual int64_t BaseCenterX() const = 0;
    virtual int64_t BaseCenterY() const = 0;
    virtual int64_t GetBaseRadio() const = 0;
};

// An arc: the centre and radius of its circle, its angular extent and direction, and its
// computed start (1), middle (2) and end (3) point ((0, 0) for another index).
class IVLRArcGeometry {
public:
    virtual ~IVLRArcGeometry() = default;
    virtual int64_t BaseCenterX() const = 0;
    virtual int64_t BaseCenterY() const = 0;
    virtual int64_t BaseRadio() const = 0;
    virtual double StartAngle() const = 0;
    virtual double EndAngle() const = 0;
    virtual bool ClockWise() const = 0;
    virtual TKVTPto GetPto(int32_t Index) const = 0;
};

// An axis-parallel ellipse: its centre and radii.
class IVLREllipseGeometry {
public:
    virtual ~IVLREllipseGeometry() = default;
    virtual int64_t BaseCenterX() const = 0;
    virtual int64_t BaseCenterY() const = 0;
    virtual int32_t BaseRadioX() const = 0;
    virtual int32_t BaseRadioY() const = 0;
};

} // namespace kvt

namespace kvt {

// An arrow line that shows its own measured length as its text: the document recalculates it
// (CalcValues with 1) when the units change.
class IVLRArrowLineItem {
public:
    virtual ~IVLRArrowLineItem() = default;
    virtual bool TextMeasure() const = 0;
};

// Undoable properties of single kinds that the undo history writes back through the kinds'
// own setters (which record the inverse).

// A level gauge: the colour of its value and its caption.
class IVLRLevelUndo {
public:
    virtual ~IVLRLevelUndo() = default;
    virtual TAlphaColor ValueColor() const = 0;
    virtual void SetValueColor(TAlphaColor aColor) = 0;
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& aText) = 0;
};

// An image: its frame and its colour filter.
class IVLRImageUndo {
public:
    virtual ~IVLRImageUndo() = default;
    virtual TKVTFrame Frame() const = 0;
    virtual void SetFrame(TKVTFrame aFrame) = 0;
    virtual TKVTImgFilter Filter() const = 0;
    virtual void SetFilter(TKVTImgFilter aFilter) = 0;
};

// A single-line text: its text.
class IVLRTextUndo {
public:
    virtual ~IVLRTextUndo() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& aText) = 0;
};

// A dimension: its own text, whether it shows the measure instead, and its extension lines.
class IVLRDimUndo {
public:
    virtual ~IVLRDimUndo() = default;
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& aText) = 0;
    virtual bool TextMeasure() const = 0;
    virtual void SetTextMeasure(bool aValue) = 0;
    virtual bool DimExt() const = 0;
    virtual void SetDimExt(bool aValue) = 0;
};

// An arrow line: the text written along it.
class IVLRArrowLineUndo {
public:
    virtual ~IVLRArrowLineUndo() = default;
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& aText) = 0;
};

} // namespace kvt
