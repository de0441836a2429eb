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

    contentItem: Item {
        id: content
        // From the texts' own sizes, never from the row's laid-out width: that width depends on
        // the button's, which a layout takes from this implicit width.
        readonly property real leadingWidth: leading.visible ? leading.width + row.spacing : 0
        implicitWidth: leadingWidth + label.implicitWidth
        implicitHeight: Math.max(leading.height, label.implicitHeight)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Item {
                id: leading
                visible: control.busy || control.iconName.length > 0
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                // Made only while busy: buttons in long lists of cards would each carry a ring.
                Loader {
                    anchors.fill: parent
                    active: control.busy
                    sourceComponent: ProgressRing {
                        running: true
                        strokeWidth: 2
                        color: control.foreground
                    }
                }
                FluentIcon {
                    anchors.fill: parent
                    visible: !control.busy
                    size: 16
                    name: control.iconName
                    color: control.foreground
                }
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, control.availableWidth - content.leadingWidth))
                text: control.text
                font: Theme.body.font
                color: control.foreground
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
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
        FocusRing {
            control: control
        }
    }
}
