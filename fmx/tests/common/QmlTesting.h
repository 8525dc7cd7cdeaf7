#pragma once

// Helpers of the Quick tests: a QML text loaded in an engine that finds the module in the build
// tree (any engine warning fails the load), and a window showing an item tree whose picture
// goes to build/screenshots/fmx/.

#include <QImage>
#include <QList>
#include <QQmlEngine>
#include <QQmlError>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QQuickItem;
class QQuickWindow;
class QWindow;
class QPoint;

namespace kvt::test {

// An engine with the build's import path that records every warning it reports.
class TQmlEngine {
public:
    TQmlEngine();
    QQmlEngine& Engine() { return fEngine; }
    const QList<QQmlError>& Warnings() const { return fWarnings; }

private:
    QQmlEngine fEngine;
    QList<QQmlError> fWarnings;
};

// Creates the root object of aQml; fails (with the engine's errors and warnings) when it is
// null or the engine warned.
::testing::AssertionResult QmlSmoke(TQmlEngine& aEngine, const QString& aQml,
                                    std::unique_ptr<QObject>& aRoot);

// The window's picture, also saved as build/screenshots/fmx/<aName>.png.
QImage SaveWindowPicture(QQuickWindow& aWindow, const QString& aName);

// A left click at aAt (window coordinates), delivered as the platform delivers one: a press and
// a release sent to the window. QTest's own click on a window takes the application for a
// widgets one when the test links the widgets library, which these programs' application is not.
void ClickWindow(QWindow& aWindow, const QPoint& aAt);

// A key without modifiers pressed and released, sent to the window as ClickWindow sends a click.
void KeyWindow(QWindow& aWindow, int aKey);

// The first item of the window, popups in its overlay included, for which aWanted holds; null
// when none does.
QQuickItem* FindInWindow(QQuickWindow& aWindow, const std::function<bool(QQuickItem*)>& aWanted);

} // namespace kvt::test
