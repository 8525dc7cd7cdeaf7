import QtQuick
import Vellora
import QtQuick.Controls

// One text of a value list, chosen before printing; OK takes it, closing the window keeps the
// list's answer.
Dialog {
    id: dialog
    property QtObject model
    width: 300
    height: 140
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.dialogs("SelectText")
    padding: 10

    Column {
        anchors.fill: parent
        spacing: 6
        Label {
            objectName: "labTitle"
            width: parent.width
            elide: Text.ElideRight
            text: dialog.model ? dialog.model.title : ""
        }
        ComboBox {
            objectName: "cbListVal"
            width: parent.width
            model: dialog.model ? dialog.model.items : []
            currentIndex: dialog.model ? dialog.model.selected : -1
            onActivated: (index) => dialog.model.select(index)
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "butOK"
            text: VelloraMsg.button("OK")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
