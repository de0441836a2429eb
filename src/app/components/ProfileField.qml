import QtQuick
import Lumora.components
import Lumora.Controls

// A label and its value, tops aligned: the label in a 150-wide column in the secondary colour, the
// value selectable (with a copy menu) and wrapping in the rest; 12 of space below. A value with a word
// longer than that column holds (a long NIP, an e-mail address) goes under the label with the whole
// width, rather than being broken in the middle of its digits.
Item {
    id: field

    property string label
    property string value

    readonly property string longestWord: value.split(/\s+/).reduce((longest, word) => word.length > longest.length ? word : longest, "")
    readonly property bool stacked: wordMetrics.advanceWidth > width - 162

    implicitWidth: 150 + 12 + valueText.implicitWidth
    implicitHeight: (stacked ? labelText.height + 4 + valueText.height : Math.max(labelText.height, valueText.height)) + 12

    TextMetrics {
        id: wordMetrics
        font: valueText.font
        text: field.longestWord
    }

    TextBlock {
        id: labelText
        width: 150
        color: Theme.secondaryText
        text: field.label
    }
    SelectableText {
        id: valueText
        objectName: "profileFieldValue"
        x: field.stacked ? 0 : 162
        y: field.stacked ? labelText.height + 4 : 0
        width: field.width - x
        text: field.value
        Accessible.name: field.label + ": " + field.value
    }
}
