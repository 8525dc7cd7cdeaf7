#pragma once

// The surface a document draws on and how it sits on paper: the label (or drawing) size and
// shape, the paper, and for label sheets the margins, rows, columns and gaps; the drawing scale
// of technical drawings and the texts of a drawing's title block. Lengths are micrometres.

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace kvt {

class IVLRSettingsHost;
// A label sheet stays whole (SheetFitError) through every change. A step that sets the layout
// itself (rows, columns, margins, gaps, the roll) and does not fit raises EInvalidOperation
// with the reason and changes nothing. A step of the label's or the paper's size keeps the
// rows and columns that still fit (never more than before); a label step also lets the paper
// grow to hold one label, where a paper step that cannot hold one is refused like the others.
// Several values that only fit together are set inside one TChange, checked once, as they are,
// when it is committed.
class TVLRMeasure {
public:
    // Several changes of the sheet as one: the setters inside it are not checked one by one
    // and send nothing; Commit checks the sheet as it then stands, and either tells the
    // document once or raises EInvalidOperation with the reason. A change that ends without
    // a successful Commit (a setter raised, the sheet did not fit) puts every value of the
    // measure back as it was when the change began.
    class TChange {
    public:
        explicit TChange(TVLRMeasure& aMeasure);
        ~TChange();
        TChange(const TChange&) = delete;
        TChange& operator=(const TChange&) = delete;
        void Commit();
        // Commit of a change of the label's size alone, as its single setters commit: the
        // rows and columns that no longer fit go and the paper may grow to hold one label.
        void CommitLabelSize() { Commit(true, true); }

    private:
        friend class TVLRMeasure;
        // Commit of one setter: the size steps first settle the counts (and a label step the
        // paper) to the new sizes, when this is the only change open.
        void Commit(bool aSettle, bool aGrowPaper);

        TVLRMeasure& fMeasure;
        std::unique_ptr<TVLRMeasure> fBefore;
        bool fDone = false;
    };

    // The defaults: 60 x 35 mm labels, 3 columns by 7 rows on A4, then Reset.
    explicit TVLRMeasure(IVLRSettingsHost* aOwner);

    TVLRMeasure(const TVLRMeasure&) = delete;
    TVLRMeasure& operator=(const TVLRMeasure&) = delete;

    // Copies every field but the document reference: the copy stays with the document that
    // owns it (taking the source's reference would leave it notifying, and after the source is
    // freed pointing to, a document that does not own it). Into a document's measure the copy
    // is a change of the sheet like any other (TChange): it takes the document's rules (rows
    // and columns are 1 outside labelling, the inner circle within the label) and, when the
    // sheet would not fit, raises EInvalidOperation with the reason and changes nothing. A
    // measure no document owns takes the copy as it is.
    void Assign(const TVLRMeasure& aSource);
    // Puts back a sheet the document held (an undo step): taken as the readers take a stored
    // sheet, so that a sheet read with its labels off the paper comes back as it was; one no
    // sheet holds raises EInvalidOperation and changes nothing. Sends nothing.
    void Restore(const TVLRMeasure& aSource);

    // Label name by the document's editor mode, rectangular label, empty title block, plan 1,
    // no inner circle, scale 1, no number format, unit shown. Sizes and paper stay.
    void Reset();

    // Sends chLabelDef through the document.
    void SendInfo();

    // The stored value in micrometres; with incScale multiplied by the drawing scale (a
    // product outside the Int32 range is clamped to it).
    int32_t GetSize(TKVTMeasureType aType, bool incScale) const;
    // The stored value times the drawing scale in 64 bits, saturating: the real size of a
    // drawing at its scale, for the document's own callers.
    int64_t GetScaledSize(TKVTMeasureType aType) const;

    // --- Sizes in the document's units ----------------------------------------------------
    // In labelling mode the label and paper sizes are in the document's units (dm, m, ft and
    // yd counting as mm); in the other modes in millimetres. Margins, gaps and the inner
    // circle are always in the document's units with that fallback. Every setter applies the
    // rules of its base form below.

    float Width() const;
    void SetWidth(float aValue);
    float Height() const;
    void SetHeight(float aValue);
    float PaperWidth() const;
    void SetPaperWidth(float aValue);
    float PaperHeight() const;
    void SetPaperHeight(float aValue);
    float MarginLeft() const;
    void SetMarginLeft(float aValue);
    float MarginTop() const;
    void SetMarginTop(float aValue);
    float GapRows() const;
    void SetGapRows(float aValue);
    float GapColumns() const;
    void SetGapColumns(float aValue);
    float InnerCircle() const;
    void SetInnerCircle(float aValue);

    // The real width and height of the drawing at its scale, in the document's units (no
    // fallback).
    float WidthUnits() const;
    float HeightUnits() const;

    // --- Sizes in micrometres ---------------------------------------------------------------

    // At least 5000. In the drawing modes the scale is checked against the new size first
    // (EInvalidOperation, nothing changes). A circular label keeps width and height equal;
    // unless the document is a labelling sheet the paper follows the label. Modified, notice.
    void SetBaseWidth(int32_t aValue);
    void SetBaseHeight(int32_t aValue);
    // At least 5000, the scale checked as above. On a labelling sheet only Modified; otherwise
    // the label follows the paper, notice, Modified.
    void SetBasePaperWidth(int32_t aValue);
    void SetBasePaperHeight(int32_t aValue);
    // At least -5000 (margins) or 0 (gaps). Modified. (The unit setters keep a value given
    // while the component loads aside until Loaded.)
    void SetBaseMarginLeft(int32_t aValue);
    void SetBaseMarginTop(int32_t aValue);
    void SetBaseGapRows(int32_t aValue);
    void SetBaseGapColumns(int32_t aValue);
    // 0 to the label width. Modified, notice.
    void SetBaseInnerCircle(int32_t aValue);

    // The top-left corner of the label in row aRow and column aCol (both from 1) on a sheet,
    // in micrometres: the row gap separates the labels of a row, the column gap those of a
    // column.
    TKVTPto64 LabelPosition(int32_t aRow, int32_t aCol) const;
    // Empty when the sheet is whole, else why not; always empty outside labelling mode. A
    // sheet is whole when every label lies on its paper (SheetFit.h), no paper side passes
    // KMaxPaperSide, and a roll is one label a page: one row and column, no margins or gaps.
    QString SheetFitError() const;

    // Turns the sheet a quarter as the paper turns under it (aLeft: anticlockwise): paper and
    // label sides exchange, rows and columns exchange, and so do the two gaps. The margins are
    // those of the turned paper: turning left, the top margin becomes the left one and the
    // room right of the labels the top one; turning right, the left margin becomes the top one
    // and the room below the labels the left one. A turned sheet that does not fit is refused
    // (EInvalidOperation) and nothing changes.
    void TurnSheet(bool aLeft);
    // Why TurnSheet would be refused; empty when the turned sheet fits.
    QString TurnedSheetError(bool aLeft) const;

    // Label (paper) size from millimetres, at least 5 mm a side. On a labelling sheet only the
    // label changes; otherwise paper and label together, the scale checked first in the drawing
    // modes.
    void SetLabelSizeMM(float MMWidth, float MMHeight);
    void SetPaperSizeMM(float MMWidth, float MMHeight);

    // Applies the margins and gaps the component was given while it loaded and checks the
    // sheet as loading left it, once. A sheet that does not fit is refused: the measure is
    // again what it was before loading began, and the reason is returned (empty when the
    // loaded sheet was taken). Raises nothing.
    QString Loaded();

    // --- Sheet --------------------------------------------------------------------------------

    int32_t Rows() const { return fRows; }
    // At least 1; outside labelling always 1 (a drawing is one label a page). Modified.
    void SetRows(int32_t aValue);
    int32_t Columns() const { return fColumns; }
    void SetColumns(int32_t aValue);
    int16_t PaperSize() const { return fPaperSize; }
    const QString& PaperName() const { return fPaperName; }
    // A name of the paper table sets the paper code and, unless it is the user size, the
    // paper (and off a labelling sheet the label) size. Other names are kept as they are.
    void SetPaperName(const QString& aValue);
    bool ContinousPaper() const { return fContinousPaper; }
    // In any mode but labelling the paper is always continuous; a continuous paper is one
    // label: no margins or gaps, one row and column, the label the size of the paper.
    void SetContinousPaper(bool aValue);
    TVelloraType LabelType() const { return fLabelType; }
    // A circle gets equal sides and loses the straight gradients of the background; a
    // rectangle loses its inner circle and the round fills of the background. Modified.
    void SetLabelType(TVelloraType aValue);

    // --- Names and title block ----------------------------------------------------------------

    const QString& LabelName() const { return fLabelName; }
    void SetLabelName(const QString& aValue);
    const QString& Promoter() const { return fPromoter; }
    void SetPromoter(const QString& aValue) { fPromoter = aValue; }
    const QString& Author() const { return fAuthor; }
    void SetAuthor(const QString& aValue) { fAuthor = aValue; }
    const QString& Project() const { return fProject; }
    void SetProject(const QString& aValue) { fProject = aValue; }
    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& aValue) { fTitle = aValue; }
    const QString& Date() const { return fDate; }
    void SetDate(const QString& aValue) { fDate = aValue; }
    const QString& Note() const { return fNote; }
    void SetNote(const QString& aValue) { fNote = aValue; }
    int32_t PlanNumber() const { return fPlanNumber; }
    void SetPlanNumber(int32_t aValue) { fPlanNumber = aValue; }
    // Number format of the lengths measuring arrow lines show (empty: "0.00").
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue) { fFormat = aValue; }
    bool IncludeUnit() const { return fIncludeUnit; }
    void SetIncludeUnit(bool aValue) { fIncludeUnit = aValue; }

    // --- Drawing scale ------------------------------------------------------------------------

    // The N of the drawing scale 1:N.
    int64_t DrawScale() const { return fDrawScale; }
    // Outside drawing and interactive modes the scale is 1. A scale below 1 or above
    // GetMaxDrawScale raises EArgumentOutOfRangeException and changes nothing.
    void SetDrawScale(int64_t aValue);
    // The largest scale at which the paper still fits Int64 base coordinates.
    int64_t GetMaxDrawScale() const;
    int64_t MaxDrawScale() const { return GetMaxDrawScale(); }
    static int64_t MaxDrawScaleForPaper(int64_t aWidth, int64_t aHeight);
    // In the drawing modes, raises EInvalidOperation when the current scale cannot represent a
    // paper of this size.
    void ValidateDrawScaleForPaper(int64_t aWidth, int64_t aHeight) const;

    // --- Records ------------------------------------------------------------------------------
    // The readers take the stored values as they stand, whatever order they come in, with the
    // setters' limits on sizes, margins, gaps and the inner circle; the scale is 1 outside the
    // drawing modes and otherwise within 1 .. GetMaxDrawScale. A row or column count below 1,
    // or on a labelling sheet more than any sheet of the stored paper can hold
    // (SheetCountLimit), raises EReadError naming the field; outside labelling the counts are
    // read as 1. A roll keeps one label a page whatever counts, margins and gaps an
    // older file stored with it. A paper or label no sheet takes (SheetBoundError) raises
    // EReadError with the reason; a sheet whose labels leave its paper is read as it is, for
    // its owner to mend (the outputs refuse it).

    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);
    // Stores the object under "Measures" of aParent.
    void WriteJson(TJson& aParent) const;
    void ReadJson(int32_t aVersion, const TJson& aObj);

    // A mode without a drawing scale sets it back to 1 unchecked.
    void ResetDrawScale() { fDrawScale = 1; }

