#pragma once

// The Nutri-Score label: a rounded frame, an optional title band and the letters A to E in
// coloured boxes in a row or column, the score letter drawn larger over its neighbours. The
// score can come from the data source.

#include "core/document/items/Item2D.h"
#include "core/items/DataBinding.h"
#include "core/foundation/DeviceTypes.h"

#include <array>

namespace kvt {

class TVLRBaseNutri : public TVLR2DItem,
                      public IKVTWidthHeight,
                      public IKVTAngle,
                      public IKVTData,
                      public IKVTRadio {
public:
    float GetHeight() const override { return TVLR2DItem::GetHeight(); }
    float GetWidth() const override { return TVLR2DItem::GetWidth(); }
    void SetHeight(float aHeight) override { TVLR2DItem::SetHeight(aHeight); }
    void SetWidth(float aWidth) override { TVLR2DItem::SetWidth(aWidth); }

    TKVTNutriType NutriType() const { return fNutriType; }
    void SetNutriType(TKVTNutriType aValue);
    // The score letter, A to E.
    QChar Value() const { return fValue; }
    // A letter other than A to E stores A.
    void SetValue(QChar aValue);
    // The index of the score letter (A 0 .. E 4; any other letter 1), and its inverse (A for an
    // index outside 0 .. 4).
    int32_t ValChar() const;
    void SetValChar(int32_t aIndex);

    TAlphaColor AColor() const { return fColors[0]; }
    TAlphaColor BColor() const { return fColors[1]; }
    TAlphaColor CColor() const { return fColors[2]; }
    TAlphaColor DColor() const { return fColors[3]; }
    TAlphaColor EColor() const { return fColors[4]; }
    void SetAColor(TAlphaColor aValue) { fColors[0] = aValue; }
    void SetBColor(TAlphaColor aValue) { fColors[1] = aValue; }
    void SetCColor(TAlphaColor aValue) { fColors[2] = aValue; }
    void SetDColor(TAlphaColor aValue) { fColors[3] = aValue; }
    void SetEColor(TAlphaColor aValue) { fColors[4] = aValue; }
    TAlphaColor TitleColor() const { return fTitleColor; }
    void SetTitleColor(TAlphaColor aValue) { fTitleColor = aValue; }
    TAlphaColor CharColor() const { return fCharColor; }
    void SetCharColor(TAlphaColor aValue) { fCharColor = aValue; }
    TAlphaColor ValueColor() const { return fValueColor; }
    void SetValueColor(TAlphaColor aValue) { fValueColor = aValue; }

    // Millimetres.
    float Margin() const { return fMargin / 1000.0f; }
    float Gap() const { return fGap / 1000.0f; }
    float GapValue() const { return fGapValue / 1000.0f; }
    void SetMargin(float aValue);
    void SetGap(float aValue);
    void SetGapValue(float aValue);

    QString Title() const { return fTitle; }
    void SetTitle(const QString& aValue) { fTitle = aValue; }
    TKVTHorzAlign TitleAlign() const { return fTitleAlign; }
    void SetTitleAlign(TKVTHorzAlign aValue) { fTitleAlign = aValue; }
    bool ShowTitle() const { return fShowTitle; }
    void SetShowTitle(bool aValue) { fShowTitle = aValue; }
    bool BlackWhite() const { return fBlackWhite; }
    void SetBlackWhite(bool aValue) { fBlackWhite = aValue; }
    QString Field() const { return fBinding.Field; }

    // IKVTAngle: stored, then the bounds are updated.
    TKVTAngle GetAngle() const override { return fAngle; }
    void SetAngle(TKVTAngle aAngle) override;

    // IKVTRadio: the frame's corner radius in the document's unit, at most half the height.
    float GetRadio() const override;
    int32_t GetBaseRadio() const override { return fRadio; }
    void SetBaseRadio(int32_t aRadio) override;
    void SetRadio(float aRadio) override;
    // The letter boxes' corner radius in the document's unit, at most a twelfth of the width.
    float InnerRadio() const;
    void SetInnerRadio(float aRadio);
    int32_t BaseInnerRadio() const { return fInnerRadio; }
    float GetMMRadio() const { return fRadio / 1000.0f; }
    float GetMMInnerRadio() const { return fInnerRadio / 1000.0f; }

    // IKVTData; the label has no format.
    TKVTFillType FillType() const override;
    QString FillName() const override { return fBinding.Field; }
    QString SymFillName() const override;
    QString GetFormat() const override { return {}; }
    void SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) override;

    // The letter layout, in millimetres at the drawing scale: the letter area after the margin
    // (where the title band lies), the boxes of A to E (the score letter's enlarged) and the
    // side of a box.
    struct TLayout {
        TRectF Area;
        std::array<TRectF, 5> Boxes;
        float Size = 0;
    };
    TLayout Layout() const;

    TJson WriteJson() override;
    bool GetIsData() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void FillData(bool aFlag) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBaseNutri(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseNutri(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniNutri();

    int32_t fMargin = 0;
    int32_t fGap = 0;
    int32_t fGapValue = 0;
    int32_t fRadio = 0;
    int32_t fInnerRadio = 0;
    QChar fValue;
    QString fTitle;
    bool fShowTitle = false;
    bool fBlackWhite = false;
    TKVTHorzAlign fTitleAlign = haLeft;
    TKVTNutriType fNutriType = ntStyle1;
    // A to E.
    std::array<TAlphaColor, 5> fColors{};
    TAlphaColor fTitleColor = 0;
    TAlphaColor fCharColor = 0;
    TAlphaColor fValueColor = 0;
    TIndicatorBinding fBinding;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
};

} // namespace kvt
