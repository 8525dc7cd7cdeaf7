// The inspector's editors on a real document, driven by pointer and keyboard events: which
// editor each cell opens, what a click applies, the value repeat, the pointer shape, the keys
// of the in-place editor, the dialogs through scripted services, and screenshots.

#include "core/document/DimStyle.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "draw/tests/inspector/InspectorTesting.h"
#include "vcl/dialogs/EdPoly.h"
#include "vcl/dialogs/EdTable.h"
#include "vcl/dialogs/Mem.h"
#include "vcl/inspector/Inspector.h"
#include "vcl/tests/common/EditDocument.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class InspectorEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        insp = std::make_unique<TVLRInspector>();
        insp->resize(240, 1600);
        insp->show();
        insp->SetVellora(&doc);
        doc.Attach(&edits);
    }
    void TearDown() override {
        doc.Detach(&edits);
        insp.reset();
    }
    // Selects the items and shows their rows.
    void Show(std::initializer_list<TVLRBaseItem*> aItems) {
        doc.ClearSelection(false);
        for (TVLRBaseItem* i : aItems) {
            ASSERT_NE(i, nullptr);
            doc.AddToSelection(i, false);
        }
        doc.ChangeValue(chSelect);
        ASSERT_GT(insp->Rows().RowCount(), 0);
    }
    // The first cell (from row aFrom on) of an editor kind.
    TInspectorCell Find(TKVTInsProp aProp, int32_t aFrom = 0) const {
        const TInspectorRows& r = insp->Rows();
        for (int32_t i = aFrom; i < r.RowCount(); ++i)
            for (int32_t k = 1; k <= JsonInt32(r.Row(i), "N"); ++k)
                if (JsonInt32(r.Row(i), CellKey("Prop", k)) == aProp) return {i, k};
        return {};
    }
    int32_t RowTop(int32_t aRow) const {
        int32_t y = 0;
        for (int32_t i = insp->Rows().fTopIndex; i < aRow; ++i)
            y += JsonInt32(insp->Rows().Row(i), "H");
        return y;
    }
    // The middle of the part of the cell that reacts to a click (or to the pointer).
    QPoint At(TInspectorCell c, bool aPointer = false) const {
        const TJson& row = insp->Rows().Row(c.Row);
        const int y = RowTop(c.Row) + JsonInt32(row, CellKey("TV", c.Cell)) + 4;
        int first = -1, last = -1;
        for (int x = 0; x < insp->viewport()->width(); ++x) {
            const TInspectorHit h = HitCell(insp->Rows(), x, y, insp->viewport()->height(),
                                            aPointer, insp->Options().Contains(ioSelMapImage));
            if (h.Row == c.Row && h.Cell == c.Cell) {
                if (first < 0) first = x;
                last = x;
            } else if (first >= 0) {
                break;
            }
        }
        EXPECT_GE(first, 0) << "cell " << c.Row << "/" << c.Cell << " cannot be hit";
        return QPoint((first + last) / 2, y);
    }
    // The first list cell of an option list with more than one entry.
    TInspectorCell FindOptions() const {
        for (TInspectorCell c = Find(ipList); c.Row >= 0; c = Find(ipList, c.Row + 1)) {
            const TJson& row = insp->Rows().Row(c.Row);
            for (int32_t k = c.Cell; k <= JsonInt32(row, "N"); ++k) {
                if (JsonInt32(row, CellKey("Prop", k)) != ipList) continue;
                const int list = JsonInt32(row, CellKey("List", k));
                if (list == lpFrame || list == lpLine || list == lpAngle || list == lpGridType ||
                    list == lpBoxStyle || list == lpTextPos)
                    return {c.Row, k};
            }
        }
        return {};
    }
    const TJson& Value(TInspectorCell c) const {
        static const TJson none;
        const TJson* v = JsonFind(insp->Rows().Row(c.Row), CellKey("Value", c.Cell));
        return v ? *v : none;
    }
    void Click(QPoint aAt) { QTest::mouseClick(insp->viewport(), Qt::LeftButton, {}, aAt); }
    // The entries of the open list editor.
    QStringList Entries() const {
        QStringList l;
        for (int i = 0; i < insp->ComboList()->count(); ++i)
            l << insp->ComboList()->itemText(i);
        return l;
    }
    void Rebuild() { doc.ChangeValue(chSelect); }
    // The bundled sample opened into the document; the item of that ID.
    static TVLRBaseItem* ItemByID(TVLRBaseLabel& aDoc, const QString& aID) {
        for (int32_t i = 1; i <= aDoc.GetItemsCount(); ++i)
            if (aDoc.GetItem(i)->ID() == aID) return aDoc.GetItem(i);
        return nullptr;
    }
    TVLRBaseItem* OpenSample(const QString& aID) {
        doc.LoadFromFile(QStringLiteral(VELLORA_SAMPLES "/labels.json"));
        return ItemByID(doc, aID);
    }
    // The cell of a row kind and type with that position.
    TInspectorCell CellAt(int32_t aKind, int32_t aType, int32_t aPos) const {
        const TInspectorRows& r = insp->Rows();
        for (int32_t i = 0; i < r.RowCount(); ++i) {
            const TJson& row = r.Row(i);
            if (JsonInt32(row, "Kind") != aKind || (JsonInt32(row, "Type") & 0xFF) != aType)
                continue;
            for (int32_t k = 1; k <= JsonInt32(row, "N"); ++k)
                if (JsonInt32(row, CellKey("P", k)) == aPos) return {i, k};
        }
        return {};
    }
    // The first number cell showing aValue.
    TInspectorCell FindNumber(double aValue) const {
        for (TInspectorCell c = Find(ipFloat); c.Row >= 0; c = Find(ipFloat, c.Row + 1))
            for (int32_t k = c.Cell; k <= JsonInt32(insp->Rows().Row(c.Row), "N"); ++k)
                if (JsonInt32(insp->Rows().Row(c.Row), CellKey("Prop", k)) == ipFloat &&
                    JsonToDouble(Value({c.Row, k})) == aValue)
                    return {c.Row, k};
        return {};
    }
    static std::string Record(TVLRBaseItem* aItem) { return aItem->WriteJson().dump(); }

    TVLRShared doc;
    std::unique_ptr<TVLRInspector> insp;
    TScriptedServices services;
    TDialogServicesScope scope{services};
    TNoticeCounter edits{duInspector, chPropItem};
};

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

