#include "core/symbols/SymGeometry.h"

#include "core/document/base/CoordLimits.h"
#include "core/geometry/Draw2D.h"

#include <numbers>

namespace kvt {

namespace {

constexpr int32_t ClampInt16(int64_t v) {
    return v > INT16_MAX ? INT16_MAX : (v < INT16_MIN ? INT16_MIN : static_cast<int32_t>(v));
}

double Coord(float v) {
    return RoundTo3(v);
}

} // namespace

// --- Extent --------------------------------------------------------------------------------

void TSymExtent::X(int64_t v) {
    if (Translate) {
        if (v < Tx) Tx = v;
        return;
    }
    if (!HasX || v < Bounds.Left) Bounds.Left = v;
    if (!HasX || v > Bounds.Right) Bounds.Right = v;
    HasX = true;
}

void TSymExtent::Y(int64_t v) {
    if (Translate) {
        if (v < Ty) Ty = v;
        return;
    }
    if (!HasY || v < Bounds.Top) Bounds.Top = v;
    if (!HasY || v > Bounds.Bottom) Bounds.Bottom = v;
    HasY = true;
}

// --- Shared device conversions -------------------------------------------------------------

float TVLRSymShape::DrawX(int32_t aPos, const TVLRBaseDraw& drw) const {
    return fOwner->DrawX(DeviceX(aPos), drw);
}
int32_t TVLRSymShape::PrintX(int32_t aPos, const TVLRBaseDraw& drw) const {
    return fOwner->PrintX(DeviceX(aPos), drw);
}
float TVLRSymShape::DrawY(int32_t aPos, const TVLRBaseDraw& drw) const {
    return fOwner->DrawY(DeviceY(aPos), drw);
}
int32_t TVLRSymShape::PrintY(int32_t aPos, const TVLRBaseDraw& drw) const {
    return fOwner->PrintY(DeviceY(aPos), drw);
}
float TVLRSymShape::PointMMX(int32_t aPos, const TVLRBaseDraw& drw) const {
    return HasPointMM() ? fOwner->DrawMM(DeviceX(aPos), drw) : 0.0f;
}
float TVLRSymShape::PointMMY(int32_t aPos, const TVLRBaseDraw& drw) const {
    return HasPointMM() ? fOwner->DrawMM(DeviceY(aPos), drw) : 0.0f;
}

// --- Line ----------------------------------------------------------------------------------

float TVLRSymLine::GetPointX(int32_t Index) const {
    return OwnerValue(*this, Index == 2 ? fX2 : fX1);
}
void TVLRSymLine::SetPointX(int32_t Index, float aValue) {
    (Index == 2 ? fX2 : fX1) = OwnerBase(*this, aValue);
}
float TVLRSymLine::GetPointY(int32_t Index) const {
    return OwnerValue(*this, Index == 2 ? fY2 : fY1);
}
void TVLRSymLine::SetPointY(int32_t Index, float aValue) {
    (Index == 2 ? fY2 : fY1) = OwnerBase(*this, aValue);
}

void TVLRSymLine::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo["X1"] = Coord(GetPointX(1));
    jo["Y1"] = Coord(GetPointY(1));
    jo["X2"] = Coord(GetPointX(2));
    jo["Y2"] = Coord(GetPointY(2));
}

void TVLRSymLine::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteInt64(fX1);
    bW.WriteInt64(fY1);
    bW.WriteInt64(fX2);
    bW.WriteInt64(fY2);
}

void TVLRSymLine::ReadData(int16_t, TBinaryReader& bR) {
    fX1 = ClampBaseCoord(bR.ReadInt64());
    fY1 = ClampBaseCoord(bR.ReadInt64());
    fX2 = ClampBaseCoord(bR.ReadInt64());
    fY2 = ClampBaseCoord(bR.ReadInt64());
}

bool TVLRSymLine::LoadJson(const TJson& aJson) {
    if (!JsonHasKeys(aJson, {"X1", "X2", "Y1", "Y2"})) return false;
    SetPointX(1, JsonSingle(aJson, "X1"));
    SetPointY(1, JsonSingle(aJson, "Y1"));
    SetPointX(2, JsonSingle(aJson, "X2"));
    SetPointY(2, JsonSingle(aJson, "Y2"));
    return true;
}

void TVLRSymLine::OfferExtent(TSymExtent& e) const {
    e.X(fX1);
    e.X(fX2);
    e.Y(fY1);
    e.Y(fY2);
}

