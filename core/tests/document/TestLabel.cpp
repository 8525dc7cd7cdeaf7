#include "core/tests/document/TestLabel.h"

#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <QFile>

namespace kvt::test {

void AssignCoordsTo(std::vector<TKVTPto>& aPoints, std::span<const int64_t> aCoords,
                    TKVTItemType aType) {
    const size_t pairs = aCoords.size() / 2;
    if (TVLRBaseItem::HasVariablePoints(aType)) aPoints.assign(pairs, TKVTPto{});
    for (size_t i = 0; i < pairs && i < aPoints.size(); ++i)
        aPoints[i] = {aCoords[2 * i], aCoords[2 * i + 1]};
}

std::vector<std::pair<int64_t, int64_t>> CoordsOf(const TVLRBaseItem& aItem) {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const TKVTPto& p : aItem.Points())
        out.emplace_back(p.bX, p.bY);
    return out;
}

bool IsTest2DKind(TKVTItemType aType) {
    switch (aType) {
    case itRectangle:
    case itPolygon:
    case itBezier:
    case itCircle:
    case itEllipse:
    case itSector:
    case itLevel:
    case itRank:
    case itNutriScore:
    case itImage:
    case itFlow:
    case itTable:
    case itPackage:
    case itPara:
    case itBarcode:
    case itPDF417:
    case itDataMatrix:
    case itQRCode: return true;
    default: return false;
    }
}

TFontStyles TTestTextItem::Style() const {
    TFontStyles styles;
    if (Bold) styles.Include(fsBold);
    if (Italic) styles.Include(fsItalic);
    if (Underline) styles.Include(fsUnderline);
    if (Strikeout) styles.Include(fsStrikeOut);
    return styles;
}

std::vector<TKVChange> TRecordingObserver::Changes() const {
    std::vector<TKVChange> out;
    for (const TNotice& n : Notices)
        out.push_back(n.Change);
    return out;
}

// --- Factories -------------------------------------------------------------------------------

TVLRBaseItem* TTestLabel::Make(TKVTItemType aType, std::span<const int64_t> aCoords,
                               bool aPreview) {
    // An installed item factory creates the kinds it makes instead of the generic classes.
    TVLRBaseItem* item = ItemFactory() ? ItemFactory()->CreateItem(*this, aType, aPreview) : nullptr;
    if (item) {
        std::vector<TKVTPto> points = item->Points();
        AssignCoordsTo(points, aCoords, aType);
        item->AssignPoints(points);
    } else if (aType == itPoint) {
        auto* p = NewItem<TTestPoint>(aPreview);
        if (aCoords.size() >= 2) p->SetBase(1, aCoords[0], aCoords[1]);
        item = p;
    } else if (aType == itText) {
        auto* p = NewItem<TTestTextItem>(aPreview);
        p->AssignCoords(aCoords);
        item = p;
    } else if (IsTest2DKind(aType)) {
        auto* p = NewItem<TTest2DItem>(aType, aPreview);
        p->AssignCoords(aCoords);
        if (TVLRLayer* layer = GetActiveLayer()) p->SetBackColor(layer->BackColor());
        item = p;
    } else {
        auto* p = NewItem<TTestItem>(aType, aPreview);
        p->AssignCoords(aCoords);
        item = p;
    }
    if (TVLRLayer* layer = GetActiveLayer()) {
        item->SetColor(layer->Color());
        item->SetPenWidth(layer->PenWidth());
    }
    item->UpdateBounds();
    SortItemsZLayer();
    return item;
}

