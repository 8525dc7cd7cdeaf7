#include "draw/items/Codes2D.h"

#include "core/barcodes/Barcode1D.h"
#include "core/barcodes/DataMatrix.h"
#include "core/barcodes/MergedCodeHold.h"
#include "core/barcodes/PDF417.h"
#include "core/document/items/ItemHost.h"
#include "core/foundation/Placement.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/CodePage.h"
#include "draw/canvas/BarcodeDraw.h"
#include "draw/items/ItemFrame.h"

#include <cmath>
#include <vector>

namespace kvt {

namespace {

// A symbol as rectangles of its own frame, the first module's outer corner at (0, 0).
using TModules = std::vector<QRectF>;

// Running sums, never rounded: a rounded module would move every later one.
template <typename TDark>
TModules GridModules(int32_t aRows, int32_t aCols, float mw, float mh, const TDark& aDark) {
    TModules m;
    float y = 0;
    for (int32_t r = 0; r < aRows; ++r) {
        float x = 0;
        for (int32_t c = 0; c < aCols; ++c) {
            if (aDark(r, c)) m.emplace_back(QPointF(x, y), QPointF(x + mw, y + mh));
            x += mw;
        }
        y += mh;
    }
    return m;
}

// Elements alternate bar and space from a bar; only bars become rectangles.
template <size_t N>
void Elements(const std::array<uint8_t, N>& widths, float& x, float mw, float top, float bottom,
              TModules& m) {
    for (size_t i = 0; i < N; ++i) {
        const float w = widths[i] * mw;
        if (i % 2 == 0) m.emplace_back(QPointF(x, top), QPointF(x + w, bottom));
        x += w;
    }
}

std::array<uint8_t, 8> Widths(uint32_t packed) {
    std::array<uint8_t, 8> w{};
    for (int i = 0; i < 8; ++i)
        w[size_t(i)] = uint8_t((packed >> (4 * (7 - i))) & 0xF);
    return w;
}

TModules PDF417Modules(const TCodeWords& aWords, int32_t aXCount, int32_t aYCount, int32_t aLevel,
                       bool aTruncated, float mw, float mh) {
    TModules m;
    if (aXCount <= 0 || aYCount <= 0) return m;
    const float Ht = mh * float(aYCount);
    float x = 0;
    Elements(TPDF417::StartPat, x, mw, 0, Ht, m);
    if (aTruncated) {
        x = float(aXCount + 2) * 17 * mw;
        m.emplace_back(QPointF(x, 0), QPointF(x + mw, Ht));
    } else {
        x = float(aXCount + 3) * 17 * mw;
        Elements(TPDF417::StopPat, x, mw, 0, Ht, m);
    }
    const std::array<const std::array<uint32_t, 929>*, 3> tables = {
        &TPDF417::PDF417_A, &TPDF417::PDF417_B, &TPDF417::PDF417_C};
    size_t next = 0;
    float y = 0;
    for (int32_t r = 0; r < aYCount; ++r) {
        const auto& table = *tables[size_t(r % 3)];
        int32_t left = 0, right = 0;
        TVLRBasePDF417::RowIndicators(r, aYCount, aXCount, aLevel, left, right);
        // The indicators are 16-bit sums.
        auto value = [](int32_t v) { return size_t(uint16_t(v)) % 929; };
        x = 17 * mw;
        Elements(Widths(table[value(left)]), x, mw, y, y + mh, m);
        for (int32_t c = 0; c < aXCount && next < aWords.size(); ++c)
            Elements(Widths(table[aWords[next++] % 929]), x, mw, y, y + mh, m);
        if (!aTruncated) Elements(Widths(table[value(right)]), x, mw, y, y + mh, m);
        y += mh;
    }
    return m;
}

QRectF ScreenBounds(const TVLRDraw& d, const TKVTRect& b) {
    return QRectF(QPointF(d.DSX() + DrawFromBaseX(b.Left, d), d.DSY() + DrawFromBaseY(b.Top, d)),
                  QPointF(d.DSX() + DrawFromBaseX(b.Left + (b.Right - b.Left), d),
                          d.DSY() + DrawFromBaseY(b.Top + (b.Bottom - b.Top), d)));
}

// The screen scheme of the three kinds: background, marker, then the modules without
// anti-aliasing on a canvas turned about the origin.
void DrawSymbol(TVLRDraw& d, TVLRCodeItem& aItem, const IKVTAlign& aAlign, bool aFilled,
                TAlphaColor aBack, bool aIsData, const TModules& aModules) {
    TVLRPaint& p = *d.kP;
    p.ClearDash();
    p.SetStyle(psFill);
    const TKVTRect& b = aItem.BoundsRect();
    if (aFilled) {
        p.SetAntiAlias(true);
        p.SetColor(aBack);
        d.kC->DrawRect(ScreenBounds(d, b), p);
    }
    if (aIsData && d.State() == dsLabel) DrawDataMark(d, aItem);
    p.SetAntiAlias(false);
    p.SetColor(aItem.GetColor());
    const QPointF a = ScreenPoint(aItem.GetPoint(1), d);
    float ox = 0, oy = 0;
    DrawPos(ox, oy, float(a.x()), float(a.y()), aItem.GetPaddingX() * d.MMyToPto(),
            aItem.GetPaddingY() * d.MMyToPto(), DrawFromBaseX(b.Right - b.Left, d),
            DrawFromBaseY(b.Bottom - b.Top, d), aAlign.GetHorzAlign(), aAlign.GetVertAlign(),
            aItem.GetAngle());
    // The symbol starts on a whole device pixel, so a turned symbol rasterises as the turned
    // image of the unturned one; from a fractional origin the pixel rule rounds its module
    // edges differently at 180 and 270 degrees, enough to defeat readers.
    d.kC->Save();
    d.kC->Translate(std::round(ox), std::round(oy));
    if (aItem.GetAngle() != ag0) d.kC->Rotate(-90.0f * float(aItem.GetAngle()));
    d.kC->DrawRects(aModules, p);
    d.kC->Restore();
}

// The paper scheme: background of the printed symbol's box, then each module placed for the
// unturned symbol and turned about the anchor.
void PrintSymbol(TVLRDraw& d, TVLRCodeItem& aItem, const IKVTAlign& aAlign, bool aFilled,
                 TAlphaColor aBack, int32_t W0, int32_t H0, const TModules& aModules) {
    const QPointF a = PaperPointF(aItem.GetPoint(1), d);
    const float ax = float(a.x()), ay = float(a.y());
    const float W = float(PrintFromBaseX(W0, d)), H = float(PrintFromBaseY(H0, d));
    const TKVTAngle angle = aItem.GetAngle();
    if (aFilled) {
        TRectF r{ax, ay, ax + W, ay + H};
        AdjustRect(r, aAlign.GetHorzAlign(), aAlign.GetVertAlign(), angle);
        d.aB->SetColor(AlphaColorToGPColor(aBack));
        d.aG->FillRectangle(*d.aB, QRectF(r.Left, r.Top, r.Width(), r.Height()));
    }
    d.aB->SetColor(AlphaColorToGPColor(aItem.GetColor()));
    float ox = 0, oy = 0;
    DrawPos(ox, oy, ax, ay, aItem.GetPaddingX() * d.MMyToPto(), aItem.GetPaddingY() * d.MMyToPto(),
            W, H, aAlign.GetHorzAlign(), aAlign.GetVertAlign(), ag0);
    std::vector<QRectF> placed;
    placed.reserve(aModules.size());
    for (const QRectF& q : aModules) {
        TRectF r{float(ox + q.left()), float(oy + q.top()), float(ox + q.right()),
                 float(oy + q.bottom())};
        if (angle != ag0) TDraw2D::Rotate(r, TPointF{ax, ay}, angle);
        placed.emplace_back(r.Left, r.Top, r.Width(), r.Height());
    }
    d.aG->FillRectangles(*d.aB, placed);
}

// A QR symbol as the paper pass prints it, or why there is none.
struct TPrintedQR {
    QString Value;
    int32_t Encoding = 0;
    TErrorCorrectionLevel Level;
    std::vector<std::vector<bool>> Grid;
    bool Failed = false;
    QString Error;
};

// The last symbols printed on this thread: a sheet prints the same codes page after page, and
// the encoding (the mask choice above all) costs more than drawing the modules. Per thread, so
// bands and jobs printing at once share nothing.
constexpr size_t kPrintedQRKept = 64;

const TPrintedQR& PrintedQR(const QString& aValue, int32_t aEncoding,
                            const TErrorCorrectionLevel& aLevel) {
    thread_local std::vector<TPrintedQR> kept;
    thread_local size_t next = 0;
    for (const TPrintedQR& p : kept)
        if (p.Encoding == aEncoding && p.Level == aLevel && p.Value == aValue) return p;
    TPrintedQR p;
    p.Value = aValue;
    p.Encoding = aEncoding;
    p.Level = aLevel;
    TEncoder encoder;
    TQRCode result;
    encoder.Encode(aValue, aEncoding, aLevel, result);
    if (const TByteMatrix* matrix = result.Matrix())
        p.Grid = DarkColumns(*matrix);
    else {
        p.Failed = true;
        p.Error = result.ErrorReason();
    }
    if (kept.size() < kPrintedQRKept) {
        // Reserved once: the answer is a reference into the list.
        kept.reserve(kPrintedQRKept);
        kept.push_back(std::move(p));
        return kept.back();
    }
    // The oldest goes: a merge of ever new values cycles through the slots.
    TPrintedQR& slot = kept[next];
    next = (next + 1) % kPrintedQRKept;
    slot = std::move(p);
    return slot;
}

QString MergedValue(TVLRCodeItem& aItem) {
    return aItem.Host()->DataValue(aItem.FillName(), aItem.GetFormat(), aItem.FillType());
}

} // namespace

// --- PDF417 -------------------------------------------------------------------------------

void TVLRPDF417::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const float mw = GetBarWidth() * d.MMyToPto(), mh = GetBarHeight() * d.MMyToPto();
    DrawSymbol(d, *this, *this, Filled(), GetBackColor(), aIsData,
               PDF417Modules(CodeWords(), XCount(), YCount(), ErrorLevel(), Truncated(), mw, mh));
}