// --- Rectangle -----------------------------------------------------------------------------

float TVLRSymRect::GetPointX(int32_t Index) const {
    return OwnerValue(*this, Index == 2 ? fX2 : (Index == 3 ? fRadio : fX1));
}
float TVLRSymRect::GetPointY(int32_t Index) const {
    return OwnerValue(*this, Index == 2 ? fY2 : (Index == 3 ? fRadio : fY1));
}
void TVLRSymRect::SetPointX(int32_t Index, float aValue) {
    const int64_t v = OwnerBase(*this, aValue);
    if (Index == 1)
        fX1 = v;
    else if (Index == 2)
        fX2 = v;
    else if (Index == 3)
        fRadio = v;
}
void TVLRSymRect::SetPointY(int32_t Index, float aValue) {
    const int64_t v = OwnerBase(*this, aValue);
    if (Index == 1)
        fY1 = v;
    else if (Index == 2)
        fY2 = v;
    else if (Index == 3)
        fRadio = v;
}
int64_t TVLRSymRect::DeviceX(int32_t aPos) const {
    return aPos == 2 ? fX2 : (aPos == 3 ? fRadio : fX1);
}
int64_t TVLRSymRect::DeviceY(int32_t aPos) const {
    return aPos == 2 ? fY2 : (aPos == 3 ? fRadio : fY1);
}

void TVLRSymRect::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo["X1"] = Coord(GetPointX(1));
    jo["Y1"] = Coord(GetPointY(1));
    jo["X2"] = Coord(GetPointX(2));
    jo["Y2"] = Coord(GetPointY(2));
    if (fRadio != 0) jo["Radio"] = Coord(GetPointX(3));
}

void TVLRSymRect::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteInt64(fX1);
    bW.WriteInt64(fY1);
    bW.WriteInt64(fX2);
    bW.WriteInt64(fY2);
    bW.WriteInt64(fRadio);
}

void TVLRSymRect::ReadData(int16_t, TBinaryReader& bR) {
    fX1 = ClampBaseCoord(bR.ReadInt64());
    fY1 = ClampBaseCoord(bR.ReadInt64());
    fX2 = ClampBaseCoord(bR.ReadInt64());
    fY2 = ClampBaseCoord(bR.ReadInt64());
    fRadio = ClampBaseCoord(bR.ReadInt64());
}

bool TVLRSymRect::LoadJson(const TJson& aJson) {
    if (!JsonHasKeys(aJson, {"X1", "X2", "Y1", "Y2"})) return false;
    SetPointX(1, JsonSingle(aJson, "X1"));
    SetPointY(1, JsonSingle(aJson, "Y1"));
    SetPointX(2, JsonSingle(aJson, "X2"));
    SetPointY(2, JsonSingle(aJson, "Y2"));
    SetPointX(3, JsonSingle(aJson, "Radio"));
    return true;
}

void TVLRSymRect::OfferExtent(TSymExtent& e) const {
    e.X(fX1);
    e.X(fX2);
    e.Y(fY1);
    e.Y(fY2);
}

// --- Circle and sector ---------------------------------------------------------------------

float TVLRSymRound::GetPointX(int32_t Index) const {
    return OwnerValue(*this, Index == 3 ? fR : fX1);
}
float TVLRSymRound::GetPointY(int32_t Index) const {
    return OwnerValue(*this, Index == 3 ? fR : fY1);
}
void TVLRSymRound::SetPointX(int32_t Index, float aValue) {
    if (Index == 1)
        fX1 = OwnerBase(*this, aValue);
    else if (Index == 3)
        fR = OwnerBase(*this, aValue);
}
void TVLRSymRound::SetPointY(int32_t Index, float aValue) {
    if (Index == 3)
        fR = OwnerBase(*this, aValue);
    else
        fY1 = OwnerBase(*this, aValue);
}

void TVLRSymRound::OfferExtent(TSymExtent& e) const {
    e.X(i64::Sub(fX1, fR));
    e.Y(i64::Sub(fY1, fR));
    if (e.Translate) return;
    e.X(i64::Add(fX1, fR));
    e.Y(i64::Add(fY1, fR));
}

void TVLRSymCircle::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo["CX"] = Coord(GetPointX(1));
    jo["CY"] = Coord(GetPointY(1));
    jo["R"] = Coord(GetPointX(3));
}

void TVLRSymCircle::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteInt64(fX1);
    bW.WriteInt64(fY1);
    bW.WriteInt64(fR);
}