TVLRBaseItem* TTestLabel::AddBaseText(int64_t x, int64_t y) {
    return Make(itText, {x, y});
}
TVLRBaseItem* TTestLabel::AddBaseParagraph(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return Make(itPara, {x1, y1, x2, y2});
}
TVLRBaseItem* TTestLabel::AddBaseRichText(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return Make(itRichText, {x1, y1, x2, y2});
}
TVLRBaseItem* TTestLabel::AddBasePoint(int64_t x, int64_t y) {
    return Make(itPoint, {x, y});
}
TVLRBaseItem* TTestLabel::AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return Make(itLine, {x1, y1, x2, y2});
}
TVLRBaseItem* TTestLabel::AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return Make(itArrowLine, {x1, y1, x2, y2});
}
TVLRBaseItem* TTestLabel::AddBasePolyLine(std::span<const int64_t> aCoords) {
    return Make(itPolyLine, aCoords);
}
TVLRBaseItem* TTestLabel::AddBaseBezier(std::span<const int64_t> aCoords) {
    return Make(itBezier, aCoords);
}
TVLRBaseItem* TTestLabel::AddBaseArc(int64_t cx, int64_t cy, int64_t r, float, float) {
    return Make(itArc, {cx - r, cy - r, cx + r, cy + r});
}
TVLRBaseItem* TTestLabel::AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                     int64_t y3) {
    return Make(itArc, {x1, y1, x2, y2, x3, y3});
}
TVLRBaseItem* TTestLabel::AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) {
    return Make(itRectangle, {x, y, x + w, y + h});
}
TVLRBaseItem* TTestLabel::AddBasePackage(int64_t x, int64_t y, int64_t w, int64_t h) {
    return Make(itPackage, {x, y, x + w, y + h});
}
TVLRBaseItem* TTestLabel::AddBasePolygon(std::span<const int64_t> aCoords) {
    return Make(itPolygon, aCoords);
}
TVLRBaseItem* TTestLabel::AddBaseCircle(int64_t cx, int64_t cy, int64_t r) {
    return Make(itCircle, {cx - r, cy - r, cx + r, cy + r});
}
TVLRBaseItem* TTestLabel::AddBaseCircle2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return Make(itCircle, {x1, y1, x2, y2});
}
TVLRBaseItem* TTestLabel::AddBaseCircle3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t,
                                          int64_t) {
    return Make(itCircle, {x1, y1, x2, y2});
}
TVLRBaseItem* TTestLabel::AddBaseSector(int64_t cx, int64_t cy, int64_t r, float, float) {
    return Make(itSector, {cx - r, cy - r, cx + r, cy + r});
}
TVLRBaseItem* TTestLabel::AddBaseSector2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, float,
                                          float) {
    return Make(itSector, {x1, y1, x2, y2});
}
TVLRBaseItem* TTestLabel::AddBaseSector3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t,
                                          int64_t, float, float) {
    return Make(itSector, {x1, y1, x2, y2});
}
TVLRBaseItem* TTestLabel::AddBaseLevel(int64_t cx, int64_t cy, int64_t r) {
    return Make(itLevel, {cx - r, cy - r, cx + r, cy + r});
}
TVLRBaseItem* TTestLabel::AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
    return Make(itEllipse, {cx - rx, cy - ry, cx + rx, cy + ry});
}
TVLRBaseItem* TTestLabel::AddBaseBarcode(int64_t x, int64_t y, const QByteArray&, TKVTBarType) {
    return Make(itBarcode, {x, y, x, y});
}
TVLRBaseItem* TTestLabel::AddBasePDF417(int64_t x, int64_t y, const QByteArray&) {
    return Make(itPDF417, {x, y, x, y});
}
TVLRBaseItem* TTestLabel::AddBaseDataMatrix(int64_t x, int64_t y, const QByteArray&) {
    return Make(itDataMatrix, {x, y, x, y});
}
TVLRBaseItem* TTestLabel::AddBaseQRCode(int64_t x, int64_t y, const QString&) {
    return Make(itQRCode, {x, y, x, y});
}
TVLRBaseItem* TTestLabel::AddBaseImage(int64_t x, int64_t y, int64_t w, int64_t h, bool,
                                       const QString&) {
    return Make(itImage, {x, y, x + w, y + h});
}
TVLRBaseItem* TTestLabel::AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h, TKVTFlowType) {
    return Make(itFlow, {x, y, x + w, y + h});
}
TVLRBaseItem* TTestLabel::AddBaseLink(int32_t, int32_t, int16_t, int16_t, TKVLinkType) {
    return Make(itLink, {});
}
TVLRBaseItem* TTestLabel::AddBasePolyLink(int32_t, int32_t, int16_t, int16_t, TKVLinkType,
                                          std::span<const int64_t> aCoords) {
    return Make(itLink, aCoords);
}
TVLRBaseItem* TTestLabel::AddBaseTable(int64_t x, int64_t y, int64_t w, int64_t h) {
    return Make(itTable, {x, y, x + w, y + h});
}
TVLRBaseItem* TTestLabel::AddBasePolyText(int64_t x, int64_t y) {
    return Make(itPolyText, {x, y});
}
TVLRBaseItem* TTestLabel::AddBaseRank(int64_t x, int64_t y, int64_t w, int64_t h) {
    return Make(itRank, {x, y, x + w, y + h});
}
TVLRBaseItem* TTestLabel::AddBaseNutriScore(int64_t x, int64_t y, int64_t w, int64_t h) {
    return Make(itNutriScore, {x, y, x + w, y + h});
}
TVLRBaseItem* TTestLabel::AddBaseSymbol(int64_t x, int64_t y) {
    return Make(itSymbol, {x, y});
}
TVLRBaseItem* TTestLabel::AddBaseDim(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                     int64_t y3) {
    return Make(itDim, {x1, y1, x2, y2, x3, y3});
}
TVLRBaseItem* TTestLabel::AddBaseDimAngle(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          int64_t x3, int64_t y3, int64_t x4, int64_t y4,
                                          int64_t x5, int64_t y5) {
    return Make(itDim, {x1, y1, x2, y2, x3, y3, x4, y4, x5, y5});
}
TVLRBaseItem* TTestLabel::AddBaseDimRadial1(int64_t cx, int64_t cy, int64_t r, float) {
    return Make(itDim, {cx, cy, cx + r, cy});
}
TVLRBaseItem* TTestLabel::AddBaseDimRadial2(int64_t cx, int64_t cy, int64_t r, float) {
    return Make(itDim, {cx, cy, cx + r, cy});
}
TVLRBaseItem* TTestLabel::AddBaseDimDiameter1(int64_t cx, int64_t cy, int64_t r, float) {
    return Make(itDim, {cx - r, cy, cx + r, cy});
}
TVLRBaseItem* TTestLabel::AddBaseDimDiameter2(int64_t cx, int64_t cy, int64_t r, float) {
    return Make(itDim, {cx - r, cy, cx + r, cy});
}

