#pragma once

// The placed symbol (kind itSymbol): a reference to a definition of the document's symbol list,
// one anchor point, a rotation and a uniform scale. All geometry comes from the definition
// through one transform, which bounds, link points, snapping and picking share.

#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"

#include <array>

namespace kvt {

class TVLRBaseSymbol : public TVLRBaseItem, public IKVTLink, public IVLRSymbolItem {
public:
    // --- Definition, angle, scale --------------------------------------------------------------

    QString Guid() const override { return fGuid; }
    TVLRBaseLibSymbol* Symbol() const override { return fSymbol; }
    // Another definition: stores it, takes its Guid and recomputes the bounds. nullptr detaches
    // (the Guid stays, so a later resolution can attach again).
    void SetSymbol(TVLRBaseLibSymbol* aSymbol) override;

    float AngleRad() const { return fAngleRad; }
    float GetAngleDeg() const;
    // Takes degrees: 0 to 360 (both included) are stored as radians, anything else as 0.
    void SetAngleRad(float aDegrees);
    float Scale() const { return fScale; }
    // Clamped to 0.1 .. 100.
    void SetScale(float aValue);

    // --- Transform and links ---------------------------------------------------------------

    // A point of the definition (base units) on the drawing: scaled (by the drawing scale too
    // when the definition ignores it) and turned about the insert point, then placed at point 1.
    TKVTPto Transform(int64_t x, int64_t y) const;
    // The four corners of the definition's bounds on the drawing: LT, RT, RB, LB.
    const std::array<TKVTPto, 4>& Corners() const { return fBounds; }

    int32_t NumLinks() const;
    // Link aPos - 50 of the definition (links count from 51); the transformed origin outside.
    TKVTPto LinkPoint(uint16_t aPos) const override;
    TKVTPto GetLinkBase(uint16_t aPos) const { return LinkPoint(aPos); }
    int32_t InternalID() const override { return InID(); }
    // A connector end within 1 mm (inclusive) of a link point takes that point and position.
    bool CheckLink(int64_t bX, int64_t bY, TKVLink& aLink) override;

    // --- Item overrides ------------------------------------------------------------------------

    float GetRefX(int32_t Index) override;
    float GetRefY(int32_t Index) override;
    // Inside the turned bounds quadrilateral (even-odd rule); tolerance and flag unused.
    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    bool CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) override;
    TJson WriteJson() override;
    // A side holding -1 is unset and takes the corner's value.
    void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    // "Angle" in degrees without a range check, "Scale" unclamped.
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void UpdateBounds() override;
    void RotateLeft() override;
    void RotateRight() override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    // Cut so that every corner stays on the label.
    void BoundsMove(float& dX, float& dY) override;
    void CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBaseSymbol(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseSymbol(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniSymbol();

private:
    float fAngleRad = 0;
    float fScale = 1.0f;
    QString fGuid;
    TVLRBaseLibSymbol* fSymbol = nullptr;
    std::array<TKVTPto, 4> fBounds{};
};

} // namespace kvt
