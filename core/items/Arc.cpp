#include "core/items/Arc.h"

#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvt {

namespace {

// The circle's extreme points lie at these angles (right, bottom, left, top on the screen).
constexpr double kAxes[4] = {0, std::numbers::pi / 2, std::numbers::pi, 3 * std::numbers::pi / 2};

// A positive delta that would carry aPos past aLimit ends on it (0 when already there); a
// negative one that would carry it below 0 ends at 0.
void ClampUp(int64_t aPos, int64_t aLimit, int64_t& d) {
    if (d <= 0) return;
    if (aPos >= aLimit)
        d = 0;
    else if (i64::Add(aPos, d) > aLimit)
        d = i64::Sub(aLimit, aPos);
}

void ClampDown(int64_t aPos, int64_t& d) {
    if (d < 0 && i64::Add(aPos, d) < 0) d = aPos > 0 ? -aPos : 0;
}

} // namespace

TVLRBaseArc::TVLRBaseArc(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRBaseItem(aOwner, itArc, aPreview), TVLRTerminators(this) {
    IniArc();
}

TVLRBaseArc::TVLRBaseArc(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRBaseItem(aOwner, itArc, aLayer, aPreview), TVLRTerminators(this) {
    IniArc();
}

TVLRBaseArc::TVLRBaseArc(TVLRBaseLabel* aOwner, int64_t aCX, int64_t aCY, int64_t aR, float aStart,
                         float aEnd, bool aPreview)
    : TVLRBaseArc(aOwner, aPreview) {
    fBaseX = aCX;
    fBaseY = aCY;
    fBaseRadio = aR;
    fStartAngle = aStart;
    fEndAngle = aEnd;
    fClockWise = false;
    // The signed sweep of the decreasing arc, so that records and the SVG large-arc flag
    // see a three-quarter arc as one.
    fSweepAngle = DirectedSweep();
    SquareFromCircle(); // with the recompute flag set: builds the points and the bounds
}

TVLRBaseArc::TVLRBaseArc(TVLRBaseLabel* aOwner, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                         int64_t X3, int64_t Y3, bool aPreview)
    : TVLRBaseArc(aOwner, aPreview) {
    fArcPoints[0] = {X1, Y1};
    fArcPoints[1] = {X2, Y2};
    fArcPoints[2] = {X3, Y3};
    CalcFromPoints();
}

void TVLRBaseArc::IniArc() {
    IniTerminators();
    fStartAngle = 0;
    fEndAngle = 0;
    fLineType = iiSolid;
    fCalcPoints = true;
}

void TVLRBaseArc::SetLineType(TKVLineType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idLineType, fLineType, aType);
}

// --- Geometry ------------------------------------------------------------------------------------

double TVLRBaseArc::DirectedSweep() const {
    const double s = TDraw2D::NormalizeAngle(fStartAngle), e = TDraw2D::NormalizeAngle(fEndAngle);
    const double sweep = TDraw2D::ArcSweep(s, e, fClockWise);
    return fClockWise ? sweep : -sweep;
}

bool TVLRBaseArc::Contains(double aAngle) const {
    return TDraw2D::ArcContainsAngle(TDraw2D::NormalizeAngle(fStartAngle),
                                     TDraw2D::NormalizeAngle(fEndAngle), aAngle, fClockWise);
}

TKVTPto TVLRBaseArc::OnCircle(double aAngle) const {
    const double r = static_cast<double>(fBaseRadio);
    return {i64::Add(fBaseX, Round(r * std::cos(aAngle))),
            i64::Add(fBaseY, Round(r * std::sin(aAngle)))};
}

// AssignPoints runs UpdateBounds: the points follow the circle while the recompute flag is set.
void TVLRBaseArc::SquareFromCircle() {
    AssignPoints({{i64::Sub(fBaseX, fBaseRadio), i64::Sub(fBaseY, fBaseRadio)},
                  {i64::Add(fBaseX, fBaseRadio), i64::Add(fBaseY, fBaseRadio)}});
}

void TVLRBaseArc::CalcMidPoint() {
    // Halfway along the signed sweep: (start + end) / 2 lies off a decreasing arc or one
    // across the angle 0.
    fArcPoints[3] = OnCircle(TDraw2D::NormalizeAngle(fStartAngle + DirectedSweep() / 2));
}

void TVLRBaseArc::ArcBounds() {
    TKVTRect r{fArcPoints[0].bX, fArcPoints[0].bY, fArcPoints[0].bX, fArcPoints[0].bY};
    const auto add = [&](const TKVTPto& p) {
        r.Left = std::min(r.Left, p.bX);
        r.Right = std::max(r.Right, p.bX);
        r.Top = std::min(r.Top, p.bY);
        r.Bottom = std::max(r.Bottom, p.bY);
    };
    add(fArcPoints[2]);
    add(fArcPoints[3]);
    // The arc bulges beyond its end points where it passes an axis direction.
    for (const double a : kAxes)
        if (Contains(a)) add(OnCircle(a));
    fBoundsRect = r;
}

void TVLRBaseArc::CalcFromPoints() {
    const TKVTPto& p1 = fArcPoints[0];
    const TKVTPto& p2 = fArcPoints[1];
    const TKVTPto& p3 = fArcPoints[2];
    int64_t cx = 0, cy = 0, r = 0;
    double s = 0, e = 0, sweep = 0;
    bool cw = false;
    if (TDraw2D::ArcThreePoints(p1.bX, p1.bY, p2.bX, p2.bY, p3.bX, p3.bY, cx, cy, r, s, e, sweep,
                                cw)) {
        fBaseX = cx;
        fBaseY = cy;
        fBaseRadio = r;
        fStartAngle = s;
        fEndAngle = e;
        fSweepAngle = sweep;
        fClockWise = cw;
    }
    // The defining points lead now: the bounds update of the new square must not move them.
    fCalcPoints = false;
    SquareFromCircle();
    CalcMidPoint();
    ArcBounds();
}

void TVLRBaseArc::CalcPoints() {
    const double s = fStartAngle, e = fEndAngle;
    double h = e > s ? (s + e) / 2 : (s + e + (2 * std::numbers::pi)) / 2;
    if (!fClockWise) h += std::numbers::pi;
    h = TDraw2D::NormalizeAngle(h);
    fArcPoints[0] = OnCircle(s);
    fArcPoints[1] = OnCircle(h);
    fArcPoints[2] = OnCircle(e);
    CalcMidPoint();
    fCalcPoints = false;
}

void TVLRBaseArc::UpdateBounds() {
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    fBaseX = i64::Add(a.bX, i64::Sub(b.bX, a.bX) / 2);
    fBaseY = i64::Add(a.bY, i64::Sub(b.bY, a.bY) / 2);
    fBaseRadio = i64::Sub(b.bX, a.bX) / 2;
    if (fCalcPoints) CalcPoints();
    ArcBounds();
}

// --- Points --------------------------------------------------------------------------------------

TKVTPto TVLRBaseArc::GetPto(int32_t Index) const {
    return Index >= 1 && Index <= 3 ? fArcPoints[static_cast<size_t>(Index - 1)] : TKVTPto{0, 0};
}

float TVLRBaseArc::GetPX(int32_t Index) const {
    if (Index < 1 || Index > 4) return 0;
    return GetValue(fArcPoints[static_cast<size_t>(Index - 1)].bX, DocUnits());
}

float TVLRBaseArc::GetPY(int32_t Index) const {
    if (Index < 1 || Index > 4) return 0;
    return GetValue(fArcPoints[static_cast<size_t>(Index - 1)].bY, DocUnits());
}

float TVLRBaseArc::GetPtoMMX(int32_t Index) const {
    if (Index < 1 || Index > 4) return 0;
    return FromBase(fArcPoints[static_cast<size_t>(Index - 1)].bX);
}

float TVLRBaseArc::GetPtoMMY(int32_t Index) const {
    if (Index < 1 || Index > 4) return 0;
    return FromBase(fArcPoints[static_cast<size_t>(Index - 1)].bY);
}

void TVLRBaseArc::SetPX(int32_t Index, float aValue) {
    if (Index < 1 || Index > 3) return;
    fArcPoints[static_cast<size_t>(Index - 1)].bX = SetValue(aValue, DocUnits());
    CalcFromPoints();
}

void TVLRBaseArc::SetPY(int32_t Index, float aValue) {
    if (Index < 1 || Index > 3) return;
    fArcPoints[static_cast<size_t>(Index - 1)].bY = SetValue(aValue, DocUnits());
    CalcFromPoints();
}

void TVLRBaseArc::MoveBasePoint(int32_t Index, int64_t X, int64_t Y) {
    if (Index < 1 || Index > 3) return;
    fArcPoints[static_cast<size_t>(Index - 1)] = {X, Y};
    CalcFromPoints();
    UpdateBounds();
}

// --- Hit tests and snaps -------------------------------------------------------------------------

bool TVLRBaseArc::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    (void)aFlag;
    const double t = std::max(Tol, 2);
    const double dx = static_cast<double>(i64::Sub(X, fBaseX));
    const double dy = static_cast<double>(i64::Sub(Y, fBaseY));
    const double d = std::hypot(dx, dy), r = std::fabs(static_cast<double>(fBaseRadio));
    if (d < r - t || d > r + t) return false;
    const double a = TDraw2D::NormalizeAngle(std::atan2(dy, dx));
    if (Contains(a)) return true;
    const double q = fBaseRadio >= 1 ? (t + 1) / static_cast<double>(fBaseRadio) : 0.03;
    return TDraw2D::AngleDiff(a, TDraw2D::NormalizeAngle(fStartAngle)) <= q ||
           TDraw2D::AngleDiff(a, TDraw2D::NormalizeAngle(fEndAngle)) <= q;
}

