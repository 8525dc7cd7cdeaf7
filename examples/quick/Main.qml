// The example's window: a toolbar over the editor and the inspector of one VelloraDocument.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Vellora

ApplicationWindow {
    id: window
    width: 1100
    height: 720
    visible: true
    // The session goes before the window when the program ends.
    title: (session && session.fileName ? session.fileName.split("/").pop() : "Untitled") +
           (doc.modified ? "*" : "") + " - Vellora Quick"

    // A changed document is asked about before the window goes or another file replaces it:
    // "close" or "open" waits for the answer (and for the file name a save asks for first).
    property bool closeAnyway: false
    property string pending: ""
    // A print under way is asked about first, as the designer's Quit asks: the question
    // follows the print and closes itself once the print has ended; its end is shown, and the
    // window goes once that was acknowledged (the document's close rule, closing()).
    onClosing: (close) => {
        const step = doc.closing()
        if (step === 1) {
            close.accepted = false
            if (!printingDialog.visible)
                printingDialog.open()
        } else if (step === 2) {
            close.accepted = false
        } else if (doc.modified && !closeAnyway) {
            close.accepted = false
            askFirst("close")
        }
    }
    function askFirst(action) {
        pending = action
        if (doc.modified)
            unsavedDialog.open()
        else
            proceed()
    }
    function proceed() {
        const action = pending
        pending = ""
        if (action === "close") {
            closeAnyway = true
            window.close()
        } else if (action === "open") {
            openDialog.open()
        }
    }

    property bool canUndo: false
    property bool canRedo: false
    property string status: ""

    function report(error) {
        status = error
    }
    // A tool chosen from the toolbar or the Insert menu; the editor takes the keys again.
    function useTool(action) {
        doc.setAction(action)
        editor.forceActiveFocus()
    }
    // The print dialog on the installed printers, the default first and marked, on the printer
    // last used (else the default); the range bounded by the run's pages.
    function askPrinter() {
        const choice = session.printerChoice()
        if (choice.failure !== "") {
            report(choice.failure)
            return
        }
        printDialog.warning = choice.missing
        printers.names = choice.printers
        printers.model = choice.entries
        printers.currentIndex = Math.max(0, choice.current)
        copies.value = 1
        pagesOnly.checked = false
        printDialog.pages = choice.pages
        fromPage.value = 1
        toPage.value = choice.pages
        printDialog.open()
    }
    // Saves to the document's own file; a change made there on disk meanwhile is asked about
    // first. False when the save waits for that answer.
    function saveOwn() {
        if (session.changedOnDisk()) {
            changedDialog.text = session.changeQuestion()
            changedDialog.open()
            return false
        }
        report(session.save())
        return true
    }
    // A change of the file on disk made while the window was not in use is told when it is next.
    onActiveChanged: {
        if (active) {
            const change = session.noticeChange()
            if (change)
                report(change)
        }
    }

    VelloraDocument {
        id: doc
        objectName: "doc"
        onUndoRedo: (emptyUndo, emptyRedo) => {
            window.canUndo = !emptyUndo
            window.canRedo = !emptyRedo
        }
        onExportFinished: (ok, message) => window.report(ok ? "Exported" : message)
        // Sent, held with the queue's reason, cancelled or failed: the print's own words, in
        // a message when the window waits to close or the print did not go as asked.
        onPrintFinished: (ok, message, level) => {
            window.report(message)
            const asked = printingDialog.visible
            if (asked) {
                printingDialog.close()
                doc.answerClose(true)
            }
            if (level > 0 || asked || doc.closeWaits())
                window.tell(message, level, true)
            else
                doc.acknowledgePrint()
        }
        // What the print system says of the job later, however late.
        onPrintReported: (message, level, ended) => {
            window.report(message)
            if (level > 0)
                window.tell(message, level, false)
        }
        onPrintSettled: {
            if (printingDialog.visible) {
                printingDialog.close()
                doc.answerClose(true)
            }
        }
        onCloseNow: window.close()
    }

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            spacing: 2
            ToolButton { objectName: "butOpen"; text: "Open"; onClicked: window.askFirst("open") }
            ToolButton {
                objectName: "butSave"; text: "Save"
                onClicked: session.fileName ? window.saveOwn() : saveDialog.open()
            }
            ToolSeparator {}
            ToolButton {
                objectName: "butUndo"; text: "Undo"; enabled: window.canUndo
                onClicked: doc.undo()
            }
            ToolButton {
                objectName: "butRedo"; text: "Redo"; enabled: window.canRedo
                onClicked: doc.redo()
            }
            ToolSeparator {}
            ToolButton {
                objectName: "toolSelect"; text: "Select"
                onClicked: window.useTool(VelloraDocument.EaSelection)
            }
            // The tools' list names every tool, its group and whether it has a button.
            Repeater {
                model: VelloraTools.barTools()
                ToolButton {
                    required property var modelData
                    objectName: "tool" + modelData.iconText.replace(/ /g, "")
                    text: modelData.iconText
                    onClicked: window.useTool(modelData.action)
                }
            }
            ToolButton {
                id: insertButton
                objectName: "butInsert"; text: "Insert"
                onClicked: insertMenu.open()
                Menu {
                    id: insertMenu
                    objectName: "menuInsert"
                    y: insertButton.height
                    Instantiator {
                        model: VelloraTools.groups()
                        delegate: Menu {
                            id: groupMenu
                            required property var modelData
                            objectName: "menuInsert" + modelData.name
                            title: modelData.title
                            Instantiator {
                                model: groupMenu.modelData.tools
                                delegate: MenuItem {
                                    required property var modelData
                                    objectName: "actInsert" + modelData.action
                                    text: modelData.text
                                    onTriggered: window.useTool(modelData.action)
                                }
                                onObjectAdded: (index, item) => groupMenu.insertItem(index, item)
                                onObjectRemoved: (index, item) => groupMenu.removeItem(item)
                            }
                        }
                        onObjectAdded: (index, menu) => insertMenu.insertMenu(index, menu)
                        onObjectRemoved: (index, menu) => insertMenu.removeMenu(menu)
                    }
                }
            }
            ToolSeparator {}
            ToolButton { objectName: "butProperties"; text: "Properties"; onClicked: doc.editProperties() }
            ToolButton { objectName: "butLayers"; text: "Layers"; onClicked: doc.editLayers() }
            // Dimension styles belong to technical drawings.
            ToolButton {
                objectName: "butDimStyles"; text: "Dim styles"
                enabled: doc.editorMode === 2
                onClicked: doc.editDimStyles()
            }
            ToolSeparator {}
            ToolButton { objectName: "butPreview"; text: "Preview"; onClicked: doc.preview() }
            ToolButton { objectName: "butPrint"; text: "Print"; onClicked: window.askPrinter() }
            ToolButton { objectName: "butExport"; text: "Export PDF"; onClicked: exportDialog.open() }
            Item { Layout.fillWidth: true }
        }
    }

    SplitView {
        anchors.fill: parent
        VelloraEditor {
            id: editor
            objectName: "editor"
            vellora: doc
            // A document opens whole in the view (the fit, the last of the zoom levels); the
            // fit follows the window until the user zooms.
            zoom: 16
            SplitView.fillWidth: true
        }
        VelloraInspector {
            objectName: "inspector"
            vellora: doc
            SplitView.preferredWidth: 240
        }
    }

    footer: RowLayout {
        Label {
            objectName: "status"
            padding: 4
            Layout.fillWidth: true
            elide: Text.ElideRight
            text: doc.printing ? doc.printStatus : (window.status || (session ? session.recordsProblem : ""))
        }
        // The print under way: its pages and a Cancel.
        ProgressBar {
            objectName: "printProgress"
            visible: doc.printing
            value: doc.printDone
        }
        Button {
            objectName: "butCancelPrint"
            text: "Cancel"
            visible: doc.printing
            onClicked: doc.cancelPrint()
        }
    }

    // The window's questions and messages are its own boxes: Enter presses the default button.
    MessageBox {
        id: unsavedDialog
        objectName: "unsavedDialog"
        text: "Save the changes to the document?"
        buttons: Dialog.Save | Dialog.Discard | Dialog.Cancel
        defaultButton: Dialog.Save
        onButtonClicked: (button) => {
            if (button === Dialog.Save) {
                if (!session.fileName) {
                    saveDialog.open()
                    return
                }
                if (!window.saveOwn())
                    return
                if (doc.modified) {
                    window.pending = ""
                    return
                }
            } else if (button !== Dialog.Discard) {
                window.pending = ""
                return
            }
            window.proceed()
        }
        onRejected: window.pending = ""
    }
    MessageBox {
        id: printingDialog
        objectName: "printingDialog"
        text: "A print or an export is still running. Stop it and quit?"
        buttons: Dialog.Yes | Dialog.Cancel
        defaultButton: Dialog.Yes
        onButtonClicked: (button) => doc.answerClose(button === Dialog.Yes)
        onRejected: doc.answerClose(false)
    }
    // A print's end or what the print system said of it later, acknowledged with OK.
    MessageBox {
        id: printOutcome
        objectName: "printOutcome"
        property bool isEnd: false
        onAccepted: printOutcome.done()
        onRejected: printOutcome.done()
        function done() {
            if (isEnd) {
                isEnd = false
                doc.acknowledgePrint()
            }
        }
    }
    function tell(message, level, isEnd) {
        printOutcome.text = message
        printOutcome.isEnd = printOutcome.isEnd && printOutcome.visible || isEnd
        printOutcome.open()
    }
    MessageBox {
        id: changedDialog
        objectName: "changedDialog"
        buttons: Dialog.Yes | Dialog.No | Dialog.Cancel
        defaultButton: Dialog.Yes
        onButtonClicked: (button) => {
            if (button === Dialog.Yes) {
                window.report(session.save("", true))
                if (doc.modified)
                    window.pending = ""
                else
                    window.proceed()
            } else if (button === Dialog.No) {
                saveDialog.open()
            } else {
                window.pending = ""
            }
        }
        onRejected: window.pending = ""
    }
    FileDialog {
        id: openDialog
        objectName: "openDialog"
        nameFilters: ["Vellora documents (*.json *.vlr)", "All files (*)"]
        onAccepted: window.report(session.open(selectedFile))
    }
    FileDialog {
        id: saveDialog
        fileMode: FileDialog.SaveFile
        acceptLabel: "Save"
        nameFilters: ["Vellora documents (*.json)"]
        onAccepted: {
            window.report(session.save(selectedFile))
            // Saved: what waited for the save goes on.
            if (doc.modified)
                window.pending = ""
            else
                window.proceed()
        }
        onRejected: window.pending = ""
    }
    Dialog {
        id: printDialog
        objectName: "printDialog"
        property int pages: 1
        property string warning: ""
        anchors.centerIn: parent
        modal: true
        width: 380
        height: 320
        title: "Print"
        standardButtons: Dialog.Ok | Dialog.Cancel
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
                Label { text: "Copies:" }
                SpinBox {
                    id: copies; objectName: "copies"; from: 1; to: 999
                    editable: true
                    Layout.columnSpan: 3
                }
                CheckBox { id: pagesOnly; objectName: "pagesOnly"; text: "Pages" }
                SpinBox {
                    id: fromPage; objectName: "fromPage"; from: 1; to: printDialog.pages
                    editable: true
                    onValueModified: pagesOnly.checked = true
                }
                Label { text: "to" }
                SpinBox {
                    id: toPage; objectName: "toPage"; from: 1; to: printDialog.pages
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
                    required property int index
                    required property string modelData
                    width: ListView.view.width
                    text: modelData
                    highlighted: ListView.isCurrentItem
                    onClicked: printers.currentIndex = index
                }
            }
        }
        onAccepted: window.report(session.print(
            printers.names[printers.currentIndex], copies.value,
            pagesOnly.checked ? fromPage.value : 0,
            pagesOnly.checked ? toPage.value : 0))
        // The printer chosen shows whole, however low in the list.
        onOpened: printers.positionViewAtIndex(printers.currentIndex, ListView.Contain)
    }
    FileDialog {
        id: exportDialog
        objectName: "exportDialog"
        fileMode: FileDialog.SaveFile
        acceptLabel: "Save"
        defaultSuffix: "pdf"
        nameFilters: ["PDF (*.pdf)"]
        onAccepted: doc.exportDoc(0, selectedFile, 0, 1.0, 90, true, false, false)
    }
}
