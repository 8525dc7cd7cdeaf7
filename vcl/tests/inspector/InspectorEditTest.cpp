// The inspector's editors on a real document, driven by pointer events: which editor each cell
// opens, what a click applies, the value repeat, the pointer shape, the list entries, the dialogs
// through scripted services, and a screenshot.

#include "core/document/items/DimStyle.h"
#include "vcl/dialogs/EdPoly.h"
#include "vcl/dialogs/EdTable.h"
#include "vcl/dialogs/Mem.h"
#include "vcl/tests/inspector/InspectorEditTesting.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TEST_F(InspectorEditTest, ColourKeepsItsAlphaAndCancelChangesNothing) {
    Show({doc.AddBaseRectangle(10000, 10000, 30000, 20000)});
    TInspectorCell c = Find(ipColor);
    ASSERT_GE(c.Row, 0);
    const TJson& row = insp->Rows().Row(c.Row);
    doc.UpdateProp(ipColor, JsonInt32(row, "Kind"), JsonInt32(row, "Type"),
                   JsonInt32(row, CellKey("P", c.Cell)), TJson{{"i64", 0x80112233}});
    Rebuild();
    ASSERT_EQ(JsonInt64(insp->Rows().Row(c.Row), CellKey("Value", c.Cell)), 0x80112233);
    const QByteArray before = JsonToUtf8(doc.Select()->WriteJson());
    edits.Count = 0;
    Click(At(c));
    EXPECT_EQ(services.Log, QStringList{QStringLiteral("Color #112233")});
    EXPECT_EQ(edits.Count, 0);
    EXPECT_EQ(JsonToUtf8(doc.Select()->WriteJson()), before);

    services.Color = QColor(0x44, 0x55, 0x66);
    Click(At(c));
    EXPECT_EQ(JsonToInt64(Value(c)), 0x80445566);
    EXPECT_EQ(JsonInt64(insp->JsonV(), "i64"), 0x80445566);
    Rebuild();
    EXPECT_EQ(JsonToInt64(Value(c)), 0x80445566);
}

TEST_F(InspectorEditTest, BooleanClickedTwiceAppliesTrueThenFalse) {
    Show({doc.AddBaseRectangle(10000, 10000, 30000, 20000)});
    const TInspectorCell c = Find(ipBool);
    ASSERT_GE(c.Row, 0);
    const bool start = JsonToBool(Value(c));
    Click(At(c));
    EXPECT_EQ(JsonToBool(Value(c)), !start);
    Click(At(c));
    EXPECT_EQ(JsonToBool(Value(c)), start);
    EXPECT_EQ(edits.Count, 2);
    Rebuild();
    EXPECT_EQ(JsonToBool(Value(c)), start);
}

TEST_F(InspectorEditTest, ListAppliesTheSameEntryToSeveralItems) {
    TVLRBaseItem* a = doc.AddBaseRectangle(10000, 10000, 30000, 20000);
    TVLRBaseItem* b = doc.AddBaseRectangle(50000, 10000, 30000, 20000);
    for (const int selected : {1, 2}) {
        SCOPED_TRACE(selected);
        if (selected == 1)
            Show({a});
        else
            Show({a, b});
        const TInspectorCell c = FindOptions();
        ASSERT_GE(c.Row, 0);
        Click(At(c));
        QComboBox* combo = insp->ComboList();
        ASSERT_TRUE(combo->isVisible());
        ASSERT_GT(combo->count(), 1);
        EXPECT_EQ(combo->currentIndex(), JsonToInt32(Value(c)));
        edits.Count = 0;
        emit combo->activated(combo->currentIndex());
        EXPECT_FALSE(combo->isVisible());
        EXPECT_EQ(edits.Count, selected == 1 ? 0 : 1);
    }
    // A typed text naming no entry applies nothing; one naming an entry applies its index.
    Show({a});
    const TInspectorCell c = FindOptions();
    Click(At(c));
    QComboBox* combo = insp->ComboList();
    if (combo->isEditable()) {
        edits.Count = 0;
        combo->lineEdit()->setText(QStringLiteral("no such entry"));
        emit combo->lineEdit()->textEdited(combo->lineEdit()->text());
        EXPECT_EQ(edits.Count, 0);
        EXPECT_TRUE(combo->isVisible());
        const int other = JsonToInt32(Value(c)) == 1 ? 0 : 1;
        combo->lineEdit()->setText(combo->itemText(other));
        emit combo->lineEdit()->textEdited(combo->lineEdit()->text());
        EXPECT_EQ(edits.Count, 1);
        EXPECT_EQ(JsonToInt32(Value(c)), other);
    }
}

