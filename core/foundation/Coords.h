#pragma once

// The coordinate records shared by the whole system, and the editor's small value records.
// Lengths are base values: Int64 micrometres at drawing scale 1. Coordinate sums and
// differences wrap around on overflow (see i64 in Units.h) instead of being undefined.

#include "core/foundation/BaseDraw.h"
#include "core/foundation/Types.h"
#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"

#include <QPoint>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace kvt {

// A point of two base values: the point of an item.
struct TKVTPto {
    int64_t bX = 0;
    int64_t bY = 0;

    // Display values in unit (a value outside TKVTUnits reads as millimetres).
    float GetX(TKVTUnits unit) const { return GetValue(bX, unit); }
    float GetY(TKVTUnits unit) const { return GetValue(bY, unit); }

    // Store Round(value x factor). A unit outside TKVTUnits leaves the point unchanged.
    void SetX(float x, TKVTUnits unit) {
        if (IsValidUnit(unit)) bX = kvt::SetValue(x, unit);
    }
    void SetY(float y, TKVTUnits unit) {
        if (IsValidUnit(unit)) bY = kvt::SetValue(y, unit);
    }
    void SetValues(float x, float y, TKVTUnits unit) {
        SetX(x, unit);
        SetY(y, unit);
    }
    static TKVTPto Define(float x, float y, TKVTUnits unit) {
        TKVTPto p;
        p.SetValues(x, y, unit);
        return p;
    }
    static TKVTPto DefineBase(int64_t x, int64_t y) { return TKVTPto{x, y}; }

    // Move by display values or by base values.
    void Move(float x, float y, TKVTUnits unit) {
        if (!IsValidUnit(unit)) return;
        bX = i64::Add(bX, kvt::SetValue(x, unit));
        bY = i64::Add(bY, kvt::SetValue(y, unit));
    }
    void BaseMove(int64_t mX, int64_t mY) {
        bX = i64::Add(bX, mX);
        bY = i64::Add(bY, mY);
    }

    void Reset() { bX = bY = 0; }
    bool SamePto(int64_t x, int64_t y) const { return bX == x && bY == y; }
    void SetBase(int64_t x, int64_t y) {
        bX = x;
        bY = y;
    }
    void SetBaseX(int64_t x) { bX = x; }
    void SetBaseY(int64_t y) { bY = y; }
    void SetValue(const TKVTPto& p) { *this = p; }

    // A pixel length at resolution dpi as a base value: Round(px x 25400 / dpi). A resolution of
    // 0 leaves the point unchanged.
    void SetDpIBaseX(float px, int32_t dpi) {
        if (dpi != 0) bX = Round(static_cast<double>(px) * 25400.0 / dpi);
    }
    void SetDpIBaseY(float py, int32_t dpi) {
        if (dpi != 0) bY = Round(static_cast<double>(py) * 25400.0 / dpi);
    }

    // A base value in pixels at resolution dpi: Round(value x dpi / 25400), product in Int64.
    static int32_t GetDraw(int64_t value, int32_t dpi) {
        return ClampInt32(Round(static_cast<double>(i64::Mul(value, dpi)) / 25400.0));
    }

    // Screen pixels through a renderer state: (b / (DrawScale x 25400)) x Dpi.
    float DrawX(const TVLRBaseDraw& draw) const { return draw.DrawBase(bX, draw.Dpix()); }
    float DrawY(const TVLRBaseDraw& draw) const { return draw.DrawBase(bY, draw.Dpiy()); }
    // The same after adding gap (a base value).
    float DrawGapX(int64_t gap, const TVLRBaseDraw& draw) const {
        return draw.DrawBase(i64::Add(bX, gap), draw.Dpix());
    }
    float DrawGapY(int64_t gap, const TVLRBaseDraw& draw) const {
        return draw.DrawBase(i64::Add(bY, gap), draw.Dpiy());
    }
    // Whole printer dots: Round((b x Dpi) / (DrawScale x 25400)), product in Int64.
    int32_t PrintX(const TVLRBaseDraw& draw) const { return draw.PrintFromBase(bX, draw.Dpix()); }
    int32_t PrintY(const TVLRBaseDraw& draw) const { return draw.PrintFromBase(bY, draw.Dpiy()); }
};

// A plain pair of Int64 values.
struct TKVTPt64 {
    int64_t bX = 0;
    int64_t bY = 0;
};

