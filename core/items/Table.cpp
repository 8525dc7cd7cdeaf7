#include "core/items/Table.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Colors.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "core/items/ItemKind.h"
#include "core/rtl/Format.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>
#include <limits>

namespace kvt {

namespace {

// Row counts stay small enough that the position count (rows plus up to four bands) fits.
constexpr int64_t kMaxRows = std::numeric_limits<int32_t>::max() - 4;
// The rows a frame can show: far more than any paper holds legibly, and small enough that a
// damaged frame of kilometres never asks for gigabytes of row positions.
constexpr int64_t kMaxFrameRows = int64_t{1} << 18;

} // namespace

QString FooterKey(TKVTFooter aFooter) {
    switch (aFooter) {
    case foCount: return QStringLiteral("Count");
    case foMin: return QStringLiteral("Min");
    case foMax: return QStringLiteral("Max");
    case foSum: return QStringLiteral("Sum");
    case foMean: return QStringLiteral("Mean");
    case foMedian: return QStringLiteral("Median");
    case foVariance: return QStringLiteral("Variance");
    case foStdDev: return QStringLiteral("StdDev");
    case foNone: break;
    }
    return {};
}

TVLRBaseTable::TVLRBaseTable(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLR2DItem(aOwner, itTable, aPreview) {
    IniTable();
}

TVLRBaseTable::TVLRBaseTable(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLR2DItem(aOwner, itTable, aLayer, aPreview) {
    IniTable();
}

TVLRBaseTable::~TVLRBaseTable() = default;

void TVLRBaseTable::IniTable() {
    fColumns.clear();
    fGridColor = 0xFF000000u;
    fGridType = gtBoth;
    fGridWidth = 100;
    fPaddingX = fPaddingY = 0;
    fFixedSize = true;
    fBottomFooter = true;
    fDetail.clear();
    fTitle = std::make_unique<TVLRBaseTitle>(this);
    fHeader = fRow = fFooter = 0;
    aTxtPoints.clear();
    fUpdate = -1;
    fPosCount = 0;
    fPrintCount = 0;
    fDrawState = dsLabel;
    fPosDraw.assign(kMinPositions, 0);
    fPosPrint.assign(kMinPositions, 0);
    AdjustPositions();
}

bool TVLRBaseTable::Loading() const {
    const TVelloraStateOptions states = fHost->States();
    return states.Contains(lsReading) || states.Contains(lsUpdating);
}

// --- Properties ----------------------------------------------------------------------------

void TVLRBaseTable::SetPaddingX(float aPadding) {
    const int32_t v = ClampInt32(SetBaseValue(aPadding));
    if (v == fPaddingX) return;
    fPaddingX = std::max(v, 0);
    StateCalc();
}

void TVLRBaseTable::SetPaddingY(float aPadding) {
    const int32_t v = ClampInt32(SetBaseValue(aPadding));
    if (v == fPaddingY) return;
    fPaddingY = std::max(v, 0);
    StateCalc();
}

void TVLRBaseTable::SetGridType(TVLRGrid aValue) {
    if (aValue == fGridType) return;
    fGridType = aValue;
    fHost->UpdateEditing(false);
}

void TVLRBaseTable::SetGridColor(TAlphaColor aValue) {
    const TAlphaColor c = OpaqueIfClear(aValue);
    if (c == fGridColor) return;
    fGridColor = c;
    fHost->UpdateEditing(false);
}

void TVLRBaseTable::SetGridWidth(float aValue) {
    fGridWidth = ClampInt32(SetBaseValue(aValue));
}

void TVLRBaseTable::SetDetail(const QString& aValue) {
    fDetail = aValue;
}

// --- Columns -------------------------------------------------------------------------------

TVLRColumn* TVLRBaseTable::GetColumn(int32_t aIndex) {
    return const_cast<TVLRColumn*>(std::as_const(*this).GetColumn(aIndex));
}

const TVLRColumn* TVLRBaseTable::GetColumn(int32_t aIndex) const {
    if (aIndex < 0) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    if (aIndex == 0 || aIndex > ColumnCount()) return nullptr;
    return fColumns[static_cast<size_t>(aIndex - 1)].get();
}

TVLRColumn* TVLRBaseTable::AppendColumn() {
    fColumns.push_back(std::make_unique<TVLRColumn>(this));
    return fColumns.back().get();
}

TVLRColumn* TVLRBaseTable::AddColumn(const QString& aCaption, const QString& aField) {
    TVLRColumn* column = AppendColumn();
    column->SetField(aField);
    if (ColumnCount() > 1) {
        const TVLRColumn* first = fColumns.front().get();
        column->ColumnHead()->Assign(*first->ColumnHead());
        column->ColumnRow()->Assign(*first->ColumnRow());
    }
    column->ColumnHead()->SetText(aCaption);
    column->ColumnRow()->SetText(aCaption);
    if (!Loading()) AdjustColWidth();
    return column;
}

void TVLRBaseTable::Remove(int32_t aIndex) {
    if (aIndex < 1 || aIndex > ColumnCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(aIndex - 1));
    fColumns.erase(fColumns.begin() + (aIndex - 1));
    AdjustColWidth();
    FillTable(true, false);
}

void TVLRBaseTable::Exchange(int32_t aA, int32_t aB) {
    for (const int32_t i : {aA, aB})
        if (i < 0 || i >= ColumnCount())
            throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    std::swap(fColumns[static_cast<size_t>(aA)], fColumns[static_cast<size_t>(aB)]);
    FillTable(false, false);
    fUpdate = -1;
    StateCalc();
}

void TVLRBaseTable::AdjustColWidth() {
    if (!fColumns.empty()) {
        float fixed = 0;
        int32_t free = 0;
        for (const auto& c : fColumns) {
            if (c->FixedWidth())
                fixed += c->Percent();
            else
                ++free;
        }
        if (free > 0) {
            const float share = (100.0f - fixed) / static_cast<float>(free);
            for (const auto& c : fColumns)
                if (!c->FixedWidth()) c->AssignPercent(share);
        } else {
            const float share = 100.0f / static_cast<float>(ColumnCount());
            for (const auto& c : fColumns)
                c->AssignPercent(share);
        }
    }
    StateCalc();
}

// --- Layout --------------------------------------------------------------------------------

void TVLRBaseTable::MeasureHeights() {
    fHeader = fRow = fFooter = 0;
    for (const auto& c : fColumns) {
        if (c->ColumnHead()->Visible()) fHeader = std::max(fHeader, c->BaseHeight(kCellHead, true));
        fRow = std::max(fRow, c->BaseHeight(kCellRow, true));
        if (c->ColumnFoot()->Footer() != foNone)
            fFooter = std::max(fFooter, c->BaseHeight(kCellFoot, true));
    }
}

int32_t TVLRBaseTable::MaxRows(bool aPrint) const {
    if (fRow <= 0) return 0;
    const int64_t y1 = GetPoint(1).bY;
    const int64_t h = fFixedSize || !aPrint
                          ? i64::Sub(GetPoint(2).bY, y1)
                          : i64::Sub(fHost->Measure()->GetSize(mtLabelHeight, true), y1);
    int64_t a = i64::Sub(i64::Sub(h, fHeader), fFooter);
    if (fTitle->Visible()) a = i64::Sub(a, fTitle->BaseHeight());
    // A frame lower than its bands holds no rows rather than a negative number of them.
    return static_cast<int32_t>(std::clamp<int64_t>(a / fRow, 0, kMaxFrameRows));
}

std::vector<int32_t>& TVLRBaseTable::CurrentPositions() {
    return fDrawState == dsLabel ? fPosDraw : fPosPrint;
}

const std::vector<int32_t>& TVLRBaseTable::CurrentPositions() const {
    return fDrawState == dsLabel ? fPosDraw : fPosPrint;
}

void TVLRBaseTable::AdjustPositions() {
    // Room for every position the layout writes and the print run walks, never fewer than
    // the usual 50.
    const int32_t needed = std::max({kMinPositions, fPosCount, LineCount()});
    CurrentPositions().assign(static_cast<size_t>(needed), 0);
}

int32_t TVLRBaseTable::GetLinePos(int32_t aIndex) const {
    const std::vector<int32_t>& pos = CurrentPositions();
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= pos.size()) return 0;
    return pos[static_cast<size_t>(aIndex)];
}

void TVLRBaseTable::SetLinePos(int32_t aIndex, int32_t aValue) {
    std::vector<int32_t>& pos = CurrentPositions();
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= pos.size()) return;
    int32_t& entry = pos[static_cast<size_t>(aIndex)];
    if (fDrawState == dsLabel) {
        entry = aValue;
    } else if (entry < aValue) {
        entry = aValue;
    } else if (aValue == -1) {
        fPrintCount = fHeader != 0 ? aIndex : aIndex + 1;
        entry = 0;
    }
}

int32_t TVLRBaseTable::LineCount() const {
    if (fDrawState == dsLabel || fDrawState == dsEdit) return fPosCount;
    int64_t n = int64_t{fPrintCount} + 3;
    if (fTitle->Visible()) ++n;
    if (fFooter == 0) --n;
    if (!fFixedSize) --n;
    return ClampInt32(n);
}

void TVLRBaseTable::WritePositions(int32_t aRows) {
    const int64_t title = fTitle->BaseHeight();
    const bool header = fHeader >= 1;
    const bool titled = fTitle->Visible();
    const auto set = [this](int64_t aIndex, int64_t aValue) {
        SetLinePos(static_cast<int32_t>(aIndex), ClampInt32(aValue));
    };
    // The title and header borders do not depend on the rows: a frame without room for any
    // still shows its bands.
    int64_t top = 0;
    int64_t first = 0;
    if (titled) {
        set(first++, title);
        top = title;
    }
    if (header) {
        top += fHeader;
        set(first++, top);
    }
    for (int64_t i = 1; i <= aRows; ++i)
        set(first + i - 1, top + int64_t{fRow} * i);
    const int64_t frame = i64::Sub(GetPoint(2).bY, GetPoint(1).bY);
    if (fFooter > 0) set(int64_t{fPosCount} - 2, frame - fFooter);
    set(int64_t{fPosCount} - 1, frame);
}

void TVLRBaseTable::WriteCaptions() {
    for (int32_t i = 1; i <= ColumnCount(); ++i) {
        TVLRColumn* c = fColumns[static_cast<size_t>(i - 1)].get();
        c->AssignTxtLine(QStringLiteral("Col-") + FormatFloat(u"00", i), 1);
        if (fFooter > 0) {
            const QString key = FooterKey(c->ColumnFoot()->Footer());
            c->AssignTxtLine(key.isEmpty() ? QString() : TVLRMsg::GetDialogsValue(key), 2);
        }
    }
}

void TVLRBaseTable::FillTable(bool aMeasure, bool aFromData) {
    if (aMeasure) {
        MeasureHeights();
        const int32_t rows =
            aFromData ? std::clamp<int32_t>(fPrintCount, 0, kMaxRows) : MaxRows(false);
        fPosCount =
            (fHeader >= 1 ? 2 : 1) + (fFooter > 0 ? 1 : 0) + (fTitle->Visible() ? 1 : 0) + rows;
        AdjustPositions();
        if (!aFromData) WritePositions(rows);
    }
    if (!aFromData) WriteCaptions();
}

void TVLRBaseTable::RemoveFromPos(int32_t aCount) {
    const bool footer = std::any_of(fColumns.begin(), fColumns.end(), [](const auto& c) {
        return c->ColumnFoot()->Footer() != foNone;
    });
    if (footer ? aCount <= 1 : aCount < 1) return;
    const size_t keep = std::min(fPosDraw.size(), static_cast<size_t>(aCount - 1));
    for (const auto& c : fColumns)
        c->AdjustLines(aCount - 1);
    if (footer && !fPosDraw.empty() && static_cast<size_t>(aCount - 2) < fPosDraw.size())
        fPosDraw[static_cast<size_t>(aCount - 2)] = fPosDraw.back();
    fPosDraw.resize(keep);
}

// --- Data ----------------------------------------------------------------------------------

bool TVLRBaseTable::GetIsData() {
    return fHost->Data()->FirstDetail(fDetail) > 0;
}

void TVLRBaseTable::FillData(bool aFlag) {
    (void)aFlag;
    TVLRData& data = *fHost->Data();
    fPrintCount = data.FirstDetail(fDetail);
    const int32_t lines = ClampInt32(int64_t{fPrintCount} + 3);
    for (const auto& c : fColumns)
        c->AdjustLines(lines);
    if (fPrintCount > 0) {
        for (int32_t r = 1; r <= fPrintCount; ++r) {
            for (const auto& c : fColumns)
                c->AssignTxtLine(data.DataDetailValue(fDetail, c->Field(), c->Format()), r + 2);
            data.NextDetail(fDetail);
        }
        for (const auto& c : fColumns) {
            const TVLRColumnFooter& foot = *c->ColumnFoot();
            c->AssignTxtLine(
                foot.Footer() == foNone
                    ? QString()
                    : data.GetDetailCalc(fDetail, c->Field(), foot.Format(), foot.Footer()),
                2);
        }
    }
    fDrawState = dsPrint;
    FillTable(true, true);
    fUpdate = -1;
    CalcValues(5);
}

// --- Item operations -----------------------------------------------------------------------

bool TVLRBaseTable::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    return TVLR2DItem::Pick(X, Y, Tol, aFlag);
}

