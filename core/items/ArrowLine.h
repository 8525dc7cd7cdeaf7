#pragma once

// The arrow line: a segment with a terminator at each end and an optional label: a fixed text,
// a bound value or the segment's measured length. Points 1 and 2 are the ends; points 3 and 4
// the ends of the gap the label leaves in the line, which the front end's label layout sets.

#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"
#include "core/items/FontFields.h"
#include "core/items/Terminators.h"

namespace kvt {

class TVLRBaseArrowLine : public TVLRBaseItem,
                          public IKVTData,
                          public IKVTStyle,
                          public TVLRTerminators,
                          public IKVTSText,
                          public TVLRFontFields,
                          public IVLRArrowLineItem,
                          public IVLRArrowLineUndo {
public:
    static constexpr uint16_t idLineType = 0;  // TVLREnumValueCmd
    static constexpr uint16_t idText = 4;      // TVLRTxtCmd
    // The first record version that holds the binding.
    static constexpr int32_t DataVersion = 3100;

    TKVLineType GetLineType() const override { return fLineType; }
    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aType) override;
    void SetFromType(TKVTTermType aType) override;
    void SetToType(TKVTTermType aType) override;
    void SetFromColor(TAlphaColor aColor) override;
    void SetToColor(TAlphaColor aColor) override;

    // --- Font: the label has no horizontal scale and no strike-out setter ------------------
    float GetScaleX() const override { return 1.0f; }
    float GetFontHeight() const override { return fFontHeight / 1000.0f; }
    int32_t GetBaseFontHeight() const { return fFontHeight; }
    void SetFontHeight(float aHeight) override;
    void SetScaleX(float) override {}
    void SetStrikeout(bool) override {}

    // --- Label -----------------------------------------------------------------------------
    QString GetText() const override { return fText; }
    QString Text() const { return fText; }
    void SetText(const QString& aText) override;
    // The label shown: the text, the bound name or value, or the measured length.
    QString DisplayText() const { return fDText; }
    TKVTTextPos TextPos() const { return fTextPos; }
    void SetTextPos(TKVTTextPos aPos);
    bool TextMeasure() const override { return fTextMeasure; }
    void SetTextMeasure(bool aValue);
    float AngleText() const { return fAngleText; }
    double Ratio() const { return fRatio; }

    // --- Binding ---------------------------------------------------------------------------
    TKVTFillType FillType() const override;
    QString FillName() const override { return fField; }
    QString SymFillName() const override;
    QString GetFormat() const override { return fFormat; }
    TKVTFillType StoredFillType() const { return fFillType; }
    void SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) override;

    // --- Virtual operations ----------------------------------------------------------------
    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    bool CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) override;
    TJson WriteJson() override;
    bool GetIsData() override;
    void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void UpdateBounds() override;
    void FillData(bool aFlag) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    // Settles the label text; the front end then measures and places it.
    void CalcValues(int16_t aScope) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBaseArrowLine(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseArrowLine(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniArrowLine();
    // Colour and underline repaint the label.
    void FontChanged(TFontField aField) override;
    void ShowBoundName();

    TKVLineType fLineType = iiSolid;
    QString fText;
    QString fDText;
    TKVTTextPos fTextPos = tpAbove;
    bool fTextMeasure = false;
    QString fField;
    QString fFormat;
    TKVTFillType fFillType = ftNone;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fTxtWidth = 0;
    double fRatio = 1.0;
    float fAngleText = 0;
    int64_t fTxtX = 0;
    int64_t fTxtY = 0;
    int64_t fPTxtX = 0;
    int64_t fPTxtY = 0;
};

} // namespace kvt
