#include "draw/items/ItemKinds.h"

#include "core/document/face/Document.h"
#include "core/rtl/Exception.h"
#include "draw/items/Arc.h"
#include "draw/items/ArrowLine.h"
#include "draw/items/Barcode.h"
#include "draw/items/Bezier.h"
#include "draw/items/Circle.h"
#include "draw/items/Codes2D.h"
#include "draw/items/Dim.h"
#include "draw/items/Flow.h"
#include "draw/items/Image.h"
#include "draw/items/Level.h"
#include "draw/items/Line.h"
#include "draw/items/Link.h"
#include "draw/items/NutriScore.h"
#include "draw/items/Package.h"
#include "draw/items/Paragraph.h"
#include "draw/items/Point.h"
#include "draw/items/PolyLine.h"
#include "draw/items/PolyText.h"
#include "draw/items/Polygon.h"
#include "draw/items/Rank.h"
#include "draw/items/Rectangle.h"
#include "draw/items/RichText.h"
#include "draw/items/Symbol.h"
#include "draw/items/Table.h"
#include "draw/items/Text.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

namespace kvt {

namespace {

template <class T> TVLRBaseItem* Make(TVLRBaseLabel& aDocument, bool aPreview) {
    return aDocument.NewItem<T>(aPreview);
}

// A dimension is created horizontal; its record supplies the real type.
TVLRBaseItem* MakeDim(TVLRBaseLabel& aDocument, bool aPreview) {
    return aDocument.NewItem<TVLRDim>(dmtHorz, aPreview);
}

struct TKindEntry {
    TKVTItemType Kind;
    TVLRKindCreator Create;
};

// One line per kind.
constexpr TKindEntry kEntries[] = {
    {itPoint, Make<TVLRPoint>},
    {itLine, Make<TVLRLine>},
    {itArrowLine, Make<TVLRArrowLine>},
    {itPolyLine, Make<TVLRPolyLine>},
    {itArc, Make<TVLRArc>},
    {itBezier, Make<TVLRBezier>},
    {itDim, MakeDim},
    {itBarcode, Make<TVLRBarcode>},
    {itPDF417, Make<TVLRPDF417>},
    {itDataMatrix, Make<TVLRDataMatrix>},
    {itQRCode, Make<TVLRQRCode>},
    {itImage, Make<TVLRImage>},
    {itFlow, Make<TVLRFlow>},
    {itLink, Make<TVLRLink>},
    {itText, Make<TVLRText>},
    {itPara, Make<TVLRParagraph>},
    {itRichText, Make<TVLRRichText>},
    {itRectangle, Make<TVLRRectangle>},
    {itPolygon, Make<TVLRPolygon>},
    {itCircle, Make<TVLRCircle>},
    {itEllipse, Make<TVLREllipse>},
    {itSector, Make<TVLRSector>},
    {itLevel, Make<TVLRLevel>},
    {itPackage, Make<TVLRPackage>},
    {itTable, Make<TVLRTable>},
    {itPolyText, Make<TVLRPolyText>},
    {itRank, Make<TVLRRank>},
    {itNutriScore, Make<TVLRNutriScore>},
    {itSymbol, Make<TVLRSymbol>},
};

// Every kind after itUndefined, up to the last of the kinds' list, has exactly one maker: a new
// kind without a line here does not build.
constexpr bool Complete(std::span<const TKindEntry> aEntries) {
    for (int kind = itUndefined + 1; kind < kItemKindCount; ++kind)
        if (std::count_if(aEntries.begin(), aEntries.end(),
                          [kind](const TKindEntry& e) { return e.Kind == kind; }) != 1)
            return false;
    return aEntries.size() == size_t(kItemKindCount - 1);
}

static_assert(Complete(kEntries), "the makers' list misses a kind or holds one twice");

constexpr std::array<TVLRKindCreator, kItemKindCount> Table() {
    std::array<TVLRKindCreator, kItemKindCount> table{};
    for (const TKindEntry& e : kEntries)
        table[e.Kind] = e.Create;
    return table;
}

constexpr std::array<TVLRKindCreator, kItemKindCount> kTable = Table();

// The makers registered since start, with their kinds.
std::vector<TKindEntry>& Registered() {
    static std::vector<TKindEntry> makers;
    return makers;
}

} // namespace

TVLRKindCreator KindCreator(TKVTItemType aKind) {
    if (aKind < kItemKindCount) return kTable[aKind];
    for (const TKindEntry& e : Registered())
        if (e.Kind == aKind) return e.Create;
    return nullptr;
}

std::vector<TKVTItemType> DrawnKinds() {
    std::vector<TKVTItemType> kinds = ItemKinds();
    std::erase_if(kinds, [](TKVTItemType aKind) { return KindCreator(aKind) == nullptr; });
    return kinds;
}

TVLRBaseItem* CreateItemOfKind(TVLRBaseLabel& aDocument, TKVTItemType aKind, bool aPreview) {
    const TVLRKindCreator create = KindCreator(aKind);
    return create ? create(aDocument, aPreview) : nullptr;
}

TVLRItemKindEntry::TVLRItemKindEntry(const TVLRItemKind& aKind, TVLRKindCreator aCreate)
    : fKind(aKind) {
    if (aCreate == nullptr)
        throw Exception(
            QStringLiteral("The item kind %1 has no maker").arg(static_cast<int>(aKind.Kind)));
    Registered().push_back({aKind.Kind, aCreate});
}

TVLRItemKindEntry::~TVLRItemKindEntry() {
    const TKVTItemType kind = fKind.Kind();
    std::erase_if(Registered(), [kind](const TKindEntry& e) { return e.Kind == kind; });
}

TVLRBaseItem* TVLRItemKinds::CreateItem(TVLRBaseLabel& aDocument, TKVTItemType aKind,
                                        bool aPreview) {
    return CreateItemOfKind(aDocument, aKind, aPreview);
}

} // namespace kvt
