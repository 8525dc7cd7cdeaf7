#pragma once

// What the table, poly-text and answer dialog tests share: the models' questions answered from
// a script, a data source with a detail, a counter of paint notices, and a dialog window
// answered from the event loop while the code under test waits for it.

#include "core/document/face/Document.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "draw/tests/document/SharedFixture.h"
#include "fmx/tests/dialogs/DialogTesting.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

namespace kvt::test {

// The models' questions: input boxes answered in turn from Inputs (an exhausted script
// cancels); every question is logged.
class TScriptedModelDialogs : public TScriptedDialogs {
public:
    std::optional<QString> TextAnswer(const QString& aCaption, const QString& aPrompt,
                                      const QString&) override {
        Log << QStringLiteral("Input %1 / %2").arg(aCaption, aPrompt);
        if (Inputs.isEmpty()) return std::nullopt;
        return Inputs.takeFirst();
    }
    void MessageBox(const QString& aText) override { Log << QStringLiteral("Message ") + aText; }
    // The colour dialog answers ColorAnswer.
    std::optional<TAlphaColor> PickColor(TAlphaColor) override {
        Log << QStringLiteral("Color");
        return ColorAnswer;
    }

    QStringList Inputs;
};

// Counts the document's paint notices.
class TPaintCounter : public TVLRObserver {
public:
    TKVDestUpdate TypeDest() const override { return duPreview; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue&) override {
        if (aChange == chPaint) ++Count;
    }
    int Count = 0;
};

// A dataset "Db" (fields Name, Code) with a dataset detail "Lines" (fields Qty, Price),
// selected as the document's data.
inline void AddDetailData(TVLRBaseLabel& aDoc) {
    TVLRData& d = *aDoc.Data();
    TVLRDatasetItem* db = d.Datasets()->Add();
    db->SetCaption(QStringLiteral("Db"));
    db->SetDataType(dtyDataset);
    for (const char* name : {"Name", "Code"}) {
        TVLRFieldItem* f = db->Fields()->Add();
        f->SetCaption(QString::fromLatin1(name));
        f->SetType(ftString);
    }
    TVLRDetailItem* lines = db->DataDetails()->Add();
    lines->SetCaption(QStringLiteral("Lines"));
    lines->SetDataType(dtyDataset);
    for (const char* name : {"Qty", "Price"}) {
        TVLRFieldItem* f = lines->Fields()->Add();
        f->SetCaption(QString::fromLatin1(name));
        f->SetType(ftString);
    }
    d.MigrateDataSel(QStringLiteral("db"));
}

// The visible item named aName in aWindow, or null.
inline QQuickItem* VisibleItem(QQuickWindow& aWindow, const QString& aName) {
    const std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* aItem) -> QQuickItem* {
        if (aItem->objectName() == aName && aItem->isVisible()) return aItem;
        for (QQuickItem* child : aItem->childItems())
            if (QQuickItem* found = find(child)) return found;
        return nullptr;
    };
    return find(aWindow.contentItem());
}

// The same, waiting for a dialog's items to appear.
inline QQuickItem* WaitForItem(QQuickWindow& aWindow, const QString& aName) {
    QQuickItem* item = nullptr;
    // The caller checks the item.
    (void)QTest::qWaitFor([&] { return (item = VisibleItem(aWindow, aName)) != nullptr; });
    return item;
}

// Answers the next dialog window titled aTitle that shows: aAnswer runs on it from the event
// loop, while the code under test waits for the window. A window not shown yet is looked for
// again a while later (aTries times at most).
inline void WhenShown(const QString& aTitle, std::function<void(QQuickWindow&)> aAnswer,
                      int aTries = 500) {
    QTimer::singleShot(aTries == 500 ? 0 : 10, [aTitle, aAnswer, aTries] {
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (auto* quick = qobject_cast<QQuickWindow*>(w);
                quick && quick->isVisible() && quick->title() == aTitle) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(quick));
                aAnswer(*quick);
                return;
            }
        if (aTries > 1)
            WhenShown(aTitle, aAnswer, aTries - 1);
        else
            ADD_FAILURE() << "no dialog window " << aTitle.toStdString();
    });
}

// A click in the middle of the item named aName of aWindow.
inline void ClickIn(QQuickWindow& aWindow, const QString& aName) {
    QQuickItem* item = WaitForItem(aWindow, aName);
    ASSERT_NE(item, nullptr) << aName.toStdString();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    ClickAt(aWindow, centre.toPoint());
    QCoreApplication::processEvents();
}

} // namespace kvt::test
