#include "draw/editor/ZoomModel.h"

#include "core/foundation/Msg.h"
#include "core/rtl/Format.h"

#include <algorithm>
#include <array>

namespace kvt {

namespace {

constexpr std::array<int32_t, 17> kTags = {25,  50,  75,  100, 125, 150, 175, 200, 250,
                                           300, 350, 400, 450, 500, 1,   2,   3};

} // namespace

std::optional<float> TZoomModel::Factor(TKVTZoom aZoom) {
    if (aZoom > zm500) return std::nullopt;
    return static_cast<float>(kTags[aZoom]) / 100.0f;
}

int32_t TZoomModel::Tag(TKVTZoom aZoom) {
    return aZoom <= zmFitAll ? kTags[aZoom] : 100;
}

std::optional<TKVTZoom> TZoomModel::FromTag(int32_t aTag) {
    const auto it = std::find(kTags.begin(), kTags.end(), aTag);
    if (it == kTags.end()) return std::nullopt;
    return static_cast<TKVTZoom>(it - kTags.begin());
}

QStringList TZoomModel::ListCaptions() {
    QStringList captions;
    for (int z = zm25; z <= zm500; ++z)
        captions << QStringLiteral("%1 %").arg(kTags[z]);
    captions << QStringLiteral("     ");
    captions << TVLRMsg::GetPropValue(QStringLiteral("Width"))
             << TVLRMsg::GetPropValue(QStringLiteral("Height"))
             << TVLRMsg::GetDialogsValue(QStringLiteral("Fit"));
    return captions;
}

int32_t TZoomModel::ListIndex(TKVTZoom aZoom) {
    return aZoom <= zm500 ? static_cast<int32_t>(aZoom) : static_cast<int32_t>(aZoom) + 1;
}

std::optional<TKVTZoom> TZoomModel::ListZoom(int32_t aIndex) {
    if (aIndex >= 0 && aIndex < kSeparator) return static_cast<TKVTZoom>(aIndex);
    if (aIndex > kSeparator && aIndex <= kSeparator + 3) return static_cast<TKVTZoom>(aIndex - 1);
    return std::nullopt;
}

std::optional<TKVTZoom> TZoomModel::Step(float aScale, bool aUp) {
    // Percent, so that a fixed level's own float factor compares equal to itself.
    const double percent = static_cast<double>(aScale) * 100.0;
    constexpr double kSame = 0.5;
    if (aUp) {
        for (int z = zm25; z <= zm500; ++z)
            if (kTags[z] > percent + kSame) return static_cast<TKVTZoom>(z);
    } else {
        for (int z = zm500; z >= zm25; --z)
            if (kTags[z] < percent - kSame) return static_cast<TKVTZoom>(z);
    }
    return std::nullopt;
}

TZoomFit TZoomModel::Fit(TKVTZoom aZoom, const TZoomFitInput& aIn, float aCurrent) {
    TZoomFit fit;
    fit.Scale = aCurrent;
    if (aZoom < zmWidth) return fit;
    float scale = 0.0f;
    bool any = false;
    // A label of no size keeps the factor it had rather than dividing by zero.
    if ((aZoom == zmWidth || aZoom == zmFitAll) && aIn.LabelWidth > 0) {
        const int32_t w = aIn.ClientWidth - 2 * aIn.Margin - 2 * aIn.BarExtent - aIn.RulersWidth;
        fit.ScaledWidth = w;
        scale = static_cast<float>(w) / static_cast<float>(aIn.LabelWidth);
        any = true;
    }
    if ((aZoom == zmHeight || aZoom == zmFitAll) && aIn.LabelHeight > 0) {
        const int32_t h = aIn.ClientHeight - 2 * aIn.Margin - 2 * aIn.BarExtent - aIn.RulersHeight;
        fit.ScaledHeight = h;
        const float s = static_cast<float>(h) / static_cast<float>(aIn.LabelHeight);
        scale = any ? std::min(scale, s) : s;
        any = true;
    }
    // A view narrower than its margins, bars and rulers leaves no room: the label is still
    // shown, at the smallest factor, rather than at none or mirrored.
    if (any) fit.Scale = std::max(scale, kMinFitScale);
    return fit;
}

QString TZoomModel::Caption(float aScale) {
    return FormatFloat(u"0 %", static_cast<double>(aScale) * 100.0);
}

} // namespace kvt
