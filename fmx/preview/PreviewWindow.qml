// The print-preview window: a tool bar to page through the run, fit the page or its width,
// print on a chosen printer and export the shown page, over the preview control.
import QtQml.Models
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import QtQuick.Window
import Vellora

Window {
    id: root
    width: 960
    height: 740
    title: model.caption
    modality: Qt.ApplicationModal
    color: systemPalette.window

    SystemPalette {
        id: systemPalette
    }

    property alias model: model
    property alias preview: preview
    property alias qualityBox: seQuality
    property alias scaleBox: sfScale
    property alias fitBox: ckFit
    property alias transparentBox: ckTransparent
    property alias exportMenu: exportMenu
    property alias saveDialog: saveDialog
    property alias printDialog: printDialog
    property alias messageDialog: failure

    // Shows aDocument from page 1.
    function ini(aDocument) {
        sfScale.value = 100
        seQuality.value = 100
        model.ini(aDocument)
        model.fitPage()
    }
    // Exports the shown page as aKind to aFile with the tool bar's values.
    function exportTo(aKind, aFile) {
        model.exportFile(aKind, aFile, sfScale.value / 100, seQuality.value,
                         ckTransparent.checked, ckFit.checked)
    }
    // The save dialog for an entry of model.exportKinds().
    function askExport(aEntry) {
        saveDialog.kind = aEntry.kind
        saveDialog.nameFilters = [aEntry.filter]
        saveDialog.defaultSuffix = aEntry.suffix
        saveDialog.open()
    }
    function askPrinter() {
        const choice = model.printerChoice()
        if (choice.failure !== "") {
            failure.text = choice.failure
            failure.open()
            return
        }
        // A printer gone since it was last used is said, and the dialog opens on another.
        printDialog.warning = choice.missing
        printers.names = choice.printers
        printers.model = choice.entries
        printers.currentIndex = Math.max(0, choice.current)
        copies.value = 1
        pagesOnly.checked = false
        // The range is bounded by the run's pages; the page shown is offered, printed only
        // when asked for.
        printDialog.pages = choice.pages
        fromPage.value = model.currentPage()
        toPage.value = model.currentPage()
        printDialog.open()
    }

    // Escape closes the window, as its close button does; a popup open over it takes the key.
    Shortcut {
        sequence: StandardKey.Cancel
        enabled: !printDialog.visible && !failure.visible && !exportMenu.visible &&
                 !printingDialog.visible
        onActivated: root.close()
    }

    // A print under way is asked about first; its end is shown, and the window goes once that
    // was acknowledged (the model's close rule, closing()).
    onClosing: (close) => {
        const step = model.closing()
        if (step === 1) {
            close.accepted = false
            if (!printingDialog.visible)
                printingDialog.open()
        } else if (step === 2) {
            close.accepted = false
        }
    }
    // A print's end, or what the print system said of it later: an end waits for its OK.
    function tell(message, isEnd) {
        failure.text = message
        failure.isEnd = failure.isEnd && failure.visible || isEnd
        failure.open()
    }
    function printEnded(message) {
        if (printingDialog.visible) {
            printingDialog.close()
            model.answerClose(true)
        }
        root.tell(message, true)
    }

    PreviewWindowModel {
        id: model
        preview: preview
        onFailed: function (message) {
            root.printEnded(message)
        }
        onPrinted: function (message) {
            root.printEnded(message)
        }
        onReported: function (message, level) {
            if (level > 0)
                root.tell(message, false)
        }
        onPrintSettled: {
            if (printingDialog.visible) {
                printingDialog.close()
                model.answerClose(true)
            }
        }
        onCloseNow: root.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBar {
            Layout.fillWidth: true
            implicitHeight: 32

            RowLayout {
                anchors.fill: parent
                spacing: 2

                ToolButton {
                    objectName: "butFirst"
                    text: "|\u25C0"
                    enabled: model.firstEnabled
                    onClicked: model.first()
                }
                ToolButton {
                    objectName: "butPrior"
                    text: "\u25C0"
                    enabled: model.priorEnabled
                    onClicked: model.prior()
                }
                TextField {
                    objectName: "edNumPage"
                    Layout.preferredWidth: 130
                    readOnly: model.pageReadOnly
                    text: model.pageText
                    horizontalAlignment: TextInput.AlignHCenter
                    font.family: "Tahoma"
                    color: "#0080C0"
                    onAccepted: model.goToTyped(text)
                }
                ToolButton {
                    objectName: "butNext"
                    text: "\u25B6"
                    enabled: model.nextEnabled
                    onClicked: model.next()
                }
                ToolButton {
                    objectName: "butLast"
                    text: "\u25B6|"
                    enabled: model.lastEnabled
                    onClicked: model.last()
                }
                ToolButton {
                    objectName: "sbPageFull"
                    text: "\u25A1"
                    checked: preview.viewType === 0
                    onClicked: model.fitPage()
                }
                ToolButton {
                    objectName: "sbPageWidth"
                    text: "\u2194"
                    checked: preview.viewType === 1
                    onClicked: model.fitWidth()
                }
                ToolButton {
                    objectName: "sbPrint"
                    text: model.printText
                    // A merge the print would refuse is not offered: the bar below says why.
                    enabled: model.mergeProblem === ""
                    onClicked: root.askPrinter()
                }
                ToolButton {
                    id: butExport
                    objectName: "butExport"
                    text: model.exportText
                    enabled: model.mergeProblem === ""
                    onClicked: exportMenu.popup(butExport, 0, butExport.height)
                }
                SpinBox {
                    id: seQuality
                    objectName: "seQuality"
                    from: 10
                    to: 100
                    value: 100
                    editable: true
                    ToolTip.text: model.qualityHint
                    ToolTip.visible: hovered
                }
                // The scale in hundredths: 0.2 to 5 by 0.05.
                SpinBox {
                    id: sfScale
                    objectName: "sfScale"
                    from: 20
                    to: 500
                    stepSize: 5
                    value: 100
                    editable: true
                    validator: DoubleValidator {
                        bottom: 0.2
                        top: 5
                        locale: "C"
                    }
                    textFromValue: function (value) {
                        return (value / 100).toFixed(2)
                    }
                    valueFromText: function (text) {
                        return Math.round(Number(text) * 100)
                    }
                    ToolTip.text: model.scaleHint
                    ToolTip.visible: hovered
                }
                CheckBox {
                    id: ckFit
                    objectName: "ckFit"
                    text: model.fitText
                    visible: model.fitVisible
                    ToolTip.text: model.fitHint
                    ToolTip.visible: hovered
                }
                CheckBox {
                    id: ckTransparent
                    objectName: "ckTransparent"
                    text: model.transparentText
                    ToolTip.text: model.transparentHint
                    ToolTip.visible: hovered
                }
                Item {
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "butClose"
                    text: "\u2715"
                    onClicked: root.close()
                }
            }
        }

        // Why the pages show the labels as designed and print and export are refused, else
        // why a record of the page shown would stop them.
        ToolBar {
            id: problemBar
            objectName: "mergeProblem"
            Layout.fillWidth: true
            visible: text !== ""
            property string text: model.mergeProblem || model.pageProblem
            Label {
                anchors.fill: parent
                leftPadding: 8
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                color: "#b00020"
                text: problemBar.text
            }
        }

        // The print under way: its pages and a Cancel that sends nothing to the printer.
        ToolBar {
            objectName: "printProgress"
            Layout.fillWidth: true
            visible: model.printing
            RowLayout {
                anchors.fill: parent
                Label {
                    objectName: "printStatus"
                    text: model.printStatus
                }
                ProgressBar {
                    Layout.fillWidth: true
                    value: model.printDone
                }
                Button {
                    objectName: "butCancelPrint"
                    text: qsTr("Cancel")
                    onClicked: model.cancelPrint()
                }
            }
        }

        VelloraPreview {
            id: preview
            objectName: "fPrev"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    Menu {
        id: exportMenu
        // One entry per export format, in the model's order.
        Instantiator {
            model: root.model.exportKinds()
            delegate: MenuItem {
                required property var modelData
                objectName: "menuExport" + modelData.caption
                text: modelData.caption
                onTriggered: root.askExport(modelData)
            }
            onObjectAdded: (index, object) => exportMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => exportMenu.removeItem(object)
        }
    }

    FileDialog {
        id: saveDialog
        property int kind: 0
        fileMode: FileDialog.SaveFile
        // Qt's own file dialog names its button "Open" in every mode unless told.
        acceptLabel: "Save"
        onAccepted: root.exportTo(kind, selectedFile.toString())
    }

    Dialog {
        id: printDialog
        objectName: "printDialog"
        property int pages: 1
        property string warning: ""
        anchors.centerIn: parent
        modal: true
        width: 360
        height: 300
        standardButtons: Dialog.Ok | Dialog.Cancel
        title: qsTr("Print")
        ColumnLayout {
        anchors.fill: parent
        Label {
            objectName: "printWarning"
            text: printDialog.warning
            visible: text !== ""
            color: "#b00020"
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        GridLayout {
            columns: 4
            Label {
                text: qsTr("Copies:")
            }
            SpinBox {
                id: copies
                objectName: "copies"
                from: 1
                to: 999
                editable: true
                Layout.columnSpan: 3
            }
            CheckBox {
                id: pagesOnly
                objectName: "pagesOnly"
                text: qsTr("Pages")
            }
            SpinBox {
                id: fromPage
                objectName: "fromPage"
                from: 1
                to: printDialog.pages
                editable: true
                onValueModified: pagesOnly.checked = true
            }
            Label {
                text: qsTr("to")
            }
            SpinBox {
                id: toPage
                objectName: "toPage"
                from: 1
                to: printDialog.pages
                editable: true
                onValueModified: pagesOnly.checked = true
            }
        }
        ListView {
            id: printers
            objectName: "printers"
            // The printers' names; the model holds their entries, the default marked.
            property var names: []
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            delegate: ItemDelegate {
                width: ListView.view.width
                text: modelData
                highlighted: ListView.isCurrentItem
                onClicked: printers.currentIndex = index
            }
        }
        }
        onAccepted: model.print(printers.names[printers.currentIndex], copies.value,
                                pagesOnly.checked ? fromPage.value : 0,
                                pagesOnly.checked ? toPage.value : 0)
        // The printer chosen shows whole, however low in the list.
        onOpened: printers.positionViewAtIndex(printers.currentIndex, ListView.Contain)
        onClosed: preview.forceActiveFocus()
    }

    MessageDialog {
        id: printingDialog
        objectName: "printingDialog"
        text: "A print or an export is still running. Stop it and quit?"
        buttons: MessageDialog.Yes | MessageDialog.Cancel
        onButtonClicked: (button, role) => model.answerClose(button === MessageDialog.Yes)
        onRejected: model.answerClose(false)
    }

    Dialog {
        id: failure
        objectName: "failure"
        property alias text: failureText.text
        // A print's end is shown: acknowledged when the dialog closes.
        property bool isEnd: false
        anchors.centerIn: parent
        modal: true
        standardButtons: Dialog.Ok
        // The keys go back to the window: the next Escape and click reach it.
        onClosed: {
            if (isEnd) {
                isEnd = false
                model.acknowledgePrint()
            }
            preview.forceActiveFocus()
        }
        // Enter takes the message as read, as its OK does.
        onOpened: failureText.forceActiveFocus()
        Label {
            id: failureText
            Keys.onReturnPressed: failure.accept()
            Keys.onEnterPressed: failure.accept()
        }
    }
}