TEST_F(InspectorEditTest, MemoAppliesOnlyAChangedText) {
    Show({doc.AddBaseParagraph(10000, 10000, 60000, 30000)});
    const TInspectorCell c = Find(ipMemo);
    ASSERT_GE(c.Row, 0);
    QSize shown;
    int modal = -1;
    services.OnExec = [&](QDialog& d) {
        shown = d.frameGeometry().size();
        modal = doc.ModalEditCount();
        EXPECT_EQ(fMem, &d);
        return int(QDialog::Accepted);
    };
    Click(At(c));
    EXPECT_EQ(edits.Count, 0);
    EXPECT_EQ(modal, 1);
    EXPECT_EQ(doc.ModalEditCount(), 0);
    EXPECT_EQ(fMem, nullptr);
    EXPECT_LT(shown.width(), 600);
    services.OnExec = [&](QDialog& d) {
        static_cast<TfMem&>(d).MemText->setPlainText(QStringLiteral("two\nlines"));
        return int(QDialog::Accepted);
    };
    Click(At(c));
    EXPECT_EQ(edits.Count, 1);
    EXPECT_EQ(JsonToQString(Value(c)), QStringLiteral("two\nlines"));
    // Cancelled: nothing.
    services.OnExec = [](QDialog& d) {
        static_cast<TfMem&>(d).MemText->setPlainText(QStringLiteral("other"));
        return int(QDialog::Rejected);
    };
    Click(At(c));
    EXPECT_EQ(edits.Count, 1);

    // A rich-text item opens the full-size memo.
    Show({doc.AddBaseRichText(10000, 40000, 60000, 60000)});
    const TInspectorCell r = Find(ipMemo);
    ASSERT_GE(r.Row, 0);
    services.OnExec = [&](QDialog& d) {
        shown = static_cast<TfMem&>(d).size();
        return int(QDialog::Rejected);
    };
    Click(At(r));
    EXPECT_EQ(shown, QSize(666, 437));
}

TEST_F(InspectorEditTest, PictureAndMapButtons) {
    QTemporaryDir dir;
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(Qt::red);
    const QString first = dir.filePath(QStringLiteral("a.png"));
    const QString second = dir.filePath(QStringLiteral("b.png"));
    ASSERT_TRUE(img.save(first) && img.save(second));
    doc.SetOpenImgFolder(dir.path());
    Show({doc.AddBaseImage(10000, 10000, 20000, 20000, false, first)});
    const TInspectorCell c = Find(ipImage);
    ASSERT_GE(c.Row, 0);
    const int y = At(c).y();
    const int W = insp->viewport()->width();
    const int B = W - ScalePos(24, insp->Rows().fDPIX);
    // Left of the picture button nothing opens.
    Click(QPoint(B - 4, y));
    EXPECT_TRUE(services.Log.isEmpty());
    services.Picture = second;
    Click(QPoint(B + 4, y));
    EXPECT_EQ(services.Log, QStringList{QStringLiteral("Picture ") + dir.path()});
    EXPECT_EQ(JsonString(insp->JsonV(), "txt"), second);
    EXPECT_EQ(edits.Count, 1);

    // With map images the map button lies left of the picture button.
    insp->SetOptions({ioSelMapImage});
    services.Log.clear();
    services.MapOk = true;
    services.OnMap = [&](TVLRBaseLabel& d) { d.Mapping()->SetFileName(first); };
    Click(QPoint(B - 10, y));
    EXPECT_EQ(services.Log, QStringList{QStringLiteral("Map 0x0")});
    EXPECT_TRUE(insp->ImgMap());
    EXPECT_EQ(JsonString(insp->JsonV(), "txt"), first);
    Click(QPoint(B + 4, y));
    EXPECT_FALSE(insp->ImgMap());
    EXPECT_EQ(services.Log.last(), QStringLiteral("Picture ") + dir.path());
}

