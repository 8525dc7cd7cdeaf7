import QtQuick
import QtQuick.Controls

// The rich-text toolbar's font sizes, 4 to 15 mm: a click chooses one; Escape or a press
// outside closes the list without a choice.
Popup {
    id: popup
    // Pairs of caption and size in millimetres.
    property var sizes: []
    signal chosen(int millimetres)
    width: 100
    height: 200
    padding: 1
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    ListView {
        objectName: "SizeListBox"
        anchors.fill: parent
        clip: true
        focus: true
        model: popup.sizes
        boundsBehavior: Flickable.StopAtBounds
        delegate: ItemDelegate {
            objectName: "size" + modelData[1]
            width: ListView.view.width
            height: 16
            padding: 1
            leftPadding: 6
            text: modelData[0]
            font.pixelSize: 12
            highlighted: ListView.isCurrentItem
            onClicked: popup.chosen(modelData[1])
        }
    }
}
