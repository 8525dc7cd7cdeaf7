#pragma once

// The table item: an optional title band, an optional header line, body rows and an optional
// footer line with one statistic per column, laid out inside the rectangle of its two corner
// points. In the editor it shows the placeholder rows that fit its frame; in a data merge it
// takes its rows from a detail of the data source and its footers from the detail's statistics.
//
// The layout writes the vertical band borders into one of two position tables: the editor's
// (state dsLabel) or the one of printing and preview (every other state), which the renderers
// select by setting the draw state before they draw. The table writes no SVG and records no
// undo.

#include "core/document/items/Item2D.h"
#include "core/items/TablePart.h"

#include <memory>
#include <vector>

namespace kvt {

class TVLRBaseTable : public TVLR2DItem,
                      public IKVTWidthHeight,
                      public IKVTAlign,
                      public IKVTPadding {
public:
    // The entries each position table has at least.
    static constexpr int32_t kMinPositions = 50;

    ~TVLRBaseTable() override;

    float GetHeight() const override { return TVLR2DItem::GetHeight(); }
    float GetWidth() const override { return TVLR2DItem::GetWidth(); }
    void SetHeight(float aHeight) override { TVLR2DItem::SetHeight(aHeight); }
    void SetWidth(float aWidth) override { TVLR2DItem::SetWidth(aWidth); }

    // The title's alignment.
    TKVTHorzAlign GetHorzAlign() const override { return fTitle->HorzAlign(); }
    TKVTVertAlign GetVertAlign() const override { return fTitle->VertAlign(); }
    void SetHorzAlign(TKVTHorzAlign aAlign) override { fTitle->SetHorzAlign(aAlign); }
    void SetVertAlign(TKVTVertAlign aAlign) override { fTitle->SetVertAlign(aAlign); }

    // Millimetres; a change lays the table out again, a negative value is stored as 0.
    float GetPaddingX() const override { return static_cast<float>(fPaddingX / 1000.0); }
    float GetPaddingY() const override { return static_cast<float>(fPaddingY / 1000.0); }
    float PaddingX() const { return GetPaddingX(); }
    float PaddingY() const { return GetPaddingY(); }
    void SetPaddingX(float aPadding) override;
    void SetPaddingY(float aPadding) override;
    int32_t GetBasePadX() const { return fPaddingX; }
    int32_t GetBasePadY() const { return fPaddingY; }

    TVLRBaseTitle* Title() { return fTitle.get(); }
    const TVLRBaseTitle* Title() const { return fTitle.get(); }
    TVLRGrid GridType() const { return fGridType; }
    void SetGridType(TVLRGrid aValue);
    // A colour with alpha 0 is made opaque.
    TAlphaColor GridColor() const { return fGridColor; }
    void SetGridColor(TAlphaColor aValue);
    // Millimetres, stored at once without a notice.
    float GridWidth() const { return static_cast<float>(fGridWidth / 1000.0); }
    void SetGridWidth(float aValue);
    int32_t BaseGridWidth() const { return fGridWidth; }
    bool FixedSize() const { return fFixedSize; }
    void SetFixedSize(bool aValue) { fFixedSize = aValue; }
    bool BottomFoot() const { return fBottomFooter; }
    void SetBottomFoot(bool aValue) { fBottomFooter = aValue; }
    // The detail of the data source that feeds the rows.
    QString Detail() const { return fDetail; }
    void SetDetail(const QString& aValue);

    // --- Columns (positions from 1) -------------------------------------------------------------

    int32_t ColumnCount() const { return static_cast<int32_t>(fColumns.size()); }
    // nullptr for 0 and beyond the count; EListError for a negative position.
    TVLRColumn* GetColumn(int32_t aIndex);
    const TVLRColumn* GetColumn(int32_t aIndex) const;
    // A new column with the first column's header and row formats, aCaption as their text;
    // the widths are balanced unless the document is reading or updating.
    TVLRColumn* AddColumn(const QString& aCaption, const QString& aField);
    // A new column with default cells at the end (the readers fill it).
    TVLRColumn* AppendColumn();
    // Frees the column at aIndex (from 1), balances the widths and lays out again.
    void Remove(int32_t aIndex);
    // Swaps the columns at the 0-based list positions and writes the captions again.
    void Exchange(int32_t aA, int32_t aB);
    // The free columns share what the fixed ones leave; with every column fixed, all get an
    // equal share.
    void AdjustColWidth();

    // --- Layout ---------------------------------------------------------------------------------

    void MeasureHeights();
    // The body rows that fit (never negative); with aPrint and FixedSize off, down to the
    // label's bottom edge.
    int32_t MaxRows(bool aPrint) const;
    // Lays out the bands (aMeasure) and writes the placeholder captions (unless aFromData).
    void FillTable(bool aMeasure, bool aFromData);
    // Empties the current position table, sized for the layout and the print run.
    void AdjustPositions();
    // A position of the current table: 0 for -1 and outside it.
    int32_t GetLinePos(int32_t aIndex) const;
    // In dsLabel, sets the editor's position; in the other states the print position only
    // grows, and -1 ends the printed rows there. An index outside the table is ignored.
    void SetLinePos(int32_t aIndex, int32_t aValue);
    // The positions the renderers walk.
    int32_t LineCount() const;
    // Shortens the editor layout to aCount - 1 positions.
    void RemoveFromPos(int32_t aCount);

    int32_t PrintCount() const { return fPrintCount; }
    int32_t PosCount() const { return fPosCount; }
    int32_t HeaderHeight() const { return fHeader; }
    int32_t RowHeight() const { return fRow; }
    int32_t FooterHeight() const { return fFooter; }
    // Which columns the next recalculation measures: -1 all, else the one at that position.
    int32_t UpdateIndex() const { return fUpdate; }
    void SetUpdate(int32_t aValue) { fUpdate = aValue; }
    TKVTDrawState DrawState() const { return fDrawState; }
    void SetDrawState(TKVTDrawState aValue) { fDrawState = aValue; }
    const std::vector<int32_t>& PosDraw() const { return fPosDraw; }
    const std::vector<int32_t>& PosPrint() const { return fPosPrint; }
    const TxtLines& TxtPoints() const { return aTxtPoints; }
    void SetTxtPoints(TxtLines aLines) { aTxtPoints = std::move(aLines); }

    // --- Item operations ------------------------------------------------------------------------

    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    TJson WriteJson() override;
    // True when the detail has rows (it is left on its first row).
    bool GetIsData() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void UpdateBounds() override;
    void UpdatePoints() override;
    // The rows and footers from the detail, then the print layout.
    void FillData(bool aFlag) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TKVTBase CenterPoint() override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBaseTable(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseTable(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniTable();

    std::vector<std::unique_ptr<TVLRColumn>> fColumns;
    TAlphaColor fGridColor = 0xFF000000u;
    TVLRGrid fGridType = gtBoth;
    int32_t fGridWidth = 100;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    bool fFixedSize = true;
    bool fBottomFooter = true;
    QString fDetail;
    std::vector<int32_t> fPosDraw;
    std::vector<int32_t> fPosPrint;
    std::unique_ptr<TVLRBaseTitle> fTitle;
    int32_t fHeader = 0;
    int32_t fRow = 0;
    int32_t fFooter = 0;
    TxtLines aTxtPoints;
    int32_t fUpdate = -1;
    int32_t fPosCount = 0;
    int32_t fPrintCount = 0;
    TKVTDrawState fDrawState = dsLabel;

private:
    std::vector<int32_t>& CurrentPositions();
    const std::vector<int32_t>& CurrentPositions() const;
    bool Loading() const;
    // The band borders of the editor layout with n body rows.
    void WritePositions(int32_t aRows);
    void WriteCaptions();
};

// The catalogue key of a footer statistic; empty for foNone.
QString FooterKey(TKVTFooter aFooter);

} // namespace kvt
