#pragma once

// The axis-parallel rectangle: two opposite corners, a corner radius and a dash pattern.

#include "core/document/items/Item2D.h"

namespace kvt {

class TVLRBaseRectangle : public TVLR2DItem,
                          public IKVTWidthHeight,
                          public IKVTStyle,
                          public IKVTRadio {
public:
    static constexpr uint16_t idLineType = 0; // TVLREnumValueCmd
    static constexpr uint16_t idRadio = 2;    // TVLRBaseValueCmd

    float GetHeight() const override { return TVLR2DItem::GetHeight(); }
    float GetWidth() const override { return TVLR2DItem::GetWidth(); }
    void SetHeight(float aHeight) override { TVLR2DItem::SetHeight(aHeight); }
    void SetWidth(float aWidth) override { TVLR2DItem::SetWidth(aWidth); }

    TKVLineType GetLineType() const override { return fLineType; }
    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aType) override;

    // In the document's unit; a value above half the height becomes half the height.
    float GetRadio() const override;
    float Radio() const { return GetRadio(); }
    void SetRadio(float aRadio) override;
    int32_t GetBaseRadio() const override { return fRadio; }
    void SetBaseRadio(int32_t aRadio) override;
    // Millimetres at the drawing scale.
    float GetMMRadio() const;

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    bool CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) override;
    TJson WriteJson() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void UpdateBounds() override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBaseRectangle(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseRectangle(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniRect();

private:
    int32_t fRadio = 0;
    TKVLineType fLineType = iiSolid;
};

} // namespace kvt
