#include "draw/dialogs/SelColorModel.h"

#include <algorithm>

namespace kvt {

void TSelColorModel::SetAlpha(int aAlpha) {
    const auto alpha = static_cast<TAlphaColor>(std::clamp(aAlpha, 0, 255));
    fColor = (fColor & 0x00FFFFFFu) | (alpha << 24);
}

void TSelColorModel::Confirm(TColor aChosen) {
    fColor = (ColorToAlphaColor(aChosen) & 0x00FFFFFFu) | (fColor & 0xFF000000u);
}

} // namespace kvt
