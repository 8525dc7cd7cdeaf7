#pragma once

// Text broken into lines (TxtLines: 1-based first character, character count including the
// blanks before a wrapped word and the CR/LF of a hard break, and the line's offset in its
// box). One line breaker serves every layout routine; the routines differ only in how they
// measure and in the rules below. Hard breaks are CR and LF; words end at CR, LF and the space
// character, the only blank.

#include "core/foundation/Types.h"
#include "draw/canvas/ScreenFace.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kvt {

class TVLRDraw;

// How a layout measures: advances that add up over concatenated texts, and the layout's width
// of a text of a given advance (rounded where the routine's measure rounds). The breaker keeps
// running sums of advances and converts once per comparison.
class TVLRTextMeasure {
public:
    virtual ~TVLRTextMeasure() = default;
    virtual double Advance(QStringView text) const = 0;
    virtual double Width(double advance) const = 0;
    double Width(QStringView text) const { return Width(Advance(text)); }
};

// The measuring font of TVLRCalc as FontSettings left it: Width is CalcTxtSize.
class TVLRCalcMeasure : public TVLRTextMeasure {
public:
    TVLRCalcMeasure();
    double Advance(QStringView text) const override;
    double Width(double advance) const override;
    using TVLRTextMeasure::Width;

private:
    double fScale;
};

// When a height test applies: only for a positive height, for any height but 0, always.
enum TVLRHeightLimit : uint8_t { hlPositive, hlNonZero, hlAlways };
// How bX is formed from the box width W, the line width w and the padding PH.
enum TVLRLineX : uint8_t {
    lxZero,         // 0
    lxPad,          // PH
    lxHalfDiv,      // (W - w) div 2
    lxHalf,         // (W - w) / 2
    lxRightLessPad, // W - w - PH
    lxRightPlusPad, // W - w + PH
    lxRight         // W - w
};
enum TVLRLayoutAlign : uint8_t {
    laItem,   // the block of fAsc + fDes and line pitches, inside the padding
    laFree,   // bottom: last line at H - LH - PV; centre: half the free height
    laScreen, // device pixels converted to base units
    laPrint   // only without shrinking; truncated positions
};
enum TVLRLayoutResult : uint8_t {
    lrItem, // H, or the last line's top + LH + PV
    lrNext, // H, or y + LH
    lrPrint // the last line's bottom, rounded (0 without lines)
};

// The rules in which the layout routines differ.
struct TVLRLayoutRules {
    // Two different break characters in a row (CR LF, LF CR) are one break; with anyPair any
    // two are.
    bool anyPair = false;
    // The loop's stop test y > H - LH - PV (PV only with stopPad).
    TVLRHeightLimit stopLimit = hlPositive;
    bool stopPad = true;
    // The other height tests.
    TVLRHeightLimit limit = hlNonZero;
    // A hard break adds a line even for an empty one, and a line that does not fit ends the
    // layout; else only a non-empty line that fits is added and the layout goes on.
    bool everyBreak = true;
    // A soft wrap that does not fit ends the layout; else the finished line is added only
    // when y (+ PV with wrapPad) < H or H = 0, and the layout goes on.
    bool wrapEnds = true;
    bool wrapPad = true;
    // A word wider than an empty line ends the layout with 0; else it stops with the lines
    // laid so far.
    bool unplaceableZero = true;
    // The first line's top is PV; else 0.
    bool firstYPad = true;
    // The available width is W - 2 PH (W when negative); else W.
    bool padWidth = true;
    TVLRLineX x[4] = {lxPad, lxHalfDiv, lxRightLessPad, lxPad}; // by TKVTHorzAlign
    // bY is y + PV; else y.
    bool yPad = false;
    // Lengths are device pixels and the lines are stored in base units.
    bool deviceUnits = false;
    TVLRLayoutAlign align = laItem;
    TVLRLayoutResult result = lrItem;
};

