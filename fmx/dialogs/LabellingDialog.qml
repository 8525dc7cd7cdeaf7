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
    // A text of the counter being edited.
    component CounterText: RowLayout {
        property string key
        property alias caption: textLabel.text
        Label { id: textLabel; Layout.preferredWidth: 90 }
        TextField {
            objectName: "counter_" + key
            Layout.preferredWidth: 110
            text: dialog.model ? String(dialog.model.counter[key]) : ""
            onTextEdited: dialog.model.editCounter(key, text)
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
                            Layout.fillWidth: true
                            model: dialog.model ? dialog.model.paperNames : []
                            currentIndex: dialog.model ? dialog.model.paperIndex : -1
                            onActivated: (i) => dialog.model.paperIndex = i
                        }
                    }
                    NumberRow { key: "paperWidth" }
                    NumberRow { key: "paperHeight" }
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
                            CounterText { key: "name"; caption: VelloraMsg.prop("Name") }
                            NumberRow { key: "step"; counter: true }
                            NumberRow { key: "from"; counter: true }
                            NumberRow { key: "to"; counter: true }
                            CounterText { key: "before"; caption: VelloraMsg.prop("TextBefore") }
                            CounterText { key: "after"; caption: VelloraMsg.prop("TextAfter") }
                            CounterText { key: "format"; caption: VelloraMsg.prop("Format") }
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
                objectName: "butOK"; text: VelloraMsg.dialogs("Ok")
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
