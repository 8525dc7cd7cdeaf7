#pragma once

// Text measurement in the unit of the font height asked for (base units for items). TVLRCalc
// keeps one measuring font current between FontSettings and the width measurements that follow;
// its state is per thread, so print and export threads measure without disturbing the user
// interface, and a few recent faces stay loaded behind the one cached font.

#include "core/document/face/TextMetrics.h"
#include "core/foundation/Types.h"
#include "draw/canvas/PaperFace.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kvt {

class TVLRDraw;

class TVLRCalc {
public:
    TVLRCalc() = delete;

    static void Reset();
    // Metrics of a font whose cell height is fHeight; selects it as the measuring font.
    static void FontSettings(const QString& aFont, int32_t fHeight, bool fB, bool fI, int32_t& oAsc,
                             int32_t& oDes, int32_t& oUnd, int32_t& oLh, double& oRatio);
    // The same selection, and the width of aTxt; a miss leaves the cached underline value.
    static void FontSettings(const QString& aTxt, const QString& aFont, int32_t fHeight, bool fB,
                             bool fI, int32_t& oAsc, int32_t& oDes, int32_t& oWid, double& oRatio);
    // Advance width of txt with the measuring font.
    static int32_t CalcTxtSize(const QString& txt);
    // CalcTxtSize before rounding, as an advance and a scale: CalcTxtSize(t) is
    // Round(TxtAdvance(t) x TxtScale()). Advances add up over concatenated texts, so a layout
    // keeps running sums and rounds once per comparison.
    static double TxtAdvance(QStringView txt);
    static double TxtScale();
    // Metrics of the bitmap canvas font of height (-fHeight) div 10, times 10; the font stays
    // set for the bitmap measurements (BitmapFont).
    static void BitmapFontSettings(const QString& aFont, int32_t fHeight, bool fB, bool fI,
                                   int32_t& oAsc, int32_t& oDes, int32_t& oUnd);

    // txt broken into lines with the measuring font, in the unit of its height; drw is not
    // used. The height used: mHeight, or what the text needs when mHeight is 0; 0 when a word
    // is wider than the box.
    static int32_t CalcTxtPts(const QString& txt, const TVLRDraw* drw, TxtLines& fTxt,
                              int32_t mWidth, int32_t mHeight, int32_t aPadH, int32_t aPadV,
                              TKVTHorzAlign hAlign, TKVTVertAlign vAlign, float Inter);
    // The same with the bitmap canvas font BitmapFontSettings left.
    static int32_t CalcBitmapTxtPts(const QString& txt, const TVLRDraw* drw, TxtLines& fTxt,
                                    int32_t mWidth, int32_t mHeight, int32_t PadH, int32_t PadV,
                                    TKVTHorzAlign hAlign, TKVTVertAlign vAlign);
    // txt broken into lines inside the outline of a flowchart shape of mWidth x mHeight, with
    // the measuring font; drw and aPadH are not used.
    static int32_t CalcFlowTxtPoints(const QString& txt, const TVLRDraw* drw, TxtLines& fTxt,
                                     int32_t mWidth, int32_t mHeight, int32_t aPadH, int32_t aPadV,
                                     TKVTFlowType aFlowType, float aInter);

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
void SizeText(const QString& text, const QString& fontName, bool bold, bool italic, int32_t height,
              int32_t& width, int32_t& ascent, int32_t& descent);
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
