#pragma once

// A dimension style: the named set of drawing values that the dimension items of a technical
// drawing share. Each style has a small ID, unique within its document, by which dimension
// items refer to it, and a Changed mark that tells the document which dimensions to recompute.

#include "core/document/base/MadeOn.h"
#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace kvt {

class IVLRItemHost;
class TVLRBaseLabel;

class TVLRDimStyle {
public:
    // Creates a style named with the catalogue's "proDefault" text and appends it to the
    // document's styles; with addID it takes the next free ID (AsignId).
    static TVLRDimStyle* Create(TVLRMadeOn<IVLRItemHost> aOwner, bool addID);
    // The same with a name, the line colour (dimension and extension lines) and the fill
    // colour; with setActive the document's active style becomes this one.
    static TVLRDimStyle* Create(TVLRMadeOn<IVLRItemHost> aOwner, const QString& aName,
                                TAlphaColor aColor, TAlphaColor bColor, bool addID, bool setActive);

    // The default values outside any document: what a dimension draws and measures with when
    // its document holds no style at all.
    static const TVLRDimStyle& Defaults();

    // A style is copied only whole, into an undo step (Copy, Restore).

    // A copy of every field of aSource, ID and Changed mark included, in no list: what an undo
    // step keeps of a style.
    static std::unique_ptr<TVLRDimStyle> Copy(const TVLRDimStyle& aSource);
    // Every field of aSource but the Changed mark, which is set when a value differed (the
    // dimensions drawn with the style are measured again); the style stays with its document.
    void Restore(const TVLRDimStyle& aSource);
    // Whether every field but the Changed mark equals aOther's.
    bool Same(const TVLRDimStyle& aOther) const;

    // Every default except the strikeout flag and the prefix.
    void IniDim();
    // ID := 1 + the largest ID among the document's other styles, at least 1.
    void AsignId();
    // The drawing values of aSource except ID, head colour and size, ArrowOpen, strikeout,
    // extension size, prefix and the Changed mark; the document stays: the copy stays with the
    // one that owns it.
    void Assign(const TVLRDimStyle& aSource);

    TVLRBaseLabel* Owner() const;
    int16_t ID() const { return fID; }
    // Leaves Changed alone.
    const QString& Name() const { return fName; }
    void SetName(const QString& aValue) { fName = aValue; }
    bool Changed() const { return fChanged; }
    // Clears the Changed mark (the document's ResetDimStyles).
    void ResetChanged() { fChanged = false; }