// An Int64 point with arithmetic.
struct TKVTPto64 {
    int64_t X = 0;
    int64_t Y = 0;

    constexpr TKVTPto64() = default;
    constexpr TKVTPto64(int64_t AX, int64_t AY) : X(AX), Y(AY) {}
    static constexpr TKVTPto64 Create(int64_t AX, int64_t AY) { return {AX, AY}; }
    static constexpr TKVTPto64 Create(const TKVTPto64& p) { return p; }
    static constexpr TKVTPto64 Zero() { return {}; }

    friend constexpr bool operator==(const TKVTPto64& a, const TKVTPto64& b) {
        return a.X == b.X && a.Y == b.Y;
    }
    friend constexpr TKVTPto64 operator+(const TKVTPto64& a, const TKVTPto64& b) {
        return {i64::Add(a.X, b.X), i64::Add(a.Y, b.Y)};
    }
    friend constexpr TKVTPto64 operator-(const TKVTPto64& a, const TKVTPto64& b) {
        return {i64::Sub(a.X, b.X), i64::Sub(a.Y, b.Y)};
    }

    // Sum and difference; the point itself is unchanged.
    constexpr TKVTPto64 Add(const TKVTPto64& p) const { return *this + p; }
    constexpr TKVTPto64 Subtract(const TKVTPto64& p) const { return *this - p; }

    constexpr void Offset(int64_t DX, int64_t DY) {
        X = i64::Add(X, DX);
        Y = i64::Add(Y, DY);
    }
    constexpr void Offset(const TKVTPto64& p) { Offset(p.X, p.Y); }
    constexpr void SetLocation(int64_t AX, int64_t AY) {
        X = AX;
        Y = AY;
    }
    constexpr void SetLocation(const TKVTPto64& p) { *this = p; }
    constexpr bool IsZero() const { return X == 0 && Y == 0; }

    // Euclidean distance, the differences taken in Double.
    double Distance(const TKVTPto64& p2) const {
        const double dx = static_cast<double>(p2.X) - static_cast<double>(X);
        const double dy = static_cast<double>(p2.Y) - static_cast<double>(Y);
        return std::sqrt(dx * dx + dy * dy);
    }
    static bool PointInCircle(const TKVTPto64& point, const TKVTPto64& center, int64_t radius) {
        return static_cast<double>(radius) >= point.Distance(center);
    }
    // Direction from APoint to this point in radians, -pi to pi.
    float Angle(const TKVTPto64& APoint) const {
        return static_cast<float>(
            std::atan2(static_cast<double>(Y) - static_cast<double>(APoint.Y),
                       static_cast<double>(X) - static_cast<double>(APoint.X)));
    }
};

// A rectangle of four base values. TopLeft and BottomRight read and write the corners.
struct TKVTRect {
    int64_t Left = 0;
    int64_t Top = 0;
    int64_t Right = 0;
    int64_t Bottom = 0;

    constexpr TKVTRect() = default;
    constexpr TKVTRect(int64_t ALeft, int64_t ATop, int64_t ARight, int64_t ABottom)
        : Left(ALeft), Top(ATop), Right(ARight), Bottom(ABottom) {}
    static constexpr TKVTRect Create(int64_t ALeft, int64_t ATop, int64_t ARight, int64_t ABottom) {
        return {ALeft, ATop, ARight, ABottom};
    }
    static constexpr TKVTRect Create(const TKVTPto64& origin, int32_t width, int32_t height) {
        return {origin.X, origin.Y, i64::Add(origin.X, width), i64::Add(origin.Y, height)};
    }

    constexpr TKVTPto64 TopLeft() const { return {Left, Top}; }
    constexpr void SetTopLeft(const TKVTPto64& p) {
        Left = p.X;
        Top = p.Y;
    }
    constexpr TKVTPto64 BottomRight() const { return {Right, Bottom}; }
    constexpr void SetBottomRight(const TKVTPto64& p) {
        Right = p.X;
        Bottom = p.Y;
    }

    constexpr int64_t Width() const { return i64::Sub(Right, Left); }
    constexpr int64_t Height() const { return i64::Sub(Bottom, Top); }
    constexpr int64_t GetWidth() const { return Width(); }
    constexpr int64_t GetHeight() const { return Height(); }
    constexpr void SetWidth(int64_t w) { Right = i64::Add(Left, w); }
    constexpr void SetHeight(int64_t h) { Bottom = i64::Add(Top, h); }

