#include "core/document/settings/Measure.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/settings/BackSurf.h"
#include "core/document/settings/SettingsHost.h"
#include "core/document/settings/SheetFit.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"
#include "core/foundation/Units.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

namespace {

constexpr int32_t kMinSize = 5000;
constexpr int32_t kMinMargin = -5000;

int32_t MMToBase(float aMM) {
    return ClampInt32(Round(static_cast<double>(aMM) * 1000.0));
}

int64_t SaturatedProduct(int64_t a, int64_t b) {
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) return (a < 0) == (b < 0) ? INT64_MAX : INT64_MIN;
    return product;
}

} // namespace

TVLRMeasure::TVLRMeasure(IVLRSettingsHost* aOwner) : fOwner(aOwner) {
    Reset();
}

// --- Changes of the sheet --------------------------------------------------------------------

TVLRMeasure::TChange::TChange(TVLRMeasure& aMeasure)
    : fMeasure(aMeasure), fBefore(std::make_unique<TVLRMeasure>(nullptr)) {
    fBefore->CopyState(aMeasure);
    if (fMeasure.fChanges++ == 0) fMeasure.fChangedModified = fMeasure.fChangedNotice = false;
}

TVLRMeasure::TChange::~TChange() {
    if (fDone) return;
    fMeasure.CopyState(*fBefore);
    if (--fMeasure.fChanges == 0) fMeasure.fChangedModified = fMeasure.fChangedNotice = false;
}

void TVLRMeasure::TChange::Commit() {
    Commit(false, false);
}

void TVLRMeasure::TChange::Commit(bool aSettle, bool aGrowPaper) {
    if (fDone) return;
    TVLRMeasure& m = fMeasure;
    // Only the outermost change sees the whole sheet; a measure no document owns, or one the
    // readers fill, is checked where it ends up. A change made while the component loads is
    // checked once loading ends (Loaded), which puts back the sheet from before it.
    if (m.fChanges == 1 && m.fOwner && !m.LoadingOrReading()) {
        if (aSettle) m.SettleSheet(aGrowPaper);
        m.Conform();
        const QString why = m.SheetFitError();
        if (!why.isEmpty()) throw EInvalidOperation(why);
    } else if (m.fChanges == 1 && m.fOwner && m.fOwner->Loading() && !m.fBeforeLoading) {
        m.fBeforeLoading = std::move(fBefore);
    }
    fDone = true;
    if (--m.fChanges > 0 || !m.fChangedModified) return;
    const bool notice = m.fChangedNotice;
    m.fChangedModified = m.fChangedNotice = false;
    m.Changed(notice);
}

void TVLRMeasure::Assign(const TVLRMeasure& aSource) {
    if (&aSource == this) return;
    if (!fOwner || fOwner->Measure() != this) {
        CopyState(aSource);
        return;
    }
    TChange change(*this);
    CopyState(aSource);
    change.Commit();
}

void TVLRMeasure::Restore(const TVLRMeasure& aSource) {
    if (&aSource == this) return;
    TVLRMeasure sheet(fOwner);
    sheet.CopyState(aSource);
    sheet.Conform();
    const QString why = sheet.StoredError();
    if (!why.isEmpty()) throw EInvalidOperation(why);
    CopyState(sheet);
}

void TVLRMeasure::CopyState(const TVLRMeasure& aSource) {
    if (&aSource == this) return;
    fHeight = aSource.fHeight;
    fWidth = aSource.fWidth;
    fMarginLeft = aSource.fMarginLeft;
    fMarginTop = aSource.fMarginTop;
    fGapRows = aSource.fGapRows;
    fGapColumns = aSource.fGapColumns;
    fRows = aSource.fRows;
    fColumns = aSource.fColumns;
    fPaperHeight = aSource.fPaperHeight;
    fPaperWidth = aSource.fPaperWidth;
    fPaperSize = aSource.fPaperSize;
    fInnerCircle = aSource.fInnerCircle;
    fPaperName = aSource.fPaperName;
    fLabelName = aSource.fLabelName;
    fPromoter = aSource.fPromoter;
    fAuthor = aSource.fAuthor;
    fProject = aSource.fProject;
    fTitle = aSource.fTitle;
    fDate = aSource.fDate;
    fNote = aSource.fNote;
    fPlanNumber = aSource.fPlanNumber;
    fLabelType = aSource.fLabelType;
    fContinousPaper = aSource.fContinousPaper;
    fDrawScale = aSource.fDrawScale;
    fFormat = aSource.fFormat;
    fIncludeUnit = aSource.fIncludeUnit;
}

