// The dimension styles as one undo step: what the dimension-styles dialog changed while open
// (styles added, deleted with their dimensions moved to the first style, renamed, edited, the
// active style) comes back whole on undo, every dimension with its style and measured again,
// and goes again on redo; an unchanged dialog records nothing.

#include "TrimFixture.h"
#include "core/document/commands/DimStylesCmd.h"
#include "core/document/items/DimStyle.h"

#include <QStringList>

using namespace kvt;
using namespace kvt::test;

namespace {

class DimStylesStepTest : public TrimTest {
protected:
    void SetUp() override {
        TrimTest::SetUp();
        doc.SetEditorMode(emDrawing);
        TVLRDimStyle* metric = TVLRDimStyle::Create(&doc, QStringLiteral("Metric"), 0xFF000000u,
                                                    0xFF000000u, true, false);
        metric->SetPrefix(QStringLiteral("L="));
        onFirst = Dim();
        onMetric = Dim();
        onMetric->SetDimStyle(metric);
        onFirst->CalcValues(0);
        onMetric->CalcValues(0);
        // A document as read: nothing to undo, nothing changed.
        doc.Clear({cleUndoRedo}, false);
        doc.MarkSaved();
    }

    TDim* Dim() {
        auto* dim = doc.NewItem<TDim>(dmtHorz, false);
        dim->SetCoords({0, 0, 10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5000, 3000});
        return dim;
    }

    // The styles as the dialog lists them, the active one, and each dimension's style and text.
    QString Styles() const {
        QStringList styles;
        for (int32_t i = 1; i <= doc.GetDimStylesCount(); ++i) {
            const TVLRDimStyle& s = *doc.GetDimStyle(i);
            styles << QStringLiteral("%1#%2 %3 %4")
                          .arg(s.Name())
                          .arg(s.ID())
                          .arg(s.Prefix())
                          .arg(s.ExtSize());
        }
        return QStringLiteral("%1 | active %2 | %3 %4 | %5 %6")
            .arg(styles.join(u','))
            .arg(doc.ActiveDimStyleIndex())
            .arg(onFirst->DimStyleID())
            .arg(onFirst->DText())
            .arg(onMetric->DimStyleID())
            .arg(onMetric->DText());
    }

    TDim* onFirst = nullptr;
    TDim* onMetric = nullptr;
};

TEST_F(DimStylesStepTest, TheDialogsChangesUndoAndRedoAsOneStep) {
    const QString before = Styles();
    ASSERT_TRUE(onMetric->DText().startsWith(QStringLiteral("L=")));

    auto step = std::make_unique<TVLRDimStylesSnapshot>(doc);
    // As the dialog makes them, each at once, then the recomputation after it closes.
    doc.ResetDimStyles();
    doc.GetDimStyle(1)->SetName(QStringLiteral("Plain"));
    doc.GetDimStyle(1)->SetPrefix(QStringLiteral("D="));
    ASSERT_TRUE(doc.SetActiveDimStyle(static_cast<int16_t>(1)));
    ASSERT_TRUE(doc.DeleteActiveDimStyle()); // the metric dimension takes the first style
    TVLRDimStyle::Create(&doc, QStringLiteral("Fine"), 0xFF808080u, 0xFF808080u, true, true)
        ->SetExtSize(3);
    doc.CalcDimValues();
    ASSERT_TRUE(TVLRDimStylesCmd::AddCommand(doc, std::move(step)));
    const QString after = Styles();
    ASSERT_NE(after, before);
    ASSERT_TRUE(onMetric->DText().startsWith(QStringLiteral("D=")));
    EXPECT_EQ(doc.UndoCount(), 1);
    EXPECT_TRUE(doc.ChangedSinceSave());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        doc.Undo();
        // The metric style is back with its ID, its dimension on it and measured with it.
        EXPECT_EQ(Styles(), before);
        EXPECT_FALSE(doc.ChangedSinceSave());
        EXPECT_EQ(doc.UndoCount(), 0);
        EXPECT_EQ(doc.RedoCount(), 1);
        doc.Redo();
        EXPECT_EQ(Styles(), after);
        EXPECT_TRUE(doc.ChangedSinceSave());
        EXPECT_EQ(doc.UndoCount(), 1);
        EXPECT_EQ(doc.RedoCount(), 0);
    }
    EXPECT_FALSE(doc.GetDimStyle(1)->Changed());
}

TEST_F(DimStylesStepTest, NothingIsRecordedForAnUnchangedDialogOrWithoutUndo) {
    EXPECT_FALSE(TVLRDimStylesCmd::AddCommand(doc, std::make_unique<TVLRDimStylesSnapshot>(doc)));
    // A value typed and typed back.
    auto back = std::make_unique<TVLRDimStylesSnapshot>(doc);
    TVLRDimStyle& style = *doc.GetDimStyle(2);
    style.SetExtSize(9);
    style.SetExtSize(5);
    EXPECT_FALSE(TVLRDimStylesCmd::AddCommand(doc, std::move(back)));
    EXPECT_EQ(doc.UndoCount(), 0);
    EXPECT_FALSE(doc.ChangedSinceSave());

    doc.SetOptions({});
    auto unrecorded = std::make_unique<TVLRDimStylesSnapshot>(doc);
    style.SetExtSize(9);
    EXPECT_FALSE(TVLRDimStylesCmd::AddCommand(doc, std::move(unrecorded)));
    EXPECT_EQ(doc.UndoCount(), 0);
}

} // namespace