TEST_F(InspectorEditTest, KeysTypeIntoTheSelectionOnEnter) {
    TVLRBaseItem* a = doc.AddBaseBarcode(10000, 10000, "400638133393", btEAN13);
    TVLRBaseItem* b = doc.AddBaseBarcode(10000, 40000, "123", btEAN13);
    Show({a, b});
    const TInspectorCell c = Find(ipCode);
    ASSERT_GE(c.Row, 0);
    Click(At(c));
    ASSERT_TRUE(insp->Edit().fEditing);
    const QString start = insp->Edit().sVal;
    QTest::keyClicks(insp.get(), QStringLiteral("A1"));
    EXPECT_EQ(insp->Edit().sVal, start + QStringLiteral("1"));
    QTest::keyClick(insp.get(), Qt::Key_Backspace);
    QTest::keyClick(insp.get(), Qt::Key_Left);
    EXPECT_EQ(insp->Edit().fPos, start.size() - 1);
    EXPECT_EQ(insp->Edit().sVal, start);
    // The double click selects the whole text; typing replaces it, and Enter applies it to
    // every selected item.
    QTest::mouseDClick(insp->viewport(), Qt::LeftButton, {},
                       QPoint(insp->Edit().fX + 5, insp->Edit().fY + 5));
    EXPECT_TRUE(insp->Edit().HasSelection());
    QTest::keyClicks(insp.get(), QStringLiteral("9"));
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("9"));
    EXPECT_NE(JsonString(insp->JsonV(), "txt"), QStringLiteral("9"));
    QTest::keyClick(insp.get(), Qt::Key_Return);
    EXPECT_FALSE(insp->Edit().fEditing);
    EXPECT_EQ(JsonString(insp->JsonV(), "txt"), QStringLiteral("9"));
    EXPECT_EQ(JsonToQString(Value(c)), QStringLiteral("9"));

    // An Alt code in a text cell.
    Show({doc.AddBaseText(10000, 10000)});
    const TInspectorCell t = Find(ipText);
    ASSERT_GE(t.Row, 0);
    Click(At(t));
    ASSERT_TRUE(insp->Edit().fEditing);
    const QString text = insp->Edit().sVal;
    // Alt stays down while the keypad digits go down and up, as a user types the code.
    const auto key = [&](QEvent::Type aType, int aKey, Qt::KeyboardModifiers aMods,
                         const QString& aText) {
        QKeyEvent e(aType, aKey, aMods, aText);
        QApplication::sendEvent(insp.get(), &e);
    };
    key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString());
    for (const char* d : {"2", "3", "3"}) {
        const int k = Qt::Key_0 + (d[0] - '0');
        key(QEvent::KeyPress, k, Qt::AltModifier | Qt::KeypadModifier, QString::fromLatin1(d));
        key(QEvent::KeyRelease, k, Qt::AltModifier | Qt::KeypadModifier, QString::fromLatin1(d));
    }
    key(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, QString());
    EXPECT_EQ(insp->Edit().sVal, text + QStringLiteral("é"));
    // Leaving the inspector applies it.
    insp->ExitControl();
    EXPECT_EQ(JsonToQString(Value(t)), text + QStringLiteral("é"));
}

