#include "core/document/DimStyle.h"

#include "core/document/Document.h"
#include "core/foundation/Msg.h"

#include <algorithm>
#include <memory>

namespace kvt {

TVLRDimStyle::TVLRDimStyle(TVLRBaseLabel* aOwner, const QString& aName)
    : fOwner(aOwner), fName(aName) {
    IniDim();
}

TVLRDimStyle* TVLRDimStyle::Create(TVLRBaseLabel* aOwner, bool addID) {
    std::unique_ptr<TVLRDimStyle> style(
        new TVLRDimStyle(aOwner, TVLRMsg::GetPropValue(QStringLiteral("Default"))));
    TVLRDimStyle* raw = aOwner->AdoptDimStyle(std::move(style));
    if (addID) raw->AsignId();
    return raw;
}

TVLRDimStyle* TVLRDimStyle::Create(TVLRBaseLabel* aOwner, const QString& aName, TAlphaColor aColor,
                                   TAlphaColor bColor, bool addID, bool setActive) {
    std::unique_ptr<TVLRDimStyle> style(new TVLRDimStyle(aOwner, aName));
    style->fDimColor = aColor;
    style->fExtColor = aColor;
    style->fFillColor = bColor;
    TVLRDimStyle* raw = aOwner->AdoptDimStyle(std::move(style));
    if (addID) raw->AsignId();
    if (setActive) aOwner->SetActiveDimStyle(static_cast<int16_t>(aOwner->GetDimStylesCount() - 1));
    return raw;
}

void TVLRDimStyle::IniDim() {
    fDimColor = fFillColor = fExtColor = fHeadColor = 0xFF808080u;
    fDimLineType = fExtLineType = iiSolid;
    fHeadType = ttFillArrow;
    fHeadSize = 1500;
    fDimPenWidth = fExtPenWidth = 100;
    fArrowOpen = 8;
    fBold = fItalic = fUnderline = false;
    fTextPos = tpAbove;
    fRadialStyle = rs01;
    fFontName = QStringLiteral("Arial");
    fFontHeight = 4000;
    fFontColor = 0xFF000000u;
    fDimBreak = 0;
    fDimSpace = 5000;
    fExtGap = 1500;
    fExtSize = 5000;
    fFormat.clear();
    fSuffix.clear();
    fUnits = fOwner ? fOwner->Units() : unMM;
    fChanged = false;
}

void TVLRDimStyle::AsignId() {
    int32_t top = 0;
    for (int32_t i = 1; i <= fOwner->GetDimStylesCount(); ++i) {
        const TVLRDimStyle* other = fOwner->GetDimStyle(i);
        if (other != this) top = std::max<int32_t>(top, other->fID);
    }
    // IDs are Int16 in the records; past the last one the style keeps the largest.
    fID = static_cast<int16_t>(std::min<int32_t>(top + 1, INT16_MAX));
}

} // namespace kvt
