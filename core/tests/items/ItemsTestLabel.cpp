#include "core/tests/items/ItemsTestLabel.h"

#include "core/foundation/Placement.h"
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

int32_t PairCount(std::span<const int64_t> aCoords) {
    return static_cast<int32_t>(aCoords.size() / 2);
}

} // namespace

void TText::CalcValues(int16_t aScope) {
    TVLRBaseText::CalcValues(aScope);
    fHeight = fFontHeight;
    fAscent = fFontHeight * 4 / 5;
    fDescent = fFontHeight - fAscent;
    fRatio = 1.0;
    fWidth = static_cast<int32_t>(dText.size()) * (fFontHeight / 2);
    if (fScaleX != 1.0f) fWidth = static_cast<int32_t>(std::nearbyint(fWidth * double(fScaleX)));
    UpdateBounds();
    if (OnCalcValues) OnCalcValues(aScope);
}

void TArrowLine::CalcValues(int16_t aScope) {
    TVLRBaseArrowLine::CalcValues(aScope);
    if (!fDText.isEmpty()) {
        fAscent = fFontHeight * 4 / 5;
        fDescent = fFontHeight - fAscent;
        fTxtWidth = static_cast<int32_t>(fDText.size()) * (fFontHeight / 2);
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
    fAscent = fFontHeight * 4 / 5;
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
        return static_cast<int32_t>(aText.size()) * (aFormat.FontSize / 2);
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

TVLRBaseItem* TItemsTestLabel::ReadItemJson(TKVTItemType aKind, const TJson& aObj) {
    TVLRBaseItem* item = nullptr;
    switch (aKind) {
    case itLine: item = NewItem<TLine>(false); break;
    case itPolyLine: item = NewItem<TPolyLine>(false); break;
    case itRectangle: item = NewItem<TRectangle>(false); break;
    case itPolygon: item = NewItem<TPolygon>(false); break;
    case itBezier: item = NewItem<TBezier>(false); break;
    case itText: item = NewItem<TText>(false); break;
    case itArrowLine: item = NewItem<TArrowLine>(false); break;
    case itPara: item = NewItem<TPara>(false); break;
    case itRichText: item = NewItem<TRichText>(false); break;
    default: throw EReadError(QStringLiteral("Unknown item kind %1").arg(aKind));
    }
    item->ReadJson(KVTFormatVersion, aObj);
    return item;
}

TVLRBaseItem* TItemsTestLabel::ReadItem(TBinaryReader& aReader, int32_t aVersion,
                                        TKVTReadType aReadType) {
    const int32_t stored = aReader.ReadInt32();
    const bool preview = aReadType == rdPreview;
    TVLRBaseItem* item = nullptr;
    switch (stored) {
    case itLine: item = NewItem<TLine>(preview); break;
    case itPolyLine: item = NewItem<TPolyLine>(preview); break;
    case itRectangle: item = NewItem<TRectangle>(preview); break;
    case itPolygon: item = NewItem<TPolygon>(preview); break;
    case itBezier: item = NewItem<TBezier>(preview); break;
    case itText: item = NewItem<TText>(preview); break;
    case itArrowLine: item = NewItem<TArrowLine>(preview); break;
    case itPara: item = NewItem<TPara>(preview); break;
    case itRichText: item = NewItem<TRichText>(preview); break;
    default: throw EReadError(QStringLiteral("Unknown item kind %1").arg(stored));
    }
    item->ReadData(aVersion, aReader, aReadType);
    return item;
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
    QByteArray bytes = Clipboard;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    ReadBracket(true, false, [&] {
        const int32_t count = reader.ReadCount(1 << 20, "item count");
        for (int32_t i = 0; i < count; ++i)
            ReadItem(reader, KVTFormatVersion, rdPaste);
    });
    EndUpdateSelection();
}

} // namespace kvt::test
