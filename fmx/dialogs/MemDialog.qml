import QtQuick
import Vellora
import QtQuick.Controls

// A multi-line text: Enter makes a new line, Escape does not close.
Dialog {
    id: dialog
    property QtObject model
    width: model && model.richText ? 680 : 440
    height: model && model.richText ? 460 : 340
    modal: true
    closePolicy: Popup.NoAutoClose
    title: VelloraMsg.prop("Text")
    padding: 6

    ScrollView {
        anchors.fill: parent
        background: Rectangle { border.color: "#a0a0a0" }
        TextArea {
            id: memText
            objectName: "MemText"
            wrapMode: TextEdit.Wrap
            text: dialog.model ? dialog.model.text : ""
            onTextChanged: if (dialog.model) dialog.model.text = text
        }
    }
    footer: Item {
        implicitHeight: 44
        Row {
            anchors.right: parent.right; anchors.rightMargin: 8; y: 6; spacing: 8
            Button {
                objectName: "butOK"
                text: VelloraMsg.button("OK")
                onClicked: dialog.accept()
            }
            Button {
                objectName: "butCancel"
                text: VelloraMsg.dialogs("Cancel")
                onClicked: dialog.reject()
            }
        }
    }
    onOpened: memText.forceActiveFocus()
}
