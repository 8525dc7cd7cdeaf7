import QtQuick
import QtQuick.Controls

// The editor's zoom levels; the editor fills the items and follows the chosen index.
ComboBox {
    focusPolicy: Qt.NoFocus
    font.pixelSize: 10
    // The style's arrow is a picture the scene graph never releases; a drawn glyph shows the
    // same.
    indicator: Text {
        x: parent.width - width - 4
        y: (parent.height - height) / 2
        text: "\u25BE"
        font.pixelSize: 10
    }
    delegate: ItemDelegate {
        width: ListView.view ? ListView.view.width : 70
        text: modelData
        font.pixelSize: 10
        highlighted: ListView.isCurrentItem
    }
}
