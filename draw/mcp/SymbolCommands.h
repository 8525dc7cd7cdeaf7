#pragma once

// The drawing-command interpreter of the symbol tools: JSON commands (style, font, geometry and
// link points) become builder operations of a symbol definition.

#include "core/foundation/Types.h"
#include "core/rtl/Json.h"

#include <QString>
#include <span>

namespace kvt {

class TVLRLibSymbol;

// The builder operations the commands call, in the definition's units.
class ISymbolCommandSink {
public:
    virtual ~ISymbolCommandSink() = default;
    virtual void ForeColor(TAlphaColor aValue) = 0;
    virtual void BackColor(TAlphaColor aValue) = 0;
    virtual void Filled(bool aValue) = 0;
    virtual void LineType(TKVLineType aValue) = 0;
    virtual void LineWidth(float aValue) = 0;
    virtual void RoundCap(bool aValue) = 0;
    virtual void ScalePen(bool aValue) = 0;
    virtual void SetNotDrawScale(bool aValue) = 0;
    virtual void Path(bool aValue) = 0;
    virtual void FontColor(TAlphaColor aValue) = 0;
    virtual void FontName(const QString& aValue) = 0;
    virtual void FontHeight(float aValue) = 0;
    virtual void FontBold(bool aValue) = 0;
    virtual void FontItalic(bool aValue) = 0;
    virtual void FontUnderline(bool aValue) = 0;
    virtual void FontScale(float aValue) = 0;
    virtual void Line(float aX1, float aY1, float aX2, float aY2) = 0;
    virtual void Circle(float aX, float aY, float aR) = 0;
    virtual void Ellipse(float aX, float aY, float aRX, float aRY) = 0;
    virtual void Sector(float aX, float aY, float aR, float aStart, float aSweep) = 0;
    virtual void Rectangle(float aLeft, float aTop, float aRight, float aBottom, float aR) = 0;
    virtual void Arc(float aX1, float aY1, float aX2, float aY2, float aX3, float aY3) = 0;
    virtual void Text(float aX, float aY, const QString& aText, TKVTHorzAlign aHorz,
                      TKVTVertAlign aVert, float aAngle) = 0;
    virtual void Polygon(std::span<const float> aPoints) = 0;
    virtual void Polyline(std::span<const float> aPoints) = 0;
    virtual void Bezier(std::span<const float> aPoints, bool aClosed) = 0;
    virtual void LinkPoint(float aX, float aY) = 0;
};

// The kind a command without a usable type stands for, judged by its members; empty for none.
QString InferCommandType(const TJson& aCommand);

// Applies the commands of aCommands (an array; anything else applies nothing) in order after
// resetting the line type, width and colour; the number of commands applied. Commands of no
// known kind, and point lists of fewer than 4 numbers, are skipped. Builder errors (an odd
// number of point values) and arguments of the wrong type raise.
int32_t ApplySymbolCommands(ISymbolCommandSink& aSink, const TJson& aCommands);
int32_t ApplySymbolCommands(TVLRLibSymbol& aSymbol, const TJson& aCommands);

// The kind number of a JSON value as the commands error text reports it: 0 none, 1 string,
// 2 integer, 3 integer beyond 32 bits, 4 unsigned beyond 63 bits, 5 float, 8 Boolean, 9
// array, 10 object.
int32_t JsonKindNumber(const TJson* aValue);

} // namespace kvt
