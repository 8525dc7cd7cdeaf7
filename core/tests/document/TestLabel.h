#pragma once

// A document descendant for tests: generic item classes for every kind and a small stream
// container, so that the document model can be exercised before the real item kinds and front
// ends exist. Later document tests reuse it.

#include "core/document/face/Document.h"
#include "core/document/items/Item2D.h"
#include "core/document/items/PointItem.h"
#include "core/rtl/BinaryStream.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kvt::test {

// An item's dynamic kind, for comparing what was read with what was written: typeid of a call
// such as typeid(*doc.GetItem(i)) evaluates the call, which compilers warn about.
inline const std::type_info& KindOf(const TVLRBaseItem* aItem) {
    return typeid(*aItem);
}

// Sets points from X, Y pairs: a kind with a variable point count takes as many as given, the
// others only up to their count.
void AssignCoordsTo(std::vector<TKVTPto>& aPoints, std::span<const int64_t> aCoords,
                    TKVTItemType aType);

// Drawing calls that the generic items count.
struct TDrawLog {
    int Draws = 0;
    int Prints = 0;
};

// The overrides the generic items share over the base class of their family: no SVG, no
// inspector rows, counted drawing calls, and the kind written before the record.
template <typename TBase> class TTestItemOf : public TBase {
public:
    TTestItemOf(TVLRBaseLabel* aOwner, TKVTItemType aType, bool aPreview)
        : TBase(aOwner, aType, aPreview) {}
    TTestItemOf(TVLRBaseLabel* aOwner, TKVTItemType aType, TVLRLayer* aLayer, bool aPreview)
        : TBase(aOwner, aType, aLayer, aPreview) {}

    void WriteSVG(QStringList&, QStringList&, TKVTExportSVG, float, bool) override {}
    void Draw(TVLRBaseDraw&) override { ++Log.Draws; }
    void Print(TVLRBaseDraw&) override { ++Log.Prints; }
    TKVTBase CenterPoint() override {
        return TKVTBase::Create(this->GetPoint(1).bX, this->GetPoint(1).bY);
    }
    void CheckProp(TKVTInpectorBaseTypes&, TKVTInpectorTypes&) override {}
    void WriteData(TBinaryWriter& bW) override {
        bW.WriteInt32(this->fItemType);
        TBase::WriteData(bW);
    }
    // Replaces the points (the kinds with a variable count get as many as given).
    void AssignCoords(std::span<const int64_t> aCoords) {
        AssignCoordsTo(this->fPoints, aCoords, this->fItemType);
    }

    TDrawLog Log;
};

// An item of any kind that only has the base's data.
class TTestItem : public TTestItemOf<TVLRBaseItem> {
public:
    using TTestItemOf::TTestItemOf;

    void CalcValues(int16_t aScope) override {
        Calcs.push_back(aScope);
        TVLRBaseItem::CalcValues(aScope);
    }
    bool GetIsData() override { return IsDataFlag; }

    std::vector<int16_t> Calcs;
    bool IsDataFlag = false;
};

// The single-line text of the test front end: the font, alignment and text capabilities over
// plain fields, so that the document's code that sets texts can be checked.
class TTestTextItem : public TTestItem, public IKVTFont, public IKVTAlign, public IKVTText {
public:
    TTestTextItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestItem(aOwner, itText, aPreview) {}

    float GetScaleX() const override { return ScaleX; }
    QString GetFontName() const override { return FontName; }
    float GetFontHeight() const override { return FontHeight; }
    bool GetBold() const override { return Bold; }
    bool GetItalic() const override { return Italic; }
    bool GetUnderline() const override { return Underline; }
    TAlphaColor GetFontColor() const override { return FontColor; }
    void SetFontName(const QString& aName) override { FontName = aName; }
    void SetFontColor(TAlphaColor aColor) override { FontColor = aColor; }
    void SetFontHeight(float aHeight) override { FontHeight = aHeight; }
    void SetScaleX(float aScale) override { ScaleX = aScale; }
    void SetBold(bool aValue) override { Bold = aValue; }
    void SetItalic(bool aValue) override { Italic = aValue; }
    void SetUnderline(bool aValue) override { Underline = aValue; }
    void SetStrikeout(bool aValue) override { Strikeout = aValue; }

    TKVTHorzAlign GetHorzAlign() const override { return HorzAlign; }
    TKVTVertAlign GetVertAlign() const override { return VertAlign; }
    void SetHorzAlign(TKVTHorzAlign aAlign) override { HorzAlign = aAlign; }
    void SetVertAlign(TKVTVertAlign aAlign) override { VertAlign = aAlign; }

