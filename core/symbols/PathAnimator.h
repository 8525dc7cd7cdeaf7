#pragma once

// Moves a point along a path over time and reports its position and heading (radians). The
// front ends' animation controller builds the path from a drawing item, calls Update on each
// timer tick and turns a symbol item to the result. Positions are in the path's own unit.

#include "core/foundation/Coords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvt {

enum TPathType : uint8_t { ptLine, ptPolyline, ptCircle, ptEllipse, ptArc, ptBezier };
enum TPathEasing : uint8_t { peLinear, peEaseIn, peEaseOut, peEaseInOut, peSmoothStep };

// One segment; which fields count depends on the path type (circle, ellipse and arc take
// StartPoint as the centre; angles in degrees). A speed factor of 0 or less counts as 1.
struct TPathSegment {
    TPoint2D StartPoint, EndPoint, ControlPoint1, ControlPoint2;
    double Radius = 0, RadiusY = 0, StartAngle = 0, EndAngle = 0, SpeedFactor = 1;
};

class TPathAnimator {
public:
    TPathAnimator() = default;

    void SetPath(TPathType PathType, const std::vector<TPathSegment>& Segments);
    // Raises EArgumentOutOfRangeException for a total time or scale of 0 or less; keeps the
    // current progress.
    void SetTiming(double TotalTime, double TimeScale);
    // False, outputs untouched, without timing, segments or with Time outside 0 .. TotalTime.
    bool CalculatePosition(double Time, double& X, double& Y, double& Rotation) const;
    // Advances by DeltaTime (scaled); False when the pass ends, with the time left over.
    bool Update(double DeltaTime, double& X, double& Y, double& Rotation, double& RemainingDelta);
    bool Update(double DeltaTime, double& X, double& Y, double& Rotation);
    void Reset();
    void SetReverse(bool Value) { FReverse = Value; }
    bool IsReverse() const { return FReverse; }
    void UpdateTimeScale(double NewScale);
    double GetTimeScale() const { return FTimeScale; }
    double GetProgress() const;
    double GetPathProgress() const { return ApplyEasing(GetProgress()); }
    // Keeps the point's place on the path.
    void SetEasing(TPathEasing Value);
    TPathEasing GetEasing() const { return FEasing; }
    // Jumps to an eased progress 0 .. 1.
    bool Seek(double Progress, double& X, double& Y, double& Rotation);
    // Waypoints (0 the start, k the end of segment k) passed between two time progresses, which
    // are eased before they are compared with the waypoints' path progresses.
    std::vector<int32_t> GetCrossedWaypoints(double FromProgress, double ToProgress) const;
    double GetPathLength() const { return FPathLength; }

    double ApplyEasing(double t) const;
    double InverseEasing(double p) const;

private:
    void CalculateLengths();
    double GetSegmentLength(const TPathSegment& s) const;
    double GetSegmentAngle(const TPathSegment& s, double u) const;
    double GetDistanceAdjustedProgress(size_t i, double u) const;
    TPoint2D CurvePoint(const TPathSegment& s, double u) const;
    double SegmentRotation(const TPathSegment& s, double u) const;

    TPathType FPathType = ptLine;
    std::vector<TPathSegment> FPathSegments;
    double FTotalTime = 0;
    double FTimeScale = 1.0;
    double FCurrentTime = 0;
    std::vector<double> FSegmentLengths;
    std::vector<double> FSegmentTimeWeights;
    std::vector<double> FCumulativeTimeWeights;
    double FPathLength = 0;
    double FTotalTimeWeight = 0;
    bool FReverse = false;
    TPathEasing FEasing = peLinear;
};

} // namespace kvt
