import QtQuick
import Lumora
import Lumora.Controls

// The evidence files of one logbook: the header with their number, then one full-width button per file
// with its name (or "Bukti pekerjaan N") and its metadata line. Pressing a file opens it in the photo
// viewer, whatever its type.
Column {
    id: list

    // [{title, metadata, url}] as ReviewDialogController.evidence gives them.
    property var files: []
    property string header

    signal fileOpened(string url)

    spacing: 8

    TextBlock {
        objectName: "evidenceHeader"
        width: list.width
        textStyle: Theme.bodyStrong
        text: list.header
        Accessible.role: Accessible.Heading
    }

    Repeater {
        model: list.files

        Button {
            id: fileButton

            required property var modelData
            required property int index

            objectName: "evidenceFile" + index
            width: list.width
            topPadding: 8
            bottomPadding: 8
            text: modelData.title
            Accessible.description: modelData.metadata
            onClicked: list.fileOpened(modelData.url)

            contentItem: Item {
                implicitWidth: fileIcon.width + texts.implicitWidth + openIcon.width + 24
                implicitHeight: Math.max(texts.implicitHeight, 20)

                FluentIcon {
                    id: fileIcon
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    size: 20
                    name: "document"
                    color: Theme.textColor
                }
                Column {
                    id: texts
                    anchors {
                        left: fileIcon.right; leftMargin: 12
                        right: openIcon.left; rightMargin: 12
                        verticalCenter: parent.verticalCenter
                    }
                    Text {
                        width: parent.width
                        text: fileButton.modelData.title
                        font: Theme.body.font
                        color: Theme.textColor
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                    Text {
                        objectName: "evidenceMetadata"
                        width: parent.width
                        visible: text.length > 0
                        text: fileButton.modelData.metadata
                        font.family: Theme.caption.font.family
                        font.pixelSize: 12
                        color: Theme.secondaryText
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                }
                FluentIcon {
                    id: openIcon
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    size: 16
                    name: "open"
                    color: Theme.secondaryText
                }
            }
        }
    }
}
