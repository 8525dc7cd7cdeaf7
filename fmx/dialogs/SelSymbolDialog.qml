// The symbol picker: the category tree and, below it, the name, units and note of the symbol
// under the pointer, on the left; the chosen category's symbols on the right. OK needs a chosen
// symbol; `accepted` tells the caller how the window was closed.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Vellora

Window {
    id: root
    width: 794
    height: 511
    title: picker.caption
    modality: Qt.ApplicationModal
    color: systemPalette.window

    property bool accepted: false
    SystemPalette {
        id: systemPalette
    }

    property alias picker: picker
    property alias view: symbols
    property alias tree: tvCategory
    property alias okButton: butOK
    property alias cancelButton: butCancel

    // Escape is Cancel.
    Shortcut {
        sequence: StandardKey.Cancel
        onActivated: {
            root.accepted = false
            root.close()
        }
    }

    SymbolPickerModel {
        id: picker
        view: symbols
        // The whole tree open, once the view has taken the new rows.
        onTreeChanged: Qt.callLater(function () {
            tvCategory.expandRecursively()
        })
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        GridLayout {
            Layout.preferredWidth: 240
            Layout.maximumWidth: 240
            Layout.fillWidth: false
            Layout.fillHeight: true
            columns: 2
            columnSpacing: 0
            rowSpacing: 0

            TreeView {
                id: tvCategory
                objectName: "tvCategory"
                Layout.columnSpan: 2
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 2
                clip: true
                model: picker
                columnWidthProvider: function () {
                    return tvCategory.width
                }
                delegate: TreeViewDelegate {
                    required property int node
                    highlighted: node === picker.currentNode
                    onClicked: picker.choose(node)
                }
            }
            Label {
                objectName: "labName"
                Layout.preferredHeight: 26
                Layout.preferredWidth: 118
                Layout.leftMargin: 2
                text: picker.symbolName
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Label {
                objectName: "labUnits"
                Layout.preferredHeight: 26
                Layout.preferredWidth: 120
                text: picker.symbolUnits
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Label {
                objectName: "labNote"
                Layout.columnSpan: 2
                Layout.preferredHeight: 32
                Layout.fillWidth: true
                Layout.leftMargin: 2
                text: picker.symbolNote
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
            Button {
                id: butOK
                objectName: "butOK"
                Layout.preferredHeight: 32
                Layout.fillWidth: true
                text: picker.okText
                enabled: symbols.idSelection > 0
                onClicked: {
                    root.accepted = true
                    root.close()
                }
            }
            Button {
                id: butCancel
                objectName: "butCancel"
                Layout.preferredHeight: 32
                Layout.fillWidth: true
                text: picker.cancelText
                onClicked: {
                    root.accepted = false
                    root.close()
                }
            }
        }

        VelloraSymbolView {
            id: symbols
            objectName: "KVTViewLibrary"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
