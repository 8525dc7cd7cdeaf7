// The Quick inspector in a window over a real document: QML declaration, rows per notice,
// scrolling, pointer and keyboard sessions that edit the selection, and screenshots.

#include "fmx/inspector/InspectorFMX.h"

#include "core/document/items/DimStyle.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "draw/tests/document/SharedFixture.h"
#include "draw/tests/inspector/InspectorTesting.h"
#include "fmx/tests/common/QmlTesting.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const char* const kWindow = "import QtQuick\n"
                            "import QtQuick.Window\n"
                            "import Vellora\n"
                            "Window {\n"
                            "  width: 240; height: 600; visible: true\n"
                            "  property alias doc: d\n"
                            "  property alias insp: i\n"
                            "  VelloraDocument { id: d }\n"
                            "  VelloraInspector { id: i; vellora: d; height: 600 }\n"
                            "}\n";

// Counts the value edits the document reports.
class TNoticeCounterFMX : public TVLRObserver {
public:
    explicit TNoticeCounterFMX(TVLRBaseLabel& aDoc) { Watch(&aDoc); }
    ~TNoticeCounterFMX() override { Watch(nullptr); }
    TKVDestUpdate TypeDest() const override { return duInspector; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue&) override {
        if (aChange == chPropItem) ++Count;
    }
    int Count = 0;
};

// A key through the window system, as a user's would come, so the window's shortcuts see it.
// QTest::keyClick does the same but then casts qApp to QApplication whenever Qt Widgets is
// linked, which a Quick program's QGuiApplication is not.
void WindowKey(QWindow* aWindow, Qt::Key aKey, Qt::KeyboardModifiers aMods = Qt::NoModifier) {
    const char ascii = QTest::keyToAscii(aKey);
    const QString text = ascii ? QString(QChar::fromLatin1(ascii)) : QString();
    qt_handleKeyEvent(aWindow, QEvent::KeyPress, aKey, aMods, text);
    QCoreApplication::processEvents();
    qt_handleKeyEvent(aWindow, QEvent::KeyRelease, aKey, aMods, text);
    QCoreApplication::processEvents();
}

class InspectorFMXTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        ASSERT_TRUE(QmlSmoke(engine, QString::fromLatin1(kWindow), root));
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_NE(window, nullptr);
        doc = qobject_cast<TVelloraFMX*>(root->property("doc").value<QObject*>());
        insp = qobject_cast<TVLRInspectorFMX*>(root->property("insp").value<QObject*>());
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(insp, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    void Show(std::initializer_list<TVLRBaseItem*> aItems) {
        doc->ClearSelection(false);
        for (TVLRBaseItem* i : aItems)
            doc->AddToSelection(i, false);
        doc->ChangeValue(chSelect);
    }
    TInspectorCell Find(TKVTInsProp aProp, int32_t aFrom = 0) const {
        const TInspectorRows& r = insp->Rows();
        for (int32_t i = aFrom; i < r.RowCount(); ++i)
            for (int32_t k = 1; k <= JsonInt32(r.Row(i), "N"); ++k)
                if (JsonInt32(r.Row(i), CellKey("Prop", k)) == aProp) return {i, k};
        return {};
    }
    const TJson& Value(TInspectorCell c) const {
        static const TJson none;
        const TJson* v = JsonFind(insp->Rows().Row(c.Row), CellKey("Value", c.Cell));
        return v ? *v : none;
    }
    // The middle of the part of a cell that takes a press, in window coordinates.
    QPoint At(TInspectorCell c) const {
        const TInspectorRows& r = insp->Rows();
        int32_t y = 0;
        for (int32_t i = r.fTopIndex; i < c.Row; ++i)
            y += JsonInt32(r.Row(i), "H");
        y += JsonInt32(r.Row(c.Row), CellKey("TV", c.Cell)) + 4;
        int first = -1, last = -1;
        for (int x = 0; x < 240; ++x) {
            const TInspectorHit h = HitCell(r, x, y, static_cast<int32_t>(insp->height()), false,
                                            insp->Options().Contains(ioSelMapImage), true);
            if (h.Row == c.Row && h.Cell == c.Cell) {
                if (first < 0) first = x;
                last = x;
            } else if (first >= 0) {
                break;
            }
        }
        EXPECT_GE(first, 0) << "cell " << c.Row << "/" << c.Cell << " cannot be pressed";
        return insp->mapToScene(QPointF((first + last) / 2, y)).toPoint();
    }
    // Mouse events straight to the window: Qt Test's mouse helpers take the application for
    // a widget one.
    void Mouse(QEvent::Type aType, QPoint aAt, Qt::KeyboardModifiers aMods = {}) {
        const Qt::MouseButtons held =
            aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(aType, QPointF(aAt), QPointF(aAt), window->mapToGlobal(QPointF(aAt)),
                      Qt::LeftButton, held, aMods);
        QGuiApplication::sendEvent(window, &e);
    }
    void Press(QPoint aAt) { Mouse(QEvent::MouseButtonPress, aAt); }
    void Release(QPoint aAt) { Mouse(QEvent::MouseButtonRelease, aAt); }
    void Click(QPoint aAt) {
        Press(aAt);
        Release(aAt);
    }
    // As the platform reports one: press, release, press, double click, release.
    void DoubleClick(QPoint aAt) {
        Click(aAt);
        Press(aAt);
        Mouse(QEvent::MouseButtonDblClick, aAt);
        Release(aAt);
    }
    void Type(const QString& aText) {
        for (const QChar c : aText) {
            const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(window, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(window, &release);
        }
    }
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aMods = {}) {
        QKeyEvent press(QEvent::KeyPress, aKey, aMods);
        QGuiApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, aKey, aMods);
        QGuiApplication::sendEvent(window, &release);
    }

    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
    TVelloraFMX* doc = nullptr;
    TVLRInspectorFMX* insp = nullptr;
};

