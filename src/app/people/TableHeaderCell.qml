import QtQuick
import Lumora.people
import Lumora.Controls

// A column's header: its title and, for the column the list is sorted by, an arrow up or down. A
// click sorts by the column (again: the other way); the order drop-down above does the same from the
// keyboard, so the header is not a tab stop. A screen reader presses it as a click does.
Item {
    id: cell

    property var place
    property string title
    property real inset: 0
    property bool sorted: false
    property bool descending: false
    readonly property bool hovered: pointer.hovered

    signal clicked

    function accessiblePress() {
        clicked();
    }

    readonly property bool shown: place !== undefined && place.shown
    x: shown ? place.x : 0
    width: shown ? place.width : 0
    height: parent ? parent.height : 0
    visible: shown
    Accessible.role: Accessible.ColumnHeader
    Accessible.name: title
    Accessible.description: sorted ? (descending ? "Diurutkan turun" : "Diurutkan naik") : ""

    Rectangle {
        anchors.fill: parent
        radius: Theme.controlRadius
        visible: cell.hovered
        color: pointer.pressed ? Theme.subtleFillPressed : Theme.subtleFillHover
    }
    Text {
        id: label
        x: RecordTable.cellPadding + cell.inset
        width: Math.min(implicitWidth, cell.width - x - RecordTable.cellPadding - (arrow.visible ? 20 : 0))
        anchors.verticalCenter: parent.verticalCenter
        font: Theme.caption.font
        color: Theme.secondaryText
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: cell.title
    }
    FluentIcon {
        id: arrow
        objectName: "sortArrow"
        x: label.x + label.width + 4
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        size: 16
        visible: cell.sorted
        name: cell.descending ? "chevron_down" : "chevron_up"
        color: Theme.secondaryText
    }
    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: cell.clicked()
        readonly property bool hovered: containsMouse
    }
}
