#pragma once

// The surface a document draws on and how it sits on paper: the label (or drawing) size and
// shape, the paper, and for label sheets the margins, rows, columns and gaps; the drawing scale
// of technical drawings and the texts of a drawing's title block. Lengths are micrometres.

#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>

namespace kvt {

class TVLRBaseLabel;

class TVLRMeasure {
public:
    // The defaults: 60 x 35 mm labels, 3 columns by 7 rows on A4, then Reset.
    explicit TVLRMeasure(TVLRBaseLabel* aOwner);

    TVLRMeasure(const TVLRMeasure&) = delete;
    TVLRMeasure& operator=(const TVLRMeasure&) = delete;

    // Copies every field but the document reference: the copy stays with the document that
    // owns it (taking the source's reference would leave it notifying, and after the source is
    // freed pointing to, a document that does not own it).
    void Assign(const TVLRMeasure& aSource);

    // Label name by the document's editor mode, rectangular label, empty title block, plan 1,
    // no inner circle, scale 1, no number format, unit shown. Sizes and paper stay.
    void Reset();

    // Sends chLabelDef through the document.
    void SendInfo();

    // The stored value in micrometres; with incScale multiplied by the drawing scale (a
    // product outside the Int32 range is clamped to it).
    int32_t GetSize(TKVTMeasureType aType, bool incScale) const;

    int32_t Rows() const { return fRows; }
    int32_t Columns() const { return fColumns; }
    int16_t PaperSize() const { return fPaperSize; }
    const QString& PaperName() const { return fPaperName; }
    bool ContinousPaper() const { return fContinousPaper; }
    // In any mode but labelling the paper is always continuous; a continuous paper is one
    // label: no margins or gaps, one row and column, the label the size of the paper.
    void SetContinousPaper(bool aValue);
    TVelloraType LabelType() const { return fLabelType; }

    const QString& LabelName() const { return fLabelName; }
    void SetLabelName(const QString& aValue);
    const QString& Author() const { return fAuthor; }
    void SetAuthor(const QString& aValue) { fAuthor = aValue; }
    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& aValue) { fTitle = aValue; }
    const QString& Format() const { return fFormat; }
    bool IncludeUnit() const { return fIncludeUnit; }

    // The N of the drawing scale 1:N.
    int64_t DrawScale() const { return fDrawScale; }
    // Outside drawing and interactive modes the scale is 1. A scale below 1 or above
    // GetMaxDrawScale raises EArgumentOutOfRangeException and changes nothing.
    void SetDrawScale(int64_t aValue);
    // The largest scale at which the paper still fits Int64 base coordinates.
    int64_t GetMaxDrawScale() const;
    static int64_t MaxDrawScaleForPaper(int64_t aWidth, int64_t aHeight);
    // In the drawing modes, raises EInvalidOperation when the current scale cannot represent a
    // paper of this size.
    void ValidateDrawScaleForPaper(int64_t aWidth, int64_t aHeight) const;

    // A mode without a drawing scale sets it back to 1 unchecked.
    void ResetDrawScale() { fDrawScale = 1; }

private:
    bool LoadingOrReading() const;

    TVLRBaseLabel* fOwner;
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
};

} // namespace kvt
