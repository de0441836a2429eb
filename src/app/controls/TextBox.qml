import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// Single-line text box: 32 high, corner 4, an optional leading icon, the accent underline while
// focused. Enter emits `accepted` (from TextInput).
T.TextField {
    id: control

    property string iconName
    readonly property bool hasIcon: iconName.length > 0

    implicitWidth: Math.max(160, placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Theme.controlHeight
    leftPadding: hasIcon ? 36 : 11
    rightPadding: 11
    topPadding: 5
    bottomPadding: 6
    verticalAlignment: TextInput.AlignVCenter
    font: Theme.body.font
    color: enabled ? Theme.textColor : Theme.disabledText
    selectionColor: Theme.accentFill
    selectedTextColor: Theme.onAccent
    placeholderTextColor: Theme.secondaryText
    selectByMouse: true
    hoverEnabled: true
    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText
    Accessible.passwordEdit: echoMode === TextInput.Password || echoMode === TextInput.PasswordEchoOnEdit

    Text {
        id: placeholder
        x: control.leftPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height
        verticalAlignment: Text.AlignVCenter
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        elide: Text.ElideRight
        visible: !control.length && !control.preeditText
        textFormat: Text.PlainText
    }

    background: Rectangle {
        implicitHeight: Theme.controlHeight
        radius: Theme.controlRadius
        color: {
            if (!control.enabled)
                return Theme.controlFillDisabled;
            if (control.activeFocus)
                return Theme.inputFillFocused;
            return control.hovered ? Theme.controlFillHover : Theme.controlFill;
        }
        border.width: 1
        border.color: Theme.controlStroke

        FluentIcon {
            visible: control.hasIcon
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            size: 16
            name: control.iconName
            color: control.enabled ? Theme.secondaryText : Theme.disabledText
        }

        // The underline: thin and grey at rest, 2-px accent while focused; clipped to the rounded corners.
        Item {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Theme.controlRadius
            clip: true
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: parent.height * 2
                radius: Theme.controlRadius
                color: "transparent"
                border.width: control.activeFocus ? 2 : 1
                border.color: control.activeFocus ? Theme.accentFill : Theme.controlStrokeStrong
                opacity: control.activeFocus ? 1 : 0.55
            }
        }
    }
}