TEST_F(InspectorEditTest, NumberEditorStepsAndRepeats) {
    Show({doc.AddBaseRectangle(10000, 10000, 30000, 20000)});
    const TInspectorCell c = Find(ipFloat);
    ASSERT_GE(c.Row, 0);
    Click(At(c));
    const TDataEdit& e = insp->Edit();
    ASSERT_TRUE(e.fEditing);
    EXPECT_EQ(e.fType, intFloat);
    EXPECT_EQ((TInspectorCell{e.fApos, e.fAnum}), c);
    const float start = e.fVal, inc = e.fInc;
    ASSERT_GT(inc, 0);
    // The spin arrows are the rightmost 12 pixels: upper half up, lower half down.
    QTest::mousePress(insp->viewport(), Qt::LeftButton, {}, QPoint(e.fX + e.fW - 4, e.fY + 2));
    EXPECT_FLOAT_EQ(insp->Edit().fVal, start + inc);
    EXPECT_TRUE(insp->Timer().isActive());
    EXPECT_EQ(insp->Timer().interval(), 100);
    EXPECT_EQ(insp->TypeTimer(), ttNumUp);
    insp->OnTimer();
    EXPECT_FLOAT_EQ(insp->Edit().fVal, start + 2 * inc);
    EXPECT_NEAR(JsonToSingle(Value(c)), start + 2 * inc, 1e-3);
    QTest::mouseRelease(insp->viewport(), Qt::LeftButton, {}, QPoint(e.fX + e.fW - 4, e.fY + 2));
    EXPECT_FALSE(insp->Timer().isActive());
    QTest::mousePress(insp->viewport(), Qt::LeftButton, {},
                      QPoint(e.fX + e.fW - 4, e.fY + e.fH - 2));
    EXPECT_EQ(insp->TypeTimer(), ttNumDown);
    EXPECT_FLOAT_EQ(insp->Edit().fVal, start + inc);
    QTest::mouseRelease(insp->viewport(), Qt::LeftButton, {}, QPoint(e.fX + e.fW - 4, e.fY + 2));
    // A click inside the editor, left of the arrows, does nothing.
    const TDataEdit before = insp->Edit();
    Click(QPoint(e.fX + 3, e.fY + 3));
    EXPECT_EQ(insp->Edit().sVal, before.sVal);
    EXPECT_TRUE(insp->Edit().fEditing);

    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(
        insp->grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/inspector_number_editor.png")));

    // After losing the focus no editor is shown and the state is reset.
    insp->ExitControl();
    EXPECT_FALSE(insp->Edit().fEditing);
    EXPECT_EQ(insp->Edit().fX, -1);
    EXPECT_TRUE(insp->Edit().sVal.isEmpty());
    // A row scrolled out above the first one shown opens nothing.
    insp->Rows().fTopIndex = c.Row + 1;
    insp->Edit(c.Row, c.Cell);
    EXPECT_FALSE(insp->Edit().fEditing);
}

TEST_F(InspectorEditTest, PointerShapes) {
    Show({doc.AddBaseRectangle(10000, 10000, 30000, 20000)});
    const auto move = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, insp->viewport()->mapToGlobal(p), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(insp->viewport(), &e);
        return insp->viewport()->cursor().shape();
    };
    EXPECT_EQ(move(At(Find(ipBool), true)), Qt::PointingHandCursor);
    EXPECT_EQ(move(At(Find(ipColor), true)), Qt::PointingHandCursor);
    insp->viewport()->setCursor(Qt::IBeamCursor);
    EXPECT_EQ(move(At(Find(ipFloat))), Qt::IBeamCursor);
    EXPECT_EQ(move(QPoint(5, insp->Rows().fContentHeight + 200)), Qt::ArrowCursor);
    insp->Rows().Clear();
    insp->viewport()->setCursor(Qt::IBeamCursor);
    EXPECT_EQ(move(QPoint(50, 10)), Qt::ArrowCursor);
}

