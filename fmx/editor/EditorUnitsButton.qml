import QtQuick
import QtQuick.Controls

// The button that steps the document's display unit.
Button {
    focusPolicy: Qt.NoFocus
    font.pixelSize: 10
    padding: 2
}
