#pragma once

// The operations of a document that its front end implements: the makers of items, printing,
// the merge's questions and the readers it offers (exporting is declared with the document). The
// document (TVLRBaseLabel) derives from this interface, so these are its own operations; the
// front-end documents (Widgets and Quick) implement them.

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QIODevice;

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;
class TVLRBaseLibrary;
class TVLRLayer;
class TVLRBaseLibSymbol;

class IVLRFrontEndOperations {
public:
    // Each maker creates the front end's item of its kind on the document (NewItem), sets its
    // points from the base values given, gives it the active layer's defaults and returns it,
    // or nullptr where it creates none. Coordinate arrays hold X, Y pairs. The makers of kinds
    // defined by their points alone go the common road (MakeItemOfKind below): the front end
    // implements only those whose kinds need arguments or classes of their own.
    virtual TVLRBaseItem* AddBaseText(int64_t x, int64_t y);
    // Corner, width and height.
    virtual TVLRBaseItem* AddBaseParagraph(int64_t x, int64_t y, int64_t w, int64_t h);
    virtual TVLRBaseItem* AddBaseRichText(int64_t x1, int64_t y1, int64_t x2, int64_t y2) = 0;
    virtual TVLRBaseItem* AddBasePoint(int64_t x, int64_t y);
    virtual TVLRBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    virtual TVLRBaseItem* AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    // An odd count of values raises Exception.
    virtual TVLRBaseItem* AddBasePolyLine(std::span<const int64_t> aCoords);
    virtual TVLRBaseItem* AddBaseBezier(std::span<const int64_t> aCoords);
    // Centre, radius, start and end angle (radians).
    virtual TVLRBaseItem* AddBaseArc(int64_t cx, int64_t cy, int64_t r, float aStart,
                                     float aEnd) = 0;
    // Through three points.
    virtual TVLRBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                     int64_t y3) = 0;
    virtual TVLRBaseItem* AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h);
    virtual TVLRBaseItem* AddBasePackage(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
    // Fewer than three points or an odd count of values raises Exception.
    virtual TVLRBaseItem* AddBasePolygon(std::span<const int64_t> aCoords);
    virtual TVLRBaseItem* AddBaseCircle(int64_t cx, int64_t cy, int64_t r);
    // The circle over two points as its diameter.
    virtual TVLRBaseItem* AddBaseCircle2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    // The circle through three points; nullptr for points on one line.
    virtual TVLRBaseItem* AddBaseCircle3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          int64_t x3, int64_t y3);
    // Angles in degrees: start and gap.
    virtual TVLRBaseItem* AddBaseSector(int64_t cx, int64_t cy, int64_t r, float aStart,
                                        float aGap) = 0;
    virtual TVLRBaseItem* AddBaseSector2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          float aStart, float aGap) = 0;
    virtual TVLRBaseItem* AddBaseSector3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          int64_t x3, int64_t y3, float aStart, float aGap) = 0;
    virtual TVLRBaseItem* AddBaseLevel(int64_t cx, int64_t cy, int64_t r);
    virtual TVLRBaseItem* AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry);
    virtual TVLRBaseItem* AddBaseBarcode(int64_t x, int64_t y, const QByteArray& aCode,
                                         TKVTBarType aType) = 0;
    virtual TVLRBaseItem* AddBasePDF417(int64_t x, int64_t y, const QByteArray& aCode) = 0;
    virtual TVLRBaseItem* AddBaseDataMatrix(int64_t x, int64_t y, const QByteArray& aCode) = 0;
    virtual TVLRBaseItem* AddBaseQRCode(int64_t x, int64_t y, const QString& aCode) = 0;
    virtual TVLRBaseItem* AddBaseImage(int64_t x, int64_t y, int64_t w, int64_t h, bool aMap,
                                       const QString& aFileName) = 0;
    virtual TVLRBaseItem* AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h,
                                      TKVTFlowType aType) = 0;
    virtual TVLRBaseItem* AddBaseLink(int32_t aFromID, int32_t aToID, int16_t aFromPos,
                                      int16_t aToPos, TKVLinkType aType) = 0;
    virtual TVLRBaseItem* AddBasePolyLink(int32_t aFromID, int32_t aToID, int16_t aFromPos,
                                          int16_t aToPos, TKVLinkType aType,
                                          std::span<const int64_t> aCoords) = 0;
    virtual TVLRBaseItem* AddBaseTable(int64_t x, int64_t y, int64_t w, int64_t h);
    virtual TVLRBaseItem* AddBasePolyText(int64_t x, int64_t y);
    virtual TVLRBaseItem* AddBaseRank(int64_t x, int64_t y, int64_t w, int64_t h);
    virtual TVLRBaseItem* AddBaseNutriScore(int64_t x, int64_t y, int64_t w, int64_t h);
    virtual TVLRBaseItem* AddBaseSymbol(int64_t x, int64_t y) = 0;
    virtual TVLRBaseItem* AddBaseDim(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                     int64_t y3) = 0;
    virtual TVLRBaseItem* AddBaseDimAngle(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          int64_t x3, int64_t y3, int64_t x4, int64_t y4,
                                          int64_t x5, int64_t y5) = 0;
    virtual TVLRBaseItem* AddBaseDimRadial1(int64_t cx, int64_t cy, int64_t r, float aAngle) = 0;
    virtual TVLRBaseItem* AddBaseDimRadial2(int64_t cx, int64_t cy, int64_t r, float aAngle) = 0;
    virtual TVLRBaseItem* AddBaseDimDiameter1(int64_t cx, int64_t cy, int64_t r, float aAngle) = 0;
    virtual TVLRBaseItem* AddBaseDimDiameter2(int64_t cx, int64_t cy, int64_t r, float aAngle) = 0;

    // Ask the value-list entries and the questions before printing.
    virtual void GetListValues() = 0;
    virtual void GetAskValues() = 0;
    // Makes the print layout's printer current.
    virtual void ResetPrinter() = 0;
    // Creates the item whose record (led by the format version and the kind) the stream holds.
    // Implementations read through ReadOneItem: a record that fails leaves no item behind.
    virtual TVLRBaseItem* CreateElementFromStream(QIODevice* aStream) = 0;
    virtual void Print() = 0;
    // The symbol library reader, or nullptr when the front end offers none.
    virtual std::unique_ptr<TVLRBaseLibrary> NewLibrary();
    // A new empty symbol definition, for the readers of embedded definitions; nullptr when the
    // front end offers none.
    virtual std::unique_ptr<TVLRBaseLibSymbol> NewLibSymbol();

protected:
    ~IVLRFrontEndOperations() = default;

private:
    // The document this interface is a base of.
    TVLRBaseLabel& MakersDocument();
};

// The makers' common road. The front end's class of aKind on aDoc (its item factory); raises
// Exception when the document makes none for the kind.
TVLRBaseItem* NewItemOfKind(TVLRBaseLabel& aDoc, TKVTItemType aKind);
// The defaults of aLayer that the item's kind copies (its entry's TKVTLayerDefault values, in
// their order), each through the item's setter, so that each is an undo step like any edit.
void CopyLayerDefaults(TVLRBaseItem& aItem, const TVLRLayer& aLayer);
// The active layer, raising Exception when the document has none.
TVLRLayer& MakersLayer(TVLRBaseLabel& aDoc);
// An item of aKind with aPoints and its layer's defaults, the items re-sorted by layer; raises
// Exception when the document has no layer or makes nothing for the kind.
TVLRBaseItem* MakeItemOfKind(TVLRBaseLabel& aDoc, TKVTItemType aKind,
                             const std::vector<TKVTPto>& aPoints);
// The points of X, Y pairs; an odd count of values raises Exception.
std::vector<TKVTPto> PointsOfPairs(std::span<const int64_t> aCoords);

} // namespace kvt
