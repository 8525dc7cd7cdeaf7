#pragma once

// The flowchart shape: one of fifteen outlines drawn into the rectangle of two points, with a
// wrapped text, an inner padding, a drop shadow, a two-colour gradient, a font and sixteen
// anchors for connectors. The core keeps the text and its layout; measuring and laying the text
// out is the front ends' CalcValues, which hands its results back through SetMetrics and
// SetTxtPoints.

#include "core/document/items/Item2D.h"
#include "core/items/FlowOutline.h"
#include "core/items/FontFields.h"

namespace kvt {

class TVLRBaseFlow : public TVLR2DItem,
                     public IKVTWidthHeight,
                     public IKVTPadding,
                     public IKVTStyle,
                     public IKVTLink,
                     public TVLRFontFields {
public:
    // Undo ids of the command classes.
    static constexpr uint16_t idLineType = 0;  // TVLREnumValueCmd

    // --- IKVTWidthHeight ---
    float GetHeight() const override { return TVLR2DItem::GetHeight(); }
    float GetWidth() const override { return TVLR2DItem::GetWidth(); }
    void SetHeight(float aHeight) override { TVLR2DItem::SetHeight(aHeight); }
    void SetWidth(float aWidth) override { TVLR2DItem::SetWidth(aWidth); }

    // --- Shape ---
    TKVTFlowType FlowType() const { return fFlowType; }
    void SetFlowType(TKVTFlowType aType);
    TKVLineType GetLineType() const override { return fLineType; }
    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aType) override;
    // Stored, saved and offered; the layout and the SVG do not use them.
    TKVTHorzAlign HorzAlign() const { return fHorzAlign; }
    void SetHorzAlign(TKVTHorzAlign aAlign);
    TKVTVertAlign VertAlign() const { return fVertAlign; }
    void SetVertAlign(TKVTVertAlign aAlign);

    // --- IKVTPadding: millimetres, never negative ---
    float GetPaddingX() const override { return GetBaseValue(fPaddingX); }
    float GetPaddingY() const override { return GetBaseValue(fPaddingY); }
    float PaddingX() const { return GetPaddingX(); }
    float PaddingY() const { return GetPaddingY(); }
    void SetPaddingX(float aPadding) override;
    void SetPaddingY(float aPadding) override;
    int32_t GetBasePadX() const { return fPaddingX; }
    int32_t GetBasePadY() const { return fPaddingY; }

    // --- Shadow and gradient (millimetres; offsets may be negative) ---
    float ShadowDX() const { return GetBaseValue(fShadowDX); }
    float ShadowDY() const { return GetBaseValue(fShadowDY); }
    void SetShadowDX(float aValue);
    void SetShadowDY(float aValue);
    TAlphaColor ShadowColor() const { return fShadowColor; }
    void SetShadowColor(TAlphaColor aColor);
    TKVTGradient Gradient() const { return fGradient; }
    void SetGradient(TKVTGradient aGradient);
    TAlphaColor GradientToColor() const { return fGradColor; }
    void SetGradColor(TAlphaColor aColor);

    // --- IKVTFont; the horizontal scale of the font contract is the line spacing here ---
    float GetScaleX() const override { return fInterline; }
    float GetFontHeight() const override { return GetBaseValue(fFontHeight); }
    // At least 1 mm.
    void SetFontHeight(float aHeight) override;
    // The line spacing, clamped to 0.2 .. 4.0.
    void SetScaleX(float aScale) override;
    // Stored only.
    void SetStrikeout(bool aValue) override;
    QString FontName() const { return fFontName; }
    float FontHeight() const { return GetFontHeight(); }
    int32_t BaseFontHeight() const { return fFontHeight; }
    TAlphaColor FontColor() const { return fFontColor; }
    float Interline() const { return fInterline; }
    void SetInterline(float aValue) { SetScaleX(aValue); }
    bool Bold() const { return fBold; }
    bool Italic() const { return fItalic; }
    bool Underline() const { return fUnderline; }

    QString Text() const { return fText; }
    void SetText(const QString& aText);
    // The shape has no scale of its own.
    virtual float GetScale() const { return 1.0f; }

    // --- Text layout, filled by the front ends' CalcValues ---
    // Metrics in base units measured at fLineSize; the SVG font size is FontHeight x aRatio.
    void SetMetrics(int32_t aAscent, int32_t aDescent, int32_t aPosUnderline, int32_t aLineSize,
                    double aRatio);
    void SetTxtPoints(TxtLines aLines) { aTxtPoints = std::move(aLines); }
    const TxtLines& TxtPoints() const { return aTxtPoints; }
    int32_t Ascent() const { return fAscent; }
    int32_t Descent() const { return fDescent; }
    int32_t PosUnderline() const { return fPosUnderline; }
    int32_t LineSize() const { return fLineSize; }
    double Ratio() const { return fRatio; }
    // The text of a laid-out line: its range of Text clamped to the text, carriage returns
    // removed, whatever a record held.
    QString LineText(const TKVTTxtInf& aLine) const;
    // The outline in millimetres of the drawing at its scale.
    std::vector<TFlowElement> OutlineMM() const;

    // --- IKVTLink (see FlowAnchors.cpp); no state is kept between calls ---
    TKVTPto LinkPoint(uint16_t aIndex) const override;
    int32_t InternalID() const override { return fInID; }
    bool CheckLink(int64_t bX, int64_t bY, TKVLink& aLink) override;

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    TJson WriteJson() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TKVTBase CenterPoint() override;
    void UpdateBounds() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBaseFlow(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseFlow(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniFlow();

private:
    // Stores a length given in millimetres; True when it changed.
    static bool AssignMM(int32_t& aField, float aMM);

    int32_t fShadowDX = 0;
    int32_t fShadowDY = 0;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    TAlphaColor fShadowColor = 0xFFC0C0C0u;
    TKVTFlowType fFlowType = ftTerminator;
    TKVLineType fLineType = iiSolid;
    TKVTHorzAlign fHorzAlign = haCenter;
    TKVTVertAlign fVertAlign = vaTop;
    TKVTGradient fGradient = grNone;
    TAlphaColor fGradColor = 0;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fPosUnderline = 0;
    double fRatio = 1.0;
    QString fText;
    TxtLines aTxtPoints;
    float fInterline = 1.0f;
    int32_t fLineSize = 0;
};

} // namespace kvt
