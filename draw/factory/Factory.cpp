#include "draw/factory/Factory.h"

#include "core/barcodes/BarcodeItem.h"
#include "core/barcodes/DataMatrixItem.h"
#include "core/barcodes/PDF417Item.h"
#include "core/barcodes/QRCodeItem.h"
#include "core/document/face/Document.h"
#include "core/foundation/Coords.h"
#include "core/foundation/ItemKindList.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/items/Circle.h"
#include "core/items/Flow.h"
#include "core/items/Image.h"
#include "core/items/Link.h"
#include "core/items/Package.h"
#include "core/items/RichText.h"
#include "core/rtl/CodePage.h"
#include "core/rtl/Exception.h"
#include "core/symbols/Symbol.h"
#include "draw/factory/Capability.h"
#include "draw/items/Arc.h"
#include "draw/items/Dim.h"

#include <array>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <vector>

namespace kvt {

namespace {

TVLRBaseItem* Finish(TVLRBaseLabel& aDoc, TVLRBaseItem* aItem) {
    aDoc.SortItemsZLayer();
    return aItem;
}

std::vector<TKVTPto> Rect(int64_t X, int64_t Y, int64_t W, int64_t H) {
    return {{X, Y}, {X + W, Y + H}};
}

std::vector<TKVTPto> Box(int64_t CX, int64_t CY, int64_t R) {
    return {{CX - R, CY - R}, {CX + R, CY + R}};
}

// Display rectangle: the sums in display values, then each corner converted.
std::vector<TKVTPto> RectD(TVLRBaseLabel& aDoc, float X, float Y, float W, float H) {
    return {TKVTPto::Define(X, Y, aDoc.Units()), TKVTPto::Define(X + W, Y + H, aDoc.Units())};
}

std::vector<TKVTPto> BoxD(TVLRBaseLabel& aDoc, float CX, float CY, float R) {
    return {TKVTPto::Define(CX - R, CY - R, aDoc.Units()),
            TKVTPto::Define(CX + R, CY + R, aDoc.Units())};
}

int64_t B(TVLRBaseLabel& aDoc, float aValue) {
    return SetValue(aValue, aDoc.Units());
}

int64_t RoundEven(double aValue) {
    return static_cast<int64_t>(std::nearbyint(aValue));
}

void CheckEven(size_t aCount) {
    if (aCount % 2 != 0) throw Exception(TVLRMsg::GetErrorValue(QStringLiteral("EvenNumber")));
}

// Polyline, Bezier and polygon from display values: n points from the pairs.
TVLRBaseItem* PointList(TVLRBaseLabel& aDoc, TKVTItemType aKind, std::span<const float> aCoords) {
    CheckEven(aCoords.size());
    std::vector<TKVTPto> points;
    points.reserve(aCoords.size() / 2);
    for (size_t i = 0; i + 1 < aCoords.size(); i += 2)
        points.push_back(TKVTPto::Define(aCoords[i], aCoords[i + 1], aDoc.Units()));
    return MakeItemOfKind(aDoc, aKind, points);
}

TVLRBaseItem* MakeSector(TVLRBaseLabel& aDoc, std::vector<TKVTPto> aBox, float aStart, float aGap) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = NewItemOfKind(aDoc, itSector);
    item->AssignPoints(aBox);
    CopyLayerDefaults(*item, layer);
    auto& sector = As<TVLRBaseSector>(item);
    sector.SetAngleStart(aStart);
    sector.SetAngleGap(aGap);
    return Finish(aDoc, item);
}

std::vector<TKVTPto> CircleBox2P(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
    int64_t cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2, r = 0;
    TDraw2D::CircleTwoPoints(X1, Y1, X2, Y2, cx, cy, r);
    return Box(cx, cy, r);
}

// False for three points on one line (or coincident): they define no circle.
bool CircleBox3P(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                 std::vector<TKVTPto>& aBox) {
    int64_t cx = 0, cy = 0, r = 0;
    if (!TDraw2D::CircleThreePoints(X1, Y1, X2, Y2, X3, Y3, cx, cy, r)) return false;
    aBox = Box(cx, cy, r);
    return true;
}

TVLRBaseItem* RichText(TVLRBaseLabel& aDoc, std::vector<TKVTPto> aPoints) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = NewItemOfKind(aDoc, itRichText);
    item->AssignPoints(aPoints);
    CopyLayerDefaults(*item, layer);
    auto& rich = As<TVLRBaseRichText>(item);
    rich.SetRichFontName(layer.FontName());
    rich.SetFontHeight(layer.FontHeight());
    rich.SetRichFontColor(layer.FontColor());
    rich.SetRichBold(layer.Bold());
    rich.SetRichItalic(layer.Italic());
    return Finish(aDoc, item);
}

