// The inspector's table and poly-text buttons with the dialogs the module installs: a click on
// the button's row opens the dialog in the inspector's engine, the dialog is answered through
// its window and the document holds the change, whether the document was declared in QML or
// made in C++, and whether the inspector itself was (in the QML scene or in none).

#include "core/barcodes/PolyText.h"
#include "core/barcodes/PolyTextElement.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/items/Table.h"
#include "core/items/TablePart.h"
#include "fmx/inspector/InspectorFMX.h"
#include "fmx/module/Startup.h"
#include "fmx/tests/common/QmlTesting.h"
#include "fmx/tests/dialogs/EntryDialogTesting.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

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

// A left click at aAt of aWindow, sent as events (Qt Test's clicks assume widgets).
void ClickWindow(QWindow& aWindow, QPoint aAt) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(
            type, QPointF(aAt), QPointF(aAt), aWindow.mapToGlobal(QPointF(aAt)), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(&aWindow, &e);
    }
}

void ClickNamed(QQuickWindow& aWindow, const char* aName) {
    QQuickItem* item = WaitForItem(aWindow, QString::fromLatin1(aName));
    ASSERT_NE(item, nullptr) << aName;
    ClickWindow(aWindow,
                item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    QCoreApplication::processEvents();
}

// Letters and digits typed into the window's focus item.
void TypeKeys(QWindow& aWindow, const QString& aText) {
    for (const QChar c : aText) {
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(type, key, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(&aWindow, &e);
        }
    }
}

// Answers the next shown window (not aExcept) holding a visible item named aItem: aAnswer runs
// on it from the event loop while the code under test waits. Looked for again until aPending
// turns false.
void WhenWindowHas(const QString& aItem, std::shared_ptr<bool> aPending,
                   std::function<void(QQuickWindow&)> aAnswer, QWindow* aExcept) {
    QTimer::singleShot(10, [=] {
        if (!*aPending) return;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (auto* quick = qobject_cast<QQuickWindow*>(w);
                quick && quick != aExcept && quick->isVisible() && VisibleItem(*quick, aItem)) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(quick));
                aAnswer(*quick);
                return;
            }
        WhenWindowHas(aItem, aPending, aAnswer, aExcept);
    });
}

enum TOrigin {
    // Document and inspector declared in the QML window.
    orQml,
    // The document made in C++, shown by the inspector declared in QML.
    orDocInCode,
    // Both made in C++, the inspector put into the QML window's scene.
    orBothInCode,
    // The inspector made in C++ and in no scene, over the document declared in QML: the
    // document's engine.
    orInspectorAlone,
};

