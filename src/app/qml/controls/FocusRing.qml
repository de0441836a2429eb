import QtQuick
import Lumora

// Keyboard focus visual: a 2-px ring 3 px outside its parent (a control's background), shown only while
// `control` has keyboard focus.
Rectangle {
    property Item control
    property real controlRadius: Theme.controlRadius

    anchors.fill: parent
    anchors.margins: -3
    radius: controlRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.focusStroke
    visible: control ? control.visualFocus === true : false
}
