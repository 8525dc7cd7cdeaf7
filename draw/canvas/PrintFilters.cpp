#include "draw/canvas/PrintFilters.h"

#include "draw/canvas/PainterFaces.h"

namespace kvt {

const std::array<TVLRPrintFilter, 3> FiltersGDIP = {{
    {QStringLiteral("None"),
     {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}}}},
    {QStringLiteral("Grayscale"),
     {{{0.3f, 0.3f, 0.3f, 0, 0},
       {0.59f, 0.59f, 0.59f, 0, 0},
       {0.11f, 0.11f, 0.11f, 0, 0},
       {0, 0, 0, 1, 0},
       {0, 0, 0, 0, 1}}}},
    {QStringLiteral("Black and White"),
     {{{1.5f, 1.5f, 1.5f, 0, 0},
       {1.5f, 1.5f, 1.5f, 0, 0},
       {1.5f, 1.5f, 1.5f, 0, 0},
       {0, 0, 0, 1, 0},
       {0, 0, 0, 0, 1}}}},
}};

TVLRColorMatrix FilterColorMatrix(TKVTImgFilter aFilter) {
    if (size_t(aFilter) >= FiltersGDIP.size()) return IdentityColorMatrix();
    const TVLRColorMatrix5& m = FiltersGDIP[aFilter].Matrix;
    // Row vector times matrix: output channel j is the sum over inputs i of m[i][j].
    TVLRColorMatrix c{};
    for (size_t out = 0; out < 4; ++out)
        for (size_t in = 0; in < 5; ++in)
            c[out * 5 + in] = m[in][out];
    return c;
}

QImage ApplyFilterGDIP(const QImage& aImage, TKVTImgFilter aFilter) {
    return KVTApplyColorMatrix(aImage, FilterColorMatrix(aFilter));
}

} // namespace kvt