    // Every setter below stores only a changed value and then sets Changed; none notifies or
    // sets the document's Modified flag. Lengths are millimetres, stored as micrometres and
    // clamped to their limits.
    TAlphaColor DimColor() const { return fDimColor; }
    void SetDimColor(TAlphaColor aValue) { Store(fDimColor, aValue); }
    TAlphaColor FillColor() const { return fFillColor; }
    void SetFillColor(TAlphaColor aValue) { Store(fFillColor, aValue); }
    TAlphaColor ExtColor() const { return fExtColor; }
    void SetExtColor(TAlphaColor aValue) { Store(fExtColor, aValue); }
    TAlphaColor HeadColor() const { return fHeadColor; }
    void SetHeadColor(TAlphaColor aValue) { Store(fHeadColor, aValue); }
    TKVLineType DimLineType() const { return fDimLineType; }
    void SetDimLineType(TKVLineType aValue) { Store(fDimLineType, aValue); }
    TKVLineType ExtLineType() const { return fExtLineType; }
    void SetExtLineType(TKVLineType aValue) { Store(fExtLineType, aValue); }
    TKVTTermType HeadType() const { return fHeadType; }
    void SetHeadType(TKVTTermType aValue) { Store(fHeadType, aValue); }
    // 0.5 to 10 mm.
    float HeadSize() const { return fHeadSize / 1000.0f; }
    void SetHeadSize(float aValue);
    // 0.1 to 2 mm.
    float DimPenWidth() const { return fDimPenWidth / 1000.0f; }
    void SetDimPenWidth(float aValue);
    float ExtPenWidth() const { return fExtPenWidth / 1000.0f; }
    void SetExtPenWidth(float aValue);
    // 4 to 22.
    int16_t ArrowOpen() const { return fArrowOpen; }
    void SetArrowOpen(int16_t aValue);
    bool Bold() const { return fBold; }
    void SetBold(bool aValue) { Store(fBold, aValue); }
    bool Italic() const { return fItalic; }
    void SetItalic(bool aValue) { Store(fItalic, aValue); }
    bool Underline() const { return fUnderline; }
    void SetUnderline(bool aValue) { Store(fUnderline, aValue); }
    bool Strikeout() const { return fStrikeout; }
    void SetStrikeout(bool aValue) { Store(fStrikeout, aValue); }
    TKVTTextPos TextPos() const { return fTextPos; }
    void SetTextPos(TKVTTextPos aValue) { Store(fTextPos, aValue); }
    TKVTRadialStyle RadialStyle() const { return fRadialStyle; }
    void SetRadialStyle(TKVTRadialStyle aValue) { Store(fRadialStyle, aValue); }
    const QString& FontName() const { return fFontName; }
    void SetFontName(const QString& aValue) { Store(fFontName, aValue); }
    // 0.8 to 15 mm.
    float FontHeight() const { return fFontHeight / 1000.0f; }
    void SetFontHeight(float aValue);
    int32_t GetBaseFontHeight() const { return fFontHeight; }
    TAlphaColor FontColor() const { return fFontColor; }
    void SetFontColor(TAlphaColor aValue) { Store(fFontColor, aValue); }
    // 0 to 10 mm.
    float DimBreak() const { return fDimBreak / 1000.0f; }
    // The break, extension gap and extension size in base values (at drawing scale 1).
    int32_t BaseDimBreak() const { return fDimBreak; }
    int32_t BaseExtGap() const { return fExtGap; }
    int32_t BaseExtSize() const { return fExtSize; }
    void SetDimBreak(float aValue);
    // No limit.
    float DimSpace() const { return fDimSpace / 1000.0f; }
    void SetDimSpace(float aValue);
    // 0 to the smaller of 15 mm and the extension size less 1 mm.
    float ExtGap() const { return fExtGap / 1000.0f; }
    void SetExtGap(float aValue);
    // 2 to 25 mm; a gap above the new size less 1 mm comes down to it.
    float ExtSize() const { return fExtSize / 1000.0f; }
    void SetExtSize(float aValue);
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue) { Store(fFormat, aValue); }
    const QString& Prefix() const { return fPrefix; }
    void SetPrefix(const QString& aValue) { Store(fPrefix, aValue); }
    const QString& Suffix() const { return fSuffix; }
    void SetSuffix(const QString& aValue) { Store(fSuffix, aValue); }
    TKVTUnits Units() const { return fUnits; }
    void SetUnits(TKVTUnits aValue) { Store(fUnits, aValue); }

    // The readers keep the limits of the setters (a stored ArrowOpen of 0 or a negative length
    // would break every dimension drawn with the style), raise EReadError on a stored ordinal
    // out of range or a truncated record, and clear Changed.
    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);
    // Appends the style's object to the array aStyles.
    void WriteJson(TJson& aStyles) const;
    void ReadJson(int32_t aVersion, const TJson& aObj);

private:
    TVLRDimStyle(IVLRItemHost* aOwner, const QString& aName);
    TVLRDimStyle(const TVLRDimStyle&) = default;
    TVLRDimStyle& operator=(const TVLRDimStyle&) = default;
    // Every field, the document and the Changed mark included.
    bool operator==(const TVLRDimStyle&) const = default;

    template <class T> void Store(T& aField, const T& aValue) {
        if (aField == aValue) return;
        aField = aValue;
        fChanged = true;
    }
    // The setters' limits on stored micrometres.
    void ApplyLimits();

    IVLRItemHost* fOwner;
    int16_t fID = 0;
    QString fName;
    TAlphaColor fDimColor = 0xFF808080u;
    TAlphaColor fFillColor = 0xFF808080u;
    TAlphaColor fExtColor = 0xFF808080u;
    TAlphaColor fHeadColor = 0xFF808080u;
    TKVLineType fDimLineType = iiSolid;
    TKVLineType fExtLineType = iiSolid;
    TKVTTermType fHeadType = ttFillArrow;
    int32_t fHeadSize = 1500;
    int32_t fDimPenWidth = 100;
    int32_t fExtPenWidth = 100;
    int16_t fArrowOpen = 8;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    TKVTTextPos fTextPos = tpAbove;
    TKVTRadialStyle fRadialStyle = rs01;
    QString fFontName;
    int32_t fFontHeight = 4000;
    TAlphaColor fFontColor = 0xFF000000u;
    int32_t fDimBreak = 0;
    int32_t fDimSpace = 5000;
    int32_t fExtGap = 1500;
    int32_t fExtSize = 5000;
    QString fFormat;
    QString fPrefix;
    QString fSuffix;
    TKVTUnits fUnits = unMM;
    bool fChanged = false;
};

} // namespace kvt
