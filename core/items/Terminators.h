#pragma once

// The line-end markers that the polyline, the Bezier curve and the other open line kinds share:
// the six fields, their undoable setters under the terminator property ids, the record and
// JSON forms, the extent of the markers and their SVG elements. A kind derives from it next to
// its item base and hands itself over, so that the commands are recorded for the item.

#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"

#include <QStringList>
#include <cstdint>

namespace kvt {

class TVLRBaseItem;

class TVLRTerminators : public IKVTSTerm {
public:
    // Property ids of the undo commands.
    static constexpr uint16_t idFromType = 1;  // TVLREnumValueCmd
    static constexpr uint16_t idToType = 2;    // TVLREnumValueCmd
    static constexpr uint16_t idSizeFrom = 3;  // TVLRBaseValueCmd
    static constexpr uint16_t idSizeTo = 4;    // TVLRBaseValueCmd
    static constexpr uint16_t idFromColor = 6; // TVLRColorCmd
    static constexpr uint16_t idToColor = 7;   // TVLRColorCmd
    // Marker sizes that a setter stores: 0.5 .. 50 mm.
    static constexpr int32_t MinSize = 500;
    static constexpr int32_t MaxSize = 50000;

    float GetSizeFrom() const override { return fSizeFrom / 1000.0f; }
    float GetSizeTo() const override { return fSizeTo / 1000.0f; }
    TAlphaColor GetFromColor() const override { return fFromColor; }
    TAlphaColor GetToColor() const override { return fToColor; }
    TKVTTermType GetFromType() const override { return fFromType; }
    TKVTTermType GetToType() const override { return fToType; }
    int32_t BaseSizeFrom() const override { return fSizeFrom; }
    int32_t BaseSizeTo() const override { return fSizeTo; }
    void SetFromType(TKVTTermType aType) override;
    void SetToType(TKVTTermType aType) override;
    void SetFromColor(TAlphaColor aColor) override;
    void SetToColor(TAlphaColor aColor) override;
    // Millimetres to the nearest micrometre; recorded only when that differs.
    void SetSizeFrom(float aSize) override;
    void SetSizeTo(float aSize) override;
    // Recorded without comparing: the command merges repeats.
    void SetBaseSizeFrom(int32_t aSize) override;
    void SetBaseSizeTo(int32_t aSize) override;

    TKVTTermType FromType() const { return fFromType; }
    TKVTTermType ToType() const { return fToType; }
    TAlphaColor FromColor() const { return fFromColor; }
    TAlphaColor ToColor() const { return fToColor; }

protected:
    explicit TVLRTerminators(TVLRBaseItem* aSelf) : fSelf(aSelf) {}

    // No markers, the document's marker colour and size (clamped as a setter would; the
    // defaults of a new item are no undo steps).
    void IniTerminators();

    // FromType, ToType (Int16), FromColor, ToColor (UInt32), BaseSizeFrom, BaseSizeTo (Int32).
    // The reader stores the sizes as read.
    void WriteTerminators(TBinaryWriter& bW) const;
    void ReadTerminators(TBinaryReader& bR);
    // For records that interleave other fields with these six: stores them as read.
    void StoreTerminators(TKVTTermType aFromType, TKVTTermType aToType, TAlphaColor aFromColor,
                          TAlphaColor aToColor, int32_t aSizeFrom, int32_t aSizeTo);
    // "FromType", "SizeFrom", "FromColor", "ToType", "SizeTo", "ToColor"; the sizes are read
    // through their setters.
    void WriteTerminatorsJson(TJson& aObj) const;
    void ReadTerminatorsJson(const TJson& aObj);
    // Widens the extent by the square of each present marker around its end point.
    void TerminatorsFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) const;
    // One line per present marker: the start marker at point 1 looking from point 2, the end
    // marker at point aLast (0: the last point) looking from the one before.
    void TerminatorsSVG(QStringList& aBody, TKVTExportSVG aMode, float aFactor,
                        int32_t aLast = 0) const;
    // The marker lists, colours and sizes rows of the inspector.
    void TerminatorsInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                              TJson& jA) const;

private:
    void StoreSize(int32_t& aField, uint16_t aId, int32_t aValue);

    TVLRBaseItem* fSelf;
    TKVTTermType fFromType = ttNone;
    TKVTTermType fToType = ttNone;
    TAlphaColor fFromColor = 0;
    TAlphaColor fToColor = 0;
    int32_t fSizeFrom = 0;
    int32_t fSizeTo = 0;
};

} // namespace kvt
