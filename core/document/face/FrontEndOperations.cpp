#include "core/document/face/FrontEndOperations.h"

#include "core/document/face/Document.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/foundation/ItemKindList.h"
#include "core/foundation/Msg.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Exception.h"

namespace kvt {

namespace {

std::vector<TKVTPto> Corners(int64_t x, int64_t y, int64_t w, int64_t h) {
    return {{x, y}, {x + w, y + h}};
}

std::vector<TKVTPto> CircleBox(int64_t cx, int64_t cy, int64_t r) {
    return {{cx - r, cy - r}, {cx + r, cy + r}};
}

template <class T> T& Capable(TVLRBaseItem& aItem) {
    T* typed = dynamic_cast<T*>(&aItem);
    if (!typed)
        throw Exception(QStringLiteral("The item class of kind %1 lacks a needed capability")
                            .arg(static_cast<int>(aItem.ItemType())));
    return *typed;
}

} // namespace

TVLRBaseItem* NewItemOfKind(TVLRBaseLabel& aDoc, TKVTItemType aKind) {
    IVLRItemFactory* factory = aDoc.ItemFactory();
    TVLRBaseItem* item = factory ? factory->CreateItem(aDoc, aKind, false) : nullptr;
    if (!item)
        throw Exception(QStringLiteral("This document has no item class for kind %1")
                            .arg(static_cast<int>(aKind)));
    return item;
}

void CopyLayerDefaults(TVLRBaseItem& aItem, const TVLRLayer& aLayer) {
    const unsigned what = KindDefaults(aItem.ItemType());
    if (what & ldColor) aItem.SetColor(aLayer.Color());
    auto back = [&] {
        if (auto* b = dynamic_cast<IKVTBack*>(&aItem)) b->SetBackColor(aLayer.BackColor());
    };
    if ((what & ldBack) && (what & ldBackFirst)) back();
    if (what & ldPen) aItem.SetPenWidth(aLayer.PenWidth());
    if ((what & ldBack) && !(what & ldBackFirst)) back();
    if (what & ldFont) {
        IKVTFont& font = Capable<IKVTFont>(aItem);
        font.SetFontName(aLayer.FontName());
        font.SetFontHeight(aLayer.FontHeight());
        font.SetFontColor(aLayer.FontColor());
        font.SetBold(aLayer.Bold());
        font.SetItalic(aLayer.Italic());
    }
}

TVLRLayer& MakersLayer(TVLRBaseLabel& aDoc) {
    TVLRLayer* layer = aDoc.GetActiveLayer();
    if (!layer) throw Exception(QStringLiteral("The document has no layer"));
    return *layer;
}

TVLRBaseItem* MakeItemOfKind(TVLRBaseLabel& aDoc, TKVTItemType aKind,
                             const std::vector<TKVTPto>& aPoints) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = NewItemOfKind(aDoc, aKind);
    // The points go in at once: set one by one, each one recomputed the bounds of all.
    item->AssignPoints(aPoints);
    CopyLayerDefaults(*item, layer);
    aDoc.SortItemsZLayer();
    return item;
}

std::vector<TKVTPto> PointsOfPairs(std::span<const int64_t> aCoords) {
    if (aCoords.size() % 2 != 0)
        throw Exception(TVLRMsg::GetErrorValue(QStringLiteral("EvenNumber")));
    std::vector<TKVTPto> points;
    points.reserve(aCoords.size() / 2);
    for (size_t i = 0; i + 1 < aCoords.size(); i += 2)
        points.push_back(TKVTPto::DefineBase(aCoords[i], aCoords[i + 1]));
    return points;
}

TVLRBaseLabel& IVLRFrontEndOperations::MakersDocument() {
    return static_cast<TVLRBaseLabel&>(*this);
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseText(int64_t x, int64_t y) {
    return MakeItemOfKind(MakersDocument(), itText, {{x, y}, {x, y}});
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseParagraph(int64_t x, int64_t y, int64_t w, int64_t h) {
    return MakeItemOfKind(MakersDocument(), itPara, Corners(x, y, w, h));
}

TVLRBaseItem* IVLRFrontEndOperations::AddBasePoint(int64_t x, int64_t y) {
    return MakeItemOfKind(MakersDocument(), itPoint, {{x, y}});
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return MakeItemOfKind(MakersDocument(), itLine, {{x1, y1}, {x2, y2}});
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2,
                                                       int64_t y2) {
    return MakeItemOfKind(MakersDocument(), itArrowLine, {{x1, y1}, {x2, y2}});
}

TVLRBaseItem* IVLRFrontEndOperations::AddBasePolyLine(std::span<const int64_t> aCoords) {
    return MakeItemOfKind(MakersDocument(), itPolyLine, PointsOfPairs(aCoords));
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseBezier(std::span<const int64_t> aCoords) {
    return MakeItemOfKind(MakersDocument(), itBezier, PointsOfPairs(aCoords));
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) {
    return MakeItemOfKind(MakersDocument(), itRectangle, Corners(x, y, w, h));
}

TVLRBaseItem* IVLRFrontEndOperations::AddBasePolygon(std::span<const int64_t> aCoords) {
    if (aCoords.size() < 6) throw Exception(TVLRMsg::GetErrorValue(QStringLiteral("Polygon")));
    return MakeItemOfKind(MakersDocument(), itPolygon, PointsOfPairs(aCoords));
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseCircle(int64_t cx, int64_t cy, int64_t r) {
    return MakeItemOfKind(MakersDocument(), itCircle, CircleBox(cx, cy, r));
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseCircle2P(int64_t x1, int64_t y1, int64_t x2,
                                                      int64_t y2) {
    int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, r = 0;
    TDraw2D::CircleTwoPoints(x1, y1, x2, y2, cx, cy, r);
    return MakeItemOfKind(MakersDocument(), itCircle, CircleBox(cx, cy, r));
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseCircle3P(int64_t x1, int64_t y1, int64_t x2,
                                                      int64_t y2, int64_t x3, int64_t y3) {
    int64_t cx = 0, cy = 0, r = 0;
    if (!TDraw2D::CircleThreePoints(x1, y1, x2, y2, x3, y3, cx, cy, r)) return nullptr;
    return MakeItemOfKind(MakersDocument(), itCircle, CircleBox(cx, cy, r));
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseLevel(int64_t cx, int64_t cy, int64_t r) {
    return MakeItemOfKind(MakersDocument(), itLevel, CircleBox(cx, cy, r));
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx,
                                                     int64_t ry) {
    return MakeItemOfKind(MakersDocument(), itEllipse, {{cx - rx, cy - ry}, {cx + rx, cy + ry}});
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseTable(int64_t x, int64_t y, int64_t w, int64_t h) {
    return MakeItemOfKind(MakersDocument(), itTable, Corners(x, y, w, h));
}

TVLRBaseItem* IVLRFrontEndOperations::AddBasePolyText(int64_t x, int64_t y) {
    return MakeItemOfKind(MakersDocument(), itPolyText, {{x, y}, {x, y}});
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseRank(int64_t x, int64_t y, int64_t w, int64_t h) {
    return MakeItemOfKind(MakersDocument(), itRank, Corners(x, y, w, h));
}

TVLRBaseItem* IVLRFrontEndOperations::AddBaseNutriScore(int64_t x, int64_t y, int64_t w,
                                                        int64_t h) {
    return MakeItemOfKind(MakersDocument(), itNutriScore, Corners(x, y, w, h));
}

} // namespace kvt
