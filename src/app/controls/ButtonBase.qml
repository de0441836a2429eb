import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// Shared body of the standard and filled buttons: 32 high, corner 4, optional leading icon, a busy ring
// in the icon's place, Enter and Space press it, a focus ring for keyboard use.
T.Button {
    id: control

    property string iconName
    property bool busy: false
    property bool accentFilled: false
    // Disabled, a filled button drops the accent: its text and ring take the theme's disabled text
    // colour on a grey fill, since the colour on the accent may vanish on that grey.
    readonly property color foreground: !enabled ? Theme.disabledText
                                      : accentFilled ? Theme.onAccent : Theme.textColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.controlHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    topPadding: 5
    bottomPadding: 6
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text

    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    // Laid out by hand rather than by a Row inside an Item: buttons come by the dozen in lists of cards,
    // and each item and binding of one is paid again for every card.
    contentItem: Item {
        id: content
        readonly property bool hasLeading: control.busy || control.iconName.length > 0
        // From the texts' own sizes, never from the laid-out width: that width depends on the
        // button's, which a layout takes from this implicit width.
        readonly property real leadingWidth: hasLeading ? 16 + 8 : 0
        // Where the icon and the text start: the two centred together, on whole pixels.
        readonly property real start: Math.round((width - leadingWidth - label.width) / 2)
        implicitWidth: leadingWidth + label.implicitWidth
        implicitHeight: Math.max(16, label.implicitHeight)

        // Made only while busy: buttons in long lists of cards would each carry a ring.
        Loader {
            x: content.start
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            active: control.busy
            sourceComponent: ProgressRing {
                running: true
                strokeWidth: 2
                color: control.foreground
            }
        }
        FluentIcon {
            x: content.start
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            visible: content.hasLeading && !control.busy
            size: 16
            name: control.iconName
            color: control.foreground
        }
        Text {
            id: label
            x: content.start + content.leadingWidth
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, control.availableWidth - content.leadingWidth))
            text: control.text
            font: Theme.body.font
            color: control.foreground
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }

    background: Rectangle {
        implicitHeight: Theme.controlHeight
        radius: Theme.controlRadius
        color: {
            if (control.accentFilled) {
                if (!control.enabled)
                    return Theme.accentFillDisabled;
                return control.down ? Theme.accentFillPressed : control.hovered ? Theme.accentFillHover : Theme.accentFill;
            }
            if (!control.enabled)
                return Theme.controlFillDisabled;
            return control.down ? Theme.controlFillPressed : control.hovered ? Theme.controlFillHover : Theme.controlFill;
        }
        ElevationBorder {
            visible: !control.accentFilled
        }
        // The focus ring, made only while the keyboard is on the button rather than with every one.
        // Drawn as FocusRing draws it; the Loader, not the ring, takes the 3 px outside.
        Loader {
            anchors.fill: parent
            anchors.margins: -3
            active: control.visualFocus
            sourceComponent: Rectangle {
                radius: Theme.controlRadius + 3
                color: "transparent"
                border.width: 2
                border.color: Theme.focusStroke
            }
        }
    }
}