void TVLRSymCircle::ReadData(int16_t, TBinaryReader& bR) {
    fX1 = ClampBaseCoord(bR.ReadInt64());
    fY1 = ClampBaseCoord(bR.ReadInt64());
    fR = ClampBaseCoord(bR.ReadInt64());
}

bool TVLRSymCircle::LoadJson(const TJson& aJson) {
    if (!JsonHasKeys(aJson, {"CX", "CY", "R"})) return false;
    SetPointX(1, JsonSingle(aJson, "CX"));
    SetPointY(1, JsonSingle(aJson, "CY"));
    SetPointX(3, JsonSingle(aJson, "R"));
    return true;
}

void TVLRSymSector::SetStart(float a) {
    if (a == fStart) return;
    fStart = (a >= -359.0f && a <= 359.0f) ? a : 359.0f;
    if (std::abs(fStart) + fSweep > 360.0f) fSweep = 360.0f - std::abs(fStart);
}

void TVLRSymSector::SetSweep(float s) {
    if (s == fSweep) return;
    if (s < 0.0f)
        fSweep = 0.0f;
    else if (std::abs(fStart) + s > 360.0f)
        fSweep = 360.0f - std::abs(fStart);
    else if (s == s)
        fSweep = s;
}

void TVLRSymSector::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo["CX"] = Coord(GetPointX(1));
    jo["CY"] = Coord(GetPointY(1));
    jo["R"] = Coord(GetPointX(3));
    jo["Start"] = JsonFromSingle(fStart);
    jo["Sweep"] = JsonFromSingle(fSweep);
}

void TVLRSymSector::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteInt64(fX1);
    bW.WriteInt64(fY1);
    bW.WriteInt64(fR);
    bW.WriteSingle(fStart);
    bW.WriteSingle(fSweep);
}

void TVLRSymSector::ReadData(int16_t, TBinaryReader& bR) {
    fX1 = ClampBaseCoord(bR.ReadInt64());
    fY1 = ClampBaseCoord(bR.ReadInt64());
    fR = ClampBaseCoord(bR.ReadInt64());
    fStart = bR.ReadSingle();
    fSweep = bR.ReadSingle();
}

bool TVLRSymSector::LoadJson(const TJson& aJson) {
    if (!JsonHasKeys(aJson, {"CX", "CY", "R", "Start", "Sweep"})) return false;
    SetPointX(1, JsonSingle(aJson, "CX"));
    SetPointY(1, JsonSingle(aJson, "CY"));
    SetPointX(3, JsonSingle(aJson, "R"));
    fStart = JsonSingle(aJson, "Start");
    fSweep = JsonSingle(aJson, "Sweep");
    return true;
}

// --- Ellipse -------------------------------------------------------------------------------

float TVLRSymEllipse::GetPointX(int32_t Index) const {
    return OwnerValue(*this, Index == 3 ? fRX : fX1);
}
float TVLRSymEllipse::GetPointY(int32_t Index) const {
    return OwnerValue(*this, Index == 3 ? fRY : fY1);
}
void TVLRSymEllipse::SetPointX(int32_t Index, float aValue) {
    if (Index == 1)
        fX1 = OwnerBase(*this, aValue);
    else if (Index == 3)
        fRX = OwnerBase(*this, aValue);
}
void TVLRSymEllipse::SetPointY(int32_t Index, float aValue) {
    if (Index == 1)
        fY1 = OwnerBase(*this, aValue);
    else if (Index == 3)
        fRY = OwnerBase(*this, aValue);
}

void TVLRSymEllipse::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo["CX"] = Coord(GetPointX(1));
    jo["CY"] = Coord(GetPointY(1));
    jo["RX"] = Coord(GetPointX(3));
    jo["RY"] = Coord(GetPointY(3));
}

void TVLRSymEllipse::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteInt64(fX1);
    bW.WriteInt64(fY1);
    bW.WriteInt64(fRX);
    bW.WriteInt64(fRY);
}

void TVLRSymEllipse::ReadData(int16_t, TBinaryReader& bR) {
    fX1 = ClampBaseCoord(bR.ReadInt64());
    fY1 = ClampBaseCoord(bR.ReadInt64());
    fRX = ClampBaseCoord(bR.ReadInt64());
    fRY = ClampBaseCoord(bR.ReadInt64());
}

