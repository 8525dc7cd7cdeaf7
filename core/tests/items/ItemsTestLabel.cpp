#include "core/tests/items/ItemsTestLabel.h"

#include "core/foundation/Placement.h"
#include "core/foundation/Units.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <cmath>

namespace kvt::test {

namespace {

template <class T> T* WithCoords(T* aItem, std::span<const int64_t> aCoords) {
    for (size_t i = 0; i + 1 < aCoords.size(); i += 2)
        aItem->SetBase(static_cast<int32_t>(i / 2 + 1), aCoords[i], aCoords[i + 1]);
    aItem->UpdateBounds();
    return aItem;
}

// The fake measure saturates: a damaged record may hold any Int32 font height.
int32_t FakeAscent(int32_t aFontHeight) {
    return static_cast<int32_t>(int64_t{aFontHeight} * 4 / 5);
}
int32_t FakeWidth(qsizetype aChars, int32_t aFontHeight) {
    return ClampInt32(static_cast<int64_t>(aChars) * (aFontHeight / 2));
}

int32_t PairCount(std::span<const int64_t> aCoords) {
    return static_cast<int32_t>(aCoords.size() / 2);
}

} // namespace

void TText::CalcValues(int16_t aScope) {
    TVLRBaseText::CalcValues(aScope);
    fHeight = fFontHeight;
    fAscent = FakeAscent(fFontHeight);
    fDescent = fFontHeight - fAscent;
    fRatio = 1.0;
    fWidth = FakeWidth(dText.size(), fFontHeight);
    // Saturating: a damaged record may hold any scale, NaN included.
    if (fScaleX != 1.0f) fWidth = ClampInt32(Round(fWidth * double(fScaleX)));
    UpdateBounds();
    if (OnCalcValues) OnCalcValues(aScope);
}

void TArrowLine::CalcValues(int16_t aScope) {
    TVLRBaseArrowLine::CalcValues(aScope);
    if (!fDText.isEmpty()) {
        fAscent = FakeAscent(fFontHeight);
        fDescent = fFontHeight - fAscent;
        fTxtWidth = FakeWidth(fDText.size(), fFontHeight);
        const int64_t s = DocDrawScale();
        const TKVTPto a = GetPoint(1), b = GetPoint(2);
        int64_t g1x = 0, g1y = 0, g2x = 0, g2y = 0, bx = 0, by = 0;
        PosBaseLinesText(a.bX, a.bY, b.bX, b.bY, int64_t(fFontHeight) * s,
                         int64_t(fTxtWidth) * s, int64_t(fAscent) * s, int64_t(fDescent) * s,
                         fTextPos, g1x, g1y, g2x, g2y, fTxtX, fTxtY, bx, by, fAngleText);
        fPTxtX = bx;
        fPTxtY = by;
        SetBase(3, g1x, g1y);
        SetBase(4, g2x, g2y);
    }
    if (OnCalcValues) OnCalcValues(aScope);
}

void TPara::CalcValues(int16_t aScope) {
    TVLRBasePara::CalcValues(aScope);
    fAscent = FakeAscent(fFontHeight);
    fDescent = fFontHeight - fAscent;
    fLineSize = fFontHeight;
    fRatio = 1.0;
    aTxtPoints.clear();
    const int64_t step = static_cast<int64_t>(std::nearbyint(fLineSize * double(fInterline)));
    int32_t start = 0;
    while (start < fText.size()) {
        const qsizetype lf = fText.indexOf(u'\n', start);
        const int32_t end = lf < 0 ? static_cast<int32_t>(fText.size()) : static_cast<int32_t>(lf) + 1;
        aTxtPoints.push_back({start + 1, end - start, fPaddingX,
                              fPaddingY + static_cast<int64_t>(aTxtPoints.size()) * step});
        start = end;
    }
    if (OnCalcValues) OnCalcValues(aScope);
}

void TRichText::CalcValues(int16_t aScope) {
    TVLRBaseRichText::CalcValues(aScope);
    const auto measure = [](const QString& aText, const TRichTextFormat& aFormat) {
        return FakeWidth(aText.size(), aFormat.FontSize);
    };
    TRichTextLayout::CalcPrintLayout(ParsedSegments, Formats, DrawSegments,
                                     BaseScaleWidth() - 2 * int64_t(fPaddingX),
                                     BaseScaleHeight() - 2 * int64_t(fPaddingY), fFontHeight,
                                     fInterline, fHorzAlign, measure);
    if (OnCalcValues) OnCalcValues(aScope);
}

TVLRBaseItem* TItemsTestLabel::AddBaseRichText(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const int64_t c[] = {x1, y1, x2, y2};
    return WithCoords(NewItem<TRichText>(false), c);
}

TVLRBaseItem* TItemsTestLabel::AddBaseText(int64_t x, int64_t y) {
    const int64_t c[] = {x, y};
    return WithCoords(NewItem<TText>(false), c);
}

TVLRBaseItem* TItemsTestLabel::AddBaseParagraph(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const int64_t c[] = {x1, y1, x2, y2};
    return WithCoords(NewItem<TPara>(false), c);
}

TVLRBaseItem* TItemsTestLabel::AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const int64_t c[] = {x1, y1, x2, y2};
    return WithCoords(NewItem<TArrowLine>(false), c);
}

