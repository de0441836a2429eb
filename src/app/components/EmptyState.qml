import QtQuick
import Lumora.components
import Lumora.Controls

// What a page shows when it has nothing: the icon, a title and a message, centred, 48 around, and
// an optional button under them (`actionText`, `actionTriggered`).
Item {
    id: state

    property string icon
    property string title
    property string message
    property string actionText

    signal actionTriggered

    implicitWidth: 400
    implicitHeight: column.height + 96
    Accessible.role: Accessible.StaticText
    Accessible.name: title + ". " + message

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, state.width - 96)
        spacing: 0
        FluentIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 32
            width: 32
            height: 32
            name: state.icon
            color: Theme.tertiaryText
        }
        Item { width: 1; height: 12 }
        TextBlock {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.subtitle
            text: state.title
        }
        Item { width: 1; height: 4 }
        TextBlock {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: Theme.secondaryText
            text: state.message
        }
        Item { width: 1; height: 16; visible: action.visible }
        Button {
            id: action
            objectName: "emptyStateAction"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: state.actionText.length > 0
            text: state.actionText
            onClicked: state.actionTriggered()
        }
    }
}
