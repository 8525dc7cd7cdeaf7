#include "core/items/FontFields.h"

#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/Item.h"
#include "core/foundation/JSONUtils.h"
#include "core/items/ItemKind.h"

namespace kvt {

void TVLRFontFields::SetFontName(const QString& aName) {
    if (SetRecorded<TVLRTxtCmd>(fSelf, idFontName, fFontName, aName)) FontChanged(ffName);
}

void TVLRFontFields::SetFontColor(TAlphaColor aColor) {
    if (SetRecorded<TVLRColorCmd>(fSelf, idFontColor, fFontColor, aColor)) FontChanged(ffColor);
}

void TVLRFontFields::SetBold(bool aValue) {
    if (SetRecorded<TVLRBoolCmd>(fSelf, idBold, fBold, aValue)) FontChanged(ffBold);
}

void TVLRFontFields::SetItalic(bool aValue) {
    if (SetRecorded<TVLRBoolCmd>(fSelf, idItalic, fItalic, aValue)) FontChanged(ffItalic);
}

void TVLRFontFields::SetUnderline(bool aValue) {
    if (SetRecorded<TVLRBoolCmd>(fSelf, idUnderline, fUnderline, aValue))
        FontChanged(ffUnderline);
}

void TVLRFontFields::FontChanged(TFontField aField) {
    if (aField == ffName || aField == ffBold || aField == ffItalic) fSelf->StateCalc();
}

void TVLRFontFields::IniFont(int32_t aHeight) {
    fBold = fItalic = fUnderline = fStrikeout = false;
    fFontName = QStringLiteral("Arial");
    fFontColor = 0xFF000000u;
    fFontHeight = aHeight;
}

TJson TVLRFontFields::FontJson() const {
    return WriteJsonFont(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, GetFontHeight(), fFontColor});
}

void TVLRFontFields::ReadFontJson(const TJson& aObj) {
    const TJsonFont font = ReadJsonFont(aObj);
    fFontName = font.Name;
    fBold = font.Bold;
    fItalic = font.Italic;
    fUnderline = font.Underline;
    fStrikeout = font.Strikeout;
    fFontColor = font.Color;
    SetFontHeight(font.Height);
}

void TVLRFontFields::FontInspector(TKVTInpectorBaseTypes aPropsBase, TJson& jA, float aScale,
                                   int32_t aNameNumber, int32_t aHeightNumber, int32_t aScaleId,
                                   int32_t aColorNumber, int32_t aBoldNumber,
                                   int32_t aItalicNumber, int32_t aUnderlineNumber) const {
    if (!aPropsBase.Contains(iyFont) || !TJSONUtils::NotPropExists(jA, 1, iyFont)) return;
    TJSONUtils::AddPropFont(jA, fFontName, GetFontHeight(), aScale, fFontColor, fBold, fItalic,
                            fUnderline, aNameNumber, aHeightNumber, aScaleId, aColorNumber,
                            aBoldNumber, aItalicNumber, aUnderlineNumber);
}

} // namespace kvt
