#pragma once

// The rating: a row or column of equal symbols (squares, circles, stars, rhombi), the first
// Position of them in the back colour and the rest up to Maximum in EmptyColor or left out. The
// score can come from the data source.

#include "core/document/items/Item2D.h"
#include "core/items/DataBinding.h"

#include <vector>

namespace kvt {

class TVLRBaseRank : public TVLR2DItem, public IKVTWidthHeight, public IKVTData {
public:
    float GetHeight() const override { return TVLR2DItem::GetHeight(); }
    float GetWidth() const override { return TVLR2DItem::GetWidth(); }
    void SetHeight(float aHeight) override { TVLR2DItem::SetHeight(aHeight); }
    void SetWidth(float aWidth) override { TVLR2DItem::SetWidth(aWidth); }

    // Millimetres; stored without a check.
    float Gap() const { return fGap / 1000.0f; }
    void SetGap(float aValue);
    int32_t BaseGap() const { return fGap; }
    TKVTRankType RankType() const { return fRankType; }
    void SetRankType(TKVTRankType aValue);
    TAlphaColor EmptyColor() const { return fEmptyColor; }
    void SetEmptyColor(TAlphaColor aValue);
    uint16_t Position() const { return fPosition; }
    // At most Maximum.
    void SetPosition(uint16_t aValue);
    uint16_t Maximum() const { return fMaximum; }
    // 1 .. 50; Position comes down to it.
    void SetMaximum(uint16_t aValue);
    bool DrawEmpty() const { return fDrawEmpty; }
    void SetDrawEmpty(bool aValue);
    TKVTRankPos RankPos() const { return fRankPos; }
    void SetRankPos(TKVTRankPos aValue);
    // Stored, then the bounds are updated.
    void SetAngle(TKVTAngle aAngle);
    QString Field() const { return fBinding.Field; }

    // IKVTData; a rating has no format.
    TKVTFillType FillType() const override;
    QString FillName() const override { return fBinding.Field; }
    QString SymFillName() const override;
    QString GetFormat() const override { return {}; }
    void SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) override;

    // One symbol of the layout: its square (millimetres at the drawing scale), colour and
    // whether it is filled.
    struct TSymbol {
        float X = 0, Y = 0, Size = 0;
        TAlphaColor Color = 0;
        bool Filled = false;
        // Within the score (the first aFilled symbols), not an empty one.
        bool Score = false;
    };
    // The symbols drawn, in drawing order; none without a maximum.
    std::vector<TSymbol> Layout() const;
    // The same with aFilled symbols of the score, not clamped to the maximum.
    std::vector<TSymbol> Layout(int32_t aFilled) const;

    TJson WriteJson() override;
    bool GetIsData() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void RotateLeft() override;
    void RotateRight() override;
    void FillData(bool aFlag) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBaseRank(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseRank(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniRank();

    int32_t fGap = 0;
    uint16_t fPosition = 0;
    uint16_t fMaximum = 0;
    TKVTRankType fRankType = rtSquare;
    TAlphaColor fEmptyColor = 0;
    bool fDrawEmpty = false;
    TKVTRankPos fRankPos = rpHorzLeft;
    TIndicatorBinding fBinding;
};

} // namespace kvt
