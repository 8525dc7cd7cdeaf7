// A message box of the window: a text over its buttons, one of them the default. As on the
// desktop, Enter presses the button that has the keys, else the default one, and Escape answers
// as Cancel. Every button closes the box: buttonClicked names it, then accepted follows for an
// OK, Save or Yes, rejected for a Cancel or No.
import QtQuick
import QtQuick.Controls

Dialog {
    id: box
    property alias text: label.text
    // The buttons (Dialog.Ok, Dialog.Save | Dialog.Discard | Dialog.Cancel, …) and the one of
    // them Enter presses.
    property int buttons: Dialog.Ok
    property int defaultButton: Dialog.Ok
    signal buttonClicked(int button)

    // As the window's message boxes always were: the window stays in use while one is shown,
    // and a press elsewhere leaves it open.
    anchors.centerIn: parent
    modal: false
    closePolicy: Popup.NoAutoClose
    width: Math.min(Math.max(implicitWidth, 320), 520)

    contentItem: Label {
        id: label
        objectName: "messageText"
        wrapMode: Text.Wrap
        focus: true
        Keys.onPressed: (event) => box.key(event)
    }
    footer: DialogButtonBox {
        id: buttonBox
        standardButtons: box.buttons
        // A button given the keys with Tab passes Enter and Escape here.
        Keys.onPressed: (event) => box.key(event)
        onClicked: (button) => {
            const answer = box.answerOf(button)
            if (answer !== Dialog.NoButton)
                box.buttonClicked(answer)
        }
    }
    // The box goes whatever button was pressed, also the ones that neither accept nor reject.
    onDiscarded: close()

    onAboutToShow: {
        for (const answer of box.answers) {
            const button = box.standardButton(answer)
            if (button)
                button.highlighted = answer === box.defaultButton
        }
    }
    onOpened: label.forceActiveFocus()

    readonly property var answers: [Dialog.Ok, Dialog.Save, Dialog.Yes, Dialog.No, Dialog.Discard,
                                    Dialog.Cancel]
    function answerOf(aButton) {
        for (const answer of box.answers)
            if (box.standardButton(answer) === aButton)
                return answer
        return Dialog.NoButton
    }
    function key(aEvent) {
        if (aEvent.key === Qt.Key_Return || aEvent.key === Qt.Key_Enter) {
            const focused = box.answerOf(label.Window.activeFocusItem)
            const button = box.standardButton(focused !== Dialog.NoButton ? focused
                                                                          : box.defaultButton)
            if (button)
                button.clicked()
            aEvent.accepted = true
        } else if (aEvent.key === Qt.Key_Escape) {
            const cancel = box.standardButton(Dialog.Cancel)
            if (cancel)
                cancel.clicked()
            else
                box.reject()
            aEvent.accepted = true
        }
    }
}
