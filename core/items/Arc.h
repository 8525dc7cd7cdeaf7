#pragma once

// The circular arc with a marker at each end. Three representations are kept in step: the
// circle (centre, radius, angles, direction), the defining points (start, a point between,
// end) with the arc's midpoint, and the item points, the bounding square of the full circle.

#include "core/document/items/EditingKinds.h"
#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"
#include "core/items/Terminators.h"

#include <array>

namespace kvt {

class TVLRBaseArc : public TVLRBaseItem,
                    public IKVTStyle,
                    public TVLRTerminators,
                    public IVLRArcGeometry,
                    public IVLRArcEdit {
public:
    static constexpr uint16_t idLineType = 0; // TVLREnumValueCmd

    TKVLineType GetLineType() const override { return fLineType; }
    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aType) override;

    // Radians in [0, 2pi]; SweepAngle is signed, positive with ClockWise.
    double StartAngle() const override { return fStartAngle; }
    double EndAngle() const override { return fEndAngle; }
    double SweepAngle() const { return fSweepAngle; }
    // The arc runs from its start with increasing angle (clockwise on the y-down screen).
    bool ClockWise() const override { return fClockWise; }
    // Centre and radius, taken from the item points by UpdateBounds.
    int64_t BaseCenterX() const override { return fBaseX; }
    int64_t BaseCenterY() const override { return fBaseY; }
    int64_t BaseRadio() const override { return fBaseRadio; }

    // Defining point 1..3; (0, 0) for another index.
    TKVTPto GetPto(int32_t Index) const override;
    // Defining point 1..3 or the arc midpoint (4), in document units or millimetres at the
    // drawing scale; 0 for another index.
    float GetPX(int32_t Index) const;
    float GetPY(int32_t Index) const;
    float GetPtoMMX(int32_t Index) const;
    float GetPtoMMY(int32_t Index) const;
    // A coordinate of defining point 1..3 in document units; the circle follows. No undo.
    void SetPX(int32_t Index, float aValue);
    void SetPY(int32_t Index, float aValue);
    // The editor's grip drag of defining point 1..3.
    void MoveBasePoint(int32_t Index, int64_t X, int64_t Y) override;

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    bool SearchRect(const TKVTRect& Rect, bool aTouch) override;
    bool CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) override;
    TJson WriteJson() override;
    void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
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
    void BoundsMove(float& dX, float& dY) override;
    void CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt) override;
    using TVLRBaseItem::CheckBaseBoundsMove;
    void BaseMove(int64_t dX, int64_t dY, int64_t aX, int64_t aY, TKVTMoveOpt aOpt,
                  bool aUpdate) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;
    void Move(float ax, float ay, TKVTMoveOpt moveOP) override;

protected:
    TVLRBaseArc(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseArc(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);
    // From the centre, the radius and the start and end angle (radians); the arc runs with
    // decreasing angle.
    TVLRBaseArc(TVLRBaseLabel* aOwner, int64_t aCX, int64_t aCY, int64_t aR, float aStart,
                float aEnd, bool aPreview);
    // Through three points.
    TVLRBaseArc(TVLRBaseLabel* aOwner, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3,
                int64_t Y3, bool aPreview);

    void IniArc();
    // The circle from the defining points (unchanged for collinear ones), then the item
    // points, the midpoint and the bounds.
    void CalcFromPoints();
    // The defining points and the midpoint from the circle.
    void CalcPoints();

private:
    // The sweep from start to end in the arc's direction, signed as SweepAngle; computed from
    // the angles, so that records that kept a sweep of 0 still draw the right arc.
    double DirectedSweep() const;
    bool Contains(double aAngle) const;
    TKVTPto OnCircle(double aAngle) const;
    void SquareFromCircle();
    void CalcMidPoint();
    void ArcBounds();

    TKVLineType fLineType = iiSolid;
    double fStartAngle = 0;
    double fEndAngle = 0;
    double fSweepAngle = 0;
    bool fClockWise = false;
    int64_t fBaseX = 0;
    int64_t fBaseY = 0;
    int64_t fBaseRadio = 0;
    // Defining points 1..3 and the midpoint, at 0..3.
    std::array<TKVTPto, 4> fArcPoints{};
    bool fCalcPoints = true;
};

} // namespace kvt
