#pragma once

// The package item: a box in isometric view or a flat panel with drill holes and slots, drawn
// inside its rectangle. Its sizes are properties, or come from a wood-notation description
// typed by the user or filled per record from a data field.

#include "core/document/items/Item2D.h"
#include "core/items/WoodNotation.h"

namespace kvt {

class TVLRBasePackage : public TVLR2DItem,
                        public IKVTData,
                        public IKVTWidthHeight,
                        public IKVTStyle,
                        public IKVTRadio {
public:
    static constexpr uint16_t idLineType = 0; // TVLREnumValueCmd
    // The version from which records hold the description and its binding.
    static constexpr int32_t kDataVersion = 3100;

    static bool IsDrillStyle(TKVTPackageStyle aStyle) {
        return aStyle == poPartDrill || aStyle == poPartDrillDim;
    }

    // IKVTData
    TKVTFillType FillType() const override;
    QString FillName() const override { return fField; }
    QString SymFillName() const override;
    QString GetFormat() const override { return fFormat; }
    // Binds through the shared binding rule; not recorded for undo.
    void SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) override;

    // IKVTWidthHeight
    float GetHeight() const override { return TVLR2DItem::GetHeight(); }
    float GetWidth() const override { return TVLR2DItem::GetWidth(); }
    void SetHeight(float aHeight) override { TVLR2DItem::SetHeight(aHeight); }
    void SetWidth(float aWidth) override { TVLR2DItem::SetWidth(aWidth); }

    // IKVTStyle
    TKVLineType GetLineType() const override { return fLineType; }
    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aType) override;

    // IKVTRadio: document units; more than half the height stores half the height.
    float GetRadio() const override;
    float Radio() const { return GetRadio(); }
    void SetRadio(float aRadio) override;
    int32_t GetBaseRadio() const override { return fRadio; }
    void SetBaseRadio(int32_t aRadio) override;

    float SizeWidth() const { return fNotation.Width; }
    void SetSizeWidth(float aValue) { fNotation.Width = aValue; }
    float SizeLength() const { return fNotation.Length; }
    void SetSizeLength(float aValue) { fNotation.Length = aValue; }
    float SizeHeight() const { return fNotation.Height; }
    void SetSizeHeight(float aValue) { fNotation.Height = aValue; }
    bool IsF1() const { return fNotation.IsF1; }
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue) { fFormat = aValue; }
    const QString& NameWidth() const { return fNameWidth; }
    void SetNameWidth(const QString& aValue) { fNameWidth = aValue; }
    const QString& NameLength() const { return fNameLength; }
    void SetNameLength(const QString& aValue) { fNameLength = aValue; }
    const QString& NameHeight() const { return fNameHeight; }
    void SetNameHeight(const QString& aValue) { fNameHeight = aValue; }
    TAlphaColor BoxColor() const { return fBoxColor; }
    void SetBoxColor(TAlphaColor aValue);
    TAlphaColor GetFontColor() const { return fFontColor; }
    TAlphaColor FontColor() const { return fFontColor; }
    void SetFontColor(TAlphaColor aValue);
    // Millimetres; never below 1 mm.
    float GetFontHeightSizes() const { return GetBaseValue(fFontHSizes); }
    float FontHeightSize() const { return GetFontHeightSizes(); }
    void SetFontHeightSize(float aValue);
    float GetFontHeightBox() const { return GetBaseValue(fFontHBox); }
    float FontHeightBox() const { return GetFontHeightBox(); }
    void SetFontHeightBox(float aValue);
    int32_t GetBaseFontHeightSizes() const { return fFontHSizes; }
    int32_t GetBaseFontHeightBox() const { return fFontHBox; }
    // A size as the measurements show it: Format ("0" when empty), the user's separators.
    QString SizeText(float aValue) const;

    // The description. A text that does not read raises EWoodNotationError and changes
    // nothing: the previous description, sizes and arrays stay.
    const QString& Data() const { return fData; }
    void SetDat(const QString& aText);
    TKVTPackageStyle Style() const { return fStyle; }
    // Re-reads the description under the new style first: a style under which it does not
    // read raises EWoodNotationError and the style stays.
    void SetStyle(TKVTPackageStyle aStyle);
    // The message of a stored description that did not read when the item was read from a
    // record (the item then has no drill points or slots); empty otherwise.
    const QString& ParseError() const { return fParseError; }

    int32_t NumDrills() const { return static_cast<int32_t>(fNotation.DrillPoints.size()); }
    int32_t NumSlots() const { return static_cast<int32_t>(fNotation.Slots.size()); }
    // 0-based; outside the array a cleared record.
    TDrillPoint GetDrillPoint(int32_t aIndex) const;
    TSlot GetSlot(int32_t aIndex) const;

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    bool CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) override;
    TJson WriteJson() override;
    bool GetIsData() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void UpdateBounds() override;
    void FillData(bool aFlag) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBasePackage(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBasePackage(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniBox();

    // Font metrics, set by the front ends' CalcValues; not stored.
    int32_t fAscSizes = 0;
    int32_t fDesSizes = 0;
    double fRatioSizes = 1.0;
    int32_t fAscBox = 0;
    int32_t fDesBox = 0;
    double fRatioBox = 1.0;

private:
    // Parses aText under aStyle into a copy and takes it only when it reads.
    void Reparse(const QString& aText, TKVTPackageStyle aStyle);
    // The readers' parse: a description that does not read leaves no drill points or slots
    // and its message in ParseError, and the read goes on.
    void ParseStored();

    int32_t fRadio = 0;
    TKVLineType fLineType = iiSolid;
    TKVTPackageStyle fStyle = poSolidDim;
    TWoodNotation fNotation;
    QString fFormat;
    QString fNameWidth;
    QString fNameLength;
    QString fNameHeight;
    TAlphaColor fFontColor = 0xFF000000u;
    TAlphaColor fBoxColor = 0xFF808080u;
    QString fData;
    QString fField;
    TKVTFillType fFillType = ftNone;
    int32_t fFontHSizes = 4000;
    int32_t fFontHBox = 2500;
    QString fParseError;
};

} // namespace kvt