TEST(InspectorFMXSmokeTest, DeclaredInQmlAndMadeInCode) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    ASSERT_TRUE(QmlSmoke(engine,
                         QStringLiteral("import QtQuick\nimport Vellora\n"
                                        "Item { VelloraDocument { id: doc }\n"
                                        "  VelloraInspector { objectName: \"i\"; vellora: doc; "
                                        "width: 500; inspectProp: 3 } }\n"),
                         root));
    auto* insp = root->findChild<TVLRInspectorFMX*>(QStringLiteral("i"));
    ASSERT_NE(insp, nullptr);
    EXPECT_EQ(insp->width(), 500);
    EXPECT_NE(insp->vellora(), nullptr);
    EXPECT_EQ(insp->inspectProp(), 3u);
    EXPECT_NE(insp->ScrollBar(), nullptr);
    EXPECT_NE(insp->ComboList(), nullptr);
    // Loaded: the palette's colours.
    EXPECT_EQ(insp->valueColor(), QGuiApplication::palette().color(QPalette::Text));

    // Made in code: the constructor's colours, its own fonts and visible button faces.
    TVLRInspectorFMX code;
    EXPECT_EQ(code.valueColor().rgba(), 0xFF0000FFu);
    EXPECT_EQ(code.backColor().rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(code.ValueFont().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(code.ValueFont().pixelSize(), 11);
    EXPECT_NE(code.PaintColors().But.alpha(), 0);
    EXPECT_EQ(code.options(), TKVInspectorOptions({ioEditTextOnCreate, ioMouseWheel}).Mask());
    EXPECT_FALSE(TKVTInpectorTypes::FromMask(code.inspectProp()).Contains(iyNutriScore));
    EXPECT_EQ(code.width(), 240);
    code.setWidth(300);
    EXPECT_EQ(code.width(), 300);
}

TEST_F(InspectorFMXTest, RowsFollowTheSelectionAndTheNotices) {
    TVLRBaseItem* line = doc->AddBaseLine(10000, 10000, 50000, 10000);
    TVLRBaseItem* rect = doc->AddBaseRectangle(10000, 20000, 30000, 20000);
    Show({line});
    const TJson lineRows = insp->Rows().Rows();
    Show({rect});
    const TJson rectRows = insp->Rows().Rows();
    Show({line, rect});
    // Only groups both offer; shared rows are the line's own, with its values.
    ASSERT_GT(insp->Rows().RowCount(), 0);
    for (const TJson& row : insp->Rows().Rows()) {
        const auto same = [&](const TJson& r) {
            return JsonInt32(r, "Kind") == JsonInt32(row, "Kind") &&
                   JsonInt32(r, "Type") == JsonInt32(row, "Type");
        };
        EXPECT_NE(std::find_if(rectRows.begin(), rectRows.end(), same), rectRows.end());
        if (!(JsonInt32(row, "Kind") == 1 && JsonInt32(row, "Type") == iyID)) {
            EXPECT_NE(std::find(lineRows.begin(), lineRows.end(), row), lineRows.end()) << row;
        }
    }
    EXPECT_LT(insp->Rows().RowCount(), static_cast<int32_t>(lineRows.size() + rectRows.size()));
    Show({});
    EXPECT_EQ(insp->Rows().RowCount(), 0);

    // Scroll position: kept by value and text notices, back to the top on the others.
    insp->setHeight(120);
    Show({rect});
    ASSERT_TRUE(insp->GetVertScrollBarVisible());
    insp->ScrollBar()->setProperty("position", 2.0 / insp->Rows().fNumRows);
    ASSERT_EQ(insp->Rows().fTopIndex, 2);
    for (const TKVChange change : {chPropItem, chText}) {
        doc->ChangeValue(change);
        EXPECT_EQ(insp->Rows().fTopIndex, 2) << int(change);
    }
    for (const TKVChange change : {chSelect, chInspect, chChText}) {
        insp->ScrollBar()->setProperty("position", 2.0 / insp->Rows().fNumRows);
        doc->ChangeValue(change);
        EXPECT_EQ(insp->Rows().fTopIndex, 0) << int(change);
    }

    // Point rows: nothing without iyPoint, nothing with an empty selection.
    insp->setHeight(600);
    Show({line});
    const TJson before = insp->Rows().Rows();
    insp->setInspectPropBase(insp->inspectPropBase() & ~(1u << iyPoint));
    doc->ChangeValue(chInspectPoint);
    EXPECT_EQ(insp->Rows().Rows(), before);
    EXPECT_EQ(insp->Rows().RowCount(), static_cast<int32_t>(before.size()));
    insp->setInspectPropBase(insp->inspectPropBase() | (1u << iyPoint));
    doc->ChangeValue(chInspectPoint);
    const int32_t withPoint = insp->Rows().RowCount();
    EXPECT_GE(withPoint, static_cast<int32_t>(before.size()));
    // Written again in place, the rows before it untouched.
    doc->ChangeValue(chInspectPoint);
    EXPECT_EQ(insp->Rows().RowCount(), withPoint);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(insp->Rows().Row(static_cast<int32_t>(i)), before[i]);
    doc->ClearSelection(false);
    doc->ChangeValue(chInspectPoint);
    EXPECT_EQ(insp->Rows().RowCount(), withPoint);

    // A changed group set shows at the next rebuilding notice only.
    Show({rect});
    const int32_t shown = insp->Rows().RowCount();
    insp->setInspectPropBase(0);
    EXPECT_EQ(insp->Rows().RowCount(), shown);
    doc->ChangeValue(chSelect);
    EXPECT_LT(insp->Rows().RowCount(), shown);
}

TEST_F(InspectorFMXTest, EditOnCreateNeedsTheOptionAndTheFlag) {
    Show({doc->AddBaseText(10000, 10000)});
    const TInspectorCell t = Find(ipText);
    ASSERT_GE(t.Row, 0);
    const TJson& row = insp->Rows().Row(t.Row);
    TKVChangeValue v;
    v.fInt1 = ipText;
    v.fInt2 = JsonInt32(row, CellKey("P", t.Cell));
    struct Case {
        bool Option, Flag, Opens;
    };
    for (const Case c :
         {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        insp->setOptions(c.Option ? (1u << ioEditTextOnCreate) : 0u);
        v.fBool = c.Flag;
        insp->UpdateCtrl(chEditInspect, v);
        EXPECT_EQ(insp->Edit().fEditing, c.Opens) << c.Option << c.Flag;
    }
}

TEST_F(InspectorFMXTest, ScrollBarRangeGapsAndUnit) {
    struct Case {
        int Rows, Height;
        bool Bar;
        int Visible;
    };
    // Six rows of 20 ending exactly at 120: the last is not counted, the bar shows one step.
    for (const Case c : {Case{6, 120, true, 5}, Case{6, 200, false, 6}, Case{20, 600, false, 20}}) {
        insp->setHeight(c.Height);
        TJson rows = TJson::array();
        for (int i = 0; i < c.Rows; ++i)
            rows.push_back(TJson{{"Kind", 1}, {"Type", i}, {"N", 0}, {"H", 20}});
        insp->Rows().Rows() = rows;
        insp->FillInspector(true);
        const TInspectorRows& r = insp->Rows();
        EXPECT_EQ(r.fVisibleRows, c.Visible);
        EXPECT_EQ(insp->GetVertScrollBarVisible(), c.Bar);
        EXPECT_EQ(insp->ScrollBar()->isVisible(), c.Bar);
        if (c.Bar) {
            const int bar = insp->ScrollBarSize();
            EXPECT_EQ(r.fLeftGap, 2);
            EXPECT_EQ(r.fRightGap, bar);
            EXPECT_DOUBLE_EQ(r.fSize24, (240.0f - bar) / 24.0f);
            EXPECT_DOUBLE_EQ(insp->ScrollBar()->property("size").toDouble(), 5.0 / 6.0);
            // The whole range is one row.
            insp->ScrollBar()->setProperty("position", 1.0 / 6.0);
            EXPECT_EQ(r.fTopIndex, 1);
        } else {
            EXPECT_EQ(r.fLeftGap, 11);
            EXPECT_EQ(r.fRightGap, 4);
            EXPECT_DOUBLE_EQ(r.fSize24, 10.0);
            EXPECT_EQ(r.fTopIndex, 0);
        }
        EXPECT_EQ(insp->width(), 240);
    }
}

TEST_F(InspectorFMXTest, ADocumentChangedOrGoneLeavesNothingToEdit) {
    Show({doc->AddBaseRectangle(10000, 10000, 30000, 20000)});
    const TInspectorCell c = Find(ipFloat);
    ASSERT_GE(c.Row, 0);
    Click(At(c));
    ASSERT_TRUE(insp->Edit().fEditing);
    const QPoint at = At(c);
    TVelloraFMX other;
    insp->setVellora(&other);
    EXPECT_EQ(insp->Rows().RowCount(), 0);
    EXPECT_FALSE(insp->Edit().fEditing);
    Click(at);
    Type(QStringLiteral("5"));
    EXPECT_FALSE(insp->Edit().fEditing);

    auto gone = std::make_unique<TVelloraFMX>();
    insp->setVellora(gone.get());
    Show({});
    gone->AddToSelection(gone->AddBaseRectangle(10000, 10000, 30000, 20000), false);
    gone->ChangeValue(chSelect);
    ASSERT_GT(insp->Rows().RowCount(), 0);
    gone.reset();
    EXPECT_EQ(insp->vellora(), nullptr);
    EXPECT_EQ(insp->Rows().RowCount(), 0);
    Click(at);
    EXPECT_FALSE(insp->Edit().fEditing);
}

// The width typed in two locales: the typed separator follows either key, and undo restores.
TEST_F(InspectorFMXTest, TypedWidthReachesTheItemAndUndoRestoresIt) {
    for (const char* locale : {"de_DE", "en_US"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        Show({doc->AddBaseRectangle(10000, 10000, 30000, 20000)});
        const TInspectorCell c = Find(ipFloat);
        ASSERT_GE(c.Row, 0);
        const double before = JsonToDouble(Value(c));
        Click(At(c));
        ASSERT_TRUE(insp->Edit().fEditing);
        DoubleClick(At(c));
        ASSERT_TRUE(insp->Edit().HasSelection());
        Type(QStringLiteral("12,5"));
        Key(Qt::Key_Return);
        EXPECT_FALSE(insp->Edit().fEditing);
        doc->ChangeValue(chSelect);
        EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 12.5);
        doc->Undo();
        doc->ChangeValue(chSelect);
        EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), before);
    }
}

