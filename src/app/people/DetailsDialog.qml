import QtQuick
import Lumora
import Lumora.Controls

// The frame of the details dialogs: a modal dialog with the record's name as its title, its rows in a
// column that scrolls when the window is short, and "Tutup". Escape closes it as well; a click
// outside does not. It shows the snapshot it was opened with, whatever the shell reloads meanwhile.
ContentDialog {
    id: dialog

    default property alias rows: column.data

    // A line between groups of rows, with the rows' own 12 of space below it.
    component Divider: Item {
        width: parent ? parent.width : 0
        height: 13
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.stroke
        }
    }

    // Label-and-value rows from a list of {label, value}.
    component Fields: Repeater {
        delegate: ProfileField {
            required property var modelData
            width: parent ? parent.width : 0
            label: modelData.label
            value: modelData.value
        }
    }

    primaryButtonText: "Tutup"

    contentItem: Flickable {
        id: scroller
        objectName: "detailsScroller"
        // The rows ask for 560; the dialog's own limit of 368 wins.
        implicitWidth: 560
        implicitHeight: column.implicitHeight
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: scroller.width
        }
    }
}
