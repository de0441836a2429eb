import QtQuick
import Lumora.components
import Lumora.Controls

// Read-only text that can be selected with the mouse or the keyboard and copied: Ctrl+C, Ctrl+A and a
// context menu with "Salin" and "Pilih semua" (Qt Quick has no built-in one).
TextEdit {
    id: selectable

    property var textStyle: Theme.body

    readOnly: true
    selectByMouse: true
    selectByKeyboard: true
    persistentSelection: false
    activeFocusOnTab: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    font: textStyle.font
    color: textStyle.color
    selectionColor: Theme.accentFill
    selectedTextColor: Theme.onAccent
    Accessible.role: Accessible.StaticText
    Accessible.name: selectable.text
    Accessible.readOnly: true

    Keys.onMenuPressed: menu.popup(selectable, selectable.cursorRectangle.x,
                                     selectable.cursorRectangle.y + selectable.cursorRectangle.height)

    // The focus ring shows when the keyboard brought the focus here, not after a click into the text.
    property bool focusFromPointer: false
    onActiveFocusChanged: focusFromPointer = activeFocus && pointer.pressed
    TapHandler {
        id: pointer
        acceptedButtons: Qt.LeftButton
        gesturePolicy: TapHandler.DragThreshold
    }
    Rectangle {
        objectName: "selectableFocusRing"
        anchors.fill: parent
        anchors.margins: -3
        radius: Theme.controlRadius + 3
        color: "transparent"
        border.width: 2
        border.color: Theme.focusStroke
        visible: selectable.activeFocus && !selectable.focusFromPointer
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => menu.popup(selectable, eventPoint.position.x, eventPoint.position.y)
    }

    Menu {
        id: menu
        MenuItem {
            text: "Salin"
            enabled: selectable.selectedText.length > 0
            onTriggered: selectable.copy()
        }
        MenuItem {
            text: "Pilih semua"
            onTriggered: selectable.selectAll()
        }
    }
}
