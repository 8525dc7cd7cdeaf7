// The list box of the property inspector: laid over a list cell, its entries painted as the
// cells show them.
import QtQuick
import QtQuick.Controls
import Vellora

ComboBox {
    id: box
    property int listKind: 0
    property var inspector: null
    visible: false
    // The list drops down at once: no arrow picture (its texture would outlive the window).
    indicator: null
    readonly property real entryHeight: Math.max(box.height - 4, 1)
    // The drop-down opens with the entry of the cell's value over the box, where the pointer
    // that opened it rests, as the Widgets list does: resting there, the pointer keeps that
    // entry shown instead of the one that would lie under it.
    popup.y: box.currentIndex < 0 ? 0
             : (box.height - box.entryHeight) / 2 - box.popup.topPadding
               - box.currentIndex * box.entryHeight
    // The box is only the drop-down's anchor: it goes when the drop-down closes, whether by
    // Escape, a pick or a press elsewhere, and the inspector has the keys again.
    Connections {
        target: box.popup
        function onClosed() {
            if (box.popup.visible) return
            const focused = box.activeFocus
            box.visible = false
            if (focused && box.inspector) box.inspector.forceActiveFocus()
        }
    }
    // Enter chooses the entry shown and Escape closes on the cell's value, as the inspector
    // decides; the other keys are the box's own, and the entry they move to is a change of the
    // list, chosen at once (the pointer resting on an entry only shows it).
    Keys.onPressed: (event) => {
        if (!box.inspector) return
        if (box.inspector.listKey(event.key, event.modifiers, box.highlightedIndex))
            event.accepted = true
        else
            Qt.callLater(box.keyMoved)
    }
    function keyMoved() {
        if (box.visible && box.inspector)
            box.inspector.listMoved(box.popup.visible ? box.highlightedIndex : box.currentIndex)
    }
    delegate: ItemDelegate {
        id: entry
        required property int index
        required property string modelData
        width: box.width
        height: box.entryHeight
        padding: 0
        highlighted: box.highlightedIndex === index
        contentItem: VelloraInspectorEntry {
            inspector: box.inspector
            list: box.listKind
            index: entry.index
            text: entry.modelData
            selected: entry.highlighted
        }
    }
}
