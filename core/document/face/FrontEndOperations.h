#pragma once

// The operations of a document that its front end implements: the makers of items, printing,
// the merge's questions and the readers it offers (exporting is declared with the document). The
// document (TVLRBaseLabel) derives from this interface, so these are its own operations; the
// front-end documents (Widgets and Quick) implement them.

#include "core/foundation/Types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

class QIODevice;

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLibrary;
class TVLRBaseLibSymbol;

class IVLRFrontEndOperations {
public:
    // Each maker creates the front end's item of its kind on the document (NewItem), sets its
    // points from the base values given, gives it the active layer's defaults and returns it,
    // or nullptr where it creates none. Coordinate arrays hold X, Y pairs.
    virtual TVLRBaseItem* AddBaseText(int64_t x, int64_t y) = 0;
    virtual TVLRBaseItem* AddBaseParagraph(int64_t x1, int64_t y1, int64_t x2, int64_t y2) = 0;
    virtual TVLRBaseItem* AddBaseRichText(int64_t x1, int64_t y1, int64_t x2, int64_t y2) = 0;
    virtual TVLRBaseItem* AddBasePoint(int64_t x, int64_t y) = 0;
    virtual TVLRBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) = 0;
    virtual TVLRBaseItem* AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) = 0;
    virtual TVLRBaseItem* AddBasePolyLine(std::span<const int64_t> aCoords) = 0;
    virtual TVLRBaseItem* AddBaseBezier(std::span<const int64_t> aCoords) = 0;
    // Centre, radius, start and end angle (radians).
    virtual TVLRBaseItem* AddBaseArc(int64_t cx, int64_t cy, int64_t r, float aStart,
                                     float aEnd) = 0;
    // Through three points.
    virtual TVLRBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                     int64_t y3) = 0;
    virtual TVLRBaseItem* AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
    virtual TVLRBaseItem* AddBasePackage(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
    virtual TVLRBaseItem* AddBasePolygon(std::span<const int64_t> aCoords) = 0;
    virtual TVLRBaseItem* AddBaseCircle(int64_t cx, int64_t cy, int64_t r) = 0;
    virtual TVLRBaseItem* AddBaseCircle2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2) = 0;
    virtual TVLRBaseItem* AddBaseCircle3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          int64_t x3, int64_t y3) = 0;
    // Angles in degrees: start and gap.
    virtual TVLRBaseItem* AddBaseSector(int64_t cx, int64_t cy, int64_t r, float aStart,
                                        float aGap) = 0;
    virtual TVLRBaseItem* AddBaseSector2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          float aStart, float aGap) = 0;
    virtual TVLRBaseItem* AddBaseSector3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                          int64_t x3, int64_t y3, float aStart, float aGap) = 0;
    virtual TVLRBaseItem* AddBaseLevel(int64_t cx, int64_t cy, int64_t r) = 0;
    virtual TVLRBaseItem* AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry) = 0;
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
    virtual TVLRBaseItem* AddBaseTable(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
    virtual TVLRBaseItem* AddBasePolyText(int64_t x, int64_t y) = 0;
    virtual TVLRBaseItem* AddBaseRank(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
    virtual TVLRBaseItem* AddBaseNutriScore(int64_t x, int64_t y, int64_t w, int64_t h) = 0;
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
};

} // namespace kvt