// The sample's QR code padding set from 2 to 5 in the inspector: the document is modified and
// says so to its undo watcher (the window's title and Quit road), the edit survives a save and
// a new read, and one undo gives back exactly the record, shown in the rows at once.
TEST_F(InspectorEditTest, InspectorEditIsOneUndoStepOfTheDocument) {
    TVLRBaseItem* qr = OpenSample(QStringLiteral("QRCode006"));
    ASSERT_NE(qr, nullptr);
    int events = 0;
    doc.OnUndoRedoEvent = [&](QObject*, bool, bool) { ++events; };
    const std::string before = Record(qr);
    const int32_t undo = doc.UndoCount();
    ASSERT_FALSE(doc.Modified());
    Show({qr});
    const TInspectorCell c = CellAt(1, iyPadding, 1);
    ASSERT_GE(c.Row, 0);
    QTest::mouseDClick(insp->viewport(), Qt::LeftButton, {}, At(c));
    ASSERT_TRUE(insp->Edit().fEditing);
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("2.00"));
    QTest::keyClicks(insp.get(), QStringLiteral("5"));
    // Typing alone changes nothing yet.
    EXPECT_EQ(Record(qr), before);
    EXPECT_EQ(doc.UndoCount(), undo);
    QTest::keyClick(insp.get(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(JsonDouble(qr->WriteJson(), "PaddingX"), 5);
    EXPECT_TRUE(doc.Modified());
    EXPECT_FALSE(doc.IsUndoEmpty());
    EXPECT_GT(events, 0);
    const std::string after = Record(qr);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("edited.json"));
    doc.SaveToFile(file, lfJSON);
    TVLRShared again;
    again.LoadFromFile(file);
    TVLRBaseItem* read = ItemByID(again, QStringLiteral("QRCode006"));
    ASSERT_NE(read, nullptr);
    EXPECT_DOUBLE_EQ(JsonDouble(read->WriteJson(), "PaddingX"), 5);

    doc.Undo();
    EXPECT_EQ(Record(qr), before);
    EXPECT_EQ(doc.UndoCount(), undo);
    EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 2);
    doc.Redo();
    EXPECT_EQ(Record(qr), after);
    EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 5);
    doc.OnUndoRedoEvent = nullptr;
}