class InspectorDialogsWiringTest : public ::testing::TestWithParam<TOrigin> {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        ASSERT_TRUE(QmlSmoke(fEngine, QString::fromLatin1(kWindow), fRoot));
        fWindow = qobject_cast<QQuickWindow*>(fRoot.get());
        ASSERT_NE(fWindow, nullptr);
        fQmlDoc = qobject_cast<TVelloraFMX*>(fRoot->property("doc").value<QObject*>());
        fQmlInsp = qobject_cast<TVLRInspectorFMX*>(fRoot->property("insp").value<QObject*>());
        ASSERT_NE(fQmlDoc, nullptr);
        ASSERT_NE(fQmlInsp, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fWindow));
    }
    void TearDown() override {
        fCodeInsp.reset();
        fRoot.reset();
        fCodeDoc.reset();
    }
    // The document and inspector of aOrigin, the inspector in the window.
    void Use(TOrigin aOrigin) {
        fDoc = fQmlDoc;
        fInsp = fQmlInsp;
        if (aOrigin == orQml) return;
        if (aOrigin == orInspectorAlone) {
            fQmlInsp->setVellora(nullptr);
            fCodeInsp = std::make_unique<TVLRInspectorFMX>();
            fCodeInsp->setHeight(600);
            fCodeInsp->setVellora(fDoc);
            fInsp = fCodeInsp.get();
            return;
        }
        fCodeDoc = std::make_unique<TVelloraFMX>();
        fDoc = fCodeDoc.get();
        if (aOrigin == orDocInCode) {
            fQmlInsp->setVellora(fDoc);
            return;
        }
        fQmlInsp->setVisible(false);
        fCodeInsp = std::make_unique<TVLRInspectorFMX>(fWindow->contentItem());
        fCodeInsp->setHeight(600);
        fCodeInsp->setVellora(fDoc);
        fInsp = fCodeInsp.get();
    }
    void Show(TVLRBaseItem* aItem) {
        fDoc->ClearSelection(false);
        fDoc->AddToSelection(aItem, false);
        fDoc->ChangeValue(chSelect);
    }
    TInspectorCell Find(TKVTInsProp aProp) const {
        const TInspectorRows& r = fInsp->Rows();
        for (int32_t i = 0; i < r.RowCount(); ++i)
            for (int32_t k = 1; k <= JsonInt32(r.Row(i), "N"); ++k)
                if (JsonInt32(r.Row(i), CellKey("Prop", k)) == aProp) return {i, k};
        return {};
    }
    // The middle of the part of a cell that takes a press, in window coordinates.
    QPoint At(TInspectorCell c) const {
        const TInspectorRows& r = fInsp->Rows();
        int32_t y = 0;
        for (int32_t i = r.fTopIndex; i < c.Row; ++i)
            y += JsonInt32(r.Row(i), "H");
        y += JsonInt32(r.Row(c.Row), CellKey("TV", c.Cell)) + 4;
        int first = -1, last = -1;
        for (int x = 0; x < 240; ++x) {
            const TInspectorHit h = HitCell(r, x, y, static_cast<int32_t>(fInsp->height()), false,
                                            fInsp->Options().Contains(ioSelMapImage), true);
            if (h.Row == c.Row && h.Cell == c.Cell) {
                if (first < 0) first = x;
                last = x;
            } else if (first >= 0) {
                break;
            }
        }
        EXPECT_GE(first, 0) << "cell " << c.Row << "/" << c.Cell << " cannot be pressed";
        return fInsp->mapToScene(QPointF((first + last) / 2, y)).toPoint();
    }
    // Clicks the row's button of aProp; the dialog it opens gets "Add", names the new line
    // aName in the input box, OK, and is closed. False when no dialog was answered.
    bool AddThroughDialog(TKVTInsProp aProp, const QString& aName) {
        const TInspectorCell cell = Find(aProp);
        EXPECT_GE(cell.Row, 0) << "no row for " << int(aProp);
        if (cell.Row < 0) return false;
        auto pending = std::make_shared<bool>(true);
        bool answered = false;
        QQmlEngine* shownIn = nullptr;
        QWindow* own = fWindow;
        WhenWindowHas(
            QStringLiteral("lbColumns"), pending,
            [&, pending, own](QQuickWindow& aDialog) {
                shownIn = qmlEngine(VisibleItem(aDialog, QStringLiteral("lbColumns")));
                WhenWindowHas(
                    QStringLiteral("edValue"), pending,
                    [&](QQuickWindow& aInput) {
                        TypeKeys(aInput, aName);
                        ClickNamed(aInput, "butOK");
                    },
                    own);
                ClickNamed(aDialog, "butAdd");
                aDialog.close();
                answered = true;
            },
            own);
        if (fInsp->window() != nullptr) {
            ClickWindow(*fWindow, At(cell));
            // The dialog opens once the press has returned, and is waited for there.
            QCoreApplication::sendPostedEvents();
        } else {
            fInsp->PropEditor(cell.Row, cell.Cell);
        }
        *pending = false;
        EXPECT_EQ(shownIn, &fEngine.Engine());
        return answered;
    }

    TQmlEngine fEngine;
    std::unique_ptr<QObject> fRoot;
    QQuickWindow* fWindow = nullptr;
    TVelloraFMX* fQmlDoc = nullptr;
    TVLRInspectorFMX* fQmlInsp = nullptr;
    std::unique_ptr<TVelloraFMX> fCodeDoc;
    std::unique_ptr<TVLRInspectorFMX> fCodeInsp;
    TVelloraFMX* fDoc = nullptr;
    TVLRInspectorFMX* fInsp = nullptr;
};

TEST_P(InspectorDialogsWiringTest, TheTableButtonAddsAColumnThroughTheDialog) {
    Use(GetParam());
    AddDetailData(*fDoc);
    auto* table = dynamic_cast<TVLRBaseTable*>(fDoc->AddBaseTable(10000, 10000, 90000, 40000));
    ASSERT_NE(table, nullptr);
    while (table->ColumnCount() > 0)
        table->Remove(1);
    table->SetDetail(QStringLiteral("Lines"));
    table->AddColumn(QStringLiteral("A"), QString());
    Show(table);
    EXPECT_TRUE(AddThroughDialog(ipTable, QStringLiteral("B")));
    ASSERT_EQ(table->ColumnCount(), 2);
    EXPECT_EQ(table->GetColumn(2)->ColumnHead()->Text(), QStringLiteral("B"));
    EXPECT_TRUE(fEngine.Warnings().isEmpty());
}

TEST_P(InspectorDialogsWiringTest, ThePolyTextButtonAddsAnElementThroughTheDialog) {
    Use(GetParam());
    auto* poly = dynamic_cast<TVLRBasePoly*>(fDoc->AddBasePolyText(10000, 10000));
    ASSERT_NE(poly, nullptr);
    while (poly->ItemCount() > 0)
        poly->Remove(1);
    poly->AddElement(QStringLiteral("A"), QString());
    Show(poly);
    EXPECT_TRUE(AddThroughDialog(ipPolyText, QStringLiteral("B")));
    ASSERT_EQ(poly->ItemCount(), 2);
    EXPECT_EQ(poly->GetItem(2)->Text(), QStringLiteral("B"));
    EXPECT_TRUE(fEngine.Warnings().isEmpty());
}

std::string OriginName(const ::testing::TestParamInfo<TOrigin>& aInfo) {
    switch (aInfo.param) {
    case orQml: return "DeclaredInQml";
    case orDocInCode: return "DocumentInCode";
    case orBothInCode: return "BothInCode";
    case orInspectorAlone: return "InspectorOutsideAScene";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Origins, InspectorDialogsWiringTest,
                         ::testing::Values(orQml, orDocInCode, orBothInCode, orInspectorAlone),
                         OriginName);

} // namespace
} // namespace kvt::test
