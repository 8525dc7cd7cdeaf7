#pragma once

// The geometry records of a definition: line, rectangle, circle, sector, ellipse, polyline,
// Bezier path, three-point arc and text. Coordinates are base values; the indexed point
// accessors speak the owner's unit and the device conversions go through the owner's.

#include "core/symbols/SymRecord.h"

#include <vector>

namespace kvt {

// Collects the values a geometry record offers to its owner's bounds (every value) or
// translation (only the smallest X and Y, never above 0).
struct TSymExtent {
    explicit TSymExtent(bool aTranslate) : Translate(aTranslate) {}
    void X(int64_t v);
    void Y(int64_t v);

    bool Translate;
    bool HasX = false;
    bool HasY = false;
    TKVTRect Bounds;
    int64_t Tx = 0;
    int64_t Ty = 0;
};

// What the geometry records share: the point chosen by a device position, drawn, printed and
// measured through the owner's conversions, and the values offered to the owner's extent.
class TVLRSymShape : public TVLRBaseSym {
public:
    using TVLRBaseSym::TVLRBaseSym;

    float DrawX(int32_t aPos, const TVLRBaseDraw& drw) const override;
    int32_t PrintX(int32_t aPos, const TVLRBaseDraw& drw) const override;
    float DrawY(int32_t aPos, const TVLRBaseDraw& drw) const override;
    int32_t PrintY(int32_t aPos, const TVLRBaseDraw& drw) const override;
    float PointMMX(int32_t aPos, const TVLRBaseDraw& drw) const override;
    float PointMMY(int32_t aPos, const TVLRBaseDraw& drw) const override;

    virtual void OfferExtent(TSymExtent& aExtent) const = 0;

protected:
    // The base value chosen by a device position.
    virtual int64_t DeviceX(int32_t aPos) const = 0;
    virtual int64_t DeviceY(int32_t aPos) const = 0;
    // The ellipse, arc and text measure nothing in millimetres.
    virtual bool HasPointMM() const { return true; }
};

class TVLRSymLine : public TVLRSymOf<TVLRSymLine, TVLRSymShape> {
public:
    explicit TVLRSymLine(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syLine) {}
    float GetPointX(int32_t Index) const override;
    void SetPointX(int32_t Index, float aValue) override;
    float GetPointY(int32_t Index) const override;
    void SetPointY(int32_t Index, float aValue) override;
    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);
    void OfferExtent(TSymExtent& aExtent) const override;

    int64_t fX1 = 0, fX2 = 0, fY1 = 0, fY2 = 0;

protected:
    int64_t DeviceX(int32_t aPos) const override { return aPos == 2 ? fX2 : fX1; }
    int64_t DeviceY(int32_t aPos) const override { return aPos == 2 ? fY2 : fY1; }
};

// Index 3 of the point accessors is the corner radius.
class TVLRSymRect : public TVLRSymOf<TVLRSymRect, TVLRSymShape> {
public:
    explicit TVLRSymRect(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syRectangle) {}
    float GetPointX(int32_t Index) const override;
    void SetPointX(int32_t Index, float aValue) override;
    float GetPointY(int32_t Index) const override;
    void SetPointY(int32_t Index, float aValue) override;
    // "Radio" follows "Y2" when the corner is rounded; a missing "Radio" reads as square.
    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);
    void OfferExtent(TSymExtent& aExtent) const override;

    int64_t fX1 = 0, fX2 = 0, fY1 = 0, fY2 = 0, fRadio = 0;

protected:
    int64_t DeviceX(int32_t aPos) const override;
    int64_t DeviceY(int32_t aPos) const override;
};

// Centre (index 1) and radius (index 3); sectors add start and sweep in degrees.
class TVLRSymRound : public TVLRSymShape {
public:
    using TVLRSymShape::TVLRSymShape;
    float GetPointX(int32_t Index) const override;
    void SetPointX(int32_t Index, float aValue) override;
    float GetPointY(int32_t Index) const override;
    void SetPointY(int32_t Index, float aValue) override;
    void OfferExtent(TSymExtent& aExtent) const override;

    int64_t fX1 = 0, fY1 = 0, fR = 0;

protected:
    int64_t DeviceX(int32_t aPos) const override { return aPos == 3 ? fR : fX1; }
    int64_t DeviceY(int32_t aPos) const override { return aPos == 3 ? fR : fY1; }
};

class TVLRSymCircle : public TVLRSymOf<TVLRSymCircle, TVLRSymRound> {
public:
    explicit TVLRSymCircle(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syCircle) {}
    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);
};

class TVLRSymSector : public TVLRSymOf<TVLRSymSector, TVLRSymRound> {
public:
    explicit TVLRSymSector(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, sySector) {}
    float Start() const { return fStart; }
    float Sweep() const { return fSweep; }
    // The start within -359 to 359 (else 359) and the sweep within 0 to 360 - |start|.
    void SetStart(float a);
    void SetSweep(float s);
    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    // "Start" and "Sweep" as given, without the setters' limits.
    bool LoadJson(const TJson& aJson);

    float fStart = 0;
    float fSweep = 360;
};

class TVLRSymEllipse : public TVLRSymOf<TVLRSymEllipse, TVLRSymShape> {
public:
    explicit TVLRSymEllipse(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syEllipse) {}
    float GetPointX(int32_t Index) const override;
    void SetPointX(int32_t Index, float aValue) override;
    float GetPointY(int32_t Index) const override;
    void SetPointY(int32_t Index, float aValue) override;
    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);
    void OfferExtent(TSymExtent& aExtent) const override;

    int64_t fX1 = 0, fY1 = 0, fRX = 0, fRY = 0;