bool TVLRSymEllipse::LoadJson(const TJson& aJson) {
    if (!JsonHasKeys(aJson, {"CX", "CY", "RX", "RY"})) return false;
    SetPointX(1, JsonSingle(aJson, "CX"));
    SetPointY(1, JsonSingle(aJson, "CY"));
    SetPointX(3, JsonSingle(aJson, "RX"));
    SetPointY(3, JsonSingle(aJson, "RY"));
    return true;
}

void TVLRSymEllipse::OfferExtent(TSymExtent& e) const {
    e.X(i64::Sub(fX1, fRX));
    e.Y(i64::Sub(fY1, fRY));
    if (e.Translate) return;
    e.X(i64::Add(fX1, fRX));
    e.Y(i64::Add(fY1, fRY));
}

// --- Polyline and Bezier -------------------------------------------------------------------

void TVLRSymPoints::SetNumPoints(int32_t n) {
    fPoints.resize(n < 0 ? 0 : static_cast<size_t>(n));
}

float TVLRSymPoints::GetPointX(int32_t Index) const {
    if (Index < 1 || Index > GetNumPoints()) return 0;
    return OwnerValue(*this, fPoints[static_cast<size_t>(Index - 1)].X);
}
float TVLRSymPoints::GetPointY(int32_t Index) const {
    if (Index < 1 || Index > GetNumPoints()) return 0;
    return OwnerValue(*this, fPoints[static_cast<size_t>(Index - 1)].Y);
}
void TVLRSymPoints::SetPointX(int32_t Index, float aValue) {
    if (Index < 1 || Index > GetNumPoints()) return;
    fPoints[static_cast<size_t>(Index - 1)].X = ClampInt32(OwnerBase(*this, aValue));
}
void TVLRSymPoints::SetPointY(int32_t Index, float aValue) {
    if (Index < 1 || Index > GetNumPoints()) return;
    fPoints[static_cast<size_t>(Index - 1)].Y = ClampInt32(OwnerBase(*this, aValue));
}
int64_t TVLRSymPoints::DeviceX(int32_t aPos) const {
    if (aPos < 1 || aPos > GetNumPoints()) return 0;
    return fPoints[static_cast<size_t>(aPos - 1)].X;
}
int64_t TVLRSymPoints::DeviceY(int32_t aPos) const {
    if (aPos < 1 || aPos > GetNumPoints()) return 0;
    return fPoints[static_cast<size_t>(aPos - 1)].Y;
}

// Every point, control points included: the control polygon holds the curve, so the bounds
// hold it too.
void TVLRSymPoints::OfferExtent(TSymExtent& e) const {
    for (const TKVLk& p : fPoints) {
        e.X(p.X);
        e.Y(p.Y);
    }
}

void TVLRSymPoints::WritePoints(TBinaryWriter& bW, bool aFlag) const {
    const int16_t n = SymCount16(fPoints.size(), "points");
    bW.WriteInt32(fType);
    bW.WriteBoolean(aFlag);
    bW.WriteInt16(n);
    for (const TKVLk& p : fPoints) {
        bW.WriteInt32(p.X);
        bW.WriteInt32(p.Y);
    }
}

bool TVLRSymPoints::ReadPoints(TBinaryReader& bR) {
    const bool flag = bR.ReadBoolean();
    const int32_t n = ReadSymCount16(bR, 8, "point");
    fPoints.resize(static_cast<size_t>(n));
    for (TKVLk& p : fPoints) {
        p.X = bR.ReadInt32();
        p.Y = bR.ReadInt32();
    }
    return flag;
}

void TVLRSymPoints::WritePointsJson(TJson& jo, const char* aFlagKey, bool aFlag) const {
    BeginJson(jo, fType);
    jo[aFlagKey] = aFlag;
    TJson points = TJson::array();
    for (int32_t i = 1; i <= GetNumPoints(); ++i) {
        points.push_back(Coord(GetPointX(i)));
        points.push_back(Coord(GetPointY(i)));
    }
    jo["Points"] = std::move(points);
}

bool TVLRSymPoints::LoadPointsJson(const TJson& aJson, const char* aFlagKey, bool& aFlag) {
    if (!JsonHasKeys(aJson, {aFlagKey, "Points"})) return false;
    const TJson* points = JsonArray(aJson, "Points");
    const size_t count = points ? points->size() : 0;
    // More points than the binary form can count could never be saved.
    if (count % 2 != 0 || count / 2 > static_cast<size_t>(INT16_MAX)) return false;
    aFlag = JsonBool(aJson, aFlagKey);
    SetNumPoints(static_cast<int32_t>(count / 2));
    for (size_t i = 0; i < count / 2; ++i) {
        SetPointX(static_cast<int32_t>(i + 1), JsonToSingle((*points)[2 * i]));
        SetPointY(static_cast<int32_t>(i + 1), JsonToSingle((*points)[2 * i + 1]));
    }
    return true;
}