TVLRBaseItem* Barcode(TVLRBaseLabel& aDoc, TKVTPto aPoint, const QByteArray& aCode,
                      TKVTBarType aType, bool aFont) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = NewItemOfKind(aDoc, itBarcode);
    item->AssignPoints({aPoint});
    item->SetColor(layer.Color());
    auto& bar = As<TVLRBaseBarcode>(item);
    if (aFont) {
        bar.SetFontName(layer.FontName());
        bar.SetFontHeight(layer.FontHeight());
    }
    // The bytes are Windows-1252, not Latin-1: 0x80..0x9F hold the euro sign and the quotes.
    bar.SetCode(FromWin1252(aCode));
    bar.SetCodeType(aType);
    return Finish(aDoc, item);
}

template <class T, class TCode>
TVLRBaseItem* Code2D(TVLRBaseLabel& aDoc, TKVTItemType aKind, TKVTPto aPoint, const TCode& aCode) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = NewItemOfKind(aDoc, aKind);
    item->AssignPoints({aPoint});
    item->SetColor(layer.Color());
    if constexpr (std::is_same_v<TCode, QByteArray>)
        As<T>(item).SetCode(FromWin1252(aCode));
    else
        As<T>(item).SetCode(aCode);
    return Finish(aDoc, item);
}

TVLRBaseItem* Image(TVLRBaseLabel& aDoc, std::vector<TKVTPto> aPoints, const QString& aFile) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = NewItemOfKind(aDoc, itImage);
    item->AssignPoints(aPoints);
    As<TVLRBaseImage>(item).SetFileName(aFile);
    CopyLayerDefaults(*item, layer);
    return Finish(aDoc, item);
}

TVLRBaseItem* Flow(TVLRBaseLabel& aDoc, std::vector<TKVTPto> aPoints, TKVTFlowType aType) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = NewItemOfKind(aDoc, itFlow);
    item->AssignPoints(aPoints);
    As<TVLRBaseFlow>(item).SetFlowType(aType);
    CopyLayerDefaults(*item, layer);
    return Finish(aDoc, item);
}

TVLRBaseItem* Package(TVLRBaseLabel& aDoc, std::vector<TKVTPto> aPoints) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = NewItemOfKind(aDoc, itPackage);
    item->AssignPoints(aPoints);
    CopyLayerDefaults(*item, layer);
    As<TVLRBasePackage>(item).SetFontColor(layer.FontColor());
    return Finish(aDoc, item);
}

TVLRBaseItem* Symbol(TVLRBaseLabel& aDoc, TKVTPto aPoint) {
    TVLRBaseItem* item = NewItemOfKind(aDoc, itSymbol);
    As<TVLRBaseSymbol>(item).SetSymbol(aDoc.CurrentLibSym());
    item->AssignPoints({aPoint});
    return Finish(aDoc, item);
}

// The route of a poly link: n points, then the ends. The setter of each point decides the
// unit (base values pass whole, in 64 bits: geodata drawings lie beyond the 32-bit range).
template <class TValue>
TVLRBaseItem* PolyLink(TVLRBaseLabel& aDoc, int32_t aFromInId, int32_t aToInId, int16_t aFromIndex,
                       int16_t aToIndex, TKVLinkType aType, std::span<const TValue> aCoords) {
    CheckEven(aCoords.size());
    const TVLRLayer& layer = MakersLayer(aDoc);
    const auto n = static_cast<int32_t>(aCoords.size() / 2);
    TVLRBaseItem* item = NewItemOfKind(aDoc, itLink);
    auto& link = As<TVLRBaseLink>(item);
    link.SetNumLinkPoints(n);
    for (int32_t i = 1; i <= n; ++i) {
        const auto x = aCoords[static_cast<size_t>(2 * i - 2)];
        const auto y = aCoords[static_cast<size_t>(2 * i - 1)];
        if constexpr (std::is_same_v<TValue, int64_t>)
            link.SetBasePoint(i, x, y, false);
        else
            link.SetLinkPoint(i, x, y);
    }
    link.SetLinkType(aType);
    link.SetFromID(aFromInId);
    link.SetToID(aToInId);
    link.SetFromIndex(aFromIndex);
    link.SetToIndex(aToIndex);
    link.CalcLinkPoints(true);
    CopyLayerDefaults(*item, layer);
    return Finish(aDoc, item);
}

// --- Dimensions ------------------------------------------------------------------------------

TVLRBaseItem* Dim(TVLRBaseLabel& aDoc, TKVDimType aType, const std::vector<TKVTPto>& aPoints) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = aDoc.NewItem<TVLRDim>(aType, false);
    item->AssignPoints(aPoints);
    CopyLayerDefaults(*item, layer);
    return Finish(aDoc, item);
}

