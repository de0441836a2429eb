import QtQuick
import Lumora.components
import Lumora.Controls

// A label and its value in the version dialogs, tops aligned: the label in a 140-wide column in the
// secondary colour, the value selectable in the rest; 8 of space below.
Item {
    id: row

    property string label
    property string value

    readonly property int labelWidth: 140

    implicitWidth: labelWidth + 12 + valueText.implicitWidth
    implicitHeight: Math.max(labelText.height, valueText.height) + 8

    TextBlock {
        id: labelText
        width: row.labelWidth
        color: Theme.secondaryText
        text: row.label
    }
    SelectableText {
        id: valueText
        objectName: "detailValue"
        anchors { left: labelText.right; leftMargin: 12; right: parent.right }
        text: row.value
        Accessible.name: row.label + ": " + row.value
    }
}