protected:
    int64_t DeviceX(int32_t aPos) const override { return aPos == 3 ? fRX : fX1; }
    int64_t DeviceY(int32_t aPos) const override { return aPos == 3 ? fRY : fY1; }
    bool HasPointMM() const override { return false; }
};

// Points of Int32 pairs: the polyline (closed when a polygon) and the cubic Bezier path
// (start point, then control, control, end per segment).
class TVLRSymPoints : public TVLRSymShape {
public:
    using TVLRSymShape::TVLRSymShape;
    int32_t GetNumPoints() const { return static_cast<int32_t>(fPoints.size()); }
    int32_t NumPoints() const { return GetNumPoints(); }
    // New points are (0, 0); points beyond n are dropped.
    void SetNumPoints(int32_t n);
    float GetPointX(int32_t Index) const override;
    void SetPointX(int32_t Index, float aValue) override;
    float GetPointY(int32_t Index) const override;
    void SetPointY(int32_t Index, float aValue) override;
    void OfferExtent(TSymExtent& aExtent) const override;

    std::vector<TKVLk> fPoints;

protected:
    int64_t DeviceX(int32_t aPos) const override;
    int64_t DeviceY(int32_t aPos) const override;
    // aFlag, Int16 count, the points.
    void WritePoints(TBinaryWriter& bW, bool aFlag) const;
    bool ReadPoints(TBinaryReader& bR);
    void WritePointsJson(TJson& jo, const char* aFlagKey, bool aFlag) const;
    // Answers false for a missing key or an odd number of values.
    bool LoadPointsJson(const TJson& aJson, const char* aFlagKey, bool& aFlag);
};

class TVLRSymPolyline : public TVLRSymOf<TVLRSymPolyline, TVLRSymPoints> {
public:
    explicit TVLRSymPolyline(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syPolyline) {}
    bool IsPolygon() const { return fPolygon; }
    void SetIsPolygon(bool aValue) { fPolygon = aValue; }
    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);

    bool fPolygon = false;
};

class TVLRSymBezier : public TVLRSymOf<TVLRSymBezier, TVLRSymPoints> {
public:
    explicit TVLRSymBezier(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syBezier) {}
    bool Close() const { return fClose; }
    void SetClose(bool aValue) { fClose = aValue; }
    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);

    bool fClose = false;
};

// The arc from point 1 through point 2 to point 3, with its circle computed once by CalcPoints.
class TVLRSymArc : public TVLRSymOf<TVLRSymArc, TVLRSymShape> {
public:
    explicit TVLRSymArc(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syArc) {}
    float GetPointX(int32_t Index) const override;
    void SetPointX(int32_t Index, float aValue) override;
    float GetPointY(int32_t Index) const override;
    void SetPointY(int32_t Index, float aValue) override;
    // Printing knows only the three points.
    int32_t PrintX(int32_t aPos, const TVLRBaseDraw& drw) const override;
    int32_t PrintY(int32_t aPos, const TVLRBaseDraw& drw) const override;
    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);
    void OfferExtent(TSymExtent& aExtent) const override;

    // Centre, radius and angles from the three points: start and sweep in degrees, end in
    // radians. Collinear points leave every computed field as it was.
    void CalcPoints();

    int64_t BaseX() const { return fBaseX; }
    int64_t BaseY() const { return fBaseY; }
    int64_t BaseRadio() const { return fBaseRadio; }
    double StartAngle() const { return fStartAngle; }
    double EndAngle() const { return fEndAngle; }
    double SweepAngle() const { return fSweepAngle; }
    bool ClockWise() const { return fClockWise; }

    int64_t fX1 = 0, fX2 = 0, fX3 = 0, fY1 = 0, fY2 = 0, fY3 = 0;

protected:
    int64_t DeviceX(int32_t aPos) const override;
    int64_t DeviceY(int32_t aPos) const override;
    bool HasPointMM() const override { return false; }

private:
    double fStartAngle = 0, fSweepAngle = 0, fEndAngle = 0;
    bool fClockWise = false;
    int64_t fBaseX = 0, fBaseY = 0, fBaseRadio = 0;
};

// A text at its anchor, rotated by Angle degrees. The alignment ordinals are kept as read.
class TVLRSymText : public TVLRSymOf<TVLRSymText, TVLRSymShape> {
public:
    explicit TVLRSymText(TVLRBaseLibSymbol* aOwner) : TVLRSymOf(aOwner, syText) {}
    float GetPointX(int32_t Index) const override;
    void SetPointX(int32_t Index, float aValue) override;
    float GetPointY(int32_t Index) const override;
    void SetPointY(int32_t Index, float aValue) override;
    void WriteJson(TJson& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int16_t aVersion, TBinaryReader& bR) override;
    bool LoadJson(const TJson& aJson);
    void OfferExtent(TSymExtent& aExtent) const override;

    const QString& Text() const { return fText; }
    void SetText(const QString& aValue) { fText = aValue; }
    float Angle() const { return fAngle; }
    // Within 0 to 360, else 0.
    void SetAngle(float a);
    // haLeft / vaTop for an ordinal this build does not know.
    TKVTHorzAlign HorzAlign() const;
    TKVTVertAlign VertAlign() const;
    void SetHorzAlign(TKVTHorzAlign aValue) { fHorzAlign = aValue; }
    void SetVertAlign(TKVTVertAlign aValue) { fVertAlign = aValue; }

    int64_t fX1 = 0, fY1 = 0;
    QString fText;
    float fAngle = 0;
    int16_t fHorzAlign = haLeft;
    int16_t fVertAlign = vaTop;

protected:
    int64_t DeviceX(int32_t) const override { return fX1; }
    int64_t DeviceY(int32_t) const override { return fY1; }
    bool HasPointMM() const override { return false; }
};

} // namespace kvt
