import QtQuick
import Lumora.review
import Lumora.Controls

// The evidence files of one logbook: the header with their number, then one full-width button per file
// with its name (or "Bukti pekerjaan N") and its metadata line. Pressing a file opens it in the photo
// viewer, whatever its type; the save button beside it saves the file as it is, for a document the
// viewer cannot show.
Column {
    id: list

    // [{title, metadata, url}] as ReviewDialogController.evidence gives them.
    property var files: []
    property string header

    signal fileOpened(string url)
    signal fileSaveRequested(string url, string title)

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

        Item {
            id: fileRow

            required property var modelData
            required property int index

            width: list.width
            height: fileButton.height

            Button {
                id: fileButton

                readonly property var modelData: fileRow.modelData

                objectName: "evidenceFile" + fileRow.index
                width: list.width - saveButton.width - 8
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
            IconButton {
                id: saveButton
                objectName: "evidenceSave" + fileRow.index
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 40
                height: fileButton.height
                iconName: "save"
                iconSize: 20
                text: "Simpan " + fileRow.modelData.title
                onClicked: list.fileSaveRequested(fileRow.modelData.url, fileRow.modelData.title)
                ToolTip.visible: hovered
                ToolTip.text: "Simpan berkas"
            }
        }
    }
}