void TVLRMeasure::Reset() {
    const bool labelling = Mode() == emLabelling;
    fLabelName = TVLRMsg::GetInfoValue(labelling ? QStringLiteral("LabelName")
                                                 : QStringLiteral("DrawingName"));
    fLabelType = ltRect;
    fPromoter.clear();
    fAuthor.clear();
    fProject.clear();
    fTitle.clear();
    fDate.clear();
    fNote.clear();
    fPlanNumber = 1;
    fInnerCircle = 0;
    fDrawScale = 1;
    fFormat.clear();
    fIncludeUnit = true;
}

void TVLRMeasure::SendInfo() {
    if (fOwner) fOwner->ChangeValue(chLabelDef);
}

// --- Helpers -------------------------------------------------------------------------------

TKVTEditorMode TVLRMeasure::Mode() const {
    return fOwner ? fOwner->EditorMode() : emLabelling;
}

bool TVLRMeasure::DrawingMode() const {
    const TKVTEditorMode mode = Mode();
    return mode == emDrawing || mode == emInteractive;
}

bool TVLRMeasure::LabellingSheet() const {
    return Mode() == emLabelling && !fContinousPaper;
}

bool TVLRMeasure::LoadingOrReading() const {
    return fOwner && (fOwner->Loading() || fOwner->States().Contains(lsReading));
}

float TVLRMeasure::ToUnits(int32_t aValue) const {
    return fOwner ? fOwner->GetVal(aValue, true) : GetBaseValue(aValue);
}

int32_t TVLRMeasure::FromUnits(float aValue) const {
    return fOwner ? fOwner->SetVal(aValue, true) : MMToBase(aValue);
}

float TVLRMeasure::SizeToUnits(int32_t aValue) const {
    return Mode() == emLabelling ? ToUnits(aValue) : GetBaseValue(aValue);
}

int32_t TVLRMeasure::SizeFromUnits(float aValue) const {
    return Mode() == emLabelling ? FromUnits(aValue) : MMToBase(aValue);
}

void TVLRMeasure::Changed(bool aNotice) {
    if (!fOwner) return;
    if (fChanges > 0) {
        fChangedModified = true;
        fChangedNotice = fChangedNotice || aNotice;
        return;
    }
    fOwner->SetModified(true);
    if (aNotice) fOwner->ChangeValue(chMeasure);
}

// --- Sizes ---------------------------------------------------------------------------------

int32_t TVLRMeasure::GetSize(TKVTMeasureType aType, bool incScale) const {
    int32_t v = 0;
    switch (aType) {
    case mtPaperWidth: v = fPaperWidth; break;
    case mtPaperHeight: v = fPaperHeight; break;
    case mtLabelWidth: v = fWidth; break;
    case mtLabelHeight: v = fHeight; break;
    case mtMarginLeft: v = fMarginLeft; break;
    case mtMarginTop: v = fMarginTop; break;
    case mtGapHorz: v = fGapRows; break;
    case mtGapVert: v = fGapColumns; break;
    }
    if (!incScale) return v;
    return ClampInt32(SaturatedProduct(v, fDrawScale));
}

int64_t TVLRMeasure::GetScaledSize(TKVTMeasureType aType) const {
    return SaturatedProduct(GetSize(aType, false), fDrawScale);
}

