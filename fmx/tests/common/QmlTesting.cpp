#include "fmx/tests/common/QmlTesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace kvt::test {

TQmlEngine::TQmlEngine() {
    fEngine.addImportPath(QStringLiteral(VELLORA_QML_IMPORT_DIR));
    QObject::connect(&fEngine, &QQmlEngine::warnings,
                     [this](const QList<QQmlError>& aWarnings) { fWarnings += aWarnings; });
}

::testing::AssertionResult QmlSmoke(TQmlEngine& aEngine, const QString& aQml,
                                    std::unique_ptr<QObject>& aRoot) {
    QQmlComponent component(&aEngine.Engine());
    component.setData(aQml.toUtf8(), QUrl(QStringLiteral("file:///smoke.qml")));
    aRoot.reset(component.create());
    QStringList problems;
    for (const QQmlError& e : component.errors())
        problems << e.toString();
    for (const QQmlError& e : aEngine.Warnings())
        problems << e.toString();
    if (aRoot == nullptr && problems.isEmpty()) problems << QStringLiteral("no object was made");
    if (!problems.isEmpty())
        return ::testing::AssertionFailure() << problems.join(u'\n').toStdString();
    return ::testing::AssertionSuccess();
}

QImage SaveWindowPicture(QQuickWindow& aWindow, const QString& aName) {
    if (!aWindow.isVisible()) aWindow.show();
    if (!QTest::qWaitForWindowExposed(&aWindow)) return {};
    const QImage picture = aWindow.grabWindow();
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOT_DIR));
    picture.save(QStringLiteral(VELLORA_SCREENSHOT_DIR "/") + aName + QStringLiteral(".png"));
    return picture;
}

void ClickWindow(QWindow& aWindow, const QPoint& aAt) {
    const QPointF at(aAt);
    const QPointF global = aWindow.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&aWindow, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&aWindow, &release);
}

void KeyWindow(QWindow& aWindow, int aKey) {
    QKeyEvent press(QEvent::KeyPress, aKey, Qt::NoModifier);
    QCoreApplication::sendEvent(&aWindow, &press);
    QKeyEvent release(QEvent::KeyRelease, aKey, Qt::NoModifier);
    QCoreApplication::sendEvent(&aWindow, &release);
}

QQuickItem* FindInWindow(QQuickWindow& aWindow, const std::function<bool(QQuickItem*)>& aWanted) {
    const std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* aItem) -> QQuickItem* {
        if (aWanted(aItem)) return aItem;
        for (QQuickItem* child : aItem->childItems())
            if (QQuickItem* found = find(child)) return found;
        return nullptr;
    };
    // Popups lie in the window's overlay, beside its content: the search starts at the root.
    QQuickItem* top = aWindow.contentItem();
    while (top->parentItem())
        top = top->parentItem();
    return find(top);
}

} // namespace kvt::test