TEST_F(InspectorFMXTest, TextKeysAltCodesAndPaste) {
    Show({doc->AddBaseText(10000, 10000)});
    const TInspectorCell t = Find(ipText);
    ASSERT_GE(t.Row, 0);
    Click(At(t));
    ASSERT_TRUE(insp->Edit().fEditing);
    const QString start = insp->Edit().sVal;
    // Signs outside the set are dropped; the euro sign is taken.
    Type(QStringLiteral("x?\u20AC"));
    EXPECT_EQ(insp->Edit().sVal, start + QStringLiteral("x\u20AC"));
    // Typed text reaches the item at once.
    EXPECT_EQ(JsonToQString(Value(t)), start + QStringLiteral("x\u20AC"));

    // Alt held with keypad 6 and 5, then released: "A"; typing goes on afterwards.
    const QString before = insp->Edit().sVal;
    const auto send = [&](QEvent::Type aType, int aKey, Qt::KeyboardModifiers aMods) {
        QKeyEvent e(aType, aKey, aMods);
        QGuiApplication::sendEvent(window, &e);
    };
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    for (const int k : {Qt::Key_6, Qt::Key_5}) {
        send(QEvent::KeyPress, k, Qt::AltModifier | Qt::KeypadModifier);
        send(QEvent::KeyRelease, k, Qt::AltModifier | Qt::KeypadModifier);
    }
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(insp->Edit().sVal, before + QStringLiteral("A"));
    Type(QStringLiteral("b"));
    EXPECT_EQ(insp->Edit().sVal, before + QStringLiteral("Ab"));

    // Right at the end clears the selection; Ctrl+Shift+V does not paste, Ctrl+V does.
    DoubleClick(At(t));
    ASSERT_TRUE(insp->Edit().HasSelection());
    Key(Qt::Key_Right);
    EXPECT_FALSE(insp->Edit().HasSelection());
    const QString longText(200, QLatin1Char('w'));
    QGuiApplication::clipboard()->setText(longText);
    const QString typed = insp->Edit().sVal;
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(insp->Edit().sVal, typed);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(insp->Edit().sVal, typed + longText);
    EXPECT_EQ(insp->Edit().fPos, insp->Edit().sVal.size());
    Key(Qt::Key_Return);
    EXPECT_EQ(JsonToQString(Value(t)), typed + longText);
}

