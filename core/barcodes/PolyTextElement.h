#pragma once

// The elements of a poly-text item: pieces of text, each with its own font, colour and optional
// background, fixed or bound to the document's data, optionally led by a GS1 application
// identifier. They are plain objects owned by their item, not drawing items; the front ends'
// renderers measure them (SetBaseSize) and draw their ResText.

#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"

#include <QString>
#include <cstdint>

namespace kvt {

class TVLRBasePoly;

class TVLRBaseData {
public:
    explicit TVLRBaseData(TVLRBasePoly* aOwner);
    virtual ~TVLRBaseData() = default;
    TVLRBaseData(const TVLRBaseData&) = delete;
    TVLRBaseData& operator=(const TVLRBaseData&) = delete;

    TVLRBasePoly* Owner() const { return fOwner; }

    // Setters compare first and record no undo command; what changes how the text measures asks
    // the item for recalculation, the rest for a repaint.
    bool FillBackground() const { return fFillBackground; }
    void SetFillBackground(bool aValue);
    TAlphaColor BackColor() const { return fBackColor; }
    void SetBackColor(TAlphaColor aValue);
    TAlphaColor FontColor() const { return fFontColor; }
    void SetFontColor(TAlphaColor aValue);
    const QString& FontName() const { return fFontName; }
    void SetFontName(const QString& aValue);
    // Millimetres.
    float FontHeight() const;
    void SetFontHeight(float aValue);
    bool Bold() const { return fBold; }
    void SetBold(bool aValue);
    bool Italic() const { return fItalic; }
    void SetItalic(bool aValue);
    bool Underline() const { return fUnderline; }
    void SetUnderline(bool aValue);
    bool Strikeout() const { return fStrikeout; }
    void SetStrikeout(bool aValue);
    const QString& Text() const { return fText; }
    void SetText(const QString& aValue);

    // The measured sizes in the document's display unit.
    float Width() const;
    float Height() const;
    float Ascent() const;
    float Descent() const;
    double Ratio() const { return fRatio; }
    // The measured sizes in base units.
    int32_t BaseWidth() const { return fWidth; }
    int32_t BaseAscent() const { return fAscent; }
    int32_t BaseDescent() const { return fDescent; }

    // The renderer's measures, stored without any notification.
    void SetBaseSize(int32_t aWidth, int32_t aAscent, int32_t aDescent, double aRatio);
    int32_t GetBaseFontHeight() const { return fFontHeight; }

    // Internal API of the item: the value a print merge fills in, without notification.
    void AssignText(const QString& aValue) { fText = aValue; }
    // Internal API of the item's AddElement: the look of the element before it.
    void CopyLook(const TVLRBaseData& aFrom);

    virtual void ReadJson(int32_t aVersion, const TJson& aObj);
    virtual void WriteData(TBinaryWriter& bW) const;
    virtual void ReadData(int32_t aVersion, TBinaryReader& bR);
    // Appends the element's object to the array.
    void WriteJson(TJson& aArray) const;

protected:
    // The element's own keys of the JSON object, written after the common ones.
    virtual void WriteJsonTail(TJson& aObj) const { (void)aObj; }
    void AskRecalc() const;
    void AskRepaint() const;

    TVLRBasePoly* fOwner;
    bool fFillBackground = false;
    TAlphaColor fBackColor = 0xFFFFFFFFu;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    QString fFontName = QStringLiteral("Arial");
    TAlphaColor fFontColor = 0xFF000000u;
    QString fText;
    int32_t fFontHeight = 6000;
    int32_t fWidth = 0;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    double fRatio = 1.0;
};

class TVLRDataPoly : public TVLRBaseData {
public:
    // Appends itself to the owner's element list, which owns it from then on.
    static TVLRDataPoly* Create(TVLRBasePoly* aOwner);
    explicit TVLRDataPoly(TVLRBasePoly* aOwner) : TVLRBaseData(aOwner) {}

    bool AddParenthesis() const { return fAddParenthesis; }
    void SetAddParenthesis(bool aValue);
    const QString& IA() const { return fIA; }
    void SetIA(const QString& aValue);
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue);
    const QString& Field() const { return fField; }
    // A reference led by "~", "@", "{" or "?" binds the name after it to a field, counter, JSON
    // value or ask value; the unassign entry, any other marker or none leaves the element
    // unbound with an empty field.
    void SetField(const QString& aValue);
    // Internal API of the item's AddElement: the field as given, no marker parsed.
    void AssignField(const QString& aValue);
    TKVTFillType FillType() const { return fFillType; }
    bool IsBound() const { return fBound; }
    // The field led by the marker of its source.
    QString SymFiled() const;
    // Whether the document's data source accepts the binding.
    bool IsAccepted() const;
    // The bound value of the current record: the master's value when the item's data set is
    // the master ("¬" first), else the detail value of that data set.
    QString BoundValue() const;
    // The identifier part, then the bound value while printing or the text otherwise.
    QString GetResText() const;
    QString ResText() const { return GetResText(); }

    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

    // The fewest bytes an element record takes (each text at least its length byte).
    static constexpr int64_t kMinRecordBytes = 4 + 1 + 4 + 4 + 1 + 4 + 1 + 1 + 1 + 1 + 1 + 2;

protected:
    void WriteJsonTail(TJson& aObj) const override;

private:
    void SetBoundFlag() { fBound = fFillType != ftNone && !fField.isEmpty(); }

    bool fAddParenthesis = false;
    QString fField;
    TKVTFillType fFillType = ftNone;
    QString fIA;
    QString fFormat;
    bool fBound = false;
};

} // namespace kvt
