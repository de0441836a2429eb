import QtQuick
import Lumora.dashboard
import Lumora.Controls

// A small framed "label time" on the alternate layer, as the attendance rows show a clock time.
Rectangle {
    id: tag

    property string label
    property string time

    implicitWidth: text.implicitWidth + 16
    implicitHeight: text.implicitHeight + 8
    radius: 4
    color: Theme.layerAlt
    border.width: 1
    border.color: Theme.stroke
    Accessible.role: Accessible.StaticText
    Accessible.name: text.text

    TextBlock {
        id: text
        anchors.centerIn: parent
        textStyle: Theme.caption
        wrapMode: Text.NoWrap
        text: tag.label + " " + tag.time
    }
}
