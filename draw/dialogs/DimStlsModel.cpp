#include "draw/dialogs/DimStlsModel.h"

#include "core/document/face/Document.h"
#include "core/rtl/Rounding.h"

#include <algorithm>
#include <cmath>

namespace kvt {

TDimStlsModel::TDimStlsModel(TVLRBaseLabel& aDocument) : fDocument(aDocument) {
    fDocument.ResetDimStyles();
    const TVLRDimStyle* active = fDocument.GetActiveDimStyle();
    for (int32_t i = 1; i <= fDocument.GetDimStylesCount(); ++i) {
        const TVLRDimStyle* style = fDocument.GetDimStyle(i);
        fNames << style->Name();
        if (style == active) fIndex = i - 1;
    }
    struct TNumberField {
        TNumber Number;
        const char* Caption;
        int32_t Decimals;
        double Step;
        double Min;
        double Max;
    };
    // The limits TVLRDimStyle's setters clamp to; the gap's maximum follows the size.
    static constexpr TNumberField kNumbers[] = {
        {dnFontHeight, "proFontHeight", 2, 0.1, 0.8, 15},
        {dnHeadSize, "proHeadSize", 2, 0.1, 0.5, 10},
        {dnArrowOpen, "proArrowOpen", 0, 1, 4, 22},
        {dnExtSize, "proExtSize", 2, 0.1, 2, 25},
        {dnExtGap, "proExtGap", 2, 0.1, 0, 15},
        {dnDimBreak, "proDimBreak", 2, 0.1, 0, 10},
        {dnDimPenWidth, "proDimPenWidth", 2, 0.1, 0.1, 2},
        {dnExtPenWidth, "proExtPenWidth", 2, 0.1, 0.1, 2},
    };
    for (const TNumberField& n : kNumbers) {
        std::function<TFieldRange()> range = FixedRange(n.Min, n.Max);
        if (n.Number == dnExtGap)
            range = [this, n] {
                return TFieldRange{n.Min, std::min(n.Max, double(Number(dnExtSize)) - 1)};
            };
        fFields.Add({FieldId(n.Number),
                     QString::fromLatin1(n.Caption),
                     fuMillimetre,
                     n.Decimals,
                     n.Step,
                     std::move(range),
                     [this, n] { return double(Number(n.Number)); },
                     [this, n](double aValue) { SetNumber(n.Number, aValue); },
                     {}});
    }
}

QString TDimStlsModel::FieldId(TNumber aField) {
    switch (aField) {
    case dnFontHeight: return QStringLiteral("fontHeight");
    case dnHeadSize: return QStringLiteral("headSize");
    case dnArrowOpen: return QStringLiteral("arrowOpen");
    case dnExtSize: return QStringLiteral("extSize");
    case dnExtGap: return QStringLiteral("extGap");
    case dnDimBreak: return QStringLiteral("dimBreak");
    case dnDimPenWidth: return QStringLiteral("dimPenWidth");
    case dnExtPenWidth: return QStringLiteral("extPenWidth");
    }
    return QString();
}

TVLRDimStyle& TDimStlsModel::Active() const {
    return *fDocument.GetActiveDimStyle();
}

bool TDimStlsModel::Select(int aEntry) {
    if (!fDocument.SetActiveDimStyle(static_cast<int16_t>(aEntry))) return false;
    fIndex = aEntry;
    return true;
}

void TDimStlsModel::Rename(const QString& aName) {
    Active().SetName(aName);
}

bool TDimStlsModel::Add(const QString& aName) {
    if (aName.isEmpty()) return false;
    TVLRDimStyle::Create(&fDocument, aName, 0xFF808080u, 0xFF808080u, true, true);
    fNames << aName;
    fIndex = static_cast<int>(fNames.size()) - 1;
    return true;
}

TDimStlsModel::TDelete TDimStlsModel::DeleteCheck() const {
    return Active().ID() == 1 ? ddDefault : ddAsk;
}

bool TDimStlsModel::Delete() {
    const int entry = fDocument.DimIdx(&Active());
    if (!fDocument.DeleteActiveDimStyle()) return false;
    if (entry >= 0 && entry < fNames.size()) fNames.removeAt(entry);
    fIndex = 0;
    return true;
}

float TDimStlsModel::Number(TNumber aField) const {
    const TVLRDimStyle& s = Active();
    switch (aField) {
    case dnFontHeight: return s.FontHeight();
    case dnHeadSize: return s.HeadSize();
    case dnArrowOpen: return s.ArrowOpen();
    case dnExtSize: return s.ExtSize();
    case dnExtGap: return s.ExtGap();
    case dnDimBreak: return s.DimBreak();
    case dnDimPenWidth: return s.DimPenWidth();
    case dnExtPenWidth: return s.ExtPenWidth();
    }
    return 0;
}

float TDimStlsModel::SetNumber(TNumber aField, double aValue) {
    TVLRDimStyle& s = Active();
    const auto v = static_cast<float>(aValue);
    switch (aField) {
    case dnFontHeight: s.SetFontHeight(v); break;
    case dnHeadSize: s.SetHeadSize(v); break;
    case dnArrowOpen: {
        // Far beyond the style's limits before the whole number is taken.
        const double whole = std::nearbyint(std::clamp(aValue, -32768.0, 32767.0));
        s.SetArrowOpen(static_cast<int16_t>(std::isnan(whole) ? 0 : whole));
        break;
    }
    case dnExtSize: s.SetExtSize(v); break;
    case dnExtGap: s.SetExtGap(v); break;
    case dnDimBreak: s.SetDimBreak(v); break;
    case dnDimPenWidth: s.SetDimPenWidth(v); break;
    case dnExtPenWidth: s.SetExtPenWidth(v); break;
    }
    return Number(aField);
}

TAlphaColor TDimStlsModel::Color(TColor aField) const {
    const TVLRDimStyle& s = Active();
    switch (aField) {
    case dcFont: return s.FontColor();
    case dcDim: return s.DimColor();
    case dcExt: return s.ExtColor();
    case dcFill: return s.FillColor();
    case dcHead: return s.HeadColor();
    }
    return 0;
}

void TDimStlsModel::SetColor(TColor aField, TAlphaColor aColor) {
    TVLRDimStyle& s = Active();
    const TAlphaColor opaque = aColor | 0xFF000000u;
    switch (aField) {
    case dcFont: s.SetFontColor(opaque); break;
    case dcDim: s.SetDimColor(opaque); break;
    case dcExt: s.SetExtColor(opaque); break;
    case dcFill: s.SetFillColor(opaque); break;
    case dcHead: s.SetHeadColor(opaque); break;
    }
}

} // namespace kvt
