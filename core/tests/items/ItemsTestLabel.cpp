#include "core/tests/items/ItemsTestLabel.h"

#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>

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

TVLRBaseItem* TItemsTestLabel::AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h,
                                           TKVTFlowType aType) {
    const int64_t c[] = {x, y, x + w, y + h};
    auto* flow = WithCoords(NewItem<TFlow>(false), c);
    flow->SetFlowType(aType);
    return flow;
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

TVLRBaseItem* TItemsTestLabel::ReadItemJson(TKVTItemType aKind, const TJson& aObj) {
    TVLRBaseItem* item = nullptr;
    switch (aKind) {
    case itLine: item = NewItem<TLine>(false); break;
    case itPolyLine: item = NewItem<TPolyLine>(false); break;
    case itRectangle: item = NewItem<TRectangle>(false); break;
    case itPolygon: item = NewItem<TPolygon>(false); break;
    case itBezier: item = NewItem<TBezier>(false); break;
    case itFlow: item = NewItem<TFlow>(false); break;
    case itLink: item = NewItem<TLink>(false); break;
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
    case itFlow: item = NewItem<TFlow>(preview); break;
    case itLink: item = NewItem<TLink>(preview); break;
    case itPoint: item = NewItem<TTestPoint>(preview); break;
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