void TVLRBaseTable::UpdateBounds() {
    TKVTRect r{GetPoint(1).bX, GetPoint(1).bY, GetPoint(2).bX, GetPoint(2).bY};
    r.NormalizeRect();
    fBoundsRect = r;
}

void TVLRBaseTable::UpdatePoints() {
    FillTable(true, false);
    UpdateBounds();
}

TKVTBase TVLRBaseTable::CenterPoint() {
    const TKVTRect& r = fBoundsRect;
    return TKVTBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

void TVLRBaseTable::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                             float aScale, bool aFlag) {
    (void)aDefs;
    (void)aBody;
    (void)aMode;
    (void)aScale;
    (void)aFlag;
}

void TVLRBaseTable::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    fTitle->WriteData(bW);
    WriteOrdinal<int16_t>(bW, fGridType);
    bW.WriteInt32(fGridWidth);
    bW.WriteUInt32(fGridColor);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteString(fDetail);
    bW.WriteBoolean(fFixedSize);
    bW.WriteBoolean(fBottomFooter);
    bW.WriteInt32(ColumnCount());
    for (const auto& c : fColumns)
        c->WriteData(bW);
}

void TVLRBaseTable::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fTitle->ReadData(aVersion, bR);
    fGridType = ReadOrdinal<int16_t>(bR, gtBoth, "GridType");
    fGridWidth = bR.ReadInt32();
    fGridColor = OpaqueIfClear(bR.ReadUInt32());
    fPaddingX = bR.ReadInt32();
    fPaddingY = bR.ReadInt32();
    fDetail = bR.ReadString();
    fFixedSize = bR.ReadBoolean();
    fBottomFooter = bR.ReadBoolean();
    // The count comes from the file: refused before any column is made when negative or more
    // than the bytes left can hold.
    const int32_t count = bR.ReadRecordCount(TVLRColumn::kMinRecordBytes, "column count");
    // The record replaces the columns: an undo reads a table's record back into it.
    fColumns.clear();
    for (int32_t i = 0; i < count; ++i)
        AppendColumn()->ReadData(aVersion, bR);
    FinishRead(*this, aReadType);
    fUpdate = -1;
    StateCalc();
    UpdateBounds();
}