float TVLRMeasure::Width() const {
    return SizeToUnits(fWidth);
}
void TVLRMeasure::SetWidth(float aValue) {
    SetBaseWidth(SizeFromUnits(aValue));
}
float TVLRMeasure::Height() const {
    return SizeToUnits(fHeight);
}
void TVLRMeasure::SetHeight(float aValue) {
    SetBaseHeight(SizeFromUnits(aValue));
}
float TVLRMeasure::PaperWidth() const {
    return SizeToUnits(fPaperWidth);
}
void TVLRMeasure::SetPaperWidth(float aValue) {
    SetBasePaperWidth(SizeFromUnits(aValue));
}
float TVLRMeasure::PaperHeight() const {
    return SizeToUnits(fPaperHeight);
}
void TVLRMeasure::SetPaperHeight(float aValue) {
    SetBasePaperHeight(SizeFromUnits(aValue));
}

float TVLRMeasure::MarginLeft() const {
    return ToUnits(fMarginLeft);
}
float TVLRMeasure::MarginTop() const {
    return ToUnits(fMarginTop);
}
float TVLRMeasure::GapRows() const {
    return ToUnits(fGapRows);
}
float TVLRMeasure::GapColumns() const {
    return ToUnits(fGapColumns);
}

// While the component loads its stored properties the units may not be set yet: the value is
// kept as given and converted by Loaded.
void TVLRMeasure::SetMarginLeft(float aValue) {
    if (fOwner && fOwner->Loading())
        fPendingMarginLeft = aValue;
    else
        SetBaseMarginLeft(FromUnits(aValue));
}
void TVLRMeasure::SetMarginTop(float aValue) {
    if (fOwner && fOwner->Loading())
        fPendingMarginTop = aValue;
    else
        SetBaseMarginTop(FromUnits(aValue));
}
void TVLRMeasure::SetGapRows(float aValue) {
    if (fOwner && fOwner->Loading())
        fPendingGapRows = aValue;
    else
        SetBaseGapRows(FromUnits(aValue));
}
void TVLRMeasure::SetGapColumns(float aValue) {
    if (fOwner && fOwner->Loading())
        fPendingGapColumns = aValue;
    else
        SetBaseGapColumns(FromUnits(aValue));
}

QString TVLRMeasure::Loaded() {
    const std::unique_ptr<TVLRMeasure> before = std::move(fBeforeLoading);
    const auto apply = [this](std::optional<float>& aPending, void (TVLRMeasure::*aSet)(float)) {
        if (!aPending) return;
        const float value = *aPending;
        aPending.reset();
        (this->*aSet)(value);
    };
    QString why;
    {
        // The loaded values and the pending ones are one change, checked once.
        TChange loaded(*this);
        apply(fPendingMarginLeft, &TVLRMeasure::SetMarginLeft);
        apply(fPendingMarginTop, &TVLRMeasure::SetMarginTop);
        apply(fPendingGapRows, &TVLRMeasure::SetGapRows);
        apply(fPendingGapColumns, &TVLRMeasure::SetGapColumns);
        try {
            loaded.Commit();
        } catch (const EInvalidOperation& e) {
            why = e.Message();
        }
    }
    if (why.isEmpty()) return why;
    if (before) CopyState(*before);
    Changed(true);
    return why;
}

float TVLRMeasure::InnerCircle() const {
    return ToUnits(fInnerCircle);
}
void TVLRMeasure::SetInnerCircle(float aValue) {
    SetBaseInnerCircle(FromUnits(aValue));
}

float TVLRMeasure::WidthUnits() const {
    return GetValue(GetScaledSize(mtLabelWidth), fOwner ? fOwner->Units() : unMM);
}

float TVLRMeasure::HeightUnits() const {
    return GetValue(GetScaledSize(mtLabelHeight), fOwner ? fOwner->Units() : unMM);
}

void TVLRMeasure::SetBaseWidth(int32_t aValue) {
    if (aValue == fWidth) return;
    aValue = std::max(aValue, kMinSize);
    ValidateDrawScaleForPaper(aValue, fPaperHeight);
    TChange change(*this);
    fWidth = aValue;
    if (fLabelType == ltCircle) fHeight = aValue;
    FollowLabel();
    Changed(true);
    change.Commit(true, true);
}

void TVLRMeasure::SetBaseHeight(int32_t aValue) {
    if (aValue == fHeight) return;
    aValue = std::max(aValue, kMinSize);
    ValidateDrawScaleForPaper(fPaperWidth, aValue);
    TChange change(*this);
    fHeight = aValue;
    if (fLabelType == ltCircle) fWidth = aValue;
    FollowLabel();
    Changed(true);
    change.Commit(true, true);
}

