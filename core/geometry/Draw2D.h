#pragma once

// TDraw2D: the plane-geometry toolkit. It holds no data; every operation is a static function.
//
// Axes: X grows to the right and Y downwards, in base values (Int64 micrometres) and on devices
// alike, so a positive angle turns clockwise on the screen. Angles are radians unless a name
// says degrees. "CCW" names the direction of increasing angle (clockwise as seen on screen).
//
// Most operations come twice: on Int64 base values, where every product is rounded (half to
// even) before it is added, and on single-precision device values, which are never rounded.
// Integer intermediates are formed wide enough that no coordinate of a drawing can overflow
// them; degenerate input (zero-length segments, coincident or collinear points, empty
// rectangles) never divides by zero.

#include "core/foundation/Coords.h"
#include "core/foundation/DeviceTypes.h"
#include "core/foundation/Types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kvt {

class TDraw2D {
public:
    TDraw2D() = delete;

    // ---- Vector arithmetic and distances ------------------------------------------------

    // Rounded Euclidean distance; exact when the points share an X or a Y.
    static int64_t Distance(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2);
    static double Magnitude(int64_t dx, int64_t dy);
    static int64_t Int64Sqrt(int64_t V);
    static int64_t DotProduct(int64_t ax, int64_t ay, int64_t bx, int64_t by);
    // (P2 - P1) x (P3 - P1): positive when P1, P2, P3 turn in the direction of increasing angle.
    static double CrossProduct(double X1, double Y1, double X2, double Y2, double X3, double Y3);
    static TKVTBase VectorPerpendicular(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2);
    static TPointF VectorPerpendicular(float X1, float Y1, float X2, float Y2);
    // Its sign tells the side of the line (X1, Y1)-(X2, Y2) that (X, Y) lies on; 0 on the line.
    static int64_t PointSide(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X, int64_t Y);
    // Distance from (X, Y) to the infinite line; 0 when the line's points coincide.
    static int64_t DistancePointToLine(int64_t X, int64_t Y, int64_t X1, int64_t Y1, int64_t X2,
                                       int64_t Y2);
    // Angle in degrees (0..180) at (X1, Y1) between the directions to (X2, Y2) and to (X, Y);
    // 0 when either direction has no length.
    static double AnglePointToLine(int64_t X, int64_t Y, int64_t X1, int64_t Y1, int64_t X2,
                                   int64_t Y2);
    // True when (X, Y) lies above the line on the screen (for a horizontal line Y < Y1, for a
    // vertical one X > X1).
    static bool PosPoint(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X, int32_t Y);
    // Foot of the perpendicular from (X, Y); false when there is none (point on an axis-parallel
    // line, coincident line points, foot outside the segment with InSegment, or a foot that
    // does not fit 32 bits).
    static bool LinePerpenFromPoint(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X,
                                    int64_t Y, bool InSegment, int32_t& FX, int32_t& FY);

    // ---- Angles (radians) ---------------------------------------------------------------

    // Into [0, 2pi]; 2pi itself stays 2pi.
    static double NormalizeAngle(double A);
    static double AngleDiff(double A, double B);
    static double SweepCCW(double From, double To);
    static double ArcSweep(double Start, double End, bool CCW);
    static double ArcParam(double Start, double End, bool CCW, double Angle);

    // ---- Rotations and rectangles ---------------------------------------------------------

    // Quarter turns about C; ag90 turns counter-clockwise on the screen.
    static void RotatePoint(TPoint& P, TPoint C, TKVTAngle Angle);
    static void Rotate(TRectF& R, TPointF C, TKVTAngle Angle);
    // Turns (X, Y) about (CX, CY) by Deg degrees.
    static TPoint RotatePoint(int32_t X, int32_t Y, int32_t CX, int32_t CY, float Deg);
    static TPointF RotatePoint(float X, float Y, float CX, float CY, float Deg);
    // The largest rectangle of proportions W : H that fits R, centred in it.
    static TKVTRect CenteredRect(float W, float H, const TKVTRect& R);
    static TRectF CenteredRect(float W, float H, const TRectF& R);
    // Orders the first three points by X (Count is not used).
    static void OrderPoints(std::span<TPoint> P, int32_t Count);
    static bool CursorOnPos(int32_t X, int32_t Y, int32_t PX, int32_t PY, int32_t Tol);
    static bool CursorOnPosS(int32_t X, int32_t Y, int32_t Tol, float PX, float PY);