// A number typed in the inspector reaches the document at once, key by key, and the changes of
// one cell are one undo step, shown again at once after undo. Backspace edits it; Escape and
// Ctrl+A do nothing there, nor does Ctrl+A reach the window's Select All.
TEST_F(InspectorFMXTest, TypedNumberIsOneUndoStepAndCellKeysStayInTheCell) {
    QShortcut selectAll(QKeySequence::SelectAll, window);
    int selectAlls = 0;
    QObject::connect(&selectAll, &QShortcut::activated, [&] { ++selectAlls; });
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    TVLRBaseItem* item = doc->AddBaseRectangle(10000, 10000, 30000, 20000);
    Show({item});
    TInspectorCell c;
    for (TInspectorCell f = Find(ipFloat); f.Row >= 0 && c.Row < 0; f = Find(ipFloat, f.Row + 1))
        if (JsonToDouble(Value(f)) == 10) c = f;
    ASSERT_GE(c.Row, 0);
    // No cell open: Ctrl+A is the window's.
    WindowKey(window, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(selectAlls, 1);

    const std::string before = item->WriteJson().dump();
    const int32_t undo = doc->UndoCount();
    Click(At(c));
    ASSERT_TRUE(insp->Edit().fEditing);
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("10.00"));
    // Ctrl+A does nothing in the cell, nor does it reach the window; a double click selects.
    WindowKey(window, Qt::Key_End);
    WindowKey(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectAlls, 1);
    EXPECT_FALSE(insp->Edit().HasSelection());
    DoubleClick(At(c));
    Type(QStringLiteral("4"));
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("4.00"));
    EXPECT_FLOAT_EQ(item->GetPointX(1), 4);
    Type(QStringLiteral("2"));
    EXPECT_FLOAT_EQ(item->GetPointX(1), 42);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_FLOAT_EQ(item->GetPointX(1), 4);
    EXPECT_TRUE(doc->Modified());
    EXPECT_GT(doc->UndoCount(), undo);
    doc->Undo();
    EXPECT_EQ(item->WriteJson().dump(), before);
    EXPECT_EQ(doc->UndoCount(), undo);
    EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 10);

    // Escape does nothing: the cell stays open with what it shows.
    Click(At(c));
    Key(Qt::Key_Left);
    Type(QStringLiteral("7"));
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("10.07"));
    Key(Qt::Key_Escape);
    EXPECT_TRUE(insp->Edit().fEditing);
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("10.07"));
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_FALSE(insp->Edit().fEditing);
    EXPECT_FLOAT_EQ(item->GetPointX(1), 10);
    // Backspace deletes the digit before the caret.
    Click(At(c));
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Left);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("1.00"));
    Key(Qt::Key_Return);
    EXPECT_FLOAT_EQ(item->GetPointX(1), 1);
    // A number opens unselected, the caret behind it; leaving the inspector closes it.
    Click(At(c));
    EXPECT_EQ((std::pair{insp->Edit().fPos, insp->Edit().HasSelection()}), (std::pair{4, false}));
    DoubleClick(At(c));
    Type(QStringLiteral("3"));
    QQuickItem elsewhere;
    elsewhere.setParentItem(window->contentItem());
    elsewhere.forceActiveFocus();
    EXPECT_FALSE(insp->Edit().fEditing);
    EXPECT_FLOAT_EQ(item->GetPointX(1), 3);
    EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 3);
}