    TFontStyles Style() const override;
    QString FName() const override { return FontName; }
    bool IsBold() const override { return Bold; }
    bool IsItalic() const override { return Italic; }
    bool IsUnderline() const override { return Underline; }
    bool IsStrikeOut() const override { return Strikeout; }
    float GetHeight() const override { return FontHeight; }
    float GetScale() const override { return ScaleX; }
    QString GetText() const override { return Text; }
    TKVTSPoint Position(const TVLRBaseDraw&) const override { return TKVTSPoint{}; }
    TAlphaColor FAColor() const override { return FontColor; }
    void SetText(const QString& aText) override { Text = aText; }

    QString FontName = QStringLiteral("Arial");
    float FontHeight = 10.0f;
    float ScaleX = 1.0f;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;
    TAlphaColor FontColor = 0xFF000000u;
    TKVTHorzAlign HorzAlign = haLeft;
    TKVTVertAlign VertAlign = vaTop;
    QString Text;
};

// A data-bound item of the test front end: a text bound to a fill source, which records the
// values its fills received. Its record is a text item's with the binding after it. It has a
// kind number of its own that no real kind uses, so that a front end with the real kinds still
// makes this class again; only this front end's print preparation reads it back.
class TTestDataItem : public TTestItem, public IKVTData {
public:
    static constexpr TKVTItemType kKind = static_cast<TKVTItemType>(0xF0);

    TTestDataItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestItem(aOwner, kKind, aPreview) {}

    TKVTFillType FillType() const override { return Fill; }
    QString FillName() const override { return Name; }
    QString SymFillName() const override { return Name; }
    QString GetFormat() const override { return Format; }
    void SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) override {
        Fill = aFillType;
        Name = aName;
        Format = aFormat;
    }
    bool GetIsData() override { return Fill != ftNone && !Name.isEmpty(); }
    // Takes the value as a real kind does: only when the source can give one.
    void FillData(bool aFlag) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;

    TKVTFillType Fill = ftNone;
    QString Name;
    QString Format;
    // Every value a fill received, in order.
    QStringList Filled;
};

// A 2D item of any 2D kind.
class TTest2DItem : public TTestItemOf<TVLR2DItem> {
public:
    using TTestItemOf::TTestItemOf;
};

