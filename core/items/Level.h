#pragma once

// The level gauge: a value against a maximum inside a circle, shown as a liquid that fills the
// circle (fluid styles) or as an arc round it (radial styles), with a caption in the middle.
// The value can come from the data source; the caption then shows it as a percentage.

#include "core/document/items/Item2D.h"
#include "core/items/DataBinding.h"
#include "core/document/items/KindServices.h"

namespace kvt {

class TVLRBaseLevel : public TVLR2DItem,
                      public IKVTSText,
                      public IKVTAngle,
                      public IKVTData,
                      public IKVTFont,
                      public IKVTRadio,
                      public IKVTCenter,
                      public IVLRLevelUndo {
public:
    // Undo ids of the recorded setters.
    static constexpr uint16_t idFontName = 1; // TVLRTxtCmd
    static constexpr uint16_t idText = 3;     // TVLRTxtCmd
    static constexpr uint16_t idFontColor = 3;  // TVLRColorCmd
    static constexpr uint16_t idValueColor = 5; // TVLRColorCmd
    static constexpr uint16_t idBold = 2;       // TVLRBoolCmd
    static constexpr uint16_t idItalic = 3;     // TVLRBoolCmd
    static constexpr uint16_t idUnderline = 4;  // TVLRBoolCmd

    float Value() const { return fValue; }
    // Kept at or below Maximum and at or above -1000; no undo.
    void SetValue(float aValue);
    float Maximum() const { return fMaximum; }
    // 0 .. 1000; a value above it comes down to it; no undo.
    void SetMaximum(float aValue);
    TKVTLevelType LevelType() const { return fLevelType; }
    void SetLevelType(TKVTLevelType aType);
    TAlphaColor ValueColor() const override { return fValueColor; }
    void SetValueColor(TAlphaColor aColor) override;
    float AngleGap() const { return fAngleGap; }
    // Degrees, 0 .. 270; no undo.
    void SetAngleGap(float aValue);
    QString Text() const { return fText; }
    QString Field() const { return fBinding.Field; }
    QString Format() const { return fFormat; }
    // The caption: the fixed text, or the value as a percentage of the maximum.
    QString DText() const { return fDText; }
    // What a data preview or print shows, kept by FillData.
    QString PText() const { return fPText; }
    float ValData() const { return aValData; }
    bool Strikeout() const { return fStrikeout; }
    int32_t BaseFontHeight() const { return fFontHeight; }
    int32_t BaseRadio() const { return fBaseRadio; }

    // IKVTSText and the undo history's view of the caption.
    QString GetText() const override { return fText; }
    void SetText(const QString& aText) override;

    // IKVTAngle: turns the caption only; no undo.
    TKVTAngle GetAngle() const override { return fAngle; }
    void SetAngle(TKVTAngle aAngle) override;

    // IKVTData
    TKVTFillType FillType() const override;
    QString FillName() const override { return fBinding.Field; }
    QString SymFillName() const override;
    QString GetFormat() const override { return fFormat; }
    void SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) override;

    // IKVTFont; the caption has no width scale.
    float GetScaleX() const override { return 1.0f; }
    QString GetFontName() const override { return fFontName; }
    float GetFontHeight() const override;
    bool GetBold() const override { return fBold; }
    bool GetItalic() const override { return fItalic; }
    bool GetUnderline() const override { return fUnderline; }
    TAlphaColor GetFontColor() const override { return fFontColor; }
    void SetFontName(const QString& aName) override;
    void SetFontColor(TAlphaColor aColor) override;
    // Millimetres, at least 1 mm; no undo.
    void SetFontHeight(float aHeight) override;
    void SetScaleX(float) override {}
    void SetBold(bool aValue) override;
    void SetItalic(bool aValue) override;
    void SetUnderline(bool aValue) override;
    void SetStrikeout(bool aValue) override;

    // IKVTRadio: half the x extent; setting it keeps the centre; no undo.
    float GetRadio() const override;
    int32_t GetBaseRadio() const override;
    void SetBaseRadio(int32_t aRadio) override;
    void SetRadio(float aRadio) override;

    // IKVTCenter: recorded, and kept on the label at the drawing scale.
    float GetCenterX() const override;
    float GetCenterY() const override;
    int64_t GetBaseCenterX() const override;
    int64_t GetBaseCenterY() const override;
    void SetCenterX(float aX) override;
    void SetCenterY(float aY) override;

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    bool SearchRect(const TKVTRect& Rect, bool aTouch) override;
    bool CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) override;
    TJson WriteJson() override;
    bool GetIsData() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void UpdateBounds() override;
    void RotateLeft() override;
    void RotateRight() override;
    void FillData(bool aFlag) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

    // The share of the maximum that the SVG draws: Value / Maximum within 0 .. 1, 0 without a
    // maximum, so that a negative value or a zero maximum never reaches the arc routines.
    double Ratio() const;

protected:
    TVLRBaseLevel(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseLevel(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniLevel();
    // Recomputes the caption from the text, the value, the maximum and the format.
    void AdjustText();
    // The value as the caption shows it: a percentage of the maximum (the value itself without
    // a maximum), in the format or the general form, with the user's separators.
    QString CaptionOf(double aValue) const;
    // The end of both readers: the binding flag, the caption, a recalculation and the bounds.
    void AfterRead();

    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    QString fFontName;
    TAlphaColor fFontColor = 0;
    TAlphaColor fValueColor = 0;
    TKVTLevelType fLevelType = ltFluidVert;
    float fValue = 0;
    float fMaximum = 0;
    QString fText;
    TIndicatorBinding fBinding;
    QString fFormat;
    float fAngleGap = 0;
    int64_t fBaseX = 0;
    int64_t fBaseY = 0;
    int32_t fBaseRadio = 0;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fFontHeight = 0;
    double fRatio = 1.0;
    float fAngleF = 0;
    float fAngleS = 0;
    QString fDText;
    QString fPText;
    float aValData = 0;
};

} // namespace kvt