void TVLRMeasure::FollowLabel() {
    // Off a sheet the paper is the label, both sides (a circle changes both).
    if (LabellingSheet()) return;
    fPaperWidth = fWidth;
    fPaperHeight = fHeight;
}

void TVLRMeasure::SettleSheet(bool aGrowPaper) {
    if (!LabellingSheet()) return;
    const auto settle = [aGrowPaper](int32_t& aCount, int32_t& aPaper, int64_t aMargin,
                                     int64_t aSize, int64_t aGap) {
        if (aMargin < 0 || aSize <= 0) return;
        if (aGrowPaper && aMargin + aSize > aPaper)
            aPaper = static_cast<int32_t>(std::min<int64_t>(aMargin + aSize, INT32_MAX));
        // The most labels whose far edge stays on the paper, as the fit rule measures it.
        const int64_t room = int64_t{aPaper} + KSheetFitTolerance - aMargin + aGap;
        const int64_t fit = room / (aSize + aGap);
        aCount = static_cast<int32_t>(std::clamp<int64_t>(fit, 1, std::max(aCount, 1)));
    };
    settle(fColumns, fPaperWidth, fMarginLeft, fWidth, fGapRows);
    settle(fRows, fPaperHeight, fMarginTop, fHeight, fGapColumns);
}

void TVLRMeasure::SetBasePaperWidth(int32_t aValue) {
    if (aValue == fPaperWidth) return;
    aValue = std::max(aValue, kMinSize);
    ValidateDrawScaleForPaper(aValue, fPaperHeight);
    TChange change(*this);
    fPaperWidth = aValue;
    const bool sheet = LabellingSheet();
    if (!sheet) fWidth = fPaperWidth;
    Changed(!sheet);
    change.Commit(true, false);
}

void TVLRMeasure::SetBasePaperHeight(int32_t aValue) {
    if (aValue == fPaperHeight) return;
    aValue = std::max(aValue, kMinSize);
    ValidateDrawScaleForPaper(fPaperWidth, aValue);
    TChange change(*this);
    fPaperHeight = aValue;
    const bool sheet = LabellingSheet();
    if (!sheet) fHeight = fPaperHeight;
    Changed(!sheet);
    change.Commit(true, false);
}

void TVLRMeasure::SetMargin(int32_t& aField, int32_t aValue, int32_t aMinimum) {
    if (aValue == aField) return;
    TChange change(*this);
    aField = std::max(aValue, aMinimum);
    Changed(false);
    change.Commit();
}

void TVLRMeasure::SetBaseMarginLeft(int32_t aValue) {
    SetMargin(fMarginLeft, aValue, kMinMargin);
}
void TVLRMeasure::SetBaseMarginTop(int32_t aValue) {
    SetMargin(fMarginTop, aValue, kMinMargin);
}
void TVLRMeasure::SetBaseGapRows(int32_t aValue) {
    SetMargin(fGapRows, aValue, 0);
}
void TVLRMeasure::SetBaseGapColumns(int32_t aValue) {
    SetMargin(fGapColumns, aValue, 0);
}

void TVLRMeasure::SetBaseInnerCircle(int32_t aValue) {
    if (aValue == fInnerCircle) return;
    fInnerCircle = std::clamp(aValue, 0, std::max(fWidth, 0));
    Changed(true);
}

void TVLRMeasure::SetLabelSizeMM(float MMWidth, float MMHeight) {
    // The smallest side the other setters and the readers keep: a side of nothing would not
    // read back as it was stored.
    const int32_t w = std::max(MMToBase(MMWidth), kMinSize);
    const int32_t h = std::max(MMToBase(MMHeight), kMinSize);
    if (w == fWidth && h == fHeight) return;
    const bool sheet = LabellingSheet();
    // Off a sheet the paper changes with the label: the scale must hold it like any paper.
    if (!sheet) ValidateDrawScaleForPaper(w, h);
    TChange change(*this);
    fWidth = w;
    fHeight = h;
    if (!sheet) {
        fPaperWidth = w;
        fPaperHeight = h;
    }
    Changed(true);
    change.Commit(true, true);
}