class TTestPoint : public TVLRBasePoint {
public:
    TTestPoint(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBasePoint(aOwner, aPreview) {}
    TTestPoint(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBasePoint(aOwner, aLayer, aPreview) {}

    void Draw(TVLRBaseDraw&) override { ++Log.Draws; }
    void Print(TVLRBaseDraw&) override { ++Log.Prints; }

    TDrawLog Log;
};

// The points of an item as X, Y pairs (for comparisons).
std::vector<std::pair<int64_t, int64_t>> CoordsOf(const TVLRBaseItem& aItem);

// The record an item writes: its kind as an Int32, then its header and data.
QByteArray RecordOf(TVLRBaseItem& aItem);

// The kinds whose generic item is a 2D item.
bool IsTest2DKind(TKVTItemType aType);

class TTestLabel : public TVLRBaseLabel {
public:
    explicit TTestLabel(QObject* AOwner = nullptr) : TVLRBaseLabel(AOwner) {}

    // Creates the generic item of a kind with its points from X, Y pairs (as many as given).
    TVLRBaseItem* Make(TKVTItemType aType, std::span<const int64_t> aCoords, bool aPreview = false);
    TVLRBaseItem* Make(TKVTItemType aType, std::initializer_list<int64_t> aCoords,
                       bool aPreview = false) {
        return Make(aType, std::span<const int64_t>(aCoords.begin(), aCoords.size()), aPreview);
    }

    // The generic item of a kind (the installed item factory first).
    TVLRBaseItem* CreateItemOfKind(TKVTItemType aKind, bool aPreview) override;
    // A small container: the format version, the item count and the items.
    QByteArray SaveItems();
    void LoadItems(const QByteArray& aBytes);

    // The clipboard that PasteSelection reads: an Int32 count, then item records. Left null,
    // PasteSelection pastes the document's own copy (MemCopy).
    QByteArray Clipboard;
    // Called before each item of LoadItems / PasteSelection is read (tests make it fail).
    std::function<void(int)> BeforeItem;

    TVLRBaseItem* AddBaseText(int64_t x, int64_t y) override;
    TVLRBaseItem* AddBaseParagraph(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TVLRBaseItem* AddBaseRichText(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TVLRBaseItem* AddBasePoint(int64_t x, int64_t y) override;
    TVLRBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TVLRBaseItem* AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TVLRBaseItem* AddBasePolyLine(std::span<const int64_t> aCoords) override;
    TVLRBaseItem* AddBaseBezier(std::span<const int64_t> aCoords) override;
    TVLRBaseItem* AddBaseArc(int64_t cx, int64_t cy, int64_t r, float, float) override;
    TVLRBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                             int64_t y3) override;
    TVLRBaseItem* AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TVLRBaseItem* AddBasePackage(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TVLRBaseItem* AddBasePolygon(std::span<const int64_t> aCoords) override;
    TVLRBaseItem* AddBaseCircle(int64_t cx, int64_t cy, int64_t r) override;
    TVLRBaseItem* AddBaseCircle2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TVLRBaseItem* AddBaseCircle3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t,
                                  int64_t) override;
    TVLRBaseItem* AddBaseSector(int64_t cx, int64_t cy, int64_t r, float, float) override;
    TVLRBaseItem* AddBaseSector2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, float,
                                  float) override;
    TVLRBaseItem* AddBaseSector3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t, int64_t,
                                  float, float) override;
    TVLRBaseItem* AddBaseLevel(int64_t cx, int64_t cy, int64_t r) override;
    TVLRBaseItem* AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry) override;
    TVLRBaseItem* AddBaseBarcode(int64_t x, int64_t y, const QByteArray&, TKVTBarType) override;
    TVLRBaseItem* AddBasePDF417(int64_t x, int64_t y, const QByteArray&) override;
    TVLRBaseItem* AddBaseDataMatrix(int64_t x, int64_t y, const QByteArray&) override;
    TVLRBaseItem* AddBaseQRCode(int64_t x, int64_t y, const QString&) override;
    TVLRBaseItem* AddBaseImage(int64_t x, int64_t y, int64_t w, int64_t h, bool,
                               const QString&) override;
    TVLRBaseItem* AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h, TKVTFlowType) override;
    TVLRBaseItem* AddBaseLink(int32_t, int32_t, int16_t, int16_t, TKVLinkType) override;
    TVLRBaseItem* AddBasePolyLink(int32_t, int32_t, int16_t, int16_t, TKVLinkType,
                                  std::span<const int64_t> aCoords) override;
    TVLRBaseItem* AddBaseTable(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TVLRBaseItem* AddBasePolyText(int64_t x, int64_t y) override;
    TVLRBaseItem* AddBaseRank(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TVLRBaseItem* AddBaseNutriScore(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TVLRBaseItem* AddBaseSymbol(int64_t x, int64_t y) override;
    TVLRBaseItem* AddBaseDim(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                             int64_t y3) override;
    TVLRBaseItem* AddBaseDimAngle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                  int64_t y3, int64_t x4, int64_t y4, int64_t x5,
                                  int64_t y5) override;
    TVLRBaseItem* AddBaseDimRadial1(int64_t cx, int64_t cy, int64_t r, float) override;
    TVLRBaseItem* AddBaseDimRadial2(int64_t cx, int64_t cy, int64_t r, float) override;
    TVLRBaseItem* AddBaseDimDiameter1(int64_t cx, int64_t cy, int64_t r, float) override;
    TVLRBaseItem* AddBaseDimDiameter2(int64_t cx, int64_t cy, int64_t r, float) override;
    void GetListValues() override { ++Calls.ListValues; }
    void GetAskValues() override { ++Calls.AskValues; }
    void ResetPrinter() override { ++Calls.ResetPrinter; }
    TVLRBaseItem* CreateElementFromStream(QIODevice* aStream) override;
    void PasteSelection() override;
    void Print() override { ++Calls.Print; }
    void ExportDoc(TKVTExport, const QString&, int32_t, float, int16_t, bool, bool, bool) override {
        ++Calls.Export;
    }
    // As the front ends do: the core preparation, the list and question dialogs, then one
    // preview clone per label cell of every visible, printable, data-bound item.
    void CheckPrintData() override;

    // A data-bound item in the item list.
    TTestDataItem* AddDataItem(TKVTFillType aFillType, const QString& aName,
                               const QString& aFormat = QString());

    struct {
        int ListValues = 0;
        int AskValues = 0;
        int ResetPrinter = 0;
        int Print = 0;
        int Export = 0;
    } Calls;
};

// An observer that records every notice it receives.
class TRecordingObserver : public TVLRObserver {
public:
    explicit TRecordingObserver(TKVDestUpdate aDest) : fDest(aDest) {}

    struct TNotice {
        TKVChange Change;
        TKVChangeValue Value;
    };

    TKVDestUpdate TypeDest() const override { return fDest; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) override {
        Notices.push_back({aChange, aValue});
        if (OnNotice) OnNotice(aChange);
    }

    std::vector<TKVChange> Changes() const;
    void Reset() { Notices.clear(); }

    std::vector<TNotice> Notices;
    std::function<void(TKVChange)> OnNotice;

private:
    TKVDestUpdate fDest;
};

} // namespace kvt::test
