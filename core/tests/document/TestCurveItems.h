#pragma once

// Generic circle, arc and ellipse items of the test front end: the curve geometry that the
// item base reads through the kinds' services, computed from the two corner points of the
// item's square (or box) as the real kinds do.

#include "core/document/items/KindServices.h"
#include "core/tests/document/TestLabel.h"

#include <cmath>

namespace kvt::test {

// Centre of the box spanned by points 1 and 2 (integer division), half its X extent.
template <typename TBase> class TTestCurveOf : public TBase {
public:
    using TBase::TBase;
    int64_t BaseCenterX() const { return this->GetPoint(1).bX + (Span(true) / 2); }
    int64_t BaseCenterY() const { return this->GetPoint(1).bY + (Span(false) / 2); }

protected:
    int64_t Span(bool aX) const {
        const TKVTPto a = this->GetPoint(1), b = this->GetPoint(2);
        return aX ? b.bX - a.bX : b.bY - a.bY;
    }
};

class TTestCircleItem : public TTestCurveOf<TTest2DItem>, public IVLRCircleGeometry {
public:
    TTestCircleItem(TVLRBaseLabel* aOwner, bool aPreview)
        : TTestCurveOf(aOwner, itCircle, aPreview) {}
    int64_t BaseCenterX() const override { return TTestCurveOf::BaseCenterX(); }
    int64_t BaseCenterY() const override { return TTestCurveOf::BaseCenterY(); }
    int64_t GetBaseRadio() const override { return Span(true) / 2; }
};

class TTestEllipseItem : public TTestCurveOf<TTest2DItem>, public IVLREllipseGeometry {
public:
    TTestEllipseItem(TVLRBaseLabel* aOwner, bool aPreview)
        : TTestCurveOf(aOwner, itEllipse, aPreview) {}
    int64_t BaseCenterX() const override { return TTestCurveOf::BaseCenterX(); }
    int64_t BaseCenterY() const override { return TTestCurveOf::BaseCenterY(); }
    int32_t BaseRadioX() const override { return static_cast<int32_t>(Span(true) / 2); }
    int32_t BaseRadioY() const override { return static_cast<int32_t>(Span(false) / 2); }
};

// An arc from fStartAngle to fEndAngle (radians) of the circle in the square of its points.
class TTestArcItem : public TTestCurveOf<TTestItem>, public IVLRArcGeometry {
public:
    TTestArcItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestCurveOf(aOwner, itArc, aPreview) {}
    int64_t BaseCenterX() const override { return TTestCurveOf::BaseCenterX(); }
    int64_t BaseCenterY() const override { return TTestCurveOf::BaseCenterY(); }
    int64_t BaseRadio() const override { return Span(true) / 2; }
    double StartAngle() const override { return fStartAngle; }
    double EndAngle() const override { return fEndAngle; }
    bool ClockWise() const override { return fClockWise; }
    TKVTPto GetPto(int32_t Index) const override {
        if (Index < 1 || Index > 3) return TKVTPto{};
        const double a = Index == 1   ? fStartAngle
                         : Index == 3 ? fEndAngle
                                      : (fStartAngle + fEndAngle) / 2;
        const double r = static_cast<double>(BaseRadio());
        return {BaseCenterX() + Round(r * std::cos(a)), BaseCenterY() + Round(r * std::sin(a))};
    }

    double fStartAngle = 0;
    double fEndAngle = 0;
    bool fClockWise = true;
};

// Curve items on a document, by centre and radii.
inline TTestCircleItem* MakeCircle(TTestLabel& aDoc, int64_t cx, int64_t cy, int64_t r) {
    auto* c = aDoc.NewItem<TTestCircleItem>(false);
    c->SetBase(1, cx - r, cy - r);
    c->SetBase(2, cx + r, cy + r);
    c->UpdateBounds();
    return c;
}

inline TTestEllipseItem* MakeEllipse(TTestLabel& aDoc, int64_t cx, int64_t cy, int64_t rx,
                                     int64_t ry) {
    auto* e = aDoc.NewItem<TTestEllipseItem>(false);
    e->SetBase(1, cx - rx, cy - ry);
    e->SetBase(2, cx + rx, cy + ry);
    e->UpdateBounds();
    return e;
}

inline TTestArcItem* MakeArc(TTestLabel& aDoc, int64_t cx, int64_t cy, int64_t r, double aStart,
                             double aEnd, bool aClockWise) {
    auto* a = aDoc.NewItem<TTestArcItem>(false);
    a->SetBase(1, cx - r, cy - r);
    a->SetBase(2, cx + r, cy + r);
    a->fStartAngle = aStart;
    a->fEndAngle = aEnd;
    a->fClockWise = aClockWise;
    a->UpdateBounds();
    return a;
}

} // namespace kvt::test