// Keys in a number cell holding 10.00, as a line edit takes them: nothing is applied before
// Enter (or leaving the cell), and what is applied is one undo step.
TEST_F(InspectorEditTest, NumberCellKeysEditLikeALineEdit) {
    struct TKeyCase {
        const char* Name;
        QStringList Keys;
        double Value;
        bool Changed;
    };
    const TKeyCase cases[] = {
        {"a digit typed on opening goes behind the number", {"4", "<Enter>"}, 10.004, true},
        {"Backspace deletes", {"<End>", "<Left>", "<Left>", "<Left>", "<BS>", "<Enter>"}, 1, true},
        {"Delete deletes", {"<Home>", "<Right>", "<Del>", "5", "<Enter>"}, 15, true},
        {"End then typing appends", {"<End>", "5", "<Enter>"}, 10.005, true},
        {"the same value changes nothing", {"<End>", "<BS>", "<BS>", "<Enter>"}, 10, false},
        {"Escape restores", {"4", "2", "<Esc>"}, 10, false},
        {"Ctrl+A selects the cell's text", {"<End>", "<CtrlA>", "7", "<Enter>"}, 7, true},
        {"leaving the cell applies", {"<CtrlA>", "3", "<Leave>"}, 3, true},
    };
    for (const TKeyCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TVLRBaseItem* item = doc.AddBaseRectangle(10000, 10000, 30000, 20000);
        Show({item});
        const TInspectorCell c = FindNumber(10);
        ASSERT_GE(c.Row, 0);
        const int32_t undo = doc.UndoCount();
        const std::string before = Record(item);
        Click(At(c));
        ASSERT_TRUE(insp->Edit().fEditing);
        ASSERT_EQ((std::tuple{insp->Edit().sVal, insp->Edit().fPos, insp->Edit().HasSelection()}),
                  (std::tuple{QStringLiteral("10.00"), 5, false}));
        for (const QString& key : k.Keys) {
            if (key == u"<Enter>" || key == u"<Leave>") {
                // Up to here nothing has reached the document.
                EXPECT_EQ(Record(item), before);
                EXPECT_EQ(doc.UndoCount(), undo);
            }
            if (key == u"<Enter>")
                QTest::keyClick(insp.get(), Qt::Key_Return);
            else if (key == u"<Leave>")
                insp->ExitControl();
            else if (key == u"<Esc>")
                QTest::keyClick(insp.get(), Qt::Key_Escape);
            else if (key == u"<End>")
                QTest::keyClick(insp.get(), Qt::Key_End);
            else if (key == u"<Home>")
                QTest::keyClick(insp.get(), Qt::Key_Home);
            else if (key == u"<Left>")
                QTest::keyClick(insp.get(), Qt::Key_Left);
            else if (key == u"<Right>")
                QTest::keyClick(insp.get(), Qt::Key_Right);
            else if (key == u"<BS>")
                QTest::keyClick(insp.get(), Qt::Key_Backspace);
            else if (key == u"<Del>")
                QTest::keyClick(insp.get(), Qt::Key_Delete);
            else if (key == u"<CtrlA>")
                QTest::keyClick(insp.get(), Qt::Key_A, Qt::ControlModifier);
            else
                QTest::keyClicks(insp.get(), key);
        }
        EXPECT_FALSE(insp->Edit().fEditing);
        Rebuild();
        EXPECT_NEAR(JsonToDouble(Value(c)), k.Value, 1e-4);
        if (!k.Changed) {
            EXPECT_EQ(Record(item), before);
            EXPECT_EQ(doc.UndoCount(), undo);
            continue;
        }
        doc.Undo();
        EXPECT_EQ(Record(item), before);
        EXPECT_EQ(doc.UndoCount(), undo);
    }
}