TEST_F(InspectorFMXTest, NumberCellsAndPresses) {
    Show({doc->AddBaseRectangle(10000, 10000, 30000, 20000)});
    const TInspectorCell f = Find(ipFloat);
    ASSERT_GE(f.Row, 0);
    Click(At(f));
    ASSERT_TRUE(insp->Edit().fEditing);
    // A press inside the box outside the spin zone does nothing: the caret, the selection
    // and the value stay as the editor opened. Ctrl+V pastes no number.
    const TDataEdit opened = insp->Edit();
    Click(insp->mapToScene(QPointF(opened.fX + 3, opened.fY + 3)).toPoint());
    EXPECT_EQ(insp->Edit().fPos, opened.fPos);
    EXPECT_EQ(insp->Edit().HasSelection(), opened.HasSelection());
    EXPECT_EQ(insp->Edit().sVal, opened.sVal);
    EXPECT_EQ(insp->Edit().fVal, opened.fVal);
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(insp->Edit().sVal, opened.sVal);
    // Right at a number's end does nothing.
    Key(Qt::Key_End);
    Key(Qt::Key_Right);
    EXPECT_EQ(insp->Edit().fPos, opened.fPos);

    // The spin zone starts the repeat; a release stops it.
    const QPoint up = insp->mapToScene(QPointF(opened.fX + opened.fW - 3, opened.fY + 2)).toPoint();
    Press(up);
    EXPECT_TRUE(insp->Timer().isActive());
    EXPECT_EQ(insp->TypeTimer(), ttNumUp);
    EXPECT_GT(insp->Edit().fVal, opened.fVal);
    Release(up);
    EXPECT_FALSE(insp->Timer().isActive());

    // A Boolean flips per press and shows the document's answer.
    const TInspectorCell b = Find(ipBool);
    ASSERT_GE(b.Row, 0);
    const bool start = JsonToBool(Value(b));
    Click(At(b));
    EXPECT_EQ(JsonToBool(Value(b)), !start);
    Click(At(b));
    EXPECT_EQ(JsonToBool(Value(b)), start);
}

// The mouse does not move the open text editor's caret: a click, a drag and a Shift+click
// inside it leave caret and selection; a double click selects the whole text. Ctrl+X, Ctrl+C
// and Ctrl+Z do nothing while the cell is open; closed, Ctrl+Z is the document's undo.
TEST_F(InspectorFMXTest, TextCellIgnoresPressesAndTheLineEditsCtrlKeys) {
    Show({doc->AddBaseText(10000, 10000)});
    const TInspectorCell t = Find(ipText);
    ASSERT_GE(t.Row, 0);
    Click(At(t));
    DoubleClick(At(t));
    Type(QStringLiteral("alpha beta"));
    Key(Qt::Key_Return);
    const int32_t undo = doc->UndoCount();
    Click(At(t));
    ASSERT_EQ(insp->Edit().sVal, QStringLiteral("alpha beta"));
    const TDataEdit& e = insp->Edit();
    const QFontMetricsF metrics(insp->EditFont());
    const auto boundary = [&](int aPos, double aShift) {
        return insp
            ->mapToScene(QPointF(e.fX + 2 + metrics.horizontalAdvance(e.sVal.left(aPos)) + aShift,
                                 e.fY + e.fH / 2.0))
            .toPoint();
    };
    // The caret where the editor opened it, at the end, with nothing selected.
    const auto opened = std::tuple{e.fPos, e.SelStart(), e.SelEnd()};
    ASSERT_EQ(opened, (std::tuple{10, 10, 10}));
    Click(boundary(3, 1));
    EXPECT_EQ((std::tuple{e.fPos, e.SelStart(), e.SelEnd()}), opened);
    Press(boundary(1, -1));
    Mouse(QEvent::MouseMove, boundary(4, 1));
    Release(boundary(4, 1));
    EXPECT_EQ((std::tuple{e.fPos, e.SelStart(), e.SelEnd()}), opened);
    Mouse(QEvent::MouseButtonPress, boundary(7, 0), Qt::ShiftModifier);
    Mouse(QEvent::MouseButtonRelease, boundary(7, 0), Qt::ShiftModifier);
    EXPECT_EQ((std::tuple{e.fPos, e.SelStart(), e.SelEnd()}), opened);
    EXPECT_EQ(e.sVal, QStringLiteral("alpha beta"));
    DoubleClick(boundary(8, 0));
    EXPECT_EQ((std::pair{e.SelStart(), e.SelEnd()}), (std::pair{0, 10}));
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_C, Qt::Key_Z}) {
        Key(key, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
        EXPECT_EQ((std::tuple{e.sVal, e.SelStart(), e.SelEnd(), doc->UndoCount()}),
                  (std::tuple{QStringLiteral("alpha beta"), 0, 10, undo}));
    }
    Key(Qt::Key_Return); // Closed, the key undoes the document's last change.
    EXPECT_FALSE(e.fEditing);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc->UndoCount(), undo - 1);
}

