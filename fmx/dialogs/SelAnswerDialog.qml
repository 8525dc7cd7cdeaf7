import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Layouts

// The answer to a question asked before printing: a number, or a date and a time of day.
Dialog {
    id: dialog
    property QtObject model
    width: 340
    height: 190
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.prop("Answer")
    padding: 10

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Label {
            objectName: "labQuestion"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: dialog.model ? dialog.model.question : ""
        }
        FloatBox {
            objectName: "seNumber"
            visible: dialog.model && dialog.model.numberVisible
            Layout.preferredWidth: 160
            decimals: dialog.model ? dialog.model.decimals : 0
            stepSize: 1
            from: dialog.model ? dialog.model.minValue : 0
            to: dialog.model ? dialog.model.maxValue : 0
            value: dialog.model ? dialog.model.value : 0
            onValueModified: (v) => dialog.model.setValue(v)
        }
        GridLayout {
            visible: dialog.model && dialog.model.pickersVisible
            columns: 6
            columnSpacing: 4
            rowSpacing: 4
            // Day, month, year, then hour, minute, second.
            Repeater {
                model: [[2, "DTDay", 1, 31], [1, "DTMonth", 1, 12], [0, "DTYear", 1, 9999],
                        [3, "DTHour", 0, 23], [4, "DTMinute", 0, 59], [5, "DTSecond", 0, 59]]
                SpinBox {
                    objectName: modelData[1]
                    Layout.preferredWidth: modelData[0] === 0 ? 110 : 90
                    Layout.columnSpan: 2
                    from: modelData[2]
                    to: modelData[3]
                    editable: true
                    textFromValue: (v) => modelData[0] === 0 ? String(v) : String(v).padStart(2, "0")
                    value: dialog.model ? dialog.model.dateTime[modelData[0]] : 0
                    onValueModified: dialog.model.setDateTimePart(modelData[0], value)
                }
            }
        }
        Item { Layout.fillHeight: true }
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
}
