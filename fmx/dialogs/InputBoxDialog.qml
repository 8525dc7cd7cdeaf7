import QtQuick
import Vellora
import QtQuick.Controls

// An input box: a prompt over one line of text, OK and Cancel; Enter is OK.
Dialog {
    id: dialog
    property QtObject model
    width: 360
    height: 150
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: model ? model.caption : ""
    padding: 10

    Column {
        anchors.fill: parent
        spacing: 6
        Label {
            objectName: "labPrompt"
            width: parent.width
            elide: Text.ElideRight
            text: dialog.model ? dialog.model.prompt : ""
        }
        TextField {
            id: edValue
            objectName: "edValue"
            width: parent.width
            selectByMouse: true
            text: dialog.model ? dialog.model.text : ""
            onTextEdited: dialog.model.text = text
            onAccepted: dialog.accept()
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "butOK"
            text: VelloraMsg.button("OK")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
        Button {
            objectName: "butCancel"
            text: VelloraMsg.dialogs("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
    onOpened: {
        edValue.forceActiveFocus()
        edValue.selectAll()
    }
}
