#pragma once

// The font that the text-bearing kinds share (single-line text, paragraph, arrow line,
// flowchart shape and the kinds derived from them): the fields, the IKVTFont getters, the
// undoable setters of name, colour and styles under the font property ids, the "Font" object of
// the JSON record and the inspector's font row. A kind derives from it next to its item base and
// hands itself over, so that the commands are recorded for the item. What differs between the
// kinds stays with them: the height's unit rule and default, the horizontal scale, strike-out,
// and what a change makes the kind redo (FontChanged).

#include "core/foundation/Types.h"
#include "core/rtl/Json.h"

#include <QString>
#include <cstdint>

namespace kvt {

class TVLRBaseItem;

class TVLRFontFields : public IKVTFont {
public:
    // Property ids of the undo commands.
    static constexpr uint16_t idFontName = 1;  // TVLRTxtCmd
    static constexpr uint16_t idBold = 2;      // TVLRBoolCmd
    static constexpr uint16_t idItalic = 3;    // TVLRBoolCmd
    static constexpr uint16_t idUnderline = 4; // TVLRBoolCmd
    static constexpr uint16_t idFontColor = 3; // TVLRColorCmd

    QString GetFontName() const override { return fFontName; }
    bool GetBold() const override { return fBold; }
    bool GetItalic() const override { return fItalic; }
    bool GetUnderline() const override { return fUnderline; }
    TAlphaColor GetFontColor() const override { return fFontColor; }
    bool Strikeout() const { return fStrikeout; }

    // Recorded, then FontChanged; nothing for an unchanged value.
    void SetFontName(const QString& aName) override;
    void SetFontColor(TAlphaColor aColor) override;
    void SetBold(bool aValue) override;
    void SetItalic(bool aValue) override;
    void SetUnderline(bool aValue) override;

protected:
    explicit TVLRFontFields(TVLRBaseItem* aSelf) : fSelf(aSelf) {}

    enum TFontField : uint8_t { ffName, ffColor, ffBold, ffItalic, ffUnderline };
    // What a changed field makes the kind redo. Name, bold and italic change the text's measure:
    // a recalculation. Colour and underline change no measure: nothing unless the kind says so.
    virtual void FontChanged(TFontField aField);

    // A new item's font: Arial, black, no style, the kind's default height (base units).
    void IniFont(int32_t aHeight);
    // The record's "Font" object, with the height the kind reports.
    TJson FontJson() const;
    // Reads the "Font" object; the height goes through the kind's own setter.
    void ReadFontJson(const TJson& aObj);
    // The font row, when iyFont is asked for and no font row is there yet. aScale is the
    // number the row shows as the kind's scale; the rest are the row's cell numbers.
    void FontInspector(TKVTInpectorBaseTypes aPropsBase, TJson& jA, float aScale,
                       int32_t aNameNumber, int32_t aHeightNumber, int32_t aScaleId,
                       int32_t aColorNumber, int32_t aBoldNumber, int32_t aItalicNumber,
                       int32_t aUnderlineNumber) const;

    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    QString fFontName = QStringLiteral("Arial");
    TAlphaColor fFontColor = 0xFF000000u;
    int32_t fFontHeight = 10000;

private:
    TVLRBaseItem* fSelf;
};

} // namespace kvt
