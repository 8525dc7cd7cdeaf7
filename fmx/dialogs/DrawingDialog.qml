import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Layouts

// The sheet of a flowchart or scaled drawing: name, title block, paper and scale.
Dialog {
    id: dialog
    property QtObject model
    width: 608
    height: 375
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.caption("Drawing")
    padding: 8

    RowLayout {
        anchors.fill: parent
        spacing: 12
        GridLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            columns: 2
            rowSpacing: 3
            Repeater {
                model: [["edName", VelloraMsg.prop("DrawingName"), "name"],
                        ["edTitle", VelloraMsg.prop("Title"), "title"],
                        ["edAuthor", VelloraMsg.dialogs("Author"), "author"],
                        ["edProject", VelloraMsg.dialogs("Project"), "project"],
                        ["edPromoter", VelloraMsg.dialogs("Promoter"), "promoter"],
                        ["edDate", VelloraMsg.dialogs("Date"), "date"]]
                delegate: RowLayout {
                    Layout.columnSpan: 2
                    Label { text: modelData[1]; Layout.preferredWidth: 90 }
                    TextField {
                        objectName: modelData[0]
                        Layout.fillWidth: true
                        text: dialog.model ? dialog.model[modelData[2]] : ""
                        onTextEdited: dialog.model[modelData[2]] = text
                    }
                }
            }
            Label { text: VelloraMsg.prop("Note"); Layout.alignment: Qt.AlignTop }
            ScrollView {
                Layout.fillWidth: true
                Layout.preferredHeight: 90
                TextArea {
                    objectName: "memNote"
                    font.family: "Tahoma"
                    background: Rectangle { border.color: "#a0a0a0" }
                    wrapMode: TextEdit.Wrap
                    text: dialog.model ? dialog.model.note : ""
                    onTextChanged: if (dialog.model) dialog.model.note = text
                }
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 220
            Label { text: VelloraMsg.prop("PaperSize") + " (mm)" }
            GridLayout {
                columns: 3
                Label { text: VelloraMsg.prop("Width") }
                FloatBox {
                    objectName: "sePaperWidth"
                    Layout.preferredWidth: 100
                    readonly property string fieldId: "paperWidth"
                    readonly property var field: dialog.model ? dialog.model.fields[fieldId] : undefined
                    from: field ? field.from : 0; to: field ? field.to : 0
                    decimals: field ? field.decimals : 2; stepSize: field ? field.stepSize : 1
                    value: field ? field.value : 0
                    onValueModified: (v) => dialog.model.setValue("paperWidth", v)
                }
                Label { objectName: "labUnitWidth"; text: dialog.model ? dialog.model.unitText : ""; font.pointSize: 10 }
                Label { text: VelloraMsg.prop("Height") }
                FloatBox {
                    objectName: "sePaperHeight"
                    Layout.preferredWidth: 100
                    readonly property string fieldId: "paperHeight"
                    readonly property var field: dialog.model ? dialog.model.fields[fieldId] : undefined
                    from: field ? field.from : 0; to: field ? field.to : 0
                    decimals: field ? field.decimals : 2; stepSize: field ? field.stepSize : 1
                    value: field ? field.value : 0
                    onValueModified: (v) => dialog.model.setValue("paperHeight", v)
                }
                Label { objectName: "labUnitHeight"; text: dialog.model ? dialog.model.unitText : ""; font.pointSize: 10 }
            }
            RadioButton {
                objectName: "RaBuVer"
                text: VelloraMsg.prop("Vertical")
                checked: dialog.model ? dialog.model.vertical : true
                onClicked: dialog.model.vertical = true
            }
            RadioButton {
                objectName: "RaBuHor"
                text: VelloraMsg.prop("Horizontal")
                checked: dialog.model ? !dialog.model.vertical : false
                onClicked: dialog.model.vertical = false
            }
            Label {
                objectName: "labScale"
                visible: dialog.model ? dialog.model.showsScale : false
                text: VelloraMsg.prop("DrawingScale")
            }
            FloatBox {
                objectName: "seScale"
                visible: dialog.model ? dialog.model.showsScale : false
                readonly property string fieldId: "scale"
                readonly property var field: dialog.model ? dialog.model.fields[fieldId] : undefined
                from: field ? field.from : 1; to: field ? field.to : 1
                decimals: field ? field.decimals : 0; stepSize: field ? field.stepSize : 1
                value: field ? field.value : 1
                onValueModified: (v) => dialog.model.setValue("scale", v)
            }
            Label {
                objectName: "labDrawArea"
                visible: dialog.model ? dialog.model.showsScale : false
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: dialog.model ? dialog.model.areaText : ""
            }
        }
    }
    footer: Item {
        implicitHeight: 44
        Row {
            anchors.right: parent.right; anchors.rightMargin: 8; y: 6; spacing: 8
            Button { objectName: "butOK"; text: VelloraMsg.button("OK"); onClicked: dialog.accept() }
            Button { objectName: "butCancel"; text: VelloraMsg.dialogs("Cancel"); onClicked: dialog.reject() }
        }
    }
}
