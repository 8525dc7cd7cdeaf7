#include "draw/editing/ColorPickModel.h"

#include <algorithm>

namespace kvt {

void TColorPickModel::SetAlpha(int aAlpha) {
    const auto alpha = static_cast<TAlphaColor>(std::clamp(aAlpha, 0, 255));
    fColor = (fColor & 0x00FFFFFFu) | (alpha << 24);
}

void TColorPickModel::Confirm(TColor aChosen) {
    fColor = (ColorToAlphaColor(aChosen) & 0x00FFFFFFu) | (fColor & 0xFF000000u);
}

} // namespace kvt