void TVLRMeasure::SetPaperSizeMM(float MMWidth, float MMHeight) {
    // The smallest side the other setters and the readers keep: a side of nothing would not
    // read back as it was stored.
    const int32_t w = std::max(MMToBase(MMWidth), kMinSize);
    const int32_t h = std::max(MMToBase(MMHeight), kMinSize);
    ValidateDrawScaleForPaper(w, h);
    if (w == fPaperWidth && h == fPaperHeight) return;
    TChange change(*this);
    fPaperWidth = w;
    fPaperHeight = h;
    if (!LabellingSheet()) {
        fWidth = w;
        fHeight = h;
    }
    Changed(true);
    change.Commit(true, false);
}

// --- Sheet ---------------------------------------------------------------------------------

TKVTPto64 TVLRMeasure::LabelPosition(int32_t aRow, int32_t aCol) const {
    const int64_t x = fMarginLeft + (static_cast<int64_t>(aCol) - 1) * (int64_t{fWidth} + fGapRows);
    const int64_t y =
        fMarginTop + (static_cast<int64_t>(aRow) - 1) * (int64_t{fHeight} + fGapColumns);
    return {x, y};
}

void TVLRMeasure::SetRows(int32_t aValue) {
    if (aValue == fRows) return;
    TChange change(*this);
    fRows = std::max(aValue, 1);
    Changed(false);
    change.Commit();
}

void TVLRMeasure::SetColumns(int32_t aValue) {
    if (aValue == fColumns) return;
    TChange change(*this);
    fColumns = std::max(aValue, 1);
    Changed(false);
    change.Commit();
}

void TVLRMeasure::SetContinousPaper(bool aValue) {
    if (aValue == fContinousPaper) return;
    TChange change(*this);
    fContinousPaper = Mode() != emLabelling ? true : aValue;
    if (fContinousPaper) {
        fMarginLeft = fMarginTop = 0;
        fGapRows = fGapColumns = 0;
        fRows = fColumns = 1;
        fWidth = fPaperWidth;
        fHeight = fPaperHeight;
    }
    Changed(false);
    change.Commit();
}

void TVLRMeasure::SetPaperName(const QString& aValue) {
    if (aValue == fPaperName) return;
    float mmWidth = 0;
    float mmHeight = 0;
    const int32_t code = LoadingOrReading() ? -1 : GetPaperSize(aValue, mmWidth, mmHeight);
    const bool sized = code >= 0 && code != KVTUserPaperCode;
    const int32_t w = std::max(MMToBase(mmWidth), kMinSize);
    const int32_t h = std::max(MMToBase(mmHeight), kMinSize);
    // A paper the drawing scale cannot hold is refused before anything changes.
    if (sized) ValidateDrawScaleForPaper(w, h);
    if (LoadingOrReading()) {
        fPaperName = aValue;
        return;
    }
    TChange change(*this);
    fPaperName = aValue;
    if (code >= 0) {
        fPaperSize = static_cast<int16_t>(code);
        if (sized) {
            fPaperWidth = w;
            fPaperHeight = h;
            if (!LabellingSheet()) {
                fWidth = w;
                fHeight = h;
            }
        }
    }
    Changed(code >= 0);
    change.Commit(true, false);
}

void TVLRMeasure::SetLabelType(TVelloraType aValue) {
    if (aValue == fLabelType) return;
    {
        // The sides first: a circle that no longer fits its sheet changes nothing.
        TChange change(*this);
        fLabelType = aValue;
        if (aValue == ltCircle) {
            fHeight = fWidth;
            FollowLabel();
        } else
            fInnerCircle = 0;
        Changed(false);
        change.Commit(true, true);
    }
    TVLRBackSurf* surface = fOwner ? fOwner->BackSurf() : nullptr;
    const TKVTBackStyle style = surface ? surface->Style() : biNone;
    if (aValue == ltCircle) {
        if (style == biGradHor || style == biGradVer) surface->SetStyle(biNone);
    } else if (style == biGraCircle || style == biHalf1 || style == biHalf2 || style == biQuarter)
        surface->SetStyle(biNone);
}