void TVLRPDF417::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const bool bound = FillType() != ftNone;
    const QString merged = bound ? MergedValue(*this) : QString();
    const QString value = bound ? FromWin1252(ToWin1252(merged)) : FromWin1252(Code());
    // Its own encoder: the used-codeword count of one print must not be another's.
    TPDF417 encoder;
    TPDF417Symbol symbol;
    const int16_t rows = Rows() > 0 && Rows() < 3 ? int16_t(3) : Rows();
    if (encoder.MakeSymbol(value, CorrecLevel(), Cols(), rows, symbol) != prEncoded) {
        if (bound) HoldCodeRefusal(*this, merged, encoder.RefusalReason());
        d.AddWarning(ID(), encoder.RefusalReason());
        return;
    }
    const float mw = GetBarWidth() * d.MMyToPto(), mh = GetBarHeight() * d.MMyToPto();
    PrintSymbol(d, *this, *this, Filled(), GetBackColor(), BarCodeWidth(symbol.XCount),
                BarCodeHeight(symbol.YCount),
                PDF417Modules(symbol.CodeWords, symbol.XCount, symbol.YCount, symbol.ErrorLevel,
                              Truncated(), mw, mh));
}

// --- Data Matrix --------------------------------------------------------------------------

void TVLRDataMatrix::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const std::vector<uint8_t>& grid = DataM();
    const int32_t cols = Cols();
    const float mw = GetBarWidth() * d.MMyToPto(), mh = GetBarHeight() * d.MMyToPto();
    DrawSymbol(d, *this, *this, Filled(), GetBackColor(), aIsData,
               GridModules(Rows(), cols, mw, mh, [&](int32_t r, int32_t c) {
                   const size_t i = size_t(r) * size_t(cols) + size_t(c);
                   return i < grid.size() && grid[i] == 1;
               }));
}

