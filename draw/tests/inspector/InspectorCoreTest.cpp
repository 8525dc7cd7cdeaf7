// The inspector's shared flow without a window, through a port that records what the platform
// is asked to do: presses, the list box, scrolling and the repaints they cause.

#include "draw/inspector/InspectorCore.h"

#include "core/foundation/Capabilities.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "draw/tests/inspector/InspectorTesting.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <tuple>

namespace kvt::test {
namespace {

class TRecordingInspector : public TInspectorCore {
public:
    TRecordingInspector() { fRows.fScrollBarsize = 17; }
    TInspectorColors PaintColors() const override { return {}; }

    QSize Client{240, 600};
    std::vector<QRect> Repaints;
    std::vector<QRect> Lists;
    bool ListShown = false;

protected:
    QSize ClientSize() const override { return Client; }
    void Repaint(const QRect& aBox) override { Repaints.push_back(aBox); }
    void ShowScrollBar() override {}
    void ShowList(const QRect& aBox) override {
        Lists.push_back(aBox);
        ListShown = true;
    }
    void HideList() override { ListShown = false; }
    void FocusCells() override {}
    IVLRDocumentDialogs* Dialogs(std::unique_ptr<IVLRDocumentDialogs>&) override { return nullptr; }
    TFormatSettings Format() const override { return TFormatSettings::FromLocale(QLocale::c()); }
};

class InspectorCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        insp.Watch(&doc);
        doc.AddToSelection(doc.AddBaseRectangle(10000, 10000, 30000, 20000), false);
        doc.ChangeValue(chSelect);
    }
    TInspectorCell Find(TKVTInsProp aProp) const {
        const TInspectorRows& r = insp.Rows();
        for (int32_t i = r.fTopIndex; i < r.RowCount(); ++i)
            for (int32_t k = 1; k <= JsonInt32(r.Row(i), "N"); ++k)
                if (JsonInt32(r.Row(i), CellKey("Prop", k)) == aProp) return {i, k};
        return {};
    }
    // A point of the cell that takes a press.
    QPoint At(TInspectorCell aCell) const {
        const TInspectorRows& r = insp.Rows();
        int32_t y = 0;
        for (int32_t i = r.fTopIndex; i < aCell.Row; ++i)
            y += JsonInt32(r.Row(i), "H");
        y += JsonInt32(r.Row(aCell.Row), CellKey("TV", aCell.Cell)) + 4;
        for (int x = 0; x < insp.Client.width(); ++x) {
            const TInspectorHit h = HitCell(r, x, y, insp.Client.height(), false, false);
            if (h.Row == aCell.Row && h.Cell == aCell.Cell) return {x + 2, y};
        }
        ADD_FAILURE() << "cell " << aCell.Row << "/" << aCell.Cell << " cannot be pressed";
        return {};
    }
    bool Repainted(const QRect& aBox) const {
        return std::any_of(insp.Repaints.begin(), insp.Repaints.end(),
                           [&](const QRect& r) { return r.isNull() || r.contains(aBox); });
    }

    TDPIGuard dpi{96};
    TVLRShared doc;
    TRecordingInspector insp;
};

// Whatever a press on another cell does, the editor it closes must leave the screen: a dialog
// that is cancelled changes nothing else that would repaint its cell.
TEST_F(InspectorCoreTest, APressOnAnotherCellRepaintsTheEditorItClosed) {
    const TInspectorCell number = Find(ipFloat);
    ASSERT_GE(number.Row, 0);
    struct Case {
        TKVTInsProp Pressed;
        bool Toggles;
    };
    for (const Case c : {Case{ipColor, false}, Case{ipBool, true}}) {
        SCOPED_TRACE(int(c.Pressed));
        const TInspectorCell other = Find(c.Pressed);
        ASSERT_GE(other.Row, 0);
        insp.Edit(number.Row, number.Cell);
        ASSERT_TRUE(insp.Edit().fEditing);
        const QRect editor(insp.Edit().fX, insp.Edit().fY, insp.Edit().fW, insp.Edit().fH);
        insp.Repaints.clear();
        const QPoint at = At(other);
        insp.MouseDown(at.x(), at.y());
        EXPECT_FALSE(insp.Edit().fEditing);
        EXPECT_TRUE(Repainted(editor));
    }
}

