import QtQuick
import Lumora
import Lumora.Controls

// A label and its value, tops aligned: the label in a 150-wide column in the secondary colour, the
// value selectable (with a copy menu) and wrapping in the rest; 12 of space below.
Item {
    id: field

    property string label
    property string value

    implicitWidth: 150 + 12 + valueText.implicitWidth
    implicitHeight: Math.max(labelText.height, valueText.height) + 12

    TextBlock {
        id: labelText
        width: 150
        color: Theme.secondaryText
        text: field.label
    }
    SelectableText {
        id: valueText
        objectName: "profileFieldValue"
        anchors { left: labelText.right; leftMargin: 12; right: parent.right }
        text: field.value
        Accessible.name: field.label + ": " + field.value
    }
}