TEST_F(InspectorEditTest, AlignmentButtonsApplyOnlyAChange) {
    Show({doc.AddBaseText(10000, 10000)});
    TInspectorCell c = Find(ipAlignHorz);
    if (c.Row < 0) c = Find(ipAlignHorzVert);
    ASSERT_GE(c.Row, 0);
    const auto kind =
        static_cast<TKVTInsProp>(JsonInt32(insp->Rows().Row(c.Row), CellKey("Prop", c.Cell)));
    const int32_t now = JsonInt32(insp->Rows().Row(c.Row), "Value1");
    const int32_t other = now == 0 ? 1 : 0;
    int x = -1;
    for (int px = 0; px < insp->viewport()->width() && x < 0; ++px)
        if (AlignButtonAt(insp->Rows(), kind, px) == other) x = px;
    ASSERT_GE(x, 0);
    const int y = RowTop(c.Row) + JsonInt32(insp->Rows().Row(c.Row), CellKey("TV", c.Cell)) + 6;
    Click(QPoint(x, y));
    EXPECT_EQ(edits.Count, 1);
    EXPECT_EQ(JsonInt32(insp->Rows().Row(c.Row), "Value1"), other);
    Click(QPoint(x, y));
    EXPECT_EQ(edits.Count, 1);
}

TEST_F(InspectorEditTest, DocumentNotEditableOpensNothing) {
    Show({doc.AddBaseRectangle(10000, 10000, 30000, 20000)});
    const TInspectorCell colour = Find(ipColor), flag = Find(ipBool);
    doc.SetEditable(false);
    services.Color = QColor(Qt::green);
    Click(At(colour));
    Click(At(flag));
    EXPECT_TRUE(services.Log.isEmpty());
    // Asked directly, the document applies nothing: row and editor stay as they were.
    const TJson row = insp->Rows().Row(flag.Row);
    insp->PropEditor(flag.Row, flag.Cell);
    insp->PropEditor(colour.Row, colour.Cell);
    EXPECT_EQ(insp->Rows().Row(flag.Row), row);
    EXPECT_EQ(edits.Count, 0);
}

TEST_F(InspectorEditTest, TableAndPolyTextCellsHoldTheDocumentWhileOpen) {
    Show({doc.AddBaseTable(10000, 10000, 60000, 30000)});
    const TInspectorCell t = Find(ipTable);
    ASSERT_GE(t.Row, 0);
    int held = -1;
    bool formSet = false;
    services.OnExec = [&](QDialog& d) {
        held = doc.ModalEditCount();
        formSet = fEdTable == &d;
        return int(QDialog::Rejected);
    };
    Click(At(t));
    EXPECT_EQ(held, 1);
    EXPECT_TRUE(formSet);
    EXPECT_EQ(fEdTable, nullptr);
    EXPECT_EQ(doc.ModalEditCount(), 0);

    auto* poly = doc.AddBasePolyText(10000, 50000);
    Show({poly});
    const TInspectorCell p = Find(ipPolyText);
    ASSERT_GE(p.Row, 0);
    services.Inputs = {QStringLiteral("X")};
    services.OnExec = [&](QDialog& d) {
        formSet = fEdPoly == &d;
        held = doc.ModalEditCount();
        return int(QDialog::Rejected);
    };
    held = -1;
    Click(At(p));
    EXPECT_EQ(held, 1);
    EXPECT_TRUE(formSet);
    EXPECT_EQ(fEdPoly, nullptr);
}

