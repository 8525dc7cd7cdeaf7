#pragma once

// The parts a table is made of: the cell formats of a column's header line, data rows and
// footer line, one text line of a column, the column itself and the title band. They are plain
// objects, not document items: the table creates, writes, reads and frees them; the renderers
// and the table dialog read and change them. No setter records an undo command.

#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kvt {

class TVLRBaseTable;
class TVLRColumn;

enum TKVTRowType : uint8_t { rwHead, rwRow, rwFoot };

// One text line of a column: its height, its wrapped slices, its text, whether it has been
// printed, and which band it belongs to.
struct TKVTRowCol {
    int32_t aHeight = 0;
    TxtLines aLines;
    QString aTxt;
    bool aPrint = false;
    TKVTRowType aType = rwHead;

    void Assign(const TKVTRowCol& aSource) { *this = aSource; }
};

// The format of one cell kind of a column (the data rows use it as it is). Lengths are
// micrometres. The setters that change how the text measures ask the table to lay out this
// column again; those that change only colours repaint.
class TVLRTableCell {
public:
    explicit TVLRTableCell(TVLRColumn* aOwner);
    virtual ~TVLRTableCell() = default;
    TVLRTableCell(const TVLRTableCell&) = delete;
    TVLRTableCell& operator=(const TVLRTableCell&) = delete;

    TVLRColumn* Owner() const { return fOwner; }

    // Millimetres, stored rounded to the micrometre.
    float Height() const { return static_cast<float>(fHeight / 1000.0); }
    void SetHeight(float aValue);
    float FontHeight() const { return static_cast<float>(fFontHeight / 1000.0); }
    void SetFontHeight(float aValue);
    int32_t BaseHeight() const { return fHeight; }
    int32_t BaseFontHeight() const { return fFontHeight; }
    bool FillBackground() const { return fFillBack; }
    void SetFillBackground(bool aValue);
    TAlphaColor BackColor() const { return fBackColor; }
    void SetBackColor(TAlphaColor aValue);
    TKVTGradient Gradient() const { return fGradient; }
    void SetGradient(TKVTGradient aValue) { fGradient = aValue; }
    TAlphaColor GradientToColor() const { return fGradColor; }
    void SetGradientToColor(TAlphaColor aValue) { fGradColor = aValue; }
    TKVTHorzAlign HorzAlign() const { return fHorzAlign; }
    void SetHorzAlign(TKVTHorzAlign aValue);
    TKVTVertAlign VertAlign() const { return fVertAlign; }
    void SetVertAlign(TKVTVertAlign aValue);
    // A colour with alpha 0 is made opaque.
    TAlphaColor FontColor() const { return fFontColor; }
    void SetFontColor(TAlphaColor aValue);
    QString FontName() const { return fFontName; }
    void SetFontName(const QString& aValue);
    bool Bold() const { return fBold; }
    void SetBold(bool aValue);
    bool Italic() const { return fItalic; }
    void SetItalic(bool aValue);
    bool Underline() const { return fUnderline; }
    void SetUnderline(bool aValue);
    bool Strikeout() const { return fStrikeout; }
    void SetStrikeout(bool aValue);
    // Not kept in either record: a cell read back wraps.
    bool WrapText() const { return fWrapText; }
    void SetWrapText(bool aValue);
    QString Text() const { return fText; }
    void SetText(const QString& aValue);
    // Compared as given, stored within 0.2 .. 3.0.
    float Interline() const { return fInterline; }
    void SetInterline(float aValue);

    // Every format field; neither the owner nor the text.
    void Assign(const TVLRTableCell& aSource);

    virtual TJson WriteJson() const;
    virtual void WriteData(TBinaryWriter& bW) const;
    virtual void ReadData(int32_t aVersion, TBinaryReader& bR);
    // "Height", "FontHeight" and "Interline" go through their setters (a missing interline
    // reads 0 and becomes 0.2), the rest is stored directly.
    virtual void ReadJson(const TJson& aObj);

protected:
    // This column laid out again.
    void Recalc();
    void Repaint();
    TVLRBaseTable* Table() const;

    TVLRColumn* fOwner;
    int32_t fHeight = 8000;
    bool fFillBack = false;
    TAlphaColor fBackColor = 0xFFFFFFFFu;
    TKVTHorzAlign fHorzAlign = haLeft;
    TKVTVertAlign fVertAlign = vaCenter;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    bool fWrapText = true;
    QString fFontName = QStringLiteral("Arial");
    TAlphaColor fFontColor = 0xFF000000u;
    TKVTGradient fGradient = grNone;
    TAlphaColor fGradColor = 0xFFFFFFFFu;
    float fInterline = 1.0f;
    int32_t fFontHeight = 6000;
    QString fText;
};

using TVLRColumnRow = TVLRTableCell;

class TVLRColumnHeader : public TVLRTableCell {
public:
    using TVLRTableCell::TVLRTableCell;