TEST_F(InspectorFMXTest, CodeCellsFilterByTheSelectedSymbology) {
    TVLRBaseItem* c93 = doc->AddBaseBarcode(10000, 10000, "AB", btCODE93);
    TVLRBaseItem* ean = doc->AddBaseBarcode(10000, 40000, "1", btEAN13);
    struct Case {
        std::initializer_list<TVLRBaseItem*> Items;
        const char* Typed;
        const char* Added;
    };
    // Two codes selected: the first one's symbology applies, as in the Widgets inspector.
    for (const Case& c :
         {Case{{c93}, "aA", "A"}, Case{{c93, ean}, "a!A", "A"}, Case{{ean, c93}, "aA1", "1"}}) {
        Show(c.Items);
        const TInspectorCell cell = Find(ipCode);
        ASSERT_GE(cell.Row, 0);
        Click(At(cell));
        ASSERT_TRUE(insp->Edit().fEditing);
        const QString start = insp->Edit().sVal;
        Type(QString::fromLatin1(c.Typed));
        EXPECT_EQ(insp->Edit().sVal, start + QString::fromLatin1(c.Added)) << c.Typed;
        Key(Qt::Key_Return);
    }
}

TEST_F(InspectorFMXTest, ListBoxSendsAChoiceAgainOnlyForSeveralItems) {
    TVLRBaseItem* a = doc->AddBaseRectangle(10000, 10000, 30000, 20000);
    TVLRBaseItem* b = doc->AddBaseRectangle(50000, 10000, 30000, 20000);
    for (const int selected : {1, 2}) {
        SCOPED_TRACE(selected);
        Show(selected == 1 ? std::initializer_list<TVLRBaseItem*>{a}
                           : std::initializer_list<TVLRBaseItem*>{a, b});
        TInspectorCell c = Find(ipList);
        ASSERT_GE(c.Row, 0);
        Click(At(c));
        ASSERT_TRUE(insp->ComboList()->isVisible());
        const TInspectorList& list = insp->ComboEntries();
        ASSERT_GE(list.Current, 0);
        EXPECT_EQ(insp->ComboList()->property("currentIndex").toInt(), list.Current);
        const int current = list.Current;
        TNoticeCounterFMX edits(*doc);
        insp->ComboChosen(current);
        EXPECT_FALSE(insp->ComboList()->isVisible());
        EXPECT_EQ(edits.Count, selected == 1 ? 0 : 1);
    }
}

// The list box goes with its drop-down, however that closes: Escape on the cell's value, or
// a key that moves it to another entry, which applies that entry at once (a change of the
// list); the inspector has the keys again.
TEST_F(InspectorFMXTest, ListBoxGoesWithItsDropDown) {
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const struct {
        const char* Name;
        std::vector<Qt::Key> Keys;
        int Step; // from the value the cell held
    } cases[] = {
        {"Escape", {Qt::Key_Escape}, 0},
        {"entry moved to", {Qt::Key_Down}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Show({doc->AddBaseRectangle(10000, 10000, 30000, 20000)});
        // The line types: a list of several entries, the first one the rectangle's.
        const TInspectorCell cell = ListCell(insp->Rows(), lpLine);
        ASSERT_GE(cell.Row, 0);
        Click(At(cell));
        QQuickItem* list = insp->ComboList();
        ASSERT_TRUE(list->isVisible());
        ASSERT_GT(insp->ComboEntries().Items.size(), 1);
        auto* popup = list->property("popup").value<QObject*>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }));
        const int before = JsonToInt32(Value(cell));
        for (const Qt::Key key : c.Keys)
            Key(key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }));
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(insp->hasActiveFocus());
        EXPECT_EQ(JsonToInt32(Value(cell)), before + c.Step);
    }
}

// With no cell open the platform's undo and redo keys are the document's.
TEST_F(InspectorFMXTest, UndoAndRedoKeysReachTheDocument) {
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Show({doc->AddBaseRectangle(10000, 10000, 30000, 20000)});
    insp->forceActiveFocus();
    ASSERT_TRUE(doc->MoveSelection(5, 5, false, true));
    const int32_t undo = doc->UndoCount();
    ASSERT_GT(undo, 0);
    const auto press = [&](QKeySequence::StandardKey aKey) {
        const QKeyCombination k = QKeySequence::keyBindings(aKey).value(0)[0];
        Key(Qt::Key(k.key()), k.keyboardModifiers());
    };
    press(QKeySequence::Undo);
    EXPECT_EQ(doc->UndoCount(), undo - 1);
    EXPECT_FALSE(doc->IsRedoEmpty());
    press(QKeySequence::Redo);
    EXPECT_EQ(doc->UndoCount(), undo);
    EXPECT_TRUE(doc->IsRedoEmpty());
}

TEST_F(InspectorFMXTest, DialogsOpenAfterThePressReturns) {
    TScriptedDialogs& dialogs = InstallScripted(*doc);
    dialogs.ColorAnswer = 0xFF112233u;
    Show({doc->AddBaseRectangle(10000, 10000, 30000, 20000)});
    const TInspectorCell c = Find(ipColor);
    ASSERT_GE(c.Row, 0);
    const auto before = static_cast<TAlphaColor>(JsonToInt64(Value(c)));
    const QPointF at = insp->mapFromScene(QPointF(At(c)));
    insp->MouseDown(static_cast<int32_t>(at.x()), static_cast<int32_t>(at.y()));
    EXPECT_TRUE(dialogs.Log.isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dialogs.Log,
              QStringList{QStringLiteral("Color %1").arg(before, 8, 16, QLatin1Char('0'))});
    EXPECT_EQ(JsonToInt64(Value(c)), 0xFF112233);
    doc->ChangeValue(chSelect);
    EXPECT_EQ(JsonToInt64(Value(c)), 0xFF112233);
    // No dialog installed: a press opens nothing and changes nothing.
    doc->SetDialogs(nullptr);
    Click(At(c));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(JsonToInt64(Value(c)), 0xFF112233);
}

