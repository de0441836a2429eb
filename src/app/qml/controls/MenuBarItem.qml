import QtQuick
import QtQuick.Templates as T
import Lumora

// One title of the menu bar; opens its menu below itself.
T.MenuBarItem {
    id: control

    implicitWidth: label.implicitWidth + leftPadding + rightPadding
    implicitHeight: 40
    leftPadding: 10
    rightPadding: 10
    topInset: 4
    bottomInset: 4
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.MenuItem
    Accessible.name: text

    Keys.onReturnPressed: control.triggered()
    Keys.onDownPressed: control.triggered()

    contentItem: Text {
        id: label
        text: control.text
        font: Theme.body.font
        color: control.enabled ? Theme.textColor : Theme.disabledText
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
    }

    background: Rectangle {
        radius: Theme.controlRadius
        color: control.down || control.highlighted ? Theme.subtleFillPressed
             : control.hovered ? Theme.subtleFillHover : "transparent"
        FocusRing {
            control: control
        }
    }
}