// --- Streams ---------------------------------------------------------------------------------

TVLRBaseItem* TTestLabel::CreateItemOfKind(TKVTItemType aKind, bool aPreview) {
    if (TVLRBaseItem* item = TVLRBaseLabel::CreateItemOfKind(aKind, aPreview)) return item;
    if (aKind == TTestDataItem::kKind) return NewItem<TTestDataItem>(aPreview);
    if (aKind == itPoint) return NewItem<TTestPoint>(aPreview);
    if (IsTest2DKind(aKind)) return NewItem<TTest2DItem>(aKind, aPreview);
    return NewItem<TTestItem>(aKind, aPreview);
}

TVLRBaseItem* TTestLabel::CreateElementFromStream(QIODevice* aStream) {
    aStream->seek(0);
    TBinaryReader reader(aStream);
    const int32_t version = reader.ReadInt32();
    BeginUpdate(true);
    TVLRBaseItem* item = nullptr;
    try {
        item = ReadOneItem([&] { return CreateFromStream(reader, version, rdNormal); });
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

// --- Print merge -----------------------------------------------------------------------------

void TTestDataItem::FillData(bool aFlag) {
    if (!aFlag) return;
    TVLRBaseLabel* doc = KVLab();
    Filled << (doc->Data()->IsValidData(Fill, Name) ? doc->DataValue(Name, Format, Fill)
                                                     : QString());
}

void TTestDataItem::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLRBaseItem::WriteData(bW);
    bW.WriteByte(Fill);
    bW.WriteString(Name);
    bW.WriteString(Format);
}

void TTestDataItem::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseItem::ReadData(aVersion, bR, aReadType);
    Fill = static_cast<TKVTFillType>(bR.ReadByte());
    Name = bR.ReadString();
    Format = bR.ReadString();
}

TTestDataItem* TTestLabel::AddDataItem(TKVTFillType aFillType, const QString& aName,
                                       const QString& aFormat) {
    auto* item = NewItem<TTestDataItem>(false);
    item->SetData(aFillType, aName, aFormat);
    item->UpdateBounds();
    return item;
}

void TTestLabel::CheckPrintData() {
    TVLRBaseLabel::CheckPrintData();
    if (Data()->HasList()) GetListValues();
    if (Data()->HasQuest()) GetAskValues();
    TKVTClearOpts preview;
    preview.Include(clePreview);
    Clear(preview, false);
}

QByteArray RecordOf(TVLRBaseItem& aItem) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    aItem.Write(writer);
    return bytes;
}

QByteArray TTestLabel::SaveItems() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    writer.WriteInt32(KVTFormatVersion);
    writer.WriteInt32(GetItemsCount());
    for (int32_t i = 1; i <= GetItemsCount(); ++i)
        GetItem(i)->Write(writer);
    return bytes;
}

void TTestLabel::LoadItems(const QByteArray& aBytes) {
    QByteArray bytes = aBytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    ReadBracket(false, true, [&] {
        const int32_t version = reader.ReadInt32();
        const int32_t count = reader.ReadCount(1 << 20, "item count");
        for (int32_t i = 0; i < count; ++i) {
            if (BeforeItem) BeforeItem(i);
            CreateFromStream(reader, version, rdNormal);
        }
    });
}

void TTestLabel::PasteSelection() {
    if (Clipboard.isNull()) {
        TVLRBaseLabel::PasteSelection();
        return;
    }
    QByteArray bytes = Clipboard;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    ReadBracket(true, false, [&] {
        const int32_t count = reader.ReadCount(1 << 20, "item count");
        for (int32_t i = 0; i < count; ++i) {
            if (BeforeItem) BeforeItem(i);
            CreateFromStream(reader, KVTFormatVersion, rdPaste);
        }
    });
    EndUpdateSelection();
}

} // namespace kvt::test
