#pragma once

// The straight line segment: two points and a dash pattern.

#include "core/document/items/Item.h"

namespace kvt {

class TVLRBaseLine : public TVLRBaseItem, public IKVTStyle {
public:
    static constexpr uint16_t idLineType = 0; // TVLREnumValueCmd

    TKVLineType GetLineType() const override { return fLineType; }
    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aType) override;

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    bool SearchRect(const TKVTRect& Rect, bool aTouch) override;
    TJson WriteJson() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBaseLine(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseLine(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniLine();

private:
    TKVLineType fLineType = iiSolid;
};

} // namespace kvt
