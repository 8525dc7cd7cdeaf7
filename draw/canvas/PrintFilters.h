#pragma once

// The colour filters the image item applies on paper: a name and a 5 x 5 matrix applied to
// the row vector (red, green, blue, alpha, 1), one entry per TKVTImgFilter.

#include "core/foundation/Types.h"
#include "draw/canvas/ScreenFace.h"

#include <QImage>
#include <QString>
#include <array>

namespace kvt {

using TVLRColorMatrix5 = std::array<std::array<float, 5>, 5>;

struct TVLRPrintFilter {
    QString Name;
    TVLRColorMatrix5 Matrix;
};

extern const std::array<TVLRPrintFilter, 3> FiltersGDIP;

// The filter's matrix in the faces' form (output rows over the input channels, offsets
// last), for the paper face's image operation.
TVLRColorMatrix FilterColorMatrix(TKVTImgFilter aFilter);
// The image through the filter, per pixel, saturating; an unknown filter leaves it as it is.
QImage ApplyFilterGDIP(const QImage& aImage, TKVTImgFilter aFilter);

} // namespace kvt
