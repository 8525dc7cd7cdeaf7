import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Layouts

// A table's columns: the list, and for the selected column its data rows, header and footer;
// every change goes to the table at once, the window's close button ends the dialog. Insert
// adds a column from anywhere in the dialog.
Dialog {
    id: dialog
    property QtObject model
    readonly property var col: model ? model.column : ({})
    readonly property var lines: model ? model.lines : []
    width: 640
    height: 340
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.prop("Table")
    padding: 6
    font.pixelSize: 12

    function line(aLine, aKey, aDefault) {
        return lines.length > aLine && lines[aLine][aKey] !== undefined ? lines[aLine][aKey]
                                                                        : aDefault
    }

    component Caption: Label {
        Layout.preferredWidth: 78
        elide: Text.ElideRight
    }
    component Toggle: Button {
        property int line
        property int style
        property string key
        checkable: true
        implicitWidth: 26
        implicitHeight: 24
        checked: dialog.line(line, key, false)
        onToggled: dialog.model.setStyle(line, style, checked)
    }
    component AlignButtons: Row {
        id: alignRow
        property int line
        property string prefix
        property var names: []
        property bool vertical: false
        property int current: vertical ? dialog.line(line, "vert", 1) : dialog.line(line, "horz", 0)
        spacing: 1
        Repeater {
            model: 3
            Button {
                objectName: alignRow.names[index]
                implicitWidth: 26
                implicitHeight: 24
                // Pressed by the value alone: a click sets it, never releases it.
                checked: alignRow.current === index
                text: alignRow.vertical ? ["\u2912", "\u2195", "\u2913"][index]
                                        : ["\u21e4", "\u2194", "\u21e5"][index]
                onClicked: {
                    if (alignRow.vertical) dialog.model.setVertAlign(index)
                    else dialog.model.setHorzAlign(alignRow.line, index)
                }
            }
        }
    }
    component NumberBox: FloatBox {
        property int line
        property string key
        Layout.preferredWidth: 70
        implicitHeight: 24
        from: 1
        value: dialog.line(line, key, 0)
    }
    component FontBox: ComboBox {
        property int line
        Layout.fillWidth: true
        Layout.columnSpan: 3
        implicitHeight: 24
        model: dialog.model ? dialog.model.fonts : []
        currentIndex: dialog.model ? dialog.model.fontIndex(dialog.line(line, "fontName", "")) : -1
        onActivated: dialog.model.setFontName(line, currentText)
    }
    component Swatch: ColorSwatch {
        property int line
        property bool fontColor
        color: dialog.line(line, fontColor ? "fontColor" : "backColor", "transparent")
        onPicked: Qt.callLater(() => dialog.model.pickColor(line, fontColor))
    }

    Shortcut {
        sequence: "Ins"
        onActivated: dialog.model.add()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 8
        ColumnLayout {
            Layout.preferredWidth: 190
            Layout.maximumWidth: 190
            Layout.fillHeight: true
            ListView {
                id: lbColumns
                objectName: "lbColumns"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: dialog.model ? dialog.model.columns : []
                currentIndex: dialog.model ? dialog.model.selected : -1
                delegate: ItemDelegate {
                    objectName: "column" + (index + 1)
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
                    onClicked: dialog.model.deleteColumn()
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
        ColumnLayout {
            objectName: "PColumns"
            visible: dialog.model && dialog.model.pagesVisible
            enabled: dialog.model && dialog.model.selected >= 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 4
            TabBar {
                id: tabs
                Layout.fillWidth: true
                // The header page comes first, as the dialog opens on it.
                currentIndex: 1
                TabButton { objectName: "tabColumn"; text: VelloraMsg.dialogs("Column") }
                TabButton { objectName: "tabHeader"; text: VelloraMsg.dialogs("Header") }
                TabButton { objectName: "tabFooter"; text: VelloraMsg.dialogs("Footer") }
            }
            StackLayout {
                currentIndex: tabs.currentIndex
                Layout.fillWidth: true
                Layout.fillHeight: true
                // Column: its field, width and format, and the data rows' look.
                GridLayout {
                    columns: 4
                    columnSpacing: 6
                    rowSpacing: 3
                    Layout.alignment: Qt.AlignTop
                    Caption { text: VelloraMsg.prop("Field") }
                    ComboBox {
                        objectName: "cBoxFields"
                        Layout.fillWidth: true
                        implicitHeight: 24
                        model: dialog.model ? dialog.model.fields : []
                        currentIndex: find(dialog.col.field !== undefined ? dialog.col.field : "")
                        onActivated: dialog.model.chooseField(currentText)
                    }
                    Caption { text: VelloraMsg.prop("Format") }
                    TextField {
                        objectName: "edFormat"
                        Layout.preferredWidth: 90
                        implicitHeight: 24
                        text: dialog.col.format !== undefined ? dialog.col.format : ""
                        onTextEdited: dialog.model.setFormat(text)
                    }
                    Caption { text: VelloraMsg.prop("Width") }
                    RowLayout {
                        FloatBox {
                            objectName: "seWidth"
                            Layout.preferredWidth: 50
                            implicitHeight: 24
                            decimals: 0
                            stepSize: 1
                            from: 1
                            to: 100
                            value: dialog.col.width !== undefined ? dialog.col.width : 0
                            onValueModified: (v) => dialog.model.setWidth(v)
                        }
                        CheckBox {
                            objectName: "ckFixed"
                            text: VelloraMsg.prop("Fixed")
                            checked: dialog.col.fixed === true
                            onToggled: dialog.model.setFixed(checked)
                        }
                    }
                    Caption { text: VelloraMsg.prop("Height") }
                    NumberBox {
                        objectName: "seColHeight"; line: 0; key: "height"
                        onValueModified: (v) => dialog.model.setHeight(0, v)
                    }
                    Caption { text: VelloraMsg.prop("FontName") }
                    FontBox { objectName: "CBoxColFont"; line: 0 }
                    Caption { text: VelloraMsg.prop("FontHeight") }
                    NumberBox {
                        objectName: "seColFontHeight"; line: 0; key: "fontHeight"
                        onValueModified: (v) => dialog.model.setFontHeight(0, v)
                    }
                    Caption { text: VelloraMsg.prop("Color") }
                    Swatch { objectName: "ShColFontColor"; line: 0; fontColor: true }
                    Caption { text: VelloraMsg.prop("Iterline") }
                    NumberBox {
                        objectName: "seRowInterline"; line: 0; key: "interline"
                        from: 0.2; to: 3; stepSize: 0.01
                        onValueModified: (v) => dialog.model.setInterline(0, v)
                    }
                    Row {
                        Layout.columnSpan: 4
                        spacing: 2
                        Toggle { objectName: "ckColBold"; text: "B"; font.bold: true; line: 0; style: 1; key: "bold" }
                        Toggle { objectName: "ckColItalic"; text: "I"; font.italic: true; line: 0; style: 2; key: "italic" }
                        Toggle { objectName: "ckColUnderline"; text: "U"; font.underline: true; line: 0; style: 3; key: "underline" }
                        Item { width: 10; height: 1 }
                        AlignButtons {
                            line: 0
                            names: ["sbColHorzLeft", "sbColHorzCenter", "sbColHorzRight"]
                        }
                        Item { width: 10; height: 1 }
                        AlignButtons {
                            line: 0
                            vertical: true
                            names: ["sbColVertTop", "sbColVertCenter", "sbColVertBottom"]
                        }
                    }
                    CheckBox {
                        objectName: "ckFillCol"
                        text: VelloraMsg.prop("Fill")
                        checked: dialog.line(0, "fill", false)
                        onToggled: dialog.model.setStyle(0, 0, checked)
                    }
                    Swatch { objectName: "ShColColor"; line: 0; fontColor: false }
                    CheckBox {
                        objectName: "ckWrapText"
                        Layout.columnSpan: 2
                        text: VelloraMsg.prop("WrapText")
                        checked: dialog.line(0, "wrap", false)
                        onToggled: dialog.model.setStyle(0, 4, checked)
                    }
                    Item { Layout.fillHeight: true; Layout.columnSpan: 4 }
                }
                // Header.
                GridLayout {
                    columns: 4
                    columnSpacing: 6
                    rowSpacing: 3
                    CheckBox {
                        objectName: "CBVisibleHead"
                        Layout.columnSpan: 2
                        text: VelloraMsg.prop("Visible")
                        checked: dialog.col.headVisible === true
                        onToggled: dialog.model.setHeadVisible(checked)
                    }
                    Caption { text: VelloraMsg.prop("Height") }
                    NumberBox {
                        objectName: "seHeightHead"; line: 1; key: "height"
                        onValueModified: (v) => dialog.model.setHeight(1, v)
                    }
                    Caption { text: VelloraMsg.prop("Title") }
                    TextField {
                        objectName: "edHeaderText"
                        Layout.fillWidth: true
                        Layout.columnSpan: 3
                        implicitHeight: 24
                        text: dialog.col.headerText !== undefined ? dialog.col.headerText : ""
                        onTextEdited: dialog.model.setHeaderText(text)
                    }
                    Caption { text: VelloraMsg.prop("FontName") }
                    FontBox { objectName: "CBoxHFont"; line: 1 }
                    Caption { text: VelloraMsg.prop("FontHeight") }
                    NumberBox {
                        objectName: "seHeadFontHeight"; line: 1; key: "fontHeight"
                        onValueModified: (v) => dialog.model.setFontHeight(1, v)
                    }
                    Caption { text: VelloraMsg.prop("Iterline") }
                    NumberBox {
                        objectName: "seHeadInterline"; line: 1; key: "interline"
                        from: 0.2; to: 3; stepSize: 0.01
                        onValueModified: (v) => dialog.model.setInterline(1, v)
                    }
                    Caption { text: VelloraMsg.prop("Color") }
                    Swatch { objectName: "ShHeadFontColor"; line: 1; fontColor: true }
                    Row {
                        Layout.columnSpan: 2
                        spacing: 2
                        Toggle { objectName: "ckHeadBold"; text: "B"; font.bold: true; line: 1; style: 1; key: "bold" }
                        Toggle { objectName: "ckHeadItalic"; text: "I"; font.italic: true; line: 1; style: 2; key: "italic" }
                        Toggle { objectName: "ckHeadUnderline"; text: "U"; font.underline: true; line: 1; style: 3; key: "underline" }
                        Item { width: 10; height: 1 }
                        AlignButtons { line: 1; names: ["SBHeadLeft", "SBHeadCenter", "SBHeadRight"] }
                    }
                    CheckBox {
                        objectName: "ckHeadFill"
                        text: VelloraMsg.prop("Fill")
                        checked: dialog.line(1, "fill", false)
                        onToggled: dialog.model.setStyle(1, 0, checked)
                    }
                    Swatch { objectName: "ShHColor"; line: 1; fontColor: false }
                    Item { Layout.fillHeight: true; Layout.columnSpan: 4 }
                }
                // Footer: the operation over the column's values and its look.
                GridLayout {
                    columns: 4
                    columnSpacing: 6
                    rowSpacing: 3
                    GridLayout {
                        Layout.columnSpan: 4
                        columns: 3
                        rowSpacing: 0
                        columnSpacing: 4
                        Repeater {
                            model: [["rcNone", VelloraMsg.list("None")],
                                    ["rcCount", VelloraMsg.dialogs("Count")],
                                    ["rcMin", VelloraMsg.dialogs("Min")],
                                    ["rcMax", VelloraMsg.dialogs("Max")],
                                    ["rcSum", VelloraMsg.dialogs("Sum")],
                                    ["rcMean", VelloraMsg.dialogs("Mean")],
                                    ["rcMedian", VelloraMsg.dialogs("Median")],
                                    ["rcVariance", VelloraMsg.dialogs("Variance")],
                                    ["rcStdDev", VelloraMsg.dialogs("StdDev")]]
                            RadioButton {
                                objectName: modelData[0]
                                implicitHeight: 22
                                text: modelData[1]
                                checked: dialog.col.footer === index
                                onClicked: dialog.model.setFooter(index)
                            }
                        }
                    }
                    Caption { text: VelloraMsg.prop("Format") }
                    TextField {
                        objectName: "edFooterFormat"
                        Layout.preferredWidth: 90
                        implicitHeight: 24
                        text: dialog.col.footerFormat !== undefined ? dialog.col.footerFormat : ""
                        onTextEdited: dialog.model.setFooterFormat(text)
                    }
                    Caption { text: "Height" }
                    NumberBox {
                        objectName: "seHeightFoot"; line: 2; key: "height"
                        onValueModified: (v) => dialog.model.setHeight(2, v)
                    }
                    Caption { text: VelloraMsg.prop("FontName") }
                    FontBox { objectName: "CBoxFFont"; line: 2 }
                    Caption { text: VelloraMsg.prop("FontHeight") }
                    NumberBox {
                        objectName: "seFootFontHeight"; line: 2; key: "fontHeight"
                        onValueModified: (v) => dialog.model.setFontHeight(2, v)
                    }
                    Caption { text: VelloraMsg.prop("Color") }
                    Swatch { objectName: "ShFFontColor"; line: 2; fontColor: true }
                    Row {
                        Layout.columnSpan: 4
                        spacing: 2
                        Toggle { objectName: "ckFootBold"; text: "B"; font.bold: true; line: 2; style: 1; key: "bold" }
                        Toggle { objectName: "ckFootItalic"; text: "I"; font.italic: true; line: 2; style: 2; key: "italic" }
                        Toggle { objectName: "ckFootUnderline"; text: "U"; font.underline: true; line: 2; style: 3; key: "underline" }
                        Item { width: 10; height: 1 }
                        AlignButtons { line: 2; names: ["SBFLeft", "SBFCenter", "SBFRight"] }
                    }
                    CheckBox {
                        objectName: "ckFootFill"
                        text: VelloraMsg.prop("Fill")
                        checked: dialog.line(2, "fill", false)
                        onToggled: dialog.model.setStyle(2, 0, checked)
                    }
                    Swatch { objectName: "ShFColor"; line: 2; fontColor: false }
                    Item { Layout.fillHeight: true; Layout.columnSpan: 4 }
                }
            }
        }
    }
}
