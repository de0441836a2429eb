import QtQuick
import Lumora

// Placeholder until the page is built: its empty state.
Item {
    id: page

    required property ShellController shell
    required property ShellDialogs dialogs

    implicitHeight: empty.implicitHeight

    EmptyState {
        id: empty
        anchors { left: parent.left; right: parent.right }
        icon: "contact_card"
        title: "Profil"
        message: ""
    }
}
