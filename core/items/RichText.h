#pragma once

// The rich-text item: a paragraph box whose text carries inline format tags, so that one box
// mixes fonts, sizes, colours, styles, backgrounds and alignments. The paragraph's font is the
// default format of every run. Formats, runs and lines always describe the stored text; the
// front end's measuring layout fills the draw pieces that the caret operations and the SVG
// output read.

#include "core/items/Para.h"
#include "core/items/RichTextLayout.h"

#include <vector>

namespace kvt {

class TVLRBaseRichText : public TVLRBasePara {
public:
    static constexpr uint16_t idStrikeout = 5; // TVLRBoolCmd

    ~TVLRBaseRichText() override;

    // --- Text ----------------------------------------------------------------------------
    // Normalises the tags; an equal result changes nothing. Not undoable.
    void SetText(const QString& aText) override;
    QString GetRichText() const { return fText; }
    QString RichText() const { return fText; }
    void SetRichText(const QString& aText) { SetText(aText); }
    void SetRichTextValue(const QString& aValue) { SetText(aValue); }
    QString GetPlainText() const;

    // --- Default format (each reparses) -------------------------------------------------
    void SetFontHeight(float aHeight) override;
    void SetRichFontName(const QString& aName);
    void SetRichFontColor(TAlphaColor aColor);
    void SetRichBold(bool aValue);
    void SetRichItalic(bool aValue);
    void SetRichUnderline(bool aValue);
    void SetRichStrikeout(bool aValue);
    // The font contract reaches the same setters, so undo restores reparse too.
    void SetFontName(const QString& aName) override { SetRichFontName(aName); }
    void SetFontColor(TAlphaColor aColor) override { SetRichFontColor(aColor); }
    void SetBold(bool aValue) override { SetRichBold(aValue); }
    void SetItalic(bool aValue) override { SetRichItalic(aValue); }
    void SetUnderline(bool aValue) override { SetRichUnderline(aValue); }
    void SetStrikeout(bool aValue) override { SetRichStrikeout(aValue); }

    // --- Tag language with the item's defaults ------------------------------------------
    // The format a text starts from: the item's font, no background.
    TRichTextFormat DefaultFormat() const;
    static bool ExtractTag(const QString& aText, int32_t& aPos, QString& aName, QString& aValue) {
        return TRichTextLayout::ExtractTag(aText, aPos, aName, aValue);
    }
    void ParseRichTextInto(const QString& aText, std::vector<TRichTextFormat>& aFormats,
                           std::vector<TRichTextParsedSegment>& aSegments,
                           bool aDropLineFeeds) const;
    void ParseRichText();
    int32_t PlainPosToRichPos(int32_t aPlainPos) const {
        return TRichTextLayout::PlainPosToRichPos(fText, aPlainPos);
    }
    int32_t RichPosToPlainPos(int32_t aRichPos) const {
        return TRichTextLayout::RichPosToPlainPos(fText, aRichPos);
    }
    bool GetSegmentAtPlainPos(int32_t aPlainPos, int32_t& aSegIdx, int32_t& aPosInSeg) const {
        return TRichTextLayout::GetSegmentAtPlainPos(DrawSegments, aPlainPos, aSegIdx, aPosInSeg);
    }

    const std::vector<TRichTextFormat>& GetFormats() const { return Formats; }
    const std::vector<TRichTextParsedSegment>& GetParsedSegments() const { return ParsedSegments; }
    const std::vector<TRichTextDrawSegment>& GetDrawSegments() const { return DrawSegments; }
    const std::vector<TRichTextLine>& Lines() const { return fLines; }

    // --- Virtual operations ----------------------------------------------------------------
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void FillData(bool aFlag) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;

protected:
    TVLRBaseRichText(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseRichText(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniRichText();

    std::vector<TRichTextFormat> Formats;
    std::vector<TRichTextParsedSegment> ParsedSegments;
    std::vector<TRichTextDrawSegment> DrawSegments;
    std::vector<TRichTextLine> fLines;

private:
    // A recorded default-format change: record, store, reparse, recalculate.
    template <class Cmd, class T> void SetDefault(uint16_t aId, T& aField, T aValue);
};

} // namespace kvt
