#pragma once

// The print layout: where printing starts on the first sheet, which labels are printed and how
// often, copies, printer and orientation, and the position of a print-merge run.

#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"

#include <QString>
#include <cstdint>

namespace kvt {

class IVLRMergeHost;

// Paper orientation of the printer.
enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };

class TVLRBasePrintInfo {
public:
    explicit TVLRBasePrintInfo(IVLRMergeHost* aOwner) : fOwner(aOwner) {}

    TVLRBasePrintInfo(const TVLRBasePrintInfo&) = delete;
    TVLRBasePrintInfo& operator=(const TVLRBasePrintInfo&) = delete;

    // Copies the start cell and labels, margin colour, label count, repetition, orientation,
    // printer index and copies; not the margins, sizes, printer name or run state. The copy
    // keeps its own document reference.
    void Assign(const TVLRBasePrintInfo& aSource);

    // The measure's rows x columns.
    int32_t LabelsPerPage() const;
    // The labels on the first sheet when printing starts at (FirstRow, FirstCol).
    int32_t FirstPageLabels() const;
    // CurrentPage while a print-merge source is active, else 0.
    int32_t GetPage() const;

    int32_t NumLabs() const { return fNumLabs; }
    // At least 1.
    void SetNumLabs(int32_t aValue);
    int32_t Repetition() const { return fRepetition; }
    // At least 1. Modified.
    void SetRepetition(int32_t aValue);
    int32_t FirstRow() const { return fFirstRow; }
    // 1 to the measure's rows (columns).
    void SetFirstRow(int32_t aValue);
    int32_t FirstCol() const { return fFirstCol; }
    void SetFirstCol(int32_t aValue);
    int32_t FirstLab() const { return fFirstLab; }
    // At least 1; a LastLab below it is raised to it.
    void SetFirstLab(int32_t aValue);
    int32_t LastLab() const { return fLastLab; }
    // At least 1; a FirstLab above it is lowered to it.
    void SetLastLab(int32_t aValue);
    int32_t Copies() const { return fCopies; }
    void SetCopies(int32_t aValue) { fCopies = aValue; }
    TPrinterOrientation Orientation() const { return fOrientation; }
    void SetOrientation(TPrinterOrientation aValue) { fOrientation = aValue; }
    const QString& PrinterName() const { return fPrinterName; }
    void SetPrinterName(const QString& aValue) { fPrinterName = aValue; }
    int32_t PrinterIndex() const { return fPrinterIndex; }
    // Lets the front end make that printer current.
    void SetPrinterIndex(int32_t aValue);
    TAlphaColor MarginColor() const { return fMarginColor; }
    void SetMarginColor(TAlphaColor aValue) { fMarginColor = aValue; }

    // Printer margins and size in the document's units (dm, m, ft and yd counting as mm), 0 to
    // the label width (left, right, width) or height (top, bottom, height).
    float MarginLeft() const;
    void SetMarginLeft(float aValue);
    float MarginTop() const;
    void SetMarginTop(float aValue);
    float MarginRight() const;
    void SetMarginRight(float aValue);
    float MarginBottom() const;
    void SetMarginBottom(float aValue);
    float Width() const;
    void SetWidth(float aValue);
    float Height() const;
    void SetHeight(float aValue);

    // The state of a print-merge run.
    int32_t PagesToPrint() const { return fPagesToPrint; }
    void SetPagesToPrint(int32_t aValue) { fPagesToPrint = aValue; }
    int32_t LabelsToPrint() const { return fLabelsToPrint; }
    void SetLabelsToPrint(int32_t aValue) { fLabelsToPrint = aValue; }
    int32_t LastPageFill() const { return fLastPageFill; }
    void SetLastPageFill(int32_t aValue) { fLastPageFill = aValue; }
    bool FindDetail() const { return fFindDetail; }
    void SetFindDetail(bool aValue) { fFindDetail = aValue; }
    int32_t CurrentPage() const { return fCurrentPage; }
    void SetCurrentPage(int32_t aValue) { fCurrentPage = aValue; }
    int32_t CurrentLabel() const { return fCurrentLabel; }
    void SetCurrentLabel(int32_t aValue) { fCurrentLabel = aValue; }
    TKVTFillType FillType() const { return fFillType; }
    void SetFillType(TKVTFillType aValue) { fFillType = aValue; }

    // Binary: repetition, orientation, copies. JSON: label count, repetition, orientation.
    // The readers keep the label count and repetition at least 1.
    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);
    // Stores the object under "PrintInfo" of aParent.
    void WriteJson(TJson& aParent) const;
    void ReadJson(int32_t aVersion, const TJson& aObj);

private:
    float ToUnits(int32_t aValue) const;
    void SetLimited(int32_t& aField, float aValue, TKVTMeasureType aLimit);

    IVLRMergeHost* fOwner;
    int32_t fMarginLeft = 15000;
    int32_t fMarginTop = 10000;
    int32_t fMarginRight = 10000;
    int32_t fMarginBottom = 15000;
    TAlphaColor fMarginColor = 0xFFFF0000u;
    int32_t fWidth = 21000;
    int32_t fHeight = 29700;
    int32_t fNumLabs = 1;
    int32_t fRepetition = 1;
    int32_t fFirstRow = 1;
    int32_t fFirstCol = 1;
    int32_t fFirstLab = 1;
    int32_t fLastLab = 0;
    int32_t fCopies = 1;
    int32_t fPagesToPrint = 0;
    int32_t fLabelsToPrint = 0;
    int32_t fLastPageFill = 0;
    bool fFindDetail = false;
    int32_t fCurrentPage = 0;
    int32_t fCurrentLabel = 0;
    TKVTFillType fFillType = ftNone;
    TPrinterOrientation fOrientation = poPortrait;
    QString fPrinterName;
    int32_t fPrinterIndex = -99;
};

} // namespace kvt
