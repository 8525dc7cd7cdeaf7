#include "draw/canvas/TextMetrics.h"

#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/FontFace.h"

#include <climits>
#include <memory>

namespace kvt {

namespace {

// Ascent, descent and the design-unit scale of a face asked for with a font height in the
// Windows sense: negative = em height, positive = cell height, 0 = nothing.
struct TScaled {
    int32_t asc = 0;
    int32_t des = 0;
    double scale = 0.0;
};

TScaled Scaled(const TVLRFontFace& face, int32_t height) {
    TScaled r;
    if (height > 0)
        r.scale = height / face.Cell();
    else if (height < 0)
        r.scale = -static_cast<double>(height) / face.UnitsPerEm();
    r.asc = ClampInt32(Round(face.WinAscent() * r.scale));
    r.des = ClampInt32(Round(face.WinDescent() * r.scale));
    return r;
}

int32_t Width(const TVLRFontFace& face, const QString& text, double scale) {
    return ClampInt32(Round(face.Advance(text) * scale));
}

// One thread's measuring font and its cache key; print and export threads have their own.
struct TCalcState {
    QString fName;
    int32_t fHe = 0;
    int32_t fLh = 0;
    bool fBld = false;
    bool fItl = false;
    int32_t fAsc = 0;
    int32_t fDes = 0;
    int32_t fUnd = 0;
    double fRat = 1.0;
    std::shared_ptr<const TVLRFontFace> face;
    double scale = 0.0;
    uint64_t misses = 0;
    TVLRGdiFont bitmapFont;
};

TCalcState& State() {
    thread_local TCalcState state;
    return state;
}

bool Hit(const TCalcState& s, const QString& aFont, int32_t fHeight, bool fB, bool fI) {
    return fHeight == s.fHe && fB == s.fBld && fI == s.fItl && aFont == s.fName;
}

// A miss: the measuring font becomes aFont with cell height fHeight.
void Select(TCalcState& s, const QString& aFont, int32_t fHeight, bool fB, bool fI) {
    ++s.misses;
    s.face = KVTFontFace(aFont, fB, fI);
    s.fLh = fHeight;
    // Saturated: the most negative height has no positive twin, and the sums of two metrics
    // near the largest height leave 32 bits.
    const TScaled em = Scaled(*s.face, s.fLh == INT32_MIN ? INT32_MAX : -s.fLh);
    const int64_t S = int64_t{em.asc} + em.des;
    const TScaled cell = Scaled(*s.face, s.fLh);
    s.scale = cell.scale;
    s.fRat = S < 1 ? 1.0 : static_cast<double>(int64_t{cell.asc} + cell.des) / double(S);
    s.fAsc = cell.asc;
    s.fDes = cell.des;
    s.fHe = fHeight;
    s.fBld = fB;
    s.fItl = fI;
    s.fName = aFont;
}

} // namespace

void TVLRCalc::Reset() {
    TCalcState& s = State();
    s.fName.clear();
    s.fHe = s.fAsc = s.fDes = s.fUnd = 0;
    s.fBld = s.fItl = false;
}

void TVLRCalc::FontSettings(const QString& aFont, int32_t fHeight, bool fB, bool fI, int32_t& oAsc,
                            int32_t& oDes, int32_t& oUnd, int32_t& oLh, double& oRatio) {
    TCalcState& s = State();
    if (!Hit(s, aFont, fHeight, fB, fI)) {
        Select(s, aFont, fHeight, fB, fI);
        s.fUnd = 0; // the font is made without underline
    }
    oAsc = s.fAsc;
    oDes = s.fDes;
    oUnd = s.fUnd;
    oLh = s.fLh;
    oRatio = s.fRat;
}

void TVLRCalc::FontSettings(const QString& aTxt, const QString& aFont, int32_t fHeight, bool fB,
                            bool fI, int32_t& oAsc, int32_t& oDes, int32_t& oWid, double& oRatio) {
    TCalcState& s = State();
    if (!Hit(s, aFont, fHeight, fB, fI)) Select(s, aFont, fHeight, fB, fI);
    oAsc = s.fAsc;
    oDes = s.fDes;
    oRatio = s.fRat;
    oWid = CalcTxtSize(aTxt);
}

int32_t TVLRCalc::CalcTxtSize(const QString& txt) {
    const TCalcState& s = State();
    if (txt.isEmpty() || !s.face) return 0;
    return Width(*s.face, txt, s.scale);
}

double TVLRCalc::TxtAdvance(QStringView txt) {
    const TCalcState& s = State();
    return txt.isEmpty() || !s.face ? 0.0 : s.face->Advance(txt);
}

double TVLRCalc::TxtScale() {
    return State().scale;
}

void TVLRCalc::BitmapFontSettings(const QString& aFont, int32_t fHeight, bool fB, bool fI,
                                  int32_t& oAsc, int32_t& oDes, int32_t& oUnd) {
    TVLRGdiFont& f = State().bitmapFont;
    f.Name = aFont;
    f.Height = (-fHeight) / 10;
    f.Weight = fB ? 700 : 400;
    f.Italic = fI;
    f.Underline = f.StrikeOut = false;
    const TScaled m = Scaled(*KVTFontFace(aFont, fB, fI), f.Height);
    oAsc = m.asc * 10;
    oDes = m.des * 10;
    oUnd = 0;
}

QString TVLRCalc::fName() {
    return State().fName;
}
int32_t TVLRCalc::fHe() {
    return State().fHe;
}
int32_t TVLRCalc::fLh() {
    return State().fLh;
}
bool TVLRCalc::fBld() {
    return State().fBld;
}
bool TVLRCalc::fItl() {
    return State().fItl;
}
int32_t TVLRCalc::fAsc() {
    return State().fAsc;
}
int32_t TVLRCalc::fDes() {
    return State().fDes;
}
int32_t TVLRCalc::fUnd() {
    return State().fUnd;
}
double TVLRCalc::fRat() {
    return State().fRat;
}
TVLRGdiFont TVLRCalc::BitmapFont() {
    return State().bitmapFont;
}
uint64_t TVLRCalc::Misses() {
    return State().misses;
}

namespace {

void MeasureAlone(const QString& text, const QString& fontName, bool bold, bool italic,
                  int32_t gdiHeight, int32_t factor, int32_t& width, int32_t& ascent,
                  int32_t& descent) {
    const auto face = KVTFontFace(fontName, bold, italic);
    const TScaled m = Scaled(*face, gdiHeight);
    width = ClampInt32(int64_t(Width(*face, text, m.scale)) * factor);
    ascent = m.asc * factor;
    descent = m.des * factor;
}

} // namespace

void SizeText(const QString& text, const QString& fontName, bool bold, bool italic, int32_t height,
              int32_t& width, int32_t& ascent, int32_t& descent) {
    MeasureAlone(text, fontName, bold, italic, (-height) / 10, 10, width, ascent, descent);
}

void SizeBaseText(const QString& text, const QString& fontName, bool bold, bool italic,
                  int32_t height, int32_t& width, int32_t& ascent, int32_t& descent) {
    const int32_t h = height == INT32_MIN ? INT32_MAX : -height;
    MeasureAlone(text, fontName, bold, italic, h, 1, width, ascent, descent);
}

namespace {

int32_t CellHeight(float aHeightMM) {
    return ClampInt32(Round(double(aHeightMM) * 1000.0));
}

} // namespace

int64_t TVLRTextMetrics::TextWidth(const QString& aText, const QString& aFontName, float aHeight,
                                   TFontStyles aStyle) const {
    int32_t asc, des, und, lh;
    double ratio;
    TVLRCalc::FontSettings(aFontName, CellHeight(aHeight), aStyle.Contains(fsBold),
                           aStyle.Contains(fsItalic), asc, des, und, lh, ratio);
    return TVLRCalc::CalcTxtSize(aText);
}

int64_t TVLRTextMetrics::TextHeight(const QString&, const QString& aFontName, float aHeight,
                                    TFontStyles aStyle) const {
    int32_t asc, des, und, lh;
    double ratio;
    TVLRCalc::FontSettings(aFontName, CellHeight(aHeight), aStyle.Contains(fsBold),
                           aStyle.Contains(fsItalic), asc, des, und, lh, ratio);
    return int64_t(asc) + des;
}

} // namespace kvt