// While a cell is open, its keys edit it and do not run the window's shortcuts for them.
TEST_F(InspectorEditTest, CellKeysDoNotReachTheWindowShortcuts) {
    QAction selectAll(insp.get()), remove(insp.get());
    selectAll.setShortcut(QKeySequence::SelectAll);
    remove.setShortcut(QKeySequence::Delete);
    insp->addAction(&selectAll);
    insp->addAction(&remove);
    QSignalSpy selected(&selectAll, &QAction::triggered), removed(&remove, &QAction::triggered);
    insp->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(insp.get()));
    Show({doc.AddBaseRectangle(10000, 10000, 30000, 20000)});
    // No cell open: the keys are the window's.
    QTest::keyClick(insp.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(insp.get(), Qt::Key_Delete);
    ASSERT_EQ(selected.count(), 1);
    ASSERT_EQ(removed.count(), 1);
    Click(At(FindNumber(10)));
    ASSERT_TRUE(insp->Edit().fEditing);
    QTest::keyClick(insp.get(), Qt::Key_End);
    QTest::keyClick(insp.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(insp->Edit().HasSelection());
    QTest::keyClick(insp.get(), Qt::Key_Delete);
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("0"));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    QTest::keyClick(insp.get(), Qt::Key_Escape);
    EXPECT_FALSE(insp->Edit().fEditing);
}

// Undo and redo of any change show the selection's values again without a new selection,
// and one undo gives back every item an inspector edit changed.
TEST_F(InspectorEditTest, UndoAndRedoShowTheValuesAgain) {
    TVLRBaseItem* a = doc.AddBaseRectangle(10000, 10000, 30000, 20000);
    TVLRBaseItem* b = doc.AddBaseRectangle(10000, 40000, 30000, 50000);
    Show({a});
    const TInspectorCell c = FindNumber(10);
    ASSERT_GE(c.Row, 0);
    a->SetPointX(1, 25);
    Rebuild();
    EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 25);
    doc.Undo();
    EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 10);
    doc.Redo();
    EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 25);

    doc.Undo();
    Show({a, b});
    const TInspectorCell both = FindNumber(10);
    ASSERT_GE(both.Row, 0);
    const std::string beforeA = Record(a), beforeB = Record(b);
    const int32_t undo = doc.UndoCount();
    QTest::mouseDClick(insp->viewport(), Qt::LeftButton, {}, At(both));
    QTest::keyClicks(insp.get(), QStringLiteral("4"));
    QTest::keyClick(insp.get(), Qt::Key_Return);
    EXPECT_FLOAT_EQ(a->GetPointX(1), 4);
    EXPECT_FLOAT_EQ(b->GetPointX(1), 4);
    doc.Undo();
    EXPECT_EQ(Record(a), beforeA);
    EXPECT_EQ(Record(b), beforeB);
    EXPECT_EQ(doc.UndoCount(), undo);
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

// Rows stand for the selection of the document they were built from: once the inspector
// watches another document, neither a press where a cell was nor typing into an editor left
// open may reach that document's items.
TEST_F(InspectorEditTest, AnotherDocumentTakesNoEditsOfTheRowsShown) {
    TVLRShared other;
    TVLRBaseItem* theirs = other.AddBaseRectangle(10000, 10000, 30000, 20000);
    other.AddToSelection(theirs, false);
    const TJson before = theirs->WriteJson();
    Show({doc.AddBaseRectangle(10000, 10000, 30000, 20000)});
    const TInspectorCell toggle = Find(ipBool);
    const TInspectorCell number = Find(ipFloat);
    ASSERT_GE(toggle.Row, 0);
    ASSERT_GE(number.Row, 0);
    const QPoint at = At(toggle);
    Click(At(number));
    ASSERT_TRUE(insp->Edit().fEditing);
    insp->SetVellora(&other);
    EXPECT_EQ(insp->Rows().RowCount(), 0);
    EXPECT_FALSE(insp->Edit().fEditing);
    QTest::keyClicks(insp.get(), QStringLiteral("5"));
    Click(at);
    EXPECT_EQ(theirs->WriteJson(), before);
    // Its own notices show its rows again.
    other.ChangeValue(chSelect);
    EXPECT_GT(insp->Rows().RowCount(), 0);
    insp->SetVellora(nullptr);
}

