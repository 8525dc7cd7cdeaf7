#pragma once

// Generic items with the capabilities and kind services through which the undo history reads
// and writes the properties of its tables. Their setters record as the real kinds' setters do
// (the command first, then the change, nothing for an unchanged value), and their records
// carry every property, so that a deleted item comes back whole.

#include "TestLabel.h"
#include "core/document/commands/Cmd.h"
#include "core/document/items/KindServices.h"

#include <QString>
#include <utility>
#include <vector>

namespace kvt::test {

class TTestCapsItem : public TTestItemOf<TVLRBaseItem>,
                      public IKVTBack,
                      public IKVTFont,
                      public IKVTText,
                      public IKVTSTerm,
                      public IKVTStyle,
                      public IKVTRadio,
                      public IKVTCenter,
                      public IKVTBar1D2D,
                      public IKVTLink,
                      public IVLRLevelUndo,
                      public IVLRImageUndo,
                      public IVLRTextUndo,
                      public IVLRArrowLineUndo {
public:
    TTestCapsItem(TVLRBaseLabel* aOwner, TKVTItemType aType, bool aPreview)
        : TTestItemOf(aOwner, aType, aPreview) {}

    // The properties, as stored in the record after the item header.
    struct TCaps {
        TAlphaColor Back = 0xFFFFFFFFu, Font = 0xFF000000u, Value = 0xFF00FF00u;
        TAlphaColor From = 0xFF000000u, To = 0xFF000000u;
        bool Filled = true, Bold = false, Italic = false, Underline = false, Strike = false;
        QString FontName = QStringLiteral("Arial"), Text;
        int32_t Radio = 0, SizeFrom = 1000, SizeTo = 1000;
        uint8_t Line = 0, FromType = 0, ToType = 0, Frame = 0, Filter = 0;
        float BarWidth = 0.33f, BarHeight = 10.0f, Factor = 2.0f, CenterX = 0, CenterY = 0;
        float FontHeight = 3.0f, ScaleX = 1.0f;
        bool operator==(const TCaps&) const = default;
    } Caps;

    // The undo kind and index of the item's one text property.
    uint16_t TextIndex() const {
        switch (fItemType) {
        case itLevel: return 3;
        case itArrowLine: return 4;
        default: return 2;
        }
    }

    // --- IKVTBack
    TAlphaColor GetBackColor() const override { return Caps.Back; }
    bool GetFilled() const override { return Caps.Filled; }
    void SetBackColor(TAlphaColor a) override {
        Change(Caps.Back, a, [&] { TVLRColorCmd::AddCommand(this, 2); });
    }
    void SetFilled(bool a) override {
        Change(Caps.Filled, a, [&] { TVLRBoolCmd::AddCommand(this, 1); });
    }

    // --- IKVTFont
    float GetScaleX() const override { return Caps.ScaleX; }
    QString GetFontName() const override { return Caps.FontName; }
    float GetFontHeight() const override { return Caps.FontHeight; }
    bool GetBold() const override { return Caps.Bold; }
    bool GetItalic() const override { return Caps.Italic; }
    bool GetUnderline() const override { return Caps.Underline; }
    TAlphaColor GetFontColor() const override { return Caps.Font; }
    void SetFontName(const QString& a) override {
        Change(Caps.FontName, a, [&] { TVLRTxtCmd::AddCommand(this, 1); });
    }
    void SetFontColor(TAlphaColor a) override {
        Change(Caps.Font, a, [&] { TVLRColorCmd::AddCommand(this, 3); });
    }
    void SetFontHeight(float a) override { Caps.FontHeight = a; }
    void SetScaleX(float a) override { Caps.ScaleX = a; }
    void SetBold(bool a) override {
        Change(Caps.Bold, a, [&] { TVLRBoolCmd::AddCommand(this, 2); });
    }
    void SetItalic(bool a) override {
        Change(Caps.Italic, a, [&] { TVLRBoolCmd::AddCommand(this, 3); });
    }
    void SetUnderline(bool a) override {
        Change(Caps.Underline, a, [&] { TVLRBoolCmd::AddCommand(this, 4); });
    }
    void SetStrikeout(bool a) override {
        Change(Caps.Strike, a, [&] { TVLRBoolCmd::AddCommand(this, 5); });
    }

    // --- IKVTText (the rich text's view of its font)
    TFontStyles Style() const override { return {}; }
    QString FName() const override { return Caps.FontName; }
    bool IsBold() const override { return Caps.Bold; }
    bool IsItalic() const override { return Caps.Italic; }
    bool IsUnderline() const override { return Caps.Underline; }
    bool IsStrikeOut() const override { return Caps.Strike; }
    float GetHeight() const override { return Caps.FontHeight; }
    float GetScale() const override { return Caps.ScaleX; }
    QString GetText() const override { return Caps.Text; }
    TKVTSPoint Position(const TVLRBaseDraw&) const override { return {}; }
    TAlphaColor FAColor() const override { return Caps.Font; }
    // The one text of the kind: a text's, a level gauge's caption or an arrow line's text.
    void SetText(const QString& a) override {
        Change(Caps.Text, a, [&] { TVLRTxtCmd::AddCommand(this, TextIndex()); });
    }
    QString Text() const override { return Caps.Text; }

    // --- IKVTSTerm
    float GetSizeFrom() const override { return GetBaseValue(Caps.SizeFrom); }
    float GetSizeTo() const override { return GetBaseValue(Caps.SizeTo); }
    TAlphaColor GetFromColor() const override { return Caps.From; }
    TAlphaColor GetToColor() const override { return Caps.To; }
    TKVTTermType GetFromType() const override { return static_cast<TKVTTermType>(Caps.FromType); }
    TKVTTermType GetToType() const override { return static_cast<TKVTTermType>(Caps.ToType); }
    int32_t BaseSizeFrom() const override { return Caps.SizeFrom; }
    int32_t BaseSizeTo() const override { return Caps.SizeTo; }
    void SetFromType(TKVTTermType a) override {
        Change(Caps.FromType, uint8_t(a), [&] { TVLREnumValueCmd::AddCommand(this, 1); });
    }
    void SetToType(TKVTTermType a) override {
        Change(Caps.ToType, uint8_t(a), [&] { TVLREnumValueCmd::AddCommand(this, 2); });
    }
    void SetFromColor(TAlphaColor a) override {
        Change(Caps.From, a, [&] { TVLRColorCmd::AddCommand(this, 6); });
    }
    void SetToColor(TAlphaColor a) override {
        Change(Caps.To, a, [&] { TVLRColorCmd::AddCommand(this, 7); });
    }
    void SetSizeFrom(float a) override { SetBaseSizeFrom(ClampInt32(SetBaseValue(a))); }
    void SetSizeTo(float a) override { SetBaseSizeTo(ClampInt32(SetBaseValue(a))); }
    void SetBaseSizeFrom(int32_t a) override {
        Change(Caps.SizeFrom, a, [&] { TVLRBaseValueCmd::AddCommand(this, 3); });
    }
    void SetBaseSizeTo(int32_t a) override {
        Change(Caps.SizeTo, a, [&] { TVLRBaseValueCmd::AddCommand(this, 4); });
    }

    // --- IKVTStyle
    TKVLineType GetLineType() const override { return static_cast<TKVLineType>(Caps.Line); }
    void SetLineType(TKVLineType a) override {
        Change(Caps.Line, uint8_t(a), [&] { TVLREnumValueCmd::AddCommand(this, 0); });
    }

    // --- IKVTRadio
    float GetRadio() const override { return GetBaseValue(Caps.Radio); }
    int32_t GetBaseRadio() const override { return Caps.Radio; }
    void SetBaseRadio(int32_t a) override {
        Change(Caps.Radio, a, [&] { TVLRBaseValueCmd::AddCommand(this, 2); });
    }
    void SetRadio(float a) override { SetBaseRadio(ClampInt32(SetBaseValue(a))); }

    // --- IKVTCenter
    float GetCenterX() const override { return Caps.CenterX; }
    float GetCenterY() const override { return Caps.CenterY; }
    int64_t GetBaseCenterX() const override { return 0; }
    int64_t GetBaseCenterY() const override { return 0; }
    void SetCenterX(float a) override {
        Change(Caps.CenterX, a, [&] { TVLRFloatCmd::AddCommand(this, 3); });
    }
    void SetCenterY(float a) override {
        Change(Caps.CenterY, a, [&] { TVLRFloatCmd::AddCommand(this, 4); });
    }

    // --- IKVTBar1D2D
    float GetBarWidth() const override { return Caps.BarWidth; }
    float GetBarHeight() const override { return Caps.BarHeight; }
    float GetFactor() const override { return Caps.Factor; }
    void SetFactor(float a) override {
        Change(Caps.Factor, a, [&] { TVLRFloatCmd::AddCommand(this, 2); });
    }
    void SetBarHeight(float a) override {
        Change(Caps.BarHeight, a, [&] { TVLRFloatCmd::AddCommand(this, 1); });
    }
    void SetBarWidth(float a) override {
        Change(Caps.BarWidth, a, [&] { TVLRFloatCmd::AddCommand(this, 0); });
    }

    // --- IKVTLink: connectors can end on it
    TKVTPto LinkPoint(uint16_t aIndex) const override { return GetPoint(aIndex); }
    int32_t InternalID() const override { return InID(); }
    bool CheckLink(int64_t, int64_t, TKVLink&) override { return false; }

    // --- Level gauge
    TAlphaColor ValueColor() const override { return Caps.Value; }
    void SetValueColor(TAlphaColor a) override {
        Change(Caps.Value, a, [&] { TVLRColorCmd::AddCommand(this, 5); });
    }

    // --- Image
    TKVTFrame Frame() const override { return static_cast<TKVTFrame>(Caps.Frame); }
    void SetFrame(TKVTFrame a) override {
        Change(Caps.Frame, uint8_t(a), [&] { TVLREnumValueCmd::AddCommand(this, 21); });
    }
    TKVTImgFilter Filter() const override { return static_cast<TKVTImgFilter>(Caps.Filter); }
    void SetFilter(TKVTImgFilter a) override {
        Change(Caps.Filter, uint8_t(a), [&] { TVLREnumValueCmd::AddCommand(this, 22); });
    }

    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;

protected:
    // A setter: nothing for the same value, otherwise record, report, then store.
    template <class T, class V, class F> void Change(T& aField, const V& aValue, F&& aRecord) {
        if (aField == static_cast<T>(aValue)) return;
        aRecord();
        StateUpdate();
        aField = static_cast<T>(aValue);
    }
};

// A connector: its two ends by numeric ID, colours and terminators of both ends, and route
// points of its own.
class TTestLinkItem : public TTestCapsItem, public IVLRConnectorItem, public IVLRConnectorUndo {
public:
    TTestLinkItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestCapsItem(aOwner, itLink, aPreview) {}

