#pragma once

// The poly-text item (kind 20): content composed from an ordered list of elements, shown as one
// line of mixed text, as a linear barcode, as a QR Code or as a Data Matrix. The front ends
// derive from it to draw, print and measure; their CalcValues runs CheckBarcode and then, by
// kind, measures the elements (SetBaseSize, then UpdateBounds), runs Encode, or runs
// PrepareSymbol with the ratio of the first element's font.
//
// A symbol with wrong data is worse than none: content a code cannot hold (characters outside
// Windows-1252 for the linear and Data Matrix codes, text beyond a code's capacity) leaves the
// item invalid with no symbol, never the previous record's.

#include "core/barcodes/PolyTextElement.h"
#include "core/barcodes/QRCode.h"
#include "core/document/items/Item.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace kvt {

class TVLRBasePoly : public TVLRBaseItem,
                     public IKVTBarcode,
                     public IKVTBack,
                     public IKVTAngle,
                     public IKVTRadio,
                     public IKVTAlign,
                     public IKVTPadding,
                     public IKVTBar1D2D {
public:
    TVLRBasePoly(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBasePoly(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);
    ~TVLRBasePoly() override;

    // --- Elements ------------------------------------------------------------------------------
    int32_t ItemCount() const { return static_cast<int32_t>(fItems.size()); }
    // 1-based; nullptr for 0 or beyond the count.
    TVLRDataPoly* GetItem(int32_t aIndex) const;
    // A new element with the text and the field as given (no marker parsed); it takes the font,
    // styles and colour of the last element before it.
    TVLRDataPoly* AddElement(const QString& aText, const QString& aField);
    // 1-based; an index outside the list changes nothing.
    void Remove(int32_t aIndex);
    // 0-based, unlike GetItem and Remove; positions outside the list change nothing.
    void Exchange(int32_t aIndex1, int32_t aIndex2);
    // Internal API of TVLRDataPoly::Create.
    TVLRDataPoly* AppendElement(std::unique_ptr<TVLRDataPoly> aElement);

    // --- Content ---------------------------------------------------------------------------------
    QString GetCode() const;
    QByteArray GetAnsiCode() const override;
    void CheckBarcode();
    // Encodes the 2D kinds and sizes the item; never raises. A text the encoder refuses leaves
    // an empty grid, the item invalid and the encoder's message in InvalidReason.
    void Encode();
    // The linear-code part of the renderer's calculation, after CheckBarcode: validity,
    // preparation, pattern and size, with the human-readable line's font ratio.
    void PrepareSymbol(double aRatio);
    int32_t BarCodeWidth(const QByteArray& aCode, bool aPrepare, int16_t aCols);
    int32_t BarCodeHeight(int16_t aRows);
    void CheckFactor();

    bool IsValid() const { return fIsValid; }
    const QString& InvalidReason() const { return fInvalidReason; }
    const QByteArray& BarCode() const { return fCode; }
    const QByteArray& CCode() const { return fCCode; }
    const QByteArray& DrCode() const { return fDrCode; }
    int16_t Rows() const { return fRows; }
    int16_t Cols() const { return fCols; }
    // [column][row], true dark.
    const std::vector<std::vector<bool>>& DataQR() const { return fDataQR; }
    // Row after row, 1 dark.
    const std::vector<uint8_t>& DataM() const { return fDataM; }
    int32_t BarCodeWidthBase() const { return fBarCodeWidth; }
    int32_t BarCodeHeightBase() const { return fBarCodeHeight; }
    int32_t BaseBarWidth() const { return fBarWidth; }
    int32_t BaseBarHeight() const { return fBarHeight; }
    int32_t BasePaddingX() const { return fPaddingX; }
    int32_t BasePaddingY() const { return fPaddingY; }
    double FontRatio() const { return fRatio; }

    // --- Properties ------------------------------------------------------------------------------
    TKVTPolyType PolyType() const { return fType; }
    void SetPolyType(TKVTPolyType aValue);
    // The data set without its marker; GetSymData gives it whole.
    QString Data() const { return fData.isEmpty() ? QString() : fData.mid(1); }
    const QString& GetSymData() const { return fData; }
    void SetData(const QString& aValue);
    float Distance() const;
    void SetDistance(float aValue);
    bool ShowNumber() const { return fShowNumber; }
    void SetShowNumber(bool aValue);
    TKVT128AutoType E128Auto() const { return f128Auto; }
    void SetE128Auto(TKVT128AutoType aValue) { f128Auto = aValue; }
    bool Checksum() const { return fCheckSum; }
    void SetChecksum(bool aValue);
    TKVTCheckType CheckType() const { return fCheckType; }
    TKVTBarType CodeType() const { return fCodeType; }
    void SetCodeType(TKVTBarType aValue);
    TQRCodeEncoding Encoding() const { return fEncoding; }
    const TErrorCorrectionLevel& Level() const { return fLevel; }
    void SetEncoding(TQRCodeEncoding aValue);
    int32_t DMSize() const { return fDMSize; }
    uint8_t DMShape() const { return fDMShape; }
    float BarWidthFactor() const { return fFactor; }
    float GetDrawRadio() const { return static_cast<float>(fRadio / 1000.0); }

    // --- IKVTBarcode ---------------------------------------------------------------------------
    float GetBarWidth() const override;
    float GetBarHeight() const override;
    float GetPaddingX() const override;
    float GetPaddingY() const override;
    float GetFactor() const override { return fFactor; }
    TKVTHorzAlign GetHorzAlign() const override { return fHorzAlign; }
    TKVTAngle GetAngle() const override { return fAngle; }
    float GetFontHeight() const override;
    bool GetShowNumber() const override { return fShowNumber; }
    TKVTBarType GetBarType() const override { return fCodeType; }
    QString GetCCode() const override;
    QByteArray GetDrCode() const override;
    QString GetFontName() const override;
    float GetDrawValue(float aValue, int32_t aDpi) const override;
    int32_t GetPrintValue(float aValue, int32_t aDpi) const override;

    // --- IKVTBack ------------------------------------------------------------------------------
    TAlphaColor GetBackColor() const override { return fBackColor; }
    bool GetFilled() const override { return fFill; }
    void SetFilled(bool aValue) override;
    void SetBackColor(TAlphaColor aValue) override;

    // --- IKVTAngle, IKVTRadio, IKVTAlign, IKVTPadding ------------------------------------------
    void SetAngle(TKVTAngle aValue) override;
    float GetRadio() const override;
    int32_t GetBaseRadio() const override { return fRadio; }
    void SetBaseRadio(int32_t aValue) override;
    // Display units; lowered to half the tallest element, no undo command.
    void SetRadio(float aValue) override;
    TKVTVertAlign GetVertAlign() const override { return fVertAlign; }
    void SetHorzAlign(TKVTHorzAlign aValue) override;
    void SetVertAlign(TKVTVertAlign aValue) override;
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;

    // --- IKVTBar1D2D: module sizes (millimetres); nothing for poText -----------------------------
    void SetFactor(float aValue) override;
    void SetBarHeight(float aValue) override;
    void SetBarWidth(float aValue) override;

    // --- Item operations -----------------------------------------------------------------------
    float GetRefX(int32_t Index) override;
    float GetRefY(int32_t Index) override;
    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    TJson WriteJson() override;
    bool GetIsData() override;
    void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void UpdateBounds() override;
    void UpdatePoints() override;
    // A turn moves the first point; the second is laid out from it, as reading lays it out.
    void RotateLeft() override;
    void RotateRight() override;
    void FillData(bool aFlag) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    void CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

private:
    // The prepared text, pattern and code-set plan of the barcode kind's code.
    void EncodeBarcode();
    void IniPoly();
    bool Is2D() const { return fType == poQR || fType == poDataMatrix; }
    // The vertical alignment the geometry uses: a linear code is always top-anchored.
    TKVTVertAlign AnchorVertAlign() const { return fType == poBarcode ? vaTop : fVertAlign; }
    // Millimetres of a base value at the drawing scale.
    float MM(int64_t aBase) const;
    // Empties the 2D grids and marks the symbol invalid.
    void DropSymbol(const QString& aReason);
    // What the readers end with.
    void AfterRead();
    void SvgText(QStringList& aBody, TKVTExportSVG aMode, float aScale, bool aWithID);
    void SvgModules(QStringList& aBody, TKVTExportSVG aMode, float aScale);

    std::vector<std::unique_ptr<TVLRDataPoly>> fItems;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    TKVTHorzAlign fHorzAlign = haLeft;
    TKVTVertAlign fVertAlign = vaTop;
    QString fData;
    TKVTPolyType fType = poText;
    int32_t fBarWidth = 300;
    int32_t fDistance = 0;
    int32_t fBarHeight = 10000;
    int32_t fRadio = 0;
    bool fShowNumber = true;
    bool fCheckSum = false;
    TKVTCheckType fCheckType = ctMod10;
    TKVTBarType fCodeType = btCODE39;
    float fFactor = 3.0f;
    TKVT128AutoType f128Auto = at128None;
    TAlphaColor fBackColor = 0xFFFFFFFFu;
    bool fFill = true;
    QByteArray fCode;
    // GetCode had a character without a Windows-1252 byte at the last CheckBarcode.
    bool fCodeRefused = false;
    QByteArray fCCode;
    QByteArray fDrCode;
    int16_t fRows = 0;
    int16_t fCols = 0;
    TQRCodeEncoding fEncoding = Automatic;
    TQRCode fQRCode;
    std::vector<std::vector<bool>> fDataQR;
    TEncoder fEncoder;
    TErrorCorrectionLevel fLevel{1};
    // TECC200Size and TECC200Shape ordinals, only carried in the records.
    int32_t fDMSize = 0;
    uint8_t fDMShape = 0;
    std::vector<uint8_t> fDataM;
    bool fIsValid = false;
    QString fInvalidReason;
    int32_t fBarCodeWidth = 0;
    int32_t fBarCodeHeight = 0;
    double fRatio = 1.0;
};

} // namespace kvt
