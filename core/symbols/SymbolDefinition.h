#pragma once

// A library symbol definition with its records: bounds and translation, the binary and JSON
// forms, copies, and the builder with which code composes a definition record by record.

#include "core/document/items/LibSymbol.h"
#include "core/foundation/Types.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <span>

namespace kvt {

class TVLRLibSymbol : public TVLRBaseLibSymbol {
public:
    TVLRLibSymbol() = default;

    // A new definition with a new GUID; the insertion point in aUnit. Raises "Unit not
    // available for symbol definition" for a unit outside TKVTUnits.
    static std::unique_ptr<TVLRLibSymbol> AddSymbol(const QString& aName, const QString& aCategory,
                                                    const QString& aNote, TKVTUnits aUnit,
                                                    float aInsertX, float aInsertY);
    // Reads a binary record; the caller owns the result.
    static std::unique_ptr<TVLRLibSymbol> Read(TBinaryReader& bR);
    // A new GUID in the 38-character braced, upper-case form.
    static QString NewGuid();

    // Bounds of the geometry; (-1, -1, -1, -1) when there is none.
    void UpdateBounds() override;
    // The smallest X and Y of the geometry, never above 0.
    void AdjustTranslate() override;
    QString JsonDef() override;
    std::unique_ptr<TVLRBaseLibSymbol> Clone() override;
    TJson WriteJson() override;
    // Fills the definition from its JSON object; false with the reason in aMsg. Raises nothing.
    bool ParseJson(const TJson& aJson, QString& aMsg) override;
    void WriteData(TBinaryWriter& bW) override;
    // Raises EReadError "Damaged definition" for a record kind outside 0 to 23; records read
    // before it stay.
    void ReadData(TBinaryReader& bR) override;

    // --- Builder: values in the definition's unit; each returns the definition. --------------
    TVLRLibSymbol& LineWidth(float aValue);
    TVLRLibSymbol& LineType(TKVLineType aValue);
    TVLRLibSymbol& ForeColor(TAlphaColor aValue);
    TVLRLibSymbol& BackColor(TAlphaColor aValue);
    TVLRLibSymbol& Filled(bool aValue);
    TVLRLibSymbol& RoundCap(bool aValue);
    TVLRLibSymbol& ScalePen(bool aValue);
    TVLRLibSymbol& FontColor(TAlphaColor aValue);
    TVLRLibSymbol& FontHeight(float aValue);
    TVLRLibSymbol& FontScale(float aValue);
    TVLRLibSymbol& FontBold(bool aValue);
    TVLRLibSymbol& FontItalic(bool aValue);
    TVLRLibSymbol& FontUnderline(bool aValue);
    TVLRLibSymbol& FontName(const QString& aValue);
    TVLRLibSymbol& Line(float aX1, float aY1, float aX2, float aY2);
    TVLRLibSymbol& Circle(float aX1, float aY1, float aR);
    TVLRLibSymbol& Sector(float aX1, float aY1, float aR, float aStart, float aSweep);
    TVLRLibSymbol& Ellipse(float aX1, float aY1, float aRX, float aRY);
    TVLRLibSymbol& Rectangle(float aX1, float aY1, float aX2, float aY2, float aR);
    TVLRLibSymbol& Rectangle(float aX1, float aY1, float aWith, float aHeight);
    // aPoints: x1, y1, x2, y2, ...; an odd count raises "Need even number of values".
    TVLRLibSymbol& Polyline(std::span<const float> aPoints);
    TVLRLibSymbol& Polygon(std::span<const float> aPoints);
    TVLRLibSymbol& Bezier(std::span<const float> aPoints, bool IsClose);
    TVLRLibSymbol& Polyline(std::initializer_list<float> aPoints) {
        return Polyline(std::span<const float>(aPoints.begin(), aPoints.size()));
    }
    TVLRLibSymbol& Polygon(std::initializer_list<float> aPoints) {
        return Polygon(std::span<const float>(aPoints.begin(), aPoints.size()));
    }
    TVLRLibSymbol& Bezier(std::initializer_list<float> aPoints, bool IsClose) {
        return Bezier(std::span<const float>(aPoints.begin(), aPoints.size()), IsClose);
    }
    TVLRLibSymbol& Arc(float aX1, float aY1, float aX2, float aY2, float aX3, float aY3);
    TVLRLibSymbol& Text(float aX1, float aY1, const QString& aText, TKVTHorzAlign aHorz,
                        TKVTVertAlign aVert, float aAngle);
    // Path(true) opens an outline (once); Path(false) always appends a path-off record.
    TVLRLibSymbol& Path(bool aValue);
    TVLRLibSymbol& LinkPoint(float aX1, float aY1);
    TVLRLibSymbol& SetNotDrawScale(bool aValue);

private:
    // Inside a path only lines, arcs, polylines and Beziers are appended.
    bool Outside() const { return !fOpenPath; }
    TVLRLibSymbol& AddPoints(std::span<const float> aPoints, bool aBezier, bool aFlag);
};

} // namespace kvt
