import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// One entry of the navigation pane: 20-px icon, title (hidden when the pane is compact), optional badge,
// and the accent indicator while selected.
T.ItemDelegate {
    id: control

    property string iconName
    property string badge
    property bool selected: false
    property bool compact: false

    implicitHeight: 40
    leftInset: 4
    rightInset: 4
    topInset: 2
    bottomInset: 2
    leftPadding: 16
    rightPadding: 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // Kept here too: the template puts its own role back when accessibility turns on.
    property int accessibleRole: Accessible.PageTab
    Accessible.role: accessibleRole
    Accessible.name: badge.length > 0 ? text + " (" + badge + ")" : text
    Accessible.selected: selected

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    // A click on the entry that already holds the keyboard's focus keeps that focus, and with it the
    // reason it came by: the ring would stay on under the pointer. A press of the pointer makes it
    // the pointer's focus, without a ring, as a first click does.
    PointHandler {
        onActiveChanged: if (active) control.focusReason = Qt.MouseFocusReason
    }

    contentItem: Item {
        FluentIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            size: 20
            name: control.iconName
            color: Theme.textColor
        }
        Text {
            anchors { left: icon.right; leftMargin: 16; right: badgeItem.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            visible: !control.compact
            text: control.text
            font: control.selected ? Theme.bodyStrong.font : Theme.body.font
            color: Theme.textColor
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        InfoBadge {
            id: badgeItem
            objectName: "navigationBadge"
            visible: control.badge.length > 0
            text: control.badge
            // Compact panes show the badge on the icon's corner.
            x: control.compact ? icon.x + 12 : parent.width - width
            y: control.compact ? 0 : (parent.height - height) / 2
        }
    }

    background: Rectangle {
        radius: Theme.controlRadius
        color: control.down ? Theme.subtleFillPressed
             : control.selected || control.hovered ? Theme.subtleFillHover : "transparent"
        Rectangle {
            visible: control.selected
            x: 0
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: 16
            radius: 1.5
            color: Theme.navigationPaneHighlight
        }
        FocusRing {
            control: control
            anchors.margins: 0
        }
    }
}
