// The decisions both inspectors share, on the rows of a real selection.

#include "draw/inspector/InspectorController.h"

#include "core/tests/editing/PropFixture.h"
#include "draw/tests/document/SharedFixture.h"
#include "draw/tests/inspector/InspectorTesting.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class InspectorControllerTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        inspector.Watch(nullptr);
    }

    // The first cell of the editor kind in the rows.
    static TInspectorCell First(const TInspectorRows& aRows, TKVTInsProp aKind) {
        for (int32_t r = 0; r < aRows.RowCount(); ++r)
            for (int32_t k = 1; k <= JsonInt32(aRows.Row(r), "N"); ++k)
                if (JsonInt32(aRows.Row(r), CellKey("Prop", k)) == aKind) return {r, k};
        return {};
    }

    TDPIGuard dpi{96};
};

// A colour goes into the row before the document answers; when the document takes nothing
// the row must go back, or it shows a colour no item has.
TEST_F(InspectorControllerTest, AColourTheDocumentRefusesLeavesTheRowAsItWas) {
    struct Case {
        bool Editable;
        bool Applied;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.Editable);
        doc.ClearSelection(false);
        TVLRBaseItem* rect = doc.Add(itRectangle);
        TInspectorRows rows;
        rows.Rebuild(&doc, InspectorAllBaseGroups(),
                     InspectorItemGroupsWithout(iyDataImage, iyRank));
        const TInspectorCell cell = First(rows, ipColor);
        ASSERT_GE(cell.Row, 0);
        const TJson before = rows.Row(cell.Row);
        const QByteArray state = StateOf(*rect);
        TAlphaColor color =
            static_cast<TAlphaColor>(JsonInt64(before, CellKey("Value", cell.Cell)));
        color ^= 0x00336699u;
        doc.SetEditable(c.Editable);
        TJson jsonV = TJson::object();
        ResetInspectorValue(jsonV);
        const TJson stored = ApplyInspectorColor(&doc, rows, jsonV, cell.Row, cell.Cell, color);
        EXPECT_EQ(!stored.is_null(), c.Applied);
        EXPECT_EQ(StateOf(*rect) != state, c.Applied);
        if (c.Applied)
            EXPECT_EQ(JsonInt64(rows.Row(cell.Row), CellKey("Value", cell.Cell)),
                      static_cast<int64_t>(color));
        else
            EXPECT_EQ(rows.Row(cell.Row), before);
        doc.SetEditable(true);
    }
}

// Which editor each cell kind opens and what its dialog applies, on a shared document whose
// dialogs answer from a script: the one rule both inspectors follow.
class InspectorPropEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        ASSERT_TRUE(dir.isValid());
        QImage img(4, 4, QImage::Format_ARGB32);
        img.fill(Qt::red);
        picture = dir.filePath(QStringLiteral("a.png"));
        ASSERT_TRUE(img.save(picture));
        doc.SetOpenImgFolder(dir.path());
    }
    // Selects aItem alone and builds its rows; the first cell of aKind.
    TInspectorCell Show(TVLRBaseItem* aItem, TKVTInsProp aKind) {
        doc.ClearSelection(false);
        doc.AddToSelection(aItem, false);
        rows.Rebuild(&doc, InspectorAllBaseGroups(),
                     InspectorItemGroupsWithout(iyDataImage, iyRank));
        for (int32_t r = 0; r < rows.RowCount(); ++r)
            for (int32_t k = 1; k <= JsonInt32(rows.Row(r), "N"); ++k)
                if (JsonInt32(rows.Row(r), CellKey("Prop", k)) == aKind) return {r, k};
        return {};
    }
    TInspectorPropEdit Open(TInspectorCell aCell, bool aImgMap = false) {
        return InspectorPropEditor({&doc, &dialogs, rows, jsonV, edit, aImgMap}, aCell.Row,
                                   aCell.Cell);
    }
    TJson Value(TInspectorCell aCell) const {
        return rows.Row(aCell.Row).value(CellKey("Value", aCell.Cell), TJson());
    }

    QTemporaryDir dir;
    QString picture;
    TVLRShared doc;
    TScriptedDialogs dialogs;
    TInspectorRows rows;
    TJson jsonV = TJson::object();
    TDataEdit edit;
    TDPIGuard dpi{96};
};

TEST_F(InspectorPropEditorTest, EachKindOpensItsEditor) {
    struct Case {
        TKVTInsProp Kind;
        TInspectorCellEditor Editor;
    };
    for (const Case c :
         {Case{ipText, ceInPlace}, Case{ipFloat, ceInPlace}, Case{ipInt, ceInPlace},
          Case{ipAlpha, ceInPlace}, Case{ipCode, ceInPlace}, Case{ipList, ceList},
          Case{ipBool, ceToggle}, Case{ipColor, ceColor}, Case{ipImage, ceImage},
          Case{ipMemo, ceMemo}, Case{ipTable, ceTable}, Case{ipPolyText, cePolyText},
          Case{ipAlignHorz, ceNone}, Case{ipAlignHorzVert, ceNone}, Case{ipRank, ceNone}})
        EXPECT_EQ(InspectorCellEditor(c.Kind), c.Editor) << int(c.Kind);

    // A text cell starts a fresh in-place edit; a list cell keeps the edit state for its box.
    const TInspectorCell text = Show(doc.AddBaseRectangle(10000, 10000, 30000, 20000), ipFloat);
    ASSERT_GE(text.Row, 0);
    edit.fEditing = true;
    EXPECT_EQ(Open(text), peEdit);
    EXPECT_FALSE(edit.fEditing);
    const TInspectorCell list = Show(doc.Select(), ipList);
    ASSERT_GE(list.Row, 0);
    edit.fEditing = true;
    EXPECT_EQ(Open(list), peEdit);
    EXPECT_TRUE(edit.fEditing);
    EXPECT_TRUE(dialogs.Log.isEmpty());
}

