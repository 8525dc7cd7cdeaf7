#pragma once

// The 1D barcode item (kind 12): a text, fixed or merged, as a linear barcode of one of the
// 23 symbologies, with its text printed under the bars when asked. It keeps the prepared text
// and bar pattern of its last recalculation and the measures of its font; the front ends
// measure the font and hand the measures in through SetFontMeasures before Recalc.

#include "core/barcodes/CodeItem.h"

namespace kvt {

class TVLRBaseBarcode : public TVLRCodeItem, public IKVTBarcode {
public:
    TVLRBaseBarcode(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseBarcode(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    // The recalculation after the font has been measured: validates, prepares the text, builds
    // the pattern and sizes the item. An invalid code keeps the previous text and pattern and
    // takes the width of 60 modules.
    void Recalc();
    // The five measures of the font, in base values (ratio: width ratio of the font).
    void SetFontMeasures(int32_t aAscent, int32_t aDescent, int32_t aPosUnderline,
                         int32_t aLineSize, double aRatio);

    // The pattern's width plus the paddings; with aRecalc (and a valid code) the text is
    // prepared and the pattern built again first.
    int32_t BarCodeWidth(const QByteArray& aPattern, bool aRecalc);
    int32_t BarCodeHeight() const;
    // Clamps the factor to what the symbology allows.
    void CheckFactor();

    const QByteArray& Code() const { return fCode; }
    // Raises, keeping the old code, when a character has no Windows-1252 byte.
    void SetCode(const QString& aValue);
    TKVTBarType CodeType() const { return fCodeType; }
    void SetCodeType(TKVTBarType aValue);
    bool CheckSum() const { return fCheckSum; }
    void SetCheckSum(bool aValue);
    bool IgnoreParentheses() const { return fIgnoreParentheses; }
    void SetIgnoreParentheses(bool aValue);
    void SetFontHeight(float aValue);
    void SetFontName(const QString& aValue);
    void SetShowNumber(bool aValue);
    void SetHorzAlign(TKVTHorzAlign aValue);
    void SetAngle(TKVTAngle aValue) override;
    float GetDistance() const;
    void SetDistance(float aValue);
    TKVTCheckType CheckType() const { return fCheckType; }
    TKVT128AutoType Auto128() const { return f128Auto; }
    int32_t Ascent() const { return fAscent; }
    int32_t Descent() const { return fDescent; }
    // The width ratio of the measured font, handed to the text drawing.
    double Ratio() const { return fRatio; }

    // IKVTBar1D2D and IKVTBarcode (millimetres).
    float GetBarWidth() const override;
    float GetBarHeight() const override;
    float GetFactor() const override { return fFactor; }
    void SetFactor(float aValue) override;
    void SetBarHeight(float aValue) override;
    void SetBarWidth(float aValue) override;
    float GetPaddingX() const override { return TVLRCodeItem::GetPaddingX(); }
    float GetPaddingY() const override { return TVLRCodeItem::GetPaddingY(); }
    TKVTHorzAlign GetHorzAlign() const override { return fHorzAlign; }
    TKVTAngle GetAngle() const override { return fAngle; }
    float GetFontHeight() const override;
    bool GetShowNumber() const override { return fShowNumber; }
    TKVTBarType GetBarType() const override { return fCodeType; }
    QString GetCCode() const override;
    QByteArray GetDrCode() const override;
    QByteArray GetAnsiCode() const override { return fCode; }
    QString GetFontName() const override { return fFontName; }
    float GetDrawValue(float aValue, int32_t aDpi) const override;
    int32_t GetPrintValue(float aValue, int32_t aDpi) const override;
    const QByteArray& CCode() const { return fCCode; }
    const QByteArray& DrCode() const { return fDrCode; }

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
    void UpdatePoints() override;

protected:
    void CalcSizes() override;
    void AfterSetData() override { StateCalc(); }
    TKVTVertAlign AnchorVertAlign() const override { return vaTop; }
    void StoreMergedCode(const QString& aValue) override { SetStoredCode(aValue); }
    QString MergedCodeRefusal(const QString& aValue) const override;
    int16_t MergeScope() const override { return 2; }

private:
    void IniBarcode();
    // The prepared text and pattern of the code, which must be valid.
    void Encode();
    // A text with a character outside Windows-1252 makes the item invalid.
    void SetStoredCode(const QString& aValue);

    QByteArray fCode;
    bool fCodeRefused = false;
    int32_t fDistance = 0;
    bool fShowNumber = true;
    bool fCheckSum = false;
    TKVTCheckType fCheckType = ctMod10;
    TKVTBarType fCodeType = btCODE39;
    TKVT128AutoType f128Auto = at128None;
    bool fIgnoreParentheses = false;
    QString fFontName = QStringLiteral("Arial");
    int32_t fAscent = 2716;
    int32_t fDescent = 636;
    int32_t fPosUnderline = 0;
    int32_t fLineSize = 0;
    int32_t fFontHeight = 3000;
    double fRatio = 1.0;
    QByteArray fCCode;
    QByteArray fDrCode;
};

} // namespace kvt
