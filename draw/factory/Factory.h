#pragma once

// The one road from coordinates to items: every operation creates the item class that the
// document's item factory makes for the kind, sets its defining points, copies the active
// layer's defaults its kind's entry names (core/foundation/ItemKindList.h) through the item's
// own setters (so each copy is an undo step like any edit), re-sorts the items by layer
// z-order and returns the item. The kinds defined by their points alone are made by the
// document's common road (core/document/face/FrontEndOperations.h), which these call. The item
// stays on the document's first layer. "AddBase..." operations take base values (micrometres),
// "Add..." ones display values in the document's unit.
//
// The diagram layouts and diagram loading live here too: they only build through these
// operations.

#include "core/foundation/Types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;
class TVLRDiagramModel;
class TGanttParser;

class TVLRFactory {
public:
    TVLRFactory() = delete;

    // --- Base values ---------------------------------------------------------------------------
    static TVLRBaseItem* AddBasePoint(TVLRBaseLabel& aDoc, int64_t X, int64_t Y);
    static TVLRBaseItem* AddBaseLine(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                     int64_t Y2);
    static TVLRBaseItem* AddBaseArrowLine(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                          int64_t Y2);
    // X1, Y1, X2, Y2 ... An odd count raises "EvenNumber"; nothing is created.
    static TVLRBaseItem* AddBasePolyLine(TVLRBaseLabel& aDoc, std::span<const int64_t> aCoords);
    static TVLRBaseItem* AddBaseBezier(TVLRBaseLabel& aDoc, std::span<const int64_t> aCoords);
    // Fewer than three points raise "Polygon" before the even check.
    static TVLRBaseItem* AddBasePolygon(TVLRBaseLabel& aDoc, std::span<const int64_t> aCoords);
    // Angles in radians, from start to end.
    static TVLRBaseItem* AddBaseArc(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R,
                                    float aStart, float aEnd);
    static TVLRBaseItem* AddBaseArc(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                    int64_t Y2, int64_t X3, int64_t Y3);
    static TVLRBaseItem* AddBaseRectangle(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                          int64_t H);
    static TVLRBaseItem* AddBaseEllipse(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t RX,
                                        int64_t RY);
    static TVLRBaseItem* AddBaseCircle(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R);
    static TVLRBaseItem* AddBaseCircle2P(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                         int64_t Y2);
    // nullptr, nothing created, when the three points define no circle (collinear, coincident).
    static TVLRBaseItem* AddBaseCircle3P(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                         int64_t Y2, int64_t X3, int64_t Y3);
    // Angles in degrees: start and gap.
    static TVLRBaseItem* AddBaseSector(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R,
                                       float aStart, float aGap);
    static TVLRBaseItem* AddBaseSector2P(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                         int64_t Y2, float aStart, float aGap);
    static TVLRBaseItem* AddBaseSector3P(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                         int64_t Y2, int64_t X3, int64_t Y3, float aStart,
                                         float aGap);
    static TVLRBaseItem* AddBaseLevel(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R);
    static TVLRBaseItem* AddBaseText(TVLRBaseLabel& aDoc, int64_t X, int64_t Y);
    static TVLRBaseItem* AddBaseParagraph(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                          int64_t H);
    static TVLRBaseItem* AddBaseRichText(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                         int64_t H);
    static TVLRBaseItem* AddBasePolyText(TVLRBaseLabel& aDoc, int64_t X, int64_t Y);
    static TVLRBaseItem* AddBaseBarcode(TVLRBaseLabel& aDoc, int64_t X, int64_t Y,
                                        const QByteArray& aCode, TKVTBarType aType);
    static TVLRBaseItem* AddBasePDF417(TVLRBaseLabel& aDoc, int64_t X, int64_t Y,
                                       const QByteArray& aCode);
    static TVLRBaseItem* AddBaseDataMatrix(TVLRBaseLabel& aDoc, int64_t X, int64_t Y,
                                           const QByteArray& aCode);
    static TVLRBaseItem* AddBaseQRCode(TVLRBaseLabel& aDoc, int64_t X, int64_t Y,
                                       const QString& aCode);
    static TVLRBaseItem* AddBaseImage(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                      int64_t H, const QString& aFileName);
    static TVLRBaseItem* AddBaseFlow(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                     int64_t H, TKVTFlowType aType);
    // Ends by internal ID; anchors are the items' anchor numbers.
    static TVLRBaseItem* AddBaseLink(TVLRBaseLabel& aDoc, int32_t aFromInId, int32_t aToInId,
                                     int16_t aFromIndex, int16_t aToIndex, TKVLinkType aType);
    static TVLRBaseItem* AddBasePolyLink(TVLRBaseLabel& aDoc, int32_t aFromInId, int32_t aToInId,
                                         int16_t aFromIndex, int16_t aToIndex, TKVLinkType aType,
                                         std::span<const int64_t> aCoords);
    static TVLRBaseItem* AddBaseTable(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                      int64_t H);
    static TVLRBaseItem* AddBaseRank(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                     int64_t H);
    static TVLRBaseItem* AddBaseNutriScore(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                           int64_t H);
    static TVLRBaseItem* AddBasePackage(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, int64_t W,
                                        int64_t H);
    // Bound to the document's current library symbol (which may be none).
    static TVLRBaseItem* AddBaseSymbol(TVLRBaseLabel& aDoc, int64_t X, int64_t Y);

