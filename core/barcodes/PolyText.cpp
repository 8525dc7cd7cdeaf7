#include "core/barcodes/PolyText.h"

#include "core/barcodes/Barcode1D.h"
#include "core/barcodes/CodeItem.h"
#include "core/document/commands/Cmd.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Placement.h"
#include "core/foundation/Units.h"
#include "core/rtl/CodePage.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Rounding.h"

#include <algorithm>

namespace kvt {

TVLRBasePoly::TVLRBasePoly(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRBaseItem(aOwner, itPolyText, aPreview) {
    IniPoly();
}

TVLRBasePoly::TVLRBasePoly(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRBaseItem(aOwner, itPolyText, aLayer, aPreview) {
    IniPoly();
}

TVLRBasePoly::~TVLRBasePoly() = default;

void TVLRBasePoly::IniPoly() {
    fPenWidth = 0;
    fResize = false;
}

// --- Elements ----------------------------------------------------------------------------------

TVLRDataPoly* TVLRBasePoly::GetItem(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > ItemCount()) return nullptr;
    return fItems[static_cast<size_t>(aIndex - 1)].get();
}

TVLRDataPoly* TVLRBasePoly::AppendElement(std::unique_ptr<TVLRDataPoly> aElement) {
    fItems.push_back(std::move(aElement));
    return fItems.back().get();
}

TVLRDataPoly* TVLRBasePoly::AddElement(const QString& aText, const QString& aField) {
    const TVLRDataPoly* last = fItems.empty() ? nullptr : fItems.back().get();
    TVLRDataPoly* e = TVLRDataPoly::Create(this);
    e->AssignField(aField);
    e->AssignText(aText);
    if (last) e->CopyLook(*last);
    StateCalc();
    return e;
}

void TVLRBasePoly::Remove(int32_t aIndex) {
    if (aIndex < 1 || aIndex > ItemCount()) return;
    fItems.erase(fItems.begin() + (aIndex - 1));
    StateCalc();
}

void TVLRBasePoly::Exchange(int32_t aIndex1, int32_t aIndex2) {
    if (aIndex1 < 0 || aIndex2 < 0 || aIndex1 >= ItemCount() || aIndex2 >= ItemCount()) return;
    std::swap(fItems[size_t(aIndex1)], fItems[size_t(aIndex2)]);
    std::erase(fItems, nullptr);
    fHost->UpdateEditing(true);
}

// --- Content -----------------------------------------------------------------------------------

QString TVLRBasePoly::GetCode() const {
    QString s;
    for (const auto& e : fItems)
        s += e->GetResText();
    return s;
}

QByteArray TVLRBasePoly::GetAnsiCode() const {
    return ToWin1252(GetCode());
}

void TVLRBasePoly::CheckBarcode() {
    if (fType == poText) {
        fCode.clear();
        fCodeRefused = false;
        return;
    }
    const QString code = GetCode();
    fCodeRefused = !IsWin1252Code(code);
    fCode = ToWin1252(code);
}

void TVLRBasePoly::DropSymbol(const QString& aReason) {
    fDataQR.clear();
    fDataM.clear();
    fRows = fCols = 0;
    fIsValid = false;
    fInvalidReason = aReason;
}

static QString RefusedText() {
    return QStringLiteral("The code has characters without a Windows-1252 byte.");
}

void TVLRBasePoly::Encode() {
    if (fType == poQR) {
        fDataM.clear();
        // Never the previous record's grid for a text the encoder refused, and never an error
        // out of a read or a paint.
        try {
            if (fEncoder.Encode(GetCode(), fEncoding, fLevel, fQRCode) && fQRCode.Matrix()) {
                fDataQR = DarkColumns(*fQRCode.Matrix());
                fIsValid = true;
                fInvalidReason.clear();
            } else {
                DropSymbol(fQRCode.ErrorReason());
            }
        } catch (const Exception& e) {
            DropSymbol(e.Message());
        }
        fRows = static_cast<int16_t>(fDataQR.size());
        fCols = fRows;
    } else if (fType == poDataMatrix) {
        fDataQR.clear();
        if (fCodeRefused)
            DropSymbol(RefusedText());
        else
            fIsValid = EncodeDataMatrix(GetAnsiCode(), fDataM, fCols, fRows, fInvalidReason);
    } else {
        return;
    }
    BarCodeHeight(fRows);
    BarCodeWidth(QByteArray(), false, fCols);
    UpdatePoints();
}

void TVLRBasePoly::PrepareSymbol(double aRatio) {
    fRatio = aRatio;
    // Parentheses bracket the elements' identifiers in GS1-128 only; elsewhere they are data.
    const bool brackets = IsGs1Type(fCodeType);
    fIsValid = !fCodeRefused && TBarcode::IsValidCode(fCode, fCodeType, fCheckSum, brackets);
    if (fIsValid) {
        EncodeBarcode();
        fInvalidReason.clear();
    } else {
        fInvalidReason = fCodeRefused
                             ? RefusedText()
                             : TBarcode::InvalidCodeReason(fCode, fCodeType, fCheckSum, brackets);
    }
    BarCodeHeight(0);
    BarCodeWidth(fDrCode, false, 0);
    UpdatePoints();
}

int32_t TVLRBasePoly::BarCodeWidth(const QByteArray& aCode, bool aPrepare, int16_t aCols) {
    int64_t w = fBarCodeWidth;
    if (Is2D()) {
        w = int64_t(fBarWidth) * aCols + 2 * int64_t(fPaddingX);
    } else if (fType == poBarcode) {
        const QByteArray* pattern = &aCode;
        if (aPrepare) {
            fCode = GetAnsiCode();
            EncodeBarcode();
            pattern = &fDrCode;
        }
        w = int64_t(TBarcode::BarCodeWidth(*pattern, fBarWidth, fFactor, fIsValid)) +
            2 * int64_t(fPaddingX);
    }
    fBarCodeWidth = static_cast<int32_t>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
    return fBarCodeWidth;
}

int32_t TVLRBasePoly::BarCodeHeight(int16_t aRows) {
    int64_t h = fBarCodeHeight;
    if (fType == poBarcode) {
        h = int64_t(fBarHeight) + 2 * int64_t(fPaddingY);
        if (fShowNumber && !fItems.empty()) h += fItems.front()->GetBaseFontHeight();
    } else if (Is2D()) {
        h = int64_t(fBarHeight) * aRows + 2 * int64_t(fPaddingY);
    }
    fBarCodeHeight = static_cast<int32_t>(std::clamp<int64_t>(h, INT32_MIN, INT32_MAX));
    return fBarCodeHeight;
}

void TVLRBasePoly::CheckFactor() {
    if (fType == poBarcode)
        fFactor = ClampBarFactor(fCodeType, fFactor);
    else if (fType == poQR && fFactor < 0)
        fFactor = 0;
}

// --- Properties --------------------------------------------------------------------------------

void TVLRBasePoly::SetPolyType(TKVTPolyType aValue) {
    if (aValue == fType) return;
    fType = aValue;
    switch (fType) {
    case poText: fCode.clear(); break;
    // The factor is the wide-to-narrow ratio of the bars for a linear code and the height-to-width
    // ratio of the modules for a 2D code: one kind's value means nothing to the other, and 2D
    // readers need square modules.
    case poBarcode:
        fBarHeight = 10000;
        fBarWidth = 300;
        fVertAlign = vaTop;
        fFactor = 3.0f;
        break;
    case poQR:
    case poDataMatrix:
        fBarHeight = 300;
        fBarWidth = 300;
        fFactor = 1.0f;
        break;
    }
    StateCalc();
}

void TVLRBasePoly::SetData(const QString& aValue) {
    fData = aValue;
}

float TVLRBasePoly::Distance() const {
    return GetBaseValue(fDistance);
}

void TVLRBasePoly::SetDistance(float aValue) {
    fDistance = static_cast<int32_t>(SetBaseValue(aValue));
}

void TVLRBasePoly::SetShowNumber(bool aValue) {
    if (aValue == fShowNumber) return;
    fShowNumber = aValue;
    // A linear code's number below its bars takes room: the box is laid out again.
    StateCalc();
}

void TVLRBasePoly::SetChecksum(bool aValue) {
    fCheckSum = aValue;
}

void TVLRBasePoly::SetCodeType(TKVTBarType aValue) {
    if (aValue == fCodeType) return;
    fCodeType = aValue;
    StateCalc();
}

void TVLRBasePoly::SetEncoding(TQRCodeEncoding aValue) {
    if (aValue == fEncoding) return;
    fEncoding = aValue;
    if (fType == poQR) Encode();
}

float TVLRBasePoly::GetBarWidth() const {
    return GetBaseValue(fBarWidth);
}
float TVLRBasePoly::GetBarHeight() const {
    return GetBaseValue(fBarHeight);
}
float TVLRBasePoly::GetPaddingX() const {
    return GetBaseValue(fPaddingX);
}
float TVLRBasePoly::GetPaddingY() const {
    return GetBaseValue(fPaddingY);
}

float TVLRBasePoly::GetFontHeight() const {
    return fItems.empty() ? 3.0f : fItems.front()->FontHeight();
}

QString TVLRBasePoly::GetFontName() const {
    return fItems.empty() ? QStringLiteral("Arial") : fItems.front()->FontName();
}

QString TVLRBasePoly::GetCCode() const {
    return FromWin1252(fCCode);
}
QByteArray TVLRBasePoly::GetDrCode() const {
    return fDrCode;
}

void TVLRBasePoly::EncodeBarcode() {
    // Parentheses bracket the elements' identifiers in GS1-128 only; elsewhere they are data.
    TBarSymbol symbol =
        TBarcode::Encode(fCode, fCodeType, fCheckSum, IsGs1Type(fCodeType), fShowNumber);
    fCCode = std::move(symbol.Text);
    fDrCode = std::move(symbol.Pattern);
    f128Auto = symbol.Plan;
}

float TVLRBasePoly::GetDrawValue(float aValue, int32_t aDpi) const {
    return fHost->GetDrawValue(aValue, aDpi);
}

int32_t TVLRBasePoly::GetPrintValue(float aValue, int32_t aDpi) const {
    return fHost->GetPrintValue(aValue, aDpi);
}

void TVLRBasePoly::SetFilled(bool aValue) {
    if (aValue == fFill) return;
    TVLRBoolCmd::AddCommand(this, 1);
    fFill = aValue;
    StateUpdate();
}

void TVLRBasePoly::SetBackColor(TAlphaColor aValue) {
    if (aValue == fBackColor) return;
    TVLRColorCmd::AddCommand(this, 2);
    fBackColor = aValue;
    StateUpdate();
}

void TVLRBasePoly::SetAngle(TKVTAngle aValue) {
    if (aValue == fAngle) return;
    fAngle = aValue;
    UpdateBounds();
    StateUpdate();
}

float TVLRBasePoly::GetRadio() const {
    return fHost->GetVal(fRadio, false);
}

void TVLRBasePoly::SetBaseRadio(int32_t aValue) {
    if (aValue == fRadio) return;
    fRadio = aValue;
    StateUpdate();
}

void TVLRBasePoly::SetRadio(float aValue) {
    int32_t m = 0;
    for (const auto& e : fItems)
        m = std::max(m, e->BaseAscent() + e->BaseDescent());
    fRadio = std::min(fHost->SetVal(aValue, false), m / 2);
}

void TVLRBasePoly::SetHorzAlign(TKVTHorzAlign aValue) {
    if (aValue == fHorzAlign) return;
    fHorzAlign = aValue;
    UpdatePoints();
}

void TVLRBasePoly::SetVertAlign(TKVTVertAlign aValue) {
    if (aValue == fVertAlign) return;
    fVertAlign = fType == poBarcode ? vaTop : aValue;
    UpdatePoints();
}

void TVLRBasePoly::SetPaddingX(float aValue) {
    const auto v = static_cast<int32_t>(SetBaseValue(aValue));
    if (v == fPaddingX) return;
    fPaddingX = std::max(v, 0);
    if (fType == poText) {
        UpdateBounds();
        return;
    }
    BarCodeWidth(fDrCode, false, fCols);
    UpdatePoints();
}

void TVLRBasePoly::SetPaddingY(float aValue) {
    const auto v = static_cast<int32_t>(SetBaseValue(aValue));
    if (v == fPaddingY) return;
    fPaddingY = std::max(v, 0);
    if (fType == poText) {
        UpdateBounds();
        return;
    }
    BarCodeHeight(fRows);
    UpdatePoints();
}

// --- Module sizes --------------------------------------------------------------------------------

void TVLRBasePoly::SetBarWidth(float aValue) {
    if (fType == poText) return;
    const auto v = static_cast<int32_t>(SetBaseValue(aValue));
    if (v == fBarWidth) return;
    TVLRFloatCmd::AddCommand(this, 0);
    if (Is2D()) {
        fBarWidth = std::max(v, 150);
        if (fFactor > 0)
            fBarHeight = std::max(static_cast<int32_t>(Round(double(fBarWidth) * fFactor)), 150);
        BarCodeWidth(QByteArray(), false, fCols);
        BarCodeHeight(fRows);
    } else {
        fBarWidth = std::max(v, 120);
        BarCodeWidth(fDrCode, false, 0);
    }
    UpdatePoints();
}

void TVLRBasePoly::SetBarHeight(float aValue) {
    if (fType == poText) return;
    const auto v = static_cast<int32_t>(SetBaseValue(aValue));
    if (v == fBarHeight) return;
    TVLRFloatCmd::AddCommand(this, 1);
    if (Is2D()) {
        fBarHeight = std::max(v, 190);
        if (fFactor > 0)
            fBarWidth = std::max(static_cast<int32_t>(Round(double(fBarHeight) / fFactor)), 190);
        BarCodeWidth(QByteArray(), false, fCols);
        BarCodeHeight(fRows);
    } else {
        fBarHeight = std::max(v, 2000);
        BarCodeHeight(0);
    }
    UpdatePoints();
}

void TVLRBasePoly::SetFactor(float aValue) {
    if (fType == poText || aValue == fFactor) return;
    TVLRFloatCmd::AddCommand(this, 2);
    fFactor = aValue;
    CheckFactor();
    if (fType == poBarcode) {
        // The width follows the factor; the points wait for the next recalculation.
        BarCodeWidth(fDrCode, false, fCols);
    } else if (fFactor > 0) {
        fBarHeight = std::max(static_cast<int32_t>(Round(double(fBarWidth) * fFactor)), 150);
        BarCodeHeight(fRows);
        UpdatePoints();
    }
}

// --- Geometry ------------------------------------------------------------------------------------

float TVLRBasePoly::GetRefX(int32_t) {
    return fHost->GetRefX(fBoundsRect, fAngle, fHorzAlign, AnchorVertAlign());
}

float TVLRBasePoly::GetRefY(int32_t) {
    return fHost->GetRefY(fBoundsRect, fAngle, fHorzAlign, AnchorVertAlign());
}

bool TVLRBasePoly::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    return TVLRBaseItem::Pick(X, Y, Tol, aFlag);
}

void TVLRBasePoly::UpdatePoints() {
    if (fPoints.size() < 2) return;
    if (fType != poText) {
        const int64_t s = DocDrawScale();
        const TKVTPto p1 = GetPoint(1);
        SetBase(2, p1.bX + int64_t(fBarCodeWidth) * s, p1.bY + int64_t(fBarCodeHeight) * s);
    }
    UpdateBounds();
}

void TVLRBasePoly::RotateLeft() {
    fAngle = static_cast<TKVTAngle>((fAngle + 1) % 4);
    const TKVTPto p = GetPoint(1);
    SetBase(1, p.bY, i64::Sub(fHost->Measure()->GetSize(mtLabelHeight, true), p.bX));
    UpdatePoints();
}

void TVLRBasePoly::RotateRight() {
    fAngle = static_cast<TKVTAngle>((fAngle + 3) % 4);
    const TKVTPto p = GetPoint(1);
    SetBase(1, i64::Sub(fHost->Measure()->GetSize(mtLabelWidth, true), p.bY), p.bX);
    UpdatePoints();
}

void TVLRBasePoly::UpdateBounds() {
    if (fPoints.size() < 2) return;
    const TKVTPto p1 = GetPoint(1);
    if (fType == poText) {
        int64_t w = 2 * int64_t(fPaddingX), h = 0;
        for (const auto& e : fItems) {
            w += e->BaseWidth();
            h = std::max<int64_t>(h, int64_t(e->BaseAscent()) + e->BaseDescent());
        }
        SetBase(2, p1.bX + w, p1.bY + h + 2 * int64_t(fPaddingY));
    }
    const TKVTPto p2 = GetPoint(2);
    TKVTRect r = TKVTRect::Create(p1.bX, p1.bY, p2.bX, p2.bY);
    AdjustRect(r, fHorzAlign, AnchorVertAlign(), fAngle);
    fBoundsRect = r;
}

void TVLRBasePoly::CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt) {
    TVLRBaseItem::CheckBaseBoundsMove(dX, dY);
}