    int32_t FromID() const override { return Ends.first; }
    int32_t ToID() const override { return Ends.second; }
    void SetFromID(int32_t aID) override { Ends.first = aID; }
    void SetToID(int32_t aID) override { Ends.second = aID; }

    TAlphaColor FromColor() const override { return Link.From; }
    TAlphaColor ToColor() const override { return Link.To; }
    void SetFromColor(TAlphaColor a) override {
        Change(Link.From, a, [&] { TVLRColorCmd::AddCommand(this, 8); });
    }
    void SetToColor(TAlphaColor a) override {
        Change(Link.To, a, [&] { TVLRColorCmd::AddCommand(this, 9); });
    }
    TKVTTermType FromType() const override { return static_cast<TKVTTermType>(Link.FromType); }
    TKVTTermType ToType() const override { return static_cast<TKVTTermType>(Link.ToType); }
    void SetFromType(TKVTTermType a) override {
        Change(Link.FromType, uint8_t(a), [&] { TVLREnumValueCmd::AddCommand(this, 3); });
    }
    void SetToType(TKVTTermType a) override {
        Change(Link.ToType, uint8_t(a), [&] { TVLREnumValueCmd::AddCommand(this, 4); });
    }
    TKVTPto GetLinkPoint(int32_t aIndex) const override {
        return aIndex >= 1 && static_cast<size_t>(aIndex) <= Route.size() ? Route[aIndex - 1]
                                                                          : TKVTPto{};
    }
    bool SetBasePoint(int32_t aIndex, int64_t aX, int64_t aY, bool aCalc) override {
        LastCalc = aCalc;
        if (aIndex < 1 || static_cast<size_t>(aIndex) > Route.size()) return false;
        Route[aIndex - 1] = {aX, aY};
        return true;
    }

    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;

    std::pair<int32_t, int32_t> Ends{0, 0};
    struct {
        TAlphaColor From = 0xFF000000u, To = 0xFF000000u;
        uint8_t FromType = 0, ToType = 0;
    } Link;
    std::vector<TKVTPto> Route;
    bool LastCalc = true;
};

// A poly-text: records its bar sizes like the codes, but offers no IKVTBar1D2D to restore them.
class TTestPolyTextItem : public TTestItem {
public:
    TTestPolyTextItem(TVLRBaseLabel* aOwner, bool aPreview)
        : TTestItem(aOwner, itPolyText, aPreview) {}
    void SetBarWidth(float a) {
        if (a == BarWidth) return;
        TVLRFloatCmd::AddCommand(this, 0);
        BarWidth = a;
    }
    float BarWidth = 0.33f;
};

// Makes the test document create these items: links for itLink, points as before, capability
// items for every other kind.
void UseCapsItems(TTestLabel& aDoc);

} // namespace kvt::test
