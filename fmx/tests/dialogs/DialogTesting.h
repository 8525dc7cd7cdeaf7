#pragma once

// What the dialog tests share: the items of a shown dialog found by object name, clicks and
// typing on them through the window, and a fixture with the built-in texts and unused colour
// slots.

#include "fmx/dialogs/QuickDialogHost.h"
#include "fmx/tests/common/QmlTesting.h"

#include <QQuickItem>
#include <QString>
#include <gtest/gtest.h>

namespace kvt::test {

// The visible item named aName in the host's window (its overlay included); null when none.
QQuickItem* FindItem(TQuickDialogHost& aHost, const QString& aName);
// The visible item named aName under aItem, searching only below visible items; null when
// none.
QQuickItem* FindUnder(QQuickItem* aItem, const QString& aName);
// A left click at aPoint of aWindow.
void ClickAt(QWindow& aWindow, QPoint aPoint);
// A click in the middle of the item named aName; fails when there is none.
void ClickItem(TQuickDialogHost& aHost, const QString& aName);
// A key pressed and released, sent to the window (the test helpers' key clicks assume a
// widget application).
void KeyClick(QWindow& aWindow, int aKey, Qt::KeyboardModifiers aModifiers,
              const QString& aText = {});
// Types aText (Latin-1) into the window's focus item.
void TypeText(QWindow& aWindow, const QString& aText);
// Focuses the item named aName by a click, selects its text and types aText, then Enter.
void TypeInto(TQuickDialogHost& aHost, const QString& aName, const QString& aText);

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The dialog shown with no warning so far.
    void Show(TQuickDialogHost& aHost);
    // The engine's warnings, as text; empty when there were none.
    QString Warnings() const;

    TQmlEngine fEngine;
};

} // namespace kvt::test