enum TVLRLayoutVariant : uint8_t {
    lvItem,   // TVLRCalc::CalcTxtPts
    lvFree,   // CalcTxtPts with a font of its own
    lvBitmap, // TVLRCalc::CalcBitmapTxtPts
    lvScreen, // CalcTxtPoints
    lvPrint   // PrintTxtPoints
};
TVLRLayoutRules KVTLayoutRules(TVLRLayoutVariant aVariant);

// The box and the pass: width, height, paddings, line pitch (at least 1 is used), alignment;
// the measuring font's ascent + descent (laItem), the resolutions (deviceUnits) and the shrink
// flag (laPrint).
struct TVLRLayoutBox {
    double W = 0;
    double H = 0;
    double PH = 0;
    double PV = 0;
    double LH = 0;
    TKVTHorzAlign hAlign = haLeft;
    TKVTVertAlign vAlign = vaTop;
    double textHeight = 0;
    double dpix = 96;
    double dpiy = 96;
    bool shrink = false;
};

// Lays txt out into lines; the routine's result (the height used).
double KVTBreakLines(QStringView txt, const TVLRTextMeasure& aMeasure,
                     const TVLRLayoutRules& aRules, const TVLRLayoutBox& aBox, TxtLines& aLines);

// The word scan shared by the layouts: from i (not a break character), the run of blanks and
// the word characters after it, as 0-based positions.
struct TVLRWordScan {
    qsizetype blankFrom = 0;
    qsizetype wordFrom = 0;
    qsizetype end = 0;
};
TVLRWordScan KVTScanWord(QStringView txt, qsizetype i);
// The position after the hard break at i: CR LF and LF CR are one break, and with anyPair any
// two break characters are.
qsizetype KVTSkipBreak(QStringView txt, qsizetype i, bool anyPair);
// The line pitch the layouts use: Round(h x inter), ties to even, at least 1.
int32_t KVTLinePitch(int32_t h, float inter);

// Where a flowchart shape's text starts: strict (a word no line holds ends the layout), the
// available width of the first line, its top, the effective height and the slope of ftData.
struct TVLRFlowFrame {
    bool strict = true;
    double A = 0;
    int64_t y = 0;
    int64_t E = 0;
    double s = 0;
};
TVLRFlowFrame KVTFlowFrame(TKVTFlowType aFlowType, int32_t mWidth, int32_t mHeight, int32_t LH,
                           double cW);

// The flowchart shape layout of TVLRCalc::CalcFlowTxtPoints on any measure; LH is the pitch.
int32_t KVTFlowLines(QStringView txt, const TVLRTextMeasure& aMeasure, TxtLines& aLines,
                     int32_t mWidth, int32_t mHeight, int32_t aPadV, TKVTFlowType aFlowType,
                     int32_t LH);

// Layout with a font of its own in hundredths of a millimetre (em height fontHeight); gives the
// font's ascent, descent and underline flag. Lines' offsets in hundredths of a millimetre.
int32_t CalcTxtPts(const QString& text, const QString& fontName, const TVLRDraw* drw,
                   TxtLines& lines, int32_t width, int32_t height, int32_t padH, int32_t padV,
                   int32_t fontHeight, TKVTHorzAlign hAlign, TKVTVertAlign vAlign, bool bold,
                   bool italic, int32_t& ascent, int32_t& descent, int32_t& underline);
// Layout with a screen font in device pixels; lines in base units through drw's resolution.
float CalcTxtPoints(const QString& text, const TVLRDraw& drw, const TVLRFont& font, TxtLines& lines,
                    float width, float height, float padH, float padV, float pitch,
                    TKVTHorzAlign hAlign, TKVTVertAlign vAlign);
// Layout on the paper text canvas aC with its font, in printer pixels. grow is not used.
int32_t PrintTxtPoints(const QString& text, const TVLRDraw& drw, TxtLines& lines, int32_t height,
                       int32_t width, float pitch, TKVTHorzAlign hAlign, TKVTVertAlign vAlign,
                       bool grow, bool shrink);

} // namespace kvt
