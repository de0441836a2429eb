import QtQuick
import Lumora.Controls

// A text box for finding: the search glyph in front, a clear button inside once there is text, and
// Escape empties it (an empty box lets Escape go on to whatever holds it).
TextBox {
    id: box

    iconName: "search"
    rightPadding: length > 0 ? 36 : 11
    Accessible.role: Accessible.EditableText

    Keys.onEscapePressed: event => {
        event.accepted = length > 0;
        clear();
    }

    IconButton {
        objectName: "searchClearButton"
        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
        width: 24
        height: 24
        visible: box.length > 0
        iconName: "dismiss"
        iconSize: 12
        text: "Hapus pencarian"
        // The box keeps the keyboard: the button is for the pointer; Escape does the same by key.
        focusPolicy: Qt.NoFocus
        onClicked: {
            box.clear();
            box.forceActiveFocus(Qt.MouseFocusReason);
        }
    }
}