// The list box belongs to the cell it was opened on: when the rows move under it, it closes
// as the in-place editor does, and the rows shown take the next press.
TEST_F(InspectorEditTest, ScrollingClosesTheListBox) {
    const auto wheel = [&] {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(insp->viewport(), &e);
    };
    const auto step = [&] {
        insp->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    };
    for (const std::function<void()>& scroll : {std::function<void()>(wheel), {step}}) {
        insp->resize(240, 1600);
        Show({doc.AddBaseRectangle(10000, 10000, 30000, 20000)});
        const TInspectorCell c = FindOptions();
        ASSERT_GE(c.Row, 0);
        ASSERT_LT(c.Row + 1, insp->Rows().RowCount());
        // Tall enough for the list cell's row, too short for the next one: the bar shows.
        insp->resize(240, RowTop(c.Row) + JsonInt32(insp->Rows().Row(c.Row), "H") + 1);
        ASSERT_TRUE(insp->Rows().GetVertScrollBarVisible());
        Click(At(c));
        ASSERT_TRUE(insp->ComboList()->isVisible());
        const int32_t top = insp->Rows().fTopIndex;
        scroll();
        ASSERT_NE(insp->Rows().fTopIndex, top);
        EXPECT_FALSE(insp->ComboList()->isVisible());
    }
}

