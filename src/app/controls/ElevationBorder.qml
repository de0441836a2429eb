import QtQuick
import Lumora.Controls

// The raised edge of a standard control, laid over its fill: the control stroke all round and, over
// it, a stronger edge along the bottom in light (the shadow side) or along the top in dark (the lit
// side), clipped to the rounded corners so only that edge's arc shows.
Item {
    id: frame

    property real radius: Theme.controlRadius

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        radius: frame.radius
        color: "transparent"
        border.width: 1
        border.color: Theme.controlStroke
    }
    Item {
        width: parent.width
        height: frame.radius
        y: Theme.dark ? 0 : parent.height - height
        clip: true
        Rectangle {
            width: parent.width
            height: frame.height
            y: Theme.dark ? 0 : parent.height - height
            radius: frame.radius
            color: "transparent"
            border.width: 1
            border.color: Theme.controlStrokeEdge
        }
    }
}
