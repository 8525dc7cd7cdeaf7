#pragma once

// The QR Code item (kind 15): a text, fixed or merged, as a QR Code symbol. It owns its
// encoder, level and result, keeps the module grid of its last encoding (indexed by column,
// then row) and takes its size from it.

#include "core/barcodes/CodeItem.h"
#include "core/barcodes/QRCode.h"

#include <vector>

namespace kvt {

class TVLRBaseQRCode : public TVLRCodeItem, public IKVTAlign {
public:
    TVLRBaseQRCode(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseQRCode(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    // Encodes the code into the grid. A code the encoder cannot hold leaves an empty grid
    // (0 x 0), the item invalid with the encoder's reason, and a size of the paddings only.
    void Encode();

    const QString& Code() const { return fCode; }
    // Accented vowels become plain ones; the document then recalculates (and re-encodes).
    void SetCode(const QString& aValue);
    TQRCodeEncoding Encoding() const { return fEncoding; }
    // The level the code is encoded with.
    const TErrorCorrectionLevel& Level() const { return fLevel; }
    void SetEncoding(TQRCodeEncoding aValue);
    int16_t Rows() const { return fRows; }
    int16_t Cols() const { return fCols; }
    // Dark module at column aCol, row aRow.
    bool Module(int32_t aCol, int32_t aRow) const { return fDataQR[aCol][aRow]; }
    const std::vector<std::vector<bool>>& DataQR() const { return fDataQR; }
    const TQRCode& QRCode() const { return fQRCode; }

    int32_t BarCodeWidth(int16_t N) const {
        return ClampInt32(int64_t{fBarWidth} * N + 2 * int64_t{fPaddingX});
    }
    // Saturates: a damaged record may hold module sizes and paddings that overflow Int32.
    int32_t BarCodeHeight(int16_t N) const {
        return ClampInt32(int64_t{fBarHeight} * N + 2 * int64_t{fPaddingY});
    }

    // IKVTBar1D2D (millimetres).
    void SetFactor(float aValue) override;
    void SetBarHeight(float aValue) override;
    void SetBarWidth(float aValue) override;
    float Ratio() const { return fFactor; }

    // IKVTAlign.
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
    // Merged values lose their accents as typed codes do.
    void StoreMergedCode(const QString& aValue) override;

private:
    void IniQRCode();

    QString fCode = QStringLiteral("QR");
    int16_t fRows = 0;
    int16_t fCols = 0;
    TQRCodeEncoding fEncoding = Automatic;
    TQRCode fQRCode;
    std::vector<std::vector<bool>> fDataQR;
    TEncoder fEncoder;
    TErrorCorrectionLevel fLevel{1};
};

} // namespace kvt