TJson TVLRBaseTable::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    obj["Title"] = fTitle->WriteJson();
    obj["Detail"] = ToUtf8(fDetail);
    SetJsonOrdinal(obj, "GridType", fGridType);
    obj["GridColor"] = TJSONUtils::SetAlphaColor(fGridColor);
    obj["GridWidth"] = RoundTo3(GridWidth());
    obj["PaddingX"] = RoundTo3(PaddingX());
    obj["PaddingY"] = RoundTo3(PaddingY());
    obj["FixedSize"] = fFixedSize;
    obj["BottomFooter"] = fBottomFooter;
    TJson columns = TJson::array();
    for (const auto& c : fColumns)
        columns.push_back(c->WriteJson());
    obj["Columns"] = std::move(columns);
    return obj;
}

void TVLRBaseTable::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    const TJson* title = JsonObject(aObj, "Title");
    fTitle->ReadJson(aVersion, title ? *title : TJson::object());
    fDetail = JsonString(aObj, "Detail");
    fGridType = JsonOrdinal(aObj, "GridType", gtBoth);
    fGridColor = OpaqueIfClear(JsonAlphaColor(aObj, "GridColor"));
    SetGridWidth(JsonSingle(aObj, "GridWidth"));
    SetPaddingX(JsonSingle(aObj, "PaddingX"));
    SetPaddingY(JsonSingle(aObj, "PaddingY"));
    fFixedSize = JsonBool(aObj, "FixedSize");
    fBottomFooter = JsonBool(aObj, "BottomFooter");
    if (const TJson* columns = JsonArray(aObj, "Columns"))
        for (const TJson& c : *columns)
            AppendColumn()->ReadJson(c);
    fUpdate = -1;
    StateCalc();
    UpdateBounds();
}

