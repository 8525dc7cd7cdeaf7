import QtQuick
import Vellora
import QtQuick.Controls

// A number box: the value with its decimals in the user's locale. Keys go through the number
// rules first (as the Widgets spin edit takes them); a typed value (Enter or leaving the box)
// or an arrow-key step goes out through valueModified, and the box then shows what the model
// kept.
TextField {
    id: box
    property real value
    property real from: 0
    property real to: 1e9
    property real stepSize: 0.1
    property int decimals: 2
    signal valueModified(real value)

    VelloraNumberRules {
        id: rules
        decimals: box.decimals
        from: box.from
        to: box.to
        stepSize: box.stepSize
    }

    function display(aValue) { return rules.textOf(aValue) }
    function commit(aValue) {
        if (aValue !== value) valueModified(aValue)
        text = Qt.binding(function() { return box.display(box.value) })
    }
    function typed() { commit(rules.valueOf(text)) }
    function apply(aState) {
        text = aState.text
        select(aState.selStart, aState.selStart + aState.selLength)
    }
    function keyPressed(event) {
        if (readOnly) return
        const selLength = selectionEnd - selectionStart
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            commit(rules.step(text, event.key === Qt.Key_Up))
            event.accepted = true
            return
        }
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) return
        if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete) {
            const r = rules.keyDown(text, selectionStart, selLength, event.key)
            if (r.handled) {
                apply(r)
                event.accepted = true
            } else if (r.move !== 0) {
                cursorPosition = cursorPosition + r.move
                event.accepted = true
            }
            return
        }
        if (event.text.length !== 1) return
        if ((event.modifiers & Qt.ControlModifier) && event.text >= " ") return
        const k = rules.keyPress(text, selectionStart, selLength, event.text)
        if (!k.handled) return
        apply(k)
        event.accepted = true
    }
    text: display(value)
    horizontalAlignment: TextInput.AlignRight
    selectByMouse: true
    onAccepted: typed()
    onEditingFinished: typed()
    Keys.onPressed: (event) => keyPressed(event)
}
