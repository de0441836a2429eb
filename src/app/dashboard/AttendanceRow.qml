import QtQuick
import QtQuick.Templates as T
import Lumora.components
import Lumora.dashboard
import Lumora.pictures
import Lumora.Controls

// A participant's attendance of today: the avatar, the name over the school, the check-in and
// check-out times. Pressing it (or Enter or Space on it) asks for the participant's details.
T.AbstractButton {
    id: row

    // AttendanceRowText of the participant: {name, profilePhoto, subtitle, checkIn, checkOut}.
    property var texts: ({})

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: texts.name + ", " + texts.subtitle + ", Datang " + texts.checkIn + ", Pulang " + texts.checkOut

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 4
        color: row.down ? Theme.subtleFillPressed : row.hovered ? Theme.subtleFillHover : "transparent"
        FocusRing {
            control: row
        }
    }

    contentItem: ListRowContent {
        title: row.texts.name
        subtitle: row.texts.subtitle
        leading: NetworkAvatar {
            radius: 18
            name: row.texts.name
            imageUrl: row.texts.profilePhoto
        }
        trailing: Row {
            spacing: 8
            TimeTag {
                objectName: "checkInTag"
                label: "Datang"
                time: row.texts.checkIn
            }
            TimeTag {
                objectName: "checkOutTag"
                label: "Pulang"
                time: row.texts.checkOut
            }
        }
    }
}