void TVLRSymPolyline::WriteJson(TJson& jo) const {
    WritePointsJson(jo, "Polygon", fPolygon);
}
void TVLRSymPolyline::WriteData(TBinaryWriter& bW) const {
    WritePoints(bW, fPolygon);
}
void TVLRSymPolyline::ReadData(int16_t, TBinaryReader& bR) {
    fPolygon = ReadPoints(bR);
}
bool TVLRSymPolyline::LoadJson(const TJson& aJson) {
    return LoadPointsJson(aJson, "Polygon", fPolygon);
}

void TVLRSymBezier::WriteJson(TJson& jo) const {
    WritePointsJson(jo, "Close", fClose);
}
void TVLRSymBezier::WriteData(TBinaryWriter& bW) const {
    WritePoints(bW, fClose);
}
void TVLRSymBezier::ReadData(int16_t, TBinaryReader& bR) {
    fClose = ReadPoints(bR);
}
bool TVLRSymBezier::LoadJson(const TJson& aJson) {
    return LoadPointsJson(aJson, "Close", fClose);
}

// --- Arc -----------------------------------------------------------------------------------

float TVLRSymArc::GetPointX(int32_t Index) const {
    return OwnerValue(*this, Index == 2 ? fX2 : (Index == 3 ? fX3 : fX1));
}
float TVLRSymArc::GetPointY(int32_t Index) const {
    return OwnerValue(*this, Index == 2 ? fY2 : (Index == 3 ? fY3 : fY1));
}
void TVLRSymArc::SetPointX(int32_t Index, float aValue) {
    (Index == 2 ? fX2 : (Index == 3 ? fX3 : fX1)) = OwnerBase(*this, aValue);
}
void TVLRSymArc::SetPointY(int32_t Index, float aValue) {
    (Index == 2 ? fY2 : (Index == 3 ? fY3 : fY1)) = OwnerBase(*this, aValue);
}

int64_t TVLRSymArc::DeviceX(int32_t aPos) const {
    switch (aPos) {
    case 2: return fX2;
    case 3: return fX3;
    case 4: return i64::Sub(fBaseX, fBaseRadio);
    case 5: return i64::Add(fBaseX, fBaseRadio);
    default: return fX1;
    }
}
int64_t TVLRSymArc::DeviceY(int32_t aPos) const {
    switch (aPos) {
    case 2: return fY2;
    case 3: return fY3;
    case 4: return i64::Sub(fBaseY, fBaseRadio);
    case 5: return i64::Add(fBaseY, fBaseRadio);
    default: return fY1;
    }
}
int32_t TVLRSymArc::PrintX(int32_t aPos, const TVLRBaseDraw& drw) const {
    return fOwner->PrintX(aPos == 2 ? fX2 : (aPos == 3 ? fX3 : fX1), drw);
}
int32_t TVLRSymArc::PrintY(int32_t aPos, const TVLRBaseDraw& drw) const {
    return fOwner->PrintY(aPos == 2 ? fY2 : (aPos == 3 ? fY3 : fY1), drw);
}

void TVLRSymArc::CalcPoints() {
    if (!TDraw2D::ArcThreePoints(fX1, fY1, fX2, fY2, fX3, fY3, fBaseX, fBaseY, fBaseRadio,
                                 fStartAngle, fEndAngle, fSweepAngle, fClockWise))
        return;
    fStartAngle = fStartAngle * 180.0 / std::numbers::pi;
    fSweepAngle = fSweepAngle * 180.0 / std::numbers::pi;
}

void TVLRSymArc::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo["X1"] = Coord(GetPointX(1));
    jo["Y1"] = Coord(GetPointY(1));
    jo["X2"] = Coord(GetPointX(2));
    jo["Y2"] = Coord(GetPointY(2));
    jo["X3"] = Coord(GetPointX(3));
    jo["Y3"] = Coord(GetPointY(3));
}

