#pragma once

// The colour picker's state: one ARGB colour whose red, green and blue come from the platform
// colour dialog and whose alpha comes from the alpha field.

#include "core/foundation/Colors.h"

#include <cstdint>

namespace kvt {

class TSelColorModel {
public:
    void Ini(TAlphaColor aColor) { fColor = aColor; }
    TAlphaColor Color() const { return fColor; }
    uint8_t Alpha() const { return static_cast<uint8_t>(fColor >> 24); }
    // Replaces the alpha byte (0 .. 255; other values are brought into that range).
    void SetAlpha(int aAlpha);
    // The colour the platform dialog opens on: without its alpha.
    TColor DialogColor() const { return AlphaColorToColor(fColor); }
    // The platform dialog confirmed aChosen: it takes red, green and blue, the alpha stays.
    void Confirm(TColor aChosen);

private:
    TAlphaColor fColor = 0xFF000000;
};

} // namespace kvt