struct TRadial {
    TKVTPto C, P, POpp;
    double c, s;
    int64_t sign;
};

TRadial Radial(int64_t CX, int64_t CY, int64_t R, float aAngle) {
    TRadial r;
    r.c = std::cos(static_cast<double>(aAngle));
    r.s = std::sin(static_cast<double>(aAngle));
    const int64_t dx = RoundEven(static_cast<double>(R) * r.c);
    const int64_t dy = RoundEven(static_cast<double>(R) * r.s);
    r.C = {CX, CY};
    r.P = {CX + dx, CY + dy};
    r.POpp = {CX - dx, CY - dy};
    r.sign = r.c >= 0 ? 1 : -1;
    return r;
}

float ExtSize(TVLRBaseLabel& aDoc) {
    const TVLRDimStyle* style = aDoc.GetActiveDimStyle();
    return style ? style->ExtSize() : 0.0f;
}

// Points 1 to 8 of the second variants: P, then Q a gap g further out, T a leader 2g beside.
std::vector<TKVTPto> Radial2Points(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R,
                                   float aAngle) {
    const TRadial r = Radial(CX, CY, R, aAngle);
    const int64_t g = RoundEven(static_cast<double>(ExtSize(aDoc)) *
                                static_cast<double>(aDoc.Measure()->DrawScale()));
    const TKVTPto q{r.P.bX + RoundEven(static_cast<double>(g) * r.c),
                    r.P.bY + RoundEven(static_cast<double>(g) * r.s)};
    const TKVTPto t{q.bX + r.sign * 2 * g, q.bY};
    return {r.C, r.P, q, t, r.C, r.P, r.P, t};
}

} // namespace

// --- Base operations -------------------------------------------------------------------------
// The kinds defined by their points alone go the document's common road (FrontEndOperations.h),
// called as such: a document that makes its own items of those kinds is not asked here.

TVLRBaseItem* TVLRFactory::AddBasePoint(TVLRBaseLabel& aDoc, int64_t X, int64_t Y) {
    return aDoc.IVLRFrontEndOperations::AddBasePoint(X, Y);
}

TVLRBaseItem* TVLRFactory::AddBaseLine(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                       int64_t Y2) {
    return aDoc.IVLRFrontEndOperations::AddBaseLine(X1, Y1, X2, Y2);
}

TVLRBaseItem* TVLRFactory::AddBaseArrowLine(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                            int64_t Y2) {
    return aDoc.IVLRFrontEndOperations::AddBaseArrowLine(X1, Y1, X2, Y2);
}

TVLRBaseItem* TVLRFactory::AddBasePolyLine(TVLRBaseLabel& aDoc, std::span<const int64_t> aCoords) {
    return aDoc.IVLRFrontEndOperations::AddBasePolyLine(aCoords);
}

TVLRBaseItem* TVLRFactory::AddBaseBezier(TVLRBaseLabel& aDoc, std::span<const int64_t> aCoords) {
    return aDoc.IVLRFrontEndOperations::AddBaseBezier(aCoords);
}

TVLRBaseItem* TVLRFactory::AddBasePolygon(TVLRBaseLabel& aDoc, std::span<const int64_t> aCoords) {
    return aDoc.IVLRFrontEndOperations::AddBasePolygon(aCoords);
}

TVLRBaseItem* TVLRFactory::AddBaseArc(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R,
                                      float aStart, float aEnd) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = aDoc.NewItem<TVLRArc>(CX, CY, R, aStart, aEnd, false);
    CopyLayerDefaults(*item, layer);
    return Finish(aDoc, item);
}

TVLRBaseItem* TVLRFactory::AddBaseArc(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                      int64_t Y2, int64_t X3, int64_t Y3) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = aDoc.NewItem<TVLRArc>(X1, Y1, X2, Y2, X3, Y3, false);
    CopyLayerDefaults(*item, layer);
    return Finish(aDoc, item);
}

TVLRBaseItem* TVLRFactory::AddBaseRectangle(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                            int64_t H) {
    return aDoc.IVLRFrontEndOperations::AddBaseRectangle(X, Y, W, H);
}

TVLRBaseItem* TVLRFactory::AddBaseEllipse(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t RX,
                                          int64_t RY) {
    return aDoc.IVLRFrontEndOperations::AddBaseEllipse(CX, CY, RX, RY);
}

TVLRBaseItem* TVLRFactory::AddBaseCircle(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R) {
    return aDoc.IVLRFrontEndOperations::AddBaseCircle(CX, CY, R);
}

TVLRBaseItem* TVLRFactory::AddBaseCircle2P(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                           int64_t Y2) {
    return aDoc.IVLRFrontEndOperations::AddBaseCircle2P(X1, Y1, X2, Y2);
}

