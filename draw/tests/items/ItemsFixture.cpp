#include "draw/tests/items/ItemsFixture.h"

#include "core/rtl/Format.h"

namespace kvt::test {

TVLRBaseItem* TCoreKinds::CreateItem(TVLRBaseLabel& aDoc, TKVTItemType aKind, bool aPreview) {
    switch (aKind) {
    case itPoint: return aDoc.NewItem<TCoreOf<TVLRBasePoint>>(aPreview);
    case itLine: return aDoc.NewItem<TCoreOf<TVLRBaseLine>>(aPreview);
    case itArrowLine: return aDoc.NewItem<TCoreOf<TVLRBaseArrowLine>>(aPreview);
    case itPolyLine: return aDoc.NewItem<TCoreOf<TVLRBasePolyLine>>(aPreview);
    case itArc: return aDoc.NewItem<TCoreOf<TVLRBaseArc>>(aPreview);
    case itBezier: return aDoc.NewItem<TCoreOf<TVLRBaseBezier>>(aPreview);
    case itDim: return aDoc.NewItem<TCoreOf<TVLRBaseDim>>(dmtHorz, aPreview);
    case itTable: return aDoc.NewItem<TCoreOf<TVLRBaseTable>>(aPreview);
    case itPolyText: return aDoc.NewItem<TCoreOf<TVLRBasePoly>>(aPreview);
    case itRank: return aDoc.NewItem<TCoreOf<TVLRBaseRank>>(aPreview);
    case itNutriScore: return aDoc.NewItem<TCoreOf<TVLRBaseNutri>>(aPreview);
    case itSymbol: return aDoc.NewItem<TCoreOf<TVLRBaseSymbol>>(aPreview);
    default: return nullptr;
    }
}

std::vector<TVLRBaseItem*> MakeSampleItems(TVLRBaseLabel& aDoc) {
    std::vector<TVLRBaseItem*> items;
    auto* point = aDoc.NewItem<TVLRPoint>(false);
    point->SetBase(1, 12000, 13000);
    point->UpdateBounds();
    items.push_back(point);

    auto* line = aDoc.NewItem<TVLRLine>(false);
    line->AssignPoints({{1000, 2000}, {31000, 4000}});
    line->SetLineType(ii42);
    line->SetColor(0xFF112233u);
    line->SetPenWidth(0.3f);
    items.push_back(line);

    auto* arrow = aDoc.NewItem<TVLRArrowLine>(false);
    arrow->AssignPoints({{0, 10000}, {40000, 10000}, {0, 0}, {0, 0}});
    arrow->SetText(QStringLiteral("Caption"));
    arrow->SetTextPos(tpMiddleRemove);
    arrow->SetFromType(ttFillArrow);
    arrow->SetToType(ttCircle);
    arrow->SetLineType(ii21);
    items.push_back(arrow);

    auto* poly = aDoc.NewItem<TVLRPolyLine>(3, false);
    poly->AssignPoints({{0, 0}, {10000, 5000}, {20000, 0}});
    poly->SetToType(ttArrow);
    poly->SetSizeTo(3.0f);
    items.push_back(poly);

    auto* arc = aDoc.NewItem<TVLRArc>(20000, 20000, 10000, 0.5f, 2.0f, false);
    arc->SetFromType(ttSquare);
    items.push_back(arc);

    auto* bezier = aDoc.NewItem<TVLRBezier>(4, false);
    bezier->AssignPoints({{0, 0}, {1000, 4000}, {3000, 4000}, {4000, 0}});
    bezier->SetFilled(true);
    bezier->SetBackColor(0x8000FF00u);
    items.push_back(bezier);

    auto* dim = aDoc.NewItem<TVLRDim>(dmtAligned, false);
    dim->AssignPoints(
        {{0, 0}, {30000, 10000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    dim->SetText(QStringLiteral("fixed"));
    dim->SetTextMeasure(false);
    items.push_back(dim);

    auto* table = aDoc.NewItem<TVLRTable>(false);
    table->AssignPoints({{2000, 3000}, {42000, 43000}});
    table->SetGridType(gtHorz);
    table->SetGridColor(0xFF334455u);
    items.push_back(table);

    auto* polyText = aDoc.NewItem<TVLRPolyText>(false);
    polyText->SetBase(1, 5000, 6000);
    polyText->AddElement(QStringLiteral("Lot "), QString());
    polyText->AddElement(QStringLiteral("A-17"), QString());
    polyText->SetHorzAlign(haCenter);
    // A code's box follows from its encoding alone, with or without a renderer's measures.
    polyText->SetPolyType(poQR);
    items.push_back(polyText);

    auto* rank = aDoc.NewItem<TVLRRank>(false);
    rank->AssignPoints({{0, 0}, {50000, 10000}});
    rank->SetRankType(rtStar);
    rank->SetMaximum(7);
    rank->SetPosition(4);
    rank->SetEmptyColor(0xFFEEDDCCu);
    items.push_back(rank);

    auto* nutri = aDoc.NewItem<TVLRNutriScore>(false);
    nutri->AssignPoints({{0, 0}, {40000, 20000}});
    nutri->SetValue(QChar(u'C'));
    nutri->SetNutriType(ntStyle2);
    nutri->SetBlackWhite(true);
    items.push_back(nutri);

    auto* symbol = aDoc.NewItem<TVLRSymbol>(false);
    symbol->SetBase(1, 30000, 20000);
    symbol->SetAngleRad(90);
    symbol->SetScale(2);
    items.push_back(symbol);
    for (TVLRBaseItem* item : items)
        item->KVLab()->CalcPending();
    return items;
}

void BindSampleData(TVLRBaseLabel& aDoc) {
    TVLRData& d = *aDoc.Data();
    d.SetFormatSettings(DefaultFormatSettings());
    d.SetJson(QStringLiteral(R"({"rows":[{"len":"1234 mm"},{"len":"99 mm"}]})"));
    d.SetDataSel(QStringLiteral("rows"));
    d.SetLinkData(true);
    d.Reset();
}

} // namespace kvt::test