// The colour dialog starts from the cell's colour, alpha included, and the cell takes what it
// gives; a toggle flips at once; cancelled dialogs change nothing.
TEST_F(InspectorPropEditorTest, ColourAndToggleApplyWhatTheyGive) {
    TVLRBaseItem* rect = doc.AddBaseRectangle(10000, 10000, 30000, 20000);
    const TInspectorCell colour = Show(rect, ipColor);
    ASSERT_GE(colour.Row, 0);
    const auto start = static_cast<TAlphaColor>(JsonToInt64(Value(colour)));
    dialogs.Ok = false;
    const QByteArray before = JsonToUtf8(rect->WriteJson());
    EXPECT_EQ(Open(colour), peNone);
    EXPECT_EQ(JsonToUtf8(rect->WriteJson()), before);
    dialogs.Ok = true;
    dialogs.ColorAnswer = 0x80445566u;
    EXPECT_EQ(Open(colour), peRepaint);
    EXPECT_EQ(dialogs.Log,
              (QStringList{QStringLiteral("Color %1").arg(start, 8, 16, QLatin1Char('0')),
                           QStringLiteral("Color %1").arg(start, 8, 16, QLatin1Char('0'))}));
    EXPECT_EQ(JsonToInt64(Value(colour)), 0x80445566);
    EXPECT_EQ(JsonInt64(jsonV, "i64"), 0x80445566);
    EXPECT_NE(JsonToUtf8(rect->WriteJson()), before);

    const TInspectorCell flag = Show(rect, ipBool);
    ASSERT_GE(flag.Row, 0);
    const bool was = JsonToBool(Value(flag));
    EXPECT_EQ(Open(flag), peRepaint);
    EXPECT_EQ(JsonToBool(Value(flag)), !was);
    EXPECT_EQ(Open(flag), peRepaint);
    EXPECT_EQ(JsonToBool(Value(flag)), was);
    EXPECT_EQ(dialogs.Log.size(), 2);

    // Without dialogs nothing opens and nothing is applied.
    const TJson row = rows.Row(colour.Row);
    EXPECT_EQ(
        InspectorPropEditor({&doc, nullptr, rows, jsonV, edit, false}, colour.Row, colour.Cell),
        peNone);
    EXPECT_EQ(rows.Row(colour.Row), row);
}

TEST_F(InspectorPropEditorTest, PictureMapAndMemoDialogs) {
    TVLRBaseItem* image = doc.AddBaseImage(10000, 10000, 20000, 20000, false, picture);
    const TInspectorCell file = Show(image, ipImage);
    ASSERT_GE(file.Row, 0);
    const QString second = dir.filePath(QStringLiteral("b.png"));
    ASSERT_TRUE(QFile::copy(picture, second));
    dialogs.PictureAnswer = second;
    EXPECT_EQ(Open(file), peRepaint);
    EXPECT_EQ(dialogs.Log, QStringList{QStringLiteral("Picture")});
    EXPECT_EQ(dialogs.Shown, (QStringList{dir.path(), InspectorPictureFilter()}));
    EXPECT_EQ(JsonString(jsonV, "txt"), second);
    // The map button composes a map of the item's own size.
    dialogs.Log.clear();
    dialogs.Ok = false;
    EXPECT_EQ(Open(file, true), peNone);
    EXPECT_EQ(dialogs.Log, QStringList{QStringLiteral("Map 0x0")});

    // The memo applies only a changed text; a rich text says so to its dialog.
    dialogs.Ok = true;
    dialogs.Log.clear();
    dialogs.Shown.clear();
    for (const bool rich : {false, true}) {
        SCOPED_TRACE(rich);
        TVLRBaseItem* item = rich ? doc.AddBaseRichText(10000, 40000, 60000, 60000)
                                  : doc.AddBaseParagraph(10000, 10000, 60000, 30000);
        const TInspectorCell memo = Show(item, ipMemo);
        ASSERT_GE(memo.Row, 0);
        const QString text = JsonToQString(Value(memo));
        dialogs.MemoAnswer = text;
        EXPECT_EQ(Open(memo), peNone);
        dialogs.MemoAnswer = QStringLiteral("two\nlines");
        EXPECT_EQ(Open(memo), peRepaint);
        EXPECT_EQ(JsonToQString(Value(memo)), QStringLiteral("two\nlines"));
        EXPECT_EQ(dialogs.Log.last(), rich ? QStringLiteral("Memo rich") : QStringLiteral("Memo"));
        EXPECT_EQ(dialogs.Shown.last(), text);
    }
}

// The table and poly-text dialogs write their item themselves: nothing is applied here.
TEST_F(InspectorPropEditorTest, TableAndPolyTextDialogsApplyNothingThemselves) {
    for (const auto& [kind, name] :
         {std::pair{ipTable, "Table"}, std::pair{ipPolyText, "PolyText"}}) {
        TVLRBaseItem* item = kind == ipTable ? doc.AddBaseTable(10000, 10000, 60000, 30000)
                                             : doc.AddBasePolyText(10000, 50000);
        const TInspectorCell cell = Show(item, kind);
        ASSERT_GE(cell.Row, 0);
        dialogs.Log.clear();
        const TJson before = jsonV;
        EXPECT_EQ(Open(cell), peNone);
        EXPECT_EQ(dialogs.Log, QStringList{QString::fromLatin1(name)});
        EXPECT_EQ(jsonV, before);
    }
}

} // namespace
} // namespace kvt::test
