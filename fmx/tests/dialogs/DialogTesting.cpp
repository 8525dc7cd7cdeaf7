#include "fmx/tests/dialogs/DialogTesting.h"

#include "core/foundation/Msg.h"
#include "fmx/dialogs/SelColorQuick.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTest>

namespace kvt::test {

namespace {

QQuickItem* FindIn(QQuickItem* aItem, const QString& aName) {
    if (aItem->objectName() == aName && aItem->isVisible()) return aItem;
    for (QQuickItem* child : aItem->childItems())
        if (QQuickItem* found = FindIn(child, aName)) return found;
    return nullptr;
}

} // namespace

QQuickItem* FindUnder(QQuickItem* aItem, const QString& aName) {
    if (!aItem->isVisible()) return nullptr;
    if (aItem->objectName() == aName) return aItem;
    for (QQuickItem* child : aItem->childItems())
        if (QQuickItem* found = FindUnder(child, aName)) return found;
    return nullptr;
}

QQuickItem* FindItem(TQuickDialogHost& aHost, const QString& aName) {
    return FindIn(aHost.Window().contentItem(), aName);
}

void ClickAt(QWindow& aWindow, QPoint aPoint) {
    // Sent as events: the test helpers' window clicks assume a widget application.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, aPoint, aWindow.mapToGlobal(aPoint), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&aWindow, &event);
    }
}

void ClickItem(TQuickDialogHost& aHost, const QString& aName) {
    QQuickItem* item = FindItem(aHost, aName);
    ASSERT_NE(item, nullptr) << aName.toStdString();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    ClickAt(aHost.Window(), centre.toPoint());
    QCoreApplication::processEvents();
}

void KeyClick(QWindow& aWindow, int aKey, Qt::KeyboardModifiers aModifiers, const QString& aText) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, aKey, aModifiers, aText);
        QCoreApplication::sendEvent(&aWindow, &event);
    }
}

void TypeText(QWindow& aWindow, const QString& aText) {
    for (QChar c : aText) {
        if (c == u'\r')
            KeyClick(aWindow, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            KeyClick(aWindow, QKeySequence(QString(c))[0].key(), Qt::NoModifier, QString(c));
    }
}

void TypeInto(TQuickDialogHost& aHost, const QString& aName, const QString& aText) {
    ClickItem(aHost, aName);
    KeyClick(aHost.Window(), Qt::Key_A, Qt::ControlModifier);
    TypeText(aHost.Window(), aText);
    KeyClick(aHost.Window(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::processEvents();
}

void DialogTest::SetUp() {
    TVLRMsg::LoadResources(QString());
    TSelColorQuick::ClearSlots();
}

void DialogTest::TearDown() {
    TSelColorQuick::ClearSlots();
}

void DialogTest::Show(TQuickDialogHost& aHost) {
    aHost.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&aHost.Window()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return aHost.Dialog().property("opened").toBool(); }));
    ASSERT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
}

QString DialogTest::Warnings() const {
    QStringList texts;
    for (const QQmlError& e : const_cast<TQmlEngine&>(fEngine).Warnings())
        texts << e.toString();
    return texts.join(u'\n');
}

} // namespace kvt::test
