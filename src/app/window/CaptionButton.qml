import QtQuick
import QtQuick.Templates as T
import QtQuick.Window
import Lumora
import Lumora.Controls

// One of the three caption buttons at the strip's right edge: 46 x 32 on whole device pixels, a crisp
// 10 x 10 glyph in the text colour, no focus stop (the window's own keys minimise and close). The
// close button turns the system's critical red.
T.AbstractButton {
    id: control

    // "minimize", "maximize", "restore" or "close".
    property string glyph
    property bool closeButton: false
    // Set when the platform, not Qt, tracks the pointer over the button (Windows snap layouts).
    property bool systemHovered: false
    readonly property bool lit: hovered || systemHovered

    readonly property real ratio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1

    implicitWidth: Math.round(46 * ratio) / ratio
    implicitHeight: Math.round(32 * ratio) / ratio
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
        CaptionGlyph {
            objectName: "captionGlyph"
            x: Math.round((parent.width - width) / 2 * control.ratio) / control.ratio
            y: Math.round((parent.height - height) / 2 * control.ratio) / control.ratio
            kind: control.glyph
            color: control.closeButton && (control.lit || control.pressed) ? "#FFFFFF" : Theme.textColor
        }
    }
}