    // Millimetres; stored rounded, no notice.
    float PenWidth() const { return static_cast<float>(fPenWidth / 1000.0); }
    void SetPenWidth(float aValue);
    int32_t BasePenWidth() const { return fPenWidth; }
    TAlphaColor BorderColor() const { return fBorderColor; }
    void SetBorderColor(TAlphaColor aValue) { fBorderColor = aValue; }
    bool Visible() const { return fVisible; }
    void SetVisible(bool aValue) { fVisible = aValue; }

    void Assign(const TVLRColumnHeader& aSource);

    TJson WriteJson() const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;
    void ReadJson(const TJson& aObj) override;

private:
    TAlphaColor fBorderColor = 0xFF000000u;
    int32_t fPenWidth = 100;
    bool fVisible = true;
};

class TVLRColumnFooter : public TVLRTableCell {
public:
    using TVLRTableCell::TVLRTableCell;

    // The statistic shown; a change lays out the whole table again.
    TKVTFooter Footer() const { return fFooter; }
    void SetFooter(TKVTFooter aValue);
    float PenWidth() const { return static_cast<float>(fPenWidth / 1000.0); }
    void SetPenWidth(float aValue);
    int32_t BasePenWidth() const { return fPenWidth; }
    TAlphaColor BorderColor() const { return fBorderColor; }
    void SetBorderColor(TAlphaColor aValue);
    // The number format of the statistic.
    QString Format() const { return fFormat; }
    void SetFormat(const QString& aValue) { fFormat = aValue; }

    void Assign(const TVLRColumnFooter& aSource);

    TJson WriteJson() const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;
    void ReadJson(const TJson& aObj) override;

private:
    TKVTFooter fFooter = foNone;
    TAlphaColor fBorderColor = 0xFF000000u;
    int32_t fPenWidth = 100;
    QString fFormat;
};

// Cell kinds of BaseHeight and the font metrics.
constexpr int32_t kCellHead = 1;
constexpr int32_t kCellRow = 2;
constexpr int32_t kCellFoot = 3;

// One column: its three cell formats, its share of the table width, its data field and number
// format, and its text lines (line 1 the editor's caption, line 2 the footer text, line r + 2
// data row r). A column knows its table but is entered into it only by the table.
class TVLRColumn {
public:
    explicit TVLRColumn(TVLRBaseTable* aOwner);
    ~TVLRColumn();
    TVLRColumn(const TVLRColumn&) = delete;
    TVLRColumn& operator=(const TVLRColumn&) = delete;

    TVLRBaseTable* Owner() const { return fOwner; }

    // Per cent of the table width. Setting it balances the other free columns.
    float Percent() const { return fPercent; }
    void SetPercent(float aValue);
    // Stored as given, nothing balanced (the table's own balancing and the readers).
    void AssignPercent(float aValue) { fPercent = aValue; }
    bool FixedWidth() const { return fFixedWidth; }
    void SetFixedWidth(bool aValue) { fFixedWidth = aValue; }
    QString Field() const { return fField; }
    void SetField(const QString& aValue);
    QString Format() const { return fFormat; }
    void SetFormat(const QString& aValue) { fFormat = aValue; }
    TVLRColumnHeader* ColumnHead() { return fColumnHead.get(); }
    const TVLRColumnHeader* ColumnHead() const { return fColumnHead.get(); }
    TVLRColumnRow* ColumnRow() { return fColumnRow.get(); }
    const TVLRColumnRow* ColumnRow() const { return fColumnRow.get(); }
    TVLRColumnFooter* ColumnFoot() { return fColumnFoot.get(); }
    const TVLRColumnFooter* ColumnFoot() const { return fColumnFoot.get(); }

    // 1-based position in the table, -1 when the table does not hold it.
    int32_t IdxList() const;
    // The cell height of kind aKind (kCellHead, kCellRow, kCellFoot; any other: the header),
    // with aWithFont the larger of it and the font height.
    int32_t BaseHeight(int32_t aKind, bool aWithFont) const;

    // The measured font metrics of a cell kind; another kind is ignored (set) or reads the
    // header's (DescFont: 0).
    void FontSettings(int32_t aKind, int32_t aAscent, int32_t aDescent, int32_t aUnder,
                      double aRatio);
    int32_t AscFont(int32_t aKind) const;
    int32_t DescFont(int32_t aKind) const;
    int32_t UndFont(int32_t aKind) const;
    double RatFont(int32_t aKind) const;

    // The text lines. Reading outside gives an empty line; writing at or beyond the end
    // grows the lines, a negative index raises EListError.
    int32_t LinesCount() const { return static_cast<int32_t>(fLines.size()); }
    TKVTRowCol GetLineTxt(int32_t aIndex) const;
    void SetData(int32_t aIndex, const TKVTRowCol& aLine);
    void AssignTxtLine(const QString& aText, int32_t aIndex);
    // More than 12 lines: the lines become aCount; then lines 3 and up are unprinted.
    void AdjustLines(int32_t aCount);
    void ResetPrint();

