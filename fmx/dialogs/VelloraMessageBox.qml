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
    // Enter takes the message as read, as its OK does.
    onOpened: messageText.forceActiveFocus()
    Label {
        id: messageText
        objectName: "messageText"
        anchors.fill: parent
        wrapMode: Text.Wrap
        text: dialog.text
        Keys.onReturnPressed: dialog.accept()
        Keys.onEnterPressed: dialog.accept()
    }
    footer: DialogButtonBox {
        Keys.onReturnPressed: dialog.accept()
        Keys.onEnterPressed: dialog.accept()
        Button {
            objectName: "butOK"
            text: VelloraMsg.button("OK")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
