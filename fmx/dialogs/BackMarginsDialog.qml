import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Layouts

// The four margins of a layer's background image, in the document's units.
Dialog {
    id: dialog
    property QtObject model
    width: 399
    height: 240
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.dialogs("BackMargins")
    padding: 10

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: 20
        Repeater {
            model: [["Top", VelloraMsg.prop("Top")], ["Bottom", VelloraMsg.dialogs("Bottom")],
                    ["Left", VelloraMsg.prop("Left")], ["Right", VelloraMsg.dialogs("Right")]]
            ColumnLayout {
                // The model's sides: top, left, bottom, right.
                readonly property int side: [0, 2, 1, 3][index]
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData[1]
                }
                FloatBox {
                    objectName: "seMargin" + modelData[0]
                    Layout.fillWidth: true
                    font.pixelSize: 14
                    from: 0; to: 1000; stepSize: 0.5
                    value: !dialog.model ? 0 : [dialog.model.top, dialog.model.left,
                                                dialog.model.bottom, dialog.model.right][side]
                    onValueModified: (v) => dialog.model.setMargin(side, v)
                }
            }
        }
    }
    footer: Item {
        implicitHeight: 44
        Row {
            anchors.right: parent.right; anchors.rightMargin: 8; y: 6; spacing: 8
            Button { objectName: "butOK"; text: VelloraMsg.button("OK"); onClicked: dialog.accept() }
            Button { objectName: "butCancel"; text: VelloraMsg.dialogs("Cancel"); onClicked: dialog.reject() }
        }
    }
}
