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
    width: 720
    // Tall enough for the longest page, the dimensions: its last control (the roll-of-paper
    // check box) stays clear of the footer, where a refused sheet says why.
    height: 540
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.caption("Label")
    padding: 6

    component NumberRow: RowLayout {
        property string key
        // A number of the counter being edited rather than of the sheet.
        property bool counter: false
        // The model's field of that name: range, decimals, step, enabled rule and caption.
        readonly property var field: dialog.model
            ? (counter ? dialog.model.counterFields : dialog.model.fields)[key] : undefined
        property alias caption: label.text
        Label {
            id: label
            Layout.preferredWidth: counter ? 90 : 110
            elide: Text.ElideRight
            text: field && field.caption !== "" ? field.caption : ""
        }
        FloatBox {
            objectName: (counter ? "counter_" : "se_") + key
            readonly property string fieldId: key
            enabled: field ? field.enabled : false
            Layout.preferredWidth: counter ? 110 : 100
            decimals: field ? field.decimals : 2
            stepSize: field ? field.stepSize : 1
            from: field ? field.from : 0
            to: field ? field.to : 0
            value: field ? field.value : 0
            onValueModified: (x) => counter ? dialog.model.editCounter(key, x)
                                            : dialog.model.setValue(key, x)
        }
    }
    // A text of the counter being edited, with its field's caption.
    component CounterText: RowLayout {
        property string key
        readonly property var field: dialog.model ? dialog.model.counterFields[key] : undefined
        Label { text: field ? field.caption : ""; Layout.preferredWidth: 90 }
        TextField {
            objectName: "counter_" + key
            readonly property string fieldId: key
            Layout.preferredWidth: 110
            text: field ? field.value : ""
            onTextEdited: dialog.model.editCounter(key, text)
        }
    }
    // The sheet's field of that name (FieldMap): value, entries, caption and enabled rule.
    function sheetField(key) {
        return dialog.model ? dialog.model.fields[key] : undefined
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
                        readonly property var field: dialog.sheetField("labelName")
                        Label { text: parent.field ? parent.field.caption : ""; Layout.preferredWidth: 110 }
                        TextField {
                            objectName: "edName"
                            readonly property string fieldId: "labelName"
                            Layout.fillWidth: true
                            text: parent.field ? parent.field.value : ""
                            onTextEdited: dialog.model.setField(fieldId, text)
                        }
                    }
                    NumberRow { key: "width" }
                    NumberRow { key: "height" }
                    Label { text: VelloraMsg.prop("LabelSeparation"); font.bold: true }
                    NumberRow { key: "gapX" }
                    NumberRow { key: "gapY" }
                    Label { text: VelloraMsg.prop("LabelMargins"); font.bold: true }
                    NumberRow { key: "margLeft" }
                    NumberRow { key: "margTop" }
                    Label { text: VelloraMsg.prop("LabelDisposition"); font.bold: true }
                    NumberRow { key: "rows" }
                    NumberRow { key: "columns" }
                    RowLayout {
                        Label { text: VelloraMsg.prop("PaperSize"); Layout.preferredWidth: 110 }
                        ComboBox {
                            objectName: "cbPapers"
                            readonly property string fieldId: "paper"
                            readonly property var field: dialog.sheetField(fieldId)
                            Layout.fillWidth: true
                            model: field ? field.items : []
                            currentIndex: field ? field.value : -1
                            onActivated: (i) => dialog.model.setField(fieldId, i)
                        }
                    }
                    NumberRow { key: "paperWidth" }
                    NumberRow { key: "paperHeight" }
                    RowLayout {
                        readonly property var field: dialog.sheetField("vertical")
                        RadioButton {
                            objectName: "RaBuVer"
                            readonly property string fieldId: "vertical"
                            text: parent.field ? parent.field.caption : ""
                            checked: parent.field ? parent.field.value : true
                            onClicked: dialog.model.orientation(true)
                        }
                        RadioButton {
                            objectName: "RaBuHor"
                            text: VelloraMsg.prop("Horizontal")
                            checked: parent.field ? !parent.field.value : false
                            onClicked: dialog.model.orientation(false)
                        }
                    }
                    CheckBox {
                        objectName: "cbContinousPaper"
                        readonly property string fieldId: "continousPaper"
                        readonly property var field: dialog.sheetField(fieldId)
                        text: field ? field.caption : ""
                        checked: field ? field.value : false
                        onToggled: dialog.model.setField(fieldId, checked)
                    }
                    Item { Layout.fillHeight: true }
                }
                // Printing.
                ColumnLayout {
                    spacing: 2
                    Label { text: VelloraMsg.prop("FirstLabel") }
                    NumberRow { key: "firstRow" }
                    NumberRow { key: "firstCol" }
                    Label { text: VelloraMsg.prop("NumLabsToPrint") }
                    NumberRow { key: "numLabs" }
                    NumberRow { key: "repetition"; caption: "x" }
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
                        ColumnLayout {
                            spacing: 1
                            CounterText { key: "name" }
                            NumberRow { key: "step"; counter: true }
                            NumberRow { key: "from"; counter: true }
                            NumberRow { key: "to"; counter: true }
                            CounterText { key: "before" }
                            CounterText { key: "after" }
                            CounterText { key: "format" }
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
                        Button { objectName: "butJson"; text: "{JSON}"; onClicked: Qt.callLater(() => dialog.model.editJson()) }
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
        Label {
            objectName: "labSheetFit"
            anchors.left: parent.left; anchors.leftMargin: 8
            anchors.right: parent.right; anchors.rightMargin: 180
            anchors.verticalCenter: parent.verticalCenter
            text: dialog.model.acceptError
            visible: text !== ""
            color: "#b00020"
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Row {
            anchors.right: parent.right; anchors.rightMargin: 8; y: 6; spacing: 8
            Button {
                objectName: "butOK"; text: VelloraMsg.button("OK")
                // A sheet whose labels do not fit the paper is not taken: the footer says why.
                onClicked: if (dialog.model.acceptError === "") dialog.accept()
            }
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
            Button { objectName: "askNameOK"; text: VelloraMsg.button("OK"); DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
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
