import QtQuick
import Vellora

// A colour rectangle; a click asks for another colour.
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
