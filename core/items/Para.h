#pragma once

// The paragraph: a multi-line text in one font inside the rectangle of its two corner points,
// wrapped and aligned by the front end's layout (CalcValues fills the laid-out lines), with
// padding, line spacing, frame, fill, a right-angle turn and the data binding. A bound
// paragraph may grow or shrink to its filled text when printed. The rich text derives from it.

#include "core/document/items/Item2D.h"
#include "core/items/FontFields.h"

#include <QString>
#include <QStringList>

namespace kvt {

class TVLRBasePara : public TVLR2DItem,
                     public IKVTWidthHeight,
                     public IKVTAngle,
                     public IKVTRadio,
                     public IKVTPadding,
                     public IKVTAlign,
                     public IKVTData,
                     public TVLRFontFields,
                     public IKVTText {
public:
    static constexpr float MinInterline = 0.2f;
    static constexpr float MaxInterline = 4.0f;
    // Bytes of one laid-out line in the record: txF, txT (Int32), bX, bY (Int64).
    static constexpr int64_t LineRecordSize = 24;

    ~TVLRBasePara() override;

    // --- Sizes (display units) -------------------------------------------------------------
    float GetHeight() const override { return TVLR2DItem::GetHeight(); }
    float GetWidth() const override { return TVLR2DItem::GetWidth(); }
    void SetHeight(float aHeight) override { TVLR2DItem::SetHeight(aHeight); }
    void SetWidth(float aWidth) override { TVLR2DItem::SetWidth(aWidth); }

    // --- Font: ScaleX is the line spacing (name, colour, styles in TVLRFontFields) --------
    float GetScaleX() const override { return fInterline; }
    float GetFontHeight() const override { return fFontHeight / 1000.0f; }
    // Millimetres; at least 1 mm. The rich text re-lays its markup here.
    void SetFontHeight(float aHeight) override;
    // The line spacing, 0.2 .. 4.0.
    void SetScaleX(float aScale) override;
    // Not recorded.
    void SetStrikeout(bool aValue) override;
    float Interline() const { return fInterline; }
    void SetInterline(float aValue) { SetScaleX(aValue); }

    // --- Radius, padding, alignment, angle ------------------------------------------------
    // The radius in display units; stored as given.
    float GetRadio() const override;
    int32_t GetBaseRadio() const override { return fRadio; }
    void SetBaseRadio(int32_t aRadio) override;
    void SetRadio(float aRadio) override;
    float GetDrawRadio() const { return fRadio / 1000.0f; }
    float GetPaddingX() const override { return fPaddingX / 1000.0f; }
    float GetPaddingY() const override { return fPaddingY / 1000.0f; }
    int32_t GetBasePadX() const { return fPaddingX; }
    int32_t GetBasePadY() const { return fPaddingY; }
    void SetPaddingX(float aPadding) override;
    void SetPaddingY(float aPadding) override;
    TKVTHorzAlign GetHorzAlign() const override { return fHorzAlign; }
    TKVTVertAlign GetVertAlign() const override { return fVertAlign; }
    void SetHorzAlign(TKVTHorzAlign aAlign) override;
    void SetVertAlign(TKVTVertAlign aAlign) override;
    TKVTAngle GetAngle() const override { return fAngle; }
    void SetAngle(TKVTAngle aAngle) override;
    double GetRatio() const { return fRatio; }
    bool IncHeight() const { return fIncHeight; }
    void SetIncHeight(bool aValue) { fIncHeight = aValue; }
    bool DecHeight() const { return fDecHeight; }
    void SetDecHeight(bool aValue) { fDecHeight = aValue; }

    // --- Text and binding ------------------------------------------------------------------
    QString Text() const { return fText; }
    // Not undoable and no change of the binding; the rich text re-parses its markup here.
    void SetText(const QString& aText) override;
    void SetTextValue(const QString& aText) { TVLRBasePara::SetText(aText); }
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
    float GetScale() const override { return 1.0f; }
    QString GetText() const override { return fText; }
    TKVTSPoint Position(const TVLRBaseDraw& aDraw) const override;
    TAlphaColor FAColor() const override { return fColor; }

    // --- Laid-out lines (the front end's CalcValues fills them) ---------------------------
    const TxtLines& TxtPoints() const { return aTxtPoints; }
    // The text of one laid-out line: its characters, clamped to the text.
    QString LineText(const TKVTTxtInf& aLine) const;
    int32_t Ascent() const { return fAscent; }
    int32_t LineSize() const { return fLineSize; }

    // --- Virtual operations ----------------------------------------------------------------
    float GetRefX(int32_t Index) override;
    float GetRefY(int32_t Index) override;
    TJson WriteJson() override;
    bool GetIsData() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void UpdateBounds() override;
    void FillData(bool aFlag) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBasePara(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBasePara(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);
    // For kinds sharing the paragraph's record (the rich text).
    TVLRBasePara(TVLRBaseLabel* aOwner, TKVTItemType aType, bool aPreview);
    TVLRBasePara(TVLRBaseLabel* aOwner, TKVTItemType aType, TVLRLayer* aLayer, bool aPreview);

    void IniPara();
    // The colour repaints; underline only marks the item changed.
    void FontChanged(TFontField aField) override;

    int32_t fRadio = 0;
    TKVTHorzAlign fHorzAlign = haLeft;
    TKVTVertAlign fVertAlign = vaTop;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    QString fField;
    QString fFormat;
    TKVTFillType fFillType = ftNone;
    bool fIncHeight = false;
    bool fDecHeight = false;
    QString fText;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fPosUnderline = 0;
    float fInterline = 1.0f;
    int32_t fLineSize = 0;
    double fRatio = 1.0;
    TxtLines aTxtPoints;
};

} // namespace kvt
