#pragma once

// The dimension of a technical drawing: a linear, radial, diameter or angular measurement over
// ten computed points, drawn with the values of one of the document's dimension styles.

#include "core/document/items/DimStyle.h"
#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"

namespace kvt {

class TVLRBaseDim : public TVLRBaseItem, public IVLRDimItem, public IVLRDimUndo {
public:
    static constexpr uint16_t idText = 5;        // TVLRTxtCmd
    static constexpr uint16_t idTextMeasure = 6; // TVLRBoolCmd
    static constexpr uint16_t idDimExt = 7;      // TVLRBoolCmd

    TKVDimType DimType() const { return fDimType; }

    // The ID stored with the dimension; the style itself is looked up by it at every use, so a
    // style the document frees never leaves the dimension pointing at nothing.
    int16_t DimStyleID() const override { return fIdDim; }
    // The style of that ID, or the document's first style when it holds none of that ID;
    // nullptr only when the document holds no style at all.
    TVLRDimStyle* DimStyle() const override;
    // The style's ID becomes the stored one and the dimension is recomputed; nullptr takes the
    // document's first style. Not recorded for undo.
    void SetDimStyle(TVLRDimStyle* aStyle) override;
    // What the dimension draws with: DimStyle(), or the defaults outside any document.
    const TVLRDimStyle& Style() const;

    bool DimExt() const override { return fDimExt; }
    void SetDimExt(bool aValue) override;
    QString GetText() const override { return fText; }
    QString Text() const { return fText; }
    // Recomputes only when the text is shown instead of the measure.
    void SetText(const QString& aValue) override;
    bool TextMeasure() const override { return fTextMeasure; }
    void SetTextMeasure(bool aValue) override;
    // The displayed text.
    const QString& DText() const { return fDText; }

    // Filled by the front ends' recalculation after CalcValues.
    float TextAngle() const { return fAngleText; }
    void SetTextAngle(float aValue) { fAngleText = aValue; }
    int32_t TxtWidth() const { return fTxtWidth; }
    void SetTxtWidth(int32_t aValue) { fTxtWidth = aValue; }
    double Ratio() const { return fRatio; }
    void SetRatio(double aValue) { fRatio = aValue; }
    int64_t TxtX() const { return fTxtX; }
    int64_t TxtY() const { return fTxtY; }
    void SetTxtPos(int64_t aX, int64_t aY) {
        fTxtX = aX;
        fTxtY = aY;
    }
    int64_t PTxtX() const { return fPTxtX; }
    int64_t PTxtY() const { return fPTxtY; }
    void SetPTxtPos(int64_t aX, int64_t aY) {
        fPTxtX = aX;
        fPTxtY = aY;
    }

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    bool CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) override;
    TJson WriteJson() override;
    void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void UpdateBounds() override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    // Builds the displayed text; the front ends then place it.
    void CalcValues(int16_t aScope) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;
    void Move(float ax, float ay, TKVTMoveOpt moveOP) override;

protected:
    TVLRBaseDim(TVLRBaseLabel* aOwner, TKVDimType aType, bool aPreview);
    TVLRBaseDim(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, TKVDimType aType, bool aPreview);

    void IniDim();
    // The front ends' recalculation guards itself with the core's flag.
    bool CalcBusy() const { return fCalcBusy; }
    void SetCalcBusy(bool aValue) { fCalcBusy = aValue; }

private:
    // The measured text of the linear, radial and diameter kinds, and of the angle.
    QString MeasuredText(const TVLRDimStyle& aStyle) const;
    QString AngleText(const TVLRDimStyle& aStyle) const;

    TKVDimType fDimType = dmtHorz;
    bool fDimExt = false;
    bool fTextMeasure = true;
    QString fText;
    QString fDText;
    int16_t fIdDim = 0;
    bool fCalcBusy = false;
    int32_t fTxtWidth = 0;
    float fAngleText = 0;
    double fRatio = 1.0;
    int64_t fTxtX = 0;
    int64_t fTxtY = 0;
    int64_t fPTxtX = 0;
    int64_t fPTxtY = 0;
};

} // namespace kvt