// An inspector let go (a Loader switched off) while its colour dialog runs its own event loop
// stays until the edit has returned, then goes: the edit does not run on a freed inspector.
TEST_F(InspectorFMXTest, AnInspectorLetGoDuringItsDialogGoesAfterTheEdit) {
    class TLettingGo : public TScriptedDialogs {
    public:
        std::optional<TAlphaColor> PickColor(TAlphaColor) override {
            Gone->deleteLater();
            // What the dialog's event loop does with the deletion meanwhile.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            AliveInDialog = !Gone.isNull();
            return 0xFF112233u;
        }
        QPointer<QObject> Gone;
        bool AliveInDialog = false;
    };
    auto owned = std::make_unique<TLettingGo>();
    TLettingGo& dialogs = *owned;
    dialogs.Gone = insp;
    doc->SetDialogs(std::move(owned));
    Show({doc->AddBaseRectangle(10000, 10000, 30000, 20000)});
    const TInspectorCell c = Find(ipColor);
    ASSERT_GE(c.Row, 0);
    Click(At(c));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(dialogs.AliveInDialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogs.Gone.isNull());
    // The colour was still applied to the document's item.
    EXPECT_EQ(doc->Select()->Color(), 0xFF112233u);
}

// The colour dialog runs after the press has returned; a document that no longer takes edits
// by then keeps its colour, and so does the row that shows it.
TEST_F(InspectorFMXTest, AColourTheDocumentRefusesIsNotShown) {
    InstallScripted(*doc).ColorAnswer = 0xFF445566u;
    Show({doc->AddBaseRectangle(10000, 10000, 30000, 20000)});
    const TInspectorCell c = Find(ipColor);
    ASSERT_GE(c.Row, 0);
    const int64_t before = JsonToInt64(Value(c));
    ASSERT_NE(before, 0xFF445566);
    Click(At(c));
    doc->SetEditable(false);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(JsonToInt64(Value(c)), before);
    doc->SetEditable(true);
}

TEST_F(InspectorFMXTest, SpinAtTheMaximumAndAPartlyShownRow) {
    Show({doc->AddBaseRectangle(10000, 10000, 30000, 20000)});
    TInspectorCell n = Find(ipInt);
    if (n.Row < 0) n = Find(ipAlpha);
    ASSERT_GE(n.Row, 0);
    const auto& row = insp->Rows().Row(n.Row);
    const double max = JsonDouble(row, CellKey("X", n.Cell));
    insp->Rows().Rows()[static_cast<size_t>(n.Row)][CellKey("Value", n.Cell)] = max;
    Click(At(n));
    ASSERT_TRUE(insp->Edit().fEditing);
    const TDataEdit opened = insp->Edit();
    ASSERT_FLOAT_EQ(opened.fVal, static_cast<float>(max));
    TNoticeCounterFMX edits(*doc);
    const QPoint up = insp->mapToScene(QPointF(opened.fX + opened.fW - 3, opened.fY + 2)).toPoint();
    Press(up);
    EXPECT_TRUE(insp->Timer().isActive());
    insp->OnTimer();
    EXPECT_FLOAT_EQ(insp->Edit().fVal, static_cast<float>(max));
    EXPECT_EQ(edits.Count, 0);
    Release(up);
    EXPECT_FALSE(insp->Timer().isActive());
    Key(Qt::Key_Return);

    // The row of the first float cell reaches one pixel below the bottom: a press does nothing.
    const TInspectorCell f = Find(ipFloat, 1);
    ASSERT_GE(f.Row, 1);
    int32_t top = 0;
    for (int32_t i = 0; i < f.Row; ++i)
        top += JsonInt32(insp->Rows().Row(i), "H");
    insp->setHeight(top + JsonInt32(insp->Rows().Row(f.Row), "H") - 1);
    const int y = top + JsonInt32(insp->Rows().Row(f.Row), CellKey("TV", f.Cell)) + 4;
    for (int x = 0; x < 240; x += 4)
        Click(insp->mapToScene(QPointF(x, y)).toPoint());
    EXPECT_FALSE(insp->Edit().fEditing);
}

