#pragma once

// The state records of a definition: each changes one field of the running drawing state of
// whoever walks the record list (pen, dash pattern, colours, fill, caps, font, path mode).

#include "core/symbols/SymRecord.h"

namespace kvt {

// A length in micrometres read and written in millimetres (pen width, font height).
class TVLRSymMicrons : public TVLRBaseSym {
public:
    TVLRSymMicrons(TVLRBaseLibSymbol* aOwner, TKVTSymEle aType, int32_t aDefault)
        : TVLRBaseSym(aOwner, aType), fValue(aDefault) {}
    float Millimetres() const { return GetBaseValue(fValue); }
    void SetMillimetres(float aValue) { fValue = ClampInt32(SetBaseValue(aValue)); }
    int32_t BaseValue() const { return fValue; }

    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);

protected:
    int32_t fValue;
};

// A Boolean whose JSON key is named like its type.
class TVLRSymFlag : public TVLRBaseSym {
public:
    TVLRSymFlag(TVLRBaseLibSymbol* aOwner, TKVTSymEle aType, bool aDefault)
        : TVLRBaseSym(aOwner, aType), fValue(aDefault) {}
    bool Value() const { return fValue; }
    void SetValue(bool aValue) { fValue = aValue; }

    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);

protected:
    bool fValue;
};

// An ARGB colour; JSON key "Color" holding the colour object.
class TVLRSymColor : public TVLRBaseSym {
public:
    TVLRSymColor(TVLRBaseLibSymbol* aOwner, TKVTSymEle aType, TAlphaColor aDefault)
        : TVLRBaseSym(aOwner, aType), fColor(aDefault) {}
    TAlphaColor Color() const { return fColor; }
    void SetColor(TAlphaColor aValue) {
        if (aValue != fColor) fColor = aValue;
    }

    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    // Top-level "R", "G", "B" win over a "Color" object; a missing "A" is opaque.
    bool LoadJson(const TJson& aJson);

protected:
    TAlphaColor fColor;
};

class TVLRSymPenWidth : public TVLRSymOf<TVLRSymPenWidth, TVLRSymMicrons> {
public:
    explicit TVLRSymPenWidth(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syPenW, 100) {}
    float PenWidth() const { return Millimetres(); }
    float GetPenWidth() const { return Millimetres(); }
    void SetPenWidth(float aValue) { SetMillimetres(aValue); }
};

class TVLRSymFontHeight : public TVLRSymOf<TVLRSymFontHeight, TVLRSymMicrons> {
public:
    explicit TVLRSymFontHeight(TVLRBaseLibSymbol* aOwner)
        : TVLRSymOf(aOwner, syFontHeight, 1000) {}
    float FontHeight() const { return Millimetres(); }
    float GetFontHeight() const { return Millimetres(); }
    void SetFontHeight(float aValue) { SetMillimetres(aValue); }
};

class TVLRSymFill : public TVLRSymOf<TVLRSymFill, TVLRSymFlag> {
public:
    explicit TVLRSymFill(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syFill, true) {}
    bool Fill() const { return fValue; }
    void SetFill(bool aValue) { fValue = aValue; }
};

class TVLRSymRoundCap : public TVLRSymOf<TVLRSymRoundCap, TVLRSymFlag> {
public:
    explicit TVLRSymRoundCap(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syRoundCap, false) {}
    bool Round() const { return fValue; }
    void SetRound(bool aValue) { fValue = aValue; }
};

class TVLRSymScalePen : public TVLRSymOf<TVLRSymScalePen, TVLRSymFlag> {
public:
    explicit TVLRSymScalePen(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syScalePen, false) {}
    bool ScalePen() const { return fValue; }
    void SetScalePen(bool aValue) { fValue = aValue; }
};

class TVLRSymBold : public TVLRSymOf<TVLRSymBold, TVLRSymFlag> {
public:
    explicit TVLRSymBold(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syFontBold, true) {}
    bool Bold() const { return fValue; }
    void SetBold(bool aValue) { fValue = aValue; }
};

class TVLRSymItalic : public TVLRSymOf<TVLRSymItalic, TVLRSymFlag> {
public:
    explicit TVLRSymItalic(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syFontItalic, true) {}
    bool Italic() const { return fValue; }
    void SetItalic(bool aValue) { fValue = aValue; }
};

class TVLRSymUnderline : public TVLRSymOf<TVLRSymUnderline, TVLRSymFlag> {
public:
    explicit TVLRSymUnderline(TVLRBaseLibSymbol* aOwner)
        : TVLRSymOf(aOwner, syFontUnderline, true) {}
    bool Underline() const { return fValue; }
    void SetUnderline(bool aValue) { fValue = aValue; }
};

// Path mode: Open true starts an outline that the following lines, arcs, polylines and Beziers
// join; Open false closes and draws it.
class TVLRSymPath : public TVLRSymOf<TVLRSymPath, TVLRSymFlag> {
public:
    explicit TVLRSymPath(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syPath, false) {}
    bool Open() const { return fValue; }
    void SetOpen(bool aValue) { fValue = aValue; }
};

class TVLRSymFColor : public TVLRSymOf<TVLRSymFColor, TVLRSymColor> {
public:
    explicit TVLRSymFColor(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syFColor, 0xFF000000u) {}
};

class TVLRSymBColor : public TVLRSymOf<TVLRSymBColor, TVLRSymColor> {
public:
    explicit TVLRSymBColor(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syBColor, 0xFFFFFFFFu) {}
};

class TVLRSymFontColor : public TVLRSymOf<TVLRSymFontColor, TVLRSymColor> {
public:
    explicit TVLRSymFontColor(TVLRBaseLibSymbol* aOwner)
        : TVLRSymOf(aOwner, syFontColor, 0xFF000000u) {}
};

// The ordinal is kept as read (Int32), so a record from a newer writer survives a round trip;
// LineType answers iiSolid for an ordinal this build does not know.
class TVLRSymLineType : public TVLRSymOf<TVLRSymLineType> {
public:
    explicit TVLRSymLineType(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syLineType) {}
    TKVLineType LineType() const;
    int32_t LineTypeOrdinal() const { return fLineType; }
    void SetLineType(TKVLineType aValue) {
        if (aValue != fLineType) fLineType = aValue;
    }

    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);

private:
    int32_t fLineType = iiSolid;
};

class TVLRSymFontName : public TVLRSymOf<TVLRSymFontName> {
public:
    explicit TVLRSymFontName(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syFontName) {}
    const QString& Name() const { return fName; }
    void SetName(const QString& aValue) {
        if (aValue != fName) fName = aValue;
    }

    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);

private:
    QString fName = QStringLiteral("Arial");
};

// Horizontal stretch of texts, kept within 0.4 to 2.0 by the setter.
class TVLRSymFontScale : public TVLRSymOf<TVLRSymFontScale> {
public:
    explicit TVLRSymFontScale(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syFontScale) {}
    float Scale() const { return fScale; }
    void SetFontScale(float aValue);
    void SetScale(float aValue) { SetFontScale(aValue); }

    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);

private:
    float fScale = 1.0f;
};

} // namespace kvt
