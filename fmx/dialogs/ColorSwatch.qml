import QtQuick
import Vellora

// A colour rectangle; a click asks for another colour. The pages open their colour dialog with
// Qt.callLater, as every dialog opened from a dialog: one opened inside the click would run its
// event loop in the middle of the click's delivery.
Rectangle {
    id: swatch
    signal picked()
    width: 60
    height: 22
    border.color: "#808080"
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: swatch.picked()
    }
}
