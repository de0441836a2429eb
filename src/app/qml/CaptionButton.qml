import QtQuick
import QtQuick.Templates as T
import Lumora

// One of the three caption buttons at the strip's right edge: 46 x 32, a 10-px glyph, no focus stop
// (the window's own keys minimise and close). The close button turns the system's critical red.
T.AbstractButton {
    id: control

    property string glyph
    property bool closeButton: false
    // Set when the platform, not Qt, tracks the pointer over the button (Windows snap layouts).
    property bool systemHovered: false
    readonly property bool lit: hovered || systemHovered

    implicitWidth: 46
    implicitHeight: 32
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        color: {
            if (control.closeButton && (control.lit || control.pressed))
                return control.pressed ? Qt.darker(Theme.captionCloseHover, 1.1) : Theme.captionCloseHover;
            if (control.pressed)
                return Theme.subtleFillPressed;
            return control.lit ? Theme.subtleFillHover : "transparent";
        }
    }
    contentItem: Item {
        FluentIcon {
            anchors.centerIn: parent
            width: 10
            height: 10
            size: 16
            name: control.glyph
            color: control.closeButton && (control.lit || control.pressed) ? "#FFFFFF" : Theme.textColor
        }
    }
}
