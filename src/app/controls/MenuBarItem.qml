import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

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
    // Kept here too: the template puts its own role (menu bar) back when accessibility turns on.
    property int accessibleRole: Accessible.MenuItem
    Accessible.role: accessibleRole
    Accessible.name: text

    // The console's own MenuBar (leave(), returnFocusItem), which the template knows as a plain bar.
    readonly property var ownBar: control.menuBar

    Keys.onReturnPressed: control.triggered()
    Keys.onDownPressed: control.triggered()
    Keys.onLeftPressed: moveFocus(-1)
    Keys.onRightPressed: moveFocus(1)
    // Escape hands the focus back to where it was before the bar was entered.
    Keys.onEscapePressed: {
        const bar = control.ownBar;
        if (bar && typeof bar.leave === "function")
            bar.leave();
    }

    // A menu opened from the keyboard and closed with Escape hands the focus back to its title.
    Connections {
        target: control.menu
        function onClosed() {
            const bar = control.ownBar;
            if (bar && bar.returnFocusItem)
                control.forceActiveFocus(Qt.PopupFocusReason);
        }
    }

    // Left and Right move between the titles, wrapping around, as in every Windows menu bar.
    function moveFocus(step) {
        const bar = control.menuBar;
        if (!bar)
            return;
        for (let i = 0; i < bar.count; ++i) {
            if (bar.itemAt(i) === control) {
                bar.itemAt((i + step + bar.count) % bar.count).forceActiveFocus(Qt.TabFocusReason);
                return;
            }
        }
    }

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