bool TVLRBaseArc::SearchRect(const TKVTRect& Rect, bool aTouch) {
    if (!aTouch) return TVLRBaseItem::SearchRect(Rect, aTouch);
    // The rectangle test follows increasing angle: a decreasing arc is the one from its end
    // to its start.
    const double s = TDraw2D::NormalizeAngle(fStartAngle), e = TDraw2D::NormalizeAngle(fEndAngle);
    return fClockWise ? TDraw2D::ArcIntersectsRect(fBaseX, fBaseY, fBaseRadio, s, e, Rect)
                      : TDraw2D::ArcIntersectsRect(fBaseX, fBaseY, fBaseRadio, e, s, Rect);
}

bool TVLRBaseArc::CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) {
    const auto near = [&](const TKVTPto& p) {
        const int64_t ex = i64::Sub(X, p.bX), ey = i64::Sub(Y, p.bY);
        return ex >= -Tol && ex <= Tol && ey >= -Tol && ey <= Tol;
    };
    switch (Snap) {
    case snMiddle: return near(fArcPoints[3]) && TakeSnap(Ref, fArcPoints[3], rtyRect);
    case snEnd:
        if (near(fArcPoints[0])) return TakeSnap(Ref, fArcPoints[0], rtyRect);
        return near(fArcPoints[2]) && TakeSnap(Ref, fArcPoints[2], rtyRect);
    case snTangent:
        if (const auto p = CircleTangentSnap(fBaseX, fBaseY, fBaseRadio, X, Y, Tol, Ref,
                                             [this](double a) { return Contains(a); }))
            return TakeSnap(Ref, *p, rtyCircle);
        return false;
    default: return false;
    }
}