// Inside the open editor a press moves no caret and selects nothing, at either end of its
// text, with Shift held or not, and neither does a second press there; only the spin arrows
// of a number answer a press. A double click selects the whole text.
TEST_F(InspectorCoreTest, APressInsideTheOpenEditorMovesNoCaret) {
    doc.ClearSelection(false);
    doc.AddToSelection(doc.AddBaseText(10000, 10000), false);
    doc.ChangeValue(chSelect);
    for (const TKVTInsProp kind : {ipText, ipFloat}) {
        SCOPED_TRACE(int(kind));
        const TInspectorCell cell = Find(kind);
        ASSERT_GE(cell.Row, 0);
        const QPoint open = At(cell);
        insp.MouseDown(open.x(), open.y());
        const TDataEdit& e = insp.Edit();
        ASSERT_TRUE(e.fEditing);
        ASSERT_GE(e.sVal.size(), 2);
        const auto state = [&] {
            return std::tuple{e.sVal, e.fPos, e.SelStart(), e.SelEnd(), e.fVal};
        };
        // The caret one in from the end, away from where either press would put it.
        insp.InPlaceEditor().KeyDown(Qt::Key_Left, Qt::NoModifier);
        const auto before = state();
        const int32_t midY = e.fY + e.fH / 2;
        const QPoint presses[] = {{e.fX + 1, midY}, {e.fX + e.fW - 14, midY}, {e.fX + 3, e.fY}};
        for (const QPoint p : presses) {
            insp.MouseDown(p.x(), p.y());
            insp.MouseUp();
            EXPECT_TRUE(e.fEditing);
            EXPECT_EQ(state(), before) << p.x() << "," << p.y();
        }
        insp.MouseDoubleClick(e.fX + 1, midY);
        EXPECT_TRUE(e.AllSelected());
        EXPECT_EQ(e.sVal, std::get<0>(before));
    }
}

TEST_F(InspectorCoreTest, TheListBoxOpensOverItsCellAndClosesWithTheRows) {
    const TInspectorCell list = Find(ipList);
    // Below the first row, so that the rows can be scrolled to put it first.
    ASSERT_GT(list.Row, 0);
    insp.MouseDown(At(list).x(), At(list).y());
    ASSERT_TRUE(insp.ListShown);
    ASSERT_FALSE(insp.Lists.empty());
    EXPECT_TRUE(insp.Rows().CellRect(list.Row, list.Cell, insp.Client).contains(insp.Lists.back()));
    EXPECT_FALSE(insp.ComboEntries().Items.isEmpty());
    // A typed text that names no entry is no choice yet.
    insp.ComboChosen(-1);
    EXPECT_TRUE(insp.ListShown);
    insp.ComboChosen(insp.ComboEntries().Current);
    EXPECT_FALSE(insp.ListShown);

    // Without the scroll bar the wheel has nothing to move.
    EXPECT_FALSE(insp.WheelRows(-120, 1));

    // With it, a wheel turn or a scroll step that moves the rows closes the list box.
    insp.Client = QSize(240, 80);
    insp.FillInspector(true);
    ASSERT_TRUE(insp.Rows().GetVertScrollBarVisible());
    const std::function<void()> moves[] = {[&] { EXPECT_TRUE(insp.WheelRows(120, 1)); },
                                           [&] { EXPECT_TRUE(insp.ScrollRows(SB_LINEUP)); }};
    for (const std::function<void()>& move : moves) {
        ASSERT_TRUE(insp.ScrollRows(SB_THUMBTRACK, list.Row));
        insp.MouseDown(At(list).x(), At(list).y());
        ASSERT_TRUE(insp.ListShown);
        move();
        EXPECT_EQ(insp.Rows().fTopIndex, list.Row - 1);
        EXPECT_FALSE(insp.ListShown);
    }
}

