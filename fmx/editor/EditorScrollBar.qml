import QtQuick
import QtQuick.Controls

// A scroll bar of the editor; the editor sets its size, position and step from the page.
ScrollBar {
    policy: ScrollBar.AlwaysOn
    minimumSize: 0.05
}
