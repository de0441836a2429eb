import QtQuick
import QtQuick.Templates as T
import Lumora

// The Fluent scroll indicator: a thin rounded thumb, shown whenever the content is taller than the
// view; it widens into a draggable bar while the pointer is over it.
T.ScrollBar {
    id: control

    readonly property bool needed: control.size < 1.0

    orientation: Qt.Vertical
    implicitWidth: 16
    implicitHeight: 16
    padding: 3
    hoverEnabled: true
    visible: needed
    minimumSize: 0.05
    policy: T.ScrollBar.AlwaysOn
    Accessible.role: Accessible.ScrollBar

    contentItem: Rectangle {
        implicitWidth: control.hovered || control.pressed ? 6 : 2
        implicitHeight: control.hovered || control.pressed ? 6 : 2
        radius: width / 2
        color: control.pressed ? Theme.secondaryText : Theme.tertiaryText
        Behavior on implicitWidth { NumberAnimation { duration: 120 } }
        x: control.width - width - 3
    }

    background: Rectangle {
        radius: Theme.controlRadius
        color: Theme.acrylicBackground
        opacity: control.hovered || control.pressed ? 0.9 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }
}
