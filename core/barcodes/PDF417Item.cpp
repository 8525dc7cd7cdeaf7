#include "core/barcodes/PDF417Item.h"

#include "core/document/files/RecordHelpers.h"
#include "core/foundation/Units.h"
#include "core/rtl/CodePage.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/Rounding.h"

#include <algorithm>
#include <functional>

namespace kvt {

TVLRBasePDF417::TVLRBasePDF417(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRCodeItem(aOwner, itPDF417, aPreview) {
    fBarWidth = 300;
    fBarHeight = 600;
    fPaddingX = 3000;
    fPaddingY = 0;
    ResetArray(2700);
    Encode();
}

TVLRBasePDF417::TVLRBasePDF417(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRCodeItem(aOwner, itPDF417, aLayer, aPreview) {
    fBarWidth = 300;
    fBarHeight = 600;
    fPaddingX = 3000;
    fPaddingY = 0;
    ResetArray(2700);
    Encode();
}

QString TVLRBasePDF417::CodeText() const {
    return FromWin1252(fCode);
}

void TVLRBasePDF417::ResetArray(int32_t N) {
    const int32_t last = std::min<int32_t>(N, int32_t(fCodeWords.size()) - 1);
    for (int32_t i = 0; i <= last; ++i)
        fCodeWords[size_t(i)] = 900;
}

int32_t TVLRBasePDF417::BarCodeWidth(int32_t N) const {
    const int64_t w = int64_t(fPaddingX) + int64_t(fTruncated ? N + 2 : N + 4) * 17 * fBarWidth +
                      fBarWidth + fPaddingX;
    return static_cast<int32_t>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
}

void TVLRBasePDF417::Encode() {
    ResetArray(2700);
    TPDF417Symbol symbol;
    TKVTPdf417Result result = prEmpty;
    if (!fCodeRefused) {
        // Fewer than 3 rows is no PDF417 symbol; 0 stays automatic.
        const int16_t rows = fRows > 0 && fRows < 3 ? int16_t(3) : fRows;
        TPDF417 encoder;
        result = encoder.MakeSymbol(FromWin1252(fCode), fCorrecLevel, fCols, rows, symbol);
        fInvalidReason = encoder.RefusalReason();
    }
    if (result == prEncoded) {
        fCodeWords = symbol.CodeWords;
        fUsedCWords = symbol.UsedCWords;
        fErrorLevel = symbol.ErrorLevel;
        fNumErrorCWords = symbol.NumErrorCWords;
        fXCount = symbol.XCount;
        fYCount = symbol.YCount;
        fIsValid = true;
        fInvalidReason.clear();
    } else {
        // No symbol for this text: never keep the previous text's rows.
        fXCount = fYCount = 0;
        fUsedCWords = 0;
        fIsValid = false;
        if (fCodeRefused)
            fInvalidReason = QStringLiteral("The stored code has characters without a "
                                            "Windows-1252 byte.");
    }
    CalcSizes();
    UpdatePoints();
}

bool TVLRBasePDF417::ValidCode() const {
    return fIsValid && int64_t(fXCount) * fYCount - fNumErrorCWords >= 0;
}

void TVLRBasePDF417::CalcSizes() {
    if (fIsValid) {
        fBarCodeWidth = BarCodeWidth(fXCount);
        fBarCodeHeight = BarCodeHeight(fYCount);
    } else {
        fBarCodeWidth = BarCodeWidth(1);
        fBarCodeHeight = BarCodeHeight(3);
    }
}

void TVLRBasePDF417::CalcValues(int16_t aScope) {
    TVLR2DItem::CalcValues(aScope);
    Encode();
}

void TVLRBasePDF417::RowIndicators(int32_t r, int32_t Rows, int32_t Cols, int32_t Level,
                                   int32_t& Left, int32_t& Right) {
    const int32_t q = r / 3, R = Rows - 1;
    switch (r % 3) {
    case 0:
        Left = 30 * q + R / 3;
        Right = 30 * q + Cols - 1;
        break;
    case 1:
        Left = 30 * q + R % 3 + 3 * Level;
        Right = 30 * q + R / 3;
        break;
    default:
        Left = 30 * q + Cols - 1;
        Right = 30 * q + R % 3 + 3 * Level;
        break;
    }
}

void TVLRBasePDF417::SetCode(const QString& aValue) {
    const QByteArray bytes = CodeToWin1252(aValue);
    if (bytes == fCode && !fCodeRefused) return;
    fCode = bytes;
    fCodeRefused = false;
    StateCalc();
}

void TVLRBasePDF417::SetStoredCode(const QString& aValue) {
    fCodeRefused = !IsWin1252Code(aValue);
    fCode = ToWin1252(aValue);
}

void TVLRBasePDF417::SetCorrecLevel(TKVTPdf417CorrectionLevel aValue) {
    if (aValue == fCorrecLevel) return;
    fCorrecLevel = aValue;
    Encode();
}

void TVLRBasePDF417::SetRows(int16_t aValue) {
    if (aValue == fRows) return;
    fRows = aValue < 0 ? int16_t(0) : aValue > 90 ? int16_t(90) : aValue;
    if (fRows > 0 && fRows < 3) fRows = 3;
    Encode();
}

void TVLRBasePDF417::SetCols(int16_t aValue) {
    if (aValue == fCols) return;
    fCols = aValue < 0 ? int16_t(0) : aValue > 30 ? int16_t(30) : aValue;
    Encode();
}

void TVLRBasePDF417::SetTruncated(bool aValue) {
    if (aValue == fTruncated) return;
    fTruncated = aValue;
    CalcSizes();
    UpdatePoints();
}


void TVLRBasePDF417::SetBarWidth(float aValue) {
    SetModuleWidth(aValue, 200, 260);
}

void TVLRBasePDF417::SetBarHeight(float aValue) {
    SetModuleHeight(aValue, 260, 200);
}

void TVLRBasePDF417::SetFactor(float aValue) {
    SetModuleFactor(aValue, 260);
}

void TVLRBasePDF417::SetHorzAlign(TKVTHorzAlign aValue) {
    StoreHorzAlign(aValue);
}

void TVLRBasePDF417::SetVertAlign(TKVTVertAlign aValue) {
    StoreVertAlign(aValue);
}

void TVLRBasePDF417::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(itPDF417);
    TVLR2DItem::WriteData(bW);
    bW.WriteInt32(fCorrecLevel);
    bW.WriteInt32(fBarHeight);
    bW.WriteInt32(fBarWidth);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteSingle(fFactor);
    bW.WriteBoolean(fTruncated);
    bW.WriteInt16(fRows);
    bW.WriteInt16(fCols);
    bW.WriteString(FromWin1252(fCode));
    WriteBinding(bW);
    bW.WriteInt16(fHorzAlign);
    bW.WriteInt16(fVertAlign);
}

void TVLRBasePDF417::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fCorrecLevel = ReadOrdinal<int32_t>(bR, Auto, "CorrecLevel");
    fBarHeight = bR.ReadInt32();
    fBarWidth = bR.ReadInt32();
    fPaddingX = bR.ReadInt32();
    fPaddingY = bR.ReadInt32();
    fFactor = bR.ReadSingle();
    fTruncated = bR.ReadBoolean();
    fRows = bR.ReadInt16();
    fCols = bR.ReadInt16();
    SetStoredCode(bR.ReadString());
    ReadBinding(bR);
    fHorzAlign = ReadOrdinal<int16_t>(bR, haJustify, "HorzAlign");
    fVertAlign = ReadOrdinal<int16_t>(bR, vaBottom, "VertAlign");
    SetIsDataFlag();
    if (aReadType == rdPaste) PasteOffset();
    Encode();
}

TJson TVLRBasePDF417::WriteJson() {
    TJson o = TVLR2DItem::WriteJson();
    o["CorrecLevel"] = static_cast<int32_t>(fCorrecLevel);
    o["BarWidth"] = JsonLength(fBarWidth, unMM);
    o["BarHeight"] = JsonLength(fBarHeight, unMM);
    o["HorzAlign"] = static_cast<int32_t>(fHorzAlign);
    o["VertAlign"] = static_cast<int32_t>(fVertAlign);
    o["PaddingX"] = RoundTo3(GetPaddingX());
    o["PaddingY"] = RoundTo3(GetPaddingY());
    o["Factor"] = RoundTo2(fFactor);
    o["Truncated"] = fTruncated;
    o["Rows"] = static_cast<int32_t>(fRows);
    o["Cols"] = static_cast<int32_t>(fCols);
    o["Code"] = JsonFromQString(FromWin1252(fCode));
    o["Data"] = BindingJson();
    return o;
}

void TVLRBasePDF417::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fCorrecLevel = JsonOrdinal(aObj, "CorrecLevel", Auto);
    ReadModuleJson(aObj, 200, 260);
    fHorzAlign = JsonOrdinal(aObj, "HorzAlign", haJustify);
    fVertAlign = JsonOrdinal(aObj, "VertAlign", vaBottom);
    SetPaddingX(JsonSingle(aObj, "PaddingX"));
    SetPaddingY(JsonSingle(aObj, "PaddingY"));
    fFactor = JsonSingle(aObj, "Factor");
    fTruncated = JsonBool(aObj, "Truncated");
    fRows = static_cast<int16_t>(JsonInt32(aObj, "Rows"));
    fCols = static_cast<int16_t>(JsonInt32(aObj, "Cols"));
    SetStoredCode(JsonString(aObj, "Code"));
    ReadBindingJson(aObj);
    SetIsDataFlag();
    Encode();
}

