import QtQuick
import Lumora.account
import Lumora.Controls

// A labelled single-line text box of a dialog: the label above, ordinary text input without a
// placeholder, 12 of space below so stacked fields stand apart. Enter does nothing here: a dialog
// saves only from its button.
Column {
    id: field

    property string label
    property alias text: box.text
    readonly property alias textBox: box

    // Typing, as opposed to the text being set from outside.
    signal edited(string text)

    bottomPadding: 12

    FieldLabel {
        width: field.width
        text: field.label
    }
    TextBox {
        id: box
        objectName: "textBox"
        width: field.width
        Accessible.name: field.label
        onTextEdited: field.edited(text)
    }
}
