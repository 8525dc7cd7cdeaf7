import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Dialogs as QD

// A label sheet: label and paper sizes, print start and counters, data source; the preview
// shows the sheet as it is set up.
Dialog {
    id: dialog
    property QtObject model
    readonly property var v: model ? model.values : ({})
    width: 720
    height: 480
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.caption("Label")
    padding: 6

    component NumberRow: RowLayout {
        property string key
        property alias caption: label.text
        property int decimals: 2
        property bool boxEnabled: true
        Label { id: label; Layout.preferredWidth: 110; elide: Text.ElideRight }
        FloatBox {
            objectName: "se_" + key
            enabled: boxEnabled
            Layout.preferredWidth: 100
            decimals: parent.decimals
            stepSize: decimals > 0 ? 0.1 : 1
            // The form's ranges; the model brings typed values into them.
            from: key.startsWith("marg") ? -10 : (decimals > 0 ? 0 : 1)
            to: key === "numLabs" ? 50000 : (decimals > 0 ? 10000 : 200)
            value: dialog.v[key] !== undefined ? dialog.v[key] : 0
            onValueModified: (x) => dialog.model.setValue(key, x)
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            TabBar {
                id: pageLab
                Layout.fillWidth: true
                TabButton { objectName: "TabDimension"; text: VelloraMsg.prop("Dimensions") }
                TabButton { objectName: "TabPrinting"; text: VelloraMsg.prop("Printing") }
                TabButton { objectName: "TabData"; text: VelloraMsg.prop("Data") }
            }
            StackLayout {
                currentIndex: pageLab.currentIndex
                Layout.fillWidth: true
                Layout.fillHeight: true
                // Dimensions.
                ColumnLayout {
                    spacing: 2
                    RowLayout {
                        Label { text: VelloraMsg.prop("LabelName"); Layout.preferredWidth: 110 }
                        TextField {
                            objectName: "edName"
                            Layout.fillWidth: true
                            text: dialog.model ? dialog.model.name : ""
                            onTextEdited: dialog.model.name = text
                        }
                    }
                    NumberRow { key: "width"; caption: VelloraMsg.prop("Width") }
                    NumberRow { key: "height"; caption: VelloraMsg.prop("Height") }
                    Label { text: VelloraMsg.prop("LabelSeparation"); font.bold: true }
                    NumberRow {
                        key: "gapX"; caption: VelloraMsg.prop("Horizontal")
                        boxEnabled: dialog.model && dialog.model.sheetEnabled
                    }
                    NumberRow {
                        key: "gapY"; caption: VelloraMsg.prop("Vertical")
                        boxEnabled: dialog.model && dialog.model.sheetEnabled
                    }
                    Label { text: VelloraMsg.prop("LabelMargins"); font.bold: true }
                    NumberRow {
                        key: "margLeft"; caption: VelloraMsg.prop("Left")
                        boxEnabled: dialog.model && dialog.model.sheetEnabled
                    }
                    NumberRow {
                        key: "margTop"; caption: VelloraMsg.prop("Top")
                        boxEnabled: dialog.model && dialog.model.sheetEnabled
                    }
                    Label { text: VelloraMsg.prop("LabelDisposition"); font.bold: true }
                    NumberRow {
                        key: "rows"; caption: VelloraMsg.prop("Rows"); decimals: 0
                        boxEnabled: dialog.model && dialog.model.sheetEnabled
                    }
                    NumberRow {
                        key: "columns"; caption: VelloraMsg.prop("Columns"); decimals: 0
                        boxEnabled: dialog.model && dialog.model.sheetEnabled
                    }
                    RowLayout {
                        Label { text: VelloraMsg.prop("PaperSize"); Layout.preferredWidth: 110 }
                        ComboBox {
                            objectName: "cbPapers"
                            Layout.fillWidth: true
                            model: dialog.model ? dialog.model.paperNames : []
                            currentIndex: dialog.model ? dialog.model.paperIndex : -1
                            onActivated: (i) => dialog.model.paperIndex = i
                        }
                    }
                    NumberRow {
                        key: "paperWidth"; caption: VelloraMsg.prop("Width")
                        boxEnabled: dialog.model && dialog.model.paperSizeEnabled
                    }
                    NumberRow {
                        key: "paperHeight"; caption: VelloraMsg.prop("Height")
                        boxEnabled: dialog.model && dialog.model.paperSizeEnabled
                    }
                    RowLayout {
                        RadioButton {
                            objectName: "RaBuVer"
                            text: VelloraMsg.prop("Vertical")
                            checked: dialog.model ? dialog.model.vertical : true
                            onClicked: dialog.model.orientation(true)
                        }
                        RadioButton {
                            objectName: "RaBuHor"
                            text: VelloraMsg.prop("Horizontal")
                            checked: dialog.model ? !dialog.model.vertical : false
                            onClicked: dialog.model.orientation(false)
                        }
                    }
                    CheckBox {
                        objectName: "cbContinousPaper"
                        text: VelloraMsg.prop("ContinousPaper")
                        checked: dialog.model ? dialog.model.continousPaper : false
                        onToggled: dialog.model.continousPaper = checked
                    }
                    Item { Layout.fillHeight: true }
                }
                // Printing.
                ColumnLayout {
                    spacing: 2
                    Label { text: VelloraMsg.prop("FirstLabel") }
                    NumberRow { key: "firstRow"; caption: VelloraMsg.prop("Rows"); decimals: 0 }
                    NumberRow { key: "firstCol"; caption: VelloraMsg.prop("Columns"); decimals: 0 }
                    Label { text: VelloraMsg.prop("NumLabsToPrint") }
                    NumberRow { key: "numLabs"; caption: VelloraMsg.prop("NumLabs"); decimals: 0 }
                    NumberRow { key: "repetition"; caption: "x"; decimals: 0 }
                    Label { text: VelloraMsg.prop("Counters") }
                    RowLayout {
                        Layout.fillHeight: true
                        ListView {
                            id: counters
                            objectName: "ListBoxCounters"
                            Layout.preferredWidth: 110
                            Layout.fillHeight: true
                            clip: true
                            model: dialog.model ? dialog.model.counters : []
                            currentIndex: dialog.model ? dialog.model.counterIndex : -1
                            delegate: ItemDelegate {
                                objectName: "counter" + (index + 1)
                                width: ListView.view.width; height: 22
                                text: modelData
                                highlighted: ListView.isCurrentItem
                                onClicked: dialog.model.counterIndex = index
                            }
                            Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#a0a0a0" }
                        }
                        GridLayout {
                            columns: 2
                            rowSpacing: 1
                            Repeater {
                                model: [["name", VelloraMsg.prop("Name")], ["step", VelloraMsg.prop("Step")],
                                        ["from", VelloraMsg.prop("FromNumber")], ["to", VelloraMsg.prop("ToNumber")],
                                        ["before", VelloraMsg.prop("TextBefore")], ["after", VelloraMsg.prop("TextAfter")],
                                        ["format", VelloraMsg.prop("Format")]]
                                delegate: RowLayout {
                                    Layout.columnSpan: 2
                                    Label { text: modelData[1]; Layout.preferredWidth: 80 }
                                    TextField {
                                        objectName: "counter_" + modelData[0]
                                        Layout.preferredWidth: 110
                                        text: dialog.model ? String(dialog.model.counter[modelData[0]]) : ""
                                        onTextEdited: dialog.model.editCounter(modelData[0], text)
                                    }
                                }
                            }
                        }
                    }
                    RowLayout {
                        Button { objectName: "butAddCounter"; text: VelloraMsg.dialogs("Add"); onClicked: dialog.model.addCounter() }
                        Button {
                            objectName: "butSaveCounter"; text: VelloraMsg.dialogs("Save")
                            enabled: dialog.model && dialog.model.canSaveCounter
                            onClicked: dialog.model.saveCounter()
                        }
                        Button {
                            objectName: "butDeleteCounter"; text: VelloraMsg.dialogs("Delete")
                            enabled: dialog.model && dialog.model.canDeleteCounter
                            onClicked: dialog.model.deleteCounter()
                        }
                    }
                }
                // Data.
                ColumnLayout {
                    spacing: 2
                    RowLayout {
                        CheckBox {
                            objectName: "ckLinkData"; text: VelloraMsg.prop("LinkData")
                            checked: dialog.model ? dialog.model.linkData : false
                            onToggled: dialog.model.linkData = checked
                        }
                        CheckBox {
                            objectName: "ckSaveJson"; text: VelloraMsg.prop("SaveJson")
                            checked: dialog.model ? dialog.model.saveJson : false
                            onToggled: dialog.model.saveJson = checked
                        }
                        Button { objectName: "butJson"; text: "{JSON}"; onClicked: dialog.model.editJson() }
                    }
                    RowLayout {
                        Label { text: VelloraMsg.prop("DataSource"); Layout.preferredWidth: 110 }
                        ComboBox {
                            objectName: "cbData"
                            Layout.fillWidth: true
                            model: dialog.model ? dialog.model.datasets : []
                            currentIndex: dialog.model ? dialog.model.dataIndex : -1
                            onActivated: (i) => dialog.model.dataIndex = i
                        }
                    }
                    RowLayout {
                        Label { text: VelloraMsg.prop("FieldRepeat"); Layout.preferredWidth: 110 }
                        ComboBox {
                            objectName: "cbFieldRepeat"
                            Layout.fillWidth: true
                            model: dialog.model ? dialog.model.repeatFields : []
                            currentIndex: dialog.model ? dialog.model.repeatIndex : -1
                            onActivated: (i) => dialog.model.repeatIndex = i
                        }
                    }
                    RowLayout {
                        Label { text: VelloraMsg.dialogs("FileCsv"); Layout.preferredWidth: 110 }
                        TextField {
                            objectName: "butEdCsvFile"
                            Layout.fillWidth: true
                            text: dialog.model ? dialog.model.csvFile : ""
                            onTextEdited: dialog.model.csvFile = text
                        }
                        Button { objectName: "butSelFile"; text: "..."; onClicked: openCsv.open() }
                    }
                    Label { text: VelloraMsg.dialogs("FieldList") }
                    ListView {
                        objectName: "sgFields"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        model: dialog.model ? dialog.model.csvRows : []
                        delegate: Row {
                            Label { width: 220; text: modelData[0] }
                            Label { width: 140; text: modelData[1] }
                        }
                        Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#a0a0a0" }
                    }
                }
            }
        }
        VelloraLabelSheetPreview {
            objectName: "paintLab"
            Layout.preferredWidth: 292
            Layout.minimumWidth: 292
            Layout.preferredHeight: 409
            Layout.alignment: Qt.AlignTop
            sheet: dialog.model
        }
    }
    footer: Item {
        implicitHeight: 44
        Row {
            anchors.right: parent.right; anchors.rightMargin: 8; y: 6; spacing: 8
            Button { objectName: "butOK"; text: VelloraMsg.dialogs("Ok"); onClicked: dialog.accept() }
            Button { objectName: "butCancel"; text: VelloraMsg.dialogs("Cancel"); onClicked: dialog.reject() }
        }
    }
    QD.FileDialog {
        id: openCsv
        nameFilters: [VelloraMsg.dialogs("CsvFiles") + " (*.csv)"]
        defaultSuffix: "csv"
        onAccepted: dialog.model.csvFile = selectedFile.toString().replace(/^file:\/\//, "")
    }
    MessagePopup { id: message; objectName: "message" }
    Dialog {
        id: askName
        objectName: "askName"
        anchors.centerIn: parent
        modal: true
        property alias prompt: promptLabel.text
        ColumnLayout {
            Label { id: promptLabel }
            TextField { id: nameField; objectName: "askNameText"; Layout.preferredWidth: 200 }
        }
        footer: DialogButtonBox {
            Button { objectName: "askNameOK"; text: VelloraMsg.dialogs("Ok"); DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
            Button { objectName: "askNameCancel"; text: VelloraMsg.dialogs("Cancel"); DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
        }
        onAccepted: dialog.model.addCounterNamed(nameField.text)
    }
    Connections {
        target: dialog.model
        function onMessage(text) { message.show(text) }
        function onAskCounterName(caption, prompt) {
            askName.title = caption
            askName.prompt = prompt
            nameField.text = ""
            askName.open()
        }
    }
}
