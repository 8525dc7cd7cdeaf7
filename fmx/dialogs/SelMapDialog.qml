import QtQuick
import Vellora
import QtQuick.Controls
import QtQuick.Layouts

// A map background: provider, zoom and centre, typed or found by a place search, then the map
// requested at the caller's size. OK opens once a map has been composed.
Dialog {
    id: dialog
    property QtObject model
    // The form's client area of 370 x 248 with the title and the buttons' row, and a row for
    // the assign-scale box when it shows.
    width: 370
    height: 248 + 34 + 40 + (model && model.assignScaleVisible ? 28 : 0)
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: VelloraMsg.dialogs("SelMap")
    padding: 6

    component Caption: Label {
        Layout.preferredWidth: 92
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    GridLayout {
        anchors.fill: parent
        columns: 3
        columnSpacing: 6
        rowSpacing: 2
        Caption { objectName: "labProvider"; text: VelloraMsg.dialogs("MapProv") }
        ComboBox {
            objectName: "cbMapProvider"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.preferredHeight: 26
            model: dialog.model ? dialog.model.providers : []
            currentIndex: dialog.model ? dialog.model.providerIndex : -1
            onActivated: (i) => dialog.model.providerIndex = i
        }
        Caption { objectName: "labZoom"; text: VelloraMsg.editor("Zoom") }
        ComboBox {
            objectName: "cbZoom"
            Layout.preferredWidth: 110
            Layout.preferredHeight: 26
            model: dialog.model ? dialog.model.zoomEntries : []
            currentIndex: dialog.model ? dialog.model.zoomIndex : -1
            onActivated: (i) => dialog.model.zoomIndex = i
        }
        CheckBox {
            objectName: "ckShowCenter"
            Layout.preferredHeight: 26
            text: VelloraMsg.dialogs("ShowCenter")
            checked: dialog.model ? dialog.model.showCenter : false
            onToggled: dialog.model.showCenter = checked
        }
        Caption { objectName: "labLatitude"; text: VelloraMsg.prop("Latitude") }
        TextField {
            objectName: "edLatitude"
            Layout.preferredWidth: 110
            Layout.preferredHeight: 26
            topPadding: 2; bottomPadding: 2
            text: dialog.model ? dialog.model.latitude : ""
            onTextEdited: dialog.model.latitude = text
        }
        Button {
            objectName: "butGetMap"
            Layout.fillWidth: true
            Layout.preferredHeight: 26
            text: VelloraMsg.dialogs("GepMap")
            enabled: dialog.model && dialog.model.getMapEnabled
            onClicked: dialog.model.getMap()
        }
        Caption { objectName: "labLongitude"; text: VelloraMsg.prop("Longitude") }
        TextField {
            objectName: "edLongitude"
            Layout.preferredWidth: 110
            Layout.preferredHeight: 26
            topPadding: 2; bottomPadding: 2
            text: dialog.model ? dialog.model.longitude : ""
            onTextEdited: dialog.model.longitude = text
        }
        Item { Layout.preferredHeight: 26 }
        TextField {
            id: edLocation
            objectName: "edLocation"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.preferredHeight: 26
            topPadding: 2; bottomPadding: 2
        }
        Button {
            objectName: "butSearch"
            Layout.fillWidth: true
            Layout.preferredHeight: 26
            text: VelloraMsg.dialogs("Search")
            enabled: dialog.model && dialog.model.searchEnabled
            ToolTip.visible: hovered
            ToolTip.text: VelloraMsg.dialogs("SearchLoc")
            onClicked: dialog.model.search(edLocation.text)
        }
        GroupBox {
            objectName: "RGLoc"
            Layout.columnSpan: 3
            Layout.fillWidth: true
            title: VelloraMsg.dialogs("LocService")
            topPadding: label.implicitHeight + 2
            bottomPadding: 2
            RowLayout {
                RadioButton {
                    objectName: "rb1"
                    text: "Nominatim"
                    checked: dialog.model ? dialog.model.serviceIndex === 0 : true
                    onClicked: dialog.model.serviceIndex = 0
                }
                RadioButton {
                    objectName: "rb2"
                    text: "Google"
                    checked: dialog.model ? dialog.model.serviceIndex === 1 : false
                    onClicked: dialog.model.serviceIndex = 1
                }
            }
        }
        CheckBox {
            objectName: "ckAsignScale"
            Layout.columnSpan: 3
            Layout.preferredHeight: 26
            visible: dialog.model ? dialog.model.assignScaleVisible : false
            text: VelloraMsg.dialogs("AssignScale")
            checked: dialog.model ? dialog.model.assignScale : false
            onToggled: dialog.model.assignScale = checked
        }
        Label {
            objectName: "labSizeProblem"
            Layout.columnSpan: 3
            visible: text !== ""
            color: "#a00000"
            text: dialog.model ? dialog.model.sizeProblem : ""
        }
    }
    footer: Item {
        implicitHeight: 40
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Button {
                objectName: "butOK"
                text: VelloraMsg.button("OK")
                enabled: dialog.model && dialog.model.okEnabled
                onClicked: dialog.accept()
            }
            Button { objectName: "butCancel"; text: VelloraMsg.dialogs("Cancel"); onClicked: dialog.reject() }
        }
    }
}
