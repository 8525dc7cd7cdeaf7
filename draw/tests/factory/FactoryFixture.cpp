#include "draw/tests/factory/FactoryFixture.h"

#include "core/barcodes/BarcodeItem.h"
#include "core/barcodes/DataMatrixItem.h"
#include "core/barcodes/PDF417Item.h"
#include "core/barcodes/PolyText.h"
#include "core/barcodes/QRCodeItem.h"
#include "core/document/commands/Cmd.h"
#include "core/items/Arc.h"
#include "core/items/ArrowLine.h"
#include "core/items/Bezier.h"
#include "core/items/Circle.h"
#include "core/items/Dim.h"
#include "core/items/Ellipse.h"
#include "core/items/Flow.h"
#include "core/items/Image.h"
#include "core/items/Level.h"
#include "core/items/Line.h"
#include "core/items/Link.h"
#include "core/items/Nutri.h"
#include "core/items/Package.h"
#include "core/items/Para.h"
#include "core/items/PolyLine.h"
#include "core/items/Polygon.h"
#include "core/items/Rank.h"
#include "core/items/Rectangle.h"
#include "core/items/RichText.h"
#include "core/items/Table.h"
#include "core/items/Text.h"
#include "core/rtl/Exception.h"
#include "core/symbols/Symbol.h"
#include "draw/items/ItemKinds.h"

#include <algorithm>

namespace kvt::test {

namespace {

template <class TKind> class TCore : public TKind {
public:
    template <class... Args>
    explicit TCore(TVLRBaseLabel* aOwner, Args&&... args)
        : TKind(aOwner, std::forward<Args>(args)...) {}
    void Draw(TVLRBaseDraw&) override {}
    void Print(TVLRBaseDraw&) override {}
};

// The text leaves its horizontal scale to the front end.
class TCoreText : public TCore<TVLRBaseText> {
public:
    using TCore::TCore;
    float GetScale() const override { return GetScaleX(); }
};

} // namespace

TVLRBaseItem* TFactoryKinds::CreateItem(TVLRBaseLabel& aDoc, TKVTItemType aKind, bool aPreview) {
    if (std::find(Refused.begin(), Refused.end(), aKind) != Refused.end())
        throw Exception(QStringLiteral("refused kind"));
    if (TVLRBaseItem* item = CreateItemOfKind(aDoc, aKind, aPreview)) return item;
    switch (aKind) {
    case itPoint: return aDoc.NewItem<TCore<TVLRBasePoint>>(aPreview);
    case itLine: return aDoc.NewItem<TCore<TVLRBaseLine>>(aPreview);
    case itArrowLine: return aDoc.NewItem<TCore<TVLRBaseArrowLine>>(aPreview);
    case itPolyLine: return aDoc.NewItem<TCore<TVLRBasePolyLine>>(aPreview);
    case itArc: return aDoc.NewItem<TCore<TVLRBaseArc>>(aPreview);
    case itRectangle: return aDoc.NewItem<TCore<TVLRBaseRectangle>>(aPreview);
    case itPolygon: return aDoc.NewItem<TCore<TVLRBasePolygon>>(aPreview);
    case itCircle: return aDoc.NewItem<TCore<TVLRBaseCircle>>(aPreview);
    case itEllipse: return aDoc.NewItem<TCore<TVLRBaseEllipse>>(aPreview);
    case itText: return aDoc.NewItem<TCoreText>(aPreview);
    case itPara: return aDoc.NewItem<TCore<TVLRBasePara>>(aPreview);
    case itBarcode: return aDoc.NewItem<TCore<TVLRBaseBarcode>>(aPreview);
    case itPDF417: return aDoc.NewItem<TCore<TVLRBasePDF417>>(aPreview);
    case itDataMatrix: return aDoc.NewItem<TCore<TVLRBaseDataMatrix>>(aPreview);
    case itQRCode: return aDoc.NewItem<TCore<TVLRBaseQRCode>>(aPreview);
    case itImage: return aDoc.NewItem<TCore<TVLRBaseImage>>(aPreview);
    case itFlow: return aDoc.NewItem<TCore<TVLRBaseFlow>>(aPreview);
    case itLink: return aDoc.NewItem<TCore<TVLRBaseLink>>(aPreview);
    case itTable: return aDoc.NewItem<TCore<TVLRBaseTable>>(aPreview);
    case itPolyText: return aDoc.NewItem<TCore<TVLRBasePoly>>(aPreview);
    case itRank: return aDoc.NewItem<TCore<TVLRBaseRank>>(aPreview);
    case itNutriScore: return aDoc.NewItem<TCore<TVLRBaseNutri>>(aPreview);
    case itLevel: return aDoc.NewItem<TCore<TVLRBaseLevel>>(aPreview);
    case itSymbol: return aDoc.NewItem<TCore<TVLRBaseSymbol>>(aPreview);
    case itBezier: return aDoc.NewItem<TCore<TVLRBaseBezier>>(aPreview);
    case itDim: return aDoc.NewItem<TCore<TVLRBaseDim>>(dmtHorz, aPreview);
    case itSector: return aDoc.NewItem<TCore<TVLRBaseSector>>(aPreview);
    case itPackage: return aDoc.NewItem<TCore<TVLRBasePackage>>(aPreview);
    case itRichText: return aDoc.NewItem<TCore<TVLRBaseRichText>>(aPreview);
    default: return nullptr;
    }
}

std::vector<std::pair<TCmdKind, uint16_t>> UndoTrail(const TVLRBaseLabel& aDoc,
                                                     const TVLRBaseItem* aItem) {
    std::vector<std::pair<TCmdKind, uint16_t>> trail;
    for (int32_t i = 1; i <= aDoc.UndoCount(); ++i) {
        const TVLRCmd* cmd = aDoc.UndoCommand(i);
        if (cmd->Receiver() == aItem) trail.emplace_back(cmd->Kind(), cmd->Index());
    }
    return trail;
}

std::vector<TVLRBaseItem*> ItemsOf(const TVLRBaseLabel& aDoc, TKVTItemType aKind) {
    std::vector<TVLRBaseItem*> items;
    for (int32_t i = 1; i <= aDoc.ItemsCount(); ++i)
        if (aDoc.Item(i)->ItemType() == aKind) items.push_back(aDoc.Item(i));
    return items;
}

TBox BoxOf(const TVLRBaseItem& aItem) {
    const TKVTPto a = aItem.GetPoint(1), b = aItem.GetPoint(2);
    return {std::min(a.bX, b.bX), std::min(a.bY, b.bY), std::max(a.bX, b.bX), std::max(a.bY, b.bY)};
}

} // namespace kvt::test