TVLRBaseItem* TItemsTestLabel::AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const int64_t c[] = {x1, y1, x2, y2};
    return WithCoords(NewItem<TLine>(false), c);
}

TVLRBaseItem* TItemsTestLabel::AddBasePolyLine(std::span<const int64_t> aCoords) {
    return WithCoords(NewItem<TPolyLine>(PairCount(aCoords), false), aCoords);
}

TVLRBaseItem* TItemsTestLabel::AddBaseBezier(std::span<const int64_t> aCoords) {
    return WithCoords(NewItem<TBezier>(PairCount(aCoords), false), aCoords);
}

TVLRBaseItem* TItemsTestLabel::AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) {
    const int64_t c[] = {x, y, x + w, y + h};
    return WithCoords(NewItem<TRectangle>(false), c);
}

TVLRBaseItem* TItemsTestLabel::AddBasePolygon(std::span<const int64_t> aCoords) {
    return WithCoords(NewItem<TPolygon>(PairCount(aCoords), false), aCoords);
}

TVLRBaseItem* TItemsTestLabel::AddBaseArc(int64_t cx, int64_t cy, int64_t r, float aStart,
                                          float aEnd) {
    return NewItem<TArc>(cx, cy, r, aStart, aEnd, false);
}

TVLRBaseItem* TItemsTestLabel::AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          int64_t x3, int64_t y3) {
    return NewItem<TArc>(x1, y1, x2, y2, x3, y3, false);
}

TVLRBaseItem* TItemsTestLabel::AddBaseCircle(int64_t cx, int64_t cy, int64_t r) {
    const int64_t c[] = {cx - r, cy - r, cx + r, cy + r};
    return WithCoords(NewItem<TCircle>(false), c);
}

TVLRBaseItem* TItemsTestLabel::AddBaseSector(int64_t cx, int64_t cy, int64_t r, float aStart,
                                             float aGap) {
    const int64_t c[] = {cx - r, cy - r, cx + r, cy + r};
    auto* sector = WithCoords(NewItem<TSector>(false), c);
    sector->SetAngleStart(aStart);
    sector->SetAngleGap(aGap);
    return sector;
}

TVLRBaseItem* TItemsTestLabel::AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
    const int64_t c[] = {cx - rx, cy - ry, cx + rx, cy + ry};
    return WithCoords(NewItem<TEllipse>(false), c);
}

TVLRBaseItem* TItemsTestLabel::AddBaseTable(int64_t x, int64_t y, int64_t w, int64_t h) {
    const int64_t c[] = {x, y, x + w, y + h};
    return WithCoords(NewItem<TTable>(false), c);
}

TVLRBaseItem* TItemsTestLabel::AddBaseLevel(int64_t cx, int64_t cy, int64_t r) {
    const int64_t c[] = {cx - r, cy - r, cx + r, cy + r};
    return WithCoords(NewItem<TLevel>(false), c);
}

TVLRBaseItem* TItemsTestLabel::AddBaseRank(int64_t x, int64_t y, int64_t w, int64_t h) {
    const int64_t c[] = {x, y, x + w, y + h};
    return WithCoords(NewItem<TRank>(false), c);
}

TVLRBaseItem* TItemsTestLabel::AddBaseNutriScore(int64_t x, int64_t y, int64_t w, int64_t h) {
    const int64_t c[] = {x, y, x + w, y + h};
    return WithCoords(NewItem<TNutri>(false), c);
}

TVLRBaseItem* TItemsTestLabel::AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h,
                                           TKVTFlowType aType) {
    const int64_t c[] = {x, y, x + w, y + h};
    auto* flow = WithCoords(NewItem<TFlow>(false), c);
    flow->SetFlowType(aType);
    return flow;
}

