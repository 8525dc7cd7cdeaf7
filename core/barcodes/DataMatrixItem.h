#pragma once

// The Data Matrix item (kind 14): a text, fixed or merged, as an ECC 200 symbol, always of
// automatic size and square shape; the stored size and shape only travel in the records.

#include "core/barcodes/CodeItem.h"
#include "core/barcodes/DataMatrix.h"

#include <vector>

namespace kvt {

class TVLRBaseDataMatrix : public TVLRCodeItem, public IKVTAlign {
public:
    TVLRBaseDataMatrix(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseDataMatrix(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    // Encodes the code. Encoding never raises: a code the encoder refuses leaves an empty
    // matrix, the item invalid with the encoder's message and reason, and the paddings as size.
    void Encode();

    const QByteArray& Code() const { return fCode; }
    QString CodeText() const;
    // Raises, keeping the old code, when a character has no Windows-1252 byte.
    void SetCode(const QString& aValue);
    TECC200Size DMSize() const { return fDMSize; }
    TECC200Shape DMShape() const { return fDMShape; }
    int16_t Rows() const { return fRows; }
    int16_t Cols() const { return fCols; }
    // Rows x columns, row by row from the top, 1 dark.
    const std::vector<uint8_t>& DataM() const { return fDataM; }

    int32_t BarCodeWidth(int16_t Cols) const {
        return ClampInt32(int64_t{Cols} * fBarWidth + 2 * int64_t{fPaddingX});
    }
    // Saturates: a damaged record may hold module sizes and paddings that overflow Int32.
    int32_t BarCodeHeight(int16_t Rows) const {
        return ClampInt32(int64_t{Rows} * fBarHeight + 2 * int64_t{fPaddingY});
    }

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
    // A stored text with a character outside Windows-1252 reads as an invalid item.
    void SetStoredCode(const QString& aValue);

    QByteArray fCode = QByteArrayLiteral("DMatrix");
    bool fCodeRefused = false;
    TECC200Size fDMSize = ecc200_Autosize;
    TECC200Shape fDMShape = ecc200_Square;
    std::vector<uint8_t> fDataM;
    int16_t fRows = 0;
    int16_t fCols = 0;
};

} // namespace kvt
