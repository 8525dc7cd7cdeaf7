#pragma once

// A Quick window driven as a user drives it: clicks on named items and keys, each in the
// window on top once it shows what the step needs, with dialogs opening and closing meanwhile.

#include "core/tests/rtl/Deadline.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {

inline QQuickItem* FindUnder(QQuickItem* aItem, const QString& aName) {
    if (!aItem->isVisible()) return nullptr;
    if (aItem->objectName() == aName) return aItem;
    for (QQuickItem* child : aItem->childItems())
        if (QQuickItem* found = FindUnder(child, aName)) return found;
    return nullptr;
}

// The window shown last (the test's own window is made first).
inline QQuickWindow* TopWindow() {
    QQuickWindow* top = nullptr;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(w); quick && quick->isVisible()) top = quick;
    return top;
}

// Runs aSteps in turn over aWindow and the windows it opens, and waits until they are done
// and aWindow is on top again. A step is the name of an item to click in the window on top;
// "" closes that window as its title bar's close button does, "Esc" presses Escape there once it
// has the focus, "!" runs aAction once a dialog is open, and "?name" ("?", "?Esc") is that step
// when a dialog is still on top a moment later, else nothing.
inline void Script(QQuickWindow* aWindow, std::deque<QString> aSteps,
                   std::function<void()> aAction = {}) {
    auto steps = std::make_shared<std::deque<QString>>(std::move(aSteps));
    auto tries = std::make_shared<int>(0);
    auto step = std::make_shared<std::function<void()>>();
    // The dialog the last step acted on, while it is on top: a click that closes it is handled
    // before its window goes, and the next step is not for it.
    auto acted = std::make_shared<QPointer<QQuickWindow>>();
    auto since = std::make_shared<QElapsedTimer>();
    *step = [aWindow, steps, tries, step, aAction, acted, since] {
        if (steps->empty()) return;
        QQuickWindow* top = TopWindow();
        if (*acted && top == *acted && since->elapsed() < 500) {
            QTimer::singleShot(20, *step);
            return;
        }
        // Acting on top, the step that follows waits a moment for a dialog to go.
        const auto act = [&] {
            *acted = top != aWindow ? top : nullptr;
            since->start();
        };
        QString name = steps->front();
        const bool optional = name.startsWith(u'?');
        if (optional) name.remove(0, 1);
        if (name == QLatin1String("!")) {
            if (top && top != aWindow) {
                steps->pop_front();
                *tries = 0;
                QTimer::singleShot(20, *step);
                aAction();
                return;
            }
            name.clear();
        }
        // A key goes to the window that has the focus: once the window manager gives it.
        if (top && top != aWindow &&
            (name.isEmpty() ||
             (name == QLatin1String("Esc") && top->isActive() && top->activeFocusItem()))) {
            steps->pop_front();
            *tries = 0;
            // The next step is due before the key or the close: a dialog runs its own event
            // loop before they return.
            QTimer::singleShot(20, *step);
            act();
            if (name.isEmpty())
                top->close();
            else
                QTest::keyClick(top, Qt::Key_Escape);
            return;
        }
        if (QQuickItem* item =
                top && !name.isEmpty() ? FindUnder(top->contentItem(), name) : nullptr;
            item && !(optional && top == aWindow)) {
            steps->pop_front();
            *tries = 0;
            const QPoint centre =
                item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
            QTimer::singleShot(20, *step);
            act();
            QTest::mouseClick(top, Qt::LeftButton, Qt::NoModifier, centre);
            return;
        }
        if (optional && ++*tries > 15) {
            // The dialog went on its own.
            steps->pop_front();
            *tries = 0;
        } else if (++*tries > 500) {
            ADD_FAILURE() << "no item " << steps->front().toStdString();
            // The dialogs still open close, so that the test goes on.
            steps->assign(8, QStringLiteral("?"));
            *tries = 0;
        }
        QTimer::singleShot(20, *step);
    };
    QTimer::singleShot(20, *step);
    {
        // A step runs inside the event loops of the dialogs it opens: the deadline ends them
        // all, the dialogs left open closed first.
        const TDeadline deadline(
            "the steps of the script to run over the window and its dialogs", kDeadlineMs,
            [aWindow, steps] {
                steps->clear();
                for (QWindow* w : QGuiApplication::topLevelWindows())
                    if (w != aWindow && w->isVisible()) w->close();
            });
        WaitUntil([&] { return steps->empty(); },
                  "the steps of the script to run over the window and its dialogs");
    }
    WaitUntil([&] { return TopWindow() == aWindow; }, "the last dialog of the script to close");
    *step = nullptr;
}

} // namespace kvt::test
