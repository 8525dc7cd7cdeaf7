import QtQuick
import QtQuick.Controls

// The rich-text toolbar's font list: a click on a name chooses it (the first, preselected one
// too); Escape or a press outside closes it without a choice.
Popup {
    id: popup
    property var names: []
    signal chosen(string name)
    width: 220
    // As tall as its names need, up to 200 pixels; a longer list scrolls.
    height: Math.min(200, Math.max(1, names.length) * 22 + 2)
    padding: 1
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    ListView {
        id: list
        objectName: "FontListBox"
        anchors.fill: parent
        clip: true
        focus: true
        model: popup.names
        currentIndex: count > 0 ? 0 : -1
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { }
        delegate: ItemDelegate {
            objectName: "font" + index
            width: ListView.view.width
            height: 22
            padding: 2
            leftPadding: 6
            text: modelData
            font.pixelSize: 12
            highlighted: ListView.isCurrentItem
            onClicked: popup.chosen(modelData)
        }
        Keys.onReturnPressed: if (currentIndex >= 0) popup.chosen(popup.names[currentIndex])
    }
}