    // ---- Arrow heads, terminator strokes and parallels -------------------------------------

    // Barbs of a head at (X2, Y2) pointing away from (X1, Y1), half opening pi / D.
    static bool DrawArrow(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Size, int64_t& Ax,
                          int64_t& Ay, int64_t& Bx, int64_t& By, float D);
    static bool DrawArrow(float X1, float Y1, float X2, float Y2, int32_t Size, float& Ax,
                          float& Ay, float& Bx, float& By, float D);
    static bool DrawArrow(int64_t X, int64_t Y, int64_t Size, TKVTAngle Dir, int64_t& Ax,
                          int64_t& Ay, int64_t& Bx, int64_t& By, float D);
    static bool DrawArrow(float X, float Y, float Angle, int32_t Size, float& Ax, float& Ay,
                          float& Bx, float& By, float D);
    // Head at (X, Y) along the tangent of an arc about (CX, CY); Flag chooses the sense.
    static bool DrawArrowArc(int64_t CX, int64_t CY, int64_t X, int64_t Y, int64_t Size,
                             int64_t& Ax, int64_t& Ay, int64_t& Bx, int64_t& By, bool Flag,
                             float D);
    // Oblique strokes through (X2, Y2) at +45 (Left) and -45 (Right) degrees to the line.
    static bool DrawLeft(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Size, int64_t& Ax,
                         int64_t& Ay, int64_t& Bx, int64_t& By);
    static bool DrawLeft(float X1, float Y1, float X2, float Y2, int32_t Size, float& Ax, float& Ay,
                         float& Bx, float& By);
    static bool DrawRight(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Size, int64_t& Ax,
                          int64_t& Ay, int64_t& Bx, int64_t& By);
    static bool DrawRight(float X1, float Y1, float X2, float Y2, int32_t Size, float& Ax,
                          float& Ay, float& Bx, float& By);
    // The segment moved by Dist along its normal ((Y1 - Y2), (X2 - X1)) / length; the Int64 form
    // rounds each moved end, Round(X + Dist nx), rather than the product alone. False, with the
    // outputs untouched, when Dist is 0 or the segment has no length.
    static bool DrawParallelLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Dist,
                                 int64_t& PX1, int64_t& PY1, int64_t& PX2, int64_t& PY2);
    static bool DrawParallelLine(float X1, float Y1, float X2, float Y2, float Dist, float& PX1,
                                 float& PY1, float& PX2, float& PY2);
    // The parallel at distance Dist on the side of (PX, PY); a segment without length is
    // returned unmoved.
    static void DrawParalLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX,
                              int64_t PY, int64_t Dist, int64_t& PX1, int64_t& PY1, int64_t& PX2,
                              int64_t& PY2);
    // Midpoint of the parallel at Dist (without side test).
    static void PosMidParal(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Dist,
                            int64_t& MX, int64_t& MY);
    static void PosMidParal(float X1, float Y1, float X2, float Y2, float Dist, float& MX,
                            float& MY);

    // ---- Level segments, elbows, outlines -------------------------------------------------

    // Start and sweep of the circle segment filled to Level (fraction of the diameter from
    // the bottom); degrees unless Radians; Turn subtracts a quarter turn from the start.
    static void AngleSegment(float Level, bool Radians, bool Turn, float& Start, float& Sweep);
    // Angles of the chord ends of that segment, radians.
    static void ArcSegment(float Level, bool Turn, float& A1, float& A2);
    // Inner corners of a three-leg right-angled connector between two anchors.
    static void CurvePoints(const TKVTBase& From, const TKVTBase& To, uint16_t FromAnchor,
                            uint16_t ToAnchor, TKVTBase& P1, TKVTBase& P2);
    static TSlotPolygon CalculateSlotPolygon(double X1, double Y1, double X2, double Y2,
                                             double Width);
    // Each vertex of the closed polygon moved by Dist along the normal of its outgoing edge.
    static std::vector<TKVTPto> PoligonParalel(std::span<const TKVTPto> Pts, int64_t Dist,
                                               bool Opposite);

    // ---- Circles and arcs from points -----------------------------------------------------

    static bool CircleTwoPoints(double X1, double Y1, double X2, double Y2, int64_t& CX,
                                int64_t& CY, int64_t& R);
    static bool CircleTwoPoints(double X1, double Y1, double X2, double Y2, float& CX, float& CY,
                                float& R);
    // Circumcircle, radius measured from the first point. False, outputs untouched, for
    // collinear or coincident points.
    static bool CircleThreePoints(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                                  int64_t& CX, int64_t& CY, int64_t& R);
    static bool CircleThreePoints(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                                  float& CX, float& CY, float& R);
    // The arc from P1 through P2 to P3 (radius measured from P2). False, outputs untouched, for
    // collinear points.
    static bool ArcThreePoints(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3,
                               int64_t Y3, int64_t& CX, int64_t& CY, int64_t& R, double& StartAngle,
                               double& EndAngle, double& Sweep, bool& CCW);
    static bool ArcThreePoints(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3,
                               int64_t Y3, float& CX, float& CY, float& R, double& StartAngle,
                               double& EndAngle, double& Sweep, bool& CCW);
    // Approximate offset arc about the centroid of the three points.
    static void EquidistArc(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                            int32_t Dist, bool Flip, int64_t& OX1, int64_t& OY1, int64_t& OX2,
                            int64_t& OY2, int64_t& OX3, int64_t& OY3);
    // Offset of the three-point arc by |Dist| towards the side of (PX, PY).
    static void EquidistArc(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                            int64_t PX, int64_t PY, int32_t Dist, int64_t& OX1, int64_t& OY1,
                            int64_t& OX2, int64_t& OY2, int64_t& OX3, int64_t& OY3);
    // Offset of a centre-and-radius arc by |Dist| towards the side of (PX, PY).
    static void EquidistArc(int64_t CX, int64_t CY, int64_t R, float Start, float Sweep,
                            int32_t Dist, int64_t PX, int64_t PY, int64_t& OCX, int64_t& OCY,
                            int64_t& OR, float& OStart, float& OSweep);

    // ---- Crossings --------------------------------------------------------------------------

    // Crossing of the lines (or, with Segments, of the segments; AllowEnds lets a crossing at
    // an end point count). False, X and Y untouched, for parallel lines.
    static bool IntersectLines(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3,
                               int64_t Y3, int64_t X4, int64_t Y4, bool Segments, bool AllowEnds,
                               int64_t& X, int64_t& Y);
    // Crossings of the infinite line through P1, P2 with the circle: 0, 1 (tangent or near
    // miss) or 2.
    static int16_t LineCrossCircle(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t CX,
                                   int64_t CY, int64_t R, int64_t& XA, int64_t& YA, int64_t& XB,
                                   int64_t& YB);
    static int16_t LineCrossEllipse(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t CX,
                                    int64_t CY, int32_t RX, int32_t RY, int64_t& XA, int64_t& YA,
                                    int64_t& XB, int64_t& YB);
    // Crossings of the segment with the border of the rectangle given by two opposite corners.
    static int16_t LineCrossRect(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t RX1,
                                 int64_t RY1, int64_t RX2, int64_t RY2, int64_t& XA, int64_t& YA,
                                 int64_t& XB, int64_t& YB);
    static int16_t CircleCrossCircle(int64_t X1, int64_t Y1, int64_t R1, int64_t X2, int64_t Y2,
                                     int64_t R2, int64_t& XA, int64_t& YA, int64_t& XB,
                                     int64_t& YB);
    static int16_t CircleCircleIntersections(double X1, double Y1, double R1, double X2, double Y2,
                                             double R2, double& XA, double& YA, double& XB,
                                             double& YB);
    // The segment touches or crosses the rectangle (as a region).
    static bool RectangleIntersectLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                                       const TKVTRect& R);
    // The arc from Start to End in the direction of increasing angle touches the rectangle.
    static bool ArcIntersectsRect(int64_t CX, int64_t CY, int64_t R, double Start, double End,
                                  const TKVTRect& Rect);
    // The filled ellipse overlaps the rectangle.
    static bool EllipseIntersectsRect(int64_t CX, int64_t CY, int64_t RX, int64_t RY,
                                      const TKVTRect& Rect);

    // ---- Point tests -----------------------------------------------------------------------

    // The picked point is Int64: plans at large drawing scales lie beyond 2^31 base units.
    static bool PointInLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X, int64_t Y,
                            int32_t Tol);
    static bool PointOnSegment(int64_t X, int64_t Y, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                               double Tol);
    static bool PointInBezier(int64_t X0, int64_t Y0, int64_t X1, int64_t Y1, int64_t X2,
                              int64_t Y2, int64_t X3, int64_t Y3, int64_t X, int64_t Y,
                              int32_t Tol);
    static bool PointOnCircle(int64_t CX, int64_t CY, int64_t R, int64_t X, int64_t Y, int32_t Tol);
    static bool PointInCircle(int64_t CX, int64_t CY, int64_t R, int64_t X, int64_t Y, int32_t Tol);
    static bool PointOnEllipse(int64_t CX, int64_t CY, int64_t RX, int64_t RY, int64_t X, int64_t Y,
                               int32_t Tol);
    static bool PointInEllipse(int64_t CX, int64_t CY, int64_t RX, int64_t RY, int64_t X,
                               int64_t Y);
    // The arc runs from Start through a non-positive Sweep; no wrap at 0 and 2pi.
    static bool PointInArc(int64_t CX, int64_t CY, int64_t R, int64_t X, int64_t Y, int32_t Tol,
                           double Start, double Sweep);
    static bool ArcContainsAngle(double Start, double End, double Angle, bool CCW);
    static bool IsAngleWithinArc(double Angle, double Start, double End);

    // ---- Extend, trim and join -------------------------------------------------------------
    // The segment's ends E1 = (X1, Y1), E2 = (X2, Y2) come back through the four out
    // arguments in the same order; unless said otherwise they hold the unchanged segment
    // whenever the result is false. The pick point (PX, PY) chooses the end that moves.

    // Extends the line (X3, Y3)-(X4, Y4) to the line (X1, Y1)-(X2, Y2). PX, PY are not used.
    static bool ExtendLines(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                            int64_t X4, int64_t Y4, int32_t PX, int32_t PY, int64_t& NX1,
                            int64_t& NY1, int64_t& NX2, int64_t& NY2);
    static bool ExtendLineToCircle(int64_t CX, int64_t CY, int64_t R, int64_t X1, int64_t Y1,
                                   int64_t X2, int64_t Y2, int32_t PX, int32_t PY, int64_t& NX1,
                                   int64_t& NY1, int64_t& NX2, int64_t& NY2);
    static bool ExtendLineToEllipse(int64_t CX, int64_t CY, int64_t RX, int64_t RY, int64_t X1,
                                    int64_t Y1, int64_t X2, int64_t Y2, int64_t PX, int64_t PY,
                                    int64_t& NX1, int64_t& NY1, int64_t& NX2, int64_t& NY2);
    static bool ExtendLineToRectangle(int64_t RX1, int64_t RY1, int64_t RX2, int64_t RY2,
                                      int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int32_t PX,
                                      int32_t PY, int64_t& NX1, int64_t& NY1, int64_t& NX2,
                                      int64_t& NY2);
    static bool ExtendLineToPolyline(std::span<const TKVTPto> Pts, int64_t X1, int64_t Y1,
                                     int64_t X2, int64_t Y2, int32_t PX, int32_t PY, bool Closed,
                                     int64_t& NX1, int64_t& NY1, int64_t& NX2, int64_t& NY2);
    static bool ExtendLineToArc(int64_t AX1, int64_t AY1, int64_t AX2, int64_t AY2, int64_t AX3,
                                int64_t AY3, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                                int32_t PX, int32_t PY, int64_t& NX1, int64_t& NY1, int64_t& NX2,
                                int64_t& NY2);
    // Cuts the segment where it crosses the arc, dropping the part on the pick's side.
    static bool TrimLineAtArc(int64_t AX1, int64_t AY1, int64_t AX2, int64_t AY2, int64_t AX3,
                              int64_t AY3, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                              int32_t PX, int32_t PY, int64_t& NX1, int64_t& NY1, int64_t& NX2,
                              int64_t& NY2);
    // Makes both lines meet at their crossing, each keeping the end on its pick's side; in the
    // new lines the kept end comes first and the crossing second.
    static bool JoinLines(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                          int64_t X4, int64_t Y4, int32_t Q1x, int32_t Q1y, int32_t Q2x,
                          int32_t Q2y, int64_t& NX1, int64_t& NY1, int64_t& NX2, int64_t& NY2,
                          int64_t& NX3, int64_t& NY3, int64_t& NX4, int64_t& NY4);
};

} // namespace kvt
