import QtQuick
import Lumora.Controls

// The question before a save replaces a file that exists: "Ganti" replaces it, "Batal" (or Escape)
// goes back to the save dialog with the name as it was.
ContentDialog {
    id: dialog

    property string question

    objectName: "replaceFileDialog"
    title: "Ganti berkas?"
    primaryButtonText: "Ganti"
    closeButtonText: "Batal"

    contentItem: Item {
        implicitWidth: Math.min(questionText.implicitWidth, 320)
        implicitHeight: questionText.height

        TextBlock {
            id: questionText
            objectName: "replaceQuestion"
            width: parent.width
            text: dialog.question
        }
    }
}
