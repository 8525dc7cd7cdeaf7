#pragma once

// The point item of the core (kind itPoint): a single point that can be snapped to and that
// connectors can attach to. Its bounds are the 1 mm square centred on it. The front ends derive
// their drawable point class from it.

#include "core/document/items/Item.h"

namespace kvt {

class TVLRBasePoint : public TVLRBaseItem, public IKVTLink {
public:
    // Point 1 whatever aPos.
    TKVTPto LinkPoint(uint16_t aPos) const override;
    int32_t InternalID() const override { return fInID; }
    // A connector end within 1 mm of the point (edges included) links to it.
    bool CheckLink(int64_t bx, int64_t by, TKVLink& aLink) override;

    // The point in the document's unit, whatever Index.
    float GetRefX(int32_t Index) override;
    float GetRefY(int32_t Index) override;
    // Strictly within Tol of the point.
    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    // Snaps only with snPoint, within Tol of the point (edges included).
    bool CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) override;
    void UpdateBounds() override;
    TKVTBase CenterPoint() override;
    // The inspector shows the ID, the layer and the point.
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;
    // The kind, then the item header.
    void WriteData(TBinaryWriter& bW) override;
    // A pasted point lands one nudge step (BaseMoveInc) right of and below its copy and is
    // selected.
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    // A point has no SVG form.
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;

protected:
    // The item base with kind itPoint and its default ID (Point001): every point gets a name
    // of its own, so that creating points never clashes under loUniqueID.
    TVLRBasePoint(TVLRMadeOn<IVLRItemHost> aOwner, bool aPreview);
    TVLRBasePoint(TVLRMadeOn<IVLRItemHost> aOwner, TVLRLayer* aLayer, bool aPreview);
};

} // namespace kvt
