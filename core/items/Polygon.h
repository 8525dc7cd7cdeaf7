#pragma once

// The closed polygon: its vertices in order, closed from the last back to the first.

#include "core/document/items/Item2D.h"

namespace kvt {

class TVLRBasePolygon : public TVLR2DItem, public IKVTStyle {
public:
    static constexpr uint16_t idLineType = 0; // TVLREnumValueCmd

    TKVLineType GetLineType() const override { return fLineType; }
    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aType) override;

    void Update() { UpdateBounds(); }

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    TJson WriteJson() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    // Puts the point into the first edge it lies on (the closing edge appends it).
    bool InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;
    void Move(float ax, float ay, TKVTMoveOpt moveOP) override;

protected:
    // The readers' form: no vertices; the record gives the ID and the vertices. It sets no ID
    // of its own: a checked default could clash with a stored one and stop the read.
    TVLRBasePolygon(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBasePolygon(TVLRBaseLabel* aOwner, int32_t aCount, bool aPreview);
    TVLRBasePolygon(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, int32_t aCount, bool aPreview);

    void IniPolygon();

private:
    TKVLineType fLineType = iiSolid;
};

} // namespace kvt
