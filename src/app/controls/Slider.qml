import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// Horizontal slider with optional stops: with `stepSize` set the value snaps to them and a tick marks
// each one. Arrow keys move one step.
T.Slider {
    id: control

    property bool showStops: stepSize > 0 && (to - from) / stepSize <= 20

    implicitWidth: 200
    implicitHeight: Theme.controlHeight
    snapMode: stepSize > 0 ? T.Slider.SnapAlways : T.Slider.NoSnap
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Slider

    background: Item {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: 4

        Rectangle {
            anchors.fill: parent
            radius: 2
            color: Theme.controlStrokeStrong
            opacity: 0.6
        }
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: control.enabled ? Theme.accentFill : Theme.disabledText
        }
        Repeater {
            model: control.showStops ? Math.round((control.to - control.from) / control.stepSize) + 1 : 0
            Rectangle {
                required property int index
                x: index * (control.availableWidth - handle.width) / Math.max(1, (control.to - control.from) / control.stepSize)
                   + handle.width / 2 - width / 2
                y: 8
                width: 1
                height: 4
                color: Theme.controlStrokeStrong
            }
        }
        FocusRing {
            control: control
            anchors.margins: -10
        }
    }

    handle: Rectangle {
        id: handle
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        // Opaque: the track must not show through the knob.
        color: Theme.controlSolidFill
        border.width: 1
        border.color: Theme.controlStroke
        Rectangle {
            anchors.centerIn: parent
            width: control.pressed ? 10 : control.hovered ? 14 : 12
            height: width
            radius: width / 2
            color: control.enabled ? Theme.accentFill : Theme.disabledText
            Behavior on width { NumberAnimation { duration: 80 } }
        }
    }
}
