#pragma once

// The curve of cubic Bezier segments joined end to end: point 1, then two control points and
// an end point per segment; markers at both ends and the fill of a closed shape.

#include "core/document/items/Item2D.h"
#include "core/items/Terminators.h"

namespace kvt {

class TVLRBaseBezier : public TVLR2DItem, public IKVTStyle, public TVLRTerminators {
public:
    static constexpr uint16_t idLineType = 0; // TVLREnumValueCmd

    TKVLineType GetLineType() const override { return fLineType; }
    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aType) override;

    void Update() { UpdateBounds(); }
    // Complete segments: a chain not of 3k + 1 points keeps its surplus points, unused.
    int32_t SegmentCount() const;

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    TJson WriteJson() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    bool InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;
    void Move(float ax, float ay, TKVTMoveOpt moveOP) override;

protected:
    TVLRBaseBezier(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseBezier(TVLRBaseLabel* aOwner, int32_t aCount, bool aPreview);
    TVLRBaseBezier(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, int32_t aCount, bool aPreview);

    void IniBezier();

private:
    TKVLineType fLineType = iiSolid;
};

} // namespace kvt
