import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Layouts

// A picture file to open: the folder's subfolders and the files the chosen filter shows. A
// click on a folder enters it, on a file takes its name; a double click on a file, Enter in the
// name or OK opens it.
Dialog {
    id: dialog
    property QtObject model
    width: 560
    height: 400
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.prop("Image")
    padding: 6
    font.pixelSize: 12

    function open_() { if (model.accept()) dialog.accept() }

    ColumnLayout {
        anchors.fill: parent
        spacing: 4
        Label {
            objectName: "labFolder"
            Layout.fillWidth: true
            elide: Text.ElideMiddle
            text: dialog.model ? dialog.model.folder : ""
        }
        ListView {
            id: files
            objectName: "lbFiles"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: dialog.model ? dialog.model.entries : []
            ScrollBar.vertical: ScrollBar { }
            delegate: ItemDelegate {
                objectName: "entry_" + modelData.name
                width: ListView.view.width
                height: 22
                text: modelData.isFolder ? "\u25B8 " + modelData.name : modelData.name
                font.bold: modelData.isFolder
                highlighted: !modelData.isFolder && dialog.model.fileName === modelData.name
                onClicked: dialog.model.activate(index)
                onDoubleClicked: if (!modelData.isFolder) dialog.open_()
            }
            Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#a0a0a0" }
        }
        RowLayout {
            TextField {
                objectName: "edFileName"
                Layout.fillWidth: true
                implicitHeight: 26
                selectByMouse: true
                text: dialog.model ? dialog.model.fileName : ""
                onTextEdited: dialog.model.fileName = text
                onAccepted: dialog.open_()
            }
            ComboBox {
                objectName: "cbFilter"
                Layout.preferredWidth: 220
                implicitHeight: 26
                model: dialog.model ? dialog.model.nameFilters : []
                currentIndex: dialog.model ? dialog.model.filterIndex : -1
                onActivated: (index) => dialog.model.setFilter(index)
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "butOK"
            text: VelloraMsg.button("OK")
            onClicked: dialog.open_()
        }
        Button {
            objectName: "butCancel"
            text: VelloraMsg.dialogs("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
