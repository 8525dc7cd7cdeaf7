#include "core/foundation/ItemKindList.h"

#include "core/rtl/Exception.h"

#include <algorithm>
#include <iterator>

namespace kvt {

namespace {

constexpr uint8_t kKindFramed = kfFramed;
constexpr uint8_t kKindFramedDep = kfFramed | kfDependent;
constexpr uint8_t kKindFramedRef = kfFramed | kfReference;
constexpr uint8_t kKindRound = kfRound;
constexpr uint8_t kKindCode = kfCode;
constexpr uint8_t kKindRef = kfReference;
constexpr uint8_t kStroked = ldColor | ldPen;
constexpr uint8_t kFilled = ldColor | ldPen | ldBack;

// The MCP server's answers name four kinds by no word of their own.
constexpr const char* kNoMcpWord = "unknown";

// clang-format off
// By TKVTItemType ordinal.
constexpr TVLRItemKind kBuiltInKinds[] = {
    {.Kind = itUndefined,  .Name = u"Undefined",   .Points = 1,  .Families = 0,                         .McpName = kNoMcpWord,   .Defaults = 0},
    {.Kind = itPoint,      .Name = u"Point",       .Points = 1,  .Families = 0,                         .McpName = "point",      .Defaults = ldColor},
    {.Kind = itLine,       .Name = u"Line",        .Points = 2,  .Families = kKindRef,                  .McpName = "line",       .Defaults = kStroked},
    {.Kind = itArrowLine,  .Name = u"ArrowLine",   .Points = 4,  .Families = kfReference | kfDependent, .McpName = "arrow_line", .Defaults = kStroked},
    {.Kind = itPolyLine,   .Name = u"Polyline",    .Points = 0,  .Families = kfPoly | kfReference,      .McpName = "polyline",   .Defaults = kStroked},
    {.Kind = itArc,        .Name = u"Arc",         .Points = 2,  .Families = kKindRef,                  .McpName = "arc",        .Defaults = kStroked},
    {.Kind = itRectangle,  .Name = u"Rectangle",   .Points = 2,  .Families = kKindFramedRef,            .McpName = "rectangle",  .Defaults = kFilled},
    {.Kind = itPolygon,    .Name = u"Polygon",     .Points = 0,  .Families = kfPoly | kfReference,      .McpName = "polygon",    .Defaults = kFilled | ldBackFirst},
    {.Kind = itCircle,     .Name = u"Circle",      .Points = 2,  .Families = kfRound | kfReference,     .McpName = "circle",     .Defaults = kFilled},
    {.Kind = itEllipse,    .Name = u"Ellipse",     .Points = 2,  .Families = kKindRef,                  .McpName = "ellipse",    .Defaults = kFilled},
    {.Kind = itText,       .Name = u"Text",        .Points = 2,  .Families = 0,                         .McpName = "text",       .Defaults = ldColor | ldFont},
    {.Kind = itPara,       .Name = u"Paragraph",   .Points = 2,  .Families = kKindFramedDep,            .McpName = "paragraph",  .Defaults = kFilled | ldFont,      .Opens = {ipMemo, 1}},
    {.Kind = itBarcode,    .Name = u"Barcode",     .Points = 2,  .Families = kKindCode,                 .McpName = "barcode",    .Defaults = ldColor},
    {.Kind = itPDF417,     .Name = u"PDF417",      .Points = 2,  .Families = kKindCode,                 .McpName = "pdf417",     .Defaults = ldColor,               .Opens = {ipMemo, 10}},
    {.Kind = itDataMatrix, .Name = u"DataMatrix",  .Points = 2,  .Families = kKindCode,                 .McpName = "datamatrix", .Defaults = ldColor,               .Opens = {ipMemo, 11}},
    {.Kind = itQRCode,     .Name = u"QRCode",      .Points = 2,  .Families = kKindCode,                 .McpName = "qrcode",     .Defaults = ldColor,               .Opens = {ipMemo, 12}},
    {.Kind = itImage,      .Name = u"Image",       .Points = 2,  .Families = kKindFramed,               .McpName = "image",      .Defaults = kStroked,              .Opens = cells::image::File},
    {.Kind = itFlow,       .Name = u"FlowDiagram", .Points = 2,  .Families = kKindFramedDep,            .McpName = "flow",       .Defaults = kFilled | ldFont,      .Opens = {ipMemo, 2}},
    {.Kind = itLink,       .Name = u"Link",        .Points = 1,  .Families = 0,                         .McpName = "link",       .Defaults = kStroked},
    {.Kind = itTable,      .Name = u"Table",       .Points = 2,  .Families = kKindFramed,               .McpName = "table",      .Defaults = kFilled,               .Opens = {ipTable, 2}},
    {.Kind = itPolyText,   .Name = u"Polytext",    .Points = 2,  .Families = 0,                         .McpName = kNoMcpWord,   .Defaults = ldColor,               .Opens = {ipPolyText, 2}},
    {.Kind = itRank,       .Name = u"Rank",        .Points = 2,  .Families = kKindFramed,               .McpName = kNoMcpWord,   .Defaults = kFilled},
    {.Kind = itNutriScore, .Name = u"NutriScore",  .Points = 2,  .Families = kKindFramed,               .McpName = kNoMcpWord,   .Defaults = kFilled},
    {.Kind = itLevel,      .Name = u"Level",       .Points = 2,  .Families = kKindRound,                .McpName = "level",      .Defaults = kFilled},
    {.Kind = itSymbol,     .Name = u"Symbol",      .Points = 3,  .Families = 0,                         .McpName = "symbol",     .Defaults = 0},
    {.Kind = itBezier,     .Name = u"Bezier",      .Points = 0,  .Families = 0,                         .McpName = "bezier",     .Defaults = kStroked},
    {.Kind = itDim,        .Name = u"Dimension",   .Points = 10, .Families = kfDependent,               .McpName = "dimension",  .Defaults = kStroked},
    {.Kind = itSector,     .Name = u"Sector",      .Points = 2,  .Families = kKindRound,                .McpName = "sector",     .Defaults = kFilled},
    {.Kind = itPackage,    .Name = u"Package",     .Points = 2,  .Families = kKindFramed,               .McpName = kNoMcpWord,   .Defaults = kFilled,               .Opens = {ipMemo, 14}},
    {.Kind = itRichText,   .Name = u"RichText",    .Points = 2,  .Families = kKindFramedDep,            .McpName = "richtext",   .Defaults = kFilled,               .Opens = {ipMemo, 1}},
};
// clang-format on

static_assert(CompleteKindList(kBuiltInKinds),
              "the kinds' list misses a kind or holds one out of place");

// The entries registered since start, in registration order.
std::vector<TVLRItemKind>& Registered() {
    static std::vector<TVLRItemKind> kinds;
    return kinds;
}

} // namespace

const TVLRItemKind* ItemKindEntry(int32_t aKind) {
    if (aKind >= 0 && aKind < kItemKindCount) return &kBuiltInKinds[aKind];
    for (const TVLRItemKind& kind : Registered())
        if (kind.Kind == aKind) return &kind;
    return nullptr;
}

bool IsItemKind(int32_t aKind) {
    return aKind != itUndefined && ItemKindEntry(aKind) != nullptr;
}

uint8_t KindDefaults(TKVTItemType aKind) {
    const TVLRItemKind* kind = ItemKindEntry(aKind);
    return kind ? kind->Defaults : 0;
}

bool InKindFamily(TKVTItemType aKind, TKVTKindFamily aFamily) {
    const TVLRItemKind* kind = ItemKindEntry(aKind);
    return kind != nullptr && (kind->Families & aFamily) != 0;
}

std::vector<TKVTItemType> ItemKinds() {
    std::vector<TKVTItemType> kinds;
    kinds.reserve(std::size(kBuiltInKinds) - 1 + Registered().size());
    for (const TVLRItemKind& kind : kBuiltInKinds)
        if (kind.Kind != itUndefined) kinds.push_back(kind.Kind);
    for (const TVLRItemKind& kind : Registered())
        kinds.push_back(kind.Kind);
    return kinds;
}

TVLRItemKindRegistration::TVLRItemKindRegistration(const TVLRItemKind& aKind) : fKind(aKind.Kind) {
    if (aKind.Name == nullptr || aKind.McpName == nullptr)
        throw Exception(
            QStringLiteral("The item kind %1 has no name").arg(static_cast<int>(aKind.Kind)));
    if (ItemKindEntry(aKind.Kind) != nullptr)
        throw Exception(
            QStringLiteral("The item kind %1 is listed already").arg(static_cast<int>(aKind.Kind)));
    Registered().push_back(aKind);
}

TVLRItemKindRegistration::~TVLRItemKindRegistration() {
    std::erase_if(Registered(), [this](const TVLRItemKind& k) { return k.Kind == fKind; });
}

} // namespace kvt
