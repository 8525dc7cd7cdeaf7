#pragma once

// What the four code items (1D barcode, PDF417, QR Code, Data Matrix) share: a symbol sized by
// its content (module sizes, paddings, the size fields that point 2 follows), the anchor and
// alignment geometry, the quarter-turn document rotation, the print-merge binding and the
// pieces of their records, SVG and inspector rows. Each kind derives from this and adds its
// encoder state; the resize flag is off, so handles never size a code.

#include "core/document/files/RecordHelpers.h"
#include "core/document/items/Item2D.h"
#include "core/foundation/DeviceTypes.h"
#include "core/foundation/Units.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace kvt {

// A code text as the Windows-1252 bytes the 1D, PDF417 and Data Matrix encoders take. A
// character the code page lacks raises an error naming it: a "?" in its place would print a
// different code than the user typed.
QByteArray CodeToWin1252(const QString& aCode);
// Whether every character of the text has a Windows-1252 byte.
bool IsWin1252Code(const QString& aCode);

// The wide-to-narrow factor a linear symbology allows: 2.0 .. 3.0 for the two-width codes (EAN,
// UPC, Code 39, 2 of 5 and Code 11, where 1.0 would make wide equal narrow), 2.25 .. 3.0 for
// Matrix 2 of 5, 1.0 .. 6.0 for every other.
float ClampBarFactor(TKVTBarType aType, float aFactor);

// Encodes Windows-1252 bytes as a square Data Matrix of automatic size. Never raises: a text the
// encoder refuses leaves an empty matrix, 0 rows and columns, and the encoder's message (with
// its reason) in aReason, so no stale symbol survives a refused text.
bool EncodeDataMatrix(const QByteArray& aCode, std::vector<uint8_t>& aMatrix, int16_t& aCols,
                      int16_t& aRows, QString& aReason);

// One SVG rect line in millimetres: x, y, width, height and the fill; stroke-width="0" for a
// background.
QString SvgCodeRect(const TRectF& r, TAlphaColor aColor, bool aBackground, TKVTExportSVG aMode,
                    float aScale);
// A 2D module rectangle in millimetres, turned by aAngle about aPivot (normalised after the
// turn), as one rect line.
QString SvgCodeModule(TRectF r, const TPointF& aPivot, TKVTAngle aAngle, TAlphaColor aColor,
                      TKVTExportSVG aMode, float aScale);

// The dark modules of a 2D grid as one path: row r from aOrigin.Y and column c from aOrigin.X
// step by the module height and width (millimetres); each row's run of dark modules is one
// closed subpath, turned like SvgCodeModule's rectangles. Nothing is added when no module is
// dark.
void SvgCodeGrid(QStringList& aBody, int32_t aCols, int32_t aRows,
                 const std::function<bool(int32_t aCol, int32_t aRow)>& aDark,
                 const TPointF& aOrigin, float aModuleWidth, float aModuleHeight,
                 const TPointF& aPivot, TKVTAngle aAngle, TAlphaColor aColor, TKVTExportSVG aMode,
                 float aScale);

class TVLRCodeItem : public TVLR2DItem,
                     public IKVTAngle,
                     public IKVTData,
                     public IKVTPadding,
                     public IKVTBar1D2D {
public:
    // --- Sizes (base values at drawing scale 1) ----------------------------------------------
    int32_t BarCodeWidthBase() const { return fBarCodeWidth; }
    int32_t BarCodeHeightBase() const { return fBarCodeHeight; }
    int32_t BaseBarWidth() const { return fBarWidth; }
    int32_t BaseBarHeight() const { return fBarHeight; }
    int32_t BasePaddingX() const { return fPaddingX; }
    int32_t BasePaddingY() const { return fPaddingY; }

    // Whether the last encoding produced a symbol, and why not when it did not (empty then).
    bool IsValid() const { return fIsValid; }
    const QString& InvalidReason() const { return fInvalidReason; }

    // --- IKVTBar1D2D: the module sizes in millimetres; each kind sets them with its minimums --
    float GetBarWidth() const override { return GetBaseValue(fBarWidth); }
    float GetBarHeight() const override { return GetBaseValue(fBarHeight); }
    float GetFactor() const override { return fFactor; }

    // --- IKVTAngle ----------------------------------------------------------------------------
    TKVTAngle GetAngle() const override { return fAngle; }
    void SetAngle(TKVTAngle aValue) override;

    // --- IKVTPadding (millimetres) ------------------------------------------------------------
    float GetPaddingX() const override;
    float GetPaddingY() const override;
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;

    // --- IKVTData -----------------------------------------------------------------------------
    // The stored fill type while the document's data source links data, else ftNone.
    TKVTFillType FillType() const override;
    QString FillName() const override { return fField; }
    // The field with the marker of its fill type in front ("~Name" for a field).
    QString SymFillName() const override;
    QString GetFormat() const override { return fFormat; }
    // A leading "@", "{", "~", "=" or "?" chooses the source and is stripped; the unassign
    // entry clears the binding (the shared binding rule).
    void SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) override;
    TKVTFillType StoredFillType() const { return fFillType; }

    // --- Geometry -----------------------------------------------------------------------------
    float GetRefX(int32_t Index) override;
    float GetRefY(int32_t Index) override;
    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    // Bound, and the data source can supply the field for its fill type.
    bool GetIsData() override;
    // Print merge and preview: the bound value becomes the code; with aFlag the item
    // recalculates (and re-encodes) at once.
    void FillData(bool aFlag) override;
    void UpdateBounds() override;
    // Point 2 = point 1 + the symbol size times the drawing scale.
    void UpdatePoints() override;
    void RotateLeft() override;
    void RotateRight() override;
    void CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt) override;
    TKVTBase CenterPoint() override;

    // A job prints every code it is given or none: under the strict values of a job's records
    // (TVLRData::SetStrictValues), a value of a record field that the kind's symbology refuses
    // raises Exception naming the record, the field and the symbology's reason. Nothing
    // otherwise, and never for a code bound to no record.
    void HoldMergedCode(const QString& aValue) const;