void TVLRMeasure::SetLabelName(const QString& aValue) {
    if (aValue == fLabelName) return;
    fLabelName = aValue;
    if (fOwner && !LoadingOrReading()) fOwner->SetModified(true);
}

// --- Drawing scale -------------------------------------------------------------------------

int64_t TVLRMeasure::MaxDrawScaleForPaper(int64_t aWidth, int64_t aHeight) {
    // Magnitudes of Int32 sizes always fit; the sign is dropped without overflow.
    const uint64_t w = aWidth < 0 ? 0 - static_cast<uint64_t>(aWidth) : aWidth;
    const uint64_t h = aHeight < 0 ? 0 - static_cast<uint64_t>(aHeight) : aHeight;
    const uint64_t m = w > h ? w : h;
    if (m < 1) return INT64_MAX;
    return static_cast<int64_t>(static_cast<uint64_t>(INT64_MAX) / m);
}

int64_t TVLRMeasure::GetMaxDrawScale() const {
    return MaxDrawScaleForPaper(fPaperWidth, fPaperHeight);
}

void TVLRMeasure::ValidateDrawScaleForPaper(int64_t aWidth, int64_t aHeight) const {
    if (!DrawingMode()) return;
    const int64_t maximum = MaxDrawScaleForPaper(aWidth, aHeight);
    if (fDrawScale > maximum)
        throw EInvalidOperation(
            QStringLiteral("Drawing scale 1:%1 cannot be represented with Int64 "
                           "base coordinates for this paper size; maximum is "
                           "1:%2")
                .arg(fDrawScale)
                .arg(maximum));
}

void TVLRMeasure::SetDrawScale(int64_t aValue) {
    if (!DrawingMode()) aValue = 1;
    const int64_t maximum = GetMaxDrawScale();
    if (aValue < 1 || aValue > maximum)
        throw EArgumentOutOfRangeException(
            QStringLiteral("Drawing scale must be between 1:1 and 1:%1 for the current paper size")
                .arg(maximum));
    if (aValue == fDrawScale) return;
    fDrawScale = aValue;
    if (!fOwner || LoadingOrReading()) return;
    fOwner->ChangeValue(chMeasure);
    fOwner->SetModified(true);
}

int64_t TVLRMeasure::ClampedScale(int64_t aValue) const {
    if (!DrawingMode()) return 1;
    return std::clamp<int64_t>(aValue, 1, GetMaxDrawScale());
}

// --- Records -------------------------------------------------------------------------------

void TVLRMeasure::WriteData(TBinaryWriter& bW) const {
    bW.WriteString(fLabelName);
    bW.WriteString(fAuthor);
    bW.WriteString(fNote);
    bW.WriteInt32(fWidth);
    bW.WriteInt32(fHeight);
    bW.WriteInt32(fMarginLeft);
    bW.WriteInt32(fMarginTop);
    bW.WriteInt32(fRows);
    bW.WriteInt32(fColumns);
    bW.WriteInt32(fGapRows);
    bW.WriteInt32(fGapColumns);
    bW.WriteInt32(fPaperWidth);
    bW.WriteInt32(fPaperHeight);
    bW.WriteInt16(fPaperSize);
    bW.WriteString(fPaperName);
    bW.WriteInt64(fDrawScale);
    bW.WriteBoolean(fContinousPaper);
    WriteOrdinal<uint8_t>(bW, fLabelType);
    bW.WriteInt32(fInnerCircle);
    bW.WriteString(fFormat);
    bW.WriteBoolean(fIncludeUnit);
    if (Mode() != emLabelling) {
        bW.WriteString(fPromoter);
        bW.WriteString(fProject);
        bW.WriteString(fTitle);
        bW.WriteString(fDate);
        bW.WriteInt32(fPlanNumber);
    }
}

