import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Layouts

// The document's layers: the list, the selected layer's values and options, each change made
// at once; no OK or Cancel, a Close.
Dialog {
    id: dialog
    property QtObject model
    // Wide enough for the list with its buttons and the values beside it.
    width: Math.max(666, implicitWidth)
    height: 370
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.dialogs("Layers")
    padding: 8

    RowLayout {
        anchors.fill: parent
        spacing: 10
        ColumnLayout {
            // The list is as wide as its buttons: never wider than the column, which would lay
            // it over the captions beside it.
            Layout.preferredWidth: Math.max(200, layerButtons.implicitWidth)
            Layout.minimumWidth: layerButtons.implicitWidth
            Layout.fillHeight: true
            ListView {
                id: lbLayers
                objectName: "lbLayers"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: dialog.model ? dialog.model.layerNames : []
                currentIndex: dialog.model ? dialog.model.selRow - 1 : -1
                delegate: ItemDelegate {
                    objectName: "layer" + (index + 1)
                    width: ListView.view.width
                    height: 24
                    text: modelData
                    highlighted: ListView.isCurrentItem
                    onClicked: dialog.model.selectLine(index)
                }
                Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#a0a0a0" }
            }
            RowLayout {
                id: layerButtons
                Button { objectName: "butAdd"; text: VelloraMsg.dialogs("Add"); onClicked: dialog.model.add() }
                Button {
                    objectName: "butDelete"; text: VelloraMsg.dialogs("Delete")
                    enabled: dialog.model && dialog.model.canDelete
                    onClicked: dialog.model.deleteLayer()
                }
                Button {
                    objectName: "butUp"; text: "\u25B2"; implicitWidth: 32
                    enabled: dialog.model && dialog.model.canUp
                    onClicked: dialog.model.up()
                }
                Button {
                    objectName: "butDown"; text: "\u25BC"; implicitWidth: 32
                    enabled: dialog.model && dialog.model.canDown
                    onClicked: dialog.model.down()
                }
            }
        }
        GridLayout {
            Layout.alignment: Qt.AlignTop
            columns: 2
            columnSpacing: 8
            rowSpacing: 4
            Label { text: VelloraMsg.dialogs("Layer") }
            TextField {
                objectName: "edName"
                Layout.preferredWidth: 180
                text: dialog.model ? dialog.model.name : ""
                onTextEdited: dialog.model.setName(text)
            }
            Label { text: VelloraMsg.prop("FontName") }
            ComboBox {
                objectName: "cbFontName"
                Layout.preferredWidth: 180
                model: dialog.model ? dialog.model.fonts : []
                currentIndex: dialog.model ? dialog.model.fontIndex(dialog.model.fontName) : -1
                onActivated: dialog.model.setFontName(currentText)
            }
            Label { text: VelloraMsg.prop("FontHeight") }
            FloatBox {
                objectName: "seFontHeight"
                Layout.preferredWidth: 100
                readonly property string fieldId: "fontHeight"
                readonly property var field: dialog.model ? dialog.model.fields[fieldId] : undefined
                enabled: field ? field.enabled : false
                from: field ? field.from : 0; to: field ? field.to : 0
                decimals: field ? field.decimals : 2; stepSize: field ? field.stepSize : 1
                value: field ? field.value : 0
                onValueModified: (v) => dialog.model.setValue("fontHeight", v)
            }
            Label { text: VelloraMsg.prop("PenWidth") }
            FloatBox {
                objectName: "sePenWidth"
                Layout.preferredWidth: 100
                readonly property string fieldId: "penWidth"
                readonly property var field: dialog.model ? dialog.model.fields[fieldId] : undefined
                enabled: field ? field.enabled : false
                from: field ? field.from : 0; to: field ? field.to : 0
                decimals: field ? field.decimals : 2; stepSize: field ? field.stepSize : 1
                value: field ? field.value : 0
                onValueModified: (v) => dialog.model.setValue("penWidth", v)
            }
            Label { text: VelloraMsg.prop("BackColor") }
            ColorSwatch {
                objectName: "shBackColor"
                color: dialog.model ? dialog.model.backColor : "transparent"
                onPicked: Qt.callLater(() => dialog.model.pickColor(0))
            }
            Label { text: VelloraMsg.prop("Color") }
            ColorSwatch {
                objectName: "shColor"
                color: dialog.model ? dialog.model.color : "transparent"
                onPicked: Qt.callLater(() => dialog.model.pickColor(1))
            }
            Label { text: VelloraMsg.prop("FontColor") }
            ColorSwatch {
                objectName: "shFontColor"
                color: dialog.model ? dialog.model.fontColor : "transparent"
                onPicked: Qt.callLater(() => dialog.model.pickColor(2))
            }
            Item { width: 1; height: 1 }
            CheckBox {
                objectName: "ckActive"
                text: VelloraMsg.prop("Active")
                checked: dialog.model ? dialog.model.active : false
                onToggled: dialog.model.setActive(checked)
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 0
            Repeater {
                model: [["ckVisible", VelloraMsg.prop("View")], ["ckPrint", VelloraMsg.prop("Print")],
                        ["ckSelect", VelloraMsg.prop("Select")], ["ckExport", VelloraMsg.dialogs("Export")],
                        ["ckPrintBack", VelloraMsg.dialogs("PrintBack")],
                        ["ckExportBack", VelloraMsg.dialogs("ExportBack")]]
                CheckBox {
                    objectName: modelData[0]
                    text: modelData[1]
                    checked: dialog.model ? dialog.model.options[index] : false
                    onToggled: dialog.model.setOption(index, checked)
                }
            }
            Button {
                objectName: "butBackMap"
                text: VelloraMsg.dialogs("BackMap")
                onClicked: Qt.callLater(() => dialog.model.backMap())
            }
            Button {
                objectName: "butBackMargins"
                text: VelloraMsg.dialogs("BackMargins")
                onClicked: Qt.callLater(() => dialog.model.backMargins())
            }
        }
    }
    footer: Item {
        implicitHeight: 44
        CheckBox {
            objectName: "ckLayerZPos"
            x: 8
            width: 350
            text: VelloraMsg.prop("ZOrderLayer")
            checked: dialog.model ? dialog.model.layerZOrder : false
            onToggled: dialog.model.setLayerZOrder(checked)
        }
        Button {
            objectName: "butClose"
            anchors.right: parent.right; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: VelloraMsg.button("Close")
            onClicked: dialog.reject()
        }
    }
    MessagePopup { id: message; objectName: "message" }
    Dialog {
        id: confirm
        objectName: "confirm"
        property alias text: confirmText.text
        anchors.centerIn: parent
        modal: true
        contentItem: Label { id: confirmText; objectName: "confirmText" }
        footer: DialogButtonBox {
            Button {
                objectName: "butYes"
                text: "Yes"
                DialogButtonBox.buttonRole: DialogButtonBox.YesRole
            }
            Button {
                objectName: "butNo"
                text: "No"
                DialogButtonBox.buttonRole: DialogButtonBox.NoRole
            }
        }
        onAccepted: dialog.model.confirmedDelete()
    }
    Connections {
        target: dialog.model
        function onMessage(text) { message.show(text) }
        function onConfirmDelete(text) { confirm.text = text; confirm.open() }
    }
}