    static constexpr TKVTRect Empty() { return {}; }
    // The smallest rectangle around the points, from the first one (so points wholly at
    // negative coordinates keep their real box); the points must not be empty.
    static constexpr TKVTRect BoundsOf(std::span<const TKVTPto> aPoints) {
        TKVTRect r(aPoints.front().bX, aPoints.front().bY, aPoints.front().bX, aPoints.front().bY);
        for (const TKVTPto& p : aPoints) {
            r.Left = std::min(r.Left, p.bX);
            r.Top = std::min(r.Top, p.bY);
            r.Right = std::max(r.Right, p.bX);
            r.Bottom = std::max(r.Bottom, p.bY);
        }
        return r;
    }
    // Marks the rectangle unset: all four fields -1.
    constexpr void EmptyRect() { Left = Top = Right = Bottom = -1; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr void NormalizeRect() {
        if (Top > Bottom) std::swap(Top, Bottom);
        if (Left > Right) std::swap(Left, Right);
    }

    // Left and top edges inside, right and bottom edges outside.
    constexpr bool Contains(int64_t DX, int64_t DY) const {
        return Left <= DX && DX < Right && Top <= DY && DY < Bottom;
    }
    constexpr bool Contains(const TKVTPto64& p) const { return Contains(p.X, p.Y); }
    // R lies within, edges included.
    constexpr bool Contains(const TKVTRect& r) const {
        return Left <= r.Left && r.Right <= Right && Top <= r.Top && r.Bottom <= Bottom;
    }
    constexpr bool IntersectsWith(const TKVTRect& r) const {
        return Left < r.Right && Right > r.Left && Top < r.Bottom && Bottom > r.Top;
    }

    // The common part of r1 and r2; all zero when they do not overlap. Returns whether the
    // result is not empty.
    static constexpr bool IntersectRect(TKVTRect& rect, const TKVTRect& r1, const TKVTRect& r2) {
        rect = {std::max(r1.Left, r2.Left), std::max(r1.Top, r2.Top), std::min(r1.Right, r2.Right),
                std::min(r1.Bottom, r2.Bottom)};
        if (rect.IsEmpty()) rect = {};
        return !rect.IsEmpty();
    }
    // r1 extended by r2 unless r2 is empty; all zero when the result is empty. Returns whether
    // the result is not empty.
    static constexpr bool UnionRect(TKVTRect& rect, const TKVTRect& r1, const TKVTRect& r2) {
        rect = r1;
        if (!r2.IsEmpty()) {
            rect.Left = std::min(rect.Left, r2.Left);
            rect.Top = std::min(rect.Top, r2.Top);
            rect.Right = std::max(rect.Right, r2.Right);
            rect.Bottom = std::max(rect.Bottom, r2.Bottom);
        }
        if (rect.IsEmpty()) rect = {};
        return !rect.IsEmpty();
    }
    static constexpr TKVTRect Intersect(const TKVTRect& r1, const TKVTRect& r2) {
        TKVTRect r;
        IntersectRect(r, r1, r2);
        return r;
    }
    static constexpr TKVTRect Union(const TKVTRect& r1, const TKVTRect& r2) {
        TKVTRect r;
        UnionRect(r, r1, r2);
        return r;
    }
    constexpr void Intersect(const TKVTRect& r) { *this = Intersect(*this, r); }
    constexpr void Union(const TKVTRect& r) { *this = Union(*this, r); }
    friend constexpr TKVTRect operator*(const TKVTRect& a, const TKVTRect& b) {
        return Intersect(a, b);
    }
    friend constexpr TKVTRect operator+(const TKVTRect& a, const TKVTRect& b) {
        return Union(a, b);
    }
    friend constexpr bool operator==(const TKVTRect&, const TKVTRect&) = default;

    constexpr void Offset(int64_t DX, int64_t DY) {
        Left = i64::Add(Left, DX);
        Right = i64::Add(Right, DX);
        Top = i64::Add(Top, DY);
        Bottom = i64::Add(Bottom, DY);
    }
    constexpr void Inflate(int64_t DX, int64_t DY) { Inflate(DX, DY, DX, DY); }
    constexpr void Inflate(int64_t DL, int64_t DT, int64_t DR, int64_t DB) {
        Left = i64::Sub(Left, DL);
        Top = i64::Sub(Top, DT);
        Right = i64::Add(Right, DR);
        Bottom = i64::Add(Bottom, DB);
    }
};

// A point that can be marked invalid. Define and the operators leave or derive the flag (an
// arithmetic result is valid when its operands are); a point made from an integer point is
// valid; InValid() is (0, 0) marked invalid.
struct TKVTBPoint {
    int64_t X = 0;
    int64_t Y = 0;
    bool IsValid = false;

