#pragma once

// The document of the inspector-edit tests: every real kind of the item tests' front end, the
// four code items, the poly-text and the placed symbol, with an engine whose intersection pass and grip
// rebuilds are counted, and helpers that run one UpdateProp and read an item's state.

#include "core/barcodes/BarcodeItem.h"
#include "core/barcodes/DataMatrixItem.h"
#include "core/barcodes/PDF417Item.h"
#include "core/barcodes/PolyText.h"
#include "core/barcodes/QRCodeItem.h"
#include "core/editing/EditingEngine.h"
#include "core/editing/PropEdit.h"
#include "core/foundation/Act.h"
#include "core/foundation/Msg.h"
#include "core/symbols/Symbol.h"
#include "core/tests/items/ItemsTestLabel.h"

#include <gtest/gtest.h>

namespace kvt::test {

template <class TBase> class TPropFront : public TBase {
public:
    template <class... Args>
    explicit TPropFront(TVLRBaseLabel* aOwner, Args&&... args)
        : TBase(aOwner, std::forward<Args>(args)...) {}
    void Draw(TVLRBaseDraw&) override {}
    void Print(TVLRBaseDraw&) override {}
};
using TPropBarcode = TPropFront<TVLRBaseBarcode>;
using TPropPDF417 = TPropFront<TVLRBasePDF417>;
using TPropDataMatrix = TPropFront<TVLRBaseDataMatrix>;
using TPropQRCode = TPropFront<TVLRBaseQRCode>;
using TPropSymbol = TPropFront<TVLRBaseSymbol>;
using TPropPoly = TPropFront<TVLRBasePoly>;

// Counts what UpdateProp asks of the engine besides the edit.
class TPropEngine : public TVLREditingEngine {
public:
    void CheckIntersetions(D&) override { ++Passes; }
    void FillSelPoints(D& d) override {
        ++GripBuilds;
        TVLREditingEngine::FillSelPoints(d);
    }
    int Passes = 0;
    int GripBuilds = 0;
};

class TPropLabel : public TItemsTestLabel {
public:
    TPropLabel() {
        auto engine = std::make_unique<TPropEngine>();
        Engine = engine.get();
        SetEditingEngine(std::move(engine));
    }

    TVLRBaseItem* CreateItemOfKind(TKVTItemType aKind, bool aPreview) override {
        switch (aKind) {
        case itBarcode: return NewItem<TPropBarcode>(aPreview);
        case itPDF417: return NewItem<TPropPDF417>(aPreview);
        case itDataMatrix: return NewItem<TPropDataMatrix>(aPreview);
        case itQRCode: return NewItem<TPropQRCode>(aPreview);
        case itSymbol: return NewItem<TPropSymbol>(aPreview);
        case itPolyText: return NewItem<TPropPoly>(aPreview);
        default: return TItemsTestLabel::CreateItemOfKind(aKind, aPreview);
        }
    }

    // An item of the kind with its points spread over the label, and selected.
    TVLRBaseItem* Add(TKVTItemType aKind, bool aSelect = true) {
        TVLRBaseItem* item = CreateItemOfKind(aKind, false);
        if (TVLRBaseItem::HasVariablePoints(aKind))
            item->AssignPoints({TKVTPto{0, 0}, TKVTPto{0, 0}, TKVTPto{0, 0}});
        const int32_t n = item->NumPoints();
        for (int32_t i = 1; i <= n; ++i)
            item->SetBase(i, 10000 + 20000 * (i - 1), 10000 + 10000 * (i - 1));
        item->UpdatePoints();
        item->UpdateBounds();
        item->CalcValues(0);
        if (aSelect) AddToSelection(item, false);
        return item;
    }

    TPropEngine* Engine = nullptr;
};

// The real kinds a document of this front end makes. The result of an edit is the last
// changed item's, so the kinds whose cells came later stand first and keep the earlier results.
inline const std::vector<TKVTItemType>& RealKinds() {
    static const std::vector<TKVTItemType> kinds = {
        itPolyText, itImage, itTable, itLevel, itRank, itNutriScore,
        itLine, itArrowLine, itPolyLine, itArc, itRectangle, itPolygon, itCircle, itEllipse,
        itText, itPara, itBarcode, itPDF417, itDataMatrix, itQRCode, itFlow, itLink, itSymbol,
        itBezier, itDim, itSector, itPackage, itRichText};
    return kinds;
}

class PropTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        TAct::ClearState();
        TAct::Reset();
        inspector.Watch(&doc);
    }
    void TearDown() override { TAct::ClearState(); }

    std::unique_ptr<TJson> Edit(TKVTInsProp aProp, int32_t aKind, int32_t aType, int32_t aPos,
                                const char* aValue) {
        return doc.UpdateProp(aProp, aKind, aType, aPos, ParseJson(QByteArray(aValue)));
    }

    TPropLabel doc;
    TRecordingObserver inspector{duInspector};
};

// Everything an item stores, to tell whether an edit changed it.
inline QByteArray StateOf(TVLRBaseItem& aItem) {
    // The JSON object leaves some properties of some kinds out (a symbol's colour); the
    // record holds them.
    return JsonToUtf8(aItem.WriteJson()) + RecordOf(aItem);
}

} // namespace kvt::test