// The mouse does not move the open text editor's caret: a click and a drag inside it leave
// caret and selection; a double click selects the whole text. Ctrl+Z takes back the cell's
// typing and, with none left, is the window's undo.
TEST_F(InspectorEditTest, TextCellIgnoresPressesAndTakesUndo) {
    QAction undo(insp.get());
    undo.setShortcut(QKeySequence::Undo);
    insp->addAction(&undo);
    QSignalSpy undone(&undo, &QAction::triggered);
    insp->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(insp.get()));
    Show({doc.AddBaseText(10000, 10000)});
    const TInspectorCell c = Find(ipText);
    ASSERT_GE(c.Row, 0);
    Click(At(c));
    QTest::keyClick(insp.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(insp.get(), QStringLiteral("alpha beta"));
    QTest::keyClick(insp.get(), Qt::Key_Return);
    Click(At(c));
    ASSERT_EQ(insp->Edit().sVal, QStringLiteral("alpha beta"));
    const TDataEdit& e = insp->Edit();
    const QFontMetricsF metrics(insp->EditFont());
    const auto boundary = [&](int aPos, int aShift) {
        return QPoint(e.fX + 2 + qRound(metrics.horizontalAdvance(e.sVal.left(aPos))) + aShift,
                      e.fY + e.fH / 2);
    };
    // The caret where the editor opened it, at the end, with nothing selected.
    const auto caret = [&] { return std::tuple{e.fPos, e.SelStart(), e.SelEnd()}; };
    const auto opened = caret();
    ASSERT_EQ(opened, (std::tuple{10, 10, 10}));
    Click(boundary(3, 1));
    EXPECT_EQ(caret(), opened);
    QTest::mousePress(insp->viewport(), Qt::LeftButton, {}, boundary(1, -1));
    QMouseEvent move(QEvent::MouseMove, QPointF(boundary(4, 1)),
                     insp->viewport()->mapToGlobal(QPointF(boundary(4, 1))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(insp->viewport(), &move);
    QTest::mouseRelease(insp->viewport(), Qt::LeftButton, {}, boundary(4, 1));
    EXPECT_EQ(caret(), opened);
    QTest::mouseDClick(insp->viewport(), Qt::LeftButton, {}, boundary(8, 0));
    EXPECT_EQ((std::pair{e.SelStart(), e.SelEnd()}), (std::pair{0, 10}));
    QTest::keyClick(insp.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("alpha beta"));
    QTest::keyClicks(insp.get(), QStringLiteral("X"));
    EXPECT_EQ(e.sVal, QStringLiteral("X"));
    QTest::keyClick(insp.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.sVal, QStringLiteral("alpha beta"));
    EXPECT_EQ(undone.count(), 0);
    QTest::keyClick(insp.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone.count(), 1);
    EXPECT_TRUE(e.fEditing);
}

// Keys reach the open text cell through the widget's events: Shift+Home selects, typing replaces
// it, Left (Shift held too) goes one back from the caret dropping a selection, Ctrl+Backspace is
// Backspace; the cell's own Undo and Redo. A press inside the open cell, with Shift or as a drag,
// moves no caret and selects nothing; a double click selects all. Enter applies what it shows.
TEST_F(InspectorEditTest, TextCellKeysReachTheEditorAsALineEditsDo) {
    insp->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(insp.get()));
    Show({doc.AddBaseText(10000, 10000)});
    const TInspectorCell c = Find(ipText);
    ASSERT_GE(c.Row, 0);
    Click(At(c));
    ASSERT_TRUE(insp->Edit().fEditing);
    const TDataEdit& e = insp->Edit();
    const auto state = [&] {
        return std::tuple{e.sVal, e.fPos, e.HasSelection() ? e.SelStart() : -1,
                          e.HasSelection() ? e.SelEnd() : -1};
    };
    QTest::keyClick(insp.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(insp.get(), QStringLiteral("alpha beta"));
    QTest::keyClick(insp.get(), Qt::Key_Left);
    QTest::keyClick(insp.get(), Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(state(), std::tuple(QStringLiteral("alpha beta"), 0, 0, 9));
    QTest::keyClicks(insp.get(), QStringLiteral("X"));
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Xa"), 1, -1, -1));
    QTest::keyClick(insp.get(), Qt::Key_End);
    QTest::keyClicks(insp.get(), QStringLiteral(" gamma"));
    QTest::keyClick(insp.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(insp.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(insp.get(), Qt::Key_Left);
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Xa gamma"), 5, -1, -1));
    QTest::keyClick(insp.get(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Xa gmma"), 4, -1, -1));
    QTest::keyClick(insp.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Xa gamma"), 5, -1, -1));
    QTest::keyClick(insp.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Xa gmma"), 4, -1, -1));

    const QFontMetricsF metrics(insp->EditFont());
    const auto boundary = [&](int aPos) {
        return QPoint(e.fX + 2 + qRound(metrics.horizontalAdvance(e.sVal.left(aPos))),
                      e.fY + e.fH / 2);
    };
    const auto unmoved = std::tuple(QStringLiteral("Xa gmma"), 4, -1, -1);
    Click(boundary(1));
    EXPECT_EQ(state(), unmoved);
    QTest::mouseClick(insp->viewport(), Qt::LeftButton, Qt::ShiftModifier, boundary(4));
    EXPECT_EQ(state(), unmoved);
    QTest::mousePress(insp->viewport(), Qt::LeftButton, {}, boundary(0));
    QMouseEvent move(QEvent::MouseMove, QPointF(boundary(5)),
                     insp->viewport()->mapToGlobal(QPointF(boundary(5))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(insp->viewport(), &move);
    QTest::mouseRelease(insp->viewport(), Qt::LeftButton, {}, boundary(5));
    EXPECT_EQ(state(), unmoved);
    QTest::mouseDClick(insp->viewport(), Qt::LeftButton, {}, boundary(4));
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Xa gmma"), 7, 0, 7));
    QTest::keyClicks(insp.get(), QStringLiteral("Y"));
    QTest::keyClick(insp.get(), Qt::Key_Return);
    EXPECT_FALSE(e.fEditing);
    EXPECT_EQ(JsonToQString(Value(c)), QStringLiteral("Y"));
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