void TVLRMeasure::ReadData(int32_t aVersion, TBinaryReader& bR) {
    fLabelName = bR.ReadString();
    fAuthor = bR.ReadString();
    fNote = bR.ReadString();
    fWidth = bR.ReadInt32();
    fHeight = bR.ReadInt32();
    fMarginLeft = bR.ReadInt32();
    fMarginTop = bR.ReadInt32();
    fRows = bR.ReadInt32();
    fColumns = bR.ReadInt32();
    fGapRows = bR.ReadInt32();
    fGapColumns = bR.ReadInt32();
    fPaperWidth = bR.ReadInt32();
    fPaperHeight = bR.ReadInt32();
    fPaperSize = bR.ReadInt16();
    fPaperName = bR.ReadString();
    const int64_t scale = aVersion < KVTFormatVersion ? bR.ReadInt32() : bR.ReadInt64();
    fContinousPaper = bR.ReadBoolean();
    fLabelType = ReadOrdinal<uint8_t>(bR, ltCircle, "label type");
    fInnerCircle = bR.ReadInt32();
    fFormat = bR.ReadString();
    fIncludeUnit = bR.ReadBoolean();
    if (Mode() != emLabelling) {
        fPromoter = bR.ReadString();
        fProject = bR.ReadString();
        fTitle = bR.ReadString();
        fDate = bR.ReadString();
        fPlanNumber = bR.ReadInt32();
    }
    fDrawScale = scale;
    CheckStored();
}

void TVLRMeasure::Conform() {
    fWidth = std::max(fWidth, kMinSize);
    fHeight = std::max(fHeight, kMinSize);
    fPaperWidth = std::max(fPaperWidth, kMinSize);
    fPaperHeight = std::max(fPaperHeight, kMinSize);
    fMarginLeft = std::max(fMarginLeft, kMinMargin);
    fMarginTop = std::max(fMarginTop, kMinMargin);
    fGapRows = std::max(fGapRows, 0);
    fGapColumns = std::max(fGapColumns, 0);
    fInnerCircle = std::clamp(fInnerCircle, 0, fWidth);
    // Every coordinate is multiplied by the scale: one the paper cannot hold is no scale.
    fDrawScale = ClampedScale(fDrawScale);
    // A drawing is one label a page: rows and columns mean nothing outside labelling. A count
    // below one is left for the readers to refuse.
    if (Mode() != emLabelling) {
        fRows = std::min(fRows, 1);
        fColumns = std::min(fColumns, 1);
    }
}

void TVLRMeasure::CheckStored() {
    Conform();
    const QString counts = StoredCountsError();
    if (!counts.isEmpty()) throw EReadError(counts);
    // A roll of a label sheet prints one label a page whatever an older file kept beside it.
    if (fContinousPaper && Mode() == emLabelling) {
        fRows = fColumns = 1;
        fMarginLeft = fMarginTop = fGapRows = fGapColumns = 0;
    }
    // A stored sheet whose labels leave the paper opens as it is, so that its owner can mend
    // it (every output refuses it with the reason); one beyond what any sheet holds does not.
    const QString why = StoredError();
    if (!why.isEmpty()) throw EReadError(why);
}

QString TVLRMeasure::StoredError() const {
    const QString counts = StoredCountsError();
    if (!counts.isEmpty() || Mode() != emLabelling) return counts;
    return SheetBoundError(SheetLayoutOf(*this));
}

QString TVLRMeasure::StoredCountsError() const {
    // The merge makes a label slot per row and column and divides by them: a count below one
    // is no sheet, and one no paper holds would only exhaust memory. A roll, and a drawing,
    // hold one label whatever they stored, so only their counts below one are faults.
    const bool one = fContinousPaper || Mode() != emLabelling;
    const auto check = [one](const char* aField, int32_t aCount, int64_t aPaper,
                             const char* aSide) {
        const int32_t limit = SheetCountLimit(aPaper);
        if (aCount >= 1 && (aCount <= limit || one)) return QString();
        return QStringLiteral("Invalid %1 in record: %2 (allowed 1 to %3 on paper %4 mm %5)")
            .arg(QString::fromLatin1(aField))
            .arg(aCount)
            .arg(limit)
            .arg(static_cast<double>(aPaper) / 1000.0)
            .arg(QString::fromLatin1(aSide));
    };
    const QString rows = check("Rows", fRows, fPaperHeight, "high");
    return rows.isEmpty() ? check("Columns", fColumns, fPaperWidth, "wide") : rows;
}