void TVLRBaseArc::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    const auto widen = [&](const TKVTPto& p, int64_t half) {
        WidenExtent(i64::Sub(p.bX, half), i64::Add(p.bX, half), aMinX, aMaxX);
        WidenExtent(i64::Sub(p.bY, half), i64::Add(p.bY, half), aMinY, aMaxY);
    };
    widen(OnCircle(fStartAngle), FromType() != ttNone ? BaseSizeFrom() : 0);
    widen(OnCircle(fEndAngle), ToType() != ttNone ? BaseSizeTo() : 0);
    for (const double a : kAxes)
        if (Contains(a)) widen(OnCircle(a), 0);
}

// --- Moves and rotations -------------------------------------------------------------------------

void TVLRBaseArc::Move(float ax, float ay, TKVTMoveOpt moveOP) {
    fCalcPoints = true;
    TVLRBaseItem::Move(ax, ay, moveOP);
}

void TVLRBaseArc::BaseMove(int64_t dX, int64_t dY, int64_t aX, int64_t aY, TKVTMoveOpt aOpt,
                           bool aUpdate) {
    TVLRBaseItem::BaseMove(dX, dY, aX, aY, aOpt, false);
    for (TKVTPto& p : fArcPoints)
        p.BaseMove(dX, dY);
    if (aUpdate) {
        fCalcPoints = false;
        UpdateBounds();
    }
    fCalcPoints = true;
}