TVLRBaseItem* TVLRFactory::AddBaseCircle3P(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                           int64_t Y2, int64_t X3, int64_t Y3) {
    return aDoc.IVLRFrontEndOperations::AddBaseCircle3P(X1, Y1, X2, Y2, X3, Y3);
}

TVLRBaseItem* TVLRFactory::AddBaseSector(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R,
                                         float aStart, float aGap) {
    return MakeSector(aDoc, Box(CX, CY, R), aStart, aGap);
}

TVLRBaseItem* TVLRFactory::AddBaseSector2P(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                           int64_t Y2, float aStart, float aGap) {
    return MakeSector(aDoc, CircleBox2P(X1, Y1, X2, Y2), aStart, aGap);
}

TVLRBaseItem* TVLRFactory::AddBaseSector3P(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                           int64_t Y2, int64_t X3, int64_t Y3, float aStart,
                                           float aGap) {
    std::vector<TKVTPto> box;
    if (!CircleBox3P(X1, Y1, X2, Y2, X3, Y3, box)) return nullptr;
    return MakeSector(aDoc, std::move(box), aStart, aGap);
}

TVLRBaseItem* TVLRFactory::AddBaseLevel(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R) {
    return aDoc.IVLRFrontEndOperations::AddBaseLevel(CX, CY, R);
}

TVLRBaseItem* TVLRFactory::AddBaseText(TVLRBaseLabel& aDoc, int64_t X, int64_t Y) {
    return aDoc.IVLRFrontEndOperations::AddBaseText(X, Y);
}

TVLRBaseItem* TVLRFactory::AddBaseParagraph(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                            int64_t H) {
    return aDoc.IVLRFrontEndOperations::AddBaseParagraph(X, Y, W, H);
}

TVLRBaseItem* TVLRFactory::AddBaseRichText(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                           int64_t H) {
    return RichText(aDoc, Rect(X, Y, W, H));
}

TVLRBaseItem* TVLRFactory::AddBasePolyText(TVLRBaseLabel& aDoc, int64_t X, int64_t Y) {
    return aDoc.IVLRFrontEndOperations::AddBasePolyText(X, Y);
}

TVLRBaseItem* TVLRFactory::AddBaseBarcode(TVLRBaseLabel& aDoc, int64_t X, int64_t Y,
                                          const QByteArray& aCode, TKVTBarType aType) {
    return Barcode(aDoc, {X, Y}, aCode, aType, false);
}

TVLRBaseItem* TVLRFactory::AddBasePDF417(TVLRBaseLabel& aDoc, int64_t X, int64_t Y,
                                         const QByteArray& aCode) {
    return Code2D<TVLRBasePDF417>(aDoc, itPDF417, {X, Y}, aCode);
}

TVLRBaseItem* TVLRFactory::AddBaseDataMatrix(TVLRBaseLabel& aDoc, int64_t X, int64_t Y,
                                             const QByteArray& aCode) {
    return Code2D<TVLRBaseDataMatrix>(aDoc, itDataMatrix, {X, Y}, aCode);
}

TVLRBaseItem* TVLRFactory::AddBaseQRCode(TVLRBaseLabel& aDoc, int64_t X, int64_t Y,
                                         const QString& aCode) {
    return Code2D<TVLRBaseQRCode>(aDoc, itQRCode, {X, Y}, aCode);
}

TVLRBaseItem* TVLRFactory::AddBaseImage(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                        int64_t H, const QString& aFileName) {
    return Image(aDoc, Rect(X, Y, W, H), aFileName);
}

TVLRBaseItem* TVLRFactory::AddBaseFlow(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                       int64_t H, TKVTFlowType aType) {
    return Flow(aDoc, Rect(X, Y, W, H), aType);
}

TVLRBaseItem* TVLRFactory::AddBaseLink(TVLRBaseLabel& aDoc, int32_t aFromInId, int32_t aToInId,
                                       int16_t aFromIndex, int16_t aToIndex, TKVLinkType aType) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = NewItemOfKind(aDoc, itLink);
    auto& link = As<TVLRBaseLink>(item);
    link.SetLinkType(aType);
    link.SetFromID(aFromInId);
    link.SetToID(aToInId);
    link.SetFromIndex(aFromIndex);
    link.SetToIndex(aToIndex);
    link.CalcLinkPoints(true);
    CopyLayerDefaults(*item, layer);
    return Finish(aDoc, item);
}

TVLRBaseItem* TVLRFactory::AddBasePolyLink(TVLRBaseLabel& aDoc, int32_t aFromInId, int32_t aToInId,
                                           int16_t aFromIndex, int16_t aToIndex, TKVLinkType aType,
                                           std::span<const int64_t> aCoords) {
    return PolyLink(aDoc, aFromInId, aToInId, aFromIndex, aToIndex, aType, aCoords);
}