TVLRBaseItem* TItemsTestLabel::AddBaseImage(int64_t x, int64_t y, int64_t w, int64_t h, bool,
                                            const QString& aFileName) {
    const int64_t c[] = {x, y, x + w, y + h};
    auto* image = WithCoords(NewItem<TImage>(false), c);
    if (!aFileName.isEmpty()) image->SetFileName(aFileName);
    return image;
}

namespace {

TLink* Connect(TLink* aLink, int32_t aFromID, int32_t aToID, int16_t aFromPos, int16_t aToPos,
               TKVLinkType aType) {
    aLink->SetLinkType(aType);
    aLink->SetFromIndex(aFromPos);
    aLink->SetToIndex(aToPos);
    aLink->SetFromID(aFromID);
    aLink->SetToID(aToID);
    aLink->CalcLinkPoints(true);
    return aLink;
}

} // namespace

TVLRBaseItem* TItemsTestLabel::AddBaseLink(int32_t aFromID, int32_t aToID, int16_t aFromPos,
                                           int16_t aToPos, TKVLinkType aType) {
    return Connect(NewItem<TLink>(false), aFromID, aToID, aFromPos, aToPos, aType);
}

TVLRBaseItem* TItemsTestLabel::AddBasePolyLink(int32_t aFromID, int32_t aToID, int16_t aFromPos,
                                               int16_t aToPos, TKVLinkType aType,
                                               std::span<const int64_t> aCoords) {
    auto* link = NewItem<TLink>(PairCount(aCoords), false);
    for (int32_t i = 0; i < PairCount(aCoords); ++i)
        link->SetBasePoint(i + 1, aCoords[2 * static_cast<size_t>(i)],
                           aCoords[2 * static_cast<size_t>(i) + 1], false);
    return Connect(link, aFromID, aToID, aFromPos, aToPos, aType);
}

TVLRBaseItem* TItemsTestLabel::CreateItemOfKind(TKVTItemType aKind, bool aPreview) {
    switch (aKind) {
    case itLine: return NewItem<TLine>(aPreview);
    case itPolyLine: return NewItem<TPolyLine>(aPreview);
    case itRectangle: return NewItem<TRectangle>(aPreview);
    case itPolygon: return NewItem<TPolygon>(aPreview);
    case itBezier: return NewItem<TBezier>(aPreview);
    case itText: return NewItem<TText>(aPreview);
    case itArrowLine: return NewItem<TArrowLine>(aPreview);
    case itPara: return NewItem<TPara>(aPreview);
    case itArc: return NewItem<TArc>(aPreview);
    case itCircle: return NewItem<TCircle>(aPreview);
    case itSector: return NewItem<TSector>(aPreview);
    case itEllipse: return NewItem<TEllipse>(aPreview);
    case itDim: return NewItem<TDim>(dmtHorz, aPreview);
    case itFlow: return NewItem<TFlow>(aPreview);
    case itPackage: return NewItem<TPackage>(aPreview);
    case itRichText: return NewItem<TRichText>(aPreview);
    case itLink: return NewItem<TLink>(aPreview);
    case itTable: return NewItem<TTable>(aPreview);
    case itImage: return NewItem<TImage>(aPreview);
    case itLevel: return NewItem<TLevel>(aPreview);
    case itRank: return NewItem<TRank>(aPreview);
    case itNutriScore: return NewItem<TNutri>(aPreview);
    default: return TTestLabel::CreateItemOfKind(aKind, aPreview);
    }
}

TVLRBaseItem* TItemsTestLabel::ReadItemJson(TKVTItemType aKind, const TJson& aObj) {
    TVLRBaseItem* item = CreateItemOfKind(aKind, false);
    item->ReadJson(KVTFormatVersion, aObj);
    return item;
}

TVLRBaseItem* TItemsTestLabel::ReadItem(TBinaryReader& aReader, int32_t aVersion,
                                        TKVTReadType aReadType) {
    return CreateFromStream(aReader, aVersion, aReadType);
}

void TItemsTestLabel::LoadKinds(const QByteArray& aBytes) {
    QByteArray bytes = aBytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    ReadBracket(false, true, [&] {
        const int32_t version = reader.ReadInt32();
        const int32_t count = reader.ReadCount(1 << 20, "item count");
        for (int32_t i = 0; i < count; ++i)
            ReadItem(reader, version, rdNormal);
    });
}

void TItemsTestLabel::PasteSelection() {
    PasteStream(Clipboard.isNull() ? MemCopy() : Clipboard);
}

} // namespace kvt::test