    constexpr TKVTBPoint() = default;
    constexpr TKVTBPoint(int64_t AX, int64_t AY, bool AValid = true)
        : X(AX), Y(AY), IsValid(AValid) {}
    // An integer point converts implicitly.
    constexpr TKVTBPoint(const QPoint& p) : X(p.x()), Y(p.y()), IsValid(true) {}

    constexpr void Define(int64_t bX, int64_t bY) {
        X = bX;
        Y = bY;
    }
    constexpr void Valid(int64_t bX, int64_t bY) {
        X = bX;
        Y = bY;
        IsValid = true;
    }
    static constexpr TKVTBPoint InValid() { return {0, 0, false}; }

    friend constexpr TKVTBPoint operator+(const TKVTBPoint& a, const TKVTBPoint& b) {
        return {i64::Add(a.X, b.X), i64::Add(a.Y, b.Y), a.IsValid && b.IsValid};
    }
    friend constexpr TKVTBPoint operator-(const TKVTBPoint& a, const TKVTBPoint& b) {
        return {i64::Sub(a.X, b.X), i64::Sub(a.Y, b.Y), a.IsValid && b.IsValid};
    }
    friend constexpr TKVTBPoint operator-(const TKVTBPoint& a) {
        return {i64::Neg(a.X), i64::Neg(a.Y), a.IsValid};
    }
    // Each product rounded half to even: (5, 7) x 0.5 = (2, 4).
    friend TKVTBPoint operator*(const TKVTBPoint& a, float s) {
        return {Round(static_cast<double>(a.X) * s), Round(static_cast<double>(a.Y) * s),
                a.IsValid};
    }
    friend TKVTBPoint operator*(float s, const TKVTBPoint& a) { return a * s; }
    // Division by 0 returns the point unchanged; otherwise multiplies by the Single reciprocal.
    friend TKVTBPoint operator/(const TKVTBPoint& a, float s) {
        if (s == 0.0f) return a;
        return a * (1.0f / s);
    }
    // X and Y only; IsValid is not compared.
    friend constexpr bool operator==(const TKVTBPoint& a, const TKVTBPoint& b) {
        return a.X == b.X && a.Y == b.Y;
    }
};

// A point of two Singles.
struct TKVTSPoint {
    float X = 0;
    float Y = 0;

    void Define(float x, float y) {
        X = x;
        Y = y;
    }
};

// A pair of Int64 values (results of Int64 geometry).
struct TKVTBase {
    int64_t X = 0;
    int64_t Y = 0;

    static constexpr TKVTBase Create(int64_t bX, int64_t bY) { return TKVTBase{bX, bY}; }

    // Millimetres at drawing scale: X / (scale x 1000). A scale of 0 counts as 1.
    float MMX(int64_t scale) const { return ToMM(X, scale); }
    float MMY(int64_t scale) const { return ToMM(Y, scale); }

private:
    static float ToMM(int64_t v, int64_t scale) {
        return static_cast<float>(static_cast<double>(v) /
                                  (static_cast<double>(scale == 0 ? 1 : scale) * 1000.0));
    }
};

// A base point with its device point.
struct TKVTPtoCr {
    int64_t bX = 0;
    int64_t bY = 0;
    int64_t iX = 0;
    int64_t iY = 0;

    void SetBase(int64_t x, int64_t y, int64_t ix, int64_t iy) {
        bX = x;
        bY = y;
        iX = ix;
        iY = iy;
    }
};

// A reference line of two base points.
struct TKVTRefLine {
    int64_t bX1 = 0;
    int64_t bY1 = 0;
    int64_t bX2 = 0;
    int64_t bY2 = 0;

    void SetBase1(int64_t x, int64_t y) {
        bX1 = x;
        bY1 = y;
    }
    void SetBase2(int64_t x, int64_t y) {
        bX2 = x;
        bY2 = y;
    }
    void Reset() { bX1 = bY1 = bX2 = bY2 = 0; }