protected:
    TVLRCodeItem(TVLRBaseLabel* aOwner, TKVTItemType aType, bool aPreview);
    TVLRCodeItem(TVLRBaseLabel* aOwner, TKVTItemType aType, TVLRLayer* aLayer, bool aPreview);

    // The kind recomputes fBarCodeWidth and fBarCodeHeight from its current symbol.
    virtual void CalcSizes() = 0;
    // Takes a merged value as the code. A character the code cannot hold makes the item invalid
    // rather than raising; a job's strict values stop on it before (HoldMergedCode).
    virtual void StoreMergedCode(const QString& aValue) = 0;
    // Why the kind's symbology cannot write a merged value, in its own words; empty when it can.
    // A job (strict values) stops on a record whose value its code refuses.
    virtual QString MergedCodeRefusal(const QString& aValue) const {
        (void)aValue;
        return {};
    }
    // The recalculation scope FillData asks for.
    virtual int16_t MergeScope() const { return 1; }
    // Run after SetData has stored a new binding: the document learns the item changed.
    virtual void AfterSetData() { StateUpdate(); }
    // The vertical alignment the geometry uses (the 1D barcode is always top-anchored).
    virtual TKVTVertAlign AnchorVertAlign() const { return fVertAlign; }

    // The data flag by the shared rule: a fill type and a field.
    void SetIsDataFlag() { aIsData = fFillType != ftNone && !fField.isEmpty(); }
    // After a pasted record: one nudge step right and down, selected without a notice.
    void PasteOffset();
    // Binding keys of the records.
    void WriteBinding(TBinaryWriter& bW) const;
    void ReadBinding(TBinaryReader& bR);
    TJson BindingJson() const;
    void ReadBindingJson(const TJson& aObj);

    // --- SVG pieces ---------------------------------------------------------------------------
    // Millimetres of a base value at the drawing scale.
    float MM(int64_t aBase) const;
    // One rect line: x, y, width, height, the fill, and stroke-width="0" for a background.
    static QString SvgRect(const TRectF& r, TAlphaColor aColor, bool aBackground,
                           TKVTExportSVG aMode, float aScale);
    // The background of the bounds when the item is filled (nothing otherwise).
    void SvgBackground(QStringList& aBody, TKVTExportSVG aMode, float aScale) const;
    // The top-left of the modules: DrawPos of point 1 with the paddings and the unturned size.
    TPointF SymbolOrigin() const;
    // A module rectangle in millimetres, turned about point 1 by the angle, as one line.
    QString SvgModule(TRectF r, TAlphaColor aColor, TKVTExportSVG aMode, float aScale) const;

    // The module setters of the 2D codes: the value in millimetres, the minimums of the side
    // set and of the side the factor couples to it. Each records its undo command, then
    // resizes; nothing happens for an unchanged value.
    void SetModuleWidth(float aValue, int32_t aMinWidth, int32_t aMinHeight);
    void SetModuleHeight(float aValue, int32_t aMinHeight, int32_t aMinWidth);
    // Stores the factor (0 for a negative one) and, when above 0, the height it gives; aMinHeight
    // 0 for no minimum. Nothing happens for an unchanged factor.
    void SetModuleFactor(float aValue, int32_t aMinHeight);
    // Reads the module sides of a JSON record as they stand, with their minimums: the factor
    // couples one side to the other when the user sets one, never when a file gives both.
    void ReadModuleJson(const TJson& aObj, int32_t aMinWidth, int32_t aMinHeight);
    void StoreHorzAlign(TKVTHorzAlign aValue);
    void StoreVertAlign(TKVTVertAlign aValue);
    // The rows a 2D code offers to a multiple selection.
    static void Narrow2DCodeProps(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps);

    // The inspector rows the 2D codes share: background, padding, alignment, angle and data.
    void CommonRows(TKVTInpectorBaseTypes aPropsBase, TJson& jA, bool aWithAlignAngleData);

    int32_t fBarWidth = 300;
    int32_t fBarHeight = 300;
    int32_t fPaddingX = 2000;
    int32_t fPaddingY = 2000;
    float fFactor = 0;
    QString fField;
    QString fFormat;
    TKVTFillType fFillType = ftNone;
    TKVTHorzAlign fHorzAlign = haLeft;
    TKVTVertAlign fVertAlign = vaTop;
    int32_t fBarCodeWidth = 0;
    int32_t fBarCodeHeight = 0;
    bool fIsValid = false;
    QString fInvalidReason;
};

} // namespace kvt
