import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Layouts

// The drawing's dimension styles: the active style, adding and deleting styles, and every
// field of the active style, written into the document at once while the sample at the right
// shows the outcome. No OK or Cancel: closing keeps what was changed.
Dialog {
    id: dialog
    property QtObject model
    readonly property var c: model ? model.colors : []
    // The form's client area of 916 x 592 below the title.
    width: 916
    height: 592 + 34
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.caption("DimStyles")
    padding: 0

    component Caption: Label {
        Layout.preferredWidth: 140
        Layout.preferredHeight: 24
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    // A number bound to the model's field of that key: the range the style keeps, decimals,
    // step and value.
    component NumberBox: FloatBox {
        property string key
        readonly property string fieldId: key
        readonly property var field: dialog.model ? dialog.model.fields[key] : undefined
        objectName: "se" + key.charAt(0).toUpperCase() + key.slice(1)
        Layout.preferredWidth: 104
        Layout.preferredHeight: 24
        topPadding: 2
        bottomPadding: 2
        from: field ? field.from : 0
        to: field ? field.to : 0
        decimals: field ? field.decimals : 2
        stepSize: field ? field.stepSize : 1
        value: field ? field.value : 0
        onValueModified: (x) => dialog.model.setNumber(key, x)
    }
    component Swatch: ColorSwatch {
        property int tag
        Layout.preferredWidth: 50
        color: dialog.c.length > tag ? dialog.c[tag] : "white"
        onPicked: Qt.callLater(() => dialog.model.pickColor(tag))
    }
    component SmallCombo: ComboBox {
        Layout.preferredWidth: 104
        Layout.preferredHeight: 24
    }

    GridLayout {
        id: fields
        x: 6
        y: 4
        width: 248
        columns: 2
        columnSpacing: 4
        rowSpacing: 1

        Caption {
            text: VelloraMsg.prop("ActiveDimStyle")
            Layout.columnSpan: 2
            Layout.preferredWidth: 248
        }
        RowLayout {
            Layout.columnSpan: 2
            spacing: 4
            ComboBox {
                objectName: "cbDimStyles"
                Layout.preferredWidth: 176
                Layout.preferredHeight: 30
                model: dialog.model ? dialog.model.styleNames : []
                currentIndex: dialog.model ? dialog.model.styleIndex : -1
                onActivated: (i) => dialog.model.selectStyle(i)
            }
            Button {
                objectName: "seAddStyle"
                text: "+"
                implicitWidth: 30; implicitHeight: 30
                onClicked: dialog.model.addStyle()
            }
            Button {
                objectName: "seDelStyle"
                text: "\u2212"
                implicitWidth: 30; implicitHeight: 30
                onClicked: dialog.model.deleteStyle()
            }
        }
        Caption { text: VelloraMsg.prop("FontName") }
        SmallCombo {
            objectName: "cbFontName"
            model: dialog.model ? dialog.model.fonts : []
            currentIndex: dialog.model && count > 0 ? dialog.model.fontIndex(dialog.model.fontName) : -1
            onActivated: (i) => dialog.model.setFontName(textAt(i))
        }
        Caption { text: VelloraMsg.prop("FontHeight") }
        RowLayout {
            spacing: 4
            NumberBox { key: "fontHeight"; Layout.preferredWidth: 56 }
            Swatch { objectName: "ShColFontColor"; tag: 0; Layout.preferredWidth: 44 }
        }
        RowLayout {
            Layout.columnSpan: 2
            CheckBox {
                objectName: "ckBold"
                text: VelloraMsg.prop("Bold")
                checked: dialog.model ? dialog.model.bold : false
                onToggled: dialog.model.setBold(checked)
            }
            CheckBox {
                objectName: "ckItalic"
                text: VelloraMsg.prop("Italic")
                checked: dialog.model ? dialog.model.italic : false
                onToggled: dialog.model.setItalic(checked)
            }
            CheckBox { objectName: "ckUnderline"; text: VelloraMsg.prop("Underline"); visible: false }
        }
        GridLayout {
            Layout.columnSpan: 2
            columns: 3
            columnSpacing: 4
            rowSpacing: 0
            Label { text: VelloraMsg.prop("Prefix"); Layout.preferredWidth: 80 }
            Label { text: VelloraMsg.prop("Format"); Layout.preferredWidth: 80 }
            Label { text: VelloraMsg.prop("Suffix"); Layout.preferredWidth: 80 }
            Repeater {
                model: ["Prefix", "Format", "Suffix"]
                TextField {
                    objectName: "ed" + modelData
                    Layout.preferredWidth: 80
                    Layout.preferredHeight: 24
                    topPadding: 2
                    bottomPadding: 2
                    text: dialog.model ? dialog.model[modelData.toLowerCase()] : ""
                    onTextEdited: dialog.model["set" + modelData](text)
                }
            }
        }
        Caption { text: VelloraMsg.prop("LineType") }
        SmallCombo {
            objectName: "cbLineType"
            model: dialog.model ? dialog.model.lineTypes : []
            currentIndex: dialog.model ? dialog.model.lineType : -1
            onActivated: (i) => dialog.model.setLineType(i)
        }
        Caption { text: VelloraMsg.prop("TextPos") }
        SmallCombo {
            objectName: "cbPosText"
            model: dialog.model ? dialog.model.textPositions : []
            currentIndex: dialog.model ? dialog.model.textPos : -1
            onActivated: (i) => dialog.model.setTextPos(i)
        }
        Caption { text: VelloraMsg.prop("HeadType") }
        SmallCombo {
            id: cbHeadType
            objectName: "cbHeadType"
            // The entries have no text: each shows its line end in the style's colours.
            model: dialog.model ? dialog.model.headTypeCount : 0
            currentIndex: dialog.model ? dialog.model.headType : -1
            onActivated: (i) => dialog.model.setHeadType(i)
            displayText: ""
            contentItem: VelloraTermSample {
                kind: cbHeadType.currentIndex
                stroke: dialog.c.length > 4 ? dialog.c[4] : "black"
                fill: dialog.c.length > 3 ? dialog.c[3] : "white"
            }
            delegate: ItemDelegate {
                objectName: "headType" + index
                width: cbHeadType.width
                height: 24
                highlighted: cbHeadType.highlightedIndex === index
                contentItem: VelloraTermSample {
                    kind: index
                    stroke: dialog.c.length > 4 ? dialog.c[4] : "black"
                    fill: dialog.c.length > 3 ? dialog.c[3] : "white"
                }
            }
        }
        Caption { text: VelloraMsg.prop("HeadSize") }
        NumberBox { key: "headSize" }
        Caption { text: VelloraMsg.prop("DimColor") }
        Swatch { objectName: "shDimColor"; tag: 1 }
        Caption { text: VelloraMsg.prop("ExtColor") }
        Swatch { objectName: "shExtColor"; tag: 2 }
        Caption { text: VelloraMsg.prop("BackColor") }
        Swatch { objectName: "shFillColor"; tag: 3 }
        Caption { text: VelloraMsg.prop("HeadColor") }
        Swatch { objectName: "shHeadColor"; tag: 4 }
        Caption { text: VelloraMsg.prop("ArrowOpen") }
        // A whole number shown with one decimal, as this page's float box always showed it.
        NumberBox { key: "arrowOpen"; decimals: 1 }
        Caption { text: VelloraMsg.prop("ExtSize") }
        NumberBox { key: "extSize" }
        Caption { text: VelloraMsg.prop("ExtGap") }
        NumberBox { key: "extGap" }
        Caption { text: VelloraMsg.prop("DimBreak") }
        NumberBox { key: "dimBreak" }
        Caption { text: VelloraMsg.prop("DimPenWidth") }
        NumberBox { key: "dimPenWidth" }
        Caption { text: VelloraMsg.prop("ExtPenWidth") }
        NumberBox { key: "extPenWidth" }
    }
    VelloraDimStylePreview {
        objectName: "paintLab"
        x: 260
        y: 8
        width: 640
        height: 575
        styles: dialog.model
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
        onAccepted: dialog.model.addStyleNamed(nameField.text)
    }
    Dialog {
        id: confirm
        objectName: "confirm"
        property alias text: confirmText.text
        anchors.centerIn: parent
        modal: true
        contentItem: Label { id: confirmText; objectName: "confirmText" }
        footer: DialogButtonBox {
            Button { objectName: "butYes"; text: "Yes"; DialogButtonBox.buttonRole: DialogButtonBox.YesRole }
            Button { objectName: "butNo"; text: "No"; DialogButtonBox.buttonRole: DialogButtonBox.NoRole }
        }
        onAccepted: dialog.model.confirmedDelete()
    }
    Connections {
        target: dialog.model
        function onMessage(text) { message.show(text) }
        function onAskName(caption, prompt) {
            askName.title = caption
            askName.prompt = prompt
            nameField.text = ""
            askName.open()
        }
        function onConfirmDelete(text) { confirm.text = text; confirm.open() }
    }
}