void TVLRBaseArc::BoundsMove(float& dX, float& dY) {
    const TVLRMeasure* m = fHost->Measure();
    const float w = GetValue(m->GetScaledSize(mtLabelWidth), DocUnits());
    const float h = GetValue(m->GetScaledSize(mtLabelHeight), DocUnits());
    const auto up = [](float pos, float limit, float& d) {
        if (d <= 0) return;
        if (pos == limit)
            d = 0;
        else if (pos + d > limit)
            d = limit - pos;
    };
    const auto down = [](float pos, float& d) {
        if (d < 0 && pos + d < 0) d = -pos;
    };
    for (int32_t i = 1; i <= 3; ++i) {
        const float x = GetPX(i), y = GetPY(i);
        up(x, w, dX);
        down(x, dX);
        up(y, h, dY);
        down(y, dY);
    }
}

void TVLRBaseArc::CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt) {
    (void)aOpt;
    const TVLRMeasure* m = fHost->Measure();
    const int64_t w = m->GetScaledSize(mtLabelWidth), h = m->GetScaledSize(mtLabelHeight);
    for (size_t i = 0; i < 3; ++i) {
        ClampUp(fArcPoints[i].bX, w, dX);
        ClampDown(fArcPoints[i].bX, dX);
        ClampUp(fArcPoints[i].bY, h, dY);
        ClampDown(fArcPoints[i].bY, dY);
    }
    // The circle's extreme points that the arc passes stay on the label too; the arc's own
    // direction decides which it passes.
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    if (dX > 0 && Contains(kAxes[0])) ClampUp(p2.bX, w, dX);
    if (dX < 0 && Contains(kAxes[2])) ClampDown(p1.bX, dX);
    if (dY > 0 && Contains(kAxes[1])) ClampUp(p2.bY, h, dY);
    if (dY < 0 && Contains(kAxes[3])) ClampDown(p1.bY, dY);
}

void TVLRBaseArc::RotateLeft() {
    fStartAngle = TDraw2D::NormalizeAngle(fStartAngle - std::numbers::pi / 2);
    fEndAngle = TDraw2D::NormalizeAngle(fEndAngle - std::numbers::pi / 2);
    fCalcPoints = true;
    TVLRBaseItem::RotateLeft();
}

void TVLRBaseArc::RotateRight() {
    fStartAngle = TDraw2D::NormalizeAngle(fStartAngle + std::numbers::pi / 2);
    fEndAngle = TDraw2D::NormalizeAngle(fEndAngle + std::numbers::pi / 2);
    fCalcPoints = true;
    TVLRBaseItem::RotateRight();
}

TKVTBase TVLRBaseArc::CenterPoint() {
    return TKVTBase::Create(fArcPoints[3].bX, fArcPoints[3].bY);
}

// --- Records, SVG and inspector ------------------------------------------------------------------

void TVLRBaseArc::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLRBaseItem::WriteData(bW);
    WriteTerminators(bW);
    bW.WriteDouble(fStartAngle);
    bW.WriteDouble(fEndAngle);
    bW.WriteDouble(fSweepAngle);
    bW.WriteBoolean(fClockWise);
    WriteOrdinal<int32_t>(bW, fLineType);
}

void TVLRBaseArc::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseItem::ReadData(aVersion, bR, aReadType);
    ReadTerminators(bR);
    fStartAngle = bR.ReadDouble();
    fEndAngle = bR.ReadDouble();
    fSweepAngle = bR.ReadDouble();
    fClockWise = bR.ReadBoolean();
    fLineType = ReadOrdinal<int32_t>(bR, ii411, "LineType");
    fCalcPoints = true;
    FinishRead(*this, aReadType);
}

