import QtQuick
import Lumora.pictures
import Lumora.shell
import Lumora.Controls

// The navigation pane's header: the user's avatar (radius 20), then their name (at most two lines)
// over their role, 8 before and 12 after.
Item {
    id: header

    property var user

    implicitHeight: 82
    Accessible.role: Accessible.StaticText
    Accessible.name: user ? user.name + ", " + user.roleLabel : ""

    UserAvatar {
        id: avatar
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        radius: 20
        user: header.user
    }
    Column {
        anchors { left: avatar.right; leftMargin: 10; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        TextBlock {
            objectName: "paneUserName"
            width: parent.width
            textStyle: Theme.bodyStrong
            text: header.user ? header.user.name : ""
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        TextBlock {
            objectName: "paneRoleLabel"
            width: parent.width
            textStyle: Theme.caption
            color: Theme.secondaryText
            text: header.user ? header.user.roleLabel : ""
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
