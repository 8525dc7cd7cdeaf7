import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Layouts

// The editor's settings: grid, rulers, guide lines, input and snaps, and the document's flow
// line terminators. Every control edits the model's working copy; the editor applies it on OK.
Dialog {
    id: dialog
    property QtObject model
    width: 468
    height: 456
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: "    " + VelloraMsg.editor("Settings")
    padding: 8
    topPadding: 4
    font.pixelSize: 12

    // Reads the model again whenever it changed.
    function on(aName) { return dialog.model !== null && dialog.model.revision >= 0 && dialog.model.checked(aName) }
    function shade(aName) { return dialog.model !== null && dialog.model.revision >= 0 ? dialog.model.swatch(aName) : "white" }

    component Check: CheckBox {
        implicitHeight: 21
        padding: 0
        spacing: 4
        indicator.width: 14
        indicator.height: 14
        checked: dialog.on(objectName)
        onToggled: dialog.model.setChecked(objectName, checked)
    }
    component Swatch: ColorSwatch {
        width: 40
        height: 20
        Layout.preferredWidth: 40
        Layout.preferredHeight: 20
        color: dialog.shade(objectName)
        // The colour dialog opens after the click has finished.
        onPicked: {
            const name = objectName
            Qt.callLater(() => dialog.model.pickColor(name))
        }
    }
    // A number bound to the model's field of that key: range, decimals, step and value.
    component Number: FloatBox {
        property string key
        readonly property string fieldId: key
        readonly property var field: dialog.model ? dialog.model.fields[key] : undefined
        Layout.preferredWidth: 80
        implicitHeight: 22
        topPadding: 2
        bottomPadding: 2
        font.pixelSize: 12
        from: field ? field.from : 0
        to: field ? field.to : 0
        decimals: field ? field.decimals : 2
        stepSize: field ? field.stepSize : 1
        value: field ? field.value : 0
        onValueModified: (v) => dialog.model.setNumber(key, v)
    }
    component Caption: Label {
        Layout.fillWidth: true
        elide: Text.ElideRight
    }

    RowLayout {
        anchors.fill: parent
        spacing: 12

        // Grid, move steps, tolerance and the line terminators.
        ColumnLayout {
            Layout.preferredWidth: 200
            Layout.alignment: Qt.AlignTop
            spacing: 2
            GroupBox {
                id: rGrid
                objectName: "RGrid"
                title: VelloraMsg.editor("Grid")
                Layout.fillWidth: true
                padding: 4
                topPadding: label.implicitHeight + 2
                ButtonGroup { id: gridRadios }
                RowLayout {
                    spacing: 6
                    Repeater {
                        model: ["None", "Points", "Lines"]
                        RadioButton {
                            objectName: "RB" + (index + 1)
                            text: VelloraMsg.editor(modelData)
                            ButtonGroup.group: gridRadios
                            implicitHeight: 21
                            padding: 0
                            spacing: 3
                            indicator.width: 14
                            indicator.height: 14
                            checked: dialog.model !== null && dialog.model.gridRadio === index
                            onToggled: if (checked) dialog.model.gridRadio = index
                        }
                    }
                }
            }
            GridLayout {
                columns: 2
                columnSpacing: 6
                rowSpacing: 2
                Layout.fillWidth: true
                Caption { objectName: "labGridX"; text: VelloraMsg.editor("GridX") }
                Number { objectName: "seGridX"; key: "gridX" }
                Caption { objectName: "labGridY"; text: VelloraMsg.editor("GridY") }
                Number { objectName: "seGridY"; key: "gridY" }
                Caption { objectName: "labGridColor"; text: VelloraMsg.editor("GridColor") }
                Swatch { objectName: "shpGridColor" }
                Caption { objectName: "labUnitColor"; text: VelloraMsg.editor("UnitsColor") }
                Swatch { objectName: "shpUnitColor" }
                Caption { objectName: "labMoveX"; text: VelloraMsg.editor("MoveX") }
                Number { objectName: "seMoveX"; key: "moveX" }
                Caption { objectName: "labMoveY"; text: VelloraMsg.editor("MoveY") }
                Number { objectName: "seMoveY"; key: "moveY" }
                Caption { objectName: "labGap"; text: VelloraMsg.editor("PickGap") }
                Number { objectName: "SEGap"; key: "gap" }
            }
            GroupBox {
                objectName: "gbLineTerm"
                title: VelloraMsg.prop("StartEndLine")
                Layout.fillWidth: true
                padding: 4
                topPadding: label.implicitHeight + 2
                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 6
                    rowSpacing: 2
                    Caption { objectName: "labTermColor"; text: VelloraMsg.prop("Color") }
                    Swatch { objectName: "shpTermColor" }
                    Caption { objectName: "labFillTermColor"; text: VelloraMsg.prop("BackColor") }
                    Swatch { objectName: "shpFillTermColor" }
                    Caption { objectName: "labTermSize"; text: VelloraMsg.prop("Size") }
                    Number { objectName: "spinEdTermSize"; key: "termSize" }
                }
            }
        }

        // Rulers, guide lines, orthogonal lines and the snaps.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 1
            GridLayout {
                columns: 2
                columnSpacing: 4
                rowSpacing: 1
                Check { objectName: "ckLeftRuler"; text: VelloraMsg.editor("LeftRuler") }
                Check { objectName: "ckTopRuler"; text: VelloraMsg.editor("TopRuler") }
                Check { objectName: "ckRightRuler"; text: VelloraMsg.editor("RightRuler") }
                Check { objectName: "ckBottomRuler"; text: VelloraMsg.editor("BottomRuler") }
            }
            Check { objectName: "ckShowSizes"; text: VelloraMsg.editor("ShowSizes") }
            RowLayout {
                Caption { objectName: "labSizeColor"; text: VelloraMsg.editor("SizeColor") }
                Swatch { objectName: "shSizeColor" }
            }
            Check { objectName: "ckShowRefLines"; text: VelloraMsg.editor("ShowRefLines") }
            RowLayout {
                Caption { objectName: "labRefLinesColor"; text: VelloraMsg.editor("RefLinesColor") }
                Swatch { objectName: "shRefLinesColor" }
            }
            Check { objectName: "ckShowAlignLines"; text: VelloraMsg.editor("ShowAlignLines") }
            RowLayout {
                Caption { objectName: "labAlignLinesColor"; text: VelloraMsg.editor("AlignLinesColor") }
                Swatch { objectName: "shAlignLinesColor" }
            }
            RowLayout {
                Caption { objectName: "labAlignTextColor"; text: VelloraMsg.editor("AlignTextColor") }
                Swatch { objectName: "shAlignTextColor" }
            }
            Check { objectName: "ckOrtoLines"; text: VelloraMsg.editor("OrtoLines") + " (F8)" }
            Check { objectName: "ckSnap"; text: VelloraMsg.editor("SnapGrid") }
            GridLayout {
                columns: 2
                columnSpacing: 4
                rowSpacing: 1
                Check { objectName: "ckEndPoint"; text: VelloraMsg.editor("EndPoint") }
                Check { objectName: "ckMiddlePoint"; text: VelloraMsg.editor("MiddlePoint") }
                Check { objectName: "ckCenterPoint"; text: VelloraMsg.editor("CenterPoint") }
                Check { objectName: "ckTangentPoint"; text: VelloraMsg.editor("TangentPoint") }
                Check { objectName: "ckPerpendicularPoint"; text: VelloraMsg.editor("PerpendicularPoint") }
                Check { objectName: "ckPoint"; text: VelloraMsg.editor("Point") }
                Check { objectName: "ckRefSymbol"; text: VelloraMsg.editor("RefSymbol") }
                Check { objectName: "ckCrossPoint"; text: VelloraMsg.editor("CrossPoint") }
            }
        }
    }
    footer: Item {
        implicitHeight: 40
        Row {
            anchors.right: parent.right; anchors.rightMargin: 8; y: 4; spacing: 8
            Button { objectName: "butOK"; text: VelloraMsg.button("OK"); onClicked: dialog.accept() }
            Button { objectName: "butCancel"; text: VelloraMsg.dialogs("Cancel"); onClicked: dialog.reject() }
        }
    }
}
