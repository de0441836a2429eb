import QtQuick
import Lumora.Controls

// A small pill with a number or short text (navigation badge); critical red unless told otherwise.
Rectangle {
    id: badge

    property string text
    property color textColor: "#FFFFFF"

    implicitWidth: Math.max(16, label.implicitWidth + 8)
    implicitHeight: 16
    radius: height / 2
    color: Theme.dark ? "#FF99A4" : Theme.critical
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: label
        anchors.centerIn: parent
        text: badge.text
        color: Theme.dark ? "#000000" : badge.textColor
        font.family: Theme.caption.font.family
        font.pixelSize: 11
        font.weight: Font.DemiBold
        textFormat: Text.PlainText
    }
}