namespace {

// The rectangles of a run of module widths from x: first a bar, then alternately space and bar.
template <size_t N>
void PatternBars(const std::array<uint8_t, N>& widths, float& x, float m,
                 const std::function<void(float, float)>& bar) {
    for (size_t i = 0; i < N; ++i) {
        const float w = widths[i] * m;
        if (i % 2 == 0) bar(x, w);
        x += w;
    }
}

std::array<uint8_t, 8> CodewordWidths(uint32_t packed) {
    std::array<uint8_t, 8> w{};
    for (int i = 0; i < 8; ++i)
        w[size_t(i)] = uint8_t((packed >> (4 * (7 - i))) & 0xF);
    return w;
}

} // namespace

void TVLRBasePDF417::WriteSVG(QStringList&, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                              bool) {
    SvgBackground(aBody, aMode, aScale);
    if (!fIsValid || fXCount == 0 || fYCount == 0) return;
    const TPointF o = SymbolOrigin();
    const float m = GetBarWidth(), h = GetBarHeight();
    const float fullH = h * fYCount;
    float rowTop = o.Y, rowH = fullH;
    const auto bar = [&](float x, float w) {
        aBody << SvgModule(TRectF{x, rowTop, x + w, rowTop + rowH}, fColor, aMode, aScale);
    };
    float x = o.X;
    PatternBars(TPDF417::StartPat, x, m, bar);
    if (!fTruncated) {
        x = o.X + float(fXCount + 3) * 17 * m;
        PatternBars(TPDF417::StopPat, x, m, bar);
    } else {
        bar(o.X + float(fXCount + 2) * 17 * m, m);
    }
    rowH = h;
    for (int32_t r = 0; r < fYCount; ++r) {
        rowTop = o.Y + float(r) * h;
        const auto& table = r % 3 == 0   ? TPDF417::PDF417_A
                            : r % 3 == 1 ? TPDF417::PDF417_B
                                         : TPDF417::PDF417_C;
        int32_t left = 0, right = 0;
        RowIndicators(r, fYCount, fXCount, fErrorLevel, left, right);
        x = o.X + 17 * m;
        PatternBars(CodewordWidths(table[size_t(left % 929)]), x, m, bar);
        for (int32_t c = 0; c < fXCount; ++c)
            PatternBars(CodewordWidths(table[fCodeWords[size_t(r * fXCount + c)] % 929]), x, m,
                        bar);
        if (!fTruncated) PatternBars(CodewordWidths(table[size_t(right % 929)]), x, m, bar);
    }
}

void TVLRBasePDF417::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                   TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    CommonRows(aPropsBase, jA, true);
    if (aProps.Contains(iyBarcode) && TJSONUtils::NotPropExists(jA, 2, iyBarcode))
        TJSONUtils::AddPropPDF417(jA, FromWin1252(fCode), GetBarWidth(), GetBarHeight(), fFactor);
}

void TVLRBasePDF417::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    Narrow2DCodeProps(aPropsBase, aProps);
}

} // namespace kvt
