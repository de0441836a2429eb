import QtQuick
import Lumora.components
import Lumora.pictures
import Lumora.Controls

// A round picture of a person from the service, or their initials on a grey circle. Nothing
// shows while the picture loads; no address, an address that is not http or https, or a failed load
// shows the initials (the picture item never touches the network for those).
Item {
    id: avatar

    property string name
    // A text, or undefined/empty for none.
    property var imageUrl
    property real radius: 20

    readonly property bool hasAddress: typeof imageUrl === "string" && imageUrl.length > 0
    readonly property bool showsInitials: !hasAddress || picture.status === RoundNetworkImage.Error

    implicitWidth: 2 * radius
    implicitHeight: 2 * radius
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: name

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: avatar.showsInitials
        color: Theme.avatarFill
        Text {
            objectName: "initials"
            anchors.centerIn: parent
            font.family: Theme.bodyStrong.font.family
            font.weight: Theme.bodyStrong.font.weight
            // Two letters fill the circle as they do in the system's own person pictures, whatever its size.
            font.pixelSize: Math.max(Theme.caption.font.pixelSize, Math.round(avatar.radius * 0.8))
            color: Theme.textColor
            textFormat: Text.PlainText
            text: TextRules.initials(avatar.name)
        }
    }

    RoundNetworkImage {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        source: avatar.hasAddress ? avatar.imageUrl : ""
        visible: status === RoundNetworkImage.Ready
    }
}
