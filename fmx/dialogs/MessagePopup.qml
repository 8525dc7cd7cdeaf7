import QtQuick
import Vellora
import QtQuick.Controls

// A message box inside a dialog's window: the text and OK.
Dialog {
    id: box
    property alias text: label.text
    anchors.centerIn: parent
    modal: true
    width: Math.min(parent ? parent.width - 20 : 360, 360)
    // Enter takes the message as read, as its OK does.
    onOpened: label.forceActiveFocus()
    contentItem: Label {
        id: label
        objectName: "messageText"
        wrapMode: Text.Wrap
        Keys.onReturnPressed: box.accept()
        Keys.onEnterPressed: box.accept()
    }
    footer: DialogButtonBox {
        Keys.onReturnPressed: box.accept()
        Keys.onEnterPressed: box.accept()
        Button {
            objectName: "messageOK"
            text: VelloraMsg.button("OK")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    function show(aText) {
        text = aText
        open()
    }
}