TVLRBaseItem* TVLRFactory::AddBaseTable(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                        int64_t H) {
    return aDoc.IVLRFrontEndOperations::AddBaseTable(X, Y, W, H);
}

TVLRBaseItem* TVLRFactory::AddBaseRank(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                       int64_t H) {
    return aDoc.IVLRFrontEndOperations::AddBaseRank(X, Y, W, H);
}

TVLRBaseItem* TVLRFactory::AddBaseNutriScore(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                             int64_t H) {
    return aDoc.IVLRFrontEndOperations::AddBaseNutriScore(X, Y, W, H);
}

TVLRBaseItem* TVLRFactory::AddBasePackage(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                          int64_t H) {
    return Package(aDoc, Rect(X, Y, W, H));
}

TVLRBaseItem* TVLRFactory::AddBaseSymbol(TVLRBaseLabel& aDoc, int64_t X, int64_t Y) {
    return Symbol(aDoc, {X, Y});
}

// --- Dimensions ------------------------------------------------------------------------------

TVLRBaseItem* TVLRFactory::AddBaseDim(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                      int64_t Y2, int64_t X3, int64_t Y3) {
    TKVDimType type = dmtHorz;
    std::array<int64_t, 12> q{};
    aDoc.CalcDimPoints(X1, Y1, X2, Y2, X3, Y3, type, q);
    std::vector<TKVTPto> points{{X1, Y1}, {X2, Y2}};
    for (size_t i = 0; i < 6; ++i)
        points.push_back({q[2 * i], q[2 * i + 1]});
    return Dim(aDoc, type, points);
}

TVLRBaseItem* TVLRFactory::AddBaseDimAngle(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                           int64_t Y2, int64_t X3, int64_t Y3, int64_t X4,
                                           int64_t Y4, int64_t X5, int64_t Y5) {
    // A line of one point has no direction: no centre.
    if ((X1 == X2 && Y1 == Y2) || (X3 == X4 && Y3 == Y4)) return nullptr;
    int64_t cx = 0, cy = 0;
    if (!TDraw2D::IntersectLines(X1, Y1, X2, Y2, X3, Y3, X4, Y4, false, false, cx, cy))
        return nullptr;
    // Differences and products in double: coordinates near the 64-bit limits, and a centre
    // far out where two lines are nearly parallel, overflow them in integers.
    const auto diff = [](int64_t a, int64_t b) {
        return static_cast<double>(a) - static_cast<double>(b);
    };
    const double px = diff(X5, cx), py = diff(Y5, cy);
    const double aP = TDraw2D::NormalizeAngle(std::atan2(py, px));
    // Each line's direction points from C towards the side of P5.
    auto towards = [&](double dx, double dy) {
        double a = std::atan2(dy, dx);
        if (dx * px + dy * py < 0) a = TDraw2D::NormalizeAngle(a + std::numbers::pi);
        return a;
    };
    const double a1 = towards(diff(X2, X1), diff(Y2, Y1));
    const double a2 = towards(diff(X4, X3), diff(Y4, Y3));
    double sweep = a2 - a1;
    if (sweep < 0) sweep += 2 * std::numbers::pi;
    double d = aP - a1;
    if (d < 0) d += 2 * std::numbers::pi;
    const double s = d <= sweep ? a1 : a2;
    const double e = d <= sweep ? a2 : a1;
    const double r = std::max(1.0, std::hypot(px, py));
    auto on = [&](double a) {
        return TKVTPto{Round(static_cast<double>(cx) + r * std::cos(a)),
                       Round(static_cast<double>(cy) + r * std::sin(a))};
    };
    return Dim(aDoc, dmtAngle,
               {{X1, Y1}, {X2, Y2}, {X3, Y3}, {X4, Y4}, on(s), on(e), on(aP), {X5, Y5}});
}

TVLRBaseItem* TVLRFactory::AddBaseDimRadial1(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R,
                                             float aAngle) {
    const TRadial r = Radial(CX, CY, R, aAngle);
    const int64_t e = r.sign * RoundEven(static_cast<double>(ExtSize(aDoc)) * 2000.0);
    const TKVTPto t{r.P.bX + e, r.P.bY};
    return Dim(aDoc, dmtRadial1, {r.C, r.P, r.P, t, r.C, r.P, r.P, t});
}

TVLRBaseItem* TVLRFactory::AddBaseDimRadial2(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R,
                                             float aAngle) {
    return Dim(aDoc, dmtRadial2, Radial2Points(aDoc, CX, CY, R, aAngle));
}

