import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// The window's menu bar: `MenuBar { Menu { title: "File"; MenuItem { ... } } }`. 40 high, the scaffold
// background and a bottom stroke. Alt/F10 are left to the platform; Tab reaches the titles.
T.MenuBar {
    id: bar

    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: 40
    leftPadding: 4
    Accessible.role: Accessible.MenuBar

    delegate: MenuBarItem {}

    contentItem: Row {
        spacing: 0
        Repeater {
            model: bar.contentModel
        }
    }

    background: Rectangle {
        color: Theme.scaffoldBackground
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: Theme.stroke
        }
    }
}