TEST_F(InspectorFMXTest, AFontNotAmongTheEntriesIsAddedAndChosen) {
    // A document's family the list does not name ("Arial" drawn by its metric twin) is added in
    // its sorted place and chosen: the box never opens empty.
    doc->OnGetFontListEvent = [](QObject*, QStringList& aList) {
        aList = QStringList{QStringLiteral("Alpha Sans"), QStringLiteral("Beta Serif")};
    };
    TVLRBaseItem* text = doc->AddBaseText(10000, 10000);
    dynamic_cast<IKVTFont&>(*text).SetFontName(QStringLiteral("Arial"));
    Show({text});
    TInspectorCell c;
    for (c = Find(ipList); c.Row >= 0; c = Find(ipList, c.Row + 1))
        if (JsonInt32(insp->Rows().Row(c.Row), CellKey("List", c.Cell)) == lpFont) break;
    ASSERT_GE(c.Row, 0);
    Click(At(c));
    ASSERT_TRUE(insp->ComboList()->isVisible());
    EXPECT_EQ(insp->ComboEntries().Items.first(), QStringLiteral("Alpha Sans"));
    const int arial = int(insp->ComboEntries().Items.indexOf(QStringLiteral("Arial")));
    ASSERT_GE(arial, 0);
    EXPECT_EQ(insp->ComboEntries().Current, arial);
    EXPECT_EQ(insp->ComboList()->property("currentIndex").toInt(), arial);
    const QImage shot = SaveWindowPicture(*window, QStringLiteral("inspector-font-list"));
    EXPECT_FALSE(shot.isNull());
    // Choosing an entry sends its text.
    insp->ComboChosen(int(insp->ComboEntries().Items.indexOf(QStringLiteral("Beta Serif"))));
    EXPECT_EQ(JsonToQString(Value(c)), QStringLiteral("Beta Serif"));
}

// The dimension-style list of a dimension offers the document's styles and picks by index; the
// data list of a table offers the details of the selected data source and picks by name.
TEST_F(InspectorFMXTest, DimensionStyleAndDetailListsOfferTheDocumentsNames) {
    doc->SetEditorMode(emDrawing);
    TVLRDimStyle::Create(doc, true)->SetName(QStringLiteral("Architectural"));
    QStringList styles;
    doc->GetDimStylesNames(styles);
    ASSERT_EQ(styles.size(), 2);
    Show({doc->AddBaseDim(10000, 10000, 60000, 10000, 60000, 20000)});
    const TInspectorCell style = ListCell(insp->Rows(), lpDimStyle);
    ASSERT_GE(style.Row, 0);
    Click(At(style));
    ASSERT_TRUE(insp->ComboList()->isVisible());
    EXPECT_EQ(insp->ComboEntries().Items, styles);
    EXPECT_EQ(insp->ComboEntries().Current, JsonToInt32(Value(style)));
    insp->ComboChosen(1);
    EXPECT_EQ(JsonToInt32(Value(style)), 1);

    AddDetailSource(*doc);
    Show({doc->AddBaseTable(10000, 40000, 80000, 30000)});
    const TInspectorCell data = ListCell(insp->Rows(), lpDetail);
    ASSERT_GE(data.Row, 0);
    Click(At(data));
    ASSERT_TRUE(insp->ComboList()->isVisible());
    EXPECT_EQ(insp->ComboEntries().Items, (QStringList{"Lines", "Notes"}));
    insp->ComboChosen(1);
    EXPECT_EQ(JsonToQString(Value(data)), QStringLiteral("Notes"));
}

// A QR code's long content ends, shortened, before the "..." button of its cell instead of
// running under it in the inspector's fixed width.
TEST_F(InspectorFMXTest, ALongCodeContentEndsBeforeItsButton) {
    const QString content =
        QStringLiteral("https://shop.example/customer/100001?src=label&c=301&lang=en");
    Show({doc->AddBaseQRCode(10000, 10000, content)});
    const TPaintOps ops = insp->PaintOps();
    const TPaintOp* text = nullptr;
    for (const TPaintOp& op : ops)
        if (op.Kind == opText && op.Text == content) text = &op;
    ASSERT_NE(text, nullptr);
    const TPaintOp* dots = nullptr;
    for (const TPaintOp& op : ops)
        if (op.Kind == opText && op.Text == QStringLiteral("...") && op.Row == text->Row)
            dots = &op;
    ASSERT_NE(dots, nullptr);
    EXPECT_LE(text->Rect.right(), dots->Rect.left())
        << text->Rect.right() << " over the button at " << dots->Rect.left();
    EXPECT_GT(text->Rect.width(), 100);
}

TEST_F(InspectorFMXTest, ScreenshotsOfFourKinds) {
    QTemporaryDir dir;
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString file = dir.filePath(QStringLiteral("a.png"));
    ASSERT_TRUE(picture.save(file));
    struct Case {
        const char* Name;
        std::function<TVLRBaseItem*()> Make;
        bool SelMap;
    };
    const Case cases[] = {
        {"inspector-rectangle", [&] { return doc->AddBaseRectangle(10000, 10000, 30000, 20000); },
         false},
        {"inspector-text", [&] { return doc->AddBaseText(10000, 10000); }, false},
        {"inspector-code",
         [&] { return doc->AddBaseBarcode(10000, 10000, "400638133393", btEAN13); }, false},
        {"inspector-image",
         [&] { return doc->AddBaseImage(10000, 10000, 20000, 20000, false, file); }, true},
    };
    for (const Case& c : cases) {
        insp->setOptions(c.SelMap ? insp->options() | (1u << ioSelMapImage)
                                  : insp->options() & ~(1u << ioSelMapImage));
        Show({c.Make()});
        ASSERT_GT(insp->Rows().RowCount(), 0) << c.Name;
        const QImage shot = SaveWindowPicture(*window, QString::fromLatin1(c.Name));
        ASSERT_EQ(shot.size(), QSize(240, 600) * window->devicePixelRatio());
        // Captions are written: dark pixels in the first row.
        bool dark = false;
        for (int x = 0; x < 240 && !dark; ++x)
            for (int y = 0; y < 20 && !dark; ++y)
                dark = qGray(shot.pixel(x, y)) < 100;
        EXPECT_TRUE(dark) << c.Name;
    }
}

} // namespace
} // namespace kvt::test