// The list editor's entries and selection per list kind: layer names by index, fonts from
// the document's event by name (with the document's own families added).
TEST_F(InspectorEditTest, ListEntriesPerKind) {
    doc.AddLayer()->SetName(QStringLiteral("Second"));
    doc.OnGetFontListEvent = [](QObject*, QStringList& aList) {
        aList = {QStringLiteral("Arial"), QStringLiteral("Courier New")};
    };
    Show({doc.AddBaseText(10000, 10000)});
    const TInspectorCell layer = ListCell(insp->Rows(), lpLayer);
    ASSERT_GE(layer.Row, 0);
    Click(At(layer));
    EXPECT_EQ(Entries().size(), 2);
    EXPECT_EQ(Entries().last(), QStringLiteral("Second"));
    EXPECT_EQ(insp->ComboList()->currentIndex(), JsonToInt32(Value(layer)));
    edits.Count = 0;
    insp->ComboList()->setCurrentIndex(1);
    emit insp->ComboList()->activated(1);
    EXPECT_EQ(edits.Count, 1);
    EXPECT_EQ(JsonToInt32(Value(layer)), 1);

    const TInspectorCell font = ListCell(insp->Rows(), lpFont);
    ASSERT_GE(font.Row, 0);
    Click(At(font));
    EXPECT_EQ(Entries(), (QStringList{"Arial", "Courier New"}));
    EXPECT_EQ(insp->ComboList()->currentText(), JsonToQString(Value(font)));
    insp->ComboList()->setCurrentIndex(1);
    emit insp->ComboList()->activated(1);
    EXPECT_EQ(JsonToQString(Value(font)), QStringLiteral("Courier New"));
    // A family the list does not name (a document's "Arial" drawn by its metric twin) is
    // added in its place and shown, never an empty box.
    doc.OnGetFontListEvent = [](QObject*, QStringList& aList) {
        aList = {QStringLiteral("Verdana")};
    };
    Click(At(font));
    EXPECT_EQ(insp->ComboList()->currentText(), QStringLiteral("Courier New"));
    EXPECT_TRUE(Entries().contains(QStringLiteral("Verdana")));
}

// The dimension-style list of a dimension offers the document's styles and picks by index; the
// data list of a table offers the details of the selected data source and picks by name.
TEST_F(InspectorEditTest, DimensionStyleAndDetailListsOfferTheDocumentsNames) {
    doc.SetEditorMode(emDrawing);
    TVLRDimStyle::Create(&doc, true)->SetName(QStringLiteral("Architectural"));
    QStringList styles;
    doc.GetDimStylesNames(styles);
    ASSERT_EQ(styles.size(), 2);
    Show({doc.AddBaseDim(10000, 10000, 60000, 10000, 60000, 20000)});
    const TInspectorCell style = ListCell(insp->Rows(), lpDimStyle);
    ASSERT_GE(style.Row, 0);
    Click(At(style));
    EXPECT_EQ(Entries(), styles);
    EXPECT_EQ(insp->ComboList()->currentIndex(), JsonToInt32(Value(style)));
    edits.Count = 0;
    insp->ComboList()->setCurrentIndex(1);
    emit insp->ComboList()->activated(1);
    EXPECT_EQ(edits.Count, 1);
    EXPECT_EQ(JsonToInt32(Value(style)), 1);

    AddDetailSource(doc);
    Show({doc.AddBaseTable(10000, 40000, 80000, 30000)});
    const TInspectorCell data = ListCell(insp->Rows(), lpDetail);
    ASSERT_GE(data.Row, 0);
    Click(At(data));
    EXPECT_EQ(Entries(), (QStringList{"Lines", "Notes"}));
    insp->ComboList()->setCurrentIndex(1);
    emit insp->ComboList()->activated(1);
    EXPECT_EQ(JsonToQString(Value(data)), QStringLiteral("Notes"));
}

TEST_F(InspectorEditTest, ListEditorScreenshot) {
    Show({doc.AddBaseRectangle(10000, 10000, 30000, 20000)});
    const TInspectorCell c = FindOptions();
    ASSERT_GE(c.Row, 0);
    Click(At(c));
    ASSERT_TRUE(insp->ComboList()->isVisible());
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(
        insp->grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/inspector_list_editor.png")));
}

} // namespace
} // namespace kvt::test
