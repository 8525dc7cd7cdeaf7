#pragma once

// Text measurement in the unit of the font height asked for (base units for items). TVLRCalc
// keeps one measuring font current between FontSettings and the width measurements that follow;
// its state is per thread, so print and export threads measure without disturbing the user
// interface, and a few recent faces stay loaded behind the one cached font.

#include "core/document/TextMetrics.h"
#include "draw/canvas/PaperFace.h"

#include <QString>
#include <cstdint>

namespace kvt {

class TVLRCalc {
public:
    TVLRCalc() = delete;

    static void Reset();
    // Metrics of a font whose cell height is fHeight; selects it as the measuring font.
    static void FontSettings(const QString& aFont, int32_t fHeight, bool fB, bool fI,
                             int32_t& oAsc, int32_t& oDes, int32_t& oUnd, int32_t& oLh,
                             double& oRatio);
    // The same selection, and the width of aTxt; a miss leaves the cached underline value.
    static void FontSettings(const QString& aTxt, const QString& aFont, int32_t fHeight, bool fB,
                             bool fI, int32_t& oAsc, int32_t& oDes, int32_t& oWid,
                             double& oRatio);
    // Advance width of txt with the measuring font.
    static int32_t CalcTxtSize(const QString& txt);
    // Metrics of the bitmap canvas font of height (-fHeight) div 10, times 10; the font stays
    // set for the bitmap measurements (BitmapFont).
    static void BitmapFontSettings(const QString& aFont, int32_t fHeight, bool fB, bool fI,
                                   int32_t& oAsc, int32_t& oDes, int32_t& oUnd);

    // This thread's cache, read-only.
    static QString fName();
    static int32_t fHe();
    static int32_t fLh();
    static bool fBld();
    static bool fItl();
    static int32_t fAsc();
    static int32_t fDes();
    static int32_t fUnd();
    static double fRat();
    // The bitmap canvas font BitmapFontSettings left.
    static TVLRGdiFont BitmapFont();
    // Measuring fonts selected on this thread (one-entry cache misses).
    static uint64_t Misses();
};

// Width, ascent and descent of text with a font of em height (-height) div 10 in hundredths of
// a millimetre, times 10; leaves no state.
void SizeText(const QString& text, const QString& fontName, bool bold, bool italic,
              int32_t height, int32_t& width, int32_t& ascent, int32_t& descent);
// The same with the em height in micrometres, no factor.
void SizeBaseText(const QString& text, const QString& fontName, bool bold, bool italic,
                  int32_t height, int32_t& width, int32_t& ascent, int32_t& descent);

// The document's text metrics through TVLRCalc: the height in millimetres is the cell height,
// results in base units.
class TVLRTextMetrics : public IVLRTextMetrics {
public:
    int64_t TextWidth(const QString& aText, const QString& aFontName, float aHeight,
                      TFontStyles aStyle) const override;
    int64_t TextHeight(const QString& aText, const QString& aFontName, float aHeight,
                       TFontStyles aStyle) const override;
};

} // namespace kvt
