#pragma once

// The axis-parallel ellipse: kept as its enclosing rectangle, with centre and radii cached from
// the two points.

#include "core/document/items/Item2D.h"
#include "core/document/items/KindServices.h"

namespace kvt {

class TVLRBaseEllipse : public TVLR2DItem,
                        public IKVTStyle,
                        public IKVTCenter,
                        public IVLREllipseGeometry {
public:
    static constexpr uint16_t idLineType = 0; // TVLREnumValueCmd
    static constexpr uint16_t idCenterX = 3;  // TVLRFloatCmd
    static constexpr uint16_t idCenterY = 4;  // TVLRFloatCmd

    TKVLineType GetLineType() const override { return fLineType; }
    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aType) override;

    // Computed from the points.
    int64_t BaseCenterX() const override { return GetBaseCenterX(); }
    int64_t BaseCenterY() const override { return GetBaseCenterY(); }
    int32_t BaseRadioX() const override { return GetBaseRadioX(); }
    int32_t BaseRadioY() const override { return GetBaseRadioY(); }
    int64_t GetBaseCenterX() const override;
    int64_t GetBaseCenterY() const override;
    int32_t GetBaseRadioX() const;
    int32_t GetBaseRadioY() const;

    float GetCenterX() const override;
    float GetCenterY() const override;
    // Recorded; the ellipse is kept on the label at the drawing scale.
    void SetCenterX(float aX) override;
    void SetCenterY(float aY) override;
    // Half the extent, in document units.
    float RadioX() const;
    float RadioY() const;
    // Neither compared nor recorded, clamped or kept on the label.
    void SetRadioX(float aValue);
    void SetRadioY(float aValue);

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    bool SearchRect(const TKVTRect& Rect, bool aTouch) override;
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
    TVLRBaseEllipse(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseEllipse(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

private:
    void PlacePoints();

    int64_t fBaseX = 0;
    int64_t fBaseY = 0;
    int32_t fRadioX = 0;
    int32_t fRadioY = 0;
    TKVLineType fLineType = iiSolid;
};

} // namespace kvt
