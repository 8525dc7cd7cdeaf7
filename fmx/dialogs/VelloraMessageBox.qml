import QtQuick
import Vellora
import QtQuick.Controls

// The document's error message as a dialog of its own.
Dialog {
    id: dialog
    property QtObject model
    property string text
    width: 380
    height: 150
    modal: true
    Label {
        objectName: "messageText"
        anchors.fill: parent
        wrapMode: Text.Wrap
        text: dialog.text
    }
    footer: DialogButtonBox {
        Button {
            objectName: "butOK"
            text: VelloraMsg.button("OK")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