TJson TVLRBaseArc::WriteJson() {
    TJson obj = TVLRBaseItem::WriteJson();
    WriteTerminatorsJson(obj);
    // The angles place the arc's points: written in full (the shortest text that reads back
    // as the same Double), since three decimals move the end of a long arc visibly.
    obj["StartAngle"] = FiniteOrZero(fStartAngle);
    obj["EndAngle"] = FiniteOrZero(fEndAngle);
    obj["SweepAngle"] = FiniteOrZero(fSweepAngle);
    obj["ClockWise"] = fClockWise;
    SetJsonOrdinal(obj, "LineType", fLineType);
    return obj;
}

void TVLRBaseArc::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBaseItem::ReadJson(aVersion, aObj);
    ReadTerminatorsJson(aObj);
    fStartAngle = JsonDouble(aObj, "StartAngle");
    fEndAngle = JsonDouble(aObj, "EndAngle");
    fSweepAngle = JsonDouble(aObj, "SweepAngle");
    fClockWise = JsonBool(aObj, "ClockWise");
    fLineType = JsonOrdinal(aObj, "LineType", iiSolid, ii411, iiSolid);
    fCalcPoints = true;
    UpdateBounds();
}

void TVLRBaseArc::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                           float aScale, bool aFlag) {
    (void)aDefs;
    const auto v = [&](float mm) { return SvgCoord(mm, aScale, aMode); };
    const auto mmX = [&](double a) {
        return XFromBaseAngle(fBaseX, fBaseRadio, static_cast<float>(a));
    };
    const auto mmY = [&](double a) {
        return YFromBaseAngle(fBaseY, fBaseRadio, static_cast<float>(a));
    };
    const QString radius = v(FromBase(fBaseRadio));
    // Both flags from the angles and the direction: a record may hold a sweep of 0.
    const QString flags = QStringLiteral(" 0 ") +
                          (std::fabs(DirectedSweep()) > std::numbers::pi ? u'1' : u'0') + u',' +
                          (fClockWise ? u'1' : u'0') + u' ';
    aBody.append(QStringLiteral("<path") + GetSVGID(aFlag) + QStringLiteral(" d=\"M ") +
                 v(mmX(fStartAngle)) + u',' + v(mmY(fStartAngle)) + QStringLiteral(" A ") + radius +
                 u',' + radius + flags + v(mmX(fEndAngle)) + u',' + v(mmY(fEndAngle)) +
                 QStringLiteral("\" ") + TExSVG::GetLineColor(fColor) +
                 QStringLiteral(" fill=\"none\" stroke-width=\"") + SvgPenWidth(*this, aScale) +
                 QStringLiteral("\"") + TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>"));
    // The markers look along the tangent, against the arc's direction at its start.
    const auto tangent = [&](const TKVTPto& p) {
        return std::atan2(-static_cast<double>(i64::Sub(p.bX, fBaseX)),
                          static_cast<double>(i64::Sub(p.bY, fBaseY)));
    };
    const auto marker = [&](TKVTTermType type, int32_t index, double angle, float size,
                            TAlphaColor fill) {
        aBody.append(TExSVG::DrawTerm(type, aMode, GetPtoMMX(index), GetPtoMMY(index),
                                      static_cast<float>(angle), 0, PenWidth(), aScale, size,
                                      fColor, fill, 8, true));
    };
    if (FromType() != ttNone) {
        const double t = tangent(fArcPoints[0]);
        marker(FromType(), 1, fClockWise ? t : t + std::numbers::pi, GetSizeFrom(), FromColor());
    }
    if (ToType() != ttNone) {
        const double t = tangent(fArcPoints[2]);
        marker(ToType(), 3, fClockWise ? t + std::numbers::pi : t, GetSizeTo(), ToColor());
    }
}

void TVLRBaseArc::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                TJson& jA) {
    TVLRBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    TerminatorsInspector(aPropsBase, aProps, jA);
}

void TVLRBaseArc::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID, iyLayer, iyBorder, iySize};
    aProps *= TKVTInpectorTypes{iyLine, iyLink};
}

} // namespace kvt
