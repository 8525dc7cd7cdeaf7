#pragma once

// The Quick editor tests' fixture: a window of a given size with a VelloraEditor over a real
// VelloraDocument, and pointer and key events sent to the window as the platform sends them.

#include "core/foundation/Act.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/editor/BackEditorFMX.h"
#include "fmx/editor/EditorFMX.h"
#include "fmx/tests/common/QmlTesting.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

namespace kvt::test {

inline QString WindowQml(int aW, int aH) {
    return QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Vellora\n"
                          "Window { width: %1; height: %2; visible: true\n"
                          "  VelloraEditor { objectName: \"editor\"; anchors.fill: parent\n"
                          "    vellora: VelloraDocument { objectName: \"doc\" } } }\n")
        .arg(aW)
        .arg(aH);
}

class EditorFMXTest : public ::testing::Test {
protected:
    void Open(int aW = 600, int aH = 400) {
        ASSERT_TRUE(QmlSmoke(engine, WindowQml(aW, aH), root));
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_NE(window, nullptr);
        ed = root->findChild<TVLREditorFMX*>(QStringLiteral("editor"));
        ASSERT_NE(ed, nullptr);
        doc = ed->VelloraFMX();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        TAct::ClearState();
        TAct::Reset();
    }
    ~EditorFMXTest() override { TAct::ClearState(); }
    TVLRBackEditorFMX* Surface() { return ed->Surface(); }
    TEditorGeometry& Geom() { return ed->Geometry(); }
    QPoint Px(int64_t aX, int64_t aY) { return {Geom().ScreenMMX(aX), Geom().ScreenMMY(aY)}; }
    QImage Render() {
        QImage image(Surface()->size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        Surface()->Render(image);
        return image;
    }
    // A key without text, as the platform sends a command or navigation key.
    void Key(int aKey, Qt::KeyboardModifiers aMods = {}) {
        QKeyEvent press(QEvent::KeyPress, aKey, aMods);
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, aKey, aMods);
        QCoreApplication::sendEvent(window, &release);
    }
    void Type(const QString& aText) {
        // Printable ASCII keys carry their character's code.
        for (const QChar c : aText) {
            const int key = c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(window, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(window, &release);
        }
    }
    QRectF Rect(QQuickItem* aItem) { return {aItem->position(), aItem->size()}; }
    // Pointer events sent to the window as the platform delivers them (press, move, release
    // with the buttons held), a press after a pause so that no two make a double click.
    void Mouse(QEvent::Type aType, QPoint p, Qt::MouseButton aButton, Qt::MouseButtons aHeld,
               Qt::KeyboardModifiers m = {}) {
        QMouseEvent e(aType, p, window->mapToGlobal(QPointF(p)), aButton, aHeld, m);
        QCoreApplication::sendEvent(window, &e);
    }
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() / 10 + 1);
        Mouse(QEvent::MouseButtonPress, p, b, b, m);
    }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        Mouse(QEvent::MouseButtonRelease, p, b, Qt::NoButton, m);
    }
    void Move(QPoint p, Qt::MouseButtons aHeld = Qt::NoButton) {
        Mouse(QEvent::MouseMove, p, Qt::NoButton, aHeld);
    }
    void ClickAt(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        Press(p, b);
        Release(p, b);
    }
    void Click(QPoint p, Qt::KeyboardModifiers m = {}) {
        Move(p);
        Press(p, Qt::LeftButton, m);
        Release(p, Qt::LeftButton, m);
    }
    void Drag(QPoint aFrom, QPoint aTo, Qt::KeyboardModifiers m = {}) {
        Move(aFrom);
        Press(aFrom, Qt::LeftButton, m);
        Move(aFrom + (aTo - aFrom) / 2, Qt::LeftButton);
        Move(aTo, Qt::LeftButton);
        Release(aTo, Qt::LeftButton, m);
    }

    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
    TVLREditorFMX* ed = nullptr;
    TVelloraFMX* doc = nullptr;
};

} // namespace kvt::test
