#pragma once

// The test front end of the item kinds: one class per kind that adds empty drawing (and, for
// the text kinds, a hook in place of text measuring), and a document whose factories and item
// reader make them. Later kinds add theirs here.

#include "core/items/ArrowLine.h"
#include "core/items/Arc.h"
#include "core/items/Bezier.h"
#include "core/items/Circle.h"
#include "core/items/Ellipse.h"
#include "core/items/Dim.h"
#include "core/items/Flow.h"
#include "core/items/Image.h"
#include "core/items/Level.h"
#include "core/items/Line.h"
#include "core/items/Nutri.h"
#include "core/items/Package.h"
#include "core/items/Link.h"
#include "core/items/PolyLine.h"
#include "core/items/Rank.h"
#include "core/items/Polygon.h"
#include "core/items/Para.h"
#include "core/items/Rectangle.h"
#include "core/items/RichText.h"
#include "core/items/Table.h"
#include "core/items/Text.h"
#include "core/tests/document/TestLabel.h"

#include <QByteArray>
#include <functional>
#include <span>

namespace kvt::test {

// A kind with the front end's part left empty.
template <class TKind> class TFrontOf : public TKind {
public:
    template <class... Args>
    explicit TFrontOf(TVLRBaseLabel* aOwner, Args&&... args)
        : TKind(aOwner, std::forward<Args>(args)...) {}

    void Draw(TVLRBaseDraw&) override {}
    void Print(TVLRBaseDraw&) override {}
    // Stands in for the front end's measuring of text kinds.
    void CalcValues(int16_t aScope) override {
        if (OnCalcValues) OnCalcValues(aScope);
        TKind::CalcValues(aScope);
    }
    // The points, as a test sets them (base units, X, Y pairs; as many as given).
    void SetCoords(std::initializer_list<int64_t> aCoords) {
        this->fPoints.clear();
        for (auto it = aCoords.begin(); it + 1 < aCoords.end(); it += 2)
            this->fPoints.push_back(TKVTPto{*it, *(it + 1)});
        this->UpdateBounds();
    }

    std::function<void(int16_t)> OnCalcValues;
};

using TLine = TFrontOf<TVLRBaseLine>;
using TPolyLine = TFrontOf<TVLRBasePolyLine>;
using TRectangle = TFrontOf<TVLRBaseRectangle>;
using TPolygon = TFrontOf<TVLRBasePolygon>;
using TBezier = TFrontOf<TVLRBaseBezier>;
using TArc = TFrontOf<TVLRBaseArc>;
using TCircle = TFrontOf<TVLRBaseCircle>;
using TSector = TFrontOf<TVLRBaseSector>;
using TEllipse = TFrontOf<TVLRBaseEllipse>;

// The text kinds with a fake measurer in place of the front end's fonts: every character is
// half the font height wide, the ascent 0.8 and the descent 0.2 of the height, lines break
// only at line feeds (which stay on their line). OnCalcValues still runs after it.
class TText : public TFrontOf<TVLRBaseText> {
public:
    using TFrontOf::TFrontOf;
    float GetScale() const override { return fScaleX; }
    void CalcValues(int16_t aScope) override;
    // The measured values as a front end would leave them.
    void SetMeasured(int32_t aWidth, int32_t aHeight) {
        fWidth = aWidth;
        fHeight = aHeight;
        UpdateBounds();
    }
    void SetRatio(double aRatio) { fRatio = aRatio; }
};

class TArrowLine : public TFrontOf<TVLRBaseArrowLine> {
public:
    using TFrontOf::TFrontOf;
    void CalcValues(int16_t aScope) override;
};

class TPara : public TFrontOf<TVLRBasePara> {
public:
    using TFrontOf::TFrontOf;
    void CalcValues(int16_t aScope) override;
    void SetLines(const TxtLines& aLines, int32_t aAscent) {
        aTxtPoints = aLines;
        fAscent = aAscent;
    }
};
using TDim = TFrontOf<TVLRBaseDim>;
using TFlow = TFrontOf<TVLRBaseFlow>;
using TPackage = TFrontOf<TVLRBasePackage>;

// The rich text laid out with the fake measure: each character half its run's font size wide.
class TRichText : public TFrontOf<TVLRBaseRichText> {
public:
    using TFrontOf::TFrontOf;
    void CalcValues(int16_t aScope) override;
    std::vector<TRichTextDrawSegment>& Pieces() { return DrawSegments; }
    void SetRatio(double aRatio) { fRatio = aRatio; }
};
using TLink = TFrontOf<TVLRBaseLink>;
using TImage = TFrontOf<TVLRBaseImage>;

// The table with the renderer's part of a recalculation: the layout, where kind 5 (the one the
// data fill asks for) keeps the rows filled from data.
class TTable : public TFrontOf<TVLRBaseTable> {
public:
    using TFrontOf::TFrontOf;
    void CalcValues(int16_t aScope) override {
        FillTable(true, aScope == 5);
        if (OnCalcValues) OnCalcValues(aScope);
    }
};
using TLevel = TFrontOf<TVLRBaseLevel>;
using TRank = TFrontOf<TVLRBaseRank>;
using TNutri = TFrontOf<TVLRBaseNutri>;

class TItemsTestLabel : public TTestLabel {
public:
    using TTestLabel::TTestLabel;

    TVLRBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TVLRBaseItem* AddBaseText(int64_t x, int64_t y) override;
    TVLRBaseItem* AddBaseParagraph(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TVLRBaseItem* AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TVLRBaseItem* AddBaseRichText(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TVLRBaseItem* AddBasePolyLine(std::span<const int64_t> aCoords) override;
    TVLRBaseItem* AddBaseBezier(std::span<const int64_t> aCoords) override;
    TVLRBaseItem* AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TVLRBaseItem* AddBasePolygon(std::span<const int64_t> aCoords) override;
    TVLRBaseItem* AddBaseArc(int64_t cx, int64_t cy, int64_t r, float aStart, float aEnd) override;
    TVLRBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                             int64_t y3) override;
    TVLRBaseItem* AddBaseCircle(int64_t cx, int64_t cy, int64_t r) override;
    // The sector's angles in degrees: start and gap.
    TVLRBaseItem* AddBaseSector(int64_t cx, int64_t cy, int64_t r, float aStart,
                                float aGap) override;
    TVLRBaseItem* AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry) override;
    TVLRBaseItem* AddBaseTable(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TVLRBaseItem* AddBaseLevel(int64_t cx, int64_t cy, int64_t r) override;
    TVLRBaseItem* AddBaseRank(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TVLRBaseItem* AddBaseNutriScore(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TVLRBaseItem* AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h,
                              TKVTFlowType aType) override;
    // An image of the box, its picture taken through SetFileName when a name is given.
    TVLRBaseItem* AddBaseImage(int64_t x, int64_t y, int64_t w, int64_t h, bool aMap,
                               const QString& aFileName) override;
    // A connector between two items given by their numeric IDs, routed at once.
    TVLRBaseItem* AddBaseLink(int32_t aFromID, int32_t aToID, int16_t aFromPos, int16_t aToPos,
                              TKVLinkType aType) override;
    // A polyline connector with its route points (X, Y pairs).
    TVLRBaseItem* AddBasePolyLink(int32_t aFromID, int32_t aToID, int16_t aFromPos, int16_t aToPos,
                                  TKVLinkType aType, std::span<const int64_t> aCoords) override;

    // The real kinds, the generic items for the rest.
    TVLRBaseItem* CreateItemOfKind(TKVTItemType aKind, bool aPreview) override;
    // The front end's reader of one item (the document's CreateFromStream).
    TVLRBaseItem* ReadItem(TBinaryReader& aReader, int32_t aVersion, TKVTReadType aReadType);
    // A new item of the kind filled from a JSON object.
    TVLRBaseItem* ReadItemJson(TKVTItemType aKind, const TJson& aObj);
    // The items written by SaveItems, read back with ReadItem.
    void LoadKinds(const QByteArray& aBytes);
    // Reads the Clipboard (an Int32 count, then item records) as a paste; the document's own
    // copy when Clipboard is left null.
    void PasteSelection() override;
};

} // namespace kvt::test
