#pragma once

// The editor's zoom levels: factors, menu tags, stepping and the three fit levels. Shared by
// both front ends' editors; the widgets only show what this computes.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace kvt {

enum TKVTZoom : uint8_t {
    zm25,
    zm50,
    zm75,
    zm100,
    zm125,
    zm150,
    zm175,
    zm200,
    zm250,
    zm300,
    zm350,
    zm400,
    zm450,
    zm500,
    zmWidth,
    zmHeight,
    zmFitAll
};

// What a fit level needs of the view.
struct TZoomFitInput {
    int32_t ClientWidth = 0;
    int32_t ClientHeight = 0;
    int32_t Margin = 15;
    int32_t BarExtent = 17;   // the platform's scroll-bar thickness
    int32_t RulersWidth = 0;  // the shown left and right rulers, in pixels
    int32_t RulersHeight = 0; // the shown top and bottom rulers
    int32_t LabelWidth = 0;   // wLab, hLab: the label at 100 %
    int32_t LabelHeight = 0;
};

struct TZoomFit {
    float Scale = 1.0f;
    std::optional<int32_t> ScaledWidth; // what the fit stores as wScaleLab / hScaleLab
    std::optional<int32_t> ScaledHeight;
};

class TZoomModel {
public:
    // The factor of a fixed level; nothing for the fit levels, which are computed.
    static std::optional<float> Factor(TKVTZoom aZoom);
    // The zoom menu's tag of a level (25 .. 500, 1 width, 2 height, 3 fit) and back.
    static int32_t Tag(TKVTZoom aZoom);
    static std::optional<TKVTZoom> FromTag(int32_t aTag);
    // The zoom list both editors offer: the fixed levels ("25 %" … "500 %"), a blank separator
    // and the three fit levels in the catalogue's language; a level's index in it and back
    // (nothing for the separator).
    static constexpr int32_t kSeparator = 14;
    static QStringList ListCaptions();
    static int32_t ListIndex(TKVTZoom aZoom);
    static std::optional<TKVTZoom> ListZoom(int32_t aIndex);
    // One zoom step from the factor shown (aScale, which a fit level computed): the fixed
    // level next larger (aUp) or next smaller than it; nothing past 500 % or 25 %. A fit
    // level is no step of its own: from it the user goes to the size next to what is seen.
    static std::optional<TKVTZoom> Step(float aScale, bool aUp);
    // The smallest factor a fit level gives.
    static constexpr float kMinFitScale = 0.05f;
    // The factor of a fit level for the view, at least kMinFitScale; the current factor for a
    // fixed one.
    static TZoomFit Fit(TKVTZoom aZoom, const TZoomFitInput& aIn, float aCurrent);
    // The zoom button's caption: the factor in percent, "100 %".
    static QString Caption(float aScale);
};

} // namespace kvt
