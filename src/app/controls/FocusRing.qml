import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// Keyboard focus visual: a 2-px ring 3 px outside its parent (a control's background), shown only while
// `control` has keyboard focus.
Rectangle {
    property T.Control control
    property real controlRadius: Theme.controlRadius

    anchors.fill: parent
    anchors.margins: -3
    radius: controlRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.focusStroke
    visible: control ? control.visualFocus : false
}