    // Work fields of the renderers.
    QString Text() const { return fText; }
    void SetText(const QString& aValue) { fText = aValue; }
    int64_t PoX() const { return fPoX; }
    int64_t PoY() const { return fPoY; }
    void SetPos(int64_t aX, int64_t aY) {
        fPoX = aX;
        fPoY = aY;
    }

    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);
    TJson WriteJson() const;
    // "Width" is stored as it is, without balancing.
    void ReadJson(const TJson& aObj);

    // The fewest bytes a column record takes: a count of columns is checked against it.
    static constexpr int64_t kMinRecordBytes = 138;

private:
    TKVTRowCol& LineAt(int32_t aIndex);

    TVLRBaseTable* fOwner;
    float fPercent = 0;
    bool fFixedWidth = false;
    std::unique_ptr<TVLRColumnHeader> fColumnHead;
    std::unique_ptr<TVLRColumnRow> fColumnRow;
    std::unique_ptr<TVLRColumnFooter> fColumnFoot;
    QString fField;
    QString fFormat;
    std::vector<TKVTRowCol> fLines;
    struct TMetrics {
        int32_t Asc = 0;
        int32_t Des = 0;
        int32_t Und = 0;
        double Rat = 1.0;
    };
    TMetrics fHead, fRow, fFoot;
    QString fText;
    int64_t fPoX = 0;
    int64_t fPoY = 0;
};

// The title band above the table. Its height is offered in the document's display unit, its
// font height in millimetres.
class TVLRBaseTitle {
public:
    explicit TVLRBaseTitle(TVLRBaseTable* aOwner) : fOwner(aOwner) {}
    TVLRBaseTitle(const TVLRBaseTitle&) = delete;
    TVLRBaseTitle& operator=(const TVLRBaseTitle&) = delete;

    bool Visible() const { return fVisible; }
    void SetVisible(bool aValue);
    float Height() const;
    void SetHeight(float aValue);
    float FontHeight() const { return static_cast<float>(fFontHeight / 1000.0); }
    void SetFontHeight(float aValue);
    bool FillBackground() const { return fFillBack; }
    void SetFillBackground(bool aValue);
    TAlphaColor BackColor() const { return fBackColor; }
    void SetBackColor(TAlphaColor aValue);
    TAlphaColor FontColor() const { return fFontColor; }
    void SetFontColor(TAlphaColor aValue);
    QString FontName() const { return fFontName; }
    void SetFontName(const QString& aValue);
    QString Text() const { return fText; }
    void SetText(const QString& aValue);
    bool Bold() const { return fBold; }
    void SetBold(bool aValue);
    bool Italic() const { return fItalic; }
    void SetItalic(bool aValue);
    bool Underline() const { return fUnderline; }
    void SetUnderline(bool aValue);
    bool Strikeout() const { return fStrikeout; }
    void SetStrikeout(bool aValue);
    TKVTHorzAlign HorzAlign() const { return fHorzAlign; }
    void SetHorzAlign(TKVTHorzAlign aValue);
    TKVTVertAlign VertAlign() const { return fVertAlign; }
    void SetVertAlign(TKVTVertAlign aValue);
    float Interline() const { return fInterline; }
    void SetInterline(float aValue);

    // The measured metrics, in the display unit and as stored.
    float Ascent() const;
    float Descent() const;
    int32_t BaseAscent() const { return fAscent; }
    int32_t BaseDescent() const { return fDescent; }
    double Ratio() const { return fRatio; }
    const TxtLines& Lines() const { return fLines; }
    int32_t BaseHeight() const { return fHeight; }
    int32_t BaseFontHeight() const { return fFontHeight; }
    // What the renderers measured (aKind is not used).
    void SetBaseSize(int32_t aKind, int32_t aAscent, int32_t aDescent, double aRatio);
    void SetLines(const TxtLines& aLines) { fLines = aLines; }

    TJson WriteJson() const;
    void ReadJson(int32_t aVersion, const TJson& aObj);
    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);

private:
    void Recalc();
    void Repaint();

    TVLRBaseTable* fOwner;
    bool fVisible = false;
    int32_t fHeight = 5000;
    bool fFillBack = false;
    TAlphaColor fBackColor = 0xFFFFFFFFu;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    TKVTHorzAlign fHorzAlign = haLeft;
    TKVTVertAlign fVertAlign = vaTop;
    QString fFontName = QStringLiteral("Arial");
    TAlphaColor fFontColor = 0xFF000000u;
    QString fText;
    float fInterline = 1.0f;
    TxtLines fLines;
    int32_t fFontHeight = 4000;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    double fRatio = 1.0;
};

} // namespace kvt
