#pragma once

// The circle and the sector (a circle with a start and a sweep angle). Both keep their circle as
// the square that encloses it and cache its centre and radius from the two points.

#include "core/document/items/Item2D.h"
#include "core/document/items/KindServices.h"

namespace kvt {

// IKVTRadio and IVLRCircleGeometry both call the radius GetBaseRadio, with different widths;
// these faces give each its own name, so that one kind can offer both.
class TVLRRadioFace : public IKVTRadio {
public:
    int32_t GetBaseRadio() const final { return CachedRadio(); }

protected:
    virtual int32_t CachedRadio() const = 0;
};

class TVLRCircleGeometryFace : public IVLRCircleGeometry {
public:
    int64_t GetBaseRadio() const final { return GeometryRadio(); }

protected:
    virtual int64_t GeometryRadio() const = 0;
};

// What the circle and the sector share: the cache, the centre, the hit test, the snaps and
// the circle element of the SVG output.
class TVLRCircleShape : public TVLR2DItem,
                        public IKVTStyle,
                        public TVLRRadioFace,
                        public IKVTCenter,
                        public TVLRCircleGeometryFace {
public:
    static constexpr uint16_t idLineType = 0; // TVLREnumValueCmd
    static constexpr uint16_t idCenterX = 3;  // TVLRFloatCmd
    static constexpr uint16_t idCenterY = 4;  // TVLRFloatCmd

    TKVLineType GetLineType() const override { return fLineType; }
    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aType) override;

    // The cached centre and radius.
    int64_t BaseCenterX() const override { return fBaseX; }
    int64_t BaseCenterY() const override { return fBaseY; }
    int32_t BaseRadio() const { return fBaseRadio; }

    // Document units, computed from the points.
    float GetCenterX() const override;
    float GetCenterY() const override;
    int64_t GetBaseCenterX() const override;
    int64_t GetBaseCenterY() const override;
    // Recorded; the circle is kept on the label at the drawing scale.
    void SetCenterX(float aX) override;
    void SetCenterY(float aY) override;
    // Half the x extent, in document units.
    float GetRadio() const override;
    float Radio() const { return GetRadio(); }

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    bool CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) override;
    TJson WriteJson() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void UpdateBounds() override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TKVTBase CenterPoint() override;

protected:
    TVLRCircleShape(TVLRBaseLabel* aOwner, TKVTItemType aType, bool aPreview);
    TVLRCircleShape(TVLRBaseLabel* aOwner, TKVTItemType aType, TVLRLayer* aLayer, bool aPreview);

    int32_t CachedRadio() const override { return fBaseRadio; }
    int64_t GeometryRadio() const override { return fBaseRadio; }

    // Stores the radius and rebuilds both points about the cached centre.
    void PlaceRadio(int32_t aRadio);
    // The circle element: filled, outlined, or nothing (unfilled with pen width 0).
    QString CircleElement(TKVTExportSVG aMode, float aScale, bool aFlag) const;
    // The line-type, centre and radius rows of the inspector; the radius as a row of aRowType
    // in cell aRadioCell.
    void CircleInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps, TJson& jA,
                         int32_t aRadioCell, TKVTInsTypeBase aRowType);
    // The fields after the 2D header (the record's line type), without the bounds update.
    void ReadCircleFields(TBinaryReader& bR);
    void ReadCircleJson(const TJson& aObj);
    void WriteCircleJson(TJson& aObj) const;

    TKVLineType fLineType = iiSolid;
    int64_t fBaseX = 0;
    int64_t fBaseY = 0;
    int32_t fBaseRadio = 0;
};

class TVLRBaseCircle : public TVLRCircleShape {
public:
    static constexpr uint16_t idRadio = 2; // TVLRBaseValueCmd

    // Converted from document units, then as SetBaseRadio.
    void SetRadio(float aRadio) override;
    // Recorded when it differs; neither clamped nor kept on the label.
    void SetBaseRadio(int32_t aRadio) override;

    bool SearchRect(const TKVTRect& Rect, bool aTouch) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBaseCircle(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseCircle(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);
};

// A pie slice: from the effective start (AngleStart turned back by the quarter-turn rotation)
// through AngleGap degrees of increasing angle (clockwise on the y-down screen).
class TVLRBaseSector : public TVLRCircleShape, public IKVTAngle {
public:
    float AngleStart() const { return fAngleStart; }
    float AngleGap() const { return fAngleGap; }
    // -359 .. 360; no undo.
    void SetAngleStart(float aValue);
    // 0 .. 360 - |AngleStart|; no undo.
    void SetAngleGap(float aValue);
    // AngleStart - 90 per quarter turn of the rotation.
    float EffectiveStart() const { return fStart; }

    TKVTAngle GetAngle() const override { return fAngle; }
    // No undo; the points stay where they are.
    void SetAngle(TKVTAngle aAngle) override;

    // No comparison and no undo.
    void SetRadio(float aRadio) override;
    // Compared, no undo.
    void SetBaseRadio(int32_t aRadio) override;

    bool SearchRect(const TKVTRect& Rect, bool aTouch) override;
    TJson WriteJson() override;
    void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void RotateLeft() override;
    void RotateRight() override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBaseSector(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseSector(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniSector();
    void AdjustStartAngle();

private:
    float fAngleStart = 0;
    float fAngleGap = 0;
    float fStart = 0;
};

} // namespace kvt
