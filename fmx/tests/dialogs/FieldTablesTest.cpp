// The Quick pages bound to their models' field tables: every field of a table has one number
// box, bound by its id, with the field's range, step and (where the page shows it) enabled
// state, also after edits that move a range; the Widgets forms are checked against the same
// tables in the Widgets dialog tests.

#include "core/document/items/Layer.h"
#include "core/document/merge/Counter.h"
#include "core/document/settings/Measure.h"
#include "draw/document/Shared.h"
#include "draw/tests/document/SharedFixture.h"
#include "fmx/dialogs/DimStlsQuick.h"
#include "fmx/dialogs/DrawingQuick.h"
#include "fmx/dialogs/LabellingQuick.h"
#include "fmx/dialogs/LayersQuick.h"
#include "fmx/dialogs/SettingsQuick.h"
#include "fmx/tests/dialogs/DialogTesting.h"

#include <QQuickWindow>
#include <map>

namespace kvt::test {
namespace {

void CollectBoxes(QQuickItem* aItem, std::map<QString, QQuickItem*>& aBoxes) {
    const QString id = aItem->property("fieldId").toString();
    if (!id.isEmpty()) {
        EXPECT_TRUE(aBoxes.emplace(id, aItem).second) << "two boxes for " << id.toStdString();
    }
    for (QQuickItem* child : aItem->childItems())
        CollectBoxes(child, aBoxes);
}

struct TCheck {
    bool Enabled = true;
    bool Decimals = true;
};

// Each field of aTable is shown by exactly one control of the page of its kind, on any of its
// tabs, with the field's settings and value; no control names a field the table lacks.
void ExpectBoxesFollow(TQuickDialogHost& aHost, const TFieldTable& aTable, TCheck aCheck = {}) {
    QCoreApplication::processEvents();
    std::map<QString, QQuickItem*> boxes;
    CollectBoxes(aHost.Window().contentItem(), boxes);
    EXPECT_EQ(boxes.size(), aTable.Fields().size());
    for (const TDialogField& f : aTable.Fields()) {
        SCOPED_TRACE(f.Id.toStdString());
        const auto it = boxes.find(f.Id);
        ASSERT_NE(it, boxes.end());
        const QQuickItem& box = *it->second;
        if (aCheck.Enabled) {
            EXPECT_EQ(box.isEnabled(), f.IsEnabled());
        }
        switch (f.Kind) {
        case fkNumber: {
            const TFieldRange range = f.Range();
            EXPECT_EQ(box.property("from").toDouble(), range.Min);
            EXPECT_EQ(box.property("to").toDouble(), range.Max);
            EXPECT_EQ(box.property("stepSize").toDouble(), f.Step);
            if (aCheck.Decimals) {
                EXPECT_EQ(box.property("decimals").toInt(), f.Decimals);
            }
            break;
        }
        case fkText:
            EXPECT_TRUE(box.inherits("QQuickTextInput") || box.inherits("QQuickTextField"));
            EXPECT_EQ(box.property("text").toString(), f.GetText());
            break;
        case fkChoice:
            EXPECT_TRUE(box.inherits("QQuickComboBox"));
            EXPECT_EQ(box.property("model").toStringList(), f.Items());
            EXPECT_EQ(box.property("currentIndex").toInt(), f.GetIndex());
            break;
        case fkCheck:
            EXPECT_TRUE(box.inherits("QQuickAbstractButton"));
            EXPECT_EQ(box.property("checked").toBool(), f.GetChecked());
            EXPECT_EQ(box.property("text").toString(), f.Caption());
            break;
        case fkColor: ADD_FAILURE() << "no colour control expected"; break;
        }
    }
}

// The fields of both tables, for a page that shows two.
TFieldTable Joined(const TFieldTable& aFirst, const TFieldTable& aSecond) {
    TFieldTable joined;
    for (const TFieldTable* t : {&aFirst, &aSecond})
        for (const TDialogField& f : t->Fields())
            joined.Add(f);
    return joined;
}

class FieldTablesTest : public DialogTest {
protected:
    TVLRShared fDoc;
};

TEST_F(FieldTablesTest, LabelSheet) {
    fDoc.SetEditorMode(emLabelling);
    TVLRCounter::Create(&fDoc)->SetName(QStringLiteral("Serial"));
    TLabellingQuick model(fDoc);
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("LabellingDialog"), &model);
    Show(host);
    // The sheet's numbers and the shown counter's.
    const TFieldTable table = Joined(model.Model().Fields(), model.Model().CounterFieldTable());
    ExpectBoxesFollow(host, table);
    // The counter's numbers keep the table's ranges; typing one is an edit of the counter.
    ClickItem(host, QStringLiteral("TabPrinting"));
    TypeInto(host, QStringLiteral("counter_step"), QStringLiteral("25000"));
    EXPECT_EQ(model.Model().Counter().Step, 20000);
    EXPECT_EQ(FindItem(host, QStringLiteral("counter_step"))->property("text").toString(),
              QStringLiteral("20000"));
    EXPECT_TRUE(FindItem(host, QStringLiteral("butSaveCounter"))->isEnabled());
    // The margins' and the first row's ranges are the table's, typed or set.
    model.setValue(QStringLiteral("margLeft"), 150);
    EXPECT_FLOAT_EQ(model.Values().MargLeft, 100);
    model.setValue(QStringLiteral("rows"), 3);
    model.setValue(QStringLiteral("firstRow"), 9);
    EXPECT_EQ(model.Values().FirstRow, 3);
    model.setField(QStringLiteral("continousPaper"), true);
    EXPECT_TRUE(model.Values().ContinousPaper);
    ExpectBoxesFollow(host, table);
    // The sheet's other controls write through the table: the name, the paper.
    ClickItem(host, QStringLiteral("TabDimension"));
    TypeInto(host, QStringLiteral("edName"), QStringLiteral("Shelf"));
    EXPECT_EQ(model.Values().Name, QStringLiteral("Shelf"));
    model.setField(QStringLiteral("paper"), 0);
    EXPECT_EQ(model.Values().PaperIndex, 0);
    ExpectBoxesFollow(host, table);
}

TEST_F(FieldTablesTest, DrawingSheet) {
    fDoc.SetEditorMode(emDrawing);
    fDoc.Measure()->SetPaperName(QStringLiteral("A4"));
    TDrawingQuick model(fDoc);
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("DrawingDialog"), &model);
    Show(host);
    // The page offers no paper list: its paper boxes are always free.
    ExpectBoxesFollow(host, model.Fields(), {.Enabled = false});
    // The scale reaches the paper's maximum, past the range of int.
    const int64_t most = fDoc.Measure()->GetMaxDrawScale();
    ASSERT_GT(most, int64_t(INT32_MAX));
    model.setValue(QStringLiteral("scale"), 1e30);
    EXPECT_EQ(model.Values().Scale, most);
}

