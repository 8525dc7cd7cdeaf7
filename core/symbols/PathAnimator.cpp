#include "core/symbols/PathAnimator.h"

#include "core/document/base/DocumentErrors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvt {

namespace {

constexpr int kSteps = 48;

double Rad(double deg) {
    return deg * std::numbers::pi / 180.0;
}

double Distance(const TPoint2D& a, const TPoint2D& b) {
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

TPoint2D Bezier(const TPathSegment& s, double u) {
    const double v = 1 - u;
    const double a = v * v * v, b = 3 * v * v * u, c = 3 * v * u * u, d = u * u * u;
    return {a * s.StartPoint.X + b * s.ControlPoint1.X + c * s.ControlPoint2.X + d * s.EndPoint.X,
            a * s.StartPoint.Y + b * s.ControlPoint1.Y + c * s.ControlPoint2.Y + d * s.EndPoint.Y};
}

double BezierRotation(const TPathSegment& s, double u) {
    const double v = 1 - u;
    const double dx = 3 * v * v * (s.ControlPoint1.X - s.StartPoint.X) +
                      6 * v * u * (s.ControlPoint2.X - s.ControlPoint1.X) +
                      3 * u * u * (s.EndPoint.X - s.ControlPoint2.X);
    const double dy = 3 * v * v * (s.ControlPoint1.Y - s.StartPoint.Y) +
                      6 * v * u * (s.ControlPoint2.Y - s.ControlPoint1.Y) +
                      3 * u * u * (s.EndPoint.Y - s.ControlPoint2.Y);
    return std::atan2(dy, dx);
}

void CheckProgress(double p) {
    if (!(p >= 0 && p <= 1))
        throw EArgumentOutOfRangeException(QStringLiteral("Progress must be between zero and one"));
}

} // namespace

// --- Easing --------------------------------------------------------------------------------

double TPathAnimator::ApplyEasing(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    switch (FEasing) {
    case peEaseIn: return t * t;
    case peEaseOut: return 1 - (1 - t) * (1 - t);
    case peEaseInOut: return t < 0.5 ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case peSmoothStep: return t * t * (3 - 2 * t);
    case peLinear: break;
    }
    return t;
}

double TPathAnimator::InverseEasing(double p) const {
    p = std::clamp(p, 0.0, 1.0);
    if (FEasing == peLinear) return p;
    double lo = 0, hi = 1;
    for (int i = 0; i < kSteps; ++i) {
        const double mid = (lo + hi) / 2;
        if (p > ApplyEasing(mid))
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

// --- Geometry of the segments --------------------------------------------------------------

double TPathAnimator::GetSegmentAngle(const TPathSegment& s, double u) const {
    double end = s.EndAngle;
    if (FPathType == ptEllipse && s.EndAngle == s.StartAngle) end = s.StartAngle + 360;
    return Rad(s.StartAngle + (end - s.StartAngle) * u);
}

// The point of an ellipse or Bezier segment at u, for the chord walks.
TPoint2D TPathAnimator::CurvePoint(const TPathSegment& s, double u) const {
    if (FPathType == ptBezier) return Bezier(s, u);
    const double a = GetSegmentAngle(s, u);
    return {s.StartPoint.X + s.Radius * std::cos(a), s.StartPoint.Y + s.RadiusY * std::sin(a)};
}

double TPathAnimator::GetSegmentLength(const TPathSegment& s) const {
    switch (FPathType) {
    case ptCircle: return 2 * std::numbers::pi * std::abs(s.Radius);
    case ptArc: return std::abs(Rad(s.EndAngle - s.StartAngle) * s.Radius);
    case ptEllipse:
    case ptBezier: {
        double length = 0;
        TPoint2D prev = CurvePoint(s, 0);
        for (int k = 1; k <= kSteps; ++k) {
            const TPoint2D next = CurvePoint(s, static_cast<double>(k) / kSteps);
            length += Distance(prev, next);
            prev = next;
        }
        return length;
    }
    case ptLine:
    case ptPolyline: break;
    }
    return Distance(s.StartPoint, s.EndPoint);
}

void TPathAnimator::CalculateLengths() {
    FSegmentLengths.clear();
    FSegmentTimeWeights.clear();
    FCumulativeTimeWeights.clear();
    FPathLength = 0;
    FTotalTimeWeight = 0;
    for (const TPathSegment& s : FPathSegments) {
        const double length = std::max(0.000001, GetSegmentLength(s));
        FPathLength += length;
        const double weight = length / (s.SpeedFactor > 0 ? s.SpeedFactor : 1.0);
        FTotalTimeWeight += weight;
        FSegmentLengths.push_back(length);
        FSegmentTimeWeights.push_back(weight);
        FCumulativeTimeWeights.push_back(FTotalTimeWeight);
    }
}

double TPathAnimator::GetDistanceAdjustedProgress(size_t i, double u) const {
    if ((FPathType != ptEllipse && FPathType != ptBezier) || u <= 0 || u >= 1) return u;
    const TPathSegment& s = FPathSegments[i];
    const double target = u * FSegmentLengths[i];
    double walked = 0;
    TPoint2D prev = CurvePoint(s, 0);
    for (int k = 1; k <= kSteps; ++k) {
        const TPoint2D next = CurvePoint(s, static_cast<double>(k) / kSteps);
        const double chord = Distance(prev, next);
        if (walked + chord >= target) {
            if (chord == 0) return static_cast<double>(k) / kSteps;
            return ((k - 1) + (target - walked) / chord) / kSteps;
        }
        walked += chord;
        prev = next;
    }
    return 1;
}

double TPathAnimator::SegmentRotation(const TPathSegment& s, double u) const {
    switch (FPathType) {
    case ptCircle: return u * 2 * std::numbers::pi + std::numbers::pi / 2;
    case ptEllipse:
    case ptArc: {
        const double angle = GetSegmentAngle(s, u);
        const double ry = FPathType == ptEllipse ? s.RadiusY : s.Radius;
        double sweep = s.EndAngle - s.StartAngle;
        if (sweep == 0) sweep = 1;
        return std::atan2(ry * std::cos(angle) * sweep, -s.Radius * std::sin(angle) * sweep);
    }
    case ptBezier: return BezierRotation(s, u);
    case ptLine:
    case ptPolyline: break;
    }
    return std::atan2(s.EndPoint.Y - s.StartPoint.Y, s.EndPoint.X - s.StartPoint.X);
}

// --- Path and timing -----------------------------------------------------------------------

void TPathAnimator::SetPath(TPathType PathType, const std::vector<TPathSegment>& Segments) {
    FPathType = PathType;
    FPathSegments = Segments;
    CalculateLengths();
}

void TPathAnimator::SetTiming(double TotalTime, double TimeScale) {
    if (!(TotalTime > 0))
        throw EArgumentOutOfRangeException(QStringLiteral("TotalTime must be greater than zero"));
    if (!(TimeScale > 0))
        throw EArgumentOutOfRangeException(QStringLiteral("TimeScale must be greater than zero"));
    const double progress = GetProgress();
    FTotalTime = TotalTime;
    FTimeScale = TimeScale;
    FCurrentTime = progress * FTotalTime;
}

void TPathAnimator::UpdateTimeScale(double NewScale) {
    if (!(NewScale > 0))
        throw EArgumentOutOfRangeException(QStringLiteral("TimeScale must be greater than zero"));
    FTimeScale = NewScale;
}

void TPathAnimator::Reset() {
    FCurrentTime = FReverse ? FTotalTime : 0;
}

double TPathAnimator::GetProgress() const {
    if (!(FTotalTime > 0)) return 0;
    return std::min(1.0, FCurrentTime / FTotalTime);
}

void TPathAnimator::SetEasing(TPathEasing Value) {
    const double p = GetPathProgress();
    FEasing = Value;
    if (FTotalTime > 0) FCurrentTime = InverseEasing(p) * FTotalTime;
}

// --- Positions -----------------------------------------------------------------------------

bool TPathAnimator::CalculatePosition(double Time, double& X, double& Y, double& Rotation) const {
    if (!(FTotalTime > 0) || !(FTotalTimeWeight > 0) || !(Time >= 0 && Time <= FTotalTime) ||
        FPathSegments.empty())
        return false;
    const double w = ApplyEasing(Time / FTotalTime) * FTotalTimeWeight;
    const size_t last = FPathSegments.size() - 1;
    size_t i = 0;
    while (i < last && FCumulativeTimeWeights[i] < w)
        ++i;
    const double before = i == 0 ? 0 : FCumulativeTimeWeights[i - 1];
    double u = std::clamp((w - before) / FSegmentTimeWeights[i], 0.0, 1.0);
    u = GetDistanceAdjustedProgress(i, u);
    const TPathSegment& s = FPathSegments[i];
    switch (FPathType) {
    case ptCircle: {
        const double angle = u * 2 * std::numbers::pi;
        X = s.StartPoint.X + s.Radius * std::cos(angle);
        Y = s.StartPoint.Y + s.Radius * std::sin(angle);
        break;
    }
    case ptEllipse:
    case ptArc: {
        const double angle = GetSegmentAngle(s, u);
        const double ry = FPathType == ptEllipse ? s.RadiusY : s.Radius;
        X = s.StartPoint.X + s.Radius * std::cos(angle);
        Y = s.StartPoint.Y + ry * std::sin(angle);
        break;
    }
    case ptBezier: {
        const TPoint2D p = Bezier(s, u);
        X = p.X;
        Y = p.Y;
        break;
    }
    case ptLine:
    case ptPolyline:
        X = s.StartPoint.X + (s.EndPoint.X - s.StartPoint.X) * u;
        Y = s.StartPoint.Y + (s.EndPoint.Y - s.StartPoint.Y) * u;
        break;
    }
    Rotation = SegmentRotation(s, u);
    // Turn smoothly into the next Bezier segment over the last hundredth.
    if (FPathType == ptBezier && u > 0.99 && i < last) {
        double a = BezierRotation(s, 1);
        double b = BezierRotation(FPathSegments[i + 1], 0);
        while (std::abs(b - a) > std::numbers::pi) {
            if (a < b)
                a += 2 * std::numbers::pi;
            else
                b += 2 * std::numbers::pi;
        }
        Rotation = a + (b - a) * (u - 0.99) / 0.01;
    }
    return true;
}

bool TPathAnimator::Update(double DeltaTime, double& X, double& Y, double& Rotation,
                           double& RemainingDelta) {
    RemainingDelta = 0;
    if (!(DeltaTime >= 0))
        throw EArgumentOutOfRangeException(QStringLiteral("DeltaTime must be zero or greater"));
    if (!FReverse) {
        const double left = (FTotalTime - FCurrentTime) / FTimeScale;
        if (DeltaTime >= left) {
            FCurrentTime = FTotalTime;
            RemainingDelta = DeltaTime - left;
            CalculatePosition(FCurrentTime, X, Y, Rotation);
            return false;
        }
        FCurrentTime += DeltaTime * FTimeScale;
    } else {
        const double left = FCurrentTime / FTimeScale;
        if (DeltaTime >= left) {
            FCurrentTime = 0;
            RemainingDelta = DeltaTime - left;
            CalculatePosition(FCurrentTime, X, Y, Rotation);
            return false;
        }
        FCurrentTime -= DeltaTime * FTimeScale;
    }
    return CalculatePosition(FCurrentTime, X, Y, Rotation);
}

bool TPathAnimator::Update(double DeltaTime, double& X, double& Y, double& Rotation) {
    double remaining = 0;
    return Update(DeltaTime, X, Y, Rotation, remaining);
}

bool TPathAnimator::Seek(double Progress, double& X, double& Y, double& Rotation) {
    CheckProgress(Progress);
    if (!(FTotalTime > 0)) return false;
    FCurrentTime = InverseEasing(Progress) * FTotalTime;
    return CalculatePosition(FCurrentTime, X, Y, Rotation);
}

std::vector<int32_t> TPathAnimator::GetCrossedWaypoints(double FromProgress,
                                                        double ToProgress) const {
    CheckProgress(FromProgress);
    CheckProgress(ToProgress);
    std::vector<int32_t> out;
    const int32_t n = static_cast<int32_t>(FPathSegments.size());
    if (n == 0 || FromProgress == ToProgress || !(FTotalTimeWeight > 0)) return out;
    // The waypoints lie at eased (path) progresses: the time progresses given are eased first.
    const double f = ApplyEasing(FromProgress);
    const double t = ApplyEasing(ToProgress);
    // Waypoint k lies after segment k; waypoint 0 is the start, waypoint n the end.
    auto position = [&](int32_t k) {
        if (k == 0) return 0.0;
        if (k == n) return 1.0;
        return FCumulativeTimeWeights[static_cast<size_t>(k - 1)] / FTotalTimeWeight;
    };
    if (t > f) {
        for (int32_t k = 1; k <= n; ++k)
            if (f < position(k) && position(k) <= t) out.push_back(k);
    } else {
        for (int32_t k = n - 1; k >= 0; --k)
            if (t <= position(k) && position(k) < f) out.push_back(k);
    }
    return out;
}

} // namespace kvt