void TVLRSymArc::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteInt64(fX1);
    bW.WriteInt64(fY1);
    bW.WriteInt64(fX2);
    bW.WriteInt64(fY2);
    bW.WriteInt64(fX3);
    bW.WriteInt64(fY3);
}

void TVLRSymArc::ReadData(int16_t, TBinaryReader& bR) {
    fX1 = ClampBaseCoord(bR.ReadInt64());
    fY1 = ClampBaseCoord(bR.ReadInt64());
    fX2 = ClampBaseCoord(bR.ReadInt64());
    fY2 = ClampBaseCoord(bR.ReadInt64());
    fX3 = ClampBaseCoord(bR.ReadInt64());
    fY3 = ClampBaseCoord(bR.ReadInt64());
    CalcPoints();
}

bool TVLRSymArc::LoadJson(const TJson& aJson) {
    if (!JsonHasKeys(aJson, {"X1", "X2", "X3", "Y1", "Y2", "Y3"})) return false;
    for (int32_t i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        SetPointX(i, JsonSingle(aJson, "X" + n));
        SetPointY(i, JsonSingle(aJson, "Y" + n));
    }
    CalcPoints();
    return true;
}

void TVLRSymArc::OfferExtent(TSymExtent& e) const {
    e.X(fX1);
    e.X(fX2);
    e.X(fX3);
    e.Y(fY1);
    e.Y(fY2);
    e.Y(fY3);
}

// --- Text ----------------------------------------------------------------------------------

float TVLRSymText::GetPointX(int32_t) const {
    return OwnerValue(*this, fX1);
}
float TVLRSymText::GetPointY(int32_t) const {
    return OwnerValue(*this, fY1);
}
void TVLRSymText::SetPointX(int32_t Index, float aValue) {
    if (Index == 1) fX1 = OwnerBase(*this, aValue);
}
void TVLRSymText::SetPointY(int32_t Index, float aValue) {
    if (Index == 1) fY1 = OwnerBase(*this, aValue);
}

void TVLRSymText::SetAngle(float a) {
    if (a == fAngle) return;
    fAngle = (a >= 0.0f && a <= 360.0f) ? a : 0.0f;
}

TKVTHorzAlign TVLRSymText::HorzAlign() const {
    return fHorzAlign >= haLeft && fHorzAlign <= haJustify ? static_cast<TKVTHorzAlign>(fHorzAlign)
                                                           : haLeft;
}
TKVTVertAlign TVLRSymText::VertAlign() const {
    return fVertAlign >= vaTop && fVertAlign <= vaBottom ? static_cast<TKVTVertAlign>(fVertAlign)
                                                         : vaTop;
}

void TVLRSymText::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo["X1"] = Coord(GetPointX(1));
    jo["Y1"] = Coord(GetPointY(1));
    jo["Angle"] = JsonFromSingle(fAngle);
    jo["Text"] = JsonFromQString(fText);
    jo["AlignHorz"] = fHorzAlign;
    jo["AlignVert"] = fVertAlign;
}

void TVLRSymText::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteInt64(fX1);
    bW.WriteInt64(fY1);
    bW.WriteSingle(fAngle);
    bW.WriteString(fText);
    bW.WriteInt16(fHorzAlign);
    bW.WriteInt16(fVertAlign);
}

void TVLRSymText::ReadData(int16_t, TBinaryReader& bR) {
    fX1 = ClampBaseCoord(bR.ReadInt64());
    fY1 = ClampBaseCoord(bR.ReadInt64());
    fAngle = bR.ReadSingle();
    fText = bR.ReadString();
    fHorzAlign = bR.ReadInt16();
    fVertAlign = bR.ReadInt16();
}

bool TVLRSymText::LoadJson(const TJson& aJson) {
    if (!JsonHasKeys(aJson, {"Text", "AlignHorz", "AlignVert", "X1", "Y1", "Angle"})) return false;
    SetPointX(1, JsonSingle(aJson, "X1"));
    SetPointY(1, JsonSingle(aJson, "Y1"));
    SetAngle(JsonSingle(aJson, "Angle"));
    fText = JsonString(aJson, "Text");
    fHorzAlign = static_cast<int16_t>(ClampInt16(JsonInt64(aJson, "AlignHorz")));
    fVertAlign = static_cast<int16_t>(ClampInt16(JsonInt64(aJson, "AlignVert")));
    return true;
}

void TVLRSymText::OfferExtent(TSymExtent& e) const {
    e.X(fX1);
    e.Y(fY1);
}

} // namespace kvt