private:
    bool LoadingOrReading() const;
    // Every field copied as it is, without a rule or a notice.
    void CopyState(const TVLRMeasure& aSource);
    // The limits every state of the measure keeps, whatever road it came by: sides of at least
    // 5 mm, margins of at least -5 mm, gaps of at least nothing, the inner circle within the
    // label's width, a scale the paper holds, and outside labelling one row and one column.
    void Conform();
    // Why the readers would refuse this sheet (a count beyond what its paper holds, a paper or
    // label no sheet takes); empty when they take it.
    QString StoredError() const;

    TKVTEditorMode Mode() const;
    bool DrawingMode() const;
    bool LabellingSheet() const;
    // Document units with the large-unit fallback, and back.
    float ToUnits(int32_t aValue) const;
    int32_t FromUnits(float aValue) const;
    // The label and paper sizes: by the mode as described above.
    float SizeToUnits(int32_t aValue) const;
    int32_t SizeFromUnits(float aValue) const;
    // Tells the document, or inside a TChange, keeps it for the commit.
    void Changed(bool aNotice);
    // The turned sheet's values, written into aTarget.
    void TurnInto(TVLRMeasure& aTarget, bool aLeft) const;
    // The limits and checks the readers share, after the stored values are in.
    void CheckStored();
    void SetMargin(int32_t& aField, int32_t aValue, int32_t aMinimum);
    // Off a labelling sheet the paper takes the label's sides.
    void FollowLabel();
    // On a labelling sheet: no more rows or columns than the paper holds (at least one) and,
    // with aGrowPaper, a paper that holds one label.
    void SettleSheet(bool aGrowPaper);
    // The scale the readers accept for the mode and paper.
    int64_t ClampedScale(int64_t aValue) const;
    // Why a stored row or column count is no sheet: below 1, or on a labelling sheet beyond
    // SheetCountLimit; empty when both are.
    QString StoredCountsError() const;

    IVLRSettingsHost* fOwner;
    int32_t fHeight = 35000;
    int32_t fWidth = 60000;
    int32_t fMarginLeft = 5000;
    int32_t fMarginTop = 10000;
    int32_t fGapRows = 4000;
    int32_t fGapColumns = 4000;
    int32_t fRows = 7;
    int32_t fColumns = 3;
    int32_t fPaperHeight = 297000;
    int32_t fPaperWidth = 210000;
    int16_t fPaperSize = 9;
    int32_t fInnerCircle = 0;
    QString fPaperName = QStringLiteral("A4");
    QString fLabelName;
    QString fPromoter;
    QString fAuthor;
    QString fProject;
    QString fTitle;
    QString fDate;
    QString fNote;
    int32_t fPlanNumber = 1;
    TVelloraType fLabelType = ltRect;
    bool fContinousPaper = false;
    int64_t fDrawScale = 1;
    QString fFormat;
    bool fIncludeUnit = true;
    // Margins and gaps given while the component loaded, in the document's units: the units
    // are converted once loading has set them too.
    std::optional<float> fPendingMarginLeft;
    std::optional<float> fPendingMarginTop;
    std::optional<float> fPendingGapRows;
    std::optional<float> fPendingGapColumns;
    // Open TChange scopes, and what their setters left to tell the document.
    int32_t fChanges = 0;
    bool fChangedModified = false;
    bool fChangedNotice = false;
    // The sheet before the first change made while the component loaded: what Loaded puts
    // back when the loaded sheet does not fit.
    std::unique_ptr<TVLRMeasure> fBeforeLoading;
};

} // namespace kvt
