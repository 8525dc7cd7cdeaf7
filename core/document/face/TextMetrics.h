#pragma once

// Text extents depend on the fonts of the front end's renderer. Layouts in the core (text
// boxes, diagram nodes, fitting) ask the metrics installed on the document.

#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>

namespace kvt {

class IVLRTextMetrics {
public:
    virtual ~IVLRTextMetrics() = default;
    // Width and height of one line of aText in base units; aHeight is the font height in mm.
    virtual int64_t TextWidth(const QString& aText, const QString& aFontName, float aHeight,
                              TFontStyles aStyle) const = 0;
    virtual int64_t TextHeight(const QString& aText, const QString& aFontName, float aHeight,
                               TFontStyles aStyle) const = 0;
};

} // namespace kvt