    // --- Dimensions ----------------------------------------------------------------------------
    // P1, P2 measured, P3 on the dimension line.
    static TVLRBaseItem* AddBaseDim(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                    int64_t Y2, int64_t X3, int64_t Y3);
    // Two lines and a point on the arc; nullptr when the lines are parallel or degenerate.
    static TVLRBaseItem* AddBaseDimAngle(TVLRBaseLabel& aDoc, int64_t X1, int64_t Y1, int64_t X2,
                                         int64_t Y2, int64_t X3, int64_t Y3, int64_t X4, int64_t Y4,
                                         int64_t X5, int64_t Y5);
    // Angle in radians.
    static TVLRBaseItem* AddBaseDimRadial1(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R,
                                           float aAngle);
    static TVLRBaseItem* AddBaseDimRadial2(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R,
                                           float aAngle);
    static TVLRBaseItem* AddBaseDimDiameter1(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R,
                                             float aAngle);
    static TVLRBaseItem* AddBaseDimDiameter2(TVLRBaseLabel& aDoc, int64_t CX, int64_t CY, int64_t R,
                                             float aAngle);

    // --- Display values (the document's unit) ----------------------------------------------------
    static TVLRBaseItem* AddPoint(TVLRBaseLabel& aDoc, float X, float Y);
    static TVLRBaseItem* AddLine(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2);
    static TVLRBaseItem* AddArrowLine(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2);
    static TVLRBaseItem* AddPolyLine(TVLRBaseLabel& aDoc, std::span<const float> aCoords);
    static TVLRBaseItem* AddBezier(TVLRBaseLabel& aDoc, std::span<const float> aCoords);
    static TVLRBaseItem* AddPolygon(TVLRBaseLabel& aDoc, std::span<const float> aCoords);
    static TVLRBaseItem* AddArc(TVLRBaseLabel& aDoc, float CX, float CY, float R, float aStart,
                                float aEnd);
    static TVLRBaseItem* AddArc(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2,
                                float X3, float Y3);
    static TVLRBaseItem* AddRectangle(TVLRBaseLabel& aDoc, float X, float Y, float W, float H);
    static TVLRBaseItem* AddEllipse(TVLRBaseLabel& aDoc, float CX, float CY, float RX, float RY);
    static TVLRBaseItem* AddCircle(TVLRBaseLabel& aDoc, float CX, float CY, float R);
    static TVLRBaseItem* AddCircle2P(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2);
    static TVLRBaseItem* AddCircle3P(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2,
                                     float X3, float Y3);
    static TVLRBaseItem* AddSector(TVLRBaseLabel& aDoc, float CX, float CY, float R, float aStart,
                                   float aGap);
    static TVLRBaseItem* AddSector2P(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2,
                                     float aStart, float aGap);
    static TVLRBaseItem* AddSector3P(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2,
                                     float X3, float Y3, float aStart, float aGap);
    static TVLRBaseItem* AddLevel(TVLRBaseLabel& aDoc, float CX, float CY, float R);
    static TVLRBaseItem* AddText(TVLRBaseLabel& aDoc, float X, float Y);
    static TVLRBaseItem* AddParagraph(TVLRBaseLabel& aDoc, float X, float Y, float W, float H);
    static TVLRBaseItem* AddRichText(TVLRBaseLabel& aDoc, float X, float Y, float W, float H);
    static TVLRBaseItem* AddPolyText(TVLRBaseLabel& aDoc, float X, float Y);
    static TVLRBaseItem* AddBarcode(TVLRBaseLabel& aDoc, float X, float Y, const QByteArray& aCode,
                                    TKVTBarType aType);
    static TVLRBaseItem* AddPDF417(TVLRBaseLabel& aDoc, float X, float Y, const QByteArray& aCode);
    static TVLRBaseItem* AddDataMatrix(TVLRBaseLabel& aDoc, float X, float Y,
                                       const QByteArray& aCode);
    static TVLRBaseItem* AddQRCode(TVLRBaseLabel& aDoc, float X, float Y, const QString& aCode);
    static TVLRBaseItem* AddImage(TVLRBaseLabel& aDoc, float X, float Y, float W, float H,
                                  const QString& aFileName);
    static TVLRBaseItem* AddFlow(TVLRBaseLabel& aDoc, float X, float Y, float W, float H,
                                 TKVTFlowType aType);
    // Ends by text ID; a symbol's anchor is its index + 50. nullptr, nothing created, when an
    // end is no item with anchors and a positive internal ID.
    static TVLRBaseItem* AddLink(TVLRBaseLabel& aDoc, const QString& aFromID, const QString& aToID,
                                 int16_t aFromIndex, int16_t aToIndex, TKVLinkType aType);
    static TVLRBaseItem* AddPolyLink(TVLRBaseLabel& aDoc, int32_t aFromInId, int32_t aToInId,
                                     int16_t aFromIndex, int16_t aToIndex, TKVLinkType aType,
                                     std::span<const float> aCoords);
    static TVLRBaseItem* AddTable(TVLRBaseLabel& aDoc, float X, float Y, float W, float H);
    static TVLRBaseItem* AddRank(TVLRBaseLabel& aDoc, float X, float Y, float W, float H);
    static TVLRBaseItem* AddNutriScore(TVLRBaseLabel& aDoc, float X, float Y, float W, float H);
    static TVLRBaseItem* AddPackage(TVLRBaseLabel& aDoc, float X, float Y, float W, float H);
    static TVLRBaseItem* AddSymbol(TVLRBaseLabel& aDoc, float X, float Y);
    // Loads the named symbol of a library file first; nullptr, nothing created, when it cannot.
    static TVLRBaseItem* AddSymbol(TVLRBaseLabel& aDoc, float X, float Y, const QString& aFileName,
                                   const QString& aSymbolName);
    static TVLRBaseItem* AddDim(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2,
                                float X3, float Y3);
    static TVLRBaseItem* AddDimAngle(TVLRBaseLabel& aDoc, float X1, float Y1, float X2, float Y2,
                                     float X3, float Y3, float X4, float Y4, float X5, float Y5);
    static TVLRBaseItem* AddDimRadial1(TVLRBaseLabel& aDoc, float CX, float CY, float R,
                                       float aAngle);
    static TVLRBaseItem* AddDimRadial2(TVLRBaseLabel& aDoc, float CX, float CY, float R,
                                       float aAngle);
    static TVLRBaseItem* AddDimDiameter1(TVLRBaseLabel& aDoc, float CX, float CY, float R,
                                         float aAngle);
    static TVLRBaseItem* AddDimDiameter2(TVLRBaseLabel& aDoc, float CX, float CY, float R,
                                         float aAngle);