TVLRBaseItem* TVLRFactory::AddBaseDimDiameter1(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY,
                                               int64_t R, float aAngle) {
    const TRadial r = Radial(CX, CY, R, aAngle);
    const int64_t e = r.sign * RoundEven(static_cast<double>(ExtSize(aDoc)) * 2000.0);
    const TKVTPto t{r.P.bX + e, r.P.bY};
    return Dim(aDoc, dmtDiameter1, {r.P, r.POpp, r.P, t, r.P, r.POpp, r.POpp, t});
}

TVLRBaseItem* TVLRFactory::AddBaseDimDiameter2(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY,
                                               int64_t R, float aAngle) {
    return Dim(aDoc, dmtDiameter2, Radial2Points(aDoc, CX, CY, R, aAngle));
}

// --- Display twins ---------------------------------------------------------------------------

TVLRBaseItem* TVLRFactory::AddPoint(TVLRBaseLabel& aDoc, float X, float Y) {
    return MakeItemOfKind(aDoc, itPoint, {TKVTPto::Define(X, Y, aDoc.Units())});
}

TVLRBaseItem* TVLRFactory::AddLine(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2) {
    return MakeItemOfKind(
        aDoc, itLine,
        {TKVTPto::Define(X1, Y1, aDoc.Units()), TKVTPto::Define(X2, Y2, aDoc.Units())});
}

TVLRBaseItem* TVLRFactory::AddArrowLine(TVLRBaseLabel& aDoc, float X1, float Y1, float X2,
                                        float Y2) {
    return MakeItemOfKind(
        aDoc, itArrowLine,
        {TKVTPto::Define(X1, Y1, aDoc.Units()), TKVTPto::Define(X2, Y2, aDoc.Units())});
}

TVLRBaseItem* TVLRFactory::AddPolyLine(TVLRBaseLabel& aDoc, std::span<const float> aCoords) {
    return PointList(aDoc, itPolyLine, aCoords);
}

TVLRBaseItem* TVLRFactory::AddBezier(TVLRBaseLabel& aDoc, std::span<const float> aCoords) {
    return PointList(aDoc, itBezier, aCoords);
}

TVLRBaseItem* TVLRFactory::AddPolygon(TVLRBaseLabel& aDoc, std::span<const float> aCoords) {
    return PointList(aDoc, itPolygon, aCoords);
}

TVLRBaseItem* TVLRFactory::AddArc(TVLRBaseLabel& aDoc, float CX, float CY, float R, float aStart,
                                  float aEnd) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item =
        aDoc.NewItem<TVLRArc>(B(aDoc, CX), B(aDoc, CY), B(aDoc, R), aStart, aEnd, false);
    CopyLayerDefaults(*item, layer);
    return Finish(aDoc, item);
}

TVLRBaseItem* TVLRFactory::AddArc(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2,
                                  float X3, float Y3) {
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = aDoc.NewItem<TVLRArc>(B(aDoc, X1), B(aDoc, Y1), B(aDoc, X2), B(aDoc, Y2),
                                               B(aDoc, X3), B(aDoc, Y3), false);
    CopyLayerDefaults(*item, layer);
    return Finish(aDoc, item);
}

TVLRBaseItem* TVLRFactory::AddRectangle(TVLRBaseLabel& aDoc, float X, float Y, float W, float H) {
    return MakeItemOfKind(aDoc, itRectangle, RectD(aDoc, X, Y, W, H));
}

TVLRBaseItem* TVLRFactory::AddEllipse(TVLRBaseLabel& aDoc, float CX, float CY, float RX, float RY) {
    return MakeItemOfKind(aDoc, itEllipse,
                          {TKVTPto::Define(CX - RX, CY - RY, aDoc.Units()),
                           TKVTPto::Define(CX + RX, CY + RY, aDoc.Units())});
}

TVLRBaseItem* TVLRFactory::AddCircle(TVLRBaseLabel& aDoc, float CX, float CY, float R) {
    return MakeItemOfKind(aDoc, itCircle, BoxD(aDoc, CX, CY, R));
}

TVLRBaseItem* TVLRFactory::AddCircle2P(TVLRBaseLabel& aDoc, float X1, float Y1, float X2,
                                       float Y2) {
    return AddBaseCircle2P(aDoc, B(aDoc, X1), B(aDoc, Y1), B(aDoc, X2), B(aDoc, Y2));
}

TVLRBaseItem* TVLRFactory::AddCircle3P(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2,
                                       float X3, float Y3) {
    return AddBaseCircle3P(aDoc, B(aDoc, X1), B(aDoc, Y1), B(aDoc, X2), B(aDoc, Y2), B(aDoc, X3),
                           B(aDoc, Y3));
}

TVLRBaseItem* TVLRFactory::AddSector(TVLRBaseLabel& aDoc, float CX, float CY, float R, float aStart,
                                     float aGap) {
    return AddBaseSector(aDoc, B(aDoc, CX), B(aDoc, CY), B(aDoc, R), aStart, aGap);
}

