#pragma once

// The open polyline: any number of points, a dash pattern and a marker at each end.

#include "core/document/items/Item.h"
#include "core/items/Terminators.h"

namespace kvt {

class TVLRBasePolyLine : public TVLRBaseItem, public IKVTStyle, public TVLRTerminators {
public:
    static constexpr uint16_t idLineType = 0; // TVLREnumValueCmd

    TKVLineType GetLineType() const override { return fLineType; }
    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aType) override;

    // Appends a point given in the document's unit.
    void AddPoint(float aX, float aY);
    void Update() { UpdateBounds(); }

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    bool SearchRect(const TKVTRect& Rect, bool aTouch) override;
    TJson WriteJson() override;
    void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    // Puts the point into the first segment it lies on (within aGap); false when none.
    bool InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBasePolyLine(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBasePolyLine(TVLRBaseLabel* aOwner, int32_t aCount, bool aPreview);
    TVLRBasePolyLine(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, int32_t aCount, bool aPreview);

    void IniPolyLine();

private:
    TKVLineType fLineType = iiSolid;
};

} // namespace kvt