    // --- Diagrams --------------------------------------------------------------------------------
    // Replaces the document's content by the drawing of diagram text (Gantt text goes to
    // LoadGantt). False, document untouched, for blank text or a diagram with nothing to draw.
    static bool LoadDiagram(TVLRBaseLabel& aDoc, const QString& aText, TKVTDiagramFormat aFormat);
    // The same with the text already parsed (not Gantt): the model is drawn as LoadDiagram draws.
    static bool LoadDiagramModel(TVLRBaseLabel& aDoc, TVLRDiagramModel& aModel);
    static bool LoadMermaid(TVLRBaseLabel& aDoc, const QString& aText);
    // The document is cleared only when the text has tasks.
    static bool LoadGantt(TVLRBaseLabel& aDoc, const QString& aText);
    // The same with the text already read (off the user-interface thread, say).
    static bool LoadGantt(TVLRBaseLabel& aDoc, const TGanttParser& aChart);
    static void DrawFlowDiagram(TVLRBaseLabel& aDoc, TVLRDiagramModel& aModel);
    static void DrawSequenceDiagram(TVLRBaseLabel& aDoc, TVLRDiagramModel& aModel);
    static void DrawIshikawaDiagram(TVLRBaseLabel& aDoc, TVLRDiagramModel& aModel);
    // Font height (base values) that fits aText into a 40 x 18 mm shape.
    static int32_t FitFlowFontHeight(const QString& aText, TKVTFlowType aShape);
    // Sideways offset of box aSlot in a group of aCount boxes.
    static int64_t IshikawaSpreadOffset(int32_t aSlot, int32_t aCount);

    static void SetDPI(int32_t X, int32_t Y);
    static int32_t DPIX() { return fDPIX; }
    static int32_t DPIY() { return fDPIY; }

private:
    static inline int32_t fDPIX = 96;
    static inline int32_t fDPIY = 96;
};

// The factory layer's start-up: the resolution and the core's diagram loader. Runs its work
// once per process; the shared document calls it from its constructor. It is not part of the
// canvas start-up (KVTDrawStartup), which sits below this layer and cannot name the loader.
void KVTFactoryStartup();

} // namespace kvt
