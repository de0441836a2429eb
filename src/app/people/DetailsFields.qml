import QtQuick
import Lumora.components
import Lumora.people

// Label-and-value rows of a details dialog from a list of LabeledText.
Repeater {
    delegate: ProfileField {
        required property labeledText modelData
        width: parent ? parent.width : 0
        label: modelData.label
        value: modelData.value
    }
}
