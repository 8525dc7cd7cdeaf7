import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Dialogs as QD

// A JSON object as indented text: typed or loaded, reformatted, accepted only whole.
Dialog {
    id: dialog
    property QtObject model
    width: 665
    height: 508
    modal: true
    closePolicy: Popup.CloseOnEscape
    // Escape reaches a popup that has the focus.
    focus: true
    title: "JSON Data"
    padding: 8

    ScrollView {
        anchors.fill: parent
        background: Rectangle { border.color: "#a0a0a0" }
        TextArea {
            id: memJson
            objectName: "MemJson"
            font.family: "Courier New"
            wrapMode: TextEdit.NoWrap
            text: dialog.model ? dialog.model.text : ""
            onTextChanged: if (dialog.model) dialog.model.text = text
        }
    }
    footer: Item {
        implicitHeight: 44
        Row {
            x: 8; y: 6; spacing: 8
            Button {
                objectName: "butLoad"
                text: "  " + VelloraMsg.dialogs("LoadJson")
                onClicked: openDialog.open()
            }
            Button {
                objectName: "butFormat"
                text: VelloraMsg.dialogs("Format")
                onClicked: dialog.model.format()
            }
        }
        Row {
            anchors.right: parent.right; anchors.rightMargin: 8; y: 6; spacing: 8
            Button {
                objectName: "butOK"
                text: VelloraMsg.button("OK")
                onClicked: if (dialog.model.ok()) dialog.accept()
            }
            Button {
                objectName: "butCancel"
                text: VelloraMsg.dialogs("Cancel")
                onClicked: dialog.reject()
            }
        }
    }
    QD.FileDialog {
        id: openDialog
        nameFilters: [VelloraMsg.dialogs("FilterJson").split("|")[0] + " (*.json)"]
        defaultSuffix: "json"
        onAccepted: dialog.model.loadFile(selectedFile)
    }
    MessagePopup { id: message; objectName: "message" }
    Connections {
        target: dialog.model
        function onMessage(text) { message.show(text) }
    }
    onOpened: memJson.forceActiveFocus()
}
