import QtQuick
import QtQuick.Controls

// The editor's zoom levels; the editor fills the items and follows the chosen index.
ComboBox {
    focusPolicy: Qt.NoFocus
    font.pixelSize: 10
    delegate: ItemDelegate {
        width: ListView.view ? ListView.view.width : 70
        text: modelData
        font.pixelSize: 10
        highlighted: ListView.isCurrentItem
    }
}
