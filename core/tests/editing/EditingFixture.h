#pragma once

// The document of the editing tests: the generic items of the document tests with a log of
// every factory call, an engine that counts the intersection requests, and a fixture that
// gives the process-wide tracker the tools' steps and clears it around each test.

#include "core/editing/DrawingTools.h"
#include "core/editing/EditingEngine.h"
#include "core/foundation/Act.h"
#include "core/foundation/Msg.h"
#include "core/tests/document/TestLabel.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kvt {
// Readable failures: notices by number.
inline void PrintTo(TKVChange aChange, std::ostream* os) {
    *os << static_cast<int>(aChange);
}
} // namespace kvt

inline void PrintTo(const QString& aText, std::ostream* os) {
    *os << aText.toStdString();
}
inline void PrintTo(const QStringList& aList, std::ostream* os) {
    *os << aList.join(" | ").toStdString();
}

namespace kvt::test {

// The engine with its intersection pass replaced by a counter.
class TCountingEditingEngine : public TVLREditingEngine {
public:
    void CheckIntersetions(D&) override { ++Requests; }
    int Requests = 0;
};

// A 2D item of any kind (with the size capability of 2D items) and the centre capability over
// its two corners.
class TSizedItem : public TTest2DItem, public IKVTCenter {
public:
    TSizedItem(TVLRBaseLabel* aOwner, TKVTItemType aType) : TTest2DItem(aOwner, aType, false) {}

    float GetCenterX() const override { return 0; }
    float GetCenterY() const override { return 0; }
    int64_t GetBaseCenterX() const override { return (GetPoint(1).bX + GetPoint(2).bX) / 2; }
    int64_t GetBaseCenterY() const override { return (GetPoint(1).bY + GetPoint(2).bY) / 2; }
    void SetCenterX(float) override {}
    void SetCenterY(float) override {}
};

class TEditLabel : public TTestLabel {
public:
    TEditLabel() {
        auto engine = std::make_unique<TCountingEditingEngine>();
        Engine = engine.get();
        SetEditingEngine(std::move(engine));
    }

    // An item with its points as X, Y pairs; sized items for the kinds SameWidth reads.
    TVLRBaseItem* Add(TKVTItemType aType, std::initializer_list<int64_t> aCoords) {
        return Make(aType, aCoords);
    }
    TSizedItem* AddSized(TKVTItemType aType, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        auto* it = NewItem<TSizedItem>(aType);
        it->SetBase(1, x1, y1);
        it->SetBase(2, x2, y2);
        it->UpdateBounds();
        return it;
    }

