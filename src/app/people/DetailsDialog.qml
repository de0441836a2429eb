import QtQuick
import Lumora.people
import Lumora.Controls

// The frame of the details dialogs: a modal dialog with the record's name as its title, its rows in a
// column that scrolls when the window is short, and "Tutup". Escape closes it as well; a click
// outside does not. It shows the snapshot it was opened with, whatever the shell reloads meanwhile.
ContentDialog {
    id: dialog

    default property alias rows: column.data

    // Its rows: DetailsFields and DetailsDivider.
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
