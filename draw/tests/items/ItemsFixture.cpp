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
    case itImage: return aDoc.NewItem<TCoreOf<TVLRBaseImage>>(aPreview);
    case itFlow: return aDoc.NewItem<TCoreOf<TVLRBaseFlow>>(aPreview);
    case itPara: return aDoc.NewItem<TCoreOf<TVLRBasePara>>(aPreview);
    case itRichText: return aDoc.NewItem<TCoreOf<TVLRBaseRichText>>(aPreview);
    case itRectangle: return aDoc.NewItem<TCoreOf<TVLRBaseRectangle>>(aPreview);
    case itPolygon: return aDoc.NewItem<TCoreOf<TVLRBasePolygon>>(aPreview);
    case itCircle: return aDoc.NewItem<TCoreOf<TVLRBaseCircle>>(aPreview);
    case itEllipse: return aDoc.NewItem<TCoreOf<TVLRBaseEllipse>>(aPreview);
    case itSector: return aDoc.NewItem<TCoreOf<TVLRBaseSector>>(aPreview);
    case itLevel: return aDoc.NewItem<TCoreOf<TVLRBaseLevel>>(aPreview);
    case itPackage: return aDoc.NewItem<TCoreOf<TVLRBasePackage>>(aPreview);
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
    auto* image = aDoc.NewItem<TVLRImage>(false);
    image->AssignPoints({{2000, 3000}, {22000, 13000}});
    image->SetImageBytes(QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADU"
                                                "lEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg=="));
    image->SetFrame(pfCircle);
    image->SetFilter(ifGrayScale);
    items.push_back(image);

    auto* flow = aDoc.NewItem<TVLRFlow>(false);
    flow->AssignPoints({{5000, 5000}, {35000, 20000}});
    flow->SetFlowType(ftDecision);
    flow->SetText(QStringLiteral("Ready?"));
    items.push_back(flow);

    auto* para = aDoc.NewItem<TVLRParagraph>(false);
    para->AssignPoints({{2000, 3000}, {42000, 23000}});
    para->SetText(QStringLiteral("Two lines\r\nof text"));
    para->SetPaddingX(1.0f);
    para->SetInterline(1.5f);
    items.push_back(para);

    auto* rich = aDoc.NewItem<TVLRRichText>(false);
    rich->AssignPoints({{2000, 30000}, {52000, 50000}});
    rich->SetText(QStringLiteral("Plain <B>bold</B><BR><FC:#FF0000>red</FC>"));
    rich->SetHorzAlign(haCenter);
    items.push_back(rich);

    auto* rect = aDoc.NewItem<TVLRRectangle>(false);
    rect->AssignPoints({{2000, 3000}, {30000, 20000}});
    rect->UpdateBounds();
    rect->SetBaseRadio(2000);
    rect->SetLineType(ii21);
    items.push_back(rect);

    auto* polygon = aDoc.NewItem<TVLRPolygon>(4, false);
    polygon->AssignPoints({{0, 0}, {10000, 2000}, {8000, 9000}, {1000, 7000}});
    polygon->Update();
    polygon->SetFilled(true);
    items.push_back(polygon);

    auto* circle = aDoc.NewItem<TVLRCircle>(false);
    circle->AssignPoints({{1000, 1000}, {21000, 21000}});
    circle->UpdateBounds();
    items.push_back(circle);

    auto* ellipse = aDoc.NewItem<TVLREllipse>(false);
    ellipse->AssignPoints({{1000, 1000}, {31000, 11000}});
    ellipse->UpdateBounds();
    items.push_back(ellipse);

    auto* sector = aDoc.NewItem<TVLRSector>(false);
    sector->AssignPoints({{1000, 1000}, {21000, 21000}});
    sector->UpdateBounds();
    sector->SetAngleStart(30);
    sector->SetAngleGap(120);
    items.push_back(sector);

    auto* level = aDoc.NewItem<TVLRLevel>(false);
    level->AssignPoints({{1000, 1000}, {21000, 21000}});
    level->UpdateBounds();
    level->SetLevelType(ltRadialHorz);
    level->SetValue(30);
    items.push_back(level);

    auto* package = aDoc.NewItem<TVLRPackage>(false);
    package->AssignPoints({{0, 0}, {60000, 40000}});
    package->UpdateBounds();
    package->SetStyle(poPartDrill);
    package->SetDat(QStringLiteral("w:50\nl:40\nd:\"h\",10,10,5,5"));
    items.push_back(package);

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