// --- Inspector -----------------------------------------------------------------------------

void TVLRBaseTable::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                  TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(iyWidthHeight) && TJSONUtils::NotPropExists(jA, 1, iyWidthHeight)) {
        const TVLRMeasure& m = *fHost->Measure();
        TJSONUtils::AddPropWidthHeight(jA, Width(), Height(), ClampInt32(m.DrawScale()), 0, 0,
                                       m.GetSize(mtLabelWidth, true),
                                       m.GetSize(mtLabelHeight, true), DocUnits());
    }
    if (aPropsBase.Contains(iyPadding) && TJSONUtils::NotPropExists(jA, 1, iyPadding))
        TJSONUtils::AddPropPadding(jA, PaddingX(), PaddingY());
    if (aProps.Contains(iyTable) && TJSONUtils::NotPropExists(jA, 2, iyTable)) {
        TJSONUtils::AddPropTable(jA, fDetail, fGridType, fFixedSize, GridWidth(), fGridColor);
        const TVLRBaseTitle& t = *fTitle;
        TJSONUtils::AddPropTableTitle(jA, t.Text(), t.FontName(), t.Visible(), t.FillBackground(),
                                      t.Bold(), t.Italic(), t.Underline(), t.FontColor(),
                                      t.BackColor(), t.Height(), t.FontHeight());
    }
    if (aPropsBase.Contains(iyAlignHorzVert) && TJSONUtils::NotPropExists(jA, 1, iyAlignHorzVert))
        TJSONUtils::AddPropAlignHV(jA, fTitle->HorzAlign(), fTitle->VertAlign(), 1);
}

void TVLRBaseTable::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID,      iyLayer,         iy2D,
                                        iyBack,    iyTwoPoint,      iyBorder,
                                        iyPadding, iyAlignHorzVert, iyWidthHeight};
    aProps *= TKVTInpectorTypes{iyTable};
}

} // namespace kvt
