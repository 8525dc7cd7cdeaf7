#pragma once

// The drawing package's item tests: a test document that creates the kinds of the kind table
// (the generic test items for the others), contexts at a resolution, and the core classes of
// the same kinds with empty drawing, to compare records with.

#include "core/document/merge/Data.h"
#include "core/foundation/Act.h"
#include "core/tests/document/TestLabel.h"
#include "draw/items/Arc.h"
#include "draw/items/ArrowLine.h"
#include "draw/items/Bezier.h"
#include "draw/items/Circle.h"
#include "draw/items/Dim.h"
#include "draw/items/Flow.h"
#include "draw/items/Image.h"
#include "draw/items/ItemFrame.h"
#include "draw/items/ItemKinds.h"
#include "draw/items/Level.h"
#include "draw/items/Line.h"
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
#include "draw/tests/common/DrawTesting.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {

// A document answering CreateItemOfKind from the kind table.
class TDrawTestLabel : public TTestLabel {
public:
    explicit TDrawTestLabel(QObject* AOwner = nullptr) : TTestLabel(AOwner) {
        SetItemFactory(std::make_unique<TVLRItemKinds>());
    }
};

// A core class with nothing drawn: what the record of a kind is without this package.
template <class TKind> class TCoreOf : public TKind {
public:
    template <class... Args>
    explicit TCoreOf(TVLRBaseLabel* aOwner, Args&&... args)
        : TKind(aOwner, std::forward<Args>(args)...) {}
    void Draw(TVLRBaseDraw&) override {}
    void Print(TVLRBaseDraw&) override {}
};

// The core classes of the kinds of the table, as an item factory.
class TCoreKinds : public IVLRItemFactory {
public:
    TVLRBaseItem* CreateItem(TVLRBaseLabel& aDoc, TKVTItemType aKind, bool aPreview) override;
};

class TCoreTestLabel : public TTestLabel {
public:
    TCoreTestLabel() { SetItemFactory(std::make_unique<TCoreKinds>()); }
};

// Items of the table's kinds with settings away from their defaults, on aDoc (one per kind,
// in the table's order).
std::vector<TVLRBaseItem*> MakeSampleItems(TVLRBaseLabel& aDoc);

// The base units of a millimetre.
constexpr int64_t kMM = 1000;

// At 254 dpi a pixel is 100 base units, so item sizes read as pixels.
constexpr int32_t kDpi = 254;
constexpr int64_t kUnitsPerPx = 100;

// Pixels per millimetre at 96 dpi.
constexpr double kPx = 96 / 25.4;

// The names of the recorded operations, in order.
inline QStringList Names(const TVLROpLog& log) {
    QStringList names;
    for (const TVLROp& op : log.Ops)
        names << op.Name;
    return names;
}

// The value of "key=value" in an operation's state; empty when absent.
inline QString Word(const TVLROp& op, const QString& key) {
    for (const QString& w : op.State.split(QLatin1Char(' ')))
        if (w.startsWith(key + QLatin1Char('='))) return w.mid(key.size() + 1);
    return {};
}

// The editor's action for the duration of a test.
struct TActionScope {
    explicit TActionScope(TKVTEdAction aAction) : saved(TAct::fCurAction) {
        TAct::fCurAction = aAction;
    }
    ~TActionScope() { TAct::fCurAction = saved; }
    TKVTEdAction saved;
};

// A document with its kinds from the table and a recording context at 96 dpi.
class ItemsTest : public ::testing::Test {
protected:
    std::unique_ptr<TDrawTestLabel> doc = std::make_unique<TDrawTestLabel>();

    template <class T> T* Add(TKVTItemType aKind, std::initializer_list<int64_t> aCoords) {
        auto* item = dynamic_cast<T*>(doc->Make(aKind, aCoords));
        EXPECT_NE(item, nullptr);
        return item;
    }
};

// A JSON data source whose row 1 has "len" = "1234 mm" (and row 2 "99 mm"), linked.
void BindSampleData(TVLRBaseLabel& aDoc);

} // namespace kvt::test