void TVLRDataMatrix::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const bool bound = FillType() != ftNone;
    const QString merged = bound ? MergedValue(*this) : QString();
    const QByteArray value = bound ? ToWin1252(merged) : Code();
    std::vector<uint8_t> grid;
    int16_t cols = 0, rows = 0;
    QString refusal;
    try {
        CalcECC200(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(value.constData()),
                                            size_t(value.size())),
                   ecc200_Autosize, ecc200_Square, grid, cols, rows);
    } catch (const Exception& e) {
        refusal = e.Message();
    }
    if (!refusal.isEmpty()) {
        if (bound) HoldCodeRefusal(*this, merged, refusal);
        d.AddWarning(ID(), refusal);
        return;
    }
    const float mw = GetBarWidth() * d.MMyToPto(), mh = GetBarHeight() * d.MMyToPto();
    PrintSymbol(d, *this, *this, Filled(), GetBackColor(), BarCodeWidth(cols), BarCodeHeight(rows),
                GridModules(rows, cols, mw, mh, [&](int32_t r, int32_t c) {
                    const size_t i = size_t(r) * size_t(cols) + size_t(c);
                    return i < grid.size() && grid[i] == 1;
                }));
}

// --- QR Code ------------------------------------------------------------------------------

void TVLRQRCode::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const auto& grid = DataQR();
    const float mw = GetBarWidth() * d.MMyToPto(), mh = GetBarHeight() * d.MMyToPto();
    DrawSymbol(d, *this, *this, Filled(), GetBackColor(), aIsData,
               GridModules(Rows(), Cols(), mw, mh, [&](int32_t r, int32_t c) {
                   return size_t(c) < grid.size() && size_t(r) < grid[size_t(c)].size() &&
                          grid[size_t(c)][size_t(r)];
               }));
}

void TVLRQRCode::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const bool bound = FillType() != ftNone;
    const QString merged = bound ? MergedValue(*this) : QString();
    const QString value = TBarcode::RemoveAccented(bound ? merged : Code());
    // Its own symbol: the item's stays what the screen shows.
    const TPrintedQR& printed = PrintedQR(value, int32_t(Encoding()), Level());
    const std::vector<std::vector<bool>>& grid = printed.Grid;
    if (printed.Failed && bound) HoldCodeRefusal(*this, merged, printed.Error);
    if (printed.Failed) d.AddWarning(ID(), printed.Error);
    const int16_t n = int16_t(grid.size());
    const float mw = GetBarWidth() * d.MMyToPto(), mh = GetBarHeight() * d.MMyToPto();
    PrintSymbol(d, *this, *this, Filled(), GetBackColor(), BarCodeWidth(n), BarCodeHeight(n),
                GridModules(n, n, mw, mh, [&](int32_t r, int32_t c) {
                    return size_t(r) < grid[size_t(c)].size() && grid[size_t(c)][size_t(r)];
                }));
}

} // namespace kvt