TEST_F(FieldTablesTest, DimensionStyles) {
    fDoc.SetEditorMode(emDrawing);
    TScriptedDialogs dialogs;
    TDimStlsQuick model(fDoc, dialogs, QStringList{QStringLiteral("Arial")});
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("DimStlsDialog"), &model);
    Show(host);
    // The opening is a whole number the page shows with one decimal.
    ExpectBoxesFollow(host, model.Model().Fields(), {.Decimals = false});
    model.setNumber(QStringLiteral("extSize"), 3);
    ExpectBoxesFollow(host, model.Model().Fields(), {.Decimals = false});
    EXPECT_EQ(FindItem(host, QStringLiteral("seExtGap"))->property("to").toDouble(), 2);
}

TEST_F(FieldTablesTest, EditorSettings) {
    TEditorSettingsModel settings;
    settings.GridMin = 0.5f;
    settings.GridMax = 40;
    TScriptedDialogs dialogs;
    TSettingsQuick model(settings, dialogs);
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("SettingsDialog"), &model);
    Show(host);
    ExpectBoxesFollow(host, model.Fields());
    model.setNumber(QStringLiteral("gap"), 12.5);
    EXPECT_EQ(model.Model().Gap, 12);
    model.setNumber(QStringLiteral("gap"), 45);
    EXPECT_EQ(model.Model().Gap, 30);
}

TEST_F(FieldTablesTest, Layers) {
    fDoc.AddLayer();
    TScriptedDialogs dialogs;
    TLayersQuick model(fDoc, dialogs, QStringList{QStringLiteral("Arial")});
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("LayersDialog"), &model);
    Show(host);
    ExpectBoxesFollow(host, model.Fields());
    model.selectLine(1);
    ExpectBoxesFollow(host, model.Fields());
    TypeInto(host, QStringLiteral("sePenWidth"), QStringLiteral("0"));
    EXPECT_FLOAT_EQ(fDoc.GetLayer(2)->PenWidth(), 0.1f);
}

} // namespace
} // namespace kvt::test