    float DrawX1(const TVLRBaseDraw& draw) const { return draw.DrawBase(bX1, draw.Dpix()); }
    float DrawY1(const TVLRBaseDraw& draw) const { return draw.DrawBase(bY1, draw.Dpiy()); }
    float DrawX2(const TVLRBaseDraw& draw) const { return draw.DrawBase(bX2, draw.Dpix()); }
    float DrawY2(const TVLRBaseDraw& draw) const { return draw.DrawBase(bY2, draw.Dpiy()); }
};

// An Int32 point.
struct TKVTk {
    int32_t bX = 0;
    int32_t bY = 0;

    void Reset() { bX = bY = 0; }
    void SetBase(int32_t x, int32_t y) {
        bX = x;
        bY = y;
    }
    void SetValue(const TKVTk& p) { *this = p; }
};

// A picked point in base, integer and Single form; -1 marks it unset.
struct TKVTActPto {
    int64_t bX = 0;
    int64_t bY = 0;
    int32_t iX = 0;
    int32_t iY = 0;
    float sX = 0;
    float sY = 0;

    void DefineBase(int64_t x, int64_t y) {
        bX = x;
        bY = y;
    }
    void DefineInt(int32_t x, int32_t y) {
        iX = x;
        iY = y;
    }
    void DefineSingle(float x, float y) {
        sX = x;
        sY = y;
    }
    void Reset() {
        bX = bY = -1;
        iX = iY = -1;
        sX = sY = -1.0f;
    }
};

// A point of two Doubles.
struct TPoint2D {
    double X = 0;
    double Y = 0;
    TPoint2D() = default;
    TPoint2D(double AX, double AY) : X(AX), Y(AY) {}
    static TPoint2D Create(double AX, double AY) { return {AX, AY}; }
};

// A segment.
struct TEdge {
    TPoint2D P1;
    TPoint2D P2;
};

using TKVTPtoArr = std::array<float, 2>;
using TKVTPtoA = std::vector<TKVTPto>;
using TKVTRefLineA = std::vector<TKVTRefLine>;
using TKVTPtoACr = std::vector<TKVTPtoCr>;

// A snap reference: the current and the last base and device point and the marker shape.
struct TKVTRef {
    int64_t bX = 0;
    int64_t bY = 0;
    int64_t lbX = 0;
    int64_t lbY = 0;
    int32_t pX = 0;
    int32_t pY = 0;
    int32_t lpX = 0;
    int32_t lpY = 0;
    TKVRefType fType = rtyRect;
    TKVRefType oType = rtyRect;
    bool draw = false;
    bool drawed = false;
    bool link = false;

    // Unsets all eight coordinates; draw is cleared only when aDraw is set; oType is kept.
    void Reset(bool aDraw) {
        bX = bY = lbX = lbY = -1;
        pX = pY = lpX = lpY = -1;
        link = false;
        drawed = false;
        fType = rtyRect;
        if (aDraw) draw = false;
    }
    // A snap found at (bX, bY): a new point is remembered and asks to be drawn.
    void FindRef(TKVRefType aType) {
        if (!(lbX == bX && lbY == bY)) {
            lbX = bX;
            lbY = bY;
            draw = true;
        }
        fType = aType;
        link = true;
    }
    // The marker has been drawn at (pX, pY).
    void SetLast() {
        lpX = pX;
        lpY = pY;
        oType = fType;
        drawed = true;
    }
    bool SamePoint() const { return lpX != -1 && pX == lpX && pY == lpY; }
};

// One end of a connector.
struct TKVLink {
    int32_t ID = 0;
    int16_t PosFrom = 0;
    int16_t PosTo = 0;
    int32_t bX = 0;
    int32_t bY = 0;
    int32_t sX = 0;
    int32_t sY = 0;
    bool draw = false;
    TKVLinkType aType = ltDirLine;