// A field cell opens on the field its item is bound to, whose entry carries the source's
// marker; Escape closes on the binding, and any change of the list rebinds at once, a key that
// moves it as much as a choice, shown as the rows name it.
TEST_F(InspectorCoreTest, AFieldCellOpensOnItsBindingAndEveryChangeOfTheListRebindsIt) {
    AddFieldSource(doc);
    TVLRBaseItem* text = doc.AddBaseText(10000, 40000);
    auto& bound = dynamic_cast<IKVTData&>(*text);
    bound.SetData(ftField, QStringLiteral("url"), QString());
    doc.ClearSelection(false);
    doc.AddToSelection(text, false);
    doc.ChangeValue(chSelect);
    const TInspectorCell field = ListCell(insp.Rows(), lpField);
    ASSERT_GE(field.Row, 0);
    const auto value = [&] {
        return JsonToQString(insp.Rows().Row(field.Row)[CellKey("Value", field.Cell)]);
    };
    ASSERT_EQ(value(), QStringLiteral("url"));
    const auto open = [&] {
        insp.MouseDown(At(field).x(), At(field).y());
        ASSERT_TRUE(insp.ListShown);
        ASSERT_EQ(insp.ComboEntries().Items.value(insp.ComboEntries().Current),
                  bound.SymFillName());
    };
    const auto entry = [&](const char* aText) {
        return static_cast<int>(insp.ComboEntries().Items.indexOf(QString::fromLatin1(aText)));
    };
    open();
    // A letter and an arrow are the list box's own: the key itself binds nothing, and a move
    // that stays on the bound entry, or names none, changes nothing.
    for (const int key : {int(Qt::Key_L), int(Qt::Key_Down)}) {
        EXPECT_FALSE(insp.ListKey(key, Qt::NoModifier, entry("@Label")));
        EXPECT_TRUE(insp.ListShown);
        EXPECT_EQ(bound.SymFillName(), QStringLiteral("~url"));
    }
    for (const int shown : {insp.ComboEntries().Current, -1}) {
        insp.ListMoved(shown);
        EXPECT_TRUE(insp.ListShown);
        EXPECT_EQ(bound.SymFillName(), QStringLiteral("~url"));
    }
    EXPECT_TRUE(insp.ListKey(Qt::Key_Escape, Qt::NoModifier, entry("@Label")));
    EXPECT_FALSE(insp.ListShown);
    EXPECT_EQ(bound.SymFillName(), QStringLiteral("~url"));
    EXPECT_EQ(value(), QStringLiteral("url"));

    // A key that moved the list to another entry binds it at once and closes the list.
    open();
    const char* moved = bound.FillName() == QStringLiteral("url") ? "~name" : "~url";
    insp.ListMoved(entry(moved));
    EXPECT_FALSE(insp.ListShown);
    EXPECT_EQ(bound.SymFillName(), QString::fromLatin1(moved));
    EXPECT_EQ(value(), QString::fromLatin1(moved + 1));

    // Enter chooses the entry shown; the cell names the field as the rows do, and the list
    // opens on it.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        open();
        const char* other = bound.FillName() == QStringLiteral("url") ? "~name" : "~url";
        const Qt::KeyboardModifiers mods =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        EXPECT_TRUE(insp.ListKey(key, mods, entry(other)));
        EXPECT_FALSE(insp.ListShown);
        EXPECT_EQ(bound.SymFillName(), QString::fromLatin1(other));
        EXPECT_EQ(value(), QString::fromLatin1(other + 1));
    }
}

} // namespace
} // namespace kvt::test
