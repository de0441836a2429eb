import QtQuick
import Lumora

// "Pemeriksaan versi gagal" with the failure's message; "Tutup" or Escape closes it.
ContentDialog {
    id: dialog
    objectName: "versionFailedDialog"

    property string message

    title: "Pemeriksaan versi gagal"
    primaryButtonText: "Tutup"

    contentItem: TextBlock {
        objectName: "failureMessage"
        text: dialog.message
    }
}
