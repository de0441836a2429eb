import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// A square subtle button holding one icon; `text` is its accessible name and tooltip-less label.
T.Button {
    id: control

    property string iconName
    property int iconSize: 16
    property bool busy: false

    implicitWidth: Theme.controlHeight
    implicitHeight: Theme.controlHeight
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    display: T.AbstractButton.IconOnly
    Accessible.role: Accessible.Button
    Accessible.name: text

    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    contentItem: Item {
        ProgressRing {
            anchors.centerIn: parent
            width: 16
            height: 16
            strokeWidth: 2
            visible: control.busy
            running: control.busy
        }
        FluentIcon {
            anchors.centerIn: parent
            visible: !control.busy
            size: control.iconSize
            name: control.iconName
            color: control.enabled ? Theme.textColor : Theme.disabledText
        }
    }

    background: Rectangle {
        radius: Theme.controlRadius
        color: control.down ? Theme.subtleFillPressed : control.hovered ? Theme.subtleFillHover : "transparent"
        FocusRing {
            control: control
        }
    }
}
