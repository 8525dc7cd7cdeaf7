#pragma once

// The PDF417 item (kind 13): a text, fixed or merged, as a PDF417 symbol. It keeps the
// codewords, column and row counts and error-correction level of its last encoding, which the
// renderers and its SVG output draw row by row.

#include "core/barcodes/CodeItem.h"
#include "core/barcodes/PDF417.h"

namespace kvt {

class TVLRBasePDF417 : public TVLRCodeItem, public IKVTAlign {
public:
    TVLRBasePDF417(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBasePDF417(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    // Encodes the code (TPDF417::MakeSymbol). A text that gives no symbol (empty, or more than
    // any allowed size holds) leaves every codeword 900 and no rows or columns, the item invalid
    // with the encoder's reason, sized as a symbol of 1 column and 3 rows.
    void Encode();
    void ResetArray(int32_t N);
    bool ValidCode() const;

    const QByteArray& Code() const { return fCode; }
    QString CodeText() const;
    // Raises, keeping the old code, when a character has no Windows-1252 byte.
    void SetCode(const QString& aValue);
    TKVTPdf417CorrectionLevel CorrecLevel() const { return fCorrecLevel; }
    void SetCorrecLevel(TKVTPdf417CorrectionLevel aValue);
    int16_t Rows() const { return fRows; }
    int16_t Cols() const { return fCols; }
    // 0 is automatic; 1 and 2 are below the standard's 3 rows and store 3.
    void SetRows(int16_t aValue);
    void SetCols(int16_t aValue);
    bool Truncated() const { return fTruncated; }
    // Resizes at once: the bounds follow the drawing.
    void SetTruncated(bool aValue);

    const TCodeWords& CodeWords() const { return fCodeWords; }
    uint16_t XCount() const { return fXCount; }
    uint16_t YCount() const { return fYCount; }
    int32_t ErrorLevel() const { return fErrorLevel; }
    int32_t UsedCWords() const { return fUsedCWords; }
    int32_t NumErrorCWords() const { return fNumErrorCWords; }

    int32_t BarCodeWidth(int32_t N) const;
    // Saturates: a damaged record may hold module sizes and paddings that overflow Int32.
    int32_t BarCodeHeight(int32_t N) const {
        return ClampInt32(int64_t{fBarHeight} * N + 2 * int64_t{fPaddingY});
    }
    // The left and right row indicator of row r.
    static void RowIndicators(int32_t r, int32_t Rows, int32_t Cols, int32_t Level, int32_t& Left,
                              int32_t& Right);

    void SetFactor(float aValue) override;
    void SetBarHeight(float aValue) override;
    void SetBarWidth(float aValue) override;

    TKVTHorzAlign GetHorzAlign() const override { return fHorzAlign; }
    TKVTVertAlign GetVertAlign() const override { return fVertAlign; }
    void SetHorzAlign(TKVTHorzAlign aValue) override;
    void SetVertAlign(TKVTVertAlign aValue) override;

    TJson WriteJson() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;
    void CalcValues(int16_t aScope) override;

protected:
    void CalcSizes() override;
    void StoreMergedCode(const QString& aValue) override { SetStoredCode(aValue); }

private:
    void SetStoredCode(const QString& aValue);

    QByteArray fCode = QByteArrayLiteral("PdfCode");
    bool fCodeRefused = false;
    bool fTruncated = false;
    TCodeWords fCodeWords{};
    int32_t fUsedCWords = 0;
    int32_t fNumErrorCWords = 0;
    int32_t fErrorLevel = 0;
    TKVTPdf417EncodeType fEncodeType = etText;
    TKVTPdf417CorrectionLevel fCorrecLevel = Auto;
    int16_t fRows = 0;
    int16_t fCols = 0;
    uint16_t fXCount = 0;
    uint16_t fYCount = 0;
};

} // namespace kvt