TVLRBaseItem* TVLRFactory::AddSector2P(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2,
                                       float aStart, float aGap) {
    return AddBaseSector2P(aDoc, B(aDoc, X1), B(aDoc, Y1), B(aDoc, X2), B(aDoc, Y2), aStart, aGap);
}

TVLRBaseItem* TVLRFactory::AddSector3P(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2,
                                       float X3, float Y3, float aStart, float aGap) {
    return AddBaseSector3P(aDoc, B(aDoc, X1), B(aDoc, Y1), B(aDoc, X2), B(aDoc, Y2), B(aDoc, X3),
                           B(aDoc, Y3), aStart, aGap);
}

TVLRBaseItem* TVLRFactory::AddLevel(TVLRBaseLabel& aDoc, float CX, float CY, float R) {
    return MakeItemOfKind(aDoc, itLevel, BoxD(aDoc, CX, CY, R));
}

TVLRBaseItem* TVLRFactory::AddText(TVLRBaseLabel& aDoc, float X, float Y) {
    const TKVTPto p = TKVTPto::Define(X, Y, aDoc.Units());
    return MakeItemOfKind(aDoc, itText, {p, p});
}

TVLRBaseItem* TVLRFactory::AddParagraph(TVLRBaseLabel& aDoc, float X, float Y, float W, float H) {
    return MakeItemOfKind(aDoc, itPara, RectD(aDoc, X, Y, W, H));
}

TVLRBaseItem* TVLRFactory::AddRichText(TVLRBaseLabel& aDoc, float X, float Y, float W, float H) {
    return RichText(aDoc, RectD(aDoc, X, Y, W, H));
}

TVLRBaseItem* TVLRFactory::AddPolyText(TVLRBaseLabel& aDoc, float X, float Y) {
    return MakeItemOfKind(aDoc, itPolyText, {TKVTPto::Define(X, Y, aDoc.Units())});
}

TVLRBaseItem* TVLRFactory::AddBarcode(TVLRBaseLabel& aDoc, float X, float Y,
                                      const QByteArray& aCode, TKVTBarType aType) {
    return Barcode(aDoc, TKVTPto::Define(X, Y, aDoc.Units()), aCode, aType, true);
}

TVLRBaseItem* TVLRFactory::AddPDF417(TVLRBaseLabel& aDoc, float X, float Y,
                                     const QByteArray& aCode) {
    return Code2D<TVLRBasePDF417>(aDoc, itPDF417, TKVTPto::Define(X, Y, aDoc.Units()), aCode);
}

TVLRBaseItem* TVLRFactory::AddDataMatrix(TVLRBaseLabel& aDoc, float X, float Y,
                                         const QByteArray& aCode) {
    return Code2D<TVLRBaseDataMatrix>(aDoc, itDataMatrix, TKVTPto::Define(X, Y, aDoc.Units()),
                                      aCode);
}

TVLRBaseItem* TVLRFactory::AddQRCode(TVLRBaseLabel& aDoc, float X, float Y, const QString& aCode) {
    return Code2D<TVLRBaseQRCode>(aDoc, itQRCode, TKVTPto::Define(X, Y, aDoc.Units()), aCode);
}

TVLRBaseItem* TVLRFactory::AddImage(TVLRBaseLabel& aDoc, float X, float Y, float W, float H,
                                    const QString& aFileName) {
    return Image(aDoc, RectD(aDoc, X, Y, W, H), aFileName);
}

TVLRBaseItem* TVLRFactory::AddFlow(TVLRBaseLabel& aDoc, float X, float Y, float W, float H,
                                   TKVTFlowType aType) {
    return Flow(aDoc, RectD(aDoc, X, Y, W, H), aType);
}

TVLRBaseItem* TVLRFactory::AddLink(TVLRBaseLabel& aDoc, const QString& aFromID,
                                   const QString& aToID, int16_t aFromIndex, int16_t aToIndex,
                                   TKVLinkType aType) {
    // An end counts only as an item with anchors and a positive internal ID; a symbol's
    // anchors are numbered from 50.
    auto end = [&](const QString& aID, int16_t aIndex, int32_t& aInId, int16_t& aAnchor) {
        TVLRBaseItem* item = aDoc.SearchItem(aID, false);
        if (!item || !dynamic_cast<IKVTLink*>(item) || item->InID() <= 0) return false;
        aInId = item->InID();
        aAnchor = static_cast<int16_t>(item->ItemType() == itSymbol ? aIndex + 50 : aIndex);
        return true;
    };
    int32_t fromId = 0, toId = 0;
    int16_t fromAnchor = 0, toAnchor = 0;
    if (!end(aFromID, aFromIndex, fromId, fromAnchor) || !end(aToID, aToIndex, toId, toAnchor))
        return nullptr;
    const TVLRLayer& layer = MakersLayer(aDoc);
    TVLRBaseItem* item = NewItemOfKind(aDoc, itLink);
    auto& link = As<TVLRBaseLink>(item);
    link.SetLinkType(aType);
    link.SetFromIndex(fromAnchor);
    link.SetToIndex(toAnchor);
    link.SetFromID(fromId);
    link.SetToID(toId);
    link.CalcLinkPoints(true);
    CopyLayerDefaults(*item, layer);
    return Finish(aDoc, item);
}