    void Reset(bool aDraw, bool aIni) {
        ID = 0;
        if (aIni) {
            PosFrom = PosTo = -1;
            bX = bY = -1;
        }
        if (aDraw) draw = false;
    }
    // The first link point given fills PosFrom, the next PosTo.
    void SetPos(int16_t p) {
        if (PosFrom == -1)
            PosFrom = p;
        else
            PosTo = p;
    }
};

// Numeric input of a point: display values, base values and the previous values.
template <typename TOS> struct TKVTInputT {
    float X = 0;
    float Y = 0;
    float V = 0;
    // 64-bit so that typed positions beyond +-2,147 m do not wrap.
    int64_t BX = 0;
    int64_t BY = 0;
    int64_t BV = 0;
    int64_t OBX = 0;
    int64_t OBY = 0;
    int64_t OBV = 0;
    TOS OSX = 0;
    TOS OSY = 0;
    TOS OSV = 0;
    bool Relative = false;
    bool Polar = false;
    bool Ok = false;

    void Reset() {
        X = Y = V = 0;
        BX = BY = BV = -1;
        OBX = OBY = OBV = -1;
        OSX = OSY = OSV = static_cast<TOS>(-1);
        Relative = Polar = Ok = false;
    }
};
using TKVTInputI = TKVTInputT<int32_t>;
using TKVTInputS = TKVTInputT<float>;

// The in-place numeric editor.
struct TDataEdit {
    int32_t fX = 0;
    int32_t fY = 0;
    int32_t fW = 0;
    int32_t fH = 0;
    float fVal = 0;
    float fInc = 0;
    float fMax = 0;
    float fMin = 0;
    QString sVal;
    QString sCode;
    // The caret, and the other end of the selected text: -1 (or the caret) when none is.
    int32_t fPos = 0;
    int32_t fAnchor = -1;
    int32_t fApos = 0;
    int32_t fAnum = 0;
    TKVTInputType fType = intNone;
    bool fIsAltPress = false;
    bool fAddedUnicode = false;
    bool fEditing = false;

    // Closes the editor; the value, its limits and step and fApos, fAnum are kept.
    void Reset() {
        fX = fY = -1;
        fW = fH = 0;
        sVal.clear();
        sCode.clear();
        fPos = 0;
        fAnchor = -1;
        fType = intNone;
        fIsAltPress = fAddedUnicode = fEditing = false;
    }
    bool HasSelection() const { return fAnchor >= 0 && fAnchor != fPos; }
    // The selected text runs from SelStart to SelEnd; both are the caret when none is.
    int32_t SelStart() const { return HasSelection() ? std::min(fAnchor, fPos) : fPos; }
    int32_t SelEnd() const { return HasSelection() ? std::max(fAnchor, fPos) : fPos; }
    // Whether every character is selected (an empty text has none to select).
    bool AllSelected() const {
        return !sVal.isEmpty() && SelStart() == 0 && SelEnd() == sVal.size();
    }
    // The whole text becomes selected, the caret behind its end.
    void SelectAll() {
        fAnchor = 0;
        fPos = static_cast<int32_t>(sVal.size());
    }
    void Deselect() { fAnchor = -1; }
};

// The drawing configuration of symbol primitives.
struct TKVTDrawConf {
    TAlphaColor fFColor = 0;
    TAlphaColor fBColor = 0;
    TAlphaColor fFontColor = 0;
    bool fFill = false;
    bool fRound = false;
    bool fScalePen = false;
    TKVLineType fLinType = iiSolid;
    float fPenWidth = 0;
    QString fFontName;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    float fFontHeight = 0;
    float fFontScale = 0;
    bool fPath = false;
    bool fIniPath = false;

    // Opaque black on opaque white, filled, solid 0.1 mm pen, Arial 5 mm.
    void Reset() {
        fFColor = 0xFF000000u;
        fBColor = 0xFFFFFFFFu;
        fFill = true;
        fRound = fScalePen = false;
        fLinType = iiSolid;
        fPenWidth = 0.1f;
        fPath = fIniPath = false;
        fFontColor = 0xFF000000u;
        fFontName = QStringLiteral("Arial");
        fBold = fItalic = fUnderline = false;
        fFontHeight = 5.0f;
        fFontScale = 1.0f;
    }
    void Ini(TAlphaColor fColor, TAlphaColor bColor, bool fill, TKVLineType lineType,
             float penWidth) {
        fFColor = fColor;
        fBColor = bColor;
        fFill = fill;
        fLinType = lineType;
        fPenWidth = penWidth;
        fRound = fScalePen = fPath = fIniPath = false;
    }
    void IniFont(TAlphaColor fontColor, bool bold, bool italic, bool underline,
                 const QString& fontName, float fontHeight, float fontScale) {
        fFontColor = fontColor;
        fBold = bold;
        fItalic = italic;
        fUnderline = underline;
        fFontName = fontName;
        fFontHeight = fontHeight;
        fFontScale = fontScale;
    }
};

} // namespace kvt
