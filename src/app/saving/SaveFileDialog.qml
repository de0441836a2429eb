import QtQuick
import QtQuick.Layouts
import Lumora.saving
import Lumora.Controls

// The console's own save dialog, where the platform offers none: the folder with its folders and files
// (the arrow keys move, Enter goes into a folder or takes a file's name, Backspace goes up), places to
// jump to, the file name, and "Simpan" / "Batal". A name of a file that exists asks before it is
// replaced. The rules are SaveFileController's; this lays them out.
ContentDialog {
    id: dialog

    // Where it opens, a local path, and the name proposed.
    property string folder
    property string fileName
    property string suffix
    // "Berkas CSV": shown with the suffix under the name box.
    property string filterName

    readonly property alias controller: saving
    readonly property alias folderList: folderList

    // The file chosen, once "Simpan" (and "Ganti" where asked) chose it.
    signal fileChosen(url file)

    objectName: "saveFileDialog"
    maxWidth: 640
    maxHeight: 720
    autoClose: false
    closeButtonFirst: false
    primaryButtonText: "Simpan"
    closeButtonText: "Batal"
    initialFocusItem: nameBox

    Component.onCompleted: {
        saving.folder.suffix = dialog.suffix;
        saving.start(dialog.folder, dialog.fileName);
    }
    onOpened: nameBox.selectStem()
    onPrimaryButtonClicked: dialog.save()

    function save() {
        if (saving.accept() !== SaveFileController.AskReplace)
            return;
        // Over the dialog's content: a popup needs an item to find its window's overlay.
        const question = replaceQuestion.createObject(dialog.contentItem, {question: saving.replaceQuestion}) as ReplaceFileDialog;
        question.open();
    }

    SaveFileController {
        id: saving
        onChosen: file => {
            dialog.fileChosen(file);
            dialog.finish(ContentDialog.Primary);
        }
    }

    Component {
        id: replaceQuestion
        ReplaceFileDialog {
            onFinished: result => {
                if (result === ContentDialog.Primary)
                    saving.replace();
                else
                    saving.keep();
                destroy();
            }
        }
    }

    // In a low window the places and the type line give way, and the list takes what is left.
    readonly property bool roomy: !parent || parent.height >= 600

    contentItem: Item {
        implicitWidth: 560
        implicitHeight: body.implicitHeight

    ColumnLayout {
        id: body
        anchors.fill: parent
        spacing: 12

        // Up, and where the list stands.
        Item {
            Layout.fillWidth: true
            implicitHeight: upButton.height
            IconButton {
                id: upButton
                objectName: "upButton"
                iconName: "arrow_up"
                text: "Naik satu folder"
                enabled: saving.folder.canGoUp
                onClicked: saving.folder.goUp()
                ToolTip.visible: hovered
                ToolTip.text: text
            }
            FluentIcon {
                id: folderIcon
                anchors { left: upButton.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
                size: 16
                name: "folder"
                color: Theme.secondaryText
            }
            TextBlock {
                objectName: "folderText"
                anchors {
                    left: folderIcon.right; leftMargin: 8; right: parent.right
                    verticalCenter: parent.verticalCenter
                }
                wrapMode: Text.NoWrap
                elide: Text.ElideMiddle
                text: saving.folder.folderText
                Accessible.name: "Folder " + text
            }
        }

        Flow {
            objectName: "places"
            Layout.fillWidth: true
            visible: dialog.roomy
            spacing: 8
            Repeater {
                model: saving.folder.places
                Button {
                    required property var modelData
                    text: modelData.name
                    iconName: "folder"
                    onClicked: saving.folder.setFolder(modelData.folder)
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 56
            Layout.preferredHeight: 280
            radius: Theme.controlRadius
            color: Theme.layerAlt
            border.width: 1
            border.color: Theme.stroke

            ListView {
                id: folderList
                objectName: "folderList"
                anchors { fill: parent; margins: 1 }
                clip: true
                model: saving.folder
                reuseItems: true
                currentIndex: -1
                boundsBehavior: Flickable.StopAtBounds
                activeFocusOnTab: true
                keyNavigationEnabled: true
                highlightMoveDuration: 0
                Accessible.role: Accessible.List
                Accessible.name: "Isi folder " + saving.folder.folderText
                Accessible.description: "Panah memilih, Enter membuka folder atau memakai nama berkas, Backspace naik satu folder"
                ScrollBar.vertical: ScrollBar {}

                function take(row) {
                    if (row < 0)
                        return;
                    if (saving.folder.isFolderAt(row)) {
                        saving.folder.enter(row);
                        folderList.currentIndex = saving.folder.count > 0 ? 0 : -1;
                    } else {
                        saving.fileName = saving.folder.nameAt(row);
                    }
                }

                onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
                Keys.onReturnPressed: take(currentIndex)
                Keys.onEnterPressed: take(currentIndex)
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Backspace || (event.key === Qt.Key_Up && (event.modifiers & Qt.AltModifier))) {
                        if (saving.folder.goUp())
                            folderList.currentIndex = saving.folder.count > 0 ? 0 : -1;
                        event.accepted = true;
                    }
                }

                delegate: Rectangle {
                    id: row

                    required property int index
                    required property string name
                    required property bool isFolder
                    required property string detail

                    readonly property bool current: ListView.isCurrentItem

                    objectName: "folderEntry" + index
                    width: ListView.view.width
                    height: 36
                    radius: Theme.controlRadius
                    color: rowMouse.pressed ? Theme.subtleFillPressed
                         : current ? Theme.subtleFillHover
                         : rowMouse.containsMouse ? Theme.subtleFillHover : "transparent"
                    Accessible.role: Accessible.ListItem
                    Accessible.name: name + (isFolder ? ", folder" : ", " + detail)
                    Accessible.selected: current
                    Accessible.focusable: true
                    Accessible.focused: current && folderList.activeFocus
                    Accessible.onPressAction: folderList.take(index)

                    Rectangle {
                        visible: row.current
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        width: 3
                        height: 16
                        radius: 1.5
                        color: Theme.accentFill
                    }
                    FluentIcon {
                        id: entryIcon
                        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        size: 16
                        name: row.isFolder ? "folder" : "document"
                        color: Theme.textColor
                    }
                    Text {
                        anchors {
                            left: entryIcon.right; leftMargin: 10
                            right: detailText.left; rightMargin: 12
                            verticalCenter: parent.verticalCenter
                        }
                        text: row.name
                        font: Theme.body.font
                        color: Theme.textColor
                        elide: Text.ElideMiddle
                        textFormat: Text.PlainText
                    }
                    Text {
                        id: detailText
                        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        text: row.detail
                        font: Theme.caption.font
                        color: Theme.secondaryText
                        textFormat: Text.PlainText
                    }
                    // The keyboard's place in the list, inside the row: the list clips what lies outside.
                    Rectangle {
                        anchors { fill: parent; margins: 1 }
                        visible: row.current && folderList.activeFocus
                        radius: Theme.controlRadius
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.focusStroke
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            folderList.currentIndex = row.index;
                            if (!row.isFolder)
                                saving.fileName = row.name;
                        }
                        onDoubleClicked: folderList.take(row.index)
                    }
                }

                TextBlock {
                    objectName: "emptyFolder"
                    anchors.centerIn: parent
                    visible: folderList.count === 0
                    color: Theme.secondaryText
                    text: "Folder ini kosong."
                }
            }
        }

        Column {
            Layout.fillWidth: true
            spacing: 4
            FieldLabel {
                text: "Nama berkas"
            }
            TextBox {
                id: nameBox
                objectName: "fileNameBox"
                width: parent.width
                text: saving.fileName
                onTextEdited: saving.fileName = text
                onAccepted: dialog.save()
                Accessible.name: "Nama berkas"

                // The name without its suffix, ready to be typed over.
                function selectStem() {
                    const dot = text.lastIndexOf(".");
                    select(0, dot > 0 ? dot : text.length);
                }
            }
            TextBlock {
                objectName: "fileType"
                width: parent.width
                visible: dialog.roomy && dialog.suffix.length > 0
                color: Theme.secondaryText
                text: "Jenis: " + dialog.filterName + " (*." + dialog.suffix + ")"
            }
        }

        InfoBar {
            objectName: "saveError"
            Layout.fillWidth: true
            visible: text.length > 0
            readonly property string text: saving.error.length > 0 ? saving.error : saving.folder.error
            severity: InfoBar.Error
            title: "Tidak dapat disimpan di sini"
            message: text
            longLayout: true
        }
    }
    }
}
