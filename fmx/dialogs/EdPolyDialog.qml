import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Layouts

// A poly-text item's elements: the list, and the selected element's text, field, format,
// identifier and font; every change goes to the item at once, the window's close button ends
// the dialog. The field list's context menu clears the field.
Dialog {
    id: dialog
    property QtObject model
    readonly property var el: model ? model.element : ({})
    width: 530
    height: 328
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.caption("PolyText")
    padding: 6
    font.pixelSize: 12

    function value(aKey, aDefault) { return el[aKey] !== undefined ? el[aKey] : aDefault }

    component Caption: Label {
        Layout.preferredWidth: 80
        elide: Text.ElideRight
    }

    RowLayout {
        anchors.fill: parent
        spacing: 8
        ColumnLayout {
            Layout.preferredWidth: 190
            Layout.maximumWidth: 190
            Layout.fillHeight: true
            ListView {
                objectName: "lbColumns"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: dialog.model ? dialog.model.elements : []
                currentIndex: dialog.model ? dialog.model.selected : -1
                delegate: ItemDelegate {
                    objectName: "element" + (index + 1)
                    width: ListView.view.width
                    height: 22
                    text: modelData
                    highlighted: ListView.isCurrentItem
                    onClicked: dialog.model.selectLine(index)
                }
                Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#a0a0a0" }
            }
            RowLayout {
                spacing: 2
                Button {
                    objectName: "butAdd"; text: VelloraMsg.dialogs("Add")
                    implicitWidth: 66; implicitHeight: 26
                    onClicked: dialog.model.add()
                }
                Button {
                    objectName: "butDelete"; text: VelloraMsg.dialogs("Delete")
                    implicitWidth: 66; implicitHeight: 26
                    enabled: dialog.model && dialog.model.selected >= 0
                    onClicked: dialog.model.deleteElement()
                }
                Button {
                    objectName: "butUp"; text: "\u25B2"; implicitWidth: 26; implicitHeight: 26
                    enabled: dialog.model && dialog.model.canUp
                    onClicked: dialog.model.up()
                }
                Button {
                    objectName: "butDown"; text: "\u25BC"; implicitWidth: 26; implicitHeight: 26
                    enabled: dialog.model && dialog.model.canDown
                    onClicked: dialog.model.down()
                }
            }
        }
        GridLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            enabled: dialog.model && dialog.model.selected >= 0
            columns: 4
            columnSpacing: 6
            rowSpacing: 4
            Caption { objectName: "labText"; text: VelloraMsg.prop("Text") }
            TextField {
                objectName: "edText"
                Layout.fillWidth: true
                Layout.columnSpan: 3
                implicitHeight: 24
                text: dialog.value("text", "")
                onTextEdited: dialog.model.setText(text)
            }
            Caption { objectName: "labField"; text: VelloraMsg.prop("Field") }
            ComboBox {
                id: cBoxFields
                objectName: "cBoxFields"
                Layout.fillWidth: true
                Layout.columnSpan: 3
                implicitHeight: 24
                model: dialog.model ? dialog.model.fields : []
                currentIndex: find(dialog.value("field", ""))
                onActivated: dialog.model.chooseField(currentText)
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: popMenu.popup()
                }
                Menu {
                    id: popMenu
                    objectName: "PopMenu"
                    MenuItem {
                        objectName: "menuClear"
                        text: VelloraMsg.dialogs("Clear")
                        onTriggered: dialog.model.clearField()
                    }
                }
            }
            Caption { objectName: "labFormat"; text: VelloraMsg.prop("Format") }
            TextField {
                objectName: "edFormat"
                Layout.fillWidth: true
                Layout.columnSpan: 3
                implicitHeight: 24
                text: dialog.value("format", "")
                onTextEdited: dialog.model.setFormat(text)
            }
            Caption { objectName: "labIA"; text: "IA" }
            TextField {
                objectName: "edIA"
                Layout.preferredWidth: 80
                implicitHeight: 24
                text: dialog.value("ia", "")
                onTextEdited: dialog.model.setIA(text)
            }
            CheckBox {
                objectName: "ckAddParenthesis"
                Layout.columnSpan: 2
                text: VelloraMsg.prop("AddParen")
                checked: dialog.value("addPar", false)
                onToggled: dialog.model.setAddPar(checked)
            }
            Caption { objectName: "labFontName"; text: VelloraMsg.prop("FontName") }
            ComboBox {
                objectName: "cbFontName"
                Layout.fillWidth: true
                Layout.columnSpan: 3
                implicitHeight: 24
                model: dialog.model ? dialog.model.fonts : []
                currentIndex: dialog.model ? dialog.model.fontIndex(dialog.value("fontName", "")) : -1
                onActivated: dialog.model.setFontName(currentText)
            }
            Caption { objectName: "labFontHeight"; text: VelloraMsg.prop("FontHeight") }
            FloatBox {
                objectName: "seFontHeight"
                Layout.preferredWidth: 80
                implicitHeight: 24
                from: 0.1
                to: 1000
                value: dialog.value("fontHeight", 0)
                onValueModified: (v) => dialog.model.setFontHeight(v)
            }
            Caption { objectName: "labFontColor"; text: VelloraMsg.prop("Color") }
            ColorSwatch {
                objectName: "shFontColor"
                color: dialog.value("fontColor", "transparent")
                onPicked: Qt.callLater(() => dialog.model.pickColor(true))
            }
            Item { width: 1; height: 1 }
            Row {
                Layout.columnSpan: 3
                spacing: 8
                CheckBox {
                    objectName: "ckBold"
                    text: VelloraMsg.prop("Bold")
                    checked: dialog.value("bold", false)
                    onToggled: dialog.model.setBold(checked)
                }
                CheckBox {
                    objectName: "ckItalic"
                    text: VelloraMsg.prop("Italic")
                    checked: dialog.value("italic", false)
                    onToggled: dialog.model.setItalic(checked)
                }
                // The element's fill and back colour are kept but not offered.
                CheckBox {
                    objectName: "ckFill"
                    visible: false
                    text: VelloraMsg.prop("Fill")
                    checked: dialog.value("fill", false)
                }
                ColorSwatch {
                    objectName: "shBackColor"
                    visible: false
                    color: dialog.value("backColor", "transparent")
                    onPicked: Qt.callLater(() => dialog.model.pickColor(false))
                }
            }
        }
    }
}
