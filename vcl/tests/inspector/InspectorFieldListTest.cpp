// The field cell's list box driven by the keyboard as a user drives it: it opens on the bound
// field, a key that moves it to another entry binds that entry at once, in the box and in its
// drop-down, and Escape closes it on the binding; and the in-place editor's image at a scale
// factor.

#include "core/foundation/Capabilities.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "draw/tests/inspector/InspectorTesting.h"
#include "vcl/inspector/Inspector.h"
#include "vcl/tests/common/ScaledRun.h"
#include "vcl/tests/inspector/InspectorEditTesting.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class InspectorFieldListTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        insp = std::make_unique<TVLRInspector>();
        insp->resize(240, 1200);
        insp->show();
        insp->SetVellora(&doc);
        AddFieldSource(doc);
        text = doc.AddBaseText(10000, 10000);
        dynamic_cast<IKVTData&>(*text).SetData(ftField, QStringLiteral("url"), QString());
        doc.AddToSelection(text, false);
        doc.ChangeValue(chSelect);
        field = ListCell(insp->Rows(), lpField);
        ASSERT_GE(field.Row, 0);
    }
    QString Bound() const { return dynamic_cast<IKVTData&>(*text).SymFillName(); }
    QString Shown() const {
        return JsonToQString(insp->Rows().Row(field.Row)[CellKey("Value", field.Cell)]);
    }
    // A press on the field cell: the list box opens over it.
    QComboBox* Open() { return OpenListCell(*insp, field); }

    TVLRShared doc;
    std::unique_ptr<TVLRInspector> insp;
    TVLRBaseItem* text = nullptr;
    TInspectorCell field;
};

TEST_F(InspectorFieldListTest, AKeyThatMovesTheListBindsAtOnceAndEscapeKeepsTheBinding) {
    ASSERT_EQ(Shown(), QStringLiteral("url"));
    QComboBox* combo = Open();
    EXPECT_EQ(combo->currentText(), QStringLiteral("~url"));
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(Bound(), QStringLiteral("~url"));
    EXPECT_EQ(Shown(), QStringLiteral("url"));

    // Each key that moves the box to another entry is a change of the list: the entry binds at
    // once, the list closes, and the cell names the field as the rows do.
    const struct {
        const char* Name;
        Qt::Key Key;
        bool DropDown;
        const char* Bound;
    } cases[] = {
        {"down in the box", Qt::Key_Down, false, "@Label"},
        {"up in the box", Qt::Key_Up, false, "~name"},
        {"down in the drop-down", Qt::Key_Down, true, "@Label"},
        {"up in the drop-down", Qt::Key_Up, true, "~name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        dynamic_cast<IKVTData&>(*text).SetData(ftField, QStringLiteral("url"), QString());
        doc.ChangeValue(chSelect);
        combo = Open();
        ASSERT_EQ(combo->currentText(), QStringLiteral("~url"));
        QWidget* target = combo;
        if (c.DropDown) {
            combo->showPopup();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(combo->view()->window()));
            target = combo->view();
        }
        QTest::keyClick(target, c.Key);
        EXPECT_FALSE(combo->isVisible());
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(Bound(), QString::fromLatin1(c.Bound));
        EXPECT_EQ(Shown(), QString::fromLatin1(c.Bound).mid(1));
    }
    // The list opens on the field bound last.
    combo = Open();
    EXPECT_EQ(combo->currentText(), QStringLiteral("~name"));
    QTest::keyClick(combo, Qt::Key_Escape);
}

// On a screen at twice the resolution (the program run again under QT_SCALE_FACTOR=2) the
// in-place editor's image has the screen's pixels, as sharp as the cells around it.
TEST_F(InspectorFieldListTest, AtAScaleFactorTheEditorImageHasTheScreensPixels) {
    if (!kvt::testing::InScaledRun(
            "InspectorFieldListTest.AtAScaleFactorTheEditorImageHasTheScreensPixels"))
        return;
    ASSERT_EQ(insp->viewport()->devicePixelRatioF(), 2.0);
    TInspectorCell number;
    for (int32_t i = 0; i < insp->Rows().RowCount() && number.Row < 0; ++i)
        for (int32_t k = 1; k <= JsonInt32(insp->Rows().Row(i), "N"); ++k)
            if (JsonInt32(insp->Rows().Row(i), CellKey("Prop", k)) == ipFloat) {
                number = {i, k};
                break;
            }
    ASSERT_GE(number.Row, 0);
    insp->Edit(number.Row, number.Cell);
    ASSERT_TRUE(insp->Edit().fEditing);
    EXPECT_EQ(insp->BackEdit().devicePixelRatio(), 2.0);
    EXPECT_EQ(insp->BackEdit().size(), QSize(insp->Edit().fW, insp->Edit().fH) * 2);
}

} // namespace
} // namespace kvt::test