    TVLRBaseItem* AddBaseText(int64_t x, int64_t y) override {
        return Log("Text", {x, y}, TTestLabel::AddBaseText(x, y));
    }
    TVLRBaseItem* AddBaseParagraph(int64_t x, int64_t y, int64_t w, int64_t h) override {
        return Log("Paragraph", {x, y, w, h}, TTestLabel::AddBaseParagraph(x, y, x + w, y + h));
    }
    TVLRBaseItem* AddBaseRichText(int64_t x, int64_t y, int64_t w, int64_t h) override {
        return Log("RichText", {x, y, w, h}, TTestLabel::AddBaseRichText(x, y, x + w, y + h));
    }
    TVLRBaseItem* AddBasePoint(int64_t x, int64_t y) override {
        return Log("Point", {x, y}, TTestLabel::AddBasePoint(x, y));
    }
    TVLRBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
        return Log("Line", {x1, y1, x2, y2}, TTestLabel::AddBaseLine(x1, y1, x2, y2));
    }
    TVLRBaseItem* AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
        return Log("ArrowLine", {x1, y1, x2, y2}, TTestLabel::AddBaseArrowLine(x1, y1, x2, y2));
    }
    TVLRBaseItem* AddBasePolyLine(std::span<const int64_t> c) override {
        return Log("PolyLine", {c.begin(), c.end()}, TTestLabel::AddBasePolyLine(c));
    }
    TVLRBaseItem* AddBasePolygon(std::span<const int64_t> c) override {
        return Log("Polygon", {c.begin(), c.end()}, TTestLabel::AddBasePolygon(c));
    }
    TVLRBaseItem* AddBaseBezier(std::span<const int64_t> c) override {
        return Log("Bezier", {c.begin(), c.end()}, TTestLabel::AddBaseBezier(c));
    }
    TVLRBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                             int64_t y3) override {
        return Log("Arc", {x1, y1, x2, y2, x3, y3}, TTestLabel::AddBaseArc(x1, y1, x2, y2, x3, y3));
    }
    TVLRBaseItem* AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) override {
        return Log("Rectangle", {x, y, w, h}, TTestLabel::AddBaseRectangle(x, y, w, h));
    }
    TVLRBaseItem* AddBasePackage(int64_t x, int64_t y, int64_t w, int64_t h) override {
        return Log("Package", {x, y, w, h}, TTestLabel::AddBasePackage(x, y, w, h));
    }
    TVLRBaseItem* AddBaseCircle(int64_t cx, int64_t cy, int64_t r) override {
        return Log("Circle", {cx, cy, r}, TTestLabel::AddBaseCircle(cx, cy, r));
    }
    TVLRBaseItem* AddBaseCircle2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
        return Log("Circle2P", {x1, y1, x2, y2}, TTestLabel::AddBaseCircle2P(x1, y1, x2, y2));
    }
    TVLRBaseItem* AddBaseCircle3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                  int64_t y3) override {
        return Log("Circle3P", {x1, y1, x2, y2, x3, y3},
                   TTestLabel::AddBaseCircle3P(x1, y1, x2, y2, x3, y3));
    }
    TVLRBaseItem* AddBaseSector(int64_t cx, int64_t cy, int64_t r, float s, float g) override {
        return Log("Sector", {cx, cy, r, int64_t(s), int64_t(g)},
                   TTestLabel::AddBaseSector(cx, cy, r, s, g));
    }
    TVLRBaseItem* AddBaseLevel(int64_t cx, int64_t cy, int64_t r) override {
        return Log("Level", {cx, cy, r}, TTestLabel::AddBaseLevel(cx, cy, r));
    }
    TVLRBaseItem* AddBaseEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry) override {
        return Log("Ellipse", {cx, cy, rx, ry}, TTestLabel::AddBaseEllipse(cx, cy, rx, ry));
    }
    TVLRBaseItem* AddBaseBarcode(int64_t x, int64_t y, const QByteArray& c,
                                 TKVTBarType t) override {
        Texts << QString::fromLatin1(c) + "|" + QString::number(t);
        return Log("Barcode", {x, y}, TTestLabel::AddBaseBarcode(x, y, c, t));
    }
    TVLRBaseItem* AddBasePDF417(int64_t x, int64_t y, const QByteArray& c) override {
        Texts << QString::fromLatin1(c);
        return Log("PDF417", {x, y}, TTestLabel::AddBasePDF417(x, y, c));
    }
    TVLRBaseItem* AddBaseDataMatrix(int64_t x, int64_t y, const QByteArray& c) override {
        Texts << QString::fromLatin1(c);
        return Log("DataMatrix", {x, y}, TTestLabel::AddBaseDataMatrix(x, y, c));
    }
    TVLRBaseItem* AddBaseQRCode(int64_t x, int64_t y, const QString& c) override {
        Texts << c;
        return Log("QRCode", {x, y}, TTestLabel::AddBaseQRCode(x, y, c));
    }
    TVLRBaseItem* AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h, TKVTFlowType t) override {
        return Log("Flow", {x, y, w, h, t}, TTestLabel::AddBaseFlow(x, y, w, h, t));
    }
    TVLRBaseItem* AddBasePolyText(int64_t x, int64_t y) override {
        return Log("PolyText", {x, y}, TTestLabel::AddBasePolyText(x, y));
    }
    TVLRBaseItem* AddBaseLink(int32_t a, int32_t b, int16_t pa, int16_t pb,
                              TKVLinkType t) override {
        return Log("Link", {a, b, pa, pb, t}, TTestLabel::AddBaseLink(a, b, pa, pb, t));
    }
    TVLRBaseItem* AddBaseDim(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                             int64_t y3) override {
        return Log("Dim", {x1, y1, x2, y2, x3, y3}, TTestLabel::AddBaseDim(x1, y1, x2, y2, x3, y3));
    }
    TVLRBaseItem* AddBaseDimAngle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                  int64_t y3, int64_t x4, int64_t y4, int64_t x5,
                                  int64_t y5) override {
        return Log("DimAngle", {x1, y1, x2, y2, x3, y3, x4, y4, x5, y5},
                   TTestLabel::AddBaseDimAngle(x1, y1, x2, y2, x3, y3, x4, y4, x5, y5));
    }
    TVLRBaseItem* AddBaseDimRadial1(int64_t cx, int64_t cy, int64_t r, float a) override {
        Angles.push_back(a);
        return Log("DimRadial1", {cx, cy, r}, TTestLabel::AddBaseDimRadial1(cx, cy, r, a));
    }

    TVLRBaseItem* Log(const char* aName, std::vector<int64_t> aArgs, TVLRBaseItem* aItem) {
        QStringList args;
        for (int64_t v : aArgs)
            args << QString::number(v);
        Calls << QString::fromLatin1(aName) + "(" + args.join(',') + ")";
        // A front end's new item reports itself, so that the batch repaints.
        if (aItem) aItem->StateUpdate();
        return aItem;
    }

    TCountingEditingEngine* Engine = nullptr;
    QStringList Calls;
    QStringList Texts;
    std::vector<float> Angles;
};

class EditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tools' steps, as the engine's installer gives them to the tracker.
        UseDrawingTools();
        TVLRMsg::LoadResources(QString());
        TAct::ClearState();
        TAct::Reset();
        editor.Watch(&doc);
        editor.Reset();
    }
    void TearDown() override { TAct::ClearState(); }

    void Press(int64_t x, int64_t y, int32_t gap = 0, TShiftState shift = {}) {
        doc.PickEditor(x, y, gap, shift, false);
    }

    TEditLabel doc;
    TRecordingObserver editor{duEditor};
};

} // namespace kvt::test