void TVLRMeasure::WriteJson(TJson& aParent) const {
    TJson o = TJson::object();
    const TKVTUnits unit = fOwner ? fOwner->ValUnits(true) : unMM;
    const auto length = [unit](int32_t aValue) { return JsonLength(aValue, unit); };
    o["LabelName"] = ToUtf8(fLabelName);
    o["Author"] = ToUtf8(fAuthor);
    o["Note"] = ToUtf8(fNote);
    o["LabelWidth"] = length(fWidth);
    o["LabelHeight"] = length(fHeight);
    o["MarginLeft"] = length(fMarginLeft);
    o["MarginTop"] = length(fMarginTop);
    o["Rows"] = fRows;
    o["Columns"] = fColumns;
    o["RowGap"] = length(fGapRows);
    o["ColumnGap"] = length(fGapColumns);
    o["PaperWidth"] = length(fPaperWidth);
    o["PaperHeight"] = length(fPaperHeight);
    o["PaperSize"] = fPaperSize;
    o["PaperName"] = ToUtf8(fPaperName);
    if (DrawingMode()) o["DrawScale"] = fDrawScale;
    o["ContinousPaper"] = fContinousPaper;
    SetJsonOrdinal(o, "LabelType", fLabelType);
    o["InnerCircle"] = length(fInnerCircle);
    o["Format"] = ToUtf8(fFormat);
    o["IncludeUnit"] = fIncludeUnit;
    if (Mode() != emLabelling) {
        o["Promoter"] = ToUtf8(fPromoter);
        o["Project"] = ToUtf8(fProject);
        o["Title"] = ToUtf8(fTitle);
        o["Date"] = ToUtf8(fDate);
        o["PlanNumber"] = fPlanNumber;
    }
    aParent["Measures"] = std::move(o);
}

void TVLRMeasure::ReadJson(int32_t aVersion, const TJson& aObj) {
    (void)aVersion;
    const TKVTUnits unit = fOwner ? fOwner->ValUnits(true) : unMM;
    const auto length = [unit, &aObj](std::string_view aKey) {
        return ClampInt32(JsonBaseLength(aObj, aKey, unit));
    };
    fLabelName = JsonString(aObj, "LabelName");
    fAuthor = JsonString(aObj, "Author");
    fNote = JsonString(aObj, "Note");
    fContinousPaper = JsonBool(aObj, "ContinousPaper");
    fLabelType = JsonOrdinal(aObj, "LabelType", ltCircle);
    // Each value as it is stored, whatever order the keys come in: a setter would make one
    // side follow the other (a circle, a roll) before both are read.
    fPaperWidth = length("PaperWidth");
    fPaperHeight = length("PaperHeight");
    fWidth = length("LabelWidth");
    fHeight = length("LabelHeight");
    fMarginLeft = length("MarginLeft");
    fMarginTop = length("MarginTop");
    // A record without counts is one label.
    fRows = JsonInt32(aObj, "Rows", 1);
    fColumns = JsonInt32(aObj, "Columns", 1);
    fGapRows = length("RowGap");
    fGapColumns = length("ColumnGap");
    fPaperSize = static_cast<int16_t>(JsonInt32(aObj, "PaperSize"));
    fPaperName = JsonString(aObj, "PaperName");
    fDrawScale = DrawingMode() ? JsonInt64(aObj, "DrawScale", 1) : 1;
    fInnerCircle = length("InnerCircle");
    fFormat = JsonString(aObj, "Format");
    fIncludeUnit = JsonBool(aObj, "IncludeUnit");
    if (Mode() != emLabelling) {
        fPromoter = JsonString(aObj, "Promoter");
        fProject = JsonString(aObj, "Project");
        fTitle = JsonString(aObj, "Title");
        fDate = JsonString(aObj, "Date");
        fPlanNumber = JsonInt32(aObj, "PlanNumber");
    }
    CheckStored();
}

} // namespace kvt
