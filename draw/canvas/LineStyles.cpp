#include "draw/canvas/LineStyles.h"

namespace kvt {

std::vector<float> LineTypeDashMM(TKVLineType aType) {
    switch (aType) {
    case iiSolid: return {};
    case ii0505: return {0.5f, 0.5f};
    case ii11: return {1, 1};
    case ii21: return {2, 1};
    case ii12: return {1, 2};
    case ii22: return {2, 2};
    case ii31: return {3, 1};
    case ii33: return {3, 3};
    case ii41: return {4, 1};
    case ii42: return {4, 2};
    case ii44: return {4, 4};
    case ii411: return {4, 1, 1, 1};
    }
    return {};
}

namespace {

// The context's device length of one of the table's millimetre lengths.
float DashUnit(const TVLRDraw& aDrw, float mm) {
    if (mm == 0.5f) return aDrw.w05;
    if (mm == 1.0f) return aDrw.w1;
    if (mm == 2.0f) return aDrw.w2;
    if (mm == 3.0f) return aDrw.w3;
    return aDrw.w4;
}

} // namespace

void AdjustLineType(TVLRDraw& aDrw, TKVLineType aType, TKVTItemState aState) {
    TVLRPaint& paint = *aDrw.kP;
    paint.SetStyle(psStroke);
    const bool editor = aDrw.State() == dsLabel || aDrw.State() == dsEdit;
    if (editor && aState == isSelected) {
        paint.SetDash({12.0f, 6.0f}, 1.0f);
        return;
    }
    if (editor && aState == isRef) {
        paint.SetDash({4.0f, 2.0f}, 1.0f);
        return;
    }
    const std::vector<float> mm = LineTypeDashMM(aType);
    if (mm.empty()) {
        paint.ClearDash();
        return;
    }
    std::vector<float> px;
    px.reserve(mm.size());
    for (float v : mm)
        px.push_back(DashUnit(aDrw, v));
    paint.SetDash(std::move(px), 1.0f);
}

void AdjustPrintLineType(TVLRDraw& aDrw, float aPenWidth, TKVLineType aType) {
    TVLRPen& pen = *aDrw.aP;
    const std::vector<float> mm = LineTypeDashMM(aType);
    if (mm.empty()) {
        pen.SetDashStyle(gdsSolid);
        return;
    }
    // A pen thinner than a device pixel (a 0 mm hairline) is drawn one pixel wide; dividing
    // by its nominal width would stretch the dashes without bound.
    const double pixel = aDrw.Dpiy() > 0 ? 25.4 / aDrw.Dpiy() : 0.0;
    double width = aPenWidth > pixel ? double(aPenWidth) : pixel;
    if (!(width > 0)) width = 1.0;
    std::vector<float> pattern;
    pattern.reserve(mm.size());
    for (float v : mm)
        pattern.push_back(static_cast<float>(v / width));
    pen.SetDashPattern(std::move(pattern));
}

void AdjustPrintRoundCap(TVLRDraw& aDrw) {
    const TVLRLineCap cap = aDrw.aConf.fRound ? lcRound : lcFlat;
    aDrw.aP->SetStartCap(cap);
    aDrw.aP->SetEndCap(cap);
}

} // namespace kvt
