import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Layouts

// One ARGB colour: a panel of hues, four component boxes and eight saved colours that every
// colour dialog of the program shares.
Dialog {
    id: dialog
    property QtObject model
    width: 341
    height: 290
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.prop("Color")
    padding: 8

    RowLayout {
        anchors.fill: parent
        spacing: 8
        ColumnLayout {
            spacing: 4
            Layout.alignment: Qt.AlignTop
            Grid {
                id: colorPanel
                objectName: "ColorPanel"
                columns: 6
                spacing: 1
                Repeater {
                    // Hue across, lightness down.
                    model: 36
                    Rectangle {
                        width: 24; height: 22
                        color: Qt.hsla((index % 6) / 6, 0.9, 0.2 + 0.6 * Math.floor(index / 6) / 5, 1)
                        MouseArea {
                            anchors.fill: parent
                            onClicked: dialog.model.setPanelColor(
                                           Qt.rgba(parent.color.r, parent.color.g, parent.color.b,
                                                   dialog.model.alpha / 255))
                        }
                    }
                }
            }
            Rectangle {
                objectName: "RectanglePreview"
                Layout.preferredWidth: 150
                Layout.preferredHeight: 40
                border.color: "#808080"
                color: dialog.model ? dialog.model.color : "white"
            }
        }
        ColumnLayout {
            spacing: 4
            Layout.alignment: Qt.AlignTop
            Repeater {
                model: ["R", "G", "B", "A"]
                RowLayout {
                    spacing: 4
                    Label { text: modelData; Layout.preferredWidth: 12 }
                    SpinBox {
                        objectName: "se" + ["Red", "Green", "Blue", "Alpha"][index]
                        from: 0; to: 255; editable: true
                        Layout.preferredWidth: 110
                        value: !dialog.model ? 255
                               : [dialog.model.red, dialog.model.green, dialog.model.blue,
                                  dialog.model.alpha][index]
                        onValueModified: dialog.model.setComponent(index, value)
                    }
                }
            }
            Grid {
                columns: 4
                spacing: 4
                Repeater {
                    model: 8
                    Rectangle {
                        objectName: "rec0" + (index + 1)
                        width: 30; height: 30
                        color: dialog.model ? dialog.model.slotColors[index] : "transparent"
                        border.width: dialog.model && dialog.model.selectedSlot === index ? 2 : 1
                        border.color: dialog.model && dialog.model.selectedSlot === index
                                      ? "#0060c0" : "#a0a0a0"
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: dialog.model.clickSlot(index)
                        }
                    }
                }
            }
            Button {
                objectName: "butSave"
                text: VelloraMsg.dialogs("Save")
                onClicked: dialog.model.save()
            }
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
}