TKVTBase TVLRBasePoly::CenterPoint() {
    return TKVTBase::Create(fBoundsRect.Left + fBoundsRect.GetWidth() / 2,
                            fBoundsRect.Top + fBoundsRect.GetHeight() / 2);
}

void TVLRBasePoly::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    const TKVTRect& r = fBoundsRect;
    if (aMinX == -1 || r.Left < aMinX) aMinX = r.Left;
    if (aMinY == -1 || r.Top < aMinY) aMinY = r.Top;
    if (aMaxX == -1 || r.Right > aMaxX) aMaxX = r.Right;
    if (aMaxY == -1 || r.Bottom > aMaxY) aMaxY = r.Bottom;
}

float TVLRBasePoly::MM(int64_t aBase) const {
    return static_cast<float>(double(aBase) / (double(DocDrawScale()) * 1000.0));
}

// --- Data ----------------------------------------------------------------------------------------

bool TVLRBasePoly::GetIsData() {
    for (const auto& e : fItems)
        if (e->IsAccepted()) return true;
    return false;
}

void TVLRBasePoly::FillData(bool aFlag) {
    bool filled = false;
    for (const auto& e : fItems) {
        if (!e->IsAccepted()) continue;
        e->AssignText(e->BoundValue());
        filled = true;
    }
    if (filled && aFlag) CalcValues(2);
}

} // namespace kvt
