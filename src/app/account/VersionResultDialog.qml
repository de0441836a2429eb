import QtQuick
import Lumora.account
import Lumora.components
import Lumora.Controls

// The result of "Cek versi terbaru": the installed and the latest version, then the release date, the
// notes and the download address where the service gives them (an empty one is left out). The address
// is selectable text to copy; nothing opens it. Notes taller than the dialog scroll inside it.
ContentDialog {
    id: dialog
    objectName: "versionResultDialog"

    // As the version check reports them (the title is set from its result as well).
    property string installed
    property string latest
    property string publishedAt
    property string releaseNotes
    property string downloadUrl

    primaryButtonText: "Tutup"

    contentItem: Flickable {
        id: scroller
        objectName: "versionScroller"
        implicitWidth: 320
        implicitHeight: content.implicitHeight
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: scroller.width

            DetailRow { width: parent.width; label: "Versi terpasang"; value: dialog.installed }
            DetailRow { width: parent.width; label: "Versi terbaru"; value: dialog.latest }
            DetailRow {
                objectName: "publishedAtRow"
                width: parent.width
                visible: dialog.publishedAt.length > 0
                label: "Tanggal rilis"
                value: dialog.publishedAt
            }
            Column {
                objectName: "releaseNotesBlock"
                width: parent.width
                visible: dialog.releaseNotes.length > 0
                topPadding: 8
                bottomPadding: 8
                spacing: 4
                TextBlock {
                    width: parent.width
                    textStyle: Theme.bodyStrong
                    text: "Catatan rilis"
                    Accessible.role: Accessible.Heading
                }
                SelectableText {
                    objectName: "releaseNotes"
                    width: parent.width
                    text: dialog.releaseNotes
                }
            }
            Column {
                objectName: "downloadBlock"
                width: parent.width
                visible: dialog.downloadUrl.length > 0
                topPadding: 8
                spacing: 4
                TextBlock {
                    width: parent.width
                    textStyle: Theme.bodyStrong
                    text: "Unduhan"
                    Accessible.role: Accessible.Heading
                }
                SelectableText {
                    objectName: "downloadUrl"
                    width: parent.width
                    wrapMode: TextEdit.WrapAnywhere
                    text: dialog.downloadUrl
                }
            }
        }
    }
}
