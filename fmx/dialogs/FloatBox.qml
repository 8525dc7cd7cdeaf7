import QtQuick
import Vellora
import QtQuick.Controls

// A number box: the value with its decimals in the user's locale; a typed value (Enter or
// leaving the box) or an arrow-key step goes out through valueModified, and the box then shows
// what the model kept.
TextField {
    id: box
    property real value
    property real from: 0
    property real to: 1e9
    property real stepSize: 0.1
    property int decimals: 2
    signal valueModified(real value)

    function display(aValue) { return Number(aValue).toLocaleString(Qt.locale(), 'f', decimals) }
    function commit(aValue) {
        if (aValue !== value) valueModified(aValue)
        text = Qt.binding(function() { return box.display(box.value) })
    }
    function typed() {
        var v = value
        try { v = Number.fromLocaleString(Qt.locale(), text) } catch (e) { }
        commit(v)
    }
    text: display(value)
    horizontalAlignment: TextInput.AlignRight
    selectByMouse: true
    onAccepted: typed()
    onEditingFinished: typed()
    Keys.onUpPressed: commit(Math.min(to, value + stepSize))
    Keys.onDownPressed: commit(Math.max(from, value - stepSize))
}