TVLRBaseItem* TVLRFactory::AddPolyLink(TVLRBaseLabel& aDoc, int32_t aFromInId, int32_t aToInId,
                                       int16_t aFromIndex, int16_t aToIndex, TKVLinkType aType,
                                       std::span<const float> aCoords) {
    return PolyLink(aDoc, aFromInId, aToInId, aFromIndex, aToIndex, aType, aCoords);
}

TVLRBaseItem* TVLRFactory::AddTable(TVLRBaseLabel& aDoc, float X, float Y, float W, float H) {
    return MakeItemOfKind(aDoc, itTable, RectD(aDoc, X, Y, W, H));
}

TVLRBaseItem* TVLRFactory::AddRank(TVLRBaseLabel& aDoc, float X, float Y, float W, float H) {
    return MakeItemOfKind(aDoc, itRank, RectD(aDoc, X, Y, W, H));
}

TVLRBaseItem* TVLRFactory::AddNutriScore(TVLRBaseLabel& aDoc, float X, float Y, float W, float H) {
    return MakeItemOfKind(aDoc, itNutriScore, RectD(aDoc, X, Y, W, H));
}

TVLRBaseItem* TVLRFactory::AddPackage(TVLRBaseLabel& aDoc, float X, float Y, float W, float H) {
    return Package(aDoc, RectD(aDoc, X, Y, W, H));
}

TVLRBaseItem* TVLRFactory::AddSymbol(TVLRBaseLabel& aDoc, float X, float Y) {
    return Symbol(aDoc, TKVTPto::Define(X, Y, aDoc.Units()));
}

TVLRBaseItem* TVLRFactory::AddSymbol(TVLRBaseLabel& aDoc, float X, float Y,
                                     const QString& aFileName, const QString& aSymbolName) {
    if (!aDoc.LoadSymbolByName(aFileName, aSymbolName)) return nullptr;
    return AddSymbol(aDoc, X, Y);
}

TVLRBaseItem* TVLRFactory::AddDim(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2,
                                  float X3, float Y3) {
    return AddBaseDim(aDoc, B(aDoc, X1), B(aDoc, Y1), B(aDoc, X2), B(aDoc, Y2), B(aDoc, X3),
                      B(aDoc, Y3));
}

TVLRBaseItem* TVLRFactory::AddDimAngle(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2,
                                       float X3, float Y3, float X4, float Y4, float X5, float Y5) {
    return AddBaseDimAngle(aDoc, B(aDoc, X1), B(aDoc, Y1), B(aDoc, X2), B(aDoc, Y2), B(aDoc, X3),
                           B(aDoc, Y3), B(aDoc, X4), B(aDoc, Y4), B(aDoc, X5), B(aDoc, Y5));
}

TVLRBaseItem* TVLRFactory::AddDimRadial1(TVLRBaseLabel& aDoc, float CX, float CY, float R,
                                         float aAngle) {
    return AddBaseDimRadial1(aDoc, B(aDoc, CX), B(aDoc, CY), B(aDoc, R), aAngle);
}

TVLRBaseItem* TVLRFactory::AddDimRadial2(TVLRBaseLabel& aDoc, float CX, float CY, float R,
                                         float aAngle) {
    return AddBaseDimRadial2(aDoc, B(aDoc, CX), B(aDoc, CY), B(aDoc, R), aAngle);
}

TVLRBaseItem* TVLRFactory::AddDimDiameter1(TVLRBaseLabel& aDoc, float CX, float CY, float R,
                                           float aAngle) {
    return AddBaseDimDiameter1(aDoc, B(aDoc, CX), B(aDoc, CY), B(aDoc, R), aAngle);
}

TVLRBaseItem* TVLRFactory::AddDimDiameter2(TVLRBaseLabel& aDoc, float CX, float CY, float R,
                                           float aAngle) {
    return AddBaseDimDiameter2(aDoc, B(aDoc, CX), B(aDoc, CY), B(aDoc, R), aAngle);
}

void TVLRFactory::SetDPI(int32_t X, int32_t Y) {
    fDPIX = X;
    fDPIY = Y;
}

} // namespace kvt
