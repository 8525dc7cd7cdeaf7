#pragma once

// The single-line text: one line in one font, anchored at point 1, aligned about it, turned by
// a right angle, optionally framed and filled, fixed or bound to the data source. A bound text
// may be clipped to a display width that the editor drags by a handle. The front end measures
// the text (CalcValues fills the metrics and the width) and draws it.

#include "core/document/items/EditingKinds.h"
#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"
#include "core/items/FontFields.h"

#include <QString>
#include <QStringList>

namespace kvt {

class TVLRBaseText : public TVLRBaseItem,
                     public IKVTBack,
                     public IKVTRadio,
                     public IKVTPadding,
                     public IKVTAlign,
                     public IKVTData,
                     public IKVTAngle,
                     public TVLRFontFields,
                     public IKVTText,
                     public IVLRTextUndo,
                     public IVLRDispWidthText {
public:
    // Property ids of the undo commands.
    static constexpr uint16_t idText = 2;      // TVLRTxtCmd
    static constexpr uint16_t idFilled = 1;    // TVLRBoolCmd
    static constexpr uint16_t idBackColor = 2; // TVLRColorCmd
    static constexpr float MinScaleX = 0.4f;
    static constexpr float MaxScaleX = 2.0f;
    // The scale a setter allows nearest to aScale; a NaN gives the smallest.
    static float ClampScaleX(float aScale) {
        return aScale >= MaxScaleX ? MaxScaleX : aScale >= MinScaleX ? aScale : MinScaleX;
    }

    // --- Font (IKVTFont; name, colour and styles in TVLRFontFields) ------------------------
    float GetScaleX() const override { return fScaleX; }
    float GetFontHeight() const override { return fFontHeight / 1000.0f; }
    // Millimetres; at least 1 mm.
    void SetFontHeight(float aHeight) override;
    // 0.4 .. 2.0.
    void SetScaleX(float aScale) override;
    // Not recorded.
    void SetStrikeout(bool aValue) override;

    // --- Back, radius, padding, alignment, angle ------------------------------------------
    TAlphaColor GetBackColor() const override { return fBackColor; }
    bool GetFilled() const override { return fFill; }
    void SetFilled(bool aValue) override;
    void SetBackColor(TAlphaColor aColor) override;
    // Millimetres; at most half the measured text height.
    float GetRadio() const override { return fRadio / 1000.0f; }
    int32_t GetBaseRadio() const override { return fRadio; }
    void SetBaseRadio(int32_t aRadio) override;
    void SetRadio(float aRadio) override;
    // For the renderers: millimetres, 0 without a radius.
    float GetDrawRadio() const { return fRadio == 0 ? 0.0f : fRadio / 1000.0f; }
    // Millimetres; a negative value counts 0.
    float GetPaddingX() const override { return fPaddingX / 1000.0f; }
    float GetPaddingY() const override { return fPaddingY / 1000.0f; }
    void SetPaddingX(float aPadding) override;
    void SetPaddingY(float aPadding) override;
    TKVTHorzAlign GetHorzAlign() const override { return fHorzAlign; }
    TKVTVertAlign GetVertAlign() const override { return fVertAlign; }
    void SetHorzAlign(TKVTHorzAlign aAlign) override;
    void SetVertAlign(TKVTVertAlign aAlign) override;
    TKVTAngle GetAngle() const override { return fAngle; }
    void SetAngle(TKVTAngle aAngle) override;

    // --- Text and binding ------------------------------------------------------------------
    QString Text() const override { return fText; }
    // A non-empty text unbinds a bound item; an empty one keeps the binding.
    void SetText(const QString& aText) override;
    // The text shown: the design text, the bound name or the filled value.
    QString DisplayText() const { return dText; }
    TKVTFillType FillType() const override;
    QString FillName() const override { return fField; }
    QString SymFillName() const override;
    QString GetFormat() const override { return fFormat; }
    TKVTFillType StoredFillType() const { return fFillType; }
    void SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) override;

    // --- IKVTText ------------------------------------------------------------------------
    TFontStyles Style() const override { return TFontStyles{}; }
    QString FName() const override { return fFontName; }
    bool IsBold() const override { return fBold; }
    bool IsItalic() const override { return fItalic; }
    bool IsUnderline() const override { return fUnderline; }
    bool IsStrikeOut() const override { return fStrikeout; }
    // Height of the bounds in the document's unit.
    float GetHeight() const override;
    QString GetText() const override { return fText; }
    TKVTSPoint Position(const TVLRBaseDraw& aDraw) const override;
    TAlphaColor FAColor() const override { return fColor; }
    // The front end's horizontal scale (its ScaleX).
    float GetScale() const override = 0;

    // Bounds width and height in the document's unit.
    float Width() const;
    float Height() const;

    // --- Measured values (the front end's CalcValues fills them) --------------------------
    int32_t MeasuredWidth() const { return fWidth; }
    int32_t MeasuredHeight() const { return fHeight; }
    int32_t Ascent() const { return fAscent; }
    double Ratio() const { return fRatio; }

    // --- Display width (the editor's handle) ----------------------------------------------
    int32_t DispWidth() const { return fDispWidth; }
    // The display width while it is shorter than the text, else the text's width.
    int32_t GetEffectiveWidth() const;
    // Stores v only while 0 < v < the text's width, else 0.
    void SetDispWidth(int32_t aValue);
    // The width that puts the handle's end at (X, Y); never below 1 mm.
    void SetDispWidthFromMouse(int64_t X, int64_t Y) override;
    TKVTRect GetDispWidthHandleRect() const override;
    bool PickDispWidthHandle(int64_t X, int64_t Y, int32_t aGap) const;
    TKVTRect GetDisplayBoundsRect() const override;

    // --- Virtual operations ----------------------------------------------------------------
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
    void FillData(bool aFlag) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    void BoundsMove(float& dX, float& dY) override;
    void CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt) override;
    using TVLRBaseItem::CheckBaseBoundsMove;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBaseText(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseText(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniText();

    TAlphaColor fBackColor = 0xFFFFFFFFu;
    bool fFill = false;
    int32_t fRadio = 0;
    QString fText;
    TKVTHorzAlign fHorzAlign = haLeft;
    TKVTVertAlign fVertAlign = vaTop;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    QString fField;
    QString fFormat;
    TKVTFillType fFillType = ftNone;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fPosUnderline = 0;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    float fScaleX = 1.0f;
    double fRatio = 1.0;
    QString dText;
    int32_t fDispWidth = 0;

private:
    void AfterBindingRead();
};

// The frame of a text box as one SVG rect line: the box in millimetres, the radius part
// (` rx="…" ` or one blank), the fill or ` fill="none" `, the stroke and the pen width. The
// single-line text and the paragraph write the same frame.
QString TextFrameSVG(const TVLRBaseItem& aItem, float aLeft, float aTop, float aWidth,
                     float aHeight, int32_t aRadio, TAlphaColor aBackColor, bool aFilled,
                     float aFactor, TKVTExportSVG aMode);

} // namespace kvt
