import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// A menu entry: a check-mark column (for checkable entries), an optional icon, the text, and the
// entry's keyboard shortcut at the right ("F5"), as Windows menus show it.
T.MenuItem {
    id: control

    property string iconName
    property string shortcutText

    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: 32
    leftPadding: 12
    rightPadding: 16
    hoverEnabled: true
    Accessible.role: Accessible.MenuItem
    Accessible.name: text
    Accessible.checkable: checkable
    Accessible.checked: checked
    Accessible.description: shortcutText

    contentItem: Row {
        id: row
        spacing: 12
        Item {
            width: 16
            height: 16
            visible: control.checkable
            anchors.verticalCenter: parent.verticalCenter
            FluentIcon {
                objectName: "checkMark"
                anchors.fill: parent
                visible: control.checked
                size: 16
                name: "checkmark"
                color: control.enabled ? Theme.textColor : Theme.disabledText
            }
        }
        FluentIcon {
            visible: control.iconName.length > 0
            anchors.verticalCenter: parent.verticalCenter
            size: 16
            name: control.iconName
            color: control.enabled ? Theme.textColor : Theme.disabledText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: Theme.body.font
            color: control.enabled ? Theme.textColor : Theme.disabledText
            textFormat: Text.PlainText
        }
        Item {
            width: 24
            height: 1
            visible: control.shortcutText.length > 0
        }
        Text {
            objectName: "shortcutText"
            anchors.verticalCenter: parent.verticalCenter
            visible: control.shortcutText.length > 0
            text: control.shortcutText
            font: Theme.caption.font
            color: control.enabled ? Theme.secondaryText : Theme.disabledText
            textFormat: Text.PlainText
        }
    }

    background: Rectangle {
        implicitWidth: 180
        radius: Theme.controlRadius
        color: control.down ? Theme.subtleFillPressed
             : control.highlighted || control.hovered ? Theme.subtleFillHover : "transparent"
    }
}
