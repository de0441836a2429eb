import QtQuick
import Lumora.account
import Lumora.Controls

// "Pemeriksaan versi gagal" with the failure's message; "Tutup" or Escape closes it.
ContentDialog {
    id: dialog
    objectName: "versionFailedDialog"

    property string message

    title: "Pemeriksaan versi gagal"
    primaryButtonText: "Tutup"

    // A fixed implicit width: the wrapped text's own would follow the dialog's width in a loop.
    contentItem: Item {
        implicitWidth: 320
        implicitHeight: messageText.implicitHeight

        TextBlock {
            id: messageText
            objectName: "failureMessage"
            width: parent.width
            text: dialog.message
        }
    }
}
